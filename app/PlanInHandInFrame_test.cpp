// A hand-over, Exit or a recent file that arrives while a dialog, a prompt or a wait holds the plan waits for it to end.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <optional>
#include <cstring>
#include <thread>
#include <vector>

#include "app/FrameTestSupport.h"
#include "app/MainFrame.h"
#include "app/OpenFileHandover.h"
#include "dialogs/DocumentPrompts.h"
#include "dialogs/ReminderDialogIds.h"
#include "dialogs/TaskDialogIds.h"
#include "dialogs/TrackingDialogIds.h"
#include "document/xml/PlanReadAhead.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "foundation/UniqueHandle.h"
#include "foundation/ComPtr.h"
#include "foundation/WaitPumpingMessages.h"
#include "mail/FakeMailDrop.h"
#include "resources/AppCommandIds.h"
#include "testing/DialogDriver.h"
#include "testing/KeyDriver.h"
#include "testing/PostedCall.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

class PlanInHandTest : public FrameTest {
protected:
    PlanInHandTest() : FrameTest(L"plan_in_hand") {}

    void SetUp() override
    {
        FrameTest::SetUp();
        OpenFrame(m_prompts);
        // Two plans whose first tasks share the id 1.
        m_b = SavePlanWith(L"b.qvr", L"Beta");
        {
            DialogAnswerer declineGoals(&CancelDialog);
            SendCommand(ID_FILE_NEW);
        }
        m_a = SavePlanWith(L"a.qvr", L"Alpha");
        Doc().SetStatusFilter(0);
        Doc().Notify(nullptr, NotifyCode::kAll);
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return TaskList().GetRowCount() == 1; }));
        TaskList().SelectRow(0);
        Doc().SetDocumentWindow(m_frame->GetTaskView());
    }

    // The plan a with its task listed and selected, unchanged; a frame closed by the case before is made again.
    void BackOnPlanA()
    {
        m_prompts.whileShown = nullptr;
        if (!m_frame->IsWindow())
            OpenFrame(m_prompts);
        if (Doc().GetPathName() != m_a) {
            Doc().SetModified(0);
            HandOver(m_a);
            ASSERT_TRUE(Opened(m_a));
        }
        Doc().SetModified(0);
        Doc().SetStatusFilter(0);
        Doc().Notify(nullptr, NotifyCode::kAll);
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return TaskList().GetRowCount() == 1; }));
        TaskList().SelectRow(0);
        Doc().SetDocumentWindow(m_frame->GetTaskView());
        m_prompts.asked = 0;
        m_prompts.answers.clear();
        m_prompts.questions.clear();
    }
    // The plan saved as `source` with a note as large as a large plan inside its root.
    EString WriteLargePlanLike(const EString& source, const wchar_t* fileName)
    {
        const EString large = FileSystem::JoinPath(m_folder, fileName);
        std::string bytes = ReadFileBytes(source);
        const size_t rootEnd = bytes.rfind("</");
        EXPECT_NE(rootEnd, std::string::npos);
        bytes.insert(rootEnd, "<!--" + std::string(CPelquornDoc::kLargePlanBytes, 'x') + "-->");
        WriteFileBytes(large, bytes);
        return large;
    }
    // Nothing waits for the frame: what was posted to it has been handled.
    bool FrameIdle()
    {
        MSG message;
        return !::PeekMessageW(&message, *m_frame, 0, 0, PM_NOREMOVE);
    }
    EString SavePlanWith(const wchar_t* fileName, const wchar_t* taskName)
    {
        NewTask(taskName, 1, Clock::Today() + 2);
        const EString path = FileSystem::JoinPath(m_folder, fileName);
        Doc().SetPathName(path);
        EXPECT_TRUE(Doc().Save());
        Doc().UpdateRecentList();
        return path;
    }
    // As a second start of the program hands its file over.
    void HandOver(const EString& path)
    {
        COPYDATASTRUCT record = MakeOpenFileRecord(path);
        EXPECT_EQ(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
    }
    bool Opened(const EString& path)
    {
        return WaitThroughLoop(m_loop, [&] { return Doc().GetPathName() == path; });
    }
    EString TaskName(int id)
    {
        TaskCard task;
        return Doc().GetTask(id, task, false) ? task.GetName() : EString();
    }
    std::function<INT_PTR()> Command(UINT id)
    {
        return [this, id] {
            SendCommand(id);
            return INT_PTR(0);
        };
    }

    // The two roads by which a large plan is opened in place of another: a
    // second start hands it over, or the program starts on it (its parse
    // begun beside the window's making, as Run begins it).
    struct OpenRoad {
        const char* name;
        std::function<void()> open;
    };
    std::vector<OpenRoad> RoadsOpening(const EString& large, std::optional<PlanReadAhead>& readAhead)
    {
        return {
            {"a hand-over", [this, large] { HandOver(large); }},
            {"the start-up",
             [this, large, &readAhead] {
                 CloseFrame();
                 m_startupPath = large;
                 readAhead.emplace(large);
                 OpenFrameUnanswered(m_prompts);
             }},
        };
    }

    ScriptedPrompts m_prompts;
    EString m_a;
    EString m_b;
};

TEST_F(PlanInHandTest, AHandOverUnderTheTaskDialogWaitsAndTheDialogWritesIntoItsOwnPlan)
{
    const struct {
        UINT command;
        const wchar_t* typed;
    } cases[] = {{ID_TASK_EDIT, L"Alpha edited"}, {ID_TASK_ADD, L"Gamma"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(Doc().GetPathName(), m_a);
        TaskList().SelectRow(0);
        m_prompts.answers = {IDYES};
        const DialogStep handOver = [&](HWND) {
            HandOver(m_b);
            return true;
        };
        const DialogStep typeAndConfirm = [&](HWND dialog) {
            EXPECT_EQ(Doc().GetPathName(), m_a);
            EXPECT_FALSE(SaveWindowScreenshot(*m_frame, L"hand_over_waits_for_dialog").IsEmpty());
            SetItemText(dialog, IDC_TASK_NAME, c.typed);
            ClickButton(dialog, IDOK);
            return true;
        };
        RunModalSteps(Command(c.command), {handOver, typeAndConfirm});
        // Asked about the dialog's change, saved, then the other plan opens.
        ASSERT_TRUE(Opened(m_b));
        const std::string typed(c.typed, c.typed + std::wcslen(c.typed));
        EXPECT_NE(ReadFileBytes(m_a).find(typed), std::string::npos);
        EXPECT_EQ(ReadFileBytes(m_b).find(typed), std::string::npos);
        EXPECT_EQ(TaskName(1), L"Beta");
        EXPECT_FALSE(Doc().IsModified());
        HandOver(m_a);
        ASSERT_TRUE(Opened(m_a));
    }
}

// Another program may post a command while a dialog is open: it comes after
// the dialog, on the plan the dialog wrote into, never inside its loop.
TEST_F(PlanInHandTest, ACommandPostedUnderADialogIsCarriedOutOnceTheDialogIsDone)
{
    const std::string aBytes = ReadFileBytes(m_a);
    HWND taskDialog = nullptr;
    int addDialogs = 0;
    const DialogStep post = [&](HWND dialog) {
        taskDialog = dialog;
        for (const UINT command : {ID_TASK_ADD, ID_FILE_SAVE})
            m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return true;
    };
    // A timer's tick comes only once nothing posted waits.
    const DialogStep stillAlone = [&](HWND dialog) {
        EXPECT_EQ(FindThreadDialog(), taskDialog) << "no dialog over the dialog";
        EXPECT_EQ(ReadFileBytes(m_a), aBytes) << "nothing saved under the dialog";
        SetItemText(dialog, IDC_TASK_NAME, L"Alpha edited");
        ClickButton(dialog, IDOK);
        return true;
    };
    DialogAnswerer addTask([&](HWND dialog) {
        if (dialog == taskDialog || !::GetDlgItem(dialog, IDC_TASK_NAME))
            return;
        ++addDialogs;
        SetItemText(dialog, IDC_TASK_NAME, L"Added after the dialog");
        ClickButton(dialog, IDOK);
    });
    RunModalSteps(Command(ID_TASK_EDIT), {post, stillAlone});
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return addDialogs == 1 && !Doc().IsModified() && FrameIdle(); }));
    const std::string saved = ReadFileBytes(m_a);
    for (const char* name : {"Alpha edited", "Added after the dialog"})
        EXPECT_NE(saved.find(name), std::string::npos) << name;
}

TEST_F(PlanInHandTest, ExitUnderADialogClosesTheProgramOnceTheDialogIsDone)
{
    const DialogStep exit = [&](HWND) {
        SendCommand(ID_APP_EXIT);
        return true;
    };
    const DialogStep cancel = [&](HWND dialog) {
        EXPECT_TRUE(m_frame->IsWindow());
        ClickButton(dialog, IDCANCEL);
        return true;
    };
    RunModalSteps(Command(ID_TASK_EDIT), {exit, cancel});
    EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return !m_frame->IsWindow(); }));
}

// Exit asked for under a dialog, a sheet or a script's wait is carried out
// once the work ends, through the save prompt, whatever plan a second start
// hands over before or after it. Cancelling that prompt keeps the plan it asked
// about, and nothing handed over meanwhile asks again.
TEST_F(PlanInHandTest, ExitUnderModalWorkIsCarriedOutWhateverIsHandedOverAroundIt)
{
    using Request = std::function<void(HWND frame)>;
    const Request exit = [](HWND frame) { ::SendMessageW(frame, WM_COMMAND, ID_APP_EXIT, 0); };
    const Request trayExit = [](HWND frame) { ::SendMessageW(frame, WM_COMMAND, ID_TRAY_EXIT, 0); };
    const Request handOverB = [&](HWND frame) {
        COPYDATASTRUCT record = MakeOpenFileRecord(m_b);
        EXPECT_EQ(::SendMessageW(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record)), 1);
    };
    const struct {
        const char* name;
        UINT modalCommand; // 0: a script's wait, the requests from another thread
        std::vector<Request> requests;
        int answer;
        bool closes;
    } cases[] = {
        {"task dialog: Exit, then a hand-over", ID_TASK_EDIT, {exit, handOverB}, IDNO, true},
        {"options sheet: a hand-over, tray Exit, a hand-over", ID_OPTIONS, {handOverB, trayExit, handOverB}, IDNO, true},
        {"script: Exit, then a hand-over", 0, {exit, handOverB}, IDYES, true},
        {"task dialog: Exit, a hand-over, the prompt cancelled", ID_TASK_EDIT, {exit, handOverB}, IDCANCEL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackOnPlanA();
        Doc().SetModified(1);
        m_prompts.answers = {c.answer};
        const HWND frame = *m_frame;
        const auto sendRequests = [&] {
            for (const Request& request : c.requests)
                request(frame);
        };
        if (c.modalCommand) {
            const DialogStep askMeanwhile = [&](HWND dialog) {
                sendRequests();
                const wchar_t* shot =
                    c.modalCommand == ID_OPTIONS ? L"exit_kept_under_options" : L"exit_kept_under_task_dialog";
                EXPECT_FALSE(SaveWindowScreenshot(dialog, shot).IsEmpty());
                return true;
            };
            const DialogStep cancel = [&](HWND dialog) {
                EXPECT_EQ(m_prompts.asked, 0) << "nothing is carried out under the dialog";
                CancelDialog(dialog);
                return true;
            };
            RunModalSteps(Command(c.modalCommand), {askMeanwhile, cancel});
        } else {
            const UniqueHandle scriptEnded(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
            std::thread secondStarts([&] {
                sendRequests();
                ::SetEvent(scriptEnded.Get());
            });
            EXPECT_TRUE(WaitPumpingMessages(scriptEnded.Get(), 10000));
            secondStarts.join();
        }
        if (c.closes) {
            EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return !m_frame->IsWindow(); }));
        } else {
            EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return m_prompts.asked > 0 && FrameIdle(); }));
            EXPECT_EQ(Doc().GetPathName(), m_a);
            EXPECT_TRUE(Doc().IsModified());
        }
        EXPECT_EQ(m_prompts.asked, 1);
        ASSERT_FALSE(m_prompts.questions.empty());
        EXPECT_NE(m_prompts.questions.front().find(m_a), EString::npos) << "asked about the plan in hand";
    }
}

TEST_F(PlanInHandTest, HandOversDuringTheSavePromptAskOnceAndOpenTheLastFileAskedFor)
{
    const EString c = FileSystem::JoinPath(m_folder, L"c.qvr");
    ASSERT_TRUE(FileSystem::CopyFileChecked(c, m_b, true));
    Doc().SetModified(1);
    m_prompts.answers = {IDNO};
    m_prompts.whileShown = [&] {
        m_prompts.whileShown = nullptr;
        HandOver(c);
    };
    HandOver(m_b);
    ASSERT_TRUE(Opened(c));
    WaitThroughLoop(m_loop, [] { return false; }, 100);
    EXPECT_EQ(Doc().GetPathName(), c);
    EXPECT_EQ(m_prompts.asked, 1);
}

// A plan of many megabytes is parsed beside the window: a hand-over that
// arrives meanwhile opens its file after the large plan is in place.
TEST_F(PlanInHandTest, AHandOverDuringTheParseOfALargePlanOpensAfterIt)
{
    const EString large = WriteLargePlanLike(m_a, L"large.qvr");
    m_prompts.whileShown = [&] {
        m_prompts.whileShown = nullptr;
        EXPECT_TRUE(m_frame->IsWindow());
        HandOver(m_b);
        EXPECT_NE(Doc().GetPathName(), m_b) << "not while the large plan is read";
    };
    HandOver(large);
    ASSERT_TRUE(Opened(m_b));
    EXPECT_EQ(m_prompts.progress, std::vector<EString>{L"Opening the plan..."});
    EXPECT_EQ(TaskName(1), L"Beta");
    HandOver(large);
    ASSERT_TRUE(Opened(large));
    EXPECT_EQ(TaskName(1), L"Alpha") << "the large plan opens whole";
    EXPECT_EQ(m_prompts.progress.size(), 2u);
}

// The automatic copy's tick comes through whatever pumps messages. While a
// plan is opened or replaced it waits for the plan in place, so the copy the
// next start would restore holds the plan of its name, on every road.
TEST_F(PlanInHandTest, TheAutomaticCopyHoldsThePlanOfItsName)
{
    const EString large = WriteLargePlanLike(m_b, L"large_b.qvr");
    const EString notAPlan = FileSystem::JoinPath(m_folder, L"not_a_plan.qvr");
    WriteFileBytes(notAPlan, "not a plan");
    // A save cannot replace a folder.
    const EString folder = FileSystem::JoinPath(m_folder, L"folder.qvr");
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    const auto tick = [&] { m_frame->PostMessage(WM_TIMER, kAutoSaveTimer, 0); };
    const auto recentFileId = [&](const EString& path) {
        const std::vector<EString>& entries = Doc().GetRecentList().GetEntries();
        const auto found = std::find(entries.begin(), entries.end(), path);
        EXPECT_NE(found, entries.end());
        return static_cast<UINT>(ID_FILE_MRU_FIRST + (entries.end() - 1 - found));
    };
    const struct {
        const char* name;
        std::function<void()> road;
        // The first task's name in the plan the road leaves; empty: none.
        const wchar_t* planAfter;
    } cases[] = {
        {"hand-over of a large plan", [&] { HandOver(large); }, L"Beta"},
        {"File Open of a large plan",
         [&] {
             m_prompts.paths = {large};
             SendCommand(ID_FILE_OPEN);
         },
         L"Beta"},
        {"recent file of a large plan", [&] { SendCommand(recentFileId(large)); }, L"Beta"},
        {"an open that fails", [&] { HandOver(notAPlan); }, L"Alpha"},
        {"New, its goals shown",
         [&] {
             DialogAnswerer goals([&](HWND dialog) {
                 tick();
                 CancelDialog(dialog);
             });
             SendCommand(ID_FILE_NEW);
         },
         L""},
        {"Save As that fails",
         [&] {
             m_prompts.paths = {folder};
             SendCommand(ID_FILE_SAVE_AS);
         },
         L"Alpha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BackOnPlanA();
        Options::SetRestorePath(EString());
        m_prompts.whileShown = tick;
        c.road();
        EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return !Options::GetRestorePath().IsEmpty() && FrameIdle(); }));
        m_prompts.whileShown = nullptr;
        EXPECT_EQ(TaskName(1), c.planAfter);
        const EString copy = Options::GetRestorePath();
        EXPECT_EQ(copy, Doc().GetAutoCopyPath());
        const std::string bytes = ReadFileBytes(copy);
        for (const wchar_t* name : {L"Alpha", L"Beta"}) {
            const std::string narrow(name, name + std::wcslen(name));
            EXPECT_EQ(bytes.find(narrow) != std::string::npos, EString(c.planAfter) == name) << narrow;
        }
        if (Doc().GetPathName().IsEmpty())
            ::DeleteFileW(copy.c_str());
    }
    ::RemoveDirectoryW(folder.c_str());
}

// The start-up reads its plan beside the window's making; a large one is then
// waited for as any open of a large plan is: the window shows and answers, and
// what arrives meanwhile (a hand-over, the automatic copy's tick) comes after.
TEST_F(PlanInHandTest, TheStartUpWaitsForALargePlanAsAnyOpenDoes)
{
    const EString large = WriteLargePlanLike(m_b, L"large_b.qvr");
    CloseFrame();
    Options::SetRestorePath(EString());
    m_startupPath = large;
    // As Run starts it, before the window.
    const PlanReadAhead readAhead(large);
    bool shownMeanwhile = false;
    m_prompts.whileShown = [&] {
        m_prompts.whileShown = nullptr;
        shownMeanwhile = m_frame->IsWindowVisible() != FALSE;
        EXPECT_FALSE(SaveWindowScreenshot(*m_frame, L"startup_waits_for_large_plan").IsEmpty());
        m_frame->PostMessage(WM_TIMER, kAutoSaveTimer, 0);
        HandOver(m_a);
    };
    OpenFrame(m_prompts);
    EXPECT_EQ(m_prompts.progress, std::vector<EString>{L"Opening the plan..."});
    EXPECT_TRUE(shownMeanwhile);
    ASSERT_TRUE(Opened(m_a));
    EXPECT_EQ(TaskName(1), L"Alpha");
    EXPECT_NE(ReadFileBytes(large + L".auto").find("Beta"), std::string::npos) << "the copy of the large plan";
    EXPECT_EQ(Options::GetRestorePath(), L"") << "the plan handed over replaced the one the copy is of";
}

// The script's answers, and the program's own busy window while a plan is read.
class BusyWindowPrompts : public ScriptedPrompts {
public:
    void WaitShowingProgress(const EString& what, HANDLE done) override
    {
        progress.push_back(what);
        if (const std::function<void()> call = whileShown)
            call();
        DocumentPrompts().WaitShowingProgress(what, done);
    }
};

// While the start-up waits for a large plan, its busy window stands over the
// main window, whose command bar still shows every title of the menu, as
// text, as it shows them once the plan is open; also in a window that was
// maximised when it last closed.
TEST_F(PlanInHandTest, UnderTheStartUpsBusyWindowTheCommandBarShowsTheWholeMenu)
{
    const EString large = WriteLargePlanLike(m_b, L"large_b.qvr");
    const struct {
        const char* name;
        const wchar_t* shot;
        bool maximised;
    } cases[] = {
        {"as first made", L"startup_busy", false},
        {"maximised when last closed", L"startup_busy_maximised", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.maximised) {
            OpenFrame(m_prompts);
            m_frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            // The close stores the layout, whatever becomes of the close itself.
            m_frame->SendMessage(WM_CLOSE, 0, 0);
        }
        CloseFrame();
        Options::SetRestorePath(EString());
        m_startupPath = large;
        // No read begun ahead: the start-up open begins it and waits under its busy window.
        bool busyShown = false;
        std::vector<std::uint8_t> underBusy;
        int width = 0;
        int height = 0;
        PostedCall capture([&] {
            const HWND busy = ::FindWindowW(L"QuorvaneBusy", nullptr);
            busyShown = busy && ::IsWindowVisible(busy);
            if (busyShown) {
                int busyWidth = 0;
                int busyHeight = 0;
                const std::vector<std::uint8_t> shown = CaptureWindowRgb(busy, busyWidth, busyHeight);
                EXPECT_FALSE(WriteScreenshot((EString(c.shot) + L"_window").c_str(), busyWidth, busyHeight, shown)
                                 .IsEmpty());
            }
            underBusy = CaptureWindowRgb(m_frame->GetCommandBar().m_hWnd, width, height);
            EXPECT_FALSE(WriteScreenshot((EString(c.shot) + L"_command_bar").c_str(), width, height, underBusy)
                             .IsEmpty());
            // As the user sees it once the paints the wait lets in are done.
            ::RedrawWindow(*m_frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            int frameWidth = 0;
            int frameHeight = 0;
            const std::vector<std::uint8_t> frame = CaptureWindowRgb(*m_frame, frameWidth, frameHeight);
            EXPECT_FALSE(
                WriteScreenshot((EString(c.shot) + L"_frame").c_str(), frameWidth, frameHeight, frame).IsEmpty());
        });
        BusyWindowPrompts prompts;
        prompts.whileShown = [&] {
            prompts.whileShown = nullptr;
            capture.Post();
        };
        OpenFrame(prompts);
        ASSERT_EQ(prompts.progress.size(), 1u);
        ASSERT_TRUE(capture.Ran());
        EXPECT_TRUE(busyShown);
        EXPECT_EQ(::IsZoomed(*m_frame) != FALSE, c.maximised);
        int openWidth = 0;
        int openHeight = 0;
        const std::vector<std::uint8_t> open =
            CaptureWindowRgb(m_frame->GetCommandBar().m_hWnd, openWidth, openHeight);
        EXPECT_FALSE(WriteScreenshot((EString(c.shot) + L"_open_command_bar").c_str(), openWidth, openHeight, open)
                         .IsEmpty());
        ASSERT_EQ(openWidth, width);
        ASSERT_EQ(openHeight, height);
        EXPECT_TRUE(open == underBusy) << "the bar drawn under the busy window differs from the bar of the open plan";
        // The next case's frame is made from the prompts of the fixture.
        CloseFrame();
    }
}

// Save, Save As, a paste and Add Task that reach the window while a large
// plan is read in place of another (a hand-over, the start-up) wait for it:
// no file is written and no dialog shows meanwhile, the plan opens whole, and
// then each is carried out on it, one after the other, in the order they came.
TEST_F(PlanInHandTest, CommandsDuringAnOpenWaitForItAndActOnThePlanOpened)
{
    const EString large = WriteLargePlanLike(m_b, L"large_b.qvr");
    const std::string largeBytes = ReadFileBytes(large);
    const std::string aBytes = ReadFileBytes(m_a);
    std::optional<PlanReadAhead> readAhead;
    const std::vector<OpenRoad> roads = RoadsOpening(large, readAhead);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        BackOnPlanA();
        SelectTask(1);
        SendCommand(ID_EDIT_COPY);
        Options::SetRestorePath(EString());
        const EString savedAs = FileSystem::JoinPath(m_folder, L"saved_as.qvr");
        ::DeleteFileW(savedAs.c_str());
        m_prompts.paths = {savedAs};
        m_prompts.errors.clear();
        m_prompts.progress.clear();
        bool askedMeanwhile = false;
        m_prompts.whileShown = [&] {
            m_prompts.whileShown = nullptr;
            askedMeanwhile = true;
            EXPECT_TRUE(Doc().IsOpeningPlan());
            for (const UINT command : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EDIT_PASTE, ID_TASK_ADD})
                m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
            m_frame->SendMessage(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
            m_frame->SendMessage(WM_TIMER, kAutoSaveTimer, 0);
            EXPECT_EQ(FindThreadDialog(), nullptr) << "no dialog over the busy window";
            EXPECT_EQ(ReadFileBytes(large), largeBytes);
            EXPECT_EQ(ReadFileBytes(m_a), aBytes);
            EXPECT_FALSE(FileSystem::FileExists(savedAs));
            EXPECT_TRUE(m_prompts.errors.empty());
        };
        int addedTaskDialogs = 0;
        DialogAnswerer addTask([&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_TASK_NAME))
                return;
            ++addedTaskDialogs;
            SetItemText(dialog, IDC_TASK_NAME, L"Added after the open");
            ClickButton(dialog, IDOK);
        });
        road.open();
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return addedTaskDialogs == 1 && FrameIdle(); }));
        ASSERT_TRUE(askedMeanwhile);
        EXPECT_EQ(m_prompts.progress, std::vector<EString>{L"Opening the plan..."});
        EXPECT_TRUE(m_prompts.errors.empty());
        EXPECT_EQ(ReadFileBytes(m_a), aBytes) << "the plan that went";
        EXPECT_NE(ReadFileBytes(large).find("Beta"), std::string::npos) << "saved as it was opened";
        EXPECT_EQ(ReadFileBytes(large).find("Alpha"), std::string::npos);
        // Save As came before the paste and the new task.
        EXPECT_EQ(Doc().GetPathName(), savedAs);
        EXPECT_EQ(ReadFileBytes(savedAs).find("Alpha"), std::string::npos);
        EXPECT_TRUE(Doc().IsModified());
        ASSERT_TRUE(Doc().Save());
        const std::string saved = ReadFileBytes(savedAs);
        for (const char* name : {"Beta", "Alpha", "Added after the open"})
            EXPECT_NE(saved.find(name), std::string::npos) << name;
        // The copy's tick came after the open, before the commands held.
        EXPECT_TRUE(Options::GetRestorePath() == large + L".auto");
        EXPECT_NE(ReadFileBytes(large + L".auto").find("Beta"), std::string::npos);
        ::DeleteFileW((large + L".auto").c_str());
        readAhead.reset();
        m_startupPath.clear();
        ::DeleteFileW(large.c_str());
        WriteFileBytes(large, largeBytes);
    }
}

// From the window's making to its start-up open the plan is not read yet:
// a command that comes first waits for it.
TEST_F(PlanInHandTest, ACommandBeforeTheStartUpOpenWaitsForTheOpen)
{
    const std::string aBytes = ReadFileBytes(m_a);
    CloseFrame();
    m_startupPath = m_a;
    m_prompts.errors.clear();
    OpenFrameUnanswered(m_prompts, [&] {
        EXPECT_TRUE(Doc().IsOpeningPlan());
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, 0), 0);
        m_frame->SendMessage(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        EXPECT_EQ(ReadFileBytes(m_a), aBytes);
    });
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return !Doc().IsOpeningPlan() && FrameIdle(); }));
    EXPECT_TRUE(m_prompts.errors.empty());
    EXPECT_EQ(TaskName(1), L"Alpha");
    EXPECT_NE(ReadFileBytes(m_a).find("Alpha"), std::string::npos) << "saved once it was open";
    EXPECT_FALSE(Doc().IsModified());
    m_startupPath.clear();
}

// A rename in place still open when another plan is handed over ends on its
// own plan, which the save prompt then asks about; nothing typed for it
// reaches the plan that comes.
TEST_F(PlanInHandTest, ARenameInPlaceEndsOnItsOwnPlanBeforeAnotherOpens)
{
    const int category = NewCategory(L"Errands");
    ASSERT_TRUE(Doc().Save());
    std::vector<Person> people;
    Doc().GetPeople(0, people);
    ASSERT_FALSE(people.empty());
    const int person = people.front().GetId();
    // The plan handed over holds the same ids.
    const EString c = FileSystem::JoinPath(m_folder, L"c.qvr");
    ASSERT_TRUE(FileSystem::CopyFileChecked(c, m_a, true));
    const std::string cBytes = ReadFileBytes(c);
    const auto tree = [&](const wchar_t* className) { return FindChildOfClass(*m_frame, className); };
    const struct {
        const char* name;
        // Opens the editor and answers it.
        std::function<HWND()> edit;
        const char* typed;
    } editors[] = {
        {"task list",
         [&] {
             Focus(TaskList());
             return ListView_EditLabel(TaskList(), 0);
         },
         "Alpha renamed"},
        {"category tree",
         [&] {
             const HWND window = tree(L"QuorvaneCategoryTree");
             ::SetFocus(window);
             return TreeView_EditLabel(window, FindTreeItem(window, category));
         },
         "Errands renamed"},
        {"people tree",
         [&] {
             const HWND window = tree(L"QuorvanePeopleTree");
             ::SetFocus(window);
             return TreeView_EditLabel(window, FindTreeItem(window, person));
         },
         "Someone renamed"},
    };
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.name);
        BackOnPlanA();
        const HWND edit = editor.edit();
        ASSERT_NE(edit, nullptr);
        const std::wstring typed(editor.typed, editor.typed + std::strlen(editor.typed));
        ::SetWindowTextW(edit, typed.c_str());
        m_prompts.answers = {IDYES};
        HandOver(c);
        ASSERT_TRUE(Opened(c));
        EXPECT_EQ(m_prompts.asked, 1) << "asked about the rename";
        EXPECT_NE(ReadFileBytes(m_a).find(editor.typed), std::string::npos) << "kept on its own plan";
        EXPECT_EQ(ReadFileBytes(c), cBytes);
        EXPECT_FALSE(::IsWindow(edit)) << "no editor stays open over the plan that came";
        EXPECT_FALSE(Doc().IsModified());
        ASSERT_TRUE(Doc().Save());
        EXPECT_EQ(ReadFileBytes(c).find(editor.typed), std::string::npos);
    }
}

// A script run waits for its process and keeps the window answering: what the
// second start, the tray or the recent files ask meanwhile comes after it.
TEST_F(PlanInHandTest, RequestsDuringAWaitForAScriptComeAfterIt)
{
    const struct {
        const char* name;
        std::function<void(HWND frame)> request;
        std::function<bool()> done;
    } cases[] = {
        {"hand-over",
         [&](HWND frame) {
             COPYDATASTRUCT record = MakeOpenFileRecord(m_b);
             ::SendMessageW(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
         },
         [&] { return Doc().GetPathName() == m_b; }},
        {"recent file", [](HWND frame) { ::SendMessageW(frame, WM_COMMAND, ID_FILE_MRU_FIRST + 1, 0); },
         [&] { return Doc().GetPathName() == m_b; }},
        {"exit", [](HWND frame) { ::SendMessageW(frame, WM_COMMAND, ID_APP_EXIT, 0); },
         [&] { return !m_frame->IsWindow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!m_frame->IsWindow())
            OpenFrame(m_prompts);
        if (Doc().GetPathName() != m_a) {
            HandOver(m_a);
            ASSERT_TRUE(Opened(m_a));
        }
        const UniqueHandle scriptEnded(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        const HWND frame = *m_frame;
        std::thread secondStart([&] {
            c.request(frame);
            ::SetEvent(scriptEnded.Get());
        });
        EXPECT_TRUE(WaitPumpingMessages(scriptEnded.Get(), 10000));
        secondStart.join();
        EXPECT_TRUE(m_frame->IsWindow());
        EXPECT_EQ(Doc().GetPathName(), m_a);
        EXPECT_TRUE(WaitThroughLoop(m_loop, c.done));
    }
}

// The alert, the tracking clock and the plan-entry dialog hold ids of the plan
// they were opened on; another plan takes their place without them.
TEST_F(PlanInHandTest, TheModelessWindowsOfAPlanCloseWhenAnotherOpens)
{
    Doc().AddReminder(ReminderInfo(1, Clock::Today(), 0));
    TaskList().CheckReminders();
    ASSERT_TRUE(TaskList().IsReminderShown());
    SendCommand(ID_TRACK_TIME);
    const HWND tracking = FindShownDialogWith(IDC_TRACKING_TOGGLE);
    ASSERT_NE(tracking, nullptr);
    // A name being typed in the clock is of the plan that goes.
    SetItemText(tracking, IDC_TRACKING_TASK_NAME, L"Typed in the clock");
    const HWND reminder = FindShownDialogWith(IDC_REMINDER_SNOOZE);
    ASSERT_NE(reminder, nullptr);
    ::SetFocus(DailyPlan().GetHwnd());
    ASSERT_TRUE(PressKeyThroughLoop(m_loop, 'I', kControlKey));
    const HWND planEntry = DailyPlan().GetPlanDialog().m_hWnd;
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return ::IsWindowVisible(planEntry) != FALSE; }));

    m_prompts.answers = {IDNO};
    HandOver(m_b);
    ASSERT_TRUE(Opened(m_b));
    EXPECT_FALSE(::IsWindowVisible(reminder));
    EXPECT_FALSE(TaskList().IsReminderShown());
    EXPECT_FALSE(::IsWindowVisible(tracking));
    EXPECT_FALSE(::IsWindowVisible(planEntry));
    // Stopped now, the clock would have renamed the other plan's task 1.
    SendCommand(ID_TRACK_TIME);
    EXPECT_EQ(TaskName(1), L"Beta");
    ASSERT_TRUE(Doc().Save());
    EXPECT_EQ(ReadFileBytes(m_b).find("Typed in the clock"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(m_a).find("Typed in the clock"), std::string::npos);
}

TEST_F(PlanInHandTest, AReminderDueUnderADialogWaitsForTheDialog)
{
    Doc().AddReminder(ReminderInfo(1, Clock::Today(), 0));
    RunModalSteps(Command(ID_TASK_EDIT),
                  {[&](HWND) {
                       TaskList().PostMessage(WM_TIMER, CPelquornView::kReminderTimer, 0);
                       return true;
                   },
                   [&](HWND dialog) {
                       EXPECT_FALSE(TaskList().IsReminderShown());
                       ClickButton(dialog, IDCANCEL);
                       return true;
                   }});
    TaskList().PostMessage(WM_TIMER, CPelquornView::kReminderTimer, 0);
    EXPECT_TRUE(WaitThroughLoop(m_loop, [&] { return TaskList().IsReminderShown(); }));
}

// Another program may post a command in any shape, to the frame or straight
// to a pane: during an open, every one waits for the plan to be in place.
// No dialog opens over the busy window, nothing typed into one is lost, and
// each is carried out on the opened plan.
TEST_F(PlanInHandTest, CommandsOfEveryShapePostedDuringAnOpenWaitForItAndActOnThePlanOpened)
{
    const EString large = WriteLargePlanLike(m_b, L"large_shapes.qvr");
    const EString savedAs = FileSystem::JoinPath(m_folder, L"shapes_saved_as.qvr");
    ::DeleteFileW(savedAs.c_str());
    const struct {
        const char* name;
        std::function<HWND()> window;
        WPARAM wParam;
        LPARAM lParam;
    } shapes[] = {
        {"a control's handle that is none", [&] { return HWND(*m_frame); }, MAKEWPARAM(ID_TASK_ADD, 0), 1},
        {"a notification code", [&] { return HWND(*m_frame); }, MAKEWPARAM(ID_TASK_ADD, 2), 0},
        {"to the task list", [&] { return m_frame->GetTaskView(); }, MAKEWPARAM(ID_TASK_ADD, 0), 0},
        {"to the category tree", [&] { return PaneView(CMainFrame::CategoriesPane); }, MAKEWPARAM(ID_TASK_ADD, 0), 0},
        {"Save As with a handle", [&] { return HWND(*m_frame); }, MAKEWPARAM(ID_FILE_SAVE_AS, 0), 1},
    };
    std::optional<PlanReadAhead> readAhead;
    const std::vector<OpenRoad> roads = RoadsOpening(large, readAhead);
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        BackOnPlanA();
        ::DeleteFileW(savedAs.c_str());
        m_prompts.paths = {savedAs};
        bool openingWhenDispatched = false;
        HWND dialogMeanwhile = nullptr;
        PostedCall afterTheCommands([&] {
            openingWhenDispatched = Doc().IsOpeningPlan();
            dialogMeanwhile = FindThreadDialog();
        });
        m_prompts.whileShown = [&] {
            m_prompts.whileShown = nullptr;
            for (const auto& shape : shapes)
                ::PostMessageW(shape.window(), WM_COMMAND, shape.wParam, shape.lParam);
            afterTheCommands.Post();
        };
        std::vector<EString> typed;
        DialogAnswerer answer([&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_TASK_NAME)) {
                CancelDialog(dialog);
                return;
            }
            typed.push_back(EString(L"Held ") + std::to_wstring(typed.size()));
            SetItemText(dialog, IDC_TASK_NAME, typed.back().c_str());
            ClickButton(dialog, IDOK);
        });
        road.open();
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return Doc().GetPathName() == savedAs && FrameIdle(); }));
        ASSERT_TRUE(afterTheCommands.Ran());
        EXPECT_TRUE(openingWhenDispatched) << "the commands reached the window during the open";
        EXPECT_EQ(dialogMeanwhile, nullptr) << "no dialog over the busy window";
        EXPECT_EQ(typed.size(), 3u) << "the task list's Add Task, whatever its shape";
        EXPECT_TRUE(FileSystem::FileExists(savedAs)) << "Save As wrote the opened plan";
        EXPECT_NE(ReadFileBytes(savedAs).find("Beta"), std::string::npos);
        ASSERT_TRUE(Doc().Save());
        const std::string saved = ReadFileBytes(savedAs);
        for (const EString& name : typed)
            EXPECT_NE(saved.find(std::string(name.begin(), name.end())), std::string::npos);
        readAhead.reset();
        m_startupPath.clear();
    }
}

// A Delete, a Save or a toolbar's click that reaches the window under a
// task's own dialog comes after it: the dialog edits a task that is there,
// and the main window stays disabled until the dialog is done.
TEST_F(PlanInHandTest, UnderATasksDialogCommandsOfEveryShapeWaitForIt)
{
    const std::string aBytes = ReadFileBytes(m_a);
    const HWND standardBar = m_frame->GetBar(0);
    const struct {
        const char* name;
        std::function<void()> give;
        bool deletes;
    } shapes[] = {
        {"Delete posted with a handle",
         [&] { m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_TASK_DELETE, 0), 1); }, true},
        {"Delete posted to the task list",
         [&] { ::PostMessageW(m_frame->GetTaskView(), WM_COMMAND, MAKEWPARAM(ID_TASK_DELETE, 2), 0); }, true},
        {"Save from the toolbar",
         [&] {
             m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(standardBar));
         },
         false},
    };
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        // The task the case before deleted is read back.
        Doc().SetModified(0);
        ASSERT_TRUE(Doc().OpenPath(m_a));
        BackOnPlanA();
        m_prompts.errors.clear();
        HWND taskDialog = nullptr;
        const DialogStep give = [&](HWND dialog) {
            taskDialog = dialog;
            shape.give();
            return true;
        };
        const DialogStep stillThere = [&](HWND dialog) {
            EXPECT_EQ(FindThreadDialog(), taskDialog) << "no dialog over the dialog";
            EXPECT_EQ(TaskName(1), L"Alpha") << "the task the dialog edits";
            EXPECT_FALSE(m_frame->IsWindowEnabled());
            EXPECT_EQ(ReadFileBytes(m_a), aBytes) << "nothing saved under the dialog";
            SetItemText(dialog, IDC_TASK_NAME, L"Alpha edited");
            ClickButton(dialog, IDOK);
            return true;
        };
        RunModalSteps(Command(ID_TASK_EDIT), {give, stillThere});
        DialogAnswerer confirm([](HWND dialog) { ClickButton(dialog, IDYES); });
        ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return FrameIdle() && m_frame->IsWindowEnabled(); }));
        EXPECT_TRUE(m_prompts.errors.empty()) << "the dialog's task was there for its OK";
        if (shape.deletes)
            EXPECT_EQ(TaskName(1), L"") << "deleted after the dialog";
        else
            EXPECT_NE(ReadFileBytes(m_a).find("Alpha edited"), std::string::npos) << "saved after the dialog";
    }
}

// Requests held under a dialog come out as they went in: none lost, none
// moved before another. A task added after New goes into the new plan.
TEST_F(PlanInHandTest, HeldCommandsAreCarriedOutInTheOrderTheyCame)
{
    const double day = DailyPlan().GetDate();
    const DialogStep post = [&](HWND) {
        for (const UINT command : {ID_DAY_NEXT, ID_DAY_NEXT, ID_FILE_NEW, ID_TASK_ADD})
            m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        return true;
    };
    const DialogStep close = [&](HWND dialog) {
        CancelDialog(dialog);
        return true;
    };
    RunModalSteps(Command(ID_TASK_EDIT), {post, close});
    int added = 0;
    DialogAnswerer answer([&](HWND dialog) {
        if (!::GetDlgItem(dialog, IDC_TASK_NAME)) {
            CancelDialog(dialog);
            return;
        }
        ++added;
        EXPECT_TRUE(Doc().GetPathName().IsEmpty()) << "added after New";
        SetItemText(dialog, IDC_TASK_NAME, L"After New");
        ClickButton(dialog, IDOK);
    });
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return added == 1 && FrameIdle(); }));
    EXPECT_DOUBLE_EQ(DailyPlan().GetDate(), day + 2) << "both Next days";
    EXPECT_TRUE(Doc().GetPathName().IsEmpty());
    EXPECT_EQ(ReadFileBytes(m_a).find("After New"), std::string::npos) << "not on the plan that went";
}

// A recent file asked for during an open is the file the menu named then,
// although the open puts its own file first in the list.
TEST_F(PlanInHandTest, ARecentFileAskedForDuringAnOpenIsTheFileItNamedThen)
{
    const EString c = FileSystem::JoinPath(m_folder, L"c_recent.qvr");
    ASSERT_TRUE(FileSystem::CopyFileChecked(c, m_b, true));
    HandOver(c);
    ASSERT_TRUE(Opened(c));
    HandOver(m_a);
    ASSERT_TRUE(Opened(m_a));
    // The list now reads a, c, b: the second is c.
    EString second;
    ASSERT_TRUE(Doc().GetRecentList().GetFromList(ID_FILE_MRU_FIRST + 1, second));
    ASSERT_EQ(second, c);
    const EString large = WriteLargePlanLike(m_b, L"large_recent.qvr");
    m_prompts.whileShown = [&] {
        m_prompts.whileShown = nullptr;
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_MRU_FIRST + 1, 0), 0);
    };
    HandOver(large);
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return Doc().GetPathName() == c && FrameIdle(); }));
    EString first;
    ASSERT_TRUE(Doc().GetRecentList().GetFromList(ID_FILE_MRU_FIRST, first));
    EXPECT_EQ(first, c);
}

// The Find window stays open beside the plan; while a dialog holds the plan
// it takes no click either, and it is the user's again once the dialog is done.
TEST_F(PlanInHandTest, TheFindWindowWaitsWithTheMainWindowUnderADialog)
{
    SendCommand(ID_FIND);
    const HWND find = m_frame->GetFindDialog().m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(find));
    ASSERT_TRUE(::IsWindowEnabled(find));
    bool disabledMeanwhile = false;
    RunModalSteps(Command(ID_TASK_EDIT), {[&](HWND dialog) {
                      disabledMeanwhile = !::IsWindowEnabled(find);
                      EXPECT_TRUE(::IsWindowEnabled(dialog));
                      CancelDialog(dialog);
                      return true;
                  }});
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(::IsWindowEnabled(find));
    ::DestroyWindow(find);
}

// A mail dropped on the list is read under the busy window once the drop is
// over: a toolbar's Save, a posted Add Task and a double-click posted to the
// list meanwhile change nothing. The commands come after the mail's task, the
// double-click on the disabled list never, as the user's own would not.
TEST_F(PlanInHandTest, UnderTheDroppedMailsWaitCommandsWaitAndInputToTheDisabledListIsDropped)
{
    const std::string aBytes = ReadFileBytes(m_a);
    std::string eml = "From: ann@example.com\r\nSubject: Server log\r\n\r\n";
    eml.append(8 * 1024 * 1024, 'x');
    const ComPtr<FakeMailDrop> mail(new FakeMailDrop({{L"Server log.eml", eml}}));
    bool busyMeanwhile = false;
    bool unchangedMeanwhile = false;
    PostedCall meanwhile([&] {
        busyMeanwhile = ShownBusyWindow(*m_frame) != nullptr;
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_SAVE, BN_CLICKED),
                             reinterpret_cast<LPARAM>(m_frame->GetBar(0)));
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_TASK_ADD, 0), 0);
        const HWND list = m_frame->GetTaskView();
        RECT row = {LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        const LPARAM at = MAKELPARAM(row.left + 5, (row.top + row.bottom) / 2);
        for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            ::PostMessageW(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        unchangedMeanwhile = ReadFileBytes(m_a) == aBytes && FindThreadDialog() == nullptr;
    });
    std::vector<HWND> taskDialogs;
    DialogAnswerer answer([&](HWND dialog) {
        if (!::GetDlgItem(dialog, IDC_TASK_NAME)) {
            CancelDialog(dialog);
            return;
        }
        taskDialogs.push_back(dialog);
        SetItemText(dialog, IDC_TASK_NAME, L"Added after the mail");
        ClickButton(dialog, IDOK);
    });
    ASSERT_TRUE(TaskList().OnDrop(mail.Get(), 10, 10, DROPEFFECT_COPY));
    meanwhile.Post();
    ASSERT_TRUE(WaitThroughLoop(m_loop, [&] { return taskDialogs.size() == 1 && FrameIdle(); }));
    ASSERT_TRUE(meanwhile.Ran());
    EXPECT_TRUE(busyMeanwhile) << "read under the busy window";
    EXPECT_TRUE(unchangedMeanwhile) << "nothing saved, no dialog while the mail was read";
    WaitThroughLoop(m_loop, [] { return false; }, 200);
    EXPECT_EQ(taskDialogs.size(), 1u) << "the double-click on the disabled list opened nothing";
    const std::string saved = ReadFileBytes(m_a);
    EXPECT_NE(saved.find("Server log"), std::string::npos) << "the Save came after the mail's task";
    EXPECT_EQ(saved.find("Added after the mail"), std::string::npos) << "and before the Add Task";
}

} // namespace
