/*
 * Tests the letter grid of a word search, from hiding words to storing the result as text. Where
 * chance plays a part, a test seeds std::rand first and then builds, places, fills and crops as
 * far as it needs, so that the seed fixes the outcome. Shapes are row-major masks, with cell (x,
 * y) at index y * 30 + x in the 30 x 30 ones. DirectionOf turns a placement's flags into an index
 * shared with StepX and StepY, which lets a test walk the word's cells. SaveBlock and ReadBlock
 * carry a grid to text and back.
 */
#include "wordsearch/WordSearchGrid.h"
#include "Rendering.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "document/Utility.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace vellomy
{
namespace
{

using test::Occurrences;
using test::Render;
using test::SameImage;

std::vector<bool> FullShape()
{
    return std::vector<bool>(900, true);
}

// Columns first..last of every row.
std::vector<bool> ColumnBand(int first, int last)
{
    std::vector<bool> mask(900, false);
    for (int y = 0; y < 30; ++y)
        for (int x = first; x <= last; ++x)
            mask[y * 30 + x] = true;
    return mask;
}

// A diamond-like blob in the middle of the square.
std::vector<bool> Blob()
{
    // A cell is inside when its column and row distances from (14, 15) add up to at most 10. The
    // blob therefore starts at column 4 and row 5, the crop offsets that the storage test expects.
    std::vector<bool> mask(900, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            mask[y * 30 + x] = std::abs(x - 14) + std::abs(y - 15) <= 10;
    return mask;
}

// Gives the direction as 0 to 7, or -1 when no flag is set. The order of the flags ties the result
// to StepX and StepY, so the three must change together. Two set flags are reported as a failure
// without stopping the test, and the later one is returned.
int DirectionOf(const WSPlacement& p)
{
    const bool flags[8] = {p.across, p.down,         p.diagonal,          p.back,
                           p.up,     p.diagonalBack, p.diagonalRightBack, p.diagonalRight};
    int found = -1;
    for (int d = 0; d < 8; ++d)
        if (flags[d])
        {
            EXPECT_EQ(found, -1) << "more than one direction";
            found = d;
        }
    return found;
}

// One letter's step for each index from DirectionOf, with y growing downwards. Index 6 is (-1, 1):
// one column left and one row down.
constexpr int StepX[8] = {1, 0, 1, -1, 0, -1, -1, 1};
constexpr int StepY[8] = {0, 1, 1, 0, -1, -1, 1, -1};

const wxString Words[] = {"apple",     "Banana", "cherry", "date",   "elderberry",
                          "fig",       "grape",  "kiwi",   "lemon",  "mango",
                          "nectarine", "olive",  "papaya", "quince", "raisin"};

TEST(WordSearchGrid, PlacedWordsReadInTheirDirectionInsideTheShape)
{
    for (const auto& mask : {FullShape(), Blob()})
        for (unsigned seed = 1; seed <= 25; ++seed)
        {
            std::srand(seed);
            WordSearchGrid grid(30, 30, true, true, mask);
            for (const wxString& w : Words)
                grid.PlaceWord(w);
            grid.FillHoles();
            ASSERT_FALSE(grid.GetPlacements().empty());
            for (const auto& [p, word] : grid.GetPlacements())
            {
                const int d = DirectionOf(p);
                // An index of -1 would read before the start of the step tables, so the test stops
                // here.
                ASSERT_GE(d, 0);
                EXPECT_EQ(word, word.Upper());
                for (size_t k = 0; k < word.length(); ++k)
                {
                    const int x = p.x + int(k) * StepX[d];
                    const int y = p.y + int(k) * StepY[d];
                    // Asserted, not just expected, because the next lines index the mask and fetch
                    // the cell with these values.
                    ASSERT_TRUE(x >= 0 && y >= 0 && x < 30 && y < 30) << word;
                    EXPECT_TRUE(mask[y * 30 + x]) << word << " leaves the shape";
                    EXPECT_EQ(grid.GetCell(x, y)->GetLetter(), word[k]) << word << " seed " << seed;
                }
            }
            for (int x = 0; x < 30; ++x)
                for (int y = 0; y < 30; ++y)
                {
                    const WordSearchCell* cell = grid.GetCell(x, y);
                    EXPECT_EQ(cell->GetIsFilled(), bool(mask[y * 30 + x]));
                    if (cell->GetIsFilled())
                    {
                        EXPECT_TRUE(cell->GetLetter() >= 'A' && cell->GetLetter() <= 'Z');
                    }
                }
        }
}

// With both options off, words run across, down and along the two diagonals that lead to the
// right. The first option adds only back (3), the second adds up, diagonalBack and
// diagonalRightBack (4, 5, 6).
TEST(WordSearchGrid, OptionsDecideTheDirections)
{
    struct Case
    {
        bool first;
        bool second;
        std::set<int> directions;
    };
    const Case cases[] = {
        {false, false, {0, 1, 2, 7}},
        {true, false, {0, 1, 2, 3, 7}},
        {false, true, {0, 1, 2, 4, 5, 6, 7}},
        {true, true, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
    {
        std::srand(11);
        WordSearchGrid grid(30, 30, c.first, c.second, FullShape());
        // Equal letters can cross in any direction without a clash, so earlier copies leave room
        // for later ones. If eight directions came up equally often, each would get about 37 of
        // the 300 words, too many for one to be missing by chance.
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(grid.PlaceWord("AA"));
        std::set<int> seen;
        for (const auto& entry : grid.GetPlacements())
            seen.insert(DirectionOf(entry.first));
        EXPECT_EQ(seen, c.directions) << c.first << c.second;
    }
}

TEST(WordSearchGrid, SetOptionsTakesEffectAtTheNextPlacement)
{
    std::srand(5);
    WordSearchGrid grid(30, 30, false, false, FullShape());
    grid.SetOptions(true, true);
    EXPECT_TRUE(grid.GetFirstOption());
    EXPECT_TRUE(grid.GetSecondOption());
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        grid.PlaceWord("AA");
    for (const auto& entry : grid.GetPlacements())
        seen.insert(DirectionOf(entry.first));
    EXPECT_EQ(seen.size(), 8u);
}

// A run of 31 letters is one too long in every direction. The random generator serves as the
// counter: the same seed is started again, 3000 values are thrown away, and the next must equal
// the one drawn right after the failed placement. A draw while building the grid, or one try more
// or less, would shift the sequence.
TEST(WordSearchGrid, AWordThatCannotFitSpendsTheWholeLimitAndChangesNothing)
{
    std::srand(7);
    WordSearchGrid grid(30, 30, true, true, FullShape());
    EXPECT_FALSE(grid.PlaceWord(wxString('A', 31)));
    const int next = std::rand();
    std::srand(7);
    for (int i = 0; i < 3000; ++i)
        std::rand();
    EXPECT_EQ(next, std::rand());
    EXPECT_TRUE(grid.GetPlacements().empty());
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            EXPECT_FALSE(grid.GetCell(x, y)->GetIsFilled());
}

TEST(WordSearchGrid, AWordMayCrossAnotherAtASharedLetter)
{
    // A plus in a 3 x 3 grid: the middle row holds ABC; XBY fits only down the middle column.
    const std::vector<bool> mask = {false, true, false, true, true, true, false, true, false};
    int placed = 0;
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        std::srand(seed);
        WordSearchGrid grid(3, 3, true, true, mask);
        ASSERT_TRUE(grid.FillAcross("ABC", 0, 1));
        // The word comes in small letters and must still match the capital B. A run that finds no
        // place is passed over, and the total at the end demands that at least ten of the twenty
        // succeed.
        if (!grid.PlaceWord("xby"))
            continue;
        ++placed;
        ASSERT_EQ(grid.GetPlacements().size(), 1u);
        const WSPlacement& p = grid.GetPlacements().begin()->first;
        EXPECT_TRUE((p.down && p.x == 1 && p.y == 0) || (p.up && p.x == 1 && p.y == 2));
        EXPECT_EQ(grid.GetCell(1, 1)->GetLetter(), wxUniChar('B'));
        EXPECT_EQ(grid.GetCell(1, 0)->GetLetter(), wxUniChar(p.down ? 'X' : 'Y'));
    }
    EXPECT_GE(placed, 10);
}

// A call fails when a letter would leave the grid or meet a different one. ABC across from column
// 28 would need column 30, while from 27 it ends on 29, the last. All calls share one grid, so
// earlier letters stand in the way of later ones.
TEST(WordSearchGrid, FillOperationsRespectTheGridAndOtherLetters)
{
    WordSearchGrid grid(30, 30, true, true, FullShape());
    EXPECT_FALSE(grid.FillAcross("ABC", 28, 0));
    EXPECT_TRUE(grid.FillAcross("ABC", 27, 0));
    EXPECT_FALSE(grid.FillBack("ABC", 1, 5));
    // Written upwards from row 2, this leaves Y in row 1 and Z in row 0, which the next call runs
    // into.
    EXPECT_TRUE(grid.FillUp("XYZ", 0, 2));
    EXPECT_FALSE(grid.FillDown("QQ", 0, 1)); // meets the Y
    EXPECT_FALSE(grid.FillDiagonalRight("ZZ", 5, 0));
    EXPECT_TRUE(grid.FillDiagonalRight("ZZ", 5, 8));
    EXPECT_EQ(grid.GetCell(6, 7)->GetLetter(), wxUniChar('Z'));
    EXPECT_FALSE(grid.FillDiagonalBack("ABC", 1, 1));
    EXPECT_TRUE(grid.FillDiagonalRightBack("ABC", 2, 10));
    EXPECT_EQ(grid.GetCell(0, 12)->GetLetter(), wxUniChar('C'));
}

// The accented letter is two bytes in UTF-8. Working on bytes would miss its capital and count 5
// where the word has 3 characters.
TEST(WordSearchGrid, WordsAreUpperCasedAsCharacters)
{
    std::srand(1);
    WordSearchGrid grid(30, 30, false, false, FullShape());
    ASSERT_TRUE(grid.PlaceWord(wxString::FromUTF8("\xC3\xA9t\xC3\xA9")));
    const auto& [p, word] = *grid.GetPlacements().begin();
    EXPECT_EQ(word, wxString::FromUTF8("\xC3\x89T\xC3\x89"));
    EXPECT_EQ(word.length(), 3u);
    EXPECT_EQ(grid.GetCell(p.x, p.y)->GetLetter(), wxUniChar(0xC9));
}

TEST(WordSearchGrid, TheSameWordTwiceAndAnEmptyWordGiveRecords)
{
    std::srand(2);
    WordSearchGrid grid(30, 30, false, false, FullShape());
    ASSERT_TRUE(grid.PlaceWord("cat"));
    ASSERT_TRUE(grid.PlaceWord("Cat"));
    ASSERT_TRUE(grid.PlaceWord(""));
    int cats = 0;
    int empties = 0;
    for (const auto& entry : grid.GetPlacements())
        (entry.second == "CAT" ? cats : empties) += 1;
    EXPECT_EQ(cats, 2);
    EXPECT_EQ(empties, 1);
    int letters = 0;
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            letters += grid.GetCell(x, y)->GetIsFilled();
    // Two copies of CAT take six cells when they lie apart and three when one covers the other;
    // the empty word adds none.
    EXPECT_LE(letters, 6);
    EXPECT_GE(letters, 3);
}

// Fixes the order in which FillHoles uses random numbers, since another order would give another
// grid for the same seed. The test seeds again and repeats the draws itself.
TEST(WordSearchGrid, FillHolesDrawsOneLetterPerEmptyCellColumnByColumn)
{
    const std::vector<bool> mask = Blob();
    WordSearchGrid grid(30, 30, false, false, mask);
    ASSERT_TRUE(grid.FillAcross("WORD", 10, 15));
    std::srand(99);
    grid.FillHoles();
    std::srand(99);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
        {
            const WordSearchCell* cell = grid.GetCell(x, y);
            if (!mask[y * 30 + x])
            {
                // Leaving before the draw matters: a cell outside the shape uses up no number, or
                // each later letter would be compared with the wrong one.
                EXPECT_FALSE(cell->GetIsFilled());
                continue;
            }
            if (y == 15 && x >= 10 && x < 14)
                continue; // the word's cells draw nothing
            EXPECT_EQ(cell->GetLetter(), wxUniChar(65 + std::rand() % 26)) << x << "," << y;
        }
}

// The pair returned holds the last column and row after the crop, not their counts: the band 3 to
// 20 has 18 columns, and 20 - 3 is 17.
TEST(WordSearchGrid, MoveToOriginCropsToTheLetters)
{
    std::srand(4);
    WordSearchGrid grid(30, 30, false, false, ColumnBand(3, 20));
    grid.FillHoles();
    EXPECT_EQ(grid.MoveToOrigin(), std::make_pair(17, 29));
    EXPECT_EQ(grid.GetOffsetX(), 3);
    EXPECT_EQ(grid.GetOffsetY(), 0);
    // Cells are still fetched by their old place; only the numbers they carry change, so the one
    // at (3, 5) now reports (0, 5).
    EXPECT_EQ(grid.GetCell(3, 5)->GetX(), 0);
    EXPECT_EQ(grid.GetCell(3, 5)->GetY(), 5);
    EXPECT_EQ(grid.GetCell(1, 5)->GetX(), 1); // before the crop: keeps its number

    WordSearchGrid empty(30, 30, false, false, {});
    EXPECT_EQ(empty.MoveToOrigin(), std::make_pair(-100, -100));
}

TEST(WordSearchGrid, OutlineGeometry)
{
    using O = WordSearchGrid::Outline;
    // Close to three quarters of pi. EXPECT_DOUBLE_EQ allows a difference of only a few units in
    // the last place, so this has to be the very constant the grid uses and not a freshly computed
    // fraction of pi.
    const double A = 2.3561944875;
    auto at = [](int x, int y, int d)
    {
        WSPlacement p;
        p.x = x;
        p.y = y;
        bool* flags[8] = {&p.across, &p.down,         &p.diagonal,          &p.back,
                          &p.up,     &p.diagonalBack, &p.diagonalRightBack, &p.diagonalRight};
        if (d >= 0)
            *flags[d] = true;
        return p;
    };
    struct Case
    {
        WSPlacement p;
        int length, offX, offY, ox, oy;
        O::Kind kind;
        wxRect rect;
        wxPoint centre;
        wxSize size;
        double angle;
    };
    // A cell is 25 pixels. In the first case column 10 less offset 3 is 7, so the left edge is
    // 175, and five letters make 125. In the second, four diagonal letters span 100 pixels each
    // way: the centre is (50, 50) and the length 100 * 1.414, cut to 141. Words running back or up
    // begin at the far end, so three letters up from row 10 have their top at row 8, or 200. A
    // centre of -62.5 becomes -62, cut towards zero.
    const Case cases[] = {
        {at(10, 4, 0), 5, 3, 0, 0, 0, O::Rounded, wxRect(175, 100, 125, 25), {}, {}, 0},
        {at(3, 0, 2), 4, 3, 0, 0, 0, O::Turned, {}, wxPoint(50, 50), wxSize(141, 21), -A},
        {at(0, 10, 4), 3, 0, 0, 0, 0, O::Rounded, wxRect(0, 200, 25, 75), {}, {}, 0},
        {at(5, 5, 2), 1, 0, 0, 0, 0, O::Turned, {}, wxPoint(137, 137), wxSize(35, 21), -A},
        {at(1, 2, 1), 2, 0, 0, 10, 20, O::Rounded, wxRect(35, 70, 25, 50), {}, {}, 0},
        {at(5, 0, 3), 3, 0, 0, 0, 0, O::Rounded, wxRect(75, 0, 75, 25), {}, {}, 0},
        {at(5, 5, 5), 3, 0, 0, 0, 0, O::Turned, {}, wxPoint(112, 112), wxSize(106, 21), -A},
        {at(0, 3, 7), 2, 0, 0, 0, 0, O::Turned, {}, wxPoint(25, 75), wxSize(70, 21), A},
        {at(4, 0, 6), 2, 0, 0, 0, 0, O::Turned, {}, wxPoint(100, 25), wxSize(70, 21), A},
        {at(0, 0, 5), 1, 3, 0, 0, 0, O::Turned, {}, wxPoint(-62, 12), wxSize(35, 21), -A},
        {at(4, 4, -1), 3, 0, 0, 0, 0, O::None, {}, {}, {}, 0},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        const O o = WordSearchGrid::ComputeOutline(c.p, c.length, c.offX, c.offY, c.ox, c.oy);
        SCOPED_TRACE(i++);
        ASSERT_EQ(o.kind, c.kind);
        if (o.kind == O::Rounded)
        {
            EXPECT_EQ(o.rect, c.rect);
        }
        if (o.kind == O::Turned)
        {
            EXPECT_EQ(o.centre, c.centre);
            EXPECT_EQ(o.size, c.size);
            EXPECT_DOUBLE_EQ(o.angle, c.angle);
        }
    }
}

bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
}

// The Fill calls write letters but leave no records, and CircleWords draws from the records, so
// these are read from stored text. There wpy is closed by wxpy, as Save writes it too.
TEST(WordSearchGrid, CircleWordsOutlinesInRed)
{
    WordSearchGrid grid(30, 30, true, true, FullShape());
    ASSERT_TRUE(grid.FillAcross("HELLO", 2, 1));
    ASSERT_TRUE(grid.FillDiagonal("WORLD", 10, 10));
    TagReader in(
        std::string("<wsp>\n<wpx>2</wpx>\n<wpy>1</wxpy>\n<pacross>1</pacross>\n<pword>HELLO"
                    "</pword>\n</wsp>\n<wsp>\n<wpx>10</wpx>\n<wpy>10</wxpy>\n<pdiagonal>1"
                    "</pdiagonal>\n<pword>WORLD</pword>\n</wsp>\n"));
    std::string name;
    while (Utility::NextTag(in, name))
    {
        if (name == "wsp")
        {
            ASSERT_TRUE(grid.ReadInPlacement(in));
        }
    }
    ASSERT_EQ(grid.GetPlacements().size(), 2u);
    const wxImage image = Render([&](wxDC& dc) { grid.CircleWords(dc, 100, 100); });
    // The across outline's top edge and the middle of the diagonal outline's long side.
    EXPECT_TRUE(IsRed(image, 100 + 50 + 62, 100 + 25));
    // Five cells from column and row 10 cover pixels 350 to 475, so this square holds the whole
    // outline. Slanted sides fall on no exact pixel, hence a count.
    int red = 0;
    for (int x = 340; x < 480; ++x)
        for (int y = 340; y < 480; ++y)
            red += IsRed(image, x, y);
    EXPECT_GT(red, 150);
    EXPECT_FALSE(IsRed(image, 100 + 250 + 62, 100 + 250 + 62)); // the diagonal's inside
}

// Reads a grid block (as written after "<wordsearchgrid>") into a fresh grid.
bool ReadBlock(WordSearchGrid& grid, const std::string& block)
{
    // Read starts behind the opening tag, so that tag is added and consumed first. The closing tag
    // has to come with the block, or Read fails.
    TagReader in("<wordsearchgrid>\n" + block);
    std::string name;
    if (!Utility::NextTag(in, name) || name != "wordsearchgrid")
        return false;
    return grid.Read(in);
}

std::string SaveBlock(const WordSearchGrid& grid)
{
    TagWriter out;
    EXPECT_TRUE(grid.Save(out));
    return out.GetBytes();
}

TEST(WordSearchGrid, StoredBlockRoundTrips)
{
    std::srand(12);
    WordSearchGrid grid(30, 30, true, true, Blob());
    for (const wxString& w : Words)
        grid.PlaceWord(w);
    grid.FillHoles();
    grid.MoveToOrigin();
    const std::string block = SaveBlock(grid);
    // A backward search from position 0 can match only at the very start, so this tests how the
    // block begins.
    EXPECT_EQ(block.rfind("<gw>30</gw>\n<gh>30</gh>\n<offx>4</offx>\n<offy>5</offy>\n<wsp>\n", 0),
              0u);
    EXPECT_EQ(Occurrences(block, "<wc>\n"), 900u);
    EXPECT_EQ(Occurrences(block, "<wsp>\n"), grid.GetPlacements().size());
    EXPECT_EQ(Occurrences(block, "</wxpy>\n"), grid.GetPlacements().size());
    EXPECT_NE(block.find("<wc>\n<ch></ch>\n<xpos>0</xpos>\n<ypos>0</ypos>\n</wc>\n"),
              std::string::npos);

    WordSearchGrid back(30, 30, false, false, {});
    ASSERT_TRUE(ReadBlock(back, block + "</wordsearchgrid>\n"));
    EXPECT_EQ(back.GetOffsetX(), 4);
    EXPECT_EQ(back.GetOffsetY(), 5);
    // Asserted because the two lists are walked in step below, and a shorter first one would be
    // read past its end.
    ASSERT_EQ(back.GetPlacements().size(), grid.GetPlacements().size());
    auto a = grid.GetPlacements().begin();
    for (auto b = back.GetPlacements().begin(); b != back.GetPlacements().end(); ++a, ++b)
    {
        EXPECT_EQ(a->second, b->second);
        EXPECT_EQ(a->first.x, b->first.x);
        EXPECT_EQ(a->first.y, b->first.y);
        EXPECT_EQ(DirectionOf(a->first), DirectionOf(b->first));
    }
    // Each letter stands at its cropped position; the cells before the crop were empty.
    for (int x = grid.GetOffsetX(); x < 30; ++x)
        for (int y = grid.GetOffsetY(); y < 30; ++y)
        {
            // The stored positions are the cropped ones: a letter the original still finds at (x,
            // y) is at (x - 4, y - 5) in the grid read back.
            const WordSearchCell* cell = back.GetCell(x - grid.GetOffsetX(), y - grid.GetOffsetY());
            EXPECT_EQ(cell->GetLetter(), grid.GetCell(x, y)->GetLetter()) << x << "," << y;
        }
    auto paint = [](const WordSearchGrid& g)
    {
        return Render(
            [&](wxDC& dc)
            {
                g.Draw(dc, 1.0, 10, 10);
                g.CircleWords(dc, 10, 10);
            });
    };
    const wxImage before = paint(grid);
    const wxImage after = paint(back);
    EXPECT_TRUE(SameImage(before, after));
}

// A small valid block: XY in the top row and AB, hidden across, in the second, with the cells
// listed column by column. The reading tests alter it piece by piece, so their search texts must
// follow any change here.
const std::string SmallBlock = "<gw>2</gw>\n<gh>2</gh>\n<offx>0</offx>\n<offy>0</offy>\n"
                               "<wsp>\n<wpx>0</wpx>\n<wpy>1</wxpy>\n<pacross>1</pacross>\n"
                               "<pword>AB</pword>\n</wsp>\n"
                               "<wc>\n<ch>X</ch>\n<xpos>0</xpos>\n<ypos>0</ypos>\n</wc>\n"
                               "<wc>\n<ch>A</ch>\n<xpos>0</xpos>\n<ypos>1</ypos>\n</wc>\n"
                               "<wc>\n<ch>Y</ch>\n<xpos>1</xpos>\n<ypos>0</ypos>\n</wc>\n"
                               "<wc>\n<ch>B</ch>\n<xpos>1</xpos>\n<ypos>1</ypos>\n</wc>\n"
                               "</wordsearchgrid>\n";

// Changes the first match only. A missing match fails the test, since an unchanged block would not
// be the case the table describes.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(WordSearchGrid, ReadAcceptsOddClosingTagsUnknownTagsAndLaterCells)
{
    std::string block = Replace(SmallBlock, "</gw>", "</anything>");
    block = Replace(block, "<offy>", "<unknown>5</unknown>\n<offy>");
    // A second entry for column 1, row 0: the later one wins, so Q stands where Y was.
    block = Replace(block, "</wordsearchgrid>",
                    "<wc>\n<ch>Q</ch>\n<xpos>1</xpos>\n<ypos>0</ypos>\n</wc>\n</wordsearchgrid>");
    WordSearchGrid grid(30, 30, false, false, {});
    ASSERT_TRUE(ReadBlock(grid, block));
    EXPECT_EQ(grid.GetWidth(), 2);
    EXPECT_EQ(grid.GetCell(0, 0)->GetLetter(), wxUniChar('X'));
    EXPECT_EQ(grid.GetCell(1, 0)->GetLetter(), wxUniChar('Q'));
    EXPECT_TRUE(grid.GetCell(1, 1)->GetIsAllowed());
    ASSERT_EQ(grid.GetPlacements().size(), 1u);
    EXPECT_TRUE(grid.GetPlacements().begin()->first.across);
    EXPECT_EQ(grid.GetPlacements().begin()->first.y, 1);
}

TEST(WordSearchGrid, ReadRefusesValuesOutsideTheGrid)
{
    struct Case
    {
        const char* from;
        const char* to;
    };
    // 4294967298 is 2 to the power 32 plus 2 and would pass as 2 if it were cut to 32 bits. A cell
    // in column 2 is refused because a width of 2 ends at column 1. The last two cases take away
    // the end of the block and the end of the placement record.
    const Case cases[] = {
        {"<gw>2</gw>", "<gw>31</gw>"},
        {"<gw>2</gw>", "<gw>0</gw>"},
        {"<gh>2</gh>", "<gh>-3</gh>"},
        {"<gh>2</gh>", "<gh>abc</gh>"},
        {"<gh>2</gh>", "<gh>4294967298</gh>"},
        {"<offx>0</offx>", "<offx>101</offx>"},
        {"<offy>0</offy>", "<offy>-1</offy>"},
        {"<wpx>0</wpx>", "<wpx>30</wpx>"},
        {"<wpy>1</wxpy>", "<wpy>-2</wxpy>"},
        {"<pacross>1</pacross>", "<pacross>yes</pacross>"},
        {"<xpos>1</xpos>\n<ypos>1</ypos>", "<xpos>2</xpos>\n<ypos>1</ypos>"},
        {"<xpos>1</xpos>\n<ypos>1</ypos>", "<xpos>1</xpos>\n<ypos>-1</ypos>"},
        {"</wordsearchgrid>\n", ""},
        {"</wsp>\n<wc>", "<wc>"},
    };
    for (const Case& c : cases)
    {
        WordSearchGrid grid(30, 30, false, false, {});
        EXPECT_FALSE(ReadBlock(grid, Replace(SmallBlock, c.from, c.to))) << c.to;
    }
    // As wide as the program builds a grid.
    WordSearchGrid wide(30, 30, false, false, {});
    // A width of 30 is taken where 31 was refused, and cells that the block does not list stay
    // empty.
    ASSERT_TRUE(ReadBlock(wide, Replace(SmallBlock, "<gw>2</gw>", "<gw>30</gw>")));
    EXPECT_EQ(wide.GetWidth(), 30);
    EXPECT_FALSE(wide.GetCell(29, 1)->GetIsFilled());
}

TEST(WordSearchGrid, LetterFontIsTheFaceAtSixteenPixels)
{
    WordSearchGrid grid(30, 30, false, false, FullShape());
    EXPECT_EQ(grid.GetLetterFont().GetPointSize(), 12);
    EXPECT_EQ(grid.GetLetterFont().GetFamily(), wxFONTFAMILY_SWISS);
    grid.SetLetterFontStyle("Liberation Serif");
    const wxFont& font = grid.GetLetterFont();
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "Liberation Serif");
    EXPECT_EQ(font.GetFractionalPointSize(), 12.0); // 16 pixels at 96 per inch
    EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_ROMAN);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());
}

TEST(WordSearchGrid, LetterColourReachesFilledCellsOnly)
{
    WordSearchGrid grid(30, 30, false, false, FullShape());
    ASSERT_TRUE(grid.FillAcross("AB", 0, 0));
    grid.SetLetterColour(wxColour(0, 0, 255));
    EXPECT_EQ(grid.GetCell(0, 0)->GetLetterColourString(), "blue");
    EXPECT_EQ(grid.GetCell(5, 5)->GetLetterColourString(), "black");
}

// The two builds in one comparison may run in either order, which does no harm because each seeds
// first. The second comparison shows that the text does depend on the seed.
TEST(WordSearchGrid, SameSeedSameGrid)
{
    auto build = [](unsigned seed)
    {
        std::srand(seed);
        WordSearchGrid grid(30, 30, true, true, Blob());
        for (const wxString& w : Words)
            grid.PlaceWord(w);
        grid.FillHoles();
        grid.MoveToOrigin();
        return SaveBlock(grid);
    };
    EXPECT_EQ(build(42), build(42));
    EXPECT_NE(build(42), build(43));
}

} // namespace
} // namespace vellomy
