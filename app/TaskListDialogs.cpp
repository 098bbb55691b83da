/*
 * Hands out the task list's dialogs: modal editors that work on a copy of the caller's values,
 * plus two modeless windows for a reminder and for time tracking. The modal editors write back
 * into the caller's arguments only when the user confirms with OK. The reminder and tracking
 * windows are created on the first show with the given view as parent and are then reused. Each
 * show hands the window a new action sink, pushes the values into its controls, and then shows it.
 * The destructor destroys whichever of the two windows exists.
 */
#include "app/TaskListDialogs.h"

#include <algorithm>

#include "dialogs/ManyTasksDialog.h"
#include "dialogs/RecurrenceDialog.h"
#include "dialogs/ReminderSettingsDialog.h"
#include "dialogs/TaskDialog.h"
#include "foundation/AppWindow.h"
#include "views/common/BrowseForCategoryDialog.h"

TaskListDialogs::~TaskListDialogs()
{
    // Either window exists only once a show has created it, so it may never have been made.
    if (m_reminder.IsWindow())
        m_reminder.DestroyWindow();
    if (m_tracking.IsWindow())
        m_tracking.DestroyWindow();
}

bool TaskListDialogs::EditTask(HWND parent, bool newTask, ICategoryReader& document, TaskDialogFields& fields)
{
    CTaskDialog dialog(newTask ? 0 : 1);
    dialog.fields = fields;
    dialog.document = &document;
    // The dialog gets the category browser and the reminder editor as callbacks, so it can open
    // them itself.
    dialog.browseCategory = BrowseForCategory;
    dialog.editReminder = EditReminder;
    // Cancelling leaves the caller's fields as they were; the edited copy is kept only on IDOK.
    if (dialog.DoModal(parent) != IDOK)
        return false;
    fields = dialog.fields;
    return true;
}

bool TaskListDialogs::EditManyTasks(HWND parent, int& importance, double& deadline)
{
    CManyTasksDialog dialog;
    dialog.importance = importance;
    dialog.deadline = deadline;
    if (dialog.DoModal(parent) != IDOK)
        return false;
    importance = dialog.importance;
    deadline = dialog.deadline;
    return true;
}

// The parent window goes unused; the recurrence editor is given only the record.
bool TaskListDialogs::EditRecurrence(HWND, RecurrenceInfo& recurrence)
{
    return ::EditRecurrence(recurrence);
}

bool TaskListDialogs::ConfirmDelete(const EString& question)
{
    return AppMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TaskListDialogs::ShowReminder(HWND view, IReminderAction& sink, const EString& taskName, int taskId,
                                   int snoozeMinutes)
{
    // A failed creation drops this reminder silently, and a later call tries to create the window
    // again.
    if (!m_reminder.IsWindow() && !m_reminder.Create(view))
        return;
    // The sink is replaced on each show, so the latest caller gets the user's actions.
    m_reminder.SetActionSink(&sink);
    m_reminder.taskName = taskName;
    m_reminder.taskId = taskId;
    // The minutes kept from the last snooze may come from a setting edited by
    // hand: the alert offers them only within the minutes it takes.
    m_reminder.minutes = static_cast<unsigned>(std::clamp(snoozeMinutes, 1, kMaxSnoozeMinutes));
    // Pushes the name, id and minutes into the controls before the window appears.
    m_reminder.DoDataExchange(false);
    m_reminder.ShowWindow(SW_SHOW);
}

void TaskListDialogs::HideReminder()
{
    if (m_reminder.IsWindow())
        m_reminder.ShowWindow(SW_HIDE);
}

int TaskListDialogs::GetReminderSnoozeMinutes()
{
    // Reads the member as it stands; unlike the tracking name, it is not refreshed from the
    // controls here.
    return static_cast<int>(m_reminder.minutes);
}

void TaskListDialogs::ShowTracking(HWND view, ITrackingAction& sink, const EString& taskName, int taskId,
                                   bool resume)
{
    if (!m_tracking.IsWindow() && !m_tracking.Create(view))
        return;
    m_tracking.SetActionSink(&sink);
    m_tracking.taskName = taskName;
    m_tracking.taskId = taskId;
    // Pushes the name and id into the controls before tracking is shown.
    m_tracking.DoDataExchange(false);
    m_tracking.ShowTracking(resume);
}

void TaskListDialogs::StopTrackingWindow()
{
    if (m_tracking.IsWindow())
        m_tracking.StopTracking();
}

EString TaskListDialogs::GetTrackingTaskName()
{
    // While the window shows, the name is what its field holds now: a stop
    // by the menu reads it before the window is hidden.
    if (m_tracking.IsWindow() && m_tracking.IsWindowVisible())
        m_tracking.DoDataExchange(true);
    return m_tracking.taskName;
}

int TaskListDialogs::GetTrackingTaskId()
{
    // The id is not read back from the window; it is the one given at the last show.
    return m_tracking.taskId;
}
