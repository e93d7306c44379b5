#include "app/DownloadedPicture.h"

#include "document/PictureHandlers.h"
#include "richtext/PictureBytes.h"

namespace vellomy
{

wxBitmapType DownloadedPicture::DetectType(const std::string& bytes)
{
    return PictureBytes(bytes).Type();
}

std::optional<wxSize> DownloadedPicture::ReadSize(const std::string& bytes, wxBitmapType type)
{
    const PictureBytes picture(bytes);
    if (picture.Type() != type)
        return std::nullopt;
    return picture.AnnouncedSize();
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
    const PictureBytes picture(bytes);
    if (picture.Type() != type)
        return false;
    EnsurePictureHandler(type);
    wxImage decoded;
    if (!picture.Decode(decoded) || decoded.GetSize() != size)
        return false;
    image = decoded;
    return true;
}

} // namespace vellomy
