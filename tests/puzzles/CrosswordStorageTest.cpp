/*
 * Pins down how crossword cells and grids are written as tags and read back. Save writes a grid's
 * size, then its placements, then its cells, with no enclosing tag, while each cell writes its own
 * complete block. Read expects the opening tag to be consumed already and goes on to the matching
 * closing tag, so the tests strip or add those tags by hand. A grid block is taken whole or not at
 * all: after a refused read the old contents must still be there.
 */
#include "CrosswordTestSupport.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosswordGrid.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

std::string Saved(const CrosswordCell& cell)
{
    TagWriter out;
    EXPECT_TRUE(cell.Save(out));
    return out.GetBytes();
}

std::string Saved(const CrosswordGrid& grid)
{
    TagWriter out;
    EXPECT_TRUE(grid.Save(out));
    return out.GetBytes();
}

// Reads a block whose opening tag the caller would have consumed.
template <class Thing> bool ReadBlock(Thing& thing, const std::string& bytes)
{
    TagReader in(bytes);
    return thing.Read(in);
}

TEST(CrosswordCellStorageTest, BlockBytes)
{
    // A dark cell has no letter but is still written, with an empty ch tag, whereas a cell that is
    // neither dark nor lettered writes nothing.
    CrosswordCell dark(3, 4, 0, 0, *wxBLACK, true);
    dark.FillDark(true);
    EXPECT_EQ(Saved(dark), "<cc>\n<ch></ch>\n<xpos>3</xpos>\n<ypos>4</ypos>\n"
                           "<cellnum>0</cellnum>\n<givehints>0</givehints>\n</cc>\n");

    // The third argument decides the hint flag: 100 is written as givehints 1, and the 0 of the
    // dark cell above as 0.
    CrosswordCell letter(0, 12, 100, 'K', *wxBLACK, true);
    letter.SetNumber(7);
    EXPECT_EQ(Saved(letter), "<cc>\n<ch>K</ch>\n<xpos>0</xpos>\n<ypos>12</ypos>\n"
                             "<cellnum>7</cellnum>\n<givehints>1</givehints>\n</cc>\n");

    EXPECT_EQ(Saved(CrosswordCell(1, 1, 0, 0, *wxBLACK, true)), "") << "empty cells write nothing";

    CrosswordCell wide(0, 0, 0, wxString::FromUTF8("É")[0], *wxBLACK, true);
    EXPECT_NE(Saved(wide).find("<ch>\xC3\x89</ch>"), std::string::npos) << "letters as UTF-8";
}

TEST(CrosswordCellStorageTest, ReadsWhatItWrote)
{
    // The set covers a plain letter, two characters that need escaping in markup, and letters that
    // take two and three bytes in UTF-8.
    const wxUniChar letters[] = {'Q', '<', '&', wxString::FromUTF8("É")[0], wxUniChar(0x4E2D)};
    for (const wxUniChar letter : letters)
    {
        CrosswordCell cell(5, 9, 100, letter, *wxBLACK, true);
        cell.SetNumber(12);
        std::string bytes = Saved(cell);
        bytes.erase(0, bytes.find('\n') + 1); // the caller consumes "<cc>"
        // Starts with another position, no letter, no number and no hint, so each value checked
        // below must have come from the bytes.
        CrosswordCell back(0, 0, 0, 0, *wxBLACK, true);
        ASSERT_TRUE(ReadBlock(back, bytes)) << bytes;
        EXPECT_EQ(back.GetLetter(), letter);
        EXPECT_EQ(back.GetPosition(), wxPoint(5, 9));
        EXPECT_EQ(back.GetNumber(), 12);
        EXPECT_TRUE(back.GetGiveHint());
    }
}

TEST(CrosswordCellStorageTest, MalformedBlocks)
{
    // Numbers must be digits to the end of the value: "3x" and an empty value are both refused. A
    // tag the cell does not know is skipped, and the letter after it is still read.
    const struct
    {
        const char* name;
        const char* bytes;
        bool ok;
    } cases[] = {
        {"letter after the digits", "<xpos>3x</xpos><ch>A</ch></cc>", false},
        {"empty number", "<cellnum></cellnum></cc>", false},
        {"any hint value but 0 is on", "<givehints>7</givehints></cc>", true},
        {"ends before its closing tag", "<xpos>3</xpos><ypos>4</yp", false},
        {"ends inside a value", "<xpos>3", false},
        {"other tags are passed over", "<colour>red</colour><ch>B</ch></cc>", true},
    };
    for (const auto& c : cases)
    {
        CrosswordCell cell(0, 0, 0, 0, *wxBLACK, true);
        EXPECT_EQ(ReadBlock(cell, c.bytes), c.ok) << c.name;
    }
    CrosswordCell hinted(0, 0, 0, 0, *wxBLACK, true);
    ASSERT_TRUE(ReadBlock(hinted, "<givehints>7</givehints><ch></ch></cc>"));
    EXPECT_TRUE(hinted.GetGiveHint());
    EXPECT_FALSE(hinted.GetIsFilled()) << "an empty letter is no letter";
}

// CAT across from (25, 25) with a numbered first cell, and ACE down from its A.
void FillSmallGrid(CrosswordGrid& grid)
{
    // FillAcross and FillDown only set letters, and InsertNumbering records the placement, so each
    // word needs both calls with the same start.
    grid.FillAcross("CAT", 25, 25);
    grid.InsertNumbering(25, 25, false, "CAT");
    // The A is the second letter of CAT, at 25 + 1 = 26, so the two words share that cell.
    grid.FillDown("ACE", 26, 25);
    grid.InsertNumbering(26, 25, true, "ACE");
    // Gives the starting cells the numbers 1 and 2. The recorded placements keep number 0, as the
    // nplace tags in the next test show.
    grid.FillNumbers();
    // Moves the cells so that (25, 25) becomes (0, 0). Placements are not moved and keep 25 and
    // 26.
    grid.MoveToOrigin();
}

TEST(CrosswordGridStorageTest, BlockBytes)
{
    CrosswordGrid grid(60, 100, 0);
    FillSmallGrid(grid);
    const std::string bytes = Saved(grid);
    const std::string head = "<gw>60</gw>\n<gh>100</gh>\n"
                             "<wplace>\n<xplace>25</xplace>\n<yplace>25</yplace>\n<down>0</down>\n"
                             "<nplace>0</nplace>\n<w>CAT</w>\n</wplace>\n"
                             "<wplace>\n<xplace>26</xplace>\n<yplace>25</yplace>\n<down>1</down>\n"
                             "<nplace>0</nplace>\n<w>ACE</w>\n</wplace>\n";
    // This has to stop the test on failure: if the bytes were shorter than the head, the substr
    // below would throw.
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    // Cells column by column, in their cropped coordinates.
    const std::string cells = bytes.substr(head.size());
    EXPECT_EQ(cells, "<cc>\n<ch>C</ch>\n<xpos>0</xpos>\n<ypos>0</ypos>\n<cellnum>1</cellnum>\n"
                     "<givehints>0</givehints>\n</cc>\n"
                     "<cc>\n<ch>A</ch>\n<xpos>1</xpos>\n<ypos>0</ypos>\n<cellnum>2</cellnum>\n"
                     "<givehints>0</givehints>\n</cc>\n"
                     "<cc>\n<ch>C</ch>\n<xpos>1</xpos>\n<ypos>1</ypos>\n<cellnum>0</cellnum>\n"
                     "<givehints>0</givehints>\n</cc>\n"
                     "<cc>\n<ch>E</ch>\n<xpos>1</xpos>\n<ypos>2</ypos>\n<cellnum>0</cellnum>\n"
                     "<givehints>0</givehints>\n</cc>\n"
                     "<cc>\n<ch>T</ch>\n<xpos>2</xpos>\n<ypos>0</ypos>\n<cellnum>0</cellnum>\n"
                     "<givehints>0</givehints>\n</cc>\n");
}

TEST(CrosswordGridStorageTest, ReadBackHoldsCellsInCroppedSlots)
{
    CrosswordGrid grid(60, 100, 0);
    FillSmallGrid(grid);
    // Save leaves the closing tag to its caller, and Read fails without it.
    const std::string bytes = Saved(grid) + "</crosswordgrid>\n";
    CrosswordGrid back(60, 100, 0);
    ASSERT_TRUE(ReadBlock(back, bytes));
    EXPECT_EQ(test::GridLetters(back), "CAT\n.C.\n.E.\n");
    EXPECT_EQ(back.GetCell(1, 0)->GetNumber(), 2);
    EXPECT_EQ(back.GetPlacements().size(), 2u);
    EXPECT_EQ(back.GetPlacements().begin()->first.x, 25) << "placements keep working coordinates";
    EXPECT_EQ(Saved(back) + "</crosswordgrid>\n", bytes) << "writes again what it read";
}

TEST(CrosswordGridStorageTest, HostileBlocksAreRefused)
{
    const char* const cell = "<cc><ch>A</ch><xpos>%d</xpos><ypos>%d</ypos></cc>";
    const auto cellAt = [&](int x, int y)
    { return std::string(wxString::Format(cell, x, y).utf8_str()); };
    // The array has columns 0 to 59 and rows 0 to 99, so 60 is a valid width but not a valid
    // column. A cell at 12 fits the array but not a stored width of 10. The width 4294967356 is
    // 2^32 + 60, which would pass as 60 if it were cut to 32 bits.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"width 0", "<gw>0</gw></crosswordgrid>"},
        {"width beyond the cell array", "<gw>61</gw></crosswordgrid>"},
        {"negative height", "<gh>-1</gh></crosswordgrid>"},
        {"height beyond the cell array", "<gh>101</gh></crosswordgrid>"},
        {"width beyond 32 bits", "<gw>4294967356</gw></crosswordgrid>"},
        {"width not a number", "<gw>sixty</gw></crosswordgrid>"},
        {"cell right of the array", cellAt(60, 0) + "</crosswordgrid>"},
        {"cell left of the array", cellAt(-1, 0) + "</crosswordgrid>"},
        {"cell below the array", cellAt(0, 100) + "</crosswordgrid>"},
        {"cell outside the stored width", "<gw>10</gw>" + cellAt(12, 0) + "</crosswordgrid>"},
        {"malformed cell", "<cc><xpos>1.5</xpos></cc></crosswordgrid>"},
        {"malformed placement", "<wplace><down>yes</down></wplace></crosswordgrid>"},
        {"ends inside a placement", "<wplace><w>CAT</w>"},
        {"ends before the closing tag", cellAt(1, 1)},
    };
    for (const auto& c : cases)
    {
        CrosswordGrid grid(60, 100, 0);
        // Only letters are set and no placement is recorded, so a placement found after the failed
        // read could only come from the refused block. Some blocks begin with valid parts, such as
        // a good cell without the closing tag, so Read must not change the grid until the whole
        // block has been accepted.
        grid.FillAcross("DOG", 2, 2);
        EXPECT_FALSE(ReadBlock(grid, c.bytes)) << c.name;
        EXPECT_EQ(test::GridLetters(grid), "DOG\n") << c.name << ": the grid stays as it was";
        EXPECT_EQ(grid.GetWidth(), 60) << c.name;
        EXPECT_TRUE(grid.GetPlacements().empty()) << c.name;
    }
}

TEST(CrosswordGridStorageTest, ReadingRules)
{
    CrosswordGrid grid(60, 100, 0);
    // The cell at (4, 3) is the last one a 5 by 4 grid allows. No tag carries the shadow flag, yet
    // the cell is expected to have it after reading.
    ASSERT_TRUE(ReadBlock(grid, "<gw>5</gw><gh>4</gh>"
                                "<cc><ch>A</ch><xpos>4</xpos><ypos>3</ypos></cc>"
                                "<cc><ch>B</ch><xpos>4</xpos><ypos>3</ypos></cc>"
                                "<wplace><xplace>7</xplace></wplace>"
                                "<other>ignored</other></crosswordgrid>"));
    EXPECT_EQ(grid.GetWidth(), 5);
    EXPECT_EQ(grid.GetHeight(), 4);
    EXPECT_EQ(grid.GetCell(4, 3)->GetLetter(), 'B') << "the later block wins";
    EXPECT_TRUE(grid.GetCell(4, 3)->GetIsShadow());
    EXPECT_FALSE(grid.GetCell(0, 0)->GetIsFilled());
    ASSERT_EQ(grid.GetPlacements().size(), 1u);
    EXPECT_EQ(grid.GetPlacements().begin()->second, "") << "a placement without a word";
    EXPECT_EQ(grid.GetPlacements().begin()->first.x, 7);
}

TEST(CrosswordGridStorageTest, WordsWithMarkupCharactersReadBack)
{
    CrosswordGrid grid(60, 100, 0);
    // The placement is recorded without any letters in the grid, so the block holds no cells and
    // the word can come back only from the placement's w tag.
    grid.InsertNumbering(1, 1, false, "A<B&C");
    CrosswordGrid back(60, 100, 0);
    ASSERT_TRUE(ReadBlock(back, Saved(grid) + "</crosswordgrid>"));
    EXPECT_EQ(back.GetPlacements().begin()->second, "A<B&C");
}

} // namespace
} // namespace vellomy
