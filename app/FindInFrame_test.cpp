// The find through the real main window: the find window's Find Next and the Find Next command select the hit in the panes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "winlib/WindowImpl.h"

#include "app/FrameTestSupport.h"
#include "app/MainFrame.h"
#include "dialogs/SmallDialogIds.h"
#include "document/SilentPrompts.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "testing/KeyDriver.h"
#include "testing/PostedCall.h"
#include "testing/DialogDriver.h"
#include "testing/BusyWindowProbe.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

class FindInFrameTest : public FrameTest {
protected:
    FindInFrameTest() : FrameTest(L"find_in_frame") {}

    int AddCategory(const wchar_t* name) { return NewCategory(name); }
    int AddTask(int categoryId, const wchar_t* name)
    {
        Doc().SetCurrentCategoryId(categoryId);
        return NewTask(name, 1, Clock::Today() + 1);
    }
    // A description of a line of words of this length, in which neither
    // "meeting" nor "z" stands.
    void SetWordsDescription(int taskId, size_t length)
    {
        const std::wstring words = L"plan the weekly review with notes on budget and travel ";
        std::wstring line;
        while (line.size() < length)
            line += words;
        line.resize(length);
        TaskCard task;
        EXPECT_TRUE(Doc().GetTask(taskId, task));
        task.SetDescription(EString(line));
        Doc().UpdateTask(task);
    }
    // The names of the task list's selected rows.
    std::vector<EString> SelectedRows()
    {
        CPelquornView& list = m_frame->GetTaskList();
        std::vector<EString> names;
        for (int row = ListView_GetNextItem(list.GetHwnd(), -1, LVNI_SELECTED); row >= 0;
             row = ListView_GetNextItem(list.GetHwnd(), row, LVNI_SELECTED))
            names.push_back(list.GetRowTask(row)->GetName());
        return names;
    }

    SilentPrompts m_prompts;
};

using Names = std::vector<EString>;

} // namespace

TEST_F(FindInFrameTest, FindNextSelectsEachFoundTaskInTheTaskListAndItsCategoryInTheTree)
{
    CMainFrame& frame = OpenFrame(m_prompts);
    Doc().SetStatusFilter(0);
    const int home = AddCategory(L"Home");
    const int work = AddCategory(L"Work");
    const int findPassport = AddTask(home, L"Find the passport");
    const int water = AddTask(home, L"Water the plants");
    const int photos = AddTask(work, L"Passport photos");
    const int renew = AddTask(work, L"Renew the passport");
    Doc().Notify(nullptr, NotifyCode::kAll);
    CCategoryTree* tree = &Categories();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->SelectCategory(home));
    CPelquornView& list = frame.GetTaskList();
    list.SelectRow(list.FindRow(water));
    ASSERT_EQ(SelectedRows(), Names{L"Water the plants"});

    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ASSERT_TRUE(find.IsWindow());
    SetItemText(find, IDC_FIND_TEXT, L"passport");
    ::SendDlgItemMessageW(find, IDC_FIND_NEXT, BM_CLICK, 0, 0);
    EXPECT_EQ(Doc().GetCurrentCategoryId(), home);
    EXPECT_EQ(SelectedRows(), Names{L"Find the passport"}) << "the hit alone is selected";
    EXPECT_EQ(Doc().GetFirstSelectedTaskId(), findPassport);

    // The next hits lie in the other category: the tree chooses it, the list refills and selects the task.
    const struct {
        int category, task;
        const wchar_t* name;
    } next[] = {{work, photos, L"Passport photos"}, {work, renew, L"Renew the passport"},
                {home, findPassport, L"Find the passport"}};
    for (const auto& hit : next) {
        SendCommand(ID_FIND_NEXT);
        EXPECT_EQ(Doc().GetCurrentCategoryId(), hit.category) << hit.name;
        EXPECT_EQ(SelectedRows(), Names{hit.name});
        EXPECT_EQ(Doc().GetFirstSelectedTaskId(), hit.task) << hit.name;
        if (hit.task == photos) {
            EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_find_hit").IsEmpty());
        }
    }
}

TEST_F(FindInFrameTest, ATaskOutsideEveryCategoryIsFoundUnderTheTreesTopItem)
{
    CMainFrame& frame = OpenFrame(m_prompts);
    Doc().SetStatusFilter(0);
    const int home = AddCategory(L"Home");
    AddTask(home, L"Water the plants");
    const int vet = AddTask(0, L"Call the vet");
    Doc().Notify(nullptr, NotifyCode::kAll);
    ASSERT_TRUE(Categories().SelectCategory(home));

    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ASSERT_TRUE(find.IsWindow());
    SetItemText(find, IDC_FIND_TEXT, L"vet");
    ::SendDlgItemMessageW(find, IDC_FIND_NEXT, BM_CLICK, 0, 0);
    EXPECT_EQ(Doc().GetCurrentCategoryId(), 0);
    EXPECT_EQ(SelectedRows(), Names{L"Call the vet"});
    EXPECT_EQ(Doc().GetFirstSelectedTaskId(), vet);
}

TEST_F(FindInFrameTest, FindsChangeNothingOfTheOpenedPlan)
{
    // The tree stored the hit's category and the way opened to it as its
    // state, and the plan was marked changed with no edit.
    m_startupPath = FileSystem::JoinPath(m_folder, L"found.qvr");
    WriteFileBytes(m_startupPath,
                   "<ROOT><CATEGORY ID=\"1\" NAME=\"Home\" STATUS=\"0\"><CATEGORY ID=\"2\" NAME=\"Garden\" "
                   "STATUS=\"0\"><TASK ID=\"1\" NAME=\"Water the roses\" STATUS=\"0\" IMPORTANCE=\"1\"/>"
                   "</CATEGORY></CATEGORY><CATEGORY ID=\"3\" NAME=\"Work\" STATUS=\"0\"><TASK ID=\"2\" "
                   "NAME=\"Read the report\" STATUS=\"0\" IMPORTANCE=\"1\"/></CATEGORY></ROOT>");
    CMainFrame& frame = OpenFrame(m_prompts);
    ASSERT_EQ(Doc().GetPathName(), m_startupPath);
    ASSERT_EQ(Doc().IsModified(), 0);
    const EString plan = Doc().GetDataManager().GetXml();

    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ASSERT_TRUE(find.IsWindow());
    SetItemText(find, IDC_FIND_TEXT, L"the");
    const struct {
        int category;
        const wchar_t* task;
    } hits[] = {{2, L"Water the roses"}, {3, L"Read the report"}, {2, L"Water the roses"}};
    for (const auto& hit : hits) {
        ::SendDlgItemMessageW(find, IDC_FIND_NEXT, BM_CLICK, 0, 0);
        EXPECT_EQ(Doc().GetCurrentCategoryId(), hit.category) << hit.task;
        EXPECT_EQ(SelectedRows(), Names{hit.task});
        EXPECT_EQ(Doc().IsModified(), 0) << hit.task;
    }
    EXPECT_EQ(WindowText(frame).find(L"*"), EString::npos) << WindowText(frame).c_str();
    EXPECT_TRUE(Doc().GetDataManager().GetXml() == plan);
}

// Expressions that ended the program or held its window for minutes, over a
// task's description of a line of words that neither finds: the window
// answers while the find runs, under the busy window, and a find that cannot
// end in time says so; Esc on the busy window stops it without a word.
TEST_F(FindInFrameTest, ALongExpressionFindRunsUnderTheBusyWindowWhichAnswersAndStopsIt)
{
    CMainFrame& frame = OpenFrame(m_prompts);
    Doc().SetStatusFilter(0);
    const int review = AddTask(0, L"Weekly review");
    Doc().Notify(nullptr, NotifyCode::kAll);
    BusyWindowProbe probe;
    ASSERT_TRUE(probe.Create({.parent = HWND_MESSAGE, .style = 0}));
    probe.owner = frame;
    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ASSERT_TRUE(find.IsWindow());
    ::CheckDlgButton(find, IDC_FIND_REGULAR_EXPRESSION, BST_CHECKED);

    const auto findOver = [&](const wchar_t* criteria, size_t length, bool pressEsc) {
        SetWordsDescription(review, length);
        m_prompts.errors.clear();
        probe.answered = probe.busyShown = false;
        probe.pressEsc = pressEsc;
        SetItemText(find, IDC_FIND_TEXT, criteria);
        ::PostMessageW(probe, BusyWindowProbe::kAsk, 0, 0);
        ::SendDlgItemMessageW(find, IDC_FIND_NEXT, BM_CLICK, 0, 0);
        return m_prompts.errors.empty() ? EString() : m_prompts.errors.front();
    };
    const struct {
        const wchar_t* criteria;
        size_t length;
        const wchar_t* refusal; // or nullptr: not found, no word
    } cases[] = {
        {L"(z)?((((((((((.))))))))))*\\1c", 300, nullptr},
        {L"(z)?((((((((((.))))))))))*\\1c", 10000, L"takes too long"},
        {L"(z)?((((((((((.))))))))))*\\1c", 100000, L"too many groups"},
        {L"(?=.*meeting).*notes", 300, nullptr},
        {L"(?=.*meeting).*notes", 10000, L"takes too long"},
        {L"(?=.*meeting).*notes", 100000, L"takes too long"},
    };
    for (const auto& c : cases) {
        const EString error = findOver(c.criteria, c.length, false);
        if (!c.refusal) {
            EXPECT_TRUE(error.IsEmpty()) << c.criteria << " over " << c.length << ": " << error.c_str();
            continue;
        }
        EXPECT_NE(error.find(c.refusal), EString::npos) << c.criteria << " over " << c.length << ": " << error.c_str();
        // A find that spent its steps ran under the busy window, and the window answered meanwhile.
        if (EString(c.refusal) == L"takes too long") {
            EXPECT_TRUE(probe.answered) << c.criteria << " over " << c.length << ": the window answered meanwhile";
            EXPECT_TRUE(probe.busyShown) << c.criteria << " over " << c.length;
        }
    }
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_after_long_finds").IsEmpty());

    // Esc stops what would have run out the find's budget: nothing is said, and the selection stays.
    const int selected = Doc().GetFirstSelectedTaskId();
    EXPECT_TRUE(findOver(L"(?=[\\s\\S]*z)a", 100000, true).IsEmpty());
    EXPECT_TRUE(probe.answered && probe.busyShown);
    EXPECT_EQ(Doc().GetFirstSelectedTaskId(), selected);
    EXPECT_TRUE(::IsWindowEnabled(frame)) << "the busy window is gone";
    probe.DestroyWindow();
}

// Exit while a find runs stops the find, as its Cancel does, and ends the
// program at once: the user waits for no find's budget and reads no word of it.
TEST_F(FindInFrameTest, ExitDuringAFindStopsItAndEndsTheProgram)
{
    CMainFrame& frame = OpenFrame(m_prompts);
    Doc().SetStatusFilter(0);
    SetWordsDescription(AddTask(0, L"Weekly review"), 100000);
    Doc().Notify(nullptr, NotifyCode::kAll);
    Doc().SetModified(0);
    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ::CheckDlgButton(find, IDC_FIND_REGULAR_EXPRESSION, BST_CHECKED);
    SetItemText(find, IDC_FIND_TEXT, L"(?=[\\s\\S]*z)a");
    bool busyWhenAsked = false;
    PostedCall exit([&] {
        busyWhenAsked = ShownBusyWindow(frame) != nullptr;
        frame.PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
    });
    exit.Post();
    ::SendDlgItemMessageW(find, IDC_FIND_NEXT, BM_CLICK, 0, 0);
    ASSERT_TRUE(exit.Ran());
    EXPECT_TRUE(busyWhenAsked) << "asked while the find ran";
    EXPECT_TRUE(m_prompts.errors.empty()) << m_prompts.errors.front().c_str();
    EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return !frame.IsWindow(); }));
}

// Find Next posted to the find window while a find runs reaches it though
// the busy window has disabled it: each waits for the find before it, and
// goes on from that find's hit.
TEST_F(FindInFrameTest, FindNextPostedThriceDuringAFindRunsTheFindsOneAfterAnother)
{
    CMainFrame& frame = OpenFrame(m_prompts);
    Doc().SetStatusFilter(0);
    const int home = AddCategory(L"Home");
    for (const wchar_t* name : {L"Passport A", L"Passport B", L"Passport C", L"Passport D"})
        AddTask(home, name);
    // The look-ahead searches on from every position of the notes: each find
    // takes long enough for the posted messages to arrive during it.
    const int notes = AddTask(home, L"Notes");
    SetWordsDescription(notes, 1500);
    Doc().Notify(nullptr, NotifyCode::kAll);
    ASSERT_TRUE(Categories().SelectCategory(home));
    CPelquornView& list = frame.GetTaskList();
    list.SelectRow(list.FindRow(notes));
    ASSERT_EQ(SelectedRows(), Names{L"Notes"});
    SendCommand(ID_FIND);
    CFindDialog& find = frame.GetFindDialog();
    ASSERT_TRUE(find.IsWindow());
    ::CheckDlgButton(find, IDC_FIND_REGULAR_EXPRESSION, BST_CHECKED);
    SetItemText(find, IDC_FIND_TEXT, L"passport|(?=.*meeting)x");

    const HWND findNext = find.GetDlgItem(IDC_FIND_NEXT);
    for (int posted = 0; posted < 3; ++posted)
        ASSERT_TRUE(::PostMessageW(find, WM_COMMAND, MAKEWPARAM(IDC_FIND_NEXT, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(findNext)));
    ::SendMessageW(findNext, BM_CLICK, 0, 0);
    // Those that came during the find are carried out after it, in turn.
    WaitThroughLoop(m_loop, [&] { return SelectedRows() == Names{L"Passport D"}; });
    EXPECT_EQ(SelectedRows(), Names{L"Passport D"}) << "four finds, each from the hit before";
    EXPECT_TRUE(m_prompts.errors.empty()) << m_prompts.errors.front().c_str();
    EXPECT_TRUE(::IsWindowEnabled(frame)) << "the busy window is gone";
    EXPECT_FALSE(SaveWindowScreenshot(frame, L"main_window_after_posted_finds").IsEmpty());
    EXPECT_FALSE(SaveWindowScreenshot(find, L"find_window_after_posted_finds").IsEmpty());
}
