/*
 * Checks how letter counts set the worth of a crossing, and how a crossword cell keeps its flags
 * and draws itself. The state tests read the cell back through its getters. The drawing tests
 * paint one cell into a white bitmap through DrawCell and then probe single pixels, so they depend
 * on the exact geometry of a cell at scale 1. The hint test reseeds the global std::rand
 * generator, so its steps must run in the order written.
 */
#include "CrosswordTestSupport.h"

#include "puzzles/CrosswordCell.h"
#include "puzzles/LetterCounts.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

const wxColour Grey(150, 150, 150);

CrosswordCell MakeCell(wxUniChar letter, int hintPercentage = 0)
{
    return CrosswordCell(0, 0, hintPercentage, letter, Grey, true);
}

TEST(LetterCountsTest, CountsCharactersNotBytes)
{
    LetterCounts counts;
    counts.Add(wxString::FromUTF8("ÉTÉ"));
    counts.Add(wxString::FromUTF8("TÜ中"));
    EXPECT_EQ(counts.Total(), 6);
    EXPECT_EQ(counts.Count(wxUniChar(0xC9)), 2);
    EXPECT_EQ(counts.Count('T'), 2);
    EXPECT_EQ(counts.Count(wxUniChar(0x4E2D)), 1);
    // The bytes of a UTF-8 encoding are never counted as letters.
    EXPECT_EQ(counts.Count(wxUniChar(0xC3)), 0);
    // A letter's value is the total less its own count, 6 - 2 = 4 here, so a rarer letter is worth
    // more.
    EXPECT_EQ(counts.Value(wxUniChar(0xC9)), 4);
}

TEST(CrosswordCellTest, CrossingValueTable)
{
    // Twenty letters, E five times and Q once.
    LetterCounts counts;
    counts.Add("EEEEEQ");
    counts.Add("ABCDFGHIJKLMNO");
    ASSERT_EQ(counts.Total(), 20);

    CrosswordCell matched = MakeCell('Q');
    matched.SetIsMatched(true);
    const struct
    {
        const char* name;
        CrosswordCell cell;
        wxUniChar letter;
        // The total less the letter's count where the word can cross: 20 - 1 = 19 for Q, 20 - 5 =
        // 15 for E, 20 - 0 = 20 for the absent Z. An empty cell gives 0, and -1 means that the
        // word cannot use this cell.
        int value;
    } cases[] = {
        {"rare letter shared", MakeCell('Q'), 'Q', 19},
        {"common letter shared", MakeCell('E'), 'E', 15},
        {"empty cell", MakeCell(0), 'Q', 0},
        {"other letter", MakeCell('E'), 'Q', -1},
        {"lower case is another letter", MakeCell('e'), 'E', -1},
        {"already shared by two words", matched, 'Q', -1},
        {"letter absent from the list", MakeCell('Z'), 'Z', 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cell.GetCellValue(c.letter, counts), c.value) << c.name;
}

TEST(CrosswordCellTest, RemovingTheLetterClearsEveryWordFlag)
{
    CrosswordCell cell = MakeCell('A');
    EXPECT_TRUE(cell.GetIsFilled());
    cell.SetIsMatched(true);
    cell.SetIsFirstAcross(true);
    cell.SetIsLastDown(true);
    cell.FillDark(true);

    // SetEmpty drops the first and last flags but keeps the letter and the match; SetLetter(0)
    // further down clears those as well.
    cell.SetEmpty();
    EXPECT_FALSE(cell.GetIsFirstAcross());
    EXPECT_FALSE(cell.GetIsLastDown());
    EXPECT_TRUE(cell.GetIsFilled());
    EXPECT_TRUE(cell.GetIsMatched());

    cell.SetIsFirstDown(true);
    cell.SetLetter(0);
    EXPECT_FALSE(cell.GetIsFilled());
    EXPECT_FALSE(cell.GetIsMatched());
    EXPECT_FALSE(cell.GetIsFirstDown());
    EXPECT_TRUE(cell.GetIsDark()); // independent of the letter
}

TEST(CrosswordCellTest, HintRoll)
{
    std::srand(7);
    const int expected = std::rand();
    // Seeding with 7 again rewinds the sequence. If making the cell or asking for its hint drew a
    // number, the next std::rand() would give the second value of the sequence instead of
    // `expected`.
    std::srand(7);
    CrosswordCell none = MakeCell('A', 0);
    EXPECT_FALSE(none.GetGiveHint());
    EXPECT_EQ(std::rand(), expected) << "a percentage of 0 must draw no random number";

    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(MakeCell('A', 100).GetGiveHint());

    int shown = 0;
    std::srand(11);
    for (int i = 0; i < 1000; ++i)
        shown += MakeCell('A', 30).GetGiveHint() ? 1 : 0;
    // 30 % of 1000 cells is about 300, with a standard deviation near 14.5, so both bounds lie
    // more than five deviations away.
    EXPECT_GT(shown, 220);
    EXPECT_LT(shown, 380);
}

// Draws one cell at column 1, row 1 of a grid whose corner is (10, 10): its square is at (32, 32).
wxBitmap DrawCell(const CrosswordCell& cell, bool showAnswers)
{
    wxBitmap bitmap = test::WhiteBitmap(80, 80);
    wxMemoryDC dc(bitmap);
    cell.Draw(dc, 1.0, 10, 10, showAnswers);
    // The bitmap has to leave the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

TEST(CrosswordCellTest, DrawsSquareEdgesAndShadow)
{
    // Cells are 22 pixels apart: column 1 starts at 10 + 22 = 32 and its right edge is at 32 + 22
    // = 54, which leaves 33 to 53 as the inside.
    CrosswordCell cell(1, 1, 0, 'I', wxColour(0, 0, 255), true);
    const wxBitmap bitmap = DrawCell(cell, false);
    EXPECT_EQ(test::PixelAt(bitmap, 32, 40), *wxBLACK);                    // left edge
    EXPECT_EQ(test::PixelAt(bitmap, 54, 40), *wxBLACK);                    // right edge
    EXPECT_EQ(test::PixelAt(bitmap, 40, 43), *wxWHITE);                    // inside
    EXPECT_EQ(test::PixelAt(bitmap, 55, 55), wxColour(0, 0, 255));         // shadow below right
    EXPECT_EQ(test::PixelAt(bitmap, 33, 56), *wxWHITE);                    // no shadow left of it
    EXPECT_EQ(test::LeftmostRedPixel(bitmap, wxRect(33, 33, 21, 21)), -1); // answers hidden

    cell.SetIsShadow(false);
    EXPECT_EQ(test::PixelAt(DrawCell(cell, false), 55, 55), *wxWHITE);
}

TEST(CrosswordCellTest, LetterMovesRightInANumberedCell)
{
    CrosswordCell plain(1, 1, 0, 'I', Grey, false);
    CrosswordCell numbered(1, 1, 0, 'I', Grey, false);
    numbered.SetNumber(1);
    const wxRect square(33, 33, 21, 21);
    const int plainLeft = test::LeftmostRedPixel(DrawCell(plain, true), square);
    const int numberedLeft = test::LeftmostRedPixel(DrawCell(numbered, true), square);
    // -1 means that no red pixel was found, and a difference taken from it would say nothing about
    // the shift.
    ASSERT_NE(plainLeft, -1);
    EXPECT_EQ(numberedLeft - plainLeft, 3);
}

TEST(CrosswordCellTest, HintShowsTheLetterWithAnswersHidden)
{
    const CrosswordCell hinted(1, 1, 100, 'I', Grey, false);
    EXPECT_NE(test::LeftmostRedPixel(DrawCell(hinted, false), wxRect(33, 33, 21, 21)), -1);
}

TEST(CrosswordCellTest, DarkCellIsFilledWithTheColour)
{
    CrosswordCell dark(1, 1, 0, 0, wxColour(0, 128, 0), true);
    dark.FillDark(true);
    const wxBitmap bitmap = DrawCell(dark, true);
    EXPECT_EQ(test::PixelAt(bitmap, 40, 40), wxColour(0, 128, 0));
    EXPECT_EQ(test::PixelAt(bitmap, 32, 40), *wxBLACK);
    EXPECT_EQ(test::PixelAt(bitmap, 55, 55), *wxWHITE); // no shadow

    // With neither a letter nor a dark fill, even the edge stays unpainted, although a shadow was
    // asked for.
    const CrosswordCell empty(1, 1, 0, 0, wxColour(0, 128, 0), true);
    EXPECT_EQ(test::PixelAt(DrawCell(empty, true), 32, 40), *wxWHITE);
}

} // namespace
} // namespace vellomy
