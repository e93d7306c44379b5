#pragma once
// How the timed steps of a benchmark are judged, on whatever machine runs them, busy or quiet,
// quick or slow. What a step cost is told in the reference machine's milliseconds: the processor
// time the program spent in it, scaled by how quick this machine is at the calibration work
// (bench/Calibration.h, the least of several runs when the row ends), and the time the program
// waited on nothing the machine did (a sleep costs no processor time, and a user waits it out on
// any machine). A wait for a processor that other work holds counts for nothing: that is the
// machine's doing.
//
// A step fails where it cost more than its budget (2 s to the page, half a second a step), or
// than what it costs today where the row holds it to that (a control's steps, a heavy step well
// within its budget, and one past it today), by more than the noise of the machine: the
// processor time may be twice what the calibration says, and a tenth of a second more is a
// moment nobody feels. A control whose steps cost little today catches a slowdown of every
// worksheet alike, which a comparison of a row with its control would not see.
//
// A row times each step with a StepClock (TimedProgram::Started where the program is a process of
// its own) and reports them all at once: Report(state, missed, {{"open_ms", took, 2000}, ...,
// {"control_open_ms", controlTook, 2000, 50}}), where `missed` says what did not happen.
// A figure of today is what the step's counter shows (its cost) in runs on a quiet machine and a
// busy one, rounded up.
#include "bench/Calibration.h"
#include "bench/StepClock.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace vellomy::bench
{

/// The counter in which a row tells how many of its steps cost more than their budgets.
inline constexpr const char* OverBudgetCounter = "over_budget";

/// How many times the processor time a step may have cost than the calibration says, for the
/// noise of a machine: a step that works through much memory (250 pictures decoded and drawn)
/// took up to twice as long on a machine busy with builds as on a quiet one, where the
/// calibration work took a fifth longer at most.
inline constexpr double ProcessorNoise = 2;
/// A wait too short for a user to feel, allowed on top of every budget and figure of today.
inline constexpr long MomentMilliseconds = 100;

/// One step's figures, in milliseconds.
struct StepTime
{
    /// The step `name` that took `took`, held to `budget`, or to `today` where that is given.
    StepTime(std::string name, const Took& took, long budget, long today = 0);

    std::string step;
    long waited = 0; ///< from its start until it ended, on this machine (reported only)
    long worked = 0; ///< the processor time the program spent in it, on this machine
    long idle = 0;   ///< of the wait, what the program waited on nothing the machine did
    long budget = 0; ///< the most a user should wait for it
    long today = 0;  ///< its cost today where the row holds it to that; 0 where it is held to its
                     ///< budget
};

/// How quick the machine was when the steps ran, against the reference machine.
struct MachineSpeed
{
    /// What the calibration work took here, in milliseconds of processor time.
    double calibration = ReferenceCalibrationMilliseconds;

    /// The reference machine's milliseconds of processor time in one of this machine's.
    double Factor() const { return ReferenceCalibrationMilliseconds / calibration; }
};

/// Does the calibration work several times and answers the least it took.
MachineSpeed MeasureMachineSpeed();

/// What the step cost on the reference machine: its processor time there and its idle time.
long Cost(const StepTime& time, const MachineSpeed& speed);

/// The least the step may have cost there, given the noise of the machine's processor time.
long LeastCost(const StepTime& time, const MachineSpeed& speed);

/// The most a step may cost in the test run: today's figure where the row holds it to that,
/// else its budget; and a moment.
long MostCost(const StepTime& time);

/// Why the test run fails a row: a step that did not happen (`missed`, "" when every step did),
/// nothing measured, or a step whose least cost passed its most; "" when it passes.
std::string TestRunFailure(const std::string& missed, const std::vector<StepTime>& times,
                           const MachineSpeed& speed);

/// The steps that cost more than their budgets, as "zoom_ms 542 > 500", separated by commas; ""
/// when none.
std::string OverBudget(const std::vector<StepTime>& times, const MachineSpeed& speed);

/// How many steps cost more than their budgets.
int CountOverBudget(const std::vector<StepTime>& times, const MachineSpeed& speed);

/// The row's label: what each step cost on the reference machine against its budget or today's
/// figure, the calibration, and the steps past their budgets.
std::string BudgetLabel(const std::vector<StepTime>& times, const MachineSpeed& speed);

/// Every figure of the steps and the calibration, for a failed row's message.
std::string Figures(const std::vector<StepTime>& times, const MachineSpeed& speed);

/// Reports the row, the machine's speed measured now: each step's cost as a counter of its name,
/// how many cost more than their budgets, the label, and the test run's failure with every
/// figure where there is one.
void Report(benchmark::State& state, const std::string& missed, const std::vector<StepTime>& times);

} // namespace vellomy::bench
