#pragma once
// The straight line page object: two end points, a colour and a pen thickness.
#include "document/PenThickness.h"
#include "document/Question.h"

#include <utility>
#include <vector>

namespace vellomy
{

/// A line between two end points relative to the object's position. It is never turned; its
/// width and height are always the extent of the two points.
class Line : public Question
{
public:
    /// Largest pen thickness a file may give: what the menus offer.
    static constexpr int MaxThickness = PenThickness::Most;

    /// The reader's line: (0, 0) to (10, 10), thickness 1, black.
    Line();
    /// The line tool's line: the points exactly as given.
    Line(const wxPoint& p1, const wxPoint& p2);
    ~Line() override;

    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    bool Read(TagReader& in) override;
    void Log() override;
    void Restore(int index) override;

    const wxPoint& GetPoint1() const { return m_point1; }
    const wxPoint& GetPoint2() const { return m_point2; }
    /// Stores new end points, making a nearly vertical or nearly horizontal line straight and
    /// keeping them within what a file holds (each coordinate, and the extent either way, up to
    /// MaxCoordinate), then sets width and height from the stored points.
    void SetPoints(const wxPoint& p1, const wxPoint& p2);
    /// Stores a vertical line from the anchor that p1 and p2 share with the old points.
    void StraightenVertically(const wxPoint& p1, const wxPoint& p2);
    /// Stores a horizontal line from the anchor that p1 and p2 share with the old points.
    void StraightenHorizontally(const wxPoint& p1, const wxPoint& p2);
    /// The distance between the points, rounded half up.
    static int GetLength(const wxPoint& p1, const wxPoint& p2);

    void SetLineThickness(int thickness) { m_lineThickness = thickness; }
    int GetLineThickness() const { return m_lineThickness; }

    /// The end points on the canvas for a turned top-left corner at `corner` and a zoom.
    std::pair<wxPoint, wxPoint> GetZoomedEnds(const wxPoint& corner, double zoom) const;

private:
    /// The anchor of a straightened line: each coordinate of p1 or p2 that matches an old point,
    /// else 0.
    wxPoint Anchor(const wxPoint& p1, const wxPoint& p2) const;
    void UpdateExtent();

    int m_lineThickness = 1;
    std::vector<LineState> m_lineHistory;
    wxPoint m_point1{0, 0};
    wxPoint m_point2{10, 10};

    wxDECLARE_ABSTRACT_CLASS(Line);
};

} // namespace vellomy
