/*
 * Tests a combo box that lists font faces, builds a font from its value and draws its own items. A
 * fixture puts a new box into a frame that stays hidden, and the tests read it through its getters
 * or call its drawing and measuring methods directly. Drawing is judged by painting one item into
 * a bitmap and counting the pixels it changed.
 */
#include "view/FontComboCtrl.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <vector>

using vellomy::FontComboCtrl;

namespace
{

class FontComboCtrlTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "toolbar");
        box = new FontComboCtrl(frame, 40, wxSize(225, 25));
    }
    // The box is a child of the frame and goes with it, so it must not be deleted here as well.
    void TearDown() override { frame->Destroy(); }

    // Draws one item on white and counts the pixels that are no longer white.
    int InkOf(int item)
    {
        // As large as one item measures, 200 by 30. The bitmap starts with undefined content,
        // hence the clearing to white before the item is drawn.
        wxBitmap bitmap(200, 30);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxBLACK);
        box->OnDrawItem(dc, wxRect(0, 0, 200, 30), item, 0);
        // The bitmap has to leave the DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int ink = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                    image.GetBlue(x, y) != 255)
                    ++ink;
        return ink;
    }

    wxFrame* frame = nullptr;
    FontComboCtrl* box = nullptr;
};

TEST(FontNamesTest, SortedByCharacterCode)
{
    // Capitals have lower codes than small letters: Z is 90 and a is 97, so "Zeta" precedes
    // "arial". An order that ignores case would put "arial" near the front.
    const std::vector<wxString> sorted =
        FontComboCtrl::SortedByCharacterCode({"arial", "Zeta", "Alpha", "beta", "Zapf"});
    EXPECT_EQ(sorted, (std::vector<wxString>{"Alpha", "Zapf", "Zeta", "arial", "beta"}));
}

TEST_F(FontComboCtrlTest, ListsTheSystemFacesInCharacterOrder)
{
    const std::vector<wxString> expected =
        FontComboCtrl::SortedByCharacterCode(FontComboCtrl::GetAvailableFontNames());
    // An empty list would let the loop below pass without comparing anything; equal counts keep
    // expected[i] within range.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(box->GetCount(), expected.size());
    for (unsigned i = 0; i < box->GetCount(); ++i)
        EXPECT_EQ(box->GetString(i), expected[i]) << i;
    EXPECT_TRUE(box->HasFlag(wxCB_READONLY));
    EXPECT_EQ(box->GetId(), 40);
}

TEST_F(FontComboCtrlTest, StartsAtTimesNewRomanEvenWhenNotInstalled)
{
    EXPECT_EQ(box->GetValue(), "Times New Roman");
    const wxFont font = box->GetChosenFont();
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "Times New Roman");
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());
}

TEST_F(FontComboCtrlTest, ChosenFontFollowsTheValue)
{
    // Item 0 is a listed face on whatever machine runs the test, so no font name has to be
    // assumed. The size must stay 12 when the face changes.
    box->SetValue(box->GetString(0));
    EXPECT_EQ(box->GetChosenFont().GetFaceName(), box->GetString(0));
    EXPECT_EQ(box->GetChosenFont().GetPointSize(), 12);
}

TEST_F(FontComboCtrlTest, KeepsAFaceThatIsNotInstalled)
{
    // A face named by a document or an options dialog but missing here is still the face in use.
    box->SetValue(box->GetString(1));
    box->SetValue("Arial Not Installed");
    EXPECT_EQ(box->GetValue(), "Arial Not Installed");
    EXPECT_EQ(box->GetChosenFont().GetFaceName(), "Arial Not Installed");
    // Going back to a listed face must restore the index too, not just the text.
    box->SetValue(box->GetString(0));
    EXPECT_EQ(box->GetValue(), box->GetString(0));
    EXPECT_EQ(box->GetSelection(), 0);
}

TEST_F(FontComboCtrlTest, EveryItemIsThirtyHighAndTwoHundredWide)
{
    // First item, last item and an index far beyond a usual list: the size must not depend on the
    // item.
    for (size_t item : std::vector<size_t>{0, box->GetCount() - 1u, 100000})
    {
        EXPECT_EQ(box->OnMeasureItem(item), 30);
        EXPECT_EQ(box->OnMeasureItemWidth(item), 200);
    }
}

TEST_F(FontComboCtrlTest, DrawsOnlyItemsThatExist)
{
    // Item 0 proves that drawing leaves ink at all, which gives the two zeros meaning. The others
    // lie just outside the list, at -1 and one past the last item.
    EXPECT_GT(InkOf(0), 0);
    EXPECT_EQ(InkOf(-1), 0);
    EXPECT_EQ(InkOf(static_cast<int>(box->GetCount())), 0);
}

} // namespace
