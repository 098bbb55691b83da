/*
 * Drives FindCommands through its message map against a test document and a fake find window. The
 * tests check that Find Next opens the window while the document holds no search criteria. Once a
 * Find has set criteria, they check that Find Next runs the search again, leaves the criteria
 * unchanged and keeps the window closed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/FindCommands.h"
#include "document/PelquornDocTestSupport.h"

namespace {

class FindCommandsTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNew();
    }
    void Command(WORD id)
    {
        SendCommandTo(command, id);
    }

    FindCommands command{document, findWindow};
};

} // namespace

TEST_F(FindCommandsTest, FindNextBeforeAnyFindOpensTheFindWindow)
{
    Command(ID_FIND_NEXT);
    EXPECT_EQ(findWindow.shown, 1);
    EXPECT_EQ(findWindow.shownFor, static_cast<IFindTarget*>(&document));
    EXPECT_TRUE(search.calls.empty());
    Command(ID_FIND);
    EXPECT_EQ(findWindow.shown, 2);
}

TEST_F(FindCommandsTest, FindNextAfterAFindSearchesAgainWithoutTheWindow)
{
    search.hit = true;
    document.Find(L"offer", FindOptions());
    // Dropping the recorded calls and taking the pending codes clears what the Find itself left
    // behind, so the checks below see only what Find Next did.
    search.calls.clear();
    TakeCodes();
    Command(ID_FIND_NEXT);
    ASSERT_FALSE(search.calls.empty());
    EXPECT_EQ(search.calls.back(), "run");
    EXPECT_EQ(std::count(search.calls.begin(), search.calls.end(), "criteria"), 0) << "the criteria stay";
    EXPECT_EQ(TakeCodes(), std::vector<DocNotifyCode>{NotifyCode::kFindHit});
    EXPECT_EQ(findWindow.shown, 0);
}
