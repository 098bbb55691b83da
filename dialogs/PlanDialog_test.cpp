/*
 * Drives the real plan dialog through its window, as the daily plan would use it. SetUp creates a
 * message-only window whose procedure records every WM_USER-or-higher message into g_notices, then
 * creates the dialog hidden and points its notices at that window. Each test fills the dialog's
 * task list and public fields, calls ShowModeless and pumps the queue through the dialog's
 * PreTranslateMessage. Typing goes through TypeAndLeave, so each edit's kill-focus rule runs
 * before the next check. Results are read from control texts, from the dialog's fields after OK,
 * from the recorded notices and from captured pixels. g_notices is shared by all tests and is
 * cleared in SetUp and at the start of most loop cases.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <colordlg.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DayTimeRules.h"
#include "dialogs/PlanDialog.h"
#include "dialogs/testdata/TaskDialogTestSupport.h"
#include "foundation/TimeParser.h"
#include "testing/DialogDriver.h"
#include "testing/WindowShot.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace {

// The daily plan's side: the notices the dialog posts.
std::vector<MSG> g_notices;

// Only messages at or above WM_USER are kept, so the system messages a window gets on creation and
// destruction never count as notices; every message still goes on to DefWindowProcW.
LRESULT CALLBACK RecordNotice(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER)
        g_notices.push_back(MSG{window, message, wParam, lParam, 0, {}});
    return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateNoticeWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = RecordNotice;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PlanDialogTestNotices";
    ::RegisterClassW(&windowClass);
    // HWND_MESSAGE gives a message-only window: it is never shown and only receives the messages
    // posted to it.
    return ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
}

TaskCard MakeTask(const wchar_t* name, double estimation, double done, double planned)
{
    return TaskCard(name, L"", estimation, Date(2024, 6, 1), 1, TaskCard::kNew, done, planned, -1.0);
}

EString Shown(double time)
{
    // Expected times go through the same formatter as the dialog, so comparisons hold whatever
    // time format the locale sets.
    return FormatTimeOfDayText(time);
}

// The group boxes of a dialog, in their order.
std::vector<HWND> GroupBoxes(HWND dialog)
{
    std::vector<HWND> boxes;
    // Only direct children are walked, in Z order; the Button class also covers push buttons and
    // check boxes, so BS_TYPEMASK picks out the group boxes alone.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        if (::GetClassNameW(child, className, 16) && lstrcmpiW(className, L"Button") == 0 &&
            (::GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX)
            boxes.push_back(child);
    }
    return boxes;
}

// How many of the box's left edge pixels, as the dialog shows them now
// (nothing repainted first), stand out from the dialog's face just inside
// the box: the share of its frame that is drawn.
double DrawnShareOfLeftEdge(HWND dialog, HWND box)
{
    int width = 0;
    int height = 0;
    // The capture is read as three bytes per pixel, rows packed one after another, with width and
    // height set through the references.
    const std::vector<std::uint8_t> rgb = CaptureWindowRgb(dialog, width, height);
    RECT window = {};
    RECT rect = {};
    ::GetWindowRect(dialog, &window);
    ::GetWindowRect(box, &rect);
    // Both rectangles are in screen coordinates, so the difference places the box's left edge
    // inside the captured image.
    const int x = rect.left - window.left;
    // Below the caption's line, above the foot's.
    const int top = rect.top - window.top + 12;
    // Four pixels up from the bottom keeps the scan above the frame's bottom line.
    const int bottom = rect.bottom - window.top - 4;
    // The inside sample lies four pixels to the right, so x + 4 must be in the image; any bail-out
    // returns 0, which fails the caller's check.
    if (rgb.empty() || x < 0 || x + 4 >= width || top < 0 || bottom > height || top >= bottom)
        return 0;
    int drawn = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* edge = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        const std::uint8_t* inside = &rgb[(static_cast<size_t>(y) * width + x + 4) * 3];
        // A row counts as drawn when any of its three channels differs from the face just inside
        // the box.
        if (edge[0] != inside[0] || edge[1] != inside[1] || edge[2] != inside[2])
            ++drawn;
    }
    // For example 180 drawn rows of 200 give 0.9, which still fails the caller's strict check of
    // more than 0.9.
    return static_cast<double>(drawn) / (bottom - top);
}

class PlanDialogTest : public TaskDialogsTest {
protected:
    void SetUp() override
    {
        TaskDialogsTest::SetUp();
        g_notices.clear();
        // The notice window must exist before SetNotifyWindow, since OnOK posts straight to that
        // handle.
        m_notices = CreateNoticeWindow();
        ASSERT_NE(m_notices, nullptr);
        // The dialog is created once, with no owner, and stays hidden until ShowModeless.
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        dialog.SetNotifyWindow(m_notices);
        report = MakeTask(L"Write the report", 4, 1, 2);
        bank = MakeTask(L"Call the bank", 1, 0, 0);
    }
    void TearDown() override
    {
        // Cases end with the dialog hidden, not destroyed, so it is destroyed only here.
        if (dialog.IsWindow())
            dialog.DestroyWindow();
        ::DestroyWindow(m_notices);
        TaskDialogsTest::TearDown();
    }

    // The daily plan's own loop: the dialog sees its keys first.
    void Pump()
    {
        MSG message;
        // PM_REMOVE drains everything queued, including the restore-rect message ShowModeless may
        // post and the notices OnOK posts, so checks after Pump see their effects.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message the dialog takes, such as Tab or Escape for its own navigation, must not
            // be dispatched a second time.
            if (dialog.PreTranslateMessage(&message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    // An existing entry of the report task, 9:00 for 2.5 hours.
    void ShowExisting(double start = Time(9, 0), double hours = 2.5)
    {
        dialog.SetTaskList({report});
        // With a nonzero existing flag, ShowModeless enables Completed and ApplySelectedTask keeps
        // the times instead of taking the task's proposal.
        dialog.SetExistingEntry(1);
        dialog.taskId = report.GetId();
        dialog.entryId = 77;
        dialog.start = start;
        // A duration other than -1 makes ShowModeless derive the finish: 9:00 plus 2.5 hours gives
        // 11:30, the finish the refusal test expects to survive.
        dialog.duration = hours;
        dialog.ShowModeless();
        Pump();
    }
    void ShowNew(const std::vector<TaskCard>& tasks, int taskId)
    {
        dialog.SetTaskList(tasks);
        dialog.SetExistingEntry(0);
        dialog.taskId = taskId;
        dialog.start = Time(9, 0);
        // -1 skips FinishFromDuration in ShowModeless, so the new entry takes the hours
        // ApplySelectedTask proposes from the task.
        dialog.duration = -1.0;
        dialog.finish = Time(9, 0);
        dialog.ShowModeless();
        Pump();
    }

    // Into the edit, its text selected, typed over, and Tab away: its rule runs.
    void TypeAndLeave(int id, const wchar_t* text)
    {
        const HWND edit = ::GetDlgItem(dialog, id);
        dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        TypeText(edit, text);
        Pump();
        // Tab moves the focus on, so the edit's kill-focus rule runs now and not at OK.
        PressKey(edit, VK_TAB);
        Pump();
    }

    CPlanDialog dialog;
    TaskCard report;
    TaskCard bank;
    HWND m_notices = nullptr;
};

} // namespace

TEST_F(PlanDialogTest, OkPostsTheNoticeOfItsKindAndCancelPostsNothing)
{
    const struct {
        const char* name;
        int existing;
        bool ok;
        std::vector<UINT> notices;
    } cases[] = {
        {"OK on a new entry", 0, true, {WM_PLAN_DIALOG_NEW_OK}},
        {"OK on an existing entry", 1, true, {WM_PLAN_DIALOG_EDIT_OK}},
        {"Cancel on a new entry", 0, false, {}},
        {"Escape on an existing entry", 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_notices.clear();
        // Only OnOK posts, so both Cancel and Escape must leave g_notices empty.
        if (c.existing)
            ShowExisting();
        else
            ShowNew({report}, report.GetId());
        ASSERT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(FocusedItemId(dialog), IDC_PLAN_COMMENTS);
        if (c.ok)
            ClickButton(dialog, IDOK);
        else if (c.existing)
            PressKey(::GetDlgItem(dialog, IDC_PLAN_COMMENTS), VK_ESCAPE);
        else
            ClickButton(dialog, IDCANCEL);
        Pump();
        EXPECT_FALSE(dialog.IsWindowVisible());
        EXPECT_TRUE(dialog.IsWindow()); // hidden for the next use, never destroyed
        std::vector<UINT> posted;
        for (const MSG& notice : g_notices) {
            posted.push_back(notice.message);
            // OnOK posts both notices with zero wParam and lParam.
            EXPECT_EQ(notice.wParam, 0u);
            EXPECT_EQ(notice.lParam, 0);
        }
        EXPECT_EQ(posted, c.notices);
    }
}

TEST_F(PlanDialogTest, StartFinishAndDurationFollowEachOtherAsTheUserTypes)
{
    const struct {
        const char* name;
        double start;
        double hours;
        int control; // 0: as opened
        const wchar_t* typed;
        double shownStart, shownFinish;
        const wchar_t* shownDuration;
    } cases[] = {
        {"a later finish sets the duration", Time(9, 0), 2.5, IDC_PLAN_FINISH, L"12:00", Time(9, 0), Time(12, 0), L"3"},
        {"a finish before the start is put back", Time(9, 0), 2.5, IDC_PLAN_FINISH, L"8:00", Time(9, 0), Time(11, 30),
         L"2.5"},
        {"a new duration moves the finish", Time(9, 0), 2.5, IDC_PLAN_DURATION, L"1,5", Time(9, 0), Time(10, 30),
         L"1.5"},
        {"a duration over 24 hours stays as typed for OK to refuse", Time(9, 0), 2.5, IDC_PLAN_DURATION, L"30",
         Time(9, 0), Time(11, 30), L"30"},
        {"late, the finish stops at 23:59", Time(22, 0), 5, 0, L"", Time(22, 0), Time(23, 59), L"1.98"},
        {"a later start keeps the duration the day leaves", Time(22, 0), 5, IDC_PLAN_START, L"23:00", Time(23, 0),
         Time(23, 59), L"0.98"},
    };
    // Worked cases: 22:00 plus 5 hours stops at 23:59, which is 119 minutes or 1.98 hours; 23:00
    // to 23:59 is 59 minutes, 0.98; a comma in "1,5" reads as 1.5 hours.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowExisting(c.start, c.hours);
        if (c.control)
            TypeAndLeave(c.control, c.typed);
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_START), Shown(c.shownStart));
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_FINISH), Shown(c.shownFinish));
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_DURATION), c.shownDuration);
        ClickButton(dialog, IDCANCEL);
        Pump();
    }
}

// Hours typed past the day's end: the finish stops at 23:59, and the hours
// box shows the hours the entry keeps, which OK hands the pane.
TEST_F(PlanDialogTest, HoursCutAtTheDaysEndShowWhatTheEntryKeeps)
{
    ShowExisting(Time(9, 0), 0.5);
    TypeAndLeave(IDC_PLAN_START, L"22:00");
    // 22:00 plus 3 hours would pass midnight, so the finish stops at 23:59 and the box shows
    // 119/60 hours rounded to 1.98.
    TypeAndLeave(IDC_PLAN_DURATION, L"3");
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_FINISH), Shown(Time(23, 59)));
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_DURATION), L"1.98");
    // All of it in view: the spin's arrows take their room from the box.
    const HWND hours = ::GetDlgItem(dialog, IDC_PLAN_DURATION);
    RECT room = {};
    ::SendMessageW(hours, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    SIZE text = {};
    {
        const CClientDC dc(hours);
        // The edit's own font is selected, so the measured width matches what the edit draws.
        const CSelectObject font(dc, reinterpret_cast<HFONT>(::SendMessageW(hours, WM_GETFONT, 0, 0)));
        ::GetTextExtentPoint32W(dc, L"23.98", 5, &text);
    }
    EXPECT_LE(text.cx, room.right - room.left);
    EXPECT_FALSE(SaveWindowScreenshot(dialog, L"PlanDialogHoursCut").empty());
    ClickButton(dialog, IDOK);
    Pump();
    ASSERT_EQ(g_notices.size(), 1u);
    EXPECT_EQ(TimeParser::FormatTime24(dialog.finish), L"23:59");
    // The field holds the unrounded 119/60 hours, not the 1.98 shown.
    EXPECT_NEAR(dialog.duration, 119.0 / 60, 1e-9);
}

TEST_F(PlanDialogTest, ANewEntryProposesWhatTheTaskStillNeeds)
{
    // The expected hours fit estimation less done less planned: the report's 4 − 1 − 2 leaves 1,
    // and the mail's 4 − 2 − 3 leaves nothing, so half an hour is proposed; the recurring task
    // gets its 0.25 estimate.
    TaskCard recurring = MakeTask(L"Water the plants", 0.25, 3, 0);
    recurring.SetHasRecurrence(true);
    TaskCard overBooked = MakeTask(L"Sort the mail", 4, 2, 3);
    // The text reads red first, as 123456, though a COLORREF keeps red in its low byte.
    report.SetColor(RGB(0x12, 0x34, 0x56));
    const struct {
        const char* name;
        TaskCard* task;
        const wchar_t* duration;
        double finish;
        int dailyRecurring;
        const wchar_t* colour;
    } cases[] = {
        {"an hour of four left", &report, L"1", Time(10, 0), 0, L"123456"},
        {"all booked: half an hour", &overBooked, L"0.5", Time(9, 30), 0, nullptr},
        {"a recurring task: its estimate", &recurring, L"0.25", Time(9, 15), 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowNew({report, overBooked, recurring}, c.task->GetId());
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_TASK), c.task->GetName());
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_DURATION), c.duration);
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_FINISH), Shown(c.finish));
        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_PLAN_DAILY_RECURRING), static_cast<UINT>(c.dailyRecurring));
        if (c.colour) {
            EXPECT_EQ(ItemText(dialog, IDC_PLAN_COLOUR), c.colour);
        }
        // ShowModeless enables Completed only for an existing entry.
        EXPECT_FALSE(IsItemEnabled(dialog, IDC_PLAN_COMPLETED));
        ClickButton(dialog, IDCANCEL);
        Pump();
    }
}

TEST_F(PlanDialogTest, ChoosingAnotherTaskProposesItsHours)
{
    ShowNew({report, bank}, report.GetId());
    // The list is sorted: "Call the bank" comes first, above the report.
    const HWND combo = ::GetDlgItem(dialog, IDC_PLAN_TASK);
    dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
    // The combo is sorted, so Up selects "Call the bank"; the selection change runs
    // ApplySelectedTask, which proposes the bank's 1 hour.
    PressKey(combo, VK_UP);
    Pump();
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_TASK), L"Call the bank");
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_DURATION), L"1");
    ClickButton(dialog, IDOK);
    Pump();
    EXPECT_EQ(dialog.taskId, bank.GetId());
    EXPECT_DOUBLE_EQ(dialog.duration, 1.0);
}

TEST_F(PlanDialogTest, AnExistingEntryKeepsItsCompletedStateAndAnEmptyListAllowsNoOk)
{
    report.SetStatus(TaskCard::kCompleted);
    // ApplySelectedTask sets completed from the task's completed status, but ShowModeless then
    // restores the caller's 0, so the box stays unchecked.
    dialog.completed = 0;
    ShowExisting();
    EXPECT_TRUE(IsItemEnabled(dialog, IDC_PLAN_COMPLETED));
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_PLAN_COMPLETED), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_TRUE(IsItemEnabled(dialog, IDOK));
    ClickButton(dialog, IDCANCEL);
    Pump();

    // With no tasks FillTaskCombo counts no items and disables OK.
    ShowNew({}, 0);
    EXPECT_FALSE(IsItemEnabled(dialog, IDOK));
}

TEST_F(PlanDialogTest, TheColourIsSixDigitsOfRedGreenBlue)
{
    const struct {
        const char* name;
        COLORREF opened;
        const wchar_t* typed; // typed over the text; null types nothing
        const wchar_t* set;   // put into the edit whole, as a paste through WM_SETTEXT would
        const wchar_t* shown;
        COLORREF colour;
    } cases[] = {
        {"as opened", RGB(0, 0x80, 0xFF), nullptr, nullptr, L"0080FF", RGB(0, 0x80, 0xFF)},
        {"red", RGB(255, 255, 255), L"FF0000", nullptr, L"FF0000", RGB(255, 0, 0)},
        {"typed in lower case", RGB(255, 255, 255), L"00ff00", nullptr, L"00FF00", RGB(0, 255, 0)},
        {"a seventh digit is not taken", RGB(255, 255, 255), L"1234567", nullptr, L"123456", RGB(0x12, 0x34, 0x56)},
        {"a longer text set is no colour: it stays, for OK to refuse", RGB(255, 255, 255), nullptr, L"ABCDEF99",
         L"ABCDEF99", RGB(255, 255, 255)},
        {"bits above the colour are dropped", 0xFF000000 | RGB(255, 0, 0), nullptr, nullptr, L"FF0000",
         RGB(255, 0, 0)},
    };
    // The edit's text limit stops a seventh typed digit, while WM_SETTEXT passes it, so only the
    // set text can be too long; a high byte in the opened colour is masked off when shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.colour = c.opened;
        ShowExisting();
        if (c.typed)
            TypeAndLeave(IDC_PLAN_COLOUR, c.typed);
        if (c.set) {
            SetItemText(dialog, IDC_PLAN_COLOUR, c.set);
            dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, IDC_PLAN_COLOUR)), TRUE);
            PressKey(::GetDlgItem(dialog, IDC_PLAN_COLOUR), VK_TAB);
            Pump();
        }
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_COLOUR), c.shown);
        {
            // Any window other than the dialog is the refusal message box, answered with OK so the
            // click returns.
            const DialogAnswerer answerer([&](HWND box) {
                if (box != dialog.m_hWnd)
                    ClickButton(box, IDOK);
            });
            ClickButton(dialog, IDOK);
            Pump();
        }
        EXPECT_EQ(dialog.colour, c.colour);
        // A refused case leaves the dialog open; cancelling it lets the next case start hidden.
        if (dialog.IsWindowVisible()) {
            ClickButton(dialog, IDCANCEL);
            Pump();
        }
    }
}

// The frames of "Time" and "Status" stay drawn through the edits that
// repaint the colour's swatch and through the dialog's next entry.
TEST_F(PlanDialogTest, TheGroupBoxesStayDrawnThroughEditsAndTheNextEntry)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"shown", [] {}},
        {"a colour typed and left", [&] { TypeAndLeave(IDC_PLAN_COLOUR, L"00FF00"); }},
        {"a finish typed and left", [&] { TypeAndLeave(IDC_PLAN_FINISH, L"12:00"); }},
        {"another task chosen",
         [&] {
             ::SendDlgItemMessageW(dialog, IDC_PLAN_TASK, CB_SETCURSEL, 1, 0);
             // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice is sent by hand to run
             // OnTaskChanged.
             dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAN_TASK, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_PLAN_TASK)));
             Pump();
         }},
        {"OK, then the next entry",
         [&] {
             ClickButton(dialog, IDOK);
             Pump();
             ShowNew({report, bank}, bank.GetId());
         }},
    };
    ShowNew({report, bank}, report.GetId());
    const std::vector<HWND> boxes = GroupBoxes(dialog);
    // Two group boxes are expected: the frames of "Time" and "Status".
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ::UpdateWindow(dialog);
        Pump();
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(::IsWindowVisible(boxes[i]));
            EXPECT_GT(DrawnShareOfLeftEdge(dialog, boxes[i]), 0.9) << "group box " << i;
        }
        // Only the screen after the task change is saved.
        if (&step == &steps[3]) {
            int width = 0;
            int height = 0;
            const std::vector<std::uint8_t> shown = CaptureWindowRgb(dialog, width, height);
            EXPECT_FALSE(WriteScreenshot(L"PlanDialogAfterEdits", width, height, shown).empty());
        }
    }
}

TEST_F(PlanDialogTest, TheFieldsReadBackAfterOk)
{
    dialog.completed = 1;
    dialog.fixedTime = 0;
    dialog.comments = L"Room 4";
    dialog.colour = RGB(0xFF, 0xEE, 0xDD);
    ShowExisting(Time(14, 0), 1.5);
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_COMMENTS), L"Room 4");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_PLAN_COMPLETED), static_cast<UINT>(BST_CHECKED));
    EXPECT_FALSE(SaveWindowScreenshot(dialog, L"PlanDialog").empty());

    // The comments are where the dialog put the focus.
    const HWND comments = ::GetDlgItem(dialog, IDC_PLAN_COMMENTS);
    ::SendMessageW(comments, EM_SETSEL, 0, -1);
    TypeText(comments, L"Room 5");
    // Each click toggles: fixed time goes from 0 to 1, completed from 1 to 0.
    ClickCheck(dialog, IDC_PLAN_FIXED_TIME);
    ClickCheck(dialog, IDC_PLAN_COMPLETED);
    Pump();
    // 14:00 to 16:15 is 2.25 hours, the duration checked after OK.
    TypeAndLeave(IDC_PLAN_FINISH, L"16:15");
    ClickButton(dialog, IDOK);
    Pump();

    EXPECT_EQ(dialog.taskId, report.GetId());
    EXPECT_EQ(dialog.entryId, 77);
    EXPECT_EQ(dialog.IsExistingEntry(), 1);
    EXPECT_NEAR(dialog.start, Time(14, 0), 1e-6);
    EXPECT_NEAR(dialog.finish, Time(16, 15), 1e-6);
    EXPECT_DOUBLE_EQ(dialog.duration, 2.25);
    EXPECT_EQ(dialog.comments, L"Room 5");
    EXPECT_EQ(dialog.fixedTime, 1);
    EXPECT_EQ(dialog.completed, 0);
    EXPECT_EQ(dialog.dailyRecurring, 0);
    EXPECT_EQ(dialog.colour, RGB(0xFF, 0xEE, 0xDD));
    EXPECT_EQ(g_notices.size(), 1u);
}

TEST_F(PlanDialogTest, TheSwatchOpensTheColourChooserFromTheColour)
{
    dialog.colour = RGB(0x12, 0x34, 0x56);
    ShowExisting();
    const HWND swatch = ::GetDlgItem(dialog, IDC_PLAN_SWATCH);
    // The click blocks inside ChooseColorW; RunModalSteps runs each step against the window in
    // front while it is modal.
    RunModalSteps([&] { return dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAN_SWATCH, STN_CLICKED),
                                                  reinterpret_cast<LPARAM>(swatch)); },
                  {[&](HWND chooser) {
                       if (chooser == dialog.m_hWnd)
                           return false; // the chooser is not up yet
                       // CC_RGBINIT opens the chooser at the dialog's colour: 0x12 shows as 18 and
                       // 0x56 as 86 in decimal.
                       EXPECT_EQ(ItemText(chooser, COLOR_RED), L"18");
                       EXPECT_EQ(ItemText(chooser, COLOR_BLUE), L"86");
                       // Red at 255 with green and blue kept gives FF3456 in the edit.
                       SetItemText(chooser, COLOR_RED, L"255");
                       return true;
                   },
                   [&](HWND chooser) {
                       ClickButton(chooser, IDOK);
                       return true;
                   }});
    EXPECT_EQ(dialog.colour, RGB(0xFF, 0x34, 0x56));
    EXPECT_EQ(ItemText(dialog, IDC_PLAN_COLOUR), L"FF3456");
}

TEST_F(PlanDialogTest, CommentsTooLongKeepTheDialogOpenSayWhyAndTellThePaneNothing)
{
    ShowExisting();
    // One character past the limit is enough to be refused.
    SetItemText(dialog, IDC_PLAN_COMMENTS, EString(CPlanDialog::kMaxComments + 1, L'x').c_str());
    EString told;
    {
        // The message box stands over the dialog inside the click.
        const DialogAnswerer answerer([&](HWND box) {
            if (box == dialog.m_hWnd)
                return;
            // A message box's text is the static control with id 0xFFFF.
            told = ItemText(box, 0xFFFF);
            ClickButton(box, IDOK);
        });
        ClickButton(dialog, IDOK);
        Pump();
    }
    const EString limit = L"at most " + std::to_wstring(CPlanDialog::kMaxComments) + L".";
    EXPECT_NE(told.find(limit), EString::npos) << told.c_str();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(FocusedItemId(dialog), IDC_PLAN_COMMENTS);
    EXPECT_TRUE(g_notices.empty());
}

// A start or finish typed is what the pane reads, though the hours show
// two decimals; going through the hours box on the way to OK changes
// nothing, and only hours typed set the finish.
TEST_F(PlanDialogTest, TypedTimesReachThePaneAsTypedAndOnlyTheHoursShownAreRounded)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, const wchar_t*>> typed; // each box left with Tab
        double start, finish;
        const wchar_t* hours;
    } cases[] = {
        {"a finish of 09:45", {{IDC_PLAN_FINISH, L"09:45"}, {IDC_PLAN_DURATION, nullptr}}, Time(9, 0), Time(9, 45),
         L"0.75"},
        {"a finish of 09:50", {{IDC_PLAN_FINISH, L"9:50"}, {IDC_PLAN_DURATION, nullptr}}, Time(9, 0), Time(9, 50),
         L"0.83"},
        {"then a start of 10:00 keeps fifty minutes",
         {{IDC_PLAN_FINISH, L"9:50"}, {IDC_PLAN_DURATION, nullptr}, {IDC_PLAN_START, L"10:00"}}, Time(10, 0),
         Time(10, 50), L"0.83"},
        {"hours typed set the finish", {{IDC_PLAN_DURATION, L"0,8"}}, Time(9, 0), Time(9, 48), L"0.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_notices.clear();
        ShowExisting(Time(9, 0), 2.5);
        // Worked cases: 9:00 to 9:45 shows 0.75 hours; 9:50 shows 0.83, yet the finish stays 9:50,
        // not 9:00 plus 0.83 hours; a start of 10:00 then keeps fifty minutes, ending 10:50; "0,8"
        // hours set 48 minutes, ending 9:48.
        for (const auto& [id, text] : c.typed) {
            if (text) {
                TypeAndLeave(id, text);
                continue;
            }
            // A null text only enters the box and tabs away, so the hours box's rule runs with
            // nothing typed.
            const HWND edit = ::GetDlgItem(dialog, id);
            dialog.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
            Pump();
            PressKey(edit, VK_TAB);
            Pump();
        }
        ClickButton(dialog, IDOK);
        Pump();
        EXPECT_EQ(g_notices.size(), 1u);
        // Comparing hh:mm text shows a finish that slipped into another minute; the next line also
        // catches a drift within the minute.
        EXPECT_EQ(TimeParser::FormatTime24(dialog.start), TimeParser::FormatTime24(c.start));
        EXPECT_EQ(TimeParser::FormatTime24(dialog.finish), TimeParser::FormatTime24(c.finish));
        EXPECT_NEAR(dialog.finish, c.finish, 1e-6);
        EXPECT_EQ(ItemText(dialog, IDC_PLAN_DURATION), c.hours);
    }
}

// A time, hours or a colour that cannot be read tells the pane nothing: OK
// says why over the dialog, which stays open on the field.
TEST_F(PlanDialogTest, AFieldThatCannotBeReadKeepsTheDialogOpenSaysWhyAndTellsThePaneNothing)
{
    const struct {
        int field;
        const wchar_t* typed;
        const wchar_t* told;
    } cases[] = {
        {IDC_PLAN_START, L"10:5358",
         L"The field \"Start\" holds \"10:5358\". It takes a time of day, such as 09:30. Nothing was saved: "
         L"correct it and try again."},
        {IDC_PLAN_FINISH, L"",
         L"The field \"Finish\" is empty. It takes a time of day, such as 09:30. Nothing was saved: correct it and "
         L"try again."},
        {IDC_PLAN_DURATION, L"25",
         L"The field \"Hours\" holds \"25\". It takes a number from 0 to 24. Nothing was saved: correct it and try "
         L"again."},
        {IDC_PLAN_COLOUR, L"GG",
         L"The field \"Color\" holds \"GG\". It takes a colour as six hexadecimal digits of red, green and blue, "
         L"such as FF0000 for red. Nothing was saved: correct it and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EString(c.typed).c_str());
        g_notices.clear();
        ShowExisting();
        // The box holds what it keeps: the times' eight characters.
        TypeAndLeave(c.field, c.typed);
        // Typing nothing may not clear the box, so an empty case empties it directly and leaves it
        // again.
        if (!c.typed[0]) {
            SetItemText(dialog, c.field, L"");
            TypeAndLeave(c.field, L"");
        }
        EXPECT_EQ(ItemText(dialog, c.field), c.typed) << "kept as typed when left";
        EString told;
        {
            const DialogAnswerer answerer([&](HWND box) {
                if (box == dialog.m_hWnd)
                    return;
                told = ItemText(box, 0xFFFF);
                if (c.field == IDC_PLAN_START) {
                    EXPECT_FALSE(SaveWindowScreenshot(box, L"PlanDialogStartRefused").empty());
                }
                ClickButton(box, IDOK);
            });
            ClickButton(dialog, IDOK);
            Pump();
        }
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_EQ(FocusedItemId(dialog), c.field);
        EXPECT_TRUE(g_notices.empty());
        // The refused OK is expected to leave the opened times as set: 9:00, and 11:30 from 2.5
        // hours.
        EXPECT_NEAR(dialog.start, Time(9, 0), 1e-6);
        EXPECT_NEAR(dialog.finish, Time(11, 30), 1e-6);
        ClickButton(dialog, IDCANCEL);
        Pump();
    }
}
