/*
 * Checks a word database kept as a text file of tab-separated words and clues: what loading
 * accepts, how entries change in memory, and what a write leaves on disk. The usual order is Load,
 * then Add and Remove, then Write or WriteWithAdded. The state of the file decides whether a write
 * may happen at all, and a write merges this object's changes into what the file holds by then.
 * Each case works in its own temporary folder and compares exact bytes.
 */
#include "puzzles/CrosswordWordDatabase.h"

#include "puzzles/TextLines.h"
#include "puzzles/WordClueTag.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>
#include <optional>

namespace vellomy
{
namespace
{

using Loaded = CrosswordWordDatabase::Loaded;

// A file too large to be read.
void PutUnreadable(const wxString& path)
{
    std::ofstream out(path.fn_str(), std::ios::binary);
    // Writing one byte at offset MaxFileBytes makes the file one byte longer than the limit,
    // without filling a buffer of that size.
    out.seekp(TextLines::MaxFileBytes);
    out.put('x');
}

TEST(CrosswordWordDatabaseTest, LoadKeepsLinesWithAWordAndAClue)
{
    struct Case
    {
        const char* name;
        // An absent file and an empty one are different results: NoFile and Read.
        std::optional<std::string> file; // none: no file
        Loaded loaded;
        // Rows keep the file's order and repeated words, while entries are sorted and hold each
        // word once with its first clue. So "ant" appears twice in rows and once in entries, as
        // "Small".
        std::vector<WordRow> rows;
        WordList entries;
    };
    // Words are lower-cased, and only the first tab splits a line, so "Hoots\tat night" keeps its
    // tab. Refused are lines without a tab or a clue, one-letter words, words with a space, digit
    // or hyphen, and words of 21 letters; 20 still pass. A lone E9 byte is not valid UTF-8, so
    // that line is read as Latin-1 although the line before it is UTF-8. The NUL case gives its
    // length, 11 characters plus two NULs, because a plain C string would end at the first NUL.
    const Case cases[] = {
        {"no file", std::nullopt, Loaded::NoFile, {}, {}},
        {"empty file", "", Loaded::Read, {}, {}},
        {"every line ending, the first clue of a word kept",
         "Bee\tBuzzes\r\nant\tSmall\nant\tsecond clue\rowl\tHoots\tat night",
         Loaded::Read,
         {{"bee", "Buzzes"}, {"ant", "Small"}, {"ant", "second clue"}, {"owl", "Hoots\tat night"}},
         {{"ant", "Small"}, {"bee", "Buzzes"}, {"owl", "Hoots\tat night"}}},
        {"lines the word rules refuse",
         "noclue\r\nempty\t\r\na\tshort\r\nice cream\tcold\r\nx2\tno\r\nwell-known\tno\r\n" +
             std::string(21, 'a') + "\tlong\r\n\r\n" + std::string(20, 'b') + "\ttwenty\r\n",
         Loaded::Read,
         {{wxString(20, 'b'), "twenty"}},
         {{wxString(20, 'b'), "twenty"}}},
        {"a clue longer than a puzzle takes, kept whole",
         "nile\t" + std::string(WordClueTag::MaxClueLength + 1, 'c'),
         Loaded::Read,
         {{"nile", wxString(WordClueTag::MaxClueLength + 1, 'c')}},
         {{"nile", wxString(WordClueTag::MaxClueLength + 1, 'c')}}},
        {"each line in its own encoding",
         "cafe\tCaf\xC3\xA9\r\nole\tOl\xE9\r\n",
         Loaded::Read,
         {{"cafe", wxString::FromUTF8("Café")}, {"ole", wxString::FromUTF8("Olé")}},
         {{"cafe", wxString::FromUTF8("Café")}, {"ole", wxString::FromUTF8("Olé")}}},
        {"a NUL byte: not a word list",
         std::string("cat\tMeows\r\n\0\0", 13),
         Loaded::Unreadable,
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        test::TempDir folder;
        const wxString path = folder.Path() + "/database.kvwl";
        if (c.file)
            folder.Put("database.kvwl", *c.file);
        CrosswordWordDatabase database(FilePath::FromText(path));
        // Starts empty, so the cases without a readable file also show that Load adds no rows.
        std::vector<WordRow> rows;
        EXPECT_EQ(database.Load(rows), c.loaded) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(database.Entries(), c.entries) << c.name;
    }
}

TEST(CrosswordWordDatabaseTest, AddAndRemove)
{
    test::TempDir folder;
    CrosswordWordDatabase database(FilePath::FromText(folder.Path() + "/database.kvwl"));
    // Add drops the space and returns the word as stored, whereas Load refuses a line whose word
    // has a space. The second Add therefore meets the same entry.
    EXPECT_EQ(database.Add("ice cream", "Cold"), "icecream");
    EXPECT_EQ(database.Add("icecream", "Melts"), "icecream");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(database.Entries(), (WordList{{"icecream", "Cold"}})) << "the first clue stays";
    database.Remove("cat"); // not there: nothing changes
    database.Remove("icecream");
    EXPECT_TRUE(database.Entries().empty());
}

TEST(CrosswordWordDatabaseTest, WritesOnlyAFileThatCouldBeRead)
{
    enum class File
    {
        None,
        Readable,
        Unreadable
    };
    struct Case
    {
        const char* name;
        File file;
        bool withAdded;
        std::optional<std::string> written; // none: the file is as it was
    };
    // The readable file holds bee and ant; removing bee and adding cat leaves ant and cat. Added
    // words follow an empty line in sorted order, although emu is passed before dog.
    const Case cases[] = {
        {"rewritten from what is left", File::Readable, false, "ant\tSmall\r\ncat\tMeows\r\n"},
        {"the added words after an empty line", File::Readable, true,
         "ant\tSmall\r\ncat\tMeows\r\n\r\ndog\tBarks\r\nemu\tRuns\r\n"},
        {"no file is created by a rewrite", File::None, false, std::nullopt},
        {"a file is created for added words", File::None, true,
         "cat\tMeows\r\n\r\ndog\tBarks\r\nemu\tRuns\r\n"},
        {"an unreadable file is never rewritten", File::Unreadable, false, std::nullopt},
        {"nor written with added words", File::Unreadable, true, std::nullopt},
    };
    for (const Case& c : cases)
    {
        test::TempDir folder;
        const wxString path = folder.Path() + "/database.kvwl";
        if (c.file == File::Readable)
            folder.Put("database.kvwl", "bee\tBuzzes\r\nant\tSmall\r\n");
        else if (c.file == File::Unreadable)
            PutUnreadable(path);
        const std::string before = c.file == File::None ? "" : test::FileBytes(path);
        CrosswordWordDatabase database(FilePath::FromText(path));
        std::vector<WordRow> rows;
        // The result is ignored on purpose: the write itself must refuse an unreadable file,
        // without help from the caller.
        database.Load(rows);
        database.Remove("bee");
        database.Add("cat", "Meows");
        if (c.withAdded)
            database.WriteWithAdded({{"emu", "Runs"}, {"dog", "Barks"}});
        else
            database.Write();
        if (c.written)
            EXPECT_EQ(test::FileBytes(path), *c.written) << c.name;
        else if (c.file == File::None)
            EXPECT_FALSE(wxFileName::FileExists(path)) << c.name;
        else
            EXPECT_EQ(test::FileBytes(path), before) << c.name;
    }
}

// Two windows with the word database open at once: each wrote the file from what it had read,
// and the last one's write took away the words the other had added or changed.
TEST(CrosswordWordDatabaseTest, AWriteKeepsWhatAnotherWindowWroteSinceItRead)
{
    test::TempDir folder;
    const wxString path = folder.Path() + "/database.kvwl";
    folder.Put("database.kvwl", "ant\tSmall\r\nbee\tBuzzes\r\ncat\tMeows\r\n");
    CrosswordWordDatabase first(FilePath::FromText(path));
    CrosswordWordDatabase second(FilePath::FromText(path));
    std::vector<WordRow> rows;
    ASSERT_EQ(first.Load(rows), Loaded::Read);
    // Both objects now hold the same three words, so the second one's copy is out of date as soon
    // as the first writes.
    ASSERT_EQ(second.Load(rows), Loaded::Read);

    first.Add("dog", "Barks");
    first.Remove("ant");
    // The file now holds bee, cat and dog, then emu after the empty line.
    first.WriteWithAdded({{"emu", "Runs"}});
    second.Add("fox", "Sly");
    second.Remove("bee");
    // Add keeps an existing clue, so changing one takes a Remove followed by an Add.
    second.Remove("cat");
    second.Add("cat", "Purrs");
    second.WriteWithAdded({{"emu", "Runs"}, {"gnu", "Grazes"}});

    // Only the second object's own changes are applied to the newer file. Ant stays deleted
    // although the second had read it, and dog survives although it had not. Emu was already in
    // the file, so it joins the main list and only gnu follows the empty line.
    EXPECT_EQ(test::FileBytes(path), "cat\tPurrs\r\ndog\tBarks\r\nemu\tRuns\r\nfox\tSly\r\n\r\n"
                                     "gnu\tGrazes\r\n");
}

} // namespace
} // namespace vellomy
