/*
 * Holds one thread to an allowance of processor time using two clocks: the coarse one tells
 * whether a new look is due, and the thread's own clock then decides. Between looks, Passed
 * answers false even if the allowance has just run out.
 */
#include "picturebytes/ProcessorTimeBound.h"

#include <ctime>

namespace vellomy
{

namespace
{

std::chrono::nanoseconds Read(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

constexpr std::chrono::milliseconds LookEvery(1);

} // namespace

ProcessorTimeBound::ProcessorTimeBound(std::chrono::nanoseconds most)
    : m_start(ThreadTime()), m_most(most)
{
}

std::chrono::nanoseconds ProcessorTimeBound::ThreadTime()
{
    return Read(CLOCK_THREAD_CPUTIME_ID);
}

std::chrono::nanoseconds ProcessorTimeBound::Spent() const
{
    return ThreadTime() - m_start;
}

bool ProcessorTimeBound::Passed()
{
    if (m_passed)
        return true;
    const std::chrono::nanoseconds now = Read(CLOCK_MONOTONIC_COARSE);
    // m_nextLook starts at 0, so the first call reads the thread's clock.
    if (now < m_nextLook)
        return false;
    m_nextLook = now + LookEvery;
    m_passed = Spent() > m_most;
    return m_passed;
}

} // namespace vellomy
