/*
 * Checks the design file format, a plain run of four-byte values with one for each of the 900
 * boxes, row by row. Encoding and decoding are tested on bytes in memory first, then saving and
 * loading on real paths. Decoding changes a vector the caller has already filled, so the tests set
 * boxes beforehand to see which ones the file reaches and which keep their state.
 */
#include "wordsearch/WordSearchDesignFile.h"
#include "TempFile.h"

#include <gtest/gtest.h>

#include "support/TestData.h"
#include <filesystem>

namespace vellomy
{
namespace
{

/// WordSearchDesignFile::Save at `path`, over what stands there as a user agreed to replace it.
bool SaveOver(const wxString& path, const std::vector<bool>& boxes, wxString& why)
{
    const FilePath file = FilePath::FromText(path);
    FileStamp::Change conflict = FileStamp::Change::None;
    // `conflict` is dropped here; the tests look at the result and at `why`.
    return WordSearchDesignFile::Save(file, ExpectedFile::Shown(file), boxes, why, conflict);
}

// Builds the expected bytes by shifting, lowest byte first, so they don't depend on the machine: 1
// gives 01 00 00 00.
std::string Values(std::initializer_list<uint32_t> values)
{
    std::string bytes;
    for (uint32_t v : values)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
    return bytes;
}

TEST(WordSearchDesignFile, WritesOneLittleEndianFlagPerBox)
{
    // 900 boxes of four bytes each make 3600 bytes.
    std::vector<bool> boxes(900, false);
    EXPECT_EQ(WordSearchDesignFile::Encode(boxes), std::string(3600, '\0'));

    boxes[0] = true;
    EXPECT_EQ(WordSearchDesignFile::Encode(boxes), Values({1}) + std::string(3596, '\0'));

    boxes.assign(900, false);
    // Row 2, column 5 is box 65, whose value starts at byte 4 x 65 = 260. The last box, 899,
    // starts at 3596.
    boxes[2 * 30 + 5] = true;
    boxes[899] = true;
    const std::string bytes = WordSearchDesignFile::Encode(boxes);
    ASSERT_EQ(bytes.size(), 3600u);
    EXPECT_EQ(bytes.substr(260, 4), Values({1}));
    EXPECT_EQ(bytes.substr(3596, 4), Values({1}));
    // Each filled box has a single nonzero byte, so two filled boxes leave all the others zero.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 3600 - 2);
}

TEST(WordSearchDesignFile, ReadingSetsOnlyTheBoxesTheFileHolds)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t changed; // boxes 0 .. changed-1 are set from the file
    };
    std::string hundredFilled;
    for (int k = 0; k < 100; ++k)
        hundredFilled += Values({1});
    std::string longFile = WordSearchDesignFile::Encode(std::vector<bool>(900, true));
    // Adds 100 empty values past the last box; they must be ignored and not written beyond the
    // vector.
    longFile += std::string(400, '\0');
    const Case cases[] = {
        {"400 bytes", hundredFilled, 100},
        {"4000 bytes", longFile, 900},
        {"a last incomplete value", hundredFilled + "\x01\x00\x00", 100},
        {"empty", std::string(), 0},
    };
    for (const Case& c : cases)
    {
        std::vector<bool> boxes(900, false);
        // Boxes 100 and 899 are filled beforehand. Box 100 is the first one that a file of 100
        // values does not reach, so it shows an overrun by one.
        boxes[899] = true;
        boxes[100] = true;
        WordSearchDesignFile::Decode(c.bytes, boxes);
        for (size_t k = 0; k < 900; ++k)
        {
            const bool expected = k < c.changed || k == 899 || k == 100;
            ASSERT_EQ(boxes[k], expected) << c.what << " box " << k;
        }
    }
}

TEST(WordSearchDesignFile, AnyNonzeroValueIsFilled)
{
    std::vector<bool> boxes(900, true);
    // The third value has only its highest byte set, so the whole value counts and not just its
    // first byte. Five values end at box 4, and box 5 keeps its state.
    WordSearchDesignFile::Decode(Values({2, 0, 0x01000000, 0xFFFFFFFF, 0}), boxes);
    EXPECT_TRUE(boxes[0]);
    EXPECT_FALSE(boxes[1]);
    EXPECT_TRUE(boxes[2]);
    EXPECT_TRUE(boxes[3]);
    EXPECT_FALSE(boxes[4]);
    EXPECT_TRUE(boxes[5]);
}

TEST(WordSearchDesignFile, SavedShapeLoadsBack)
{
    std::vector<bool> shape(900, false);
    for (int k = 0; k < 900; k += 7)
        shape[k] = true;
    // The file already exists, so this save replaces one.
    test::TempFile file;
    wxString why;
    ASSERT_TRUE(SaveOver(file.Path(), shape, why));
    EXPECT_EQ(file.Contents(), WordSearchDesignFile::Encode(shape));

    std::vector<bool> loaded(900, false);
    ASSERT_TRUE(WordSearchDesignFile::Load(FilePath::FromText(file.Path()), loaded));
    EXPECT_EQ(loaded, shape);
}

TEST(WordSearchDesignFile, SavingThroughASymbolicLinkWritesTheShapeItLeadsTo)
{
    test::TempFile file;
    // The link stands beside the file and leads to it.
    const std::filesystem::path link = std::string(file.Path().fn_str()) + ".link";
    std::filesystem::create_symlink(std::string(file.Path().fn_str()), link);
    const std::vector<bool> shape(900, true);
    wxString why;
    ASSERT_TRUE(SaveOver(wxString(link.c_str()), shape, why));
    // The link must still be a link: the save writes to its target and does not put a new file in
    // the link's place.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(file.Contents(), WordSearchDesignFile::Encode(shape));
    // `TempFile` deletes only its own path, so the link is removed here.
    std::filesystem::remove(link);
}

TEST(WordSearchDesignFile, TheFixtureHasTheTopLeftBoxOnly)
{
    // Starting with all boxes filled, the file has to clear 899 of them.
    std::vector<bool> boxes(900, true);
    ASSERT_TRUE(WordSearchDesignFile::Load(
        FilePath::FromText(vellomy::test::TestDataDir() + "/wordsearch/topleft.wsdesign"), boxes));
    EXPECT_TRUE(boxes[0]);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), true), 1);
}

TEST(WordSearchDesignFile, AMissingFileChangesNothing)
{
    std::vector<bool> boxes(900, false);
    boxes[3] = true;
    const std::vector<bool> before = boxes;
    EXPECT_FALSE(WordSearchDesignFile::Load(
        FilePath::FromText("/nonexistent/folder/shape.wsdesign"), boxes));
    EXPECT_EQ(boxes, before);
    wxString why;
    EXPECT_FALSE(SaveOver("/nonexistent/folder/shape.wsdesign", boxes, why));
    // The design page puts these same words into its message when a save fails.
    EXPECT_EQ(why, "the folder no longer exists");
}

} // namespace
} // namespace vellomy
