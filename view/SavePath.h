#pragma once
// The name a save dialog's choice is written under.
#include "filesafety/FilePath.h"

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

    /// Runs the dialog: the chosen path, empty when cancelled.
    using Run = std::function<FilePath(wxFileDialog& dialog)>;

    /// The path with "." + `extension` appended unless its extension already is `extension` (in
    /// any case). An empty path stays empty.
    static FilePath WithExtension(const FilePath& path, const std::string& extension);

    /// The path with `extension` given to a name that has no extension at all. A path without a
    /// name stays as it is.
    static FilePath WithMissingExtension(const FilePath& path, const std::string& extension);

    /// Runs `dialog` through `run` until the user settles on a path: the chosen path made
    /// `WithExtension`, empty when cancelled. When the added extension names a file that exists,
    /// asks "A file named ... already exists." under the dialog's title; declining returns to the
    /// dialog with the name as typed.
    static FilePath Choose(wxWindow* parent, wxFileDialog& dialog, const std::string& extension,
                           const Run& run);

    /// Whether `path`, made from `typedPath` by adding an extension, may be written: it is the
    /// name as typed, nothing exists under it, or the user answered Yes to "... already exists."
    /// asked under `title`.
    static bool MayReplace(wxWindow* parent, const FilePath& typedPath, const FilePath& path,
                           const wxString& title);
};

} // namespace vellomy
