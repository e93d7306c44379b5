#include "puzzles/ReadingProgress.h"

#include <algorithm>
#include <limits>

namespace vellomy
{

ProgressStage::ProgressStage(const ReadingProgress& progress, int from, int to, size_t steps)
    : m_progress(progress), m_from(from), m_to(to), m_steps(std::max<size_t>(steps, 1)),
      m_next(std::numeric_limits<size_t>::max())
{
    // The stage's first percent is where the one before ended: it tells only the next ones.
    if (m_progress && m_to > m_from)
        m_next =
            (m_steps + static_cast<size_t>(m_to - m_from) - 1) / static_cast<size_t>(m_to - m_from);
}

void ProgressStage::Tell(size_t done)
{
    const size_t span = static_cast<size_t>(m_to - m_from);
    const size_t percent = std::min(done, m_steps) * span / m_steps;
    m_progress(m_from + static_cast<int>(percent));
    // The first step of the next percent; past the end once the last is told.
    m_next = percent >= span ? std::numeric_limits<size_t>::max()
                             : ((percent + 1) * m_steps + span - 1) / span;
}

} // namespace vellomy
