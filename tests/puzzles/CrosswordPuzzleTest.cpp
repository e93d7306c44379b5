/*
 * Checks a crossword puzzle from building to drawing: sizes and grid after a good or failed build,
 * the bytes it saves and the bytes it accepts, and the pixels it paints. Puzzles come either from
 * a word list or from tags read into an empty puzzle, and both routes must end in the same state.
 * Pixel checks share DrawCat, which paints the word CAT at a known corner, so expected edges can
 * be worked out from the cell size. Cases that depend on how words are placed seed the C random
 * generator before building.
 */
#include "CrosswordTestSupport.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/CrosswordPuzzle.h"

#include "support/DrawnShapes.h"
#include "support/LargestPuzzles.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

using Reasons = std::map<wxString, wxString>;

// Keeps each report in place of showing a dialog, so a test can count the builds that left words
// out and compare their reasons.
class ListingReporter : public CrosswordReporter
{
public:
    void ShowUnplacedWords(const Reasons& reasons) override { shown.push_back(reasons); }
    std::vector<Reasons> shown;
};

using test::Words;

std::string Saved(CrosswordPuzzle& puzzle)
{
    TagWriter out;
    EXPECT_TRUE(puzzle.Save(out));
    return out.GetBytes();
}

// The bytes start after the object's opening tag and must run to its closing "</q>", or Read
// returns false.
bool ReadInto(CrosswordPuzzle& puzzle, const std::string& bytes)
{
    TagReader in(bytes);
    return puzzle.Read(in);
}

TEST(CrosswordPuzzleTest, OneWord)
{
    for (const bool numbers : {true, false})
    {
        CrosswordPuzzle puzzle(Words({"CAT"}), numbers);
        ASSERT_TRUE(puzzle.IsSuccessful());
        EXPECT_EQ(puzzle.GetQuestionType(), QuestionType::CrosswordPuzzle);
        // Cells are 22 units, and the size has one cell more than the letters need in each
        // direction: (3 + 1) * 22 = 88 across and (1 + 1) * 22 = 44 down.
        EXPECT_EQ(puzzle.GetSize(), wxSize(88, 44));
        EXPECT_EQ(puzzle.GetBuildWidth(), 88);
        EXPECT_EQ(puzzle.GetBuildHeight(), 44);
        EXPECT_EQ(puzzle.GetGrid()->GetCell(0, 0)->GetNumber(), numbers ? 1 : 0);
        EXPECT_TRUE(puzzle.CustomPlacement());
    }
}

TEST(CrosswordPuzzleTest, WordsWithoutCrossingsAreReportedAtEveryBuild)
{
    auto owned = std::make_unique<ListingReporter>();
    // Ownership moves into the puzzle below, so this plain pointer is good only while the puzzle
    // lives.
    ListingReporter* reporter = owned.get();
    std::srand(4);
    CrosswordPuzzle puzzle(Words({"CAT", "DOG"}), true, std::move(owned));
    ASSERT_TRUE(puzzle.IsSuccessful());
    EXPECT_EQ(puzzle.GetSize(), wxSize(88, 44));
    // Building drops the words it could not place from the puzzle's list, clue included.
    EXPECT_EQ(puzzle.GetWordsAndClues(), (WordList{{"CAT", "clue CAT"}}));
    // The second report names DOG again although the list now holds only CAT, so a rebuild has to
    // start from the words first given and not from those that were placed.
    puzzle.Regenerate();
    ASSERT_EQ(reporter->shown.size(), 2u);
    for (const Reasons& reasons : reporter->shown)
        EXPECT_EQ(reasons, (Reasons{{"DOG", "Word contains no letters to cross with."}}));
}

TEST(CrosswordPuzzleTest, FailedBuildHasNoGrid)
{
    CrosswordPuzzle puzzle(Words({"AA", "AAA"}), true);
    EXPECT_FALSE(puzzle.IsSuccessful());
    EXPECT_EQ(puzzle.GetGrid(), nullptr);
    EXPECT_TRUE(puzzle.GetNumberClueAssociation().empty());
    // Saving still succeeds without a grid. The shadow tag goes together with the grid block, so
    // both are left out.
    const std::string bytes = Saved(puzzle);
    EXPECT_EQ(bytes.find("<shadow>"), std::string::npos);
    EXPECT_EQ(bytes.find("<crosswordgrid>"), std::string::npos);
    wxBitmap bitmap = test::WhiteBitmap(50, 50);
    wxMemoryDC dc(bitmap);
    puzzle.Draw(dc, 1.0, 0, 0, 0, 0); // draws nothing
}

TEST(CrosswordPuzzleTest, FailedRegenerateKeepsTheGrid)
{
    CrosswordPuzzle puzzle(Words({"CAT"}), true);
    ASSERT_TRUE(puzzle.IsSuccessful());
    // The address is kept to show that a failed rebuild leaves the very same grid object in place,
    // not an equal copy.
    const CrosswordGrid* grid = puzzle.GetGrid();
    // Only ZZ and ZZZ can cross each other, on a letter that scores nothing: no attempt succeeds.
    puzzle.SetWordList(Words({"ZZ", "ZZZ"}));
    puzzle.Regenerate();
    EXPECT_EQ(puzzle.GetGrid(), grid);
    EXPECT_EQ(puzzle.GetSize(), wxSize(88, 44));
    EXPECT_FALSE(puzzle.GetNumberClueAssociation().empty());
    EXPECT_NE(Saved(puzzle).find("<crosswordgrid>"), std::string::npos);
}

// Reads 40 build sizes against 123 stored sizes. The scale is the stored size divided by the build
// size, and multiplying back can land just under the whole number, where a plain cast to int would
// lose a unit. Reading, and restoring a logged state, must both give back the exact size.
TEST(CrosswordPuzzleTest, UnchangedSizesReadBackUnchanged)
{
    int truncationProne = 0;
    for (int build = 23; build <= 460; build += 11)
        for (int size = 40; size <= 900; size += 7)
        {
            const std::string bytes = wxString::Format("<cw>%d</cw><ch>%d</ch><origwidth>%d"
                                                       "</origwidth><origheight>%d</origheight>"
                                                       "</q>",
                                                       size, size, build, build)
                                          .ToStdString();
            CrosswordPuzzle puzzle;
            ASSERT_TRUE(ReadInto(puzzle, bytes));
            ASSERT_EQ(puzzle.GetSize(), wxSize(size, size)) << size << " built at " << build;
            puzzle.Log();
            puzzle.Restore(0); // undo rescales the same way
            ASSERT_EQ(puzzle.GetSize(), wxSize(size, size)) << size << " built at " << build;
            const double scale = static_cast<double>(size) / build;
            // Counts the pairs where the cast really would lose a unit. Without such pairs the
            // size checks above would pass even for code that truncates.
            truncationProne += static_cast<int>(scale * build) != size ? 1 : 0;
        }
    EXPECT_GT(truncationProne, 0) << "the table must hold sizes that cutting the fraction shrinks";
}

TEST(CrosswordPuzzleTest, SavedAndReadBack)
{
    std::srand(8);
    CrosswordPuzzle puzzle(test::SeededWordList(3, 20), true);
    ASSERT_TRUE(puzzle.IsSuccessful());
    // The clue holds markup characters, so it reads back intact only if saving escapes them and
    // reading undoes that.
    puzzle.GetWordsAndClues().begin()->second = "a < b & c";
    puzzle.SetHintPercentage(30);
    puzzle.SetFillColour(*wxRED);
    puzzle.SetIsShadow(false);
    puzzle.SetShowNumbers(false);
    puzzle.Rescale(1.5, 0.75);
    puzzle.SetPosition(40, 60);
    const std::string bytes = Saved(puzzle);
    // Red is written by its name, while the default grey at the end of this test is written in the
    // rgb() form. Reading has to take the named form back to the same colour.
    EXPECT_NE(bytes.find("<fillcolour>red</fillcolour>\n"), std::string::npos);
    EXPECT_NE(bytes.find("<shownumbers>0</shownumbers>\n<wordclue>"), std::string::npos);
    EXPECT_NE(bytes.find("<shadow>0</shadow>\n<crosswordgrid>\n<gw>60</gw>"), std::string::npos);

    CrosswordPuzzle back;
    // Save does not write the object's closing tag, so it is added here for Read to find its end.
    ASSERT_TRUE(ReadInto(back, bytes + "</q>\n"));
    EXPECT_EQ(Saved(back), bytes);
    EXPECT_EQ(back.GetWordsAndClues(), puzzle.GetWordsAndClues());
    EXPECT_EQ(back.GetHintPercentage(), 30);
    EXPECT_EQ(back.GetFillColour(), *wxRED);
    EXPECT_FALSE(back.GetIsShadow());
    EXPECT_FALSE(back.GetShowNumbers());
    EXPECT_EQ(back.GetSize(), puzzle.GetSize());
    // The scales follow again from the stored size and build-time size.
    EXPECT_DOUBLE_EQ(back.GetXScale(), double(puzzle.GetWidth()) / puzzle.GetBuildWidth());
    // The expected scale is the quotient of whole-unit sizes and not the 0.75 passed to Rescale,
    // because the stored size may have been rounded.
    EXPECT_DOUBLE_EQ(back.GetYScale(), double(puzzle.GetHeight()) / puzzle.GetBuildHeight());
    EXPECT_EQ(back.GetX(), 40);

    CrosswordPuzzle plain;
    EXPECT_NE(Saved(plain).find("<fillcolour>rgb(150, 150, 150)</fillcolour>"), std::string::npos);
}

TEST(CrosswordPuzzleTest, ReadingRules)
{
    const std::string grid = "<crosswordgrid>\n<gw>60</gw>\n<gh>100</gh>\n"
                             "<cc>\n<ch>A</ch>\n<xpos>0</xpos>\n<ypos>0</ypos>\n</cc>\n"
                             "</crosswordgrid>\n";
    // Inside a cell the ch tag is a letter, but directly in the object it is the height. The
    // broken blocks are therefore followed by, or contain, a ch of 999: a reader that carried on
    // after a bad grid block could take it for a height. A build width of 0 is refused as well,
    // since the scale divides by it.
    const struct
    {
        const char* name;
        std::string bytes;
        bool ok;
    } cases[] = {
        {"minimal", grid + "</q>", true},
        {"shownumbers not a number", "<shownumbers>abc</shownumbers>" + grid + "</q>", false},
        {"numberwords not a number", "<numberwords>x</numberwords></q>", false},
        {"shadow not a number", "<shadow>on</shadow></q>", false},
        {"build width 0", "<origwidth>0</origwidth></q>", false},
        {"no grid block", "<numberwords>0</numberwords></q>", true},
        {"ends before the object does", grid, false},
        {"broken grid block",
         "<crosswordgrid><gw>61</gw></crosswordgrid><ch>999</ch><xpos>5</xpos></q>", false},
        {"broken cell in the grid block",
         "<crosswordgrid><cc><xpos>x</xpos><ch>999</ch></cc></crosswordgrid></q>", false},
    };
    for (const auto& c : cases)
    {
        CrosswordPuzzle puzzle;
        EXPECT_EQ(ReadInto(puzzle, c.bytes), c.ok) << c.name;
    }

    CrosswordPuzzle puzzle;
    // The character 0x19 parts a word from its clue, and a word without it gets an empty clue. The
    // literal is split after the escape because a hex escape takes every hex digit that follows,
    // and the b and a of "barks" are hex digits.
    ASSERT_TRUE(ReadInto(puzzle, "<wordclue>CAT</wordclue><wordclue>DOG\x19"
                                 "barks</wordclue>" +
                                     grid + "</q>"));
    EXPECT_TRUE(puzzle.GetIsShadow()) << "no shadow tag: shadow on";
    EXPECT_EQ(puzzle.GetWordsAndClues(), (WordList{{"CAT", ""}, {"DOG", "barks"}}));
    EXPECT_EQ(puzzle.GetGrid()->GetCell(0, 0)->GetLetter(), 'A');
}

TEST(CrosswordPuzzleTest, NumberedPlacementsForTheClueLists)
{
    std::srand(2);
    CrosswordPuzzle puzzle(test::SeededWordList(5, 12), true);
    ASSERT_TRUE(puzzle.IsSuccessful());
    // Multisets keep repeats, so a word listed twice under two numbers would make the comparison
    // fail. Placements with number 0 are skipped as not numbered.
    std::multiset<wxString> listed;
    for (const auto& [placement, word] : puzzle.GetNumberClueAssociation())
        if (placement.number > 0)
            listed.insert(word);
    std::multiset<wxString> words;
    for (const auto& entry : puzzle.GetWordsAndClues())
        words.insert(entry.first);
    EXPECT_EQ(listed, words) << "each word once, numbered when the puzzle was built";
}

// The puzzle "CAT" drawn with its corner at (10, 10).
wxBitmap DrawCat(CrosswordPuzzle& puzzle, double zoom)
{
    wxBitmap bitmap = test::WhiteBitmap(120, 60);
    wxMemoryDC dc(bitmap);
    // The offsets add up to the corner: 6 + 4 = 10 and 4 + 6 = 10.
    puzzle.Draw(dc, zoom, 6, 4, 4, 6);
    // A bitmap still selected into a device context must not be used elsewhere, so it is released
    // before the caller gets it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Which of the given columns hold a cell edge (a dark pixel) in row 15.
std::vector<int> EdgesAt(const wxBitmap& bitmap, std::initializer_list<int> columns)
{
    // Row 15 crosses the cells at both zooms used: the first row of cells spans 10 to 32 at zoom 1
    // and 10 to 21 at zoom 0.5. The order of the given columns is kept in the result.
    std::vector<int> edges;
    for (const int x : columns)
        if (test::PixelAt(bitmap, x, 15).Red() < 220)
            edges.push_back(x);
    return edges;
}

TEST(CrosswordPuzzleTest, DrawsAtEveryZoom)
{
    CrosswordPuzzle puzzle(Words({"CAT"}), true);
    // The columns are 11 pixels apart, the cell width at zoom 0.5, so the same list also shows
    // that nothing is drawn midway between the edges at zoom 1.
    const auto columns = {10, 21, 32, 43, 54, 65, 76, 87, 98};
    // Cells of 22 units from (10, 10): edges every 22 pixels at zoom 1, every 11 at zoom 0.5.
    EXPECT_EQ(EdgesAt(DrawCat(puzzle, 1.0), columns), (std::vector<int>{10, 32, 54, 76}));
    EXPECT_EQ(EdgesAt(DrawCat(puzzle, 0.5), columns), (std::vector<int>{10, 21, 32, 43}));
    EXPECT_EQ(test::PixelAt(DrawCat(puzzle, 1.0), 78, 20), wxColour(150, 150, 150)) << "shadow";

    // Stretched to twice the width, the cells widen with it.
    puzzle.Rescale(2.0, 1.0);
    EXPECT_EQ(puzzle.GetSize(), wxSize(176, 44));
    // Twice the width at half the zoom is 22 * 2 * 0.5 = 22 pixels a cell, the same columns as the
    // unstretched puzzle at zoom 1.
    EXPECT_EQ(EdgesAt(DrawCat(puzzle, 0.5), columns), (std::vector<int>{10, 32, 54, 76}));
}

TEST(CrosswordPuzzleTest, AnswersAndHints)
{
    CrosswordPuzzle puzzle(Words({"CAT"}), false);
    // Covers columns 11 to 75 and rows 11 to 31, just inside the outer lines at 10, 76 and 32.
    // Shown letters are red whether they are answers or hints, so -1 means that the cells are
    // blank.
    const wxRect cells(11, 11, 65, 21);
    EXPECT_EQ(test::LeftmostRedPixel(DrawCat(puzzle, 1.0), cells), -1);
    puzzle.SetShowAnswer(true);
    EXPECT_NE(test::LeftmostRedPixel(DrawCat(puzzle, 1.0), cells), -1);
    puzzle.SetShowAnswer(false);
    puzzle.SetHintPercentage(100);
    EXPECT_NE(test::LeftmostRedPixel(DrawCat(puzzle, 1.0), cells), -1);
    puzzle.SetHintPercentage(0);
    EXPECT_EQ(test::LeftmostRedPixel(DrawCat(puzzle, 1.0), cells), -1);
}

TEST(CrosswordPuzzleTest, PrintsAtItsOwnPosition)
{
    CrosswordPuzzle puzzle(Words({"CAT"}), true);
    puzzle.SetPosition(10, 10);
    wxBitmap printed = test::WhiteBitmap(120, 60);
    {
        // The block ends the device context's life, which releases the bitmap before it is
        // converted below.
        wxMemoryDC dc(printed);
        puzzle.Print(dc, 500, 500, PageUnderlay());
    }
    const wxImage a = printed.ConvertToImage();
    // The puzzle now stands at (10, 10) itself, yet DrawCat still paints its corner there: Draw
    // goes by the offsets it is given and does not add the puzzle's own position.
    const wxImage b = DrawCat(puzzle, 1.0).ConvertToImage();
    // wxImage holds three colour bytes a pixel, so this compares 120 * 60 * 3 = 21,600 bytes.
    EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 120 * 60 * 3));
}

// The largest grid drew a dozen strokes a cell, and its page took most of a second to print.
TEST(CrosswordPuzzleTest, AGridDrawsEachLineWholeAlongItsCells)
{
    CrosswordPuzzle puzzle;
    TagReader in(test::LargestCrosswordBytes() + "</q>");
    ASSERT_TRUE(puzzle.Read(in));
    puzzle.SetIsShadow(true);
    // The page shows 37 columns and 47 rows of cells: some 1,700 of them.
    const size_t strokes =
        test::CountDrawn([&](wxDC& dc) { puzzle.Draw(dc, 1.0, 0, 0, 0, 0); }, "<path");
    // A line along each row and down each column, and a shadow and a face for each row.
    EXPECT_LT(strokes, 4u * (37 + 47));
    // The expected count is about 37 + 47 lines plus 2 * 47 shadows and faces, 178 in all, well
    // below the limit of 336. One stroke a cell would already give 1,739. The lower bound catches
    // a page that draws next to nothing.
    EXPECT_GT(strokes, 37u + 47u);
}

TEST(CrosswordPuzzleTest, ZeroSizeDrawsNothing)
{
    CrosswordPuzzle puzzle;
    ASSERT_TRUE(
        ReadInto(puzzle, "<cw>0</cw><crosswordgrid><cc><ch>A</ch></cc></crosswordgrid></q>"));
    wxBitmap bitmap = test::WhiteBitmap(60, 60);
    wxMemoryDC dc(bitmap);
    puzzle.Draw(dc, 1.0, 10, 10, 0, 0);
    dc.SelectObject(wxNullBitmap);
    // With the corner at (10, 10) the first cell's left edge would pass through this pixel, so
    // white shows that nothing was drawn.
    EXPECT_EQ(test::PixelAt(bitmap, 10, 20), *wxWHITE);
}

} // namespace
} // namespace vellomy
