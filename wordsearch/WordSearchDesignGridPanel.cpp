/*
 * Lets a box of the shape grid draw itself and change with the mouse. A press sets the box and
 * records where a drag starts; the moves that follow are cut into short steps, and a step that
 * leaves the last box finds the one under it and applies the enter rule there. Changes set a flag
 * and ask for a repaint, and the paint handler draws from that flag.
 */
#include "wordsearch/WordSearchDesignGridPanel.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cstdlib>

namespace vellomy
{

wxIMPLEMENT_CLASS(WordSearchDesignGridPanel, wxPanel);

WordSearchDesignGridPanel::WordSearchDesignGridPanel(wxWindow* parent, const wxPoint&,
                                                     const wxSize& size)
{
    // The box paints every pixel itself, double-buffered, so nothing erases it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The base is built in two steps, so the background style is already set when the window is
    // created.
    Create(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER);
    SetBackgroundColour(*wxWHITE);
}

bool WordSearchDesignGridPanel::StateOnEnter(bool filled, bool leftDown, bool rightDown)
{
    if (leftDown)
        return true;
    if (rightDown)
        return false;
    return filled;
}

void WordSearchDesignGridPanel::DrawBox(wxDC& dc, const wxSize& size, bool filled)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(filled ? wxBrush(wxColour(0, 0, 0)) : wxBrush(wxColour(255, 255, 255)));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void WordSearchDesignGridPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawBox(dc, GetClientSize(), m_selected);
}

void WordSearchDesignGridPanel::OnEraseBackground(wxEraseEvent&) {}

void WordSearchDesignGridPanel::Press(const wxMouseEvent& event, bool fill)
{
    m_pointerOver = this;
    // The event counts from this box's corner: a press at (3, 4) in a box at (50, 25) is kept as
    // (53, 29), comparable with the rectangles of the other boxes.
    m_lastPoint = GetPosition() + event.GetPosition();
    m_dragFromHere = true;
    m_selected = fill;
    Refresh(false);
}

void WordSearchDesignGridPanel::OnLMouseDown(wxMouseEvent& event)
{
    Press(event, true);
}

void WordSearchDesignGridPanel::OnRMouseDown(wxMouseEvent& event)
{
    Press(event, false);
}

void WordSearchDesignGridPanel::OnEnterPanel(wxMouseEvent& event)
{
    Enter(event.LeftIsDown(), event.RightIsDown());
}

void WordSearchDesignGridPanel::Enter(bool leftDown, bool rightDown)
{
    const bool state = StateOnEnter(m_selected, leftDown, rightDown);
    // A box may be entered both by its own event and by a drag's search; the second time nothing
    // changes and no repaint is asked for.
    if (state == m_selected)
        return;
    m_selected = state;
    Refresh(false);
}

void WordSearchDesignGridPanel::OnMotion(wxMouseEvent& event)
{
    const wxPoint point = GetPosition() + event.GetPosition();
    // Without a press here there is no known start, so the path shrinks to the current point.
    const wxPoint from = m_dragFromHere ? m_lastPoint : point;
    m_lastPoint = point;
    if (!event.LeftIsDown() && !event.RightIsDown())
    {
        m_pointerOver = nullptr;
        m_dragFromHere = false;
        return;
    }
    // Moves arrive only now and then during a quick drag: every box on the way counts as entered.
    for (const wxPoint& step : PointsAlong(from, point, StepLength))
    {
        // Most steps stay in the box of the last one: only a step out of it looks among the
        // grid's 900 boxes.
        if (m_pointerOver && m_pointerOver->GetRect().Contains(step))
            continue;
        WordSearchDesignGridPanel* box = BoxAt(step);
        if (box == m_pointerOver)
            continue;
        // Kept even when null, so that a pointer that left the grid and comes back to the same box
        // enters it anew.
        m_pointerOver = box;
        if (box)
            box->Enter(event.LeftIsDown(), event.RightIsDown());
    }
}

std::vector<wxPoint> WordSearchDesignGridPanel::PointsAlong(const wxPoint& from, const wxPoint& to,
                                                            int step)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // Rounded up: from (0, 0) to (10, 3) with step 4 makes 13 / 4 = 3 steps, to (3, 1), (6, 2) and
    // (10, 3). At least one step is made, so a pointer that stood still yields its own point.
    const int steps = std::max(1, (std::max(std::abs(dx), std::abs(dy)) + step - 1) / step);
    std::vector<wxPoint> points;
    points.reserve(steps);
    for (int i = 1; i <= steps; ++i)
        points.emplace_back(from.x + dx * i / steps, from.y + dy * i / steps);
    return points;
}

WordSearchDesignGridPanel* WordSearchDesignGridPanel::BoxAt(const wxPoint& inGrid) const
{
    const wxWindow* grid = GetParent();
    if (!grid)
        return nullptr;
    for (wxWindow* child : grid->GetChildren())
    {
        auto* box = dynamic_cast<WordSearchDesignGridPanel*>(child);
        if (box && box->GetRect().Contains(inGrid))
            return box;
    }
    return nullptr;
}

// clang-format off
wxBEGIN_EVENT_TABLE(WordSearchDesignGridPanel, wxPanel)
    EVT_PAINT(WordSearchDesignGridPanel::OnPaint)
    EVT_ERASE_BACKGROUND(WordSearchDesignGridPanel::OnEraseBackground)
    EVT_LEFT_DOWN(WordSearchDesignGridPanel::OnLMouseDown)
    EVT_RIGHT_DOWN(WordSearchDesignGridPanel::OnRMouseDown)
    EVT_ENTER_WINDOW(WordSearchDesignGridPanel::OnEnterPanel)
    EVT_MOTION(WordSearchDesignGridPanel::OnMotion)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
