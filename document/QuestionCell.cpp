/*
 * Works out where a page object lies on the canvas and uses that layout to draw it, mark it and
 * test points against it. SetBoundaries scales the object's geometry by the stored zoom, turns it
 * about its centre and keeps the resulting points and polygons; Draw runs it first. The hit tests,
 * handles and marks read that stored layout, so they are only as fresh as the last one and find
 * nothing before the first. Printing takes a separate path, straight from the object's unzoomed
 * geometry.
 */
#include "document/QuestionCell.h"

#include "document/Line.h"
#include "document/PenThickness.h"
#include "document/Question.h"
#include "document/TextObject.h"
#include "document/Utility.h"
#include "document/VisibleArea.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(QuestionCell, wxObject);

namespace
{
// The outline geometry uses these values of pi throughout, not the library's.
constexpr double Pi = 3.14159265;
constexpr double TwoPi = 6.2831853;

// Even values are corners and odd ones the middles between them, running counterclockwise on
// screen for an unturned box. SetBoundaries fills m_resizePoints in this order, and CursorRing is
// indexed by it too.
enum Point
{
    TopLeft = 0,
    LeftMiddle,
    BottomLeft,
    BottomMiddle,
    BottomRight,
    RightMiddle,
    TopRight,
    TopMiddle,
    Centre
};

// Half the diagonal and the diagonal's angle of a width x height box. A box without width has its
// diagonal straight up and down (height / width would be undefined).
void Diagonal(int width, int height, double& radius, double& alpha)
{
    // Widened before multiplying: a side of 100000 squares to 10,000,000,000, which does not fit a
    // 32-bit int. For a 30 x 40 box the sum is 2500 and the radius 25.
    const long long squares =
        static_cast<long long>(width) * width + static_cast<long long>(height) * height;
    radius = std::sqrt(static_cast<double>(squares)) / 2;
    if (width != 0)
        alpha = std::atan(static_cast<double>(height) / width);
    else
        alpha = height == 0 ? 0.0 : (height > 0 ? Pi / 2 : -Pi / 2);
}

wxPoint Middle(const wxPoint& a, const wxPoint& b)
{
    return wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The cursors for handles 0 to 7 of an unturned object. The list repeats after four because a
// double-headed arrow looks the same after half a turn.
const wxStockCursor CursorRing[8] = {wxCURSOR_SIZENWSE, wxCURSOR_SIZEWE,   wxCURSOR_SIZENESW,
                                     wxCURSOR_SIZENS,   wxCURSOR_SIZENWSE, wxCURSOR_SIZEWE,
                                     wxCURSOR_SIZENESW, wxCURSOR_SIZENS};

// How many 45-degree steps the handle cursors turn at a rotation in degrees.
int CursorSteps(double a)
{
    // Each band is about 45 degrees wide around a multiple of 45, so 45 gives one step and 90 two.
    // The last band gives 8, which GetRegion's modulo makes equal to no turn.
    if (a > 23 && a <= 67)
        return 1;
    if (a > 67 && a <= 113)
        return 2;
    if (a > 113 && a <= 157)
        return 3;
    if (a > 157 && a <= 204)
        return 4;
    if (a > 204 && a <= 248)
        return 5;
    if (a > 248 && a <= 293)
        return 6;
    if (a > 293 && a <= 338)
        return 7;
    if (a > 338 && a <= 360)
        return 8;
    return 0;
}
} // namespace

constexpr int QuestionCell::HandleCodes[9];

bool HandleRegion::Contains(const wxPoint& point) const
{
    return QuestionCell::PolygonContains(polygon, point);
}

// The question is used at once and must not be null. The cell does not delete it, so it has to
// outlive the cell. The frame starts with unzoomed values, and the outline points stay empty until
// the first layout.
QuestionCell::QuestionCell(Question* question, int page)
    : m_question(question), m_pageNumber(page), m_x(question->GetX()), m_y(question->GetY()),
      m_width(question->GetWidth()), m_height(question->GetHeight()),
      m_selected(question->GetIsSelected())
{
    m_question->SetIsSelected(m_selected);
}

QuestionCell::~QuestionCell() = default;

bool QuestionCell::SetIsSelected(bool selected)
{
    const bool changed = selected != m_selected;
    m_selected = selected;
    // The object is told even when the cell's flag does not change, so the two agree again if
    // something else altered the object's flag.
    m_question->SetIsSelected(selected);
    return changed;
}

double QuestionCell::ToRadians(double degrees)
{
    // Canvas y grows downward, so the minus sign makes positive degrees turn counterclockwise on
    // screen: 90 gives about -1.57, which carries a point on the right to the top.
    return degrees * -Pi / 180;
}

std::vector<wxPoint> QuestionCell::ComputeVerticies(const wxPoint& centre, const wxSize& size,
                                                    double angle)
{
    double r = 0;
    double alpha = 0;
    Diagonal(size.x, size.y, r, alpha);
    auto at = [&](double a)
    {
        return wxPoint(centre.x + Utility::Round(r * std::cos(a)),
                       centre.y + Utility::Round(r * std::sin(a)));
    };
    // Each corner is a direction from the centre at distance r. For a 30 x 40 box at (100, 100)
    // and angle 0, r is 25 and the corners are (85, 80), (85, 120), (115, 120) and (115, 80).
    // Callers pick corners by index, so this order must stay.
    return {at(angle + Pi + alpha), at(angle + Pi - alpha), at(angle + TwoPi + alpha),
            at(angle - alpha)};
}

wxRegion QuestionCell::ComputeRegion(std::vector<wxPoint> points)
{
    // Four points are read whatever the vector holds, so the caller must pass at least four.
    return wxRegion(4, points.data(), wxODDEVEN_RULE);
}

bool QuestionCell::PolygonContains(const std::vector<wxPoint>& polygon, const wxPoint& point)
{
    bool inside = false;
    const size_t n = polygon.size();
    // Counts the edges crossed by a ray running right from the point; an odd count means inside.
    // The edge from the last point to the first comes first. With an empty polygon j wraps round,
    // but the loop body never runs and the answer is false.
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const wxPoint& a = polygon[i];
        const wxPoint& b = polygon[j];
        // Only edges with ends on different sides of the point's height pass, which leaves out
        // horizontal ones and keeps the division below from dividing by zero.
        if ((a.y > point.y) != (b.y > point.y))
        {
            const double crossX =
                a.x + static_cast<double>(point.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (point.x < crossX)
                inside = !inside;
        }
    }
    return inside;
}

wxPoint QuestionCell::SetBoundaries(int pageX, int pageY)
{
    const double z = m_zoom;
    m_x = Utility::Round(m_question->GetX() * z);
    m_y = Utility::Round(m_question->GetY() * z);
    m_width = Utility::Round(m_question->GetWidth() * z);
    m_height = Utility::Round(m_question->GetHeight() * z);
    // The object gets the same rounded size that the outline is built from, so the two do not
    // drift apart by a pixel.
    m_question->SetZoomSize(m_width, m_height);

    // The turn is about the centre, so the centre follows from the unturned box. With pageX 20, x
    // 10, width 200 and zoom 1.5, it lies at 20 + 15 + 150 = 185.
    const wxPoint centre(pageX + m_x + Utility::Round(m_width * 0.5),
                         pageY + m_y + Utility::Round(m_height * 0.5));
    m_angle = ToRadians(m_question->GetRotationAngle());
    const std::vector<wxPoint> corners =
        ComputeVerticies(centre, wxSize(m_width, m_height), m_angle);
    const wxPoint& topLeft = corners[0];
    const wxPoint& bottomLeft = corners[1];
    const wxPoint& bottomRight = corners[2];
    const wxPoint& topRight = corners[3];

    m_resizePoints = {
        topLeft,     Middle(bottomLeft, topLeft),   bottomLeft, Middle(bottomLeft, bottomRight),
        bottomRight, Middle(topRight, bottomRight), topRight,   Middle(topLeft, topRight),
        centre};

    m_bodyPolygon = ComputeVerticies(
        centre, wxSize(Utility::Round((m_width - 15) / z), Utility::Round((m_height - 15) / z)),
        m_angle);
    // Handles are 15 pixels square at any zoom and turn with the object.
    for (int i = 0; i < 8; ++i)
        m_handlePolygons[i] = ComputeVerticies(m_resizePoints[i], wxSize(15, 15), m_angle);
    return topLeft;
}

void QuestionCell::Draw(wxDC& dc, int pageX, int pageY, double zoom, bool plainOnly)
{
    m_zoom = zoom;
    // The zoom must be stored before this call, which reads it. The layout also comes before the
    // visibility test, because that test needs the new points and later hit tests use them even if
    // nothing is drawn.
    const wxPoint corner = SetBoundaries(pageX, pageY);
    if (!GetDrawnArea().Intersects(VisibleArea::Of(dc)))
    {
        m_question->Place(zoom, corner.x - pageX, corner.y - pageY, pageX, pageY);
        return;
    }
    // The page offset is taken off because Question::Draw adds it again: a corner at 320 on a page
    // at 300 is passed as 20.
    m_question->Draw(dc, zoom, corner.x - pageX, corner.y - pageY, pageX, pageY);

    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
    const QuestionType kind = m_question->GetQuestionType();
    if (!plainOnly && (kind == QuestionType::Label || kind == QuestionType::CrosticClue))
    {
        dc.SetPen(wxPen(wxColour(200, 200, 255), 1, wxPENSTYLE_DOT));
        const wxPoint& tl = m_resizePoints[TopLeft];
        const wxPoint& bl = m_resizePoints[BottomLeft];
        const wxPoint& br = m_resizePoints[BottomRight];
        const wxPoint& tr = m_resizePoints[TopRight];
        dc.DrawLine(tl, bl);
        dc.DrawLine(bl, br);
        dc.DrawLine(br, tr);
        dc.DrawLine(tr, tl);
    }
    // Marks come after the object so that they lie on top of it; plainOnly leaves out both these
    // and the dotted outline.
    if (m_selected && !plainOnly)
    {
        if (const Line* line = AsLine())
            DrawLineEndMarks(dc, *line);
        else
            DrawSelectionMarks(dc);
    }
}

wxRect QuestionCell::GetDrawnArea() const
{
    if (m_resizePoints.empty())
        return wxRect();
    // Starts as a one-pixel rectangle and grows to take in each point, which gives the upright
    // bounds of the turned box.
    wxRect area(m_resizePoints[0], m_resizePoints[0]);
    for (const wxPoint& point : m_resizePoints)
        area.Union(wxRect(point, point));
    // Half the thickest pen, and the selection marks (radius 4) with their pens.
    constexpr int Pens = PenThickness::Most / 2 + 6;
    // The reach is in page units, so it is scaled and rounded up to avoid falling short: a reach
    // of 7 at zoom 1.5 adds 11 pixels on each side, plus the pens.
    return area.Inflate(static_cast<int>(std::ceil(m_question->GetReach() * m_zoom)) + Pens);
}

const Line* QuestionCell::AsLine() const
{
    if (m_question->GetQuestionType() != QuestionType::Line)
        return nullptr;
    return dynamic_cast<const Line*>(m_question);
}

void QuestionCell::DrawLineEndMarks(wxDC& dc, const Line& line) const
{
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
    const auto [first, second] = line.GetZoomedEnds(GetLeftCorner(), m_zoom);
    for (const wxPoint& p : {first, second})
        dc.DrawEllipse(p.x - 4, p.y - 4, 8, 8);
}

bool QuestionCell::IsOnLine(const Line& line, const wxPoint& point) const
{
    const auto [e1, e2] = line.GetZoomedEnds(GetLeftCorner(), m_zoom);
    // Squares of a tenth of the zoomed length, at least 15 pixels, at eleven points along it.
    const int length = Line::GetLength(line.GetPoint1(), line.GetPoint2());
    // The squares are as wide as the gap between points, so they leave no holes: 400 units at zoom
    // 1.5 is 600 pixels, giving squares of 60 set at most about 60 apart. Shorter lines fall back
    // to 15, which keeps them easy to hit.
    const int side = std::max(15, static_cast<int>(length * m_zoom) / 10);
    for (int i = 0; i <= 10; ++i)
    {
        const double s = i / 10.0;
        const wxPoint q(Utility::Round(s * e1.x) + Utility::Round((1 - s) * e2.x),
                        Utility::Round(s * e1.y) + Utility::Round((1 - s) * e2.y));
        if (PolygonContains(ComputeVerticies(q, wxSize(side, side), 0), point))
            return true;
    }
    return false;
}

void QuestionCell::DrawSelectionMarks(wxDC& dc) const
{
    dc.SetBrush(wxBrush(wxColour(0, 0, 255), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(wxColour(0, 0, 255), 1, wxPENSTYLE_SOLID));
    for (const int i : {TopLeft, BottomLeft, BottomRight, TopRight, TopMiddle, BottomMiddle,
                        LeftMiddle, RightMiddle})
    {
        const wxPoint& p = m_resizePoints[i];
        dc.DrawEllipse(p.x - 4, p.y - 4, 8, 8);
    }
}

wxPoint QuestionCell::GetPrintCorner() const
{
    const int width = m_question->GetWidth();
    const int height = m_question->GetHeight();
    double r = 0;
    double alpha = 0;
    Diagonal(width, height, r, alpha);
    const double t = ToRadians(m_question->GetRotationAngle());
    // The same formula as the first corner in ComputeVerticies, but in page units and without
    // needing a layout. A 200 x 100 box at (10, 20) turned by 90 degrees has its centre at (110,
    // 70), and its top-left corner lands at (60, 170).
    return wxPoint(m_question->GetX() + width / 2 + Utility::Round(r * std::cos(t + Pi + alpha)),
                   m_question->GetY() + height / 2 + Utility::Round(r * std::sin(t + Pi + alpha)));
}

wxRect QuestionCell::GetPrintCover() const
{
    // Uses the corner that Print passes on, so the covered rectangle matches where the object is
    // printed.
    const wxPoint corner = GetPrintCorner();
    return m_question->GetPrintCover(corner.x, corner.y);
}

bool QuestionCell::Print(wxDC& dc, const PageUnderlay& underlay)
{
    // The frame holds page units from here until the next SetBoundaries puts zoomed values back;
    // the outline points are not touched.
    m_x = m_question->GetX();
    m_y = m_question->GetY();
    m_width = m_question->GetWidth();
    m_height = m_question->GetHeight();
    const wxPoint corner = GetPrintCorner();
    const int x = corner.x;
    const int y = corner.y;

    if (m_question->GetQuestionType() == QuestionType::Label)
    {
        // A box being edited prints from its text as if it were not, and stays in edit state.
        auto* text = static_cast<TextObject*>(m_question);
        const bool editing = text->GetEditState();
        text->SetEditState(false);
        m_question->Print(dc, x, y, underlay);
        text->SetEditState(editing);
    }
    else
        m_question->Print(dc, x, y, underlay);
    return true;
}

HandleRegion QuestionCell::GetRegion(int i) const
{
    HandleRegion handle;
    // An index out of range gets the default handle: code 0, arrow cursor and an empty polygon
    // that contains no point.
    if (i < 0 || i > 8)
        return handle;
    handle.code = HandleCodes[i];
    handle.polygon = i == 8 ? m_bodyPolygon : m_handlePolygons[i];
    if (handle.polygon.size() >= 4)
        handle.region = ComputeRegion(handle.polygon);
    // The cursor turns with the object: handle 7, top middle, at 45 degrees gives (7 + 1) % 8 = 0,
    // the top-left cursor. The body keeps the arrow.
    if (i < 8)
        handle.cursor = CursorRing[(i + CursorSteps(m_question->GetRotationAngle())) % 8];
    return handle;
}

bool QuestionCell::IsInside(const wxPoint& point, const wxRegion& region)
{
    return region.Contains(point) == wxInRegion;
}

bool QuestionCell::IsInsideCell(const wxPoint& point) const
{
    if (m_resizePoints.empty())
        return false;
    if (const Line* line = AsLine())
        return IsOnLine(*line, point);
    // Each corner is pushed out to the matching corner of a 14 x 14 square turned with the object.
    std::vector<wxPoint> outline;
    // Listed in the order ComputeVerticies returns corners, so [k] picks the one pointing outward.
    // An unturned top-left corner at (100, 100) moves to (93, 93).
    const int corners[4] = {TopLeft, BottomLeft, BottomRight, TopRight};
    for (int k = 0; k < 4; ++k)
        outline.push_back(ComputeVerticies(m_resizePoints[corners[k]], wxSize(14, 14), m_angle)[k]);
    return PolygonContains(outline, point);
}

bool QuestionCell::IsInsideRect(const wxRect& rect) const
{
    // Tests the unturned frame, so rotation plays no part, and a cell that touches an edge of the
    // rectangle does not count as inside.
    return rect.x < m_x && rect.y < m_y && m_x + m_width < rect.x + rect.width &&
           m_y + m_height < rect.y + rect.height;
}

wxPoint QuestionCell::GetLeftCorner() const
{
    return m_resizePoints.empty() ? wxPoint(0, 0) : m_resizePoints[TopLeft];
}

} // namespace vellomy
