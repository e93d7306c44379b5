#pragma once
// What a piece of work costs by itself, to judge against a control timed in the same test: no
// test judges the machine's speed by a figure of its own.
#include <algorithm>
#include <chrono>

namespace vellomy::test
{

/// The least of `tries` timings of `work`, in seconds: other work on a busy machine only adds to
/// a run.
template <class Work> double LeastSeconds(Work&& work, int tries = 3)
{
    double least = 0;
    for (int i = 0; i < tries; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        least = i == 0 ? seconds : std::min(least, seconds);
    }
    return least;
}

} // namespace vellomy::test
