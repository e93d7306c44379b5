// Picture bytes reach the toolkit's decoder only once they hold what they claim: a picture of a
// text box whose chunks, segments or image data claim more than its bytes hold is refused
// before any decoder reads it, and whole pictures of every kind still decode.
#include "richtext/PictureBytes.h"
#include "richtext/wxRichTextImageBlock.h"

#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/PicturesThatClaimMore.h"
#include "support/TestData.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace vellomy;

namespace
{

std::string Fixture(const std::string& name)
{
    return test::FileBytes(test::TestDataDir() + "/richtext/" + name);
}

std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : bytes)
    {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

/// The fixture PNG of 2 x 2 pixels with a header that claims `width` x `height`, its checksum
/// made anew so that the decoder takes it.
std::string PngClaiming(std::uint32_t width, std::uint32_t height)
{
    std::string png = Fixture("two-by-two.png");
    png.replace(16, 8, test::BigEndian32(width) + test::BigEndian32(height));
    png.replace(29, 4, test::BigEndian32(Crc32(png.substr(12, 17))));
    return png;
}

bool LoadsInATextBox(const std::string& bytes, wxImage& image)
{
    wxRichTextImageBlock block;
    block.SetBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    block.SetImageType(wxRichTextImageBlock::TypePng);
    return block.Load(image);
}

TEST(PictureBytesTest, BytesThatDoNotHoldWhatTheyClaimNeverReachTheDecoder)
{
    const std::string png = Fixture("two-by-two.png");
    const std::string jpeg = test::EncodedPicture(wxImage(12, 7), wxBITMAP_TYPE_JPEG);
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        // 44 bytes that kept the decoder reading past their end for seconds
        {"a chunk after the header that claims 1.9 GB", test::PngClaimingGigabytes()},
        {"a chunk that claims more than the bytes after it",
         png.substr(0, 33) + test::BigEndian32(40) + "IDAT" + png.substr(41)},
        {"no end chunk", png.substr(0, png.size() - 12)},
        // for which the decoder set aside hundreds of megabytes
        {"image data that cannot hold the rows the header claims", PngClaiming(4000, 4000)},
        // which the decoder made a grey picture of, at the cost of decoding all of it
        {"a JPEG frame of 4096 x 4096 with the image data of 16 x 16",
         test::JpegClaiming(4096, 4096)},
        {"a JPEG segment that claims more than the bytes after it",
         jpeg.substr(0, jpeg.size() - 2) + "\xff\xfe\x7f\xff" + "comment"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const PictureBytes bytes(c.bytes);
        EXPECT_TRUE(bytes.AnnouncedSize()) << "a header that reads as a picture";
        EXPECT_FALSE(bytes.WholeSize());
        test::DecoderWatch watch;
        wxImage image;
        EXPECT_FALSE(LoadsInATextBox(c.bytes, image));
        EXPECT_FALSE(watch.Saw(c.bytes));
    }
}

TEST(PictureBytesTest, WholePicturesOfEveryKindAreDecoded)
{
    const struct
    {
        const char* what;
        std::string bytes;
        wxSize size;
    } cases[] = {
        {"a PNG", Fixture("two-by-two.png"), wxSize(2, 2)},
        {"a JPEG", test::EncodedPicture(wxImage(12, 7), wxBITMAP_TYPE_JPEG), wxSize(12, 7)},
        // image data of one bit a pixel, as tightly packed as the compression allows
        {"a PNG of one bit a pixel, interlaced", Fixture("one-bit-interlaced-4096x64.png"),
         wxSize(4096, 64)},
        {"a progressive JPEG with restart markers", Fixture("progressive-with-restarts-40x24.jpg"),
         wxSize(40, 24)},
        // arithmetic coding takes less than a bit for a block of one colour
        {"an arithmetic-coded JPEG of one colour", Fixture("arithmetic-coded-512x512.jpg"),
         wxSize(512, 512)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureBytes(c.bytes).WholeSize(), std::optional<wxSize>(c.size));
        test::DecoderWatch watch;
        wxImage image;
        ASSERT_TRUE(LoadsInATextBox(c.bytes, image));
        EXPECT_EQ(image.GetSize(), c.size);
        EXPECT_TRUE(watch.Saw(c.bytes));
    }
}

} // namespace
