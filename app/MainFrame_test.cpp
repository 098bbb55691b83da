// The real main window in this process: its bars, filters, panes, timers, close sequence and handover.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/CommandTexts.h"
#include "app/FrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/OpenFileHandover.h"
#include "dialogs/CategoryDialogIds.h"
#include "dialogs/LoginDialogIds.h"
#include "dialogs/SmallDialogIds.h"
#include "dialogs/TaskDialogIds.h"
#include "docking/dockwins/FlatTabLayout.h"
#include "docking/dockwins/TabDockingBox.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "foundation/Options.h"
#include "foundation/TimeParser.h"
#include "testing/DialogDriver.h"
#include "testing/MenuDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"
#include "winlib/DeviceContext.h"
#include "winlib/GdiObject.h"

namespace {

// Given to TrayIcon::SetShellNotifyFunction, it answers every call with FALSE, so a frame opened
// after it gets no tray icon and IsInstalled reports false.
BOOL WINAPI ShellRefusesIcon(DWORD, PNOTIFYICONDATAW)
{
    return FALSE;
}

// Each test opens real frames through FrameTest; every frame it opens is handed m_prompts, so a
// test scripts the answers to the document's questions and counts how many were asked.
class MainFrameTest : public FrameTest {
protected:
    MainFrameTest() : FrameTest(L"main_frame") {}

    // Hands the fixture's scripted prompts to the frame, so m_prompts.answers decides each save
    // question and m_prompts.asked counts them.
    CMainFrame& OpenFrame() { return FrameTest::OpenFrame(m_prompts); }
    // A saved plan in the scratch folder, open in the frame.
    EString SavePlanAs(const wchar_t* name)
    {
        // The plan is saved under the scratch folder and stays named by this path; a second call
        // renames the same open plan, so after two calls the document's path is the second file.
        const EString path = FileSystem::JoinPath(m_folder, name);
        CPelquornDoc& doc = m_frame->GetDocument();
        doc.SetPathName(path);
        // A failed save marks the test failed, but the path is still returned so the test can go
        // on to report what followed.
        EXPECT_TRUE(doc.Save());
        return path;
    }
    EString WindowTitle()
    {
        // A title longer than MAX_PATH characters comes back cut short; the buffer starts zeroed
        // so an empty title reads as empty.
        wchar_t title[MAX_PATH] = {};
        ::GetWindowTextW(*m_frame, title, MAX_PATH);
        return title;
    }
    // Alt+F: the steps that open the File menu, then hand its window and its menu to `shown`.
    static std::vector<MenuStep> OpenFileMenu(HWND frame, const std::function<void(HWND window, HMENU menu)>& shown)
    {
        // The first step presses Alt+F on the frame; the second returns false while no menu window
        // is open, then takes the menu from the first open menu window through MN_GETHMENU and
        // hands both to `shown`, which must close the menu itself.
        return {
            [frame] {
                PressAltKey(frame, 'F');
                return true;
            },
            [shown] {
                const std::vector<HWND> windows = OpenMenuWindows();
                if (windows.empty())
                    return false;
                shown(windows.front(), reinterpret_cast<HMENU>(::SendMessageW(windows.front(), MN_GETHMENU, 0, 0)));
                return true;
            },
        };
    }
    // CB_GETCURSEL answers -1 (CB_ERR) when nothing is chosen, so a combo with no selection never
    // reads as item 0.
    int ComboSelection(UINT id) { return static_cast<int>(::SendMessageW(m_frame->GetFilterCombo(id), CB_GETCURSEL, 0, 0)); }

    // Shared by every frame the fixture opens in one test: answers are taken in order and `asked`
    // grows with each question.
    ScriptedPrompts m_prompts;
};

TEST_F(MainFrameTest, AnEmptyProfileShowsTheWindowWithItsBarsPanesAndFirstFilters)
{
    CMainFrame& frame = OpenFrame();
    EXPECT_EQ(::FindWindowW(kMainWindowClassName, nullptr), frame.m_hWnd);
    EXPECT_EQ(::GetMenu(frame), nullptr);
    // Nine bands on the rebar and three status bar parts, among them the summary and the clock;
    // the frame has no window menu, since its menus open from the command bar.
    EXPECT_EQ(::SendMessageW(frame.GetRebar(), RB_GETBANDCOUNT, 0, 0), 9);
    EXPECT_EQ(::SendMessageW(frame.GetStatusBar(), SB_GETPARTS, 0, 0), 3);
    ASSERT_EQ(frame.GetPaneCount(), CMainFrame::PaneCount);
    // An empty profile shows every pane, the moods included, before any stored layout can hide
    // one.
    for (size_t pane = 0; pane < CMainFrame::PaneCount; ++pane)
        EXPECT_TRUE(frame.GetPane(pane)->IsVisible()) << pane;
    // Each filter starts on its first item, the one the document reads as its default filter.
    for (UINT combo : {CMainFrame::kStatusFilterId, CMainFrame::kDateFilterId, CMainFrame::kPriorityFilterId})
        EXPECT_EQ(ComboSelection(combo), 0) << combo;
    EXPECT_TRUE(frame.IsInstalled());
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_new_plan").IsEmpty());
}

TEST_F(MainFrameTest, TheMoodsPaneIsATabBesideThePeopleAndListsTheDocumentsMoods)
{
    CMainFrame& frame = OpenFrame();
    ASSERT_EQ(frame.GetPaneCount(), CMainFrame::PaneCount);
    CTabbedAutoHideDockingWindow* moods = frame.GetPane(CMainFrame::MoodsPane);
    CTabbedAutoHideDockingWindow* people = frame.GetPane(CMainFrame::PeoplePane);
    EXPECT_EQ(moods->GetWindowText(), Resource::Translate(L"Moods"));
    EXPECT_EQ(moods->GetWindowText(), EString(L"Moods"));
    // FromHandle yields null when the pane's parent is no tab box, which the assertion reports as
    // the moods standing alone.
    dockwins::CTabDockingBox* box = dockwins::CTabDockingBox::FromHandle(moods->GetParent());
    ASSERT_NE(box, nullptr) << "the moods are in no tab box";
    EXPECT_TRUE(box->IsDocked());
    // Exactly two tabs, the people first at index 0 and the moods at index 1; a third pane docked
    // here would fail this.
    ASSERT_EQ(box->WindowCount(), 2);
    EXPECT_EQ(box->WindowAt(0), people->m_hWnd);
    EXPECT_EQ(box->WindowAt(1), moods->m_hWnd);
    // The box starts as wide as the panes of the other side, and both tabs show their whole labels.
    const RECT boxRect = box->GetWindowRect();
    const RECT categories = frame.GetPane(CMainFrame::CategoriesPane)->GetWindowRect();
    // The box's width equals the categories pane's width, the panes of the other side.
    EXPECT_EQ(boxRect.right - boxRect.left, categories.right - categories.left);
    RECT moodsTab = {};
    RECT moodsText = {};
    // TabTextRect returns false when the tab leaves no room for text at all.
    ASSERT_TRUE(box->Tabs().GetItemRect(1, &moodsTab));
    ASSERT_TRUE(dockwins::TabTextRect(moodsTab, 0, &moodsText)) << "no room for any text";
    SIZE label = {};
    {
        // The block bounds the life of the device context and of the font's selection, so both end
        // before the label's width is compared.
        const CClientDC dc(box->Tabs());
        const CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(box->Tabs().SendMessage(WM_GETFONT)));
        ::GetTextExtentPoint32W(dc, L"Moods", 5, &label);
    }
    // The text room of the moods tab must hold the whole label measured in the tab control's own
    // font.
    EXPECT_GE(moodsText.right - moodsText.left, label.cx);
    const HWND list = ::FindWindowExW(*moods, nullptr, L"QuorvaneMoodList", nullptr);
    ASSERT_NE(list, nullptr);
    std::vector<MoodItem> documentMoods;
    frame.GetDocument().GetMoods(documentMoods);
    // Waits until the list shows as many rows as the document has moods; the check below makes
    // sure that count is not zero, or an empty list would pass.
    EXPECT_TRUE(WaitFor([&] { return ListView_GetItemCount(list) == static_cast<int>(documentMoods.size()); }));
    EXPECT_GT(documentMoods.size(), 0u);
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_moods").IsEmpty());
}

TEST_F(MainFrameTest, TheCategoriesPaneHoldsTheTreeAndChoosingACategoryFiltersTheTaskList)
{
    CMainFrame& frame = OpenFrame();
    ASSERT_EQ(frame.GetPaneCount(), CMainFrame::PaneCount);
    CCategoryTree* tree = &Categories();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->IsWindow());
    EXPECT_EQ(tree->GetParent(), frame.GetPane(CMainFrame::CategoriesPane)->m_hWnd);
    CPelquornDoc& doc = frame.GetDocument();
    // The status filter is set to its first item so the new task is not filtered out before the
    // tree's choice is tested.
    doc.SetStatusFilter(0);
    Category errands(L"Errands", L"", 0, 0);
    ASSERT_TRUE(doc.AddCategory(0, errands));
    // The category is made current before the task is added, so the task lands in it; the list
    // then shows one row only if the tree's choice filters by that category.
    doc.SetCurrentCategoryId(errands.GetId());
    TaskCard task(L"Buy stamps", L"", 1, Clock::Today() + 1, 1, 0, 0, 0, -1);
    ASSERT_TRUE(doc.AddTask(task));
    // The views reload only when notified; kAll makes the tree and the list read the new category
    // and task.
    doc.Notify(nullptr, NotifyCode::kAll);

    // Choosing in the tree must set the document's current category, or the list would still show
    // every category's tasks.
    ASSERT_TRUE(tree->SelectCategory(errands.GetId()));
    EXPECT_EQ(doc.GetCurrentCategoryId(), errands.GetId());
    CPelquornView& list = frame.GetTaskList();
    ASSERT_EQ(list.GetRowCount(), 1) << "the pane hands the tree its notifications";
    EXPECT_EQ(list.GetRowTask(0)->GetName(), L"Buy stamps");
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_categories").IsEmpty());

    // The command sets the current category back to 0, the id of all tasks.
    SendCommand(ID_BACK_TO_ALL_TASKS);
    EXPECT_EQ(doc.GetCurrentCategoryId(), 0) << "F2 goes back to every category's tasks";
}

TEST_F(MainFrameTest, ThePeoplePaneHoldsTheTreeOfTheDocumentsPeople)
{
    CMainFrame& frame = OpenFrame();
    ASSERT_EQ(frame.GetPaneCount(), CMainFrame::PaneCount);
    CTabbedAutoHideDockingWindow* people = frame.GetPane(CMainFrame::PeoplePane);
    const HWND tree = ::FindWindowExW(*people, nullptr, L"QuorvanePeopleTree", nullptr);
    ASSERT_NE(tree, nullptr);
    std::vector<Person> groups;
    // The people under 0 are the top level; the first group there must be the tree's root item.
    ASSERT_TRUE(frame.GetDocument().GetPeople(0, groups));
    ASSERT_FALSE(groups.empty());
    // The tree fills after the frame opens, so the test waits for a root item before reading it.
    ASSERT_TRUE(WaitFor([&] { return TreeView_GetRoot(tree) != nullptr; }));
    wchar_t text[128] = {};
    TVITEMW item = {};
    // TVIF_HANDLE makes hItem name the item read; without a text buffer of its own the tree would
    // return no text.
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = TreeView_GetRoot(tree);
    item.pszText = text;
    item.cchTextMax = 128;
    ASSERT_TRUE(TreeView_GetItem(tree, &item));
    EXPECT_EQ(EString(text), groups.front().GetDisplayName());
    // The people's tab shows first, before the moods'.
    dockwins::CTabDockingBox* box = dockwins::CTabDockingBox::FromHandle(people->GetParent());
    ASSERT_NE(box, nullptr);
    // Of the two tabs in the box the people's is the one shown first, so its tree is visible.
    EXPECT_EQ(box->ActiveWindow(), people->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(tree));
    TreeView_Expand(tree, item.hItem, TVE_EXPAND);
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_people").IsEmpty());
}

TEST_F(MainFrameTest, AHiddenMoodsPaneStaysHiddenInTheNextFrame)
{
    CMainFrame& frame = OpenFrame();
    ASSERT_TRUE(frame.GetPane(CMainFrame::MoodsPane)->Hide());
    // The close stores the layout, whatever becomes of the close itself.
    frame.SendMessage(WM_CLOSE, 0, 0);
    // The next frame reads the stored layout: the moods stay hidden and the people, never hidden,
    // stay shown.
    CMainFrame& next = OpenFrame();
    ASSERT_EQ(next.GetPaneCount(), CMainFrame::PaneCount);
    EXPECT_FALSE(next.GetPane(CMainFrame::MoodsPane)->IsVisible());
    EXPECT_TRUE(next.GetPane(CMainFrame::PeoplePane)->IsVisible());
}

TEST_F(MainFrameTest, AChosenFilterIsAppliedStoredAndChosenAgainByTheNextFrame)
{
    OpenFrame();
    ::SendMessageW(m_frame->GetFilterCombo(CMainFrame::kDateFilterId), CB_SETCURSEL, 2, 0);
    SendCommand(CMainFrame::kDateFilterId, CBN_SELENDOK, m_frame->GetFilterCombo(CMainFrame::kDateFilterId));
    // The choice reaches both the document's deadline filter and the stored option the next frame
    // reads.
    EXPECT_EQ(m_frame->GetDocument().GetDeadlineFilter(), 2);
    EXPECT_EQ(Options::GetDeadlineFilterField(), 2u);

    // Nothing selected changes nothing.
    ::SendMessageW(m_frame->GetFilterCombo(CMainFrame::kPriorityFilterId), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendCommand(CMainFrame::kPriorityFilterId, CBN_SELENDOK, m_frame->GetFilterCombo(CMainFrame::kPriorityFilterId));
    EXPECT_EQ(Options::GetPriorityFilterField(), 0u);

    // A new frame reads the stored field and chooses item 2 again.
    OpenFrame();
    EXPECT_EQ(ComboSelection(CMainFrame::kDateFilterId), 2);
}

TEST_F(MainFrameTest, AStoredFilterOutOfRangeStartsOnTheDefaultItemAndTheTasksShow)
{
    // Status, deadline and priority: stored, then chosen.
    const struct {
        const char* name;
        // Stored values for status, deadline and priority, in that order, as the options keep
        // them.
        DWORD stored[3];
        int chosen[3];
    } cases[] = {
        {"negative", {static_cast<DWORD>(-1), static_cast<DWORD>(-1), static_cast<DWORD>(-1)}, {0, 0, 0}},
        {"one past the last", {5, 6, 4}, {0, 0, 0}},
        {"huge", {1000000, 1000000, 1000000}, {0, 0, 0}},
        // New tasks, due today or overdue, of any importance but the lowest.
        {"valid", {2, 5, 3}, {2, 5, 3}},
    };
    // Each case stores its fields and then opens a new frame, since the filters are read only as a
    // frame opens.
    for (const auto& test : cases) {
        Options::SetFilterField(test.stored[0]);
        Options::SetDeadlineFilterField(test.stored[1]);
        Options::SetPriorityFilterField(test.stored[2]);
        OpenFrame();
        EXPECT_EQ(ComboSelection(CMainFrame::kStatusFilterId), test.chosen[0]) << test.name;
        EXPECT_EQ(ComboSelection(CMainFrame::kDateFilterId), test.chosen[1]) << test.name;
        EXPECT_EQ(ComboSelection(CMainFrame::kPriorityFilterId), test.chosen[2]) << test.name;
        EXPECT_EQ(Doc().GetStatusFilter(), test.chosen[0]) << test.name;
        EXPECT_EQ(Doc().GetDeadlineFilter(), test.chosen[1]) << test.name;
        EXPECT_EQ(Doc().GetPriorityFilter(), test.chosen[2]) << test.name;
        // A task due today must show under every case's filters, the valid ones included, so no
        // fallback may leave the list hiding everything.
        const int task = NewTask(L"Pack the books", 1, Clock::Today());
        Doc().Notify(nullptr, NotifyCode::kAll);
        EXPECT_TRUE(WaitFor([&] { return m_frame->GetTaskList().FindRow(task) >= 0; })) << test.name;
    }
}

TEST_F(MainFrameTest, ChoosingACategoryOtherThanTheTopDisablesTheDateAndPriorityFilters)
{
    CMainFrame& frame = OpenFrame();
    // FALSE disables only the date and priority combos; the status filter stays usable.
    frame.SendMessage(WM_MAINFRAME_ENABLE_FILTERS, FALSE, 0);
    EXPECT_TRUE(::IsWindowEnabled(frame.GetFilterCombo(CMainFrame::kStatusFilterId)));
    EXPECT_FALSE(::IsWindowEnabled(frame.GetFilterCombo(CMainFrame::kDateFilterId)));
    EXPECT_FALSE(::IsWindowEnabled(frame.GetFilterCombo(CMainFrame::kPriorityFilterId)));
    frame.SendMessage(WM_MAINFRAME_ENABLE_FILTERS, TRUE, 0);
    EXPECT_TRUE(::IsWindowEnabled(frame.GetFilterCombo(CMainFrame::kDateFilterId)));
}

TEST_F(MainFrameTest, PaneCommandsTogglePanesAndTheirChecksFollow)
{
    CMainFrame& frame = OpenFrame();
    // The moods have no show command of their own.
    for (size_t pane = 0; pane <= CMainFrame::PeoplePane; ++pane) {
        const UINT command = static_cast<UINT>(ID_VIEW_PANE_FIRST + pane);
        const bool before = frame.GetPane(pane)->IsVisible();
        SendCommand(command);
        EXPECT_NE(frame.GetPane(pane)->IsVisible(), before) << pane;
        // Check marks are set in the frame's idle pass, so each check is read only after OnIdle
        // has run.
        frame.OnIdle(0);
        EXPECT_EQ(frame.CommandStates().IsChecked(command), !before) << pane;
        SendCommand(command);
        frame.OnIdle(0);
        EXPECT_EQ(frame.CommandStates().IsChecked(command), before) << pane;
    }
}

TEST_F(MainFrameTest, BarCommandsShowAndHideTheirBandsAndTheStatusBar)
{
    CMainFrame& frame = OpenFrame();
    struct Case {
        UINT command;
        HWND bar;
    };
    // Bars 0, 1, 2 and 4 to 7 and the status bar, each with the command that toggles it.
    const Case cases[] = {
        {ID_VIEW_STANDARD_BUTTONS, frame.GetBar(0)}, {ID_VIEW_VIEW_BUTTONS, frame.GetBar(1)},
        {ID_VIEW_SEARCH_BUTTONS, frame.GetBar(2)},   {ID_VIEW_MOOD_BAR, frame.GetBar(4)},
        {ID_VIEW_STATUS_FILTER, frame.GetBar(5)},    {ID_VIEW_DATE_FILTER, frame.GetBar(6)},
        {ID_VIEW_PRIORITY_FILTER, frame.GetBar(7)},  {ID_VIEW_STATUS_BAR, frame.GetStatusBar()},
    };
    for (const Case& c : cases) {
        // Each bar starts shown and checked; one command hides it and clears the check, a second
        // shows it again for the next case.
        ASSERT_TRUE(::IsWindowVisible(c.bar)) << c.command;
        EXPECT_TRUE(frame.CommandStates().IsChecked(c.command)) << c.command;
        SendCommand(c.command);
        EXPECT_FALSE(::IsWindowVisible(c.bar)) << c.command;
        EXPECT_FALSE(frame.CommandStates().IsChecked(c.command)) << c.command;
        SendCommand(c.command);
        EXPECT_TRUE(::IsWindowVisible(c.bar)) << c.command;
    }
}

// However the bands lay before a resize, the frame leaves them as maximizing
// them anew would, also where the rebar kept its width.
TEST_F(MainFrameTest, AResizeLeavesTheBandsMaximized)
{
    CMainFrame& frame = OpenFrame();
    const HWND rebar = frame.GetRebar();
    // Reads every band's rectangle in band order, sized by the rebar's current band count.
    const auto bandRects = [&] {
        std::vector<RECT> rects(static_cast<size_t>(::SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0)));
        for (size_t band = 0; band < rects.size(); ++band)
            ::SendMessageW(rebar, RB_GETRECT, band, reinterpret_cast<LPARAM>(&rects[band]));
        return rects;
    };
    struct Case {
        const wchar_t* name;
        std::function<void()> resize;
    };
    const Case cases[] = {
        {L"the item band widened, same size",
         [&] {
             ::SendMessageW(rebar, RB_MAXIMIZEBAND, 4, FALSE);
             const RECT client = frame.GetClientRect();
             frame.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
         }},
        {L"narrower", [&] { ::SetWindowPos(frame, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const Case& c : cases) {
        c.resize();
        MSG pending;
        // The frame re-lays its bands on a posted WM_MAINFRAME_MAXIMIZE_BANDS; PM_NOREMOVE only
        // looks, so the wait ends once the frame itself has taken and handled it.
        ASSERT_TRUE(WaitFor([&] {
            return !::PeekMessageW(&pending, frame, WM_MAINFRAME_MAXIMIZE_BANDS, WM_MAINFRAME_MAXIMIZE_BANDS, PM_NOREMOVE);
        })) << c.name;
        const std::vector<RECT> afterResize = bandRects();
        // Maximizing every band by hand shows what a fresh layout gives; the rectangles must match
        // the ones the resize left.
        for (UINT band = 0; band < afterResize.size(); ++band)
            ::SendMessageW(rebar, RB_MAXIMIZEBAND, band, FALSE);
        const std::vector<RECT> maximized = bandRects();
        ASSERT_EQ(afterResize.size(), maximized.size()) << c.name;
        for (size_t band = 0; band < maximized.size(); ++band)
            EXPECT_TRUE(::EqualRect(&afterResize[band], &maximized[band])) << c.name << L" band " << band;
    }
}

// The menus' pictures are made when a menu first opens: the first menu shows them.
TEST_F(MainFrameTest, TheFirstMenuOpenedShowsItsItemsPictures)
{
    CMainFrame& frame = OpenFrame();
    int newImage = -1;
    EXPECT_TRUE(RunMenuSteps(OpenFileMenu(frame, [&](HWND window, HMENU menu) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        // MIIM_DATA reads the item's dwItemData, where the command bar keeps a CommandBarItem
        // pointer; a zero there means the item was never given one.
        info.fMask = MIIM_DATA;
        if (::GetMenuItemInfoW(menu, ID_FILE_NEW, FALSE, &info) && info.dwItemData)
            newImage = reinterpret_cast<const CommandBarItem*>(info.dwItemData)->image;
        // Escape closes the menu so the steps can end.
        PressKey(window, VK_ESCAPE);
    })));
    // newImage stays -1 when the item had no data; 0 or more is a picture's index.
    EXPECT_GE(newImage, 0);
}

// Alt+F, then X chooses Exit, also while "All categories" is chosen and
// Export is disabled: no other item of the File menu has Exit's letter. Exit
// asks about the changed plan; the answer Cancel keeps the program.
TEST_F(MainFrameTest, AltFThenXChoosesExitThroughTheMenu)
{
    CMainFrame& frame = OpenFrame();
    const HWND tree = PaneView(CMainFrame::CategoriesPane);
    // The root item is "All categories", the choice under which Export is disabled.
    TreeView_SelectItem(tree, TreeView_GetRoot(tree));
    Focus(tree);
    // A changed plan makes Exit ask; the scripted Cancel then keeps the program.
    frame.GetDocument().SetModified(1);
    m_prompts.answers = {IDCANCEL};
    UINT exportState = 0;
    std::vector<MenuStep> steps = OpenFileMenu(frame, [&](HWND window, HMENU menu) {
        exportState = ::GetMenuState(menu, ID_EXPORT, MF_BYCOMMAND);
        EXPECT_FALSE(SaveWindowScreenshot(window, L"file_menu_letters").IsEmpty());
        PressKey(window, 'X');
    });
    // The last step waits until no menu window is open, after X has chosen Exit.
    steps.push_back([] { return OpenMenuWindows().empty(); });
    EXPECT_TRUE(RunMenuSteps(steps));
    // Export is drawn grayed, yet X still reaches Exit, since no other File item uses that letter.
    EXPECT_TRUE(exportState & (MF_GRAYED | MF_DISABLED));
    // The question is asked once and cancelled, so the window must still exist.
    EXPECT_TRUE(WaitFor([&] { return m_prompts.asked == 1; }));
    EXPECT_TRUE(frame.IsWindow());
}

// Import and Export act on the category tree's current category: they are
// drawn enabled only while the tree is the pane in use, also before the
// tree has ever had the focus.
TEST_F(MainFrameTest, ImportAndExportAreEnabledOnlyWhileTheCategoryTreeIsInUse)
{
    CMainFrame& frame = OpenFrame();
    const int errands = NewCategory(L"Errands");
    frame.GetDocument().Notify(nullptr, NotifyCode::kAll);
    const HWND tree = PaneView(CMainFrame::CategoriesPane);
    // The tree fills after the notification, so the new category's item is waited for before it is
    // selected.
    ASSERT_TRUE(WaitFor([&] { return FindTreeItem(tree, errands) != nullptr; }));
    TreeView_SelectItem(tree, FindTreeItem(tree, errands));
    const struct {
        const char* name;
        HWND focus;
        bool enabled;
    } cases[] = {
        {"the task list, as the program starts", nullptr, false},
        {"the category tree", tree, true},
        {"the task list again", frame.GetTaskView(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focus) {
            Focus(c.focus);
        } else {
            // The first case changes nothing: the frame starts with the focus in the task list.
            ASSERT_EQ(::GetFocus(), frame.GetTaskView());
        }
        UINT importState = 0;
        UINT exportState = 0;
        EXPECT_TRUE(RunMenuSteps(OpenFileMenu(frame, [&](HWND window, HMENU menu) {
            importState = ::GetMenuState(menu, ID_IMPORT, MF_BYCOMMAND);
            exportState = ::GetMenuState(menu, ID_EXPORT, MF_BYCOMMAND);
            if (!c.enabled) {
                EXPECT_FALSE(SaveWindowScreenshot(window, L"file_menu_from_the_task_list").IsEmpty());
            }
            PressKey(window, VK_ESCAPE);
        })));
        // GetMenuState answers -1 when the menu has no such item, which would make the grayed
        // checks meaningless.
        ASSERT_NE(importState, static_cast<UINT>(-1));
        ASSERT_NE(exportState, static_cast<UINT>(-1));
        // An enabled item has no MF_GRAYED bit; each case says whether both items should be
        // enabled.
        EXPECT_EQ((importState & MF_GRAYED) == 0, c.enabled);
        EXPECT_EQ((exportState & MF_GRAYED) == 0, c.enabled);
    }
}

// The plan keeps no history: Undo is drawn enabled only while the focused
// edit control (a label's editor) has a change to take back. While a label
// is edited, the Edit menu's commands are the editor's and leave the task
// alone. The menu is opened by a click on its title, which leaves the focus
// where it was.
TEST_F(MainFrameTest, TheEditMenuActsOnTheFocusedLabelEditorAndUndoOnlyThere)
{
    CMainFrame& frame = OpenFrame();
    frame.GetDocument().SetStatusFilter(0);
    const int hedge = NewTask(L"Cut the hedge", 1, Clock::Today());
    const int roses = NewTask(L"Plant the roses", 1, Clock::Today());
    frame.GetDocument().Notify(nullptr, NotifyCode::kAll);
    ASSERT_TRUE(WaitFor([&] { return TaskList().FindRow(roses) >= 0; }));
    const HWND list = TaskList();
    // Null while no label is edited, else the list's edit control.
    const auto editor = [&] { return ListView_GetEditControl(list); };
    const struct {
        const char* name;
        std::function<void()> before;
        bool undo, cut;
        UINT chosen; // the letter of the item chosen, else Escape
        const wchar_t* editorText;
    } cases[] = {
        {"the task list after a delete",
         [&] {
             // With the first task deleted and the second selected, Cut acts on the task, but Undo
             // stays grayed: deleting leaves nothing to take back.
             frame.GetDocument().DeleteTasks({hedge});
             frame.GetDocument().Notify(nullptr, NotifyCode::kAll);
             SelectTask(roses);
         },
         false, true, VK_ESCAPE, nullptr},
        {"a label's editor as it opens",
         [&] {
             // Opening the editor moves the focus into it; EM_SETSEL 0, 0 leaves no text selected,
             // so Cut is grayed and the edit has no change yet, so Undo is too.
             ListView_EditLabel(list, TaskList().FindRow(roses));
             ASSERT_TRUE(WaitFor([&] { return editor() && ::GetFocus() == editor(); }));
             ::SendMessageW(editor(), EM_SETSEL, 0, 0);
         },
         false, false, VK_ESCAPE, L"Plant the roses"},
        {"Undo after typing",
         [&] {
             ::SendMessageW(editor(), EM_SETSEL, 0, -1);
             ::SendMessageW(editor(), WM_CHAR, 'x', 0);
             ASSERT_EQ(WindowText(editor()), L"x");
         },
         true, false, 'U', L"Plant the roses"},
        {"Cut of the selected text", [&] { ::SendMessageW(editor(), EM_SETSEL, 0, 6); }, true, true, 'T',
         L"the roses"},
    };
    const HWND bar = frame.GetCommandBar().m_hWnd;
    RECT title = {};
    ::SendMessageW(bar, TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&title));
    // The midpoint of that title's rectangle, packed as the client point a click carries.
    const LPARAM centre = MAKELPARAM((title.left + title.right) / 2, (title.top + title.bottom) / 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        UINT undoState = static_cast<UINT>(-1);
        UINT cutState = static_cast<UINT>(-1);
        // A posted button press and release open the menu as a click would, the menu's states are
        // read while it is open, then the case's key chooses or escapes and the last step waits
        // for the menu to close.
        EXPECT_TRUE(RunMenuSteps({
            [&] {
                ::PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
                ::PostMessageW(bar, WM_LBUTTONUP, 0, centre);
                return true;
            },
            [&] {
                const std::vector<HWND> windows = OpenMenuWindows();
                if (windows.empty())
                    return false;
                const auto menu = reinterpret_cast<HMENU>(::SendMessageW(windows.front(), MN_GETHMENU, 0, 0));
                undoState = ::GetMenuState(menu, ID_EDIT_UNDO, MF_BYCOMMAND);
                cutState = ::GetMenuState(menu, ID_EDIT_CUT, MF_BYCOMMAND);
                if (c.undo) {
                    EXPECT_FALSE(SaveWindowScreenshot(windows.front(), L"edit_menu_undo").IsEmpty());
                }
                PressKey(windows.front(), c.chosen);
                return true;
            },
            [] { return OpenMenuWindows().empty(); },
        }));
        ASSERT_NE(undoState, static_cast<UINT>(-1));
        EXPECT_EQ((undoState & MF_GRAYED) == 0, c.undo);
        EXPECT_EQ((cutState & MF_GRAYED) == 0, c.cut);
        if (c.editorText) {
            ASSERT_TRUE(editor()) << "the rename stays open";
            EXPECT_TRUE(WaitFor([&] { return WindowText(editor()) == c.editorText; }));
        }
        TaskCard task;
        // Whatever the editor did, the second task stays in the document; only the first was
        // deleted.
        EXPECT_TRUE(frame.GetDocument().GetTask(roses, task, false)) << "the task stays";
    }
    // The edit is cancelled so no editor is left open when the frame closes.
    ListView_CancelEditLabel(list);
}

TEST_F(MainFrameTest, TheStatusBarShowsTheTime)
{
    // Day 46000 plus 14/24 and 35/1440 of a day: 14 hours and 35 minutes into that day, a time
    // with minutes not zero.
    const double now = 46000.0 + 14.0 / 24 + 35.0 / 1440;
    Clock::SetNowForTesting(now);
    CMainFrame& frame = OpenFrame();
    wchar_t text[64] = {};
    ::SendMessageW(frame.GetStatusBar(), SB_GETTEXTW, CMainFrame::kClockPane, reinterpret_cast<LPARAM>(text));
    // The real clock is restored before the check; the expected text is formatted from the fixed
    // value itself.
    Clock::ResetForTesting();
    EXPECT_EQ(EString(text), TimeParser::FormatTimeLocale(now));
}

TEST_F(MainFrameTest, TheAutomaticCopyIsNamedInRestorePathUntilExit)
{
    // One minute between copies; the test does not wait for the tick but sends the timer message
    // itself.
    Options::SetAutoSave(1);
    OpenFrame();
    const EString path = SavePlanAs(L"day.qvr");
    m_frame->SendMessage(WM_TIMER, kAutoSaveTimer, 0);
    // The copy is written beside the plan with ".auto" appended, and RestorePath names it.
    EXPECT_TRUE(FileSystem::FileExists(path + L".auto"));
    EXPECT_EQ(Options::GetRestorePath(), path + L".auto");

    // The loop ends with the window, with the exit code of a normal close.
    SendCommand(ID_APP_EXIT);
    EXPECT_EQ(m_loop.Run(), 1);
    EXPECT_FALSE(m_frame->IsWindow());
    // Closing the document clears RestorePath, so no copy is offered after a normal exit.
    EXPECT_TRUE(Options::GetRestorePath().IsEmpty());
}

TEST_F(MainFrameTest, TheAutomaticCopysTimerKeepsToTheOptionsPagesMinutes)
{
    const struct {
        DWORD stored;
        UINT period;
    } cases[] = {
        {0, 0},
        {1, 60000},
        {100, 6000000},
        {101, 6000000},
        // The first that overflows a DWORD of milliseconds.
        {71583, 6000000},
        {0x7FFFFFFF, 6000000},
        // Off, as the options page reads them.
        {0x80000000, 0},
        {0xFFFFFFFF, 0},
    };
    CMainFrame& frame = OpenFrame();
    // The timer the frame started as it opened is killed, so each case's KillTimer answers only
    // for the timer the case started.
    frame.KillTimer(kAutoSaveTimer);
    for (const auto& test : cases) {
        Options::SetAutoSave(test.stored);
        frame.StartAutoSaveTimer();
        EXPECT_EQ(frame.GetAutoSavePeriod(), test.period) << test.stored;
        // Only a running timer can be killed.
        EXPECT_EQ(frame.KillTimer(kAutoSaveTimer), test.period != 0) << test.stored;
    }
}

TEST_F(MainFrameTest, ExitWithUnsavedChangesAndCancelKeepsTheProgramAndItsPanes)
{
    CMainFrame& frame = OpenFrame();
    frame.GetDocument().SetModified(1);
    m_prompts.answers = {IDCANCEL};
    // Exit with a changed plan asks once; Cancel stops the close.
    SendCommand(ID_APP_EXIT);
    EXPECT_TRUE(WaitFor([&] { return m_prompts.asked == 1; }));
    EXPECT_TRUE(frame.IsWindow());
    // A cancelled close leaves the panes listed, so a pane command still toggles its pane.
    ASSERT_EQ(frame.GetPaneCount(), CMainFrame::PaneCount);
    const bool before = frame.GetPane(CMainFrame::PeoplePane)->IsVisible();
    SendCommand(ID_VIEW_PEOPLE_LIST);
    EXPECT_NE(frame.GetPane(CMainFrame::PeoplePane)->IsVisible(), before);
}

TEST_F(MainFrameTest, TheCloseBoxHidesToTheTrayOnlyWhenTheIconIsThere)
{
    CMainFrame& frame = OpenFrame();
    // wParam 0 with the tray icon installed only hides the window.
    frame.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(frame.IsWindow());
    EXPECT_FALSE(frame.IsWindowVisible());
    // Restore shows the hidden window again.
    SendCommand(ID_APP_RESTORE);
    EXPECT_TRUE(frame.IsWindowVisible());

    // From here on the shell refuses every icon, so the next frame has none to come back by.
    TrayIcon::SetShellNotifyFunction(&ShellRefusesIcon);
    CMainFrame& withoutIcon = OpenFrame();
    EXPECT_FALSE(withoutIcon.IsInstalled());
    // An unchanged plan asks nothing, so the close goes through and destroys the window.
    withoutIcon.GetDocument().SetModified(0);
    withoutIcon.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(withoutIcon.IsWindow());
}

// Whether `upper` stands over `lower` among the top-level windows.
bool StandsOver(HWND upper, HWND lower)
{
    // Windows earlier in the z-order stand above; walking GW_HWNDPREV from `lower` reaches `upper`
    // only if it stands over it.
    for (HWND window = ::GetWindow(lower, GW_HWNDPREV); window; window = ::GetWindow(window, GW_HWNDPREV))
        if (window == upper)
            return true;
    return false;
}

// The tray's menu brings the main window forward, also while a modal dialog
// has disabled it; its Restore then brings the dialog forward again, in
// front of the window, whether that stood in front or was minimised.
TEST_F(MainFrameTest, RestoredFromTheTrayWhileADialogIsUpTheDialogComesForward)
{
    CMainFrame& frame = OpenFrame();
    // With the task view as the document's window, ID_TASK_ADD reaches the task list, which opens
    // the task dialog.
    frame.GetDocument().SetDocumentWindow(frame.GetTaskView());
    const struct {
        const char* name;
        int show;
    } cases[] = {{"in front of its dialog", SW_SHOW}, {"minimised", SW_MINIMIZE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool forward = false;
        // The first function opens the dialog; each step gets the dialog and returns false while
        // what it waits for has not yet come.
        RunModalSteps(
            [this] {
                SendCommand(ID_TASK_ADD);
                return INT_PTR(0);
            },
            {[&](HWND dialog) {
                 if (!::IsWindowVisible(dialog))
                     return false;
                 // The modal dialog has disabled the frame.
                 EXPECT_FALSE(frame.IsWindowEnabled());
                 frame.ShowWindow(c.show);
                 // What the tray does before its menu.
                 ::SetForegroundWindow(frame);
                 ::SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                 // ID_APP_RESTORE is never held behind the dialog, so it restores the frame and
                 // brings the dialog forward again.
                 frame.PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_RESTORE, 0), 0);
                 return true;
             },
             [&](HWND dialog) {
                 // Done only when the frame is restored, the dialog is the foreground window and
                 // it stands over the frame.
                 if (::IsIconic(frame) || ::GetForegroundWindow() != dialog || !StandsOver(dialog, frame))
                     return false;
                 forward = ::IsWindowVisible(dialog);
                 EXPECT_FALSE(SaveWindowScreenshot(frame, L"restored_under_its_dialog").empty());
                 EXPECT_FALSE(SaveWindowScreenshot(dialog, L"dialog_brought_forward_on_restore").empty());
                 ClickButton(dialog, IDCANCEL);
                 return true;
             }});
        EXPECT_TRUE(forward);
        // Cancelling the dialog enables the frame again.
        EXPECT_TRUE(frame.IsWindowEnabled());
    }
}

// While a dialog holds the main window, the tray's menu and a click that
// activates the window leave the dialog in front: the window never stands
// over it looking active while it takes nothing.
TEST_F(MainFrameTest, TheTraysMenuAndAnActivationUnderADialogLeaveTheDialogInFront)
{
    CMainFrame& frame = OpenFrame();
    frame.GetDocument().SetDocumentWindow(frame.GetTaskView());
    const struct {
        const char* name;
        std::function<void(HWND dialog)> bringWindow;
    } cases[] = {
        {"the tray's menu opened and closed",
         [&](HWND dialog) {
             EXPECT_TRUE(RunMenuSteps({[] { return OpenMenuWindows().size() == 1; },
                                       [&] {
                                           PressKey(dialog, VK_ESCAPE);
                                           return true;
                                       },
                                       [] { return OpenMenuWindows().empty(); }},
                                      [&] { frame.SendMessage(frame.GetCallbackMessage(), IDR_TRAY_MENU, WM_RBUTTONUP); }));
         }},
        {"the window activated", [&](HWND) { ::SetForegroundWindow(frame); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool inFront = false;
        RunModalSteps(
            [this] {
                SendCommand(ID_TASK_ADD);
                return INT_PTR(0);
            },
            {[&](HWND dialog) {
                 if (!::IsWindowVisible(dialog) || ::GetForegroundWindow() != dialog)
                     return false;
                 c.bringWindow(dialog);
                 return true;
             },
             [&](HWND dialog) {
                 // The frame must not stay above the dialog: the step waits until the dialog is
                 // foreground and on top.
                 if (::GetForegroundWindow() != dialog || !StandsOver(dialog, frame))
                     return false;
                 inFront = true;
                 EXPECT_FALSE(SaveWindowScreenshot(frame, L"dialog_in_front_after_tray").empty());
                 ClickButton(dialog, IDCANCEL);
                 return true;
             }});
        EXPECT_TRUE(inFront);
        EXPECT_TRUE(frame.IsWindowEnabled());
    }
}

TEST_F(MainFrameTest, WindowsEndingTheSessionSavesTheDocument)
{
    OpenFrame();
    const EString path = SavePlanAs(L"session.qvr");
    CPelquornDoc& doc = m_frame->GetDocument();
    MoodItem mood(L"Calm", RGB(10, 20, 30));
    doc.AddMood(mood);
    ASSERT_TRUE(doc.IsModified());
    // The end of the session saves the named plan at once, so the change is no longer pending and
    // the new mood is in the file.
    m_frame->SendMessage(WM_QUERYENDSESSION, 0, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(ReadFileBytes(path).find("Calm"), std::string::npos);
}

TEST_F(MainFrameTest, AHandedOverPathIsCheckedAnsweredAtOnceAndOpenedAfterTheSavePrompt)
{
    OpenFrame();
    const EString first = SavePlanAs(L"first.qvr");
    const EString second = SavePlanAs(L"second.qvr");
    CPelquornDoc& doc = m_frame->GetDocument();
    doc.SetPathName(first);

    struct Case {
        ULONG_PTR code;
        EString data;
        DWORD bytes;
        LRESULT answer;
    };
    const EString terminated = second;
    const Case refused[] = {
        {151, terminated, static_cast<DWORD>((terminated.size() + 1) * 2), 0},
        {COPYDATA_OPEN_FILE, terminated, static_cast<DWORD>((terminated.size() + 1) * 2 - 1), 0},
        {COPYDATA_OPEN_FILE, terminated, 0, 0},
    };
    for (const Case& c : refused) {
        COPYDATASTRUCT record = {c.code, c.bytes, const_cast<wchar_t*>(c.data.c_str())};
        EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), c.answer) << c.code;
    }
    // Gives posted messages 50 to run; a record wrongly taken would have changed the path by then.
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(doc.GetPathName(), first);

    // No terminator: the path ends with the byte count. Unsaved work is asked about first.
    doc.SetModified(1);
    m_prompts.answers = {IDNO};
    // The byte count covers the path alone, so the path is read up to the count and "XYZ" is left
    // out, with no terminator needed.
    const EString padded = second + L"XYZ";
    COPYDATASTRUCT record = {COPYDATA_OPEN_FILE, static_cast<DWORD>(second.size() * 2),
                             const_cast<wchar_t*>(padded.c_str())};
    // The sender gets 1 at once, while the path is still the first; the open comes when the posted
    // end-of-work message carries out the held request.
    EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
    EXPECT_EQ(doc.GetPathName(), first);
    EXPECT_TRUE(WaitFor([&] { return doc.GetPathName() == second; }));
    // The save question is asked once; the scripted No opens the second plan without saving the
    // first.
    EXPECT_EQ(m_prompts.asked, 1);
}

// Stand-in for the active view: takes the commands it is told to, passes the others.
LRESULT CALLBACK StandInViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The forwarded message arrives as a pointer to an MSG; the view answers nonzero, taking it,
    // only for a WM_COMMAND whose id equals the one kept in its GWLP_USERDATA, and 0 passes it on.
    if (message == WM_PELQUORN_FORWARD_COMMAND) {
        const auto* forwarded = reinterpret_cast<const MSG*>(lParam);
        const auto taken = static_cast<UINT>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        return forwarded && forwarded->message == WM_COMMAND && LOWORD(forwarded->wParam) == taken;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(MainFrameTest, ACommandReachesTheActiveViewFirstAndTheDocumentOnlyWhenTheViewPassesIt)
{
    CMainFrame& frame = OpenFrame();
    WNDCLASSW viewClass = {};
    viewClass.lpfnWndProc = StandInViewProc;
    viewClass.hInstance = ::GetModuleHandleW(nullptr);
    viewClass.lpszClassName = L"StandInView";
    ::RegisterClassW(&viewClass);
    // A hidden child of the frame, 10 by 10, made the document's window so commands reach it
    // first.
    const HWND view = ::CreateWindowExW(0, L"StandInView", nullptr, WS_CHILD, 0, 0, 10, 10, frame, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    frame.GetDocument().SetDocumentWindow(view);
    CPelquornDoc& doc = frame.GetDocument();

    const bool transparent = doc.GetTransparentCategories();
    ::SetWindowLongPtrW(view, GWLP_USERDATA, ID_TRANSPARENT_CATEGORIES);
    SendCommand(ID_TRANSPARENT_CATEGORIES);
    EXPECT_EQ(doc.GetTransparentCategories(), transparent);

    ::SetWindowLongPtrW(view, GWLP_USERDATA, 0);
    SendCommand(ID_TRANSPARENT_CATEGORIES);
    EXPECT_NE(doc.GetTransparentCategories(), transparent);
    // The document lets go of the view before the view is destroyed.
    frame.GetDocument().SetDocumentWindow(nullptr);
    ::DestroyWindow(view);
}

TEST_F(MainFrameTest, CommandStatesReachTheToolbarsAndAResetDisablesThoseViewsNamed)
{
    CMainFrame& frame = OpenFrame();
    const HWND itemBar = frame.GetBar(3);
    // Sent to the frame, this state ends with the Add button enabled after the idle pass.
    CommandUiState state = {0, 1, ID_TASK_ADD};
    frame.SendMessage(WM_PELQUORN_COMMAND_STATE, 0, reinterpret_cast<LPARAM>(&state));
    frame.OnIdle(0);
    EXPECT_TRUE(::SendMessageW(itemBar, TB_ISBUTTONENABLED, ID_TASK_ADD, 0));
    // The reset disables the views' commands, Add among them, at the next idle pass.
    frame.SendMessage(WM_PELQUORN_RESET_COMMANDS, 0, 0);
    frame.OnIdle(0);
    EXPECT_FALSE(::SendMessageW(itemBar, TB_ISBUTTONENABLED, ID_TASK_ADD, 0));
    // The frame's own commands are not the views' to reset.
    EXPECT_TRUE(frame.CommandStates().IsEnabled(ID_VIEW_DAILY_PLAN));
}

// Answers every delete question with No and counts the questions.
class CountingDeleteDialogs : public InertTaskListDialogs {
public:
    bool ConfirmDelete(const EString&) override
    {
        ++questions;
        // False is the answer No, so no task is deleted.
        return false;
    }
    int questions = 0;
};

TEST_F(MainFrameTest, TheTaskListFillsTheClientAreaWithThePlansTasks)
{
    CMainFrame& frame = OpenFrame();
    CPelquornDoc& doc = frame.GetDocument();
    doc.SetStatusFilter(0);
    const wchar_t* const names[] = {L"Write the quarterly report", L"Call the plumber", L"Book train tickets",
                                    L"Review pull requests"};
    // Across the four tasks the estimate runs 1.5 to 4.5, the deadline today, +2, +4 and +6 days,
    // the fifth argument 0 to 3 and the status 0, 1, 2, 0.
    int importance = 0;
    for (const wchar_t* name : names) {
        TaskCard task(name, L"", 1.5 + importance, Clock::Today() + 2 * importance, importance % 4, importance % 3, 0,
                      0, -1);
        ASSERT_TRUE(doc.AddTask(task));
        ++importance;
    }
    doc.Notify(nullptr, NotifyCode::kTasksChanged);

    ASSERT_EQ(frame.GetTaskView(), frame.GetTaskList().GetHwnd());
    std::vector<EString> shown;
    for (int row = 0; row < frame.GetTaskList().GetRowCount(); ++row)
        shown.push_back(frame.GetTaskList().GetRowTask(row)->GetName());
    // Each name must appear somewhere in the list; their order is not checked.
    for (const wchar_t* name : names)
        EXPECT_NE(std::find(shown.begin(), shown.end(), EString(name)), shown.end());
    frame.GetTaskList().SelectRow(0);
    std::vector<int> selected;
    doc.GetSelectedTaskIds(selected);
    // Choosing a row in the list must reach the document's selection.
    EXPECT_EQ(selected.size(), 1u) << "the frame hands the list its own notifications";
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_task_list").IsEmpty());
}

// As a new user first sees the list: every header whole, and the longest priority and state whole in their cells.
TEST_F(MainFrameTest, TheTaskListsHeadersAndItsPrioritiesAndStatesShowWhole)
{
    CMainFrame& frame = OpenFrame();
    CPelquornDoc& doc = frame.GetDocument();
    doc.SetStatusFilter(0);
    TaskCard task(L"Call the movers", L"", 1, Clock::Today() + 1, 0, TaskCard::kInProgress, 0, 0, -1);
    ASSERT_TRUE(doc.AddTask(task));
    doc.Notify(nullptr, NotifyCode::kTasksChanged);
    const HWND list = frame.GetTaskView();
    const HWND header = ListView_GetHeader(list);
    // Measures text in the window's own font, then puts the old font back and releases the device
    // context.
    const auto textWidth = [](HWND window, const wchar_t* text) {
        const HDC dc = ::GetDC(window);
        const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
        return static_cast<int>(size.cx);
    };
    ASSERT_EQ(Header_GetItemCount(header), CPelquornView::kColumnCount);
    for (int column = 0; column < CPelquornView::kColumnCount; ++column) {
        wchar_t title[64] = {};
        HDITEMW item = {};
        item.mask = HDI_TEXT;
        item.pszText = title;
        item.cchTextMax = 64;
        ASSERT_TRUE(Header_GetItem(header, column, &item));
        // Each column must hold its title plus the header's margin on both sides.
        EXPECT_GE(ListView_GetColumnWidth(list, column), textWidth(header, title) + 2 * Header_GetBitmapMargin(header))
            << "the header " << EString(title).c_str();
    }
    const struct {
        int column;
        const wchar_t* text;
    } cells[] = {{5, L"Urgent and important"}, {7, L"In progress"}};
    const int row = frame.GetTaskList().FindRow(task.GetId());
    for (const auto& c : cells) {
        wchar_t shown[64] = {};
        ListView_GetItemText(list, row, c.column, shown, 64);
        EXPECT_EQ(EString(shown), c.text);
        EXPECT_GE(ListView_GetColumnWidth(list, c.column), ListView_GetStringWidth(list, c.text) + 12) << c.text;
    }
    EXPECT_FALSE(SaveWindowScreenshot(list, L"main_window_task_list_columns").IsEmpty());
}

TEST_F(MainFrameTest, DeleteWithNothingSelectedDoesNothingThoughItArrivesAsAnAccelerator)
{
    CMainFrame& frame = OpenFrame();
    CountingDeleteDialogs dialogs;
    frame.GetTaskList().SetDialogs(&dialogs);
    CPelquornDoc& doc = frame.GetDocument();
    TaskCard task(L"Keep me", L"", 2, Clock::Today(), 1, 0, 0, 0, -1);
    ASSERT_TRUE(doc.AddTask(task));
    doc.Notify(nullptr, NotifyCode::kTasksChanged);
    // Index -1 applies the change to every row, leaving nothing selected.
    ListView_SetItemState(frame.GetTaskView(), -1, 0, LVIS_SELECTED);
    // With the task view as the document's window, the delete command reaches the list.
    doc.SetDocumentWindow(frame.GetTaskView());

    SendCommand(ID_TASK_DELETE);
    // Nothing selected: no question, and the task is still there.
    EXPECT_EQ(dialogs.questions, 0);
    TaskCard kept;
    EXPECT_TRUE(doc.GetTask(task.GetId(), kept, false));

    frame.GetTaskList().SelectRow(frame.GetTaskList().FindRow(task.GetId()));
    SendCommand(ID_TASK_DELETE);
    EXPECT_EQ(dialogs.questions, 1) << "with a row selected the same command asks";
    // The dialogs object is local, so the list must not keep it past this test.
    frame.GetTaskList().SetDialogs(nullptr);
}

} // namespace

namespace {

TEST_F(MainFrameTest, ToolTipsAndMenuHelpComeFromTheCommandsTranslatedTexts)
{
    CMainFrame& frame = OpenFrame();
    struct Case {
        UINT_PTR id;
        UINT flags;
        EString tip;
    };
    // A command id gives its tool tip, 0 gives no text, and a tool named by a window handle also
    // gives none.
    const Case cases[] = {
        {ID_FILE_NEW, 0, CommandToolTip(CommandText(ID_FILE_NEW))},
        {0, 0, L""},
        {reinterpret_cast<UINT_PTR>(frame.GetStatusBar()), TTF_IDISHWND, L""},
    };
    ASSERT_FALSE(cases[0].tip.IsEmpty());
    for (const Case& c : cases) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = frame.m_hWnd;
        info.hdr.idFrom = c.id;
        info.hdr.code = TTN_GETDISPINFOW;
        info.uFlags = c.flags;
        ::lstrcpyW(info.szText, L"stale");
        frame.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(EString(info.lpszText ? info.lpszText : L""), c.tip) << c.id;
    }

    // Selecting Save in an open menu puts the status bar in simple mode with the command's help.
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_SAVE, MF_STRING), reinterpret_cast<LPARAM>(::CreateMenu()));
    // In simple mode Wine's status bar answers the simple text for pane 0.
    wchar_t help[256] = {};
    ::SendMessageW(frame.GetStatusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(help));
    EXPECT_EQ(EString(help), CommandStatusHelp(CommandText(ID_FILE_SAVE)));
    EXPECT_TRUE(::SendMessageW(frame.GetStatusBar(), SB_ISSIMPLE, 0, 0));
    // Flags 0xFFFF with no menu mean the menu has closed, which ends simple mode.
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(::SendMessageW(frame.GetStatusBar(), SB_ISSIMPLE, 0, 0));
}

// The program's own task dialog, typed into as a user would, from the list's commands.
TEST_F(MainFrameTest, ATaskTypedIntoTheTaskDialogIsListedEditedAndSaved)
{
    CMainFrame& frame = OpenFrame();
    CPelquornDoc& doc = frame.GetDocument();
    doc.SetStatusFilter(0);
    doc.SetDocumentWindow(frame.GetTaskView());
    const auto openedBy = [&](UINT command) {
        return [this, command] {
            SendCommand(command);
            return INT_PTR(0);
        };
    };
    const auto rowNamed = [&](const wchar_t* name) {
        for (int row = 0; row < frame.GetTaskList().GetRowCount(); ++row)
            if (frame.GetTaskList().GetRowTask(row)->GetName() == name)
                return row;
        return -1;
    };

    RunModalSteps(openedBy(ID_TASK_ADD), {[&](HWND dialog) {
                      EXPECT_FALSE(SaveWindowScreenshot(dialog, L"main_window_new_task").empty());
                      SetItemText(dialog, IDC_TASK_NAME, L"Renew the passport");
                      // The estimate is typed with a decimal comma and stored as 1.5.
                      SetItemText(dialog, IDC_TASK_ESTIMATION, L"1,5");
                      ClickButton(dialog, IDOK);
                      return true;
                  }});
    const int row = rowNamed(L"Renew the passport");
    ASSERT_NE(row, -1);
    const int id = frame.GetTaskList().GetRowTask(row)->GetId();
    TaskCard added;
    ASSERT_TRUE(doc.GetTask(id, added, false));
    EXPECT_DOUBLE_EQ(added.GetEstimation(), 1.5);

    frame.GetTaskList().SelectRow(row);
    RunModalSteps(openedBy(ID_TASK_EDIT), {[&](HWND dialog) {
                      // The step waits until the dialog shows the selected task's name, then
                      // renames it.
                      if (ItemText(dialog, IDC_TASK_NAME) != L"Renew the passport")
                          return false;
                      SetItemText(dialog, IDC_TASK_NAME, L"Renew both passports");
                      ClickButton(dialog, IDOK);
                      return true;
                  }});
    EXPECT_EQ(rowNamed(L"Renew the passport"), -1);
    EXPECT_NE(rowNamed(L"Renew both passports"), -1);

    frame.GetTaskList().SelectRow(rowNamed(L"Renew both passports"));
    RunModalSteps(openedBy(ID_TASK_EDIT), {[&](HWND dialog) {
                      SetItemText(dialog, IDC_TASK_NAME, L"Not taken");
                      // Cancel discards the typed name, so no row gets it.
                      ClickButton(dialog, IDCANCEL);
                      return true;
                  }});
    EXPECT_EQ(rowNamed(L"Not taken"), -1);

    const EString path = SavePlanAs(L"typed_task.qvr");
    // Saving writes the renamed task into the plan's file.
    EXPECT_NE(ReadFileBytes(path).find("Renew both passports"), std::string::npos);
}

// The dialog base shows the program's icon in every dialog's caption.
TEST_F(MainFrameTest, TheProgramsDialogsCarryItsIcon)
{
    CMainFrame& frame = OpenFrame();
    frame.GetDocument().SetDocumentWindow(frame.GetTaskView());
    RunModalSteps(
        [this] {
            SendCommand(ID_TASK_ADD);
            return INT_PTR(0);
        },
        {[&](HWND dialog) {
            // A zero answer to WM_GETICON would mean the caption has no small icon.
            EXPECT_NE(::SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0), 0);
            EXPECT_FALSE(SaveWindowScreenshot(dialog, L"task_dialog_icon").empty());
            ClickButton(dialog, IDCANCEL);
            return true;
        }});
}

// Completing the last open task of a category asks, in the program's own dialog, whether the category is done too.
TEST_F(MainFrameTest, CompletingACategorysLastTaskAsksAndYesCompletesTheCategory)
{
    CMainFrame& frame = OpenFrame();
    CPelquornDoc& doc = frame.GetDocument();
    doc.SetStatusFilter(0);
    Category garden(L"Garden", L"", Clock::Today() + 7, 0);
    ASSERT_TRUE(doc.AddCategory(0, garden));
    doc.SetCurrentCategoryId(garden.GetId());
    TaskCard task(L"Mow the lawn", L"", 1, Clock::Today(), 1, 0, 0, 0, -1);
    ASSERT_TRUE(doc.AddTask(task));
    // The task lands in the category made current before it was added.
    ASSERT_EQ(doc.GetTaskCategory(task.GetId()), garden.GetId());
    doc.Notify(nullptr, NotifyCode::kTasksChanged);
    doc.SetDocumentWindow(frame.GetTaskView());
    frame.GetTaskList().SelectRow(frame.GetTaskList().FindRow(task.GetId()));

    RunModalSteps(
        [&] {
            SendCommand(ID_TASK_COMPLETE);
            return INT_PTR(0);
        },
        {[&](HWND dialog) {
            // The question names the category; OK answers yes.
            EXPECT_NE(ItemText(dialog, IDC_COMPLETE_CATEGORY_MESSAGE).find(L"Garden"), EString::npos);
            ClickButton(dialog, IDOK);
            return true;
        }});
    Category stored;
    ASSERT_TRUE(doc.GetCategory(garden.GetId(), stored));
    // Yes sets the category's status to 1.
    EXPECT_EQ(stored.GetStatus(), 1);
}

// The document's properties command opens the program's dialog; what is typed there is saved with the plan.
TEST_F(MainFrameTest, ThePropertiesTypedIntoTheirDialogAreSavedWithThePlan)
{
    CMainFrame& frame = OpenFrame();
    const EString path = SavePlanAs(L"properties.qvr");
    RunModalSteps(
        [&] {
            SendCommand(ID_PROPERTIES);
            return INT_PTR(0);
        },
        {[&](HWND dialog) {
            SetItemText(dialog, IDC_PROPERTIES_COMPANY, L"Hollow Pine Joinery");
            ClickButton(dialog, IDOK);
            return true;
        }});
    // OK marks the plan changed; only the save puts the typed text in the file.
    EXPECT_TRUE(frame.GetDocument().IsModified());
    ASSERT_TRUE(frame.GetDocument().Save());
    EXPECT_NE(ReadFileBytes(path).find("Hollow Pine Joinery"), std::string::npos);
}

// The Find command shows the one find window over the main window; its dialog keys come through the loop.
TEST_F(MainFrameTest, FindShowsTheFindWindowOverTheMainWindowAndEscapeHidesIt)
{
    CMainFrame& frame = OpenFrame();
    CFindDialog& find = frame.GetFindDialog();
    SendCommand(ID_FIND);
    ASSERT_TRUE(find.IsWindow());
    const HWND window = find;
    // The frame owns the find window, so it stays over the main window.
    EXPECT_EQ(::GetWindow(window, GW_OWNER), static_cast<HWND>(frame));
    EXPECT_TRUE(::IsWindowVisible(window));
    const HWND edit = ::GetDlgItem(window, IDC_FIND_TEXT);
    EXPECT_EQ(::GetFocus(), edit);
    SetItemText(window, IDC_FIND_TEXT, L"passport");
    EXPECT_FALSE(SaveWindowScreenshot(window, L"main_window_find").empty());

    MSG enter = {edit, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    // The loop passes Enter to the find window, which stays shown; Escape then hides it.
    EXPECT_TRUE(m_loop.PreTranslateMessage(&enter));
    EXPECT_TRUE(::IsWindowVisible(window));
    MSG escape = {edit, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    EXPECT_TRUE(m_loop.PreTranslateMessage(&escape));
    EXPECT_FALSE(::IsWindowVisible(window));
    // The document kept the text searched for: Find Next searches again
    // rather than asking for a text.
    SendCommand(ID_FIND_NEXT);
    EXPECT_FALSE(::IsWindowVisible(window));

    SendCommand(ID_FIND);
    // A second Find shows the same window again, with the text searched for still in it.
    EXPECT_EQ(static_cast<HWND>(find), window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(ItemText(window, IDC_FIND_TEXT), L"passport");
}

// Arrange Deadlines asks for the first day and the hours per day, and keeps the hours chosen.
TEST_F(MainFrameTest, ArrangeDeadlinesAsksForTheScheduleAndKeepsTheHoursChosen)
{
    OpenFrame();
    // With 8 regular hours and a load factor of 6, the dialog shows presence 75, that is 6 / 8 =
    // 75 %, and 6 hours.
    Options::SetRegularHours(8);
    Options::SetLoadFactor(6);
    RunModalSteps(
        [&] {
            SendCommand(ID_ARRANGE_DEADLINES);
            return INT_PTR(0);
        },
        {[&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_SCHEDULE_PRESENCE), FormatDecimalForEdit(75));
            EXPECT_EQ(ItemText(dialog, IDC_SCHEDULE_HOURS), FormatDecimalForEdit(6));
            EXPECT_FALSE(SaveWindowScreenshot(dialog, L"main_window_arrange_deadlines").empty());
            SetItemText(dialog, IDC_SCHEDULE_HOURS, L"5");
            ClickButton(dialog, IDOK);
            return true;
        }});
    // OK stores the hours typed, 5, as the new load factor.
    EXPECT_DOUBLE_EQ(Options::GetLoadFactor(), 5);
}

// The login command opens the program's login dialog on the remembered user
// and the password the frame's session keeps; working offline stores nothing.
TEST_F(MainFrameTest, TheLoginCommandShowsTheRememberedUserAndPassword)
{
    Options::SetUserName(L"ann");
    Options::SetCustomToolBarButtons(L"cwBlAGMAcgBlAHQA"); // "secret", as older versions kept it
    OpenFrame();
    RunModalSteps(
        [&] {
            SendCommand(ID_LOGIN);
            return INT_PTR(0);
        },
        {[&](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, IDC_LOGIN_USER), L"ann");
            EXPECT_EQ(ItemText(dialog, IDC_LOGIN_PASSWORD), L"secret");
            EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LOGIN_REMEMBER), BST_CHECKED);
            ClickButton(dialog, IDCANCEL);
            return true;
        }});
    // Cancel leaves the stored value as it was and stores no reset cookie.
    EXPECT_EQ(Options::GetCustomToolBarButtons(), L"cwBlAGMAcgBlAHQA");
    EXPECT_EQ(Options::GetResetCookie(), 0u);
}

// The trees' Add commands open the program's own category and group dialogs.
TEST_F(MainFrameTest, TheTreesAddACategoryAndAGroupNamedInTheirDialogs)
{
    CMainFrame& frame = OpenFrame();
    CPelquornDoc& doc = frame.GetDocument();
    const HWND peopleTree =
        ::FindWindowExW(*frame.GetPane(CMainFrame::PeoplePane), nullptr, L"QuorvanePeopleTree", nullptr);
    ASSERT_NE(peopleTree, nullptr);
    // With nothing selected in the people tree, the new group is looked for among the top-level
    // people under 0.
    TreeView_SelectItem(peopleTree, nullptr);
    const struct {
        const char* what;
        HWND tree;
        UINT command;
        int nameBox;
        const wchar_t* name;
    } cases[] = {
        {"category", Categories(), ID_TASK_ADD, IDC_CATEGORY_NAME, L"Garden"},
        {"group", peopleTree, ID_ADD_GROUP, IDC_GROUP_NAME, L"Neighbours"},
    };
    for (const auto& test : cases) {
        RunModalSteps(
            [&] {
                ::SendMessageW(test.tree, WM_COMMAND, MAKEWPARAM(test.command, 0), 0);
                return INT_PTR(0);
            },
            {[&](HWND dialog) {
                SetItemText(dialog, test.nameBox, test.name);
                ClickButton(dialog, IDOK);
                return true;
            }});
        // After OK the tree selects the new item, which may come only after the tree reloads,
        // hence the wait.
        EXPECT_TRUE(WaitFor([&] {
            wchar_t text[64] = {};
            TVITEMW item = {};
            item.mask = TVIF_TEXT;
            item.hItem = TreeView_GetSelection(test.tree);
            item.pszText = text;
            item.cchTextMax = 64;
            return item.hItem && TreeView_GetItem(test.tree, &item) && EString(text) == test.name;
        })) << test.what << " selected after it was added";
    }
    std::vector<Category> categories;
    doc.GetSubCategories(0, categories);
    EXPECT_TRUE(std::any_of(categories.begin(), categories.end(),
                            [](const Category& category) { return category.GetName() == L"Garden"; }));
    std::vector<Person> people;
    ASSERT_TRUE(doc.GetPeople(0, people));
    EXPECT_TRUE(std::any_of(people.begin(), people.end(),
                            [](const Person& person) { return person.IsGroup() && person.GetName() == L"Neighbours"; }));
}

} // namespace
