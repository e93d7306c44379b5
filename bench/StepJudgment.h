#pragma once
// How the timed steps of a benchmark are judged. The test run meets whatever machine it is given,
// busy or slow, so there a step fails only when it did not happen or is out of all proportion:
// when the processor time it took is many times what the same step took on a small control,
// measured in the same run just before it, or when the user waited many times its budget, as
// for a frozen window. The budgets, what a user should wait at most, are reported by each row,
// and a benchmark run of its own (--judge-budgets) fails a row that passed one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace vellomy::bench
{

/// The counter in which a row tells how many of its steps passed their budgets.
inline constexpr const char* OverBudgetCounter = "over_budget";

/// One step's figures, in milliseconds.
struct StepTime
{
    std::string step;
    long waited = 0;         ///< from the start of the step until it ended
    long worked = 0;         ///< the processor time the program spent in it
    long controlWorked = -1; ///< the same on the control; below 0 when the control had no such step
    long budget = 0;         ///< the most a user should wait for it
};

/// How far a step may go in the test run.
struct Proportion
{
    /// How many times its control's processor time a step may take.
    double mostTimesTheControl = 40;
    /// A control quicker than this share of the step's budget counts as that: a step of a few
    /// milliseconds says little of what the machine's processors give, and the heaviest steps
    /// take several times their budgets' processor time on a quick machine.
    double leastControlShare = 0.5;
    /// How many times its budget a user may wait before the window counts as frozen.
    double mostTimesTheBudget = 40;
};

/// The most processor time the step may take in the test run.
long MostInProportion(const StepTime& time, const Proportion& proportion = {});

/// The most the step may keep a user waiting in the test run.
long MostBeforeFrozen(const StepTime& time, const Proportion& proportion = {});

/// Why the test run fails the steps: one that has no control to be judged against, one out of all
/// proportion to it, or one that froze the window; "" when none.
std::string OutOfProportion(const std::vector<StepTime>& times, const Proportion& proportion = {});

/// Why the test run fails a row: a step that did not happen (`missed`, "" when every step did),
/// nothing measured, or what OutOfProportion finds; "" when it passes.
std::string TestRunFailure(const std::string& missed, const std::vector<StepTime>& times,
                           const Proportion& proportion = {});

/// The steps that kept the user waiting past their budgets, as "zoom_ms 542 > 500", separated by
/// commas; "" when none.
std::string OverBudget(const std::vector<StepTime>& times);

/// How many steps passed their budgets.
int CountOverBudget(const std::vector<StepTime>& times);

/// The row's label: the processor time of each step and of its control, and what the budgets
/// say of the steps.
std::string BudgetLabel(const std::vector<StepTime>& times);

/// Reports the row: each step's wait as a counter of its name, how many passed their budgets,
/// the label, and the test run's failure with every figure where there is one.
void Report(benchmark::State& state, const std::string& missed, const std::vector<StepTime>& times,
            const Proportion& proportion = {});

} // namespace vellomy::bench
