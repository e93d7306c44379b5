/*
 * Exercises a page as an ordered collection of cells and as something that is drawn and printed.
 * Questions are added as locals of each test, so the page must not delete them, and adding one
 * also gives it a cell number. Lookup, removal and sorting are checked through those numbers and
 * positions. Drawing is checked by looking for dark pixels in small areas of a bitmap, printing by
 * probe questions that log their calls.
 */
#include "document/Page.h"
#include "TestKinds.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>

namespace vellomy
{
namespace
{

using test::TestPuzzle;
using test::TestTextBox;

TEST(PageTest, NewPageIsAPortraitLetterSheet)
{
    Page page(1);
    // 816 by 1056 is 8.5 by 11 inches at 96 units per inch.
    EXPECT_EQ(page.GetWidth(), 816);
    EXPECT_EQ(page.GetHeight(), 1056);
    EXPECT_EQ(page.GetXMargin(), 30);
    EXPECT_EQ(page.GetYMargin(), 30);
    EXPECT_FALSE(page.GetPageNumbering());
    EXPECT_EQ(page.GetNumCells(), 0);
    page.SetPageOrientation(2);
    EXPECT_EQ(page.GetWidth(), 1056);
    // Setting the same orientation twice must not swap the sides back.
    page.SetPageOrientation(2);
    EXPECT_EQ(page.GetWidth(), 1056);
    page.SetPageOrientation(1);
    EXPECT_EQ(page.GetWidth(), 816);
    EXPECT_EQ(page.GetHeight(), 1056);
}

TEST(PageTest, CellsAreFoundByPositionAndByNumber)
{
    Page page(1);
    Question a, b, c;
    page.AddCell(&a);
    page.AddCell(&b);
    page.AddCell(&c);
    EXPECT_EQ(c.GetCellNumber(), 3);
    // Positions count from 1, so 0 is outside, as are negative values and anything past the last
    // cell; these give null instead of failing.
    EXPECT_EQ(page.GetCell(0), nullptr);
    EXPECT_EQ(page.GetCell(-1), nullptr);
    EXPECT_EQ(page.GetCell(4), nullptr);
    EXPECT_EQ(page.GetCell(1)->GetQuestion(), &a);
    EXPECT_EQ(page.GetCellByNum(2)->GetQuestion(), &b);
    EXPECT_EQ(page.GetCellByNum(9), nullptr);
    EXPECT_EQ(page.GetCell(1)->GetPageNumber(), 1);
}

TEST(PageTest, RemoveCellRenumbersTheRest)
{
    Page page(1);
    Question a, b, c;
    page.AddCell(&a);
    page.AddCell(&b);
    page.AddCell(&c);
    // A position past the end is ignored and leaves all three cells in place.
    page.RemoveCell(4);
    EXPECT_EQ(page.GetNumCells(), 3);
    page.RemoveCell(2);
    EXPECT_EQ(page.GetNumCells(), 2);
    EXPECT_EQ(a.GetCellNumber(), 1);
    // The question behind the gap moves from 3 to 2, keeping numbers consecutive.
    EXPECT_EQ(c.GetCellNumber(), 2);
    EXPECT_EQ(page.GetCell(2)->GetQuestion(), &c);
}

TEST(PageTest, SortsCellsByStackingOrder)
{
    Page page(1);
    Question a, b, c, d;
    a.SetOrder(5);
    b.SetOrder(2);
    c.SetOrder(9);
    d.SetOrder(2);
    for (Question* q : {&a, &b, &c, &d})
        page.AddCell(q);
    page.SortCellsByOrder();
    // Two questions share order 2, and only the order is compared because their sequence among
    // themselves is not fixed here.
    EXPECT_EQ(page.GetCell(1)->GetQuestion()->GetOrder(), 2);
    EXPECT_EQ(page.GetCell(2)->GetQuestion()->GetOrder(), 2);
    EXPECT_EQ(page.GetCell(3)->GetQuestion(), &a);
    EXPECT_EQ(page.GetCell(4)->GetQuestion(), &c);
    // It now stands at position 3 but keeps number 1, so after a sort lookup by position and
    // lookup by number can give different cells.
    EXPECT_EQ(a.GetCellNumber(), 1); // sorting does not renumber
}

TEST(PageTest, MarginFrameAndPageNumberPositions)
{
    Page page(12);
    // The margin 30 × 0.75 = 22.5 is cut to 22. The sides are (816 - 60) × 0.75 = 567 and (1056 -
    // 60) × 0.75 = 747.
    EXPECT_EQ(page.GetMarginFrame(0.75), wxRect(22, 22, 567, 747));
    // Half the width, 408, and the height less the margin, 1026, are scaled to 204 and 513; the
    // offset (100, 40) is added unscaled.
    EXPECT_EQ(page.GetPageNumberPosition(100, 40, 0.5), wxPoint(304, 553));
    EXPECT_EQ(page.GetPageNumberPosition(0, 0, 1.0), wxPoint(408, 1026));
}

// Draws a page on a white bitmap and answers it as an image.
wxImage DrawPage(Page& page, bool plainOnly, int maxOrder, double zoom = 1.0)
{
    wxBitmap bitmap(450, 600);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(*wxWHITE_BRUSH);
    page.Draw(dc, zoom, plainOnly, maxOrder);
    // The bitmap has to be released from the device context before it is converted to an image.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Looks only at the red channel, so black text counts as ink and white paper does not. GetBottom
// and GetRight are the last row and column inside the area, and the strict comparison leaves these
// two out.
bool HasInk(const wxImage& image, const wxRect& area)
{
    for (int y = area.y; y < area.GetBottom(); ++y)
        for (int x = area.x; x < area.GetRight(); ++x)
            if (image.GetRed(x, y) < 100)
                return true;
    return false;
}

TEST(PageTest, DrawSkipsTextAndPuzzlesWhenPlainAndObjectsAboveTheOrder)
{
    Page page(3);
    page.SetPageNumbering(true);
    Question plain;
    plain.SetPosition(10, 10);
    plain.SetOrder(1);
    TestPuzzle puzzle(50, 50);
    puzzle.SetPosition(10, 100);
    puzzle.SetOrder(2);
    Question above;
    above.SetPosition(10, 200);
    above.SetOrder(5);
    // The list needs a single element type for deduction, hence the cast of the puzzle's address
    // to its base.
    for (Question* q : {static_cast<Question*>(&plain), static_cast<Question*>(&puzzle), &above})
        page.AddCell(q);

    // The largest 32-bit int as the limit lets every stacking order through.
    const wxImage all = DrawPage(page, false, 2147483647, 0.5);
    EXPECT_TRUE(HasInk(all, wxRect(5, 5, 120, 12)));    // placeholder text at zoom 0.5
    EXPECT_TRUE(HasInk(all, wxRect(5, 50, 120, 12)));   // the puzzle draws as the base
    EXPECT_TRUE(HasInk(all, wxRect(5, 100, 120, 12)));  // order 5
    EXPECT_TRUE(HasInk(all, wxRect(204, 513, 20, 10))); // page number

    const wxImage plainOnly = DrawPage(page, true, 4, 0.5);
    EXPECT_TRUE(HasInk(plainOnly, wxRect(5, 5, 120, 12)));
    // Order 2 is within the limit of 4, so the puzzle is missing because of its kind; the next
    // question is plain and missing because 5 exceeds 4.
    EXPECT_FALSE(HasInk(plainOnly, wxRect(5, 50, 120, 12)));
    EXPECT_FALSE(HasInk(plainOnly, wxRect(5, 100, 120, 12)));
    EXPECT_TRUE(HasInk(plainOnly, wxRect(204, 513, 20, 10)));
}

// A kind that records the order in which it was printed.
class PrintOrderProbe : public TestTextBox
{
public:
    PrintOrderProbe(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    void Print(wxDC&, int, int, const PageUnderlay&) override { m_log.push_back(m_id); }

private:
    // Held by reference so that both probes append to one shared list, which must outlive them.
    std::vector<int>& m_log;
    int m_id;
};

// Logs in the same way but derives straight from the base, so the page treats it as a plain
// object.
class PlainPrintProbe : public Question
{
public:
    PlainPrintProbe(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
    void Print(wxDC&, int, int, const PageUnderlay&) override { m_log.push_back(m_id); }

private:
    std::vector<int>& m_log;
    int m_id;
};

TEST(PageTest, PrintsTextBoxesAbovePlainObjects)
{
    std::vector<int> log;
    PrintOrderProbe text(log, 1);
    PlainPrintProbe shape(log, 2);
    text.SetOrder(1);
    shape.SetOrder(2);
    Page page(1);
    page.AddCell(&text);
    page.AddCell(&shape);
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    page.Print(dc, PageUnderlay());
    // The text box was added first and has the lower order, so either sequence alone would log 1,
    // 2. Getting 2, 1 shows that plain objects are printed first, which leaves text on top.
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

} // namespace
} // namespace vellomy
