#pragma once
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class WXDLLIMPEXP_FWD_CORE wxWindow;

namespace vellomy
{

class Question;

/// Saves one page object (a puzzle), drawn alone at zoom 1.0 on white, as a PNG, JPEG or BMP
/// file. The page view's "Save as Picture" command runs `Run`; the document does not change.
class PictureExport
{
public:
    /// The title of the save dialog, and of its questions.
    static constexpr const char* Title = "Save As Picture";
    /// The file types offered by the save dialog: 0 PNG, 1 JPEG, 2 BMP.
    static wxString FileTypes();

    /// The format chosen by the file name's extension, compared without regard to case: png,
    /// jpg or jpeg, bmp. wxBITMAP_TYPE_INVALID for any other extension or none.
    static wxBitmapType FormatForPath(const FilePath& path);

    /// The path with the extension of file type `typeIndex` added when the name has none: the
    /// file dialog returns the name as typed.
    static FilePath WithTypeExtension(const FilePath& path, int typeIndex);

    /// The object drawn with its turned top-left corner at (0, 0) at zoom 1.0 on a white picture
    /// 10 pixels wider and higher than the object. An invalid image when the picture cannot be
    /// made.
    static wxImage Render(Question& question);

    /// Writes the picture to `path` in the format of its extension, only while the file there
    /// is as `expected`. On failure nothing is written and `error` holds the message for the
    /// user; where the file was not as expected, `conflict` tells how it differed.
    static bool Save(Question& question, const FilePath& path, const ExpectedFile& expected,
                     wxString& error, FileStamp::Change& conflict);

    /// Save at the name chosen in the dialog, over only what the user agreed to replace there
    /// (asking first about anything else), telling the user in a message box when the picture
    /// could not be written.
    static bool SaveAndReport(Question& question, const SaveChoice& choice, wxWindow* parent);

    /// The whole command: asks for a file name ("Save As Picture", starting in the user's
    /// pictures folder), then `SaveChosen`.
    static void Run(wxWindow* parent, Question& question);

    /// What follows the file dialog's OK (`typed`): adds the chosen type's extension to a name
    /// typed without one (asking before it replaces a file of that name, which the dialog did not
    /// ask about), then saves and reports. False when nothing was written.
    static bool SaveChosen(wxWindow* parent, Question& question, const SaveChoice& typed,
                           int typeIndex);

    /// The folder the file dialog starts in.
    static wxString DefaultFolder();
};

} // namespace vellomy
