#include "CrosswordTestSupport.h"

#include "puzzles/CrosticCell.h"
#include "puzzles/CrosticWord.h"

#include "support/DrawnShapes.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>
#include <utility>

namespace vellomy
{
namespace
{

// The boxes as text: the character, its number after ':' when it has one, '!' when always
// printed, '#' for a dark box.
std::string Boxes(const CrosticWord& row)
{
    std::string text;
    for (const CrosticCell& cell : row.GetCells())
    {
        if (!text.empty())
            text += ' ';
        if (cell.GetIsDark())
        {
            text += '#';
            continue;
        }
        text += wxString(cell.GetLetter()).utf8_str();
        if (cell.GetNumber() > 0)
            text += ':' + std::to_string(cell.GetNumber());
        if (cell.GetShowLetterPerm())
            text += '!';
    }
    return text;
}

const LetterNumbers abc = {{'A', 1}, {'B', 2}, {'C', 3}};

TEST(CrosticWordTest, BoxesOfWords)
{
    const struct
    {
        const char* text;
        const char* boxes;
    } cases[] = {
        {"A-B  C", "A:1 -! B:2 # C:3 #"},
        {"  \t A B \r\n", "A:1 # B:2 #"},
        {"A\tB", "A:1 # B:2 #"},
        {"A\nB", "A:1 \n! B:2 #"},
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"\xC3\x89"
         "A",
         "\xC3\x89! A:1 #"},
        {"a", "a! #"},
    };
    for (const auto& c : cases)
    {
        const CrosticWord row(wxString::FromUTF8(c.text), "clue", abc, 300);
        EXPECT_EQ(Boxes(row), c.boxes) << c.text;
    }
}

TEST(CrosticWordTest, KeepsItsOwnCopyOfTheNumbers)
{
    LetterNumbers numbers = abc;
    const CrosticWord row(" ABC ", "the clue", numbers, 300);
    numbers['A'] = 9;
    EXPECT_EQ(row.GetNumbers().at('A'), 1);
    EXPECT_EQ(row.GetText(), "ABC");
    EXPECT_EQ(row.GetClue(), "the clue");
    EXPECT_EQ(row.GetWidth(), 300);
    EXPECT_FALSE(row.GetShowAnswer());
}

// A row of `boxes` boxes: a word of boxes - 1 letters and its dark box.
CrosticWord RowOf(int boxes, int width)
{
    return CrosticWord(wxString('A', boxes - 1), "", abc, width);
}

TEST(CrosticWordTest, Sizes)
{
    const struct
    {
        int boxes;
        int width;
        wxSize size;
    } cases[] = {
        // A last box that ends a full line adds one more, empty, line.
        {2, 300, {80, 40}},   {6, 300, {240, 40}},   {7, 300, {280, 80}},
        {8, 300, {280, 80}},  {14, 300, {280, 120}}, {15, 300, {280, 120}},
        {14, 600, {560, 80}}, {15, 600, {560, 80}},  {29, 600, {560, 120}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowOf(c.boxes, c.width).CalculateSize(), c.size)
            << c.boxes << " boxes at " << c.width;
    EXPECT_EQ(CrosticWord("", "", abc, 300).CalculateSize(), wxSize(0, 40));
}

TEST(CrosticWordTest, LinesBreakInsideWords)
{
    // A word of 14 letters at wrap width 600 fills the line; its dark box opens the next one.
    const CrosticWord row("ABCABCABCABCAB C", "", abc, 600);
    ASSERT_EQ(row.GetCells().size(), 17u);
    EXPECT_EQ(row.GetCellPosition(13), wxPoint(520, 0));
    EXPECT_TRUE(row.GetCells()[14].GetIsDark());
    EXPECT_EQ(row.GetCellPosition(14), wxPoint(0, 40));
    EXPECT_EQ(row.GetCellPosition(16), wxPoint(80, 40));
    const CrosticWord word("ABCABCAB", "", abc, 300);
    EXPECT_EQ(word.GetCellPosition(6), wxPoint(240, 0));
    EXPECT_EQ(word.GetCellPosition(7), wxPoint(0, 40));
}

wxBitmap Drawn(CrosticWord& row, int width, int height)
{
    wxBitmap bitmap = test::WhiteBitmap(width, height);
    wxMemoryDC dc(bitmap);
    row.Draw(dc, 1.0, 5, 5);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

TEST(CrosticWordTest, DrawsBoxesNumbersAndLetters)
{
    CrosticWord row("A-", "", abc, 300);
    wxBitmap bitmap = Drawn(row, 140, 60);
    // Frames at 5, 45, 85 and 125 along the top edge; the dark box grey inside.
    for (const int x : {5, 45, 85, 125})
        EXPECT_LT(test::PixelAt(bitmap, x, 25).Red(), 100) << x;
    EXPECT_EQ(test::PixelAt(bitmap, 105, 25), wxColour(128, 128, 128));
    // The hyphen has no number and is always printed in red; the A only with answers.
    EXPECT_NE(test::LeftmostRedPixel(bitmap, wxRect(46, 6, 38, 38)), -1);
    EXPECT_EQ(test::LeftmostRedPixel(bitmap, wxRect(6, 6, 38, 38)), -1);
    // The number 1 stands black in the box's top-left corner.
    bool dark = false;
    for (int x = 7; x < 20; ++x)
        for (int y = 6; y < 20; ++y)
            dark = dark || test::PixelAt(bitmap, x, y).Red() < 100;
    EXPECT_TRUE(dark);

    row.SetShowAnswer(true);
    EXPECT_NE(test::LeftmostRedPixel(Drawn(row, 140, 60), wxRect(6, 6, 38, 38)), -1);
}

/// The lines and the texts that drawing the row at `scale` hands the context.
std::pair<size_t, size_t> LinesAndTexts(CrosticWord& row, double scale)
{
    const auto draw = [&](wxDC& dc)
    {
        dc.SetUserScale(scale, scale);
        row.Draw(dc, 1.0, 5, 5);
    };
    return {test::CountDrawn(draw, "<path"), test::CountDrawn(draw, "<text")};
}

// A quotation of 65,535 characters fitted to its page drew a quarter of a million lines and
// sixty thousand numbers nobody could read, and took seconds to print.
TEST(CrosticWordTest, TheGridIsDrawnAsItsLongLinesAndNoNumberSmallerThanAPixel)
{
    // Ten rows of fourteen boxes, the last of two: 132 numbered boxes, 10 dark ones.
    wxString text;
    for (int i = 0; i < 22; ++i)
        text += "ABCABC ";
    CrosticWord row(text, "", abc, 600);
    ASSERT_EQ(row.GetCells().size(), 154u);
    struct Case
    {
        const char* what;
        double scale;
        size_t texts;
    };
    const Case cases[] = {
        {"at its size", 1.0, 132},
        // A box a pixel tall.
        {"shrunk to a pixel a box", 1.0 / 40, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto [lines, texts] = LinesAndTexts(row, c.scale);
        // A line along every row's top and foot and down every column, again where boxes lie
        // on both sides: at most twice 12 + 15; four a box drawn alone would be 616.
        EXPECT_LE(lines, 2 * (12u + 15u));
        EXPECT_EQ(texts, c.texts);
    }
}

} // namespace
} // namespace vellomy
