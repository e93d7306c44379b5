#include "bench/StepJudgment.h"

#include <algorithm>
#include <cmath>

namespace vellomy::bench
{

long MostInProportion(const StepTime& time, const Proportion& proportion)
{
    const double least = proportion.leastControlShare * static_cast<double>(time.budget);
    const double control = std::max(static_cast<double>(time.controlWorked), least);
    return std::lround(proportion.mostTimesTheControl * control);
}

long MostBeforeFrozen(const StepTime& time, const Proportion& proportion)
{
    return std::lround(proportion.mostTimesTheBudget * static_cast<double>(time.budget));
}

std::string OutOfProportion(const std::vector<StepTime>& times, const Proportion& proportion)
{
    for (const StepTime& time : times)
    {
        if (time.controlWorked < 0)
            return time.step + " has no control to be judged against";
        if (const long most = MostInProportion(time, proportion); time.worked > most)
            return time.step + " took " + std::to_string(time.worked) +
                   " ms of processor time, out of all proportion to the control's " +
                   std::to_string(time.controlWorked) + " ms (at most " + std::to_string(most) +
                   ")";
        if (const long most = MostBeforeFrozen(time, proportion); time.waited > most)
            return time.step + " kept the window waiting " + std::to_string(time.waited) +
                   " ms, as if frozen (at most " + std::to_string(most) + ")";
    }
    return std::string();
}

std::string TestRunFailure(const std::string& missed, const std::vector<StepTime>& times,
                           const Proportion& proportion)
{
    if (!missed.empty())
        return missed;
    if (times.empty())
        return "nothing was measured";
    return OutOfProportion(times, proportion);
}

std::string OverBudget(const std::vector<StepTime>& times)
{
    std::string over;
    for (const StepTime& time : times)
        if (time.waited > time.budget)
            over += (over.empty() ? "" : ", ") + time.step + " " + std::to_string(time.waited) +
                    " > " + std::to_string(time.budget);
    return over;
}

int CountOverBudget(const std::vector<StepTime>& times)
{
    return static_cast<int>(std::count_if(times.begin(), times.end(),
                                          [](const StepTime& time)
                                          { return time.waited > time.budget; }));
}

std::string BudgetLabel(const std::vector<StepTime>& times)
{
    std::string label = "processor ms, row/control:";
    for (const StepTime& time : times)
        label += " " + time.step + " " + std::to_string(time.worked) + "/" +
                 std::to_string(time.controlWorked);
    const std::string over = OverBudget(times);
    return label + "; " + (over.empty() ? "within budget" : "over budget: " + over);
}

namespace
{

// Every figure of the steps, for a failed row's message: the library drops its counters.
std::string Figures(const std::vector<StepTime>& times)
{
    std::string figures;
    for (const StepTime& time : times)
        figures += " " + time.step + " waited " + std::to_string(time.waited) + " worked " +
                   std::to_string(time.worked) + " (control " + std::to_string(time.controlWorked) +
                   ", budget " + std::to_string(time.budget) + ")";
    return figures;
}

} // namespace

void Report(benchmark::State& state, const std::string& missed, const std::vector<StepTime>& times,
            const Proportion& proportion)
{
    const std::string failure = TestRunFailure(missed, times, proportion);
    if (!failure.empty())
    {
        state.SkipWithError((failure + " (" + Figures(times) + " )").c_str());
        return;
    }
    for (const StepTime& time : times)
        state.counters[time.step] = static_cast<double>(time.waited);
    state.counters[OverBudgetCounter] = CountOverBudget(times);
    state.SetLabel(BudgetLabel(times));
}

} // namespace vellomy::bench
