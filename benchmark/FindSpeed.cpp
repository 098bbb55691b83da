// The find and the plan-entry search on the large plan's live document, against the bare parse; and expressions that
// backtrack or look ahead over a long description as the program runs them, with the window's slowest answer meanwhile.
#include <gtest/gtest.h>

#include <cstdio>

#include "benchmark/AnswerProbe.h"
#include "benchmark/BareParse.h"
#include "benchmark/BenchmarkTimer.h"
#include "benchmark/HostWindow.h"
#include "benchmark/LargePlan.h"
#include "document/xml/XmlDoc.h"
#include "foundation/AppWindow.h"
#include "foundation/ComError.h"
#include "foundation/CTFile.h"
#include "reports/FindMatcher.h"
#include "reports/PlanEntryFinder.h"
#include "reports/SearchResults.h"

namespace {

constexpr int kRuns = 5;

} // namespace

TEST(FindSpeed, TheLargePlansFindAndPlanEntrySearchAgainstTheBareParse)
{
    const std::string bytes = LargePlanXml();
    const Bstr text(Utf8ToWide(bytes.data(), bytes.size()));
    XmlDoc plan;
    plan.LoadXml(text.ToString());
    const XmlDocument document = plan.GetDocument(false);

    SearchResults search;
    search.SetDocument(document);
    search.SetSelection(150, 0);
    const auto find = [&](const wchar_t* criteria, const FindOptions& options) {
        search.SetCriteria(criteria);
        search.SetOptions(options);
        int hits = 0;
        const double ms = MedianMilliseconds(kRuns, [&] { hits += search.Run() ? 1 : 0; });
        EXPECT_EQ(hits, kRuns) << "every run finds a hit";
        return ms;
    };
    // Names "Task number 17", descriptions "Notes on task 17": few hits, or every task.
    const double plain = find(L"number 977", {});
    const double wholeWord = find(L"9770", {.wholeWord = true});
    const double expression = find(L"task 9[0-9]{3}$", {.regularExpression = true});
    const double every = find(L"Task number", {.matchCase = true});
    const FindMatcher matcher(L"number 977", false, false, false);
    const double walk = MedianMilliseconds(kRuns, [&] { CollectFindMatches(document, matcher); });

    PlanEntryFinder finder;
    finder.SetDocument(document);
    finder.SetTaskId(77);
    finder.SetSecondId(-1);
    bool found = false;
    const double entries = MedianMilliseconds(kRuns, [&] { found = finder.Run(); });
    EXPECT_TRUE(found);
    const double parse = MedianMilliseconds(kRuns, [&] { BareParse(text); });

    std::printf("find, plain text:                      %.1f ms (median of %d)\n", plain, kRuns);
    std::printf("find, whole word:                      %.1f ms\n", wholeWord);
    std::printf("find, regular expression:              %.1f ms\n", expression);
    std::printf("find, every task a hit, match case:    %.1f ms\n", every);
    std::printf("  of which the walk over the texts:    %.1f ms\n", walk);
    std::printf("plan entries of one task:              %.1f ms\n", entries);
    std::printf("bare parse of the plan:                %.1f ms\n", parse);
}

// A description of a line of words in which none of the expressions finds
// anything, beside a task whose name they find or not: each find ends by its
// budget, a refusal or an answer, and the window answers meanwhile. The
// look-ahead over 4,000 characters is answered; the back-reference without a
// repeat searches the million characters.
TEST(FindSpeed, ExpressionsOverALongDescriptionWithTheWindowsSlowestAnswer)
{
    const std::wstring words = L"plan the weekly review with notes on budget and travel ";
    CHostWindow mainWindow;
    ASSERT_TRUE(mainWindow.Create({.title = L"Plan", .style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}));
    SetMainWindow(mainWindow.m_hWnd);
    const struct {
        const wchar_t* criteria;
        size_t length;
    } cases[] = {
        {L"(z)?((((((((((.))))))))))*\\1c", 100000}, {L"(?=.*meeting).*notes", 100000},
        {L"(?=[\\s\\S]*z)a", 100000},               {L"(?=.*meeting).*notes", 4000},
        {L"(ab)\\1", 1000000},
    };
    for (const auto& c : cases) {
        std::wstring line;
        while (line.size() < c.length)
            line += words;
        line.resize(c.length);
        XmlDoc plan;
        plan.LoadXml(L"<ROOT><CATEGORY ID=\"1\" NAME=\"Work\" STATUS=\"0\"><DESCRIPTION/><TASK ID=\"2\" "
                     L"NAME=\"Weekly review\" STATUS=\"0\"><DESCRIPTION>" +
                     EString(line) +
                     L"</DESCRIPTION></TASK><TASK ID=\"3\" NAME=\"abab\" STATUS=\"0\"><DESCRIPTION/></TASK>"
                     L"</CATEGORY></ROOT>");
        SearchResults search;
        search.SetDocument(plan.GetDocument(false));
        search.SetCriteria(c.criteria);
        search.SetOptions({.regularExpression = true});
        EString outcome = L"not found";
        AnswerProbe probe(mainWindow.m_hWnd);
        const double ms = MedianMilliseconds(1, [&] {
            try {
                if (search.Run())
                    outcome = L"found";
            } catch (const ComError& error) {
                outcome = error.Description();
            }
        });
        const double slowestAnswer = probe.Stop();
        if (!search.GetPassedOver().IsEmpty())
            outcome += L"; " + search.GetPassedOver();
        std::printf("find %-34ls over %7zu %9.1f ms, the window's slowest answer %7.1f ms\n  %ls\n", c.criteria,
                    c.length, ms, slowestAnswer, outcome.c_str());
    }
    SetMainWindow(nullptr);
    ::DestroyWindow(mainWindow.m_hWnd);
}
