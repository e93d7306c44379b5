// Save as Picture from the real main window, its file dialog answered by hand: a name typed in the
// name field and Enter save the picture, as Save does.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/FileDialogHand.h"
#include "support/TestData.h"
#include "view/ViewCommandIds.h"

#include <wx/image.h>

namespace vellomy
{
namespace
{

class SaveAsPictureByHandTest : public test::MainFrameFixture
{
protected:
    test::TempFolder folder;
};

TEST_F(SaveAsPictureByHandTest, EnterInTheNameFieldSaves)
{
    ASSERT_TRUE(frame->OpenFile(
        FilePath::FromText(wxString(test::TestDataDir()) + "/wordsearch/single-column.puz")));
    test::WaitUntilPlaced(*frame);
    ASSERT_EQ(Doc().GetQuestions().size(), 1u);
    Question* puzzle = Doc().GetQuestions().front();
    const wxPoint middle =
        At(puzzle->GetX() + puzzle->GetWidth() / 2, puzzle->GetY() + puzzle->GetHeight() / 2);
    Mouse(wxEVT_LEFT_DOWN, middle, true);
    Mouse(wxEVT_LEFT_UP, middle, false);

    const wxString path = folder.File("by-hand.png");
    test::FileDialogHand hand(path);
    wxCommandEvent command(wxEVT_MENU, IdSaveAsPicture);
    command.SetEventObject(&View());
    View().ProcessWindowEvent(command);

    EXPECT_TRUE(hand.Entered()) << "the dialog did not wait for the keys";
    EXPECT_FALSE(hand.StillOpen()) << "Enter did not end the dialog";
    ASSERT_TRUE(wxFileExists(path));
    wxImage saved;
    EXPECT_TRUE(saved.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(saved.GetWidth(), puzzle->GetWidth() + 10);
}

} // namespace
} // namespace vellomy
