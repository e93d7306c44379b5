/*
 * Builds the open, save and picture dialogs and runs them through two shared exits, Run and
 * RunToSave. Each exit first looks for a stored answer function and calls it with the finished
 * dialog; without one, ChosenFile shows the dialog to the user. The answer is shared by the whole
 * program and stays in force until SetAnswer replaces it.
 */
#include "app/FileDialogs.h"

#include "view/ChosenFile.h"
#include "view/SavePath.h"

#include <wx/filedlg.h>
#include <wx/stdpaths.h>

namespace vellomy
{

wxString FileDialogs::GetDocumentsFolder()
{
    return wxStandardPaths::Get().GetDocumentsDir();
}

wxString FileDialogs::GetPicturesFolder()
{
    return wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Pictures);
}

FilePath FileDialogs::PromptForOpen(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open", GetDocumentsFolder(), wxEmptyString, PuzzleWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.Centre(wxBOTH);
    return Run(dialog);
}

SaveChoice FileDialogs::PromptForSaveAs(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Save As", GetDocumentsFolder(), "mypuzzle", PuzzleWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.Centre(wxBOTH);
    // Choose receives the function, not a finished result, so the dialog can be run again when the
    // user declines a replacement.
    return SavePath::Choose(parent, dialog, "puz", &FileDialogs::RunToSave);
}

FilePath FileDialogs::PromptForPicture(wxWindow* parent, const FilePath& folder)
{
    wxFileDialog dialog(parent, "Open Image", folder.InWords(), wxEmptyString, PictureWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    // The last picture's folder, also one whose name is no text.
    ChosenFile::SetFolder(dialog, folder);
    dialog.CentreOnScreen(wxBOTH);
    return Run(dialog);
}

FileDialogs::Answer& FileDialogs::Answering()
{
    // Created empty on first use, so SetAnswer works however early it is called.
    static Answer answer;
    return answer;
}

void FileDialogs::SetAnswer(Answer answer)
{
    Answering() = std::move(answer);
}

FilePath FileDialogs::Run(wxFileDialog& dialog)
{
    if (Answering())
        return Answering()(dialog);
    return ChosenFile::Ask(dialog);
}

SaveChoice FileDialogs::RunToSave(wxFileDialog& dialog)
{
    // The answer gives only a path, so Asked turns it into the SaveChoice that callers expect.
    if (Answering())
        return SaveChoice::Asked(Answering()(dialog)); // empty for Cancel
    return ChosenFile::AskToSave(dialog);
}

} // namespace vellomy
