/*
 * Checks a colour button with a drop-down grid, from its parts to the whole. The first tests
 * compare the button's picture pixel by pixel, and the next ones call the pop-up's table, hit test
 * and key movement directly, without opening a window. The last group puts a real picker in a
 * frame, opens the pop-up with a made-up click, and chooses with mouse releases or keys. The frame
 * notes the picker's colour at each change event, so the tests see both how many were sent and
 * whether the new colour was stored first.
 */
#include "view/colourpicker.h"
#include "SharedDialogFixture.h"
#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <vector>

using vellomy::wxColourPanel;
using vellomy::wxColourPicker;
using vellomy::wxColourPickerEvent2;
using vellomy::test::ModalAnswerer;

namespace
{

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Rebuilt from the three channels alone, which makes it opaque like the colours At returns; an
// alpha in the theme's colour would otherwise make equal pixels compare as different.
wxColour System(wxSystemColour which)
{
    const wxColour c = wxSystemSettings::GetColour(which);
    return wxColour(c.Red(), c.Green(), c.Blue());
}

// ---------------------------------------------------------------------------------------------
// The button picture

TEST(ColourPickerBitmapTest, FiftyByTwentyFourButtonLayout)
{
    const wxImage image = wxColourPicker::CreateColourImage(wxColour(0, 128, 255), {50, 24}, true);
    // The picture is ten pixels smaller than the button each way: 50 by 24 gives 40 by 14.
    ASSERT_EQ(image.GetSize(), wxSize(40, 14));
    ASSERT_TRUE(image.HasMask());
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 40; ++x)
        {
            wxColour expected; // invalid: masked, the button face shows
            // From left to right: a swatch in columns 0 to 27 with a black frame one pixel wide, a
            // two-column separator at 31 and 32, and an arrow pointing down in rows 5 to 7, which
            // are five, three and one pixels wide. Whatever is left must be masked.
            if (x <= 27)
                expected =
                    (x == 0 || x == 27 || y == 0 || y == 13) ? *wxBLACK : wxColour(0, 128, 255);
            else if (x == 31)
                expected = System(wxSYS_COLOUR_BTNSHADOW);
            else if (x == 32)
                expected = System(wxSYS_COLOUR_BTNHIGHLIGHT);
            else if ((y == 5 && x >= 34 && x <= 38) || (y == 6 && x >= 35 && x <= 37) ||
                     (y == 7 && x == 36))
                expected = *wxBLACK;
            if (expected.IsOk())
            {
                EXPECT_EQ(At(image, x, y), expected) << x << "," << y;
                EXPECT_FALSE(image.IsTransparent(x, y)) << x << "," << y;
            }
            else
            {
                EXPECT_TRUE(image.IsTransparent(x, y)) << x << "," << y;
            }
        }
    EXPECT_EQ(wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()),
              wxColour(255, 0, 255));
}

TEST(ColourPickerBitmapTest, DisabledPictureHasNoSwatchAndAGreyArrow)
{
    const wxImage image = wxColourPicker::CreateColourImage(wxColour(0, 128, 255), {50, 24}, false);
    EXPECT_TRUE(image.IsTransparent(5, 5));  // no swatch
    EXPECT_TRUE(image.IsTransparent(0, 0));  // nor its frame
    EXPECT_TRUE(image.IsTransparent(32, 3)); // no highlight column
    // Of the separator's two columns the shadow one stays when the button is disabled; just the
    // highlight beside it goes.
    EXPECT_EQ(At(image, 31, 3), System(wxSYS_COLOUR_BTNSHADOW));
    // The left end of the arrow's widest row and, on the next line, its tip.
    EXPECT_EQ(At(image, 34, 5), System(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(At(image, 36, 7), System(wxSYS_COLOUR_GRAYTEXT));
}

TEST(ColourPickerBitmapTest, MagentaSwatchIsNotMaskedOut)
{
    const wxImage image = wxColourPicker::CreateColourImage(wxColour(255, 0, 255), {50, 24}, true);
    // Magenta is the usual mask colour, so a magenta swatch would turn transparent along with the
    // background. For this colour the picture has to take another mask, here a light grey.
    EXPECT_EQ(wxColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()),
              wxColour(192, 192, 192));
    EXPECT_FALSE(image.IsTransparent(5, 5));
    EXPECT_EQ(At(image, 5, 5), wxColour(255, 0, 255));
    // Column 29 lies in the gap between the swatch and the separator; the background must still be
    // see-through with the other mask.
    EXPECT_TRUE(image.IsTransparent(29, 5));
}

TEST(ColourPickerBitmapTest, NarrowButtonsLoseSwatchSeparatorAndArrow)
{
    struct Case
    {
        int width;
        bool swatch, separator, arrow;
    };
    // The cases stand on both sides of each limit: the swatch needs a width of 23, the separator
    // 19 and the arrow 16. Parts are given up in that order as the button narrows, the arrow last.
    const Case cases[] = {
        {23, true, true, true},   {22, false, true, true},  {19, false, true, true},
        {18, false, false, true}, {16, false, false, true}, {15, false, false, false},
    };
    for (const Case& c : cases)
    {
        const wxImage image = wxColourPicker::CreateColourImage(*wxRED, {c.width, 24}, true);
        int swatch = 0, separator = 0, arrow = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                if (image.IsTransparent(x, y))
                    continue;
                const wxColour pixel = At(image, x, y);
                // Black occurs both in the swatch's frame and in the arrow, which lies in rows 5
                // to 7. Black outside those rows can therefore only be the frame, and visible
                // pixels that are neither red nor black belong to the separator.
                if (pixel == *wxRED || (pixel == *wxBLACK && y != 5 && y != 6 && y != 7))
                    ++swatch;
                else if (pixel == *wxBLACK)
                    ++arrow;
                else
                    ++separator;
            }
        EXPECT_EQ(swatch > 0, c.swatch) << c.width;
        EXPECT_EQ(separator > 0, c.separator) << c.width;
        EXPECT_EQ(arrow > 0, c.arrow) << c.width;
    }
}

TEST(ColourPickerBitmapTest, BitmapCarriesTheMask)
{
    const wxBitmap bitmap = wxColourPicker::CreateColourBitmap(*wxRED, {50, 24}, true);
    EXPECT_EQ(bitmap.GetSize(), wxSize(40, 14));
    EXPECT_NE(bitmap.GetMask(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The colour table and the pop-up's hit test

TEST(ColourPanelTest, TableHoldsTheFortyColoursRowByRow)
{
    // The table is one flat list of five rows of eight: row 4, column 7 is entry 4 * 8 + 7 = 39,
    // the last.
    const wxColourPanel::ColourTable& table = wxColourPanel::GetColourTable();
    struct Case
    {
        int row, col;
        const char* name;
        wxColour colour;
    };
    const Case cases[] = {
        {0, 0, "Black", wxColour(0, 0, 0)},           {0, 7, "Grey 80%", wxColour(51, 51, 51)},
        {1, 6, "Blue-gray", wxColour(102, 102, 153)}, {2, 7, "Grey 40%", wxColour(152, 153, 153)},
        {3, 0, "Magenta", wxColour(255, 0, 255)},     {4, 1, "Sand", wxColour(255, 205, 153)},
        {4, 7, "White", wxColour(255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(table[c.row * 8 + c.col].name, c.name);
        EXPECT_EQ(table[c.row * 8 + c.col].colour, c.colour) << c.name;
    }
}

TEST(ColourPanelTest, HitTestAtTheDefaultSize)
{
    // The size the pop-up really opens at, as ChoosingAGridColourSetsItAndNotifiesOnce checks; the
    // coordinates below hold for this size.
    const wxSize client(150, 125);
    struct Case
    {
        int x, y;
        const char* name; // "" hits nothing
        bool more;
    };
    // Many of the points lie on either side of an edge. Column 20 is still Black and 21 already
    // Brown; row 92 is in the grid and 93 is not. More Colours reaches from 6 to 143 across and
    // from 96 to 118 down, so 5, 144, 95 and 119 miss it.
    const Case cases[] = {
        {0, 0, "Black", false},  {2, 2, "Black", false},        {20, 3, "Black", false},
        {21, 3, "Brown", false}, {146, 92, "White", false},     {3, 39, "Red", false},
        {147, 50, "", false},    {50, 93, "", false},           {50, 95, "", false},
        {10, -1, "", false},     {6, 96, "More colours", true}, {143, 118, "More colours", true},
        {5, 100, "", false},     {144, 100, "", false},         {50, 119, "", false},
    };
    for (const Case& c : cases)
    {
        // All three results start out wrong: a valid colour, the opposite of the expected flag,
        // and a stale name. A HitTest that left one of them unwritten when nothing is hit would be
        // caught.
        wxColour colour(1, 1, 1);
        bool more = !c.more;
        wxString name = "stale";
        wxColourPanel::HitTest(c.x, c.y, client, colour, more, name);
        EXPECT_EQ(name, c.name) << c.x << "," << c.y;
        EXPECT_EQ(more, c.more) << c.x << "," << c.y;
        // The colour is valid for a grid square only. An empty name means that nothing was hit,
        // and More Colours has a name but no colour of its own.
        EXPECT_EQ(colour.IsOk(), !c.more && *c.name) << c.x << "," << c.y;
    }
}

// The arrows move one square at a time, stop at the grid's edges, and go down from the last row to
// More Colours and up from there to the column they left.
TEST(ColourPanelTest, ArrowsMoveOneSquareAndThroughMoreColours)
{
    const int more = wxColourPanel::MoreCell;
    struct Case
    {
        // `column` is passed by reference and remembers where the marker left the grid, since More
        // Colours itself has no column.
        int from, key, column;
        int to, columnAfter;
    };
    // Cell 35 is row 4, column 3. Down from it reaches More Colours and stores the 3; Up from
    // there gives 4 * 8 + 3 = 35 again. Right from 7 stays at 7 and does not wrap to 8, the start
    // of the next row. A key that is no arrow changes nothing.
    const Case cases[] = {
        {0, WXK_RIGHT, 0, 1, 0},         {0, WXK_DOWN, 0, 8, 0},
        {9, WXK_LEFT, 0, 8, 0},          {9, WXK_UP, 0, 1, 0},
        {0, WXK_LEFT, 0, 0, 0},          {0, WXK_UP, 0, 0, 0},
        {7, WXK_RIGHT, 0, 7, 0},         {8, WXK_LEFT, 0, 8, 0},
        {15, WXK_RIGHT, 0, 15, 0},       {35, WXK_DOWN, 0, more, 3},
        {more, WXK_UP, 3, 35, 3},        {more, WXK_DOWN, 3, more, 3},
        {more, WXK_LEFT, 3, more, 3},    {more, WXK_RIGHT, 3, more, 3},
        {12, WXK_NUMPAD_DOWN, 0, 20, 0}, {12, 'x', 0, 12, 0},
    };
    for (const Case& c : cases)
    {
        int column = c.column;
        EXPECT_EQ(wxColourPanel::CellAfterKey(c.from, c.key, column), c.to)
            << c.from << " " << c.key;
        EXPECT_EQ(column, c.columnAfter) << c.from << " " << c.key;
    }
}

// ---------------------------------------------------------------------------------------------
// The picker's events

class Receiver : public wxFrame
{
public:
    Receiver() : wxFrame(nullptr, wxID_ANY, "toolbar", wxPoint(0, 0), wxSize(400, 300)) {}

    // Must be set before the first event arrives, because the handler reads the colour through it.
    wxColourPicker* picker = nullptr;
    std::vector<wxColour> seen; // the picker's colour when each event arrived
    std::vector<wxColour> carried;

private:
    void OnColour(wxColourPickerEvent2& event)
    {
        // Read from the picker during the event, apart from the colour the event carries: if the
        // picker sent the event before storing the colour, the old one would be recorded here.
        seen.push_back(picker->GetColour());
        carried.push_back(event.GetColour());
    }
    wxDECLARE_EVENT_TABLE();
};

// clang-format off
wxBEGIN_EVENT_TABLE(Receiver, wxFrame)
    EVT_COMMAND_COLOUR_CHANGED(16, Receiver::OnColour)
wxEND_EVENT_TABLE()
    // clang-format on

    class ColourPickerTest : public vellomy::test::SharedDialogFixture
{
protected:
    void SetUp() override
    {
        SharedDialogFixture::SetUp();
        receiver = new Receiver;
        receiver->Show();
        // The id 16 is the one the receiver's event table listens for; under another id no event
        // would be recorded.
        picker = new wxColourPicker(receiver, 16, "Text Color");
        receiver->picker = picker;
        // Set without an event, so each test begins with black chosen and nothing recorded.
        picker->SetColour(*wxBLACK, false);
    }
    void TearDown() override
    {
        // Destroying the frame takes the picker with it, as a child window, so the picker is not
        // deleted on its own.
        receiver->Destroy();
        SharedDialogFixture::TearDown();
    }

    // Opens the pop-up as a user does, by the button's click event, which is handled before
    // ProcessEvent returns. The tests rely on each opening giving the same panel, as they go on
    // using a pointer from an earlier one.
    wxColourPanel* Open()
    {
        wxCommandEvent click(wxEVT_BUTTON, picker->GetId());
        click.SetEventObject(picker);
        picker->GetEventHandler()->ProcessEvent(click);
        return picker->GetPopupPanel();
    }

    // The position is relative to the panel, as in the hit test. Sending the release straight to
    // the panel needs no real pointer, so a point outside it can be tried as well.
    void ReleaseAt(wxColourPanel* panel, int x, int y)
    {
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.m_x = x;
        release.m_y = y;
        release.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(release);
    }

    Receiver* receiver = nullptr;
    wxColourPicker* picker = nullptr;
};

TEST_F(ColourPickerTest, SetColourNotifiesOncePerRealChange)
{
    picker->SetColour(wxColour(1, 2, 3), false);
    EXPECT_TRUE(receiver->seen.empty());
    picker->SetColour(wxColour(4, 5, 6), true);
    picker->SetColour(wxColour(4, 5, 6), true); // the same colour: nothing
    ASSERT_EQ(receiver->seen.size(), 1u);
    EXPECT_EQ(receiver->seen[0], wxColour(4, 5, 6)); // stored before the event
    EXPECT_EQ(receiver->carried[0], wxColour(4, 5, 6));
}

// The pictures fill what this toolkit's button leaves inside its frame: a new size or a new
// colour never makes the button ask for more room than it was given.
TEST_F(ColourPickerTest, ResizingRedrawsTheSwatchForTheNewSize)
{
    // What the button adds around its picture depends on the toolkit's theme, so it is measured
    // here instead of being written as a number.
    const wxSize frame = picker->GetBestSize() - picker->GetBitmapLabel().GetSize();
    picker->SetSize(80, 40);
    EXPECT_EQ(picker->GetBitmapLabel().GetSize(), wxSize(80, 40) - frame);
    EXPECT_EQ(picker->GetBitmapDisabled().GetSize(), wxSize(80, 40) - frame);
    // Taken after the resize, to show that later changes of colour leave the wanted size alone.
    const wxSize best = picker->GetBestSize();
    EXPECT_EQ(best.x, 80);
    EXPECT_LE(best.y, 40);
    picker->SetColour(wxColour(1, 2, 3), false);
    picker->SetColour(wxColour(4, 5, 6), false);
    EXPECT_EQ(picker->GetBestSize(), best);
}

TEST_F(ColourPickerTest, ChoosingAGridColourSetsItAndNotifiesOnce)
{
    wxColourPanel* panel = Open();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->GetClientSize(), wxSize(150, 125));
    // The panel takes over the picker's colour when it opens, and this is where the keys start
    // from.
    EXPECT_EQ(panel->GetColour(), *wxBLACK);
    ReleaseAt(panel, 10, 40); // column 0, row 2: red
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(picker->GetColour(), wxColour(255, 0, 0));
    // One entry means one event, and its value shows that the picker already held red when it was
    // sent.
    EXPECT_EQ(receiver->seen, std::vector<wxColour>{wxColour(255, 0, 0)});
}

TEST_F(ColourPickerTest, ReleasesThatChangeNothingSendNothing)
{
    struct Case
    {
        const char* what;
        int x, y;
    };
    // The first point hits a square, but the one already chosen. The others hit nothing: row 94
    // lies below the grid, which ends at 92, and above More Colours, which begins at 96; column
    // 148 is past the grid's right edge.
    const Case cases[] = {
        {"the current colour", 10, 10}, // black
        {"between grid and More Colours", 50, 94},
        {"right of the grid", 148, 50},
    };
    for (const Case& c : cases)
    {
        wxColourPanel* panel = Open();
        ReleaseAt(panel, c.x, c.y);
        // A release inside the pop-up closes it even where there is nothing to choose.
        EXPECT_FALSE(panel->IsShown()) << c.what;
    }
    EXPECT_EQ(picker->GetColour(), *wxBLACK);
    EXPECT_TRUE(receiver->seen.empty());
}

TEST_F(ColourPickerTest, ReleaseOutsideThePopupIsNoChoice)
{
    wxColourPanel* panel = Open();
    ReleaseAt(panel, -5, 20); // the pop-up holds the mouse, so it hears this too
    // Unlike a release in a gap of the panel, one outside it leaves the pop-up open, so the test
    // has to dismiss it itself.
    EXPECT_TRUE(panel->IsShown());
    panel->Dismiss();
    EXPECT_TRUE(receiver->seen.empty());
}

TEST_F(ColourPickerTest, MoreColoursUsesTheSharedDialog)
{
    ModalAnswerer answers;
    // One answer for each of the two openings below, used in this order.
    answers.Then(Confirm(wxColour(10, 20, 30))).ThenReturn(wxID_CANCEL);
    wxColourPanel* panel = Open();
    // The point lies within More Colours, which takes up rows 96 to 118 at this size.
    ReleaseAt(panel, 70, 110);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(receiver->seen, std::vector<wxColour>{wxColour(10, 20, 30)});

    ReleaseAt(Open(), 70, 110); // cancelled: no change, no event
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
    EXPECT_EQ(receiver->seen.size(), 1u);
    // The outer brackets keep the macro from taking the comma between the braces as the end of an
    // argument.
    EXPECT_EQ(answers.Seen(), (std::vector<wxString>{"Select A Color", "Select A Color"}));
}

// The keys start from the current colour at every opening: a place marked at an earlier one,
// left with Escape, is not chosen by Return. Return on More Colours opens the shared dialog.
TEST_F(ColourPickerTest, KeysStartFromTheCurrentColourAtEveryOpening)
{
    // Sends the key straight to the panel, so the test does not depend on which window has the
    // focus.
    const auto press = [](wxColourPanel* panel, int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(event);
    };
    wxColourPanel* panel = Open();
    press(panel, WXK_DOWN);
    press(panel, WXK_ESCAPE);
    EXPECT_FALSE(panel->IsShown());
    // The marker is back on black, the current colour, so Return changes nothing. Had the earlier
    // Down survived the Escape, this would choose the dark red below black and send an event.
    press(Open(), WXK_RETURN);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(receiver->seen.empty());

    press(Open(), WXK_DOWN);
    // Space chooses just as Return does. Down had moved from cell 0 to cell 8, the first of the
    // second row.
    press(panel, WXK_SPACE);
    EXPECT_EQ(receiver->seen, std::vector<wxColour>{wxColour(128, 0, 0)}); // dark red

    ModalAnswerer answers;
    answers.Then(Confirm(wxColour(10, 20, 30)));
    Open();
    // From cell 8 the four presses go to 16, 24 and 32, and then out of the last row to More
    // Colours.
    for (int i = 0; i < 4; ++i) // from dark red down the rows to More Colours
        press(panel, WXK_DOWN);
    press(panel, WXK_RETURN);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Select A Color"});
    EXPECT_EQ(picker->GetColour(), wxColour(10, 20, 30));
}

TEST_F(ColourPickerTest, PopupOpensBelowTheButton)
{
    wxColourPanel* panel = Open();
    // The pop-up's top left corner meets the button's bottom left corner, compared in screen
    // coordinates because the two are separate windows.
    EXPECT_EQ(panel->GetScreenPosition(),
              picker->GetScreenPosition() + wxPoint(0, picker->GetSize().y));
    panel->Dismiss();
}

} // namespace
