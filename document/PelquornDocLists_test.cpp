/*
 * Tests for the document's lists of tasks, categories, moods, people, recurrences and reminders,
 * and for its filters and tree states, all run against a fresh untitled document. Each test calls
 * document methods and then checks what they left behind: the modified flag, the main window
 * title, the notify codes taken with TakeCodes, the errors the fake prompts recorded, and the XML
 * nodes in the data manager. Most tests are tables of named cases run in order. ClearMark runs
 * before each case so that one case's marks and codes are never counted for the next. Cases in one
 * table often share objects, so a later case relies on the ids an earlier add filled in.
 */
#include <gtest/gtest.h>

#include <functional>

#include "document/PelquornDocTestSupport.h"
#include "foundation/Clock.h"
#include "foundation/Language.h"
#include "foundation/Options.h"
#include "testing/TestSupport.h"

namespace {

using Codes = std::vector<DocNotifyCode>;

// Fixture shared by every test here; the mainWindow, prompts, dialogs and session fakes come from
// PlanDocTest.
class PlanListsTest : public PlanDocTest {
protected:
    // The base setup must run before StartNew, so that each test starts from a new, empty,
    // unmodified document.
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNew();
    }
    // Resets all three observations a case checks. TakeCodes drains the codes already sent, so the
    // next comparison sees only codes from the change under test.
    void ClearMark()
    {
        document.SetModified(0);
        TakeCodes();
        prompts.errors.clear();
    }
    // Counts what was really written to the XML, apart from anything the document's getters
    // report.
    XmlNodeList Nodes(const wchar_t* xpath) { return document.GetDataManager().GetDocument(true).SelectNodes(xpath); }
};

} // namespace

// The expected code lists show which changes notify on their own: renaming a task, setting a
// recurrence, and adding, updating or deleting a mood. Every other change must leave notifying to
// its caller and still mark the document.
TEST_F(PlanListsTest, EveryChangeMarksTheDocumentAndTellsWhomItShould)
{
    MoodItem mood(L"Calm", RGB(1, 2, 3));
    Person person(0, L"carol", L"", L"Carol", L"carol@example.org", 0);
    RecurrenceInfo rule;
    ReminderInfo reminder(0, 0, 0);
    TaskCard task(L"Task", L"", 1, 0, 0, 0, 0, 0, -1);
    Category category(L"Home", L"", 0, 0);
    // The cases run in table order and share the objects above. Adds fill in the ids that the
    // later updates and deletes use, so moving a delete before its add would point it at an id the
    // document never gave out.
    const struct {
        const char* name;
        std::function<void()> change;
        Codes codes;
    } cases[] = {
        {"add a task", [&] { document.AddTask(task); }, {}},
        {"rename it", [&] { document.RenameTask(L"Renamed task", task.GetId()); }, {NotifyCode::kTasksChanged}},
        {"add a category", [&] { document.AddCategory(0, category); }, {}},
        {"update the category", [&] { document.UpdateCategory(category); }, {}},
        {"add a mood", [&] { document.AddMood(mood); }, {NotifyCode::kMoodsChanged}},
        {"update it", [&] { document.UpdateMood(mood); }, {NotifyCode::kMoodsChanged}},
        {"record a mood", [&] { document.SetMoodState(Date(2024, 5, 15), mood.GetId()); }, {}},
        {"add a person", [&] { document.AddPerson(0, person); }, {}},
        {"update the person", [&] { document.UpdatePerson(person); }, {}},
        {"set a recurrence", [&] { document.SetRecurrence(rule, task.GetId()); }, {NotifyCode::kTasksChanged}},
        {"delete it", [&] { document.DeleteRecurrence(task.GetId()); }, {}},
        {"add a reminder",
         [&] {
             // The reminder is keyed by its task's id, which exists only once the earlier case has
             // added the task, so it is set when the case runs and not when the table is built.
             reminder.SetId(task.GetId());
             document.AddReminder(reminder);
         },
         {}},
        {"delete it", [&] { document.DeleteReminder(task.GetId()); }, {}},
        {"store the selected category", [&] { document.SetSelectedCategory(category.GetId()); }, {}},
        {"store the expanded categories", [&] { document.SaveCategoryTreeState({category.GetId()}); }, {}},
        {"store the expanded people", [&] { document.SavePeopleTreeState({person.GetId()}); }, {}},
        {"delete the person", [&] { document.DeletePerson(person.GetId()); }, {}},
        {"delete the mood", [&] { document.DeleteMood(mood.GetId()); }, {NotifyCode::kMoodsChanged}},
        {"delete the category", [&] { document.DeleteCategory(category.GetId()); }, {}},
        {"delete the task", [&] { document.DeleteTask(task.GetId()); }, {}},
    };
    for (const auto& c : cases) {
        ClearMark();
        c.change();
        EXPECT_EQ(document.IsModified(), 1) << c.name;
        // The asterisk in the title is how the window shows that the document is modified; every
        // case must produce it.
        EXPECT_EQ(mainWindow.Title(), L"Untitled* - Quorvane") << c.name;
        EXPECT_EQ(TakeCodes(), c.codes) << c.name;
        EXPECT_TRUE(prompts.errors.empty()) << c.name;
    }
    // The table ends by deleting everything it added, so none of these node kinds may remain in
    // the XML.
    EXPECT_EQ(Nodes(L"//TASK").GetNodes().size(), 0u);
    EXPECT_EQ(Nodes(L"//RECURRENCE").GetNodes().size(), 0u);
    EXPECT_EQ(Nodes(L"//REMINDER").GetNodes().size(), 0u);
}

// Batch updates and deletes must mark the document once for the whole batch and send no codes,
// unlike the single-task calls.
TEST_F(PlanListsTest, AChangeOfManyTasksMarksTheDocumentOnceAndNotifiesNobody)
{
    std::vector<TaskCard> tasks;
    for (const wchar_t* name : {L"Call Ann", L"Pay the rent", L"Water the plants"}) {
        TaskCard task(name, L"", 1, 0, 1, 0, 0, 0, -1);
        ASSERT_TRUE(document.AddTask(task));
        tasks.push_back(task);
    }
    // The ids are copied before the cases run because the delete case needs them and the tasks
    // vector is shared with the update case.
    const std::vector<int> ids = {tasks[0].GetId(), tasks[1].GetId(), tasks[2].GetId()};
    const struct {
        const char* name;
        std::function<void()> change;
        size_t tasksLeft;
        int importance;
    } cases[] = {
        {"update them",
         [&] {
             for (TaskCard& task : tasks)
                 task.SetImportance(0);
             document.UpdateTasks(tasks);
         },
         3, 0},
        {"delete them", [&] { document.DeleteTasks(ids); }, 0, 0},
    };
    for (const auto& c : cases) {
        ClearMark();
        // Resetting the title count makes 1 mean exactly one mark per batch. Three title sets
        // would mean the document was marked once per task.
        mainWindow.titleSets = 0;
        c.change();
        EXPECT_EQ(mainWindow.titleSets, 1) << c.name;
        EXPECT_EQ(mainWindow.Title(), L"Untitled* - Quorvane") << c.name;
        EXPECT_TRUE(TakeCodes().empty()) << c.name << ": the caller notifies once";
        const std::vector<XmlNode> left = Nodes(L"//TASK").GetNodes();
        EXPECT_EQ(left.size(), c.tasksLeft) << c.name;
        // After the update each remaining task's IMPORTANCE attribute must read 0. After the
        // delete no node is left, so this loop runs zero times.
        for (const XmlNode& task : left)
            EXPECT_EQ(XmlDoc::GetTextAttribute(task, L"IMPORTANCE"), std::to_wstring(c.importance)) << c.name;
    }
}

// Each failing change must raise exactly one error prompt, even when several ids in one batch are
// missing. It must still mark the document and must send no code.
TEST_F(PlanListsTest, AFailedChangeIsShownOnceAndStillMarksTheDocument)
{
    const struct {
        const char* name;
        // The returned bool checks the part of the call that could still succeed, such as the task
        // that exists in a mixed batch.
        std::function<bool()> change;
    } cases[] = {
        {"delete a task that is gone",
         [&] {
             // Id 404 is never handed out in a new document, so it stands for a task that is gone.
             document.DeleteTask(404);
             return true;
         }},
        {"update a task that is gone", [&] {
             TaskCard task;
             task.SetId(404);
             document.UpdateTask(task);
             return true;
         }},
        {"delete tasks of which two are gone",
         [&] {
             TaskCard task(L"Kept apart", L"", 1, 0, 0, 0, 0, 0, -1);
             document.AddTask(task);
             // The one existing id sits between two missing ones. It must still be deleted, so a
             // failure on one id does not stop the rest of the batch.
             document.DeleteTasks({404, task.GetId(), 405});
             TaskCard gone;
             // Passing false reads the task without showing an error, so this check adds no prompt
             // of its own to the count below.
             return !document.GetTask(task.GetId(), gone, false);
         }},
        {"update tasks of which two are gone",
         [&] {
             TaskCard task(L"Kept apart", L"", 1, 0, 0, 0, 0, 0, -1);
             document.AddTask(task);
             TaskCard missing;
             missing.SetId(404);
             TaskCard renamed = task;
             renamed.SetName(L"Renamed apart");
             // The renamed copy must be stored even though a missing task comes both before and
             // after it in the batch.
             document.UpdateTasks({missing, renamed, missing});
             TaskCard read;
             return document.GetTask(task.GetId(), read, false) && read.GetName() == L"Renamed apart";
         }},
        {"add a person to a group that is gone",
         [&] {
             Person person(0, L"dan", L"", L"", L"", 0);
             // AddPerson reports failure by returning false when the group id is unknown.
             return !document.AddPerson(404, person);
         }},
        {"delete a person who is gone",
         [&] {
             document.DeletePerson(404);
             return true;
         }},
    };
    for (const auto& c : cases) {
        ClearMark();
        EXPECT_TRUE(c.change()) << c.name << ": the failure value";
        EXPECT_EQ(document.IsModified(), 1) << c.name;
        // ASSERT stops the loop here, so a case that raised two prompts cannot be hidden by the
        // cases after it.
        ASSERT_EQ(prompts.errors.size(), 1u) << c.name;
        EXPECT_TRUE(TakeCodes().empty()) << c.name;
    }
    const EString log = NewLogText();
    // The failures are also written to the log with a CATCH line, which this checks for.
    EXPECT_NE(log.find(L"CATCH 0x80004003: "), EString::npos) << testing::PrintToString(log);
    // The session is not logged in, so nothing reaches it. Deleting a person who does not exist
    // must not queue a name for later sync either.
    EXPECT_EQ(session.synced.size() + session.removed.size(), 0u);
    EXPECT_TRUE(document.GetSyncQueue().GetPendingNames().empty()) << "a person who is gone is not queued";
}

// RenameTask changes only a real change of name; every other case must leave the stored name and
// send no code.
TEST_F(PlanListsTest, RenamingChangesOnlyARealChangeOfName)
{
    TaskCard task(L"Call Ann", L"", 1, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    // A selection is set because id 0 tells RenameTask to use the first selected task.
    document.SetSelectedTaskIds({task.GetId()});
    // Cases run in order, so each stored name is what is left after the cases before it. A name
    // that differs only in letter case, a blank name and an empty name are all ignored. Only the
    // rename through id 0 sends kTasksChanged.
    const struct {
        const char* name;
        EString newName;
        int id;
        EString stored;
        Codes codes;
    } cases[] = {
        {"letter case alone", L"CALL ANN", task.GetId(), L"Call Ann", {}},
        {"the first selected task", L"Call Bob", 0, L"Call Bob", {NotifyCode::kTasksChanged}},
        {"blanks are no name", L"  \t", task.GetId(), L"Call Bob", {}},
        {"nor is nothing", L"", task.GetId(), L"Call Bob", {}},
        {"a task that is gone", L"Other", 404, L"Call Bob", {}},
    };
    for (const auto& c : cases) {
        ClearMark();
        document.RenameTask(c.newName, c.id);
        TaskCard stored;
        ASSERT_TRUE(document.GetTask(task.GetId(), stored)) << c.name;
        EXPECT_EQ(stored.GetName(), c.stored) << c.name;
        EXPECT_EQ(TakeCodes(), c.codes) << c.name;
    }
    // The selected task's name now shows the rename made through id 0.
    EXPECT_EQ(document.GetSelectedTaskName(), L"Call Bob");
    // The 404 case is the only one that raises an error, from its failed rename.
    EXPECT_EQ(prompts.errors.size(), 1u) << "reading the task that is gone";
    TaskCard missing;
    prompts.errors.clear();
    // With false as the third argument, a failed read returns false but shows no prompt.
    EXPECT_FALSE(document.GetTask(404, missing, false));
    EXPECT_TRUE(prompts.errors.empty()) << "a silent read";
}

// A new task goes under the current category; switching the current category also tells the main
// frame whether to enable its filters.
TEST_F(PlanListsTest, TasksGoUnderTheCurrentCategory)
{
    Category work(L"Work", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(0, work));
    Category sub(L"Offers", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(work.GetId(), sub));
    // Old messages are cleared so that only the ones sent by switching the current category are
    // counted below.
    mainWindow.messages.clear();
    document.SetCurrentCategoryId(sub.GetId());
    TaskCard task(L"Write offer", L"", 2, 0, 0, 0, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(task));
    // AddTask takes the category from the current category id set just above.
    EXPECT_EQ(document.GetTaskCategory(task.GetId()), sub.GetId());
    // A category's path lists only its ancestors, not the category itself, so the child's path is
    // just its parent's name.
    EXPECT_EQ(document.GetCategoryPath(sub.GetId()), L"Work");
    Category current;
    ASSERT_TRUE(document.GetCurrentCategory(current));
    EXPECT_EQ(current.GetName(), L"Offers");
    std::vector<Category> top;
    // Id 0 asks for the top level, so only the parent is returned and its child is not.
    document.GetSubCategories(0, top);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].GetName(), L"Work");

    // With no current category, GetCurrentCategory returns false.
    document.SetCurrentCategoryId(0);
    EXPECT_FALSE(document.GetCurrentCategory(current));
    // Choosing the child category sent 0 with the message. Choosing no category sent 1.
    ASSERT_EQ(mainWindow.messages.size(), 2u);
    EXPECT_EQ(mainWindow.messages[0].message, WM_MAINFRAME_ENABLE_FILTERS);
    EXPECT_EQ(mainWindow.messages[0].wParam, 0u);
    EXPECT_EQ(mainWindow.messages[1].wParam, 1u) << "no category: the frame enables its filters";
    // An unknown task reads as category 0, and this read raises no error.
    EXPECT_EQ(document.GetTaskCategory(404), 0);
    EXPECT_TRUE(prompts.errors.empty());
}

// Category 0 is a top category whose name is looked up in the language dictionary. While the
// dictionary has no entry, the key itself is the name.
TEST_F(PlanListsTest, TheTopCategoryIsNamedInTheUserLanguage)
{
    Category root;
    ASSERT_TRUE(document.GetCategory(0, root));
    EXPECT_EQ(root.GetId(), 0);
    EXPECT_EQ(root.GetName(), L"ROOT_NAME");
    Resource::Dictionary().Parse(L"ROOT_NAME=Alle Kategorien");
    // Here a negative id is also answered with the top category, with its name translated.
    ASSERT_TRUE(document.GetCategory(-3, root));
    EXPECT_EQ(root.GetName(), L"Alle Kategorien");
    // The dictionary is shared by all tests, so it is cleared to keep the translation out of the
    // tests that follow.
    Resource::Dictionary().Clear();
}

// The list's stored read must survive a repeated sort notification and nothing else.
TEST_F(PlanListsTest, TheTaskListsReadHoldsOnlyUntilAChangeIsToldOrTheListShowsOther)
{
    const TaskCard listed(L"Report", L"", 1, 0, 0, 0, 0, 0, -1);
    // The sort field is a global option, so it is saved here and restored after every case.
    const DWORD sortField = Options::GetSortField(0, 0);
    // Telling kTasksSorted again keeps the stored list. Telling kAll, changing a filter, changing
    // the current category or changing the sort field each drops it.
    const struct {
        const char* name;
        std::function<void()> then;
        bool holds;
    } cases[] = {
        {"the order told again", [&] { document.Notify(nullptr, NotifyCode::kTasksSorted); }, true},
        {"a change told", [&] { document.Notify(nullptr, NotifyCode::kAll); }, false},
        {"a filter changed", [&] { document.SetStatusFilter(1); }, false},
        {"another category", [&] { document.SetCurrentCategoryId(document.GetCurrentCategoryId() + 1); }, false},
        {"another order", [&] { Options::SetSortField(0, sortField + 1); }, false},
    };
    for (const auto& c : cases) {
        // The list is stored again in every case because the cases before may have dropped it.
        document.SetListedTasks({listed});
        c.then();
        const auto held = document.GetListedTasks();
        EXPECT_EQ(held != nullptr, c.holds) << c.name;
        if (held) {
            EXPECT_EQ(held->front().GetName(), L"Report") << c.name;
        }
        Options::SetSortField(0, sortField);
    }
}

// The list's read must give the same tasks in the same order as the full selection, with every
// shown field equal, but with no descriptions.
TEST_F(PlanListsTest, TheListsTasksAreTheSelectionWithoutDescriptionsAndCountTheSame)
{
    Category work(L"Work", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(0, work));
    Category sub(L"Offers", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(work.GetId(), sub));
    const double today = Clock::Today();
    document.SetCurrentCategoryId(sub.GetId());
    // Both tasks are given descriptions, so a read that skips them shows up as a difference.
    TaskCard offer(L"Offer", L"Send it on Monday", 2, today + 9, 1, 0, 0, 0, -1);
    offer.SetEstimation(3.5);
    ASSERT_TRUE(document.AddTask(offer));
    // Plan entries on both sides of today give the offer plan data, so the plan-based fields below
    // compare real values.
    ASSERT_TRUE(document.AddPlanEntry(today - 3, TaskPlanEntry(offer.GetId(), 0.4, 0.5, L"", L"Offer", 0, 0)));
    ASSERT_TRUE(document.AddPlanEntry(today + 3, TaskPlanEntry(offer.GetId(), 0.4, 0.45, L"", L"Offer", 0, 0)));
    document.SetRecurrence(RecurrenceInfo(), offer.GetId());
    document.SetCurrentCategoryId(work.GetId());
    TaskCard call(L"Call", L"About the offer", 1, today + 2, 0, 0, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(call));
    // Three passes: every category, the parent only, and the child only.
    for (const int category : {0, work.GetId(), sub.GetId()}) {
        document.SetCurrentCategoryId(category);
        std::vector<TaskCard> whole, listed;
        document.SelectTasks(whole, true, true);
        // Count and hours are read first. The notify then drops the stored list, so the listed
        // read has to build it again and must come to the same totals.
        const int count = document.GetFilteredTaskCount(), hours = document.GetFilteredTaskHours();
        document.Notify(nullptr, NotifyCode::kTasksChanged);
        document.SelectListedTasks(listed);
        EXPECT_EQ(document.GetFilteredTaskCount(), count) << category;
        EXPECT_EQ(document.GetFilteredTaskHours(), hours) << category;
        // The tasks are compared by index, so both reads must also return them in the same order.
        ASSERT_EQ(listed.size(), whole.size()) << category;
        for (size_t i = 0; i < listed.size(); ++i) {
            const TaskCard& a = listed[i];
            const TaskCard& b = whole[i];
            EXPECT_EQ(a.GetId(), b.GetId());
            EXPECT_EQ(a.GetName(), b.GetName());
            EXPECT_EQ(a.GetCategoryPath(), b.GetCategoryPath());
            EXPECT_EQ(a.GetDeadlineText(), b.GetDeadlineText());
            EXPECT_EQ(a.GetStatus(), b.GetStatus());
            EXPECT_EQ(a.GetImportance(), b.GetImportance());
            EXPECT_EQ(a.GetEstimation(), b.GetEstimation());
            EXPECT_EQ(a.GetDoneTime(), b.GetDoneTime());
            EXPECT_EQ(a.GetPlannedTime(), b.GetPlannedTime());
            EXPECT_EQ(a.HasRecurrence(), b.HasRecurrence());
            EXPECT_FALSE(b.GetDescription().IsEmpty()) << "the selection reads the descriptions";
            EXPECT_TRUE(a.GetDescription().IsEmpty()) << "no list shows them";
        }
    }
    // A task written without one gets its empty description from either
    // read, so a whole read later changes nothing of the plan.
    document.GetDataManager().LoadXml(L"<ROOT><TASK ID=\"1\" NAME=\"Bare\" STATUS=\"0\" IMPORTANCE=\"1\"/></ROOT>");
    document.SetCurrentCategoryId(0);
    std::vector<TaskCard> bare;
    document.SelectListedTasks(bare);
    ASSERT_EQ(bare.size(), 1u);
    // The listed read must write the missing DESCRIPTION into the XML as an empty element, so no
    // task lacks one afterwards.
    EXPECT_EQ(Nodes(L"//TASK[not(DESCRIPTION)]").GetNodes().size(), 0u);
}

// The date range of the selected tasks must cover all of their category's tasks, whether or not
// subcategory tasks are shown.
TEST_F(PlanListsTest, TheDaysSpannedByTheSelectedTasksAreThoseOfTheirCategorysTasks)
{
    Category work(L"Work", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(0, work));
    Category sub(L"Offers", L"", 0, 0);
    ASSERT_TRUE(document.AddCategory(work.GetId(), sub));
    const double today = Clock::Today();
    document.SetCurrentCategoryId(sub.GetId());
    TaskCard distant(L"Far offer", L"", 2, today + 90, 0, 0, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(distant));
    // The plan entry sets the earliest day, 30 days back. The deadline 90 days ahead sets the
    // latest day.
    ASSERT_TRUE(document.AddPlanEntry(today - 30, TaskPlanEntry(distant.GetId(), 0.4, 0.5, L"", L"Far offer", 0, 0)));
    document.SetCurrentCategoryId(work.GetId());
    TaskCard soon(L"Call", L"", 1, today + 2, 0, 0, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(soon));
    // Shown alone, a category's own tasks are fewer than the subtree the days count.
    for (const char* transparency : {"subcategories' tasks shown", "own tasks only"}) {
        std::vector<TaskCard> selected;
        document.SelectTasks(selected, true, true);
        double first = 0, last = 0, readFirst = 0, readLast = 0;
        // The range is read once from the list just selected and once from the document's own
        // read. Both must match.
        document.GetTaskDateRange(first, last, true, true, &selected);
        document.GetTaskDateRange(readFirst, readLast, true, true);
        // The earliest and latest days come from the child category's task, even in the pass that
        // shows only the parent's own tasks.
        EXPECT_EQ(first, today - 30) << transparency;
        EXPECT_EQ(last, today + 90) << transparency;
        EXPECT_EQ(readFirst, first) << transparency;
        EXPECT_EQ(readLast, last) << transparency;
        LRESULT result = 0;
        document.ProcessWindowMessage(mainWindow.Handle(), WM_COMMAND, ID_TRANSPARENT_CATEGORIES, 0, result);
    }
}

// Setting any filter tells everyone kAll, and MakeFilter may leave some filters out.
TEST_F(PlanListsTest, FiltersAreKeptAndEveryoneReloads)
{
    document.SetStatusFilter(1);
    document.SetDeadlineFilter(2);
    document.SetPriorityFilter(3);
    EXPECT_EQ(TakeCodes(), (Codes{NotifyCode::kAll, NotifyCode::kAll, NotifyCode::kAll}));
    const FilterInfo all = document.MakeFilter(true, true);
    EXPECT_EQ(all.GetStatusFilter(), 1);
    EXPECT_EQ(all.GetDeadlineFilter(), 2);
    EXPECT_EQ(all.GetPriorityFilter(), 3);
    // With both flags false the status and deadline filters read 0, but the priority filter is
    // always kept.
    const FilterInfo some = document.MakeFilter(false, false);
    EXPECT_EQ(some.GetStatusFilter(), 0);
    EXPECT_EQ(some.GetDeadlineFilter(), 0);
    EXPECT_EQ(some.GetPriorityFilter(), 3) << "always passed";
    // The document does not write the filter setting itself.
    EXPECT_EQ(Options::GetFilterField(), 0u) << "the frame writes the settings";

    Category completed(L"Done", L"", 0, 1);
    const struct {
        int statusFilter;
        bool shown;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}};
    for (const auto& c : cases) {
        document.SetStatusFilter(c.statusFilter);
        EXPECT_EQ(document.IsCategoryShown(completed), c.shown) << c.statusFilter;
        EXPECT_TRUE(document.IsCategoryShown(Category(L"Open", L"", 0, 0))) << c.statusFilter;
    }
}

// The completion prompt is skipped while its setting is 0. Ticking the box that turns off asking
// writes 0 back.
TEST_F(PlanListsTest, CompletingACategoryIsAskedUnlessSwitchedOff)
{
    Category category(L"Move house", L"", 0, 0);
    const struct {
        const char* name;
        DWORD promptSetting;
        bool answer;
        bool tick;
        bool completes;
        bool asked;
        DWORD settingAfter;
    } cases[] = {
        {"switched off", 0, true, false, false, false, 0},
        {"yes", 1, true, false, true, true, 1},
        {"no", 1, false, false, false, true, 1},
        {"no, and do not ask again", 1, false, true, false, true, 0},
    };
    // Each case resets the dialogs fake and queues the one answer it will give.
    for (const auto& c : cases) {
        Options::SetPromptForCompletingCategory(c.promptSetting);
        dialogs.asked.clear();
        dialogs.completeMessages.clear();
        dialogs.completeAnswers = {c.answer};
        dialogs.doNotAskAgain = c.tick;
        EXPECT_EQ(document.PromptCategoryCompletion(category), c.completes) << c.name;
        EXPECT_EQ(!dialogs.asked.empty(), c.asked) << c.name;
        // The setting changes only when the box is ticked. Answering yes or no without ticking it
        // leaves the setting at 1.
        EXPECT_EQ(Options::GetPromptForCompletingCategory(), c.settingAfter) << c.name;
        if (c.asked) {
            // The question must name the category being completed.
            EXPECT_NE(dialogs.completeMessages.at(0).find(L"Move house"), EString::npos) << c.name;
        }
    }
}

// AddMood also records that mood for the test's day and makes it the current mood.
TEST_F(PlanListsTest, AddingAMoodMakesItTheCurrentMood)
{
    MoodItem mood(L"Focused", RGB(10, 20, 30));
    document.AddMood(mood);
    EXPECT_EQ(document.GetCurrentMoodId(), mood.GetId());
    // Exactly one MOODSTATE is written under the DAY node for the test's date.
    EXPECT_EQ(Nodes(L"//MOODSDAILY/DAY[@DATE=\"2024-05-15\"]/MOODSTATE").GetNodes().size(), 1u);
    MoodItem read;
    ASSERT_TRUE(document.GetMood(mood.GetId(), read));
    EXPECT_EQ(read.GetName(), L"Focused");

    // The cache is read from the document only while it is 0.
    document.GetDataManager().SetMoodState(Date(2024, 5, 15) + Time(11, 0), 999);
    EXPECT_EQ(document.GetCurrentMoodId(), mood.GetId());
}

// Default moods and people are written only when none exist, and only writing them marks the
// document.
TEST_F(PlanListsTest, MoodsAndPeopleGetTheirDefaultsOnlyWhenThereAreNone)
{
    ClearMark();
    std::vector<MoodItem> moods;
    // A new document has no moods, so the first read writes 20 defaults and marks the document.
    document.GetMoods(moods);
    EXPECT_EQ(moods.size(), 20u);
    EXPECT_EQ(document.IsModified(), 1);
    ClearMark();
    moods.clear();
    document.GetMoods(moods);
    EXPECT_EQ(moods.size(), 20u);
    EXPECT_EQ(document.IsModified(), 0) << "moods there: nothing written";

    std::vector<Person> members;
    // A missing group id makes the read fail with an error prompt, which is cleared so it does not
    // affect later checks.
    ASSERT_TRUE(document.GetPeople(404, members) == false);
    prompts.errors.clear();
    ClearMark();
    std::vector<Person> people;
    // The top level receives one default group, and writing it marks the document.
    ASSERT_TRUE(document.GetPeople(0, people));
    ASSERT_EQ(people.size(), 1u);
    EXPECT_TRUE(people[0].IsGroup());
    EXPECT_EQ(document.IsModified(), 1);
    ClearMark();
    members.clear();
    // The default group holds one member. Reading it again marks nothing.
    ASSERT_TRUE(document.GetPeople(people[0].GetId(), members));
    EXPECT_EQ(members.size(), 1u);
    Category empty(L"Group without members", L"", 0, 0);
    Person group(1, L"Empty group", L"", L"", L"", 0);
    ASSERT_TRUE(document.AddPerson(0, group));
    ClearMark();
    members.clear();
    // A group added by the user stays empty; its members never get defaults and nothing is
    // written.
    ASSERT_TRUE(document.GetPeople(group.GetId(), members));
    EXPECT_TRUE(members.empty());
    EXPECT_EQ(document.IsModified(), 0) << "a group's members never get defaults";
}

// While logged out, people changes wait in the sync queue. Once logged in they go straight to the
// session.
TEST_F(PlanListsTest, PeopleChangesReachTheSessionOnlyWhileLoggedIn)
{
    Person ann(0, L"ann", L"", L"Ann", L"", 0);
    Person bob(0, L"bob", L"", L"Bob", L"", 0);
    document.AddPerson(0, ann);
    bob.SetName(L"bob");
    document.AddPerson(0, bob);
    document.DeletePerson(bob.GetId());
    // Both added people are queued by id, but only the deleted person is queued by name.
    EXPECT_EQ(document.GetSyncQueue().GetPendingIds(), (std::deque<int>{ann.GetId(), bob.GetId()}));
    EXPECT_EQ(document.GetSyncQueue().GetPendingNames(), std::deque<EString>{L"bob"});

    // Once logged in, the update and the delete go to the session by user name.
    session.loggedIn = true;
    ann.SetFullName(L"Ann Smith");
    document.UpdatePerson(ann);
    document.DeletePerson(ann.GetId());
    EXPECT_EQ(session.synced, std::vector<EString>{L"ann"});
    EXPECT_EQ(session.removed, std::vector<EString>{L"ann"});
    Person gone;
    // The person is gone from the document as well.
    EXPECT_FALSE(document.GetPerson(ann.GetId(), gone));
}

TEST_F(PlanListsTest, TreeStatesTravelWithTheFile)
{
    document.SetSelectedCategory(12);
    document.SaveCategoryTreeState({3, 5});
    document.SetSelectedPerson(7);
    document.SavePeopleTreeState({7, 8});
    // The stored ids are returned exactly as given; the document does not check that such
    // categories or people exist.
    EXPECT_EQ(document.GetSelectedCategory(), 12);
    EXPECT_EQ(document.GetSelectedPerson(), 7);
    std::vector<int> ids;
    document.LoadCategoryTreeState(ids);
    EXPECT_EQ(ids, (std::vector<int>{3, 5}));
    document.LoadPeopleTreeState(ids);
    EXPECT_EQ(ids, (std::vector<int>{7, 8}));

    // The views store their state again before every open: the same state is no change.
    ClearMark();
    // Writing the same values again must not mark the document, so the title keeps no asterisk.
    document.SetSelectedCategory(12);
    document.SaveCategoryTreeState({3, 5});
    document.SavePeopleTreeState({7, 8});
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_EQ(mainWindow.Title(), L"Untitled - Quorvane");
}

// Recurrences and reminders are looked up by the id of their task.
TEST_F(PlanListsTest, RecurrencesAndRemindersAreKeyedByTheirTask)
{
    TaskCard task(L"Stand-up", L"", 0.25, 0, 0, 0, 0, 0, -1);
    document.AddTask(task);
    RecurrenceInfo rule;
    // Before SetRecurrence the task has no rule to read.
    EXPECT_FALSE(document.GetRecurrence(task.GetId(), rule));
    document.SetRecurrence(rule, task.GetId());
    RecurrenceInfo read;
    EXPECT_TRUE(document.GetRecurrence(task.GetId(), read));
    // The stored rule takes its task's id as its own.
    EXPECT_EQ(read.GetId(), task.GetId());

    ReminderInfo reminder(task.GetId(), Date(2024, 5, 20), Time(8, 30));
    document.AddReminder(reminder);
    ReminderInfo readReminder;
    EXPECT_TRUE(document.GetReminder(task.GetId(), readReminder));
    EXPECT_EQ(readReminder.GetAlarmDate(), Date(2024, 5, 20));
    std::vector<ReminderInfo> reminders;
    document.GetReminders(reminders);
    EXPECT_EQ(reminders.size(), 1u);

    // Its alert dismissed once it is gone deletes nothing, so nothing is to save.
    document.DeleteReminder(task.GetId());
    EXPECT_FALSE(document.GetReminder(task.GetId(), readReminder));
    ClearMark();
    // Deleting a reminder that is already gone changes nothing: the document stays unmarked and no
    // error is shown.
    document.DeleteReminder(task.GetId());
    EXPECT_EQ(document.IsModified(), 0);
    EXPECT_TRUE(prompts.errors.empty());
}
