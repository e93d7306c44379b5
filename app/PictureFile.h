#pragma once
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

namespace vellomy
{

/// Loading a picture file for Insert Image > From File.
class PictureFile
{
public:
    /// What the user is told when a picture cannot be used (caption "Error").
    static constexpr const char* NotSupportedMessage = "Image file not supported";

    enum class Result
    {
        Loaded,
        /// The file cannot be opened for reading (missing, not readable, a folder).
        CannotOpen,
        /// The extension is none of the accepted forms.
        NotSupported,
        /// The extension is accepted but the contents are not a picture of that format.
        CannotDecode
    };

    /// The format for a file extension, compared case-sensitively with the accepted forms
    /// ("bmp" "BMP", "png" "PNG", "jpg" "JPG" "jpeg" "JPEG"); wxBITMAP_TYPE_INVALID otherwise.
    static wxBitmapType TypeForExtension(const wxString& extension);

    /// Loads the file as the format its extension names, registering that format's reader when
    /// it is missing; CannotOpen, whatever its name, when it cannot be opened. The toolkit's own
    /// error report is kept quiet: the caller shows one message.
    static Result Load(const wxString& path, wxImage& image);

    /// What the user is told when a picture cannot be used: the system's reason when the file
    /// cannot be opened, else NotSupportedMessage.
    static wxString FailureMessage(const wxString& path, Result result);
};

} // namespace vellomy
