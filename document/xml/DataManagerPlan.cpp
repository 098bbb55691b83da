// DataManager: plan entries read, added, rewritten, deleted and summed.
#include "document/xml/DataManager.h"

#include <cmath>

#include "document/model/DateFunctions.h"
#include "document/xml/ElementRecords.h"
#include "document/xml/IdText.h"
#include "document/xml/XmlVocabulary.h"
#include "foundation/Clock.h"
#include "foundation/Language.h"
#include "foundation/Options.h"
#include "foundation/StepTimer.h"

using namespace Xml;

namespace {

// Falls back to the key itself when the resource text is empty, so a removed task's entries never
// show a blank name.
EString TaskRemovedText()
{
    const EString text = Resource::Translate(L"TaskRemoved");
    return text.empty() ? EString(L"TaskRemoved") : text;
}

// A null reference is passed as a VT_NULL variant, which DOM insertBefore treats as "append at the
// end"; this lets FindInsertionPoint return an empty node for "after every entry".
void InsertBefore(const XmlNode& parent, const XmlNode& node, const XmlNode& before)
{
    Variant reference;
    if (before)
        reference = Variant(static_cast<IUnknown*>(before.Get()));
    else
        reference.vt = VT_NULL;
    ComPtr<IXMLDOMNode> inserted;
    ThrowIfFailed(parent->insertBefore(node.Checked(), reference, &inserted));
}

// Moments compared to the second: a day plus a time of day is a little off in binary.
long long Seconds(double moment)
{
    // Rounds to the nearest whole second. For example, 0.5 days gives 43200 and 0.3750000001 gives
    // 32400, so two moments that differ only in binary noise compare equal.
    return std::llround(moment * 86400.0);
}

// Every child node, elements or not; 0 when the DOM cannot tell.
long ChildCount(const XmlNode& node)
{
    ComPtr<IXMLDOMNodeList> children;
    long count = 0;
    // A failed or missing child list counts as 0. The count includes non-element children, so it
    // is only a size hint for reserve and not the number of entries.
    if (FAILED(node->get_childNodes(&children)) || !children || FAILED(children->get_length(&count)))
        return 0;
    return count;
}

// Below the document's DAILY section, where the table keeps its entries.
bool InDailySection(const XmlNode& element)
{
    // Only the nearest DAILY ancestor decides. It counts only when its parent is an element whose
    // own parent is not an element, that is, when DAILY sits directly under the root element. A
    // DAILY nested deeper gives false.
    for (XmlNode node = element.GetParent(); node && node.IsElement(); node = node.GetParent()) {
        if (node.GetName() != kDaily)
            continue;
        const XmlNode root = node.GetParent();
        return root && root.IsElement() && !root.GetParent().IsElement();
    }
    return false;
}

} // namespace

// Reading and writing.

bool DataManager::ReadPlanEntry(const XmlNode& element, TaskPlanEntry& entry)
{
    // The task cache is thrown away after the call, so each single read looks its task up afresh.
    EntryTasks tasks;
    return ReadPlanEntry(element, entry, tasks);
}

// When the task element is missing, found stays false and task stays null. Callers test found
// before touching task.
DataManager::EntryTask DataManager::ReadEntryTask(int taskId)
{
    EntryTask read;
    const XmlNode taskElement = FindTask(taskId);
    if (!taskElement)
        return read;
    read.found = true;
    read.task = std::make_shared<TaskCard>();
    // Without its category path, which only the task list shows: the walk up
    // to the top category for each task of a crowded day would cost more than
    // the rest of the task's read.
    ElementRecords::Read(taskElement.Checked(), *read.task);
    // The completed-occurrence marks are kept as id text, so ReadPlanEntry compares them against
    // IdText::Format of the entry id, not against numbers.
    if (const XmlNode rule = FindRecurrence(read.task->GetId())) {
        RecurrenceInfo recurrence;
        ElementRecords::Read(rule, recurrence);
        read.daily = recurrence.IsEveryDay();
        for (XmlNode mark = rule.GetFirstChildElement(); mark; mark = mark.GetNextElement())
            if (mark.GetName() == kCompletedPlan)
                read.completedEntries.insert(XmlDoc::GetTextAttribute(mark, kId));
        read.task->SetHasRecurrence(true);
        read.task->SetDailyRecurrence(read.daily);
    }
    return read;
}

bool DataManager::ReadPlanEntry(const XmlNode& element, TaskPlanEntry& entry, EntryTasks& tasks)
{
    // These are reset before the read so that an entry object being reused keeps no completion,
    // daily flag or task from an earlier read.
    entry.SetCompleted(false);
    entry.SetDailyRecurrence(false);
    entry.ShareTask(nullptr);
    ElementRecords::Read(element.Checked(), entry);
    // try_emplace reads each task id once per cache, and a missing task is cached as not found.
    // The other entries of a removed task then fail without another lookup.
    auto [known, added] = tasks.try_emplace(entry.GetTaskId());
    if (added)
        known->second = ReadEntryTask(entry.GetTaskId());
    const EntryTask& task = known->second;
    // Only a task that is gone makes an entry unreadable: one that does not
    // read is an error, and its entries must not be cleaned away for it.
    if (!task.found) {
        entry.SetName(TaskRemovedText());
        return false;
    }
    entry.SetName(task.task->GetName());
    entry.SetCompleted(task.task->IsCompleted());
    entry.SetDailyRecurrence(task.daily);
    // A recurring task's entries are completed one by one.
    if (!task.completedEntries.empty() && task.completedEntries.count(IdText::Format(entry.GetId())))
        entry.SetCompleted(true);
    entry.ShareTask(task.task);
    return true;
}

void DataManager::WritePlanEntry(const XmlNode& element, const TaskPlanEntry& entry)
{
    PlanEntryTable& plan = Plan();
    PlanEntryTable::Entry before;
    const bool readBefore = PlanEntryTable::Read(element.Checked(), before);
    // The id text is compared before the write, because the write replaces the id attribute. A
    // changed id means the element must be indexed again under the new id.
    const bool newId = XmlDoc::GetTextAttribute(element, kId) != IdText::Format(entry.GetId());
    ElementRecords::Write(element, entry);
    if (newId)
        IndexElement(element);
    // The table row is looked up from the old attribute values, so it must be removed before the
    // write has changed them. An element whose old values were readable is re-added only if that
    // removal found its row. An element without readable old values is added only when it lies
    // under DAILY.
    const bool tracked = readBefore ? plan.Remove(before) : InDailySection(element);
    PlanEntryTable::Entry after;
    if (tracked && PlanEntryTable::Read(element, after))
        plan.Add(after);
}

// Finding and placing.

XmlNode DataManager::FindPlanEntry(int id)
{
    // Looked up in the id index, with no walk of the document.
    return Index().Find(ElementIndex::kPlanEntries, id);
}

bool DataManager::GetPlanEntry(int id, TaskPlanEntry& entry)
{
    const XmlNode element = FindPlanEntry(id);
    if (!element)
        return false;
    // The read result is ignored: an entry whose task is gone still returns true, carrying the
    // "TaskRemoved" name.
    ReadPlanEntry(element, entry);
    return true;
}

std::vector<XmlNode> DataManager::SelectPlanEntriesOfTask(int taskId)
{
    std::vector<XmlNode> elements;
    std::vector<long> ids;
    // The table may list an id more than once for a task. Each id is kept once, and ids with no
    // element in the index are dropped.
    for (const PlanEntryTable::Entry& entry : Plan().OfTask(taskId)) {
        if (std::find(ids.begin(), ids.end(), entry.id) != ids.end())
            continue;
        ids.push_back(entry.id);
        if (const XmlNode element = FindPlanEntry(entry.id))
            elements.push_back(element);
    }
    return elements;
}

XmlNode DataManager::FindInsertionPoint(const XmlNode& day, double start)
{
    // Times are compared at minute precision. For example, an entry starting at 9:30:40 goes
    // before an existing 9:30 entry, because equal minutes count as "at or after".
    const double minute = TruncateToMinute(start);
    for (XmlNode child = day.GetFirstChildElement(); child; child = child.GetNextElement()) {
        // Entries whose task is gone are not used as reference points, so a new entry is never
        // placed relative to one that the next day read will delete.
        if (child.GetName() != kPlanEntry || !FindTask(ElementRecords::ReadInt(child, kTaskId)))
            continue;
        TimeRange times;
        times.SetStartTimeText(XmlDoc::GetTextAttribute(child, kStartTime));
        if (TruncateToMinute(times.GetStartTime()) >= minute)
            return child;
    }
    return XmlNode();
}

XmlNode DataManager::InsertPlanEntryElement(const XmlNode& day, const TaskPlanEntry& entry)
{
    PlanEntryTable& plan = Plan();
    // The element is written before it is inserted and indexed after it. Only once it is in the
    // tree can InDailySection see where it lies.
    const XmlNode element(GetDocument(false).CreateElement(kPlanEntry));
    ElementRecords::Write(element, entry);
    InsertBefore(day, element, FindInsertionPoint(day, entry.GetStartTime()));
    IndexElement(element);
    PlanEntryTable::Entry values;
    // Only entries under the root's DAILY section go into the table, so an entry in any other
    // place is indexed but not summed.
    if (InDailySection(element) && PlanEntryTable::Read(element, values))
        plan.Add(values);
    return element;
}

void DataManager::ResortPlanEntry(const XmlNode& element)
{
    const XmlNode day = element.GetParent();
    TimeRange times;
    times.SetStartTimeText(XmlDoc::GetTextAttribute(element, kStartTime));
    // A move within the day: the index and the table keep the element.
    day.RemoveChild(element);
    InsertBefore(day, element, FindInsertionPoint(day, times.GetStartTime()));
}

void DataManager::RemovePlanEntryElement(const XmlNode& element)
{
    PlanEntryTable& plan = Plan();
    PlanEntryTable::Entry values;
    // The table row is removed while the element still carries its attributes, before the element
    // leaves the document.
    if (PlanEntryTable::Read(element, values))
        plan.Remove(values);
    RemoveElement(element);
}

// The task and its recurrence following the plan.

void DataManager::SetTaskPlannedStatus(int taskId, int status)
{
    const XmlNode task = FindTask(taskId);
    if (!task)
        return;
    ElementRecords::WriteInt(task, kStatus, status);
    // Any status other than completed reopens the task's categories, so moving a task back to new
    // or in progress also opens them.
    if (status != TaskCard::kCompleted)
        ReopenTaskCategories(taskId);
}

void DataManager::WriteTaskColor(const TaskPlanEntry& entry)
{
    // An entry built without its task carries a card of no colour of its own,
    // which would paint the task in the colour of importance 0.
    if (entry.GetTask().GetId() != entry.GetTaskId())
        return;
    const XmlNode task = FindTask(entry.GetTaskId());
    if (!task)
        return;
    TaskCard copy = entry.GetTask();
    XmlDoc::SetUnsignedAttribute(task, kColorDef, copy.GetColor());
}

void DataManager::SyncRecurrenceTimes(const TaskPlanEntry& entry)
{
    // Does nothing for a task without a recurrence rule. Otherwise the rule's times are moved to
    // the entry's start and end.
    const XmlNode element = FindRecurrence(entry.GetTaskId());
    if (!element)
        return;
    RecurrenceInfo recurrence;
    ElementRecords::Read(element, recurrence);
    recurrence.SetStartKeepDuration(entry.GetStartTime());
    recurrence.SetEnd(entry.GetEndTime());
    ElementRecords::Write(element, recurrence);
}

void DataManager::WriteDailyRecurrence(double date, const TaskPlanEntry& entry, bool setDeadline)
{
    RecurrenceInfo rule;
    double startDate = OleDateFloor(date);
    // An existing rule keeps its start date, so rewriting it from a later day does not move where
    // the recurrence begins. Only a new rule starts on the floored date.
    if (const XmlNode existing = FindRecurrence(entry.GetTaskId())) {
        RecurrenceInfo old;
        ElementRecords::Read(existing, old);
        startDate = old.GetStartDate();
    }
    rule.SetId(entry.GetTaskId());
    rule.SetStartDate(startDate);
    rule.SetEndType(RecurrenceInfo::kNoEnd);
    rule.SetPatternPeriod(RecurrenceInfo::kDaily);
    rule.SetEveryDayIndex(0);
    rule.SetDayWorkday(RecurrenceInfo::kAllDays);
    rule.SetStartKeepDuration(entry.GetStartTime());
    rule.SetEnd(entry.GetEndTime());
    rule.SetFixedTime(entry.GetFixedTime());
    SetRecurrence(rule, setDeadline);
}

void DataManager::ResetStatusIfUnplanned(int taskId)
{
    // Must run after the entry has left the table, or the entry being deleted would still count as
    // a plan.
    if (Plan().OfTask(taskId).empty())
        SetTaskPlannedStatus(taskId, TaskCard::kNew);
}

// Days.

void DataManager::GetDayPlanEntries(double date, std::vector<TaskPlanEntry>& entries)
{
    const StepTimer timing(L"day-read", StepTimer::kWhenSlow);
    const XmlNode day = GetPlanDay(date);
    // Room for the whole day at once: growing by doubling would move a crowded day's entries over and over.
    entries.reserve(entries.size() + static_cast<size_t>(ChildCount(day)));
    // A crowded day plans the same tasks many times over: each is read once.
    EntryTasks tasks;
    for (XmlNode child = day.GetFirstChildElement(); child;) {
        // The next sibling is taken before the child is looked at, because RemovePlanEntryElement
        // detaches the child and its own next link would be lost.
        const XmlNode next = child.GetNextElement();
        if (child.HasName(kPlanEntry)) {
            TaskPlanEntry entry;
            // Reading a day also changes the document: each entry whose task is gone is deleted
            // during the read.
            if (ReadPlanEntry(child, entry, tasks))
                entries.push_back(std::move(entry));
            else
                RemovePlanEntryElement(child);
        }
        child = next;
    }
}

XmlNode DataManager::PlacePlanEntry(double date, const TaskPlanEntry& entry)
{
    const XmlNode day = GetPlanDay(date);
    // Returns an empty node when no day element is given for the date. AddPlanEntry then writes
    // nothing else.
    if (!day)
        return XmlNode();
    const XmlNode element = InsertPlanEntryElement(day, entry);
    // Overlaps are repaired only when the option is 0. Otherwise entries may share time.
    if (Options::GetAllowSimultaneous() == 0)
        ResolveOverlaps(element);
    return element;
}

void DataManager::AddPlanEntry(double date, const TaskPlanEntry& entry, bool setDeadline, bool setRecurrence)
{
    if (!PlacePlanEntry(date, entry))
        return;
    // A failure here is swallowed because the entry is already in the document, and an exception
    // would report a plan that did exist.
    try {
        SetTaskPlannedStatus(entry.GetTaskId(), TaskCard::kInProgress);
        WriteTaskColor(entry);
    } catch (const ComError&) {
        // The entry is planned; the task keeps its status and colour.
    }
    // A rule is written only when the caller asks for one and the entry is daily.
    if (setRecurrence && entry.IsDailyRecurrence())
        WriteDailyRecurrence(date, entry, setDeadline);
}

void DataManager::UpdatePlanEntry(const TaskPlanEntry& entry, bool keepOverlaps)
{
    const XmlNode element = FindPlanEntry(entry.GetId());
    if (!element)
        ThrowComError(E_POINTER, EString::Formatted(L"There is no plan entry with the id %d.", entry.GetId()));
    const double day = GetEntryDay(element);
    const int taskId = entry.GetTaskId();
    RecurrenceInfo recurrence;
    bool hadRecurrence = false;
    // The rule is captured before anything is written, so the three cases below compare the state
    // before the update with the entry's new daily flag.
    if (const XmlNode rule = FindRecurrence(taskId)) {
        ReadRecurrence(rule, recurrence);
        hadRecurrence = true;
    }
    const bool wasEveryDay = hadRecurrence && recurrence.IsEveryDay();
    // The rule's times follow the entry first, so a rule converted or read below already carries
    // the new times.
    SyncRecurrenceTimes(entry);
    WritePlanEntry(element, entry);
    WriteTaskColor(entry);
    // The entry is re-sorted after the write because its start time may have changed. The overlap
    // repair runs on the sorted day.
    ResortPlanEntry(element);
    if (!keepOverlaps)
        ResolveOverlaps(element);
    // A rule that was every day is deleted when the entry stops being daily. A non-daily rule is
    // kept.
    if (wasEveryDay && !entry.IsDailyRecurrence())
        DeleteRecurrence(taskId);
    if (entry.IsDailyRecurrence()) {
        // A rule that existed but was not every day is turned into an every-day rule in place,
        // keeping its other fields.
        if (hadRecurrence && !wasEveryDay) {
            const XmlNode rule = FindRecurrence(taskId);
            RecurrenceInfo everyDay;
            ElementRecords::Read(rule, everyDay);
            everyDay.SetEveryDay();
            ElementRecords::Write(rule, everyDay);
        } else if (!hadRecurrence) {
            // From the element as the repair of the day left it.
            TaskPlanEntry placed = entry;
            ElementRecords::Read(element, placed);
            WriteDailyRecurrence(day, placed, true);
        }
        // The rule is read again so that completion uses the rule as it now stands.
        if (const XmlNode rule = FindRecurrence(taskId))
            ReadRecurrence(rule, recurrence);
    }
    // A task counts as recurring when it had a rule before the update or is daily now, even if the
    // rule was just deleted.
    WriteCompletion(day, entry, hadRecurrence || entry.IsDailyRecurrence(), recurrence);
}

// For recurring tasks, only this occurrence is marked or unmarked, and the task's deadline moves
// to the next occurrence. For other tasks, the task's status follows the entry.
void DataManager::WriteCompletion(double day, const TaskPlanEntry& entry, bool recurring,
                                  const RecurrenceInfo& recurrence)
{
    const int taskId = entry.GetTaskId();
    if (recurring) {
        if (!entry.IsCompleted()) {
            RemoveCompletedPlan(taskId, entry.GetId());
            return;
        }
        try {
            AddCompletedPlan(taskId, entry.GetId());
            // Only the deadline: a rewrite of a completed task would take its recurrence.
            TaskCard task;
            // The search starts the day after the entry's day. For example, an entry on day 45000
            // looks from 45001, so the completed day itself is never the new deadline.
            task.SetDeadline(recurrence.NextOccurrence(day + 1));
            if (const XmlNode taskElement = FindTask(taskId))
                ElementRecords::WriteDeadline(taskElement, task);
        } catch (const ComError&) {
            // The occurrence is marked; the deadline stays.
        }
        return;
    }
    try {
        SetTaskPlannedStatus(taskId, entry.IsCompleted() ? TaskCard::kCompleted : TaskCard::kInProgress);
    } catch (const ComError&) {
        // The entry is written; the task keeps its status.
    }
}

void DataManager::UpdatePlanEntries(const std::vector<TaskPlanEntry>& entries, bool keepOverlaps)
{
    for (const TaskPlanEntry& entry : entries) {
        const XmlNode element = FindPlanEntry(entry.GetId());
        TaskPlanEntry stored;
        // Entries that are missing or whose task is gone take the full update, which throws for a
        // missing id.
        if (!element || !ReadPlanEntry(element, stored)) {
            UpdatePlanEntry(entry, keepOverlaps);
            continue;
        }
        TaskPlanEntry sameCompletion = entry;
        // Completion is copied from the stored entry, so the comparison below finds out whether
        // completion is the only field that differs.
        sameCompletion.SetCompleted(stored.IsCompleted());
        const bool onlyCompletion = sameCompletion == stored && entry.GetDescription() == stored.GetDescription() &&
                                    entry.IsDailyRecurrence() == stored.IsDailyRecurrence() &&
                                    sameCompletion.GetTask().GetColor() == stored.GetTask().GetColor();
        // Rewriting and moving an entry walks its day: a batch of a crowded day would walk it per entry.
        if (!onlyCompletion) {
            UpdatePlanEntry(entry, keepOverlaps);
            continue;
        }
        RecurrenceInfo recurrence;
        const XmlNode rule = FindRecurrence(entry.GetTaskId());
        if (rule)
            ReadRecurrence(rule, recurrence);
        // Here "recurring" means a rule exists now. There is no rule to convert, since the daily
        // flag is unchanged.
        WriteCompletion(GetEntryDay(element), entry, !rule.IsEmpty(), recurrence);
    }
}

void DataManager::DeletePlanEntry(int id)
{
    const XmlNode element = FindPlanEntry(id);
    if (!element)
        return;
    // The task id is read before the element is removed, because it cannot be read afterwards.
    const int taskId = ElementRecords::ReadInt(element, kTaskId);
    RemovePlanEntryElement(element);
    try {
        ResetStatusIfUnplanned(taskId);
    } catch (const ComError&) {
        // The entry is gone; the task keeps its status.
    }
}

void DataManager::DeletePlanEntries(const std::vector<int>& ids)
{
    for (const int id : ids)
        DeletePlanEntry(id);
}

// Sums over a task's entries.

namespace {

double LastPlanDate(const std::vector<PlanEntryTable::Entry>& entries)
{
    // 0 when the task has no entries in the table.
    if (entries.empty())
        return 0;
    double last = entries.front().day;
    for (const PlanEntryTable::Entry& entry : entries)
        last = std::max(last, entry.day);
    return last;
}

} // namespace

double DataManager::GetLastPlanDateOfTask(int taskId)
{
    return LastPlanDate(Plan().OfTask(taskId));
}

std::vector<double> DataManager::GetLastPlanDatesOfTasks(const std::vector<int>& taskIds)
{
    const PlanEntryTable& plan = Plan();
    std::vector<double> dates;
    dates.reserve(taskIds.size());
    for (const int taskId : taskIds)
        dates.push_back(LastPlanDate(plan.OfTask(taskId)));
    return dates;
}

void DataManager::SumPlanEntryHours(TaskCard& task)
{
    SumPlanEntryHours(Plan(), Clock::Now(), task);
}

void DataManager::SumPlanEntryHours(const PlanEntryTable& plan, double now, TaskCard& task)
{
    // An entry counts as done when its start moment (day plus time of day) lies before now,
    // compared in whole seconds. An entry starting exactly now counts as planned.
    const long long nowSeconds = Seconds(now);
    double done = 0, planned = 0;
    for (const PlanEntryTable::Entry& entry : plan.OfTask(task.GetId())) {
        // Start and end are fractions of a day. For example, 0.375 to 0.5 gives 0.125 × 24 = 3
        // hours.
        const double hours = (entry.end - entry.start) * 24;
        if (Seconds(entry.day + entry.start) < nowSeconds)
            done += hours;
        else
            planned += hours;
    }
    task.SetDoneTime(done);
    task.SetPlannedTime(planned);
}
