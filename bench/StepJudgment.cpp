/*
 * Turns the raw figures of timed steps into costs on the reference machine, and those into a
 * verdict and text. There are two measures: TestRunFailure sets the least cost against the most
 * allowed and so forgives noise, while OverBudget and CountOverBudget hold the plain cost to the
 * budget. Report measures the machine's speed once and builds everything from it, ending either in
 * an error or in counters and a label.
 */
#include "bench/StepJudgment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vellomy::bench
{

namespace
{

// How many times the calibration work is timed for a row: the least time counts. The processors
// of a shared machine (a virtual one above all) pass from quick to slow and back as other work
// comes and goes, which no figure of a moment follows; the least is how quick this machine is.
constexpr int CalibrationRuns = 15;

std::string Milliseconds(long milliseconds)
{
    return std::to_string(milliseconds);
}

// What the step is held to, in words.
std::string HeldTo(const StepTime& time)
{
    return time.today > 0 ? "today's " + Milliseconds(time.today)
                          : "its budget of " + Milliseconds(time.budget);
}

std::string Calibrated(const MachineSpeed& speed)
{
    char text[96];
    std::snprintf(text, sizeof text, "calibration %.1f ms, the reference machine's %.1f",
                  speed.calibration, ReferenceCalibrationMilliseconds);
    return text;
}

} // namespace

StepTime::StepTime(std::string name, const Took& took, long budget, long today)
    : step(std::move(name)), waited(took.waited), worked(took.worked), idle(took.idle),
      budget(budget), today(today)
{
}

// One Calibration serves all the runs, so its memory is taken once, and the untimed run in its
// constructor does not count.
MachineSpeed MeasureMachineSpeed()
{
    Calibration calibration;
    double least = calibration.Milliseconds();
    for (int i = 1; i < CalibrationRuns; ++i)
        least = std::min(least, calibration.Milliseconds());
    return {least};
}

// With a calibration of 20 ms the factor is 0.5, so 3000 ms worked cost 1500. Idle time is added
// unscaled, since a sleep is as long on any machine; the time waited plays no part.
long Cost(const StepTime& time, const MachineSpeed& speed)
{
    return std::lround(static_cast<double>(time.worked) * speed.Factor()) + time.idle;
}

// Only the processor time is divided by the noise: 300 ms worked and 3000 idle on the reference
// machine give 150 + 3000 = 3150.
long LeastCost(const StepTime& time, const MachineSpeed& speed)
{
    return std::lround(static_cast<double>(time.worked) * speed.Factor() / ProcessorNoise) +
           time.idle;
}

// A figure of today replaces the budget even where it is the larger: budget 500 and today 800
// allow 900.
long MostCost(const StepTime& time)
{
    return (time.today > 0 ? time.today : time.budget) + MomentMilliseconds;
}

std::string TestRunFailure(const std::string& missed, const std::vector<StepTime>& times,
                           const MachineSpeed& speed)
{
    // A step that did not happen outranks any figure.
    if (!missed.empty())
        return missed;
    if (times.empty())
        return "nothing was measured";
    // The first step past its limit is the one named. Reaching the limit exactly still passes:
    // with a budget of 500, 1200 ms worked count as 600 and pass, 1202 count as 601 and fail.
    for (const StepTime& time : times)
        if (LeastCost(time, speed) > MostCost(time))
            return time.step + " cost " + Milliseconds(Cost(time, speed)) +
                   " ms on the reference machine (" + Milliseconds(time.worked) +
                   " ms of processor time here, " + Milliseconds(time.idle) +
                   " ms idle), more than " + HeldTo(time) + " and the noise allow (at most " +
                   Milliseconds(MostCost(time)) + " ms with the processor time taken as " +
                   Milliseconds(LeastCost(time, speed) - time.idle) + ")";
    return std::string();
}

// Compares with the budget even where a step is held to today's figure, and allows no noise.
std::string OverBudget(const std::vector<StepTime>& times, const MachineSpeed& speed)
{
    std::string over;
    for (const StepTime& time : times)
        if (const long cost = Cost(time, speed); cost > time.budget)
            over += (over.empty() ? "" : ", ") + time.step + " " + Milliseconds(cost) + " > " +
                    Milliseconds(time.budget);
    return over;
}

// Must use the same comparison as OverBudget, so that the count agrees with the steps listed.
int CountOverBudget(const std::vector<StepTime>& times, const MachineSpeed& speed)
{
    return static_cast<int>(std::count_if(times.begin(), times.end(),
                                          [&speed](const StepTime& time)
                                          { return Cost(time, speed) > time.budget; }));
}

// A step held to today's figure is shown against it but still judged by its budget: a cost of 400
// with today 300 and budget 500 reads 400/300 and "within budget".
std::string BudgetLabel(const std::vector<StepTime>& times, const MachineSpeed& speed)
{
    std::string label = "cost on the reference machine, ms:";
    for (const StepTime& time : times)
        label += " " + time.step + " " + Milliseconds(Cost(time, speed)) + "/" +
                 Milliseconds(time.today > 0 ? time.today : time.budget);
    const std::string over = OverBudget(times, speed);
    return label + "; " + Calibrated(speed) + "; " +
           (over.empty() ? "within budget" : "over budget: " + over);
}

std::string Figures(const std::vector<StepTime>& times, const MachineSpeed& speed)
{
    std::string figures;
    for (const StepTime& time : times)
        figures += time.step + " waited " + Milliseconds(time.waited) + " worked " +
                   Milliseconds(time.worked) + " idle " + Milliseconds(time.idle) + " cost " +
                   Milliseconds(Cost(time, speed)) + " (budget " + Milliseconds(time.budget) +
                   (time.today > 0 ? ", today " + Milliseconds(time.today) : "") + "); ";
    return figures + Calibrated(speed);
}

void Report(benchmark::State& state, const std::string& missed, const std::vector<StepTime>& times)
{
    const MachineSpeed speed = MeasureMachineSpeed();
    const std::string failure = TestRunFailure(missed, times, speed);
    if (!failure.empty())
    {
        // The library drops a failed row's counters and label: its message keeps every figure.
        state.SkipWithError((failure + " (" + Figures(times, speed) + ")").c_str());
        return;
    }
    // Counters are keyed by step name, so the steps of a row need different names: a repeated one
    // would overwrite the earlier cost.
    for (const StepTime& time : times)
        state.counters[time.step] = static_cast<double>(Cost(time, speed));
    // The entry point's reporter reads this counter when it judges budgets, and prints the label
    // as the reason for the failure.
    state.counters[OverBudgetCounter] = CountOverBudget(times, speed);
    state.SetLabel(BudgetLabel(times, speed));
}

} // namespace vellomy::bench
