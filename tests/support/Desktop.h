#pragma once
// Waiting for the desktop: a window manager places, frames and sizes a window some time after it
// is shown, and events sent through the X server arrive some time after they are sent. A test
// waits for what it is about to check, never for a fixed time: a busy machine takes longer.
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <functional>

namespace vellomy::test
{

/// Lets events run, one round every `pollMilliseconds`, until `done` or the time is up; answers
/// `done`.
inline bool WaitFor(const std::function<bool()>& done, long milliseconds = 5000,
                    long pollMilliseconds = 5)
{
    wxStopWatch clock;
    while (!done() && clock.Time() < milliseconds)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(pollMilliseconds);
    }
    return done();
}

/// Waits until the window manager has mapped, placed and sized a shown window: the window is
/// active (the manager gives a new window the focus once it has framed it) and its screen place
/// and client size stay the same for five rounds of events (at most two seconds in all).
inline void WaitUntilPlaced(wxTopLevelWindow& window)
{
    wxRect last;
    int steady = 0;
    WaitFor(
        [&]
        {
            const wxRect now(window.GetScreenPosition(), window.GetClientSize());
            steady = window.IsShownOnScreen() && window.IsActive() && now == last ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        },
        2000, 10);
}

/// Shows `window` and waits until the window manager has placed it.
inline void ShowAndWait(wxTopLevelWindow& window)
{
    window.Show();
    WaitUntilPlaced(window);
}

} // namespace vellomy::test
