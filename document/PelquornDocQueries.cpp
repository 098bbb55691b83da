// CPelquornDoc: task selections, moves, estimations, the task summary, category completion and arranged deadlines.
#include "document/PelquornDoc.h"

#include <cmath>
#include <unordered_set>

#include "foundation/Clock.h"
#include "foundation/Options.h"

namespace {

// GetMaxTaskEstimation returns this when its read fails; the tests expect 8 for an unknown
// category.
constexpr double kMaxEstimationOnError = 8.0;
// GetTaskDateRange uses this many days after today when its read fails. For 2024-05-15, it ends on
// 2024-06-26.
constexpr double kDefaultRangeDays = 42.0;

} // namespace

// showErrors picks a read that reports failure to the user or one that fails quietly; either way
// the result is false. The task is read with its times.
bool CPelquornDoc::GetTask(int id, TaskCard& task, bool showErrors)
{
    auto read = [&] {
        GetDataManager().GetTaskWithTimes(id, task);
        return true;
    };
    return showErrors ? Guarded(false, read) : Silently(false, read);
}

void CPelquornDoc::UpdateTask(const TaskCard& task)
{
    TaskCard stored;
    // The stored task is probed quietly, and only a change from open to completed counts. A task
    // completed already asks nothing on a second update.
    const bool completes = GetTask(task.GetId(), stored, false) && !stored.IsCompleted() && task.IsCompleted();
    SetModified(1);
    const bool updated = Guarded(false, [&] {
        GetDataManager().UpdateTask(task);
        return true;
    });
    if (updated && completes)
        CheckCategoryCompletion(task.GetId());
}

void CPelquornDoc::UpdateTasks(const std::vector<TaskCard>& tasks)
{
    // An empty list returns before the document is marked modified.
    if (tasks.empty())
        return;
    std::vector<int> completing;
    SetModified(1);
    // Each task is read and updated in turn under GuardedEach, and the ones turning completed are
    // recorded for the category check.
    GuardedEach(tasks, [&](const TaskCard& task) {
        TaskCard stored;
        GetDataManager().GetTask(task.GetId(), stored);
        const bool completes = !stored.IsCompleted() && task.IsCompleted();
        GetDataManager().UpdateTask(task);
        if (completes)
            completing.push_back(task.GetId());
    });
    // A category is asked about once, after all of its tasks changed.
    std::unordered_set<int> asked;
    for (const int id : completing)
        if (asked.insert(GetTaskCategory(id)).second)
            CheckCategoryCompletion(id);
}

void CPelquornDoc::DeleteTasks(const std::vector<int>& ids)
{
    // An empty list leaves the document unmodified.
    if (ids.empty())
        return;
    SetModified(1);
    GuardedEach(ids, [&](int id) { GetDataManager().DeleteTask(id); });
}

void CPelquornDoc::SelectTasks(std::vector<TaskCard>& tasks, bool useStatusFilter, bool useDeadlineFilter)
{
    // Only a list that was empty before and read without failure stands for the whole selection in
    // the summary.
    const bool fresh = tasks.empty();
    const bool read = Guarded(false, [&] {
        GetDataManager().SelectTasks(m_currentCategoryId, tasks, MakeFilter(useStatusFilter, useDeadlineFilter),
                                     m_transparentCategories != 0, m_lowPriorityTasks != 0, true);
        return true;
    });
    // Only a selection under both filters matches the summary's filter, so only that one can
    // summarize.
    if (useStatusFilter && useDeadlineFilter)
        SummarizeSelection(tasks, fresh && read);
}

void CPelquornDoc::SelectListedTasks(std::vector<TaskCard>& tasks)
{
    const bool fresh = tasks.empty();
    const bool read = Guarded(false, [&] {
        GetDataManager().SelectTasksWithoutDescriptions(m_currentCategoryId, tasks, MakeFilter(true, true),
                                                        m_transparentCategories != 0, m_lowPriorityTasks != 0);
        return true;
    });
    SummarizeSelection(tasks, fresh && read);
}

// The list counts as the summary's task set only when transparent categories and low-priority
// tasks are both listed. Otherwise a stale summary is recounted from the data manager.
void CPelquornDoc::SummarizeSelection(const std::vector<TaskCard>& tasks, bool readWhole)
{
    // The summary counts the subtree's tasks and the future ones: the same
    // tasks when the list takes them in too.
    if (readWhole && m_transparentCategories != 0 && m_lowPriorityTasks != 0)
        TakeSummary(DataManager::Summarize(tasks));
    else
        BringTaskSummaryUpToDate();
}

void CPelquornDoc::GetTaskDateRange(double& first, double& last, bool useStatusFilter, bool useDeadlineFilter,
                                    const std::vector<TaskCard>* selected)
{
    // A calendar that cannot read the plan still shows the weeks ahead.
    first = Clock::Today();
    last = first + kDefaultRangeDays;
    // from and to are copied out only after the data manager returns, so a failed read leaves the
    // default range.
    double from = first, to = last;
    // The range counts the whole subtree with its future tasks, which the
    // selection holds only while the settings list them.
    const bool selectedAll =
        selected && useStatusFilter && useDeadlineFilter && m_transparentCategories != 0 && m_lowPriorityTasks != 0;
    Guarded([&] {
        if (selectedAll)
            GetDataManager().GetTaskDateRange(m_currentCategoryId, *selected, from, to);
        else
            GetDataManager().GetTaskDateRange(m_currentCategoryId, MakeFilter(useStatusFilter, useDeadlineFilter),
                                              from, to);
        first = from;
        last = to;
    });
}

bool CPelquornDoc::HasUncompletedTasks(int categoryId)
{
    // A failed read is reported and gives false.
    return Guarded(false, [&] { return GetDataManager().HasUncompletedTasks(categoryId); });
}

double CPelquornDoc::GetMaxTaskEstimation(const std::vector<int>& taskIds)
{
    return Guarded(kMaxEstimationOnError, [&] { return GetDataManager().GetMaxTaskEstimation(taskIds); });
}

double CPelquornDoc::GetLastPlanDateOfTask(int taskId)
{
    return Guarded(0.0, [&] { return GetDataManager().GetLastPlanDateOfTask(taskId); });
}

std::vector<double> CPelquornDoc::GetLastPlanDatesOfTasks(const std::vector<int>& taskIds)
{
    // On failure, every requested id gets 0.0, and the vector keeps the request's size.
    return Guarded(std::vector<double>(taskIds.size(), 0.0),
                   [&] { return GetDataManager().GetLastPlanDatesOfTasks(taskIds); });
}

int CPelquornDoc::ConvertTaskToCategory(int taskId)
{
    // Marked modified even when the conversion fails; the result is 0 in that case.
    SetModified(1);
    return Guarded(0, [&] { return GetDataManager().ConvertTaskToCategory(taskId); });
}

// A refused move (a task or the category not there, as in a drag from
// another plan) leaves the plan as it was, and so unmodified.
bool CPelquornDoc::MoveTasks(int categoryId, const std::vector<int>& taskIds)
{
    bool changing = false;
    const bool moved = Silently(false, [&] {
        // changing is set by the data manager. The modified mark follows it, not the result, so a
        // failure after a partial change still marks the document.
        GetDataManager().MoveTasks(categoryId, taskIds, &changing);
        return true;
    });
    if (changing)
        SetModified(1);
    return moved;
}

// A refused move (into its own branch) is checked before anything moves: the
// plan stays as it was, and so unmodified.
bool CPelquornDoc::MoveCategory(int parentId, int categoryId)
{
    const bool moved = Silently(false, [&] {
        GetDataManager().MoveCategory(parentId, categoryId);
        return true;
    });
    // A failed move leaves the modified mark untouched.
    if (moved)
        SetModified(1);
    return moved;
}

void CPelquornDoc::ResetOriginalEstimations(int categoryId)
{
    // Marked modified before the attempt, whether or not the reset succeeds.
    SetModified(1);
    Guarded([&] { GetDataManager().ResetOriginalEstimations(categoryId); });
}

void CPelquornDoc::ResetOriginalEstimation(int taskId)
{
    SetModified(1);
    Guarded([&] { GetDataManager().ResetOriginalEstimation(taskId); });
}

void CPelquornDoc::RecalculateTaskSummary()
{
    // The filter is built with both status and deadline filters, the same as a full selection.
    const FilterInfo filter = MakeFilter(true, true);
    // A category that cannot be read counts no tasks.
    DataManager::TaskSummary summary;
    // A failed read leaves the summary as default-constructed. TakeSummary still records the
    // current basis, so the same empty count stands until something changes.
    Silently(false, [&] {
        summary = GetDataManager().GetTaskSummary(m_currentCategoryId, filter);
        return true;
    });
    TakeSummary(summary);
}

void CPelquornDoc::BringTaskSummaryUpToDate()
{
    // Recounts only when IsSummaryCurrent reports the stored summary as stale.
    if (!IsSummaryCurrent())
        RecalculateTaskSummary();
}

CPelquornDoc::SummaryBasis CPelquornDoc::CurrentSummaryBasis() const
{
    // Captures the task-notice counter, the current category and the status, deadline and priority
    // filters that a summary is counted under. TakeSummary stores it beside the counts.
    return {m_taskNotices, m_currentCategoryId, m_statusFilter, m_deadlineFilter, m_priorityFilter};
}

// The counts, their basis and the status-bar text are set together, so the shown summary matches
// the stored one.
void CPelquornDoc::TakeSummary(const DataManager::TaskSummary& summary)
{
    m_filteredTaskCount = summary.count;
    m_filteredTaskHours = summary.hours;
    m_summaryBasis = CurrentSummaryBasis();
    ShowTaskSummary();
}

bool CPelquornDoc::HasFilteredTasks()
{
    return GetFilteredTaskCount() > 0;
}

// Brings the summary up to date before answering, so the count reflects the latest told change.
int CPelquornDoc::GetFilteredTaskCount()
{
    BringTaskSummaryUpToDate();
    return m_filteredTaskCount;
}

int CPelquornDoc::GetFilteredTaskHours()
{
    BringTaskSummaryUpToDate();
    return m_filteredTaskHours;
}

// The day's entries are read with failures reported. The summary is then updated from whatever
// list came back, possibly an empty one.
void CPelquornDoc::UpdateDaySummary(double day)
{
    std::vector<TaskPlanEntry> entries;
    GetDayPlanEntries(day, entries);
    UpdateDaySummary(entries);
}

// Counts the entries and adds up their durations: one entry from 09:00 to 10:30 gives 1 entry and
// 1.5 h.
void CPelquornDoc::UpdateDaySummary(const std::vector<TaskPlanEntry>& entries)
{
    m_dayEntryCount = static_cast<int>(entries.size());
    m_dayHours = 0;
    for (const TaskPlanEntry& entry : entries)
        m_dayHours += entry.GetDurationHours();
    ShowTaskSummary();
}

// Gives up when the task has no category, open tasks remain, the category cannot be read, or the
// prompt does not agree. The tests show that happens both when the user answers no and when the
// prompt option is off.
void CPelquornDoc::CheckCategoryCompletion(int taskId)
{
    const int categoryId = GetTaskCategory(taskId);
    if (categoryId <= 0 || HasUncompletedTasks(categoryId))
        return;
    Category category;
    if (!GetCategory(categoryId, category) || !PromptCategoryCompletion(category))
        return;
    // Status 1 is what the tests read back as a completed category.
    category.SetStatus(1);
    UpdateCategory(category);
    // Views are refreshed in full only when the current filter hides the now completed category.
    if (!IsCategoryShown(category))
        Notify(nullptr, NotifyCode::kAll);
}

double CPelquornDoc::GetLoadFactor() const
{
    // The load factor is read from Options, not from the document.
    return Options::GetLoadFactor();
}

void CPelquornDoc::SetLoadFactor(double loadFactor)
{
    // Stored in Options, so it does not mark the document modified.
    Options::SetLoadFactor(loadFactor);
}

void CPelquornDoc::ArrangeDeadlines(double startDate, double loadFactor)
{
    SetModified(1);
    Guarded([&] {
        // Works on the current category under the current status filter. The load factor is
        // narrowed to float for the data manager.
        GetDataManager().ArrangeDeadlines(m_currentCategoryId, m_statusFilter, startDate,
                                          static_cast<float>(loadFactor));
    });
}

