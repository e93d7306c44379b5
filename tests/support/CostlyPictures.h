#pragma once
// Pictures whose few bytes hold all they claim and still cost a decoder seconds to minutes: a PNG
// of compressed text chunks, a progressive JPEG of every scan its coefficients allow, one that
// repeats a scan, and arithmetic-coded JPEGs without any image data, which the decoder makes a
// picture of out of nothing.
#include "PicturesThatClaimMore.h"

#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstdint>
#include <string>

namespace vellomy::test
{

/// A PNG's chunk: its length, type, data and checksum.
inline std::string PngChunk(const std::string& type, const std::string& data)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char byte : type + data)
    {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return BigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian32(~crc);
}

/// `bytes` as a zlib stream, as PNG compresses its image data and its text.
inline std::string Zlib(const std::string& bytes)
{
    wxMemoryOutputStream out;
    {
        wxZlibOutputStream zlib(out, 9, wxZLIB_ZLIB);
        zlib.Write(bytes.data(), bytes.size());
    }
    std::string compressed(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(&compressed[0], compressed.size());
    return compressed;
}

/// A PNG of one grey pixel with `chunks` text chunks before its image data, each about 8 KB
/// that inflate to nearly 8 MB (the most the decoder inflates of one): zTXt, or iTXt with its
/// text compressed.
inline std::string PngOfCompressedText(int chunks, bool international = false)
{
    const std::string text = Zlib(std::string(7900000, ' '));
    const std::string data = international ? std::string("Comment\0\1\0\0\0", 12) + text
                                           : std::string("Comment\0\0", 9) + text;
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += PngChunk("IHDR", BigEndian32(1) + BigEndian32(1) + std::string("\x08\0\0\0\0", 5));
    for (int i = 0; i < chunks; ++i)
        png += PngChunk(international ? "iTXt" : "zTXt", data);
    png += PngChunk("IDAT", Zlib(std::string("\0\x80", 2)));
    return png + PngChunk("IEND", "");
}

/// Writes the entropy-coded data of a JPEG scan: bits from the most significant, a 0xFF byte
/// followed by a 0x00, the last byte filled with ones.
class JpegBits
{
public:
    void Put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i)
        {
            m_byte = static_cast<std::uint8_t>((m_byte << 1) | ((bits >> i) & 1));
            if (++m_filled == 8)
                Flush();
        }
    }
    /// An end-of-bands run of `blocks` (1 to 32767) in the Huffman table of EOB runs below.
    void PutEndOfBands(std::uint32_t blocks)
    {
        int log = 0;
        while ((blocks >> (log + 1)) != 0)
            ++log;
        Put(static_cast<std::uint32_t>(log), 4);
        Put(blocks - (1u << log), log);
    }
    std::string Take()
    {
        while (m_filled != 0)
            Put(1, 1);
        return std::move(m_bytes);
    }

private:
    void Flush()
    {
        m_bytes += static_cast<char>(m_byte);
        if (m_byte == 0xFF)
            m_bytes += '\0';
        m_byte = 0;
        m_filled = 0;
    }

    std::string m_bytes;
    std::uint8_t m_byte = 0;
    int m_filled = 0;
};

/// A JPEG marker segment: the marker, its length and its data.
inline std::string JpegSegment(unsigned char marker, const std::string& data)
{
    const size_t length = data.size() + 2;
    return std::string{'\xff', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length)} +
           data;
}

/// The start of a grey JPEG of `width` x `height` whose frame is of `marker` (0xC2 progressive,
/// 0xC9 and 0xCA arithmetic-coded), with a quantization table of ones and, for Huffman coding,
/// a DC table of the one difference 0 and an AC table of end-of-band runs (EOB0 to EOB14).
inline std::string JpegHead(unsigned char marker, int width, int height)
{
    std::string head("\xff\xd8", 2);
    head += JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\1'));
    head +=
        JpegSegment(marker, std::string{'\x08', static_cast<char>(height >> 8),
                                        static_cast<char>(height), static_cast<char>(width >> 8),
                                        static_cast<char>(width), '\1', '\1', '\x11', '\0'});
    if (marker != 0xC2)
        return head;
    std::string dc(1, '\0');
    dc += std::string{'\1'} + std::string(15, '\0') + std::string(1, '\0');
    std::string ac(1, '\x10');
    ac += std::string(3, '\0') + std::string{'\x0f'} + std::string(12, '\0');
    for (int run = 0; run <= 14; ++run)
        ac += static_cast<char>(run << 4);
    return head + JpegSegment(0xC4, dc) + JpegSegment(0xC4, ac);
}

/// A scan of the one component over coefficients `first` to `last`, with successive
/// approximation `high` and `low`, followed by `data`.
inline std::string JpegScan(int first, int last, int high, int low, const std::string& data)
{
    return JpegSegment(0xDA,
                       std::string{'\1', '\1', '\0', static_cast<char>(first),
                                   static_cast<char>(last), static_cast<char>((high << 4) | low)}) +
           data;
}

/// The image data of a progressive scan in which every block of a picture of `blocks` has no
/// coefficient: one bit a block for the DC scan, runs of end-of-band for an AC one.
inline std::string EmptyBands(long blocks, bool dc)
{
    JpegBits bits;
    for (long left = blocks; left > 0;)
    {
        const long run = dc ? 1 : std::min(left, 32767L);
        if (dc)
            bits.Put(0, 1);
        else
            bits.PutEndOfBands(static_cast<std::uint32_t>(run));
        left -= run;
    }
    return bits.Take();
}

inline long JpegBlocks(int width, int height)
{
    return static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
}

/// The number of scans of JpegOfEveryScan.
inline constexpr int EveryScan = 1 + 63 * 14;

/// A valid progressive grey JPEG of one colour with the first `scans` of every scan its
/// coefficients allow: the DC scan, then for each of the 63 AC coefficients a first scan of its
/// top bit and thirteen more, one for each bit below.
inline std::string JpegOfEveryScan(int width, int height, int scans = EveryScan)
{
    const long blocks = JpegBlocks(width, height);
    std::string jpeg =
        JpegHead(0xC2, width, height) + JpegScan(0, 0, 0, 0, EmptyBands(blocks, true));
    const std::string bands = EmptyBands(blocks, false);
    int made = 1;
    for (int k = 1; k <= 63; ++k)
    {
        // The first scan of the coefficient (its bits from 13 up), then one scan a bit below.
        for (int bit = 13; bit >= 0 && made < scans; --bit, ++made)
            jpeg += bit == 13 ? JpegScan(k, k, 0, 13, bands) : JpegScan(k, k, bit + 1, bit, bands);
    }
    return jpeg + "\xff\xd9";
}

/// A progressive grey JPEG whose first AC scan stands again and again up to about `size` bytes,
/// as the decoder takes it.
inline std::string JpegOfRepeatedScans(int width, int height, size_t size)
{
    const long blocks = JpegBlocks(width, height);
    std::string jpeg =
        JpegHead(0xC2, width, height) + JpegScan(0, 0, 0, 0, EmptyBands(blocks, true));
    const std::string scan = JpegScan(1, 63, 0, 0, EmptyBands(blocks, false));
    while (jpeg.size() + scan.size() + 2 <= size)
        jpeg += scan;
    return jpeg + "\xff\xd9";
}

/// An arithmetic-coded grey JPEG of `width` x `height` with `scans` scans and no image data at
/// all: sequential for one scan (96 bytes), progressive for more, each a first scan of all
/// coefficients but the DC one.
inline std::string ArithmeticJpegWithoutData(int width, int height, int scans)
{
    std::string jpeg = JpegHead(scans == 1 ? 0xC9 : 0xCA, width, height);
    if (scans == 1)
        return jpeg + JpegScan(0, 63, 0, 0, "") + "\xff\xd9";
    jpeg += JpegScan(0, 0, 0, 0, "");
    for (int i = 1; i < scans; ++i)
        jpeg += JpegScan(1, 63, 0, 0, "");
    return jpeg + "\xff\xd9";
}

} // namespace vellomy::test
