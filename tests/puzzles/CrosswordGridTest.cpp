/*
 * Checks the crossword grid by itself: which positions a word may take and what they are worth,
 * how letters are written and removed, and how a grid is numbered, cropped, copied and reset.
 * FillAcross and FillDown only write letters, while InsertNumbering records a placement, so tests
 * that need both call both. FindOptimal picks a position and leaves the grid alone; FillOptimal
 * lays the word or records it as unplaced. Letter values come from LetterCounts, and the quick
 * search must choose exactly what a scan of every cell chooses.
 */
#include "CrosswordTestSupport.h"

#include "puzzles/CrosswordGenerator.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/LetterCounts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

namespace vellomy
{
namespace
{

using Search = CrosswordGrid::Search;

// The letters of all words are counted together, so adding a word here can change the value of
// letters in the others.
LetterCounts CountsOf(std::initializer_list<const char*> words)
{
    LetterCounts counts;
    for (const char* word : words)
        counts.Add(word);
    return counts;
}

// CAT across from (5, 5) and TOP down from its T: C(5,5) A(6,5) T(7,5) O(7,6) P(7,7).
class CatTopGrid : public testing::Test
{
protected:
    // The T is written by both calls with the same letter, so the grid holds a finished crossing
    // before a test starts.
    void SetUp() override
    {
        ASSERT_TRUE(grid.FillAcross("CAT", 5, 5));
        ASSERT_TRUE(grid.FillDown("TOP", 7, 5));
    }
    CrosswordGrid grid{15, 15, 0};
    LetterCounts counts = CountsOf({"CAT", "TOP", "ADA", "OPEN", "PEN", "TAX", "AX", "PA"});
};

// A value of -1 means the position is refused. PA down from (6, 4) puts its A on the A of CAT with
// free cells around it. AX down from that A would put the X at (6, 6), right beside the O of TOP.
// PEN down from (7, 7) fits the P, but the O above it would make the word run on. CAT from column
// 13 needs column 15, and the last one is 14.
TEST_F(CatTopGrid, PlacementRules)
{
    const struct
    {
        const char* name;
        const char* word;
        int x, y;
        bool down;
        int value;
    } cases[] = {
        {"crosses the A", "PA", 6, 4, true, counts.Value('A')},
        {"crosses the middle of a down word", "OPEN", 7, 6, false, counts.Value('O')},
        {"shares no letter", "DOG", 3, 3, false, -1},
        {"lies alongside a word", "AX", 6, 5, true, -1},
        {"runs on from the end of a down word", "PEN", 7, 7, true, -1},
        {"runs on from the end of an across word", "TAX", 7, 5, false, -1},
        {"lies on top of a word", "CAT", 5, 5, false, -1},
        {"crosses a shared cell again", "AT", 7, 4, true, -1},
        {"leaves the grid", "CAT", 13, 5, false, -1},
        {"starts outside the grid", "AC", -1, 5, false, -1},
        {"empty word", "", 6, 5, true, -1},
    };
    for (const auto& c : cases)
    {
        const int value = c.down ? grid.ValueDown(c.word, c.x, c.y, counts)
                                 : grid.ValueAcross(c.word, c.x, c.y, counts);
        EXPECT_EQ(value, c.value) << c.name;
    }
}

// Column 6 is covered from row 5 to row 9: the A meets CAT, the O meets DOG, and the three N pass
// through empty cells. Counting only one of the crossings would give too low a value.
TEST(CrosswordGridTest, ValueSumsEveryCrossing)
{
    CrosswordGrid grid(15, 15, 0);
    ASSERT_TRUE(grid.FillAcross("CAT", 5, 5));
    ASSERT_TRUE(grid.FillAcross("DOG", 5, 9));
    const LetterCounts counts = CountsOf({"CAT", "DOG", "ANNNO"});
    // Down from the A of CAT to the O of DOG.
    EXPECT_EQ(grid.ValueDown("ANNNO", 6, 5, counts), counts.Value('A') + counts.Value('O'));
}

TEST(CrosswordGridTest, SecondWordMustCrossTheFirst)
{
    CrosswordGrid grid(60, 100, 0);
    grid.FillAcross("CAT", 25, 25);
    const LetterCounts counts = CountsOf({"CAT", "DOG"});
    for (const Search search : {Search::NearLetters, Search::EveryCell})
    {
        EXPECT_EQ(grid.FillOptimal("DOG", counts, search), -1);
        EXPECT_EQ(test::GridLetters(grid), "CAT\n");
    }
    // Each refused call is recorded, so DOG stands here once for each search. CAT is not among the
    // placements, because FillAcross writes letters without recording the word.
    EXPECT_EQ(grid.GetUnplacedWords(), (std::vector<wxString>{"DOG", "DOG"}));
    EXPECT_TRUE(grid.GetPlacements().empty());
}

TEST(CrosswordGridTest, TieRules)
{
    // Five letters are counted, four A and one Q. The expected values match the number of letters
    // that differ: 5 - 4 = 1 for A, 5 - 1 = 4 for Q, and 4 + 4 = 8 for the two Q in QXQ.
    const LetterCounts counts = CountsOf({"AAAA", "Q"});
    const struct
    {
        const char* name;
        std::vector<std::pair<wxPoint, wxUniChar>> letters;
        const char* word;
        CrosswordGrid::Position expected;
    } cases[] = {
        // Equal values in both directions of one cell: down.
        {"nearer the top wins", {{{10, 5}, 'A'}, {{3, 8}, 'A'}}, "A", {10, 5, true, 1}},
        {"leftmost in a row wins", {{{10, 5}, 'A'}, {{3, 5}, 'A'}}, "A", {3, 5, true, 1}},
        {"higher value beats position", {{{10, 5}, 'A'}, {{3, 8}, 'Q'}}, "AQ", {3, 7, true, 4}},
        {"across when it is worth more", {{{3, 5}, 'Q'}, {{5, 5}, 'Q'}}, "QXQ", {3, 5, false, 8}},
    };
    for (const auto& c : cases)
        for (const Search search : {Search::NearLetters, Search::EveryCell})
        {
            CrosswordGrid grid(20, 20, 0);
            // Single letters leave both directions open. Letters laid as a word would block one of
            // them, and the choice between across and down could not tie.
            for (const auto& [at, letter] : c.letters)
                grid.SetCell(at.x, at.y, letter, 0);
            const CrosswordGrid::Position best = grid.FindOptimal(c.word, counts, search);
            EXPECT_EQ(best.x, c.expected.x) << c.name;
            EXPECT_EQ(best.y, c.expected.y) << c.name;
            EXPECT_EQ(best.down, c.expected.down) << c.name;
            EXPECT_EQ(best.value, c.expected.value) << c.name;
        }
}

TEST(CrosswordGridTest, FillAcrossAtTheRightEdge)
{
    CrosswordGrid grid(10, 10, 0);
    // Columns run from 0 to 9. From column 8 the T would need column 10, so the whole word is
    // refused before a letter is written; from column 7 it just fits.
    EXPECT_FALSE(grid.FillAcross("CAT", 8, 0));
    // A width of 2 is what an empty grid gives, so not even the C and the A were left behind.
    EXPECT_EQ(grid.FindWidth(), 2) << "nothing written";
    EXPECT_TRUE(grid.FillAcross("CAT", 7, 0));
    EXPECT_EQ(grid.GetCell(9, 0)->GetLetter(), 'T');
    EXPECT_TRUE(grid.GetCell(9, 0)->GetIsLastAcross());
    // The same limit holds downwards: rows 8, 9 and 10 are needed and row 9 is the last.
    EXPECT_FALSE(grid.FillDown("DOG", 0, 8));
    EXPECT_FALSE(grid.FillAcross("COT", 7, 0)) << "meets a different letter";
}

// First and last letter fall on the same cell here, and only the first flag is set. Code that
// looks for the end of a word cannot count on a last flag.
TEST(CrosswordGridTest, OneLetterWordGetsOnlyTheFirstFlag)
{
    CrosswordGrid grid(10, 10, 0);
    ASSERT_TRUE(grid.FillAcross("A", 2, 2));
    const CrosswordCell* cell = grid.GetCell(2, 2);
    EXPECT_TRUE(cell->GetIsFirstAcross());
    EXPECT_FALSE(cell->GetIsLastAcross());
}

TEST(CrosswordGridTest, WritingOverTheSameLetterMakesACrossing)
{
    CrosswordGrid grid(10, 10, 0);
    grid.FillAcross("CAT", 1, 1);
    // The T of TOE lands on the T of CAT at (3, 1), which turns that cell into a matched one.
    grid.FillDown("TOE", 3, 1);
    EXPECT_TRUE(grid.GetCell(3, 1)->GetIsMatched());
    EXPECT_FALSE(grid.GetCell(2, 1)->GetIsMatched());

    // Removing the down word leaves the crossing letter to CAT.
    grid.ClearDown(3, 1, 3);
    // A matched cell loses its flag and keeps the letter, while a cell used by one word is
    // emptied. Emptying all three cells of TOE would leave CAT without its T.
    EXPECT_EQ(grid.GetCell(3, 1)->GetLetter(), 'T');
    EXPECT_FALSE(grid.GetCell(3, 1)->GetIsMatched());
    EXPECT_EQ(grid.GetCell(3, 2)->GetLetter(), 0);
    EXPECT_FALSE(grid.GetCell(3, 2)->GetIsFilled());
    EXPECT_EQ(test::GridLetters(grid), "CAT\n");
}

TEST(CrosswordGridTest, FillHolesMarksEnclosedCellsOnly)
{
    CrosswordGrid grid(4, 4, 0);
    // Every cell lettered but (1, 1) and the corner (0, 0).
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if (!(x == 1 && y == 1) && !(x == 0 && y == 0))
                grid.SetCell(x, y, 'A', 0);
    // Letter 0 leaves the corner empty. Both of its neighbours inside the grid are lettered, so
    // only the border rule keeps it from turning dark.
    grid.SetCell(0, 0, 0, 0);
    grid.FillHoles();
    EXPECT_TRUE(grid.GetCell(1, 1)->GetIsDark());
    EXPECT_FALSE(grid.GetCell(0, 0)->GetIsDark()) << "border cells are never dark";
    EXPECT_EQ(test::GridLetters(grid), ".AAA\nA#AA\nAAAA\nAAAA\n");
}

TEST(CrosswordGridTest, MoveToOriginCropsCellsButNotPlacements)
{
    CrosswordGrid grid(60, 100, 0);
    grid.FillAcross("ABCDEFG", 25, 20); // columns 25 to 31
    grid.InsertNumbering(25, 20, false, "ABCDEFG");
    grid.FillDown("CXYZWVUT", 27, 20); // rows 20 to 27
    // Letters fill 7 columns and 8 rows, and the size has one cell more each way. Column 25 and
    // row 20 become 0, so the cell at (27, 27) reports (27 - 25, 27 - 20) = (2, 7).
    EXPECT_EQ(grid.MoveToOrigin(), wxSize(8, 9));
    EXPECT_EQ(grid.GetCell(25, 20)->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(grid.GetCell(27, 27)->GetPosition(), wxPoint(2, 7));
    EXPECT_EQ(grid.GetCell(3, 4)->GetPosition(), wxPoint(3, 4)) << "slots before stay as they are";
    // A placement still names the array slot, which is what GetCell expects. Shifting it as well
    // would make it point at a different cell.
    EXPECT_EQ(grid.GetPlacements().begin()->first.x, 25);
}

TEST(CrosswordGridTest, ExtentsOfAnEmptyGrid)
{
    const CrosswordGrid grid(60, 100, 0);
    // With no letter found the minimum stays at 100 in both directions, beyond the last column and
    // row. Subtracting it from the width would give a negative size, so callers need at least one
    // letter.
    EXPECT_EQ(grid.FindMinX(), 100);
    EXPECT_EQ(grid.FindMinY(), 100);
    EXPECT_EQ(grid.FindWidth(), 2);
    EXPECT_EQ(grid.FindHeight(), 2);
}

TEST(CrosswordGridTest, OptionsReachTheirCells)
{
    CrosswordGrid grid(10, 10, 0);
    grid.FillAcross("ABC", 1, 1);
    // The three options differ in reach: the shadow goes to lettered cells, the fill colour to all
    // cells, and hints are rolled for lettered cells only. At 100 and 0 percent the roll has a
    // certain result, so no seed is needed.
    grid.SetIsShadow(false);
    EXPECT_FALSE(grid.GetCell(2, 1)->GetIsShadow());
    EXPECT_TRUE(grid.GetCell(5, 5)->GetIsShadow()) << "empty cells keep theirs";

    grid.SetFillColour(*wxRED);
    EXPECT_EQ(grid.GetCell(2, 1)->GetFillColour(), *wxRED);
    EXPECT_EQ(grid.GetCell(9, 9)->GetFillColour(), *wxRED);

    grid.SetHintPercentage(100);
    EXPECT_TRUE(grid.GetCell(2, 1)->GetGiveHint());
    EXPECT_FALSE(grid.GetCell(9, 9)->GetGiveHint()) << "empty cells are not rolled";
    grid.SetHintPercentage(0);
    EXPECT_FALSE(grid.GetCell(2, 1)->GetGiveHint());
}

TEST(CrosswordGridTest, DarkCellsKeepTheirShadow)
{
    CrosswordGrid grid(5, 5, 0);
    // These four cells surround (2, 2), which FillHoles then turns dark. A dark cell holds no
    // letter, so the shadow setting passes it by.
    for (const wxPoint at : {wxPoint(2, 1), wxPoint(2, 3), wxPoint(1, 2), wxPoint(3, 2)})
        grid.SetCell(at.x, at.y, 'A', 0);
    grid.FillHoles();
    ASSERT_TRUE(grid.GetCell(2, 2)->GetIsDark());
    grid.SetIsShadow(false);
    EXPECT_TRUE(grid.GetCell(2, 2)->GetIsShadow());
}

// The order of the InsertNumbering calls does not decide the numbers. Squared distances are 1250
// for (25, 25) and 27 * 27 + 23 * 23 = 1258 for (27, 23), so FIRST and THIRD share number 1 and
// SECOND gets 2.
TEST(CrosswordGridTest, NumbersFollowDistanceFromTheCorner)
{
    CrosswordGrid grid(60, 100, 0);
    grid.InsertNumbering(25, 25, false, "FIRST");
    grid.InsertNumbering(27, 23, true, "SECOND");
    grid.InsertNumbering(25, 25, true, "THIRD");
    const CWPlacementMap& numbered = grid.FillNumbers();
    std::vector<std::pair<wxString, int>> seen;
    for (const auto& [p, word] : numbered)
        seen.emplace_back(word, p.number);
    EXPECT_EQ(seen,
              (std::vector<std::pair<wxString, int>>{{"FIRST", 1}, {"THIRD", 1}, {"SECOND", 2}}));
    EXPECT_EQ(grid.GetCell(25, 25)->GetNumber(), 1);
    EXPECT_EQ(grid.GetCell(27, 23)->GetNumber(), 2);
    for (const auto& [p, word] : grid.GetPlacements())
        EXPECT_EQ(p.number, 0) << "placements keep their own number";
}

TEST(CrosswordGridTest, WordStartingInANumberedCellTakesThatCellsNumber)
{
    // (3, 4), (4, 3) and (0, 5) lie at the same distance: another start cell is numbered
    // between the across and the down word of cell (3, 4).
    CrosswordGrid grid(60, 100, 0);
    // All these cells are at distance 5, so OTHER comes between the two words of (3, 4). Comparing
    // only with the word before would miss that DOWN starts in a cell that already has a number,
    // and would give it 3.
    grid.InsertNumbering(3, 4, false, "ACROSS");
    grid.InsertNumbering(4, 3, true, "OTHER");
    grid.InsertNumbering(3, 4, true, "DOWN");
    std::map<wxString, int> numbers;
    for (const auto& [p, word] : grid.FillNumbers())
        numbers[word] = p.number;
    EXPECT_EQ(numbers["ACROSS"], 1);
    EXPECT_EQ(numbers["OTHER"], 2);
    EXPECT_EQ(numbers["DOWN"], grid.GetCell(3, 4)->GetNumber());
    EXPECT_EQ(numbers["DOWN"], 1);
}

TEST(CrosswordGridTest, SecondNumberingAppendsZeros)
{
    CrosswordGrid grid(60, 100, 0);
    grid.InsertNumbering(25, 25, false, "ONE");
    grid.InsertNumbering(30, 20, true, "TWO");
    grid.FillNumbers();
    // The numbered list is not cleared between calls. The second call adds both words again with
    // number 0, since their cells already have numbers, and leaves the cells as they are.
    const CWPlacementMap& again = grid.FillNumbers();
    ASSERT_EQ(again.size(), 4u);
    int zeros = 0;
    for (const auto& [p, word] : again)
        zeros += p.number == 0 ? 1 : 0;
    EXPECT_EQ(zeros, 2);
    EXPECT_EQ(grid.GetCell(25, 25)->GetNumber(), 1);
    EXPECT_EQ(grid.GetCell(30, 20)->GetNumber(), 2);
}

TEST(CrosswordGridTest, CopyOfAnAttemptKeepsLettersAndPlacementsOnly)
{
    CrosswordGrid attempt(60, 100, 0);
    attempt.FillAcross("CAT", 25, 25);
    attempt.InsertNumbering(25, 25, false, "CAT");
    const LetterCounts counts = CountsOf({"CAT", "TOP", "DOG"});
    ASSERT_GT(attempt.FillOptimal("TOP", counts), 0);
    // XYZ cannot be laid, which gives the attempt an unplaced word besides its two laid ones.
    attempt.FillOptimal("XYZ", counts);
    attempt.SetFillColour(*wxBLUE);
    attempt.SetHintPercentage(100);

    // Built from a pointer to the attempt. Crossing and first-letter flags are not carried over,
    // so code that relies on them, such as clearing a word, would find none in the copy. At 100
    // percent even empty cells get a hint, unlike with SetHintPercentage.
    const CrosswordGrid copy(&attempt);
    EXPECT_EQ(test::DescribeGrid(copy), test::DescribeGrid(attempt));
    EXPECT_EQ(copy.GetFillColour(), *wxBLUE);
    EXPECT_EQ(copy.GetCell(27, 25)->GetFillColour(), *wxBLUE);
    EXPECT_FALSE(copy.GetCell(27, 25)->GetIsMatched());
    EXPECT_FALSE(copy.GetCell(25, 25)->GetIsFirstAcross());
    EXPECT_TRUE(copy.GetCell(25, 25)->GetGiveHint());
    EXPECT_TRUE(copy.GetCell(0, 0)->GetGiveHint()) << "every cell of the copy rolls anew";
}

// The search near placed letters must pick what a scan of every cell picks, on many grids
// grown word by word from seeded lists.
TEST(CrosswordGridTest, SearchNearLettersMatchesEveryCell)
{
    int compared = 0;
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        const WordList list = test::SeededWordList(seed, 20);
        CrosswordWordMap words(list.begin(), list.end());
        const LetterCounts counts = CrosswordGenerator::CountLetters(words);
        std::vector<wxString> order;
        for (const auto& entry : words)
            order.push_back(entry.first);
        // The shuffle has its own generator with a fixed seed, so the order is the same in every
        // run and does not depend on std::rand.
        std::shuffle(order.begin(), order.end(), std::mt19937(seed));

        CrosswordGrid grid(60, 100, 0);
        grid.FillAcross(order[0], 25, 25);
        for (size_t i = 1; i < order.size(); ++i)
        {
            // Up to four of the coming words are compared on the same grid before the next one is
            // laid. This works because FindOptimal changes nothing.
            for (size_t j = i; j < std::min(order.size(), i + 4); ++j)
            {
                const auto fast = grid.FindOptimal(order[j], counts, Search::NearLetters);
                const auto plain = grid.FindOptimal(order[j], counts, Search::EveryCell);
                ASSERT_EQ(fast.value, plain.value) << order[j] << " seed " << seed;
                // Without a valid position the other fields carry no result, so only the value is
                // compared.
                if (plain.value < 0)
                    continue;
                ASSERT_EQ(fast.x, plain.x) << order[j] << " seed " << seed;
                ASSERT_EQ(fast.y, plain.y) << order[j] << " seed " << seed;
                ASSERT_EQ(fast.down, plain.down) << order[j] << " seed " << seed;
                ++compared;
            }
            grid.FillOptimal(order[i], counts);
        }
    }
    // Guards against a test that passes because hardly any word fitted. Twenty words allow 16 * 4
    // + 3 + 2 + 1 = 70 comparisons a seed, 420 for six seeds.
    EXPECT_GT(compared, 250);
}

// Larger sizes are cut to 60 columns and 100 rows, negative ones to 0. A grid without cells
// answers GetCell with null even at (0, 0).
TEST(CrosswordGridTest, SizesAreLimitedToTheCellArray)
{
    const CrosswordGrid big(500, 500, 0);
    EXPECT_EQ(big.GetWidth(), 60);
    EXPECT_EQ(big.GetHeight(), 100);
    const CrosswordGrid negative(-5, -1, 0);
    EXPECT_EQ(negative.GetWidth(), 0);
    EXPECT_EQ(negative.GetCell(0, 0), nullptr);
}

} // namespace
} // namespace vellomy

namespace vellomy
{
namespace
{

// Every field of every cell, and what the grid records.
std::string FullState(const CrosswordGrid& grid)
{
    // The cell position is part of the text because MoveToOrigin changes it without touching a
    // letter. The nine flags stand side by side, so a new cell flag needs both a %d and an
    // argument below.
    std::string state = test::DescribeGrid(grid);
    for (int x = 0; x < grid.GetWidth(); ++x)
        for (int y = 0; y < grid.GetHeight(); ++y)
        {
            const CrosswordCell& c = *grid.GetCell(x, y);
            state += wxString::Format("%d,%d %d%d%d%d%d%d%d%d%d %s %d %s;", c.GetX(), c.GetY(),
                                      c.GetIsFilled(), c.GetIsMatched(), c.GetIsFirstDown(),
                                      c.GetIsLastDown(), c.GetIsFirstAcross(), c.GetIsLastAcross(),
                                      c.GetIsShadow(), c.GetIsDark(), c.GetGiveHint(),
                                      c.GetFillColour().GetAsString(wxC2S_CSS_SYNTAX),
                                      c.GetNumber(), wxString(c.GetLetter()))
                         .utf8_str();
        }
    return state;
}

// A reset grid must equal a new one of the same size and hint percentage, whether it only held
// words or was numbered, cropped and recoloured.
TEST(CrosswordGridTest, ResetMakesWhatANewGridIs)
{
    const LetterCounts counts = CountsOf({"CAT", "TOP", "PIT"});
    const struct
    {
        const char* name;
        std::function<void(CrosswordGrid&)> change;
    } cases[] = {
        {"words only",
         [&](CrosswordGrid& g)
         {
             g.FillAcross("CAT", 5, 5);
             g.FillOptimal("TOP", counts);
             g.FillOptimal("PIT", counts);
             g.FillOptimal("XYZ", counts);
         }},
        {"finished grid",
         [&](CrosswordGrid& g)
         {
             g.FillAcross("CAT", 5, 5);
             g.InsertNumbering(5, 5, false, "CAT");
             g.FillOptimal("TOP", counts);
             g.FillHoles();
             g.FillNumbers();
             g.MoveToOrigin();
             g.SetFillColour(*wxRED);
             g.SetIsShadow(false);
         }},
    };
    for (const auto& c : cases)
        for (const int hints : {0, 40})
        {
            CrosswordGrid grid(12, 9, hints);
            c.change(grid);
            // Seeded after the changes, so the random numbers they used do not matter and Reset
            // starts at the same point as the constructor below.
            std::srand(77);
            grid.Reset();
            const int after = std::rand();
            std::srand(77);
            const CrosswordGrid fresh(12, 9, hints);
            // This draw must directly follow the constructor. Equal numbers mean that both rolled
            // hints equally often, so replacing a new grid by a reset one does not shift later
            // random choices.
            EXPECT_EQ(std::rand(), after) << c.name << " draws as many hint lots";
            EXPECT_EQ(FullState(grid), FullState(fresh)) << c.name << ", hints " << hints;
        }
}

} // namespace
} // namespace vellomy
