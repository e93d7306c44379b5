// The print preview on the real desktop: the window manager stacks the windows, the pointer goes
// through the X server, and the stacking order is read from the server.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"
#include "support/XScreen.h"

#include <wx/prntbase.h>

namespace vellomy
{
namespace
{

using test::XScreen;

class PrintPreviewByHandTest : public test::MainFrameFixture
{
protected:
    wxPreviewFrame* OpenPreview()
    {
        Command(cmd::PrintPreview);
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<wxPreviewFrame*>(window);
                found && !found->IsBeingDeleted())
                return found;
        return nullptr;
    }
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

} // namespace
} // namespace vellomy
