#include "app/DownloadedPicture.h"

#include "app/BmpCheck.h"

#include "document/PictureHandlers.h"
#include "richtext/wxRichTextImageBlock.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>

namespace vellomy
{

namespace
{

std::uint32_t BigEndian32(const std::string& b, size_t at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

std::optional<wxSize> SizeOf(long long width, long long height)
{
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff)
        return std::nullopt;
    return wxSize(static_cast<int>(width), static_cast<int>(height));
}

std::optional<wxSize> PngSize(const std::string& b)
{
    // signature, then the first chunk: length, "IHDR", width, height
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return SizeOf(BigEndian32(b, 16), BigEndian32(b, 20));
}

// The frame header that the decoder reads, found the way it finds markers.
std::optional<wxSize> JpegSize(const std::string& b)
{
    const auto* data = reinterpret_cast<const unsigned char*>(b.data());
    int width = 0;
    int height = 0;
    if (wxRichTextImageBlock::DetectType(data, b.size()) != wxBITMAP_TYPE_JPEG ||
        !wxRichTextImageBlock::ReadSize(data, b.size(), width, height))
        return std::nullopt;
    return SizeOf(width, height);
}

} // namespace

wxBitmapType DownloadedPicture::DetectType(const std::string& bytes)
{
    if (bytes.size() >= 8 && bytes.compare(0, 8, kPngSignature, 8) == 0)
        return wxBITMAP_TYPE_PNG;
    if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xff && std::uint8_t(bytes[1]) == 0xd8 &&
        std::uint8_t(bytes[2]) == 0xff)
        return wxBITMAP_TYPE_JPEG;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return wxBITMAP_TYPE_BMP;
    return wxBITMAP_TYPE_INVALID;
}

std::optional<wxSize> DownloadedPicture::ReadSize(const std::string& bytes, wxBitmapType type)
{
    switch (type)
    {
    case wxBITMAP_TYPE_PNG:
        return PngSize(bytes);
    case wxBITMAP_TYPE_JPEG:
        return JpegSize(bytes);
    case wxBITMAP_TYPE_BMP:
        return BmpCheck::SizeOf(bytes); // the whole file: the toolkit trusts all of it
    default:
        return std::nullopt;
    }
}

bool DownloadedPicture::Decode(const std::string& bytes, wxBitmapType wanted, long long maxPixels,
                               wxImage& image)
{
    const wxBitmapType type = DetectType(bytes);
    if (type == wxBITMAP_TYPE_INVALID || (wanted != wxBITMAP_TYPE_INVALID && type != wanted))
        return false;
    const std::optional<wxSize> size = ReadSize(bytes, type);
    if (!size || static_cast<long long>(size->x) * size->y > maxPixels)
        return false;
    return DecodeChecked(bytes, type, *size, image);
}

bool DownloadedPicture::DecodeChecked(const std::string& bytes, wxBitmapType type,
                                      const wxSize& size, wxImage& image)
{
    EnsurePictureHandler(type);
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage decoded;
    if (!decoded.LoadFile(in, type) || !decoded.IsOk() || decoded.GetSize() != size)
        return false;
    image = decoded;
    return true;
}

} // namespace vellomy
