#pragma once
// How far the reading of a word list has come, told to whoever shows it: the readers open no
// windows.
#include <cstddef>
#include <functional>

namespace vellomy
{

/// Told the percent of the reading done, 0 to 100, never going back; empty tells no one.
using ReadingProgress = std::function<void(int percent)>;

/// One stage of a reading: its `steps` told as the percents after `from` up to `to`, each
/// percent once, so that a step costs a comparison.
class ProgressStage
{
public:
    ProgressStage(const ReadingProgress& progress, int from, int to, size_t steps);

    /// `done` of the stage's steps are done.
    void Step(size_t done)
    {
        if (done >= m_next)
            Tell(done);
    }

private:
    void Tell(size_t done);

    const ReadingProgress& m_progress;
    int m_from;
    int m_to;
    size_t m_steps;
    size_t m_next;
};

} // namespace vellomy
