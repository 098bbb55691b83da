// The daily plan pane showing its time grid in the real main window: mouse edits on the grid, drops, and the saved file.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FrameTestSupport.h"
#include "app/MainFrame.h"
#include "document/Clipboard.h"
#include "document/PelquornDragData.h"
#include "document/SilentPrompts.h"
#include "foundation/Clock.h"
#include "foundation/ComPtr.h"
#include "foundation/FileSystem.h"
#include "foundation/OleDate.h"
#include "foundation/Options.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"
#include "views/calendar/CalendarViewDay.h"
#include "views/common/AtlDropSource.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace {

// Converts a time of day to the fraction of a day that OLE dates add to midnight: Hours(10, 30) is
// 10.5 / 24 = 0.4375.
double Hours(int hours, int minutes = 0)
{
    return (hours + minutes / 60.0) / 24.0;
}

// Midnight of the day every entry is planned on; adding Hours(...) to it gives a moment in that
// day.
const double kWednesday = MakeOleDate(2026, 3, 11);

class DailyPlanGridTest : public FrameTest {
protected:
    DailyPlanGridTest() : FrameTest(L"daily_plan_grid") {}

    // Set before OpenFrame, so the frame opens with the grid rather than the list and with the
    // clock at 07:00. The estimates of 4, 1 and 1.5 hours give the lengths of entries made by
    // dropping a task.
    void SetUp() override
    {
        FrameTest::SetUp();
        Options::SetShowAsLayoutDays(1);
        Options::SetAllowSimultaneous(1);
        Clock::SetNowForTesting(kWednesday + Hours(7));
        OpenFrame(m_prompts);
        ASSERT_FALSE(DailyPlan().IsListShown());
        m_report = AddTask(L"Write the report", 4);
        m_bank = AddTask(L"Call the bank", 1);
        m_slides = AddTask(L"Review the slides", 1.5);
    }


    // Every task's deadline falls a week after the planned day.
    int AddTask(const wchar_t* name, double estimate) { return NewTask(name, estimate, kWednesday + 7); }
    int AddEntry(int taskId, double start, double end) { return NewPlanEntry(kWednesday, taskId, start, end); }
    // The entries are shown, then the grid is scrolled to the hour at its top.
    void ShowDay(int topHour)
    {
        // Tells every view the plan changed, so the pane picks up entries the fixture added
        // without notice.
        Doc().Notify(nullptr, NotifyCode::kAll);
        // As a day picked in the pane's picker.
        DailyPlan().SetDate(kWednesday, false);
        DailyPlanGrid().OnDateChanged();
        DailyPlan().ReloadDay();
        ScrollPlannerToHour(topHour);
    }

    // Finds the placed box whose item carries the entry id in its data. When none does, it records
    // a failure and returns the first box, so the caller still gets a reference.
    const PlacedItem& PlacedOf(int entryId)
    {
        const CDaySettings& s = PlannerSettings();
        for (const PlacedItem& placed : s.placed)
            if (s.items[static_cast<size_t>(placed.itemIndex)].data == entryId)
                return placed;
        ADD_FAILURE() << "entry " << entryId << " not placed";
        return s.placed.front();
    }
    // Pane client points from the placed rectangles' content points.
    POINT Middle(int entryId)
    {
        const RECT& r = PlacedOf(entryId).rect;
        // Placed rectangles are in scrolled content coordinates; subtracting the scroll offset
        // gives the client point that mouse messages need.
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2 - PlannerPane().GetScrollOffset()};
    }
    // Posted as the mouse sends them; done once the pane has taken them all.
    void PostMouse(const std::vector<std::pair<UINT, POINT>>& messages)
    {
        const HWND pane = PlannerPane();
        for (const auto& [message, point] : messages)
            ::PostMessageW(pane, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(point.x, point.y));
        WaitForMouseTaken(pane);
    }
    void Click(POINT point) { PostMouse({{WM_LBUTTONDOWN, point}, {WM_LBUTTONUP, point}}); }

    SilentPrompts m_prompts;
    int m_report = 0;
    int m_bank = 0;
    int m_slides = 0;
};

TEST_F(DailyPlanGridTest, TheGridOpensOnTheHourNowTodayAndOnTheWorkingDayOnAnotherDay)
{
    EXPECT_EQ(PlannerTopHour(), 7) << "today, as the program starts";
    Options::SetDayBegin(L"10:00");
    // Switching to the list and back makes the grid open again, this time on the next day.
    SendCommand(ID_DAY_SHOW_LIST);
    SendCommand(ID_DAY_NEXT);
    SendCommand(ID_DAY_SHOW_CALENDAR);
    EXPECT_EQ(PlannerTopHour(), 10) << "the next day";
    // The selected time is the next day at the 10:00 begin: (selectedTime - kWednesday) * 24 = 24
    // + 10 = 34 hours.
    EXPECT_EQ(std::lround((PlannerSettings().selectedTime - kWednesday) * 24), 24 + 10);
}

TEST_F(DailyPlanGridTest, ThreeEntriesOverlappingAt0930StandSideBySideInThePane)
{
    const int first = AddEntry(m_report, Hours(9), Hours(10, 30));
    const int second = AddEntry(m_bank, Hours(9, 30), Hours(10));
    const int third = AddEntry(m_slides, Hours(9, 15), Hours(11));
    ShowDay(9);
    // Boxes are laid out by start time: 09:00, 09:15 and 09:30 take lanes left to right, so the
    // 09:15 entry (third) stands between the other two.
    const RECT a = PlacedOf(first).rect;
    const RECT b = PlacedOf(third).rect;
    const RECT c = PlacedOf(second).rect;
    EXPECT_LT(a.right, b.left);
    EXPECT_LT(b.right, c.left);
    EXPECT_GT(a.right, a.left);
    EXPECT_GT(c.right, c.left);
    EXPECT_FALSE(SaveWindowScreenshot(DailyPlan().GetHwnd(), L"daily_plan_grid_overlapping").IsEmpty());
    // Each box is where the pane finds it: a click on its middle selects it.
    for (const int entry : {first, second, third}) {
        // The middle must lie inside the visible client area after the scroll to 09:00, or the
        // click would miss the box.
        EXPECT_GE(Middle(entry).y, 0);
        EXPECT_LT(Middle(entry).y, PlannerPane().GetClientHeight());
        Click(Middle(entry));
        EXPECT_EQ(DailyPlanGrid().GetSelectedEntryId(), entry);
    }
}

// Seven entries at 09:00 fill the five lanes: a "+2" at the foot of their hours names the two not shown.
TEST_F(DailyPlanGridTest, EntriesBeyondTheFiveLanesShowAsACountNamingThemInItsTip)
{
    const int seven[] = {m_report, m_bank, m_slides, AddTask(L"Book the van", 1), AddTask(L"Pack the books", 1),
                         AddTask(L"Water the plants", 1), AddTask(L"Supercalifragilisticexpialidocious", 1)};
    std::vector<int> entries;
    for (const int task : seven)
        entries.push_back(AddEntry(task, Hours(9), Hours(10, 30)));
    // Scrolled to 08:00, so the 09:00 to 10:30 boxes and their mark lie in view.
    ShowDay(8);
    const std::vector<HiddenMark>& marks = PlannerPane().GetHiddenMarks();
    ASSERT_EQ(marks.size(), 1u);
    // Five lanes are shown, so 7 - 5 = 2 entries fall into the mark's group.
    EXPECT_EQ(marks[0].group.itemIndices.size(), 2u);
    const EString tip = PlannerPane().HiddenMarkText(marks[0]);
    EXPECT_EQ(tip.find(L"2 entries here are not shown"), 0u) << tip.c_str();
    // Every hidden entry's subject, looked up through its item index, must appear in the tip.
    for (const int index : marks[0].group.itemIndices) {
        const EString& name = PlannerSettings().items[static_cast<size_t>(index)].subject;
        EXPECT_NE(tip.find(name), EString::npos) << name.c_str() << " in " << tip.c_str();
    }
    EXPECT_FALSE(SaveWindowScreenshot(DailyPlan().GetHwnd(), L"daily_plan_grid_entries_not_shown").IsEmpty());
    // The mark lies inside the fifth box, narrower in the five days' columns
    // than the mark would be, and over no other box; a click on it still
    // selects the fifth.
    const RECT& mark = marks[0].rect;
    // placed[4] is taken as the fifth lane's box; the first four are checked against the mark
    // below.
    const PlacedItem& fifth = PlannerSettings().placed[4];
    EXPECT_GE(mark.left, fifth.rect.left);
    EXPECT_LE(mark.right, fifth.rect.right);
    for (size_t lane = 0; lane < 4; ++lane) {
        RECT overlap = {};
        EXPECT_FALSE(::IntersectRect(&overlap, &mark, &PlannerSettings().placed[lane].rect)) << "box " << lane;
    }
    // The mark's centre, moved into client coordinates; the click reaches the box beneath it.
    Click({(mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2 - PlannerPane().GetScrollOffset()});
    EXPECT_EQ(DailyPlanGrid().GetSelectedEntryId(),
              PlannerSettings().items[static_cast<size_t>(fifth.itemIndex)].data);
}

// Seven entries at 09:00 in seven days' columns: at every width the mark of
// the two the lanes leave out stands on the fifth box, inside it where the
// box holds the count, over no other box, and shows its count whole.
TEST_F(DailyPlanGridTest, TheMarkOfEntriesNotShownStaysReadableOnTheFifthBoxAtEveryWidth)
{
    // Index 6 of the days combo is the seven-day view. CB_SETCURSEL sends no notice of its own, so
    // the CBN_SELCHANGE the combo would send its parent is sent by hand, with the combo as lParam.
    const HWND days = ::GetDlgItem(DailyPlan().GetHwnd(), CDailyPlanView::kDaysComboId);
    ::SendMessageW(days, CB_SETCURSEL, 6, 0);
    ::SendMessageW(DailyPlan().GetHwnd(), WM_COMMAND, MAKEWPARAM(CDailyPlanView::kDaysComboId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(days));
    const int seven[] = {m_report, m_bank, m_slides, AddTask(L"Book the van", 1), AddTask(L"Pack the books", 1),
                         AddTask(L"Water the plants", 1), AddTask(L"Call the movers", 1)};
    for (const int task : seven)
        AddEntry(task, Hours(9), Hours(10, 30));
    // Widths are in pixels at a height of 800. The maximised case comes last, so no later
    // SetWindowPos acts on a maximised frame.
    const struct {
        int width; // 0: maximised
        const wchar_t* shot;
    } cases[] = {
        {640, L"daily_plan_grid_mark_640"},
        {880, L"daily_plan_grid_mark_880"},
        {1000, L"daily_plan_grid_mark_1000"},
        {0, L"daily_plan_grid_mark_maximised"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        if (c.width)
            ::SetWindowPos(*m_frame, nullptr, 0, 0, c.width, 800, SWP_NOMOVE | SWP_NOZORDER);
        else
            ::ShowWindow(*m_frame, SW_MAXIMIZE);
        // The day is laid out again at the new width, and UpdateWindow paints it at once, so the
        // marks read below come from that layout.
        ShowDay(8);
        ::UpdateWindow(PlannerPane());
        const std::vector<HiddenMark>& marks = PlannerPane().GetHiddenMarks();
        ASSERT_EQ(marks.size(), 1u);
        const RECT& mark = marks[0].rect;
        // Either form of the label is accepted; the width checks below measure whichever one was
        // drawn.
        EXPECT_TRUE(marks[0].label == L"+2" || marks[0].label == L"2") << marks[0].label;
        SIZE text = {};
        {
            // The label is measured in the grid's own font on a client DC. The block releases the
            // DC and the font before the checks.
            const CClientDC dc(PlannerPane());
            const CSelectObject font(dc, PlannerSettings().windowFont);
            ::GetTextExtentPoint32W(dc, marks[0].label.c_str(), static_cast<int>(marks[0].label.size()), &text);
        }
        // 4 = a pixel of outline and a pixel of gap on each side of the text.
        EXPECT_GE(mark.right - mark.left, text.cx + 4) << "the count and its outline, a pixel apart";
        // Boxes indexed by lane, for the Wednesday only; a lane with no box keeps an empty
        // rectangle.
        std::vector<RECT> boxes(kPlannerLaneCount);
        for (const PlacedItem& placed : PlannerSettings().placed)
            if (placed.day == kWednesday)
                boxes[static_cast<size_t>(placed.lane)] = placed.rect;
        RECT overlap = {};
        // The mark must touch the last lane's box and none of the others.
        EXPECT_TRUE(::IntersectRect(&overlap, &mark, &boxes[kPlannerLaneCount - 1]));
        for (size_t lane = 0; lane + 1 < boxes.size(); ++lane)
            EXPECT_FALSE(::IntersectRect(&overlap, &mark, &boxes[lane])) << "box " << lane;
        const RECT& fifth = boxes[kPlannerLaneCount - 1];
        // Only a fifth box at least text.cx + 6 wide must hold the mark whole; a narrower box lets
        // the mark reach past its sides.
        if (fifth.right - fifth.left >= text.cx + 6) {
            EXPECT_GE(mark.left, fifth.left);
            EXPECT_LE(mark.right, fifth.right);
        }
        EXPECT_FALSE(SaveWindowScreenshot(DailyPlan().GetHwnd(), c.shot).IsEmpty());
    }
}

// Each paint of the grid lays out and draws every entry of the shown days.
TEST_F(DailyPlanGridTest, AReadingOfTheDayPaintsTheGridOnce)
{
    AddEntry(m_report, Hours(9), Hours(10));
    ShowDay(9);
    // These are static because the window procedure is a captureless lambda, which the unary +
    // turns into a plain function pointer; it can reach only static state.
    static int paints;
    static WNDPROC original;
    paints = 0;
    const HWND pane = PlannerPane();
    // SetWindowLongPtrW returns the procedure it replaces, and the hook forwards every message to
    // it.
    original = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            paints += message == WM_PAINT ? 1 : 0;
            return ::CallWindowProcW(original, window, message, wParam, lParam);
        })));
    // After the reload, UpdateWindow delivers any pending paint at once. The original procedure is
    // put back before the count is checked.
    DailyPlan().ReloadDay();
    ::UpdateWindow(pane);
    ::SetWindowLongPtrW(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    EXPECT_EQ(paints, 1);
}

TEST_F(DailyPlanGridTest, DraggingTheBottomEdgeChangesTheEndInTheSavedFile)
{
    const int entry = AddEntry(m_report, Hours(9), Hours(10));
    const EString path = FileSystem::JoinPath(m_folder, L"grid-edge.qvr");
    Doc().SetPathName(path);
    // Pixels per hour, so a move of hourHeight shifts the end by one hour.
    const int hour = PlannerSettings().hourHeight;
    const struct {
        const char* name;
        int pixels;
        const wchar_t* end;
    } cases[] = {
        {"an hour down", hour, L"11:00"},
        {"an hour up", -hour, L"10:00"},
    };
    // The cases run in order on one entry: its end goes from 10:00 to 11:00, then back up to
    // 10:00, while the start stays at 09:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowDay(9);
        // The entry is selected first, as a user would do before grabbing its edge.
        Click(Middle(entry));
        ASSERT_EQ(DailyPlanGrid().GetSelectedEntryId(), entry);
        const RECT r = PlacedOf(entry).rect;
        // A point just below the box's bottom, in client coordinates, where the press grabs the
        // bottom edge.
        const POINT edge = {(r.left + r.right) / 2, r.bottom + 1 - PlannerPane().GetScrollOffset()};
        const POINT to = {edge.x, edge.y + c.pixels};
        PostMouse({{WM_LBUTTONDOWN, edge}, {WM_MOUSEMOVE, to}, {WM_LBUTTONUP, to}});
        // The plan is saved and read back into a separate document, so the check is on what the
        // file holds.
        ASSERT_TRUE(Doc().Save());
        CPelquornDoc saved;
        saved.SetPrompts(&m_prompts);
        ASSERT_TRUE(saved.OnOpenDocument(path));
        TaskPlanEntry written;
        ASSERT_TRUE(saved.GetPlanEntry(entry, written));
        EXPECT_EQ(written.GetStartTimeXmlText(), L"09:00");
        EXPECT_EQ(written.GetEndTimeXmlText(), c.end);
    }
    // The silent prompts collected no error over both saves and reopens.
    EXPECT_TRUE(m_prompts.errors.empty());
}

TEST_F(DailyPlanGridTest, ATaskDroppedOnTheGridBecomesAnEntryOfItsEstimateAtTheDropTime)
{
    // Clear of the bands at the grid's edges, which move the shown day while dragging.
    ShowDay(10);
    // Drop times snap to 15 minutes.
    DailyPlanGrid().SetSnapMinutes(15);
    // The task list selects what it drags.
    Doc().SetSelectedTaskIds({m_slides});
    const CDaySettings& s = PlannerSettings();
    ASSERT_GE(s.hourCells.size(), 24u);
    // hourCells[10] is the 10:00 row. The drop point lies half an hour below its top, past the
    // header and in client coordinates, so the entry starts at 10:30 and lasts the task's 1.5
    // hours, ending at 12:00.
    const RECT& cell = s.hourCells[10].rect;
    const POINT drop = {cell.left + 10, s.headerHeight + cell.top + s.hourHeight / 2 - PlannerPane().GetScrollOffset()};
    ComPtr<CAtlDropSource> dragged(new CAtlDropSource);
    dragged->SetPayload(Clipboard::GetPrivateClipboardFormat(),
                        PelquornDragData(PelquornDragData::kTasks, {m_slides}).CreateBlock());
    // A drag-over comes first, as the drop target would see one before any drop.
    DailyPlanGrid().OnDragOver(drop.x, drop.y);
    ASSERT_TRUE(DailyPlanGrid().OnDrop(dragged.Get(), drop.x, drop.y, DROPEFFECT_COPY));

    CPlanDialog& dialog = DailyPlan().GetPlanDialog();
    // The drop opens the plan dialog on the new entry. OK adds it, and the day's entries are
    // polled until it arrives.
    ASSERT_TRUE(WaitFor([&] { return dialog.IsWindowVisible() != FALSE; }));
    ClickButton(dialog, IDOK);
    std::vector<TaskPlanEntry> entries;
    ASSERT_TRUE(WaitFor([&] {
        Doc().GetDayPlanEntries(kWednesday, entries);
        return entries.size() == 1;
    }));
    EXPECT_EQ(entries[0].GetTaskId(), m_slides);
    EXPECT_EQ(entries[0].GetStartTimeXmlText(), L"10:30");
    EXPECT_EQ(entries[0].GetEndTimeXmlText(), L"12:00");
}

// An entry dragged out of the grid and dropped on the task list leaves the plan.
TEST_F(DailyPlanGridTest, AnEntryDraggedOntoTheTaskListLeavesThePlan)
{
    const int entry = AddEntry(m_report, Hours(9), Hours(10));
    const int kept = AddEntry(m_bank, Hours(11), Hours(12));
    ShowDay(9);
    // No button is down when the drag runs: it drops where the cursor rests.
    RECT list = {};
    ::GetWindowRect(m_frame->GetTaskView(), &list);
    // The cursor rests over the task list, so the drag started below drops there.
    ASSERT_TRUE(::SetCursorPos((list.left + list.right) / 2, (list.top + list.bottom) / 2));
    const POINT from = Middle(entry);
    // A press and a 20-pixel move start the drag; the release is posted only after the checks.
    PostMouse({{WM_LBUTTONDOWN, from}, {WM_MOUSEMOVE, {from.x + 20, from.y + 20}}});
    TaskPlanEntry gone;
    EXPECT_TRUE(WaitFor([&] { return !Doc().GetPlanEntry(entry, gone); })) << "the dragged entry is still planned";
    // The other entry of the day stays planned.
    EXPECT_TRUE(Doc().GetPlanEntry(kept, gone));
    // The release that matches the posted press, so the pane is not left waiting for one.
    PostMouse({{WM_LBUTTONUP, from}});
}

} // namespace
