#pragma once
// A progress window for reading that may take long.
#include "puzzles/ReadingProgress.h"

#include <wx/stopwatch.h>
#include <wx/string.h>

#include <memory>

class wxProgressDialog;
class wxWindow;

namespace vellomy
{

/// Shows how far some work has come once it has gone on for a second, so that quick work shows
/// no window; the window goes with the object.
class DelayedProgress
{
public:
    static constexpr long DelayMilliseconds = 1000;

    DelayedProgress(wxWindow* parent, wxString title, wxString message);
    ~DelayedProgress();
    DelayedProgress(const DelayedProgress&) = delete;
    DelayedProgress& operator=(const DelayedProgress&) = delete;

    /// What the work tells: shows the percent, in the window once a second has passed.
    void Update(int percent);
    /// Update, as the readers take it; valid while the object lives.
    ReadingProgress Reporter();

private:
    wxWindow* m_parent;
    wxString m_title;
    wxString m_message;
    wxStopWatch m_clock;
    int m_shown = -1;
    std::unique_ptr<wxProgressDialog> m_window;
};

} // namespace vellomy
