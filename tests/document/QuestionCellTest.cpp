#include "document/QuestionCell.h"
#include "TestKinds.h"
#include "document/Question.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace vellomy
{
namespace
{

using test::TestTextBox;

// An object that remembers where it was told to draw.
class DrawProbe : public Question
{
public:
    void Draw(wxDC&, double zoom, int x, int y, int pageX, int pageY) override
    {
        drawnZoom = zoom;
        drawnAt = wxPoint(x, y);
        drawnPage = wxPoint(pageX, pageY);
    }
    void Print(wxDC&, int x, int y, const PageUnderlay&) override { printedAt = wxPoint(x, y); }
    double drawnZoom = 0;
    wxPoint drawnAt{-1, -1};
    wxPoint drawnPage{-1, -1};
    wxPoint printedAt{-1, -1};
};

struct Fixture
{
    DrawProbe object;
    QuestionCell cell{&object, 1};
    wxBitmap bitmap{400, 400};
    wxMemoryDC dc{bitmap};

    explicit Fixture(double rotation = 0)
    {
        object.SetPosition(50, 40);
        object.SetSize(200, 100);
        object.SetRotationAngle(rotation);
    }
};

std::vector<wxPoint> Points(std::initializer_list<wxPoint> points)
{
    return points;
}

TEST(QuestionCellTest, LaysOutAnUnturnedObject)
{
    Fixture f;
    f.cell.Draw(f.dc, 10, 20, 1.0, false);
    EXPECT_EQ(f.cell.GetPosition(), wxPoint(50, 40));
    EXPECT_EQ(f.cell.GetWidth(), 200);
    EXPECT_EQ(f.cell.GetHeight(), 100);
    EXPECT_EQ(f.cell.GetResizePoints(), Points({{60, 60},
                                                {60, 110},
                                                {60, 160},
                                                {160, 160},
                                                {260, 160},
                                                {260, 110},
                                                {260, 60},
                                                {160, 60},
                                                {160, 110}}));
    EXPECT_EQ(f.object.drawnAt, wxPoint(50, 40));
    EXPECT_EQ(f.object.drawnPage, wxPoint(10, 20));
    EXPECT_EQ(f.object.GetZoomWidth(), 200);
    EXPECT_EQ(f.object.GetZoomHeight(), 100);
    // The body region is 185 x 85 around the centre; halves of odd sizes round either way.
    EXPECT_EQ(f.cell.GetRegion(8).polygon, Points({{67, 68}, {68, 153}, {253, 152}, {253, 68}}));
    EXPECT_EQ(f.cell.GetRegion(8).code, 106);
}

TEST(QuestionCellTest, TurnsTheOutlineAboutTheCentre)
{
    Fixture turned90(90);
    turned90.cell.Draw(turned90.dc, 10, 20, 1.0, false);
    const auto p = turned90.cell.GetResizePoints();
    EXPECT_EQ(p[0], wxPoint(110, 210)); // top-left
    EXPECT_EQ(p[2], wxPoint(210, 210)); // bottom-left
    EXPECT_EQ(p[4], wxPoint(210, 10));  // bottom-right
    EXPECT_EQ(p[6], wxPoint(110, 10));  // top-right
    EXPECT_EQ(p[1], wxPoint(160, 210)); // left middle
    EXPECT_EQ(p[3], wxPoint(210, 110)); // bottom middle
    EXPECT_EQ(p[5], wxPoint(160, 10));  // right middle
    EXPECT_EQ(p[7], wxPoint(110, 110)); // top middle
    EXPECT_EQ(turned90.object.drawnAt, wxPoint(100, 190));

    Fixture turned180(180);
    turned180.cell.Draw(turned180.dc, 10, 20, 1.0, false);
    EXPECT_EQ(turned180.cell.GetResizePoints()[0], wxPoint(260, 160));
    EXPECT_EQ(turned180.cell.GetResizePoints()[4], wxPoint(60, 60));
}

TEST(QuestionCellTest, ScalesWithTheZoom)
{
    Fixture f;
    f.cell.Draw(f.dc, 10, 20, 0.5, false);
    EXPECT_EQ(f.cell.GetPosition(), wxPoint(25, 20));
    EXPECT_EQ(f.cell.GetWidth(), 100);
    EXPECT_EQ(f.cell.GetHeight(), 50);
    const auto p = f.cell.GetResizePoints();
    EXPECT_EQ(p[8], wxPoint(85, 65));
    EXPECT_EQ(p[0], wxPoint(35, 40));
    EXPECT_EQ(p[4], wxPoint(135, 90));
    EXPECT_EQ(f.cell.GetRegion(8).polygon, Points({{0, 30}, {0, 100}, {170, 100}, {170, 30}}));
    EXPECT_DOUBLE_EQ(f.object.drawnZoom, 0.5);
}

TEST(QuestionCellTest, SquareAtFortyFiveDegrees)
{
    DrawProbe object;
    object.SetPosition(0, 0);
    object.SetSize(100, 100);
    object.SetRotationAngle(45);
    QuestionCell cell(&object, 1);
    cell.SetZoom(1.0);
    cell.SetBoundaries(0, 0);
    const auto p = cell.GetResizePoints();
    EXPECT_EQ(p[0], wxPoint(-21, 50));
    EXPECT_EQ(p[2], wxPoint(50, 121));
    EXPECT_EQ(p[4], wxPoint(121, 50));
    EXPECT_EQ(p[6], wxPoint(50, -21));
    EXPECT_EQ(p[1], wxPoint(14, 85));
}

TEST(QuestionCellTest, ComputeVerticiesOfABoxWithoutWidthOrHeightIsFinite)
{
    EXPECT_EQ(QuestionCell::ComputeVerticies(wxPoint(50, 50), wxSize(0, 100), 0),
              Points({{50, 0}, {50, 100}, {50, 100}, {50, 0}}));
    EXPECT_EQ(QuestionCell::ComputeVerticies(wxPoint(50, 50), wxSize(100, 0), 0),
              Points({{0, 50}, {0, 50}, {100, 50}, {100, 50}}));
    EXPECT_EQ(QuestionCell::ComputeVerticies(wxPoint(5, 5), wxSize(0, 0), 1.0),
              Points({{5, 5}, {5, 5}, {5, 5}, {5, 5}}));
}

struct CursorCase
{
    double rotation;
    int handle;
    wxStockCursor cursor;
};

TEST(QuestionCellTest, HandleCursorsTurnWithTheObject)
{
    const CursorCase cases[] = {
        {0, 0, wxCURSOR_SIZENWSE},   {45, 0, wxCURSOR_SIZEWE},  {45, 6, wxCURSOR_SIZENS},
        {45, 7, wxCURSOR_SIZENWSE},  {90, 1, wxCURSOR_SIZENS},  {23, 0, wxCURSOR_SIZENWSE},
        {23.5, 0, wxCURSOR_SIZEWE},  {204, 1, wxCURSOR_SIZEWE}, {204.5, 1, wxCURSOR_SIZENESW},
        {350, 0, wxCURSOR_SIZENWSE}, {350, 3, wxCURSOR_SIZENS}, {361, 2, wxCURSOR_SIZENESW},
    };
    for (const CursorCase& c : cases)
    {
        Fixture f(c.rotation);
        f.cell.Draw(f.dc, 0, 0, 1.0, false);
        const HandleRegion handle = f.cell.GetRegion(c.handle);
        EXPECT_EQ(handle.cursor, c.cursor) << c.rotation << " handle " << c.handle;
        EXPECT_EQ(handle.code, QuestionCell::HandleCodes[c.handle]);
    }
}

TEST(QuestionCellTest, HandleRegionsSurroundTheResizePoints)
{
    Fixture f(30);
    f.cell.Draw(f.dc, 10, 20, 1.0, false);
    const auto points = f.cell.GetResizePoints();
    for (int i = 0; i < 8; ++i)
    {
        const HandleRegion handle = f.cell.GetRegion(i);
        EXPECT_TRUE(handle.Contains(points[i])) << i;
        EXPECT_TRUE(QuestionCell::IsInside(points[i], handle.region)) << i;
        EXPECT_FALSE(handle.Contains(points[i] + wxPoint(12, 12))) << i;
    }
}

TEST(QuestionCellTest, HitTestWidensTheOutlineBySevenPixels)
{
    Fixture f;
    f.cell.Draw(f.dc, 10, 20, 1.0, false);
    // The outline runs from (60, 60) to (260, 160).
    EXPECT_TRUE(f.cell.IsInsideCell(wxPoint(160, 110)));
    EXPECT_TRUE(f.cell.IsInsideCell(wxPoint(55, 55)));
    EXPECT_TRUE(f.cell.IsInsideCell(wxPoint(265, 165)));
    EXPECT_FALSE(f.cell.IsInsideCell(wxPoint(50, 110)));
    EXPECT_FALSE(f.cell.IsInsideCell(wxPoint(160, 170)));

    DrawProbe never;
    QuestionCell undrawn(&never, 1);
    EXPECT_FALSE(undrawn.IsInsideCell(wxPoint(0, 0)));
    EXPECT_EQ(undrawn.GetLeftCorner(), wxPoint(0, 0));
}

TEST(QuestionCellTest, InsideRectIsStrict)
{
    Fixture f;
    f.cell.Draw(f.dc, 0, 0, 1.0, false); // cell 50, 40, 200 x 100
    EXPECT_TRUE(f.cell.IsInsideRect(wxRect(49, 39, 203, 103)));
    EXPECT_FALSE(f.cell.IsInsideRect(wxRect(50, 39, 203, 103)));
    EXPECT_FALSE(f.cell.IsInsideRect(wxRect(49, 39, 201, 103)));
}

TEST(QuestionCellTest, SelectionFlagIsSharedWithTheObject)
{
    DrawProbe object;
    object.SetIsSelected(true);
    QuestionCell cell(&object, 1);
    EXPECT_TRUE(cell.IsSelected());
    object.SetIsSelected(false);
    EXPECT_FALSE(cell.SetIsSelected(true));
    EXPECT_TRUE(object.GetIsSelected());
    EXPECT_TRUE(cell.SetIsSelected(false));
    EXPECT_FALSE(object.GetIsSelected());
}

TEST(QuestionCellTest, DrawsSelectionMarksOnlyWhenSelectedAndNotPlain)
{
    auto blueAt = [](bool selected, bool plainOnly, const wxPoint& probe)
    {
        DrawProbe object;
        object.SetPosition(50, 40);
        object.SetSize(200, 100);
        QuestionCell cell(&object, 1);
        cell.SetIsSelected(selected);
        wxBitmap bitmap(400, 300);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        cell.Draw(dc, 10, 20, 1.0, plainOnly);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        return image.GetBlue(probe.x, probe.y) > 200 && image.GetRed(probe.x, probe.y) < 50;
    };
    EXPECT_TRUE(blueAt(true, false, wxPoint(60, 60)));    // top-left mark
    EXPECT_TRUE(blueAt(true, false, wxPoint(160, 160)));  // bottom middle mark
    EXPECT_FALSE(blueAt(true, false, wxPoint(160, 110))); // no mark at the centre
    EXPECT_FALSE(blueAt(false, false, wxPoint(60, 60)));
    EXPECT_FALSE(blueAt(true, true, wxPoint(60, 60)));
}

TEST(QuestionCellTest, APaintDrawsATextBoxOnlyWhereItDrawsAndElsewherePlacesIt)
{
    struct Case
    {
        const char* what;
        wxRect painted;
        int draws;
        int places;
    };
    // The box stands at (50, 40), 200 x 100, on a page at (10, 20).
    const Case cases[] = {
        {"the whole canvas", wxRect(), 1, 0},
        {"a strip across the box", wxRect(0, 100, 400, 10), 1, 0},
        {"a strip below the box", wxRect(0, 250, 400, 20), 0, 1},
        {"a strip left of the box", wxRect(0, 0, 20, 300), 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestTextBox box;
        box.SetPosition(50, 40);
        box.SetSize(200, 100);
        QuestionCell cell(&box, 1);
        wxBitmap bitmap(400, 300);
        wxMemoryDC dc(bitmap);
        if (!c.painted.IsEmpty())
            dc.SetClippingRegion(c.painted);
        cell.Draw(dc, 10, 20, 1.0, false);
        EXPECT_EQ(box.draws, c.draws);
        EXPECT_EQ(box.places, c.places);
    }
}

TEST(QuestionCellTest, PrintsAtTheTurnedCornerInPageUnits)
{
    Fixture f(90);
    f.cell.Draw(f.dc, 10, 20, 0.5, false);
    EXPECT_TRUE(f.cell.Print(f.dc, PageUnderlay()));
    EXPECT_EQ(f.object.printedAt, wxPoint(100, 190));
    EXPECT_EQ(f.cell.GetWidth(), 200);
    EXPECT_EQ(f.cell.GetPosition(), wxPoint(50, 40));
}

TEST(QuestionCellTest, PrintsATextBoxBeingEditedAsIfNotAndKeepsItEditing)
{
    TestTextBox box;
    box.SetPosition(10, 10);
    box.SetSize(100, 30);
    box.SetEditState(true);
    QuestionCell cell(&box, 1);
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    cell.Print(dc, PageUnderlay());
    EXPECT_FALSE(box.printedInEditState);
    EXPECT_TRUE(box.GetEditState());
    EXPECT_EQ(box.printedAt, wxPoint(10, 10));
}

} // namespace
} // namespace vellomy
