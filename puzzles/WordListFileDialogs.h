#pragma once
// The file dialogs of the word-list pages and dialogs, the folder they open in and the messages
// about files that could not be read or written.
#include "filesafety/FilePath.h"
#include "filesafety/SaveChoice.h"

#include <wx/filedlg.h>
#include <wx/string.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace vellomy
{

/// Choosing word-list files to open and to save.
class WordListFileDialogs
{
public:
    WordListFileDialogs() = delete;

    /// The filter of the ".csv" word-list dialogs. GTK matches patterns case-sensitively, so the
    /// capital form is listed too.
    static constexpr const char* CsvWildcard = "Comma Separated Values (*.csv)|*.csv;*.CSV";

    /// The folder where the word-list dialogs start: "Vellomy" in the user's documents folder.
    static wxString GetDefaultFolder();

    /// An open dialog titled "Open" for an existing file: its full path (the system's bytes, as
    /// the dialog's chooser holds them), empty when cancelled.
    static FilePath PromptForOpen(wxWindow* parent, const wxString& wildcard);

    /// A save dialog (asking before it replaces a file) with the given title and file name: the
    /// chosen path with "." + `extension` added when the name has no such extension, and the
    /// file the user agreed to replace there (SaveChoice); empty when cancelled. When the added
    /// extension names a file that exists, the user is asked before it is replaced; declining
    /// returns to the dialog.
    static SaveChoice PromptForSave(wxWindow* parent, const wxString& title,
                                    const wxString& fileName, const wxString& wildcard,
                                    const std::string& extension);

    /// Writes the word list that `write` writes to the file chosen in the save dialog titled
    /// `title` (`choice`), asking before it writes over a file the user did not agree to
    /// replace; tells the user when it could not be written. True when written.
    using Write = std::function<bool(const FilePath& path, const ExpectedFile& expected,
                                     wxString& error, FileStamp::Change& conflict)>;
    static bool Save(wxWindow* parent, const wxString& title, const SaveChoice& choice,
                     const Write& write);

    /// Tells the user that the chosen word list could not be read, and why (`error`).
    static void ShowOpenError(const wxString& error);
    /// Tells the user that the word list could not be written, and why (`error`).
    static void ShowSaveError(const wxString& error);

    /// Answers the file dialogs in place of the user: sees the dialog as built and returns the
    /// chosen path, or an empty one for Cancel. An empty answer shows the dialogs. A save
    /// dialog's answer stands for the user who agreed, in the dialog's own question, to replace
    /// the file at the path answered as it stands when the answer is given.
    using Answer = std::function<FilePath(wxFileDialog& dialog)>;
    static void SetAnswer(Answer answer);

private:
    static FilePath Run(wxFileDialog& dialog);
    static SaveChoice RunToSave(wxFileDialog& dialog);
    static Answer& Answering();
};

} // namespace vellomy
