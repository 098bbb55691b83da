// The task list's commands and their enabled and check rules.
#include "views/tasks/PelquornView.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "dialogs/TranslatedOrKey.h"
#include "document/Clipboard.h"
#include "foundation/Language.h"
#include "views/common/ListHandler.h"
#include "winlib/RedrawSuspension.h"

namespace {

// The states pushed to the frame, in this order.
constexpr int kPushedCommands[] = {
    ID_TASK_DELETE,
    ID_TASK_RECURRING,
    ID_TASK_PRIORITY_URGENT_AND_IMPORTANT,
    ID_TASK_PRIORITY_IMPORTANT,
    ID_TASK_PRIORITY_URGENT,
    ID_TASK_PRIORITY_FUTURE,
    ID_EDIT_CUT,
    ID_EDIT_PASTE,
    ID_LOCATE_SCHEDULE,
    ID_LOCATE_CATEGORY,
    ID_ADJUST_START_TIME,
    ID_ADJUST_STOP_TIME,
    ID_TRACK_TIME,
    ID_TASK_EDIT,
    ID_TASK_ADD,
    ID_TASK_SPLIT,
    ID_TASK_COMPLETE,
    ID_EDIT_COPY,
    ID_TASK_REBASE_ESTIMATE,
    ID_TASK_ADD_SUBTASK,
};

// Maps the four priority commands to importances 0 to 3, urgent-and-important being 0; any other
// id also gives 3, the same as future. For example, ID_TASK_PRIORITY_URGENT gives 2.
int ImportanceOf(WORD commandId)
{
    switch (commandId) {
    case ID_TASK_PRIORITY_URGENT_AND_IMPORTANT: return 0;
    case ID_TASK_PRIORITY_IMPORTANT: return 1;
    case ID_TASK_PRIORITY_URGENT: return 2;
    default: return 3;
    }
}

// The selected tasks as the plan holds them, with their recurrence mark; one
// gone meanwhile is left out.
std::vector<TaskCard> SelectedTasks(ITaskListDocument& document, const std::vector<int>& ids)
{
    std::vector<TaskCard> tasks;
    tasks.reserve(ids.size());
    for (const int id : ids) {
        TaskCard task;
        // A task deleted since the selection was read is skipped, so the result can be shorter
        // than the ids.
        if (!document.GetTask(id, task))
            continue;
        // The recurrence mark travels with the card, so RefreshRows can pass it on without asking
        // the document again.
        task.SetHasRecurrence(document.HasRecurrence(id));
        tasks.push_back(std::move(task));
    }
    return tasks;
}

// The rows of the changed tasks, found in one walk over the list: a search
// per task would walk the list once for each.
void RefreshRows(CPelquornView& view, const std::vector<TaskCard>& tasks)
{
    // Keyed by task id; emplace keeps the first card when the same id comes twice.
    std::unordered_map<int, const TaskCard*> changed;
    for (const TaskCard& task : tasks)
        changed.emplace(task.GetId(), &task);
    // The walk ends once every changed task has found its row. For example, with changed tasks at
    // rows 0, 4 and 7 of 50, it stops after row 7. Tasks that are not listed stay in the map and
    // are ignored.
    for (int row = 0, count = view.GetRowCount(); row < count && !changed.empty(); ++row) {
        const TaskCard* shown = view.GetRowTask(row);
        // A null row is treated like an unchanged task.
        const auto found = shown ? changed.find(shown->GetId()) : changed.end();
        if (found == changed.end())
            continue;
        view.RefreshRow(row, *found->second, found->second->HasRecurrence());
        changed.erase(found);
    }
}

} // namespace

bool CPelquornView::IsCommandEnabled(int commandId)
{
    // Read once; only the start-time and stop-time rules use it.
    const bool tracking = GetDocument() && GetDocument()->IsTracking();
    switch (commandId) {
    case ID_TASK_ADD:
    case ID_EDIT_SELECT_ALL:
    case ID_TRACK_NOW_NAME_LATER:
        return true;
    case ID_EDIT_PASTE:
        // Paste depends only on the clipboard, not on the selection.
        return Clipboard::IsPrivateFormatOnClipboard();
    case ID_ADJUST_STOP_TIME:
        return tracking;
    case ID_ADJUST_START_TIME:
        // The start time is adjusted for one selected task, and only while nothing is being
        // tracked.
        return OneSelected() && !tracking;
    case ID_TASK_RECURRING:
    case ID_LOCATE_SCHEDULE:
    case ID_LOCATE_CATEGORY:
    case ID_TRACK_TIME:
    case ID_TASK_SPLIT:
    case ID_TASK_ADD_SUBTASK:
        return OneSelected();
    case ID_TASK_COMPLETE: {
        // Complete also needs the first selected row's task to still be in the plan; a negative id
        // or a task deleted meanwhile disables it.
        const TaskCard* row = GetRowTask(GetFirstSelected());
        TaskCard task;
        return OneSelected() && row && row->GetId() >= 0 && GetDocument() &&
               GetDocument()->GetTask(row->GetId(), task, false);
    }
    default:
        // Delete, the importances, Cut, Copy, Edit, RebaseEstimate.
        return AnySelected();
    }
}

bool CPelquornView::IsCommandChecked(int commandId)
{
    const TaskCard* row = GetRowTask(GetFirstSelected());
    switch (commandId) {
    case ID_TASK_RECURRING:
        return OneSelected() && row && IsRecurring(row->GetId());
    case ID_TRACK_TIME:
        return GetDocument() && GetDocument()->IsTracking();
    case ID_TASK_COMPLETE: {
        TaskCard task;
        // Unlike Recurring, this mark follows the first selected task even when several are
        // selected.
        return row && GetDocument() && GetDocument()->GetTask(row->GetId(), task, false) && task.IsCompleted();
    }
    default:
        return false;
    }
}

void CPelquornView::UpdateCommandUI(bool active)
{
    // Each command in kPushedCommands is sent in table order. When the view is inactive, the &&
    // stops the rules from being asked, and every command is sent disabled and unchecked.
    for (int command : kPushedCommands)
        SendCommandState(active, command, active && IsCommandEnabled(command),
                         active && IsCommandChecked(command));
}

// Accelerators reach the handlers whatever a toolbar shows: each handler
// asks its own rule first.
#define RETURN_UNLESS_ENABLED(id)                                                                                  \
    if (!GetDocument() || !IsCommandEnabled(id))                                                                   \
        return 0;

LRESULT CPelquornView::OnAdd(WORD, WORD, HWND, bool&)
{
    // The macro also returns when there is no document, so the body below may use the document
    // freely.
    RETURN_UNLESS_ENABLED(ID_TASK_ADD)
    AddTasks({}, {});
    return 0;
}

void CPelquornView::AddTasks(const EString& name, const EString& description)
{
    ITaskListDocument& document = *GetDocument();
    TaskDialogFields fields;
    // Each pass starts from fresh fields, with the same preset name and description and the
    // current deadline and category.
    do {
        fields = TaskDialogFields{};
        fields.name = name;
        fields.description = description;
        fields.deadline = document.GetDefaultDeadline();
        fields.categoryId = document.GetCurrentCategoryId();
        // A cancel ends the loop.
        if (!m_dialogs->EditTask(::GetActiveWindow(), true, document, fields))
            break;
        // The tree shows the category the task goes to; its choice makes it current.
        if (fields.categoryId != document.GetCurrentCategoryId()) {
            // The category tree is asked first; when there is none, or it refuses, the document's
            // current category is set directly.
            if (!m_links || !m_links->SelectCategory(fields.categoryId))
                document.SetCurrentCategoryId(fields.categoryId);
        }
        TaskCard task(fields.name, fields.description, fields.estimation, fields.deadline, fields.importance, 0, 0, 0,
                      -1);
        // In a do-while, continue still tests fields.addAnother, so a failed add reopens the
        // dialog only when "add another" was chosen.
        if (!document.AddTask(task))
            continue;
        if (fields.hasRecurrence)
            document.SetRecurrence(fields.recurrence, task.GetId());
        else
            NotifyDocument(nullptr, NotifyCode::kTasksChanged);
        if (fields.hasReminder) {
            // The reminder is given the id the task holds after AddTask, so it belongs to the new
            // task.
            fields.reminder.SetId(task.GetId());
            document.AddReminder(fields.reminder);
        }
        // Clearing first leaves only the new task selected. If FindRow gives -1 because the
        // filters do not list the task, nothing is selected. The scroll comes after Sort, because
        // sorting can move the row.
        SelectRow(-1);
        SelectRow(FindRow(task.GetId()));
        Sort();
        EnsureFirstSelectedVisible();
    } while (fields.addAnother);
    // The command states are pushed once, after the last task is added.
    RefreshCommandUI(true);
}

LRESULT CPelquornView::OnEdit(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_EDIT)
    if (GetSelectedCount() > 1)
        EditSelectedTasks();
    else if (const TaskCard* row = GetRowTask(GetFirstSelected()))
        EditTask(row->GetId());
    return 0;
}

void CPelquornView::EditTask(int taskId)
{
    ITaskListDocument* document = GetDocument();
    TaskCard task;
    if (!document || !document->GetTask(taskId, task))
        return;
    TaskDialogFields fields;
    fields.name = task.GetName();
    fields.description = task.GetDescription();
    fields.estimation = task.GetEstimation();
    // What the dialog showed is kept, so TakeEditedDeadline can compare it with what came back.
    const double shownDeadline = task.GetDeadline();
    fields.deadline = shownDeadline;
    fields.importance = task.GetImportance();
    fields.status = task.GetStatus();
    fields.categoryId = document->GetTaskCategory(taskId);
    fields.hasRecurrence = document->GetRecurrence(taskId, fields.recurrence);
    fields.hasReminder = document->GetReminder(taskId, fields.reminder);
    if (!m_dialogs->EditTask(::GetActiveWindow(), false, *document, fields))
        return;
    task.SetName(fields.name);
    task.SetDescription(fields.description);
    task.SetEstimation(fields.estimation);
    task.TakeEditedDeadline(shownDeadline, fields.deadline);
    task.SetImportance(fields.importance);
    task.SetStatus(fields.status);
    document->UpdateTask(task);
    // Recurrence and reminder follow the dialog's choices: one that was unchecked is deleted from
    // the document, not just left alone.
    if (fields.hasRecurrence) {
        fields.recurrence.SetId(taskId);
        document->SetRecurrence(fields.recurrence, taskId);
    } else {
        document->DeleteRecurrence(taskId);
    }
    if (fields.hasReminder) {
        fields.reminder.SetId(taskId);
        document->AddReminder(fields.reminder);
    } else {
        document->DeleteReminder(taskId);
    }
    // TellTaskEdited decides between refreshing the row in place and reading all rows again.
    TellTaskEdited(taskId);
}

void CPelquornView::EditSelectedTasks()
{
    ITaskListDocument& document = *GetDocument();
    // The dialog opens at importance 1 and the default deadline. Each selected task takes both
    // values the dialog returns.
    int importance = 1;
    const double shownDeadline = document.GetDefaultDeadline();
    double deadline = shownDeadline;
    if (!m_dialogs->EditManyTasks(::GetActiveWindow(), importance, deadline))
        return;
    // The selection is read after the dialog closes, so each task is updated from its current
    // state in the plan.
    std::vector<TaskCard> tasks = SelectedTasks(document, GetSelectedTaskIds());
    for (TaskCard& task : tasks) {
        task.SetImportance(importance);
        task.TakeEditedDeadline(shownDeadline, deadline);
    }
    document.UpdateTasks(tasks);
    RefreshRows(*this, tasks);
    NotifyDocument(this, NotifyCode::kAll);
}

LRESULT CPelquornView::OnDelete(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_DELETE)
    // The tasks go: a rename open on one ends first.
    EndRenameInPlace(true);
    const int count = GetSelectedCount();
    // The translation is text, never a format: its placeholder is replaced.
    EString question;
    if (count == 1) {
        const TaskCard* row = GetRowTask(GetFirstSelected());
        question = TranslatedOrKey(L"ConfirmDeleteTask");
        question.Replace(L"%s", row ? row->GetName().c_str() : L"");
    } else {
        question = TranslatedOrKey(L"ConfirmDeleteTaskMulti");
        question.Replace(L"%d", std::to_wstring(count).c_str());
    }
    if (m_dialogs->ConfirmDelete(question))
        DeleteSelectedTasks();
    return 0;
}

void CPelquornView::DeleteSelectedTasks()
{
    // The notice below sends kAll, so the other views read again whatever the deletion touched.
    GetDocument()->DeleteTasks(GetSelectedTaskIds());
    NotifyDocument(this, NotifyCode::kAll);
}

LRESULT CPelquornView::OnSplit(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_SPLIT)
    // The task becomes a category: a rename open on it ends first.
    EndRenameInPlace(true);
    if (const TaskCard* row = GetRowTask(GetFirstSelected())) {
        // A non-positive id means the task was not converted, and no notice is sent. Otherwise the
        // new category's id is sent as the notice code, as LocateTask does with a task's category.
        const int categoryId = GetDocument()->ConvertTaskToCategory(row->GetId());
        if (categoryId > 0)
            NotifyDocument(this, categoryId);
    }
    return 0;
}

LRESULT CPelquornView::OnAddSubtask(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_ADD_SUBTASK)
    bool handled = true;
    // OnSplit checks its own rule again; that rule, like this one, needs exactly one selected
    // task. The add dialog then opens with whatever category the document holds as current.
    OnSplit(0, ID_TASK_SPLIT, nullptr, handled);
    AddTasks({}, {});
    return 0;
}

LRESULT CPelquornView::OnComplete(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_COMPLETE)
    const int row = GetFirstSelected();
    TaskCard task;
    // The enabled rule has already required a non-null first row, so GetRowTask can be
    // dereferenced here.
    if (!GetDocument()->GetTask(GetRowTask(row)->GetId(), task))
        return 0;
    task.ToggleCompleted();
    GetDocument()->UpdateTask(task);
    // Only this row is repainted; the kAll notice tells the rest of the program.
    RefreshRow(row, task, IsRecurring(task.GetId()));
    NotifyDocument(nullptr, NotifyCode::kAll);
    return 0;
}

LRESULT CPelquornView::OnCopy(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_COPY)
    GetDocument()->CopyTasksToClipboard(m_hWnd);
    return 0;
}

LRESULT CPelquornView::OnCut(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_CUT)
    // The tasks go: a rename open on one ends first.
    EndRenameInPlace(true);
    // Only what the clipboard holds may leave the plan.
    if (GetDocument()->CopyTasksToClipboard(m_hWnd))
        DeleteSelectedTasks();
    return 0;
}

LRESULT CPelquornView::OnPaste(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_EDIT_PASTE)
    GetDocument()->PasteXml(Clipboard::GetPrivateClipboardText(m_hWnd));
    NotifyDocument(nullptr, NotifyCode::kAll);
    return 0;
}

LRESULT CPelquornView::OnLocateSchedule(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_LOCATE_SCHEDULE)
    GetDocument()->FindPlanEntries(GetRowTask(GetFirstSelected())->GetId(), -1);
    return 0;
}

LRESULT CPelquornView::OnLocateCategory(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_LOCATE_CATEGORY)
    NotifyDocument(this, GetDocument()->GetTaskCategory(GetRowTask(GetFirstSelected())->GetId()));
    return 0;
}

LRESULT CPelquornView::OnAdjustStartTime(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_ADJUST_START_TIME)
    ShowTrackingWindow(false);
    return 0;
}

LRESULT CPelquornView::OnAdjustStopTime(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_ADJUST_STOP_TIME)
    StopTrackingFromCommand();
    return 0;
}

LRESULT CPelquornView::OnTrackTime(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TRACK_TIME)
    if (GetDocument()->IsTracking())
        StopTrackingFromCommand();
    else
        ShowTrackingWindow(false);
    return 0;
}

LRESULT CPelquornView::OnSelectAll(WORD, WORD, HWND, bool&)
{
    // The control repaints each row it selects while it redraws.
    const CRedrawSuspension redraw(m_hWnd);
    ListHandler(m_hWnd).SelectAllRows();
    return 0;
}

LRESULT CPelquornView::OnImportance(WORD, WORD id, HWND, bool&)
{
    // The enabled rule is asked with the command's own id, which falls to the any-selected
    // default.
    RETURN_UNLESS_ENABLED(id)
    SetSelectedImportance(ImportanceOf(id));
    return 0;
}

void CPelquornView::SetSelectedImportance(int importance)
{
    std::vector<TaskCard> tasks = SelectedTasks(*GetDocument(), GetSelectedTaskIds());
    for (TaskCard& task : tasks)
        task.SetImportance(importance);
    GetDocument()->UpdateTasks(tasks);
    RefreshRows(*this, tasks);
    NotifyDocument(this, NotifyCode::kAll);
}

LRESULT CPelquornView::OnRebaseEstimate(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_REBASE_ESTIMATE)
    for (int id : GetSelectedTaskIds()) {
        // Each task is reset in the document, then its row is read again by id, wherever sorting
        // has put it.
        GetDocument()->ResetOriginalEstimation(id);
        RefreshTaskRow(id);
    }
    return 0;
}

LRESULT CPelquornView::OnRecurring(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TASK_RECURRING)
    const int taskId = GetRowTask(GetFirstSelected())->GetId();
    RecurrenceInfo recurrence;
    // A task without a recurrence opens the dialog with a default one.
    if (!GetDocument()->GetRecurrence(taskId, recurrence))
        recurrence = RecurrenceInfo();
    if (!m_dialogs->EditRecurrence(::GetActiveWindow(), recurrence))
        return 0;
    GetDocument()->SetRecurrence(recurrence, taskId);
    TaskCard task;
    // The row is looked up again by id; a task that is not listed just has its recurrence stored.
    // The row is refreshed as recurring because a recurrence was just set.
    if (const int row = FindRow(taskId); row >= 0 && GetDocument()->GetTask(taskId, task))
        RefreshRow(row, task, true);
    return 0;
}

LRESULT CPelquornView::OnTrackNowNameLater(WORD, WORD, HWND, bool&)
{
    RETURN_UNLESS_ENABLED(ID_TRACK_NOW_NAME_LATER)
    ITaskListDocument& document = *GetDocument();
    // A placeholder task with estimation 2 and importance 1, at the same constructor positions
    // AddTasks uses.
    TaskCard task(TranslatedOrKey(L"STrackNowNameLaterTitle"), {}, 2, document.GetDefaultDeadline(), 1, 0, 0, 0, -1);
    if (!document.AddTask(task))
        return 0;
    // ShowTrackingWindow takes its name and id from the document's selection, so the new task is
    // selected first.
    document.SetSelectedTaskIds({task.GetId()});
    ShowTrackingWindow(false);
    return 0;
}
