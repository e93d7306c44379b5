#include "picturebytes/BmpCheck.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace vellomy
{

namespace
{

constexpr unsigned FileHeaderBytes = 14;
constexpr unsigned CoreHeaderBytes = 12; // the oldest header: 16-bit sides, 3-byte palette
enum Compression : std::uint32_t
{
    Uncompressed = 0,
    RunLength8 = 1,
    RunLength4 = 2,
    BitFields = 3,
};

std::uint32_t Read32(std::string_view b, size_t at)
{
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

unsigned Read16(std::string_view b, size_t at)
{
    return unsigned(std::uint8_t(b[at])) | (unsigned(std::uint8_t(b[at + 1])) << 8);
}

/// What the headers say.
struct Layout
{
    unsigned header = 0;
    long long width = 0;
    long long height = 0; // negative: stored top row first
    unsigned bits = 0;
    std::uint32_t compression = Uncompressed;
    unsigned long long colours = 0; // palette entries
    unsigned paletteEntryBytes = 4;
    unsigned long long dataOffset = 0;
};

bool ReadLayout(std::string_view b, Layout& layout)
{
    if (b.size() < FileHeaderBytes + CoreHeaderBytes || b[0] != 'B' || b[1] != 'M')
        return false;
    layout.dataOffset = Read32(b, 10);
    layout.header = Read32(b, 14);
    unsigned planes = 0;
    std::uint32_t used = 0;
    if (layout.header == CoreHeaderBytes)
    {
        layout.width = static_cast<std::int16_t>(Read16(b, 18));
        layout.height = static_cast<std::int16_t>(Read16(b, 20));
        planes = Read16(b, 22);
        layout.bits = Read16(b, 24);
        layout.paletteEntryBytes = 3;
        if (layout.height <= 0 || layout.bits == 16 || layout.bits == 32)
            return false;
    }
    else
    {
        const unsigned known[] = {40, 52, 56, 108, 124};
        if (std::find(std::begin(known), std::end(known), layout.header) == std::end(known) ||
            b.size() < FileHeaderBytes + layout.header)
            return false;
        layout.width = static_cast<std::int32_t>(Read32(b, 18));
        layout.height = static_cast<std::int32_t>(Read32(b, 22));
        planes = Read16(b, 26);
        layout.bits = Read16(b, 28);
        layout.compression = Read32(b, 30);
        used = Read32(b, 46);
    }
    const unsigned bits = layout.bits;
    if (planes != 1 || layout.width <= 0 || layout.height == 0 || layout.height == INT32_MIN ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return false;
    switch (layout.compression)
    {
    case Uncompressed:
        break;
    case RunLength8:
    case RunLength4:
        // Runs are stored bottom row first only.
        if (bits != (layout.compression == RunLength8 ? 8u : 4u) || layout.height < 0)
            return false;
        break;
    case BitFields:
        if (bits != 16 && bits != 32)
            return false;
        break;
    default:
        return false;
    }
    if (bits <= 8)
    {
        const unsigned long long most = 1ULL << bits;
        if (used > most)
            return false;
        layout.colours = used ? used : most;
    }
    else if (used > 256)
        return false;
    return true;
}

/// The bytes between the headers and the pixel data must hold the bit masks and the palette.
bool TablesFit(std::string_view b, const Layout& layout)
{
    unsigned long long tables = FileHeaderBytes + layout.header;
    if (layout.compression == BitFields && layout.header == 40)
        tables += 12; // three masks after the header
    tables += layout.colours * layout.paletteEntryBytes;
    return tables <= b.size() && layout.dataOffset >= tables && layout.dataOffset < b.size();
}

/// Whether the palette indices of `count` pixels of `bits` bits (1, 4 or 8) from the byte at
/// `at`, the first in the highest bits, lie within a palette of `colours` entries.
bool IndicesInPalette(std::string_view b, size_t at, unsigned long long count, unsigned bits,
                      unsigned long long colours)
{
    if (colours >= (1ULL << bits))
        return true;
    for (unsigned long long i = 0; i < count; ++i)
    {
        const unsigned long long bit = i * bits;
        const unsigned byte = std::uint8_t(b[at + static_cast<size_t>(bit / 8)]);
        if (((byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1)) >= colours)
            return false;
    }
    return true;
}

/// Walks run-length pixel data from `at` and answers whether every run stays within a picture
/// of `width` x `height` and the palette of `colours` entries, and the data ends within the file
/// and is long enough to describe every pixel.
bool RunsFit(std::string_view b, size_t at, long long width, long long height, bool fourBits,
             unsigned long long colours)
{
    const size_t start = at;
    const unsigned bits = fourBits ? 4 : 8;
    long long x = 0;
    long long y = 0;
    while (at + 2 <= b.size())
    {
        const unsigned count = std::uint8_t(b[at]);
        const unsigned code = std::uint8_t(b[at + 1]);
        at += 2;
        if (count > 0) // a run of one value (or of two alternating 4-bit values)
        {
            if (y >= height || x + count > width ||
                !IndicesInPalette(b, at - 1, fourBits ? std::min(count, 2u) : 1, bits, colours))
                return false;
            x += count;
            continue;
        }
        switch (code)
        {
        case 0: // end of the row
            x = 0;
            if (++y > height)
                return false;
            break;
        case 1: // end of the picture
            // Two bytes describe a run of 255 pixels at most. The decoder makes up whatever
            // jumps and an early end leave out, however many pixels the header claims.
            return (at - start) * 255ULL >= 2ULL * static_cast<unsigned long long>(width * height);
        case 2: // a jump right and up
        {
            if (at + 2 > b.size())
                return false;
            x += std::uint8_t(b[at]);
            y += std::uint8_t(b[at + 1]);
            at += 2;
            if (x > width || y > height)
                return false;
            break;
        }
        default: // `code` values stored as they are, padded to an even count of bytes
        {
            if (y >= height || x + code > width)
                return false;
            const size_t bytes = fourBits ? (code + 1) / 2 : code;
            if (at + bytes + (bytes % 2) > b.size() ||
                !IndicesInPalette(b, at, code, bits, colours))
                return false;
            at += bytes + (bytes % 2);
            x += code;
            break;
        }
        }
    }
    return false; // the data ended without its end mark
}

/// Whether the pixels of an uncompressed picture, rows of `rowBytes`, lie within its palette:
/// the decoder keeps only the entries the file gives and reads past them for a larger index.
bool RowsInPalette(std::string_view b, const Layout& layout, unsigned long long rowBytes)
{
    if (layout.bits > 8)
        return true;
    const long long rows = std::llabs(layout.height);
    for (long long row = 0; row < rows; ++row)
        if (!IndicesInPalette(b, static_cast<size_t>(layout.dataOffset + row * rowBytes),
                              static_cast<unsigned long long>(layout.width), layout.bits,
                              layout.colours))
            return false;
    return true;
}

} // namespace

std::optional<wxSize> BmpCheck::SizeOf(std::string_view bytes)
{
    Layout layout;
    if (!ReadLayout(bytes, layout) || !TablesFit(bytes, layout))
        return std::nullopt;
    const long long rows = std::llabs(layout.height); // ReadLayout refused INT32_MIN
    if (layout.compression == RunLength8 || layout.compression == RunLength4)
    {
        if (!RunsFit(bytes, static_cast<size_t>(layout.dataOffset), layout.width, rows,
                     layout.compression == RunLength4, layout.colours))
            return std::nullopt;
    }
    else
    {
        // Every row is there, each padded to a multiple of four bytes.
        const unsigned long long rowBytes =
            (static_cast<unsigned long long>(layout.width) * layout.bits + 31) / 32 * 4;
        const unsigned long long available = bytes.size() - layout.dataOffset;
        if (rowBytes == 0 || static_cast<unsigned long long>(rows) > available / rowBytes ||
            !RowsInPalette(bytes, layout, rowBytes))
            return std::nullopt;
    }
    return wxSize(static_cast<int>(layout.width), static_cast<int>(rows));
}

} // namespace vellomy
