/*
 * Draws, prints, saves and reads a shape object. Draw and Print select a brush and pen made from
 * the stored colours, then leave the rest to DrawShapes, which scales the box and picks a helper
 * by kind. Rectangles, triangles and diamonds become turned polygons in GetPolygon; an ellipse is
 * computed upright by CalculateEllipticPoints and then turned by Rotate. The stored box itself
 * stays unturned, since the angle is applied at each drawing.
 */
#include "document/Shape.h"

#include "document/BorderStyle.h"
#include "document/QuestionCell.h"
#include "document/Utility.h"

#include <cmath>
#include <cstdlib>
#include <deque>

namespace vellomy
{

namespace
{
// Opaque white is how a shape says it has no fill.
bool MeansNoFill(const wxColour& f)
{
    // The alpha tested is the colour's own, not m_transparency, so plain white means no fill
    // whatever transparency is set. A white with one channel at 254 is already a fill.
    return f.IsOk() && f.Red() == 255 && f.Green() == 255 && f.Blue() == 255 && f.Alpha() == 255;
}
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(Shape, Question);

// The black fill does not show yet: m_transparency starts at 0, so IsFilled answers false until a
// fill is set or read.
Shape::Shape() : m_borderColour(0, 0, 0), m_fillColour(0, 0, 0)
{
    m_questionType = QuestionType::Shape;
    m_canRotate = true;
    m_customPlacement = true;
}

Shape::Shape(Shapes kind, int width, int height)
    : m_shapeType(kind), m_borderColour(0, 0, 0), m_fillColour(255, 255, 255)
{
    m_questionType = QuestionType::Shape;
    m_canRotate = true;
    m_customPlacement = true;
    m_width = width;
    m_height = height;
}

Shape::~Shape() = default;

bool Shape::IsShapeKind(int kind)
{
    // The range test relies on the four numbers being consecutive with Ellipse first and Diamond
    // last; a kind added outside that range would be rejected by Read.
    return kind >= static_cast<int>(Shapes::Ellipse) && kind <= static_cast<int>(Shapes::Diamond);
}

// Leaves the zoom size alone. Drawing works from this size and the zoom it is given, not from the
// zoom size.
void Shape::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void Shape::SetZoomSize(int zoomWidth, int zoomHeight)
{
    m_zoomWidth = zoomWidth;
    m_zoomHeight = zoomHeight;
}

void Shape::SetRotationAngle(double degrees)
{
    m_rotationAngle = degrees;
}

void Shape::SetFillColour(const wxColour& colour, int transparency)
{
    m_fillColour = colour;
    m_transparency = transparency;
}

bool Shape::IsFilled() const
{
    // A fill of alpha 0 shows nothing either.
    return !MeansNoFill(m_fillColour) && (m_transparency & 0xFF) != 0;
}

wxBrush Shape::MakeBrush() const
{
    const wxColour& f = m_fillColour;
    if (MeansNoFill(f))
        return *wxTRANSPARENT_BRUSH;
    // Despite its name, m_transparency is an opacity: 0 shows nothing and 255 covers fully. Only
    // the low byte counts, so 384 acts as 128.
    return wxBrush(wxColour(f.Red(), f.Green(), f.Blue(), m_transparency & 0xFF),
                   wxBRUSHSTYLE_SOLID);
}

wxPen Shape::MakePen() const
{
    // The stored style number is the toolkit's own value, so a cast is enough. The thickness is
    // not multiplied by the zoom: at zoom 2 the box doubles and the pen stays as it was.
    return wxPen(m_borderColour, m_borderThickness, static_cast<wxPenStyle>(m_borderStyle));
}

void Shape::Draw(wxDC& dc, double zoom, int, int, int pageX, int pageY)
{
    dc.SetBrush(MakeBrush());
    dc.SetPen(MakePen());
    // The shape lays out its own unturned box; truncated, unlike the cell's rounded outline.
    DrawShapes(dc, zoom, static_cast<int>(pageX + m_x * zoom), static_cast<int>(pageY + m_y * zoom),
               true);
}

void Shape::Print(wxDC& dc, int, int, const PageUnderlay&)
{
    dc.SetBrush(MakeBrush());
    dc.SetPen(MakePen());
    // Page units go out unscaled, so any scaling for the printer has to be set on the device
    // context already.
    DrawShapes(dc, 1.0, m_x, m_y, true);
}

void Shape::DrawShapes(wxDC& dc, double zoom, int x, int y, bool turned)
{
    const double angle = turned ? m_rotationAngle : 0.0;
    const int w = Utility::Round(m_width * zoom);
    const int h = Utility::Round(m_height * zoom);
    // A value that is none of the four kinds draws nothing.
    switch (m_shapeType)
    {
    case Shapes::Ellipse:
        DoDrawEllipticArcRot(dc, x, y, w, h, 0, 0, angle);
        break;
    case Shapes::Rectangle:
        DoDrawRectRot(dc, x, y, w, h, angle);
        break;
    case Shapes::Triangle:
        DoDrawTriangleRot(dc, x, y, w, h, angle);
        break;
    case Shapes::Diamond:
        DoDrawDiamondRot(dc, x, y, w, h, angle);
        break;
    }
}

std::vector<wxPoint> Shape::GetPolygon(Shapes kind, int x, int y, int w, int h, double angle)
{
    const wxPoint centre(x + w / 2, y + h / 2);
    const std::vector<wxPoint> corners =
        QuestionCell::ComputeVerticies(centre, wxSize(w, h), QuestionCell::ToRadians(angle));
    // The names fix the corner order expected from ComputeVerticies: top-left, bottom-left,
    // bottom-right, top-right of the unturned box. The corners arrive already turned, so the
    // middles taken between them need no rotation of their own.
    const wxPoint& tl = corners[0];
    const wxPoint& bl = corners[1];
    const wxPoint& br = corners[2];
    const wxPoint& tr = corners[3];
    auto middle = [](const wxPoint& p, const wxPoint& q)
    { return wxPoint((p.x + q.x) / 2, (p.y + q.y) / 2); };
    switch (kind)
    {
    case Shapes::Rectangle:
        return {tl, bl, br, tr};
    case Shapes::Triangle:
        // Apex at the middle of the top edge, base along the bottom edge.
        return {middle(tl, tr), bl, br};
    case Shapes::Diamond:
        return {middle(tr, tl), middle(tl, bl), middle(bl, br), middle(br, tr)};
    default:
        return {};
    }
}

namespace
{
void DrawOddEvenPolygon(wxDC& dc, const std::vector<wxPoint>& points)
{
    if (!points.empty())
        dc.DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
}
} // namespace

void Shape::DoDrawRectRot(wxDC& dc, int x, int y, int w, int h, double angle)
{
    DrawOddEvenPolygon(dc, GetPolygon(Shapes::Rectangle, x, y, w, h, angle));
}

void Shape::DoDrawTriangleRot(wxDC& dc, int x, int y, int w, int h, double angle)
{
    DrawOddEvenPolygon(dc, GetPolygon(Shapes::Triangle, x, y, w, h, angle));
}

void Shape::DoDrawDiamondRot(wxDC& dc, int x, int y, int w, int h, double angle)
{
    DrawOddEvenPolygon(dc, GetPolygon(Shapes::Diamond, x, y, w, h, angle));
}

void Shape::DoDrawEllipticArcRot(wxDC& dc, int x, int y, int w, int h, double startAngle,
                                 double endAngle, double angle)
{
    std::vector<wxPoint> points;
    // The outline is computed upright and turned afterwards, because the quarter mirroring only
    // works on an ellipse whose axes are level.
    CalculateEllipticPoints(points, x, y, w, h, startAngle, endAngle);
    const wxPoint centre(x + w / 2, y + h / 2);
    Rotate(points, angle, centre);
    // The centre closes the fill polygon; the outline leaves it out.
    points.push_back(centre);
    const int n = static_cast<int>(points.size());
    // Fill and outline are drawn separately: with the border pen selected, DrawPolygon would also
    // stroke the edges that run to the centre.
    if (!dc.GetBrush().IsTransparent())
    {
        const wxPen pen = dc.GetPen();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawPolygon(n, points.data(), 0, 0, wxODDEVEN_RULE);
        dc.SetPen(pen);
    }
    // Passing n - 1 leaves out the centre. The line still closes, because the outline starts and
    // ends at the same rightmost point.
    if (!dc.GetPen().IsTransparent())
        dc.DrawLines(n - 1, points.data());
}

void Shape::CalculateEllipticPoints(std::vector<wxPoint>& points, int x, int y, int w, int h,
                                    double, double)
{
    // Walks one quarter of the ellipse with whole-number steps and mirrors it into the others.
    const int absW = std::abs(w);
    const int absH = std::abs(h);
    const int a = absW / 2;
    const int b = absH / 2;
    // An even width has no middle pixel, so the right half is drawn one pixel short to stay in the
    // box: for w = 10, a is 5 and the rightmost point is x + 5 + 5 - 1 = x + 9. For w = 11 it is x
    // + 10 with no correction. decrY does the same for the bottom half.
    const int decrX = 2 * a == absW ? 1 : 0;
    const int decrY = 2 * b == absH ? 1 : 0;
    const int xc = x + a;
    const int yc = y + b;

    const double c1 = static_cast<double>(b) * b;
    // Divides by the true half width, absW / 2, not by the truncated a; a width of 0 is caught
    // first to avoid dividing by zero.
    const double c2 = absW == 0 ? 0.0 : (2.0 / absW) * (2.0 / absW) * b * b;
    // Squares in 64 bits: a box may be far larger than the page.
    long long yy = b;
    long long y2 = static_cast<long long>(b) * b;
    long long x2 = 1;
    std::deque<wxPoint> q0, q1, q2, q3;
    for (int xx = 0; xx <= a; ++xx)
    {
        // Keeps x2 equal to xx squared, as the loop below keeps y2 equal to yy squared, using
        // differences of squares. d is the squared height of the ellipse at column xx, so yy steps
        // down while its square lies above d.
        x2 = x2 + 2LL * xx - 1;
        const double d = c1 - x2 * c2;
        const int yOld = static_cast<int>(yy);
        bool stepped = false;
        while (yy > 0 && y2 > d)
        {
            stepped = true;
            y2 = y2 - 2 * yy + 1;
            --yy;
        }
        // A point is kept only where the height drops, at the last column with the old height. For
        // a 10 by 6 box, column 4 gives d = 9 - 16 * 0.36 = 3.24, below 2 squared, so the point 3
        // across and 2 up is kept. A drop at column 1 would only repeat the top point, which is
        // added after the loop.
        if (stepped && xx > 1)
        {
            const int x1 = xx - 1;
            // The walk runs from the vertical axis outwards. Two quarters are filled from the
            // front to reverse that direction, so that the four join into one continuous path.
            q0.push_front(wxPoint(xc + x1 - decrX, yc - yOld));
            q1.push_back(wxPoint(xc - x1, yc - yOld));
            q2.push_front(wxPoint(xc - x1, yc + yOld - decrY));
            q3.push_back(wxPoint(xc + x1 - decrX, yc + yOld - decrY));
        }
    }
    q0.push_front(wxPoint(xc + a - decrX, yc));
    q0.push_back(wxPoint(xc, yc - b));
    q1.push_back(wxPoint(xc - a, yc));
    q2.push_back(wxPoint(xc, yc + b - decrY));
    q3.push_back(wxPoint(xc + a - decrX, yc));
    for (const auto* quarter : {&q0, &q1, &q2, &q3})
        points.insert(points.end(), quarter->begin(), quarter->end());
}

void Shape::Rotate(std::vector<wxPoint>& points, double angle, const wxPoint& centre)
{
    if (angle == 0)
        return;
    constexpr double Pi = 3.141592653589793;
    const double radians = angle * 2 * Pi / 360;
    // The sine is negated because y grows downwards: at 90 degrees a point 10 to the right of the
    // centre ends up 10 above it.
    const double s = -std::sin(radians);
    const double c = std::cos(radians);
    for (wxPoint& p : points)
    {
        const double dx = p.x - centre.x;
        const double dy = p.y - centre.y;
        // The casts cut the offsets towards zero, so a turned point may land up to a pixel nearer
        // the centre.
        p = wxPoint(centre.x + static_cast<int>(c * dx - s * dy),
                    centre.y + static_cast<int>(s * dx + c * dy));
    }
}

bool Shape::Save(TagWriter& out)
{
    SaveBase(out);
    out.WriteTag("shape", static_cast<int>(m_shapeType));
    out.WriteTag("bordercolor", Utility::ColourToString(m_borderColour));
    out.WriteTag("fillcolor", Utility::ColourToString(m_fillColour));
    // Stored files carry this closing tag without its final k; readers never check it.
    out.Write("<borderthick>" + std::to_string(m_borderThickness) + "</borderthic>\n");
    out.WriteTag("borderstyle", m_borderStyle);
    out.WriteTag("transparency", m_transparency);
    return out.IsOk();
}

bool Shape::Read(TagReader& in)
{
    // Without their tags a shape has no fill and no border line: the reader's own defaults.
    wxColour border(0, 0, 0);
    wxColour fill(255, 255, 255);
    int thickness = 1;
    int style = BorderStyle::Transparent;
    int transparency = 0;

    std::string tag;
    while (Utility::NextTag(in, tag))
    {
        if (tag == "/q")
        {
            // Done at the end tag, when the width and height have been read, whatever order their
            // tags came in.
            m_zoomWidth = m_width;
            m_zoomHeight = m_height;
            // Colours, style, thickness and transparency are collected in locals and stored only
            // here, so input that fails earlier leaves those members unchanged. The shape kind is
            // stored as soon as it is read.
            m_fillColour = fill;
            m_transparency = transparency;
            m_borderColour = border;
            m_borderStyle = style;
            m_borderThickness = thickness;
            return true;
        }
        if (!ReadBase(in, tag))
            return false;
        bool good = true;
        // A colour that does not convert does not fail the read, unlike a bad number. A tag that
        // matches no branch is passed over, since good stays true.
        if (tag == "bordercolor")
            Utility::ColourFromString(Utility::GetTagBytes(in, Utility::MaxColourBytes), border);
        else if (tag == "fillcolor")
            Utility::ColourFromString(Utility::GetTagBytes(in, Utility::MaxColourBytes), fill);
        else if (tag == "shape")
        {
            int kind = 0;
            good = Utility::GetTagInt(in, kind) && IsShapeKind(kind);
            if (good)
                m_shapeType = static_cast<Shapes>(kind);
        }
        else if (tag == "borderthick")
            good = Utility::GetTagInt(in, thickness, 0, MaxThickness);
        else if (tag == "borderstyle")
            good = Utility::GetTagInt(in, style) && BorderStyle::IsKnown(style);
        else if (tag == "transparency")
            good = Utility::GetTagInt(in, transparency);
        if (!good)
            return false;
    }
    return false; // the input ended before </q>
}

} // namespace vellomy
