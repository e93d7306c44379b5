/*
 * Passes percentages on to a modal progress window, created only by a report that arrives after
 * the delay, counted from construction, has run out.
 */
#include "puzzles/DelayedProgress.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <utility>

namespace vellomy
{

DelayedProgress::DelayedProgress(wxWindow* parent, wxString title, wxString message)
    : m_parent(parent), m_title(std::move(title)), m_message(std::move(message))
{
}

// Defaulted here, where wxProgressDialog is a complete type, as deleting it through the unique_ptr
// needs.
DelayedProgress::~DelayedProgress() = default;

void DelayedProgress::Update(int percent)
{
    // The window asserts on values past its maximum, and going back is never shown.
    percent = std::clamp(percent, std::max(m_shown, 0), 100);
    // m_shown stays -1 until the window opens, so even a report of 0 counts as new.
    if (percent == m_shown)
        return;
    if (!m_window)
    {
        if (m_clock.Time() < DelayMilliseconds)
            return;
        m_window = std::make_unique<wxProgressDialog>(m_title, m_message, 100, m_parent,
                                                      wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        m_window->CentreOnParent();
    }
    m_shown = percent;
    m_window->Update(percent);
}

ReadingProgress DelayedProgress::Reporter()
{
    return [this](int percent) { Update(percent); };
}

} // namespace vellomy
