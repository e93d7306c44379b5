/*
 * Checks how a document of angle-bracket tags is read, decoded, escaped and saved. The reading
 * tests put bytes into a TagReader, in memory or from a file in a temporary folder, and let the
 * Utility helpers take names and values from it; both advance the same read position, so the order
 * of calls decides what comes next. A reader can be refused when its input passes a bound, after
 * which it acts as if at its end. The saving tests fill a TagWriter and compare the target before
 * and after Commit, counting the folder's files to see that nothing is left beside it.
 */
#include "document/Utility.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"
#include "filesafety/StagingFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <climits>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::TempDir;

struct NumberCase
{
    const char* text;
    bool converts;
    // Compared only when converts is true; for refused texts the 0 is a filler and the test
    // expects the variable's earlier value instead.
    int value;
};

class ToIntTest : public testing::TestWithParam<NumberCase>
{
};

TEST_P(ToIntTest, ConvertsWholeDecimalValuesWithinThirtyTwoBits)
{
    const NumberCase& c = GetParam();
    // A start value that no case converts to, so a refused text that still wrote to the output
    // would show.
    int value = 4242;
    EXPECT_EQ(Utility::ToInt(c.text, value), c.converts) << '"' << c.text << '"';
    EXPECT_EQ(value, c.converts ? c.value : 4242) << '"' << c.text << '"';
}

// Leading white space and a sign are accepted, but one character after the digits refuses the
// text, even a newline or a space. Both ends of the int range convert and the next value beyond
// each is refused. The twenty nines exceed 64 bits too, so a conversion through a wider type has
// to notice its own overflow.
INSTANTIATE_TEST_SUITE_P(
    Values, ToIntTest,
    testing::Values(NumberCase{"12", true, 12}, NumberCase{"-7", true, -7},
                    NumberCase{"+3", true, 3}, NumberCase{"  5", true, 5},
                    NumberCase{"\t\n9", true, 9}, NumberCase{"2147483647", true, INT_MAX},
                    NumberCase{"-2147483648", true, INT_MIN}, NumberCase{"2147483648", false, 0},
                    NumberCase{"-2147483649", false, 0},
                    NumberCase{"99999999999999999999", false, 0}, NumberCase{"", false, 0},
                    NumberCase{"abc", false, 0}, NumberCase{"12\n", false, 0},
                    NumberCase{"5 ", false, 0}, NumberCase{"1.5", false, 0},
                    NumberCase{"-", false, 0}, NumberCase{" ", false, 0},
                    NumberCase{"0x10", false, 0}, NumberCase{"12abc", false, 0}));

TEST(UtilityTest, BoundedTagNumbersOutsideTheirRangeLeaveTheValue)
{
    struct Case
    {
        const char* text;
        bool read;
        int value;
    };
    // The range passed below is 0 to 10 with both ends allowed. The start value 42 lies outside
    // it, so it can only remain when nothing was written.
    const Case cases[] = {{"0", true, 0},    {"10", true, 10}, {"-1", false, 42},
                          {"11", false, 42}, {"x", false, 42}, {"", false, 42}};
    for (const Case& c : cases)
    {
        // The closing tag supplies the bracket that ends the value; for the empty text the value
        // ends at once and counts as no number.
        TagReader in(std::string(c.text) + "</n>");
        int value = 42;
        EXPECT_EQ(Utility::GetTagInt(in, value, 0, 10), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(UtilityTest, TagValueStopsAtAndConsumesTheNextOpeningBracket)
{
    TagReader in(std::string("12</xpos>\nrest"));
    EXPECT_EQ(Utility::GetTagBytes(in, Utility::MaxLineBytes), "12");
    // The bracket is already gone, so a NextTag called here would look for a later one and pass
    // over this closing tag.
    EXPECT_EQ(in.Get(), '/');
}

TEST(UtilityTest, TagValueAtTheEndHoldsEveryByteRead)
{
    TagReader in(std::string("tail\nbytes"));
    EXPECT_EQ(Utility::GetTagBytes(in, Utility::MaxLineBytes), "tail\nbytes");
    EXPECT_TRUE(in.Eof());
    // A second read at the end gives an empty value, the same as an empty tag would, so a caller
    // needs Eof to tell the two apart.
    EXPECT_EQ(Utility::GetTagBytes(in, Utility::MaxLineBytes), "");
}

TEST(UtilityTest, NextTagSkipsToTheNameAndReportsCutNames)
{
    // A name runs from the bracket to the next '>', so the newline inside the second tag belongs
    // to its name. Text between tags, such as "junk" and the 5, is passed over. The last tag has
    // no '>'.
    TagReader in(std::string("junk<kvd>\n</pageon\n><type>5</type>\n<q"));
    std::string name;
    EXPECT_TRUE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "kvd");
    EXPECT_TRUE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "/pageon\n");
    EXPECT_TRUE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "type");
    EXPECT_TRUE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "/type");
    // The result is false because the name was cut by the end of input, yet the part that was read
    // is still handed back.
    EXPECT_FALSE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "q");
    // With no further bracket the name is emptied, so the "q" of the call before does not linger.
    EXPECT_FALSE(Utility::NextTag(in, name));
    EXPECT_EQ(name, "");
}

TEST(UtilityTest, TextIsReadAsUtf8OrElseWindows1252)
{
    EXPECT_EQ(Utility::DecodeText("caf\xc3\xa9"), wxString::FromUTF8("caf\xc3\xa9"));
    // The same word written by an 8-bit program: é is 0xE9, and 0x80 is the euro sign.
    EXPECT_EQ(Utility::DecodeText("caf\xe9 \x80"), wxString(L"caf\u00e9 \u20ac"));
    // These two bytes can't begin a UTF-8 character. In Windows-1252 they are curly quotes, where
    // Latin-1 has control characters, so this case tells those two encodings apart.
    EXPECT_EQ(Utility::DecodeText("\x93quoted\x94"), wxString(L"\u201cquoted\u201d"));
    // Overlong and truncated sequences are not UTF-8.
    EXPECT_EQ(Utility::DecodeText("\xc0\xbc"), wxString(L"\u00c0\u00bc"));
    // 0xC3 announces a second byte that never comes, so the whole text is read as Windows-1252,
    // where 0xC3 is a letter by itself.
    EXPECT_EQ(Utility::DecodeText("a\xc3"), wxString(L"a\u00c3"));
    EXPECT_EQ(Utility::EncodeText(wxString(L"caf\u00e9")), "caf\xc3\xa9");
}

TEST(UtilityTest, EscapedTextReadsBackUnchanged)
{
    // The second text already looks escaped. It survives only because its ampersands are escaped
    // as well: "&lt;" is written as "&amp;lt;" and one unescaping brings back "&lt;", not "<".
    for (const wxString& text :
         {wxString("a<b"), wxString("&lt; & &amp;"), wxString(L"x\u20ac<\ny"), wxString("")})
    {
        const std::string bytes = Utility::EscapeText(text);
        // GetTagBytes ends a value at the first opening bracket, so one left in the escaped bytes
        // would cut the value short when read back.
        EXPECT_EQ(bytes.find('<'), std::string::npos);
        EXPECT_EQ(Utility::UnescapeText(bytes), text);
    }
    EXPECT_EQ(Utility::EscapeText("a<b&c"), "a&lt;b&amp;c");
    // Older files hold plain text: a lone "&" stays as it is.
    EXPECT_EQ(Utility::UnescapeText("Tom & Jerry"), "Tom & Jerry");
}

TEST(UtilityTest, ColoursAreNamesOrCssAndBadStringsKeepTheColour)
{
    EXPECT_EQ(Utility::ColourToString(wxColour(0, 0, 0)), "black");
    EXPECT_EQ(Utility::ColourToString(wxColour(255, 255, 255)), "white");
    EXPECT_EQ(Utility::ColourToString(wxColour(1, 2, 3)), "rgb(1, 2, 3)");

    wxColour colour(10, 20, 30);
    EXPECT_TRUE(Utility::ColourFromString("rgb(1, 2, 3)", colour));
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    EXPECT_TRUE(Utility::ColourFromString("white", colour));
    EXPECT_EQ(colour, wxColour(255, 255, 255));
    // Both refused strings must leave the white set by the last successful call.
    EXPECT_FALSE(Utility::ColourFromString("no such colour", colour));
    EXPECT_FALSE(Utility::ColourFromString("", colour));
    EXPECT_EQ(colour, wxColour(255, 255, 255));
}

TEST(UtilityTest, RoundsHalfUp)
{
    // The results equal the floor of x + 0.5: -7.5 gives floor(-7.0) = -7, where std::round would
    // give -8, and -2.6 gives floor(-2.1) = -3.
    EXPECT_EQ(Utility::Round(37.5), 38);
    EXPECT_EQ(Utility::Round(-7.5), -7);
    EXPECT_EQ(Utility::Round(-2.5), -2);
    EXPECT_EQ(Utility::Round(2.4999), 2);
    EXPECT_EQ(Utility::Round(-2.6), -3);
}

TEST(TagReaderTest, ReadsAFileAcrossItsBufferBlocks)
{
    const TempDir dir;
    std::string bytes;
    // Because 7 is odd, the low byte runs through all 256 values, zero and 0xFF included.
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>(i * 7);
    TagReader in(FilePath::FromText(dir.Put("big.bin", bytes)));
    ASSERT_TRUE(in.IsOpened());
    EXPECT_EQ(in.Length(), bytes.size());
    std::string got;
    // One byte is taken first so that the large read starts at offset 1 and has to join what is
    // already buffered with what is still in the file.
    got += static_cast<char>(in.Get());
    std::string block(150000, '\0');
    ASSERT_EQ(in.Read(block.data(), block.size()), block.size());
    got += block;
    // Get has to return the byte 0xFF as 255: as a negative char it would equal the -1 of the end
    // and stop this loop early.
    for (int c = in.Get(); c != -1; c = in.Get())
        got += static_cast<char>(c);
    EXPECT_EQ(got, bytes);
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.HasError());
}

// A text box's contents are taken up to the byte that ends them in one read, not byte by byte.
TEST(TagReaderTest, ReadUntilTakesTheBytesBeforeTheEndByte)
{
    const TempDir dir;
    const std::string value(150000, 'v'); // across the file's blocks
    // The end byte stands in a literal of its own because a hex escape takes every hex digit after
    // it, and the "af" of "after" would be swallowed.
    TagReader in(FilePath::FromText(dir.Put("value.bin", value + "\x1E" + "after")));
    std::string got;
    // The limit equals the value's length exactly, which still succeeds: the end byte does not
    // count towards it. That byte is consumed but not added to the result, so the next Get gives
    // the 'a' of "after".
    ASSERT_TRUE(in.ReadUntil('\x1E', got, value.size()));
    EXPECT_EQ(got, value);
    EXPECT_EQ(in.Get(), 'a');

    // More than `most` before the end byte: that many are taken, the rest left unread.
    TagReader longer(value + "\x1E");
    std::string some;
    EXPECT_FALSE(longer.ReadUntil('\x1E', some, 1000));
    EXPECT_EQ(some, value.substr(0, 1000));
    EXPECT_EQ(longer.Get(), 'v');

    // The input ends first.
    TagReader cut(std::string("no end"));
    std::string all;
    EXPECT_FALSE(cut.ReadUntil('\x1E', all, 100));
    EXPECT_EQ(all, "no end");
    EXPECT_TRUE(cut.Eof());
}

// The count of a file's objects passes over what they hold, then the file is read again from its
// start: in a file across its blocks, as in memory.
TEST(TagReaderTest, SkipsAcrossBlocksAndReadsAgainFromTheStart)
{
    const TempDir dir;
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    // The only bracket in the data; the other bytes are lower-case letters, so a second search
    // must run to the end and fail.
    bytes[150000] = '<';
    const wxString path = dir.Put("big.bin", bytes);
    for (TagReader* in :
         {std::make_unique<TagReader>(FilePath::FromText(path)).release(), new TagReader(bytes)})
    {
        // The loop's list holds plain pointers; each reader gets its owner here and is deleted
        // when its turn ends.
        const std::unique_ptr<TagReader> held(in);
        SCOPED_TRACE(in->Length());
        ASSERT_TRUE(in->Skip(100000)); // past the first block, and into another
        EXPECT_EQ(in->Tell(), 100000u);
        EXPECT_EQ(in->Get(), bytes[100000]);
        ASSERT_TRUE(in->SkipUntil('<'));
        // The bracket at offset 150000 is consumed too, so the position is one past it.
        EXPECT_EQ(in->Tell(), 150001u);
        EXPECT_FALSE(in->SkipUntil('<'));
        EXPECT_TRUE(in->Eof());
        ASSERT_TRUE(in->Rewind());
        EXPECT_EQ(in->Get(), 'a');
        // Get has taken one byte, which leaves 199999, and the skip asks for 200000.
        EXPECT_FALSE(in->Skip(bytes.size())); // one past the end
        EXPECT_TRUE(in->Eof());
        ASSERT_TRUE(in->Rewind());
        in->Refuse();
        // Rewinding also lifts a refusal: the whole content can be read again and no error
        // remains.
        ASSERT_TRUE(in->Rewind());
        std::string again(bytes.size(), '\0');
        EXPECT_EQ(in->Read(again.data(), again.size()), bytes.size());
        EXPECT_TRUE(again == bytes);
        EXPECT_FALSE(in->HasError());
    }
}

TEST(TagReaderTest, MissingFileIsNotOpened)
{
    // A reader without a file acts like an empty input, so a loop that reads until the end stops
    // at once.
    TagReader in(FilePath("/nonexistent/dir/file.puz"));
    EXPECT_FALSE(in.IsOpened());
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.Get(), -1);
}

TEST(TagWriterTest, WritesTagsInMemory)
{
    TagWriter out;
    // WriteTag ends its line with a newline; Write adds nothing to what it is given.
    out.WriteTag("xpos", -12);
    out.WriteTag("title", std::string("a b"));
    out.Write("</kvd>");
    EXPECT_EQ(out.GetBytes(), "<xpos>-12</xpos>\n<title>a b</title>\n</kvd>");
    // A writer in memory has no target to replace, and its Commit still reports success.
    EXPECT_TRUE(out.Commit());
}

TEST(TagWriterTest, CommitReplacesTheTargetAndLeavesNoTemporaryFile)
{
    const TempDir dir;
    const wxString path = dir.Put("doc.puz", "old");
    {
        TagWriter out(FilePath::FromText(path), ExpectedFile::Shown(FilePath::FromText(path)));
        const std::string big(100000, 'x'); // more than one flush
        out.Write(big);
        out.Write("end");
        EXPECT_EQ(FileBytes(path), "old"); // nothing changes before the commit
        EXPECT_TRUE(out.Commit());
    }
    EXPECT_EQ(FileBytes(path), std::string(100000, 'x') + "end");
    // The one file is the document, so the temporary file has gone.
    EXPECT_EQ(dir.FileCount(), 1u);
}

TEST(TagWriterTest, FailedOutputLeavesTheTargetUntouched)
{
    const TempDir dir;
    const wxString path = dir.Put("doc.puz", "old");
    {
        TagWriter out(FilePath::FromText(path), ExpectedFile::Shown(FilePath::FromText(path)));
        out.Write("new");
        // Marks the output as failed although the disk had no fault; Commit must then refuse to
        // replace the target.
        out.Fail();
        EXPECT_FALSE(out.Commit());
    }
    {
        TagWriter dropped(FilePath::FromText(path),
                          ExpectedFile::Shown(FilePath::FromText(path))); // never committed
        dropped.Write("new");
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(dir.FileCount(), 1u);

    // The parent folder does not exist, so no temporary file can be made there. Write may still be
    // called; the failure shows in IsOk and Commit.
    TagWriter nowhere(FilePath::FromText(dir.Path() + "/missing/doc.puz"),
                      ExpectedFile::Shown(FilePath::FromText(dir.Path() + "/missing/doc.puz")));
    nowhere.Write("x");
    EXPECT_FALSE(nowhere.IsOk());
    EXPECT_FALSE(nowhere.Commit());
}

// A save killed midway left a file beside the document that nothing removed for an hour, and one
// save removed another's unfinished file, so that the two lost one window's work. A save's file
// is held by its lock while the save runs: one that no save holds goes at the next save.
TEST(TagWriterTest, EachSaveHasATemporaryFileOfItsOwnAndOneLeftGoesAtTheNextSave)
{
    const TempDir dir;
    const wxString path = dir.Put("sheet.puz", "old");
    const wxString going = dir.Put("sheet.puz.saving-Ab12Cd", "another save's, going on");
    const wxString left = dir.Put("sheet.puz.saving-Zz99Yy", std::string(100000, 'x'));
    const wxString others = dir.Put("other.puz.saving-Zz99Yy", "another document's");
    // A flock belongs to the open file, not to the process, so this descriptor blocks the writer
    // below just as another program's would. It stays open until the commit is over, since closing
    // it releases the lock.
    const int running = ::open(going.fn_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    {
        TagWriter out(FilePath::FromText(path), ExpectedFile::Shown(FilePath::FromText(path)));
        out.Write("new");
        ASSERT_TRUE(out.IsOk());
        wxArrayString temporary;
        wxDir::GetAllFiles(dir.Path(), &temporary, "sheet.puz.saving-*");
        // The two expected are the locked file and this writer's own; the unlocked leftover should
        // already be gone by now, before the commit.
        EXPECT_EQ(temporary.size(), 2u) << "not a file of its own beside the document";
        EXPECT_EQ(FileBytes(going), "another save's, going on");
        EXPECT_TRUE(out.Commit());
    }
    ::close(running);
    EXPECT_EQ(FileBytes(path), "new");
    EXPECT_EQ(FileBytes(going), "another save's, going on");
    EXPECT_FALSE(wxFileExists(left));
    EXPECT_TRUE(wxFileExists(others));
    // The document, the locked file and the other document's file remain.
    EXPECT_EQ(dir.FileCount(), 3u);
}

// A name of 255 bytes beyond ASCII could not be saved: its temporary file's name was cut inside
// a character.
TEST(TagWriterTest, SuffixedNamesFitAFolderAndKeepTheirCharactersWhole)
{
    const std::string ascii(255, 'n');
    std::string umlauts;
    // Stops at 254 bytes, which is 127 letters, since one more would make 256.
    while (umlauts.size() + 2 <= 255)
        umlauts += "\xc3\xbc"; // ü, two bytes
    // A result may have 255 bytes, and the name is shortened, never the suffix. The 14 bytes of
    // ".saving-XXXXXX" leave 241 for the name; the 7 of ".saving" leave 248, which is exactly 124
    // two-byte letters, so nothing more is dropped.
    const struct
    {
        std::string name;
        std::string suffix;
        std::string expected;
    } cases[] = {
        {"sheet.puz", ".saving-XXXXXX", "sheet.puz.saving-XXXXXX"},
        {ascii, ".saving-XXXXXX", ascii.substr(0, 241) + ".saving-XXXXXX"},
        // 241 bytes would end inside the 121st letter: it goes whole
        {umlauts, ".saving-XXXXXX", umlauts.substr(0, 240) + ".saving-XXXXXX"},
        {umlauts, ".saving", umlauts.substr(0, 248) + ".saving"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StagingFile::NameWithSuffix(c.name, c.suffix), c.expected)
            << c.name.size() << c.suffix;

    const TempDir dir;
    const wxString path = dir.Path() + "/" + wxString::FromUTF8("a" + umlauts); // 255 bytes
    // The first pass creates the file and the second replaces it; the expected state is taken anew
    // each time because the first pass changed it.
    for (const char* bytes : {"old", "new"})
    {
        wxString why;
        FileStamp::Change conflict = FileStamp::Change::None;
        EXPECT_TRUE(TagWriter::WriteFile(FilePath::FromText(path),
                                         ExpectedFile::Shown(FilePath::FromText(path)), bytes, why,
                                         conflict))
            << why;
    }
    EXPECT_EQ(FileBytes(path), "new");
    EXPECT_EQ(dir.FileCount(), 1u);
}

// Renaming over a write-protected file replaced it silently.
TEST(TagWriterTest, AWriteProtectedTargetIsNotReplaced)
{
    const TempDir dir;
    const wxString path = dir.Put("doc.puz", "old");
    // A rename needs write permission on the folder, not on the file it replaces, so the file's
    // own mode has to be checked separately.
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
    {
        TagWriter out(FilePath::FromText(path), ExpectedFile::Shown(FilePath::FromText(path)));
        out.Write("new");
        // The refusal is known before Commit, so a caller can stop early.
        EXPECT_FALSE(out.IsOk());
        EXPECT_FALSE(out.Commit());
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(dir.FileCount(), 1u);
    ::chmod(path.fn_str(), 0644);
}

// Values far beyond what the writer makes were read whole: a 100 MB colour took a minute.
TEST(UtilityTest, ValuesAndNamesBeyondTheirKindsBoundRefuseTheInput)
{
    const struct
    {
        const char* what;
        std::string bytes;
        size_t bound;
    } cases[] = {
        {"a colour", "rgb(1, 2, 3)", Utility::MaxColourBytes},
        {"a line", "A title", Utility::MaxLineBytes},
        {"free text", "a clue", 64 * 1024},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A value of exactly the bound is accepted; the bracket after it is not counted.
        TagReader fits(std::string(c.bound, 'v') + "<next>");
        EXPECT_EQ(Utility::GetTagBytes(fits, c.bound).size(), c.bound);
        EXPECT_FALSE(fits.IsRefused());
        TagReader beyond(std::string(c.bound + 1, 'v') + "<next>");
        Utility::GetTagBytes(beyond, c.bound);
        EXPECT_TRUE(beyond.IsRefused());
        EXPECT_TRUE(beyond.Eof());
        std::string name;
        // The input still holds "<next>", but a refused reader yields no more tags.
        EXPECT_FALSE(Utility::NextTag(beyond, name));
    }
    TagReader longName("<" + std::string(Utility::MaxNameBytes + 1, 'n') + ">1");
    std::string name;
    EXPECT_FALSE(Utility::NextTag(longName, name));
    EXPECT_TRUE(longName.IsRefused());
    int number = 0;
    // The digits are all zeros, so the number itself would fit; its length alone refuses it.
    TagReader longNumber(std::string(Utility::MaxNumberBytes + 1, '0') + "<");
    EXPECT_FALSE(Utility::GetTagInt(longNumber, number));
    EXPECT_TRUE(longNumber.IsRefused());
}

// A list entry repeated without end grew the document's lists without end.
TEST(UtilityTest, ManyEntriesRefuseTheInputOnceTheyPassWhatADocumentKeeps)
{
    TagReader in(std::string(16, 'x'));
    const wxString text("v");
    // An entry costs a fixed overhead plus its text, here one character. Dividing rounds down, so
    // adding 1 gives the first count whose sum passes the limit: with a limit of 100 and a cost of
    // 30 that would be 4, as three entries make 90 and four make 120. The loop stops one short of
    // it.
    const unsigned long long entries =
        TagReader::MaxKeptBytes / (TagReader::KeptOverhead + sizeof(wxStringCharType)) + 1;
    for (unsigned long long i = 1; i < entries; ++i)
        Utility::KeepEntry(in, text);
    EXPECT_FALSE(in.IsRefused());
    // Keeping entries only counts against the reader's allowance and takes no bytes from its
    // input.
    EXPECT_EQ(in.Get(), 'x');
    Utility::KeepEntry(in, text);
    EXPECT_TRUE(in.IsRefused());
    EXPECT_TRUE(in.Eof());
    // Fifteen bytes are still unread, but the refusal hides them.
    EXPECT_EQ(in.Get(), -1);
}

} // namespace
} // namespace vellomy
