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

TEST(QuotationMagicDocumentTest, StoredPuzzlesReadAndWriteBackUnchanged)
{
    Document document;
    ASSERT_TRUE(ReadPuzzleFile("quotation-magic.puz", document));
    ASSERT_EQ(document.GetNumCells(), 2);

    auto* quotation = dynamic_cast<CrosticPuzzle*>(document.GetQuestion(1));
    ASSERT_NE(quotation, nullptr);
    EXPECT_EQ(quotation->GetQuotation(), "BE A COMET, 2 HANDS!");
    EXPECT_EQ(quotation->GetWordsAndClues()["Bread"], "Baked loaf (a <b> & c)");
    EXPECT_EQ(quotation->GetWordsAndClues()["Bee"], "");
    EXPECT_EQ(quotation->GetNumberLetters().size(), 12u);
    EXPECT_EQ(quotation->GetNumberLetters().at('2'), 5);
    EXPECT_EQ(quotation->GetSize(), wxSize(560, 80));
    ASSERT_NE(quotation->GetQuotationRow(), nullptr);
    EXPECT_EQ(quotation->GetQuotationRow()->GetCells().size(), 21u);

    auto* square = dynamic_cast<MagicSquare*>(document.GetQuestion(2));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetOrder(), 3);
    EXPECT_EQ(square->GetWordsAndClues().size(), 10u);
    EXPECT_EQ(square->GetNumberWord().at(9), "INK");
    EXPECT_EQ(square->GetGrid()->GetGrid(), (std::vector<int>{8, 3, 4, 1, 5, 9, 6, 7, 2}));

    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));
    EXPECT_EQ(out.GetBytes(), FileBytes(PuzzleDataDir + "quotation-magic.puz"));
}

// A clue from a word-list file, or a quotation, longer than a document reads back was stored
// whole: the document saved, and then it could not be opened.
TEST(QuotationMagicDocumentTest, TheLongestCluesAndQuotationThatEnterReadBack)
{
    // Sixty words of thirty characters with the longest clues a puzzle takes; "&" is the
    // character that escaping makes longest.
    std::vector<wxString> lines;
    for (int i = 0; i < WordListRows::MaxRows; ++i)
        lines.push_back(wxString::Format("W%c%c", 'A' + i / 26, 'A' + i % 26) +
                        wxString(WordListRows::MaxWordLength - 3, 'Q') + ",\"" +
                        wxString(WordClueTag::MaxClueLength, '&') + "\"");
    const WordList words =
        WordListRows::Collect(WordListRows::Load(TextLines::Decoded(lines)).rows, false).list;
    ASSERT_EQ(words.size(), 60u);
    wxString quotation;
    for (int i = 0; i < 35000; ++i)
        quotation += "Q&";
    auto puzzle = std::make_unique<CrosticPuzzle>(quotation, words);
    ASSERT_TRUE(puzzle->GenerateCrostic());

    Document document("longest", 1);
    document.SetLayout();
    puzzle->SetPageOn(1);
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
        Document document;
        EXPECT_FALSE(ReadPuzzleFile(name, document)) << name;
        EXPECT_EQ(document.GetNumCells(), 0) << name;
    }
}

} // namespace
} // namespace vellomy
