#include "richtext/wxRichTextImageBlock.h"

#include "richtext/RichTextHexDecoder.h"

#include <wx/file.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <cstring>

namespace vellomy
{

namespace
{

const unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

unsigned BigEndian(const unsigned char* p, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Finds the next marker from `pos` as the decoder does: bytes before a 0xFF are passed over,
// as are fill bytes (0xFF), and a 0xFF followed by 0x00 is stuffed data, not a marker. Leaves
// `pos` after the marker.
bool NextJpegMarker(const unsigned char* data, size_t size, size_t& pos, unsigned char& marker)
{
    while (true)
    {
        while (pos < size && data[pos] != 0xFF)
            ++pos;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return false;
        marker = data[pos++];
        if (marker != 0x00)
            return true;
    }
}

bool IsJpegFrame(unsigned char marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that the decoder passes over by their length before it meets a frame header.
bool IsJpegSegment(unsigned char marker)
{
    return marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
           (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

bool ReadJpegSize(const unsigned char* data, size_t size, int& width, int& height)
{
    size_t pos = 2; // after the start-of-image marker
    unsigned char marker = 0;
    while (NextJpegMarker(data, size, pos, marker))
    {
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length
        // Image data or the end before any frame header, a second start or a marker the
        // decoder does not know: it reads no size there.
        if ((!IsJpegFrame(marker) && !IsJpegSegment(marker)) || pos + 2 > size)
            return false;
        const size_t length = BigEndian(data + pos, 2);
        if (length < 2)
            return false;
        if (IsJpegFrame(marker))
        {
            if (pos + 7 > size)
                return false;
            height = static_cast<int>(BigEndian(data + pos + 3, 2));
            width = static_cast<int>(BigEndian(data + pos + 5, 2));
            return true;
        }
        pos += length;
    }
    return false;
}

} // namespace

wxRichTextImageBlock::wxRichTextImageBlock(const wxRichTextImageBlock& other) : wxObject()
{
    Copy(other);
}

wxRichTextImageBlock& wxRichTextImageBlock::operator=(const wxRichTextImageBlock& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void wxRichTextImageBlock::Copy(const wxRichTextImageBlock& other)
{
    m_imageType = other.m_imageType;
    m_data = other.m_data;
}

void wxRichTextImageBlock::Clear()
{
    m_data.clear();
    m_imageType = TypeNone;
}

bool wxRichTextImageBlock::MakeImageBlock(wxImage& image, int imageType, int quality)
{
    m_imageType = imageType;
    image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    if (imageType == TypeNone || !image.IsOk())
        return false;

    wxLogNull quiet; // a picture that cannot be written is reported by the result
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, static_cast<wxBitmapType>(imageType)))
        return false;
    const size_t size = static_cast<size_t>(out.GetLength());
    if (size == 0)
        return false;
    std::vector<unsigned char> bytes(size);
    out.CopyTo(bytes.data(), size);
    m_data = std::move(bytes);
    return true;
}

bool wxRichTextImageBlock::MakeImageBlock(const wxString& filename, int imageType, wxImage& image,
                                          bool convertToJPEG)
{
    m_imageType = imageType;
    if (imageType == TypeNone)
        return false;
    if (convertToJPEG && imageType != TypeJpeg)
        return MakeImageBlock(image, TypeJpeg, 80);

    wxLogNull quiet;
    wxFile file(filename, wxFile::read);
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<unsigned long long>(length) > MaxDataSize)
        return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    if (file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return false;
    m_data = std::move(bytes);
    return true;
}

wxBitmapType wxRichTextImageBlock::DetectType(const unsigned char* data, size_t size)
{
    if (size >= sizeof(PngSignature) && std::memcmp(data, PngSignature, sizeof(PngSignature)) == 0)
        return wxBITMAP_TYPE_PNG;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return wxBITMAP_TYPE_JPEG;
    return wxBITMAP_TYPE_INVALID;
}

bool wxRichTextImageBlock::ReadSize(const unsigned char* data, size_t size, int& width, int& height)
{
    switch (DetectType(data, size))
    {
    case wxBITMAP_TYPE_PNG:
        // The first chunk of a PNG file is its header: width and height, 32 bits each.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
            return false;
        if (BigEndian(data + 16, 4) > 0x7FFFFFFF || BigEndian(data + 20, 4) > 0x7FFFFFFF)
            return false;
        width = static_cast<int>(BigEndian(data + 16, 4));
        height = static_cast<int>(BigEndian(data + 20, 4));
        return true;
    case wxBITMAP_TYPE_JPEG:
        return ReadJpegSize(data, size, width, height);
    default:
        return false;
    }
}

bool wxRichTextImageBlock::IsSizeAllowed(int width, int height)
{
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           static_cast<long long>(width) * height <= MaxPixels;
}

bool wxRichTextImageBlock::Load(wxImage& image) const
{
    if (m_data.empty())
        return false;
    const wxBitmapType type = DetectType(m_data.data(), m_data.size());
    int width = 0;
    int height = 0;
    if (type == wxBITMAP_TYPE_INVALID || !ReadSize(m_data.data(), m_data.size(), width, height) ||
        !IsSizeAllowed(width, height))
        return false;

    wxLogNull quiet; // a broken picture draws nothing; it must not open message boxes
    wxMemoryInputStream in(m_data.data(), m_data.size());
    wxImage decoded;
    if (!decoded.LoadFile(in, type) || !IsSizeAllowed(decoded.GetWidth(), decoded.GetHeight()))
        return false;
    image = decoded;
    return true;
}

bool wxRichTextImageBlock::Write(const wxString& filename) const
{
    wxLogNull quiet;
    wxFile file(filename, wxFile::write);
    if (!file.IsOpened())
        return false;
    return file.Write(m_data.data(), m_data.size()) == m_data.size() && file.Close();
}

void wxRichTextImageBlock::AppendHex(std::string& out) const
{
    static const char digits[] = "0123456789ABCDEF";
    const size_t start = out.size();
    out.resize(start + 2 * m_data.size());
    char* p = &out[start];
    for (const unsigned char byte : m_data)
    {
        *p++ = digits[byte >> 4];
        *p++ = digits[byte & 0x0F];
    }
}

bool wxRichTextImageBlock::WriteHex(wxOutputStream& stream) const
{
    std::string hex;
    AppendHex(hex);
    stream.Write(hex.data(), hex.size());
    return true;
}

bool wxRichTextImageBlock::ReadHex(const char* hex, size_t length, int imageType)
{
    if (length / 2 > MaxDataSize)
        return false;
    RichTextHexDecoder decoder;
    decoder.AddLatin1(hex, length);
    m_data = decoder.Take();
    m_imageType = imageType;
    return true;
}

bool wxRichTextImageBlock::ReadHex(wxInputStream& stream, int length, int imageType)
{
    if (length < 0 || static_cast<size_t>(length) / 2 > MaxDataSize)
        return false;
    std::string hex(static_cast<size_t>(length), '0');
    stream.Read(&hex[0], hex.size());
    return ReadHex(hex.data(), hex.size(), imageType);
}

wxString wxRichTextImageBlock::GetExtension() const
{
    const wxImageHandler* handler = wxImage::FindHandler(static_cast<wxBitmapType>(m_imageType));
    return handler ? handler->GetExtension() : wxString();
}

} // namespace vellomy
