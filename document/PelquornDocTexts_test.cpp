// Texts with characters a plan's file cannot hold, through every operation that stores a text.
#include <gtest/gtest.h>

#include <functional>

#include "document/PelquornDocTestSupport.h"
#include "foundation/FileSystem.h"
#include "resources/DocumentCommandIds.h"
#include "testing/TestSupport.h"

namespace {

// The date every dated record in these tests uses; the holiday goes on the day after it.
constexpr double kDay = 46083.0;

// What a text keeps around the left-out character: tab, bare LF, CR LF, the
// replacement character, a private-use one and an astral pair.
const EString kKept = L"\t1\n2\r\n3\xFFFD\xE000\xD83D\xDE00";

// A long text gives a bare LF back as CR LF, as every description does.
EString AsLongText(const EString& text)
{
    EString lines;
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF that already follows a CR is left as it is: in kKept only the first LF gains a CR,
        // and the CR LF pair stays one pair. i == 0 keeps the check from reading before the first
        // character.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r'))
            lines += L'\r';
        lines += text[i];
    }
    return lines;
}

// Puts a text into the plan and gives the id of the record that holds it.
using Put = std::function<int(const EString& text)>;
using Read = std::function<EString(int id)>;

// Adds a helper for each kind of record to the plan fixture: each add helper returns the new
// record's id, and each read helper fetches that record back as the document gives it. m_host and
// m_group tie plan entries and people to the task and group made last.
class PlanTextsTest : public PlanDocTest {
protected:
    // Saves under one fixed name through SaveAs, which takes its path from the prompts queue, then
    // opens that file again, so later reads come from the file rather than from memory. The last
    // error shown, if any, is added to the failure message.
    bool SaveAndReopen(const char* where)
    {
        const EString path = FileSystem::JoinPath(folder, L"texts.qvr");
        // The queue is replaced, not appended to, so a path left over from an earlier call is
        // dropped.
        prompts.paths = {path};
        prompts.errors.clear();
        // && stops at a failed save, so a file left from an earlier round is not opened instead.
        const bool reopened = document.SaveAs() && document.OpenPath(path);
        EXPECT_TRUE(reopened) << where << ": " << (prompts.errors.empty() ? L"" : prompts.errors.back().c_str());
        return reopened;
    }
    int AddTask(const EString& name, const EString& description)
    {
        TaskCard task(name, description, 1, kDay, 1, TaskCard::kNew, 0, 0, -1);
        // AddTask fills in the card's id, which is read back from the card.
        document.AddTask(task);
        return task.GetId();
    }
    // The record of that id as the document reads it.
    template <class Record>
    Record Stored(bool (CPelquornDoc::*get)(int, Record&), int id)
    {
        Record record;
        (document.*get)(id, record);
        return record;
    }
    Category CategoryOf(int id) { return Stored(&CPelquornDoc::GetCategory, id); }
    TaskPlanEntry Entry(int id) { return Stored(&CPelquornDoc::GetPlanEntry, id); }
    Person PersonOf(int id) { return Stored(&CPelquornDoc::GetPerson, id); }
    MoodItem Mood(int id) { return Stored(&CPelquornDoc::GetMood, id); }
    TaskCard Task(int id)
    {
        TaskCard task;
        document.GetTask(id, task, false);
        return task;
    }
    int AddCategory(const EString& name, const EString& description)
    {
        Category category(name, description, kDay, 0);
        document.AddCategory(0, category);
        return category.GetId();
    }
    int AddEntry(const EString& description)
    {
        // Every entry is made for the host task that StartPlan adds, so StartPlan must run first.
        TaskPlanEntry entry(m_host, 0.375, 0.5, description, L"", 0, 0);
        document.AddPlanEntry(kDay, entry);
        return entry.GetId();
    }
    int AddPerson(bool isGroup, const EString& name, const EString& description, const EString& fullName,
                  const EString& email)
    {
        // A group is added with 0 as the first argument and becomes m_group; a person is added
        // with the last group's id, or 0 if no group was made.
        Person person(isGroup ? 1 : 0, name, description, fullName, email, 0);
        document.AddPerson(isGroup ? 0 : m_group, person);
        if (isGroup)
            m_group = person.GetId();
        return person.GetId();
    }
    int AddGoal(const EString& name, const EString& description)
    {
        const Goal goal(name, description, kDay);
        // Goals go in through the data manager rather than the document.
        document.GetDataManager().AddGoal(goal);
        return goal.GetId();
    }
    Goal GoalOf(int id)
    {
        // Searches the downloaded goals by id; an unknown id gives a default Goal.
        std::vector<Goal> goals;
        document.DownloadGoals(goals);
        for (const Goal& goal : goals)
            if (goal.GetId() == id)
                return goal;
        return Goal();
    }
    // The only category under "Goals".
    EString ChosenGoalCategoryName()
    {
        std::vector<Category> goals;
        document.GetSubCategories(document.GetDataManager().FindGoalsCategoryId(), goals);
        // Any number of categories other than exactly one gives a marker text that cannot equal
        // the expected text, so the comparison fails visibly.
        return goals.size() == 1 ? goals.front().GetName() : EString(L"(not one goal category)");
    }
    // A copied task with this description pasted into a category of its own; the category's id.
    int PasteTask(const EString& description)
    {
        // The task is built as XML around the description, so the description passes through the
        // document's paste parser rather than through a setter. The category is made current so
        // the paste lands in it, then reset to 0.
        const int category = AddCategory(L"Pasted", L"");
        document.SetCurrentCategoryId(category);
        document.PasteXml(L"<ROOT><TASK ID=\"3\" NAME=\"Copied\" STATUS=\"0\" IMPORTANCE=\"1\" ESTIMATION=\"1.0\">"
                          L"<DESCRIPTION>" + description + L"</DESCRIPTION></TASK></ROOT>");
        document.SetCurrentCategoryId(0);
        return category;
    }
    TaskCard OnlyTaskOf(int categoryId)
    {
        // Selects within a category by making it current, then resets to 0, as PasteTask does;
        // more or fewer than one task gives an empty card.
        document.SetCurrentCategoryId(categoryId);
        std::vector<TaskCard> tasks;
        document.SelectTasks(tasks, false, false);
        document.SetCurrentCategoryId(0);
        return tasks.size() == 1 ? tasks.front() : TaskCard();
    }
    DocProperties Properties()
    {
        DocProperties properties;
        document.GetDataManager().GetProperties(properties);
        return properties;
    }
    // A text of the plan's properties, stored as the Properties command
    // stores what its dialog gave; the properties are one record, with no id.
    Put PropertiesPut(void (DocProperties::*set)(const EString&))
    {
        // Reads the current properties first, so setting one text keeps the texts that earlier
        // entries stored.
        return [this, set](const EString& text) {
            DocProperties properties = Properties();
            (properties.*set)(text);
            document.SetProperties(properties);
            return 0;
        };
    }
    // A new plan with a task to plan. Recurrences, reminders and holidays
    // hold dates and times only, none of the user's texts: the task has one
    // of each, to show that a plan holding them reopens whole.
    void StartPlan()
    {
        StartNew();
        // m_host is used by AddEntry and ExpectDatedRecordsKept.
        m_host = AddTask(L"Host", L"");
        document.SetRecurrence(RecurrenceInfo(), m_host);
        document.AddReminder(ReminderInfo(m_host, kDay, 0.5));
        document.ToggleHoliday(kDay + 1);
    }
    void ExpectDatedRecordsKept(const char* where)
    {
        // Checked after the reopen: the recurrence and the reminder on the host, and a single
        // holiday on the day after kDay.
        EXPECT_TRUE(document.HasRecurrence(m_host)) << where;
        ReminderInfo reminder;
        EXPECT_TRUE(document.GetReminder(m_host, reminder)) << where;
        std::vector<double> holidays;
        document.GetHolidays(holidays);
        EXPECT_EQ(holidays, std::vector<double>{kDay + 1}) << where;
    }

private:
    int m_host = 0;
    int m_group = 0;
};

} // namespace

TEST_F(PlanTextsTest, EveryStoredTextLeavesOutWhatTheFileCannotHoldAndReadsBackAfterTheSave)
{
    // The reversed pair is a low surrogate before a high one, so both halves are present but
    // neither is paired.
    const struct {
        const char* name;
        EString left;
    } characters[] = {
        {"U+0001", EString(1, L'\x01')},
        {"escape", EString(1, L'\x1B')},
        {"form feed", EString(1, L'\x0C')},
        {"NUL", EString(1, L'\0')},
        {"U+FFFE", EString(1, L'\xFFFE')},
        {"U+FFFF", EString(1, L'\xFFFF')},
        {"unpaired high surrogate", EString(1, L'\xD800')},
        {"unpaired low surrogate", EString(1, L'\xDC00')},
        {"reversed pair", EString(L"\xDE00\xD83D")},
    };
    // Each text goes in through one operation, which gives the id its record
    // is read back by; a long text is a description or an address.
    const struct {
        const char* name;
        bool isLong;
        Put put;
        Read read;
    } texts[] = {
        {"task name", false, [&](const EString& t) { return AddTask(t, L""); },
         [&](int id) { return Task(id).GetName(); }},
        {"task description", true, [&](const EString& t) { return AddTask(L"Notes", t); },
         [&](int id) { return Task(id).GetDescription(); }},
        {"task name, edited", false,
         [&](const EString& t) {
             // The task is first stored with a plain name, so the new text reaches the plan only
             // through UpdateTask.
             TaskCard task = Task(AddTask(L"Before", L""));
             task.SetName(t);
             document.UpdateTask(task);
             return task.GetId();
         },
         [&](int id) { return Task(id).GetName(); }},
        {"task renamed in place", false,
         [&](const EString& t) {
             const int id = AddTask(L"Old", L"");
             document.RenameTask(t, id);
             return id;
         },
         [&](int id) { return Task(id).GetName(); }},
        {"category name", false, [&](const EString& t) { return AddCategory(t, L""); },
         [&](int id) { return CategoryOf(id).GetName(); }},
        {"category description", true, [&](const EString& t) { return AddCategory(L"Home", t); },
         [&](int id) { return CategoryOf(id).GetDescription(); }},
        {"category name, edited", false,
         [&](const EString& t) {
             Category category = CategoryOf(AddCategory(L"Before", L""));
             category.SetName(t);
             document.UpdateCategory(category);
             return category.GetId();
         },
         [&](int id) { return CategoryOf(id).GetName(); }},
        {"plan entry comment", true, [&](const EString& t) { return AddEntry(t); },
         [&](int id) { return Entry(id).GetDescription(); }},
        {"plan entry comment, edited", true,
         [&](const EString& t) {
             TaskPlanEntry entry = Entry(AddEntry(L""));
             entry.SetDescription(t);
             document.UpdatePlanEntry(entry);
             return entry.GetId();
         },
         [&](int id) { return Entry(id).GetDescription(); }},
        {"group name", false, [&](const EString& t) { return AddPerson(true, t, L"", L"", L""); },
         [&](int id) { return PersonOf(id).GetName(); }},
        {"group description", false, [&](const EString& t) { return AddPerson(true, L"Team", t, L"", L""); },
         [&](int id) { return PersonOf(id).GetDescription(); }},
        {"person name", false, [&](const EString& t) { return AddPerson(false, t, L"", L"", L""); },
         [&](int id) { return PersonOf(id).GetName(); }},
        {"person description", false, [&](const EString& t) { return AddPerson(false, L"ann", t, L"", L""); },
         [&](int id) { return PersonOf(id).GetDescription(); }},
        {"person full name", false, [&](const EString& t) { return AddPerson(false, L"ann", L"", t, L""); },
         [&](int id) { return PersonOf(id).GetFullName(); }},
        {"person e-mail, edited", false,
         [&](const EString& t) {
             Person person = PersonOf(AddPerson(false, L"bob", L"", L"", L"bob@example.org"));
             person.SetEmail(t);
             document.UpdatePerson(person);
             return person.GetId();
         },
         [&](int id) { return PersonOf(id).GetEmail(); }},
        {"mood name", false,
         [&](const EString& t) {
             MoodItem mood(t, RGB(1, 2, 3));
             document.AddMood(mood);
             return mood.GetId();
         },
         [&](int id) { return Mood(id).GetName(); }},
        {"mood name, edited", false,
         [&](const EString& t) {
             MoodItem mood(L"Calm", RGB(1, 2, 3));
             document.AddMood(mood);
             mood.SetName(t);
             document.UpdateMood(mood);
             return mood.GetId();
         },
         [&](int id) { return Mood(id).GetName(); }},
        {"goal name", false, [&](const EString& t) { return AddGoal(t, L""); },
         [&](int id) { return GoalOf(id).GetName(); }},
        {"goal description", true, [&](const EString& t) { return AddGoal(L"Fit", t); },
         [&](int id) { return GoalOf(id).GetDescription(); }},
        {"category of a chosen goal", false,
         [&](const EString& t) {
             // The operation gives no id, so 0 is returned and the reader ignores it; the text is
             // expected back as the name of the category made for the chosen goal.
             document.AddGoalTasks({Goal(t, L"", kDay)});
             return 0;
         },
         [&](int) { return ChosenGoalCategoryName(); }},
        {"description of a pasted task", true, [&](const EString& t) { return PasteTask(t); },
         [&](int category) { return OnlyTaskOf(category).GetDescription(); }},
        {"title", false, PropertiesPut(&DocProperties::SetTitle), [&](int) { return Properties().GetTitle(); }},
        {"author", false, PropertiesPut(&DocProperties::SetAuthor), [&](int) { return Properties().GetAuthor(); }},
        {"company", false, PropertiesPut(&DocProperties::SetCompany), [&](int) { return Properties().GetCompany(); }},
        {"manager", false, PropertiesPut(&DocProperties::SetManager), [&](int) { return Properties().GetManager(); }},
        {"address", true, PropertiesPut(&DocProperties::SetAddress), [&](int) { return Properties().GetAddress(); }},
    };
    for (const auto& c : characters) {
        // A fresh plan for each character, so records from the previous round are not read again.
        StartPlan();
        // With the character written as X, the stored text is a, X, kKept, X, b, X, and the
        // expected one is a, kKept, b: every copy goes, wherever it stands.
        const EString dirty = L"a" + c.left + kKept + c.left + L"b" + c.left;
        const EString clean = L"a" + kKept + L"b";
        std::vector<int> ids;
        for (const auto& text : texts) {
            // ids keeps each put's result in the order of texts, so after the reopen texts[i]
            // reads the record ids[i].
            ids.push_back(text.put(dirty));
            EXPECT_EQ(text.read(ids.back()), text.isLong ? AsLongText(clean) : clean) << c.name << ", " << text.name;
        }
        // A failed save or open has already been reported; only this character's reopened checks
        // are skipped.
        if (!SaveAndReopen(c.name))
            continue;
        for (size_t i = 0; i < std::size(texts); ++i)
            EXPECT_EQ(texts[i].read(ids[i]), texts[i].isLong ? AsLongText(clean) : clean)
                << c.name << ", " << texts[i].name << ", reopened";
        ExpectDatedRecordsKept(c.name);
    }
}

// A text of ten million characters, which the XML reader would refuse once
// saved, through the operations a script or a rename in place uses: held to
// the plan's limits, and the plan saves and opens again.
TEST_F(PlanTextsTest, EveryStoredTextIsHeldToWhatThePlanKeeps)
{
    // Ten million and one characters, longer than every limit expected below.
    const EString huge(10000001, L'x');
    // The lengths each text is expected to be cut to: 200 for task names, 100 for category names,
    // and a million for descriptions, comments and the title.
    const EString name200(200, L'x'), name100(100, L'x'), long1M(1000000, L'x');
    const struct {
        const char* name;
        Put put;
        Read read;
        EString kept;
    } texts[] = {
        {"task name", [&](const EString& t) { return AddTask(t, L""); }, [&](int id) { return Task(id).GetName(); },
         name200},
        {"task renamed in place",
         [&](const EString& t) {
             const int id = AddTask(L"Old", L"");
             document.RenameTask(t, id);
             return id;
         },
         [&](int id) { return Task(id).GetName(); }, name200},
        {"task description", [&](const EString& t) { return AddTask(L"Notes", t); },
         [&](int id) { return Task(id).GetDescription(); }, long1M},
        {"category name, edited",
         [&](const EString& t) {
             Category category = CategoryOf(AddCategory(L"Before", L""));
             category.SetName(t);
             document.UpdateCategory(category);
             return category.GetId();
         },
         [&](int id) { return CategoryOf(id).GetName(); }, name100},
        {"category description", [&](const EString& t) { return AddCategory(L"Home", t); },
         [&](int id) { return CategoryOf(id).GetDescription(); }, long1M},
        {"plan entry comment", [&](const EString& t) { return AddEntry(t); },
         [&](int id) { return Entry(id).GetDescription(); }, long1M},
        {"person description", [&](const EString& t) { return AddPerson(false, L"ann", t, L"", L""); },
         [&](int id) { return PersonOf(id).GetDescription(); }, long1M},
        {"title", PropertiesPut(&DocProperties::SetTitle), [&](int) { return Properties().GetTitle(); }, long1M},
    };
    StartPlan();
    std::vector<int> ids;
    for (const auto& text : texts) {
        ids.push_back(text.put(huge));
        // Each text is checked right after it is stored, then again after the reopen, against the
        // same expected length.
        EXPECT_EQ(text.read(ids.back()), text.kept) << text.name;
    }
    // ASSERT ends the test when the plan cannot be saved or opened, so the reads after it never
    // check only the plan still held in memory.
    ASSERT_TRUE(SaveAndReopen("long texts"));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(texts[i].read(ids[i]), texts[i].kept) << texts[i].name << ", reopened";
}
