/*
 * Checks the stored form of the quotation puzzle and the magic square in both directions. Two
 * fixture documents are read through the shared factory, compared field by field and written back
 * byte for byte. A quotation puzzle built in memory from the longest words, clues and quotation
 * goes through a TagWriter and back in through a TagReader, without touching the disk. Fixtures
 * with malformed puzzles must fail to read and leave the document empty.
 */
#include "PuzzleDocumentFile.h"

#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListRows.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::PuzzleDataDir;
using test::ReadPuzzleFile;

// The bytes the document writes ("" when writing fails).
std::string WrittenBack(Document& document)
{
    TagWriter out;
    return document.WriteTo(out) ? out.GetBytes() : std::string();
}

TEST(QuotationMagicDocumentTest, StoredPuzzlesReadAndWriteBackUnchanged)
{
    Document document;
    ASSERT_TRUE(ReadPuzzleFile("quotation.puz", document));
    ASSERT_EQ(document.GetNumCells(), 1);

    // Objects are numbered from 1. The cast gives null for any other kind of question, so the
    // assertion below has to come before the first use.
    auto* quotation = dynamic_cast<CrosticPuzzle*>(document.GetQuestion(1));
    ASSERT_NE(quotation, nullptr);
    EXPECT_EQ(quotation->GetQuotation(), "BE A COMET, 2 HANDS!");
    EXPECT_EQ(quotation->GetWordsAndClues()["Bread"], "Baked loaf (a <b> & c)");
    EXPECT_EQ(quotation->GetWordsAndClues()["Bee"], "");
    // One code for each different letter or digit: B, E, A, C, O, M, T, 2, H, N, D and S make 12.
    // Blanks and punctuation get none.
    EXPECT_EQ(quotation->GetNumberLetters().size(), 12u);
    EXPECT_EQ(quotation->GetNumberLetters().at('2'), 5);
    EXPECT_EQ(quotation->GetSize(), wxSize(560, 80));
    ASSERT_NE(quotation->GetQuotationRow(), nullptr);
    // One more cell than the 20 characters of the quotation.
    EXPECT_EQ(quotation->GetQuotationRow()->GetCells().size(), 21u);
    EXPECT_EQ(WrittenBack(document), FileBytes(PuzzleDataDir + "quotation.puz"));

    Document squareDocument;
    ASSERT_TRUE(ReadPuzzleFile("magic-square.puz", squareDocument));
    ASSERT_EQ(squareDocument.GetNumCells(), 1);
    auto* square = dynamic_cast<MagicSquare*>(squareDocument.GetQuestion(1));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetOrder(), 3);
    EXPECT_EQ(square->GetWordsAndClues().size(), 10u);
    EXPECT_EQ(square->GetNumberWord().at(9), "INK");
    // Taken three at a time these are the rows 8 3 4, 1 5 9 and 6 7 2. Each row, column and
    // diagonal adds up to 15.
    EXPECT_EQ(square->GetGrid()->GetGrid(), (std::vector<int>{8, 3, 4, 1, 5, 9, 6, 7, 2}));
    EXPECT_EQ(WrittenBack(squareDocument), FileBytes(PuzzleDataDir + "magic-square.puz"));
}

// A clue from a word-list file, or a quotation, longer than a document reads back was stored
// whole: the document saved, and then it could not be opened.
TEST(QuotationMagicDocumentTest, TheLongestCluesAndQuotationThatEnterReadBack)
{
    // Sixty words of thirty characters with the longest clues a puzzle takes; "&" is the
    // character that escaping makes longest.
    std::vector<wxString> lines;
    // The two letters after W keep the words apart, since the list is keyed by word: 0 gives WAA,
    // 26 gives WBA and 59 gives WCH.
    for (int i = 0; i < WordListRows::MaxRows; ++i)
        lines.push_back(wxString::Format("W%c%c", 'A' + i / 26, 'A' + i % 26) +
                        wxString(WordListRows::MaxWordLength - 3, 'Q') + ",\"" +
                        wxString(WordClueTag::MaxClueLength, '&') + "\"");
    const WordList words =
        WordListRows::Collect(WordListRows::Load(TextLines::Decoded(lines)).rows, false).list;
    ASSERT_EQ(words.size(), 60u);
    wxString quotation;
    // These 70,000 characters are more than a puzzle keeps. The length check after reading expects
    // exactly MaxQuotationLength.
    for (int i = 0; i < 35000; ++i)
        quotation += "Q&";
    auto puzzle = std::make_unique<CrosticPuzzle>(quotation, words);
    ASSERT_TRUE(puzzle->GenerateCrostic());

    Document document("longest", 1);
    document.SetLayout();
    puzzle->SetPageOn(1);
    // The document takes ownership below, so this plain pointer is what the comparison uses. It is
    // good only while the document lives.
    const CrosticPuzzle* stored = puzzle.get();
    ASSERT_NE(document.Add(std::move(puzzle)), nullptr);
    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));

    QuestionFactory factory;
    CrosticPuzzle::Register(factory);
    DocumentReader reader(factory);
    TagReader in(out.GetBytes());
    Document back;
    ASSERT_TRUE(reader.Read(in, back)) << reader.GetError();
    auto* read = dynamic_cast<CrosticPuzzle*>(back.GetQuestion(1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetQuotation(), stored->GetQuotation());
    EXPECT_EQ(read->GetQuotation().length(), CrosticPuzzle::MaxQuotationLength);
    EXPECT_EQ(read->GetWordsAndClues(), words);
    // A document of the most objects, each as large, is kept whole as well.
    EXPECT_LE(in.GetKept() * DocumentBase::MaxObjects, TagReader::MaxKeptBytes);
}

TEST(QuotationMagicDocumentTest, MalformedPuzzlesRefuseTheFile)
{
    for (const char* name : {"quotation-zero-width.puz", "magic-square-cell-missing.puz"})
    {
        // A fresh document for each fixture, so that a count of zero speaks for this read alone.
        Document document;
        EXPECT_FALSE(ReadPuzzleFile(name, document)) << name;
        EXPECT_EQ(document.GetNumCells(), 0) << name;
    }
}

} // namespace
} // namespace vellomy
