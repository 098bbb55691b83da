// The task list's drag and drop through the system's drag loop: mail and plan entries dropped in, tasks dragged out, and its row pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "document/Clipboard.h"
#include "document/PelquornDoc.h"
#include "document/PelquornDragData.h"
#include "foundation/Clock.h"
#include "foundation/ComPtr.h"
#include "foundation/FileSystem.h"
#include "foundation/ModalScope.h"
#include "foundation/ReadOnlyDataObject.h"
#include "foundation/ResourceModule.h"
#include "mail/FakeMailDrop.h"
#include "mail/MsgFileBuilder.h"
#include "resources/IconIds.h"
#include "testing/AllocationFailures.h"
#include "testing/BusyWindowProbe.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"
#include "views/common/AtlDropSource.h"
#include "views/common/DragStart.h"
#include "views/tasks/PelquornView.h"
#include "views/tasks/TaskListTestSupport.h"

namespace {

// 2026-03-02, a Monday, as an OLE date.
constexpr double kMonday = 46083.0;
// OLE dates count days, so 9.0 / 24 = 0.375 is nine in the morning; added to kMonday in SetUp, it
// is the clock reading that AddMailTasks gets from Clock::Now for a dropped mail.
constexpr double kNineAm = 9.0 / 24.0;

using MailFile = FakeMailDrop::File;

// Builds the bytes of a .msg file that holds the subject and the body as two Unicode properties,
// each under its own tag. FakeMailDrop serves these bytes for a .msg entry, so the mail parser
// reads them as it would a saved message.
std::string OutlookBytes(const EString& subject, const EString& body)
{
    MsgFileBuilder file;
    file.AddUnicodeProperty(L"", 0x0E1D, subject);
    file.AddUnicodeProperty(L"", 0x1000, body);
    return file.GetBytes();
}

// A drag source whose block is exactly these bytes, well formed or not.
ComPtr<CAtlDropSource> DragOfBytes(const std::vector<std::int32_t>& words, SIZE_T size)
{
    // GPTR gives fixed, zero-filled memory. The copy takes the smaller of size and the words'
    // bytes, so a smaller size cuts the record short and a larger one leaves zeros after it. For
    // example, {kPlanEntries, 1000, id} in 12 bytes holds the whole two-word header and one id,
    // while its count claims 1000 ids.
    const HGLOBAL block = ::GlobalAlloc(GPTR, size);
    if (block && !words.empty())
        std::memcpy(block, words.data(), std::min(size, words.size() * sizeof(std::int32_t)));
    // The block goes under the program's private format, the one ReadOwnDrag looks for, so the
    // list takes it for its own kind of drag.
    ComPtr<CAtlDropSource> source(new CAtlDropSource);
    source->SetPayload(Clipboard::GetPrivateClipboardFormat(), block);
    return source;
}

// A well-formed record made by the same CreateBlock the program uses, so only the kind and the ids
// decide how the list answers.
ComPtr<CAtlDropSource> DragOf(std::int32_t kind, std::vector<std::int32_t> ids)
{
    ComPtr<CAtlDropSource> source(new CAtlDropSource);
    source->SetPayload(Clipboard::GetPrivateClipboardFormat(), PelquornDragData(kind, std::move(ids)).CreateBlock());
    return source;
}

// Hears what the document tells every view.
class RecordingObserver : public IObserver {
public:
    // Keeps every code in the order it came, so a test can count how many times one broadcast was
    // heard.
    void Update(ISubject*, DocNotifyCode code) override { codes.push_back(code); }
    void OnAttach(ITabOrderProvider*) override {}
    std::vector<DocNotifyCode> codes;
};

// Each test gets a new plan whose list view sits in a frame, with the clock set to nine on
// kMonday.
class TaskListDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock passed here is the one a dropped mail's deadline is read from.
        CreateTaskListOnNewPlan(document, prompts, view, frame.m_hWnd, kMonday + kNineAm);
        // If creating the list failed, the window calls below would act on a view that does not
        // exist.
        if (HasFatalFailure())
            return;
        // The view fills the frame's client area, so the point (60, 40) that DragLoopOnList drops
        // on lands inside the list.
        const RECT client = frame.GetClientRect();
        ::MoveWindow(view.m_hWnd, 0, 0, client.right, client.bottom, TRUE);
        // Sent rather than posted, so the view has finished its deferred setup before any test
        // step runs.
        view.SendViewMessage(WM_VIEW_DEFERRED_INIT, 0, 0);
        // Both the view and the observer must be attached before the first Notify, or the list
        // stays empty and the observer misses codes.
        document.Attach(&view);
        document.Attach(&observer);
        // Fills the list from the plan, as every view does when it hears that tasks changed.
        document.Notify(nullptr, NotifyCode::kTasksChanged);
        ::SetForegroundWindow(frame.m_hWnd);
        ::UpdateWindow(frame.m_hWnd);
    }
    // Detaches in the reverse order of SetUp. The clock reset keeps the fixed time from leaking
    // into later tests.
    void TearDown() override
    {
        document.Detach(&observer);
        document.Detach(&view);
        Clock::ResetForTesting();
        ClearProgramRegistry();
    }

    // Estimation 2, importance 1 and a deadline three days after kMonday. The id is read back
    // after AddTask, which gives the card its id.
    int AddTask(const wchar_t* name, int status = TaskCard::kNew)
    {
        TaskCard task(name, L"", 2, kMonday + 3, 1, status, 0, 0, -1);
        EXPECT_TRUE(document.AddTask(task));
        return task.GetId();
    }
    // Every task the plan holds, as SelectTasks returns them with both of its flags false.
    std::vector<int> TaskIds()
    {
        std::vector<TaskCard> tasks;
        document.SelectTasks(tasks, false, false);
        std::vector<int> ids;
        for (const TaskCard& task : tasks)
            ids.push_back(task.GetId());
        return ids;
    }
    // The tasks that were not there before, in the order they were made in.
    std::vector<int> TaskIdsAddedSince(const std::vector<int>& before)
    {
        // Keeps the ids absent from before. Since ids grow with each new task, sorting puts them
        // in the order the tasks were made.
        std::vector<int> added;
        for (int id : TaskIds())
            if (std::find(before.begin(), before.end(), id) == before.end())
                added.push_back(id);
        // Sorting in place of the listing order makes the result comparable with the expected
        // order of messages in a drop.
        std::sort(added.begin(), added.end());
        return added;
    }
    // The one task a drop of one message makes, as the plan holds it once
    // saved into a scratch folder of that name and opened again.
    TaskCard DroppedTaskAfterReopening(IDataObject* drop, const wchar_t* folder)
    {
        // The drop goes through the system's loop, and its mail is parsed before the ids are
        // compared.
        const std::vector<int> before = TaskIds();
        EXPECT_EQ(DropOnList(drop), static_cast<DWORD>(DROPEFFECT_COPY));
        const std::vector<int> added = TaskIdsAddedSince(before);
        TaskCard task;
        EXPECT_EQ(added.size(), 1u);
        // A drop that made no task or several returns an empty card, so the caller's checks fail
        // instead of reading a missing id.
        if (added.size() != 1)
            return task;
        // Saving and opening the plan again proves the stored texts can be read back. A character
        // the file reader refuses would make OpenPath fail, and its last prompt is shown with the
        // failure.
        const EString path = FileSystem::JoinPath(MakeScratchFolder(folder), L"plan.qvr");
        EXPECT_TRUE(document.OnSaveDocument(path));
        EXPECT_TRUE(document.OpenPath(path)) << (prompts.errors.empty() ? L"" : prompts.errors.back().c_str());
        EXPECT_TRUE(document.GetTask(added[0], task, false));
        return task;
    }
    // Walks the selected rows of the list control from the top, so the ids come in row order, not
    // id order.
    std::vector<int> SelectedIds()
    {
        std::vector<int> ids;
        for (int row = ListView_GetNextItem(view.m_hWnd, -1, LVNI_SELECTED); row >= 0;
             row = ListView_GetNextItem(view.m_hWnd, row, LVNI_SELECTED))
            ids.push_back(view.GetRowTask(row)->GetId());
        return ids;
    }
    // The screen point of a client point of the list.
    POINT OnList(int x, int y)
    {
        // ClientToScreen turns the point in place; SetCursorPos needs screen coordinates.
        POINT point = {x, y};
        ::ClientToScreen(view.m_hWnd, &point);
        return point;
    }
    // The system's drag loop with the button up: the data drops at once
    // where the cursor is, and the list answers as it would to a user.
    DWORD DragLoopOnList(IDataObject* data)
    {
        // The cursor must be over the list before DoDragDrop, because the loop drops at once where
        // the cursor is when the button is up.
        const POINT at = OnList(60, 40);
        EXPECT_TRUE(::SetCursorPos(at.x, at.y));
        const ComPtr<CAtlDropSource> loop(new CAtlDropSource);
        DWORD effect = DROPEFFECT_NONE;
        // The helper's CAtlDropSource serves as the drag source of the loop. The data offers both
        // copy and move, and the list's answer picks one of them.
        const HRESULT result = ::DoDragDrop(data, loop.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
        // A drop the list refused or a loop that was cancelled both read as DROPEFFECT_NONE, so
        // callers compare one value.
        return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
    }
    // The drop, then the parse of the mail it brought, which follows it.
    DWORD DropOnList(IDataObject* data)
    {
        // DoDragDrop returns as soon as the drop does. The mail has only been queued at that
        // point, by TakeDroppedMail.
        const DWORD effect = DragLoopOnList(data);
        // Waits until OnAddDroppedMail has run the queued command and parsed the mail. For a drop
        // that queued nothing, this passes at once.
        EXPECT_TRUE(WaitFor([&] { return !view.IsDroppedMailWaiting(); }));
        return effect;
    }

    // Members are destroyed in reverse order, so the observer, the view and the document go before
    // the frame the view lives in.
    ReflectingFrame frame;
    SilentPrompts prompts;
    CPelquornDoc document;
    CPelquornView view;
    RecordingObserver observer;
};

} // namespace

// A text file mixed in with two messages. The second message has an upper-case extension and is
// served as a storage; both messages are expected to become tasks.
TEST_F(TaskListDropTest, DroppedMailBecomesNewSelectedTasksWithTheMessagesSubjectAndText)
{
    const std::string eml = ReadFileBytes(SourcePath(L"mail/testdata/meeting.eml"));
    ASSERT_FALSE(eml.empty());
    // Entries are listed in drop order, and the expected tasks below follow that same order.
    const ComPtr<FakeMailDrop> drop(new FakeMailDrop({
        {L"meeting.eml", eml},
        {L"notes.txt", "not a message"},
        {L"Budget.MSG", OutlookBytes(L"Budget \x2013 Q3", L"Figures attached."), FakeMailDrop::Medium::Storage},
    }));
    const std::vector<int> before = TaskIds();

    // Copy, because OnlyCopies is true for any data that carries no record of the program's own.
    EXPECT_EQ(DropOnList(drop.Get()), static_cast<DWORD>(DROPEFFECT_COPY));

    // Ids grow with each new task: this is the order they were made in.
    const std::vector<int> added = TaskIdsAddedSince(before);
    // Three files go in, but only the two with a mail extension make tasks.
    ASSERT_EQ(added.size(), 2u) << "one task per message, none for the text file";
    const struct {
        const wchar_t* name;
        const wchar_t* text;
    } expected[] = {
        {L"Caf\xE9 planning", L"Book the caf\xE9 for Friday.\r\nBring the minutes.\r\n"},
        {L"Budget \x2013 Q3", L"Figures attached."},
    };
    for (size_t i = 0; i < added.size(); ++i) {
        TaskCard task;
        ASSERT_TRUE(document.GetTask(added[i], task, false));
        EXPECT_EQ(task.GetName(), EString(expected[i].name));
        EXPECT_EQ(task.GetDescription(), EString(expected[i].text));
        EXPECT_EQ(task.GetEstimation(), 2);
        EXPECT_EQ(task.GetImportance(), 1);
        EXPECT_EQ(task.GetStatus(), TaskCard::kNew);
        // The clock stood at nine in the morning, yet the deadline is kMonday itself: the task
        // keeps only the day.
        EXPECT_DOUBLE_EQ(task.GetDeadline(), kMonday) << "due today; deadlines are days";
        EXPECT_FALSE(task.HasOriginalEstimation());
        EXPECT_GE(view.FindRow(added[i]), 0) << "the list shows the new task";
    }
    // Sorted because SelectedIds comes in row order, while added is in id order.
    std::vector<int> selected = SelectedIds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, added) << "exactly the new tasks are selected";
    // Nothing was cut or left out, so AddMailTasks builds an empty notice and posts no error.
    EXPECT_TRUE(prompts.errors.empty());
}

TEST_F(TaskListDropTest, AMailWhoseSubjectHoldsControlCharactersIsSavedWithoutThemAndThePlanReopens)
{
    // Control characters arrive two ways: as escape bytes inside a Q-encoded word of the subject,
    // and as a raw byte in the body.
    const std::string eml = "From: ci@example.org\r\n"
                            "To: ann@example.org\r\n"
                            "Subject: Build =?utf-8?Q?log_=1B[31mFAILED=1B[0m?= today\r\n"
                            "Content-Type: text/plain; charset=utf-8\r\n"
                            "\r\n"
                            "Step 3 of 4\x07 failed.\r\n";
    // The address lines are there only so the text reads as a message.
    const ComPtr<FakeMailDrop> drop(new FakeMailDrop({{L"build.eml", eml}}));

    // Reopening proves the saved plan holds no character its reader would refuse.
    const TaskCard task = DroppedTaskAfterReopening(drop.Get(), L"mail-drop");
    // The Q-encoding is decoded, with "log_" giving "log ". The escape bytes are dropped, and the
    // printable brackets and digits after them stay.
    EXPECT_EQ(task.GetName(), L"Build log [31mFAILED[0m today");
    // Only the control byte goes; the space after it stays.
    EXPECT_EQ(task.GetDescription(), L"Step 3 of 4 failed.\r\n");
}

// Half pairs and control characters in a message of 100,000 characters,
// a pair where the subject is cut: the plan saved keeps none of them and a
// whole pair or none, and reopens.
TEST_F(TaskListDropTest, AMailOfHalfPairsAndControlCharactersIsSavedReadableAndReopens)
{
    // Raw, "Half", a lone high half, "pair" and \x01 take 10 characters, and 189 'p' bring that to
    // 199. The emoji pair sits at 199 and 200, so a cut at 200 splits it.
    const EString subject = L"Half\xD800pair\x01" + EString(189, L'p') + L"\xD83D\xDE00 tail";
    // 50000 + 2 + 49998 = 100000 characters, well under the description's limit, so only the lone
    // low half and the \x01 are dropped.
    const EString body = EString(50000, L'b') + L"\xDC00\x01" + EString(49998, L'b');
    const ComPtr<FakeMailDrop> drop(
        new FakeMailDrop({{L"Half.msg", OutlookBytes(subject, body), FakeMailDrop::Medium::Storage}}));

    const TaskCard task = DroppedTaskAfterReopening(drop.Get(), L"mail-drop-halves");
    // A cut at 200 splits the pair, and its high half is dropped, leaving 199. Removing the lone
    // half and \x01 then leaves 8 + 189 = 197 characters, so neither half of the emoji is kept.
    EXPECT_EQ(task.GetName(), L"Halfpair" + EString(189, L'p'));
    // 100000 less the two dropped characters gives 99998.
    EXPECT_EQ(task.GetDescription(), EString(99998, L'b'));
}

// A subject or text of ten million characters, which the XML reader would
// refuse once saved: held to what the plan keeps, and the user is told.
TEST_F(TaskListDropTest, AMailTooLongForThePlanIsCutToItsLimitsToldAndThePlanReopens)
{
    // 8 characters of "Minutes " plus 10000001 - 8 's' make a subject of 10000001 characters. Both
    // texts pass the limits the notice names, 200 and 1000000.
    const EString subject = L"Minutes " + EString(10000001 - 8, L's');
    const EString body = EString(10000001, L'b');
    const ComPtr<FakeMailDrop> drop(
        new FakeMailDrop({{L"Minutes.msg", OutlookBytes(subject, body), FakeMailDrop::Medium::Storage}}));
    const std::vector<int> before = TaskIds();

    EXPECT_EQ(DropOnList(drop.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    const std::vector<int> added = TaskIdsAddedSince(before);
    ASSERT_EQ(added.size(), 1u);
    // The notice is posted by ShowDropErrorLater and shown after the drop, so it is waited for.
    ASSERT_TRUE(WaitFor([&] { return !prompts.errors.empty(); }));
    ASSERT_EQ(prompts.errors.size(), 1u);
    // One notice names both cuts, joined by a line break, and refers to the task by a short head
    // of its name with an ellipsis.
    EXPECT_EQ(prompts.errors[0],
              L"The name of the task \"Minutes ssssssssssssssssssssssssssssssss...\" was longer than 200 characters "
              L"and was cut there.\nThe description of \"Minutes ssssssssssssssssssssssssssssssss...\" was longer "
              L"than 1000000 characters and was cut there.");

    const EString path = FileSystem::JoinPath(MakeScratchFolder(L"mail-drop-long"), L"plan.qvr");
    ASSERT_TRUE(document.OnSaveDocument(path));
    // Only the second prompt would come from the reopening: the first one is the cut notice.
    ASSERT_TRUE(document.OpenPath(path)) << (prompts.errors.size() > 1 ? prompts.errors.back().c_str() : L"");
    TaskCard task;
    ASSERT_TRUE(document.GetTask(added[0], task, false));
    // The saved texts are exactly the first 200 and the first 1000000 characters.
    EXPECT_EQ(task.GetName(), subject.substr(0, 200));
    EXPECT_EQ(task.GetDescription(), body.substr(0, 1000000));
}

// The parse runs beside the window: when it runs out of memory, the user is
// told so in words and no task is made.
TEST_F(TaskListDropTest, AMailWhoseParseRunsOutOfMemoryIsToldAndMakesNoTask)
{
    // A small, well-formed message, so the only thing that can stop it is the allocation failure.
    const ComPtr<FakeMailDrop> drop(new FakeMailDrop(
        {{L"Budget.msg", OutlookBytes(L"Budget", L"Figures attached."), FakeMailDrop::Medium::Storage}}));
    const std::vector<int> before = TaskIds();
    {
        // Allocations fail only on threads other than this one while the scope lives. The parse
        // runs on such a thread, so the window thread can still answer the drop.
        const OtherThreadsOutOfMemory outOfMemory;
        // The drop itself still succeeds with copy, because the files are only read here and the
        // parse comes later.
        EXPECT_EQ(DropOnList(drop.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    }
    // The scope has closed by now. The notice comes from a posted message, so it is waited for.
    ASSERT_TRUE(WaitFor([&] { return !prompts.errors.empty(); }));
    ASSERT_EQ(prompts.errors.size(), 1u);
    // This is the wording AddMailTasks gives a std::bad_alloc. The failure therefore has to reach
    // it as that exception from RunPumpingMessages.
    EXPECT_EQ(prompts.errors[0], L"The dropped mail needs more memory than there is; no task was made.");
    EXPECT_TRUE(TaskIdsAddedSince(before).empty());
}

namespace {

// A mail program's drop that posts a message to a window of this thread as
// its files are fetched, and notes how many tasks the plan held when that
// message was answered: before the messages became tasks if the thread
// answered while it parsed them.
class CountingProbe : public CWindowImpl<CountingProbe> {
public:
    // A private message number above WM_APP, so no system message is taken for it.
    static constexpr UINT kAsk = WM_APP + 7;

    BEGIN_MESSAGE_MAP(CountingProbe)
        ON_MESSAGE(kAsk, OnAsk)
    END_MESSAGE_MAP()

    std::function<size_t()> count;
    // Empty until the probe has been asked; the value is the task count at the moment the message
    // was handled.
    std::optional<size_t> counted;

private:
    // Runs only when this thread pumps messages. The count therefore shows how far the drop had
    // got when the thread was next free to answer.
    LRESULT OnAsk(UINT, WPARAM, LPARAM, bool&)
    {
        counted = count();
        return 0;
    }
};

// Wraps the mail drop and passes every request through. Each GetData asking for one file's
// contents posts a question to the probe.
class PostingDrop final : public CReadOnlyDataObject {
public:
    PostingDrop(IDataObject* inner, HWND probe) : m_inner(inner), m_probe(probe) {}

    // Answers only for IUnknown and IDataObject; any other interface clears the out pointer and is
    // refused.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IDataObject) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    // The count starts at zero, so the first holder's AddRef makes it one.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The Release that brings the count to zero deletes the object. The returned value is read
        // from the local, since the member is gone by then.
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        // A non-negative lindex asks for the contents of one of the dropped files. That request is
        // where the post happens, while the mail is being fetched.
        if (format && format->lindex >= 0)
            ::PostMessageW(m_probe, CountingProbe::kAsk, 0, 0);
        return m_inner->GetData(format, medium);
    }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override { return m_inner->QueryGetData(format); }

private:
    // Private, so the object can only be destroyed by the last Release.
    ~PostingDrop() = default;
    ULONG m_references = 0;
    // Holds the mail drop for as long as this wrapper lives.
    ComPtr<IDataObject> m_inner;
    HWND m_probe;
};

} // namespace

// Megabytes of mail are parsed beside the window's thread, which answers meanwhile.
TEST_F(TaskListDropTest, TheWindowAnswersWhileADroppedMailIsParsed)
{
    CountingProbe probe;
    // A message-only window: it never shows, yet it gets messages posted to it on this thread.
    ASSERT_TRUE(probe.Create({.parent = HWND_MESSAGE, .style = 0}));
    probe.count = [&] { return TaskIds().size(); };
    std::string eml = "From: ann@example.com\r\nSubject: Server log\r\n\r\n";
    // An 8 MiB body, large enough that the parse takes a while and the thread pumps during it.
    eml.append(8 * 1024 * 1024, 'x');
    const ComPtr<FakeMailDrop> mail(new FakeMailDrop({{L"Server log.eml", eml}}));
    const ComPtr<IDataObject> drop(new PostingDrop(mail.Get(), probe));
    const size_t before = TaskIds().size();

    // The question is posted during the drop, while the files are fetched, and the answer comes
    // later.
    EXPECT_EQ(DropOnList(drop.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(WaitFor([&] { return probe.counted.has_value(); }));
    // Equal to before means the probe ran while the message was still being parsed, before its
    // task was added. The window therefore answered during the parse.
    EXPECT_EQ(*probe.counted, before) << "answered only once the task was made";
    EXPECT_EQ(TaskIds().size(), before + 1);
    // Destroyed while the probe object still exists, so no message arrives for a window that is
    // gone.
    probe.DestroyWindow();
}

// The mail program's drag ends once the files are read; the messages are
// parsed after it under the busy window, whose Cancel adds nothing and leaves
// the plan unmarked.
TEST_F(TaskListDropTest, TheDropEndsBeforeTheParseWhichRunsUnderTheBusyWindowAndCancelAddsNothing)
{
    BusyWindowProbe probe;
    ASSERT_TRUE(probe.Create({.parent = HWND_MESSAGE, .style = 0}));
    // The frame is given as the owner, so the probe looks at the busy window this list opens over
    // it.
    probe.owner = frame.m_hWnd;
    probe.shotName = L"task-list-mail-busy";
    std::string eml = "From: ann@example.com\r\nSubject: Server log\r\n\r\n";
    eml.append(8 * 1024 * 1024, 'x');
    // Three messages of 8 MiB each, so the busy window stays up long enough for the probe to reach
    // it.
    const ComPtr<FakeMailDrop> mail(new FakeMailDrop({{L"one.eml", eml}, {L"two.eml", eml}, {L"three.eml", eml}}));
    // The plan starts unmarked, so IsModified shows afterwards whether any task was added.
    document.SetModified(0);
    const size_t before = TaskIds().size();

    // The first pass cancels and the second lets the parse finish, both on the same plan.
    for (const bool cancel : {true, false}) {
        EXPECT_EQ(DragLoopOnList(mail.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
        // The loop has returned, yet no task exists and the mail is still waiting: the parse has
        // not begun.
        EXPECT_EQ(TaskIds().size(), before) << "the drop ended before the parse";
        EXPECT_TRUE(view.IsDroppedMailWaiting());
        probe.busyShown = false;
        probe.pressEsc = cancel;
        ::PostMessageW(probe, BusyWindowProbe::kAsk, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return !view.IsDroppedMailWaiting(); }, 30000));
        EXPECT_TRUE(probe.busyShown) << "cancel " << cancel;
        // A cancelled parse adds nothing; a finished one adds one task per message, three.
        EXPECT_EQ(TaskIds().size(), cancel ? before : before + 3) << "cancel " << cancel;
        // The cancelled pass leaves the plan unmarked, because AddMailTasks returns on stopped
        // before touching the document.
        EXPECT_EQ(document.IsModified() != 0, !cancel) << "cancel " << cancel;
    }
    // Told once, of the texts the plan cut; nothing of the cancelled drop.
    ASSERT_TRUE(WaitFor([&] { return !prompts.errors.empty(); }));
    ASSERT_EQ(prompts.errors.size(), 1u);
    EXPECT_NE(prompts.errors[0].find(L"cut there"), EString::npos) << prompts.errors[0].c_str();
    probe.DestroyWindow();
}

// A dialog, a wait or another plan's open holds the plan: a mail from
// another program is refused meanwhile, while the plan entries the
// planner's own drag brings (a drag is such a scope too) still leave.
TEST_F(TaskListDropTest, AMailDroppedWhileOtherWorkHoldsThePlanIsRefusedAndTakenAfterIt)
{
    const std::string eml = ReadFileBytes(SourcePath(L"mail/testdata/meeting.eml"));
    const ComPtr<FakeMailDrop> mail(new FakeMailDrop({{L"meeting.eml", eml}}));
    // A task and a one-hour plan entry from nine to ten on kMonday, for the list's own drag to
    // remove.
    const int task = AddTask(L"Pack");
    TaskPlanEntry entry(task, kNineAm, kNineAm + 1.0 / 24, L"", L"Pack", 0, 0);
    ASSERT_TRUE(document.AddPlanEntry(kMonday, entry));
    const std::vector<int> before = TaskIds();
    {
        // While this scope lives, IsPlanHeldByOtherWork is true.
        const ModalScope held;
        // Refused, because the mail comes from another program and the plan is held.
        EXPECT_FALSE(view.CanAcceptData(mail.Get()));
        // The loop gets no drop, so the mail is never queued and no notice follows.
        EXPECT_EQ(DropOnList(mail.Get()), static_cast<DWORD>(DROPEFFECT_NONE));
        // Accepted even though the plan is held: the program's own record is recognised before the
        // hold is checked.
        EXPECT_TRUE(view.OnDrop(DragOf(PelquornDragData::kPlanEntries, {entry.GetId()}).Get(), 10, 10,
                                DROPEFFECT_MOVE));
    }
    // The mail refused inside the scope made no task, and it is not taken up later either.
    EXPECT_EQ(TaskIds(), before);
    EXPECT_TRUE(prompts.errors.empty());
    TaskPlanEntry stored;
    EXPECT_FALSE(document.GetPlanEntry(entry.GetId(), stored));

    // Once the scope has closed, the same mail is accepted and makes its single task.
    EXPECT_EQ(DropOnList(mail.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(TaskIdsAddedSince(before).size(), 1u);
}

TEST_F(TaskListDropTest, MessagesThatCannotBeReadAreLeftOutAndNamedOnceAfterTheOthersBecomeTasks)
{
    const std::string eml = ReadFileBytes(SourcePath(L"mail/testdata/meeting.eml"));
    // Three files that cannot be read are mixed with two good messages: an empty file, garbage
    // bytes, and one whose contents the source refuses.
    const ComPtr<FakeMailDrop> drop(new FakeMailDrop({
        {L"empty.eml", ""},
        {L"meeting.eml", eml},
        {L"broken.msg", "garbage"},
        {L"gone.eml", eml, FakeMailDrop::Medium::Refused},
        {L"Budget.msg", OutlookBytes(L"Budget", L"Figures attached.")},
    }));
    const std::vector<int> before = TaskIds();

    EXPECT_EQ(DragLoopOnList(drop.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    // Right after the loop returns, no prompt has appeared yet: the files are parsed, and their
    // notice posted, only later.
    EXPECT_TRUE(prompts.errors.empty()) << "the message box waits until the drop is over";
    ASSERT_TRUE(WaitFor([&] { return !view.IsDroppedMailWaiting(); }));

    const std::vector<int> added = TaskIdsAddedSince(before);
    std::vector<EString> names;
    for (int id : added) {
        TaskCard task;
        ASSERT_TRUE(document.GetTask(id, task, false));
        names.push_back(task.GetName());
        EXPECT_GE(view.FindRow(id), 0) << "the list shows the new task";
    }
    // The good messages become tasks in drop order, and the unreadable ones between them are
    // skipped.
    EXPECT_EQ(names, (std::vector<EString>{L"Caf\xE9 planning", L"Budget"}));
    std::vector<int> selected = SelectedIds();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, added);
    ::UpdateWindow(frame.m_hWnd);
    EXPECT_FALSE(SaveWindowScreenshot(frame.m_hWnd, L"task-list-mail-left-out").IsEmpty());
    ASSERT_TRUE(WaitFor([&] { return !prompts.errors.empty(); }));
    // AddMailTasks shows one notice built from everything left out, never one notice per file.
    ASSERT_EQ(prompts.errors.size(), 1u) << "one message for all the files left out";
    for (const wchar_t* name : {L"\"empty.eml\"", L"\"broken.msg\"", L"\"gone.eml\""})
        EXPECT_NE(prompts.errors[0].find(name), EString::npos) << prompts.errors[0].c_str();
    // Files that became tasks are not named in the notice.
    EXPECT_EQ(prompts.errors[0].find(L"meeting.eml"), EString::npos) << prompts.errors[0].c_str();
    EXPECT_EQ(prompts.errors[0].find(L"Budget.msg"), EString::npos) << prompts.errors[0].c_str();

    // A drop of nothing but unreadable messages adds nothing and says so
    // (it is taken: the messages are read only once the drop is over).
    const ComPtr<FakeMailDrop> broken(new FakeMailDrop({{L"broken.msg", "garbage"}}));
    const std::vector<int> after = TaskIds();
    // Copy, because TakeDroppedMail accepts the drop on the file extension alone. Finding that the
    // file cannot be read comes only with the parse.
    EXPECT_EQ(DropOnList(broken.Get()), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(TaskIds(), after);
    // The second notice names the single file that was left out.
    ASSERT_TRUE(WaitFor([&] { return prompts.errors.size() == 2; }));
    EXPECT_NE(prompts.errors[1].find(L"broken.msg"), EString::npos) << prompts.errors[1].c_str();
}

TEST_F(TaskListDropTest, PlanEntriesDroppedOnTheListLeaveThePlanWhateverTheEffect)
{
    const int task = AddTask(L"Pack");
    // RemoveDroppedPlanEntries ignores the effect, so a move and a copy should give the same
    // result.
    for (const DWORD effect : {DWORD(DROPEFFECT_MOVE), DWORD(DROPEFFECT_COPY)}) {
        TaskPlanEntry first(task, kNineAm, kNineAm + 1.0 / 24, L"", L"Pack", 0, 0);
        TaskPlanEntry second(task, kNineAm + 2.0 / 24, kNineAm + 3.0 / 24, L"", L"Pack", 0, 0);
        ASSERT_TRUE(document.AddPlanEntry(kMonday + 1, first));
        ASSERT_TRUE(document.AddPlanEntry(kMonday + 1, second));
        // Cleared so that only the codes sent by this drop are counted.
        observer.codes.clear();
        const ComPtr<CAtlDropSource> drag = DragOf(PelquornDragData::kPlanEntries, {first.GetId(), second.GetId()});

        // OnDrop is called directly here, so the system's loop plays no part in these checks.
        EXPECT_TRUE(view.CanAcceptData(drag.Get())) << effect;
        EXPECT_TRUE(view.OnDrop(drag.Get(), 10, 10, effect)) << effect;

        TaskPlanEntry stored;
        EXPECT_FALSE(document.GetPlanEntry(first.GetId(), stored)) << effect;
        EXPECT_FALSE(document.GetPlanEntry(second.GetId(), stored)) << effect;
        // One kTasksChanged per drop, however many entries it removes, because the view notifies
        // once after DeletePlanEntries.
        EXPECT_EQ(std::count(observer.codes.begin(), observer.codes.end(), NotifyCode::kTasksChanged), 1)
            << "every view hears it once";
    }
    // And once through the system's drag loop.
    TaskPlanEntry entry(task, kNineAm, kNineAm + 1.0 / 24, L"", L"Pack", 0, 0);
    ASSERT_TRUE(document.AddPlanEntry(kMonday + 2, entry));
    // Move, because OnlyCopies is false for the program's own record, so the loop is not limited
    // to a copy.
    EXPECT_EQ(DropOnList(DragOf(PelquornDragData::kPlanEntries, {entry.GetId()}).Get()),
              static_cast<DWORD>(DROPEFFECT_MOVE));
    TaskPlanEntry stored;
    EXPECT_FALSE(document.GetPlanEntry(entry.GetId(), stored));
}

TEST_F(TaskListDropTest, TasksCategoriesAndMalformedRecordsAreRefusedAndChangeNothing)
{
    const int task = AddTask(L"Keep");
    TaskPlanEntry entry(task, kNineAm, kNineAm + 1.0 / 24, L"", L"Keep", 0, 0);
    ASSERT_TRUE(document.AddPlanEntry(kMonday + 1, entry));
    document.Notify(nullptr, NotifyCode::kTasksChanged);
    const std::vector<int> tasks = TaskIds();
    // The first word of a record is its kind and the second its count, so a block shorter than two
    // words has no full header.
    const std::int32_t planEntries = PelquornDragData::kPlanEntries;
    const struct {
        const char* what;
        ComPtr<CAtlDropSource> drag;
    } cases[] = {
        {"tasks of the list itself", DragOf(PelquornDragData::kTasks, {task})},
        {"a category", DragOf(PelquornDragData::kCategory, {0})},
        {"a count past the block's end", DragOfBytes({planEntries, 1000, entry.GetId()}, 12)},
        {"a negative count", DragOfBytes({planEntries, -1, entry.GetId()}, 12)},
        {"a block shorter than its header", DragOfBytes({planEntries}, 4)},
        {"an empty block", DragOfBytes({}, 0)},
    };
    // Each case is tried three ways: the acceptance check, a direct drop and the system's loop.
    // None may remove the entry, add a task or show a prompt.
    for (const auto& c : cases) {
        EXPECT_FALSE(view.CanAcceptData(c.drag.Get())) << c.what;
        EXPECT_FALSE(view.OnDrop(c.drag.Get(), 10, 10, DROPEFFECT_MOVE)) << c.what;
        EXPECT_EQ(DropOnList(c.drag.Get()), static_cast<DWORD>(DROPEFFECT_NONE)) << c.what;
        TaskPlanEntry stored;
        EXPECT_TRUE(document.GetPlanEntry(entry.GetId(), stored)) << c.what;
        EXPECT_EQ(TaskIds(), tasks) << c.what;
    }
    // Null data is refused before any format is read.
    EXPECT_FALSE(view.CanAcceptData(nullptr));
    EXPECT_TRUE(prompts.errors.empty());
}

// A press on a row and a move with the button down: the list starts a drag
// of its selected tasks, which the system's loop runs once the control is
// done with the mouse.
TEST_F(TaskListDropTest, DraggingSelectedRowsOffersTheirIdsAsGlobalMemoryOnly)
{
    const int first = AddTask(L"Alpha");
    AddTask(L"Beta");
    const int third = AddTask(L"Gamma");
    document.Notify(nullptr, NotifyCode::kTasksChanged);
    // An index of -1 applies the state to every row, so all rows are cleared before the two chosen
    // ones are selected.
    ListView_SetItemState(view.m_hWnd, -1, 0, LVIS_SELECTED);
    view.SelectRow(view.FindRow(first));
    view.SelectRow(view.FindRow(third));
    RECT row = {};
    // The label rectangle of the third row, so the press lands on text the list treats as part of
    // the item.
    ASSERT_TRUE(ListView_GetItemRect(view.m_hWnd, view.FindRow(third), &row, LVIR_LABEL));
    const int x = row.left + 10;
    const int y = (row.top + row.bottom) / 2;
    // Posted rather than sent, so the list sees the press and the move in order when the loop
    // below dispatches them.
    view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, y + 30));
    // Only the mouse messages: the drag start stays in the queue to be looked at.
    for (MSG mouse = {}; ::PeekMessageW(&mouse, view.m_hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);)
        ::DispatchMessageW(&mouse);

    MSG posted = {};
    // The start message is taken off the queue, so the system's drag loop never runs in this test.
    ASSERT_TRUE(::PeekMessageW(&posted, view.m_hWnd, WM_PELQUORN_START_DRAG, WM_PELQUORN_START_DRAG, PM_REMOVE))
        << "no drag was started";
    // wParam carries the data object that PostDragStart posted.
    ASSERT_TRUE(posted.wParam);
    // The posted source has no reference of its own: this one frees it.
    const ComPtr<IDataObject> data(static_cast<IDataObject*>(reinterpret_cast<CAtlDropSource*>(posted.wParam)));
    // OnBeginDrag gives the list the focus before it starts the drag.
    EXPECT_EQ(::GetFocus(), view.m_hWnd);

    const CLIPFORMAT own = Clipboard::GetPrivateClipboardFormat();
    const struct {
        const char* what;
        CLIPFORMAT format;
        DWORD media;
        HRESULT answer;
    } cases[] = {
        {"global memory", own, TYMED_HGLOBAL, S_OK},
        {"any medium, global memory among them", own, TYMED_HGLOBAL | TYMED_ISTREAM, S_OK},
        {"a stream only", own, TYMED_ISTREAM, DV_E_TYMED},
        {"a file only", own, TYMED_FILE, DV_E_TYMED},
        {"text", CF_UNICODETEXT, TYMED_HGLOBAL, DV_E_FORMATETC},
    };
    // The source offers its record only in global memory. A request that allows other media as
    // well still gets global memory; a stream, a file or text is refused.
    for (const auto& c : cases) {
        FORMATETC format = {c.format, nullptr, DVASPECT_CONTENT, -1, c.media};
        EXPECT_EQ(data->QueryGetData(&format), c.answer) << c.what;
        STGMEDIUM medium = {};
        const HRESULT got = data->GetData(&format, &medium);
        EXPECT_EQ(got, c.answer) << c.what;
        if (got == S_OK) {
            // Each medium handed out is released, or its memory would stay allocated.
            EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL)) << c.what;
            ::ReleaseStgMedium(&medium);
        }
    }
    const PelquornDragData record = GetDragData(data.Get(), own);
    EXPECT_EQ(record.kind, PelquornDragData::kTasks);
    std::vector<std::int32_t> expected;
    for (int id : SelectedIds())
        expected.push_back(id);
    // The two selected rows, first and third, in row order, which is how GetSelectedTaskIds lists
    // them.
    EXPECT_EQ(record.ids, expected) << "the selected tasks in row order";
    EXPECT_EQ(expected.size(), 2u);
    // The button is released, so the list does not stay in a pressed state after the test.
    view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 30, y + 30));
}

// The list's own tasks dropped back onto it: refused, nothing moves.
TEST_F(TaskListDropTest, ADragOfTheListsTasksOntoItselfIsRefused)
{
    const int task = AddTask(L"Stay");
    document.Notify(nullptr, NotifyCode::kTasksChanged);
    view.SelectRow(view.FindRow(task));
    const POINT at = OnList(60, 40);
    ASSERT_TRUE(::SetCursorPos(at.x, at.y));
    // Posts a drag of the one task onto the list it came from, and the peek below checks that it
    // is queued.
    ASSERT_TRUE(PostDragStart(view.m_hWnd, PelquornDragData(PelquornDragData::kTasks, {task})));
    MSG posted = {};
    ASSERT_TRUE(::PeekMessageW(&posted, view.m_hWnd, WM_PELQUORN_START_DRAG, WM_PELQUORN_START_DRAG, PM_NOREMOVE));
    const std::vector<int> before = TaskIds();

    // A sent start message with no source in wParam returns 0 and leaves the posted one waiting.
    EXPECT_EQ(view.SendViewMessage(WM_PELQUORN_START_DRAG, 0, 0), 0) << "a null source runs nothing";
    // The view runs the posted drag from its own message.
    ASSERT_TRUE(::PeekMessageW(&posted, view.m_hWnd, WM_PELQUORN_START_DRAG, WM_PELQUORN_START_DRAG, PM_REMOVE));
    ::DispatchMessageW(&posted);

    // Nothing was added or removed, and the task is still shown in the list.
    EXPECT_EQ(TaskIds(), before);
    EXPECT_GE(view.FindRow(task), 0);
}

TEST_F(TaskListDropTest, EachRowShowsThePictureOfItsTasksState)
{
    const struct {
        const wchar_t* name;
        int status;
        bool recurring;
        // Image 0 is new, 1 in progress, 2 completed and 3 recurring; a recurring task shows 3
        // whatever its status.
        int image;
    } cases[] = {
        {L"New task", TaskCard::kNew, false, 0},
        {L"Task in progress", TaskCard::kInProgress, false, 1},
        {L"Completed task", TaskCard::kCompleted, false, 2},
        {L"Recurring new task", TaskCard::kNew, true, 3},
        // A completed task keeps no recurrence.
        {L"Recurring task in progress", TaskCard::kInProgress, true, 3},
    };
    std::vector<int> ids;
    for (const auto& c : cases) {
        ids.push_back(AddTask(c.name, c.status));
        if (c.recurring)
            document.SetRecurrence(RecurrenceInfo(), ids.back());
    }
    // The list is refilled so the rows show the new tasks and their recurrence.
    document.Notify(nullptr, NotifyCode::kTasksChanged);
    for (size_t i = 0; i < std::size(cases); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = view.FindRow(ids[i]);
        ASSERT_TRUE(ListView_GetItem(view.m_hWnd, &item)) << i;
        EXPECT_EQ(item.iImage, cases[i].image) << cases[i].status << (cases[i].recurring ? " recurring" : "");
    }
    // Every picture is the program's own, none a blank stand-in.
    const HIMAGELIST images = ListView_GetImageList(view.m_hWnd, LVSIL_SMALL);
    ASSERT_TRUE(images);
    // Six pictures: the four task states and the two drag pictures, for move and for copy.
    EXPECT_EQ(::ImageList_GetImageCount(images), 6);
    for (int id : {IDI_TASK_NEW, IDI_TASK_IN_PROGRESS, IDI_TASK_COMPLETED, IDI_TASK_RECURRING, IDI_TASK_DRAG_MOVE,
                   IDI_TASK_DRAG_COPY}) {
        // Each icon must load from the resource module at 16 by 16, the small-icon size the list
        // uses.
        const HANDLE icon = ::LoadImageW(GetResourceModule(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, 0);
        EXPECT_TRUE(icon) << id;
        ::DestroyIcon(static_cast<HICON>(icon));
    }
    EXPECT_FALSE(SaveWindowScreenshot(frame.m_hWnd, L"task-list-icons").IsEmpty());
}
