#pragma once
// The file chosen in a file dialog, as the system spells its name.
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"

#include <wx/filedlg.h>

namespace vellomy
{

/// Takes the chosen file's path from the file dialog's own GTK file chooser, and gives it one.
/// The toolkit hands a choice over as text, and a name that is no text in the file names'
/// encoding (a byte that is no part of a UTF-8 character) comes back as another name; the
/// chooser holds the system's bytes. A class without instances.
class ChosenFile
{
public:
    ChosenFile() = delete;

    /// Shows the dialog: the chosen file's path, empty when cancelled.
    static FilePath Ask(wxFileDialog& dialog);
    /// Shows a save dialog: the chosen name and what the user agreed to replace there, the file
    /// that the chooser's own question ("confirm-overwrite") was put about, as it stood then;
    /// nothing where the chooser asked nothing about that name. Empty when cancelled.
    static SaveChoice AskToSave(wxFileDialog& dialog);
    /// The path the dialog's chooser holds now; empty when it holds none.
    static FilePath Of(const wxFileDialog& dialog);
    /// Lets the dialog open in `folder`.
    static void SetFolder(wxFileDialog& dialog, const FilePath& folder);
    /// Shows `path` in the dialog again as the choice: its folder, and its name in the name
    /// field (an existing file chosen in the list, so that a name that is no text stays its
    /// own).
    static void SetChoice(wxFileDialog& dialog, const FilePath& path);
};

} // namespace vellomy
