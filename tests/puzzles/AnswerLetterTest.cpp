// Answer letters in numbered boxes, drawn as the page and the wizards' preview draw them.
#include "puzzles/AnswerLetter.h"
#include "document/PaperGlyphs.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosticCell.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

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

/// Red pixels of `answered` that touch (or lie on) the box's lines, which `empty` holds alone.
int LetterTouchesLines(const wxImage& empty, const wxImage& answered)
{
    int touching = 0;
    for (int y = 1; y + 1 < answered.GetHeight(); ++y)
        for (int x = 1; x + 1 < answered.GetWidth(); ++x)
        {
            bool nearLine = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearLine = nearLine || Dark(empty, x + dx, y + dy);
            touching += Red(answered, x, y) && nearLine;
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

/// The height of the red ink: the letter's size as drawn.
int RedHeight(const wxImage& image)
{
    int first = image.GetHeight();
    int last = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (Red(image, x, y))
            {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return last - first + 1;
}

// A number of two digits ran into the answer letter beside it, in the wizards' preview and in the
// answers on the page; then the letter kept clear by shrinking to a third of its size; then m and t
// touched the box's right line and k and h its bottom one. It stays clear of the number, of the
// lines where the box leaves room, inside the box, and no smaller than two-thirds of the letter of
// a box without a number.
TEST(AnswerLetterTest, LettersKeepClearOfTheirNumbersAndReadable)
{
    struct Kind
    {
        const char* what;
        int size;
        std::vector<double> scales;
        std::vector<int> numbers;
        std::function<void(wxDC&, int number, char letter, bool answers)> draw;
    };
    const Kind kinds[] = {
        // the wizard's preview and the page at each zoom, of a grid shrunk to the page or not
        {"crossword",
         CrosswordCell::Size,
         {1.0, 0.9, 0.75, 0.6, 0.5},
         {5, 10, 12, 18, 44, 88, 99},
         [](wxDC& dc, int number, char letter, bool answers)
         {
             CrosswordCell box(0, 0, 0, wxUniChar(letter), *wxWHITE, false);
             box.SetNumber(number);
             box.Draw(dc, 1.0, 2, 2, answers);
         }},
        {"quotation",
         CrosticCell::Size,
         {1.0, 0.75, 0.6, 0.5},
         {3, 19, 27, 88, 104},
         [](wxDC& dc, int number, char letter, bool answers)
         {
             CrosticCell box(number, wxUniChar(letter));
             box.SetShowLetter(answers);
             box.Draw(dc, 1.0, 2, 2);
         }},
    };
    for (const Kind& kind : kinds)
        for (double scale : kind.scales)
            for (int number : kind.numbers)
                for (char letter :
                     {'L', 'M', 'W', 'Q', 'J', 'm', 'l', 'y', 'g', 't', 'k', 'h', 'u', 'b'})
                {
                    SCOPED_TRACE(testing::Message() << kind.what << ": " << letter << " in "
                                                    << number << " at scale " << scale);
                    const auto box = [&](int shownNumber, bool answers) {
                        return Drawn(scale, kind.size,
                                     [&](wxDC& dc)
                                     { kind.draw(dc, shownNumber, letter, answers); });
                    };
                    const wxImage answered = box(number, true);
                    EXPECT_EQ(LetterTouchesNumber(box(0, false), box(number, false), answered), 0);
                    // A box of 20 pixels and more leaves room a pixel away from its lines.
                    if (kind.size * scale >= 20)
                    {
                        EXPECT_EQ(LetterTouchesLines(box(0, false), answered), 0);
                    }
                    EXPECT_FALSE(
                        RedOutside(answered, 0, static_cast<int>((kind.size + 3) * scale)));
                    // a pixel's rounding either way
                    EXPECT_GE(RedHeight(answered) + 1,
                              RedHeight(box(0, true)) * AnswerLetter::SmallestPart)
                        << "the letter shrank too far";
                }
}

/// Where a box with its corner at (`left`, `top`) in drawing units, and a number of two digits,
/// puts its letter on `dc`, asked as a crossword box asks.
AnswerLetter::Placement PlacedBeside(wxDC& dc, int left, int top, int number, char letter)
{
    const wxFont numberFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS).Bold());
    const wxFont letterFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    return AnswerLetter::Place(dc,
                               wxRect(left, top, CrosswordCell::Size + 1, CrosswordCell::Size + 1),
                               wxString::Format("%d", number), numberFont, wxPoint(left + 1, top),
                               wxString(letter), letterFont, wxPoint(left + 9, top + 2));
}

// The print preview placed each letter by its own pixels, which at 75 % fitted a letter of 8
// points to 5 of them, and at other zooms chose other sizes than the printer. Drawing as paper,
// it gives each letter the printer's size at every zoom, moved at most a little to keep clear on
// its coarser pixels.
TEST(AnswerLetterTest, ThePreviewOfAPrintedPageGivesEachLetterThePrintersSize)
{
    const wxString file = wxFileName::CreateTempFileName("vellomy-printer");
    {
        // A printer's stand-in: it draws outlines, through no pixels of our own.
        wxSVGFileDC printer(file, 200, 200);
        for (int number : {10, 18, 44, 88})
            for (char letter : {'h', 'k', 'b', 't', 'w', 'Q'})
            {
                const AnswerLetter::Placement printed =
                    PlacedBeside(printer, 40, 60, number, letter);
                for (double scale : {0.5, 0.73, 0.83, 1.46, 1.94})
                {
                    SCOPED_TRACE(testing::Message()
                                 << letter << " beside " << number << " at scale " << scale);
                    wxBitmap bitmap(200, 200);
                    wxMemoryDC preview(bitmap);
                    const PaperGlyphs paper(preview);
                    preview.SetUserScale(scale, scale);
                    preview.SetDeviceOrigin(-7, -13);
                    const AnswerLetter::Placement shown =
                        PlacedBeside(preview, 40, 60, number, letter);
                    EXPECT_EQ(shown.font.GetPointSize(), printed.font.GetPointSize());
                    EXPECT_LE(std::abs(shown.at.x - printed.at.x), 3);
                    EXPECT_LE(std::abs(shown.at.y - printed.at.y), 3);
                }
            }
    }
    wxRemoveFile(file);
}

} // namespace
} // namespace vellomy
