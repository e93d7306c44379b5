// The record beside a kept copy: read back as it was written, whatever bytes the path holds; an
// earlier record knows its path; anything else is no record.
#include "filesafety/KeptCopyRecord.h"

#include <gtest/gtest.h>

namespace vellomy
{
namespace
{

KeptCopyRecord ARecord(const std::string& path, std::optional<long long> birth)
{
    KeptCopyRecord record;
    record.path = path;
    record.file = FileIdentity(2049, 1234567, birth);
    record.before = ContentSum(614400, 0x0123456789abcdefULL);
    record.after = ContentSum(0, 0xfedcba9876543210ULL);
    record.madeNs = 1765862810123456789LL;
    record.writtenNs = 1765862800000000001LL;
    return record;
}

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
            EXPECT_EQ(read->path, path);
            ASSERT_TRUE(read->file.has_value());
            EXPECT_EQ(read->file->Device(), 2049u);
            EXPECT_EQ(read->file->Inode(), 1234567u);
            EXPECT_EQ(read->file->BirthNs(), birth);
            EXPECT_EQ(read->before, record.before);
            EXPECT_EQ(read->after, record.after);
            EXPECT_EQ(read->madeNs, record.madeNs);
            EXPECT_EQ(read->writtenNs, record.writtenNs);
            EXPECT_FALSE(read->pathOnly);
        }
}

TEST(KeptCopyRecordTest, AnEarlierRecordOfOneLineKnowsItsPathOnly)
{
    const std::optional<KeptCopyRecord> read = KeptCopyRecord::Decode("/home/ann/sheet.puz\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->pathOnly);
    EXPECT_EQ(read->path, "/home/ann/sheet.puz");
    EXPECT_FALSE(read->file.has_value());
    EXPECT_FALSE(read->after.has_value());
}

TEST(KeptCopyRecordTest, ARecordCutShortOrChangedIsNoRecord)
{
    const std::string whole = ARecord("/home/ann/sheet.puz", 7).Encode();
    const auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string bytes = whole;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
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
        {"another form", replaced("kept copy 2", "kept copy 3")},
        {"a path of odd length", replaced("path 2f", "path 2")},
        {"a path not in hexadecimal", replaced("path 2f", "path zz")},
        {"a length that is no number", replaced("before 614400", "before 6144x0")},
        {"a short checksum", replaced("0123456789abcdef", "0123456789abcde")},
        {"a line missing", replaced("written ", "writ ")},
        {"a line more", whole + "more\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(KeptCopyRecord::Decode(c.bytes).has_value()) << c.what;
}

} // namespace
} // namespace vellomy
