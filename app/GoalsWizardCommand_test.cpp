/*
 * Tests the goals wizard through a real plan document. SetUp makes the command the document's
 * new-plan listener, so `NewDocument` runs the wizard by itself, while `Command` sends the
 * wizard's id as a menu would. The fake dialogs answer from `goalChoices` and record what was
 * asked and offered. `TakeCodes` drains the document's notification codes, so each check sees only
 * the codes of its own step, and `Nodes` queries the document's XML.
 */
#include <gtest/gtest.h>

#include "app/GoalsWizardCommand.h"
#include "document/PelquornDocTestSupport.h"

namespace {

using Codes = std::vector<DocNotifyCode>;

class GoalsWizardCommandTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        // Without this registration, `NewDocument` never reaches the wizard, and the first test
        // would see no "goals" question.
        document.SetNewPlanListener(&command);
    }
    void Command()
    {
        SendCommandTo(command, ID_FIND_GOALS_WIZARD);
    }
    XmlNodeList Nodes(const wchar_t* xpath) { return document.GetDataManager().GetDocument(true).SelectNodes(xpath); }

    GoalsWizardCommand command{document, dialogs};
};

} // namespace

TEST_F(GoalsWizardCommandTest, ANewDocumentOffersItsGoalsAndTheChosenOnesAreChangesToSave)
{
    // One goal is chosen, at index 0, which is why exactly one TASK node is expected after the new
    // document.
    dialogs.goalChoices = {std::vector<int>{0}};
    document.NewDocument();
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"goals"});
    EXPECT_FALSE(dialogs.offeredGoals.empty()) << "the suggested goals";
    const Codes codes = TakeCodes();
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_GT(codes[3], 0) << "the goals category is selected";
    EXPECT_EQ(document.IsModified(), 1);
    EXPECT_EQ(mainWindow.Title(), L"Untitled* - Quorvane");
    EXPECT_EQ(Nodes(L"//TASK").GetNodes().size(), 1u);
}

TEST_F(GoalsWizardCommandTest, ChosenGoalsBecomeTasksInTheGoalsCategory)
{
    StartNew();
    // The cases run in order on one document. Cancel adds no category. "two goals" picks indices 0
    // and 2, bringing the count to 2. OK with nothing chosen still notifies but leaves the count
    // at 2.
    const struct {
        const char* name;
        std::optional<std::vector<int>> choice;
        size_t categories;
        bool notified;
    } cases[] = {
        {"cancelled", std::nullopt, 0, false},
        {"two goals", std::vector<int>{0, 2}, 2, true},
        {"none, but OK", std::vector<int>{}, 2, true},
    };
    for (const auto& c : cases) {
        // The modified flag and any leftover codes are cleared, so each case's expectations count
        // only what its own command did.
        document.SetModified(0);
        TakeCodes();
        dialogs.goalChoices = {c.choice};
        Command();
        EXPECT_EQ(Nodes(L"/ROOT/CATEGORY/CATEGORY").GetNodes().size(), c.categories) << c.name;
        EXPECT_EQ(document.IsModified(), c.notified ? 1 : 0) << c.name;
        const Codes codes = TakeCodes();
        EXPECT_EQ(codes.size(), c.notified ? 1u : 0u) << c.name;
        if (c.notified) {
            Category goals;
            // The single code is used as a category id, and `GetCategory` resolves it to the
            // category that received the goals.
            ASSERT_TRUE(document.GetCategory(codes.at(0), goals)) << c.name;
            EXPECT_EQ(goals.GetName(), L"Goals") << c.name;
        }
    }
    // Only the two goals chosen in the second case became tasks, and both carry the prefix.
    EXPECT_EQ(Nodes(L"//TASK[starts-with(@NAME, 'Thinking about: ')]").GetNodes().size(), 2u);
}
