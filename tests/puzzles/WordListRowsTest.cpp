#include "puzzles/WordListRows.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"
#include "puzzles/WordListKvwl.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

using Rows = std::vector<WordRow>;

TEST(WordListRowsTest, CollectsTrimmedWordsWithTheFirstRowWinning)
{
    const Rows rows = {
        {"", "clue without a word"},
        {"   ", "blank word"},
        {"Apple", "fruit "},
        {"apple", "lower"},
        {"  lead", "x"},
        {"Apple", "second Apple"},
        {"ICE CREAM", "cold"},
        {"ICECREAM", "dropped when blanks go"},
        {"tab\tword\t", "\t"},
        {wxString(L"\x01NUL\x7F\x85 "), "control characters are never part of a word"},
        {"\x02\x03", "only control characters: no word"},
    };
    const WordListRows::Collected kept = WordListRows::Collect(rows, false);
    EXPECT_FALSE(kept.tooLong);
    EXPECT_EQ(kept.list, (WordList{{"Apple", "fruit"},
                                   {"apple", "lower"},
                                   {"  lead", "x"},
                                   {"ICE CREAM", "cold"},
                                   {"ICECREAM", "dropped when blanks go"},
                                   {"tabword", ""},
                                   {"NUL", "control characters are never part of a word"}}));

    const WordListRows::Collected squeezed = WordListRows::Collect(rows, true);
    EXPECT_EQ(squeezed.list, (WordList{{"Apple", "fruit"},
                                       {"apple", "lower"},
                                       {"lead", "x"},
                                       {"ICECREAM", "cold"},
                                       {"tabword", ""},
                                       {"NUL", "control characters are never part of a word"}}));
}

TEST(WordListRowsTest, WordsOfMoreThanThirtyCharactersAreRefused)
{
    const wxString thirty(30, 'A');
    const wxString spaced = wxString(15, 'B') + " " + wxString(15, 'C'); // 31 with the blank
    const Rows rows = {{thirty + "   ", "trailing blanks do not count"}, {"CAT", ""}};
    EXPECT_FALSE(WordListRows::Collect(rows, true).tooLong);
    EXPECT_EQ(WordListRows::Collect(rows, true).list.count(thirty), 1u);

    const Rows longer = {{spaced, "fits without its blank"}, {"CAT", ""}};
    const WordListRows::Collected refused = WordListRows::Collect(longer, true);
    EXPECT_TRUE(refused.tooLong);
    EXPECT_EQ(refused.list, (WordList{{"CAT", ""}}));
    // Kept when the length is not limited (saving a list loses no word).
    const WordListRows::Collected all = WordListRows::Collect(longer, false, false);
    EXPECT_TRUE(all.tooLong);
    EXPECT_EQ(all.list.size(), 2u);
}

TEST(WordListRowsTest, LoadsFileLinesIntoRowsAndReportsTheRest)
{
    const TextLines::Decoded text =
        TextLines::Decode("\"CAT\",\"pet\"\r\n,orphan\r\n\r\n   \r\n\"CAT\",\"again\"\r\nDOG\r\n");
    const WordListRows::Loaded loaded = WordListRows::Load(text);
    EXPECT_EQ(loaded.rows, (Rows{{"CAT", "pet"}, {"DOG", ""}}));
    EXPECT_EQ(loaded.list, (WordList{{"CAT", "pet"}, {"DOG", ""}}));
    ASSERT_EQ(loaded.skipped.shown.size(), 2u);
    EXPECT_EQ(loaded.skipped.count, 2u);
    EXPECT_EQ(loaded.skipped.shown[0].line, 2);
    EXPECT_EQ(loaded.skipped.shown[0].reason, WordListRows::Skip::NoWord);
    EXPECT_EQ(loaded.skipped.shown[1].line, 5);
    EXPECT_EQ(loaded.skipped.shown[1].reason, WordListRows::Skip::Repeated);
    EXPECT_EQ(WordListRows::DescribeSkipped(loaded.skipped),
              "Some lines of the word list were not loaded:\n\nLine 2: it has a clue but no "
              "word.\nLine 5: \"CAT\" is already in the list.");
    EXPECT_EQ(WordListRows::DescribeSkipped({}), "");
    EXPECT_EQ(WordListRows::Describe(loaded), WordListRows::DescribeSkipped(loaded.skipped));
}

TEST(WordListRowsTest, WordsBeyondSixtyRowsAreReportedNotLost)
{
    std::vector<wxString> lines;
    for (int i = 1; i <= 70; ++i)
        lines.push_back(wxString::Format("W%02d,clue %d", i, i));
    const WordListRows::Loaded loaded = WordListRows::Load({lines, {}});
    ASSERT_EQ(loaded.rows.size(), 60u);
    EXPECT_EQ(loaded.rows.back().word, "W60");
    EXPECT_EQ(loaded.list.size(), 60u);
    ASSERT_EQ(loaded.skipped.shown.size(), 10u);
    EXPECT_EQ(loaded.skipped.count, 10u);
    EXPECT_EQ(loaded.skipped.shown.front().word, "W61");
    EXPECT_EQ(loaded.skipped.shown.front().reason, WordListRows::Skip::NoRoom);

    lines.push_back("W71,x");
    lines.push_back("W72,x");
    const WordListRows::Loaded more = WordListRows::Load({lines, {}});
    EXPECT_EQ(more.skipped.shown.size(), 10u) << "only the lines named are kept";
    EXPECT_EQ(more.skipped.count, 12u);
    const wxString text = WordListRows::DescribeSkipped(more.skipped);
    EXPECT_TRUE(text.Contains("Line 61: \"W61\" does not fit: a list holds at most 60 words."));
    EXPECT_FALSE(text.Contains("Line 71"));
    EXPECT_TRUE(text.EndsWith("... and 2 more lines."));
}

// A clue longer than a document reads back was cut without a word where it entered, and saving
// the list lost the rest. It is kept whole; only a puzzle refuses it.
TEST(WordListRowsTest, CluesLongerThanAPuzzleTakesAreKeptWholeButBuildNothing)
{
    const wxString longest(WordClueTag::MaxClueLength, 'c');
    const wxString tooLong = longest + "ccc";
    const WordListRows::Loaded loaded =
        WordListRows::Load({{"word," + tooLong, "fits," + longest + "   "}, {}});
    ASSERT_EQ(loaded.rows.size(), 2u);
    EXPECT_EQ(loaded.rows[0].clue, tooLong);
    EXPECT_EQ(loaded.list.at("word"), tooLong);
    ASSERT_EQ(loaded.longClues.count, 1u) << "trailing blanks do not count";
    EXPECT_EQ(loaded.longClues.shown[0].line, 1);
    EXPECT_EQ(loaded.longClues.shown[0].word, "word");
    EXPECT_EQ(loaded.longClues.shown[0].length, WordClueTag::MaxClueLength + 3);
    EXPECT_EQ(WordListRows::Describe(loaded),
              "Some clues are longer than a puzzle takes:\n\nLine 1: the clue of \"word\" has "
              "2003 characters.\n\nA puzzle takes clues of at most 2000 characters: shorten "
              "these before you go on. Saving the list keeps them whole.");

    const WordListRows::Collected forPuzzle = WordListRows::Collect(loaded.rows, false);
    ASSERT_EQ(forPuzzle.longClues.count, 1u);
    EXPECT_EQ(forPuzzle.longClues.shown[0].line, 1);
    EXPECT_FALSE(forPuzzle.tooLong);
    EXPECT_EQ(forPuzzle.list, (WordList{{"fits", longest}}));
    const WordListRows::Collected forFile = WordListRows::Collect(loaded.rows, false, false);
    EXPECT_EQ(forFile.list, (WordList{{"word", tooLong}, {"fits", longest}}));

    EXPECT_EQ(WordListKvwl::ParseClue("word\t" + tooLong), tooLong);
}

TEST(WordListRowsTest, AMessagesPartsAreJoinedByBlankLinesTheEmptyOnesLeftOut)
{
    struct Case
    {
        std::vector<wxString> parts;
        wxString joined;
    };
    const Case cases[] = {
        {{}, ""},
        {{"", ""}, ""},
        {{"one"}, "one"},
        {{"", "one", "", "two\nlines", ""}, "one\n\ntwo\nlines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordListRows::JoinParts(c.parts), c.joined) << c.joined;
}

// One stray byte read the whole list as Windows-1252; a clue over two lines gave a bogus word.
TEST(WordListRowsTest, TellsWhichLinesWereReadOtherwiseThanWritten)
{
    const WordListRows::Loaded loaded =
        WordListRows::Load(TextLines::Decode("\"CAFE\",\"Caf\xC3\xA9\"\r\n"
                                             "\"ITS\",\"It\x92s\"\r\n"
                                             "\"OWL\",\"Hoots\r\nat night\"\r\n"
                                             "\x01\x02,only control characters\r\n"
                                             "\"R\x01\x02"
                                             "AT\",\"Gnaws\"\r\n"));
    EXPECT_EQ(loaded.rows, (Rows{{"CAFE", wxString::FromUTF8("Café")},
                                 {"ITS", wxString::FromUTF8("It’s")},
                                 {"OWL", "Hoots at night"},
                                 {"RAT", "Gnaws"}}));
    EXPECT_EQ(WordListRows::Describe(loaded),
              "Some lines of the word list were not loaded:\n\nLine 5: it has a clue but no word."
              "\n\nSome lines of the word list were not read as written:\n\nLine 2: it is not "
              "UTF-8, so it was read as Windows-1252.\nLines 3 to 4: a quoted value runs over "
              "them; its line ends were read as blanks.\nLine 6: its word held control "
              "characters, which were left out.");
}

} // namespace
} // namespace vellomy
