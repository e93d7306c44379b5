// Save as Picture from the real main window, its file dialog answered by hand: a name typed in the
// name field and Enter save the picture, as Save does.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/TestData.h"
#include "view/ViewCommandIds.h"

#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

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
    ASSERT_TRUE(frame->OpenFile(wxString(test::TestDataDir()) + "/wordsearch/single-column.puz"));
    test::WaitUntilPlaced(*frame);
    ASSERT_EQ(Doc().GetQuestions().size(), 1u);
    Question* puzzle = Doc().GetQuestions().front();
    const wxPoint middle =
        At(puzzle->GetX() + puzzle->GetWidth() / 2, puzzle->GetY() + puzzle->GetHeight() / 2);
    Mouse(wxEVT_LEFT_DOWN, middle, true);
    Mouse(wxEVT_LEFT_UP, middle, false);

    const wxString path = folder.File("by-hand.png");
    wxWeakRef<wxDialog> shown;
    test::ModalAnswerer answers;
    // GTK's file dialog passes the hook twice; both let it show.
    answers
        .Then(
            [&shown](wxDialog* dialog)
            {
                shown = dialog;
                return static_cast<int>(wxID_NONE);
            })
        .ThenReturn(wxID_NONE);
    // The keys come from the dialog's own loop, a moment apart, as a person types.
    wxUIActionSimulator keys;
    int tick = 0;
    bool stillOpen = false;
    wxTimer hand;
    hand.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  ++tick;
                  if (tick == 20)
                  {
                      keys.Char('a', wxMOD_CONTROL);
                      keys.Text(path.utf8_str());
                  }
                  else if (tick == 35)
                      keys.Char(WXK_RETURN);
                  else if (tick == 100 && shown)
                  {
                      stillOpen = true;
                      shown->EndModal(wxID_CANCEL);
                  }
              });
    hand.Start(50);
    wxCommandEvent command(wxEVT_MENU, IdSaveAsPicture);
    command.SetEventObject(&View());
    View().ProcessWindowEvent(command);
    hand.Stop();

    EXPECT_GE(tick, 35) << "the dialog did not wait for the keys";
    EXPECT_FALSE(stillOpen) << "Enter did not end the dialog";
    ASSERT_TRUE(wxFileExists(path));
    wxImage saved;
    EXPECT_TRUE(saved.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(saved.GetWidth(), puzzle->GetWidth() + 10);
}

} // namespace
} // namespace vellomy
