#pragma once
// Asks a window to repaint every few milliseconds and counts the paints it takes: a window that
// waits for something outside without taking events shows none.
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>

namespace vellomy::test
{

class RepaintCounter
{
public:
    explicit RepaintCounter(wxWindow& window, int everyMilliseconds = 50)
    {
        // The window outlives the counter: its handler shares the count rather than the counter.
        window.Bind(wxEVT_PAINT,
                    [paints = m_paints](wxPaintEvent& event)
                    {
                        ++*paints;
                        event.Skip();
                    });
        m_repaint.Bind(wxEVT_TIMER, [&window](wxTimerEvent&) { window.Refresh(); });
        m_repaint.Start(everyMilliseconds);
    }

    int Paints() const { return *m_paints; }
    void Stop() { m_repaint.Stop(); }

private:
    std::shared_ptr<int> m_paints = std::make_shared<int>(0);
    wxTimer m_repaint;
};

} // namespace vellomy::test
