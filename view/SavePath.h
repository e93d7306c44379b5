#pragma once
// The name a save dialog's choice is written under.
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"

#include <wx/filedlg.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace vellomy
{

/// Adds the chosen file type's extension to a name typed in a save dialog, and asks the user
/// before that name replaces a file: the dialog itself asked only about the name as typed.
class SavePath
{
public:
    SavePath() = delete;

    /// Runs the dialog: the chosen name and what the user agreed to replace there, empty when
    /// cancelled.
    using Run = std::function<SaveChoice(wxFileDialog& dialog)>;

    /// The path with "." + `extension` appended unless its extension already is `extension` (in
    /// any case). An empty path stays empty.
    static FilePath WithExtension(const FilePath& path, const std::string& extension);

    /// The path with `extension` given to a name that has no extension at all. A path without a
    /// name stays as it is.
    static FilePath WithMissingExtension(const FilePath& path, const std::string& extension);

    /// Runs `dialog` through `run` until the user settles on a name: the chosen path made
    /// `WithExtension`, empty when cancelled. When the added extension names a file that exists,
    /// asks "A file named ... already exists." under the dialog's title; declining returns to the
    /// dialog with the name as typed.
    static SaveChoice Choose(wxWindow* parent, wxFileDialog& dialog, const std::string& extension,
                             const Run& run);

    /// What may be written at `path`, made from the dialog's choice `typed` by adding an
    /// extension: the dialog's own choice where `path` is the name as typed; nothing where no
    /// file stands under it; else, once the user answers Yes to "... already exists." asked under
    /// `title`, the file the question was put about. Empty when the user answers No.
    static SaveChoice Replacing(wxWindow* parent, const SaveChoice& typed, const FilePath& path,
                                const wxString& title);

private:
    /// `Replacing`, with `ask` putting the question about the file at `path`: true for Yes.
    static SaveChoice Settle(const SaveChoice& typed, const FilePath& path,
                             const std::function<bool()>& ask);
};

} // namespace vellomy
