// A paint draws only what lies in the area it asks for: a wheel step over ten quotation puzzles
// of a thousand boxes each drew every box of all ten, and took a minute when they held 65,535.
// A document holds one puzzle now: each is as large as the reader takes it.
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosticPuzzle.h"

#include "PuzzleDocumentFile.h"
#include "support/DrawnShapes.h"
#include "support/LargestPuzzles.h"
#include <gtest/gtest.h>

#include <string>

namespace vellomy
{
namespace
{

struct Worksheet
{
    const char* kind;
    std::string bytes;
    /// The least that a paint of the whole page draws of the puzzle: its cells were drawn.
    size_t least = 3000;
    /// Whether a strip of the puzzles draws few of their cells; a magic square's 49 words reach
    /// into their neighbours' cells, so that a strip draws many of them.
    bool fewCellsInAStrip = true;
};

TEST(PaintAreaTest, APaintOfASmallAreaDrawsLittleOfTheLargestPuzzles)
{
    const auto crossword = std::make_pair(static_cast<int>(QuestionType::CrosswordPuzzle),
                                          test::LargestCrosswordBytes(0.5));
    const std::string longestQuotation = test::WithValue(
        test::WorksheetOf(1, *test::LargestQuotation()), "message",
        test::LongestQuotation(CrosticPuzzle::MaxStoredQuotationLength).utf8_string());
    const Worksheet sheets[] = {
        // Its rows run on past the foot of the page, which shows those that reach it; a grid
        // draws each line whole along its boxes or cells.
        {"a quotation puzzle", longestQuotation, 500},
        {"a crossword", test::WorksheetBytes({crossword}), 1000},
        {"a magic square", test::WorksheetOf(1, *test::LargestMagicSquare()), 300, false},
    };
    // Below every puzzle, left of the margin: what a page without puzzles draws there.
    const wxRect aside(2, 1040, 10, 10);
    Document empty;
    ASSERT_EQ(test::ReadBack(test::WorksheetBytes({}), test::PuzzleFactory(), empty), "");
    empty.SetLayout();
    const size_t nothing = test::DrawnShapes(empty, aside);
    for (const Worksheet& sheet : sheets)
    {
        Document document;
        ASSERT_EQ(test::ReadBack(sheet.bytes, test::PuzzleFactory(), document), "") << sheet.kind;
        document.SetLayout();
        const size_t whole = test::DrawnShapes(document, wxRect());
        // A strip at the top of the puzzles, as a small scroll brings into view.
        const size_t strip = test::DrawnShapes(document, wxRect(130, 140, 120, 40));
        EXPECT_GT(whole, sheet.least) << sheet.kind;
        if (sheet.fewCellsInAStrip)
            EXPECT_LT(strip * 5, whole) << sheet.kind;
        else
            EXPECT_LT(strip, whole) << sheet.kind;
        EXPECT_EQ(test::DrawnShapes(document, aside), nothing) << sheet.kind;
    }
}

} // namespace
} // namespace vellomy
