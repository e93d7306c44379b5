#include "PuzzleDocumentFile.h"

#include "puzzles/CrosticPuzzle.h"
#include "puzzles/MagicSquare.h"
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
