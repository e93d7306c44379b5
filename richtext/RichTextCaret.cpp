/*
 * Keeps the caret as a little state and repaints by invalidating rectangles. A change of focus,
 * place or visibility, like each blink, ends in RefreshArea, and the paint that follows shows the
 * result through Draw. Restart sets the blink phase and the timer together, so a caret without a
 * running timer is left solid.
 */
#include "richtext/RichTextCaret.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

namespace vellomy
{

RichTextCaret::RichTextCaret(wxWindow* window, int width, int height)
    : wxCaret(window, width, height)
{
    // The window may have the focus already, in which case no focus event would follow to set
    // this.
    m_hasFocus = window && wxWindow::FindFocus() == window;
}

RichTextCaret::~RichTextCaret()
{
    m_blink.Stop();
}

void RichTextCaret::Draw(wxDC& dc) const
{
    if (!IsVisible() || m_blinkedOut)
        return;
    // The caret's place is in window pixels, whatever the paint's origin.
    const wxPoint origin = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(0, 0);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(m_hasFocus ? *wxBLACK_BRUSH : *wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(Area());
    dc.SetDeviceOrigin(origin.x, origin.y);
}

void RichTextCaret::OnSetFocus()
{
    m_hasFocus = true;
    Restart();
}

void RichTextCaret::OnKillFocus()
{
    m_hasFocus = false;
    Restart();
}

void RichTextCaret::DoShow()
{
    Restart();
}

void RichTextCaret::DoHide()
{
    m_blink.Stop();
    RefreshArea();
}

void RichTextCaret::DoMove()
{
    // A caret that moves shows at once, as one that was typed after.
    Restart();
}

void RichTextCaret::DoSize()
{
    RefreshArea();
}

void RichTextCaret::Restart()
{
    m_blinkedOut = false;
    // A blink time of 0 or less leaves the timer stopped and the caret steadily visible.
    const int period = GetBlinkTime();
    if (IsVisible() && m_hasFocus && period > 0)
        m_blink.Start(period);
    else
        m_blink.Stop();
    RefreshArea();
}

void RichTextCaret::Blink()
{
    m_blinkedOut = !m_blinkedOut;
    RefreshArea();
}

void RichTextCaret::RefreshArea()
{
    wxWindow* window = GetWindow();
    if (!window)
        return;
    // The old place goes first, before m_painted is overwritten: a caret moved from x 10 to x 18
    // would otherwise leave its image at 10. A hidden caret needs this step alone.
    if (!m_painted.IsEmpty())
        window->RefreshRect(m_painted, false);
    m_painted = Area();
    if (IsVisible() && !m_painted.IsEmpty())
        window->RefreshRect(m_painted, false);
}

} // namespace vellomy
