/*
 * Checks the way of a word list from the bytes of a file to rows, and from rows to the words a
 * puzzle is built from. TextLines::Decode turns bytes into lines, WordListRows::Load turns those
 * into rows and records what was left out or read otherwise, and Collect makes unique words with
 * clues out of rows. Describe and DescribeLongRows put the records into messages; many are
 * compared here as whole texts, so a change of wording there needs one here. Two tests take
 * ShownValue and ListValue on their own.
 */
#include "puzzles/WordListRows.h"
#include "puzzles/ListValue.h"
#include "puzzles/ShownValue.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListCsv.h"
#include "puzzles/WordListKvwl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace vellomy
{
namespace
{

using Rows = std::vector<WordRow>;

// A row counts only if a word is left after cleaning, and of equal words the first row keeps its
// clue, so "second Apple" is dropped. The rows are collected twice, first with blanks kept in the
// words, then without them.
TEST(WordListRowsTest, CollectsTrimmedWordsWithTheFirstRowWinning)
{
    // A tab inside a word becomes a blank, other control characters vanish, and \x85 counts as one
    // of them just as \x07 does. Blanks at the end go in both runs.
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
        {"BELL", wxString(L"ring\x07 \x1Bit")},
        {"\x02\x03", "only control characters: no word"},
    };
    // With false, blanks before and inside a word are part of it, so "ICE CREAM" and "ICECREAM"
    // are two words.
    const WordListRows::Collected kept = WordListRows::Collect(rows, false);
    EXPECT_TRUE(kept.longWords.Empty());
    EXPECT_EQ(kept.list, (WordList{{"Apple", "fruit"},
                                   {"apple", "lower"},
                                   {"  lead", "x"},
                                   {"ICE CREAM", "cold"},
                                   {"ICECREAM", "dropped when blanks go"},
                                   {"tab word", ""},
                                   {"NUL", "control characters are never part of a word"},
                                   {"BELL", "ring it"}}));
    // The order follows the rows, a repeated word standing where it first came.
    EXPECT_EQ(kept.order, (std::vector<wxString>{"Apple", "apple", "  lead", "ICE CREAM",
                                                 "ICECREAM", "tab word", "NUL", "BELL"}));

    // With true the blanks go before words are compared: "ICE CREAM" becomes "ICECREAM" and,
    // coming first, wins with the clue "cold". Eight words shrink to seven, while clues keep their
    // blanks.
    const WordListRows::Collected squeezed = WordListRows::Collect(rows, true);
    EXPECT_EQ(squeezed.list, (WordList{{"Apple", "fruit"},
                                       {"apple", "lower"},
                                       {"lead", "x"},
                                       {"ICECREAM", "cold"},
                                       {"tabword", ""},
                                       {"NUL", "control characters are never part of a word"},
                                       {"BELL", "ring it"}}));
    EXPECT_EQ(squeezed.order, (std::vector<wxString>{"Apple", "apple", "lead", "ICECREAM",
                                                     "tabword", "NUL", "BELL"}));
}

// The limit of 30 is measured after the blanks at the end are dropped but before inner blanks are
// squeezed out. A refused word is reported with its row and length, and the other rows are still
// collected.
TEST(WordListRowsTest, WordsOfMoreThanThirtyCharactersAreRefused)
{
    const wxString thirty(30, 'A');
    const wxString spaced = wxString(15, 'B') + " " + wxString(15, 'C'); // 31 with the blank
    const Rows rows = {{thirty + "   ", "trailing blanks do not count"}, {"CAT", ""}};
    EXPECT_TRUE(WordListRows::Collect(rows, true).longWords.Empty());
    EXPECT_EQ(WordListRows::Collect(rows, true).list.count(thirty), 1u);

    // Squeezed, the second word would have 30 letters and fit, yet it is refused as 31 although
    // Collect is told to take blanks out.
    const Rows longer = {{"CAT", ""}, {spaced, "fits without its blank"}};
    const WordListRows::Collected refused = WordListRows::Collect(longer, true);
    // This must be an ASSERT, since shown[0] is read next and an empty vector has no such element.
    ASSERT_EQ(refused.longWords.count, 1u);
    EXPECT_EQ(refused.longWords.shown[0].line, 2);
    EXPECT_EQ(refused.longWords.shown[0].length, 31u);
    EXPECT_EQ(refused.list, (WordList{{"CAT", ""}}));
    // A saved list loses no word.
    EXPECT_EQ(WordListRows::SavedRows(longer), (std::vector<size_t>{1, 0}));
}

TEST(WordListRowsTest, LoadsFileLinesIntoRowsAndReportsTheRest)
{
    // Lines of quotes alone were said to hold a clue: they hold neither a word nor a clue.
    const TextLines::Decoded text = TextLines::Decode("\"CAT\",\"pet\"\r\n,orphan\r\n\r\n   \r\n"
                                                      "\"CAT\",\"again\"\r\nDOG\r\n\"\r\n\"\"\r\n"
                                                      "\"\",\"\"\r\n,\r\n");
    const WordListRows::Loaded loaded = WordListRows::Load(text);
    EXPECT_EQ(loaded.rows, (Rows{{"CAT", "pet"}, {"DOG", ""}}));
    ASSERT_EQ(loaded.skipped.shown.size(), 6u);
    EXPECT_EQ(loaded.skipped.count, 6u);
    EXPECT_EQ(loaded.skipped.shown[0].line, 2);
    EXPECT_EQ(loaded.skipped.shown[0].reason, WordListRows::Skip::NoWord);
    EXPECT_EQ(loaded.skipped.shown[1].line, 5);
    EXPECT_EQ(loaded.skipped.shown[1].reason, WordListRows::Skip::Repeated);
    EXPECT_EQ(
        WordListRows::DescribeSkipped(loaded.skipped),
        "Some lines of the word list were not loaded:\n\nLine 2: it has a clue but no "
        "word.\nLine 5: \"CAT\" is already in the list.\nLine 7: it has neither a word "
        "nor a clue.\nLine 8: it has neither a word nor a clue.\nLine 9: it has neither a "
        "word nor a clue.\nLine 10: it has neither a word nor a clue.\n\nCorrect the file and "
        "open it again to change what was loaded.");
    EXPECT_EQ(WordListRows::DescribeSkipped({}), "");
    EXPECT_EQ(WordListRows::Describe(loaded), WordListRows::DescribeSkipped(loaded.skipped));
}

// Skipped lines are counted in full but kept only up to the ten a message names, so count and
// shown.size() part ways once more than ten are skipped.
TEST(WordListRowsTest, WordsBeyondSixtyRowsAreReportedNotLost)
{
    std::vector<wxString> lines;
    for (int i = 1; i <= 70; ++i)
        lines.push_back(wxString::Format("W%02d,clue %d", i, i));
    const WordListRows::Loaded loaded = WordListRows::Load(TextLines::Decoded(lines));
    ASSERT_EQ(loaded.rows.size(), 60u);
    EXPECT_EQ(loaded.rows.back().word, "W60");
    ASSERT_EQ(loaded.skipped.shown.size(), 10u);
    EXPECT_EQ(loaded.skipped.count, 10u);
    EXPECT_EQ(loaded.skipped.shown.front().word, "W61");
    EXPECT_EQ(loaded.skipped.shown.front().reason, WordListRows::Skip::NoRoom);

    // Two more lines make 12 skipped: shown stays at W61 to W70, and the message ends by counting
    // the other 2.
    lines.push_back("W71,x");
    lines.push_back("W72,x");
    const WordListRows::Loaded more = WordListRows::Load(TextLines::Decoded(lines));
    EXPECT_EQ(more.skipped.shown.size(), 10u) << "only the lines named are kept";
    EXPECT_EQ(more.skipped.count, 12u);
    const wxString text = WordListRows::DescribeSkipped(more.skipped);
    EXPECT_TRUE(text.Contains("Line 61: \"W61\" does not fit: a list holds at most 60 words."));
    EXPECT_FALSE(text.Contains("Line 71"));
    EXPECT_TRUE(text.EndsWith("... and 2 more lines.\n\nCorrect the file and open it again to "
                              "change what was loaded."));
}

// A clue longer than a document reads back was cut without a word where it entered, and saving
// the list lost the rest. It is kept whole; only a puzzle refuses it.
TEST(WordListRowsTest, CluesLongerThanAPuzzleTakesAreKeptWholeButBuildNothing)
{
    // The limit is 2000, so tooLong has 2003 characters. The expected texts spell these numbers
    // out and must change with MaxClueLength.
    const wxString longest(WordClueTag::MaxClueLength, 'c');
    const wxString tooLong = longest + "ccc";
    // The first clue is three over the limit and kept. The second is at the limit with three
    // blanks behind it, which go before the length is taken, so it is not reported.
    const WordListRows::Loaded loaded =
        WordListRows::Load(TextLines::Decoded({"word," + tooLong, "fits," + longest + "   "}));
    ASSERT_EQ(loaded.rows.size(), 2u);
    EXPECT_EQ(loaded.rows[0].clue, tooLong);
    ASSERT_EQ(loaded.longClues.count, 1u) << "trailing blanks do not count";
    EXPECT_EQ(loaded.longClues.shown[0].line, 1);
    EXPECT_EQ(loaded.longClues.shown[0].word, "word");
    EXPECT_EQ(loaded.longClues.shown[0].length, WordClueTag::MaxClueLength + 3);
    EXPECT_EQ(WordListRows::Describe(loaded),
              "Some clues are longer than a puzzle takes:\n\nLine 1: the clue of \"word\" has "
              "2003 characters.\n\nA puzzle takes clues of at most 2000 characters: shorten "
              "these before you go on. Saving the list keeps them whole.");

    // The row that was loaded whole is left out when a puzzle's words are collected. Here line is
    // the number of the row, which only happens to match the line of the file.
    const WordListRows::Collected forPuzzle = WordListRows::Collect(loaded.rows, false);
    ASSERT_EQ(forPuzzle.longClues.count, 1u);
    EXPECT_EQ(forPuzzle.longClues.shown[0].line, 1);
    EXPECT_TRUE(forPuzzle.longWords.Empty());
    EXPECT_EQ(forPuzzle.list, (WordList{{"fits", longest}}));
    // Saving starts from the rows and not from the collected list, so the long clue is written
    // with all its 2003 characters.
    EXPECT_EQ(WordListCsv::EncodeRows(loaded.rows),
              WordListCsv::Encode({{"word", tooLong}, {"fits", longest}}));

    EXPECT_EQ(WordListKvwl::ParseClue("word\t" + tooLong), tooLong);
}

// One blank line stands between parts that hold text. Empty parts leave no gap, so a part with
// nothing to tell can be passed in as it is.
TEST(WordListRowsTest, AMessagesPartsAreJoinedByBlankLinesTheEmptyOnesLeftOut)
{
    struct Case
    {
        std::vector<wxString> parts;
        wxString joined;
    };
    // In the last case five parts hold two texts and give one separator; the line end inside the
    // second text stays single.
    const Case cases[] = {
        {{}, ""},
        {{"", ""}, ""},
        {{"one"}, "one"},
        {{"", "one", "", "two\nlines", ""}, "one\n\ntwo\nlines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordListRows::JoinParts(c.parts), c.joined) << c.joined;
}

// A file of three lines that were each a quote alone named line 1 twice and line 2 nowhere: the
// first two lines are one quoted value, and the message named only its first line. Every message
// about a value over several lines names all of them.
TEST(WordListRowsTest, EveryMessageNamesAllTheLinesOfItsValue)
{
    const char* const joined = "Some lines of the word list were not read as written:\n\n";
    // This advice ends with a blank line because another part follows wherever it is used.
    // readAdvice has none, so the last case adds its own.
    const char* const loadedAdvice =
        "\n\nCorrect the file and open it again to change what was loaded.\n\n";
    const char* const readAdvice = "\n\nCheck their words and clues before you go on: saving the "
                                   "list writes them as they now stand.";
    // The wording follows the number of lines: "it has" for one, "they have" for several. In the
    // last case 2000 letters, one blank for the line end and an x make 2002, so CR LF counts as
    // one character here.
    const struct
    {
        // Where a letter from A to F follows an escape such as \x01, the literal is split, as C++
        // would otherwise read that letter into the hexadecimal number.
        std::string file;
        wxString told;
    } cases[] = {
        {"\"\r\n\"\r\n\"\r\n",
         "Some lines of the word list were not loaded:\n\nLines 1 to 2: they have neither a word "
         "nor a clue.\nLine 3: it has neither a word nor a clue." +
             wxString(loadedAdvice) + joined +
             "Lines 1 to 2: a quoted value runs over them; its line ends were read as blanks." +
             readAdvice},
        {"CAT,x\r\n,\"no\r\nword\"\r\n\"CAT\",\"a\r\nb\"\r\n",
         "Some lines of the word list were not loaded:\n\nLines 2 to 3: they have a clue but no "
         "word.\nLines 4 to 5: \"CAT\" is already in the list." +
             wxString(loadedAdvice) + joined +
             "Lines 2 to 3: a quoted value runs over them; its line ends were read as "
             "blanks.\nLines 4 to 5: a quoted value runs over them; its line ends were read as "
             "blanks." +
             readAdvice},
        {"\"R\x01"
         "AT\",\"G\x02naws\r\nwood\"\r\n",
         wxString(joined) +
             "Lines 1 to 2: a quoted value runs over them; its line ends were read as blanks.\n"
             "Lines 1 to 2: their word and their clue held control characters, which were left "
             "out." +
             readAdvice},
        {"\"W\",\"" + std::string(WordClueTag::MaxClueLength, 'c') + "\r\nx\"\r\n",
         wxString(joined) +
             "Lines 1 to 2: a quoted value runs over them; its line ends were read as "
             "blanks." +
             readAdvice +
             "\n\nSome clues are longer than a puzzle takes:\n\nLines 1 to 2: the clue of "
             "\"W\" has 2002 characters.\n\nA puzzle takes clues of at most 2000 characters: "
             "shorten these before you go on. Saving the list keeps them whole."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordListRows::Describe(WordListRows::Load(TextLines::Decode(c.file))), c.told)
            << c.file.substr(0, 30);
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
              "\n\nCorrect the file and open it again to change what was loaded.\n\nSome lines "
              "of the word list were not read as written:\n\nLine 2: it is not UTF-8, so it was "
              "read as Windows-1252.\nLines 3 to 4: a quoted value runs over them; its line ends "
              "were read as blanks.\nLine 6: its word held control characters, which were left "
              "out.\n\nCheck their words and clues before you go on: saving the list writes them "
              "as they now stand.");
}

// Next said only that some clue was too long; it names the rows, as opening a list names its
// lines. A row without a word is no part of the list, whatever its clue.
TEST(WordListRowsTest, TheRowsWhoseCluesAreTooLongAreNamed)
{
    // The first row has a clue over the limit but no word, so it is not reported, though it still
    // counts: W1 is row 2. Clue lengths grow by one with each W row, from 2002 for W1, so a length
    // told for the wrong row would show.
    const wxString tooLong(WordClueTag::MaxClueLength + 1, 'c');
    Rows rows = {{"", tooLong}};
    for (int i = 1; i <= 12; ++i)
        rows.push_back({wxString::Format("W%d", i), tooLong + wxString(i, 'c')});
    rows.push_back({"FITS", "short"});
    const WordListRows::Collected collected = WordListRows::Collect(rows, false);
    EXPECT_EQ(collected.list, (WordList{{"FITS", "short"}}));
    EXPECT_EQ(collected.longClues.count, 12u);
    wxString expected = WordListRows::ClueTooLongMessage + "\n";
    for (int i = 1; i <= 10; ++i)
        expected += wxString::Format("\nRow %d: the clue of \"W%d\" has %d characters.", i + 1, i,
                                     2001 + i);
    expected += "\n\n... and 2 more rows.";
    EXPECT_EQ(WordListRows::DescribeLongRows(collected), expected);
}

// The ellipsis comes on top of the limit: "abcd" cut to 3 is shown as four characters, while "abc"
// stays as it is.
TEST(WordListRowsTest, ALongValueIsShownByItsStart)
{
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    struct Case
    {
        wxString value;
        size_t most;
        wxString shown;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc" + ellipsis},
        {wxString(40, 'w'), ShownValue::InMessage, wxString(40, 'w')},
        {wxString(4000000, 'w'), ShownValue::InMessage, wxString(40, 'w') + ellipsis},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ShownValue::Shortened(c.value, c.most), c.shown) << c.value.length();
        // A shortened text is itself one character over the limit, and shortening it again must
        // give the same text, not a second ellipsis.
        EXPECT_EQ(ShownValue::Shortened(c.shown, c.most), c.shown) << "shortened once only";
    }
}

// A word of 4 MB was quoted whole in the message (a black bar, a minute to show), and every
// skipped line was kept though the message names ten.
TEST(WordListRowsTest, AMessageQuotesALongWordByItsStartAndKeepsOnlyTheLinesItNames)
{
    const std::string big(4000000, 'W');
    std::string bytes = big + ",first\r\n" + big + ",again\r\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "w" + std::to_string(i) + "\r\n";
    const WordListRows::Loaded loaded = WordListRows::Load(TextLines::Decode(bytes));
    ASSERT_EQ(loaded.rows.size(), 60u);
    EXPECT_EQ(loaded.rows[0], (WordRow{wxString(big), "first"})) << "the list keeps it whole";
    // Of the 100000 short words 59 fit, and the repeated long word is one more line skipped:
    // 99942. Ten are named, which leaves the 99932 at the message's end.
    EXPECT_EQ(loaded.skipped.count, 100000u - 59u + 1u);
    EXPECT_EQ(loaded.skipped.shown.size(), 10u);
    const wxString shown = "\"" + wxString(40, 'W') + wxString::FromUTF8("\xE2\x80\xA6") + "\"";
    const wxString message = WordListRows::Describe(loaded);
    EXPECT_TRUE(
        message.StartsWith("Some lines of the word list were not loaded:\n\nLine 2: " + shown +
                           " is already in the list.\nLine 62: \"w59\" does not "
                           "fit: a list holds at most 60 words.\n"))
        << message.Left(200);
    EXPECT_TRUE(message.EndsWith("\n\n... and 99932 more lines.\n\nCorrect the file and open "
                                 "it again to change what was loaded."))
        << message.Right(100);
    // The bound covers the middle of the message too, which the checks of its start and end do not
    // see.
    EXPECT_LT(message.length(), 2000u);
}

// Control characters were left out of words only: in clues they reached the clue boxes, where
// they print as boxes of hexadecimal digits.
TEST(WordListRowsTest, ControlCharactersLeaveCluesAsWordsAndTheLineIsNamed)
{
    struct Case
    {
        const char* bytes;
        WordRow row;
        const char* told;
    };
    // A tab read as a blank is not reported, so told is null there; a character taken out is, with
    // the word, the clue or both named. Values without quotes are treated alike.
    const Case cases[] = {
        {"\"R\x01"
         "AT\",\"Gnaws\"",
         {"RAT", "Gnaws"},
         "Line 1: its word held control characters, which were left out."},
        // A tab was left out and joined two words: a blank stands for it.
        {"\"OWL\",\"Hoots\x07 at\tnight\x1B\"",
         {"OWL", "Hoots at night"},
         "Line 1: its clue held control characters, which were left out."},
        {"W\tX,tab\there", {"W X", "tab here"}, nullptr},
        {"C\x02"
         "AT,Purrs\x7F",
         {"CAT", "Purrs"},
         "Line 1: its word and its clue held control characters, which were left out."},
    };
    for (const Case& c : cases)
    {
        const WordListRows::Loaded loaded = WordListRows::Load(TextLines::Decode(c.bytes));
        EXPECT_EQ(loaded.rows, Rows{c.row}) << c.bytes;
        EXPECT_EQ(WordListRows::Describe(loaded),
                  c.told ? wxString("Some lines of the word list were not read as written:\n\n") +
                               c.told +
                               "\n\nCheck their words and clues before you go on: saving the "
                               "list writes them as they now stand."
                         : wxString());
    }
}

// Reading a long list tells how far it has come, each percent once, through to the end.
TEST(WordListRowsTest, ReadingTellsItsProgressThroughToTheEnd)
{
    // The 200000 entries take two lines each and far exceed the 60 a list holds, yet the progress
    // must still run to 100.
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "\"w" + std::to_string(i) + "\",\"one\r\ntwo\"\r\n";
    std::vector<int> told;
    // Decode and Load report to the same callback. Decode finishes first, as its result is an
    // argument of Load, so the two together must give 1 to 100, rising and without a repeat where
    // one follows the other.
    const ReadingProgress progress = [&told](int percent) { told.push_back(percent); };
    WordListRows::Load(TextLines::Decode(bytes, progress), progress);
    std::vector<int> each(100);
    std::iota(each.begin(), each.end(), 1);
    EXPECT_EQ(told, each) << "each percent once, up to the end";
}

// A quote that opens a value and never closes was read without a word: line 2 became the word
// "banana,yellow". The line is named, with what was read.
TEST(WordListRowsTest, AQuoteThatNeverClosesIsNamedWithWhatWasRead)
{
    const WordListRows::Loaded loaded =
        WordListRows::Load(TextLines::Decode("\"APPLE\",\"A red fruit\"\r\n"
                                             "\"banana,yellow\r\n"
                                             "\"CHERRY\",\"A small red fruit\r\n"
                                             "DATE,\"A sweet brown fruit\r\n"
                                             "\"ELDER\",\"A tree\"\r\n"
                                             "FIG,\"soft\"\r\n"
                                             "\"GRAPE\",\"It grows on a vine\"\r\n"));
    EXPECT_EQ(loaded.rows, (Rows{{"APPLE", "A red fruit"},
                                 {"banana,yellow", ""},
                                 {"CHERRY", "A small red fruit"},
                                 {"DATE", "A sweet brown fruit"},
                                 {"ELDER", "A tree"},
                                 {"FIG", "soft"},
                                 {"GRAPE", "It grows on a vine"}}));
    EXPECT_EQ(WordListRows::Describe(loaded),
              "Some lines of the word list were not read as written:\n\nLine 2: the quote that "
              "opens its word is never closed, so the whole line was read as the word "
              "\"banana,yellow\".\nLine 3: the quote that opens its clue is never closed, so the "
              "clue runs to the end of the line.\nLine 4: the quote that opens its clue is never "
              "closed, so the clue runs to the end of the line.\n\nCheck their words and clues "
              "before you go on: saving the list writes them as they now stand.");
}

// Next refused a word over 30 characters without naming it, and said clues had no length limit
// while refusing those over 2,000 characters.
TEST(WordListRowsTest, NextNamesTheRowsOfLongWordsAndSaysTheClueLimit)
{
    // At 31 characters this word is refused but still short enough to be quoted whole; the one in
    // row 4 is cut to 40.
    const wxString longWord(31, 'L');
    const Rows rows = {{"CAT", "Purrs"},
                       {longWord, "a word too long"},
                       {"OWL", wxString(2001, 'h')},
                       {wxString(4000000, 'W'), ""}};
    const WordListRows::Collected collected = WordListRows::Collect(rows, false);
    EXPECT_EQ(collected.list, (WordList{{"CAT", "Purrs"}}));
    // Words are told before clues, so row 3 comes after row 4. The length given is that of the
    // whole word, not of the part shown.
    EXPECT_EQ(WordListRows::DescribeLongRows(collected),
              "Due to spacing, one or more or you words is too long to fit in a puzzle. Please "
              "limit words to 30 characters. Clues may have up to 2000 characters.\n\nRow 2: \"" +
                  longWord + "\" has 31 characters.\nRow 4: \"" + wxString(40, 'W') +
                  ShownValue::Ellipsis +
                  "\" has 4000000 characters.\n\nOne or more of your clues is too long for a "
                  "puzzle. Please limit clues to 2000 characters.\n\nRow 3: the clue of \"OWL\" "
                  "has 2001 characters.");
    EXPECT_EQ(WordListRows::DescribeLongRows(WordListRows::Collect({{"CAT", ""}}, false)), "");
}

// A value is taken from its cell as the list keeps it, without a copy of the cell: control
// characters leave it, a tab or a line end is a blank and the blanks at its end go. A line end
// put into a cell (Ctrl+Return, a paste) was left out and joined two words when saved.
TEST(WordListRowsTest, AValueIsTakenAsTheListKeepsIt)
{
    struct Case
    {
        wxString value;
        wxString taken;
    };
    // CR and LF each become a blank, so "two\r\nlines" gets two, where a line end inside a quoted
    // value of a file gives one. At the end of a value they go with the other blanks.
    const Case cases[] = {
        {"", ""},
        {"  ", ""},
        {"word", "word"},
        {" lead  ", " lead"},
        {"tab\there\t", "tab here"},
        {"Bar\nks", "Bar ks"},
        {"two\r\nlines", "two  lines"},
        {wxString(L"\x01NUL\x7F\x85 \r\n"), "NUL"},
        {wxString(L"ring\x07 \x1Bit"), "ring it"},
        {wxString::FromUTF8("caf\xC3\xA9 \xE2\x80\x99"),
         wxString::FromUTF8("caf\xC3\xA9 \xE2\x80\x99")},
    };
    for (const Case& c : cases)
    {
        const ListValue value(c.value);
        EXPECT_EQ(value.ToString(), c.taken) << c.value;
        // Length counts what is left after cleaning: "two\r\nlines" has 3 + 2 + 5 = 10 characters,
        // and the value that gives "NUL" has 3.
        EXPECT_EQ(value.Length(), c.taken.length()) << c.value;
        EXPECT_EQ(value.Start(3), c.taken.Left(3)) << c.value;
        // Compare must agree with wxString's order for all pairs of cases, a case with itself
        // included. Raw values that differ can be equal: "" and two blanks are both taken as empty
        // and compare as 0.
        for (const Case& other : cases)
        {
            const int order = value.Compare(ListValue(other.value));
            EXPECT_EQ(order < 0, c.taken < other.taken) << c.value << " | " << other.value;
            EXPECT_EQ(order == 0, c.taken == other.taken) << c.value << " | " << other.value;
        }
    }
    EXPECT_EQ(ListValue(wxString(4000000, 'W')).Shortened(),
              wxString(40, 'W') + ShownValue::Ellipsis);
}

} // namespace
} // namespace vellomy
