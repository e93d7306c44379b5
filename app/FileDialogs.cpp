#include "app/FileDialogs.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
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

wxString FileDialogs::PromptForOpen(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Open", GetDocumentsFolder(), wxEmptyString, PuzzleWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.Centre(wxBOTH);
    return Run(dialog);
}

wxString FileDialogs::PromptForSaveAs(wxWindow* parent)
{
    wxFileDialog dialog(parent, "Save As", GetDocumentsFolder(), "mypuzzle", PuzzleWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.Centre(wxBOTH);
    for (;;)
    {
        const wxString chosen = Run(dialog);
        if (chosen.empty())
            return wxEmptyString;
        const wxString path = WithPuzzleExtension(chosen);
        // The dialog asked about the name as typed; a file under the name with the added
        // extension would otherwise be replaced without a word.
        if (path == chosen || !wxFileName::FileExists(path))
            return path;
        wxMessageDialog question(parent,
                                 wxString::Format("A file named \"%s\" already exists. Do you want "
                                                  "to replace it?",
                                                  wxFileName(path).GetFullName()),
                                 "Save As", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
        if (question.ShowModal() == wxID_YES)
            return path;
        dialog.SetPath(chosen);
    }
}

wxString FileDialogs::PromptForPicture(wxWindow* parent, const wxString& folder)
{
    wxFileDialog dialog(parent, "Open Image", folder, wxEmptyString, PictureWildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    dialog.CentreOnScreen(wxBOTH);
    return Run(dialog);
}

FileDialogs::Answer& FileDialogs::Answering()
{
    static Answer answer;
    return answer;
}

void FileDialogs::SetAnswer(Answer answer)
{
    Answering() = std::move(answer);
}

wxString FileDialogs::Run(wxFileDialog& dialog)
{
    if (Answering())
        return Answering()(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return wxEmptyString;
    return dialog.GetPath();
}

wxString FileDialogs::WithPuzzleExtension(const wxString& path)
{
    if (path.empty() || wxFileName(path).GetExt().Lower() == "puz")
        return path;
    return path + ".puz";
}

} // namespace vellomy
