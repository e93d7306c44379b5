/*
 * Checks the program's built-in pictures against one table of names and sizes. One test walks the
 * table and asks Pictures for each entry, another compares its names with those Pictures lists, so
 * a picture missing on either side fails and adding or removing one needs a change of the table
 * too. The other tests cover unknown names, the main icon and the colours of one splash.
 */
#include "resources/Pictures.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <set>

namespace vellomy
{
namespace
{

// The name is the key of the lookup, with its _xpm ending, and the size is in pixels.
struct Expected
{
    const char* name;
    int width;
    int height;
};

// Every picture the program's windows ask for, with the size each must have.
const Expected kExpected[] = {
    // menus
    {"newsmall_xpm", 16, 16},
    {"fileopensmall_xpm", 16, 16},
    {"filesave_xpm", 16, 16},
    {"filesaveas_xpm", 16, 16},
    {"closesmall_xpm", 16, 16},
    {"print_previewsmall_xpm", 16, 16},
    {"print_printer_xpm", 16, 16},
    {"exit_xpm", 16, 16},
    {"undo_xpm", 16, 16},
    {"redo_xpm", 16, 16},
    {"pagesetup_xpm", 16, 16},
    {"zoomin16_xpm", 16, 16},
    {"zoomout16_xpm", 16, 16},
    {"fullscreen16_xpm", 16, 16},
    {"inserttextbox16_xpm", 16, 16},
    {"addpage_xpm", 16, 16},
    {"removepage_xpm", 16, 16},
    {"image_xpm", 16, 16},
    {"globe_xpm", 16, 16},
    {"spelling_xpm", 16, 16},
    {"help16_xpm", 16, 16},
    {"about16_xpm", 16, 16},
    {"update16_xpm", 16, 16},
    // main toolbar
    {"new32_xpm", 24, 24},
    {"fileopen32_xpm", 24, 24},
    {"filesave32_xpm", 24, 24},
    {"printpreview_xpm", 24, 24},
    {"fileprint32_xpm", 24, 24},
    {"undo32_xpm", 24, 24},
    {"redo32_xpm", 24, 24},
    {"zoomin_xpm", 24, 24},
    {"zoomout_xpm", 24, 24},
    {"inserttextbox_xpm", 24, 24},
    {"insertimagebig_xpm", 24, 24},
    {"bold_xpm", 16, 16},
    {"italic_xpm", 16, 16},
    {"underline_xpm", 16, 16},
    {"subscript_xpm", 24, 24},
    {"superscript_xpm", 24, 24},
    {"view_fullscreen_xpm", 24, 24},
    // shape toolbar
    {"line_xpm", 24, 24},
    {"circle_xpm", 24, 24},
    {"rect_xpm", 24, 24},
    {"tri_xpm", 24, 24},
    {"diamond_xpm", 24, 24},
    // start prompt
    {"welcome_xpm", 300, 64},
    {"newbutton_xpm", 32, 32},
    {"fileopenbutton_xpm", 32, 32},
    {"quit32_xpm", 32, 32},
    // New dialog and wizard front pages
    {"testquiz_xpm", 48, 48},
    {"crossword_xpm", 48, 48},
    {"wordsearch_xpm", 48, 48},
    {"magicsquareicon_xpm", 48, 48},
    {"frameworkicon_xpm", 48, 48},
    {"quotationicon_xpm", 48, 48},
    // status bar
    {"leftarrow_xpm", 16, 16},
    {"leftarrowdisable_xpm", 16, 16},
    {"rightarrow_xpm", 16, 16},
    {"rightarrowdisable_xpm", 16, 16},
    // splashes
    {"splash_xpm", 500, 300},
    {"downloadsplash_xpm", 300, 50},
};

// A failed ASSERT leaves the whole test, so the first picture that is missing or invalid hides
// those after it. A wrong size or mask is reported and the loop goes on.
TEST(Pictures, EveryPictureExistsWithItsSizeAndATransparentColour)
{
    for (const Expected& e : kExpected)
    {
        // Adds the picture's name to a failure, which would otherwise not tell the entry.
        SCOPED_TRACE(e.name);
        ASSERT_NE(Pictures::FindXpm(e.name), nullptr);
        const wxBitmap bitmap = Pictures::GetBitmap(e.name);
        ASSERT_TRUE(bitmap.IsOk());
        EXPECT_EQ(bitmap.GetWidth(), e.width);
        EXPECT_EQ(bitmap.GetHeight(), e.height);
        // every picture but the framed splash sits on a see-through ground
        if (std::string(e.name) != "splash_xpm")
        {
            EXPECT_NE(bitmap.GetMask(), nullptr);
        }
    }
}

TEST(Pictures, TheLookupHoldsNothingButTheProgramsPictures)
{
    std::set<wxString> expected;
    for (const Expected& e : kExpected)
        expected.insert(e.name);
    // The main icon has a test of its own and is not in the table, but the lookup lists it.
    expected.insert("mainicon_xpm");
    const std::vector<wxString> names = Pictures::GetNames();
    EXPECT_EQ(std::set<wxString>(names.begin(), names.end()), expected);
    // A set hides a name that is listed twice; comparing the counts brings it out.
    EXPECT_EQ(names.size(), expected.size());
}

TEST(Pictures, UnknownNamesGiveNothing)
{
    EXPECT_EQ(Pictures::FindXpm("nosuchpicture_xpm"), nullptr);
    EXPECT_EQ(Pictures::FindXpm("new32"), nullptr); // the symbol name is the key
    EXPECT_EQ(Pictures::FindXpm(""), nullptr);
    // For an unknown name the getters return an object that is not IsOk, so a caller has to test
    // for that.
    EXPECT_FALSE(Pictures::GetBitmap("nosuchpicture_xpm").IsOk());
    EXPECT_FALSE(Pictures::GetIcon("nosuchicon").IsOk());
}

TEST(Pictures, MainIconIsAnIcon)
{
    // GetIcon takes the name without the _xpm ending under which the lookup lists it.
    const wxIcon icon = Pictures::GetIcon("mainicon");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), 32);
    EXPECT_EQ(icon.GetHeight(), 32);
}

TEST(Pictures, DownloadSplashIsBlackLetteringOnLightGrey)
{
    const wxImage image = Pictures::GetBitmap("downloadsplash_xpm").ConvertToImage();
    // The mask colour read next has a meaning only if there is a mask.
    ASSERT_TRUE(image.HasMask());
    const wxColour mask(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue());
    std::set<unsigned long> colours;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const wxColour c(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            // See-through pixels are passed over, so the ground does not count as a colour.
            if (c != mask)
                colours.insert(c.GetRGB());
        }
    // The match is exact: one blended shade at the edge of a letter would be a third colour and
    // fail.
    EXPECT_EQ(colours, (std::set<unsigned long>{wxColour(0, 0, 0).GetRGB(),
                                                wxColour(200, 200, 200).GetRGB()}));
}

} // namespace
} // namespace vellomy
