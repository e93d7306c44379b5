#pragma once
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>

namespace vellomy
{

/// Decoding a picture that came over the network. Only the program's formats (PNG, JPEG, BMP)
/// are tried, the format is told by the contents, and the size the header announces is checked
/// before any pixel is decoded, so a small file cannot ask for a huge picture; the picture is
/// decoded off the window's thread, within a bound, once its bytes hold all they claim
/// (PictureDecoding).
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

    /// The size the header announces when the bytes may be decoded: their format is PNG, JPEG or
    /// BMP (and `wanted`, unless that is wxBITMAP_TYPE_INVALID) and the header announces at most
    /// `maxPixels` pixels. Nothing otherwise.
    static std::optional<wxSize> Acceptable(const std::string& bytes, wxBitmapType wanted,
                                            long long maxPixels);

    /// Decodes acceptable bytes off the window's thread and waits for the picture in short
    /// waits, between which `keepGoing` lets the window's events run and tells whether to go on.
    /// True when they gave a picture of the size they announce; false otherwise, when they
    /// cannot be read, or when `keepGoing` said to stop.
    static bool Decode(const std::string& bytes, wxBitmapType wanted, long long maxPixels,
                       wxImage& image, const std::function<bool()>& keepGoing);
};

} // namespace vellomy
