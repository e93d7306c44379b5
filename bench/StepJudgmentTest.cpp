// The test run's judgment of timed steps against their controls, and the budgets' report.
#include "bench/StepJudgment.h"

#include <gtest/gtest.h>

namespace vellomy::bench
{
namespace
{

// A step's figures: waited, worked, the control's work and the budget.
StepTime Step(const char* step, long waited, long worked, long controlWorked, long budget)
{
    return {step, waited, worked, controlWorked, budget};
}

TEST(StepJudgmentTest, AStepMayWorkManyTimesItsControlAndNoQuickerControlThanAShareOfItsBudget)
{
    const struct
    {
        long control;
        long budget;
        long most;
    } cases[] = {
        {300, 500, 12000}, // a slow machine: the control's own figure counts
        {250, 500, 10000}, // a control at half the budget
        {5, 500, 10000},   // a quick control counts as half the budget
        {0, 2000, 40000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MostInProportion(Step("step_ms", 0, 0, c.control, c.budget)), c.most)
            << c.control << " of " << c.budget;
    EXPECT_EQ(MostInProportion(Step("step_ms", 0, 0, 100, 500), Proportion{10, 0.5, 40}), 2500);
    EXPECT_EQ(MostBeforeFrozen(Step("step_ms", 0, 0, 100, 500)), 20000);
}

TEST(StepJudgmentTest, TheTestRunFailsAStepNotTakenOutOfProportionFrozenOrWithoutAControl)
{
    const StepTime kept = Step("zoom_ms", 3000, 10000, 20, 500);
    const struct
    {
        const char* what;
        std::string missed;
        std::vector<StepTime> times;
        std::string failure;
    } cases[] = {
        {"every step in proportion, two past their budgets",
         "",
         {kept, Step("open_ms", 9000, 2600, 40, 2000)},
         ""},
        {"a step out of all proportion",
         "",
         {kept, Step("print_ms", 300, 10001, 20, 500)},
         "print_ms took 10001 ms of processor time, out of all proportion to the control's 20 ms "
         "(at most 10000)"},
        {"a step that froze the window",
         "",
         {kept, Step("print_ms", 20001, 100, 20, 500)},
         "print_ms kept the window waiting 20001 ms, as if frozen (at most 20000)"},
        {"a step without a control",
         "",
         {kept, Step("next_page_ms", 10, 10, -1, 500)},
         "next_page_ms has no control to be judged against"},
        {"a step that did not happen",
         "print_ms: no print dialog showed",
         {kept},
         "print_ms: no print dialog showed"},
        {"nothing measured", "", {}, "nothing was measured"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestRunFailure(c.missed, c.times), c.failure) << c.what;
}

TEST(StepJudgmentTest, TheLabelNamesTheWorkOfRowAndControlAndTheStepsPastTheirBudgets)
{
    const std::vector<StepTime> times = {Step("open_ms", 2000, 900, 41, 2000),
                                         Step("zoom_ms", 542, 300, 12, 500),
                                         Step("print_ms", 659, 200, 150, 500)};
    EXPECT_EQ(CountOverBudget(times), 2);
    EXPECT_EQ(BudgetLabel(times),
              "processor ms, row/control: open_ms 900/41 zoom_ms 300/12 print_ms 200/150; over "
              "budget: zoom_ms 542 > 500, print_ms 659 > 500");
    EXPECT_EQ(CountOverBudget({times.front()}), 0);
    EXPECT_EQ(BudgetLabel({times.front()}),
              "processor ms, row/control: open_ms 900/41; within budget");
}

} // namespace
} // namespace vellomy::bench
