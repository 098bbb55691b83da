// The task list's drag and drop: its selected tasks dragged out, plan entries and mail dropped in.
#include "views/tasks/PelquornView.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <new>

#include "dialogs/BusyWindow.h"
#include "dialogs/TranslatedOrKey.h"
#include "document/Clipboard.h"
#include "document/PelquornDragData.h"
#include "document/TextCutNotice.h"
#include "foundation/AppWindow.h"
#include "foundation/CTFile.h"
#include "foundation/Clock.h"
#include "foundation/ComError.h"
#include "foundation/ModalScope.h"
#include "foundation/StepTimer.h"
#include "foundation/WaitPumpingMessages.h"
#include "mail/DroppedFiles.h"
#include "mail/ExternalTaskLoader.h"
#include "views/common/DragStart.h"

namespace {

// What a dropped mail message becomes besides its subject and text.
constexpr double kMailTaskEstimation = 2;
constexpr int kMailTaskImportance = 1;

// The program's own record when the data object carries one; false when it
// carries none or a malformed one.
bool ReadOwnDrag(IDataObject* dataObject, PelquornDragData& record)
{
    try {
        record = GetDragData(dataObject, Clipboard::GetPrivateClipboardFormat());
        return true;
    } catch (const ComError&) {
        return false;
    }
}

// A dialog, a wait (a mail being parsed, a report, a find) or another plan
// being opened holds the plan: a mail from another program is refused
// meanwhile rather than added to a plan that work is on, or that is going.
// The list's own drags run inside such a scope and are told apart before.
bool IsPlanHeldByOtherWork()
{
    return ModalScope::IsActive();
}

// A message's subject and text as a task keeps them, cut where they are longer.
void FitMailTexts(SimpleTask& message, TextCuts& cuts)
{
    EString name = message.GetName();
    EString text = message.GetText();
    cuts.FitTask(name, text);
    message = SimpleTask(std::move(name), std::move(text));
}

} // namespace

void CPelquornView::OnBeginDrag()
{
    SetFocus();
    const std::vector<int> selected = GetSelectedTaskIds();
    if (selected.empty())
        return;
    // The drag runs once the control is done with its own begin-drag handling.
    PostDragStart(m_hWnd, PelquornDragData(PelquornDragData::kTasks, {selected.begin(), selected.end()}));
}

void CPelquornView::ShowDropErrorLater(const ComError& error)
{
    m_dropError = error;
    PostMessage(WM_VIEW_SHOW_DROP_ERROR, 0, 0);
}

LRESULT CPelquornView::OnShowDropError(UINT, WPARAM, LPARAM, bool&)
{
    if (m_dropError && GetDocument())
        GetDocument()->ReportError(*m_dropError);
    m_dropError.reset();
    return 0;
}

bool CPelquornView::CanAcceptData(IDataObject* dataObject)
{
    if (!dataObject)
        return false;
    PelquornDragData record;
    if (ReadOwnDrag(dataObject, record) && record.kind == PelquornDragData::kPlanEntries)
        return true;
    if (IsPlanHeldByOtherWork())
        return false;
    try {
        return CanLoadExternalTasks(dataObject);
    } catch (const ComError&) {
        return false;
    }
}

bool CPelquornView::OnlyCopies(IDataObject* dataObject)
{
    PelquornDragData record;
    return dataObject && !ReadOwnDrag(dataObject, record);
}

bool CPelquornView::OnDrop(IDataObject* dataObject, int, int, DWORD)
{
    if (!dataObject || !GetDocument())
        return false;
    PelquornDragData record;
    if (ReadOwnDrag(dataObject, record)) {
        if (record.kind != PelquornDragData::kPlanEntries)
            return false;
        RemoveDroppedPlanEntries(record.ids);
        return true;
    }
    return !IsPlanHeldByOtherWork() && TakeDroppedMail(dataObject);
}

void CPelquornView::RemoveDroppedPlanEntries(const std::vector<std::int32_t>& ids)
{
    GetDocument()->DeletePlanEntries({ids.begin(), ids.end()});
    NotifyDocument(nullptr, NotifyCode::kTasksChanged);
}

bool CPelquornView::TakeDroppedMail(IDataObject* dataObject)
{
    const StepTimer reading(L"mail-read", StepTimer::kWhenSlow);
    std::vector<DroppedFile> files;
    try {
        ReadDroppedFiles(dataObject, files);
    } catch (const ComError& error) {
        // A drop whose list of files is damaged adds nothing; the user learns why.
        ShowDropErrorLater(error);
        return false;
    }
    const bool anyMessage = std::any_of(files.begin(), files.end(), [](const DroppedFile& file) {
        return FileHasExtension(file.name, L"msg") || FileHasExtension(file.name, L"eml");
    });
    if (!anyMessage)
        return false;
    // The mail program waits in its drag until the drop returns: the
    // messages are parsed once it is over, by a command of the list's own.
    m_droppedMail.push_back(std::move(files));
    PostMessage(WM_COMMAND, MAKEWPARAM(ID_TASK_LIST_ADD_DROPPED_MAIL, 0), 0);
    return true;
}

LRESULT CPelquornView::OnAddDroppedMail(WORD, WORD, HWND, bool&)
{
    if (m_droppedMail.empty())
        return 0;
    const std::vector<DroppedFile> files = std::move(m_droppedMail.front());
    m_droppedMail.pop_front();
    AddMailTasks(files);
    return 0;
}

void CPelquornView::AddMailTasks(const std::vector<DroppedFile>& files)
{
    const StepTimer timing(L"mail-drop", StepTimer::kWhenSlow);
    std::vector<SimpleTask> messages;
    EString leftOut;
    TextCuts cuts;
    std::atomic<bool> stopped{false};
    try {
        // Megabytes of mail take a while to parse and cut: the window answers
        // meanwhile and the user may stop it, which adds nothing. The
        // subjects and texts are held to what the plan keeps; the user learns
        // which files were left out and what was cut.
        const StepTimer parsing(L"mail-parse", StepTimer::kWhenSlow);
        const CBusyWindow busy(GetMainWindow(), TranslatedOrKey(L"Reading the dropped mail..."),
                               [&] { stopped = true; });
        RunPumpingMessages([&] {
            LoadExternalTasks(files, messages, leftOut, stopped);
            for (SimpleTask& message : messages)
                FitMailTexts(message, cuts);
        });
    } catch (const ComError& error) {
        ShowDropErrorLater(error);
        return;
    } catch (const std::bad_alloc&) {
        ShowDropErrorLater(ComError(E_OUTOFMEMORY, L"The dropped mail needs more memory than there is; no task was made."));
        return;
    } catch (const std::exception& error) {
        const EString what = AnsiToWide(error.what(), std::strlen(error.what()));
        ShowDropErrorLater(ComError(E_FAIL, L"The dropped mail could not be read (" + what + L"); no task was made."));
        return;
    }
    if (stopped)
        return;
    ITaskListDocument* document = GetDocument();
    if (!document)
        return;
    std::vector<int> added;
    const StepTimer adding(L"mail-tasks-add", StepTimer::kWhenSlow);
    for (const SimpleTask& message : messages) {
        TaskCard task(message.GetName(), message.GetText(), kMailTaskEstimation, Clock::Now(), kMailTaskImportance,
                      TaskCard::kNew, 0, 0, -1);
        if (document->AddTask(task))
            added.push_back(task.GetId());
    }
    EString notice = leftOut;
    if (cuts.Any())
        notice += (notice.empty() ? L"" : L"\r\n") + TextCutNotice(cuts);
    if (!notice.empty())
        ShowDropErrorLater(ComError(HRESULT_FROM_WIN32(ERROR_INVALID_DATA), notice));
    if (messages.empty())
        return;
    // The refill that every view hears restores this selection in the list.
    document->SetSelectedTaskIds(added);
    NotifyDocument(nullptr, NotifyCode::kAll);
}
