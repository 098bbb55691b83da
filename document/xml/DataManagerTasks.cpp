// DataManager: selections, counts and moves of tasks and categories.
#include "document/xml/DataManager.h"

#include <climits>
#include <cmath>

#include "document/xml/AttributeReader.h"
#include "document/xml/ElementRecords.h"
#include "document/xml/IdText.h"
#include "document/xml/XmlVocabulary.h"
#include "foundation/Bstr.h"
#include "foundation/Clock.h"
#include "foundation/TimeParser.h"

using namespace Xml;

namespace {

// Importance value that marks a task for the future. Such tasks are dropped from a list unless
// includeFuture is set.
constexpr int kFutureTask = 3;

bool HasName(const XmlNode& node, const wchar_t* name)
{
    // Safe on an empty node or a non-element node, both of which give false.
    return node && node.IsElement() && node.GetName() == name;
}

// As the element layer builds a task's path from its nearest category up.
EString FoldPath(const std::vector<EString>& namesFromTop)
{
    // Folds from the nearest category upward, so empty nearest names are dropped while inner ones
    // stay. For example, {"A","B"} gives "A/B" and {"A",""} gives "A".
    EString path;
    for (auto name = namesFromTop.rbegin(); name != namesFromTop.rend(); ++name)
        path = path.empty() ? *name : EString(*name + L"/" + path);
    return path;
}

[[noreturn]] void ThrowNoCategory(int id)
{
    ThrowComError(E_POINTER, EString::Formatted(L"There is no category with the id %d.", id));
}

} // namespace

XmlNode DataManager::RequireCategoryElement(int id)
{
    const XmlNode category = FindCategory(id);
    if (!category)
        ThrowNoCategory(id);
    return category;
}

void DataManager::ForEachTask(int categoryId, bool subtree, const TaskVisitor& visit)
{
    const XmlNode top = RequireCategoryElement(categoryId);
    std::vector<EString> names;
    // Collects the top category and each category above it, topmost first.
    for (XmlNode node = top; HasName(node, kCategory); node = node.GetParent())
        names.insert(names.begin(), XmlDoc::GetTextAttribute(node, kName));
    struct Level {
        XmlNode next;
        bool named;    // some category lies above the level's elements
        EString names; // their names joined by "/" from the top
        EString path;  // the path a task at this level reads with
    };
    EString joined;
    for (size_t i = 0; i < names.size(); ++i)
        joined += i == 0 ? names[i] : EString(L"/" + names[i]);
    // A stack of its own: a pasted or hand-made file may nest categories deeper than the thread's stack.
    std::vector<Level> levels;
    // The starting path is folded the element layer's way, while the joined names keep every name,
    // empty ones included.
    levels.push_back({top.GetFirstChildElement(), !names.empty(), joined, FoldPath(names)});
    while (!levels.empty()) {
        const XmlNode node = levels.back().next;
        if (!node) {
            levels.pop_back();
            continue;
        }
        // The level moves on before any descent, so popping a finished child level resumes at the
        // next sibling.
        levels.back().next = node.GetNextElement();
        const EString name = node.GetName();
        if (name == kTask) {
            // A visitor returning false ends the whole walk, not only the current level.
            if (!visit(node, levels.back().path))
                return;
        } else if (subtree && name == kCategory) {
            // The layer's path leaves out the nearest categories while their names are empty.
            const Level& level = levels.back();
            const EString own = XmlDoc::GetTextAttribute(node, kName);
            const EString below = level.named ? EString(level.names + L"/" + own) : own;
            // For example, under path "A", an unnamed category keeps path "A" while its names
            // become "A/".
            const EString path = own.empty() ? level.path : below;
            levels.push_back({node.GetFirstChildElement(), true, below, path});
        }
    }
}

bool DataManager::IsCompletedStatus(const XmlNode& task)
{
    // As "@STATUS!=2" compares, except that a task without a status is not completed either.
    long status = 0;
    // A missing or non-numeric status parses as not a number, and such a task counts as not
    // completed.
    return IdText::Parse(XmlDoc::GetTextAttribute(task, kStatus), status) != IdText::kNotANumber &&
           status == TaskCard::kCompleted;
}

void DataManager::FillRecurrenceFlags(ElementIndex& index, TaskCard& task)
{
    // Uses the index's recurrence lookup. A task with no rule keeps whatever recurrence flags it
    // already had.
    const XmlNode element = index.Find(ElementIndex::kRecurrences, task.GetId());
    if (!element)
        return;
    // The four fields the every-day test looks at, not the rule's two dozen.
    static const struct {
        // Built once, so each call reuses the attribute names without allocating them again.
        const Bstr patternPeriod{kPatternPeriod}, everyDayIndex{kEveryDayIndex}, dayWorkday{kDayWorkday},
            endType{kEndType};
    } names;
    AttributeReader attributes(element);
    RecurrenceInfo recurrence;
    recurrence.SetPatternPeriod(attributes.Int(names.patternPeriod));
    recurrence.SetEveryDayIndex(attributes.Int(names.everyDayIndex));
    recurrence.SetDayWorkday(attributes.Int(names.dayWorkday));
    recurrence.SetEndType(attributes.Int(names.endType));
    task.SetHasRecurrence(true);
    task.SetDailyRecurrence(recurrence.IsEveryDay());
}

void DataManager::SelectTasks(int categoryId, std::vector<TaskCard>& tasks, const FilterInfo& filter, bool subtree,
                              bool includeFuture, bool fillTimes)
{
    ReadTasks(categoryId, tasks, filter, subtree, includeFuture, fillTimes, TaskTexts::kAll);
}

void DataManager::SelectTasksWithoutDescriptions(int categoryId, std::vector<TaskCard>& tasks,
                                                 const FilterInfo& filter, bool subtree, bool includeFuture)
{
    ReadTasks(categoryId, tasks, filter, subtree, includeFuture, true, TaskTexts::kAllButDescription);
}

void DataManager::ReadTasks(int categoryId, std::vector<TaskCard>& tasks, const FilterInfo& filter, bool subtree,
                            bool includeFuture, bool fillTimes, TaskTexts texts)
{
    // One clock reading, one index and one table for the whole list.
    ElementIndex& index = Index();
    // Without fillTimes, no table is fetched and no hours are summed.
    PlanEntryTable* plan = fillTimes ? &Plan() : nullptr;
    const double now = Clock::Now();
    ForEachTask(categoryId, subtree, [&](const XmlNode& element, const EString& path) {
        // Read in its place in the list: a task record is costly to copy.
        TaskCard& task = tasks.emplace_back();
        switch (texts) {
        case TaskTexts::kAll:
            ElementRecords::Read(element, task);
            task.SetCategoryPath(path);
            break;
        case TaskTexts::kAllButDescription:
            ElementRecords::ReadWithoutDescription(element, task);
            task.SetCategoryPath(path);
            break;
        // kNone also leaves the category path unset.
        case TaskTexts::kNone:
            ElementRecords::ReadWithoutTexts(element, task);
            break;
        }
        if (!task.MatchesFilter(filter) || (!includeFuture && task.GetImportance() == kFutureTask)) {
            tasks.pop_back();
            return true;
        }
        if (plan)
            SumPlanEntryHours(*plan, now, task);
        FillRecurrenceFlags(index, task);
        return true;
    });
}

void DataManager::SelectCategoryTasks(int categoryId, std::vector<TaskCard>& tasks, int statusFilter, bool subtree,
                                      bool includeFuture)
{
    SelectTasks(categoryId, tasks, FilterInfo(statusFilter, 0, 0, categoryId), subtree, includeFuture, true);
}

bool DataManager::HasUncompletedTasks(int categoryId)
{
    // A missing category gives false here instead of the exception ForEachTask would raise.
    if (!FindCategory(categoryId))
        return false;
    bool found = false;
    ForEachTask(categoryId, true, [&](const XmlNode& element, const EString&) {
        // The walk stops at the first task that is not completed.
        found = !IsCompletedStatus(element);
        return !found;
    });
    return found;
}

int DataManager::CountTasks(int categoryId, const FilterInfo& filter)
{
    return GetTaskSummary(categoryId, filter).count;
}

int DataManager::GetTotalEstimation(int categoryId, const FilterInfo& filter)
{
    return GetTaskSummary(categoryId, filter).hours;
}

DataManager::TaskSummary DataManager::GetTaskSummary(int categoryId, const FilterInfo& filter)
{
    std::vector<TaskCard> tasks;
    ReadTasks(categoryId, tasks, filter, true, true, false, TaskTexts::kNone);
    return Summarize(tasks);
}

DataManager::TaskSummary DataManager::Summarize(const std::vector<TaskCard>& tasks)
{
    double sum = 0;
    for (const TaskCard& task : tasks)
        sum += task.GetEstimation();
    TaskSummary summary;
    summary.count = static_cast<int>(tasks.size());
    // Tenths of hours add up a little off in binary: 0.1 + 2.7 + 0.2 is three hours, not four.
    const double hours = std::ceil(AdvMath::RoundTo(sum, 6));
    // The negated test also catches NaN, which ends up as 0. Sums past the int range are clamped
    // to INT_MAX or INT_MIN.
    if (!(hours < INT_MAX))
        summary.hours = hours > 0 ? INT_MAX : 0;
    else
        summary.hours = hours > INT_MIN ? static_cast<int>(hours) : INT_MIN;
    return summary;
}

void DataManager::GetTaskWithTimes(int taskId, TaskCard& task)
{
    GetTask(taskId, task);
    SumPlanEntryHours(task);
}

double DataManager::GetMaxTaskEstimation(const std::vector<int>& taskIds)
{
    double largest = 0;
    for (const int id : taskIds) {
        TaskCard task;
        GetTaskWithTimes(id, task);
        // The result is 0 for an empty list or when no task has a positive remaining estimation.
        largest = std::max(largest, task.GetRemainingEstimation());
    }
    return largest;
}

void DataManager::MoveTasks(int categoryId, const std::vector<int>& taskIds, bool* changing)
{
    if (changing)
        *changing = false;
    // Everything is found before anything moves: a task taken out for a
    // category that is not there would be lost.
    const XmlNode target = RequireCategoryElement(categoryId);
    std::vector<XmlNode> elements;
    for (const int id : taskIds) {
        const XmlNode element = FindTask(id);
        if (!element)
            ThrowComError(E_POINTER, EString::Formatted(L"There is no task with the id %d.", id));
        elements.push_back(element);
    }
    // Set once there is something to move, even if a later move throws.
    if (changing)
        *changing = !elements.empty();
    bool open = false;
    for (const XmlNode& element : elements) {
        const XmlNode parent = element.GetParent();
        // On a failed append, the task goes back at the end of its old parent, not to its old
        // position, and tasks moved before it stay moved.
        parent.RemoveChild(element);
        try {
            target.AppendChild(element);
        } catch (const ComError&) {
            parent.AppendChild(element);
            throw;
        }
        // Categories are reopened when any moved task is not completed.
        open = open || !IsCompletedStatus(element);
    }
    if (open)
        ReopenCategories(categoryId);
}

void DataManager::MoveCategory(int parentId, int categoryId)
{
    // Category 0 is the top of the tree.
    if (categoryId == 0)
        ThrowComError(E_INVALIDARG, L"The top of the category tree cannot be moved.");
    const XmlNode element = RequireCategoryElement(categoryId);
    const XmlNode target = FindCategory(parentId);
    // The DOM would take a category into its own branch and cut the branch off the tree.
    const EString id = XmlDoc::GetTextAttribute(element, kId);
    // The walk starts at the target itself, so a move onto the category itself is refused too. The
    // id test is a cheap check before the node identity test.
    for (XmlNode node = target; HasName(node, kCategory); node = node.GetParent()) {
        if (XmlDoc::GetTextAttribute(node, kId) == id && node.IsSameNode(element))
            ThrowComError(E_INVALIDARG, L"A category cannot be moved into itself or into one of its sub-categories.");
    }
    const XmlNode parent = element.GetParent();
    parent.RemoveChild(element);
    try {
        target.AppendChild(element);
    } catch (const ComError&) {
        // A failed append puts the category back at the end of its old parent and returns without
        // an error.
        parent.AppendChild(element);
        return;
    }
    // A category whose status reads as 0 makes its categories open again.
    if (ElementRecords::ReadInt(element, kStatus) == 0)
        ReopenCategories(categoryId);
}

int DataManager::ConvertTaskToCategory(int taskId)
{
    TaskCard task;
    GetTask(taskId, task);
    const Category category(task.GetName(), task.GetDescription(), task.GetDeadlineOrNone(), 0);
    // The new category goes into the task's own category, and the task is then moved under it.
    AddCategory(GetTaskCategory(taskId), category);
    MoveTasks(category.GetId(), {taskId});
    return category.GetId();
}

void DataManager::ResetOriginalEstimation(int taskId)
{
    const XmlNode element = FindTask(taskId);
    if (!element)
        ThrowComError(E_POINTER, EString::Formatted(L"There is no task with the id %d.", taskId));
    const double estimation = ElementRecords::ReadHours(element, kEstimation);
    // A negative estimation would read back as "unset".
    if (estimation >= 0)
        ElementRecords::WriteHours(element, kOriginalEstimation, estimation);
}

void DataManager::ResetOriginalEstimations(int categoryId)
{
    // Same rule as for one task, over every task of the category's subtree. A missing category
    // throws.
    ForEachTask(categoryId, true, [](const XmlNode& element, const EString&) {
        const double estimation = ElementRecords::ReadHours(element, kEstimation);
        if (estimation >= 0)
            ElementRecords::WriteHours(element, kOriginalEstimation, estimation);
        return true;
    });
}
