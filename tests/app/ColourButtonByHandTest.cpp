// The toolbar's text colour button on the real main window: the pointer goes through the X server
// while a window manager runs, and the toolkit lays the toolbar out as on a desktop.
#include "MainFrameFixture.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"

#include "view/colourpicker.h"

namespace vellomy
{
namespace
{

class ColourButtonByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // Wide enough that the toolbar's last control stands on the row, not in its overflow.
        frame->SetSize(1260, 758);
        test::ShowAndWait(*frame);
        NewEmptyDocument();
    }

    /// Picks a colour as the user does: a click on the button, then one on the pop-up's square.
    void PickByHand(const wxPoint& square)
    {
        wxColourPicker* picker = frame->GetTextColourPicker();
        test::HandDriver(*picker).Click(wxPoint(picker->GetSize().x / 2, picker->GetSize().y / 2));
        ASSERT_TRUE(test::WaitFor([&] { return picker->GetPopupPanel()->IsShown(); }, 2000, 10));
        test::HandDriver(*picker->GetPopupPanel()).Click(square);
    }
};

// The button's picture was made for the whole window less 10 pixels, but this toolkit's button
// puts more than that around it: each new colour made the button ask for more room, and the
// toolbar row, with the page view below it, grew and moved down.
TEST_F(ColourButtonByHandTest, PickingAColourKeepsTheButtonAndTheRowsInPlace)
{
    wxColourPicker* picker = frame->GetTextColourPicker();
    const wxSize button = picker->GetSize();
    const wxRect toolbar = frame->GetMainToolBar()->GetScreenRect();
    const wxPoint view = View().GetScreenPosition();
    ASSERT_EQ(picker->GetBestSize(), button) << "the toolbar has not laid the button out yet";

    for (int entry : {16, 13}) // red, blue
    {
        const wxColour colour = wxColourPanel::GetColourTable()[entry].colour;
        const int column = entry % wxColourPanel::kColumns;
        const int row = entry / wxColourPanel::kColumns;
        PickByHand(wxPoint(12 + 18 * column, 12 + 18 * row)); // the middle of its square
        ASSERT_TRUE(test::WaitFor([&] { return picker->GetColour() == colour; }, 2000, 10));
        EXPECT_EQ(picker->GetBestSize(), button) << "the button asks for more room";
        // Once the button has the room it asks for, the toolkit has laid the row out again.
        ASSERT_TRUE(
            test::WaitFor([&] { return picker->GetSize() == picker->GetBestSize(); }, 2000, 10));
        EXPECT_EQ(picker->GetSize(), button);
        EXPECT_EQ(frame->GetMainToolBar()->GetScreenRect(), toolbar);
        EXPECT_EQ(View().GetScreenPosition(), view);
    }
}

} // namespace
} // namespace vellomy
