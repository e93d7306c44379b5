// The readers of the quotation puzzle, the crossword and the magic square take no more than the
// program makes: a document at each bound reads and saves back as it was, one past it is refused.
// A quotation of 65,535 letters used to open, and every paint drew each of its boxes.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/CrosswordPuzzle.h"

#include "PuzzleDocumentFile.h"
#include "support/LargestPuzzles.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellomy
{
namespace
{

using test::WithBefore;
using test::WithValue;

const char* const Refused = test::RefusedBeyondTheProgram;

std::string Letters(size_t count)
{
    return std::string(count, 'W');
}

std::string ReadBack(const std::string& bytes, std::string* written = nullptr)
{
    Document document;
    return test::ReadBack(bytes, test::PuzzleFactory(), document, written);
}

std::string Quotation()
{
    return test::WorksheetOf(1, *test::LargestQuotation());
}

std::string MagicSquareSheet()
{
    return test::WorksheetOf(1, *test::LargestMagicSquare());
}

std::string Crossword(size_t cells = CrosswordGrid::MaxStoredCells,
                      size_t placements = WordClueTag::MaxEntries)
{
    return test::WorksheetBytes({{static_cast<int>(QuestionType::CrosswordPuzzle),
                                  test::LargestCrosswordBytes(1.0, cells, placements)}});
}

TEST(ReaderBoundsTest, TheLargestPuzzlesReadAndSaveBackAsTheyWere)
{
    for (const std::string& bytes : {Quotation(), Crossword(), MagicSquareSheet()})
    {
        std::string written;
        ASSERT_EQ(ReadBack(bytes, &written), "") << bytes.substr(0, 600);
        EXPECT_EQ(written, bytes) << bytes.substr(0, 600);
    }
}

struct BoundCase
{
    const char* what;
    std::string atBound;
    std::string beyond;
    const char* why = Refused;
};

TEST(ReaderBoundsTest, OnePastABoundIsRefused)
{
    const std::string quotation = Quotation();
    const std::string crossword = Crossword();
    const std::string square = MagicSquareSheet();
    const std::string anotherEntry = "<wordclue>NEW\x19</wordclue>\n";
    const std::string cannotRead2 = "an object of kind 2 cannot be read";
    const std::string cannotRead10 = "an object of kind 10 cannot be read";
    const std::vector<BoundCase> cases = {
        {"a quotation of 1,001 characters", quotation,
         WithValue(quotation, "message", test::LongestQuotation(1001).utf8_string())},
        {"a listed word of 31 letters", WithValue(quotation, "wordclue", Letters(30) + "\x19"),
         WithValue(quotation, "wordclue", Letters(31) + "\x19")},
        {"a clue of 2,001 characters",
         WithValue(quotation, "wordclue", "ZZ\x19" + std::string(2000, 'c')),
         WithValue(quotation, "wordclue", "ZZ\x19" + std::string(2001, 'c'))},
        {"61 listed words", quotation, WithBefore(quotation, "wordclue", anotherEntry)},
        {"a code number past the longest quotation",
         WithValue(quotation, "numberletter",
                   "A\x19"
                   "1000"),
         WithValue(quotation, "numberletter",
                   "A\x19"
                   "1001")},
        {"a code for a character that is no letter or digit", quotation,
         WithValue(quotation, "numberletter",
                   "-\x19"
                   "3")},
        {"a crossword's 61 listed words", crossword,
         WithBefore(crossword, "wordclue", anotherEntry)},
        {"a crossword grid of 3,601 cells", crossword,
         Crossword(CrosswordGrid::MaxStoredCells + 1)},
        {"61 placed words", crossword, Crossword(CrosswordGrid::MaxStoredCells, 61)},
        {"a placed word of 31 letters", WithValue(crossword, "w", Letters(30)),
         WithValue(crossword, "w", Letters(31))},
        {"a word placed right of the largest grid", WithValue(crossword, "xplace", "59"),
         WithValue(crossword, "xplace", "60"), cannotRead2.c_str()},
        {"a word placed below the largest grid", WithValue(crossword, "yplace", "99"),
         WithValue(crossword, "yplace", "100"), cannotRead2.c_str()},
        {"hints for more than every letter", WithValue(crossword, "givehints", "100"),
         WithValue(crossword, "givehints", "101"), cannotRead2.c_str()},
        {"a magic square's 61 listed words", square, WithBefore(square, "wordclue", anotherEntry)},
        {"a word of 31 letters in a cell", WithValue(square, "wordnumber", "1\x19" + Letters(30)),
         WithValue(square, "wordnumber", "1\x19" + Letters(31))},
        {"a word for a cell past the largest square", WithValue(square, "wordnumber", "49\x19W"),
         WithValue(square, "wordnumber", "50\x19W"), cannotRead10.c_str()},
        {"a cell number past the largest square", WithValue(square, "gridnumber", "49"),
         WithValue(square, "gridnumber", "50"), cannotRead10.c_str()},
    };
    for (const BoundCase& c : cases)
    {
        EXPECT_EQ(ReadBack(c.atBound), "") << c.what << " (at the bound)";
        EXPECT_EQ(ReadBack(c.beyond), c.why) << c.what;
    }
}

} // namespace
} // namespace vellomy
