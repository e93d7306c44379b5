/*
 * Reads stored puzzle files into a Document and checks both outcomes: a good crossword file must
 * give one crossword cell and write back byte for byte, while a file whose grid is too wide is
 * refused and leaves the document empty.
 */
#include "PuzzleDocumentFile.h"

#include "puzzles/CrosswordPuzzle.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::PuzzleDataDir;
using test::ReadPuzzleFile;

TEST(CrosswordDocumentTest, StoredCrosswordReadsAndWritesBackUnchanged)
{
    Document document;
    ASSERT_TRUE(ReadPuzzleFile("crossword.puz", document));
    ASSERT_EQ(document.GetNumCells(), 1);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(document.GetQuestion(1));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetWordsAndClues().size(), 7u);
    EXPECT_EQ(puzzle->GetWordsAndClues()["STAR"], "Twinkle, twinkle, little ___ (a <b> & c)");
    EXPECT_EQ(puzzle->GetSize(), wxSize(264, 264));
    EXPECT_TRUE(puzzle->GetIsShadow());
    ASSERT_NE(puzzle->GetGrid(), nullptr);
    EXPECT_EQ(puzzle->GetGrid()->GetCell(0, 3)->GetNumber(), 2);

    // Comparing whole files covers what the checks above do not read: any field lost or reordered
    // changes the bytes.
    TagWriter out;
    ASSERT_TRUE(document.WriteTo(out));
    EXPECT_EQ(out.GetBytes(), FileBytes(PuzzleDataDir + "crossword.puz"));
}

TEST(CrosswordDocumentTest, GridWiderThanTheCellArrayRefusesTheFile)
{
    Document document;
    EXPECT_FALSE(ReadPuzzleFile("crossword-grid-too-wide.puz", document));
    EXPECT_EQ(document.GetNumCells(), 0);
}

} // namespace
} // namespace vellomy
