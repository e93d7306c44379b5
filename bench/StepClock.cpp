#include "bench/StepClock.h"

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

} // namespace

double ProcessMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

void StepClock::Start()
{
    m_wall = WallMilliseconds();
    m_work = ProcessMilliseconds();
}

long StepClock::Waited() const
{
    return std::lround(WallMilliseconds() - m_wall);
}

long StepClock::Worked() const
{
    return std::lround(ProcessMilliseconds() - m_work);
}

} // namespace vellomy::bench
