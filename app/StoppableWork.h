#pragma once
#include "app/HttpDownload.h"

#include <wx/stopwatch.h>

namespace vellomy
{

/// Work that waits on the network while its window stays alive: at every step it lets pending
/// events run, so the window repaints and takes clicks and keys, and it tells whether to go on,
/// until the user asks it to stop or its time is up.
class StoppableWork
{
public:
    /// Begins the work; after `timeLimitMilliseconds` (none when 0 or less) it stops by itself.
    void Start(long timeLimitMilliseconds);
    /// Ends the work; it is no longer running.
    void Finish();
    bool IsRunning() const { return m_running; }

    /// The user wants it to stop (Cancel, Escape).
    void AskToStop() { m_stopAsked = true; }
    bool StopAsked() const { return m_stopAsked; }
    bool TimedOut() const { return m_timedOut; }

    /// Lets pending events run once, then answers whether the work goes on.
    bool KeepGoing();
    /// KeepGoing for a download.
    HttpDownload::KeepGoing Steps()
    {
        return [this] { return KeepGoing(); };
    }

private:
    bool m_running = false;
    bool m_stopAsked = false;
    bool m_timedOut = false;
    long m_timeLimit = 0;
    wxStopWatch m_clock;
};

} // namespace vellomy
