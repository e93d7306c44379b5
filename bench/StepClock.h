#pragma once
// The two clocks of a timed step: the time a user waits, and the processor time the program
// spent in it. The second is what the program itself costs: on a busy machine a long step waits
// for the processor far longer than a short one, which the first shows and the second does not.

namespace vellomy::bench
{

/// Processor time of the whole program so far (every thread), in milliseconds.
double ProcessMilliseconds();

/// What a step took, in milliseconds.
struct Took
{
    long waited = 0; ///< from its start until it ended
    long worked = 0; ///< the processor time the program spent in it
};

/// Both clocks from its start.
class StepClock
{
public:
    StepClock() { Start(); }
    void Start();
    /// The milliseconds that passed since the start.
    long Waited() const;
    /// The milliseconds of processor time the program spent since the start.
    long Worked() const;
    /// Both.
    Took Elapsed() const { return {Waited(), Worked()}; }

private:
    double m_wall = 0;
    double m_work = 0;
};

} // namespace vellomy::bench
