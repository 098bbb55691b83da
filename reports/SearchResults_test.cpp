/*
 * Runs the find engine over a small plan held as XML, mostly the way Find Next runs it: each hit
 * is handed back as the selection, and the next Run steps on from there. The fixture loads kPlan,
 * hands its document over and sets the criteria to "cat"; Hit turns one Run into text, and Walk
 * chains Hits. The cases cover the order of hits and the wrap round, going backward, the switches
 * and the status filter, the sort of tasks, empty and failing criteria, tasks outside every
 * category, text handed instead of a document, and a back-reference over a million-character
 * description.
 */
#include "reports/SearchResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/xml/XmlDoc.h"
#include "foundation/ComError.h"
#include "reports/ResultsParser.h"

namespace {

// Shown in name order: Attic (2) with its sub-category Cat boxes (3), then
// Garden (1); Zoo (4) holds no task.
constexpr const wchar_t* kPlan =
    L"<ROOT>"
    L"<CATEGORY ID=\"1\" NAME=\"Garden\" STATUS=\"0\"><DESCRIPTION/>"
    L"<TASK ID=\"11\" NAME=\"Water the plants\" STATUS=\"0\" ESTIMATION=\"9\"><DESCRIPTION/></TASK>"
    L"<TASK ID=\"12\" NAME=\"Buy cat food\" STATUS=\"0\" ESTIMATION=\"2.5\"><DESCRIPTION/></TASK>"
    L"<TASK ID=\"13\" NAME=\"Sort the category labels\" STATUS=\"1\" ESTIMATION=\"10\"><DESCRIPTION/></TASK>"
    L"</CATEGORY>"
    L"<CATEGORY ID=\"4\" NAME=\"Zoo\" STATUS=\"0\"><DESCRIPTION>cat house</DESCRIPTION></CATEGORY>"
    L"<CATEGORY ID=\"2\" NAME=\"Attic\" STATUS=\"0\"><DESCRIPTION>Where the Cat sleeps</DESCRIPTION>"
    L"<TASK ID=\"21\" NAME=\"axb plan\" STATUS=\"0\"><DESCRIPTION/></TASK>"
    L"<TASK ID=\"22\" NAME=\"Catalogue\" STATUS=\"2\"><DESCRIPTION/></TASK>"
    L"<CATEGORY ID=\"3\" NAME=\"Cat boxes\" STATUS=\"1\"><DESCRIPTION/>"
    L"<TASK ID=\"31\" NAME=\"cat toys\" STATUS=\"2\"><DESCRIPTION/></TASK>"
    L"</CATEGORY></CATEGORY>"
    L"</ROOT>";

class SearchResultsTest : public ::testing::Test {
protected:
    // Unless a case sets them, each test of the fixture starts with no selection, no switches,
    // status filter 0 and the criteria "cat", which then matches regardless of case: "Cat boxes",
    // "Catalogue" and "category labels" all count.
    void SetUp() override
    {
        m_plan.LoadXml(kPlan);
        m_search.SetDocument(m_plan.GetDocument(false));
        m_search.SetCriteria(L"cat");
    }

    // The hit as "category 2", "task 22 in 2", or "none".
    std::string Hit()
    {
        if (!m_search.Run())
            return "none";
        const std::string category = std::to_string(m_search.GetFoundCategoryId());
        return m_search.IsTaskFound() ? "task " + std::to_string(m_search.GetFoundTaskId()) + " in " + category
                                      : "category " + category;
    }

    // Find Next as the document runs it: each hit becomes the selection.
    std::vector<std::string> Walk(int steps)
    {
        std::vector<std::string> hits;
        for (int step = 0; step < steps; ++step) {
            hits.push_back(Hit());
            // A category hit hands task 0, so the next Run starts from the category itself; a task
            // hit hands its own category with it.
            m_search.SetSelection(m_search.GetFoundCategoryId(), m_search.IsTaskFound() ? m_search.GetFoundTaskId() : 0);
        }
        return hits;
    }

    XmlDoc m_plan;
    SearchResults m_search;
};

using Hits = std::vector<std::string>;

} // namespace

TEST_F(SearchResultsTest, FindNextWalksTheHitsInTheOrderThePanesShowThemAndWrapsRound)
{
    // Trace: Attic's description holds "Cat", then its task Catalogue, before its sub-category Cat
    // boxes and that one's task cat toys; Garden matches only in its tasks 12 and 13, Water the
    // plants not at all; Zoo matches by its description; the eighth step wraps to Attic.
    EXPECT_EQ(Walk(8), (Hits{"category 2", "task 22 in 2", "category 3", "task 31 in 3", "task 12 in 1",
                             "task 13 in 1", "category 4", "category 2"}));
}

TEST_F(SearchResultsTest, BackwardGoesToTheHitBeforeTheSelectionAndWrapsRound)
{
    // Backward from a task reaches the earlier tasks of its category, then earlier hits in pane
    // order, leaving out the selected category's own; Garden's name does not match, so from (1,
    // 12) the step lands on the last hit under Attic. With nothing selected, or from the first
    // hit, it wraps to Zoo.
    const struct {
        const char* name;
        int category, task;
        const char* expected;
    } cases[] = {
        {"from the first task of a category", 1, 12, "task 31 in 3"},
        {"from a later task", 1, 13, "task 12 in 1"},
        {"from a task past its category's own hit", 3, 31, "task 22 in 2"},
        {"from the selected category", 1, 0, "task 31 in 3"},
        {"from the first hit", 2, 0, "category 4"},
        {"from nothing selected", 0, 0, "category 4"},
    };
    m_search.SetOptions({.up = true});
    for (const auto& test : cases) {
        m_search.SetSelection(test.category, test.task);
        EXPECT_EQ(Hit(), test.expected) << test.name;
    }
}

TEST_F(SearchResultsTest, TheSelectedCategorysOwnHitIsNotTheAnswer)
{
    // "sleeps" matches only Attic's description, so from Attic itself there is no other hit to go
    // to; from a task in Garden that same hit is an answer.
    m_search.SetCriteria(L"sleeps");
    m_search.SetSelection(2, 0);
    EXPECT_EQ(Hit(), "none") << "finding it again would leave the search standing";
    m_search.SetSelection(1, 12);
    EXPECT_EQ(Hit(), "category 2");
}

TEST_F(SearchResultsTest, TheSwitchesAndTheStatusFilterChooseTheHits)
{
    // Whole word drops Catalogue and category labels; match case with "Cat" keeps only Attic's
    // description, Catalogue and Cat boxes; a dot is literal unless the expression switch is on,
    // and then "axb plan" is the one hit, so the step from it finds none. Filter 4 drops tasks 12
    // and 13 but keeps every category; filter 1 drops Cat boxes with its task, and Catalogue.
    const struct {
        const char* name;
        const wchar_t* criteria;
        FindOptions options;
        int statusFilter;
        Hits expected;
    } cases[] = {
        {"whole word", L"cat", {.wholeWord = true}, 0,
         {"category 2", "category 3", "task 31 in 3", "task 12 in 1", "category 4", "category 2"}},
        {"match case", L"Cat", {.matchCase = true}, 0, {"category 2", "task 22 in 2", "category 3", "category 2"}},
        {"a dot as text", L"a.b", {}, 0, {"none"}},
        {"a dot in an expression", L"a.b", {.regularExpression = true}, 0, {"task 21 in 2", "none"}},
        {"completed tasks, categories of any status", L"cat", {}, 4,
         {"category 2", "task 22 in 2", "category 3", "task 31 in 3", "category 4", "category 2"}},
        {"tasks to do in categories to do", L"cat", {}, 1,
         {"category 2", "task 12 in 1", "task 13 in 1", "category 4", "category 2"}},
    };
    for (const auto& test : cases) {
        m_search.SetCriteria(test.criteria);
        m_search.SetOptions(test.options);
        m_search.SetStatusFilter(test.statusFilter);
        // Each case sets all its own state and clears the selection, so its walk starts at the
        // first hit whatever the last case left.
        m_search.SetSelection(0, 0);
        EXPECT_EQ(Walk(static_cast<int>(test.expected.size())), test.expected) << test.name;
    }
}

TEST_F(SearchResultsTest, TasksComeInTheTaskListsSortWithinTheirCategory)
{
    // The three steps from Garden meet only its three tasks, each of which holds a "t".
    m_search.SetCriteria(L"t");
    m_search.SetSelection(1, 0);
    m_search.SetSort(1, 0); // estimation, descending
    // Estimations 10, 9 and 2.5 come out as 13, 11, 12: 10 ranks above 9, so they compare as
    // numbers, not as text.
    EXPECT_EQ(Walk(3), (Hits{"task 13 in 1", "task 11 in 1", "task 12 in 1"}));
    m_search.SetSelection(1, 0);
    m_search.SetSort(0, 1); // name, ascending
    EXPECT_EQ(Walk(3), (Hits{"task 12 in 1", "task 13 in 1", "task 11 in 1"}));
}

TEST_F(SearchResultsTest, NoTextFindsNothingAndABadExpressionIsReportedKeepingTheLastHit)
{
    // From (1, 12) the next hit is task 13; neither the empty criteria nor the failing expression
    // afterwards changes that found id, as the last check shows.
    m_search.SetSelection(1, 12);
    ASSERT_EQ(Hit(), "task 13 in 1");
    m_search.SetCriteria(L"");
    EXPECT_EQ(Hit(), "none");
    m_search.SetCriteria(L"(cat");
    m_search.SetOptions({.regularExpression = true});
    EXPECT_THROW(m_search.Run(), ComError);
    EXPECT_EQ(m_search.GetFoundTaskId(), 13);
}

// A task added while the tree's top item was chosen lies outside every category.
TEST(SearchResults, TasksOutsideEveryCategoryAreFoundUnderTheTopItemFirst)
{
    XmlDoc plan;
    plan.LoadXml(L"<ROOT>"
                 L"<TASK ID=\"5\" NAME=\"Call the cat vet\" STATUS=\"0\"><DESCRIPTION/></TASK>"
                 L"<CATEGORY ID=\"1\" NAME=\"Garden\" STATUS=\"0\"><DESCRIPTION/>"
                 L"<TASK ID=\"11\" NAME=\"Buy cat food\" STATUS=\"0\"><DESCRIPTION/></TASK>"
                 L"</CATEGORY>"
                 L"<TASK ID=\"6\" NAME=\"Brush the cat\" STATUS=\"0\"><DESCRIPTION/></TASK>"
                 L"</ROOT>");
    SearchResults search;
    search.SetDocument(plan.GetDocument(false));
    search.SetCriteria(L"cat");
    std::vector<std::string> hits;
    // No selection is set before the first Run, so the search starts from the tree's top item:
    // tasks 6 and 5 come by name ahead of Garden, with category id 0, and the fourth step wraps to
    // 6.
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(search.Run());
        ASSERT_TRUE(search.IsTaskFound());
        hits.push_back(std::to_string(search.GetFoundTaskId()) + " in " + std::to_string(search.GetFoundCategoryId()));
        search.SetSelection(search.GetFoundCategoryId(), search.GetFoundTaskId());
    }
    EXPECT_EQ(hits, (Hits{"6 in 0", "5 in 0", "11 in 1", "6 in 0"})) << "by name, as the list shows them";
}

TEST(SearchResults, ThePlansTextIsSearchedWhenNoDocumentIsHanded)
{
    SearchResults search;
    search.SetXml(kPlan);
    search.SetCriteria(L"toys");
    ASSERT_TRUE(search.Run());
    EXPECT_EQ(search.GetFoundTaskId(), 31);
}

// One task holds a mail of a million characters: an everyday back-reference
// still finds what the other texts hold. One with a repeat around it, which
// would need a stack past any a thread is given over the long text, leaves
// that text out and says which, once for the same search.
TEST(SearchResults, ABackReferenceSearchesEveryTextItsStackHoldsAndNamesTheOthers)
{
    XmlDoc plan;
    plan.LoadXml(L"<ROOT><CATEGORY ID=\"1\" NAME=\"Mail\" STATUS=\"0\"><DESCRIPTION/>"
                 L"<TASK ID=\"11\" NAME=\"Dropped mail\" STATUS=\"0\"><DESCRIPTION>" +
                 EString(1000000, L'x') +
                 L"</DESCRIPTION></TASK>"
                 L"<TASK ID=\"12\" NAME=\"Read the the notes\" STATUS=\"0\"><DESCRIPTION>abab</DESCRIPTION></TASK>"
                 L"</CATEGORY></ROOT>");
    SearchResults search;
    search.SetDocument(plan.GetDocument(false));
    search.SetOptions({.regularExpression = true});
    const struct {
        const wchar_t* criteria;
        bool passesOver;
    } cases[] = {
        {L"(ab)\\1", false},
        {L"\\b(\\w+) \\1\\b", true},
    };
    for (const auto& c : cases) {
        search.SetCriteria(c.criteria);
        // Both cases step forward from the Mail category: "(ab)\1" finds "abab" in task 12's
        // description, and the second finds the doubled "the" in its name.
        search.SetSelection(1, 0);
        ASSERT_TRUE(search.Run()) << c.criteria;
        EXPECT_EQ(search.GetFoundTaskId(), 12) << c.criteria;
        const EString passedOver = search.GetPassedOver();
        EXPECT_EQ(passedOver.IsEmpty(), !c.passesOver) << c.criteria << ": " << passedOver.c_str();
        // The notice names the left-out text by its owner and its length; a second Run with
        // unchanged criteria and options matches the last told PassedOverTold and so reports
        // nothing.
        if (c.passesOver) {
            EXPECT_NE(passedOver.find(L"The description of the task \"Dropped mail\", 1000000 characters,"),
                      EString::npos)
                << passedOver.c_str();
            ASSERT_TRUE(search.Run());
            EXPECT_TRUE(search.GetPassedOver().IsEmpty()) << "the same search again does not say it again";
        }
    }
}
