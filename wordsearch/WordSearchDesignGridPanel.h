#pragma once
// One box of the shape designer's 30 x 30 grid.
#include <wx/panel.h>

#include <vector>

namespace vellomy
{

/// A box of the word search shape: filled (black) where letters may stand, empty (white)
/// elsewhere. A left press fills it, a right press empties it, and dragging across boxes with a
/// button held fills or empties every box the pointer enters.
class WordSearchDesignGridPanel : public wxPanel
{
public:
    /// `position` only names the box (row as x, column as y); the page's grid sizer places it.
    WordSearchDesignGridPanel(wxWindow* parent, const wxPoint& position, const wxSize& size);

    bool IsSelected() const { return m_selected; }
    /// Sets the state without repainting; the callers repaint.
    void SetIsSelected(bool selected) { m_selected = selected; }

    /// The state a box takes when the pointer enters it: filled with the left button held (also
    /// with both), empty with only the right button held, unchanged with neither.
    static bool StateOnEnter(bool filled, bool leftDown, bool rightDown);

    /// The points from `from` (left out) to `to` (included), at most `step` pixels apart along
    /// the longer axis, so that no box of the drag's path is passed over.
    static std::vector<wxPoint> PointsAlong(const wxPoint& from, const wxPoint& to, int step);

    /// Draws a box of the given size: white or black, framed by a 1-pixel black line.
    static void DrawBox(wxDC& dc, const wxSize& size, bool filled);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLMouseDown(wxMouseEvent& event);
    void OnRMouseDown(wxMouseEvent& event);
    void OnEnterPanel(wxMouseEvent& event);
    /// While a button is held, GTK sends every pointer move to the box in which it went down and
    /// no enter event to the others; this box then finds the box under the pointer itself.
    void OnMotion(wxMouseEvent& event);

private:
    /// A button went down on this box: fills or empties it and starts a drag from here.
    void Press(const wxMouseEvent& event, bool fill);
    /// Applies the enter rule and repaints when the state changed.
    void Enter(bool leftDown, bool rightDown);
    /// The box of the same grid under a point given in the grid's coordinates, or nullptr.
    WordSearchDesignGridPanel* BoxAt(const wxPoint& inGrid) const;

    /// Well below the smallest box side.
    static constexpr int StepLength = 4;

    bool m_selected = false;
    /// During a drag that began here: the box the pointer was last over.
    WordSearchDesignGridPanel* m_pointerOver = nullptr;
    /// During a drag that began here: where the pointer was last seen, in the grid's coordinates.
    wxPoint m_lastPoint;
    bool m_dragFromHere = false;

    wxDECLARE_CLASS(WordSearchDesignGridPanel);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
