// The print preview on the real desktop: the window manager stacks the windows, the pointer goes
// through the X server, and the stacking order is read from the server.
#include "MainFrameFixture.h"
#include "ScreenFit.h"
#include "ToolBarHand.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"
#include "support/XKeyboard.h"
#include "support/XScreen.h"

#include <wx/prntbase.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

using test::XScreen;

class PrintPreviewByHandTest : public test::MainFrameFixture
{
};

// The preview keeps the main window disabled until it closes. A click on the main window raised
// that window over the preview, which stayed open out of sight: the program looked frozen.
TEST_F(PrintPreviewByHandTest, AClickOnTheMainWindowLeavesThePreviewOnTop)
{
    test::ShowAndWait(*frame);
    NewEmptyDocument();
    wxPreviewFrame* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    test::WaitUntilPlaced(*preview);

    XScreen screen;
    const XScreen::Id main = XScreen::WindowOf(frame);
    const XScreen::Id shown = XScreen::WindowOf(preview);
    ASSERT_TRUE(test::WaitFor([&] { return screen.IsAbove(shown, main); }, 2000, 10))
        << "the preview did not open above the main window";

    // A point of the main window that the preview (with its frame) leaves uncovered.
    const wxRect covered = screen.Frame(shown).Inflate(20);
    wxPoint spot;
    for (int y = 10; y < frame->GetClientSize().y && spot == wxPoint(); y += 20)
        for (int x = 10; x < frame->GetClientSize().x; x += 20)
            if (!covered.Contains(frame->ClientToScreen(wxPoint(x, y))))
            {
                spot = wxPoint(x, y);
                break;
            }
    ASSERT_NE(spot, wxPoint()) << "the preview covers the whole main window";

    test::HandDriver hand(*frame);
    // The disabled main window gets no events; the manager focuses the clicked window and
    // restacks in the same step.
    hand.Click(spot, [&] { return screen.ActiveWindow() != shown; });
    EXPECT_TRUE(screen.IsAbove(shown, main)) << "the main window hides the open preview";
    EXPECT_TRUE(preview->IsShown());

    preview->Close();
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(frame->IsEnabled());
}

// Print Preview from its tool, three times over a document of two pages, as the program shows its
// window: the preview opened without the keyboard, so that Escape did nothing until a click into
// it, and from the second time on it stood at the top left of the screen. Each time it stands
// 950 x 730 in the middle of the screen, as the window manager shows it, with the keyboard.
TEST_F(PrintPreviewByHandTest, EveryOpeningIsCentredAndHasTheKeyboardSoEscapeClosesIt)
{
    frame->Hide();
    frame->Maximize(true);
    test::ShowAndWait(*frame);
    NewEmptyDocument();
    Command(cmd::AddPage);
    ASSERT_EQ(Doc().GetNumPages(), 2);

    test::ScreenFit fit;
    const wxRect screen = fit.Screen().WorkArea();
    const wxPoint middle = screen.GetPosition() + screen.GetSize() / 2;
    test::ToolBarHand tools(*frame);
    for (int time = 1; time <= 3; ++time)
    {
        SCOPED_TRACE(time);
        wxWeakRef<wxPreviewFrame> preview;
        tools.ClickTool(cmd::PrintPreview, [&] { return (preview = FindPreview()) != nullptr; });
        ASSERT_TRUE(preview) << "the tool opened no preview";
        EXPECT_TRUE(test::XServerSendsKeysTo(*preview));

        const wxRect place = fit.WaitForPlace(preview);
        ASSERT_FALSE(place.IsEmpty()) << "the window manager did not place the preview";
        EXPECT_EQ(place.GetSize(), wxSize(950, 730));
        const wxPoint centre = place.GetPosition() + place.GetSize() / 2;
        EXPECT_LE(std::abs(centre.x - middle.x), 1) << centre.x << " for " << middle.x;
        EXPECT_LE(std::abs(centre.y - middle.y), 1) << centre.y << " for " << middle.y;

        test::HandDriver(*preview).Key(WXK_ESCAPE, wxMOD_NONE, [&] { return !preview; });
        if (preview)
        {
            ADD_FAILURE() << "Escape left the preview open";
            preview->Close(true);
            test::WaitFor([&] { return !preview; });
        }
        EXPECT_TRUE(frame->IsEnabled());
    }
}

// The preview opened with the keyboard on its Print button: the page keys did nothing and Return
// opened the print dialog, until Shift+Tab took the keyboard to the page. At every opening the
// page has it: Ctrl+Page Down turns to the next page, Ctrl+End to the last and Ctrl+Home to the
// first at once, and Return there opens no print dialog.
TEST_F(PrintPreviewByHandTest, EveryOpeningGivesThePageTheKeyboard)
{
    frame->Hide();
    frame->Maximize(true);
    test::ShowAndWait(*frame);
    NewEmptyDocument();
    Command(cmd::AddPage);
    Command(cmd::AddPage);
    ASSERT_EQ(Doc().GetNumPages(), 3);

    test::ToolBarHand tools(*frame);
    test::ModalAnswerer noDialog; // a print dialog that opens fails the test
    for (int time = 1; time <= 2; ++time)
    {
        SCOPED_TRACE(time);
        wxWeakRef<wxPreviewFrame> preview;
        tools.ClickTool(cmd::PrintPreview, [&] { return (preview = FindPreview()) != nullptr; });
        ASSERT_TRUE(preview) << "the tool opened no preview";
        ASSERT_TRUE(test::XServerSendsKeysTo(*preview));
        const wxPrintPreviewBase& pages = *preview->GetControlBar()->GetPrintPreview();
        test::HandDriver hand(*preview);
        hand.Key(WXK_PAGEDOWN, wxMOD_CONTROL, [&] { return pages.GetCurrentPage() == 2; });
        hand.Key(WXK_RETURN);
        hand.Key(WXK_END, wxMOD_CONTROL, [&] { return pages.GetCurrentPage() == 3; });
        hand.Key(WXK_HOME, wxMOD_CONTROL, [&] { return pages.GetCurrentPage() == 1; });
        EXPECT_TRUE(noDialog.Seen().empty()) << "Return opened a dialog";
        preview->Close(true);
        test::WaitFor([&] { return !preview; });
    }
}

} // namespace
} // namespace vellomy
