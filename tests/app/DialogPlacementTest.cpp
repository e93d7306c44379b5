// Where the dialogs open under a window manager: each where it is meant to be, from the first time
// on. The place is read once the window manager has framed and placed the dialog.
#include "MainFrameFixture.h"
#include "support/Desktop.h"

#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "support/MessageBoxHand.h"
#include "support/TimeLimit.h"
#include "support/UnusualPaths.h"
#include "view/ViewCommandIds.h"

#include <wx/display.h>

#include <cstdlib>
#include <functional>

namespace vellomy
{
namespace
{

using namespace std::chrono_literals;

/// The distance allowed for the window manager's frame around a dialog.
constexpr int FrameSlack = 30;

class DialogPlacementTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        frame->Hide();
        frame->Maximize(true); // as the program shows it
        test::ShowAndWait(*frame);
    }

    /// Runs `open`, which shows a modal dialog, and answers where the dialog stood on the screen
    /// (its client area) once the window manager had placed it; the dialog is then cancelled.
    wxRect PlaceOfDialog(const std::function<void()>& open)
    {
        wxRect place;
        test::ModalAnswerer answers;
        answers.Then(test::ActInside(
            [&place](wxDialog* dialog)
            {
                test::WaitUntilPlaced(*dialog);
                place = wxRect(dialog->ClientToScreen(wxPoint(0, 0)), dialog->GetClientSize());
                dialog->EndModal(wxID_CANCEL);
            }));
        open();
        return place;
    }

    static void ExpectCentredOn(const wxRect& place, const wxRect& around, const char* what)
    {
        const wxPoint centre = place.GetPosition() + place.GetSize() / 2;
        const wxPoint wanted = around.GetPosition() + around.GetSize() / 2;
        EXPECT_LE(std::abs(centre.x - wanted.x), FrameSlack) << what;
        EXPECT_LE(std::abs(centre.y - wanted.y), FrameSlack) << what;
    }
};

TEST_F(DialogPlacementTest, TheStartWindowOpensInTheMiddleOfTheScreen)
{
    const wxRect screen = wxDisplay(wxDisplay::GetFromWindow(frame)).GetGeometry();
    for (int time = 1; time <= 2; ++time)
    {
        const wxRect place = PlaceOfDialog(
            [this]
            {
                StartPrompt prompt(frame);
                prompt.ShowModal();
            });
        ExpectCentredOn(place, screen, time == 1 ? "first time" : "second time");
    }
}

TEST_F(DialogPlacementTest, AboutPageSetupAndImageSearchOpenOverTheMainWindow)
{
    NewEmptyDocument();
    const wxRect window = frame->GetScreenRect();
    struct Case
    {
        const char* what;
        int command;
    };
    for (const Case& c : {Case{"About", cmd::About}, Case{"Page Setup", cmd::PageSetup},
                          Case{"Image Search", cmd::InternetImage}})
        for (int time = 1; time <= 2; ++time)
        {
            SCOPED_TRACE(time);
            ExpectCentredOn(PlaceOfDialog([&] { Command(c.command); }), window, c.what);
        }
}

TEST_F(DialogPlacementTest, TheRotateDialogOpensNearTheViewsBottomLeftFromTheFirstTime)
{
    NewEmptyDocument();
    Command(cmd::Rectangle);
    DragOnPage(wxPoint(100, 100), wxPoint(300, 200));
    const int height = View().GetClientSize().y;
    for (int time = 1; time <= 2; ++time)
    {
        SCOPED_TRACE(time);
        // Each rotation ends with nothing selected.
        Mouse(wxEVT_LEFT_DOWN, At(200, 150), true);
        Mouse(wxEVT_LEFT_UP, At(200, 150), false);
        ASSERT_NE(View().GetSelectedObject(), nullptr);
        const wxRect place = PlaceOfDialog(
            [this]
            {
                wxCommandEvent event(wxEVT_MENU, IdRotate);
                View().GetEventHandler()->ProcessEvent(event);
            });
        // The dialog's frame stands at (100, H - 100) on the screen.
        EXPECT_LE(std::abs(place.x - 100), FrameSlack);
        EXPECT_LE(std::abs(place.y - (height - 100)), FrameSlack);
    }
}

// As "Invalid file format" does: on the window, not where the window manager finds room.
TEST_F(DialogPlacementTest, TheMessagesOfFilesThatCannotBeOpenedOpenOverTheMainWindow)
{
    const test::UnusualPaths unusual(".png");
    const wxString pipe = unusual.Get("a named pipe").path;
    struct Case
    {
        const char* what;
        int command;
        wxString path;
    };
    const Case cases[] = {
        {"Open, a file that is no document", cmd::Open, test::AppData("not-kvd.puz")},
        {"Open, a pipe", cmd::Open, pipe},
        {"Insert Image, a pipe", cmd::InsertImage, pipe},
    };
    for (const Case& c : cases)
    {
        if (c.command == cmd::InsertImage)
            NewEmptyDocument();
        const wxRect window = frame->GetScreenRect();
        const test::TimeLimit limit(c.what, 30s);
        test::FileAnswers files;
        files.ThenChoose(c.path);
        test::MessageBoxHand hand;
        Command(c.command);
        ASSERT_EQ(hand.Places().size(), 1u) << c.what;
        ExpectCentredOn(hand.Places()[0], window, c.what);
    }
}

// At start the window has just been shown, and the window manager is still placing it, when
// the message about the file comes.
TEST_F(DialogPlacementTest, TheMessageAboutADocumentGivenAtStartOpensOverTheMainWindow)
{
    const test::UnusualPaths unusual(".puz");
    struct Case
    {
        const char* what;
        wxString path;
    };
    const Case cases[] = {{"a pipe", unusual.Get("a named pipe").path},
                          {"a missing file", test::AppData("missing.puz")},
                          {"a file that is no document", test::AppData("not-kvd.puz")}};
    for (const Case& c : cases)
    {
        // a new window, never shown yet, as the program makes it
        frameRef->Destroy();
        wxTheApp->ProcessIdle();
        frame = new MainFrame(Product::Title(), wxPoint(5, 5), wxSize(1024, 758));
        frameRef = frame;
        test::MessageBoxHand hand;
        {
            const test::TimeLimit limit(c.what, 30s);
            Tollamy::Start(*frame, FilePath::FromText(c.path));
        }
        ASSERT_EQ(hand.Places().size(), 1u) << c.what;
        test::WaitUntilPlaced(*frame);
        ExpectCentredOn(hand.Places()[0], frame->GetScreenRect(), c.what);
    }
}

} // namespace
} // namespace vellomy
