#include "picturebytes/JpegSegments.h"

#include "picturebytes/BigEndian.h"

#include <algorithm>

namespace vellomy
{

namespace
{

constexpr unsigned char EndOfImage = 0xD9;
constexpr unsigned char StartOfScan = 0xDA;

std::uint8_t ByteAt(std::string_view bytes, size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]);
}

bool StartsAsJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && ByteAt(bytes, 0) == 0xFF && ByteAt(bytes, 1) == 0xD8 &&
           ByteAt(bytes, 2) == 0xFF;
}

// Finds the next marker from `pos` as the decoder does: bytes before a 0xFF are passed over,
// as are fill bytes (0xFF), and a 0xFF followed by 0x00 is stuffed data, not a marker. Leaves
// `pos` after the marker.
bool NextMarker(std::string_view bytes, size_t& pos, unsigned char& marker)
{
    while (true)
    {
        while (pos < bytes.size() && ByteAt(bytes, pos) != 0xFF)
            ++pos;
        while (pos < bytes.size() && ByteAt(bytes, pos) == 0xFF)
            ++pos;
        if (pos >= bytes.size())
            return false;
        marker = ByteAt(bytes, pos++);
        if (marker != 0x00)
            return true;
    }
}

bool IsFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that the decoder passes over by their length.
bool IsSegment(unsigned char marker)
{
    return marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
           (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

bool IsRestart(unsigned char marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// A marker that the decoder reads there: before the frame header only segments and the frame
// header itself; after it segments and scans. Anything else ends the decoding with an error.
bool IsReadThere(unsigned char marker, bool afterFrame)
{
    if (afterFrame)
        return IsSegment(marker) || marker == StartOfScan;
    return IsFrame(marker) || IsSegment(marker);
}

unsigned long long CeilDiv(unsigned long long value, unsigned long long by)
{
    return (value + by - 1) / by;
}

struct Frame
{
    wxSize size;
    /// Blocks of 8 x 8 samples of the component that has the most.
    unsigned long long largestBlocks = 0;
    bool arithmetic = false;
};

// The frame header's sides, read as far as they go (its `segment` starts at its length).
std::optional<Frame> FrameSides(std::string_view segment)
{
    if (segment.size() < 7)
        return std::nullopt;
    const int height = static_cast<int>(BigEndian(segment, 3, 2));
    const int width = static_cast<int>(BigEndian(segment, 5, 2));
    if (width == 0 || height == 0)
        return std::nullopt;
    return Frame{wxSize(width, height)};
}

// The whole frame header: its sides and each component's sampling, as many as it says.
std::optional<Frame> WholeFrame(std::string_view segment, unsigned char marker)
{
    std::optional<Frame> frame = FrameSides(segment);
    if (!frame || segment.size() < 8)
        return std::nullopt;
    const size_t components = ByteAt(segment, 7);
    if (components == 0 || segment.size() < 8 + 3 * components)
        return std::nullopt;
    int widest = 0;
    int tallest = 0;
    for (size_t i = 0; i < components; ++i)
    {
        const int horizontal = ByteAt(segment, 9 + 3 * i) >> 4;
        const int vertical = ByteAt(segment, 9 + 3 * i) & 0x0F;
        if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4)
            return std::nullopt; // the decoder refuses such sampling
        widest = std::max(widest, horizontal);
        tallest = std::max(tallest, vertical);
    }
    for (size_t i = 0; i < components; ++i)
    {
        const unsigned long long horizontal = ByteAt(segment, 9 + 3 * i) >> 4;
        const unsigned long long vertical = ByteAt(segment, 9 + 3 * i) & 0x0F;
        const unsigned long long blocks = CeilDiv(CeilDiv(frame->size.x * horizontal, widest), 8) *
                                          CeilDiv(CeilDiv(frame->size.y * vertical, tallest), 8);
        frame->largestBlocks = std::max(frame->largestBlocks, blocks);
    }
    frame->arithmetic = marker >= 0xC9;
    return frame;
}

// Passes over a scan's image data from `pos`, as the decoder reads it, up to the next marker
// that is not a restart; leaves `pos` at that marker's first 0xFF, or at the end. The bytes of
// data it holds.
unsigned long long PassScanData(std::string_view bytes, size_t& pos)
{
    unsigned long long data = 0;
    while (pos < bytes.size())
    {
        if (ByteAt(bytes, pos) != 0xFF)
        {
            ++pos;
            ++data;
            continue;
        }
        size_t next = pos + 1;
        while (next < bytes.size() && ByteAt(bytes, next) == 0xFF)
            ++next;
        if (next == bytes.size() ||
            (ByteAt(bytes, next) != 0x00 && !IsRestart(ByteAt(bytes, next))))
            break;
        data += ByteAt(bytes, next) == 0x00 ? 1 : 0; // a stuffed 0xFF, or a restart
        pos = next + 1;
    }
    return data;
}

// Walks the markers from the start of the image as the decoder does: up to the frame header,
// or with `whole` on to the end of the image, each segment within the bytes.
std::optional<Frame> Walk(std::string_view bytes, bool whole)
{
    if (!StartsAsJpeg(bytes))
        return std::nullopt;
    size_t pos = 2;
    unsigned char marker = 0;
    std::optional<Frame> frame;
    unsigned long long scanData = 0;
    int scans = 0;
    while (NextMarker(bytes, pos, marker))
    {
        if (marker == 0x01 || IsRestart(marker))
            continue; // markers without a length
        if (marker == EndOfImage && frame)
            break;
        if (!IsReadThere(marker, frame.has_value()) || bytes.size() - pos < 2)
            return std::nullopt;
        const size_t length = BigEndian(bytes, pos, 2);
        if (length < 2 || (whole && length > bytes.size() - pos))
            return std::nullopt;
        if (IsFrame(marker))
        {
            const std::string_view segment = bytes.substr(pos, length);
            frame = whole ? WholeFrame(segment, marker) : FrameSides(bytes.substr(pos));
            if (!frame || !whole)
                return frame;
        }
        pos += length;
        if (marker == StartOfScan)
        {
            if (++scans > JpegSegments::MostScans)
                return std::nullopt;
            scanData += PassScanData(bytes, pos);
        }
    }
    // The decoder makes a picture of no image data at all, whatever its coding.
    if (!frame || scanData == 0)
        return std::nullopt;
    // Every block's first coefficient takes a Huffman code of a bit at least; the decoder fills
    // in what is missing. Arithmetic coding can take less, so it is not judged by its length.
    if (!frame->arithmetic && scanData < CeilDiv(frame->largestBlocks, 8))
        return std::nullopt;
    return frame;
}

} // namespace

std::optional<wxSize> JpegSegments::FrameSize(std::string_view bytes)
{
    const std::optional<Frame> frame = Walk(bytes, false);
    return frame ? std::optional<wxSize>(frame->size) : std::nullopt;
}

std::optional<wxSize> JpegSegments::WholeSize(std::string_view bytes)
{
    const std::optional<Frame> frame = Walk(bytes, true);
    return frame ? std::optional<wxSize>(frame->size) : std::nullopt;
}

} // namespace vellomy
