// The page canvas: placement and painting of the page, page switching, tools and glue.
#include "ViewerFixture.h"

#include <wx/dcmemory.h>
#include <wx/textctrl.h>

namespace vellomy::test
{
namespace
{

class ViewerCanvasTest : public ViewerFixture
{
protected:
    /// Paints the view's picture into a bitmap of the client size (plus room for the page).
    wxImage Paint()
    {
        wxBitmap bitmap(1000, 1200);
        wxMemoryDC dc(bitmap);
        view->PaintBackground(dc);
        view->Draw(dc, 0, 0);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    static wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
};

TEST_F(ViewerCanvasTest, SheetWithShadowAtEachZoom)
{
    struct Case
    {
        double zoom;
        wxSize sheet;
    };
    for (const Case c : {Case{1.0, {816, 1056}}, Case{0.75, {612, 792}}, Case{0.5, {408, 528}}})
    {
        view->SetZoom(c.zoom);
        const wxImage image = Paint();
        const wxPoint o = Origin();
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(document->GetPage(1)->GetX(), o.x);
        EXPECT_EQ(document->GetPage(1)->GetY(), o.y);
        const int midY = o.y + 100;
        EXPECT_EQ(Pixel(image, o.x + 1, midY), *wxWHITE);
        EXPECT_EQ(Pixel(image, o.x + c.sheet.x - 2, midY), *wxWHITE);
        EXPECT_EQ(Pixel(image, o.x + c.sheet.x - 1, midY), *wxBLACK); // the sheet's outline
        EXPECT_EQ(Pixel(image, o.x + c.sheet.x + 2, midY), *wxBLACK); // 3 pixels of shadow
        if (o.x + c.sheet.x + 3 < view->GetClientSize().x)
        {
            EXPECT_EQ(Pixel(image, o.x + c.sheet.x + 3, midY), wxColour(150, 150, 150));
        }
        EXPECT_EQ(Pixel(image, o.x - 1, midY), wxColour(150, 150, 150)); // none on the left
        if (c.sheet.y + o.y + 3 < view->GetClientSize().y) // the view paints its client area
        {
            EXPECT_EQ(Pixel(image, o.x + 50, o.y + c.sheet.y + 2), *wxBLACK);
            EXPECT_EQ(Pixel(image, o.x + 50, o.y + c.sheet.y + 3), wxColour(150, 150, 150));
        }
    }
}

TEST_F(ViewerCanvasTest, NarrowViewPutsThePageAt5And20)
{
    view->SetZoom(1.0);
    frame->SetClientSize(400, 300);
    view->SetSize(400, 300);
    Paint();
    EXPECT_EQ(document->GetPage(1)->GetX(), 5);
    EXPECT_EQ(document->GetPage(1)->GetY(), 20);
}

TEST_F(ViewerCanvasTest, CanvasSizeFollowsThePageNotTheZoom)
{
    view->SetSize(300, 200); // smaller than the canvas, which is never smaller than the window
    view->SetZoom(0.5);
    view->SetDocument(document.get());
    EXPECT_EQ(view->GetVirtualSize(), wxSize(816 + 20, 1056 + 510));
}

TEST_F(ViewerCanvasTest, SwitchingPagesTakesAlongObjectsLeftOutsideTheSheet)
{
    document->AddPage();
    PlainObject* left = AddShape(-300, 100, 100, 50);  // wholly left of the sheet
    PlainObject* right = AddShape(900, 100, 100, 50);  // starts right of it
    PlainObject* below = AddShape(100, 1100, 100, 50); // starts below it
    PlainObject* above = AddShape(100, -300, 100, 50); // wholly above: stays
    PlainObject* inside = AddShape(100, 100, 100, 50);
    Click(CentreOf(*inside));
    ASSERT_TRUE(inside->GetIsSelected());

    view->SetActivePage(2);
    EXPECT_EQ(view->GetActivePageNumber(), 2);
    for (PlainObject* moved : {left, right, below})
        EXPECT_EQ(moved->GetPageOn(), 2);
    EXPECT_EQ(above->GetPageOn(), 1);
    EXPECT_EQ(inside->GetPageOn(), 1);
    EXPECT_FALSE(inside->GetIsSelected());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_EQ(document->GetPage(2)->GetNumCells(), 3);
}

TEST_F(ViewerCanvasTest, SwitchingToAPageThatDoesNotExistStrandsNothing)
{
    PlainObject* left = AddShape(-300, 100, 100, 50);
    view->SetActivePage(7);
    EXPECT_EQ(view->GetActivePageNumber(), 7);
    EXPECT_EQ(left->GetPageOn(), 1);
    EXPECT_EQ(view->GetActivePage(), nullptr);
}

TEST_F(ViewerCanvasTest, ToolsNeedADocumentAndEndTextEditing)
{
    auto box = std::make_unique<ViewTextBox>();
    ViewTextBox* text = Add(std::move(box), 100, 100, 200, 50);
    text->SetEditState(true);
    view->EnablePlacingText(true);
    EXPECT_TRUE(view->IsTextToolOn());
    EXPECT_FALSE(text->GetEditState());
    view->EnableShapeDraw(false, Shapes::Triangle);
    EXPECT_EQ(view->GetShapeKind(), Shapes::Triangle); // the kind changes even when turning off
    view->EnableLineDraw(true);
    EXPECT_TRUE(view->IsLineToolOn());

    view->SetDocument(nullptr);
    EXPECT_FALSE(view->IsLineToolOn());
    EXPECT_FALSE(view->IsTextToolOn());
    view->EnableLineDraw(true);
    EXPECT_FALSE(view->IsLineToolOn());
    view->SetActivePage(3); // without a document the number still changes
    EXPECT_EQ(view->GetActivePageNumber(), 3);
}

TEST_F(ViewerCanvasTest, SetZoomDropsTheSelection)
{
    PlainObject* shape = AddShape(100, 100, 100, 50);
    Click(CentreOf(*shape));
    ASSERT_EQ(view->GetSelectedObject(), shape);
    view->SetZoom(0.75);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_FALSE(shape->GetIsSelected());
}

TEST_F(ViewerCanvasTest, TypingMarksTheDocumentUnsavedAndReachesTheMainWindow)
{
    host.MarkSaved();
    ASSERT_TRUE(document->IsSaved());
    auto* control = new wxTextCtrl(view, wxID_ANY);
    control->ChangeValue("a");
    wxCommandEvent typed(wxEVT_TEXT, control->GetId());
    typed.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(typed); // travels up to the view
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);
    EXPECT_TRUE(host.typed);
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerCanvasTest, FontControlsGoToTheMainWindow)
{
    view->ProcessFontControls("Arial|12|bold");
    EXPECT_EQ(host.formatState, "Arial|12|bold");
}

TEST_F(ViewerCanvasTest, RotationPreviewBoxIsDrawnTurned)
{
    PlainObject* shape = AddShape(100, 100, 200, 40);
    Click(CentreOf(*shape));
    // The preview box of a 200 x 40 cell at 90 degrees stands 200 high around the same centre.
    view->SetObjectRotation(90);
    EXPECT_EQ(view->GetPreviewAngle(), 90);
    wxBitmap bitmap(1000, 1200);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    view->DrawRotationBox(dc); // needs the preview flag only in the paint, not here
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const wxPoint centre = CentreOf(*shape);
    int top = -1;
    for (int y = 0; y < 1200 && top < 0; ++y)
        for (int x = centre.x - 25; x <= centre.x + 25; ++x)
            if (image.GetRed(x, y) < 128)
            {
                top = y;
                break;
            }
    EXPECT_NEAR(top, centre.y - 100, 2);
}

} // namespace
} // namespace vellomy::test
