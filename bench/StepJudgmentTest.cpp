// The judgment of timed steps on any machine, with numbers; and the clocks it takes its figures
// from, with a sleep, and with work that waits for a processor another thread holds.
#include "bench/StepJudgment.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace vellomy::bench
{
namespace
{

// A step's figures: waited, worked, idle, budget and today's figure.
StepTime Step(const char* step, long waited, long worked, long idle, long budget, long today = 0)
{
    // The inner braces fill a Took in the order of its fields: waited, worked, idle.
    return {step, {waited, worked, idle}, budget, today};
}

// A machine that did the calibration work in `milliseconds`.
MachineSpeed Calibrated(double milliseconds)
{
    return {milliseconds};
}

// In the second case a calibration of 20 ms halves the 3000 ms worked to 1500, the least is half
// of that, 750, and the most is 2000 + 100. The 9000 ms waited change nothing.
TEST(StepJudgmentTest, ACostIsTheProcessorTimeOnTheReferenceMachineAndTheIdleTime)
{
    const struct
    {
        const char* what;
        StepTime time;
        double calibration;
        long cost;
        long least;
        long most;
    } cases[] = {
        {"the reference machine", Step("open_ms", 9000, 1500, 0, 2000), 10, 1500, 750, 2100},
        {"a machine half as quick", Step("open_ms", 9000, 3000, 0, 2000), 20, 1500, 750, 2100},
        {"a sleep counts whole", Step("zoom_ms", 3300, 300, 3000, 500), 10, 3300, 3150, 600},
        {"held to today's figure", Step("zoom_ms", 900, 600, 0, 500, 800), 10, 600, 300, 900},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Cost(c.time, Calibrated(c.calibration)), c.cost) << c.what;
        EXPECT_EQ(LeastCost(c.time, Calibrated(c.calibration)), c.least) << c.what;
        EXPECT_EQ(MostCost(c.time), c.most) << c.what;
    }
}

// The figures sit close to the limits. Against a budget of 500, 1202 ms halve to 601, just past
// 600; against today's 60, 322 ms halve to 161, just past 160. The sleep fails by its idle time,
// 3050 + 25, though its processor time is small.
TEST(StepJudgmentTest, TheTestRunFailsAStepNotTakenOrPastItsBudgetOrTodaysFigureByMoreThanTheNoise)
{
    // Its least cost is exactly the 600 ms allowed. Placed before a failing step, it shows that
    // the judgment goes on past a step that is kept.
    const StepTime kept = Step("zoom_ms", 3000, 1200, 0, 500);
    // The factor is 1 here, so the time worked is also the cost in processor time.
    const MachineSpeed reference = Calibrated(ReferenceCalibrationMilliseconds);
    const struct
    {
        const char* what;
        std::string missed;
        std::vector<StepTime> times;
        std::string failure;
    } cases[] = {
        {"within the noise of their budgets, long waits for a processor",
         "",
         {kept, Step("open_ms", 19000, 4200, 0, 2000)},
         ""},
        {"past its budget by more than the noise",
         "",
         {kept, Step("print_ms", 2000, 1202, 0, 500)},
         "print_ms cost 1202 ms on the reference machine (1202 ms of processor time here, 0 ms "
         "idle), more than its budget of 500 and the noise allow (at most 600 ms with the "
         "processor time taken as 601)"},
        {"a sleep",
         "",
         {kept, Step("open_ms", 3100, 50, 3050, 2000, 60)},
         "open_ms cost 3100 ms on the reference machine (50 ms of processor time here, 3050 ms "
         "idle), more than today's 60 and the noise allow (at most 160 ms with the processor "
         "time taken as 25)"},
        {"within the noise of today's figure", "", {Step("open_ms", 90, 320, 0, 2000, 60)}, ""},
        {"past today's figure", "", {Step("open_ms", 90, 322, 0, 2000, 60)}, "open_ms cost 322"},
        {"a step that did not happen",
         "print_ms: no print dialog showed",
         {kept},
         "print_ms: no print dialog showed"},
        {"nothing measured", "", {}, "nothing was measured"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestRunFailure(c.missed, c.times, reference).substr(0, c.failure.size()),
                  c.failure)
            << c.what;
}

// A calibration of 5 ms doubles 900 ms worked to 1800, whose half, 900, is past the 600 allowed.
// On the reference machine the half is 450, which passes.
TEST(StepJudgmentTest, AQuickerMachineIsHeldToLessProcessorTime)
{
    const StepTime paint = Step("paint_ms", 900, 900, 0, 500);
    EXPECT_NE(TestRunFailure("", {paint}, Calibrated(ReferenceCalibrationMilliseconds / 2)), "");
    EXPECT_EQ(TestRunFailure("", {paint}, Calibrated(ReferenceCalibrationMilliseconds)), "");
}

TEST(StepJudgmentTest, TheLabelNamesTheCostsAgainstWhatTheyAreHeldToAndTheStepsPastTheirBudgets)
{
    // Two of the steps waited longer than their budget of 500, which must not count against them.
    const std::vector<StepTime> times = {Step("open_ms", 2000, 1800, 300, 2000),
                                         Step("zoom_ms", 542, 260, 0, 500, 300),
                                         Step("print_ms", 659, 200, 0, 500)};
    // At half speed open_ms costs 1800 / 2 + 300 = 1200. On the reference machine below it costs
    // 1800 + 300 = 2100 and alone passes its budget.
    const MachineSpeed speed = Calibrated(2 * ReferenceCalibrationMilliseconds);
    EXPECT_EQ(CountOverBudget(times, speed), 0);
    EXPECT_EQ(BudgetLabel(times, speed),
              "cost on the reference machine, ms: open_ms 1200/2000 zoom_ms 130/300 print_ms "
              "100/500; calibration 20.0 ms, the reference machine's 10.0; within budget");
    const MachineSpeed reference = Calibrated(ReferenceCalibrationMilliseconds);
    EXPECT_EQ(CountOverBudget(times, reference), 1);
    EXPECT_EQ(OverBudget(times, reference), "open_ms 2100 > 2000");
}

TEST(StepJudgmentTest, AFailedRowsFiguresNameEveryFigureOfEveryStep)
{
    // The second step has no figure of today, so its brackets hold the budget alone.
    EXPECT_EQ(Figures({Step("open_ms", 3100, 50, 3050, 2000, 60), Step("zoom_ms", 30, 20, 0, 500)},
                      Calibrated(ReferenceCalibrationMilliseconds)),
              "open_ms waited 3100 worked 50 idle 3050 cost 3100 (budget 2000, today 60); zoom_ms "
              "waited 30 worked 20 idle 0 cost 20 (budget 500); calibration 10.0 ms, the "
              "reference machine's 10.0");
}

// Another program that keeps one processor busy while it lives, and this thread on that
// processor meanwhile.
class BusyLoopBeside
{
public:
    BusyLoopBeside()
    {
        // Kept so that the destructor can give the thread its processors back.
        sched_getaffinity(0, sizeof m_allowed, &m_allowed);
        int processor = 0;
        // Processor 0 may not be among those allowed, so the first allowed one is taken.
        while (!CPU_ISSET(processor, &m_allowed))
            ++processor;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processor, &one);
        sched_setaffinity(0, sizeof one, &one);
        // Forked after the thread is bound, because a child inherits the binding and so competes
        // for the same processor.
        m_loop = fork();
        // The child never leaves this loop, so it does not run on into the tests. The volatile
        // counter keeps the loop from being optimised away.
        if (m_loop == 0)
            for (volatile unsigned sum = 0;; sum = sum + 1)
            {
            }
    }
    ~BusyLoopBeside()
    {
        // After a failed fork the id is -1, and kill with -1 would signal every process this one
        // may signal.
        if (m_loop > 0)
        {
            kill(m_loop, SIGKILL);
            // Collects the ended child, so that it does not remain as a zombie.
            waitpid(m_loop, nullptr, 0);
        }
        sched_setaffinity(0, sizeof m_allowed, &m_allowed);
    }
    // A copy would kill and wait for the same process a second time.
    BusyLoopBeside(const BusyLoopBeside&) = delete;
    BusyLoopBeside& operator=(const BusyLoopBeside&) = delete;

private:
    cpu_set_t m_allowed{};
    pid_t m_loop = -1;
};

// Works until this thread has had `milliseconds` of processor time.
void Work(double milliseconds)
{
    // The thread's own clock stands still while another program holds the processor, so the work
    // takes longer by the wall clock when it has to share.
    const auto thread = []
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
    };
    const double end = thread() + milliseconds;
    volatile unsigned sum = 0;
    while (thread() < end)
        for (unsigned i = 0; i < 1000; ++i)
            sum = sum + i;
}

TEST(StepClockTest, ASleepIsIdleAndAWaitForAProcessorIsNot)
{
    {
        const StepClock clock;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Took took = clock.Elapsed();
        // Woken on a busy machine, the thread may wait for a processor a while, which is not idle.
        EXPECT_GE(took.idle, 200) << took.waited;
        EXPECT_LT(took.worked, 50);
    }
    // Made before the clock, so that binding and forking are not timed.
    const BusyLoopBeside loop;
    const StepClock clock;
    Work(300);
    const Took took = clock.Elapsed();
    // Sharing the processor evenly, 300 ms of work take about 600. Undisturbed they would take
    // about 300 and the test would show nothing.
    EXPECT_GE(took.waited, 450) << "the work did not wait for the processor";
    EXPECT_GE(took.worked, 295);
    // The remaining 300 ms or so were spent ready to run, which Elapsed counts as busy.
    EXPECT_LT(took.idle, 60) << took.waited << " ms waited, " << took.worked << " worked";
}

} // namespace
} // namespace vellomy::bench
