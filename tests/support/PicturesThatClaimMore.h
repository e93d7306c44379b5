#pragma once
// Pictures whose bytes claim far more than they hold, as the toolkit's decoders once took them:
// a PNG whose chunk runs on past its end, which the decoder read on for seconds, and a JPEG whose
// frame is larger than its image data, which the decoder filled in as a grey picture.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>

namespace vellomy::test
{

/// The bytes of the picture encoded as `type`.
inline std::string EncodedPicture(const wxImage& picture, wxBitmapType type)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(picture.SaveFile(out, type));
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

/// 44 bytes: the signature and header of a PNG of 2 x 2 pixels, then a chunk that claims 1.9 GB.
inline std::string PngClaimingGigabytes()
{
    const std::string png = EncodedPicture(wxImage(2, 2), wxBITMAP_TYPE_PNG);
    return png.substr(0, 33) + std::string("\x71\x3f\xb3\x00", 4) + "vpAgabc";
}

/// A JPEG of 16 x 16 pixels whose frame header claims `width` x `height`.
inline std::string JpegClaiming(int width, int height)
{
    std::string jpeg = EncodedPicture(wxImage(16, 16), wxBITMAP_TYPE_JPEG);
    const size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos);
    const char sides[] = {static_cast<char>(height >> 8), static_cast<char>(height),
                          static_cast<char>(width >> 8), static_cast<char>(width)};
    jpeg.replace(frame + 5, 4, sides, 4);
    return jpeg;
}

} // namespace vellomy::test
