/*
 * Checks how word lists pass between CSV text and rows: splitting a line into word and clue,
 * joining the lines that one quoted value runs over, decoding bytes to lines, and writing a list
 * back. Encoding tests compare exact bytes, the round trip feeds written bytes to the reader, and
 * file tests save and load in a temporary folder. Case tables hold the parsing rules and print
 * their input or label on failure.
 */
#include "puzzles/WordListCsv.h"
#include "puzzles/TextLines.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>

namespace vellomy
{
namespace
{

/// WordListCsv::Save at `path`, over what stands there as a user agreed to replace it.
bool SaveOver(const wxString& path, const WordList& list, wxString& error)
{
    // The expected state is taken right before saving, so a file already at the path is replaced.
    // The reported conflict is dropped: callers see only the result and the error text.
    const FilePath file = FilePath::FromText(path);
    FileStamp::Change conflict = FileStamp::Change::None;
    return WordListCsv::Save(file, ExpectedFile::Shown(file), list, error, conflict);
}

TEST(WordListCsvTest, SplitsLinesIntoWordAndClue)
{
    struct Case
    {
        const char* line;
        const char* word;
        const char* clue;
    };
    // A quote before a comma or the end of the line closes a quoted value; one before other text,
    // as around hi, stays a letter. A quoted clue drops what follows its closing quote, so "a","b"
    // gives a, but an unquoted clue takes the rest of the line, so a,b stays whole.
    const Case cases[] = {
        {"word,clue", "word", "clue"},
        {"word", "word", ""},
        {"\"word\"", "word", ""},
        {"\"", "", ""},
        {"\"\"", "", ""},
        {"\"a\"\"b\",\"c\"", "a\"b", "c"},
        {"\"w\",\"\"", "w", ""},
        {"\"w\", lead", "w", " lead"},
        {"w,\"c\"\"d\"", "w", "c\"d"},
        {"\"w,x\",\"c\"", "w,x", "c"},
        {"\"w\",\"a\",\"b\"", "w", "a"},
        {"w,a,b", "w", "a,b"},
        {"\"He said \"\"hi\"\"\",\"x\"", "He said \"hi\"", "x"},
        {"\"say \"hi\" now\",\"x\"", "say \"hi\" now", "x"},
        // A value that never closes keeps its last character; blanks after the closing quote
        // do not open it again.
        {"\"w\",\"clue", "w", "clue"},
        {"\"w\",\"clue\"  ", "w", "clue"},
        {",orphan", "", "orphan"},
    };
    for (const Case& c : cases)
    {
        const std::vector<wxString> values = WordListCsv::GetCSVValues(wxString::FromUTF8(c.line));
        ASSERT_EQ(values.size(), 2u) << c.line;
        EXPECT_EQ(values[0], wxString::FromUTF8(c.word)) << c.line;
        EXPECT_EQ(values[1], wxString::FromUTF8(c.clue)) << c.line;
    }
}

// A quote that opened a value and never closed was read without a word; the line is taken
// over whole, without a copy, and the split says which quote never closes.
TEST(WordListCsvTest, TakingALineSaysWhichQuoteNeverCloses)
{
    struct Case
    {
        const char* line;
        const char* word;
        const char* clue;
        bool wordUnclosed;
        bool clueUnclosed;
    };
    // In the first case the open quote makes the comma part of the word, so the clue is empty. The
    // flags stand for word and clue alone: the open quote before b goes unreported because the
    // clue had already closed. A quote in the middle of an unquoted value, as in say "hi, opens
    // nothing.
    const Case cases[] = {
        {"\"banana,yellow", "banana,yellow", "", true, false},
        {"\"w\",\"clue", "w", "clue", false, true},
        {"w,\"clue", "w", "clue", false, true},
        {"\"w\",\"clue\"  ", "w", "clue", false, false},
        {"\"w\",\"a\",\"b", "w", "a", false, false},
        {"w,say \"hi", "w", "say \"hi", false, false},
        {"\"", "", "", true, false},
        {"\"\"", "", "", false, false},
        {"\"a\"\"b\",\"c\"\"\"", "a\"b", "c\"", false, false},
    };
    for (const Case& c : cases)
    {
        wxString line = wxString::FromUTF8(c.line);
        const WordListCsv::Values values = WordListCsv::Take(line);
        EXPECT_EQ(values.word, wxString::FromUTF8(c.word)) << c.line;
        EXPECT_EQ(values.clue, wxString::FromUTF8(c.clue)) << c.line;
        EXPECT_EQ(values.wordUnclosed, c.wordUnclosed) << c.line;
        EXPECT_EQ(values.clueUnclosed, c.clueUnclosed) << c.line;
        EXPECT_TRUE(line.empty()) << c.line;
    }
}

// Saving the grid's rows writes each word once, from its first row, in list order, every value
// whole and as the list takes it.
TEST(WordListCsvTest, RowsAreWrittenInListOrderEachWordOnceAndWhole)
{
    const std::string big(100000, 'c');
    // Trailing blanks and tabs go before words are compared, so "dog " repeats dog and its clue is
    // dropped. A row without a word is skipped, a tab inside a word becomes a space, and capital L
    // sorts before the small letters. Neither the 31-letter word nor the clue of 100000 letters is
    // cut.
    const std::vector<WordRow> rows = {{"dog", "Barks  "},       {"", "no word"},
                                       {"cat\t", wxString(big)}, {"dog ", "second"},
                                       {"e\tmu", "say \"hi\""},  {wxString(31, 'L'), "long"}};
    EXPECT_EQ(WordListCsv::EncodeRows(rows),
              "\"" + std::string(31, 'L') + "\",\"long\"\r\n\"cat\",\"" + big +
                  "\"\r\n\"dog\",\"Barks\"\r\n\"e mu\",\"say \"\"hi\"\"\"\r\n");
    EXPECT_EQ(WordListCsv::EncodeRows({{"", "clue"}}), "");
}

// Saving wrote files larger than Open Word List takes, which then never opened again. The
// largest list there is saves within what the reader takes; a list whose quotes, written
// doubled, would pass it is not written, and the user is told.
TEST(WordListCsvTest, WhatIsSavedOpensAgain)
{
    test::TempDir folder;
    const FilePath path = FilePath::FromText(folder.Path() + "/list.csv");
    std::vector<WordRow> rows;
    for (int i = 0; i < WordListRows::MaxRows; ++i)
        rows.push_back({wxString::Format("W%d", i), "c"});
    const size_t lines = 6 * WordListRows::MaxRows; // "W59,c" and LF, as another program wrote
    // This clue fills what the other rows leave of ListBytes, counted as plain text. Writing then
    // adds five bytes a row, four quotes and a carriage return, so the saved file is larger than
    // that plain text and still has to stay within the reader's limit.
    rows[0].clue = wxString(TextLines::ListBytes - lines, 'c');
    wxString error;
    FileStamp::Change conflict = FileStamp::Change::None;
    ASSERT_TRUE(WordListCsv::SaveRows(path, ExpectedFile::Shown(path), rows, error, conflict))
        << error;
    TextLines::Decoded text;
    EXPECT_TRUE(WordListCsv::Load(path, text, error)) << error;
    EXPECT_EQ(text.LineCount(), rows.size());

    // Each quote is written twice, so this clue alone takes about ListBytes + 2048 bytes in the
    // file although it has only about half as many characters.
    rows[0].clue = wxString(TextLines::ListBytes / 2 + 1024, '"');
    EXPECT_FALSE(WordListCsv::SaveRows(path, ExpectedFile::Shown(path), rows, error, conflict));
    EXPECT_EQ(error,
              wxString::Format("The list would take %zu bytes, more than a word list may "
                               "have (%zu): shorten its longest clues, then save it again.",
                               WordListCsv::EncodeRows(rows).size(), TextLines::MaxFileBytes));
    EXPECT_TRUE(WordListCsv::Load(path, text, error)) << "the file saved before stays";
}

TEST(WordListCsvTest, WrittenValuesReadBackUnchanged)
{
    // A quote followed by a comma would look like the end of a value, but doubling keeps it
    // inside: a", b is written "a"", b". Outer blanks and the tab survive too, since Encode()
    // takes the list as it is, while EncodeRows() trims the rows first.
    const WordList list = {
        {"say \"hi\"", "a\", b"},
        {"x\",y", "\""},
        {"CAT", ""},
        {" lead", "trail  "},
        {"tab\there", "\"\","},
        {wxString::FromUTF8("café"), wxString::FromUTF8("über ß")},
        {"ends\"", "x\"  "},
    };
    const std::string bytes = WordListCsv::Encode(list);
    const std::vector<wxString> lines = TextLines::Decode(bytes).Lines();
    ASSERT_EQ(lines.size(), list.size());
    WordList read;
    for (const wxString& line : lines)
    {
        const std::vector<wxString> values = WordListCsv::GetCSVValues(line);
        read.emplace(values[0], values[1]);
    }
    EXPECT_EQ(read, list);
}

TEST(WordListCsvTest, WritesQuotedPairsEndedByCarriageReturnAndLineFeed)
{
    // The pairs come out sorted by word, so DOG, given first, is written second. An empty clue
    // still gets its quotes.
    const WordList list = {{"DOG", "Barks"}, {"CAT", "Says \"meow\""}, {"EMU", ""}};
    EXPECT_EQ(WordListCsv::Encode(list),
              "\"CAT\",\"Says \"\"meow\"\"\"\r\n\"DOG\",\"Barks\"\r\n\"EMU\",\"\"\r\n");
    EXPECT_EQ(WordListCsv::Encode({}), "");
    // A line break would end the line in the middle of a value.
    EXPECT_EQ(WordListCsv::QuoteValue("two\r\nlines"), "\"two  lines\"");
}

TEST(WordListCsvTest, DecodesEveryLineEndAndEachLineInItsOwnEncoding)
{
    struct Case
    {
        std::string bytes;
        std::vector<wxString> lines;
        // Numbers, counted from 1, of the lines that were not valid UTF-8 and were read as
        // Windows-1252.
        std::vector<int> windows1252;
    };
    const wxString cafe = wxString::FromUTF8("café");
    const Case cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}, {}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}, {}},
        {"\xEF\xBB\xBF"
         "CAT,x",
         {"CAT,x"},
         {}},
        {"caf\xC3\xA9", {cafe}, {}},
        // Not UTF-8: Windows-1252, as older lists were written.
        {"caf\xE9,\x93q\x94", {wxString::FromUTF8("café,“q”")}, {1}},
        // One stray byte changes its own line only.
        {"caf\xC3\xA9\r\nit\x92s\rcaf\xC3\xA9\n\xC3",
         {cafe, wxString::FromUTF8("it’s"), cafe, wxString::FromUTF8("Ã")},
         {2, 4}},
        {"", {}, {}},
    };
    for (const Case& c : cases)
    {
        const TextLines::Decoded text = TextLines::Decode(c.bytes);
        EXPECT_EQ(text.Lines(), c.lines) << c.bytes;
        EXPECT_EQ(text.Windows1252(), c.windows1252) << c.bytes;
    }
}

// A quoted value runs to its closing quote over line ends; a quote that never closes, or a stray
// quote inside the value, leaves its line standing alone.
TEST(WordListCsvTest, AQuotedValueGoesOnOverLinesToItsClosingQuote)
{
    // A run of lines, first and last both included and counted from 1, with the text they join to.
    struct Record
    {
        int first;
        int last;
        wxString text;
    };
    struct Case
    {
        const char* what;
        std::vector<wxString> lines;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {"a clue over two lines",
         {"\"OWL\",\"Hoots\"", "\"CAT\",\"one", "two\"", "DOG,x"},
         {{1, 1, "\"OWL\",\"Hoots\""}, {2, 3, "\"CAT\",\"one two\""}, {4, 4, "DOG,x"}}},
        {"a word over three lines, doubled quotes inside",
         {"\"a\"\"", "b", "c\",clue"},
         {{1, 3, "\"a\"\" b c\",clue"}}},
        {"a clue closed by blanks after its quote",
         {"\"W\",\"one", "two\"  ", "DOG,x"},
         {{1, 2, "\"W\",\"one two\"  "}, {3, 3, "DOG,x"}}},
        {"a quote inside an unquoted value opens nothing",
         {"CAT,say \"hi", "DOG,x \"y\" z"},
         {{1, 1, "CAT,say \"hi"}, {2, 2, "DOG,x \"y\" z"}}},
        {"a closed clue with commas and quotes after it",
         {"\"w\",\"a\",\"b", "x"},
         {{1, 1, "\"w\",\"a\",\"b"}, {2, 2, "x"}}},
        {"a quote that never closes: every line alone",
         {"CAT,x", "\"OWL\",\"never closed", "DOG,y", "EMU,\"\"z\"\""},
         {{1, 1, "CAT,x"},
          {2, 2, "\"OWL\",\"never closed"},
          {3, 3, "DOG,y"},
          {4, 4, "EMU,\"\"z\"\""}}},
        {"a lone quote on the last line", {"CAT,x", "\""}, {{1, 1, "CAT,x"}, {2, 2, "\""}}},
        // The next record's opening quote closed the open clue: the word of line 4 was lost.
        {"an open clue meets the next record",
         {"\"cherry\",\"A small red fruit", "\"date\",\"A sweet brown fruit\""},
         {{1, 1, "\"cherry\",\"A small red fruit"}, {2, 2, "\"date\",\"A sweet brown fruit\""}}},
        // ... and the words of two lines became one.
        {"an open word meets the next record",
         {"\"cherry,A small red fruit", "fig", "\"date\",\"A sweet brown fruit\"", "\"e\",\"x",
          "y\""},
         {{1, 1, "\"cherry,A small red fruit"},
          {2, 2, "fig"},
          {3, 3, "\"date\",\"A sweet brown fruit\""},
          {4, 5, "\"e\",\"x y\""}}},
        {"a stray quote in the line that opens",
         {"\"say \"hi", "there\",x"},
         {{1, 1, "\"say \"hi"}, {2, 2, "there\",x"}}},
        {"a quote and more after blanks is stray",
         {"\"W\",\"one", "two\" three\""},
         {{1, 1, "\"W\",\"one"}, {2, 2, "two\" three\""}}},
    };
    for (const Case& c : cases)
    {
        const TextLines::Decoded lines(c.lines);
        const std::vector<WordListCsv::Record> records = WordListCsv::Records(lines);
        ASSERT_EQ(records.size(), c.records.size()) << c.what;
        for (size_t i = 0; i < records.size(); ++i)
        {
            EXPECT_EQ(records[i].first, c.records[i].first) << c.what;
            EXPECT_EQ(records[i].last, c.records[i].last) << c.what;
            // JoinedText() is used for records of several lines; a record of one line is that line
            // itself, at index first - 1 because line numbers start at 1.
            const wxString text = records[i].last > records[i].first
                                      ? WordListCsv::JoinedText(lines, records[i])
                                      : c.lines[records[i].first - 1];
            EXPECT_EQ(text, c.records[i].text) << c.what;
        }
    }
}

TEST(WordListCsvTest, SavesThroughATemporaryFileAndLoadsBack)
{
    test::TempDir folder;
    const wxString path = folder.Path() + "/list.csv";
    const WordList list = {{"CAT", "A pet"}, {"DOG", ""}};
    wxString error;
    ASSERT_TRUE(SaveOver(path, list, error)) << error;
    EXPECT_EQ(test::FileBytes(path), "\"CAT\",\"A pet\"\r\n\"DOG\",\"\"\r\n");
    EXPECT_EQ(folder.FileCount(), 1u) << "no temporary file is left behind";

    TextLines::Decoded text;
    ASSERT_TRUE(WordListCsv::Load(FilePath::FromText(path), text, error)) << error;
    EXPECT_EQ(text.Lines(), (std::vector<wxString>{"\"CAT\",\"A pet\"", "\"DOG\",\"\""}));
}

TEST(WordListCsvTest, NamesBeyondAsciiSaveAndLoad)
{
    // also run under the C locale, where the toolkit's idea of the encoding is ASCII
    test::TempDir temp;
    // Escapes in wide literals make the names independent of the source file's encoding. The star
    // in the file name lies outside Latin-1, so an 8-bit Western encoding could not hold it
    // either.
    const wxString folder = temp.Path() + wxString(L"/W\u00f6rter");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = folder + wxString(L"/Tiere \u00e4\u2605.csv");
    wxString error;
    ASSERT_TRUE(SaveOver(path, {{"CAT", "A pet"}}, error)) << error;
    TextLines::Decoded text;
    ASSERT_TRUE(WordListCsv::Load(FilePath::FromText(path), text, error)) << error;
    EXPECT_EQ(text.Lines(), std::vector<wxString>{"\"CAT\",\"A pet\""});
    EXPECT_EQ(temp.FileCount(), 1u) << "no temporary file is left behind";
}

TEST(WordListCsvTest, SavingThroughASymbolicLinkWritesTheListItLeadsTo)
{
    test::TempDir folder;
    const std::filesystem::path link = std::string(folder.Path().fn_str()) + "/link.csv";
    folder.Put("list.csv", "old");
    std::filesystem::create_symlink("list.csv", link);
    wxString error;
    ASSERT_TRUE(SaveOver(wxString(link.c_str()), {{"CAT", ""}}, error)) << error;
    // Renaming a temporary file onto the link's path would replace the link with a plain file, so
    // the save has to follow the link first.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::FileBytes(folder.Path() + "/list.csv"), "\"CAT\",\"\"\r\n");
}

TEST(WordListCsvTest, ReportsFilesThatCannotBeReadOrWritten)
{
    test::TempDir temp;
    const wxString folder = temp.Path();
    // Holds a line beforehand, so that the checks below show a failed load leaving the caller's
    // text untouched.
    TextLines::Decoded text(std::vector<wxString>{"kept"});
    wxString error;
    EXPECT_FALSE(WordListCsv::Load(FilePath::FromText(folder + "/missing.csv"), text, error));
    EXPECT_EQ(error, "The file \"" + folder +
                         "/missing.csv\" could not be opened: No such file or "
                         "directory. Check that it was not moved, renamed or deleted, or choose "
                         "another file.");
    EXPECT_EQ(text.Lines(), std::vector<wxString>{"kept"});

    const wxString huge = folder + "/huge.csv";
    {
        std::ofstream out(huge.fn_str(), std::ios::binary);
        // Seeking to the limit and putting one byte there makes a file of MaxFileBytes + 1 bytes,
        // one over what is allowed, without writing the gap. The end of the block closes the
        // stream, so the byte is in the file before Load() reads it.
        out.seekp(TextLines::MaxFileBytes);
        out.put('x');
    }
    error.clear();
    EXPECT_FALSE(WordListCsv::Load(FilePath::FromText(huge), text, error));
    EXPECT_EQ(error, "The file \"" + huge +
                         "\" is too large to be a word list: a word list file holds at most 8 MB. "
                         "Choose another file, or split the list into smaller files.");

    // A picture renamed: its NUL bytes would reach a puzzle as letters.
    error.clear();
    const wxString picture = wxString(test::TestDataDir()) + "/puzzles/picture-renamed.csv";
    EXPECT_FALSE(WordListCsv::Load(FilePath::FromText(picture), text, error));
    EXPECT_EQ(error, "The file \"" + picture +
                         "\" is not a word list: line 3 holds the control character NUL, which "
                         "no text holds. Choose a word list saved as text, such as a CSV file, or "
                         "save it as one in the program that made it.");
    EXPECT_EQ(text.Lines(), std::vector<wxString>{"kept"});

    error.clear();
    EXPECT_FALSE(SaveOver(folder + "/no/such/folder/list.csv", {{"CAT", ""}}, error));
    EXPECT_EQ(error, "The file could not be written: the folder no longer exists. Save it again "
                     "in another folder.");
    // A failed save must not create the missing folders on its way.
    EXPECT_FALSE(wxFileName::DirExists(folder + "/no"));
}

} // namespace
} // namespace vellomy
