#pragma once
// The clocks of a timed step: the time a user waits; the processor time the program spent in it,
// which is what the program itself costs (on a busy machine a long step waits for a processor
// far longer than a short one, which the first shows and the second does not); and the time the
// program waited on nothing the machine did: neither working, nor ready to work and waiting for a
// processor, nor waiting on the X server while it worked or waited for a processor itself. That
// last is a wait a user feels on any machine, such as a sleep.
#include "bench/ThreadTimes.h"

#include <sys/types.h>

namespace vellomy::bench
{

/// Processor time of the whole program so far (every thread), in milliseconds.
double ProcessMilliseconds();

/// What a step took, in milliseconds.
struct Took
{
    long waited = 0; ///< from its start until it ended
    long worked = 0; ///< the processor time the program spent in it
    long idle = 0;   ///< of the wait, what the program waited on nothing the machine did
};

/// The program a step is timed in, and the X server it draws on (that of DISPLAY), whose work
/// and waits for a processor it may wait on.
class TimedProgram
{
public:
    /// This process.
    static TimedProgram ThisProcess();
    /// `program`, another process, started by this one.
    static TimedProgram Started(pid_t program);

    /// Its processor time so far, every thread, in milliseconds; 0 once it has ended.
    double Worked() const;
    pid_t Process() const { return m_program; }
    /// The X server's process; 0 where none was found.
    pid_t Server() const { return m_server; }

private:
    TimedProgram(pid_t program, bool self);

    pid_t m_program;
    bool m_self;
    pid_t m_server;
};

/// The clocks from its start.
class StepClock
{
public:
    explicit StepClock(TimedProgram program = TimedProgram::ThisProcess());
    void Start();
    /// The milliseconds that passed since the start.
    long Waited() const;
    /// The milliseconds of processor time the program spent since the start.
    long Worked() const;
    /// All three.
    Took Elapsed() const;

private:
    TimedProgram m_program;
    double m_wall = 0;
    double m_work = 0;
    ThreadTimes m_threads;
    ThreadTimes m_server;
};

} // namespace vellomy::bench
