#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/StepRunner.h"
#include "testing/TestSupport.h"

// Each step is tried until it holds, and only then the next one.
TEST(StepRunnerTest, TriesEachStepUntilItHoldsInTurn)
{
    std::string tried;
    int firstTries = 0;
    StepRunner runner({[&] {
                           tried += 'a';
                           return ++firstTries == 3;
                       },
                       [&] {
                           tried += 'b';
                           return true;
                       }},
                      5000, "step", [] { ADD_FAILURE() << "gave up"; });
    runner.Start();
    EXPECT_TRUE(WaitFor([&] { return runner.Finished(); }));
    EXPECT_EQ(tried, "aaab");
    EXPECT_FALSE(runner.GaveUp());
}

// A step that never holds fails the test, ends what the steps drive once and
// keeps the later steps from running.
TEST(StepRunnerTest, AStepThatNeverHoldsFailsTheTestAndGivesUpOnce)
{
    int givenUp = 0;
    bool laterRan = false;
    EXPECT_NONFATAL_FAILURE(
        {
            StepRunner runner({[] { return true; }, [] { return false; },
                               [&] {
                                   laterRan = true;
                                   return true;
                               }},
                              50, "menu step", [&] { ++givenUp; });
            runner.Start();
            WaitFor([&] { return runner.GaveUp(); });
            EXPECT_EQ(runner.NextStep(), 1u);
        },
        "menu step 1 did not succeed in time");
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(laterRan);
}

// A step may start a run of its own (a menu opened from a dialog's step) and
// wait for it: the inner run ticks on while the outer one waits in its step.
TEST(StepRunnerTest, ARunStartedInsideAStepRunsToItsEnd)
{
    std::vector<std::string> order;
    StepRunner outer({[&] {
                          order.push_back("outer");
                          StepRunner inner({[&] {
                                                order.push_back("inner");
                                                return true;
                                            }},
                                           5000, "inner step", [] {});
                          inner.Start();
                          return WaitFor([&] { return inner.Finished(); }) && order.size() == 2;
                      }},
                     5000, "outer step", [] {});
    outer.Start();
    EXPECT_TRUE(WaitFor([&] { return outer.Finished(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}
