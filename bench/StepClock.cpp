/*
 * Times a step as the difference between readings taken at its start and readings taken when
 * asked. A StepClock starts when it is made, Start begins anew, and asking does not stop it. What
 * a program waited beyond its own work, its waits for a processor and the X server's share is
 * idle.
 */
#include "bench/StepClock.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace vellomy::bench
{

namespace
{

double WallMilliseconds()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Milliseconds(clockid_t clock)
{
    timespec now{};
    if (clock_gettime(clock, &now) != 0)
        return 0;
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

} // namespace

double ProcessMilliseconds()
{
    return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

TimedProgram TimedProgram::ThisProcess()
{
    return TimedProgram(getpid(), true);
}

TimedProgram TimedProgram::Started(pid_t program)
{
    return TimedProgram(program, false);
}

TimedProgram::TimedProgram(pid_t program, bool self)
    : m_program(program), m_self(self), m_server(XServerProcess())
{
}

// This process reads its own clock; another's is looked up by process id at each call.
double TimedProgram::Worked() const
{
    if (m_self)
        return ProcessMilliseconds();
    clockid_t clock{};
    return clock_getcpuclockid(m_program, &clock) == 0 ? Milliseconds(clock) : 0;
}

StepClock::StepClock(TimedProgram program) : m_program(std::move(program))
{
    Start();
}

// The wall clock is read last here and first in Elapsed, so reading the thread times stays out of
// the wait.
void StepClock::Start()
{
    m_server = ThreadTimes::Of(m_program.Server());
    m_threads = ThreadTimes::Of(m_program.Process());
    m_work = m_program.Worked();
    m_wall = WallMilliseconds();
}

long StepClock::Waited() const
{
    return std::lround(WallMilliseconds() - m_wall);
}

long StepClock::Worked() const
{
    return std::lround(m_program.Worked() - m_work);
}

Took StepClock::Elapsed() const
{
    const double waited = WallMilliseconds() - m_wall;
    const double worked = m_program.Worked() - m_work;
    const ThreadTimes server = ThreadTimes::Of(m_program.Server());
    // Several threads may together be busy for longer than the wait: two working 500 ms each
    // within 500 ms make 1000, and idle is held at 0.
    const double busy = worked +
                        ThreadTimes::Of(m_program.Process()).WaitedForAProcessorSince(m_threads) +
                        server.RanSince(m_server) + server.WaitedForAProcessorSince(m_server);
    return {std::lround(waited), std::lround(worked), std::lround(std::max(0.0, waited - busy))};
}

} // namespace vellomy::bench
