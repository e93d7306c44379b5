#include "document/PaperGlyphs.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace vellomy
{
namespace
{

/// How many rows of pixels the ink of `text` takes, drawn in black at `points` on a picture at
/// `scale` with its glyphs drawn as paper shows them or not; an edge that covers less than a
/// quarter of a pixel does not count.
int InkRows(const wxString& text, int points, double scale, bool asOnPaper)
{
    wxBitmap bitmap(static_cast<int>(40 * scale) + 20, static_cast<int>(40 * scale) + 20);
    {
        wxMemoryDC dc(bitmap);
        std::optional<PaperGlyphs> paper;
        if (asOnPaper)
            paper.emplace(dc);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetUserScale(scale, scale);
        dc.SetFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
        dc.DrawText(text, 5, 5);
    }
    const wxImage image = bitmap.ConvertToImage();
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 192)
            {
                first = first < 0 ? y : first;
                last = y;
            }
    return first < 0 ? 0 : last - first + 1;
}

TEST(PaperGlyphsTest, HeldItMakesAPictureDrawAsPaperAndGoneItLeavesTheWayItFound)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC picture(bitmap);
    EXPECT_FALSE(PaperGlyphs::On(picture));
    {
        const PaperGlyphs paper(picture);
        EXPECT_TRUE(PaperGlyphs::On(picture));
    }
    EXPECT_FALSE(PaperGlyphs::On(picture));

    // A device that draws no pixels of its own, as a printer, draws as paper anyway.
    const wxString file = wxFileName::CreateTempFileName("vellomy-glyphs");
    {
        wxSVGFileDC drawing(file, 100, 100);
        EXPECT_TRUE(PaperGlyphs::On(drawing));
        const PaperGlyphs paper(drawing);
        EXPECT_TRUE(PaperGlyphs::On(drawing));
    }
    wxRemoveFile(file);
}

// In the print preview at 75 %, a letter of 8 points drawn beside a number came out 5 pixels high
// against 10 for one of 12 points: the picture fitted the small glyphs to its pixels. Drawn as
// paper shows them, glyphs are as high at every scale as their outlines, and a letter at
// two-thirds of a size two-thirds as high, within a pixel.
TEST(PaperGlyphsTest, GlyphsDrawnAsPaperShowsThemAreAsHighAsTheirOutlinesAtEveryScale)
{
    constexpr double fine = 8;
    for (const char* letter : {"h", "b", "k", "x"})
    {
        const double small = InkRows(letter, 8, fine, true) / fine;
        const double usual = InkRows(letter, 12, fine, true) / fine;
        for (const double scale : {0.49, 0.53, 0.73, 0.83, 0.97, 1.46, 1.94})
        {
            SCOPED_TRACE(testing::Message() << letter << " at scale " << scale);
            const int smallRows = InkRows(letter, 8, scale, true);
            const int usualRows = InkRows(letter, 12, scale, true);
            EXPECT_NEAR(smallRows, small * scale, 1.0);
            EXPECT_NEAR(usualRows, usual * scale, 1.0);
            EXPECT_NEAR(smallRows, usualRows * 2.0 / 3.0, 1.0);
        }
    }
}

} // namespace
} // namespace vellomy
