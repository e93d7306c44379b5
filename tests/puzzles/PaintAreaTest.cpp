// A paint draws only what lies in the area it asks for: a wheel step over ten quotation puzzles
// of a thousand boxes each drew every box of all ten, and took a minute when they held 65,535.
#include "puzzles/CrosswordPuzzle.h"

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
    /// The least that a paint of the whole page draws of the puzzles: their cells were drawn.
    size_t least = 3000;
    /// Whether a strip of the puzzles draws few of their cells; a magic square's 49 words reach
    /// into their neighbours' cells, so that a strip draws many of them.
    bool fewCellsInAStrip = true;
};

TEST(PaintAreaTest, APaintOfASmallAreaDrawsLittleOfTheLargestPuzzles)
{
    const auto crossword = std::make_pair(static_cast<int>(QuestionType::CrosswordPuzzle),
                                          test::LargestCrosswordBytes(0.5));
    const Worksheet sheets[] = {
        {"quotation puzzles", test::WorksheetOf(10, *test::LargestQuotation())},
        // A grid draws each line whole along its cells.
        {"crosswords", test::WorksheetBytes(std::vector<std::pair<int, std::string>>(2, crossword)),
         1000},
        {"magic squares", test::WorksheetOf(10, *test::LargestMagicSquare()), 3000, false},
    };
    for (const Worksheet& sheet : sheets)
    {
        Document document;
        ASSERT_EQ(test::ReadBack(sheet.bytes, test::PuzzleFactory(), document), "") << sheet.kind;
        document.SetLayout();
        const size_t whole = test::DrawnShapes(document, wxRect());
        // A strip at the top of the puzzles, as a small scroll brings into view.
        const size_t strip = test::DrawnShapes(document, wxRect(130, 140, 120, 40));
        // Nothing of them at all: below every puzzle, left of the margin.
        const size_t aside = test::DrawnShapes(document, wxRect(2, 1040, 10, 10));
        EXPECT_GT(whole, sheet.least) << sheet.kind;
        if (sheet.fewCellsInAStrip)
            EXPECT_LT(strip * 5, whole) << sheet.kind;
        else
            EXPECT_LT(strip, whole) << sheet.kind;
        EXPECT_LT(aside * 100, whole) << sheet.kind;
    }
}

} // namespace
} // namespace vellomy
