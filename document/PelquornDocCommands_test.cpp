/*
 * Checks that find gives the search engine the criteria, the options and the document's filter,
 * selection and sort before each run, and notifies only on a hit, and that plan entries are found
 * silently. The fake engine and finder record their calls and use a preset hit, error or
 * passed-over text. TakeCodes drains the notifications, and prompts collects what the user would
 * see.
 */
#include <gtest/gtest.h>

#include "document/PelquornDocTestSupport.h"
#include "foundation/Options.h"

namespace {

using Codes = std::vector<DocNotifyCode>;
using Calls = std::vector<std::string>;

class PlanCommandsTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNew();
    }
};

} // namespace

TEST_F(PlanCommandsTest, FindHandsTheEngineTheDocumentsStateAndNotifiesAHit)
{
    Options::SetSortField(0, 3);
    Options::SetSortDirection(0, 0);
    document.SetStatusFilter(2);
    // Of the selected ids 9 and 7, only the first reaches the engine, after the current category:
    // "selection 0 9".
    document.SetSelectedTaskIds({9, 7});
    // Drains the notifications raised by the setup calls, so that only the find's notifications
    // remain.
    TakeCodes();

    search.hit = true;
    FindOptions options;
    options.matchCase = true;
    options.up = true;
    document.Find(L"offer", options);
    EXPECT_EQ(search.calls, (Calls{"criteria", "options -c-u", "document", "status 2", "selection 0 9", "sort 3 0",
                                   "run"}));
    EXPECT_EQ(TakeCodes(), Codes{NotifyCode::kFindHit});

    search.calls.clear();
    search.hit = false;
    document.FindNext();
    EXPECT_EQ(search.calls, (Calls{"document", "status 2", "selection 0 9", "sort 3 0", "run"}))
        << "criteria and options stay";
    EXPECT_TRUE(TakeCodes().empty()) << "no hit, no notification";
}

TEST_F(PlanCommandsTest, AFailedFindIsShownAndNotifiesNothing)
{
    // The failure beats the preset hit: its text is shown and logged, and no hit is notified.
    search.error = E_FAIL;
    search.hit = true;
    document.Find(L"x", FindOptions());
    EXPECT_EQ(prompts.errors, std::vector<EString>{L"The search stylesheet failed."});
    EXPECT_TRUE(TakeCodes().empty());
    EXPECT_NE(NewLogText().find(L"CATCH 0x80004005: The search stylesheet failed."), EString::npos);
}

TEST_F(PlanCommandsTest, TextsAFindLeftOutAreToldOnceItsHitIsShown)
{
    search.hit = true;
    search.passedOver = L"The description of the task \"Mail\", 1000000 characters, was not searched.";
    document.Find(L"(\\w+) \\1", FindOptions());
    EXPECT_EQ(TakeCodes(), Codes{NotifyCode::kFindHit});
    EXPECT_EQ(prompts.errors, std::vector<EString>{search.passedOver});
}

TEST_F(PlanCommandsTest, PlanEntriesOfATaskAreFoundSilently)
{
    // A failing finder gives no notice even when a hit is preset, and the check after the loop
    // shows that no case raises an error prompt.
    const struct {
        bool found;
        HRESULT error;
        Codes codes;
    } cases[] = {
        {true, S_OK, {NotifyCode::kPlanEntriesFound}},
        {false, S_OK, {}},
        {true, E_FAIL, {}},
    };
    for (const auto& c : cases) {
        finder.found = c.found;
        finder.error = c.error;
        document.FindPlanEntries(7, 3);
        EXPECT_EQ(finder.taskId, 7);
        EXPECT_EQ(finder.secondId, 3);
        EXPECT_EQ(TakeCodes(), c.codes);
    }
    EXPECT_TRUE(prompts.errors.empty());
}
