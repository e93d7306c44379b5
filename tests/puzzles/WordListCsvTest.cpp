#include "puzzles/WordListCsv.h"
#include "puzzles/TextLines.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>

namespace vellomy
{
namespace
{

TEST(WordListCsvTest, SplitsLinesIntoWordAndClue)
{
    struct Case
    {
        const char* line;
        const char* word;
        const char* clue;
    };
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

TEST(WordListCsvTest, WrittenValuesReadBackUnchanged)
{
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
    const std::vector<wxString> lines = TextLines::Decode(bytes);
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
    const WordList list = {{"DOG", "Barks"}, {"CAT", "Says \"meow\""}, {"EMU", ""}};
    EXPECT_EQ(WordListCsv::Encode(list),
              "\"CAT\",\"Says \"\"meow\"\"\"\r\n\"DOG\",\"Barks\"\r\n\"EMU\",\"\"\r\n");
    EXPECT_EQ(WordListCsv::Encode({}), "");
    // A line break would end the line in the middle of a value.
    EXPECT_EQ(WordListCsv::QuoteValue("two\r\nlines"), "\"two  lines\"");
}

TEST(WordListCsvTest, DecodesEveryLineEndAndBothEncodings)
{
    EXPECT_EQ(TextLines::Decode("a\r\nb\nc\rd"), (std::vector<wxString>{"a", "b", "c", "d"}));
    EXPECT_EQ(TextLines::Decode("a\r\n\r\nb\r\n"), (std::vector<wxString>{"a", "", "b"}));
    EXPECT_EQ(TextLines::Decode("\xEF\xBB\xBF"
                                "CAT,x"),
              (std::vector<wxString>{"CAT,x"}));
    EXPECT_EQ(TextLines::Decode("caf\xC3\xA9"),
              (std::vector<wxString>{wxString::FromUTF8("café")}));
    // Not UTF-8: Windows-1252, as older lists were written.
    EXPECT_EQ(TextLines::Decode("caf\xE9,\x93q\x94"),
              (std::vector<wxString>{wxString::FromUTF8("café,“q”")}));
    EXPECT_TRUE(TextLines::Decode("").empty());
}

TEST(WordListCsvTest, SavesThroughATemporaryFileAndLoadsBack)
{
    test::TempDir folder;
    const wxString path = folder.Path() + "/list.csv";
    const WordList list = {{"CAT", "A pet"}, {"DOG", ""}};
    wxString error;
    ASSERT_TRUE(WordListCsv::Save(path, list, error)) << error;
    EXPECT_EQ(test::FileBytes(path), "\"CAT\",\"A pet\"\r\n\"DOG\",\"\"\r\n");
    EXPECT_EQ(folder.FileCount(), 1u) << "no temporary file is left behind";

    std::vector<wxString> lines;
    ASSERT_TRUE(WordListCsv::Load(path, lines, error)) << error;
    EXPECT_EQ(lines, (std::vector<wxString>{"\"CAT\",\"A pet\"", "\"DOG\",\"\""}));
}

TEST(WordListCsvTest, NamesBeyondAsciiSaveAndLoad)
{
    // also run under the C locale, where the toolkit's idea of the encoding is ASCII
    test::TempDir temp;
    const wxString folder = temp.Path() + wxString(L"/W\u00f6rter");
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString path = folder + wxString(L"/Tiere \u00e4\u2605.csv");
    wxString error;
    ASSERT_TRUE(WordListCsv::Save(path, {{"CAT", "A pet"}}, error)) << error;
    std::vector<wxString> lines;
    ASSERT_TRUE(WordListCsv::Load(path, lines, error)) << error;
    EXPECT_EQ(lines, std::vector<wxString>{"\"CAT\",\"A pet\""});
    EXPECT_EQ(temp.FileCount(), 1u) << "no temporary file is left behind";
}

TEST(WordListCsvTest, SavingThroughASymbolicLinkWritesTheListItLeadsTo)
{
    test::TempDir folder;
    const std::filesystem::path link = std::string(folder.Path().fn_str()) + "/link.csv";
    folder.Put("list.csv", "old");
    std::filesystem::create_symlink("list.csv", link);
    wxString error;
    ASSERT_TRUE(WordListCsv::Save(wxString(link.c_str()), {{"CAT", ""}}, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::FileBytes(folder.Path() + "/list.csv"), "\"CAT\",\"\"\r\n");
}

TEST(WordListCsvTest, ReportsFilesThatCannotBeReadOrWritten)
{
    test::TempDir temp;
    const wxString folder = temp.Path();
    std::vector<wxString> lines = {"kept"};
    wxString error;
    EXPECT_FALSE(WordListCsv::Load(folder + "/missing.csv", lines, error));
    EXPECT_EQ(error, "The file \"" + folder +
                         "/missing.csv\" could not be opened: No such file or "
                         "directory.");
    EXPECT_EQ(lines, std::vector<wxString>{"kept"});

    const wxString huge = folder + "/huge.csv";
    {
        std::ofstream out(huge.fn_str(), std::ios::binary);
        out.seekp(TextLines::MaxFileBytes);
        out.put('x');
    }
    error.clear();
    EXPECT_FALSE(WordListCsv::Load(huge, lines, error));
    EXPECT_EQ(error, "The file is too large to be a word list.");

    error.clear();
    EXPECT_FALSE(WordListCsv::Save(folder + "/no/such/folder/list.csv", {{"CAT", ""}}, error));
    EXPECT_EQ(error, "The file could not be written: the folder no longer exists.");
    EXPECT_FALSE(wxFileName::DirExists(folder + "/no"));
}

} // namespace
} // namespace vellomy
