#pragma once
// The place of one page object on a page: zoomed bounds, turned outline, sizing handles, hit tests.
#include <wx/cursor.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/region.h>

#include <array>
#include <utility>
#include <vector>

namespace vellomy
{

class Line;
class PageUnderlay;
class Question;

/// A handle's hit region, the cursor to show over it and the code of the resize it starts.
struct HandleRegion
{
    wxRegion region;
    wxStockCursor cursor = wxCURSOR_ARROW;
    int code = 0;
    /// The region's outline (four points, odd-even rule); Contains tests it without a wxRegion.
    std::vector<wxPoint> polygon;

    bool Contains(const wxPoint& point) const;
};

/// Lays one object out on its page at the current zoom and answers the view's hit tests.
/// All geometry is recomputed at each Draw (or SetBoundaries); it holds the last layout.
class QuestionCell : public wxObject
{
public:
    /// Handle codes of points 0 to 7 and of the body (8).
    static constexpr int HandleCodes[9] = {102, 100, 104, 107, 105, 101, 103, 106, 106};

    QuestionCell(Question* question, int page);
    ~QuestionCell() override;

    QuestionCell(const QuestionCell&) = delete;
    QuestionCell& operator=(const QuestionCell&) = delete;

    Question* GetQuestion() const { return m_question; }
    int GetPageNumber() const { return m_pageNumber; }
    bool IsSelected() const { return m_selected; }
    /// Stores the flag and passes it to the object; answers whether it changed.
    bool SetIsSelected(bool selected);

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    wxPoint GetPosition() const { return wxPoint(m_x, m_y); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    double GetZoom() const { return m_zoom; }
    /// Sets the zoom of the next layout (Draw sets it too), so the view can lay out without
    /// drawing.
    void SetZoom(double zoom) { m_zoom = zoom; }

    /// Lays the cell out at the stored zoom with the page's top-left corner at (pageX, pageY) on
    /// the canvas; answers the turned top-left corner in canvas pixels.
    wxPoint SetBoundaries(int pageX, int pageY);
    /// Lays out at `zoom` and draws the object, the text-box outline and the selection marks;
    /// when none of it falls in what the context shows (VisibleArea), only lays out and places
    /// the object (Question::Place).
    void Draw(wxDC& dc, int pageX, int pageY, double zoom, bool plainOnly);
    /// Where the last layout's object may draw, its selection marks included (canvas pixels).
    wxRect GetDrawnArea() const;
    /// Prints the object at zoom 1.0 in page units. Always true.
    bool Print(wxDC& dc, const PageUnderlay& underlay);
    /// The turned top-left corner the object prints at (page units).
    wxPoint GetPrintCorner() const;
    /// What the object covers whole on paper (Question::GetPrintCover); empty for most kinds.
    wxRect GetPrintCover() const;

    /// Handle i (0 to 7) or the body (8) of the last layout.
    HandleRegion GetRegion(int i) const;
    static bool IsInside(const wxPoint& point, const wxRegion& region);
    /// Whether the canvas point lies on the object (outline widened by about seven pixels; for a
    /// line, near the line).
    bool IsInsideCell(const wxPoint& point) const;
    /// Whether the cell lies strictly inside the rectangle (cell frame: zoomed, page-relative).
    bool IsInsideRect(const wxRect& rect) const;

    /// The four corners (top-left, bottom-left, bottom-right, top-right when the angle is 0) of a
    /// width x height rectangle centred on `centre` and turned by `angle` radians.
    static std::vector<wxPoint> ComputeVerticies(const wxPoint& centre, const wxSize& size,
                                                 double angle);
    /// Odd-even polygon region through the first four points.
    static wxRegion ComputeRegion(std::vector<wxPoint> points);
    /// Odd-even test of a point against a polygon.
    static bool PolygonContains(const std::vector<wxPoint>& polygon, const wxPoint& point);
    /// The angle in radians of an object's outline for its rotation in degrees.
    static double ToRadians(double degrees);

    std::vector<wxPoint> GetResizePoints() const { return m_resizePoints; }
    wxPoint GetLeftCorner() const;
    void SetCursorDistance(int x, int y) { m_cursorDistance = std::make_pair(x, y); }
    std::pair<int, int> GetCursorDistance() const { return m_cursorDistance; }

private:
    void DrawSelectionMarks(wxDC& dc) const;
    /// The object as a line, or null for any other kind.
    const Line* AsLine() const;
    /// A selected line is marked at its two ends only.
    void DrawLineEndMarks(wxDC& dc, const Line& line) const;
    /// Hit test along a line: squares at eleven points from one end to the other.
    bool IsOnLine(const Line& line, const wxPoint& point) const;

    Question* m_question;
    int m_pageNumber;
    int m_x;
    int m_y;
    int m_width;
    int m_height;
    bool m_selected;
    double m_zoom = 1.0;
    double m_angle = 0.0; // outline angle of the last layout, radians
    std::pair<int, int> m_cursorDistance{0, 0};
    // Resize points in handle order: top-left, left middle, bottom-left, bottom middle,
    // bottom-right, right middle, top-right, top middle, centre.
    std::vector<wxPoint> m_resizePoints;
    std::array<std::vector<wxPoint>, 8> m_handlePolygons;
    std::vector<wxPoint> m_bodyPolygon;

    wxDECLARE_ABSTRACT_CLASS(QuestionCell);
};

} // namespace vellomy
