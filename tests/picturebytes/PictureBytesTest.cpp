// Picture bytes reach a decoder only once they hold what they claim, and nothing that no real
// picture holds: a picture whose chunks, segments or image data claim more than its bytes hold,
// and one of the shapes that kept a decoder busy for seconds with all its bytes there, is
// refused before any decoder reads it, and whole pictures of every kind still decode.
#include "picturebytes/PictureBytes.h"
#include "picturebytes/JpegSegments.h"
#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureDecoding.h"
#include "picturebytes/PngChunks.h"

#include "support/CostlyPictures.h"
#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/PicturesThatClaimMore.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace vellomy
{
namespace
{

std::string Fixture(const std::string& name)
{
    return test::FileBytes(test::TestDataDir() + "/richtext/" + name);
}

/// The fixture PNG of 2 x 2 pixels with a header that claims `width` x `height`, its checksum
/// made anew so that the decoder takes it.
std::string PngClaiming(std::uint32_t width, std::uint32_t height)
{
    const std::string png = Fixture("two-by-two.png");
    return png.substr(0, 8) +
           test::PngChunk("IHDR", test::BigEndian32(width) + test::BigEndian32(height) +
                                      png.substr(24, 5)) +
           png.substr(33);
}

/// A PNG of 2 x 2 pixels with a zTXt chunk of about `bytes` of compressed text that inflates to
/// about as much (bytes that do not compress).
std::string PngWithCompressedText(size_t bytes)
{
    std::string text;
    std::srand(7);
    while (text.size() < bytes)
        text += static_cast<char>(std::rand() % 256);
    const std::string png = Fixture("two-by-two.png");
    return png.substr(0, 33) +
           test::PngChunk("zTXt", std::string("Comment\0\0", 9) + test::Zlib(text)) +
           png.substr(33);
}

/// What became of the bytes given to the program's decoding, waited for; the picture in `image`.
PictureDecode::State Decoded(const std::string& bytes, wxImage* image = nullptr)
{
    const std::shared_ptr<PictureDecode> decode = PictureDecoding::Shared().Start(bytes);
    while (!decode->Wait(std::chrono::seconds(1)))
        continue;
    if (image)
        *image = decode->GetPicture();
    return decode->GetState();
}

struct Case
{
    const char* what;
    std::string bytes;
};

void ExpectRefusedBeforeDecoding(const Case& c)
{
    SCOPED_TRACE(c.what);
    const PictureBytes bytes(c.bytes);
    EXPECT_TRUE(bytes.AnnouncedSize()) << "a header that reads as a picture";
    EXPECT_FALSE(bytes.WholeSize());
    test::DecoderWatch watch;
    EXPECT_EQ(Decoded(c.bytes), PictureDecode::State::Unreadable);
    EXPECT_FALSE(watch.Saw(c.bytes));
}

TEST(PictureBytesTest, BytesThatDoNotHoldWhatTheyClaimNeverReachTheDecoder)
{
    const std::string png = Fixture("two-by-two.png");
    const std::string jpeg = test::EncodedPicture(wxImage(12, 7), wxBITMAP_TYPE_JPEG);
    const Case cases[] = {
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
    for (const Case& c : cases)
        ExpectRefusedBeforeDecoding(c);
}

// Each held all it claimed and kept the decoder busy for seconds to minutes. They are kept
// under tests/data/fuzz/picture as the generators make them.
TEST(PictureBytesTest, WhatNoRealPictureHoldsNeverReachesTheDecoder)
{
    const struct
    {
        const char* kept;
        std::string made;
    } issued[] = {
        {"slow-png-20-ztxt-chunks-of-8-kb-in-1x1.png.gz", test::PngOfCompressedText(20)},
        {"slow-png-20-compressed-itxt-chunks-of-8-kb-in-1x1.png.gz",
         test::PngOfCompressedText(20, true)},
        {"slow-jpeg-883-progressive-scans-of-2048x2048.jpg.gz", test::JpegOfEveryScan(2048, 2048)},
        {"slow-jpeg-883-progressive-scans-of-4096x4096.jpg.gz", test::JpegOfEveryScan(4096, 4096)},
        {"slow-jpeg-scan-repeated-for-1-mb-of-4096x4096.jpg.gz",
         test::JpegOfRepeatedScans(4096, 4096, 1 << 20)},
        {"slow-jpeg-arithmetic-4096x4096-without-data-in-96-bytes.jpg",
         test::ArithmeticJpegWithoutData(4096, 4096, 1)},
        {"slow-jpeg-arithmetic-4096x4096-100-scans-without-data.jpg",
         test::ArithmeticJpegWithoutData(4096, 4096, 100)},
        {"slow-jpeg-arithmetic-4096x4096-1000-scans-without-data.jpg.gz",
         test::ArithmeticJpegWithoutData(4096, 4096, 1000)},
    };
    for (const auto& c : issued)
    {
        EXPECT_EQ(test::UnzippedFileBytes(test::TestDataDir() + "/fuzz/picture/" + c.kept), c.made)
            << c.kept;
        ExpectRefusedBeforeDecoding({c.kept, c.made});
    }
    ExpectRefusedBeforeDecoding(
        {"a compressed text chunk past the most", PngWithCompressedText(70 * 1024)});
    ExpectRefusedBeforeDecoding({"a JPEG of a scan more than the most",
                                 test::JpegOfEveryScan(64, 64, JpegSegments::MostScans + 1)});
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
        {"a BMP", test::EncodedPicture(wxImage(5, 3), wxBITMAP_TYPE_BMP), wxSize(5, 3)},
        // image data of one bit a pixel, as tightly packed as the compression allows
        {"a PNG of one bit a pixel, interlaced", Fixture("one-bit-interlaced-4096x64.png"),
         wxSize(4096, 64)},
        {"a PNG of compressed text within the most", PngWithCompressedText(60 * 1024),
         wxSize(2, 2)},
        {"a progressive JPEG with restart markers", Fixture("progressive-with-restarts-40x24.jpg"),
         wxSize(40, 24)},
        {"a progressive JPEG of the most scans",
         test::JpegOfEveryScan(64, 64, JpegSegments::MostScans), wxSize(64, 64)},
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
        ASSERT_EQ(Decoded(c.bytes, &image), PictureDecode::State::Decoded);
        EXPECT_EQ(image.GetSize(), c.size);
        EXPECT_TRUE(watch.Saw(c.bytes));
    }
}

} // namespace
} // namespace vellomy
