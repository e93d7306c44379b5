#include "Canvas.h"
#include "TestKinds.h"
#include "document/QuestionPreview.h"
#include "document/Shape.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace vellomy
{
namespace
{

class PreviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "wizard", wxPoint(0, 0), wxSize(700, 500));
        preview = new QuestionPreview(frame, wxSize(600, 400));
    }
    void TearDown() override { frame->Destroy(); }

    wxImage Painted()
    {
        const wxSize size = preview->GetClientSize();
        test::Canvas canvas(size.x, size.y);
        preview->PaintContents(canvas.dc());
        return canvas.Pixels();
    }

    wxFrame* frame = nullptr;
    QuestionPreview* preview = nullptr;
};

TEST_F(PreviewTest, ANewPanelIsNarrowerThanAskedAndScrollsVertically)
{
    EXPECT_EQ(preview->GetSize(), wxSize(575, 400));
    EXPECT_EQ(preview->GetVirtualSize(), wxSize(600, 400));
    EXPECT_DOUBLE_EQ(preview->GetScale(), 0.8);
    EXPECT_EQ(preview->GetBackgroundColour(), wxColour(255, 255, 255));
    int xUnit = -1, yUnit = -1;
    preview->GetScrollPixelsPerUnit(&xUnit, &yUnit);
    EXPECT_EQ(xUnit, 0);
    EXPECT_EQ(yUnit, 5);
    EXPECT_EQ(preview->GetName(), "panel");
}

TEST_F(PreviewTest, AnObjectMovesToTheCornerAndStretchesTheVirtualHeight)
{
    // The panel sets the virtual size, then the scrollbars (h / 5 + 5 steps of 5); the toolkit
    // keeps the height of the scrollbars.
    test::TestPuzzle tall(300, 1000);
    preview->AddPreviewQuestion(&tall, true);
    EXPECT_EQ(preview->GetVirtualSize().y, 5 * (1000 / 5 + 5));
    EXPECT_EQ(tall.GetX(), 5);
    EXPECT_EQ(tall.GetY(), 5);
    EXPECT_TRUE(tall.GetShowAnswer());

    test::TestPuzzle small(300, 300);
    small.SetShowAnswer(true);
    preview->AddPreviewQuestion(&small, false); // leaves the answers as they were
    EXPECT_TRUE(small.GetShowAnswer());
    EXPECT_EQ(preview->GetVirtualSize().y, 5 * (400 / 5 + 5)); // never below the panel's height
    EXPECT_EQ(preview->GetNumPreviewQuestions(), 2);

    test::TestPuzzle hidden(10, 10);
    preview->AddPreviewQuestion(&hidden, false);
    EXPECT_FALSE(hidden.GetShowAnswer());
}

TEST(PreviewScaleTest, ThePuzzleFitsFourHundredOnItsLargerSide)
{
    struct Case
    {
        int width, height;
        double scale;
    };
    const Case cases[] = {
        {800, 600, 0.5}, {300, 200, 1.0}, {400, 400, 1.0}, {200, 1000, 0.4}, {401, 10, 400.0 / 401},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(QuestionPreview::FitScale(c.width, c.height), c.scale)
            << c.width << "x" << c.height;
}

TEST_F(PreviewTest, DrawsTheObjectAtItsScale)
{
    Shape shape(Shapes::Rectangle, 800, 600);
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    shape.SetBorderStyle(106);
    preview->SetScale(QuestionPreview::FitScale(800, 600));
    preview->AddPreviewQuestion(&shape, true);
    const wxImage image = Painted();
    // 400 x 300 from 2.5 pixels.
    EXPECT_TRUE(test::IsWhite(image, 1, 100));
    EXPECT_TRUE(test::IsRed(image, 4, 4));
    EXPECT_TRUE(test::IsRed(image, 400, 300));
    EXPECT_TRUE(test::IsWhite(image, 405, 100));
    EXPECT_TRUE(test::IsWhite(image, 100, 305));
}

TEST_F(PreviewTest, RemovingTheObjectsLeavesThemWhereThePanelPutThem)
{
    Shape shape(Shapes::Rectangle, 100, 100);
    shape.SetFillColour(wxColour(255, 0, 0), 255);
    preview->AddPreviewQuestion(&shape, false);
    EXPECT_TRUE(test::IsRed(Painted(), 40, 40));
    preview->RemovePreviewQuestions();
    EXPECT_EQ(preview->GetNumPreviewQuestions(), 0);
    EXPECT_TRUE(test::IsWhite(Painted(), 40, 40));
    EXPECT_EQ(shape.GetX(), 5);
    EXPECT_EQ(shape.GetY(), 5);
}

} // namespace
} // namespace vellomy
