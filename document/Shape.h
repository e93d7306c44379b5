#pragma once
// The shape page object: an ellipse, rectangle, triangle or diamond filling its box, turned about
// the box's centre, with a border pen and a fill.
#include "document/PenThickness.h"
#include "document/Question.h"
#include "document/Shapes.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <vector>

namespace vellomy
{

/// A shape: its kind, border (colour, thickness, pen style) and fill (colour and alpha).
class Shape : public Question
{
public:
    /// Kind of a shape that a file or the view gives when it names none.
    static constexpr Shapes DefaultKind = Shapes::Ellipse;
    /// Largest border thickness a file may give: what the format dialog offers.
    static constexpr int MaxThickness = PenThickness::Most;

    /// The reader's shape: an ellipse, black border and black fill, solid border of 1.
    Shape();
    /// The shape tools' shape: white fill (none), black solid border of 1.
    Shape(Shapes kind, int width, int height);
    ~Shape() override;

    /// Whether `kind` is the number of a shape kind (13455 to 13458).
    static bool IsShapeKind(int kind);

    void Print(wxDC& dc, int x, int y, const PageUnderlay& underlay) override;
    /// Draws at the shape's own position (pageX + x * zoom, pageY + y * zoom, truncated); the x
    /// and y arguments are not used.
    void Draw(wxDC& dc, double zoom, int x, int y, int pageX, int pageY) override;
    bool Save(TagWriter& out) override;
    /// Reads the shape's tags; false when a number does not convert, the kind is none of the
    /// four or a thickness is out of bounds.
    bool Read(TagReader& in) override;
    void SetSize(int width, int height) override;
    void SetZoomSize(int zoomWidth, int zoomHeight) override;
    /// Stores the angle; nothing is recomputed.
    void SetRotationAngle(double degrees) override;

    Shapes GetShapeType() const { return m_shapeType; }
    void SetBorderColour(const wxColour& colour) { m_borderColour = colour; }
    wxColour GetBorderColour() const { return m_borderColour; }
    void SetBorderThickness(int thickness) { m_borderThickness = thickness; }
    int GetBorderThickness() const { return m_borderThickness; }
    /// The toolkit's pen style: 100 solid, 101 dotted, 106 transparent.
    void SetBorderStyle(int style) { m_borderStyle = style; }
    int GetBorderStyle() const { return m_borderStyle; }
    /// The fill colour and the fill's alpha (low byte of `transparency`) together.
    void SetFillColour(const wxColour& colour, int transparency);
    wxColour GetFillColour() const { return m_fillColour; }
    void SetTransparency(int transparency) { m_transparency = transparency; }
    int GetTransparency() const { return m_transparency; }
    /// Whether the shape is drawn with a fill at all.
    bool IsFilled() const;

    /// The brush the shape fills with: none for opaque white, else its fill with the alpha.
    wxBrush MakeBrush() const;
    /// The border pen.
    wxPen MakePen() const;

    /// Draws the kind with the pen and brush already selected, box top-left at (x, y) device
    /// pixels, turned by the rotation when `turned`.
    void DrawShapes(wxDC& dc, double zoom, int x, int y, bool turned);
    /// Draws a turned ellipse filling the box. The start and end angles are not used: shapes
    /// always draw the whole ellipse.
    static void DoDrawEllipticArcRot(wxDC& dc, int x, int y, int w, int h, double startAngle,
                                     double endAngle, double angle);
    static void DoDrawRectRot(wxDC& dc, int x, int y, int w, int h, double angle);
    static void DoDrawTriangleRot(wxDC& dc, int x, int y, int w, int h, double angle);
    static void DoDrawDiamondRot(wxDC& dc, int x, int y, int w, int h, double angle);

    /// The polygon of a rectangle, triangle or diamond in the box, turned by `angle` degrees
    /// about the box's centre (empty for an ellipse or another value).
    static std::vector<wxPoint> GetPolygon(Shapes kind, int x, int y, int w, int h, double angle);
    /// Appends the outline of the whole ellipse in the box (x, y, w, h) to `points`, from the
    /// rightmost point over the top and back to it. Start and end angles are not used.
    static void CalculateEllipticPoints(std::vector<wxPoint>& points, int x, int y, int w, int h,
                                        double startAngle, double endAngle);
    /// Turns the points by `angle` degrees about `centre` (counter-clockwise on the screen).
    static void Rotate(std::vector<wxPoint>& points, double angle, const wxPoint& centre);

private:
    Shapes m_shapeType = DefaultKind;
    wxColour m_borderColour;
    wxColour m_fillColour;
    int m_borderThickness = 1;
    int m_borderStyle = wxPENSTYLE_SOLID;
    int m_transparency = 0;

    wxDECLARE_ABSTRACT_CLASS(Shape);
};

} // namespace vellomy
