#pragma once
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"

#include <wx/filedlg.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>

namespace vellomy
{

/// The file dialogs of the document and picture commands, and the folders they open in. A chosen
/// path is the system's bytes, as the dialog's chooser holds them (ChosenFile).
class FileDialogs
{
public:
    /// The filter of the Open and Save As dialogs.
    static constexpr const char* PuzzleWildcard = "Puzzle Documents (*.puz)|*.puz";
    /// The filter of the picture dialog. GTK matches patterns case-sensitively, so the capital
    /// forms that the picture command accepts are listed too.
    static constexpr const char* PictureWildcard =
        "Supported image files "
        "(*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg;*.jpeg;*.BMP;*.PNG;*.JPG;*.JPEG";

    /// The user's documents folder, where Open and Save As start.
    static wxString GetDocumentsFolder();
    /// The user's pictures folder, where the picture dialog starts until a picture was chosen.
    static wxString GetPicturesFolder();

    /// The Open dialog ("Open"): the chosen document's full path, empty when cancelled.
    static FilePath PromptForOpen(wxWindow* parent);

    /// The Save As dialog ("Save As", file name "mypuzzle"): the chosen full path with ".puz"
    /// added when the name has no such extension, and the file the user agreed to replace there
    /// (SaveChoice); empty when cancelled. When the added extension names a file that exists,
    /// the user is asked before it is replaced; declining returns to the dialog.
    static SaveChoice PromptForSaveAs(wxWindow* parent);

    /// The picture dialog ("Open Image") opening in `folder`: the chosen path, empty when
    /// cancelled.
    static FilePath PromptForPicture(wxWindow* parent, const FilePath& folder);

    /// Answers the file dialogs in place of the user: it sees the dialog as built and returns
    /// the chosen path, or an empty one for Cancel. An empty answer shows the dialogs again. A
    /// save dialog's answer stands for the user who agreed, in the dialog's own question, to
    /// replace the file at the path answered as it stands when the answer is given.
    using Answer = std::function<FilePath(wxFileDialog& dialog)>;
    static void SetAnswer(Answer answer);

private:
    /// Runs the dialog (or the answer): the chosen path, empty when cancelled.
    static FilePath Run(wxFileDialog& dialog);
    /// Runs a save dialog (or the answer): the chosen name and what the user agreed to replace.
    static SaveChoice RunToSave(wxFileDialog& dialog);
    static Answer& Answering();
};

} // namespace vellomy
