#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "puzzles/CrosswordPuzzle.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::FileBytes;

const wxString DataDir = wxString(VELLOMY_TEST_DATA) + "/puzzles/";

bool ReadFile(const wxString& name, Document& document)
{
    QuestionFactory factory;
    CrosswordPuzzle::Register(factory);
    DocumentReader reader(factory);
    return reader.Read(DataDir + name, document);
}

TEST(CrosswordDocumentTest, StoredCrosswordReadsAndWritesBackUnchanged)
{
    Document document;
    ASSERT_TRUE(ReadFile("crossword.puz", document));
    ASSERT_EQ(document.GetNumCells(), 1);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(document.GetQuestion(1));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetWordsAndClues().size(), 7u);
    EXPECT_EQ(puzzle->GetWordsAndClues()["STAR"], "Twinkle, twinkle, little ___ (a <b> & c)");
    EXPECT_EQ(puzzle->GetSize(), wxSize(264, 264));
    EXPECT_TRUE(puzzle->GetIsShadow());
    ASSERT_NE(puzzle->GetGrid(), nullptr);
    EXPECT_EQ(puzzle->GetGrid()->GetCell(0, 3)->GetNumber(), 2);

    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));
    EXPECT_EQ(out.GetBytes(), FileBytes(DataDir + "crossword.puz"));
}

TEST(CrosswordDocumentTest, GridWiderThanTheCellArrayRefusesTheFile)
{
    Document document;
    EXPECT_FALSE(ReadFile("crossword-grid-too-wide.puz", document));
    EXPECT_EQ(document.GetNumCells(), 0);
}

} // namespace
} // namespace vellomy
