/*
 * Tests that every ElementIndex lookup gives the same element as the XPath it stands for. The
 * fixture loads XML into a TestElements document, and ExpectIndexAnswersAsXPath compares each kind
 * for every id from 0 to kMaxId, and each listed date, against SelectSingleNode run on the same
 * scope. The tests cover elements sharing a name or an id, scripted and random edits made through
 * the document, edits made past the index, a failed load, and a plan opened from a file whose
 * daily section was scanned. The last test saves texts full of awkward characters and checks that
 * a scanned reopen gives them back.
 */
#include <gtest/gtest.h>

#include <random>

#include "document/xml/DailySectionScan.h"
#include "document/xml/ElementsTestSupport.h"
#include "foundation/FileSystem.h"
#include "testing/TestSupport.h"

namespace {

// Highest id compared. It must reach past every id the tests write: at most 10 in kMixed, 11 and
// 12 in the scripted steps, and up to 30 in the random test.
constexpr int kMaxId = 30;
// Dates for FindPlanDay. The list holds a date held by two DAY elements, one found only under a
// non-DAY child, one only in the second DAILY, and one only under MOODSDAILY.
const wchar_t* const kDates[] = {L"2024-05-15", L"2024-05-16", L"2024-05-17", L"2024-05-18"};

// Namesakes in and out of each kind's scope, shared ids and ids the XPath never matches.
const wchar_t kMixed[] =
    L"<ROOT>"
    L"<CATEGORY ID=\"1\" NAME=\"one\"><TASK ID=\"5\"/><TASK ID=\"6\"/><CATEGORY ID=\"2\"><TASK ID=\"7\"/></CATEGORY>"
    L"<!-- note --><PLANENTRY ID=\"3\"/></CATEGORY>"
    L"<CATEGORY ID=\"2\" NAME=\"twin\"><TASK ID=\"5\"/></CATEGORY>"
    L"<TASK ID=\"07\"/><TASK ID=\" 8\"/><TASK ID=\"9\"/>"
    L"<DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"5\"/><PLANENTRY ID=\"2\" TASKID=\"5\"/></DAY>"
    L"<DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"2\" TASKID=\"6\"/><X><PLANENTRY ID=\"4\"/></X></DAY>"
    L"<DAY DATE=\"2024-05-16\"/><X><DAY DATE=\"2024-05-17\"/></X></DAILY>"
    L"<DAILY><DAY DATE=\"2024-05-18\"><PLANENTRY ID=\"5\"/></DAY></DAILY>"
    L"<MOODSDAILY><DAY DATE=\"2024-05-17\"/></MOODSDAILY>"
    L"<AVAILABLEGOALS><TASK ID=\"10\"/></AVAILABLEGOALS>"
    L"<PEOPLESECTION><PERSON ID=\"1\"><PERSON ID=\"2\"/></PERSON><PERSON ID=\"2\"/></PEOPLESECTION>"
    L"<RECURRENCESECTION><RECURRENCE ID=\"5\"/><RECURRENCE ID=\"5\"/><RECURRENCE ID=\"6\"><RECURRENCE ID=\"9\"/>"
    L"</RECURRENCE></RECURRENCESECTION><RECURRENCESECTION><RECURRENCE ID=\"7\"/></RECURRENCESECTION>"
    L"<REMINDERSECTION><REMINDER ID=\"6\"><REMINDER ID=\"7\"/></REMINDER></REMINDERSECTION>"
    L"</ROOT>";

// Each test starts from an empty TestElements, and Open or Load fills it.
class ElementIndexTest : public ElementsTest {
protected:
    // Every test loads and then runs AfterLoad before its first lookup.
    void Open(const EString& xml)
    {
        m_doc.LoadXml(xml);
        m_doc.AfterLoad();
    }

    // Takes the first child of the root with that name, which is the section the index scopes plan
    // entries, days, recurrences and reminders to.
    XmlNode Section(const wchar_t* name) { return m_doc.GetRoot().SelectSingleNode(name); }

    // A missing section gives an empty node, so every lookup in that section is then expected to
    // be empty.
    static XmlNode ByXPath(const XmlNode& context, const EString& xpath)
    {
        return context ? context.SelectSingleNode(xpath) : XmlNode();
    }

    // The key goes into each failure message, so a failing id or date is named in the output.
    static void ExpectSame(const XmlNode& indexed, const XmlNode& selected, const char* what, const EString& key)
    {
        if (!selected) {
            EXPECT_TRUE(indexed.IsEmpty()) << what << " " << testing::PrintToString(key);
            return;
        }
        // ASSERT ends this helper when the index found nothing, so IsSameNode is never called on
        // an empty node.
        ASSERT_FALSE(indexed.IsEmpty()) << what << " " << testing::PrintToString(key);
        EXPECT_TRUE(indexed.IsSameNode(selected)) << what << " " << testing::PrintToString(key);
    }

    // Every lookup of the index against the XPath it stands for.
    void ExpectIndexAnswersAsXPath()
    {
        // The document node as context lets "//TASK" search the whole tree, elements under the
        // root included.
        const XmlNode document(m_doc.GetDocument(false).Get());
        const XmlNode daily = Section(L"DAILY");
        const XmlNode recurrences = Section(L"RECURRENCESECTION");
        const XmlNode reminders = Section(L"REMINDERSECTION");
        ElementIndex& index = m_doc.Index();
        // The predicate is built with "%d", the same text the index keys on. For id 7 the XPath
        // matches the TASK in the nested CATEGORY and never TASK ID="07", so the index must skip
        // "07" and " 8" too.
        for (int id = 0; id <= kMaxId; ++id) {
            const EString predicate = EString::Formatted(L"[@ID=\"%d\"]", id);
            ExpectSame(index.Find(ElementIndex::kTasks, id), ByXPath(document, L"//TASK" + predicate), "task", predicate);
            ExpectSame(index.Find(ElementIndex::kCategories, id), ByXPath(document, L"//CATEGORY" + predicate),
                       "category", predicate);
            ExpectSame(index.Find(ElementIndex::kPeople, id), ByXPath(document, L"//PERSON" + predicate), "person",
                       predicate);
            // Plan entries are matched at any depth below the first DAILY. Recurrences and
            // reminders are matched only as direct children, so the nested RECURRENCE 9 and
            // REMINDER 7 must stay unfound.
            ExpectSame(index.Find(ElementIndex::kPlanEntries, id), ByXPath(daily, L".//PLANENTRY" + predicate),
                       "plan entry", predicate);
            ExpectSame(index.Find(ElementIndex::kRecurrences, id), ByXPath(recurrences, L"RECURRENCE" + predicate),
                       "recurrence", predicate);
            ExpectSame(index.Find(ElementIndex::kReminders, id), ByXPath(reminders, L"REMINDER" + predicate),
                       "reminder", predicate);
        }
        // A day is only a direct DAY child of the first DAILY. A DAY nested in X, one in the
        // second DAILY, or one under MOODSDAILY must not be returned.
        for (const wchar_t* date : kDates)
            ExpectSame(index.FindPlanDay(date), ByXPath(daily, EString(L"DAY[@DATE=\"") + date + L"\"]"), "day",
                       date);
    }

    // Builds a record with just an id and a status, enough for AddTask and WriteTask.
    TaskCard Task(int id)
    {
        TaskCard task;
        task.SetId(id);
        task.SetStatus(TaskCard::kCompleted); // leaves the categories' status alone
        return task;
    }

    TestElements m_doc;
};

} // namespace

// kMixed alone, with no edits, already puts shared ids, elements outside a kind's scope and ids
// that never match in front of every lookup.
TEST_F(ElementIndexTest, LookupsAnswerAsTheXPathDoesWithNamesakesAndSharedIds)
{
    Open(kMixed);
    ExpectIndexAnswersAsXPath();
    // The comparison itself tells elements apart.
    EXPECT_FALSE(m_doc.FindTask(5).IsSameNode(Select(m_doc, L"/ROOT/CATEGORY[2]/TASK")));
}

// Each step is applied in turn to the same document, and after each one every lookup is compared
// again.
TEST_F(ElementIndexTest, LookupsFollowAddsDeletesMovesAndRewrites)
{
    Open(kMixed);
    const std::vector<std::function<void()>> steps = {
        [&] { m_doc.AddTask(2, Task(5)); },               // a third task 5, in the first category 2
        [&] { m_doc.DeleteTask(5); },                     // the first of them in document order
        [&] { m_doc.AddTask(0, Task(11)); },
        [&] { m_doc.FindCategory(1).AppendChild(m_doc.FindTask(11)); }, // a move needs no telling
        [&] { m_doc.DeleteCategory(1); },                 // with tasks 6, 7, 11 and the twin's namesake 2
        [&] { m_doc.DeleteTask(5); },
        [&] { m_doc.AddCategory(0, Category()); },        // id 0 written
        [&] { m_doc.GetPlanDay(0); },
        [&] { m_doc.RemoveElement(Select(m_doc, L"/ROOT/DAILY/DAY[2]")); },  // one of the two days 2024-05-16
        [&] {                                              // a plan entry placed by a derived class
            // Adds and indexes an element directly, outside the document's own Add methods, and
            // then announces it through IndexElement.
            const XmlNode entry = XmlDoc::AddChildElement(m_doc.GetPlanDay(45432), L"PLANENTRY");
            XmlDoc::SetAttribute(entry, L"ID", L"2");
            m_doc.IndexElement(entry);
        },
        [&] { m_doc.RemoveElement(m_doc.GetRoot().SelectSingleNode(L"DAILY//PLANENTRY[@ID=\"2\"]")); },
        [&] { m_doc.WriteTask(m_doc.FindTask(9), Task(12)); }, // the id itself rewritten
        [&] { m_doc.DeletePerson(1); },
        [&] { m_doc.DeleteRecurrence(5); },
        [&] { m_doc.DeleteReminder(6); },
        [&] { m_doc.LoadXml(SavedText(m_doc)); },
    };
    // SCOPED_TRACE adds the step number to any failure, so the edit that broke step with the index
    // can be found.
    for (size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        steps[step]();
        ExpectIndexAnswersAsXPath();
    }
}

// RemoveFromParent and SetAttribute here bypass the document's methods, so the index learns of
// them only at lookup.
TEST_F(ElementIndexTest, ElementsRemovedBehindItsBackAreNotReturned)
{
    Open(kMixed);
    Select(m_doc, L"//TASK[@ID=\"9\"]").RemoveFromParent();
    // Task 6 lives inside category 1, so removing the category takes it out as well.
    Select(m_doc, L"//CATEGORY[@ID=\"1\"]").RemoveFromParent();
    // After the rename no PERSON has ID 1 anywhere, so FindPerson(1) below must be empty.
    XmlDoc::SetAttribute(Select(m_doc, L"//PERSON[@ID=\"1\"]"), L"ID", L"renamed");
    EXPECT_TRUE(m_doc.FindTask(9).IsEmpty());
    EXPECT_TRUE(m_doc.FindTask(6).IsEmpty());
    EXPECT_TRUE(m_doc.FindPerson(1).IsEmpty());
    ExpectIndexAnswersAsXPath();
}

// Random adds, deletes and moves of tasks and categories, plus recurrences, with ids drawn small
// enough to collide often.
TEST_F(ElementIndexTest, RandomEditsKeepTheIndexInStep)
{
    Open(L"<ROOT><CATEGORY ID=\"1\"/><CATEGORY ID=\"2\"/></ROOT>");
    // A fixed seed makes the 300 steps the same on every run.
    std::mt19937 random(20240515);
    // Both bounds are inclusive, as uniform_int_distribution defines them.
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int step = 0; step < 300; ++step) {
        const int id = pick(1, kMaxId);
        try {
            // Cases 0 and 1 both add a task, so task adds are drawn twice as often as any other
            // action.
            switch (pick(0, 6)) {
            case 0:
            case 1:
                // The parent is drawn from 0 to 8, while only some categories exist. A draw that
                // names none may throw, which the catch below allows.
                m_doc.AddTask(pick(0, 8), Task(id)); // shared ids now and then
                break;
            case 2:
                m_doc.DeleteTask(id);
                break;
            case 3: {
                Category category;
                category.SetId(pick(3, 8));
                m_doc.AddCategory(pick(0, 8), category);
                break;
            }
            case 4:
                m_doc.DeleteCategory(pick(1, 8));
                break;
            case 5:
                // A move made without telling the index, which the class says needs no telling.
                if (const XmlNode task = m_doc.FindTask(id))
                    m_doc.FindCategory(pick(0, 8)).AppendChild(task);
                break;
            default:
                m_doc.SetRecurrence([&] {
                    RecurrenceInfo rule;
                    rule.SetId(id);
                    return rule;
                }(), false);
                break;
            }
        } catch (const ComError& error) {
            // Only these two error codes may end a step. Any other error fails the test at that
            // step.
            ASSERT_TRUE(error.Error() == E_POINTER || error.Error() == E_INVALIDARG) << step;
        }
        // A full comparison runs at steps 0, 25, and so on up to 275, and once more after the
        // loop.
        if (step % 25 == 0) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            ExpectIndexAnswersAsXPath();
        }
    }
    ExpectIndexAnswersAsXPath();
}

// Two loads are refused: a TASK whose ID is no number, and text cut off in mid-tag.
TEST_F(ElementIndexTest, AFailedLoadKeepsTheIndexOfTheDocumentInUse)
{
    Open(kMixed);
    EXPECT_TRUE(FAILED(RaisedError([&] { m_doc.LoadXml(L"<ROOT><TASK ID=\"x\"/></ROOT>"); }).Error()));
    EXPECT_TRUE(FAILED(RaisedError([&] { m_doc.LoadXml(L"<ROOT><TASK"); }).Error()));
    ExpectIndexAnswersAsXPath();
    // Task 9 exists only in kMixed, so finding it shows the earlier document and its index stayed
    // in use.
    EXPECT_FALSE(m_doc.FindTask(9).IsEmpty());
}

// A plan opened from its file spares the walk the days its scan read; the
// plan entries are then gathered at their first lookup. Whatever is edited
// before that lookup, the lookups answer as the XPath does.
TEST_F(ElementIndexTest, APlanOpenedFromItsFileAnswersAsTheXPathDoesWhateverIsEditedBeforeTheFirstLookup)
{
    // DAILY holds a repeated DAY date, a DAY with no DATE, and two plan entries with ID 2.
    // PLANENTRY 3 appears both in a category and in a day, and PLANENTRY 5 sits in the second
    // DAILY.
    const char plan[] =
        "<ROOT><CATEGORY ID=\"1\"><TASK ID=\"5\"/><TASK ID=\"6\"/><PLANENTRY ID=\"3\"/></CATEGORY>"
        "<DAILY><DAY DATE=\"2024-05-15\"><PLANENTRY ID=\"1\" TASKID=\"5\" STARTTIME=\"09:00\" ENDTIME=\"10:00\">"
        "<DESCRIPTION>one</DESCRIPTION></PLANENTRY><PLANENTRY ID=\"2\" TASKID=\"5\"/></DAY>"
        "<DAY DATE=\"2024-05-16\"><PLANENTRY ID=\"2\" TASKID=\"6\"/><PLANENTRY ID=\"3\" TASKID=\"6\"/></DAY>"
        "<DAY DATE=\"2024-05-16\"/><DAY><PLANENTRY ID=\"4\" TASKID=\"5\"/></DAY></DAILY>"
        "<DAILY><DAY DATE=\"2024-05-18\"><PLANENTRY ID=\"5\"/></DAY></DAILY></ROOT>";
    // The plan is written to disk so that ParseFile can scan its bytes.
    const EString path = FileSystem::JoinPath(MakeScratchFolder(L"element-index-scan"), L"plan.qvr");
    WriteFileBytes(path, plan);
    std::optional<DailySectionScan> daily;
    // ParseFile fills the optional only when the daily section could be scanned. The assert makes
    // sure the scan path is the one being tested.
    XmlDoc::ParseFile(path, false, &daily);
    ASSERT_TRUE(daily) << "the open reads the days from the scan";

    // Places a plan entry on a day and announces it through IndexElement. It may land before the
    // lazy gathering of plan entries has run.
    auto placed = [&](const wchar_t* id) {
        const XmlNode entry = XmlDoc::AddChildElement(m_doc.GetPlanDay(45432), L"PLANENTRY");
        XmlDoc::SetAttribute(entry, L"ID", id);
        XmlDoc::SetAttribute(entry, L"TASKID", L"6");
        m_doc.IndexElement(entry);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"none", [] {}},
        {"a plan entry of a new id", [&] { placed(L"20"); }},
        {"a plan entry of an id in use", [&] { placed(L"1"); }},
        {"a plan entry removed", [&] { m_doc.RemoveElement(Select(m_doc, L"/ROOT/DAILY/DAY/PLANENTRY[@ID=\"1\"]")); }},
        {"one of two namesakes removed",
         [&] { m_doc.RemoveElement(Select(m_doc, L"/ROOT/DAILY/DAY[2]/PLANENTRY[@ID=\"2\"]")); }},
        {"a day removed", [&] { m_doc.RemoveElement(Select(m_doc, L"/ROOT/DAILY/DAY[2]")); }},
        {"a task removed", [&] { m_doc.DeleteTask(5); }},
    };
    // The table the scan gave is the one a walk of the same document gives.
    m_doc.Load(path);
    // Rows come from the scanned load. InvalidateIndex then makes the next Plan() use a fresh
    // build, whose rows must match.
    std::vector<std::vector<PlanEntryTable::Entry>> rows;
    for (const long task : {5, 6})
        rows.push_back(m_doc.Plan().OfTask(task));
    m_doc.InvalidateIndex();
    for (const long task : {5, 6})
        EXPECT_EQ(m_doc.Plan().OfTask(task), rows[task - 5]) << "task " << task;

    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Each edit starts from a fresh load of the file, so no edit sees another edit's changes.
        m_doc.Load(path);
        m_doc.AfterLoad();
        // These are checked before the edit. The largest PLANENTRY ID in the file is 5, counted
        // even though it sits in the second DAILY. Tasks and TASKID references reach 6.
        EXPECT_EQ(m_doc.Index().GetMaxId(ElementIndex::kPlanEntryIds), 5);
        EXPECT_EQ(m_doc.Index().GetMaxId(ElementIndex::kTaskIds), 6);
        edit();
        ExpectIndexAnswersAsXPath();
    }
}

// Texts from outside in the plan entries (control characters, halves of
// pairs, 100,000 characters) are saved as the program writes them; the
// reopened plan is read with its scan and gives back what was saved.
TEST_F(ElementIndexTest, OutsideTextsInPlanEntriesSurviveASaveAndAScannedReopen)
{
    // The document holds one task, so both plan entries below have a task to reference.
    Open(L"<ROOT><TASK ID=\"1\"/></ROOT>");
    std::wstring outside;
    // The pieces are control characters, markup characters, lone surrogate halves in both orders,
    // a surrogate pair, DEL and a space. They repeat to a length of 100,000.
    const wchar_t pieces[] = {L'\x01', L'\t', L'\n', L'\r', L'\x1F', L'<', L'&', L'>', L']', L'"', 0xD800,
                              L'\xE9', 0xD83D, 0xDE00, 0xDC00, L'\x7F', L' '};
    // Each added character is chosen by the current length modulo the number of pieces, so the
    // pattern cycles.
    while (outside.size() < 100000)
        outside += pieces[outside.size() % std::size(pieces)];
    const XmlNode day = m_doc.GetPlanDay(45432);
    for (const wchar_t* id : {L"1", L"2"}) {
        const XmlNode entry = XmlDoc::AddChildElement(day, L"PLANENTRY");
        XmlDoc::SetAttribute(entry, L"ID", id);
        XmlDoc::SetAttribute(entry, L"TASKID", L"1");
        XmlDoc::SetAttribute(entry, L"STARTTIME", L"09:00");
        // The attribute gets the first 300 characters, the child element gets all of them.
        XmlDoc::SetAttribute(entry, L"NOTE", EString(outside.substr(0, 300)));
        XmlDoc::SetText(XmlDoc::GetDescriptionElement(entry), EString(outside));
        m_doc.IndexElement(entry);
    }
    // The baseline is the text the DOM kept after SetText, not the raw string, since XML cannot
    // hold every piece.
    const EString stored = XmlDoc::GetText(XmlDoc::GetDescriptionElement(m_doc.Index().Find(ElementIndex::kPlanEntries, 2)));

    const EString path = FileSystem::JoinPath(MakeScratchFolder(L"element-index-outside"), L"plan.qvr");
    m_doc.Save(path);
    const std::string saved = ReadFileBytes(path);
    // The saved bytes must pass the scan, or the reopen would not take the scanned path this test
    // is about.
    ASSERT_TRUE(ScanDailySection(saved)) << "the reopen reads the days from the scan";
    m_doc.Load(path);
    m_doc.AfterLoad();
    ExpectIndexAnswersAsXPath();
    // Both entries name task 1, so the plan table must list two rows for it.
    EXPECT_EQ(m_doc.Plan().OfTask(1).size(), 2u);
    ASSERT_FALSE(m_doc.Index().Find(ElementIndex::kPlanEntries, 2).IsEmpty());
    EXPECT_EQ(XmlDoc::GetText(XmlDoc::GetDescriptionElement(m_doc.Index().Find(ElementIndex::kPlanEntries, 2))), stored);
    EXPECT_GT(stored.size(), 75000u); // less only what XML cannot hold
    // Saved again, the plan is the same file.
    m_doc.Save(path);
    // A second save must give identical bytes, so the save, reopen and save round trip loses
    // nothing more.
    EXPECT_EQ(ReadFileBytes(path), saved);
}
