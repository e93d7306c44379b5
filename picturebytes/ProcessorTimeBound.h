#pragma once
// A decoder's work is bounded by the processor time of the thread it runs on: that is the work
// it did, however busy the machine is, and it stays near nothing for a thread that waits.
#include <chrono>

namespace vellomy
{

/// The processor time the calling thread may spend from its making on. It must be asked on the
/// thread that made it.
class ProcessorTimeBound
{
public:
    explicit ProcessorTimeBound(std::chrono::nanoseconds most);

    /// Whether the thread has spent it. The thread's clock costs microseconds to read, so it is
    /// read at most once a millisecond of the machine's coarse clock, which costs nanoseconds;
    /// once passed, it stays passed.
    bool Passed();
    /// The processor time the thread has spent since the bound was made.
    std::chrono::nanoseconds Spent() const;

    /// The processor time the calling thread has spent since it started.
    static std::chrono::nanoseconds ThreadTime();

private:
    std::chrono::nanoseconds m_start;
    std::chrono::nanoseconds m_most;
    std::chrono::nanoseconds m_nextLook{0};
    bool m_passed = false;
};

} // namespace vellomy
