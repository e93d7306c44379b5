// BMP files are checked whole before the toolkit decodes them: its reader trusts the headers and
// the runs of compressed pixels, asserting on some files and writing past the picture on others.
#include "picturebytes/BmpCheck.h"
#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureDecoding.h"

#include "support/DecoderWatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vellomy
{
namespace
{

/// The picture the program's decoding makes of the bytes, waited for; not IsOk() for none.
wxImage Decoded(const std::string& bytes)
{
    const std::shared_ptr<PictureDecode> decode = PictureDecoding::Shared().Start(bytes);
    while (!decode->Wait(std::chrono::seconds(1)))
        continue;
    return decode->GetPicture();
}

void Put16(std::string& b, unsigned value)
{
    b += static_cast<char>(value & 0xff);
    b += static_cast<char>((value >> 8) & 0xff);
}

void Put32(std::string& b, std::uint32_t value)
{
    Put16(b, value & 0xffff);
    Put16(b, value >> 16);
}

/// The parts of a BMP file, to be changed one at a time.
struct Bmp
{
    unsigned header = 40;
    int width = 5;
    int height = 3;
    unsigned planes = 1;
    unsigned bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::string palette;
    std::string pixels;
    int offsetChange = 0; // moves the pixel data offset away from where the data starts

    std::string Bytes() const
    {
        std::string info;
        Put32(info, header);
        if (header == 12)
        {
            Put16(info, static_cast<unsigned>(width));
            Put16(info, static_cast<unsigned>(height));
            Put16(info, planes);
            Put16(info, bits);
        }
        else
        {
            Put32(info, static_cast<std::uint32_t>(width));
            Put32(info, static_cast<std::uint32_t>(height));
            Put16(info, planes);
            Put16(info, bits);
            Put32(info, compression);
            Put32(info, static_cast<std::uint32_t>(pixels.size()));
            Put32(info, 2835);
            Put32(info, 2835);
            Put32(info, coloursUsed);
            Put32(info, 0);
            info.resize(header, '\0');
        }
        const std::uint32_t offset = 14 + static_cast<std::uint32_t>(info.size() + palette.size());
        std::string file = "BM";
        Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
        Put32(file, 0);
        Put32(file, offset + offsetChange);
        return file + info + palette + pixels;
    }
};

std::string Grey(int entries, int entryBytes)
{
    std::string palette;
    for (int i = 0; i < entries; ++i)
    {
        palette += std::string(3, static_cast<char>(i * 255 / std::max(1, entries - 1)));
        if (entryBytes == 4)
            palette += '\0';
    }
    return palette;
}

Bmp TrueColour()
{
    Bmp bmp;
    bmp.pixels = std::string(16 * 3, '\x80'); // rows of 15 bytes padded to 16
    return bmp;
}

Bmp RunLength(unsigned bits, std::string runs)
{
    Bmp bmp;
    bmp.bits = bits;
    bmp.compression = bits == 8 ? 1 : 2;
    bmp.palette = Grey(1 << bits, 4);
    bmp.pixels = std::move(runs);
    return bmp;
}

const std::string Row8("\x05\x07\x00\x00", 4); // five pixels of 7, end of row
const std::string Row4("\x05\x12\x00\x00", 4); // five pixels alternating 1 and 2
const std::string End("\x00\x01", 2);          // end of the picture
const std::string Absolute8("\x00\x05\x01\x02\x03\x04\x05\x00\x00\x00", 10); // padded to even

/// Pixels of 1, 4 or 8 bits with a palette of `colours` entries, fewer than the bits could name.
Bmp FewColours(unsigned bits, std::uint32_t colours, std::string pixels,
               std::uint32_t compression = 0)
{
    Bmp bmp;
    bmp.bits = bits;
    bmp.compression = compression;
    bmp.coloursUsed = colours;
    bmp.palette = Grey(static_cast<int>(colours), 4);
    bmp.pixels = std::move(pixels);
    return bmp;
}

// Rows of five 4-bit pixels of 0 and 1 (a sixth and the padding follow them), a row of five
// 1-bit pixels of 0, and runs of 4-bit pixels of 0 and 1: stored, repeated, stored.
const std::string TwoColours4 = std::string("\x01\x10\x1f\xff\x10\x10\x0f\xff\x11\x11\x1f\xff", 12);
const std::string OneColour1("\x07\xff\xff\xff\x07\xff\xff\xff\x07\xff\xff\xff", 12);
const std::string TwoColourRuns4 =
    std::string("\x05\x10\x00\x00\x00\x05\x01\x01\x00\x00\x00\x00\x05\x01\x00\x00", 16) + End;

TEST(BmpCheckTest, WellFormedFilesOfEachKindAreTakenAndDecode)
{
    Bmp topDown = TrueColour();
    topDown.height = -3;
    Bmp core = TrueColour();
    core.header = 12;
    core.bits = 8;
    core.palette = Grey(256, 3);
    core.pixels = std::string(8 * 3, '\x02');
    Bmp fewColours = TrueColour();
    fewColours.bits = 8;
    fewColours.coloursUsed = 16;
    fewColours.palette = Grey(16, 4);
    fewColours.pixels = std::string(8 * 3, '\x03');
    Bmp newestHeader = TrueColour();
    newestHeader.header = 124;
    const Bmp cases[] = {
        TrueColour(),
        topDown,
        core,
        fewColours,
        newestHeader,
        RunLength(8, Row8 + Row8 + Row8 + End),
        RunLength(8, Absolute8 + Row8 + Row8 + End),
        RunLength(4, Row4 + Row4 + Row4 + End),
        // palettes shorter than the bits could name, and pixels within them
        FewColours(4, 2, TwoColours4),
        FewColours(4, 2, TwoColourRuns4, 2),
        FewColours(1, 1, OneColour1),
        FewColours(8, 8, Absolute8 + Row8 + Row8 + End, 1),
    };
    int i = 0;
    for (const Bmp& bmp : cases)
    {
        const std::string bytes = bmp.Bytes();
        EXPECT_EQ(BmpCheck::SizeOf(bytes), std::optional<wxSize>(wxSize(5, 3))) << i;
        EXPECT_EQ(Decoded(bytes).GetSize(), wxSize(5, 3)) << i;
        ++i;
    }
}

TEST(BmpCheckTest, MalformedFilesNeverReachTheToolkit)
{
    auto with = [](Bmp bmp, auto change)
    {
        change(bmp);
        return bmp.Bytes();
    };
    const std::string cases[] = {
        // the 26 bytes that reached the toolkit's assertion dialog
        std::string("BM\xff\x00\x00\x00\x02\x00\x32\x00\x00\xb2\xb2\xb2\x0c\x00\x00\x00\x00\x8f"
                    "\x49\x00\x10\x46\x10\x00",
                    26),
        // runs past the end of a row, which the toolkit writes past the picture
        RunLength(4, std::string("\x05\x12\x00\x80", 4) + Row4 + End).Bytes(),
        RunLength(8, std::string("\x06\x07", 2) + Row8 + Row8 + End).Bytes(),
        RunLength(8, Row8 + Row8 + Row8 + Row8 + End).Bytes(),          // a fourth row of three
        RunLength(8, std::string("\x00\x02\x06\x00", 4) + End).Bytes(), // a jump out of the row
        RunLength(8, Row8 + std::string("\x00\x02\x00\x04", 4) + End).Bytes(), // out of the picture
        RunLength(8, Row8 + Row8).Bytes(),                                     // no end mark
        RunLength(8, std::string("\x00\x09\x01", 3)).Bytes(), // stored values cut short
        // pixel data cut short, or a pixel data offset outside the file or inside the palette
        with(TrueColour(), [](Bmp& b) { b.pixels.resize(40); }),
        with(TrueColour(), [](Bmp& b) { b.offsetChange = 1000; }),
        with(RunLength(8, Row8 + Row8 + Row8 + End), [](Bmp& b) { b.offsetChange = -8; }),
        // headers the program does not take
        with(TrueColour(), [](Bmp& b) { b.planes = 2; }),
        with(TrueColour(), [](Bmp& b) { b.bits = 7; }),
        with(TrueColour(), [](Bmp& b) { b.compression = 4; }),
        with(TrueColour(), [](Bmp& b) { b.header = 64; }),
        with(TrueColour(), [](Bmp& b) { b.width = 0; }),
        with(TrueColour(), [](Bmp& b) { b.height = 0; }),
        with(TrueColour(), [](Bmp& b) { b.coloursUsed = 300; }),
        with(RunLength(8, Row8 + Row8 + Row8 + End), [](Bmp& b) { b.height = -3; }),
        with(RunLength(8, Row8 + Row8 + Row8 + End), [](Bmp& b) { b.coloursUsed = 257; }),
        with(RunLength(8, Row8 + Row8 + Row8 + End), [](Bmp& b) { b.bits = 4; }),
        // runs too few for the picture, which the toolkit makes up, however large
        with(RunLength(8, End), [](Bmp& b) { b.width = 1000; }),
        with(RunLength(4, Row4 + Row4 + std::string(4, '\0') + End),
             [](Bmp& b) { b.height = 1000; }),
        // pixels past a short palette, which the toolkit reads beyond it
        FewColours(4, 2, std::string("\x01\x10\xf0\x00", 4) + TwoColours4.substr(4)).Bytes(),
        FewColours(4, 2, Row4 + Row4 + Row4 + End, 2).Bytes(),
        FewColours(4, 2, std::string("\x00\x05\x01\xa1\x00\x00", 6) + End, 2).Bytes(),
        FewColours(1, 1, std::string("\x08\x00\x00\x00", 4) + OneColour1.substr(4)).Bytes(),
        FewColours(8, 16, std::string(8 * 3, '\x10')).Bytes(),
        FewColours(8, 8, Absolute8 + Row8 + std::string("\x05\x08\x00\x00", 4) + End, 1).Bytes(),
        std::string("BM"),
    };
    int i = 0;
    test::DecoderWatch watch;
    for (const std::string& bytes : cases)
    {
        EXPECT_FALSE(BmpCheck::SizeOf(bytes)) << i;
        EXPECT_FALSE(Decoded(bytes).IsOk()) << i;
        EXPECT_FALSE(watch.Saw(bytes)) << i;
        ++i;
    }
}

} // namespace
} // namespace vellomy
