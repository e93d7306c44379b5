// Lines, shapes and pictures on the page view: drawing new lines and shapes, dragging line ends,
// moving lines, line thickness and colour, shape format, resizing and turning pictures.
#include "ViewerFixture.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/PrintSheet.h"
#include "document/Shape.h"
#include "support/ModalAnswerer.h"
#include "view/ColourPickerCtrl.h"
#include "view/FormatDialog.h"
#include "view/ViewCommandIds.h"

#include <wx/dcmemory.h>

#include <functional>

namespace vellomy::test
{
namespace
{

// Drives the page view with simulated pointer gestures and menu commands, then checks the lines,
// shapes and pictures that result in the document. Objects are either drawn through the view's
// tools or added directly and laid out, after which clicks can find them. A finished gesture is
// expected to raise the host's checkpoint count by one, whereas the thickness and format commands
// mark the document as unsaved and add no checkpoint. GoogleTest builds a new fixture for each
// test, so counts start again, but they add up across the steps and loop rounds within one test.
class ViewerObjectsTest : public ViewerFixture
{
protected:
    /// Lets three motions pass, so that the outline of a new object follows from the first drag.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            Hover(At(1, 1));
    }
    // Both points are relative to the position: (0, 0) and (100, 50) at (100, 100) give a line
    // from (100, 100) to (200, 150) on the page.
    Line* AddLine(int x, int y, const wxPoint& p1, const wxPoint& p2)
    {
        auto line = std::make_unique<Line>(p1, p2);
        // Taken before the move, which empties the unique_ptr; the document owns the line from
        // then on.
        Line* added = line.get();
        line->SetPosition(x, y);
        EXPECT_NE(document->Add(std::move(line)), nullptr);
        // Tests click on the line straight after this call, so it needs its place on the page now.
        document->SetLayout();
        return added;
    }
    // Gives null when the newest question is not a line, so callers assert on the result first.
    // The document must hold at least one question, since back() on an empty list is undefined.
    Line* LastLine() { return dynamic_cast<Line*>(document->GetQuestions().back()); }
};

TEST_F(ViewerObjectsTest, LineDrawnUpLeftKeepsItsFirstEndAtThePress)
{
    Settle();
    view->EnableLineDraw(true);
    DragFromTo(At(300, 300), At(200, 250));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    // The position is the top left corner of the box around both ends, here (200, 250), and the
    // points are offsets from it. The press at (300, 300) becomes (100, 50) and the release
    // becomes (0, 0).
    EXPECT_EQ(line->GetPoint1(), wxPoint(100, 50));
    EXPECT_EQ(line->GetPoint2(), wxPoint(0, 0));
    EXPECT_EQ(PositionOf(*line), wxPoint(200, 250));
    EXPECT_EQ(line->GetPageOn(), 1);
    EXPECT_FALSE(line->CustomPlacement());
    EXPECT_EQ(host.checkpoints, 1);
    EXPECT_FALSE(view->IsLineToolOn()); // one use
}

TEST_F(ViewerObjectsTest, LineDrawnAtHalfZoomIsInPageUnits)
{
    view->SetZoom(0.5);
    Settle();
    view->EnableLineDraw(true);
    DragFromTo(At(100, 100), At(300, 140));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoint1(), wxPoint(0, 0));
    // The differences in page units, 300 - 100 and 140 - 100, not halved by the zoom.
    EXPECT_EQ(line->GetPoint2(), wxPoint(200, 40));
    EXPECT_EQ(PositionOf(*line), wxPoint(100, 100));
}

// A press and release at one place must still add a line, with no distance between its ends.
TEST_F(ViewerObjectsTest, ClickWithTheLineToolMakesALineWhoseEndsCoincide)
{
    view->EnableLineDraw(true);
    Click(At(300, 300));
    Line* line = LastLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoint1(), line->GetPoint2());
    EXPECT_EQ(PositionOf(*line), wxPoint(300, 300));
}

TEST_F(ViewerObjectsTest, DraggingALineEndMovesOnlyThatEnd)
{
    Line* line = AddLine(100, 100, {0, 0}, {100, 50});
    // Halfway between the ends (100, 100) and (200, 150).
    Click(At(150, 125)); // on the line
    ASSERT_EQ(view->GetSelectedObject(), line);
    const wxPoint second = At(200, 150);
    Hover(second); // the second end's grip: the first end stays
    EXPECT_EQ(view->GetOutline()[0], At(100, 100));
    Press(second);
    // A motion without any distance is enough to start the resize, so the flag can be checked
    // before the end has moved.
    Drag(second);
    EXPECT_TRUE(view->GetDragFlags().resizingLine);
    Drag(At(250, 200));
    Release(At(250, 200));
    EXPECT_EQ(line->GetPoint1(), wxPoint(0, 0));
    // The dragged end at (250, 200) less the unchanged position (100, 100).
    EXPECT_EQ(line->GetPoint2(), wxPoint(150, 100));
    EXPECT_EQ(PositionOf(*line), wxPoint(100, 100));
    EXPECT_EQ(host.checkpoints, 1);

    // Past the end that stays, up and to the left: point 1 takes the distance, point 2 is (0, 0)
    // and the position moves to the dragged end.
    Hover(At(1, 1));
    // The middle of the line as it now lies, from (100, 100) to (250, 200).
    Click(At(175, 150));
    ASSERT_EQ(view->GetSelectedObject(), line);
    const wxPoint end = At(250, 200);
    Hover(end);
    Press(end);
    Drag(end);
    Drag(At(40, 60));
    Release(At(40, 60));
    // The fixed end stays at (100, 100) on the page. With the position now (40, 60), its offset is
    // (100 - 40, 100 - 60).
    EXPECT_EQ(line->GetPoint1(), wxPoint(60, 40));
    EXPECT_EQ(line->GetPoint2(), wxPoint(0, 0));
    EXPECT_EQ(PositionOf(*line), wxPoint(40, 60));
    EXPECT_EQ(host.checkpoints, 2);
}

TEST_F(ViewerObjectsTest, MovingALineStartsAtOnceAndMovesItAtTheRelease)
{
    Line* line = AddLine(100, 100, {0, 0}, {100, 50});
    const wxPoint on = At(150, 125);
    Click(on);
    Hover(on);
    Press(on);
    Drag(on + wxPoint(10, 5));
    EXPECT_TRUE(view->GetDragFlags().movingLine);
    Drag(on + wxPoint(30, 20));
    // Until the release the document keeps the old position, so a drag in progress changes no
    // data.
    EXPECT_EQ(PositionOf(*line), wxPoint(100, 100)); // a dotted copy shows the move
    Release(on + wxPoint(30, 20));
    // The distance counts from the press, not from the motion that started the move: (100, 100) +
    // (30, 20).
    EXPECT_EQ(PositionOf(*line), wxPoint(130, 120)); // as far as the pointer went from the press
    EXPECT_EQ(line->GetPoint2(), wxPoint(100, 50));
    EXPECT_EQ(host.checkpoints, 1);
}

TEST_F(ViewerObjectsTest, NewShapeOfTheToolsKind)
{
    struct Case
    {
        double zoom;
        Shapes kind;
        wxSize size;
    };
    int count = 0;
    // The expected size is 100 divided by the zoom, so a new shape looks equally large on screen
    // at either zoom: 100 / 0.5 = 200.
    for (const Case c :
         {Case{1.0, Shapes::Rectangle, {100, 100}}, Case{0.5, Shapes::Diamond, {200, 200}}})
    {
        view->SetZoom(c.zoom);
        view->EnableShapeDraw(true, c.kind);
        Click(At(300, 200));
        ++count;
        // The second click lands where the first shape already lies, and must still add a new one
        // at the end of the list.
        auto* shape = dynamic_cast<Shape*>(document->GetQuestions().back());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetShapeType(), c.kind);
        EXPECT_EQ(shape->GetSize(), c.size);
        EXPECT_EQ(PositionOf(*shape), wxPoint(300, 200));
        EXPECT_TRUE(shape->CustomPlacement());
        EXPECT_EQ(host.checkpoints, count);
        EXPECT_FALSE(view->IsShapeToolOn());
    }
}

TEST_F(ViewerObjectsTest, LineMenuChecksTheLinesThickness)
{
    ContextMenus& menus = view->GetContextMenus();
    // This line is never added to the document, so the menu has to be prepared from the argument
    // alone.
    Line line({0, 0}, {10, 10});
    line.SetLineThickness(3);
    EXPECT_EQ(menus.Prepare(line), menus.LineMenu());
    EXPECT_TRUE(menus.LineThicknessMenu()->IsChecked(2668));
    EXPECT_EQ(menus.CheckedLineThickness(), 3);
    line.SetLineThickness(12); // matches no item: the check stays
    menus.Prepare(line);
    EXPECT_TRUE(menus.LineThicknessMenu()->IsChecked(2668));
}

TEST_F(ViewerObjectsTest, PickingAThicknessSetsItAndMarksTheDocument)
{
    Line* line = AddLine(100, 100, {0, 0}, {100, 50});
    // Adding the line may count as a change, so the saved state is set here to make the later
    // check depend on the command only.
    host.MarkSaved();
    wxMenu* menu = RightPress(At(150, 125));
    ASSERT_EQ(menu, view->GetContextMenus().LineMenu());
    // Command sends just the menu event, so the check mark has to be set beforehand.
    view->GetContextMenus().LineThicknessMenu()->Check(2670, true); // as the toolkit does
    Command(2670);
    EXPECT_EQ(line->GetLineThickness(), 5);
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerObjectsTest, FormatShapeCopiesBackOnOkOnly)
{
    auto made = std::make_unique<Shape>(Shapes::Ellipse, 200, 100);
    made->SetFillColour(wxColour(10, 20, 30), 40);
    // A style other than the one the dialog shows, so that copying back on OK can be seen: 102
    // survives the cancel and becomes 100 after OK.
    made->SetBorderStyle(102);
    Shape* shape = Add(std::move(made), 100, 100, 200, 100);
    host.MarkSaved();
    RightPress(CentreOf(*shape));
    ModalAnswerer answers;
    // Answers are used in order: the first dialog is cancelled, the second accepted.
    answers.ThenReturn(wxID_CANCEL).ThenReturn(wxID_OK);
    Command(IdShapeFormat);
    EXPECT_EQ(shape->GetTransparency(), 40);
    EXPECT_TRUE(document->IsSaved());
    Command(IdShapeFormat);
    EXPECT_EQ(shape->GetTransparency(), 40) << "the fill was not changed";
    EXPECT_EQ(shape->GetFillColour(), wxColour(10, 20, 30));
    EXPECT_EQ(shape->GetBorderStyle(), 100); // shown as "Solid"
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);
    EXPECT_EQ(host.checkpoints, 0);
}

// The dialog shows the fill as the shape shows it, and OK without a new colour leaves the fill
// as it was; a colour chosen fills the shape opaquely.
TEST_F(ViewerObjectsTest, FormatShapeShowsTheFillAsItIsAndKeepsItUnlessAColourIsChosen)
{
    struct Case
    {
        const char* what;
        wxColour fill;
        int transparency;
        bool shownAsNone;
    };
    // Transparency runs from 0, invisible, to 255, opaque. White counts as no fill even at 255,
    // and any colour does at 0.
    const Case cases[] = {
        {"a new shape, outline only", wxColour(255, 255, 255), 0, true},
        {"opaque white, drawn without fill", wxColour(255, 255, 255), 255, true},
        {"a colour of alpha 0", wxColour(200, 0, 0), 0, true},
        {"half transparent", wxColour(10, 20, 30), 128, false},
        {"opaque red", wxColour(255, 0, 0), 255, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto made = std::make_unique<Shape>(Shapes::Rectangle, 200, 100);
        made->SetFillColour(c.fill, c.transparency);
        Shape* shape = Add(std::move(made), 100, 100, 200, 100);
        RightPress(CentreOf(*shape));
        ModalAnswerer answers;
        wxString fillText;
        // Runs while the dialog is open, because its windows can only be searched then; the text
        // is kept for the check after the command returns.
        answers.Then(
            [&](wxDialog* dialog)
            {
                fillText =
                    static_cast<FormatDialog*>(dialog)->FindWindowByLabel(FormatDialog::NoFillText)
                        ? FormatDialog::NoFillText
                        : FormatDialog::FillText;
                return wxID_OK;
            });
        Command(IdShapeFormat);
        EXPECT_EQ(fillText, c.shownAsNone ? FormatDialog::NoFillText : FormatDialog::FillText);
        // Accepting "no fill" must not wipe the stored colour: the third case keeps (200, 0, 0)
        // with transparency 0.
        EXPECT_EQ(shape->GetFillColour(), c.fill);
        EXPECT_EQ(shape->GetTransparency(), c.transparency);

        answers.Then(
            [](wxDialog* dialog)
            {
                // A colour chosen for the fill, as the colour dialog leaves it in the picker.
                ColourPickerCtrl* fill = nullptr;
                // A std::function, because the lambda has to call itself by name to reach pickers
                // nested in panels.
                std::function<void(wxWindow*)> find = [&](wxWindow* window)
                {
                    for (wxWindow* child : window->GetChildren())
                    {
                        if (auto* picker = dynamic_cast<ColourPickerCtrl*>(child))
                            fill = picker; // the fill picker comes after the border's
                        find(child);
                    }
                };
                find(dialog);
                if (fill)
                    fill->SetColour(wxColour(0, 0, 255));
                return wxID_OK;
            });
        Command(IdShapeFormat);
        EXPECT_EQ(shape->GetFillColour(), wxColour(0, 0, 255));
        EXPECT_EQ(shape->GetTransparency(), 255);
        // The next round puts its shape at the same place, so this one must go first or the right
        // press could meet both.
        document->RemoveQuestion(shape);
        document->SetLayout();
    }
}

TEST_F(ViewerObjectsTest, PictureResizeStartsFromItsSourceAndRotationTurnsIt)
{
    wxImage source(100, 80);
    source.SetRGB(wxRect(0, 0, 100, 80), 40, 90, 160);
    auto made = std::make_unique<Image>(source);
    Image* picture = Add(std::move(made), 100, 100, 100, 80);
    picture->Rescale(wxSize(100, 80));
    document->SetLayout();
    Click(CentreOf(*picture));
    // The grip on the right edge: pulling it 60 to the right widens the picture from 100 to 160
    // and leaves the height at 80.
    const wxPoint right = CellOf(*picture)->GetResizePoints()[5];
    Hover(right);
    Press(right);
    Drag(right);
    EXPECT_TRUE(view->GetDragFlags().resizingPicture);
    Drag(right + wxPoint(60, 0));
    Release(right + wxPoint(60, 0));
    EXPECT_EQ(picture->GetSize(), wxSize(160, 80));
    EXPECT_EQ(picture->GetScaledWidth(), 160);
    EXPECT_EQ(host.checkpoints, 1);

    Hover(At(1, 1));
    Click(CentreOf(*picture));
    view->SetObjectRotation(30);
    // An angle of -1 ends the preview and keeps the last angle, so the two calls together add one
    // checkpoint.
    view->SetObjectRotation(-1);
    EXPECT_EQ(picture->GetRotationAngle(), 30);
    EXPECT_EQ(host.checkpoints, 2);
    EXPECT_FALSE(view->IsRotationPreviewOn());
}

TEST_F(ViewerObjectsTest, PrintUnderlayLeavesThePageWhereTheViewPutsIt)
{
    AddLine(100, 100, {0, 0}, {100, 50});
    Click(At(150, 125)); // places the page
    // Read after the click, since the page has no settled place before it.
    const wxPoint before(document->GetPage(1)->GetX(), document->GetPage(1)->GetY());
    wxBitmap bitmap(900, 1100);
    wxMemoryDC dc(bitmap);
    EXPECT_TRUE(view->DrawUnderlay(dc, 1, 100));
    // The document has a single page, so page 2 is refused.
    EXPECT_FALSE(view->DrawUnderlay(dc, 2, 100));
    EXPECT_EQ(wxPoint(document->GetPage(1)->GetX(), document->GetPage(1)->GetY()), before);
}

// A blue picture turned by 45 degrees over a red rectangle: the corners of the picture's printed
// box show what the printout draws beneath it.
TEST_F(ViewerObjectsTest, PrintedPicturesLieOverThePageAsTheViewDrawsItWhileTheViewLives)
{
    auto rectangle = std::make_unique<Shape>(Shapes::Rectangle, 300, 300);
    rectangle->SetFillColour(wxColour(255, 0, 0), 255);
    Add(std::move(rectangle), 50, 50, 300, 300);
    wxImage blue(100, 100);
    blue.SetRGB(wxRect(0, 0, 100, 100), 0, 0, 255);
    auto picture = std::make_unique<Image>(blue);
    picture->SetImageRotation(45);
    Add(std::move(picture), 150, 150, 100, 100);
    const wxPoint centre(200, 200);
    // Turned by 45 degrees, the 100 wide picture reaches about 70.7 from its centre along each
    // axis. The offset (60, 60) is within that box, but 60 + 60 exceeds 70.7, so it lies outside
    // the picture itself. The point (140, 140) is still on the red rectangle.
    const wxPoint corner = centre - wxPoint(60, 60); // inside the turned box, off the picture

    const auto print = [&](PageUnderlay underlay)
    {
        PrintSheet sheet(*document, document->GetWidth(), document->GetHeight(),
                         std::move(underlay));
        EXPECT_TRUE(sheet.printout.OnPrintPage(1));
        return sheet.canvas.Pixels();
    };
    const wxImage withView = print(view->PrintUnderlay());
    EXPECT_TRUE(IsBlue(withView, centre.x, centre.y));
    EXPECT_TRUE(IsRed(withView, corner.x, corner.y));
    const wxImage without = print(PageUnderlay());
    EXPECT_TRUE(IsBlue(without, centre.x, centre.y));
    // Without an underlay the box is filled with white, which hides the red rectangle even where
    // the picture does not reach.
    EXPECT_TRUE(IsWhite(without, corner.x, corner.y));

    // A printout that outlives its view prints the picture on white.
    auto* gone = new Viewer(frame, host);
    gone->SetDocument(document.get());
    // Taken while the view exists and called after it is destroyed, so the underlay has to notice
    // that its view is gone.
    PageUnderlay goneUnderlay = gone->PrintUnderlay();
    gone->Destroy();
    const wxImage afterwards = print(std::move(goneUnderlay));
    EXPECT_TRUE(IsBlue(afterwards, centre.x, centre.y));
    EXPECT_TRUE(IsWhite(afterwards, corner.x, corner.y));
}

} // namespace
} // namespace vellomy::test
