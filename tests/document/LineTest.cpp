/*
 * Checks a line question from construction through editing, hit testing, drawing, saving, reading
 * and undo history. Small helpers feed tag text to a reader, collect written tags, or place a line
 * in a cell at a chosen zoom, and the tests then compare exact coordinates or single pixels. Two
 * ways of setting points run through the cases: the constructor keeps them as given, while
 * SetPoints and Read may straighten them against the points already held. Expected values
 * therefore depend on a fresh line starting at (0, 0) and (10, 10).
 */
#include "document/Line.h"
#include "Canvas.h"
#include "document/QuestionCell.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace vellomy
{
namespace
{

using test::Canvas;

// Cuts away everything up to and including the pageon closing tag, leaving only the tags that the
// line writes after it. The searched tag has a newline before its bracket, which makes it 10
// characters long, hence the offset.
std::string Own(Line& line)
{
    TagWriter out;
    line.Save(out);
    const std::string bytes = out.GetBytes();
    return bytes.substr(bytes.find("</pageon\n>") + 10);
}

// Reads from text held in memory. The result is true only if the values are accepted and the
// closing q tag is reached, so callers must put that tag in the text themselves.
bool ReadLine(Line& line, const std::string& tags)
{
    TagReader in(tags);
    return line.Read(in);
}

TEST(LineTest, ConstructorsKeepTheirPointsAndExtent)
{
    Line reader;
    EXPECT_EQ(reader.GetQuestionType(), QuestionType::Line);
    EXPECT_EQ(reader.GetPoint1(), wxPoint(0, 0));
    EXPECT_EQ(reader.GetPoint2(), wxPoint(10, 10));
    EXPECT_EQ(reader.GetSize(), wxSize(10, 10));
    EXPECT_EQ(reader.GetLineThickness(), 1);
    EXPECT_EQ(reader.GetColour(), wxColour(0, 0, 0));
    EXPECT_FALSE(reader.CanRotate());

    // The line tool's points are taken exactly, without straightening.
    Line drawn(wxPoint(0, 40), wxPoint(1, 0));
    // SetPoints would make this pair vertical, since the ends differ by only 1 in x; keeping x at
    // 0 and 1 shows that the constructor bypasses it.
    EXPECT_EQ(drawn.GetPoint1(), wxPoint(0, 40));
    EXPECT_EQ(drawn.GetPoint2(), wxPoint(1, 0));
    EXPECT_EQ(drawn.GetSize(), wxSize(1, 40));
}

// p1 and p2 go into SetPoints; stored1 and stored2 are the ends the line must hold afterwards.
struct PointsCase
{
    wxPoint p1, p2;
    wxPoint stored1, stored2;
};

TEST(LineTest, SetPointsStraightensNearlyVerticalAndHorizontalLines)
{
    // Each from the old points (0, 0) and (10, 10).
    const PointsCase cases[] = {
        {{0, 0}, {2, 50}, {0, 0}, {0, 50}},     // vertical, length 50.04
        {{0, 0}, {3, 1}, {0, 0}, {3, 0}},       // horizontal
        {{0, 0}, {1, 1}, {0, 0}, {0, 1}},       // short both ways: vertical, length 1.41
        {{7, 0}, {5, 40}, {0, 0}, {0, 40}},     // neither x is an old x: anchored at 0
        {{11, 5}, {10, 50}, {10, 0}, {10, 45}}, // anchored on p2's x, y falls back to 0
        {{0, 0}, {30, 40}, {0, 0}, {30, 40}},   // not straightened
    };
    for (const PointsCase& c : cases)
    {
        // A fresh line for each case, because the anchor is taken from the old points and a reused
        // line would carry over the previous result.
        Line line;
        line.SetPoints(c.p1, c.p2);
        // A straightened line keeps its rounded length, not its extent along the axis. For (11, 5)
        // to (10, 50) the length is 45.01, so 45; x = 10 matches an old x and stays, y = 5 matches
        // no old y and becomes 0, giving (10, 0) to (10, 45).
        EXPECT_EQ(line.GetPoint1(), c.stored1) << c.p1.x << "," << c.p1.y;
        EXPECT_EQ(line.GetPoint2(), c.stored2) << c.p2.x << "," << c.p2.y;
        EXPECT_EQ(line.GetWidth(), std::abs(c.stored1.x - c.stored2.x));
        EXPECT_EQ(line.GetHeight(), std::abs(c.stored1.y - c.stored2.y));
    }
}

TEST(LineTest, LengthIsRoundedHalfUpWithoutOverflow)
{
    EXPECT_EQ(Line::GetLength(wxPoint(0, 0), wxPoint(3, 4)), 5);
    // The root of 13 is 3.61, which rounds up to 4; truncation would give 3.
    EXPECT_EQ(Line::GetLength(wxPoint(0, 0), wxPoint(2, 3)), 4);
    // Each difference is 200000 and its square 40000000000, beyond a 32-bit int, so the squares
    // need a wider type.
    EXPECT_EQ(Line::GetLength(wxPoint(-100000, -100000), wxPoint(100000, 100000)), 282843);
}

// A line laid out at (50, 100) on a page at canvas (0, 0).
struct LineCell
{
    // Must stay declared before the cell: members are initialised in declaration order, and the
    // cell is given this line's address.
    Line line;
    QuestionCell cell{&line, 1};
    LineCell(const wxPoint& p1, const wxPoint& p2, double zoom) : line(p1, p2)
    {
        line.SetPosition(50, 100);
        cell.SetZoom(zoom);
        cell.SetBoundaries(0, 0);
    }
};

TEST(LineTest, HitSquaresGrowWithTheZoomedLength)
{
    // Length 300: squares of 30 at zoom 1.0 (15 each side of the line).
    LineCell full(wxPoint(0, 0), wxPoint(300, 0), 1.0);
    // The line lies on y = 100, and the hit band covers rows 85 to 114, which is 30 rows: the
    // upper edge is included and the lower one is not.
    EXPECT_TRUE(full.cell.IsInsideCell(wxPoint(200, 114)));
    EXPECT_TRUE(full.cell.IsInsideCell(wxPoint(200, 85)));
    EXPECT_FALSE(full.cell.IsInsideCell(wxPoint(200, 115)));
    EXPECT_FALSE(full.cell.IsInsideCell(wxPoint(200, 84)));
    // The last square is centred on the end at x = 350 and reaches 15 further, to about 365.
    EXPECT_TRUE(full.cell.IsInsideCell(wxPoint(364, 100)));
    EXPECT_FALSE(full.cell.IsInsideCell(wxPoint(366, 100)));

    // The same line at zoom 0.5 runs from (25, 50) to (175, 50) with squares of 15.
    LineCell half(wxPoint(0, 0), wxPoint(300, 0), 0.5);
    // The zoomed length is 150, a tenth of which is 15; rows 43 to 57 around y = 50 make up those
    // 15.
    EXPECT_TRUE(half.cell.IsInsideCell(wxPoint(100, 57)));
    EXPECT_FALSE(half.cell.IsInsideCell(wxPoint(100, 58)));
    EXPECT_TRUE(half.cell.IsInsideCell(wxPoint(100, 43)));
    EXPECT_FALSE(half.cell.IsInsideCell(wxPoint(100, 42)));

    // Length 100 at zoom 1.0: a tenth is 10, so the least side 15.
    LineCell shorter(wxPoint(0, 0), wxPoint(100, 0), 1.0);
    EXPECT_TRUE(shorter.cell.IsInsideCell(wxPoint(100, 107)));
    EXPECT_FALSE(shorter.cell.IsInsideCell(wxPoint(100, 108)));
}

TEST(LineTest, HitTestFollowsTheLineNotItsBox)
{
    LineCell diagonal(wxPoint(0, 0), wxPoint(200, 200), 1.0);
    // The line runs from (50, 100) to (250, 300), so this is its midpoint, and the next point lies
    // just beside its start.
    EXPECT_TRUE(diagonal.cell.IsInsideCell(wxPoint(150, 200)));
    EXPECT_TRUE(diagonal.cell.IsInsideCell(wxPoint(52, 102)));
    // Inside the line's bounding box, far from the line.
    EXPECT_FALSE(diagonal.cell.IsInsideCell(wxPoint(240, 110)));
    EXPECT_FALSE(diagonal.cell.IsInsideCell(wxPoint(60, 290)));
}

TEST(LineTest, DrawsZoomedEndsWithAnUnscaledPen)
{
    Canvas canvas(200, 200);
    Line line(wxPoint(10, 10), wxPoint(10, 110));
    line.SetColour(wxColour(255, 0, 0));
    // At zoom 0.75 the x of 10 becomes 8 (7.5 rounded half up): 20 + 8.
    line.Draw(canvas.dc(), 0.75, 0, 0, 20, 0);
    const wxImage image = canvas.Pixels();
    // The ends scale to y = 8 and y = 83, so rows 40 and 80 cross the line. White two pixels to
    // either side shows the pen stays thin.
    EXPECT_TRUE(test::IsRed(image, 28, 40));
    EXPECT_TRUE(test::IsWhite(image, 26, 40));
    EXPECT_TRUE(test::IsWhite(image, 30, 40));
    EXPECT_TRUE(test::IsRed(image, 28, 80));
    EXPECT_TRUE(test::IsWhite(image, 28, 90)); // ends at 83

    Canvas thick(200, 200);
    Line wide(wxPoint(0, 0), wxPoint(0, 100));
    wide.SetLineThickness(5);
    wide.Draw(thick.dc(), 0.5, 0, 0, 100, 20);
    const wxImage pixels = thick.Pixels();
    int dark = 0;
    for (int x = 90; x < 110; ++x)
        dark += pixels.GetRed(x, 40) < 128 ? 1 : 0;
    // Counted across row 40, which the line crosses on its way from y = 20 to y = 70. A pen scaled
    // by the zoom of 0.5 would leave only 2 or 3 dark pixels.
    EXPECT_EQ(dark, 5);
}

TEST(LineTest, ASelectedLineIsMarkedAtItsEndsOnly)
{
    Line line(wxPoint(0, 0), wxPoint(100, 100));
    line.SetPosition(50, 50);
    QuestionCell cell(&line, 1);
    cell.SetIsSelected(true);
    Canvas canvas(250, 250);
    cell.Draw(canvas.dc(), 0, 0, 1.0, false);
    const wxImage image = canvas.Pixels();
    // Sampled two pixels off the diagonal, so that the colour comes from the end mark and not from
    // the line's own stroke.
    EXPECT_TRUE(test::IsBlue(image, 52, 50));
    EXPECT_TRUE(test::IsBlue(image, 148, 150));
    // The corners of the line's box that other kinds mark.
    EXPECT_TRUE(test::IsWhite(image, 150, 50));
    EXPECT_TRUE(test::IsWhite(image, 50, 150));
}

TEST(LineTest, WritesItsFiveTags)
{
    Line line(wxPoint(0, 40), wxPoint(25, 0));
    line.SetLineThickness(7);
    EXPECT_EQ(Own(line), "<point1x>0</point1x>\n<point1y>40</point1y>\n<point2x>25</point2x>\n"
                         "<point2y>0</point2y>\n<linethick>7</linethick>\n");
}

TEST(LineTest, ReadsAndStraightensItsPoints)
{
    Line line;
    ASSERT_TRUE(ReadLine(line, "<xpos>12</xpos>\n<point1x>1</point1x><point1y>0</point1y>"
                               "<point2x>0</point2x><point2y>100</point2y>"
                               "<linethick>4</linethick>\n</q>\n"));
    EXPECT_EQ(line.GetX(), 12);
    // The ends differ by 1 in x and the length 100.005 rounds to 100, so reading yields a vertical
    // line at x = 0.
    EXPECT_EQ(line.GetPoint1(), wxPoint(0, 0));
    EXPECT_EQ(line.GetPoint2(), wxPoint(0, 100));
    EXPECT_EQ(line.GetLineThickness(), 4);
    EXPECT_EQ(line.GetSize(), wxSize(0, 100));

    Line bare;
    ASSERT_TRUE(ReadLine(bare, "<ch>50</ch><cw>50</cw></q>"));
    // Absent point tags read as 0 and do not keep the constructor's (10, 10). The size follows the
    // points, so the 50 by 50 in the tags has no effect on it.
    EXPECT_EQ(bare.GetPoint1(), wxPoint(0, 0));
    EXPECT_EQ(bare.GetPoint2(), wxPoint(0, 0));
    EXPECT_EQ(bare.GetSize(), wxSize(0, 0));
}

// Save does not write the closing q tag, which Read requires, so it is appended here to make the
// text readable again.
std::string Saved(Line& line)
{
    TagWriter out;
    EXPECT_TRUE(line.Save(out));
    return out.GetBytes() + "</q>";
}

TEST(LineTest, WhatALineWritesNearTheBoundsItReadsBack)
{
    // Lines read from a file or drawn, whose points or straightened ends lie near the bounds.
    const std::string fromFile[] = {
        "<point1x>0</point1x><point1y>-100000</point1y><point2x>2</point2x>"
        "<point2y>100000</point2y></q>",
        "<point1x>-100000</point1x><point1y>5</point1y><point2x>100000</point2x>"
        "<point2y>6</point2y></q>",
        "<point1x>-100000</point1x><point1y>-100000</point1y><point2x>100000</point2x>"
        "<point2y>100000</point2y></q>",
        "<point1x>99999</point1x><point1y>0</point1y><point2x>100000</point2x>"
        "<point2y>-100000</point2y></q>",
    };
    // One element more than the texts: the last line gets its points through SetPoints, so both
    // ways of straightening are covered.
    std::vector<Line> lines(std::size(fromFile) + 1);
    for (size_t i = 0; i < std::size(fromFile); ++i)
        ASSERT_TRUE(ReadLine(lines[i], fromFile[i])) << i;
    lines.back().SetPoints(wxPoint(99990, -99990), wxPoint(99991, 99990));
    for (size_t i = 0; i < lines.size(); ++i)
    {
        Line& line = lines[i];
        EXPECT_LE(line.GetWidth(), Question::MaxCoordinate) << i;
        EXPECT_LE(line.GetHeight(), Question::MaxCoordinate) << i;
        const std::string bytes = Saved(line);
        Line again;
        ASSERT_TRUE(ReadLine(again, bytes)) << i << ": " << bytes;
        EXPECT_EQ(again.GetPoint1(), line.GetPoint1()) << i;
        EXPECT_EQ(again.GetPoint2(), line.GetPoint2()) << i;
        // Writing the reread line must give identical bytes, so a second round of straightening
        // may not shift anything.
        EXPECT_EQ(Saved(again), bytes) << i;
    }
    // Straightened along the line's first point, as far as a file holds.
    EXPECT_EQ(lines[0].GetPoint2(), wxPoint(0, 100000));
    EXPECT_EQ(lines[1].GetPoint2(), wxPoint(100000, 0));
}

TEST(LineTest, MalformedValuesFailTheRead)
{
    const char* cases[] = {
        "<linethick>abc</linethick></q>",
        "<linethick></linethick></q>",
        "<linethick>5000</linethick></q>",
        "<linethick>11</linethick></q>", // thicker than the menu offers
        "<point1x>1.5</point1x></q>",
        "<point2y>200001</point2y></q>",
        "<point1x>3</point1x>", // no </q>
        "<point1x>3</point1x></",
    };
    for (const char* tags : cases)
    {
        // A new line for each text, so no value left by an earlier failed read can affect the
        // next.
        Line line;
        EXPECT_FALSE(ReadLine(line, tags)) << tags;
    }
    Line thickest;
    // The upper limit is inclusive: 10 is read, while 11 is among the failing cases above.
    ASSERT_TRUE(ReadLine(thickest, "<linethick>10</linethick></q>"));
    EXPECT_EQ(thickest.GetLineThickness(), 10);
}

TEST(LineTest, SnapshotsKeepTheEndPointsAndDropTheRedoTail)
{
    Line line(wxPoint(0, 0), wxPoint(1, 50)); // not straight: restored as it was
    line.SetPosition(10, 20);
    line.Log();
    line.SetPoints(wxPoint(0, 0), wxPoint(80, 60));
    line.SetPosition(30, 40);
    line.Log();
    EXPECT_EQ(line.GetHistoryIndex(), 1);

    line.Restore(0);
    EXPECT_EQ(line.GetPoint1(), wxPoint(0, 0));
    // SetPoints would have turned this end into (0, 50), so restoring has to put the points back
    // directly.
    EXPECT_EQ(line.GetPoint2(), wxPoint(1, 50));
    EXPECT_EQ(wxPoint(line.GetX(), line.GetY()), wxPoint(10, 20));
    EXPECT_EQ(line.GetSize(), wxSize(1, 50));

    line.SetPoints(wxPoint(0, 0), wxPoint(70, 90));
    line.Log(); // replaces the record after index 0
    // Restoring record 0 also moved the index back to 0, so the new record becomes 1 and the one
    // ending at (80, 60) is gone.
    EXPECT_EQ(line.GetHistoryIndex(), 1);
    line.Restore(2); // outside: nothing
    EXPECT_EQ(line.GetPoint2(), wxPoint(70, 90));
    // Going back and forward again proves that record 1 now holds (70, 90), rather than the line
    // merely still having those points.
    line.Restore(0);
    line.Restore(1);
    EXPECT_EQ(line.GetPoint2(), wxPoint(70, 90));
    EXPECT_EQ(line.GetHistoryIndex(), 1);
}

} // namespace
} // namespace vellomy
