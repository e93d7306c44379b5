/*
 * Checks a drawable shape from its geometry to its stored form. The geometry tests compare exact
 * integer points, so the order of the points and their rounding are fixed here too. The drawing
 * tests put a shape on a white canvas and probe single pixels just inside and outside the expected
 * edges. The tag tests save through a TagWriter and read back through a TagReader; a read succeeds
 * only if the input ends with the /q tag, which the shape does not write itself.
 */
#include "document/Shape.h"
#include "Canvas.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::Canvas;
using Points = std::vector<wxPoint>;

// Returns only the tags that the shape adds. The marker is 10 characters long, counting the line
// break before its last bracket, so + 10 starts right behind it. The marker has to be in the
// output for that offset to mean anything.
std::string Own(Shape& shape)
{
    TagWriter out;
    shape.Save(out);
    const std::string bytes = out.GetBytes();
    return bytes.substr(bytes.find("</pageon\n>") + 10);
}

bool ReadShape(Shape& shape, const std::string& tags)
{
    TagReader in(tags);
    return shape.Read(in);
}

// Position and the last two arguments stay 0, so the points depend on the size of the box alone.
Points Ellipse(int w, int h)
{
    Points points;
    Shape::CalculateEllipticPoints(points, 0, 0, w, h, 0, 0);
    return points;
}

TEST(ShapeTest, ConstructorsSetTheirDefaults)
{
    Shape reader;
    EXPECT_EQ(reader.GetQuestionType(), QuestionType::Shape);
    EXPECT_EQ(reader.GetShapeType(), Shapes::Ellipse); // defined even before a file names one
    EXPECT_EQ(reader.GetFillColour(), wxColour(0, 0, 0));
    EXPECT_EQ(reader.GetBorderColour(), wxColour(0, 0, 0));
    EXPECT_EQ(reader.GetBorderThickness(), 1);
    EXPECT_EQ(reader.GetBorderStyle(), 100);
    EXPECT_EQ(reader.GetTransparency(), 0);
    EXPECT_EQ(reader.GetSize(), wxSize(200, 200));
    EXPECT_TRUE(reader.CanRotate());
    EXPECT_TRUE(reader.CustomPlacement());

    Shape tool(Shapes::Diamond, 40, 30);
    EXPECT_EQ(tool.GetShapeType(), Shapes::Diamond);
    // White makes a transparent brush, so a shape from this constructor starts unfilled, while the
    // default constructor starts with black.
    EXPECT_EQ(tool.GetFillColour(), wxColour(255, 255, 255));
    EXPECT_EQ(tool.GetSize(), wxSize(40, 30));
    EXPECT_TRUE(tool.CanRotate());
}

TEST(ShapeTest, EllipseOutlinePoints)
{
    // The outline is closed, its last point repeating the first, and runs from the right end over
    // the top to the left end and back below. It stays within x 0 to 9 and y 0 to 5, one less than
    // the size. With an even height there is no middle row: {8, 2} above mirrors {8, 3} below, and
    // both ends take the lower of the two middle rows.
    EXPECT_EQ(Ellipse(10, 6), Points({{9, 3},
                                      {8, 2},
                                      {7, 1},
                                      {5, 0},
                                      {2, 1},
                                      {1, 2},
                                      {0, 3},
                                      {1, 3},
                                      {2, 4},
                                      {5, 5},
                                      {7, 4},
                                      {8, 3},
                                      {9, 3}}));
    // Odd sizes have a true centre, here (5, 3), so the points mirror exactly both ways: {9, 1}
    // answers to {1, 1} and to {9, 5}.
    EXPECT_EQ(Ellipse(11, 7),
              Points({{10, 3}, {9, 1}, {5, 0}, {1, 1}, {0, 3}, {1, 5}, {5, 6}, {9, 5}, {10, 3}}));
    // Without width only the axis points are left.
    EXPECT_EQ(Ellipse(0, 6), Points({{-1, 3}, {0, 0}, {0, 3}, {0, 5}, {-1, 3}}));
}

TEST(ShapeTest, PolygonsOfTheKinds)
{
    // Polygons reach the full width and height, here x 10 and y 6, whereas the ellipse stops one
    // short. They are also left open: the first point is not repeated at the end.
    EXPECT_EQ(Shape::GetPolygon(Shapes::Triangle, 0, 0, 10, 6, 0),
              Points({{5, 0}, {0, 6}, {10, 6}}));
    // From the top-left corner down the left edge.
    EXPECT_EQ(Shape::GetPolygon(Shapes::Rectangle, 20, 10, 100, 50, 0),
              Points({{20, 10}, {20, 60}, {120, 60}, {120, 10}}));
    // The corners are the middles of the box sides, from the top one counter-clockwise on the
    // screen.
    EXPECT_EQ(Shape::GetPolygon(Shapes::Diamond, 0, 0, 100, 50, 0),
              Points({{50, 0}, {0, 25}, {50, 50}, {100, 25}}));
    // The ellipse has no corners to list, so a caller has to be ready for an empty result.
    EXPECT_TRUE(Shape::GetPolygon(Shapes::Ellipse, 0, 0, 10, 10, 0).empty());

    // A positive angle turns counter-clockwise on the screen: the top-right corner comes to the
    // top-left of the turned box.
    const Points turned = Shape::GetPolygon(Shapes::Rectangle, 0, 0, 100, 50, 90);
    // The pivot is the box centre (50, 25). The first corner (0, 0) lies (-50, -25) from it, which
    // a quarter turn makes (-25, 50), giving (25, 75). The points keep their order, so the list
    // still begins with the old top-left corner, now at the bottom left, and coordinates may
    // become negative.
    EXPECT_EQ(turned, Points({{25, 75}, {75, 75}, {75, -25}, {25, -25}}));
}

TEST(ShapeTest, RotateTurnsPointsCounterClockwiseAndTruncates)
{
    Points points{{10, 0}, {0, 0}};
    Shape::Rotate(points, 90, wxPoint(0, 0));
    // The y axis points down, so counter-clockwise takes a point on the right to a negative y. The
    // pivot itself stays put.
    EXPECT_EQ(points, Points({{0, -10}, {0, 0}}));
    Points unturned{{3, 4}};
    // With angle 0 even a distant pivot must not move the point by a rounding error.
    Shape::Rotate(unturned, 0, wxPoint(100, 100));
    EXPECT_EQ(unturned, Points({{3, 4}}));
    Points slanted{{10, 0}};
    Shape::Rotate(slanted, 45, wxPoint(0, 0));
    // The y value tells truncation from rounding down: -7.07 becomes -7, where a floor would give
    // -8.
    EXPECT_EQ(slanted, Points({{7, -7}})); // 7.07 cut toward zero
}

TEST(ShapeTest, BrushAndPen)
{
    Shape shape(Shapes::Rectangle, 10, 10);
    shape.SetTransparency(77);
    EXPECT_TRUE(shape.MakeBrush().IsTransparent()); // white means no fill, whatever the alpha
    shape.SetFillColour(wxColour(255, 0, 0), 0);
    EXPECT_FALSE(shape.MakeBrush().IsTransparent());
    // Alpha 0 still gives a real brush with a colour: IsTransparent looks at the brush style, not
    // at the alpha.
    EXPECT_EQ(shape.MakeBrush().GetColour().Alpha(), 0);
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    EXPECT_EQ(shape.MakeBrush().GetColour(), wxColour(255, 0, 0, 255));
    // What counts for the no-fill rule is the alpha of the colour itself, 100 here, and not the
    // separate second argument.
    shape.SetFillColour(wxColour(255, 255, 255, 100), 255); // white but not opaque
    EXPECT_FALSE(shape.MakeBrush().IsTransparent());

    shape.SetBorderColour(wxColour(0, 128, 0));
    shape.SetBorderThickness(6);
    shape.SetBorderStyle(101);
    const wxPen pen = shape.MakePen();
    EXPECT_EQ(pen.GetColour(), wxColour(0, 128, 0));
    EXPECT_EQ(pen.GetWidth(), 6);
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_DOT);
}

// A red shape without border, drawn on a white canvas.
wxImage DrawShape(Shapes kind, int x, int y, int w, int h, double rotation, double zoom,
                  int borderStyle = 106)
{
    Shape shape(kind, w, h);
    shape.SetPosition(x, y);
    shape.SetRotationAngle(rotation);
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    shape.SetBorderStyle(borderStyle);
    Canvas canvas(300, 300);
    // The 999s must have no effect, since the shape draws at its own position. The last two
    // arguments shift the result, which is why the probes below are written as 10 + x and 20 + y.
    shape.Draw(canvas.dc(), zoom, 999, 999, 10, 20);
    return canvas.Pixels();
}

TEST(ShapeTest, DrawsAtItsOwnTruncatedPosition)
{
    // x 101 at zoom 0.75 is 75.75, cut to 75; the width 10 becomes 8 (7.5 rounded up).
    const wxImage image = DrawShape(Shapes::Rectangle, 101, 40, 10, 40, 0, 0.75);
    // The row is well inside the shape: y 40 and height 40 both become 30 at this zoom, so rows 30
    // to 60 are covered and only the horizontal edges are at stake.
    EXPECT_TRUE(test::IsWhite(image, 10 + 74, 20 + 40));
    EXPECT_TRUE(test::IsRed(image, 10 + 76, 20 + 40));
    EXPECT_TRUE(test::IsRed(image, 10 + 81, 20 + 40));
    EXPECT_TRUE(test::IsWhite(image, 10 + 84, 20 + 40));
}

TEST(ShapeTest, DrawsEachKindTurnedAboutItsCentre)
{
    // Probes: the box centre, a point near the top-left corner, a point near the middle of the
    // top edge, then the same two after a quarter turn of a 200 x 100 box at (50, 100).
    struct Case
    {
        Shapes kind;
        bool corner;    // near the top-left corner of the unturned box
        bool topMiddle; // just below the middle of the top edge
    };
    // Only the rectangle fills the corner of its box; the middle of the top edge belongs to all
    // four kinds.
    const Case cases[] = {
        {Shapes::Rectangle, true, true},
        {Shapes::Ellipse, false, true},
        {Shapes::Triangle, false, true},
        {Shapes::Diamond, false, true},
    };
    for (const Case& c : cases)
    {
        const wxImage flat = DrawShape(c.kind, 40, 60, 200, 100, 0, 1.0);
        EXPECT_TRUE(test::IsRed(flat, 10 + 140, 20 + 110)) << static_cast<int>(c.kind);
        EXPECT_EQ(test::IsRed(flat, 10 + 45, 20 + 65), c.corner) << static_cast<int>(c.kind);
        // Three pixels below the top the triangle is about 6 pixels wide and the diamond about 12,
        // so the probe must stay close to the middle.
        EXPECT_EQ(test::IsRed(flat, 10 + 140, 20 + 63), c.topMiddle) << static_cast<int>(c.kind);

        // Turned by 90 the box stands 100 wide and 200 high about the same centre (140, 110).
        const wxImage turned = DrawShape(c.kind, 40, 60, 200, 100, 90, 1.0);
        EXPECT_TRUE(test::IsRed(turned, 10 + 140, 20 + 110)) << static_cast<int>(c.kind);
        // x 60 is inside the unturned box, which spans 40 to 240, but left of the turned one,
        // which spans 90 to 190.
        EXPECT_TRUE(test::IsWhite(turned, 10 + 60, 20 + 110)) << static_cast<int>(c.kind);
        // The middle of the old top edge is now the middle of the left edge.
        EXPECT_TRUE(test::IsRed(turned, 10 + 93, 20 + 110)) << static_cast<int>(c.kind);
    }
}

TEST(ShapeTest, TransparentBorderAndUnknownKindsDrawNothingOfTheirOwn)
{
    // The fill stays at the default white, which draws nothing, so any ink on the canvas could
    // only come from the border.
    Shape outlined(Shapes::Ellipse, 100, 60);
    outlined.SetPosition(20, 20);
    outlined.SetBorderThickness(3);
    outlined.SetBorderStyle(106);
    Canvas canvas(200, 200);
    outlined.Draw(canvas.dc(), 1.0, 0, 0, 0, 0);
    wxImage image = canvas.Pixels();
    // Row 50 is the centre row, where the ellipse is widest. The columns run from just before its
    // left end at 20 to just past its right end at 120, leaving room for the thick pen.
    for (int x = 18; x < 124; ++x)
        ASSERT_TRUE(test::IsWhite(image, x, 50)) << x;

    // The same shape with a visible border shows that the white row above was due to style 106 and
    // not to a shape drawn elsewhere.
    outlined.SetBorderStyle(100);
    Canvas solid(200, 200);
    outlined.Draw(solid.dc(), 1.0, 0, 0, 0, 0);
    image = solid.Pixels();
    EXPECT_LT(image.GetRed(20, 50), 100); // the left end of the outline

    // The number is no kind of shape. Fill and border are both switched on here, so the white
    // probes show that neither is drawn for it.
    const wxImage unknown = DrawShape(static_cast<Shapes>(13459), 40, 60, 200, 100, 0, 1.0, 100);
    EXPECT_TRUE(test::IsWhite(unknown, 10 + 140, 20 + 110));
    EXPECT_TRUE(test::IsWhite(unknown, 10 + 40, 20 + 110));
}

TEST(ShapeTest, PrintsAtItsOwnPositionInPageUnits)
{
    Shape shape(Shapes::Rectangle, 20, 20);
    shape.SetPosition(30, 40);
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    Canvas canvas(100, 100);
    shape.Print(canvas.dc(), 0, 0, PageUnderlay());
    const wxImage image = canvas.Pixels();
    // Without a zoom the square covers 30 to 50 across and 40 to 60 down, so this probe is its
    // centre and the next one lies outside.
    EXPECT_TRUE(test::IsRed(image, 40, 50));
    EXPECT_TRUE(test::IsWhite(image, 20, 30));
}

TEST(ShapeTest, WritesItsSixTagsWithTheShortClosingTag)
{
    Shape shape(Shapes::Triangle, 10, 10);
    shape.SetBorderColour(wxColour(1, 2, 3));
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    shape.SetBorderThickness(3);
    shape.SetBorderStyle(101);
    // The thickness tag closes one letter short, and the reading tests use the same spelling, so
    // it is part of the stored format. A colour with a known name is written by that name, others
    // as rgb values.
    EXPECT_EQ(Own(shape), "<shape>13457</shape>\n<bordercolor>rgb(1, 2, 3)</bordercolor>\n"
                          "<fillcolor>red</fillcolor>\n<borderthick>3</borderthic>\n"
                          "<borderstyle>101</borderstyle>\n<transparency>255</transparency>\n");
}

TEST(ShapeTest, ReadsWhatItWrote)
{
    // Kind, size, colours, border and transparency all differ from what the default constructor
    // sets, so a tag lost on the way would show.
    Shape original(Shapes::Diamond, 40, 30);
    original.SetPosition(5, 6);
    original.SetRotationAngle(30);
    original.SetBorderColour(wxColour(1, 2, 3));
    original.SetFillColour(wxColour(10, 20, 30), 255);
    original.SetBorderThickness(3);
    original.SetBorderStyle(101);
    TagWriter out;
    original.Save(out);

    Shape copy;
    ASSERT_TRUE(ReadShape(copy, out.GetBytes() + "</q>"));
    EXPECT_EQ(copy.GetShapeType(), Shapes::Diamond);
    EXPECT_EQ(copy.GetSize(), wxSize(40, 30));
    // The zoomed size has to equal the plain size right after reading, before any zoom has been
    // applied.
    EXPECT_EQ(copy.GetZoomWidth(), 40);
    EXPECT_EQ(copy.GetZoomHeight(), 30);
    EXPECT_EQ(copy.GetBorderColour(), wxColour(1, 2, 3));
    EXPECT_EQ(copy.GetFillColour(), wxColour(10, 20, 30));
    EXPECT_EQ(copy.GetBorderThickness(), 3);
    EXPECT_EQ(copy.GetBorderStyle(), 101);
    EXPECT_EQ(copy.GetTransparency(), 255);
    EXPECT_DOUBLE_EQ(copy.GetRotationAngle(), 30);
}

TEST(ShapeTest, MissingTagsReadAsNoFillNoBorderAndTheDefaultKind)
{
    Shape shape;
    // An unreadable colour does not fail the read as a bad number does: the fill becomes white,
    // meaning none. The absent border style likewise becomes 106 instead of keeping the
    // constructor's 100.
    ASSERT_TRUE(ReadShape(shape, "<cw>10</cw><fillcolor>not a colour</fillcolor></q>"));
    EXPECT_EQ(shape.GetShapeType(), Shapes::Ellipse);
    EXPECT_EQ(shape.GetBorderStyle(), 106);
    EXPECT_EQ(shape.GetFillColour(), wxColour(255, 255, 255));
    EXPECT_EQ(shape.GetBorderColour(), wxColour(0, 0, 0));
    EXPECT_EQ(shape.GetBorderThickness(), 1);
    EXPECT_EQ(shape.GetTransparency(), 0);

    Shape thick;
    ASSERT_TRUE(ReadShape(thick, "<shape>13456</shape><borderthick>3</borderthic>\n</q>"));
    EXPECT_EQ(thick.GetBorderThickness(), 3);
    EXPECT_EQ(thick.GetShapeType(), Shapes::Rectangle);
}

TEST(ShapeTest, MalformedValuesFailTheRead)
{
    // Each entry has a single defect, so a failure points at one check. The numbers 13454 and
    // 13459 lie just outside the range of kinds, and the last entry is valid except for its
    // missing end.
    const char* cases[] = {
        "<shape>abc</shape></q>",
        "<shape></shape></q>",
        "<shape>13454</shape></q>", // no kind
        "<shape>13459</shape></q>",
        "<borderthick>x</borderthic></q>",
        "<borderthick>-1</borderthic></q>",
        "<borderthick>11</borderthic></q>", // thicker than the format dialog offers
        "<borderstyle>1.0</borderstyle></q>",
        "<borderstyle>102</borderstyle></q>", // a style the format dialog does not make
        "<transparency>half</transparency></q>",
        "<shape>13455</shape>", // no </q>
    };
    for (const char* tags : cases)
    {
        Shape shape;
        EXPECT_FALSE(ReadShape(shape, tags)) << tags;
    }
    // Thickness 10 is the largest accepted value, so the 11 above is the first one refused.
    Shape thickest;
    ASSERT_TRUE(ReadShape(thickest, "<borderthick>10</borderthic></q>"));
    EXPECT_EQ(thickest.GetBorderThickness(), 10);
    for (const int style : {100, 101, 106})
    {
        Shape styled;
        ASSERT_TRUE(
            ReadShape(styled, "<borderstyle>" + std::to_string(style) + "</borderstyle></q>"));
        EXPECT_EQ(styled.GetBorderStyle(), style);
    }
}

TEST(ShapeTest, SizeZoomAndAngleAreStoredAsGiven)
{
    Shape shape(Shapes::Ellipse, 10, 10);
    shape.SetSize(70, 20);
    shape.SetZoomSize(35, 10);
    // An angle beyond a half turn would show any wrapping into the range -180 to 180.
    shape.SetRotationAngle(200);
    shape.SetX(3); // re-applies the angle, which changes nothing
    EXPECT_EQ(shape.GetSize(), wxSize(70, 20));
    EXPECT_EQ(shape.GetZoomWidth(), 35);
    EXPECT_EQ(shape.GetZoomHeight(), 10);
    EXPECT_DOUBLE_EQ(shape.GetRotationAngle(), 200);
}

} // namespace
} // namespace vellomy
