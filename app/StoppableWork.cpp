#include "app/StoppableWork.h"

#include <wx/app.h>

namespace vellomy
{

void StoppableWork::Start(long timeLimitMilliseconds)
{
    m_running = true;
    m_stopAsked = false;
    m_timedOut = false;
    m_timeLimit = timeLimitMilliseconds;
    m_clock.Start();
}

void StoppableWork::Finish()
{
    m_running = false;
}

bool StoppableWork::KeepGoing()
{
    // Only when no other wait already lets events run: a nested one would run them out of order.
    if (wxTheApp)
        wxTheApp->Yield(true);
    if (m_stopAsked)
        return false;
    if (m_timeLimit > 0 && m_clock.Time() >= m_timeLimit)
        m_timedOut = true;
    return !m_timedOut;
}

} // namespace vellomy
