#pragma once
// What the kernel counts for each thread of a process: the time it ran on a processor and the
// time it stood ready to run, waiting for one (/proc/<pid>/task/<tid>/schedstat). The second is
// the machine's doing: the more other work a machine has, the longer a thread waits there.
#include <sys/types.h>

#include <map>

namespace vellomy::bench
{

/// The threads of a process and what each ran and waited for a processor so far.
class ThreadTimes
{
public:
    /// The threads of `process` now; none when it has ended.
    static ThreadTimes Of(pid_t process);

    /// Milliseconds the threads ran since `earlier`, summed; a thread that ended since is left
    /// out, and one begun since counts from its start.
    double RanSince(const ThreadTimes& earlier) const;
    /// Milliseconds the threads stood ready to run, waiting for a processor, since `earlier`,
    /// counted as RanSince counts.
    double WaitedForAProcessorSince(const ThreadTimes& earlier) const;

private:
    struct Counts
    {
        double ran = 0;
        double waited = 0;
    };
    double Since(const ThreadTimes& earlier, double Counts::*count) const;

    std::map<pid_t, Counts> m_threads;
};

/// The process of the X server that shows the display named by DISPLAY (on this machine), or 0
/// when there is none to be found.
pid_t XServerProcess();

} // namespace vellomy::bench
