// CPelquornDoc: plan entries, scheduling, holidays and time tracking.
#include "document/PelquornDoc.h"

#include <algorithm>
#include <cmath>

#include "document/DocumentText.h"
#include "document/model/DateFunctions.h"
#include "foundation/Clock.h"
#include "foundation/Locale.h"
#include "foundation/Options.h"
#include "foundation/TimeParser.h"

namespace {

// FormatDayPlanText cuts a longer name to this many characters and adds "...". A name of exactly
// 20 characters stays whole; one of 21 keeps its first 20 and gets the ellipsis.
constexpr int kShortNameLength = 20;
// These are the singular and plural text keys with their fallback formats. CountedText picks one
// of them by the count, so 1 reads "1 plan entry" and 3 reads "3 plan entries".
constexpr CountedNoun kPlanEntries = {L"PlanEntryCount", L"%d plan entry", L"PlanEntriesCount", L"%d plan entries"};

// One sentence a line: what was moved on, then what still overlaps.
EString OverlapsLeftText(const DataManager::UnrepairedOverlaps& left)
{
    // The text is built from up to three lines. This opening sentence comes first, then the
    // moved-on line if anything moved, then the still-overlapping line.
    EString text = TranslatedText(L"OverlapsNotAllRepaired",
                                  L"Not every overlap could be repaired: one change moves only so many plan entries "
                                  L"on to later days.");
    // The moved-on line appears only when the repair carried entries to later days. When they all
    // landed on one day (firstDay == lastDay), the shorter one-date sentence is chosen.
    if (left.moved > 0) {
        const EString moved = CountedText(left.moved, kPlanEntries);
        text += L"\n" + (left.firstDay == left.lastDay
                             ? FillTextFormat(TranslatedText(L"OverlapsMovedOnOneDay", L"%s moved on to %s."),
                                              {moved, FormatOleDate(left.firstDay)})
                             : FillTextFormat(TranslatedText(L"OverlapsMovedOn", L"%s moved on to the days from %s to %s."),
                                              {moved, FormatOleDate(left.firstDay), FormatOleDate(left.lastDay)}));
    }
    // Each leftover day becomes "N plan entries on <date>". The days are joined by commas into the
    // closing sentence.
    EString days;
    for (const DataManager::UnrepairedOverlaps::Day& day : left.days) {
        if (!days.IsEmpty())
            days += L", ";
        days += FillTextFormat(TranslatedText(L"OverlapsOnDay", L"%s on %s"),
                               {CountedText(day.overlapping, kPlanEntries), FormatOleDate(day.date)});
    }
    return text + L"\n" + FillTextFormat(TranslatedText(L"OverlapsStillLeft", L"Still overlapping: %s."), {days});
}

} // namespace

// Shows the overlaps that the data manager's last repair could not fix, as a notice of work done
// rather than as an error. Each change that can push entries onto later days calls this after it.
// Nothing is shown when there is no data manager or when the taken record is empty.
void CPelquornDoc::TellOverlapsLeft()
{
    if (!m_dataManager)
        return;
    const DataManager::UnrepairedOverlaps left = m_dataManager->TakeUnrepairedOverlaps();
    if (!left.IsEmpty())
        Prompts().TellWorkDone(OverlapsLeftText(left));
}

// Reads without showing an error, because update and tracking code use it as a probe. A failed
// read gives false and leaves `entry` as the data manager left it.
bool CPelquornDoc::GetPlanEntry(int id, TaskPlanEntry& entry)
{
    return Silently(false, [&] { return GetDataManager().GetPlanEntry(id, entry); });
}

void CPelquornDoc::GetDayPlanEntries(double day, std::vector<TaskPlanEntry>& entries)
{
    // A failed read is reported to the user, and `entries` keeps whatever it held.
    Guarded([&] { GetDataManager().GetDayPlanEntries(day, entries); });
}

bool CPelquornDoc::AddPlanEntry(double day, const TaskPlanEntry& entry)
{
    // The document is marked modified before the attempt, so a failed add still leaves it
    // modified.
    SetModified(1);
    const bool added = Guarded(false, [&] {
        GetDataManager().AddPlanEntry(day, entry, true, true);
        return true;
    });
    // The overlap notice is given whether or not the add succeeded.
    TellOverlapsLeft();
    return added;
}

void CPelquornDoc::DeletePlanEntry(int id)
{
    SetModified(1);
    Guarded([&] { GetDataManager().DeletePlanEntry(id); });
}

void CPelquornDoc::DeletePlanEntries(const std::vector<int>& ids)
{
    SetModified(1);
    Guarded([&] { GetDataManager().DeletePlanEntries(ids); });
}

// Only an open-to-completed change of a stored entry counts as completing. Saving an already
// completed entry again therefore asks nothing. The category question follows only a successful
// update.
bool CPelquornDoc::UpdatePlanEntry(const TaskPlanEntry& entry)
{
    TaskPlanEntry stored;
    const bool completes = GetPlanEntry(entry.GetId(), stored) && !stored.IsCompleted() && entry.IsCompleted();
    SetModified(1);
    const bool updated = Guarded(false, [&] {
        // The AllowSimultaneous option decides whether overlapping entries are let stand.
        GetDataManager().UpdatePlanEntry(entry, Options::GetAllowSimultaneous() != 0);
        return true;
    });
    TellOverlapsLeft();
    if (updated && completes)
        CheckCategoryCompletion(entry.GetTaskId());
    return updated;
}

// Collects each task whose entry turns from open to completed, once per task, however many of its
// entries complete in the batch.
bool CPelquornDoc::UpdatePlanEntries(const std::vector<TaskPlanEntry>& entries)
{
    std::vector<int> completedTasks;
    for (const TaskPlanEntry& entry : entries) {
        TaskPlanEntry stored;
        if (entry.IsCompleted() && GetPlanEntry(entry.GetId(), stored) && !stored.IsCompleted() &&
            std::find(completedTasks.begin(), completedTasks.end(), entry.GetTaskId()) == completedTasks.end())
            completedTasks.push_back(entry.GetTaskId());
    }
    SetModified(1);
    const bool updated = Guarded(false, [&] {
        GetDataManager().UpdatePlanEntries(entries, Options::GetAllowSimultaneous() != 0);
        return true;
    });
    TellOverlapsLeft();
    // Category checks run only when the whole batch update succeeded.
    for (const int taskId : completedTasks)
        if (updated)
            CheckCategoryCompletion(taskId);
    return updated;
}

// Failures return false without an error prompt. With `copy` true, the entries are copied to `day`
// from `start` instead of moved.
bool CPelquornDoc::ArrangePlanEntries(double day, double start, const std::vector<int>& ids, bool copy)
{
    SetModified(1);
    const bool arranged = Silently(false, [&] {
        GetDataManager().ArrangePlanEntries(day, start, ids, copy);
        return true;
    });
    TellOverlapsLeft();
    return arranged;
}

// The hour bounds go to the data manager unchanged. In the tests, tasks of 2 h and 1 h scheduled
// from 09:00 leave 12:00 as the next proposed start.
bool CPelquornDoc::ScheduleTasks(double day, double start, const std::vector<int>& taskIds, double shortestHours,
                                 double longestHours)
{
    SetModified(1);
    const bool scheduled = Silently(false, [&] {
        GetDataManager().ScheduleTasks(day, start, taskIds, shortestHours, longestHours);
        return true;
    });
    TellOverlapsLeft();
    return scheduled;
}

double CPelquornDoc::GetProposedStartTime(double day, int planEntryId)
{
    // Returns 0.0 when the data manager call fails, without an error prompt.
    return Silently(0.0, [&] { return GetDataManager().GetProposedStartTime(day, planEntryId, 0); });
}

void CPelquornDoc::AddRecurringPlanEntries(double day)
{
    SetModified(1);
    Guarded([&] { GetDataManager().AddRecurringPlanEntries(day); });
    TellOverlapsLeft();
    // Every view is told of a full change, even when adding failed.
    Notify(nullptr, NotifyCode::kAll);
}

double CPelquornDoc::RescheduleToNextWorkDay(double day)
{
    SetModified(1);
    // Returns the day the entries went to, or 0.0 after a reported failure.
    const double target = Guarded(0.0, [&] { return GetDataManager().RescheduleToNextWorkDay(day); });
    TellOverlapsLeft();
    return target;
}

// Toggling the same date twice leaves no holiday, but the document stays modified.
void CPelquornDoc::ToggleHoliday(double date)
{
    SetModified(1);
    Guarded([&] { GetDataManager().ToggleHoliday(date); });
}

// Builds one line per entry of today: "x" or a space for completion, the start time, then the
// shortened name. Lines built before a failure are kept; a failure adds no error prompt.
EString CPelquornDoc::FormatDayPlanText()
{
    EString text;
    Silently(false, [&] {
        std::vector<TaskPlanEntry> entries;
        GetDataManager().GetDayPlanEntries(Clock::Today(), entries);
        for (const TaskPlanEntry& entry : entries) {
            EString name = entry.GetName();
            if (name.size() > kShortNameLength)
                name = name.Left(kShortNameLength) + L"...";
            text += EString::Formatted(L"%s %s %s\n", entry.IsCompleted() ? L"x" : L" ",
                                       entry.GetStartTimeText().c_str(), name.c_str());
        }
        return true;
    });
    return text;
}

// m_tracking is set before any check, so tracking is on even with no selected task or a failed
// add. The new entry starts and ends at the current time of day, with fixed time 1. Only a
// successful add makes it the tracked entry and tells the views.
void CPelquornDoc::StartTracking()
{
    m_tracking = 1;
    const int taskId = GetFirstSelectedTaskId();
    TaskCard task;
    if (taskId <= 0 || !GetTask(taskId, task))
        return;
    const double now = Clock::Now();
    const double timeOfDay = TimeParser::GetTimeOfDay(now);
    TaskPlanEntry entry(taskId, timeOfDay, timeOfDay, EString(), task.GetName(), 1, 0);
    // The full current date-time is passed as the day.
    if (!AddPlanEntry(now, entry))
        return;
    ProlongPreviousEntry(entry.GetId());
    m_trackedPlanEntryId = entry.GetId();
    Notify(nullptr, NotifyCode::kTasksChanged);
}

// A periodic tick books the time up to now without ending tracking.
void CPelquornDoc::UpdateTrackedPlanEntry()
{
    BookTrackedTime(false);
}

// The final stretch is booked before m_tracking is cleared, because BookTrackedTime returns at
// once when tracking is off.
void CPelquornDoc::StopTracking()
{
    if (!m_tracking)
        return;
    BookTrackedTime(true);
    m_tracking = 0;
    m_trackedPlanEntryId = 0;
    Notify(nullptr, NotifyCode::kTasksChanged);
}

// The entry's day is read from its stored element. When it cannot be read it is 0 and handled like
// today. Example: an entry started 23:58 on day D, booked at 00:01 on D+1, is ended at
// EndOfDayTime (23:59 in the tests), and a new entry 00:00-00:01 on D+1 becomes the tracked one.
void CPelquornDoc::BookTrackedTime(bool stopping)
{
    TaskPlanEntry entry;
    if (!m_tracking || !GetPlanEntry(m_trackedPlanEntryId, entry))
        return;
    const double now = Clock::Now();
    const double today = std::floor(now);
    const double timeOfDay = TimeParser::GetTimeOfDay(now);
    const double day = Silently(0.0, [&] {
        return XmlDataElements::GetEntryDay(GetDataManager().FindPlanEntry(m_trackedPlanEntryId));
    });
    // On its own day (or one the clock was turned back to) the entry grows to
    // now; a start later than now keeps its end.
    if (day <= 0 || day >= today) {
        if (entry.GetStartTime() < timeOfDay)
            entry.SetEnd(timeOfDay);
        UpdatePlanEntry(entry);
        return;
    }
    // Past one midnight the first day is booked to its end and the time goes
    // on from 00:00. Past several, the program did not run meanwhile (a
    // machine asleep, a clock set forward): the entry keeps the end its last
    // update gave it, nothing is booked on the days between, and the time
    // goes on from now.
    const bool nextDay = day == today - 1;
    if (nextDay) {
        entry.SetEnd(EndOfDayTime());
        UpdatePlanEntry(entry);
    }
    const double start = nextDay ? 0.0 : timeOfDay;
    // A stop leaves no entry of no minutes behind.
    if (stopping && TruncateToMinute(start) >= TruncateToMinute(timeOfDay))
        return;
    // The continuation keeps the task and name and has fixed time 1. After two midnights and a
    // tick at 09:00, it runs 09:00-09:00 and grows with later ticks. If the add fails, the tracked
    // id stays on the old entry.
    TaskPlanEntry continued(entry.GetTaskId(), start, timeOfDay, EString(), entry.GetName(), 1, 0);
    if (AddPlanEntry(today, continued))
        m_trackedPlanEntryId = continued.GetId();
}

// Runs only when the ProlongPrevious option is on and a previous entry id is set. It then hands
// both ids to the data manager and reports any overlaps left.
void CPelquornDoc::ProlongPreviousEntry(int entryId)
{
    if (!Options::GetProlongPrevious() || m_previousPlanEntryId <= 0)
        return;
    SetModified(1);
    Guarded([&] { GetDataManager().ProlongPreviousEntry(entryId, m_previousPlanEntryId); });
    TellOverlapsLeft();
}
