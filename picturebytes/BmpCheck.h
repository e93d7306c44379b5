#pragma once
// The toolkit's BMP reader trusts what a file says: its header sizes, its palette and the runs of
// compressed pixel data. A malformed file makes it assert, write past its picture or read past
// its palette, and a few runs make it build a picture of millions of pixels it has to make up.
// So a BMP is checked whole, header and pixel data, before the toolkit sees it.
#include <wx/gdicmn.h>

#include <optional>
#include <string_view>

namespace vellomy
{

/// Checks a BMP file's structure before it is decoded.
class BmpCheck
{
public:
    BmpCheck() = delete;

    /// The picture's width and height when `bytes` are a whole, well-formed BMP file of a kind
    /// the program takes: a header of 12, 40, 52, 56, 108 or 124 bytes, one plane, 1, 4, 8, 16, 24
    /// or 32 bits a pixel, uncompressed, run-length (8 or 4 bits) or bit-field pixels, a palette
    /// and pixel data that lie within the file, runs that stay within the picture and are enough
    /// to describe every pixel of it, and pixels of 1, 4 or 8 bits that stay within the palette.
    /// Nothing for anything else.
    static std::optional<wxSize> SizeOf(std::string_view bytes);
};

} // namespace vellomy
