/*
 * Drives the Arrange Deadlines command on a document with one category and a scripted dialogs
 * object. The first run has no schedule queued and checks what the dialog was offered. The second
 * queues a start date and hours, then checks the one task's deadline, the stored hours and the
 * single task-change notice.
 */
#include <gtest/gtest.h>

#include "app/ArrangeDeadlinesCommand.h"
#include "document/PelquornDocTestSupport.h"
#include "foundation/Options.h"

namespace {

using Codes = std::vector<DocNotifyCode>;

class ArrangeDeadlinesCommandTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNewWithCategory(L"Move house");
    }

    ArrangeDeadlinesCommand command{document, dialogs};
};

} // namespace

TEST_F(ArrangeDeadlinesCommandTest, ArrangedDeadlinesUseTheChosenStartAndHours)
{
    TaskCard task(L"Pack", L"", 2, Date(2024, 5, 20), 1, TaskCard::kNew, 0, 0, -1);
    ASSERT_TRUE(document.AddTask(task));
    Options::SetLoadFactor(2.5);
    // Clears the notices left by adding the task, so the next checks see only the command's.
    TakeCodes();
    SendCommandTo(command, ID_ARRANGE_DEADLINES);
    // The dialog is offered the clock's moment plus one day and the load factor stored in Options.
    EXPECT_EQ(dialogs.shownSchedule, std::make_pair(DateTime(2024, 5, 16, 10, 30), 2.5));
    EXPECT_TRUE(TakeCodes().empty()) << "cancelled";

    dialogs.schedules = {{Date(2024, 5, 17), 4.0}};
    SendCommandTo(command, ID_ARRANGE_DEADLINES);
    EXPECT_EQ(TakeCodes(), Codes{NotifyCode::kTasksChanged});
    EXPECT_EQ(Options::GetLoadFactor(), 4.0);
    std::vector<TaskCard> tasks;
    document.SelectTasks(tasks, false, false);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].GetDeadline(), Date(2024, 5, 17));
}
