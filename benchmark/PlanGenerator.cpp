/*
 * Builds a synthetic plan document as one XML string from a PlanSize and a seed: categories form a
 * random tree, tasks are dealt to categories, and daily plan entries, moods, people, recurrences
 * and reminders follow in a fixed section order. Generator holds the size by reference, one
 * Mersenne Twister seeded once, and the growing text. Every random choice comes from that one
 * engine in the order Build calls its sections, so moving any draw changes the whole document for
 * a given seed. BuildTree must run first, since Category, Task and the state section read the
 * parent, children and task lists it fills.
 */
#include "benchmark/PlanGenerator.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kFirstDay = 45292; // 2024-01-01 as an OLE date

// Converts an OLE day number to YYYY-MM-DD. Subtracting 25569 gives days since 1970-01-01, and
// adding 719468 moves the count to a calendar whose years start in March, so the leap day falls
// last and 400-year eras of 146097 days repeat exactly. Example: 45292 gives z 739191, era 5, doe
// 8706, yoe 23, doy 306 and mp 10, so day 1, month 1 and year 2024.
std::string DateText(int oleDay)
{
    // Days from 1970-01-01, then the civil date.
    long long z = oleDay - 25569 + 719468;
    // Rounds down for negative z too, so days before the era origin still land in the right
    // 400-year era.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0-9 are March to December and 10-11 are January and
    // February; those two belong to the next civil year, hence the +1 on the year below.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Formats minutes since midnight as HH:MM, e.g. 605 gives "10:05".
std::string TimeText(int minutes)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return text;
}

// Each attribute starts with a space and quotes its value, so results can be concatenated straight
// after a tag name; the value is inserted as given.
std::string Attr(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + "\"";
}

// Numbers go through this overload, and so do bools through integral conversion, which writes them
// as 0 or 1.
std::string Attr(const char* name, long long value)
{
    return Attr(name, std::to_string(value));
}

// Mixes ASCII words with accented and Cyrillic ones, so names and descriptions contain multibyte
// UTF-8 text.
const char* const kWords[] = {"review", "draft",  "call",   "budget", "plan",    "design", "fix",   "report",
                              "client", "garden", "taxes",  "read",   "invoice", "trip",   "notes", "meeting",
                              "Zürich", "café",   "Привет", "team",   "release", "backup", "car",   "doctor"};

struct Generator {
    // A reference, so the PlanSize must outlive the Generator; GeneratePlan keeps it alive for the
    // whole Build.
    const PlanSize& size;
    // With the same seed and standard library, the same draws in the same order give the same
    // document.
    std::mt19937 random;
    std::string xml;
    std::vector<int> parentOf;                 // by category id; 0 the top
    std::vector<std::vector<int>> children;    // sub-categories by category id
    std::vector<std::vector<int>> tasksOf;     // task ids by category id

    Generator(const PlanSize& s, unsigned seed) : size(s), random(seed) {}

    // Both ends are inclusive: Uniform(0, 9) > 1 holds for 8 of its 10 values.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // Joins count random words with single spaces; a count of 0 gives an empty string.
    std::string Words(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i)
                text += ' ';
            text += kWords[Uniform(0, static_cast<int>(std::size(kWords)) - 1)];
        }
        return text;
    }

    // Links categories 1..categories into a tree rooted at 0, then deals tasks to categories. The
    // vectors have categories + 1 slots, so ids index them directly and slot 0 stands for the top
    // level.
    void BuildTree()
    {
        parentOf.assign(size.categories + 1, 0);
        children.assign(size.categories + 1, {});
        tasksOf.assign(size.categories + 1, {});
        std::vector<int> depth(size.categories + 1, 0);
        for (int id = 1; id <= size.categories; ++id) {
            int parent = 0;
            // Categories 1 to 10 are always top level; each later one is nested under an earlier
            // category 8 times in 10.
            if (id > 10 && Uniform(0, 9) > 1) {
                parent = Uniform(1, id - 1);
                // Climbs to ancestors until the child's depth stays at most maxDepth; reaching 0
                // makes the child a top category.
                while (parent && depth[parent] >= size.maxDepth)
                    parent = parentOf[parent];
                // The held categories are top categories (ids up to 10) and stay without subcategories.
                if (IsHeld(parent))
                    parent = 0;
            }
            parentOf[id] = parent;
            // Top categories have depth 1, so with maxDepth 5 a chain holds at most five levels.
            depth[id] = parent ? depth[parent] + 1 : 1;
            // Children are appended in increasing id order, which is the order Category writes
            // them.
            children[parent].push_back(id);
        }
        // Full categories take consecutive task ids from 1: with fullCategories {3, 2}, category 2
        // gets tasks 1-3, category 3 gets 4-5 and category 4 stays empty. The inner loop stops
        // early once the tasks run out.
        int task = 1;
        for (size_t i = 0; i < size.fullCategories.size(); ++i)
            for (int n = 0; n < size.fullCategories[i] && task <= size.tasks; ++n)
                tasksOf[size.FullCategoryId(i)].push_back(task++);
        for (; task <= size.tasks; ++task) {
            // One task in 50 goes to the top level (slot 0) and the rest to a random category,
            // redrawn while it is held, so held categories keep exactly their dealt tasks.
            int category = Uniform(0, 49) == 0 ? 0 : Uniform(1, size.categories);
            while (IsHeld(category))
                category = Uniform(1, size.categories);
            tasksOf[category].push_back(task);
        }
    }

    // A full category or the empty one after them.
    bool IsHeld(int category) const
    {
        // Without full categories nothing is held; the empty check matters because EmptyCategoryId
        // would otherwise be 2 and would hold category 2. Category 0 is never held, since held ids
        // start at 2.
        return !size.fullCategories.empty() && category >= size.FullCategoryId(0) &&
               category <= size.EmptyCategoryId();
    }

    // Status is 0 four times in ten and otherwise 1 or 2 evenly; the deadline may fall up to 60
    // days past the plan's span.
    void Task(int id)
    {
        // Indexed by importance 0-3, so each importance has its own colour.
        static const char* const kColors[] = {"14540287", "16777215", "14548957", "16768477"};
        const int importance = Uniform(0, 3);
        const int status = Uniform(0, 9) < 4 ? 0 : (Uniform(0, 1) ? 1 : 2);
        // Drawn in tenths: 237 is written as "23.7", and the optional original estimation keeps
        // only the whole part, "23.0".
        const int estimation = Uniform(1, 400);
        xml += "<TASK" + Attr("ID", id) + Attr("NAME", Words(Uniform(2, 5))) + Attr("STATUS", status) +
               Attr("IMPORTANCE", importance) + Attr("DEADLINE", DateText(kFirstDay + Uniform(0, size.days + 60))) +
               Attr("ESTIMATION", std::to_string(estimation / 10) + "." + std::to_string(estimation % 10)) +
               Attr("COLORDEF", kColors[importance]);
        // One task in three gets an original estimation.
        if (Uniform(0, 2) == 0)
            xml += Attr("ORIGINALESTIMATION", std::to_string(estimation / 10) + ".0");
        // Three times in four the description is 0-12 words and may be empty; otherwise it is two
        // lines of 4 and 6 words.
        xml += "><DESCRIPTION>" + (Uniform(0, 3) ? Words(Uniform(0, 12)) : Words(4) + "\n" + Words(6)) +
               "</DESCRIPTION></TASK>";
    }

    // Subcategories are nested before the category's own tasks; the recursion depth is bounded by
    // the maxDepth limit applied in BuildTree.
    void Category(int id)
    {
        // STATUS is 1 for one category in ten.
        xml += "<CATEGORY" + Attr("ID", id) + Attr("NAME", Words(Uniform(1, 3))) + Attr("STATUS", Uniform(0, 9) == 0) +
               Attr("DEADLINE", DateText(kFirstDay + Uniform(0, size.days))) + "><DESCRIPTION>" + Words(Uniform(0, 6)) +
               "</DESCRIPTION>";
        for (int child : children[id])
            Category(child);
        for (int task : tasksOf[id])
            Task(task);
        xml += "</CATEGORY>";
    }

    void PlanEntry(int id, int start, int length)
    {
        // TASKID is any task, drawn independently of the tree; FIXEDTIME is set one time in 20,
        // and a 3-word description appears one time in five.
        xml += "<PLANENTRY" + Attr("ID", id) + Attr("TASKID", Uniform(1, size.tasks)) +
               Attr("STARTTIME", TimeText(start)) + Attr("ENDTIME", TimeText(start + length)) +
               Attr("FIXEDTIME", Uniform(0, 19) == 0) + "><DESCRIPTION>" + (Uniform(0, 4) ? std::string() : Words(3)) +
               "</DESCRIPTION></PLANENTRY>";
    }

    // Its entries spread evenly from 01:00 to 23:00; past 1,320 of them they overlap.
    void Full(const PlanSize::FullDay& day, int& entry)
    {
        xml += "<DAY" + Attr("DATE", DateText(day.date)) + ">";
        // Example: 100 entries give length 13 and starts 60, 73, 86, 99, 112, 126 and so on from
        // 1320 * i / 100; the inner max keeps 0 entries from dividing by zero.
        const int length = std::max(1, 1320 / std::max(1, day.entries));
        for (int i = 0; i < day.entries; ++i)
            PlanEntry(++entry, 60 + static_cast<int>(1320LL * i / day.entries), length);
        xml += "</DAY>";
    }

    // Writes days in date order: full days come from a date-sorted copy, and regular days spread
    // planEntries over the remaining non-full days of the span, stopping once all of them are
    // written.
    void Daily()
    {
        std::vector<PlanSize::FullDay> full = size.fullDays;
        std::sort(full.begin(), full.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
        auto nextFull = full.begin();
        xml += "<DAILY>";
        int entry = 0;
        int regular = 0;
        for (int day = 0; day < size.days && regular < size.planEntries; ++day) {
            const int date = kFirstDay + day;
            // Full days dated before the current day, including any before the span, are written
            // first so DAY elements stay in date order; a second full day on an already used date
            // also lands here.
            for (; nextFull != full.end() && nextFull->date < date; ++nextFull)
                Full(*nextFull, entry);
            // A full day inside the span replaces the regular day of that date.
            if (nextFull != full.end() && nextFull->date == date) {
                Full(*nextFull++, entry);
                continue;
            }
            const auto fullAhead =
                std::count_if(nextFull, full.end(), [&](const auto& d) { return d.date < kFirstDay + size.days; });
            const int remainingDays = size.days - day - static_cast<int>(fullAhead);
            // Ceiling division over the days left: 100000 entries over 1096 days give 92 a day.
            // remainingDays is at least 1, because the current day is not full and is counted.
            const int perDay = (size.planEntries - regular + remainingDays - 1) / remainingDays;
            xml += "<DAY" + Attr("DATE", DateText(date)) + ">";
            // Entries of a day follow each other from early morning on, without overlaps.
            const int step = std::max(1, std::min(60, 1380 / std::max(1, perDay)));
            // The more entries there are, the earlier the day starts, at the earliest at midnight:
            // 92 × 15 / 4 = 345, so the first entry starts at 15 (00:15) and the last at 15 + 91 ×
            // 15 = 1380.
            int start = 360 - std::min(360, perDay * step / 4);
            // The start + step bound keeps each regular entry ending by 23:59; entries a day
            // cannot hold stay uncounted and go to the following days, whose perDay is recomputed.
            for (int i = 0; i < perDay && regular < size.planEntries && start + step <= 1439; ++i) {
                ++regular;
                // Each entry lasts between half a step and a full step, so it ends before the next
                // one starts.
                PlanEntry(++entry, start, Uniform(std::max(1, step / 2), step));
                start += step;
            }
            xml += "</DAY>";
        }
        // Writes full days past the last regular day, whether past the span or left after the
        // regular entries ran out.
        for (; nextFull != full.end(); ++nextFull)
            Full(*nextFull, entry);
        xml += "</DAILY>";
    }

    // Five moods with ids 1-5, then mood states every 1-4 days, one or two a day between 07:00 and
    // 22:00, with state ids numbered across all days.
    void Moods()
    {
        static const char* const kMoods[][2] = {
            {"Excellent", "00ff00"}, {"Good", "80ff80"}, {"Normal", "ffffff"}, {"Bad", "ff8080"}, {"Awful", "ff0000"}};
        xml += "<AVAILABLEMOODS>";
        for (int i = 0; i < 5; ++i)
            xml += "<MOOD" + Attr("ID", i + 1) + Attr("NAME", kMoods[i][0]) + Attr("COLOR", kMoods[i][1]) + "/>";
        xml += "</AVAILABLEMOODS><MOODSDAILY" + Attr("MOODID", 2) + ">";
        int state = 0;
        for (int day = 0; day < size.days; day += Uniform(1, 4)) {
            xml += "<DAY" + Attr("DATE", DateText(kFirstDay + day)) + ">";
            for (int i = Uniform(1, 2); i > 0; --i)
                xml += "<MOODSTATE" + Attr("ID", ++state) + Attr("STARTTIME", TimeText(Uniform(420, 1320))) +
                       Attr("MOODID", Uniform(1, 5)) + "/>";
            xml += "</DAY>";
        }
        xml += "</MOODSDAILY>";
    }

    // Each group nests people / (2 × groups) members, then ungrouped people follow until ids reach
    // people + groups: 60 people in 6 groups give 5 members each, 36 ids so far, then 30 more, 66
    // in all.
    void People()
    {
        xml += "<PEOPLESECTION" + Attr("ID", 0) + ">";
        int id = 0;
        // Returns an open PERSON tag; the caller closes it with "/>" for a person or ">" for a
        // group that takes members.
        auto person = [&](bool group) {
            ++id;
            return "<PERSON" + Attr("ID", id) + Attr("NAME", Words(1)) + Attr("DESCRIPTION", Words(3)) +
                   Attr("EMAIL", "person" + std::to_string(id) + "@example.org") + Attr("FULLNAME", Words(2)) +
                   Attr("ISGROUP", group);
        };
        for (int g = 0; g < size.groups; ++g) {
            xml += person(true) + ">";
            for (int i = 0; i < size.people / (2 * std::max(1, size.groups)); ++i)
                xml += person(false) + "/>";
            xml += "</PERSON>";
        }
        while (id < size.people + size.groups)
            xml += person(false) + "/>";
        xml += "</PEOPLESECTION>";
    }

    // The number of plan entries the size asks for, full days included; COMPLETEDPLAN ids are
    // drawn from 1 to it.
    int AllPlanEntries() const
    {
        int count = size.planEntries;
        for (const PlanSize::FullDay& day : size.fullDays)
            count += day.entries;
        return count;
    }

    // Shuffles all task ids and keeps the first count, so no task gets two recurrences or two
    // reminders; count is capped at the number of tasks.
    std::vector<int> DistinctTasks(int count)
    {
        std::vector<int> ids(size.tasks);
        for (int i = 0; i < size.tasks; ++i)
            ids[i] = i + 1;
        std::shuffle(ids.begin(), ids.end(), random);
        ids.resize(std::min(count, size.tasks));
        return ids;
    }

    void Recurrences()
    {
        xml += "<RECURRENCESECTION>";
        // Each recurrence uses its task id as its ID.
        for (int task : DistinctTasks(size.recurrences)) {
            const int start = Uniform(420, 1200);
            const int endType = Uniform(0, 2);
            xml += "<RECURRENCE" + Attr("ID", task) + Attr("PATTERNPERIOD", Uniform(0, 2)) +
                   Attr("EVERYDAYINDEX", Uniform(0, 3)) + Attr("DAYWORKDAY", Uniform(0, 2)) +
                   Attr("EVERYWEEKINDEX", Uniform(0, 2));
            // Each weekday flag is set one time in three.
            for (const char* weekday : {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"})
                xml += Attr(weekday, Uniform(0, 2) == 0);
            // Starts in the first half of the span and ends on the day after its last day.
            xml += Attr("MONTHPATTERN", Uniform(0, 1)) + Attr("MONTHDAY", Uniform(1, 31)) +
                   Attr("EVERYDAYOFMONTH", Uniform(0, 2)) + Attr("EVERYWEEKDAYOFMONTH", Uniform(0, 2)) +
                   Attr("WEEKNOMONTH", Uniform(0, 4)) + Attr("WEEKDAYMONTH", Uniform(0, 6)) +
                   Attr("STARTDATE", DateText(kFirstDay + Uniform(0, size.days / 2))) +
                   Attr("ENDDATE", DateText(kFirstDay + size.days)) + Attr("ENDTYPE", endType) +
                   Attr("OCCURRENCESNUMBER", Uniform(1, 50)) + Attr("STARTTIME", TimeText(start)) +
                   Attr("ENDTIME", TimeText(start + Uniform(15, 120))) + Attr("FIXEDTIME", Uniform(0, 1)) + ">";
            // Zero to three completed plan entries per recurrence.
            for (int i = Uniform(0, 3); i > 0; --i)
                xml += "<COMPLETEDPLAN" + Attr("ID", Uniform(1, std::max(1, AllPlanEntries()))) + "/>";
            xml += "</RECURRENCE>";
        }
        xml += "</RECURRENCESECTION>";
    }

    void Reminders()
    {
        xml += "<REMINDERSECTION>";
        // remindersFrom 0 means the plan's first day; alarms fall on any of the size.days + 1
        // dates from there, since both ends of Uniform are inclusive.
        const int from = size.remindersFrom != 0 ? size.remindersFrom : kFirstDay;
        for (int task : DistinctTasks(size.reminders))
            xml += "<REMINDER" + Attr("ID", task) + Attr("ALARMDATE", DateText(from + Uniform(0, size.days))) +
                   Attr("ALARMTIME", TimeText(Uniform(0, 1439))) + "/>";
        xml += "</REMINDERSECTION>";
    }

    std::string Build()
    {
        // Must come first; the sections then follow in a fixed order, which also fixes the order
        // of the random draws.
        BuildTree();
        // Assigning rather than appending restarts the text at <ROOT>.
        xml = "<ROOT>";
        for (int top : children[0])
            Category(top);
        // Tasks dealt to slot 0 sit at the top level, after all categories.
        for (int task : tasksOf[0])
            Task(task);
        Daily();
        Moods();
        xml += "<AVAILABLEGOALS>";
        for (int goal = 1; goal <= 12; ++goal)
            xml += "<GOAL" + Attr("ID", goal) + Attr("NAME", Words(3)) +
                   Attr("DEADLINE", DateText(kFirstDay + Uniform(0, size.days))) + "><DESCRIPTION>" + Words(8) +
                   "</DESCRIPTION></GOAL>";
        xml += "</AVAILABLEGOALS>";
        People();
        xml += "<PEOPLESTATE><CATEGORYSTATE" + Attr("ID", 1) + "/></PEOPLESTATE>";
        // Category 1 is always top level and pushed first, so it is selected whenever categories
        // exist; otherwise 0.
        xml += "<STATESECTION" + Attr("SELECTEDCATEGORY", children[0].empty() ? 0 : children[0][0]) + ">";
        // Ids 1, 4, 7 and on up to 40: at most 14 states.
        for (int id = 1; id <= std::min(size.categories, 40); id += 3)
            xml += "<CATEGORYSTATE" + Attr("ID", id) + "/>";
        xml += "</STATESECTION>";
        Recurrences();
        Reminders();
        xml += "<HOLIDAYS>";
        for (int i = 0; i < 30; ++i)
            xml += "<HOLIDAY" + Attr("DATE", kFirstDay + i * (size.days / 30)) + "/>";
        xml += "</HOLIDAYS><PROPERTIES" + Attr("AUTHOR", "Benchmark") + Attr("COMPANY", "") + Attr("MANAGER", "") +
               Attr("TITLE", "Generated plan") + "><ADDRESS>Somewhere</ADDRESS></PROPERTIES>";
        return xml + "</ROOT>";
    }
};

} // namespace

// The default size with counts divided by ten, days and maxDepth kept and one group: 1000 tasks,
// 30 categories, 10000 plan entries, 50 recurrences, 100 reminders and 6 people.
PlanSize PlanSize::Tenth()
{
    PlanSize size;
    size.tasks /= 10;
    size.categories /= 10;
    size.planEntries /= 10;
    size.recurrences /= 10;
    size.reminders /= 10;
    size.people /= 10;
    size.groups = 1;
    return size;
}

// 100000 tasks, 3000 categories, 5000 recurrences and 10000 reminders; plan entries, people and
// groups stay at their defaults.
PlanSize PlanSize::TenfoldTasks()
{
    PlanSize size;
    size.tasks *= 10;
    size.categories *= 10;
    size.recurrences *= 10;
    size.reminders *= 10;
    return size;
}

std::string GeneratePlan(const PlanSize& size, unsigned seed)
{
    // The Generator is a temporary, so its reference to size stays valid for the whole call.
    return Generator(size, seed).Build();
}
