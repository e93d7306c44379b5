// The record beside a kept copy: read back as it was written, whatever bytes the path holds; a
// record of an earlier form is still read; anything else is no record. And what the record tells
// of a file: whole, cut by its save, or written by someone else.
#include "filesafety/KeptCopyRecord.h"
#include "filesafety/DecimalNumber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

namespace vellomy
{
namespace
{

constexpr long long Block = ContentSum::BlockSize;

ContentSum SumOf(const std::string& bytes)
{
    ContentSum sum;
    sum.Add(bytes.data(), bytes.size());
    return sum;
}

/// `length` bytes of a version named by `letter`, every block different from the next.
std::string Version(char letter, long long length)
{
    std::string bytes;
    for (long long at = 0; at < length; ++at)
        bytes += static_cast<char>(at % 97 == 0 ? '0' + (at / 97) % 10 : letter);
    return bytes;
}

KeptCopyRecord ARecord(const std::string& path, std::optional<long long> birth,
                       const std::string& before = Version('o', 3 * Block + 100),
                       const std::string& after = Version('n', 5 * Block + 7))
{
    KeptCopyRecord record;
    record.path = FilePath(path);
    record.file = FileIdentity(2049, 1234567, birth);
    record.names = 2;
    record.before = SumOf(before);
    record.after = SumOf(after);
    record.madeNs = 1765862810123456789LL;
    record.writtenNs = 1765862800000000001LL;
    return record;
}

// A file a save meant to write, what the file holds, and what the record makes of it.
struct VerdictCase
{
    const char* what;
    const std::string& meant;
    std::string file;
    KeptCopyRecord::Verdict verdict;
};

TEST(KeptCopyRecordTest, ARecordReadsBackAsItWasWrittenWhateverBytesItsPathHolds)
{
    const std::string paths[] = {
        "/home/ann/sheet.puz",
        "/home/ann/caf\xe9 \n\"two\"\tlines.puz", // no text in UTF-8, a line break, quotes
        std::string("/tmp/a\0b", 8).substr(0, 6) + std::string(255, 'n'),
    };
    for (const std::string& path : paths)
        for (const std::optional<long long> birth :
             {std::optional<long long>(1765862700000000000LL), std::optional<long long>()})
        {
            const KeptCopyRecord record = ARecord(path, birth);
            const std::string bytes = record.Encode();
            EXPECT_EQ(bytes.find(path), std::string::npos) << "the path is not spelt out";
            const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode(bytes);
            ASSERT_TRUE(read.has_value()) << bytes;
            EXPECT_EQ(read->path.Bytes(), path);
            ASSERT_TRUE(read->file.has_value());
            EXPECT_EQ(read->file->Device(), 2049u);
            EXPECT_EQ(read->file->Inode(), 1234567u);
            EXPECT_EQ(read->file->BirthNs(), birth);
            EXPECT_EQ(read->names, 2u);
            EXPECT_EQ(read->before, record.before);
            EXPECT_EQ(read->after, record.after);
            EXPECT_EQ(read->before.Blocks(), record.before.Blocks());
            EXPECT_EQ(read->after->Blocks(), record.after->Blocks());
            EXPECT_EQ(read->before.Sectors(), record.before.Sectors());
            EXPECT_EQ(read->after->Sectors(), record.after->Sectors());
            EXPECT_TRUE(read->TellsTears());
            EXPECT_EQ(read->madeNs, record.madeNs);
            EXPECT_EQ(read->writtenNs, record.writtenNs);
            EXPECT_FALSE(read->pathOnly);
            // The head alone tells whose it is, and the lengths and sums of both versions.
            std::FILE* file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fflush(file);
            const std::optional<KeptCopyRecord::Head> head =
                KeptCopyRecord::ReadHead(fileno(file), static_cast<long long>(bytes.size()));
            std::fclose(file);
            ASSERT_TRUE(head.has_value());
            EXPECT_EQ(head->path.Bytes(), path);
            EXPECT_EQ(head->before, record.before);
            EXPECT_EQ(head->after, *record.after);
            EXPECT_TRUE(head->HoldsAVersion(record.before));
            EXPECT_TRUE(head->HoldsAVersion(*record.after));
            EXPECT_FALSE(head->HoldsAVersion(SumOf(Version('x', 3 * Block + 100))));
        }
    // Empty contents have no blocks.
    const KeptCopyRecord empty = ARecord("/home/ann/sheet.puz", 7, "", "");
    const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode(empty.Encode());
    ASSERT_TRUE(read.has_value()) << empty.Encode();
    EXPECT_EQ(read->before.Length(), 0);
    EXPECT_TRUE(read->before.KnowsBlocks());
    // A count of names not told stays untold.
    KeptCopyRecord untold = ARecord("/home/ann/sheet.puz", 7);
    untold.names.reset();
    const std::optional<KeptCopyRecord> untoldRead = KeptCopyRecord::Decode(untold.Encode());
    ASSERT_TRUE(untoldRead.has_value()) << untold.Encode();
    EXPECT_EQ(untoldRead->names, std::nullopt);

    // Times that a record holds no number for (a birth before 1970 on a disk of another system,
    // a file dated in 2300) made a record that no open could read.
    KeptCopyRecord odd = ARecord("/home/ann/sheet.puz", -1000000000000000000LL);
    odd.madeNs = 9000000000000000000LL;
    odd.writtenNs = -5;
    const std::optional<KeptCopyRecord> oddRead = KeptCopyRecord::Decode(odd.Encode());
    ASSERT_TRUE(oddRead.has_value()) << odd.Encode();
    EXPECT_EQ(oddRead->file->BirthNs(), std::nullopt);
    EXPECT_GT(oddRead->madeNs, 1765862810123456789LL);
    EXPECT_EQ(oddRead->writtenNs, 0);
}

TEST(KeptCopyRecordTest, AnEarlierRecordOfOneLineKnowsItsPathOnly)
{
    const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode("/home/ann/sheet.puz\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->pathOnly);
    EXPECT_EQ(read->path.Bytes(), "/home/ann/sheet.puz");
    EXPECT_FALSE(read->file.has_value());
    EXPECT_FALSE(read->after.has_value());
}

std::string Hex16(uint64_t value)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(value));
    return hex;
}

// A record that the version before block sums wrote is read as it was. Knowing no blocks, it
// cannot tell a cut of its save from someone else's writing, so an open never offers its copy;
// and no copy goes on a guess.
TEST(KeptCopyRecordTest, ARecordWithoutBlockSumsIsReadAsItWasWrittenAndTellsNoCut)
{
    const std::string old = Version('o', 2 * Block);
    const std::string meant = Version('n', 3 * Block);
    const std::string bytes = "vellomy kept copy 2\npath 2f612e70757a\nfile 2049 77 -\nbefore " +
                              std::to_string(old.size()) + " " + Hex16(SumOf(old).Sum()) +
                              "\nafter " + std::to_string(meant.size()) + " " +
                              Hex16(SumOf(meant).Sum()) +
                              "\nmade 1765862810123456789\nwritten 0\nend\n";
    const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode(bytes);
    ASSERT_TRUE(read.has_value()) << bytes;
    EXPECT_EQ(read->path.Bytes(), "/a.puz");
    EXPECT_FALSE(read->before.KnowsBlocks());
    EXPECT_FALSE(read->TellsCuts());
    EXPECT_EQ(read->Judge(SumOf(old)), KeptCopyRecord::Verdict::Whole);
    EXPECT_EQ(read->Judge(SumOf(meant)), KeptCopyRecord::Verdict::Whole);
    EXPECT_EQ(read->Judge(SumOf(Version('x', 5 * Block))), KeptCopyRecord::Verdict::Untold);
    EXPECT_EQ(read->Encode(), bytes) << "written again in its own form";
}

TEST(KeptCopyRecordTest, ARecordCutShortOrChangedIsNoRecord)
{
    const std::string whole = ARecord("/home/ann/sheet.puz", 7).Encode();
    // The record with the word `index` of the line `line` (its name is word 0) as `word`.
    const auto changed = [&](const std::string& line, size_t index, const std::string& word)
    {
        const size_t start = whole.find("\n" + line + " ") + 1;
        const size_t end = whole.find('\n', start);
        std::vector<std::string> words;
        std::istringstream in(whole.substr(start, end - start));
        for (std::string each; in >> each;)
            words.push_back(each);
        words.at(index) = word;
        std::string joined;
        for (const std::string& each : words)
            joined += (joined.empty() ? "" : " ") + each;
        return whole.substr(0, start) + joined + whole.substr(end);
    };
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"without its last line break", whole.substr(0, whole.size() - 1)},
        {"without its end", whole.substr(0, whole.find("end"))},
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"another form", changed("vellomy", 3, "5")},
        {"a path of odd length", changed("path", 1, "2f6")},
        {"a path not in hexadecimal", changed("path", 1, "zz")},
        {"a length that is no number", changed("before", 1, "1238x")},
        {"a length that the blocks do not fit", changed("before", 1, "16484")},
        {"a length beyond the longest copy kept", changed("before", 1, "1073745924")},
        {"a time past 2^63-1", changed("made", 1, "9765862810123456789")},
        {"a time of twenty digits", changed("made", 1, "11765862810123456789")},
        {"an inode past 2^64-1", changed("file", 2, "18446744073709551616")},
        {"a count of names that is no number", changed("file", 4, "2x")},
        {"a short checksum", changed("after", 2, "0123456789abcde")},
        {"a block sum that is not hexadecimal", changed("after", 3, std::string(96, 'g'))},
        {"a block sum too few", changed("after", 3, std::string(80, '0'))},
        {"a line missing", whole.substr(0, whole.find("written ")) + "end\n"},
        {"a line more", whole + "more\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(KeptCopyRecord::Decode(c.bytes).has_value()) << c.what;
}

// The save of `New` over `Old` writes whole blocks from the start, cuts the file at the end of
// the last whole block and then writes its last part block: a crash leaves the new blocks up to
// some block and the old ones after, or either version cut short at the end of a block; a Put
// Back over that leaves old blocks in front. Anything else is someone else's writing.
TEST(KeptCopyRecordTest, TheRecordTellsACutOfItsSaveFromAnythingElse)
{
    const std::string old = Version('o', 5 * Block + 100);
    const std::string longer = Version('n', 7 * Block + 50);
    const std::string shorter = Version('s', 3 * Block + 10);
    const auto blocks = [](const std::string& bytes, long long from, long long to)
    { return bytes.substr(from * Block, (to - from) * Block); };
    const auto from = [](const std::string& bytes, long long block)
    { return bytes.substr(block * Block); };
    using Verdict = KeptCopyRecord::Verdict;
    const VerdictCase cases[] = {
        {"as it was", longer, old, Verdict::Whole},
        {"as the save meant", longer, longer, Verdict::Whole},
        {"new up to a block, then old", longer, blocks(longer, 0, 2) + from(old, 2), Verdict::Cut},
        {"new past the old end, cut short", longer, blocks(longer, 0, 6), Verdict::Cut},
        {"new, cut at its last whole block", longer, blocks(longer, 0, 7), Verdict::Cut},
        {"shorter new up to a block, then old", shorter, blocks(shorter, 0, 2) + from(old, 2),
         Verdict::Cut},
        {"shorter new, cut at its last whole block", shorter, blocks(shorter, 0, 3), Verdict::Cut},
        {"put back part of the way", longer,
         blocks(old, 0, 1) + blocks(longer, 1, 3) + from(old, 3), Verdict::Cut},
        {"old, cut short at a block", longer, blocks(old, 0, 4), Verdict::Cut},
        {"nothing left", longer, "", Verdict::Cut},
        {"another worksheet", longer, Version('x', 6 * Block + 3), Verdict::Other},
        {"another worksheet of the old length", longer, Version('x', old.size()), Verdict::Other},
        {"one byte of the old changed", longer, old.substr(0, 9000) + "#" + old.substr(9001),
         Verdict::Other},
        {"the new with more after it", longer, blocks(longer, 0, 7) + "more", Verdict::Other},
        {"new ending inside a block, then old", longer,
         longer.substr(0, 2 * Block + 10) + old.substr(2 * Block + 10), Verdict::Other},
        {"longer than either", longer, longer + std::string(Block, 'n'), Verdict::Other},
        {"old, cut short inside a block", longer, old.substr(0, 4 * Block + 1), Verdict::Other},
    };
    for (const auto& c : cases)
    {
        const KeptCopyRecord record = ARecord("/home/ann/sheet.puz", 7, old, c.meant);
        const ContentSum file = SumOf(c.file);
        EXPECT_EQ(record.Judge(file), c.verdict) << c.what;
        if (c.verdict != Verdict::Other)
        {
            EXPECT_EQ(record.ByLength(file.Length()), Verdict::Cut) << c.what;
        }
    }
}

// A crash of the system after a cut leaves blocks that never reached the disk (zeros) or a page of
// which only some sectors did, in whatever order the disk took them: the record tells that from
// someone else's writing, which an open of a file that still reads as a worksheet had taken it
// for. A page of new and old sectors by turns was taken for someone else's, since one kind did
// not run from its start and another to its end. A record of the form before sector sums tells a
// block of zeros, but not a torn page from another's change of it.
TEST(KeptCopyRecordTest, TheRecordTellsAFileACrashToreFromSomeoneElsesWriting)
{
    constexpr long long Sector = ContentSum::SectorSize;
    const std::string old = Version('o', 6 * Block + 100);
    const std::string meant = Version('n', 6 * Block + 100);
    // Cut after two blocks of the new contents; the rest as `rest` leaves it.
    const auto cut = [&](const std::function<void(std::string&)>& rest)
    {
        std::string file = meant.substr(0, 2 * Block) + old.substr(2 * Block);
        rest(file);
        return file;
    };
    const auto put = [](long long at, const std::string& bytes)
    { return [at, bytes](std::string& file) { file.replace(at, bytes.size(), bytes); }; };
    const auto zeros = [](long long count) { return std::string(count, '\0'); };
    const auto sectors = [&](const std::string& version, long long at, long long count)
    { return version.substr(at, count * Sector); };
    const long long page = 4 * Block; // a page of the old contents, past what the save wrote
    const long long last = 6 * Block; // the last part block
    using Verdict = KeptCopyRecord::Verdict;
    const struct
    {
        const char* what;
        std::string file;
        Verdict verdict;
        Verdict withoutSectorSums;
    } cases[] = {
        {"a cut", cut([](std::string&) {}), Verdict::Cut, Verdict::Cut},
        {"a block of zeros", cut(put(page, zeros(Block))), Verdict::Torn, Verdict::Torn},
        {"a block of the new contents' zeroed", cut(put(Block, zeros(Block))), Verdict::Torn,
         Verdict::Torn},
        {"the last part block zeroed", cut(put(last, zeros(100))), Verdict::Torn, Verdict::Torn},
        {"a page of which only the first sector is new", cut(put(page, sectors(meant, page, 1))),
         Verdict::Torn, Verdict::TornOrOther},
        {"a page new up to its last sector", cut(put(page, sectors(meant, page, 7))), Verdict::Torn,
         Verdict::TornOrOther},
        {"a page of three old sectors, then zeros", cut(put(page + 3 * Sector, zeros(5 * Sector))),
         Verdict::Torn, Verdict::TornOrOther},
        {"a page of new sectors, then zeros, in the new contents",
         cut(put(Block + 2 * Sector, zeros(6 * Sector))), Verdict::Torn, Verdict::TornOrOther},
        {"a zeroed sector between two old ones", cut(put(page + 3 * Sector, zeros(Sector))),
         Verdict::Torn, Verdict::TornOrOther},
        {"new, zeros, then new again in a page",
         cut(put(page,
                 sectors(meant, page, 2) + zeros(Sector) + sectors(meant, page + 3 * Sector, 5))),
         Verdict::Torn, Verdict::TornOrOther},
        {"a page of new and old sectors by turns",
         cut(put(page, sectors(meant, page, 1) + sectors(old, page + Sector, 1) +
                           sectors(meant, page + 2 * Sector, 1) +
                           sectors(old, page + 3 * Sector, 1) +
                           sectors(meant, page + 4 * Sector, 1))),
         Verdict::Torn, Verdict::TornOrOther},
        {"new and old sectors by turns, one of them someone else's",
         cut(put(page, sectors(meant, page, 1) + sectors(old, page + Sector, 1) +
                           std::string(Sector, 'x'))),
         Verdict::Other, Verdict::TornOrOther},
        {"a sector half new", cut(put(page, meant.substr(page, 200))), Verdict::Other,
         Verdict::TornOrOther},
        {"one byte of the old changed", cut(put(page + 9, "#")), Verdict::Other,
         Verdict::TornOrOther},
        {"a worksheet of another program, of the old length", Version('x', old.size()),
         Verdict::Other, Verdict::TornOrOther},
        {"zeros at a length no cut leaves", cut(put(0, zeros(Block))) + "x", Verdict::Other,
         Verdict::Other},
    };
    for (const auto& c : cases)
    {
        const KeptCopyRecord record = ARecord("/home/ann/sheet.puz", 7, old, meant);
        ASSERT_TRUE(record.TellsTears());
        EXPECT_EQ(record.Judge(SumOf(c.file)), c.verdict) << c.what;
        // Read back from a record of the form before sector sums.
        KeptCopyRecord earlier = record;
        earlier.before =
            ContentSum(record.before.Length(), record.before.Sum(), record.before.Blocks());
        earlier.after =
            ContentSum(record.after->Length(), record.after->Sum(), record.after->Blocks());
        const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode(earlier.Encode());
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->Encode().substr(0, 20), "vellomy kept copy 3\n");
        EXPECT_EQ(read->Judge(SumOf(c.file)), c.withoutSectorSums) << c.what << ", earlier form";
    }
}

// A save that grew a worksheet in place, then a crash: the page that held the old file's end,
// which the disk keeps as the old bytes and then zeros, was never counted as old, so a file left
// so, or torn there, was taken for someone else's writing whatever it held, for every old length
// but a whole number of sectors. It is the end of the old contents; and likewise the end of the
// new contents where a save that shrank the file left the old length behind.
TEST(KeptCopyRecordTest, TheSectorThatHeldAVersionsEndIsThatVersionsWhereTheFileGrewPastIt)
{
    constexpr long long Sector = ContentSum::SectorSize;
    const std::string old = Version('o', 3 * Block + 700);
    const std::string longer = Version('n', 6 * Block + 7);
    const std::string shorter = Version('s', 2 * Block + 300);
    const auto zeros = [](long long count) { return std::string(count, '\0'); };
    // `version` with `bytes` from `at` on.
    const auto with = [](std::string version, long long at, const std::string& bytes)
    { return version.replace(at, bytes.size(), bytes); };
    const std::string oldEnd = old.substr(3 * Block, 700);
    using Verdict = KeptCopyRecord::Verdict;
    const VerdictCase cases[] = {
        {"the page of the old end as the disk kept it", longer,
         with(longer, 3 * Block, oldEnd + zeros(Block - 700)), Verdict::Torn},
        {"the page of the old end torn: its first two sectors as the disk kept them", longer,
         with(longer, 3 * Block, oldEnd + zeros(2 * Sector - 700)), Verdict::Torn},
        {"the old end's sector as the disk kept it, between new ones", longer,
         with(longer, 3 * Block + Sector,
              old.substr(3 * Block + Sector, 700 - Sector) + zeros(2 * Sector - 700)),
         Verdict::Torn},
        {"the old end followed by other bytes", longer,
         with(longer, 3 * Block, oldEnd + std::string(Block - 700, 'x')), Verdict::Other},
        {"the old end followed by zeros one byte short", longer,
         with(longer, 3 * Block, old.substr(3 * Block, 699) + zeros(Block - 699)), Verdict::Other},
        {"the new end followed by zeros and the old blocks after", shorter,
         shorter.substr(0, 2 * Block) + shorter.substr(2 * Block) + zeros(Block - 300) +
             old.substr(3 * Block),
         Verdict::Torn},
    };
    for (const auto& c : cases)
    {
        const KeptCopyRecord record = ARecord("/home/ann/sheet.puz", 7, old, c.meant);
        EXPECT_EQ(record.Judge(SumOf(c.file)), c.verdict) << c.what;
    }
}

/// What KeptCopyRecord::Read answers for a file holding `bytes`, with `wanted`: "none", or the
/// record's path; `heads` counts the heads it was asked about.
std::string ReadFromFile(const std::string& bytes, bool wanted, int& heads)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    std::string read;
    const std::optional<KeptCopyRecord> record = KeptCopyRecord::Read(
        fileno(file), static_cast<long long>(bytes.size()),
        [&](const KeptCopyRecord::Head&)
        {
            ++heads;
            return wanted;
        },
        read);
    std::fclose(file);
    if (!record)
        return "none";
    EXPECT_EQ(read, bytes);
    return record->path.Bytes();
}

// A record is read head first, and whole only when its head tells of a file wanted and its length
// is what the lengths of the versions it tells of explain: thousands of files named like records
// each read whole made every open and save wait.
TEST(KeptCopyRecordTest, ARecordIsReadWholeOnlyWhenWantedAndAsLongAsItsHeadExplains)
{
    const std::string longPath = "/home/ann/" + std::string(4000, 'n') + ".puz";
    const std::string record = ARecord("/home/ann/sheet.puz", 1765862700000000000LL).Encode();
    const std::string longRecord = ARecord(longPath, std::nullopt).Encode();
    const struct
    {
        const char* what;
        std::string bytes;
        bool wanted;
        const char* read; // the path, or "none"
        int heads;
    } cases[] = {
        {"a record", record, true, "/home/ann/sheet.puz", 1},
        {"a record of a path of 4,000 bytes", longRecord, true, longPath.c_str(), 1},
        {"a record not wanted", record, false, "none", 1},
        {"a byte more than its head explains", record + "x", true, "none", 1},
        {"a byte less", record.substr(0, record.size() - 1), true, "none", 1},
        {"its head, then zeros", record.substr(0, record.find("made")) + std::string(1 << 20, '\0'),
         true, "none", 1},
        {"its end no record's", record.substr(0, record.find("made")) + "made 1x\nwritten 7\nend\n",
         true, "none", 1},
        {"zeros", std::string(1 << 20, '\0'), true, "none", 0},
        {"a record of the first form", "/home/ann/sheet.puz\n", true, "/home/ann/sheet.puz", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int heads = 0;
        EXPECT_EQ(ReadFromFile(c.bytes, c.wanted, heads), c.read);
        EXPECT_EQ(heads, c.heads);
    }
}

// A record whose first three lines ended just before its first 8 KiB was never read: a cut
// worksheet whose path was some 4,060 bytes long was never offered, and its copies stayed for
// good. A record of any path a save can record (the system opens none of 4,096 bytes or more) is
// read, whatever its file's numbers.
TEST(KeptCopyRecordTest, ARecordOfAnyPathASaveOpensIsRead)
{
    for (const std::optional<long long> birth :
         {std::optional<long long>(1765862700000000000LL), std::optional<long long>()})
        for (size_t length = 4030; length <= 4095; ++length)
        {
            const std::string path = "/home/ann/" + std::string(length - 14, 'n') + ".puz";
            ASSERT_EQ(path.size(), length);
            int heads = 0;
            EXPECT_EQ(ReadFromFile(ARecord(path, birth).Encode(), true, heads), path)
                << "a path of " << length << " bytes";
            EXPECT_EQ(heads, 1);
        }
}

} // namespace
} // namespace vellomy

// The numbers of records and of the keys beside them are decimal digits and nothing else, within
// a bound; one that passes its bound by a digit smaller than the bound's last is none too.
TEST(KeptCopyRecordTest, ANumberIsDecimalDigitsWithinItsBound)
{
    const struct
    {
        const char* word;
        unsigned long long most;
        std::optional<unsigned long long> number;
    } cases[] = {
        {"0", ~0ULL, 0},
        {"18446744073709551615", ~0ULL, ~0ULL},
        {"18446744073709551616", ~0ULL, std::nullopt},
        {"000000000000000000001", ~0ULL, std::nullopt},
        {"", ~0ULL, std::nullopt},
        {"12a", ~0ULL, std::nullopt},
        {"-1", ~0ULL, std::nullopt},
        {"5", 5, 5},
        {"9", 5, std::nullopt},
        {"60", 59, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vellomy::DecimalNumber(c.word, c.most), c.number)
            << c.word << " within " << c.most;
}
