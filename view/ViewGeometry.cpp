/*
 * Converts between canvas pixels and page units and works out where turned or resized objects lie,
 * keeping no state between calls. Positive angles turn counterclockwise on the screen, because y
 * grows downwards and angles are negated before use. A resize has two paths. ResizeOutline moves
 * the corner points 0, 2, 4 and 6 after the mouse, by plain coordinates at quarter turns and by
 * intersecting sides at other angles. ResizedInPlace derives the object's rectangle from its new
 * lengths, for upright and upside-down objects.
 */
#include "view/ViewGeometry.h"

#include "document/QuestionCell.h"
#include "document/Utility.h"

#include <algorithm>
#include <cmath>

namespace vellomy
{

namespace
{
// The view's angles use these values of pi, as the cells do.
constexpr double Pi = 3.14159265;
constexpr double TwoPi = 6.2831853;

double Radians(double degrees)
{
    return degrees * -Pi / 180;
}
} // namespace

int ViewGeometry::Round(double value)
{
    return Utility::Round(value);
}

wxSize ViewGeometry::ZoomedSize(int width, int height, double zoom)
{
    return wxSize(Trunc(width * zoom), Trunc(height * zoom));
}

wxPoint ViewGeometry::PagePlacement(const wxSize& client, const wxSize& zoomedPage)
{
    // Centring starts once more than 10 pixels are spare, so x never falls below the fixed 5: 11
    // spare pixels give 11 / 2 = 5.
    const int x = client.x > zoomedPage.x + 10 ? (client.x - zoomedPage.x) / 2 : 5;
    // A page taller than the window makes this small or negative, and the minimum takes over:
    // client 600 and page 700 give -50 + 10 = -40, so y is 20.
    const int centredY = (client.y - zoomedPage.y) / 2 + 10;
    const int y = centredY > 20 ? centredY : 20;
    return wxPoint(x, y);
}

wxPoint ViewGeometry::ToPageUnits(const wxPoint& point, const wxPoint& origin, double zoom)
{
    return wxPoint(Round((point.x - origin.x) / zoom), Round((point.y - origin.y) / zoom));
}

// Walks from c0 down the left side to c1, along the bottom to c2, and from c0 along the top to c3.
// With c0 (200, 200), w 100, h 50 and 90 degrees, sin(t) is -1, which gives c1 (250, 200), c2
// (250, 100) and c3 (200, 100).
ViewGeometry::Frame ViewGeometry::TurnedFrame(const wxPoint& c0, int w, int h, double degrees)
{
    const double t = Radians(degrees);
    const wxPoint c1(c0.x - Trunc(std::sin(t) * h), c0.y + Trunc(std::cos(t) * h));
    const wxPoint c2(c1.x + Trunc(std::cos(t) * w), c1.y + Trunc(std::sin(t) * w));
    const wxPoint c3(c0.x + Trunc(std::cos(t) * w), c0.y + Trunc(std::sin(t) * w));
    return {c0, c1, c2, c3};
}

wxPoint ViewGeometry::FrameCentre(const wxPoint& p0, const wxPoint& p2, const wxPoint& p4,
                                  const wxPoint& p6)
{
    return wxPoint(Round((p0.x + p6.x + p2.x + p4.x) * 0.25),
                   Round((p0.y + p6.y + p2.y + p4.y) * 0.25));
}

int ViewGeometry::Distance(const wxPoint& a, const wxPoint& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return Round(std::sqrt(dx * dx + dy * dy));
}

wxPoint ViewGeometry::UnturnedCorner(const wxPoint& centre, const wxSize& size)
{
    return QuestionCell::ComputeVerticies(centre, size, 0.0)[0];
}

wxPoint ViewGeometry::FramePosition(const Frame& frame, const wxPoint& origin, double zoom)
{
    const wxPoint& c0 = frame[0];
    const wxPoint& c1 = frame[1];
    const wxPoint& c2 = frame[2];
    const wxPoint& c3 = frame[3];
    // Width is measured along the bottom side and height along the right one, so the size is that
    // of the unturned box whatever the angle. Everything stays in canvas pixels until the last
    // step.
    const wxSize size(Distance(c2, c1), Distance(c2, c3));
    const wxPoint centre = FrameCentre(c0, c1, c2, c3);
    return ToPageUnits(UnturnedCorner(centre, size), origin, zoom);
}

// Places each corner on the circle of half the diagonal about the centre, so unlike TurnedFrame
// the centre stays fixed, not the top-left corner. An 80 x 60 cell has r = 50, and at angle 0 its
// corners lie 40 left or right and 30 above or below the centre.
ViewGeometry::Frame ViewGeometry::RotationBox(int x, int y, int w, int h, double degrees)
{
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    // Widened before multiplying, since the squares of large int sides could overflow.
    const long long squares = static_cast<long long>(w) * w + static_cast<long long>(h) * h;
    const double r = std::sqrt(static_cast<double>(squares)) * 0.5;
    // A cell without width has its diagonal straight up (h / w would be undefined).
    const double alpha = w != 0 ? std::atan(static_cast<double>(h) / w)
                                : (h == 0 ? 0.0 : (h > 0 ? Pi / 2 : -Pi / 2));
    const double t = -degrees * Pi / 180;
    auto at = [&](double phi)
    { return wxPoint(cx + Round(r * std::cos(phi)), cy + Round(r * std::sin(phi))); };
    return {at(t + Pi + alpha), at(t + Pi - alpha), at(t + TwoPi + alpha), at(t - alpha)};
}

std::pair<wxPoint, wxPoint> ViewGeometry::LineEnds(const wxPoint& start, const wxPoint& end,
                                                   double zoom)
{
    // Clamping leaves each coordinate zero for the end nearer the box's left or top edge. From
    // (100, 50) to (40, 90) at zoom 2 the ends are (30, 0) and (0, 20).
    auto units = [zoom](int pixels) { return std::max(0, Round(pixels / zoom)); };
    const wxPoint p1(units(start.x - end.x), units(start.y - end.y));
    const wxPoint p2(units(end.x - start.x), units(end.y - start.y));
    return {p1, p2};
}

int ViewGeometry::NewObjectLength(int pixels, double zoom)
{
    // The default is in pixels, so its page length depends on the zoom: 15 pixels at zoom 2 are
    // 7.5 units, become 100 pixels and return 50.
    if (pixels / zoom < 10)
        pixels = 100;
    return Round(pixels / zoom);
}

std::optional<ViewGeometry::SideLine> ViewGeometry::SideLine::Through(const wxPoint& first,
                                                                      const wxPoint& second)
{
    SideLine line;
    const int dx = first.x - second.x;
    // A vertical line has no slope, so it is kept by its x; dividing by dx here would be a
    // division by zero.
    if (dx == 0)
    {
        if (first.y == second.y)
            return std::nullopt;
        line.vertical = true;
        line.x = first.x;
        return line;
    }
    line.slope = static_cast<double>(first.y - second.y) / dx;
    // The intercept is a whole number read at the second point: through (10, 20) and (30, 30) the
    // slope is 0.5 and the intercept 30 - 15 = 15.
    line.yIntercept = second.y - Trunc(second.x * line.slope);
    return line;
}

ViewGeometry::SideLine ViewGeometry::SideLine::ParallelThrough(const wxPoint& point) const
{
    SideLine line = *this;
    if (vertical)
        line.x = point.x;
    else
        line.yIntercept = point.y - Trunc(point.x * slope);
    return line;
}

std::optional<wxPoint> ViewGeometry::Meet(const SideLine& first, const SideLine& second)
{
    if (first.vertical && second.vertical)
        return std::nullopt;
    if (first.vertical)
        return wxPoint(first.x, Trunc(first.x * second.slope) + second.yIntercept);
    if (second.vertical)
        return wxPoint(second.x, Trunc(second.x * first.slope) + first.yIntercept);
    // Equal slopes must leave before the division below, whose divisor would be zero.
    if (first.slope == second.slope)
        return std::nullopt;
    // Solves slope * x + yIntercept for both lines at once. Slopes 2 and -1 with intercepts 10 and
    // 40 give x = 30 / 3 = 10, and the second, flatter line then gives y = 30.
    const double x = (second.yIntercept - first.yIntercept) / (first.slope - second.slope);
    // Nearly parallel sides meet far off the canvas; such a point is no outline.
    if (std::fabs(x) > 1e7)
        return std::nullopt;
    // The y is read on the flatter line: on a steep one the truncated x would be multiplied by
    // the slope and throw the point far off.
    const SideLine& flatter = std::fabs(first.slope) < std::fabs(second.slope) ? first : second;
    // The limit on x above also keeps this conversion within the range of int.
    const int meetX = Trunc(x);
    return wxPoint(meetX, Trunc(meetX * flatter.slope) + flatter.yIntercept);
}

namespace
{

using Outline = std::array<wxPoint, 9>;

// Outline moves of the axis-parallel cases, by handle code. `along` is the coordinate the side
// handles 100 and 101 move (x when upright, y after a quarter turn); `across` is the other one.
void ResizeAxisParallel(Outline& o, int code, const wxPoint& m, int wxPoint::*along,
                        int wxPoint::*across)
{
    // Point 0 is the top-left corner of the object's own frame, 2 bottom-left, 4 bottom-right and
    // 6 top-right. The other points are left alone.
    switch (code)
    {
    case 100:
        o[0].*along = m.*along;
        o[2].*along = m.*along;
        break;
    case 101:
        o[6].*along = m.*along;
        o[4].*along = m.*along;
        break;
    case 102:
        // The dragged corner takes the mouse position, and its two neighbours each follow in one
        // coordinate so the box stays rectangular. The opposite corner, point 4, stays fixed; the
        // other corner handles work the same way.
        o[0] = m;
        o[2].*along = m.*along;
        o[6].*across = m.*across;
        break;
    case 103:
        o[6] = m;
        o[4].*along = m.*along;
        o[0].*across = m.*across;
        break;
    case 104:
        o[2] = m;
        o[0].*along = m.*along;
        o[4].*across = m.*across;
        break;
    case 105:
        o[4] = m;
        o[6].*along = m.*along;
        o[2].*across = m.*across;
        break;
    case 106:
        o[0].*across = m.*across;
        o[6].*across = m.*across;
        break;
    case 107:
        o[2].*across = m.*across;
        o[4].*across = m.*across;
        break;
    default:
        break;
    }
}

// One corner or side of the construction: the parallel through the mouse to side (a, b) moves
// outline point `target` to where it meets side (c, d).
struct Slide
{
    int a, b;   // side moved through the mouse
    int target; // outline point placed
    int c, d;   // side it slides along
};

// Both sides are read from the cell's points `q`, not from the outline being changed, so an
// earlier slide of the same resize cannot disturb a later one. Parallel sides leave the point
// where it was.
void ApplySlide(Outline& o, const std::vector<wxPoint>& q, const wxPoint& m, const Slide& s)
{
    const auto moved = ViewGeometry::SideLine::Through(q[s.a], q[s.b]);
    const auto along = ViewGeometry::SideLine::Through(q[s.c], q[s.d]);
    if (!moved || !along)
        return; // a side without length: the point stays
    if (const auto at = ViewGeometry::Meet(moved->ParallelThrough(m), *along))
        o[s.target] = *at;
}

// Both sides at the corner move through the mouse, so they meet at it, up to truncation. Each
// slide then carries the neighbouring corner along the side that stays in place.
void ApplyCorner(Outline& o, const std::vector<wxPoint>& q, const wxPoint& m, int corner,
                 const Slide& first, const Slide& second)
{
    const auto one = ViewGeometry::SideLine::Through(q[first.a], q[first.b]);
    const auto two = ViewGeometry::SideLine::Through(q[second.a], q[second.b]);
    if (one && two)
        if (const auto at = ViewGeometry::Meet(one->ParallelThrough(m), two->ParallelThrough(m)))
            o[corner] = *at;
    ApplySlide(o, q, m, first);
    ApplySlide(o, q, m, second);
}

void ResizeTurned(Outline& o, const std::vector<wxPoint>& q, int code, const wxPoint& m)
{
    switch (code)
    {
    case 100:
        // The left side 0-2 moves through the mouse while its ends run along the top 0-6 and the
        // bottom 2-4. Each entry follows this pattern: moved side, point placed, side it runs
        // along.
        ApplySlide(o, q, m, {0, 2, 0, 0, 6});
        ApplySlide(o, q, m, {0, 2, 2, 2, 4});
        break;
    case 101:
        ApplySlide(o, q, m, {6, 4, 6, 0, 6});
        ApplySlide(o, q, m, {6, 4, 4, 2, 4});
        break;
    case 106:
        ApplySlide(o, q, m, {0, 6, 0, 0, 2});
        ApplySlide(o, q, m, {0, 6, 6, 4, 6});
        break;
    case 107:
        ApplySlide(o, q, m, {2, 4, 2, 0, 2});
        ApplySlide(o, q, m, {2, 4, 4, 4, 6});
        break;
    case 102:
        ApplyCorner(o, q, m, 0, {0, 6, 6, 6, 4}, {0, 2, 2, 2, 4});
        break;
    case 103:
        ApplyCorner(o, q, m, 6, {0, 6, 0, 0, 2}, {6, 4, 4, 2, 4});
        break;
    case 104:
        ApplyCorner(o, q, m, 2, {0, 2, 0, 0, 6}, {2, 4, 4, 6, 4});
        break;
    case 105:
        ApplyCorner(o, q, m, 4, {6, 4, 6, 0, 6}, {2, 4, 2, 0, 2});
        break;
    default:
        break;
    }
}

} // namespace

std::optional<wxRect> ViewGeometry::ResizedInPlace(const wxRect& before, int code,
                                                   const wxSize& lengths, double degrees)
{
    // Whole turns are dropped first, so 360 counts as 0 and 540 as 180.
    const double turn = std::fmod(degrees, 360.0);
    if (turn != 0 && turn != 180)
        return std::nullopt;
    // The sides of the object's own frame that the handle moves: 100 left, 101 right, 102 to
    // 105 the corners top-left, top-right, bottom-left, bottom-right, 106 top, 107 bottom.
    bool left = code == 100 || code == 102 || code == 104;
    bool right = code == 101 || code == 103 || code == 105;
    bool top = code == 102 || code == 103 || code == 106;
    bool bottom = code == 104 || code == 105 || code == 107;
    if (turn == 180)
    {
        // Upside down, the frame's left side lies on the right of the page.
        std::swap(left, right);
        std::swap(top, bottom);
    }
    wxRect after = before;
    // Only a moved side takes its new length; a side handle thus ignores the other value in
    // `lengths`, and an unknown code returns `before` unchanged.
    if (left || right)
        after.width = lengths.x;
    if (top || bottom)
        after.height = lengths.y;
    // Moving the left edge keeps the right one: x 100 and width 200 shrunk to 150 give x 150, with
    // the right edge still at 300. When a right or bottom side moves, the position needs no
    // change.
    if (left)
        after.x = before.x + before.width - after.width;
    if (top)
        after.y = before.y + before.height - after.height;
    return after;
}

void ViewGeometry::ResizeOutline(std::array<wxPoint, 9>& outline, const std::vector<wxPoint>& cell,
                                 int code, double degrees, const wxPoint& mouse)
{
    // Upside down needs no swap of sides here, because the points keep their numbers in the
    // object's own frame: handle 100 moves points 0 and 2 wherever they lie.
    if (degrees == 0 || degrees == 180 || degrees == 360)
        ResizeAxisParallel(outline, code, mouse, &wxPoint::x, &wxPoint::y);
    else if (degrees == 90 || degrees == 270)
        ResizeAxisParallel(outline, code, mouse, &wxPoint::y, &wxPoint::x);
    else if (cell.size() >= 8)
        ResizeTurned(outline, cell, code, mouse);
}

} // namespace vellomy
