#include "app/PictureFile.h"

#include "app/FileAccess.h"
#include "document/PictureHandlers.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace vellomy
{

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

PictureFile::Result PictureFile::Load(const wxString& path, wxImage& image)
{
    if (!FileAccess::WhyNotReadable(path).empty())
        return Result::CannotOpen;
    const wxBitmapType type = TypeForExtension(wxFileName(path).GetExt());
    if (type == wxBITMAP_TYPE_INVALID)
        return Result::NotSupported;
    EnsurePictureHandler(type);
    wxLogNull quiet;
    wxImage loaded;
    if (!loaded.LoadFile(path, type) || !loaded.IsOk() || loaded.GetWidth() <= 0 ||
        loaded.GetHeight() <= 0)
        return Result::CannotDecode;
    image = loaded;
    return Result::Loaded;
}

wxString PictureFile::FailureMessage(const wxString& path, Result result)
{
    if (result == Result::CannotOpen)
        return FileAccess::CannotOpenMessage(path, FileAccess::WhyNotReadable(path));
    return NotSupportedMessage;
}

} // namespace vellomy
