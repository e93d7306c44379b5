// Turning the sheet and paging in the real main window: the status bar's page buttons are
// clicked and objects dragged through the X server, Page Setup is answered as the user answers
// it, and every check reads the document and the saved file opened again.
#include "MainFrameFixture.h"
#include "support/HandDriver.h"

#include "app/PageMarginDialog.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace vellomy
{
namespace
{

/// Where an object lies and on which page.
using Placed = std::tuple<int, int, int>; // x, y, page

class TurnedSheetByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        test::ShowAndWait(*frame);
    }

    /// A copy of the fixture `name`, open in the window.
    void OpenCopy(const wxString& name)
    {
        path = folder.File(name);
        ASSERT_TRUE(wxCopyFile(test::AppData(name), path));
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(path)));
    }

    /// Page Setup turned to `orientation` (1 portrait, 2 landscape), confirmed with OK.
    void Turn(int orientation)
    {
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [orientation](wxDialog* d)
            {
                auto* dialog = static_cast<PageMarginDialog*>(d);
                (orientation == PageMarginDialog::Landscape ? dialog->GetLandscapeButton()
                                                            : dialog->GetPortraitButton())
                    ->SetValue(true);
                test::Click(dialog->FindWindow(PageMarginDialog::OkId));
            }));
        Command(cmd::PageSetup);
        ASSERT_EQ(Doc().GetPrintOrientation(), orientation);
    }

    /// The status bar's Next Page button clicked by hand.
    void NextPageByHand()
    {
        wxWindow& next = *Status().GetNextButton();
        const int shown = View().GetActivePageNumber();
        test::HandDriver hand(next);
        hand.Click(wxPoint(next.GetClientSize().x / 2, next.GetClientSize().y / 2),
                   [&] { return View().GetActivePageNumber() == shown + 1; });
    }

    /// Every object's place and page, in order of place.
    std::vector<Placed> Objects() const
    {
        std::vector<Placed> placed;
        for (const Question* object : Doc().GetQuestions())
            placed.emplace_back(object->GetX(), object->GetY(), object->GetPageOn());
        std::sort(placed.begin(), placed.end());
        return placed;
    }

    /// Saves, and every object's place and page when the window opens the file again.
    std::vector<Placed> SavedObjects()
    {
        Command(cmd::Save);
        EXPECT_TRUE(Doc().IsSaved());
        frame->CloseCurrentFile();
        if (!frame->OpenFile(FilePath::FromText(path)))
            return {};
        return Objects();
    }

    test::TempFolder folder;
    wxString path;
};

// A rectangle at y = 900 on each of three pages: Landscape left them below the sheet, and paging
// carried all three along to the page shown; Undo could not bring them back.
TEST_F(TurnedSheetByHandTest, TurningTheSheetAndPagingSendsNoObjectToAnotherPage)
{
    OpenCopy("three-pages-low-rectangles.puz");
    const std::vector<Placed> asOpened = {{100, 900, 1}, {100, 900, 2}, {100, 900, 3}};
    ASSERT_EQ(Objects(), asOpened);
    const int history = Doc().GetHistoryIndex();

    Turn(PageMarginDialog::Landscape);
    NextPageByHand();
    NextPageByHand();
    EXPECT_EQ(Objects(), asOpened);
    Turn(PageMarginDialog::Portrait);
    EXPECT_EQ(Doc().GetHistoryIndex(), history) << "paging made a step of its own";
    EXPECT_EQ(SavedObjects(), asOpened);

    // Opened turned, the rectangles rest below the sheet on their pages too.
    Turn(PageMarginDialog::Landscape);
    EXPECT_EQ(SavedObjects(), asOpened);
    NextPageByHand();
    NextPageByHand();
    EXPECT_EQ(Objects(), asOpened);
}

// An object the user drags off the sheet still goes along to the page shown next, as a step of
// Undo of its own; the one the turn left below the sheet stays.
TEST_F(TurnedSheetByHandTest, AnObjectDraggedOffTheSheetGoesAlongAsOneStepOfUndo)
{
    OpenCopy("three-pages-turned-rectangles.puz");
    Command(cmd::ZoomOut);
    Command(cmd::ZoomOut); // the whole sheet in view, with what lies below it
    ASSERT_EQ(View().GetZoom(), 0.5);

    // The rectangle in the sheet of page 1 goes wholly left of it.
    test::HandDriver hand(View());
    const wxPoint grab = Client(500, 330);
    ASSERT_TRUE(wxRect(View().GetClientSize()).Contains(grab));
    hand.Drag(grab, grab - wxPoint(350, 0));
    const int x = std::get<0>(Objects().front());
    ASSERT_LT(x + 200, 0) << "the rectangle is not wholly left of the sheet";
    const std::vector<Placed> dragged = {{x, 300, 1}, {100, 900, 1}, {100, 900, 2}, {100, 900, 3}};
    ASSERT_EQ(Objects(), dragged);
    const int history = Doc().GetHistoryIndex();

    NextPageByHand();
    const std::vector<Placed> carried = {{x, 300, 2}, {100, 900, 1}, {100, 900, 2}, {100, 900, 3}};
    EXPECT_EQ(Objects(), carried);
    EXPECT_EQ(Doc().GetHistoryIndex(), history + 1);
    EXPECT_FALSE(Doc().IsSaved());

    Command(cmd::Undo);
    EXPECT_EQ(View().GetActivePageNumber(), 2);
    EXPECT_EQ(Objects(), dragged);
    Command(cmd::Redo);
    EXPECT_EQ(Objects(), carried);
    Command(cmd::Undo);
    EXPECT_EQ(SavedObjects(), dragged);
}

} // namespace
} // namespace vellomy
