/*
 * Checks one cell of the word search grid by itself: how it answers whether a letter fits, how it
 * keeps its letter and colour, what it draws and how it is saved and read. Drawing is compared as
 * whole images against text drawn directly. Saving and reading are joined in a round trip, where
 * the caller takes the opening tag and the cell reads the rest of its block.
 */
#include "wordsearch/WordSearchCell.h"
#include "Rendering.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::Render;
using test::SameImage;

TEST(WordSearchCell, FitTestAnswersByShapeAndLetter)
{
    struct Case
    {
        bool inside;
        // Zero stands for no letter.
        wxUniChar held;
        wxUniChar asked;
        int expected;
    };
    // The answer is -1 where the letter can't go, 1 for an empty cell inside the shape and 3 where
    // the same letter already stands. A cell outside the shape refuses even its own letter, and an
    // accented E does not match a plain one.
    const Case cases[] = {
        {false, 0, 'A', -1},     {false, 'A', 'A', -1}, {true, 0, 'A', 1},
        {true, 'A', 'A', 3},     {true, 'A', 'B', -1},  {true, 0x00C9, 0x00C9, 3},
        {true, 0x00C9, 'E', -1},
    };
    for (const Case& c : cases)
    {
        WordSearchCell cell(0, 0, c.held, c.inside);
        EXPECT_EQ(cell.GetCellValue(c.asked), c.expected)
            << "inside " << c.inside << " held " << int(c.held.GetValue()) << " asked "
            << int(c.asked.GetValue());
    }
}

TEST(WordSearchCell, LetterSetsAndClearsTheFilledFlag)
{
    WordSearchCell cell(4, 7, 'Q', true);
    EXPECT_TRUE(cell.GetIsFilled());
    EXPECT_EQ(cell.GetX(), 4);
    EXPECT_EQ(cell.GetY(), 7);
    cell.SetLetter(0);
    EXPECT_FALSE(cell.GetIsFilled());
    cell.SetLetter(0x0416); // a Cyrillic capital, a letter beyond one byte
    EXPECT_TRUE(cell.GetIsFilled());
    EXPECT_EQ(cell.GetLetter(), wxUniChar(0x0416));
}

TEST(WordSearchCell, LetterColourIsStoredAsColourString)
{
    WordSearchCell cell(0, 0, 'A', true);
    // A cell starts out black. A colour with a known name is given by that name, any other as its
    // three numbers.
    EXPECT_EQ(cell.GetLetterColourString(), "black");
    cell.SetLetterColour(wxColour(255, 0, 0));
    EXPECT_EQ(cell.GetLetterColourString(), "red");
    cell.SetLetterColour(wxColour(1, 2, 3));
    EXPECT_EQ(cell.GetLetterColourString(), "rgb(1, 2, 3)");
}

TEST(WordSearchCell, DrawsTheLetterFourUnitsIntoItsBox)
{
    const wxFont font(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    WordSearchCell cell(2, 3, 'W', true);
    cell.SetLetterColour(wxColour(0, 0, 255));
    const wxImage drawn = Render([&](wxDC& dc) { cell.Draw(dc, 0.5, font, 10, 20); });
    const wxImage expected = Render(
        [&](wxDC& dc)
        {
            dc.SetFont(font);
            dc.SetTextForeground(wxColour(0, 0, 255));
            // The cell is in column 2 and row 3 of a grid starting at 10, 20: 10 + 2 x 25 + 4 = 64
            // and 20 + 3 x 25 + 4 = 99.
            dc.DrawText("W", 64, 99);
        });
    EXPECT_TRUE(SameImage(drawn, expected));
    const wxImage blank = Render([](wxDC&) {});
    // Two empty images would also be the same, so this makes sure that something was drawn.
    EXPECT_FALSE(SameImage(drawn, blank));

    cell.SetLetter(0);
    EXPECT_TRUE(SameImage(Render([&](wxDC& dc) { cell.Draw(dc, 1.0, font, 10, 20); }), blank));
}

TEST(WordSearchCell, BlockRoundTripsLettersBeyondOneByte)
{
    struct Case
    {
        wxUniChar letter;
        std::string ch;
    };
    // A cell without a letter still writes its `ch` tag, with nothing in it. The accented letter
    // takes two bytes in UTF-8.
    const Case cases[] = {{'K', "<ch>K</ch>"}, {0, "<ch></ch>"}, {0x00C9, "<ch>\xC3\x89</ch>"}};
    for (const Case& c : cases)
    {
        WordSearchCell cell(5, 12, c.letter, true);
        TagWriter out;
        ASSERT_TRUE(cell.Save(out));
        const std::string bytes = out.GetBytes();
        EXPECT_EQ(bytes, "<wc>\n" + c.ch + "\n<xpos>5</xpos>\n<ypos>12</ypos>\n</wc>\n");

        TagReader in(bytes);
        std::string name;
        // `Read` begins after the opening tag, so that tag has to be taken first.
        ASSERT_TRUE(Utility::NextTag(in, name));
        ASSERT_EQ(name, "wc");
        // Starts with another letter and place, so each value must come from the bytes; the empty
        // `ch` has to clear the Z.
        WordSearchCell back(0, 0, 'Z', true);
        EXPECT_TRUE(back.Read(in));
        EXPECT_EQ(back.GetLetter(), c.letter);
        EXPECT_EQ(back.GetIsFilled(), c.letter != 0);
        EXPECT_EQ(back.GetX(), 5);
        EXPECT_EQ(back.GetY(), 12);
    }
}

TEST(WordSearchCell, ReadStopsAtABadNumberOrTheFileEnd)
{
    {
        TagReader in(std::string("<ch>B</ch>\n<xpos>7</xpos>\n<ypos>x</ypos>\n</wc>\n"));
        WordSearchCell cell(0, 0, 0, true);
        // Values are stored as they are read, so the letter and column before the bad row number
        // stay in the cell although `Read` fails.
        EXPECT_FALSE(cell.Read(in));
        EXPECT_EQ(cell.GetLetter(), wxUniChar('B'));
        EXPECT_EQ(cell.GetX(), 7);
    }
    {
        // Here the bytes end in the middle of a closing tag.
        TagReader in(std::string("<ch>B</ch>\n<xpos>7</xp"));
        WordSearchCell cell(0, 0, 0, true);
        EXPECT_FALSE(cell.Read(in));
    }
}

} // namespace
} // namespace vellomy
