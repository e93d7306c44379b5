// Where finished puzzles and their boxes land: positions, columns, continuation pages, fitting,
// word banks and the object limit, with boxes whose every line is 20 units high.
#include "app/PuzzlePlacement.h"

#include "document/Document.h"
#include "document/TestKinds.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

// Every expected height below counts in this unit: a heading and twelve words make 13 * 20 = 260.
constexpr int LineHeight = 20;

/// A text box that records what is written into it and grows by LineHeight a line; appended
/// pieces run ten to a line.
class LineBox : public test::TestTextBox
{
public:
    // The box starts at the size it was asked for and keeps that height until the first line or
    // piece is written; from then on the height follows the contents alone, so an empty box still
    // has its starting height.
    explicit LineBox(const wxSize& size)
    {
        m_width = size.x;
        m_height = size.y;
    }
    void WriteLine(const wxString& text, bool bold, bool) override
    {
        // Bold text is kept with a star in front, so that one comparison of strings checks both
        // the words and the weight. The last flag is not recorded.
        lines.push_back(bold ? "*" + text : text);
        m_height = LineHeight * static_cast<int>(lines.size());
    }
    void Append(const wxString& text, bool bold, bool, bool) override
    {
        pieces.push_back(bold ? "*" + text : text);
        // The piece is stored first, so size() - 1 is at least 0, and the whole-number division
        // counts the full rows before the last piece: 10 pieces give 9 / 10 = 0 and a height of
        // 20, 11 give 10 / 10 = 1 and 40.
        m_height = LineHeight * (1 + static_cast<int>(pieces.size() - 1) / 10);
    }
    // The writing methods keep the height up to date, so no font is measured and the results are
    // the same on every machine.
    int CalculateHeight() override { return m_height; }

    // Texts from WriteLine and from Append are kept apart, and each method sets the height from
    // its own list: a box written in both ways would have the height of the last call.
    std::vector<wxString> lines;
    std::vector<wxString> pieces;
};

/// A puzzle that scales from its build-time size as the crossword does, cutting fractions.
class ScalingPuzzle : public Puzzle
{
public:
    // Answers start out shown, so that a test can tell a placement that hides them from one that
    // leaves them alone.
    ScalingPuzzle(int width, int height)
    {
        m_width = m_buildWidth = width;
        m_height = m_buildHeight = height;
        SetShowAnswer(true);
    }
    void Rescale(double xScale, double yScale) override
    {
        // The factors apply to the build-time size, not to the present one, so a second call
        // replaces the first instead of adding to it. The cast drops the fraction: 500 * 0.8844 =
        // 442.2 becomes 442.
        scales.emplace_back(xScale, yScale);
        m_width = static_cast<int>(xScale * m_buildWidth);
        m_height = static_cast<int>(yScale * m_buildHeight);
    }
    // Empty as long as the puzzle was not rescaled; the last entry is the scale it is left with.
    std::vector<std::pair<double, double>> scales;
};

// Gives each test its own one-page document and a list of the boxes made for it. GoogleTest builds
// a new fixture for every test, so no objects carry over from one to the next.
class PuzzlePlacementTest : public testing::Test
{
protected:
    void SetUp() override { document.SetLayout(); }

    // Each call gives a new placement, but over the same document and the same list of boxes, so
    // several calls in one test build on each other. The factory captures this, so the placement
    // must not outlive the fixture.
    PuzzlePlacement Placement()
    {
        return PuzzlePlacement(document,
                               [this](const wxSize& size)
                               {
                                   auto box = std::make_unique<LineBox>(size);
                                   // The address is noted before ownership goes to the caller. The
                                   // list owns nothing: an entry is good only while its box lives.
                                   made.push_back(box.get());
                                   return box;
                               });
    }

    /// The document's objects from the n-th on (1-based) as line boxes.
    LineBox* Box(int n) const { return dynamic_cast<LineBox*>(document.GetQuestion(n)); }

    // The position on the object's own page; the page is not part of it, so tests that cross a
    // page check GetPageOn as well.
    static wxPoint At(const Question* q) { return wxPoint(q->GetX(), q->GetY()); }

    void Fill(int objects)
    {
        for (int i = 0; i < objects; ++i)
            document.Add(std::make_unique<test::RecordingQuestion>());
    }

    Document document{"", 1};
    std::vector<LineBox*> made;
};

// Cases one unit either side of each limit show that a puzzle exactly filling the area is left
// alone; the larger ones make the width or the height the tighter limit.
TEST_F(PuzzlePlacementTest, FittingScalesBothAxesByOneFactorUntilThePuzzleFits)
{
    struct Case
    {
        int width, height;
        bool rescaled;
    };
    // The area of a new document: 816 - 2 * 30 wide, 1056 - 2 * 30 - 200 high.
    const Case cases[] = {
        {756, 500, false}, {757, 500, true}, {500, 796, false},  {500, 797, true},
        {880, 880, true},  {500, 900, true}, {1000, 1200, true}, {300, 300, false},
    };
    for (const Case& c : cases)
    {
        // A new puzzle for each case, so that its list of scales starts empty.
        ScalingPuzzle puzzle(c.width, c.height);
        PuzzlePlacement::FitToArea(puzzle, 756, 796);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(!puzzle.scales.empty(), c.rescaled);
        EXPECT_LE(puzzle.GetWidth(), 756);
        EXPECT_LE(puzzle.GetHeight(), 796);
        if (c.rescaled)
        {
            // As large as the area lets it be, by one factor: the side that set it fills the
            // area, the other is cut to whole units.
            if (puzzle.GetHeight() == 796)
                EXPECT_EQ(puzzle.GetWidth(), c.width * 796 / c.height);
            else
            {
                // The width is the tighter limit here: 757 x 500 becomes 756 wide and 500 * 756 /
                // 757 = 499 high, the whole-number division cutting as Rescale does.
                EXPECT_EQ(puzzle.GetWidth(), 756);
                EXPECT_EQ(puzzle.GetHeight(), c.height * 756 / c.width);
            }
            // It is drawn at the size the file keeps, not at the factor before cutting.
            EXPECT_DOUBLE_EQ(puzzle.scales.back().first,
                             static_cast<double>(puzzle.GetWidth()) / c.width);
            // Cutting can make the two final factors differ a little: 500 x 900 ends as 442 x 796,
            // which is 442 / 500 = 0.884 across and 796 / 900 = 0.8844 down.
            EXPECT_DOUBLE_EQ(puzzle.scales.back().second,
                             static_cast<double>(puzzle.GetHeight()) / c.height);
        }
    }
}

// The boxes stood at 800 while a tall grid was fitted to reach 826: its last row lay under the
// Across box. A grid too tall for the room above its boxes is fitted to that room.
TEST_F(PuzzlePlacementTest, CrosswordClueBoxesStandBelowThePuzzleButNeverBelow800)
{
    // Height of the grid as built, then the expected top of the boxes. The grid starts at 30 with
    // a gap of 5 below it, so 764 gives 799 and 765 gives 800. A height of 780 would give 815; the
    // top stays at 800 and the grid has to shrink to 765 or less.
    const std::pair<int, int> cases[] = {
        {200, 235}, {764, 799}, {765, 800}, {780, 800}, {900, 800}};
    for (const auto& [height, top] : cases)
    {
        // A document for each case, so that the grid is object 1 and the boxes are 2 and 3 every
        // time.
        Document fresh("", 1);
        fresh.SetLayout();
        auto puzzle = std::make_unique<ScalingPuzzle>(300, height);
        ScalingPuzzle* grid = puzzle.get();
        PuzzlePlacement placement(fresh, [](const wxSize& size)
                                  { return std::make_unique<LineBox>(size); });
        // One clue for each direction, the flag being true for Down, and no word bank: with the
        // grid that makes three objects.
        ASSERT_TRUE(placement.PlaceCrossword(std::move(puzzle),
                                             {{1, false, "Purrs"}, {2, true, "Barks"}}, nullptr));
        ASSERT_EQ(fresh.GetNumCells(), 3);
        EXPECT_EQ(fresh.GetQuestion(1), grid);
        EXPECT_EQ(At(grid), wxPoint(30, 30));
        EXPECT_FALSE(grid->GetShowAnswer());
        EXPECT_EQ(At(fresh.GetQuestion(2)), wxPoint(30, top)) << height;
        EXPECT_EQ(At(fresh.GetQuestion(3)), wxPoint(410, top)) << height;
        // The gap of 5 has to remain after any scaling, so this fails if the grid is fitted to the
        // page instead of to the room above the boxes.
        EXPECT_LE(grid->GetY() + grid->GetHeight() + 5, top) << height;
        // Two columns of 370 with 10 between them: the left one ends at 30 + 370 = 400 and the
        // right one starts at 410.
        EXPECT_EQ(fresh.GetQuestion(2)->GetWidth(), 370);
        auto* across = dynamic_cast<LineBox*>(fresh.GetQuestion(2));
        EXPECT_EQ(across->lines, (std::vector<wxString>{"*Across", "1. Purrs"}));
    }
}

TEST_F(PuzzlePlacementTest, ACrosswordTooLargeForThePageIsScaledAfterItsBoxesArePlaced)
{
    auto puzzle = std::make_unique<ScalingPuzzle>(880, 880);
    ScalingPuzzle* grid = puzzle.get();
    ASSERT_TRUE(Placement().PlaceCrossword(std::move(puzzle), {{1, false, "Purrs"}}, nullptr));
    // The top tells the order of the steps. The unscaled height gives 30 + 880 + 5 = 915, held to
    // 800; the scaled grid is at most 756 high, and boxes placed after it would stand at 791 or
    // higher.
    EXPECT_EQ(At(Box(2)), wxPoint(30, 800));
    EXPECT_LE(grid->GetWidth(), 756);
    EXPECT_LE(grid->GetHeight(), 796);
    EXPECT_EQ(grid->GetWidth(), grid->GetHeight());
}

TEST_F(PuzzlePlacementTest, ACrosswordsWordBankFollowsItsBoxesOnTheLastPage)
{
    // Tall lines push the Across list onto page 2; the bank goes to the foot of that page.
    std::vector<CrosswordClue> clues;
    for (int n = 1; n <= 40; ++n)
        clues.push_back({n, false, wxString::Format("clue %d", n)});
    // Mixed case on purpose: the bank is to show the words in capitals and in alphabetical order.
    const WordList words = {{"dog", "Barks"}, {"Cat", "Purrs"}};
    ASSERT_TRUE(
        Placement().PlaceCrossword(std::make_unique<ScalingPuzzle>(200, 200), clues, &words));
    EXPECT_EQ(document.GetNumPages(), 2);
    // The bank is added after every clue box, so it is the last object, however many boxes the
    // clues needed.
    LineBox* bank = Box(document.GetNumCells());
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->pieces, (std::vector<wxString>{"*Word Bank:  ", "CAT  ", "DOG  "}));
    EXPECT_EQ(bank->GetPageOn(), 2);
    EXPECT_EQ(At(bank), wxPoint(30, 1056 - 30 - 100));
    EXPECT_EQ(bank->GetWidth(), 756);
    EXPECT_TRUE(bank->CustomPlacement());
}

TEST_F(PuzzlePlacementTest, FrameworkWordsOfOneLengthShareOneHeadingInTheLeftColumn)
{
    auto puzzle = std::make_unique<ScalingPuzzle>(300, 200);
    ASSERT_TRUE(
        Placement().PlaceFramework(std::move(puzzle), {{"CAT", ""}, {"ANT", ""}, {"BEE", ""}}));
    ASSERT_EQ(document.GetNumCells(), 3);
    EXPECT_FALSE(document.GetQuestion(1)->GetShowAnswer());
    // The star stands for bold and the space after it belongs to the heading's text. The words are
    // given out of order and come out sorted.
    EXPECT_EQ(Box(2)->lines, (std::vector<wxString>{"* 3 Letters", " ANT", " BEE", " CAT"}));
    // With one group the right column has nothing to hold, yet its box is still made and placed.
    EXPECT_TRUE(Box(3)->lines.empty());
    EXPECT_EQ(At(Box(2)), wxPoint(30, 235));
    EXPECT_EQ(At(Box(3)), wxPoint(410, 235));
}

TEST_F(PuzzlePlacementTest, FrameworkGroupsAlternateColumnsShortestFirst)
{
    const WordList words = {{"BEAR", ""}, {"ANT", ""}, {"HORSE", ""}, {"CAT", ""}, {"GOAT", ""}};
    ASSERT_TRUE(Placement().PlaceFramework(std::make_unique<ScalingPuzzle>(300, 200), words));
    // Groups go by length, left and right in turn: 3 letters left, 4 right, 5 left again below the
    // first group.
    EXPECT_EQ(Box(2)->lines,
              (std::vector<wxString>{"* 3 Letters", " ANT", " CAT", "* 5 Letters", " HORSE"}));
    EXPECT_EQ(Box(3)->lines, (std::vector<wxString>{"* 4 Letters", " BEAR", " GOAT"}));
}

TEST_F(PuzzlePlacementTest, AFrameworkGroupCutByThePageGoesOnUnderItsHeadingOnTheNextPage)
{
    // Boxes start at 30 + 700 + 5 = 735; a box reaching past 1056 - 30 - 50 = 976 is full, so
    // the left box takes the heading and twelve words (13 lines, 995).
    WordList words;
    // Two digits keep all fourteen words at three letters, one group, and make their sorted order
    // the counting order.
    for (int i = 0; i < 14; ++i)
        words[wxString::Format("W%02d", i)] = "";
    words["XXXX"] = "";
    words["YYYY"] = "";
    ASSERT_TRUE(Placement().PlaceFramework(std::make_unique<ScalingPuzzle>(300, 700), words));
    ASSERT_EQ(document.GetNumCells(), 5);
    EXPECT_EQ(document.GetNumPages(), 2);
    LineBox* left1 = Box(2);
    LineBox* right1 = Box(3);
    LineBox* left2 = Box(4);
    LineBox* right2 = Box(5);
    // Twelve lines end at 735 + 240 = 975, not yet past 976, so a thirteenth is taken; that is the
    // heading and W00 to W11.
    EXPECT_EQ(left1->lines.size(), 13u);
    EXPECT_EQ(left1->lines.back(), " W11");
    EXPECT_TRUE(right1->lines.empty());
    EXPECT_EQ(left2->lines, (std::vector<wxString>{"* 3 Letters", " W12", " W13"}));
    // The next group takes the right column beside the continued one on page 2, which is why the
    // right box of page 1 stays empty.
    EXPECT_EQ(right2->lines, (std::vector<wxString>{"* 4 Letters", " XXXX", " YYYY"}));
    EXPECT_EQ(left2->GetPageOn(), 2);
    EXPECT_EQ(right2->GetPageOn(), 2);
    EXPECT_EQ(At(left2), wxPoint(30, 30));
    EXPECT_EQ(At(right2), wxPoint(410, 30));
    EXPECT_EQ(left1->GetPageOn(), 1);
}

class QuotationPlacementTest : public PuzzlePlacementTest
{
protected:
    /// Clue boxes of the given heights, each for a word wrapping at `wrap`.
    static std::vector<PuzzlePlacement::QuotationClue> Clues(const std::vector<int>& heights,
                                                             int wrap = 300)
    {
        // A clue owns its box through a unique_ptr, which cannot be copied, so the list is built
        // by moving clues in one at a time.
        std::vector<PuzzlePlacement::QuotationClue> clues;
        for (int height : heights)
            clues.push_back({std::make_unique<LineBox>(wxSize(300, height)), wrap});
        return clues;
    }
};

TEST_F(QuotationPlacementTest, ClueBoxesStandTwoToARowBelowTheCentredPuzzle)
{
    auto puzzle = std::make_unique<ScalingPuzzle>(600, 200);
    ScalingPuzzle* placed = puzzle.get();
    ASSERT_TRUE(Placement().PlaceQuotation(std::move(puzzle), Clues({60, 80, 70}), nullptr));
    ASSERT_EQ(document.GetNumCells(), 4);
    EXPECT_EQ(document.GetQuestion(1), placed);
    // Centred across the page: (816 - 600) / 2 = 108.
    EXPECT_EQ(At(placed), wxPoint(108, 130));
    EXPECT_FALSE(placed->GetShowAnswer());
    EXPECT_EQ(At(document.GetQuestion(2)), wxPoint(98, 355));
    EXPECT_EQ(At(document.GetQuestion(3)), wxPoint(418, 355));
    // The taller box of a row sets where the next one starts: 80, not 60, plus a gap of 10. The
    // first row stands at 130 + 200 + 25 = 355.
    EXPECT_EQ(At(document.GetQuestion(4)), wxPoint(98, 355 + 80 + 10));
    EXPECT_EQ(document.GetNumPages(), 1);
}

TEST_F(QuotationPlacementTest, AWideWordTakesARowOfItsOwn)
{
    // The boxes themselves are still 300 wide and would fit side by side; the wrapping width of
    // 400 is what gives each a row.
    ASSERT_TRUE(Placement().PlaceQuotation(std::make_unique<ScalingPuzzle>(600, 200),
                                           Clues({60, 60}, 400), nullptr));
    EXPECT_EQ(At(document.GetQuestion(2)), wxPoint(98, 355));
    EXPECT_EQ(At(document.GetQuestion(3)), wxPoint(98, 425));
}

TEST_F(QuotationPlacementTest, RowsGoOnToTheNextPageNearTheFoot)
{
    struct Case
    {
        const char* what;
        int firstRowHeight;
        int page;
        int y;
        int nextPage; ///< page of the row after
    };
    // The first row starts at 30 + 745 + 125 = 900.
    const Case cases[] = {
        // Fits above the bottom margin (1026); the next row would start at 1010 >= 976.
        {"fits", 100, 1, 900, 2},
        // Would run past the bottom margin: the whole row starts the next page.
        {"too tall", 150, 2, 30, 2},
    };
    for (const Case& c : cases)
    {
        Document fresh("", 1);
        fresh.SetLayout();
        // Clue boxes arrive ready made and no word bank is asked for, so no factory is needed.
        PuzzlePlacement placement(fresh, nullptr);
        ASSERT_TRUE(placement.PlaceQuotation(std::make_unique<ScalingPuzzle>(600, 745),
                                             Clues({c.firstRowHeight, 40, 40}), nullptr));
        SCOPED_TRACE(c.what);
        const Question* first = fresh.GetQuestion(2);
        const Question* second = fresh.GetQuestion(3);
        const Question* third = fresh.GetQuestion(4);
        EXPECT_EQ(first->GetPageOn(), c.page);
        EXPECT_EQ(At(first), wxPoint(98, c.y));
        // The second box is 40 high and would fit at 900 on page 1 in both cases, but it goes with
        // its row.
        EXPECT_EQ(second->GetPageOn(), c.page);
        EXPECT_EQ(At(second), wxPoint(418, c.y));
        EXPECT_EQ(third->GetPageOn(), c.nextPage);
        EXPECT_EQ(fresh.GetNumPages(), 2);
    }
}

TEST_F(QuotationPlacementTest, TheWordBankComesLast)
{
    const WordList words = {{"act", ""}};
    ASSERT_TRUE(
        Placement().PlaceQuotation(std::make_unique<ScalingPuzzle>(600, 200), Clues({60}), &words));
    ASSERT_EQ(document.GetNumCells(), 3);
    EXPECT_EQ(Box(3)->pieces, (std::vector<wxString>{"*Word Bank:  ", "ACT  "}));
}

TEST_F(PuzzlePlacementTest, MagicSquareCluesAlternateColumnsAndGoOnOnTheNextPage)
{
    // The map keeps the clues in order of their numbers, whichever order they were added in.
    std::map<int, wxString> nine;
    for (int n = 1; n <= 9; ++n)
        nine[n] = wxString::Format("clue %d", n);
    auto square = std::make_unique<ScalingPuzzle>(300, 300);
    ScalingPuzzle* placed = square.get();
    ASSERT_TRUE(Placement().PlaceMagicSquare(std::move(square), nine));
    ASSERT_EQ(document.GetNumCells(), 3);
    // Centred across: (816 - 300) / 2 = 258. The lists follow at 30 + 300 + 10 = 340.
    EXPECT_EQ(At(placed), wxPoint(258, 30));
    EXPECT_TRUE(placed->GetShowAnswer()) << "a magic square's answers are left alone";
    EXPECT_EQ(Box(2)->lines, (std::vector<wxString>{" 1) clue 1", " 3) clue 3", " 5) clue 5",
                                                    " 7) clue 7", " 9) clue 9"}));
    EXPECT_EQ(Box(3)->lines,
              (std::vector<wxString>{" 2) clue 2", " 4) clue 4", " 6) clue 6", " 8) clue 8"}));
    EXPECT_EQ(At(Box(2)), wxPoint(30, 340));
    EXPECT_EQ(At(Box(3)), wxPoint(410, 340));

    // A square of 700 puts its lists at 740; a list reaching past 1056 - 30 - 30 = 996 is full.
    Document fresh("", 1);
    fresh.SetLayout();
    std::map<int, wxString> thirty;
    for (int n = 1; n <= 30; ++n)
        thirty[n] = "c";
    PuzzlePlacement placement(fresh,
                              [](const wxSize& size) { return std::make_unique<LineBox>(size); });
    ASSERT_TRUE(placement.PlaceMagicSquare(std::make_unique<ScalingPuzzle>(700, 700), thirty));
    ASSERT_EQ(fresh.GetNumCells(), 5);
    EXPECT_EQ(fresh.GetNumPages(), 2);
    // Copies out the lines of the n-th object, which must be a LineBox: the cast is not checked.
    auto lines = [&fresh](int n) { return dynamic_cast<LineBox*>(fresh.GetQuestion(n))->lines; };
    // Twelve lines end at 740 + 240 = 980 and leave room; the thirteenth, clue 25, ends at 1000
    // and fills the list.
    EXPECT_EQ(lines(2).size(), 13u);
    EXPECT_EQ(lines(2).back(), " 25) c");
    EXPECT_EQ(lines(3).back(), " 24) c");
    // A full list ends the page for both columns, and the next clue starts again at the left. So
    // the even numbers, on the right until now, stand on the left of page 2.
    EXPECT_EQ(lines(4), (std::vector<wxString>{" 26) c", " 28) c", " 30) c"}));
    EXPECT_EQ(lines(5), (std::vector<wxString>{" 27) c", " 29) c"}));
    EXPECT_EQ(At(fresh.GetQuestion(4)), wxPoint(30, 30));
    EXPECT_EQ(fresh.GetQuestion(5)->GetPageOn(), 2);
}

TEST_F(PuzzlePlacementTest, AWordSearchComesWithItsWordBank)
{
    auto puzzle = std::make_unique<ScalingPuzzle>(500, 500);
    ScalingPuzzle* placed = puzzle.get();
    ASSERT_TRUE(Placement().PlaceWordSearch(std::move(puzzle), {{"owl", ""}, {"Bat", ""}}));
    ASSERT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetQuestion(1), placed);
    // Unlike a quotation or a magic square, a word search stands at the left margin.
    EXPECT_EQ(At(placed), wxPoint(30, 30));
    EXPECT_FALSE(placed->GetShowAnswer());
    EXPECT_EQ(Box(2)->pieces, (std::vector<wxString>{"*Word Bank:  ", "BAT  ", "OWL  "}));
}

TEST_F(PuzzlePlacementTest, AWordBankStaysAboveTheBottomMargin)
{
    ASSERT_TRUE(Placement().AddWordBank({}));
    // Even without words the bank is made, with its heading alone. at() throws if no box was made,
    // so the plain index on the next line is reached only when there is one.
    EXPECT_EQ(made.at(0)->pieces, std::vector<wxString>{"*Word Bank:  "});
    EXPECT_EQ(At(made[0]), wxPoint(30, 926));

    // 39 words make four lines of 20: still within its 100.
    WordList words;
    for (int i = 0; i < 39; ++i)
        words[wxString::Format("w%02d", i)] = "";
    // With the heading that is 40 pieces, 1 + 39 / 10 = 4 lines. The earlier bank stays in the
    // document and in the list, so this one is entry 1.
    ASSERT_TRUE(Placement().AddWordBank(words));
    EXPECT_EQ(At(made.at(1)), wxPoint(30, 926));
    // Eight lines of 20 rise so that the last line ends at the margin.
    for (int i = 39; i < 79; ++i)
        words[wxString::Format("w%02d", i)] = "";
    ASSERT_TRUE(Placement().AddWordBank(words));
    // 79 words and the heading are 80 pieces: 1 + 79 / 10 = 8 lines of 20.
    EXPECT_EQ(made.at(2)->GetHeight(), 160);
    EXPECT_EQ(At(made[2]), wxPoint(30, 1026 - 160));
}

TEST_F(PuzzlePlacementTest, AFullDocumentTakesNoPartOfAPuzzle)
{
    // Leaves room for one object. A magic square with its two lists and a word search with its
    // bank each need more, so both are refused whole.
    Fill(DocumentBase::MaxObjects - 1);
    EXPECT_FALSE(
        Placement().PlaceMagicSquare(std::make_unique<ScalingPuzzle>(300, 300), {{1, "one"}}));
    EXPECT_FALSE(Placement().PlaceWordSearch(std::make_unique<ScalingPuzzle>(300, 300), {}));
    // The bank alone needs just the one free place, so this also shows that the refused puzzles
    // left nothing behind.
    EXPECT_TRUE(Placement().AddWordBank({}));
    EXPECT_EQ(document.GetNumCells(), DocumentBase::MaxObjects);

    // The crossword and its three boxes (the Across list goes on on page 2) fit, its word bank
    // does not: none of them stays, and neither does page 2.
    Document crowded("", 1);
    crowded.SetLayout();
    // Four free places for grid, Across, Down and the continued Across; the bank would be the
    // fifth.
    const int before = DocumentBase::MaxObjects - 4;
    for (int i = 0; i < before; ++i)
        crowded.Add(std::make_unique<test::RecordingQuestion>());
    std::vector<CrosswordClue> clues;
    for (int n = 1; n <= 60; ++n)
        clues.push_back({n, false, "x"});
    PuzzlePlacement placement(crowded,
                              [](const wxSize& size) { return std::make_unique<LineBox>(size); });
    const WordList words = {{"CAT", ""}};
    EXPECT_FALSE(
        placement.PlaceCrossword(std::make_unique<ScalingPuzzle>(200, 200), clues, &words));
    EXPECT_EQ(crowded.GetNumCells(), before);
    EXPECT_EQ(crowded.GetNumPages(), 1);
    // Without the bank it fits.
    EXPECT_TRUE(
        placement.PlaceCrossword(std::make_unique<ScalingPuzzle>(200, 200), clues, nullptr));
    // The same document takes the same puzzle after the refusal, which shows that all four places
    // had been given back.
    EXPECT_EQ(crowded.GetNumCells(), DocumentBase::MaxObjects);
    EXPECT_EQ(crowded.GetNumPages(), 2);
}

} // namespace
} // namespace vellomy
