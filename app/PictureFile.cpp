/*
 * Judges a picture before it is decoded, going from the extension and length of its file to the
 * size its header announces. Read loads the file and leaves the verdict on the contents to Check,
 * which takes plain bytes and so also serves pictures that come from no file. Both clear the
 * caller's `size` first and fill it once a header has been read; TooLargeMessage words a refusal
 * from that size.
 */
#include "app/PictureFile.h"

#include "app/DownloadedPicture.h"
#include "document/PixelBudget.h"
#include "document/Question.h"
#include "filesafety/FileToRead.h"

#include <wx/file.h>
#include <wx/log.h>

#include <algorithm>
#include <optional>

namespace vellomy
{

namespace
{
wxString Pixels(long long pixels)
{
    // Below 100000 one decimal of a million says too little: 40000 would read as 0.0 million.
    // 100000 itself reads as 0.1 million.
    if (pixels >= 100000)
        return wxString::Format("%.1f million pixels", pixels / 1e6);
    return wxString::Format("%lld pixels", pixels);
}
} // namespace

wxBitmapType PictureFile::TypeForExtension(const wxString& extension)
{
    if (extension == "bmp" || extension == "BMP")
        return wxBITMAP_TYPE_BMP;
    if (extension == "png" || extension == "PNG")
        return wxBITMAP_TYPE_PNG;
    if (extension == "jpg" || extension == "JPG" || extension == "JPEG" || extension == "jpeg")
        return wxBITMAP_TYPE_JPEG;
    return wxBITMAP_TYPE_INVALID;
}

bool PictureFile::Fits(const wxSize& size, long long allowance)
{
    return size.x > 0 && size.y > 0 && size.x <= Question::MaxCoordinate &&
           size.y <= Question::MaxCoordinate && PixelBudget::PlacedCost(size) <= allowance;
}

wxString PictureFile::TooLargeMessage(const wxSize& size, long long allowance)
{
    const wxString refused = "The picture is too large to insert";
    if (size.x <= 0 || size.y <= 0)
        return refused + ".";
    if (size.x > Question::MaxCoordinate || size.y > Question::MaxCoordinate)
        return wxString::Format("%s: it is %d x %d pixels, and a picture may be at most %d "
                                "pixels wide and high.",
                                refused, size.x, size.y, Question::MaxCoordinate);
    // A picture placed at its own size holds its pixels three times (Image).
    const long long room = std::max(0LL, allowance / PixelBudget::PlacedCost(wxSize(1, 1)));
    return wxString::Format("%s: it has %s (%d x %d), and this document has room for a picture "
                            "of at most %s.",
                            refused, Pixels(static_cast<long long>(size.x) * size.y), size.x,
                            size.y, Pixels(room));
}

PictureFile::Result PictureFile::Read(const FilePath& path, long long allowance, std::string& bytes,
                                      wxSize* size)
{
    if (size)
        *size = wxSize(0, 0);
    wxFile file;
    if (!FileToRead::Open(path, file))
        return Result::CannotOpen;
    // Looked at after the file is open, so that a missing file with a foreign extension is
    // reported as CannotOpen.
    const wxBitmapType type = TypeForExtension(wxString::FromUTF8(path.Extension()));
    if (type == wxBITMAP_TYPE_INVALID)
        return Result::NotSupported;
    wxLogNull quiet;
    const wxFileOffset length = file.Length();
    // Refused before memory is taken for the contents. `size` is still 0 x 0 here, for which
    // TooLargeMessage gives its short sentence without numbers.
    if (length > MaxFileBytes)
        return Result::TooLarge;
    // Covers an empty file and a length that cannot be found, which wxFile gives as -1.
    if (length <= 0)
        return Result::CannotDecode;
    std::string read(static_cast<size_t>(length), '\0');
    if (file.Read(&read[0], read.size()) != static_cast<ssize_t>(read.size()))
        return Result::CannotDecode;
    const Result result = Check(read, type, allowance, size);
    // `bytes` changes on success alone; after a refusal the caller still has what it held.
    if (result == Result::Loaded)
        bytes = std::move(read);
    return result;
}

PictureFile::Result PictureFile::Check(const std::string& bytes, wxBitmapType type,
                                       long long allowance, wxSize* size)
{
    if (size)
        *size = wxSize(0, 0);
    const wxBitmapType found = DownloadedPicture::DetectType(bytes);
    // When a type is given, the contents must agree with it: PNG bytes in a file named .jpg end as
    // CannotDecode. Without one the detected format decides.
    if (found == wxBITMAP_TYPE_INVALID || (type != wxBITMAP_TYPE_INVALID && found != type))
        return Result::CannotDecode;
    const std::optional<wxSize> announced = DownloadedPicture::ReadSize(bytes, found);
    if (!announced)
        return Result::CannotDecode;
    // Stored before the fit is judged, so that a refusal as TooLarge can name the dimensions.
    if (size)
        *size = *announced;
    if (!Fits(*announced, allowance))
        return Result::TooLarge;
    return Result::Loaded;
}

wxString PictureFile::FailureMessage(const FilePath& path, Result result)
{
    if (result == Result::CannotOpen)
        return FileToRead::CannotOpenMessage(path, FileToRead::WhyNotReadable(path));
    return NotSupportedMessage;
}

} // namespace vellomy
