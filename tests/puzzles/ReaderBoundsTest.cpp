// The readers of the quotation puzzle, the crossword and the magic square take no more than any
// version of the program made: a document at each bound reads and saves back as it was, one past
// it is refused at once.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/DrawingKinds.h"
#include "document/ImageWrap.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosticClue.h"
#include "textbox/TextBoxKinds.h"

#include "PuzzleDocumentFile.h"
#include "support/FileBytes.h"
#include "support/HostileRichText.h"
#include "support/LargestPuzzles.h"
#include "support/LeastSeconds.h"
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <iterator>
#include <memory>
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

// The processor time reading the bytes takes, the least of three tries: what the reader itself
// costs, whatever else the machine does meanwhile.
double SecondsToRead(const std::string& bytes,
                     const QuestionFactory& factory = test::PuzzleFactory(), int tries = 3)
{
    return test::LeastProcessorSeconds(
        [&]
        {
            Document document;
            test::ReadBack(bytes, factory, document);
        },
        tries);
}

// Refused at once: reading up to the one too many costs no more than reading a document at the
// bound, which the same test times on the same machine (twice that and a few milliseconds, for a
// busy machine's noise).
void ExpectRefusedAtOnce(const std::string& what, double beyond, double atBound)
{
    EXPECT_LT(beyond, 2 * atBound + 0.02) << what << ": reading what is refused took " << beyond
                                          << " s, reading at the bound " << atBound << " s";
}

// The bytes as a file refused at its head: more pages than a document has.
std::string RefusedAtItsHead(const std::string& bytes)
{
    return WithValue(bytes, "npages", std::to_string(DocumentBase::MaxPages + 1));
}

// Expects `beyond` refused before any of its objects is made: what its refusal takes beyond that
// of the same bytes refused at their head is a small share of what reading `atBound` takes
// beyond it. A file one past a bound was read up to the object past it, seconds of work.
void ExpectRefusedBeforeItsObjectsAreMade(const std::string& beyond, const std::string& atBound,
                                          const QuestionFactory& factory)
{
    const double head = SecondsToRead(RefusedAtItsHead(beyond), factory);
    const double refusal = SecondsToRead(beyond, factory) - head;
    const double reading = SecondsToRead(atBound, factory, 1) - head;
    EXPECT_LT(refusal, reading / 5) << "refused " << refusal << " s after a file refused at its "
                                    << "head; read at the bound " << reading << " s after it";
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

// A quotation whose list holds the most clue characters, and `more`: the first clue as long as
// a clue may be, every other as long as a cell took.
std::string CluesOfTheLongestList(size_t more = 0)
{
    WordList list = test::LongestList(WordClueTag::MaxEntries, WordListRows::MaxWordLength,
                                      WordClueTag::MaxTypedLength);
    list.begin()->second = wxString('c', WordClueTag::MaxStoredClueLength);
    std::next(list.begin())->second += wxString('c', more);
    auto puzzle = test::LargestQuotation();
    puzzle->GetWordsAndClues() = list;
    return test::WorksheetOf(1, *puzzle);
}

TEST(ReaderBoundsTest, TheLargestPuzzlesReadAndSaveBackAsTheyWere)
{
    const std::string longestQuotation =
        WithValue(Quotation(), "message",
                  test::LongestQuotation(CrosticPuzzle::MaxStoredQuotationLength).utf8_string());
    for (const std::string& bytes :
         {Quotation(), longestQuotation, CluesOfTheLongestList(), Crossword(), MagicSquareSheet()})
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
    const size_t longestClue = WordClueTag::MaxStoredClueLength;
    const size_t longestQuotation = CrosticPuzzle::MaxStoredQuotationLength;
    const std::string cannotRead2 = "an object of kind 2 cannot be read";
    const std::string cannotRead10 = "an object of kind 10 cannot be read";
    const std::vector<BoundCase> cases = {
        {"a quotation of 65,536 characters",
         WithValue(quotation, "message",
                   test::LongestQuotation(CrosticPuzzle::MaxStoredQuotationLength).utf8_string()),
         WithValue(
             quotation, "message",
             test::LongestQuotation(CrosticPuzzle::MaxStoredQuotationLength + 1).utf8_string())},
        // As tall as the quotation page's longest was built and stored until Dec 15.
        {"a quotation 187,281 tall", WithValue(quotation, "ch", "187280"),
         WithValue(quotation, "ch", "187281"), "an object of kind 8 cannot be read"},
        {"a quotation built 187,281 tall", WithValue(quotation, "origheight", "187280"),
         WithValue(quotation, "origheight", "187281"), "an object of kind 8 cannot be read"},
        {"a listed word of 31 letters", WithValue(quotation, "wordclue", Letters(30) + "\x19"),
         WithValue(quotation, "wordclue", Letters(31) + "\x19")},
        {"a clue of 8,388,609 characters",
         WithValue(quotation, "wordclue", "ZZ\x19" + std::string(longestClue, 'c')),
         WithValue(quotation, "wordclue", "ZZ\x19" + std::string(longestClue + 1, 'c'))},
        {"clues of 12,255,174 characters together", CluesOfTheLongestList(),
         CluesOfTheLongestList(1)},
        {"61 listed words", quotation, WithBefore(quotation, "wordclue", anotherEntry)},
        {"a code number past the longest quotation",
         WithValue(quotation, "numberletter", "A\x19" + std::to_string(longestQuotation)),
         WithValue(quotation, "numberletter", "A\x19" + std::to_string(longestQuotation + 1))},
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
        ExpectRefusedAtOnce(c.what, SecondsToRead(c.beyond), SecondsToRead(c.atBound));
    }
}

} // namespace
} // namespace vellomy

namespace vellomy
{
namespace
{

// The program places one puzzle in a document, with its clue boxes and word bank: a document of
// two puzzles, or of more clue boxes than a list has words, is refused at once. A worksheet
// of ten of the largest was read, then every paint and wheel step drew all ten.
TEST(ReaderBoundsTest, ADocumentHoldsOnePuzzleAndAClueBoxForEachWordOfItsList)
{
    const std::unique_ptr<wxFrame, void (*)(wxFrame*)> view(
        new wxFrame(nullptr, wxID_ANY, "clue boxes"), [](wxFrame* frame) { frame->Destroy(); });
    QuestionFactory factory = test::PuzzleFactory();
    CrosticClue::Register(factory, view.get());
    CrosticWord row("EXAMPLE", "A model to follow", {{'E', 4}, {'X', 12}}, CrosticWord::WordWidth);
    const std::unique_ptr<CrosticClue> clue = CrosticClue::Make(view.get(), row);
    // The clue box of stacking order `order`, below the puzzle's.
    auto clueBox = [&clue](int order)
    {
        clue->SetOrder(order);
        return std::make_pair(static_cast<int>(QuestionType::CrosticClue), test::SavedBytes(*clue));
    };
    const std::unique_ptr<CrosticPuzzle> puzzle = test::LargestQuotation();
    puzzle->SetOrder(1);
    const std::pair<int, std::string> quotation(static_cast<int>(QuestionType::CrosticPuzzle),
                                                test::SavedBytes(*puzzle));
    const std::pair<int, std::string> crossword(static_cast<int>(QuestionType::CrosswordPuzzle),
                                                test::LargestCrosswordBytes());
    std::vector<std::pair<int, std::string>> withClues(1, quotation);
    for (int i = 0; i < DocumentBase::MaxQuotationClues; ++i)
        withClues.push_back(clueBox(2 + i));
    const std::string atBound = test::WorksheetBytes(withClues);
    withClues.push_back(clueBox(2 + DocumentBase::MaxQuotationClues));
    const std::string beyond[] = {
        test::WorksheetBytes(withClues),
        test::WorksheetBytes({quotation, quotation}),
        test::WorksheetBytes({crossword, quotation}),
        test::WorksheetBytes({crossword, crossword}),
        test::FileBytes(wxString(test::TestDataDir()) + "/app/two-puzzles.puz"),
    };

    Document document;
    std::string written;
    ASSERT_EQ(test::ReadBack(atBound, factory, document, &written), "");
    EXPECT_EQ(document.GetNumCells(), 1 + DocumentBase::MaxQuotationClues);
    EXPECT_TRUE(written == atBound) << "saved back otherwise than read";
    for (const std::string& bytes : beyond)
    {
        Document refused;
        EXPECT_EQ(test::ReadBack(bytes, factory, refused),
                  "the file holds more puzzles, or clue boxes, than a document the program makes")
            << bytes.substr(0, 300);
        EXPECT_EQ(refused.GetNumCells(), 0);
    }
    // Past the clue boxes' bound, and the puzzles', after a quotation and all its clue boxes.
    const std::string clueBoxesPast = test::WorksheetBytes(withClues);
    withClues.back() = quotation;
    ExpectRefusedBeforeItsObjectsAreMade(clueBoxesPast, atBound, factory);
    ExpectRefusedBeforeItsObjectsAreMade(test::WorksheetBytes(withClues), atBound, factory);
}

// A document of more objects than it holds is refused before any is made, whatever its objects
// hold: the text of a box, or the pixels of a picture, which may hold what reads as a tag.
TEST(ReaderBoundsTest, ADocumentOfMoreObjectsThanItHoldsIsRefusedBeforeAnyIsMade)
{
    const std::unique_ptr<wxFrame, void (*)(wxFrame*)> view(
        new wxFrame(nullptr, wxID_ANY, "text boxes"), [](wxFrame* frame) { frame->Destroy(); });
    QuestionFactory factory = test::PuzzleFactory();
    RegisterTextBoxKinds(factory, view.get());
    RegisterDrawingKinds(factory);
    const std::pair<int, std::string> box(static_cast<int>(QuestionType::Label),
                                          "<cw>370</cw>\n<ch>100</ch>\n<buffer>" +
                                              test::WordsRichText(20000) + "\x1E</buffer>\n");
    std::vector<std::pair<int, std::string>> boxes(DocumentBase::MaxObjects, box);
    const std::string atBound = test::WorksheetBytes(boxes);
    boxes.push_back(box);
    const std::string beyond = test::WorksheetBytes(boxes);
    Document refused;
    EXPECT_EQ(test::ReadBack(beyond, factory, refused),
              "the file holds more objects than a document can");
    EXPECT_EQ(refused.GetNumCells(), 0);
    ExpectRefusedBeforeItsObjectsAreMade(beyond, atBound, factory);

    // Pixels that spell a second puzzle, and more objects than a document holds, are pixels.
    const std::string tags = "<q>\n<type>2</type>\n</q>\n";
    std::string pixels;
    while (pixels.size() < 3 * 64 * 64)
        pixels += tags;
    pixels.resize(3 * 64 * 64);
    wxImage spelt(64, 64, false);
    std::copy(pixels.begin(), pixels.end(), spelt.GetData());
    Image picture(spelt);
    const std::string withPicture = test::WorksheetBytes(
        {{static_cast<int>(QuestionType::Image), test::SavedBytes(picture)},
         {static_cast<int>(QuestionType::CrosswordPuzzle), test::LargestCrosswordBytes()}});
    ASSERT_NE(withPicture.find(tags + tags), std::string::npos);
    Document document;
    EXPECT_EQ(test::ReadBack(withPicture, factory, document), "");
    EXPECT_EQ(document.GetNumCells(), 2);
}

} // namespace
} // namespace vellomy
