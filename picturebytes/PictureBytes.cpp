/*
 * Tells an encoded picture's format once, from its leading bytes, when the object is made, then
 * sends each question about its size to the reader of that format. The two public questions differ
 * only in the PNG and JPEG readers they pass to one shared switch; a BMP gets the same check for
 * both, and an unknown type has no size.
 */
#include "picturebytes/PictureBytes.h"

#include "picturebytes/BmpCheck.h"
#include "picturebytes/JpegSegments.h"
#include "picturebytes/PngChunks.h"

namespace vellomy
{

namespace
{

wxBitmapType TypeOf(std::string_view bytes)
{
    // substr stops at the end of the bytes, so input shorter than a signature, even empty, just
    // compares unequal.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return wxBITMAP_TYPE_PNG;
    if (bytes.substr(0, 3) == "\xff\xd8\xff")
        return wxBITMAP_TYPE_JPEG;
    if (bytes.substr(0, 2) == "BM")
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

} // namespace

std::optional<wxSize> PictureBytes::SizeBy(SizeReader png, SizeReader jpeg) const
{
    switch (m_type)
    {
    case wxBITMAP_TYPE_PNG:
        return png(m_bytes);
    case wxBITMAP_TYPE_JPEG:
        return jpeg(m_bytes);
    case wxBITMAP_TYPE_BMP:
        return BmpCheck::SizeOf(m_bytes); // the decoder trusts all of a BMP file
    default:
        return std::nullopt;
    }
}

PictureBytes::PictureBytes(std::string_view bytes) : m_bytes(bytes), m_type(TypeOf(bytes)) {}

PictureBytes::PictureBytes(const unsigned char* data, size_t size)
    : PictureBytes(std::string_view(reinterpret_cast<const char*>(data), size))
{
}

std::optional<wxSize> PictureBytes::AnnouncedSize() const
{
    return SizeBy(PngChunks::HeaderSize, JpegSegments::FrameSize);
}

std::optional<wxSize> PictureBytes::WholeSize() const
{
    return SizeBy(PngChunks::WholeSize, JpegSegments::WholeSize);
}

} // namespace vellomy
