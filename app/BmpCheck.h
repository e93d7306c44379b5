#pragma once
// The toolkit's BMP reader trusts what a file says: its header sizes, its palette and the runs of
// compressed pixel data. A malformed file makes it assert or write past its picture. So a BMP is
// checked whole, header and pixel data, before the toolkit sees it.
#include <wx/gdicmn.h>

#include <optional>
#include <string>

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
    /// and pixel data that lie within the file, and runs that stay within the picture. Nothing
    /// for anything else.
    static std::optional<wxSize> SizeOf(const std::string& bytes);
};

} // namespace vellomy
