#pragma once
// What a piece of work costs by itself, to judge against a control timed in the same test: the
// processor time the program spends in it, every thread, which waits for a processor held by
// other work do not add to, and the least of several tries. No test judges the machine's speed by
// a figure of its own, nor by the clock on the wall.
#include <algorithm>
#include <ctime>

namespace vellomy::test
{

/// The processor time of the whole program so far, every thread, in seconds.
inline double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

/// The least processor time of `tries` runs of `work`, in seconds: the work of other programs
/// does not count, and what the system does now and then only adds to a run.
template <class Work> double LeastProcessorSeconds(Work&& work, int tries = 3)
{
    double least = 0;
    for (int i = 0; i < tries; ++i)
    {
        const double start = ProcessorSeconds();
        work();
        const double seconds = ProcessorSeconds() - start;
        least = i == 0 ? seconds : std::min(least, seconds);
    }
    return least;
}

} // namespace vellomy::test
