#pragma once
#include <wx/image.h>
#include <wx/string.h>

#include <optional>
#include <string>

namespace vellomy
{

/// Decoding a picture that came over the network. Only the program's formats (PNG, JPEG, BMP)
/// are tried, the format is told by the contents, and the size the header announces is checked
/// before any pixel is decoded, so a small file cannot ask for a huge picture; the bytes reach the
/// decoder only once they hold all they claim (PictureBytes).
class DownloadedPicture
{
public:
    /// Most pixels of a search thumbnail (it is shown at 100 x 90).
    static constexpr long long MaxThumbnailPixels = 2048LL * 2048;
    /// Most pixels of a picture placed on a page.
    static constexpr long long MaxPicturePixels = 24LL * 1000 * 1000;

    /// PNG, JPEG or BMP by the leading bytes; wxBITMAP_TYPE_INVALID for anything else.
    static wxBitmapType DetectType(const std::string& bytes);

    /// The width and height in the header of a picture of `type`; nothing when the header is cut
    /// short, malformed, or announces a side of 0 or less.
    static std::optional<wxSize> ReadSize(const std::string& bytes, wxBitmapType type);

    /// Decodes a picture held in memory. It loads only when its format is PNG, JPEG or BMP (and
    /// `wanted`, unless that is wxBITMAP_TYPE_INVALID), its header announces at most `maxPixels`
    /// pixels, and it decodes to a usable image of that size. The toolkit stays quiet.
    static bool Decode(const std::string& bytes, wxBitmapType wanted, long long maxPixels,
                       wxImage& image);
    /// Decodes bytes already found to be of `type` with a header announcing `size` (DetectType,
    /// ReadSize); false unless they hold all they claim and give a usable image of that size.
    /// The toolkit stays quiet.
    static bool DecodeChecked(const std::string& bytes, wxBitmapType type, const wxSize& size,
                              wxImage& image);
};

} // namespace vellomy
