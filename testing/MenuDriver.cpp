/*
 * Opens menus in tests and drives them from inside the menu's own modal loop. RunMenuSteps starts
 * a StepRunner before the tracking call, so the runner's timer ticks while that call pumps
 * messages. The key helpers post fake keyboard messages to a window, so they are handled only when
 * a loop of the thread next pumps. OpenMenuWindows finds the thread's visible windows of one
 * window class.
 */
#include "testing/MenuDriver.h"

#include <gtest/gtest.h>

#include "testing/StepRunner.h"
#include "testing/TestSupport.h"

namespace {

BOOL CALLBACK CollectMenuWindow(HWND window, LPARAM found)
{
    // Sixteen characters hold the compared name; a longer class name is cut short and then fails
    // the comparison.
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (::IsWindowVisible(window) && lstrcmpW(className, L"#32768") == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    // TRUE keeps the enumeration going, so every matching window of the thread is collected.
    return TRUE;
}

void PostKeyMessage(HWND window, UINT message, UINT virtualKey, LPARAM flags)
{
    // The key message's lParam carries a repeat count of 1 in the low word and the scan code from
    // bit 16, with the caller's flags ORed above them.
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(window, message, virtualKey, 1 | (scan << 16) | flags);
}

// Bit 29 is the context code: the Alt key is down.
constexpr LPARAM kAltDown = 1 << 29;
// Bits 30 and 31 give the previous-state and transition flags that a key-up message carries.
constexpr LPARAM kReleased = (1u << 30) | (1u << 31);

} // namespace

bool RunMenuSteps(std::vector<MenuStep> steps, const std::function<void()>& track, unsigned timeoutMs)
{
    // When a step times out, the give-up call ends the menu, so the tracking call returns and the
    // test goes on.
    StepRunner runner(std::move(steps), timeoutMs, "menu step", [] { ::EndMenu(); });
    // The runner must be started before the tracking call, because that call does not return until
    // the menu closes.
    runner.Start();
    if (track)
        track();
    // The wait is longer than the runner's own timeout, so the runner gives up and reports first;
    // with 5000 ms the wait lasts up to 11000 ms.
    WaitFor([&] { return runner.GaveUp() || runner.Finished(); }, timeoutMs * 2 + 1000);
    EXPECT_TRUE(runner.Finished()) << "stopped before menu step " << runner.NextStep();
    return runner.Finished();
}

std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

void PressAltKey(HWND window, UINT virtualKey)
{
    // Alt goes down first, and the key then arrives as a system key with the Alt bit set, as a
    // real Alt+key press would.
    PostKeyMessage(window, WM_SYSKEYDOWN, VK_MENU, kAltDown);
    PostKeyMessage(window, WM_SYSKEYDOWN, virtualKey, kAltDown);
    PostKeyMessage(window, WM_SYSKEYUP, virtualKey, kAltDown | kReleased);
    // Alt's own release is posted as a plain WM_KEYUP without the Alt bit.
    PostKeyMessage(window, WM_KEYUP, VK_MENU, kReleased);
}

void PressAlt(HWND window)
{
    PostKeyMessage(window, WM_SYSKEYDOWN, VK_MENU, kAltDown);
    PostKeyMessage(window, WM_SYSKEYUP, VK_MENU, kAltDown | kReleased);
}
