#include "PrintSheet.h"
#include "TestKinds.h"
#include "document/Document.h"
#include "document/ImageWrap.h"
#include "document/Page.h"
#include "document/PaperGlyphs.h"
#include "document/Shape.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

void PrintTo(const wxRect& rect, std::ostream* out)
{
    *out << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

namespace vellomy
{
namespace
{

using test::PrintSheet;

// A text box that prints as a green block over its box.
class PaintedTextBox : public test::TestTextBox
{
public:
    void Print(wxDC& dc, int x, int y, const PageUnderlay&) override
    {
        dc.SetBrush(*wxGREEN_BRUSH);
        dc.SetPen(*wxGREEN_PEN);
        dc.DrawRectangle(x, y, GetWidth(), GetHeight());
    }
};

// A text box that notes whether the device context it prints on draws glyphs as paper shows them.
class GlyphWitness : public test::TestTextBox
{
public:
    void Print(wxDC& dc, int, int, const PageUnderlay&) override
    {
        asOnPaper.push_back(PaperGlyphs::On(dc));
    }
    std::vector<bool> asOnPaper;
};

// A plain object that, like a picture, covers its box whole on paper; it notes what part of the
// paper it was asked to print (the context's clipping box) each time it printed.
class Cover : public test::TestMarker
{
public:
    wxRect GetPrintCover(int x, int y) const override
    {
        return wxRect(x, y, GetWidth(), GetHeight());
    }
    void Print(wxDC& dc, int, int, const PageUnderlay&) override
    {
        wxRect asked;
        dc.GetClippingBox(asked);
        printed.push_back(asked);
    }
    std::vector<wxRect> printed;
};

std::unique_ptr<Document> Pages(int count, int orientation = 1)
{
    auto document = std::make_unique<Document>();
    document->SetPrintOrientation(orientation);
    document->SetPageNumbering(false);
    for (int i = 0; i < count; ++i)
        document->AddPage();
    return document;
}

Shape* AddRectangle(Document& document, int x, int y, int w, int h, int page = 1)
{
    auto shape = std::make_unique<Shape>(Shapes::Rectangle, w, h);
    shape->SetPosition(x, y);
    shape->SetPageOn(page);
    shape->SetFillColour(wxColour(255, 0, 0), 255);
    shape->SetBorderStyle(106);
    return static_cast<Shape*>(document.Add(std::move(shape)));
}

// A picture of one colour with its corner at `at`.
void AddPicture(Document& document, const wxSize& size, const wxColour& colour, const wxPoint& at)
{
    wxImage pixels(size.x, size.y);
    pixels.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    auto picture = std::make_unique<Image>(pixels);
    picture->SetPosition(at.x, at.y);
    document.Add(std::move(picture));
}

// The paper of `width` x `height` pixels the document's first page prints on, laid out first.
wxImage PrintedFirstPage(Document& document, int width, int height)
{
    document.SetLayout();
    PrintSheet sheet(document, width, height);
    sheet.printout.OnPrintPage(1);
    return sheet.canvas.Pixels();
}

TEST(PrintTest, OffersThePagesTheDocumentHadWhenItWasMade)
{
    auto document = Pages(3);
    DocumentPrintout printout(document.get(), "three");
    EXPECT_EQ(printout.GetTitle(), "three");
    for (const int page : {0, 4, -1})
        EXPECT_FALSE(printout.HasPage(page)) << page;
    for (const int page : {1, 2, 3})
        EXPECT_TRUE(printout.HasPage(page)) << page;
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 3);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 3);

    document->AddPage();
    EXPECT_FALSE(printout.HasPage(4));
}

struct FitCase
{
    int orientation;
    int paperWidth, paperHeight;
    int originX, originY; // device position of the page's corner
};

TEST(PrintTest, FitsEachPageToThePaperAndCentresIt)
{
    const FitCase cases[] = {
        {1, 408, 528, 0, 0},  // the page's proportions: fills the sheet
        {1, 408, 600, 0, 36}, // taller paper: shifted down by half the difference
        {1, 600, 528, 96, 0}, // wider paper: shifted right
        {2, 528, 408, 0, 0},  // landscape, 1056 x 816
        {2, 528, 500, 0, 46},
    };
    for (const FitCase& c : cases)
    {
        auto document = Pages(1, c.orientation);
        // A red sheet over the whole page shows where the page lands.
        AddRectangle(*document, 0, 0, document->GetWidth(), document->GetHeight());
        PrintSheet sheet(*document, c.paperWidth, c.paperHeight);
        EXPECT_TRUE(sheet.printout.OnPrintPage(1));
        double sx = 0, sy = 0;
        sheet.canvas.dc().GetUserScale(&sx, &sy);
        EXPECT_DOUBLE_EQ(sx, 0.5) << c.paperWidth << "x" << c.paperHeight;
        EXPECT_DOUBLE_EQ(sy, 0.5);
        EXPECT_EQ(sheet.canvas.dc().LogicalToDeviceX(0), c.originX) << c.paperWidth;
        EXPECT_EQ(sheet.canvas.dc().LogicalToDeviceY(0), c.originY) << c.paperHeight;

        const wxImage paper = sheet.canvas.Pixels();
        const int right = c.originX + document->GetWidth() / 2;
        const int bottom = c.originY + document->GetHeight() / 2;
        EXPECT_TRUE(test::IsRed(paper, c.originX + 2, c.originY + 2));
        EXPECT_TRUE(test::IsRed(paper, right - 3, bottom - 3));
        if (c.originY > 2)
        {
            EXPECT_TRUE(test::IsWhite(paper, c.originX + 10, c.originY - 3));
        }
        if (c.originX > 2)
        {
            EXPECT_TRUE(test::IsWhite(paper, c.originX - 3, c.originY + 10));
        }
    }
}

TEST(PrintTest, TextBoxesLieAbovePlainObjectsAndNoMarksReachThePaper)
{
    auto document = Pages(1);
    auto box = std::make_unique<PaintedTextBox>();
    box->SetPosition(100, 100);
    box->SetSize(200, 100);
    document->Add(std::move(box));                              // order 1
    Shape* shape = AddRectangle(*document, 150, 150, 200, 100); // order 2: above on screen
    document->SetLayout();
    document->GetPage(1)->GetCellByNum(shape->GetCellNumber())->SetIsSelected(true);

    PrintSheet sheet(*document, 816, 1056);
    sheet.printout.OnPrintPage(1);
    const wxImage paper = sheet.canvas.Pixels();
    EXPECT_TRUE(test::IsColour(paper, 250, 180, 0, 255, 0)); // where both lie
    EXPECT_TRUE(test::IsRed(paper, 320, 230));
    // No selection mark at the shape's corner, no margin frame.
    EXPECT_TRUE(test::IsRed(paper, 349, 151));
    EXPECT_TRUE(test::IsWhite(paper, 352, 148));
    for (int y = 400; y < 420; ++y)
        ASSERT_TRUE(test::IsWhite(paper, 30, y)) << y;
}

// Printing a page of many pictures laid over one another took seconds: each printed the page
// beneath it into its rectangle, and the pictures beneath printed theirs all the same.
TEST(PrintTest, OfAPictureUnderOthersOnlyWhatShowsIsPrinted)
{
    struct Case
    {
        const char* what;
        wxRect below;
        std::vector<wxRect> printed; ///< the parts of the paper it was asked to print
    };
    // Above it, in this order: a cover at (100, 100) 200 x 100 and one at (300, 100) 100 x 100.
    // Asked for nothing less, one prints what lands on the paper.
    const wxRect paper(0, 0, 816, 1056);
    const Case cases[] = {
        {"covered whole by one", wxRect(120, 120, 50, 50), {}},
        {"covered whole by both together", wxRect(250, 120, 100, 50), {}},
        {"showing below them", wxRect(150, 150, 100, 100), {wxRect(150, 200, 100, 50)}},
        {"beside them", wxRect(500, 100, 50, 50), {paper}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto document = Pages(1);
        std::vector<Cover*> covers;
        for (const wxRect& box : {c.below, wxRect(100, 100, 200, 100), wxRect(300, 100, 100, 100)})
        {
            auto cover = std::make_unique<Cover>();
            cover->SetPosition(box.x, box.y);
            cover->SetSize(box.width, box.height);
            covers.push_back(cover.get());
            document->Add(std::move(cover));
        }
        document->SetLayout();
        PrintSheet sheet(*document, 816, 1056);
        sheet.printout.OnPrintPage(1);
        EXPECT_EQ(covers[0]->printed, c.printed);
        // Those above are printed whole.
        EXPECT_EQ(covers[1]->printed, std::vector<wxRect>{paper});
        EXPECT_EQ(covers[2]->printed, std::vector<wxRect>{paper});
    }
}

// Of a picture under others, what those printed after it cover, less a margin along each one's
// edges (where the blur of its edge on paper lets what lies beneath show), is not drawn: on
// pages of many pictures laid over one another most of what was drawn and stored never showed.
TEST(PrintTest, APictureIsToldWhatThosePrintedAfterItCover)
{
    const wxRect paper(0, 0, 816, 1056);
    const auto inside = [](int x, int y, int w, int h)
    {
        constexpr int m = Page::HiddenMargin;
        return wxRect(x + m, y + m, w - 2 * m, h - 2 * m);
    };
    const auto region = [](std::initializer_list<wxRect> rects)
    {
        wxRegion all;
        for (const wxRect& rect : rects)
            all.Union(rect);
        return all;
    };
    const struct
    {
        const char* what;
        std::vector<wxRect> covers;
        std::vector<wxRegion> hidden;
    } cases[] = {
        {"one over another and a small one over both",
         {wxRect(0, 0, 100, 100), wxRect(50, 0, 100, 100), wxRect(0, 0, 20, 20)},
         {region({inside(50, 0, 100, 100), inside(0, 0, 20, 20)}), region({inside(0, 0, 20, 20)}),
          wxRegion()}},
        {"one too small to hide anything",
         {wxRect(0, 0, 100, 100), wxRect(40, 40, 16, 16)},
         {wxRegion(), wxRegion()}},
        // The middle one prints only what shows of it, so its lower half hides the first.
        {"one partly covered",
         {wxRect(0, 0, 200, 200), wxRect(0, 0, 100, 100), wxRect(0, 0, 100, 50)},
         {region({inside(0, 50, 100, 50), inside(0, 0, 100, 50)}), region({inside(0, 0, 100, 50)}),
          wxRegion()}},
        // What lies beyond the paper is not printed, and hides nothing at the paper's edge.
        {"one reaching past the paper",
         {wxRect(700, 0, 100, 100), wxRect(750, 0, 200, 100)},
         {region({inside(750, 0, 66, 100)}), wxRegion()}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<wxRegion> hidden =
            Page::HiddenOnPaper(c.covers, Page::ShownOnPaper(c.covers), paper);
        ASSERT_EQ(hidden.size(), c.hidden.size());
        for (size_t i = 0; i < hidden.size(); ++i)
        {
            wxRegion difference(hidden[i]);
            difference.Xor(c.hidden[i]);
            EXPECT_TRUE(difference.IsEmpty()) << i;
        }
    }
}

// A picture under another prints as it did: up to the edge of the one above, which covers it.
TEST(PrintTest, PicturesOverOneAnotherPrintAsTheyLie)
{
    auto document = Pages(1);
    AddPicture(*document, wxSize(200, 200), *wxRED, wxPoint(100, 100));
    AddPicture(*document, wxSize(200, 200), *wxBLUE, wxPoint(150, 150));
    const wxImage paper = PrintedFirstPage(*document, 816, 1056);
    // The pictures stand a pixel up and left of their corners.
    EXPECT_TRUE(test::IsRed(paper, 120, 120));
    EXPECT_TRUE(test::IsRed(paper, 147, 250));
    EXPECT_TRUE(test::IsBlue(paper, 150, 250));
    EXPECT_TRUE(test::IsBlue(paper, 200, 200));
    EXPECT_TRUE(test::IsBlue(paper, 340, 340));
    EXPECT_TRUE(test::IsRed(paper, 250, 147));
}

// The print preview draws pages on a picture in memory, which fitted glyphs to its pixels: its
// small letters came out far smaller than on paper. It draws them as paper shows them, and the
// picture has its own way back afterwards.
TEST(PrintTest, ThePreviewDrawsGlyphsAsThePrinterDoes)
{
    auto document = Pages(1);
    auto witness = std::make_unique<GlyphWitness>();
    witness->SetPosition(100, 100);
    witness->SetSize(100, 50);
    auto* box = static_cast<GlyphWitness*>(document->Add(std::move(witness)));
    document->SetLayout();

    PrintSheet sheet(*document, 816, 1056);
    EXPECT_FALSE(PaperGlyphs::On(sheet.canvas.dc()));
    sheet.printout.OnPrintPage(1);
    EXPECT_EQ(box->asOnPaper, std::vector<bool>{true});
    EXPECT_FALSE(PaperGlyphs::On(sheet.canvas.dc()));
}

TEST(PrintTest, PrintsThePageNumberLeftAlignedOnTheCentreLine)
{
    auto document = Pages(2);
    document->SetPageNumbering(true);
    PrintSheet sheet(*document, 816, 1056);
    sheet.printout.OnPrintPage(2);
    const wxImage paper = sheet.canvas.Pixels();
    int inked = 0;
    for (int y = 1020; y < 1050; ++y)
        for (int x = 396; x < 430; ++x)
            if (paper.GetRed(x, y) < 128)
            {
                ++inked;
                EXPECT_GE(x, 408);
                EXPECT_GE(y, 1026);
            }
    EXPECT_GT(inked, 5);
}

TEST(PrintTest, APageRemovedAfterwardsPrintsNothing)
{
    auto document = Pages(2);
    AddRectangle(*document, 0, 0, 816, 1056, 2);
    PrintSheet sheet(*document, 816, 1056);
    document->RemoveLastPage();
    EXPECT_TRUE(sheet.printout.HasPage(2));
    EXPECT_TRUE(sheet.printout.OnPrintPage(2));
    EXPECT_TRUE(test::IsWhite(sheet.canvas.Pixels(), 400, 500));
}

TEST(PrintTest, APictureWiderThanTheGraphicsLayerCanDrawPrintsWithThePage)
{
    // At half size, as the print preview shows a page: the picture reaches far beyond it.
    auto document = Pages(1);
    document->SetPageNumbering(true);
    AddPicture(*document, wxSize(33000, 100), *wxBLUE, wxPoint(30, 120));
    AddRectangle(*document, 100, 500, 200, 100);
    const wxImage paper = PrintedFirstPage(*document, 408, 528);
    EXPECT_TRUE(test::IsBlue(paper, 20, 70));
    EXPECT_TRUE(test::IsBlue(paper, 400, 70));
    EXPECT_TRUE(test::IsWhite(paper, 200, 200));
    EXPECT_TRUE(test::IsRed(paper, 100, 275));
    int inked = 0; // the page number, small at this size
    for (int y = 505; y < 528; ++y)
        for (int x = 195; x < 220; ++x)
            inked += paper.GetRed(x, y) < 200 ? 1 : 0;
    EXPECT_GT(inked, 1);
}

} // namespace
} // namespace vellomy
