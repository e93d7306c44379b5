#pragma once
// A picture's own tags in the document file: its four sizes, the pixels of its source image
// (3 bytes a pixel) and, when some are not opaque, their alpha (1 byte a pixel). The blocks take
// their lengths from the source size read before them.
#include <wx/image.h>

#include <string>

namespace vellomy
{

class TagReader;
class TagWriter;

/// Writes a picture's own tags, and reads them aside from the picture.
class ImageStorage
{
public:
    struct Sizes
    {
        int scaledWidth = 0;
        int scaledHeight = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
    };

    /// Writes the sizes and the blocks of `source`, which has no pixels when it is not IsOk().
    static void Write(TagWriter& out, const Sizes& sizes, const wxImage& source);

    /// Reading starts from the sizes the picture has; a block may hold `allowance` pixels.
    ImageStorage(const Sizes& sizes, long long allowance);

    /// Reads the value of `tag` when it is one of the picture's own; true for every other tag.
    /// False when a size is not a number or out of bounds, a pixel block is cut short or too
    /// large, or an alpha block is cut short or does not follow pixels of the source size.
    bool ReadTag(TagReader& in, const std::string& tag);
    /// Passes over the value of `tag` as ReadTag reads it, keeping the sizes and no pixels.
    bool SkipTag(TagReader& in, const std::string& tag);
    /// Whether the pixels read have the source size.
    bool HasSourceSize() const;

    const Sizes& GetSizes() const { return m_sizes; }
    /// Whether an alpha block was read.
    bool HasReadAlpha() const { return m_alphaRead; }
    /// The pixels read, which leave the reading; not IsOk() when none came.
    wxImage TakePixels();

private:
    /// Reads the value of a size tag; true for every other tag, whose value it leaves.
    bool ReadSize(TagReader& in, const std::string& tag);
    /// Reads the pixel block after "<imagedata>" (source size, 3 bytes a pixel).
    bool ReadPixels(TagReader& in);
    /// Reads the alpha block after "<alphadata>" into the pixels read before it.
    bool ReadAlpha(TagReader& in);

    Sizes m_sizes;
    long long m_allowance;
    wxImage m_pixels;
    bool m_alphaRead = false;
};

} // namespace vellomy
