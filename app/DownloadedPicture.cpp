/*
 * Vets a downloaded picture by its header before handing its bytes to the shared decoder. Decode
 * goes through Acceptable, which finds the format, then the announced size, and stops at the first
 * check that fails. That size is kept and compared with the decoded picture's.
 */
#include "app/DownloadedPicture.h"

#include "picturebytes/PictureBytes.h"
#include "picturebytes/PictureDecode.h"
#include "picturebytes/PictureDecoding.h"

#include <chrono>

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

std::optional<wxSize> DownloadedPicture::Acceptable(const std::string& bytes, wxBitmapType wanted,
                                                    long long maxPixels)
{
    const wxBitmapType type = DetectType(bytes);
    if (type == wxBITMAP_TYPE_INVALID || (wanted != wxBITMAP_TYPE_INVALID && type != wanted))
        return std::nullopt;
    const std::optional<wxSize> size = ReadSize(bytes, type);
    // Widened before multiplying: 50000 x 50000 is 2,500,000,000, past a 32-bit int, and could
    // otherwise wrap to a value under the limit.
    if (!size || static_cast<long long>(size->x) * size->y > maxPixels)
        return std::nullopt;
    return size;
}

bool DownloadedPicture::Decode(const std::string& bytes, wxBitmapType wanted, long long maxPixels,
                               wxImage& image, const std::function<bool()>& keepGoing)
{
    const std::optional<wxSize> size = Acceptable(bytes, wanted, maxPixels);
    if (!size)
        return false;
    const std::shared_ptr<PictureDecode> decode = PictureDecoding::Shared().Start(bytes);
    // `keepGoing` is called only after a 20 ms wait ends without a result, and must not be empty.
    while (!decode->Wait(std::chrono::milliseconds(20)))
        if (!keepGoing())
            return false;
    if (decode->GetState() != PictureDecode::State::Decoded ||
        decode->GetPicture().GetSize() != *size)
        return false;
    // Reached only on success, so `image` keeps its old contents after any failure.
    image = decode->GetPicture();
    return true;
}

} // namespace vellomy
