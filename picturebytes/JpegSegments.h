#pragma once
// The toolkit's JPEG reader makes up whatever image data a file lacks: a file cut a few bytes
// after its frame header decodes to a grey picture of the size the header claims, at the cost
// of the whole picture (16 million pixels from 627 bytes), and so does an arithmetic-coded file
// with no image data at all (96 bytes). And it passes over the whole picture for every scan,
// however many: 883 valid scans of a picture of 4096 x 4096 in 63 KB took seconds, a scan
// repeated a thousand times minutes. So a JPEG file's segments and image data are walked before
// it is decoded.
#include <wx/gdicmn.h>

#include <optional>
#include <string_view>

namespace vellomy
{

/// A JPEG file's markers, segments and image data as the decoder reads them.
class JpegSegments
{
public:
    JpegSegments() = delete;

    /// The width and height of the frame header that the decoder reads, found the way it finds
    /// markers; nothing when it reads none (image data or an unknown marker comes first) or a
    /// side is 0.
    static std::optional<wxSize> FrameSize(std::string_view bytes);
    /// The frame's size when the bytes hold what they claim: every segment within the bytes, one
    /// frame, no more than MostScans scans, image data, and, where it is Huffman coded, at least
    /// one bit of it for each block of eight by eight pixels of the frame's largest component.
    /// Nothing otherwise.
    static std::optional<wxSize> WholeSize(std::string_view bytes);

    /// The most scans a picture may have. Sequential pictures have one for each component at
    /// most; libjpeg's progressive script writes 10 for a colour picture and 6 for each
    /// component at most (60 for its most components), and encoders that search for the
    /// smallest script choose among 64 scans.
    static constexpr int MostScans = 100;
};

} // namespace vellomy
