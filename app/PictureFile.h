#pragma once
#include "filesafety/FilePath.h"

#include <wx/image.h>
#include <wx/string.h>

#include <string>

namespace vellomy
{

/// Pictures for a page: from a file (Insert Image > From File) or from downloaded bytes (the
/// image search). The size is read from the header first, so a picture that the document could
/// not hold is refused before it is decoded; bytes that pass are decoded off the window's thread
/// (ComingPictures).
class PictureFile
{
public:
    /// What the user is told when a picture cannot be used (caption "Error").
    static constexpr const char* NotSupportedMessage = "Image file not supported";
    /// Largest picture file that is read: any picture a document can hold is far smaller.
    static constexpr long long MaxFileBytes = 256LL * 1024 * 1024;

    enum class Result
    {
        Loaded,
        /// The file cannot be opened for reading (missing, not readable, a folder, no regular
        /// file).
        CannotOpen,
        /// The extension is none of the accepted forms.
        NotSupported,
        /// The extension is accepted but the contents are not a picture of that format, or
        /// its decoder could not make a picture of them.
        CannotDecode,
        /// The picture is larger than the document can hold (TooLargeMessage says why).
        TooLarge
    };

    /// The format for a file extension, compared case-sensitively with the accepted forms
    /// ("bmp" "BMP", "png" "PNG", "jpg" "JPG" "jpeg" "JPEG"); wxBITMAP_TYPE_INVALID otherwise.
    static wxBitmapType TypeForExtension(const wxString& extension);

    /// Whether a picture of `size` pixels, placed at its own size, fits in `allowance` pixels of
    /// a document's budget and has sides that a document file can hold.
    static bool Fits(const wxSize& size, long long allowance);
    /// What the user is told (caption "Error") when a picture of `size` does not fit in
    /// `allowance`; a size of 0 x 0 stands for one that is not known.
    static wxString TooLargeMessage(const wxSize& size, long long allowance);

    /// Reads the file's bytes, to be decoded as the format its extension names: Loaded when its
    /// header announces a picture of that format that fits in `allowance` pixels of a
    /// document's budget (Check). `size` receives the size the header announces (0 x 0 when none
    /// was read); CannotOpen, whatever its name, when it cannot be opened. Nothing of the
    /// toolkit is shown: the caller shows one message.
    static Result Read(const FilePath& path, long long allowance, std::string& bytes,
                       wxSize* size = nullptr);
    /// Whether picture bytes (PNG, JPEG or BMP by their contents, and `type` unless that is
    /// wxBITMAP_TYPE_INVALID) may be decoded for a page, as Read tells.
    static Result Check(const std::string& bytes, wxBitmapType type, long long allowance,
                        wxSize* size = nullptr);

    /// What the user is told when a picture file cannot be used and is not too large: the
    /// system's reason when the file cannot be opened, else NotSupportedMessage.
    static wxString FailureMessage(const FilePath& path, Result result);
};

} // namespace vellomy
