#pragma once
// Picture bytes from outside (a file, a download, the clipboard, a stored text box) reach the
// toolkit's decoder only once they hold every part they claim, and nothing that no real picture
// holds: the decoder trusts what a file says, and a few bytes that claim far more would have it
// read past their end for seconds, or build a whole picture out of nothing.
#include <wx/image.h>

#include <optional>
#include <string_view>

namespace vellomy
{

/// Encoded picture bytes (PNG, JPEG or BMP), told by their contents and checked whole before
/// they are decoded. It only looks at the bytes, which must outlive it.
class PictureBytes
{
public:
    explicit PictureBytes(std::string_view bytes);
    PictureBytes(const unsigned char* data, size_t size);

    /// PNG, JPEG or BMP by the leading bytes; wxBITMAP_TYPE_INVALID for anything else.
    wxBitmapType Type() const { return m_type; }
    /// The width and height the header announces; nothing when the header is cut short,
    /// malformed, or announces a side of 0. A BMP file is read whole for it.
    std::optional<wxSize> AnnouncedSize() const;
    /// The announced size when the bytes hold every part they claim, as the decoder reads them,
    /// and nothing that no real picture holds (PngChunks, JpegSegments, BmpCheck); nothing
    /// otherwise. Only such bytes are given to a decoder (PictureDecoding).
    std::optional<wxSize> WholeSize() const;

private:
    using SizeReader = std::optional<wxSize> (*)(std::string_view);
    /// The size `png` or `jpeg` reads, by the type; a BMP is read whole for either.
    std::optional<wxSize> SizeBy(SizeReader png, SizeReader jpeg) const;

    std::string_view m_bytes;
    wxBitmapType m_type;
};

} // namespace vellomy
