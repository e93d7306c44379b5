/*
 * Checks the view's canvas arithmetic with literal numbers and no window. The first tests cover
 * placement, zoom, turned frames, new lines and line crossings. The later ones drag resize
 * handles: CellPoints builds the nine points of a cell, Outline copies them, ResizeOutline changes
 * the copy for a mouse position, and the result is compared with the untouched points. Upright and
 * quarter-turned cells must match exactly; at other angles the moved points get a small tolerance
 * for whole pixels.
 */
#include "view/ViewGeometry.h"
#include "document/QuestionCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using vellomy::QuestionCell;
using vellomy::ViewGeometry;

namespace
{

// The x margin is half the spare width but at least 5; the y margin is half the spare height plus
// 10 but at least 20. A client 700 high over a page of 500 gives 200 / 2 + 10 = 110.
TEST(ViewGeometryTest, PagePlacementCentresWithMinimumsOf5And20)
{
    struct Case
    {
        wxSize client;
        wxPoint expected;
    };
    const wxSize page(400, 500);
    const Case cases[] = {
        {{410, 521}, {5, 20}},   // 10 wider, 21 higher: both minimums
        {{300, 300}, {5, 20}},   // smaller than the page
        {{411, 522}, {5, 21}},   // 11 wider gives 5; 22 higher gives 21
        {{412, 600}, {6, 60}},   // 12 wider gives 6
        {{500, 700}, {50, 110}}, // 100 wider gives 50
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewGeometry::PagePlacement(c.client, page), c.expected)
            << c.client.x << " x " << c.client.y;
}

TEST(ViewGeometryTest, ZoomedSheetSizesTruncate)
{
    EXPECT_EQ(ViewGeometry::ZoomedSize(816, 1056, 1.0), wxSize(816, 1056));
    EXPECT_EQ(ViewGeometry::ZoomedSize(816, 1056, 0.75), wxSize(612, 792));
    EXPECT_EQ(ViewGeometry::ZoomedSize(816, 1056, 0.5), wxSize(408, 528));
    EXPECT_EQ(ViewGeometry::ZoomedSize(101, 101, 0.5), wxSize(50, 50));
}

TEST(ViewGeometryTest, CanvasToPageUnitsRoundsHalfUp)
{
    EXPECT_EQ(ViewGeometry::ToPageUnits({152, 151}, {0, 0}, 0.75), wxPoint(203, 201));
    // Half up means toward the larger number for negatives too, so (10 - 15) / 2 = -2.5 gives -2
    // and not -3.
    EXPECT_EQ(ViewGeometry::ToPageUnits({10, 10}, {15, 15}, 2.0), wxPoint(-2, -2)); // -2.5
}

TEST(ViewGeometryTest, TurnedFrameAtZeroAndNinetyDegrees)
{
    // The corners run from the given point: top-left, bottom-left, bottom-right, top-right. That
    // first point is also the pivot of the turn.
    const auto upright = ViewGeometry::TurnedFrame({10, 20}, 100, 50, 0);
    EXPECT_EQ(upright[1], wxPoint(10, 70));
    EXPECT_EQ(upright[2], wxPoint(110, 70));
    EXPECT_EQ(upright[3], wxPoint(110, 20));
    // Positive angles turn counter-clockwise on screen: the bottom-left corner goes right.
    const auto turned = ViewGeometry::TurnedFrame({10, 20}, 100, 50, 90);
    EXPECT_EQ(turned[1], wxPoint(60, 20));
    EXPECT_EQ(turned[3], wxPoint(10, -80));
}

TEST(ViewGeometryTest, FramePositionIsTheUnturnedCornerAboutTheSameCentre)
{
    // A 100 x 50 box turned 90 degrees about the centre (60, 45).
    const auto frame = ViewGeometry::TurnedFrame({35, 95}, 100, 50, 90);
    // The turned corners span x 35 to 85 and y -5 to 95, so the centre is (60, 45); going back
    // half of 100 x 50 gives (10, 20).
    const wxPoint at = ViewGeometry::FramePosition(frame, {0, 0}, 1.0);
    EXPECT_EQ(at, wxPoint(10, 20));
}

TEST(ViewGeometryTest, LineDrawnUpLeftKeepsItsFirstEndAtThePress)
{
    // Ends are relative to the top-left of the box around both points, here (100, 150), so the
    // press at (200, 200) becomes (100, 50).
    const auto [p1, p2] = ViewGeometry::LineEnds({200, 200}, {100, 150}, 1.0);
    EXPECT_EQ(p1, wxPoint(100, 50));
    EXPECT_EQ(p2, wxPoint(0, 0));
    const auto [q1, q2] = ViewGeometry::LineEnds({100, 100}, {175, 130}, 0.75);
    EXPECT_EQ(q1, wxPoint(0, 0));
    EXPECT_EQ(q2, wxPoint(100, 40));
}

TEST(ViewGeometryTest, NewObjectsUnderTenUnitsGetOneHundredPixels)
{
    EXPECT_EQ(ViewGeometry::NewObjectLength(0, 1.0), 100);
    // The default is 100 pixels on screen, so it is divided by the zoom: 100 / 0.75 = 133.3 gives
    // 133 units. A length of exactly 10 is kept.
    EXPECT_EQ(ViewGeometry::NewObjectLength(0, 0.75), 133);
    EXPECT_EQ(ViewGeometry::NewObjectLength(0, 0.5), 200);
    EXPECT_EQ(ViewGeometry::NewObjectLength(60, 1.0), 60);
    EXPECT_EQ(ViewGeometry::NewObjectLength(5, 1.0), 100);
    EXPECT_EQ(ViewGeometry::NewObjectLength(10, 1.0), 10);
}

TEST(ViewGeometryTest, RotationBoxAtNinetyDegreesSwapsTheSides)
{
    const auto flat = ViewGeometry::RotationBox(0, 0, 100, 50, 0);
    EXPECT_EQ(flat[0], wxPoint(0, 0));
    EXPECT_EQ(flat[2], wxPoint(100, 50));
    const auto turned = ViewGeometry::RotationBox(0, 0, 100, 50, 90);
    const int xs[] = {turned[0].x, turned[1].x, turned[2].x, turned[3].x};
    const int ys[] = {turned[0].y, turned[1].y, turned[2].y, turned[3].y};
    EXPECT_EQ(*std::max_element(xs, xs + 4) - *std::min_element(xs, xs + 4), 50);
    EXPECT_EQ(*std::max_element(ys, ys + 4) - *std::min_element(ys, ys + 4), 100);
}

TEST(ViewGeometryTest, LinesMeetAlsoWhenOneIsVertical)
{
    using Line = ViewGeometry::SideLine;
    const auto vertical = Line::Through({40, 0}, {40, 100});
    const auto sloped = Line::Through({0, 10}, {100, 60});
    ASSERT_TRUE(vertical && sloped);
    EXPECT_TRUE(vertical->vertical);
    // The sloped line is y = 10 + x / 2, which gives 30 at x = 40; both argument orders are tried
    // because a vertical line has no slope to compute with.
    EXPECT_EQ(ViewGeometry::Meet(*vertical, *sloped), wxPoint(40, 30));
    EXPECT_EQ(ViewGeometry::Meet(*sloped, *vertical), wxPoint(40, 30));
    // Parallel lines do not meet (no point at the canvas origin).
    EXPECT_FALSE(ViewGeometry::Meet(*vertical, vertical->ParallelThrough({90, 5})));
    EXPECT_FALSE(ViewGeometry::Meet(*sloped, sloped->ParallelThrough({0, 50})));
    EXPECT_FALSE(Line::Through({5, 5}, {5, 5}));
}

// The resize points of a w x h cell centred on `centre` and turned by `degrees`.
std::vector<wxPoint> CellPoints(const wxPoint& centre, int w, int h, double degrees)
{
    const auto c =
        QuestionCell::ComputeVerticies(centre, wxSize(w, h), QuestionCell::ToRadians(degrees));
    auto mid = [](const wxPoint& a, const wxPoint& b)
    { return wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };
    // Even indexes up to 6 are corners: when upright, 0 is top-left, 2 bottom-left, 4 bottom-right
    // and 6 top-right. Odd ones are the middles of sides: 1 left, 3 bottom, 5 right, 7 top. Index
    // 8 is the centre.
    return {c[0], mid(c[1], c[0]), c[1],  mid(c[1], c[2]), c[2], mid(c[3], c[2]),
            c[3], mid(c[0], c[3]), centre};
}

// `points` must hold the nine entries CellPoints gives, since the copy runs to its end. The result
// is separate, so a resize leaves the original points for comparison.
std::array<wxPoint, 9> Outline(const std::vector<wxPoint>& points)
{
    std::array<wxPoint, 9> outline;
    std::copy(points.begin(), points.end(), outline.begin());
    return outline;
}

TEST(ViewGeometryTest, UprightRightHandleMovesOnlyTheXOfPoints6And4)
{
    const auto q = CellPoints({200, 200}, 200, 100, 0);
    auto o = Outline(q);
    // Code 101 is the right handle. Its side moves from x = 300 to the mouse's 350, while the
    // mouse's y of 170 has no effect.
    ViewGeometry::ResizeOutline(o, q, 101, 0, {350, 170});
    EXPECT_EQ(o[6], wxPoint(350, q[6].y));
    EXPECT_EQ(o[4], wxPoint(350, q[4].y));
    EXPECT_EQ(o[0], q[0]);
    EXPECT_EQ(o[2], q[2]);
}

TEST(ViewGeometryTest, QuarterTurnedRightHandleMovesOnlyTheYOfPoints6And4)
{
    const auto q = CellPoints({200, 200}, 200, 100, 90);
    auto o = Outline(q);
    ViewGeometry::ResizeOutline(o, q, 101, 90, {230, 40});
    EXPECT_EQ(o[6], wxPoint(q[6].x, 40));
    EXPECT_EQ(o[4], wxPoint(q[4].x, 40));
    EXPECT_EQ(o[0], q[0]);
}

// A corner handle of an axis-parallel object puts its corner on the mouse and moves the two
// neighbouring corners along their sides; a quarter turn swaps which coordinate each one takes.
TEST(ViewGeometryTest, AxisParallelCornerHandlesMoveTheCornerAndItsNeighbours)
{
    const wxPoint mouse(130, 120);
    {
        const auto q = CellPoints({200, 200}, 200, 100, 0);
        auto o = Outline(q);
        ViewGeometry::ResizeOutline(o, q, 102, 0, mouse);
        EXPECT_EQ(o[0], mouse);
        EXPECT_EQ(o[2], wxPoint(mouse.x, q[2].y));
        EXPECT_EQ(o[6], wxPoint(q[6].x, mouse.y));
        EXPECT_EQ(o[4], q[4]);
    }
    {
        const auto q = CellPoints({200, 200}, 200, 100, 270);
        auto o = Outline(q);
        ViewGeometry::ResizeOutline(o, q, 102, 270, mouse);
        EXPECT_EQ(o[0], mouse);
        // At 270 degrees the side from 0 to 2 is horizontal, so point 2 shares the mouse's y,
        // where upright it shared its x.
        EXPECT_EQ(o[2], wxPoint(q[2].x, mouse.y));
        EXPECT_EQ(o[6], wxPoint(mouse.x, q[6].y));
        EXPECT_EQ(o[4], q[4]);
    }
}

// Zero for parallel vectors, otherwise the product of the lengths times the sine of the angle
// between them. The doubles keep the products from overflowing int.
double Cross(const wxPoint& a, const wxPoint& b)
{
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

// Divides the area spanned by ab and ap by the length of ab; a and b must differ, or that length
// is zero.
double DistanceToLine(const wxPoint& p, const wxPoint& a, const wxPoint& b)
{
    const wxPoint ab = b - a;
    return std::fabs(Cross(ab, p - a)) / std::hypot(ab.x, ab.y);
}

TEST(ViewGeometryTest, TurnedCornerKeepsTheOppositeCornerAndTheSidesParallel)
{
    const auto q = CellPoints({300, 300}, 200, 100, 30);
    auto o = Outline(q);
    const wxPoint mouse = q[4] + wxPoint(40, 25);
    ViewGeometry::ResizeOutline(o, q, 105, 30, mouse);
    EXPECT_EQ(o[0], q[0]); // the opposite corner stays
    EXPECT_LE(std::abs(o[4].x - mouse.x) + std::abs(o[4].y - mouse.y), 3);
    // Point 6 slid along the top side, point 2 along the left side.
    EXPECT_LE(DistanceToLine(o[6], q[0], q[6]), 1.5);
    EXPECT_LE(DistanceToLine(o[2], q[0], q[2]), 1.5);
    // The new sides 6-4 and 2-4 are parallel to the old ones.
    const wxPoint oldRight = q[4] - q[6], newRight = o[4] - o[6];
    const wxPoint oldBottom = q[4] - q[2], newBottom = o[4] - o[2];
    // Dividing by both lengths leaves the sine of the angle between the sides; 0.03 allows about
    // 1.7 degrees for corners rounded to whole pixels.
    EXPECT_LE(std::fabs(Cross(oldRight, newRight)) /
                  (std::hypot(oldRight.x, oldRight.y) * std::hypot(newRight.x, newRight.y)),
              0.03);
    EXPECT_LE(std::fabs(Cross(oldBottom, newBottom)) /
                  (std::hypot(oldBottom.x, oldBottom.y) * std::hypot(newBottom.x, newBottom.y)),
              0.03);
}

// Angles at which thin objects have a side that is exactly vertical on the canvas: the outline
// must follow the mouse there too, not jump to the canvas's top or origin.
TEST(ViewGeometryTest, NearlyUprightObjectsResizeByTheirVerticalSides)
{
    const int codes[] = {100, 101, 102, 103, 104, 105, 106, 107};
    // Outline index of the corner each code drags, and below it of the corner that must stay put;
    // -1 marks the four side handles.
    const int cornerOf[] = {-1, -1, 0, 6, 2, 4, -1, -1}; // by code - 100
    const int oppositeOf[] = {-1, -1, 4, 2, 6, 0, -1, -1};
    for (const double angle : {1.0, 89.0, 91.0, 179.0, 269.0, 359.0})
        for (const wxSize size : {wxSize(200, 20), wxSize(20, 200), wxSize(150, 90)})
            for (const int code : codes)
            {
                const auto q = CellPoints({400, 400}, size.x, size.y, angle);
                // The mouse 20 pixels outward from the handle, along the handle's own line from
                // the centre.
                const int handle[] = {1, 5, 0, 6, 2, 4, 7, 3};
                const wxPoint h = q[handle[code - 100]];
                const wxPoint away = h - q[8];
                const double len = std::hypot(away.x, away.y);
                const wxPoint mouse(h.x + static_cast<int>(away.x * 20 / len),
                                    h.y + static_cast<int>(away.y * 20 / len));
                auto o = Outline(q);
                ViewGeometry::ResizeOutline(o, q, code, angle, mouse);
                SCOPED_TRACE(testing::Message() << "angle " << angle << " size " << size.x << "x"
                                                << size.y << " code " << code);
                for (int i : {0, 2, 4, 6})
                {
                    // Corners start at most about 100 from the centre and the mouse adds 20, so
                    // 160 leaves room, while a jump to the canvas origin would be 400 away.
                    EXPECT_LE(std::abs(o[i].x - 400), 160) << "point " << i;
                    EXPECT_LE(std::abs(o[i].y - 400), 160) << "point " << i;
                }
                // The empty rows belong to the corner codes and are never read: the condition
                // below admits only the side handles.
                const int sideOf[][2] = {{0, 2}, {6, 4}, {}, {}, {}, {}, {0, 6}, {2, 4}};
                if (code == 100 || code == 101 || code == 106 || code == 107)
                {
                    // Both moved points lie on the side's parallel through the mouse.
                    const int a = sideOf[code - 100][0];
                    const int b = sideOf[code - 100][1];
                    const wxPoint along = q[b] - q[a];
                    for (int i : {a, b})
                        EXPECT_LE(DistanceToLine(o[i], mouse, mouse + along), 2.5) << "point " << i;
                }
                const int corner = cornerOf[code - 100];
                if (corner >= 0)
                {
                    EXPECT_LE(std::abs(o[corner].x - mouse.x) + std::abs(o[corner].y - mouse.y), 4);
                    EXPECT_EQ(o[oppositeOf[code - 100]], q[oppositeOf[code - 100]]);
                }
            }
}

} // namespace
