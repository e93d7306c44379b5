// Answer letters in numbered boxes, drawn as the page and the wizards' preview draw them.
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosticCell.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <functional>

namespace vellomy
{
namespace
{

/// A box drawn at a scale into a white picture, its corner at (2, 2) in drawing units.
wxImage Drawn(double scale, int size, const std::function<void(wxDC&)>& draw)
{
    const int pixels = static_cast<int>((size + 6) * scale) + 2;
    wxBitmap bitmap(pixels, pixels);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetUserScale(scale, scale);
    draw(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool Red(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 180 && image.GetBlue(x, y) < 180 &&
           image.GetRed(x, y) > image.GetGreen(x, y) + 40;
}

bool Dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160;
}

/// Red pixels of `answered` that touch (or lie on) dark pixels of the number, which `numbered`
/// holds alone; pixels on the box's lines (dark in `empty` too) do not count.
int LetterTouchesNumber(const wxImage& empty, const wxImage& numbered, const wxImage& answered)
{
    int touching = 0;
    for (int y = 1; y + 1 < answered.GetHeight(); ++y)
        for (int x = 1; x + 1 < answered.GetWidth(); ++x)
        {
            if (!Red(answered, x, y))
                continue;
            bool nearNumber = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearNumber = nearNumber ||
                                 (Dark(numbered, x + dx, y + dy) && !Dark(empty, x + dx, y + dy));
            touching += nearNumber;
        }
    return touching;
}

/// Whether any red pixel lies outside the box's lines (`first` to `last` pixels, both ways).
bool RedOutside(const wxImage& answered, int first, int last)
{
    for (int y = 0; y < answered.GetHeight(); ++y)
        for (int x = 0; x < answered.GetWidth(); ++x)
            if (Red(answered, x, y) && (x < first || y < first || x > last || y > last))
                return true;
    return false;
}

// A crossword number of two digits ran into the answer letter beside it, in the wizard's
// preview and in the answers on the page.
TEST(AnswerLetterTest, CrosswordLettersKeepClearOfTheirNumbers)
{
    for (double scale : {1.0, 0.9, 0.75})
        for (int number : {5, 12, 18, 44, 99})
            for (char letter : {'m', 'l', 'y', 'g', 'M', 'Q'})
            {
                auto cell = [&](int shownNumber, bool answers)
                {
                    return Drawn(scale, CrosswordCell::Size,
                                 [&](wxDC& dc)
                                 {
                                     CrosswordCell box(0, 0, 0, wxUniChar(letter), *wxWHITE, false);
                                     box.SetNumber(shownNumber);
                                     box.Draw(dc, 1.0, 2, 2, answers);
                                 });
                };
                const wxImage answered = cell(number, true);
                EXPECT_EQ(LetterTouchesNumber(cell(0, false), cell(number, false), answered), 0)
                    << letter << " in " << number << " at scale " << scale;
                EXPECT_FALSE(RedOutside(answered, 0, static_cast<int>(25 * scale)))
                    << letter << " in " << number << " at scale " << scale;
            }
}

// A quotation's box numbers of two digits ran into the letters below them.
TEST(AnswerLetterTest, QuotationLettersKeepClearOfTheirNumbers)
{
    for (double scale : {1.0, 0.75, 0.6})
        for (int number : {3, 19, 27, 88})
            for (char letter : {'A', 'L', 'M', 'Q', 'J'})
            {
                auto box = [&](int shownNumber, bool answers)
                {
                    return Drawn(scale, CrosticCell::Size,
                                 [&](wxDC& dc)
                                 {
                                     CrosticCell cell(shownNumber, wxUniChar(letter));
                                     cell.SetShowLetter(answers);
                                     cell.Draw(dc, 1.0, 2, 2);
                                 });
                };
                const wxImage answered = box(number, true);
                EXPECT_EQ(LetterTouchesNumber(box(0, false), box(number, false), answered), 0)
                    << letter << " in " << number << " at scale " << scale;
                EXPECT_FALSE(RedOutside(answered, 0, static_cast<int>(43 * scale)))
                    << letter << " in " << number << " at scale " << scale;
            }
}

} // namespace
} // namespace vellomy
