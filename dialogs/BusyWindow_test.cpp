/*
 * Drives a real CBusyWindow over a visible owner on the test thread and checks it through plain
 * Win32 queries. Each test finds the notice by enumerating the thread's windows for one of its
 * class owned by the owner. It then checks visibility, enabled state, focus, texts, placement and
 * the Cancel button. The busy window lives in an inner scope so each test can also check what the
 * destructor gives back: owners and floated windows enabled, a window disabled beforehand left
 * disabled, focus restored, and the notice gone.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include "dialogs/BusyWindow.h"
#include "foundation/AppWindow.h"
#include "testing/WindowShot.h"

namespace {

// The owner to match, and the first matching notice found, if any.
struct Found {
    HWND owner;
    HWND busy = nullptr;
};

// Returning FALSE stops the enumeration at the first match; the class name is the one
// GetWindowClass registers, read into a 32-character buffer.
BOOL CALLBACK FindBusyWindow(HWND window, LPARAM parameter)
{
    auto& found = *reinterpret_cast<Found*>(parameter);
    wchar_t className[32] = {};
    ::GetClassNameW(window, className, 32);
    if (::GetWindow(window, GW_OWNER) == found.owner && lstrcmpW(className, L"QuorvaneBusy") == 0)
        found.busy = window;
    return found.busy == nullptr;
}

// With a null owner it matches an unowned notice, which is what the test without an owner relies
// on.
HWND BusyWindowOf(HWND owner)
{
    Found found{owner};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBusyWindow, reinterpret_cast<LPARAM>(&found));
    return found.busy;
}

// Longer texts come back cut to 255 characters.
EString TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

class BusyWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A STATIC owner needs no class of its own; 640 by 480 leaves room for the 300-pixel
        // minimum notice to sit strictly inside.
        owner = ::CreateWindowExW(0, L"STATIC", L"Plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 480,
                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override { ::DestroyWindow(owner); }

    HWND owner = nullptr;
};

TEST_F(BusyWindowTest, StandsOverItsDisabledOwnerUntilTheWorkEnds)
{
    // A focused child of the owner, so the test can see the focus leave it and come back.
    const HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, owner, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    ::SetFocus(edit);
    {
        const CBusyWindow busy(owner, L"Making the report...");
        const HWND made = BusyWindowOf(owner);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(::IsWindowVisible(made));
        EXPECT_FALSE(::IsWindowEnabled(owner)) << "no click reaches the plan meanwhile";
        // The focus may be neither on the edit nor on any other child of the owner.
        EXPECT_FALSE(::GetFocus() == edit || ::IsChild(owner, ::GetFocus())) << "nor any key";
        EXPECT_EQ(TextOf(made), AppProductName());
        const HWND label = ::FindWindowExW(made, nullptr, L"STATIC", nullptr);
        EXPECT_EQ(TextOf(label), L"Making the report...");
        EXPECT_NE(::FindWindowExW(made, nullptr, PROGRESS_CLASSW, nullptr), nullptr);
        RECT ownerRect = {}, madeRect = {};
        ::GetWindowRect(owner, &ownerRect);
        ::GetWindowRect(made, &madeRect);
        // Strict inequalities on every side: the notice lies wholly within the owner's rectangle.
        EXPECT_TRUE(madeRect.left > ownerRect.left && madeRect.right < ownerRect.right &&
                    madeRect.top > ownerRect.top && madeRect.bottom < ownerRect.bottom)
            << "centred over the owner";
        ::SendMessageW(made, WM_CLOSE, 0, 0);
        // OnClose answers WM_CLOSE with 0 and never destroys the window.
        EXPECT_TRUE(::IsWindow(made)) << "Alt+F4 does not take it away";
        SaveWindowScreenshot(made, L"busy-window");
    }
    // Checked after the scope: the destructor destroyed the notice, re-enabled the owner and
    // returned the focus.
    EXPECT_EQ(BusyWindowOf(owner), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_EQ(::GetFocus(), edit) << "the keyboard focus is where it was";
}

// A pane floated off the main window is a window of its own: it takes no
// input either. One that a dialog had disabled is given back as it was.
TEST_F(BusyWindowTest, EveryShownWindowOfTheThreadWaitsAndIsGivenBackAsItWas)
{
    // Owned popups are top-level windows of the thread, so the constructor's enumeration reaches
    // them, unlike the owner's children.
    const HWND floating = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Daily plan", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                            800, 100, 200, 200, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    const HWND disabledBefore = ::CreateWindowExW(0, L"STATIC", L"Task", WS_POPUP | WS_CAPTION | WS_VISIBLE, 800, 400,
                                                  200, 200, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::EnableWindow(disabledBefore, FALSE);
    {
        const CBusyWindow busy(owner, L"Running the script CSV...");
        EXPECT_FALSE(::IsWindowEnabled(floating));
        EXPECT_TRUE(::IsWindowEnabled(BusyWindowOf(owner)));
    }
    EXPECT_TRUE(::IsWindowEnabled(owner));
    EXPECT_TRUE(::IsWindowEnabled(floating));
    // It was disabled before the notice, so it never entered the notice's list and is not enabled
    // again.
    EXPECT_FALSE(::IsWindowEnabled(disabledBefore));
    ::DestroyWindow(floating);
    ::DestroyWindow(disabledBefore);
}

// Work that can be stopped shows Cancel: a click or Esc asks it once, and
// the notice stays until the work has ended.
TEST_F(BusyWindowTest, CancelOrEscAsksTheWorkToStopOnce)
{
    // Runs both ways of asking; each pass destroys its notice before the next begins.
    for (const bool byKey : {false, true}) {
        int asked = 0;
        const CBusyWindow busy(owner, L"Finding...", [&] { ++asked; });
        const HWND made = BusyWindowOf(owner);
        ASSERT_NE(made, nullptr);
        const HWND cancel = ::GetDlgItem(made, IDCANCEL);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(::IsWindowVisible(cancel));
        EXPECT_EQ(TextOf(cancel), L"Cancel");
        if (!byKey)
            SaveWindowScreenshot(made, L"busy-window-cancel");
        // The second send finds the callback already spent, so the count stays at one.
        for (int twice = 0; twice < 2; ++twice) {
            if (byKey)
                ::SendMessageW(made, WM_KEYDOWN, VK_ESCAPE, 0);
            else
                ::SendMessageW(cancel, BM_CLICK, 0, 0);
        }
        EXPECT_EQ(asked, 1) << (byKey ? "Esc" : "Cancel");
        EXPECT_FALSE(::IsWindowEnabled(cancel));
        // Cancelling only asks the work to stop; the notice stays until its destructor runs.
        EXPECT_TRUE(::IsWindow(made)) << "the work ends first";
    }
    // Made after the loop's notices are gone, so BusyWindowOf finds only this one.
    const CBusyWindow plain(owner, L"Making the report...");
    EXPECT_EQ(::GetDlgItem(BusyWindowOf(owner), IDCANCEL), nullptr) << "work that cannot be stopped shows none";
}

TEST_F(BusyWindowTest, WithoutAnOwnerNothingIsShown)
{
    const CBusyWindow busy(nullptr, L"Making the report...");
    EXPECT_EQ(BusyWindowOf(nullptr), nullptr);
}

} // namespace
