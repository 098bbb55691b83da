/*
 * Drives modal dialogs of the test's own thread from timers that fire inside the dialog's modal
 * loop. RunModalSteps looks for the dialog on each tick and hands it to the steps in order,
 * cancelling it with any box over it when the runner gives up; DialogAnswerer answers each new
 * dialog once; RunModalExpectingNoDialog cancels any that shows. The helpers post their messages,
 * so their effects land when the modal loop next pumps.
 */
#include "testing/DialogDriver.h"

#include <gtest/gtest.h>

#include "testing/StepRunner.h"
#include "testing/WindowShot.h"

namespace {

// Takes the first visible, enabled window of the standard dialog class "#32770"; a dialog disabled
// under its own message box is passed over, so the box is found instead.
BOOL CALLBACK FindDialogWindow(HWND window, LPARAM found)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (::IsWindowVisible(window) && ::IsWindowEnabled(window) && lstrcmpW(className, L"#32770") == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void Cancel(HWND dialog)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// A message box left over the dialog would hold its modal loop for ever.
void CancelWithBoxes(HWND dialog)
{
    // While a message box stands, its disabled owner is skipped, so FindThreadDialog returns the
    // box; both are cancelled.
    const HWND newest = FindThreadDialog();
    if (newest && newest != dialog)
        Cancel(newest);
    Cancel(dialog);
}

} // namespace

INT_PTR RunModalSteps(const std::function<INT_PTR()>& runModal, std::vector<DialogStep> steps, unsigned timeoutMs)
{
    HWND dialog = nullptr;
    // A run may go on after its last dialog closed (a start-up waiting on
    // more): `dialog` is then null again, but one did open.
    bool opened = false;
    std::vector<std::function<bool()>> onDialog;
    for (DialogStep& step : steps)
        onDialog.push_back([&dialog, step = std::move(step)] { return step(dialog); });
    StepRunner runner(std::move(onDialog), timeoutMs, "step", [&dialog] { CancelWithBoxes(dialog); });
    runner.Start([&] {
        if (runner.GaveUp())
            return;
        // A closed or not yet opened dialog is looked for again on each tick; nothing is done
        // until one stands, and the runner's clock is restarted when one is found.
        if (!dialog || !::IsWindow(dialog)) {
            dialog = FindThreadDialog();
            if (!dialog)
                return;
            opened = true;
            runner.RestartClock();
        }
        // All steps are done yet a dialog stands, so the runner gives up on it.
        if (runner.Finished())
            runner.GiveUp("the dialog is still open after the last step");
        else
            runner.TryStep();
    });
    const INT_PTR result = runModal();
    EXPECT_TRUE(opened) << "no dialog opened";
    EXPECT_TRUE(runner.GaveUp() || runner.Finished()) << "the dialog closed before step " << runner.NextStep();
    return result;
}

namespace {
// Timer procedures without a window carry no instance pointer, so the one answerer is reached
// through this global.
DialogAnswerer* g_answerer = nullptr;
}

DialogAnswerer::DialogAnswerer(std::function<void(HWND)> answer) : m_answer(std::move(answer))
{
    EXPECT_EQ(g_answerer, nullptr) << "one dialog answerer at a time";
    g_answerer = this;
    // A thread timer every 10 ms; it ticks only while this thread pumps messages, as a modal loop
    // does.
    m_timer = ::SetTimer(nullptr, 0, 10, &DialogAnswerer::OnTick);
}

DialogAnswerer::~DialogAnswerer()
{
    ::KillTimer(nullptr, m_timer);
    // A second answerer overwrites the global, so an older one's end leaves the newer one's
    // pointer in place.
    if (g_answerer == this)
        g_answerer = nullptr;
}

void CALLBACK DialogAnswerer::OnTick(HWND, UINT, UINT_PTR, DWORD)
{
    DialogAnswerer* answerer = g_answerer;
    const HWND dialog = FindThreadDialog();
    // The answer is posted: the same dialog may still stand at the next tick.
    if (!answerer || !dialog || dialog == answerer->m_last)
        return;
    answerer->m_last = dialog;
    ++answerer->m_count;
    answerer->m_answer(dialog);
}

DialogStep AnswerMessageBox(EString& told, const wchar_t* shotName)
{
    return [&told, shotName](HWND dialog) {
        const HWND box = FindThreadDialog();
        // The step is done only when a window other than the step's own dialog stands and holds a
        // control of id 0xFFFF; its text goes to `told`, which must outlive the step.
        if (!box || box == dialog || ::GetDlgItem(box, 0xFFFF) == nullptr)
            return false;
        told = ItemText(box, 0xFFFF);
        if (shotName) {
            EXPECT_FALSE(SaveWindowScreenshot(box, shotName).empty()) << shotName;
        }
        ClickButton(box, IDOK);
        return true;
    };
}

void CancelDialog(HWND dialog)
{
    Cancel(dialog);
}

INT_PTR RunModalExpectingNoDialog(const std::function<INT_PTR()>& runModal)
{
    // Static, since only a captureless lambda converts to TIMERPROC; reset on every call.
    static bool shown = false;
    shown = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
        if (const HWND dialog = FindThreadDialog()) {
            shown = true;
            Cancel(dialog);
        }
    });
    const INT_PTR result = runModal();
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(shown) << "the dialog showed";
    return result;
}

HWND FindThreadDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialogWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The visible top-level window of this thread that holds a control of the id.
HWND FindShownDialogWith(int controlId)
{
    struct Search {
        int id;
        HWND found;
    } search = {controlId, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (!::IsWindowVisible(window) || !::GetDlgItem(window, s->id))
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

EString WindowText(HWND window)
{
    // Text past 1023 characters is cut off.
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

EString ItemText(HWND dialog, int id)
{
    return WindowText(::GetDlgItem(dialog, id));
}

void SetItemText(HWND dialog, int id, const wchar_t* text)
{
    ::SetDlgItemTextW(dialog, id, text);
}

void ClickButton(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void PressKey(HWND window, UINT virtualKey)
{
    // The key-up lParam also sets bits 30 and 31, the previous-state and transition flags; posting
    // changes no key state.
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
    ::PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void TypeText(HWND window, const wchar_t* text)
{
    for (; *text; ++text)
        ::PostMessageW(window, WM_CHAR, *text, 1);
}

int FocusedItemId(HWND dialog)
{
    const HWND focus = ::GetFocus();
    return focus && ::IsChild(dialog, focus) ? ::GetDlgCtrlID(focus) : 0;
}

RECT ItemRect(HWND dialog, int id)
{
    RECT rect = {};
    ::GetWindowRect(::GetDlgItem(dialog, id), &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}
