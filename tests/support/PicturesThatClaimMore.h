#pragma once
// Pictures whose bytes claim far more than they hold, as the toolkit's decoders once took them:
// a PNG whose chunk runs on past its end, which the decoder read on for seconds, and a JPEG whose
// frame is larger than its image data, which the decoder filled in as a grey picture.
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdint>
#include <string>

namespace vellomy::test
{

/// A stream that appends what is written to a string. The toolkit's memory stream grows its
/// buffer a write at a time, which the memory checker makes copy it whole each time: a large
/// picture took minutes to encode there.
class StringOutputStream : public wxOutputStream
{
public:
    explicit StringOutputStream(std::string& bytes) : m_bytes(bytes) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_bytes.size()); }

private:
    std::string& m_bytes;
};

/// The bytes of the picture encoded as `type`; none when it cannot be.
inline std::string EncodedPicture(const wxImage& picture, wxBitmapType type)
{
    std::string bytes;
    StringOutputStream out(bytes);
    if (!picture.SaveFile(out, type))
        return std::string();
    return bytes;
}

/// The number as a PNG stores it: four bytes, the most significant first.
inline std::string BigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

/// The bytes as the rich-text XML stores a picture: two upper-case hexadecimal digits each.
inline std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char byte : bytes)
    {
        hex += digits[static_cast<unsigned char>(byte) >> 4];
        hex += digits[static_cast<unsigned char>(byte) & 0x0F];
    }
    return hex;
}

/// 44 bytes: the signature and header of a PNG of 2 x 2 pixels, then a chunk that claims 1.9 GB.
inline std::string PngClaimingGigabytes()
{
    const std::string png = EncodedPicture(wxImage(2, 2), wxBITMAP_TYPE_PNG);
    return png.substr(0, 33) + BigEndian32(1900000000) + "vpAgabc";
}

/// A JPEG of 16 x 16 pixels whose frame header claims `width` x `height` (the JPEG as it is when
/// it has no baseline frame header).
inline std::string JpegClaiming(int width, int height)
{
    std::string jpeg = EncodedPicture(wxImage(16, 16), wxBITMAP_TYPE_JPEG);
    const size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos || jpeg.size() < frame + 9)
        return jpeg;
    const char sides[] = {static_cast<char>(height >> 8), static_cast<char>(height),
                          static_cast<char>(width >> 8), static_cast<char>(width)};
    jpeg.replace(frame + 5, 4, sides, 4);
    return jpeg;
}

} // namespace vellomy::test
