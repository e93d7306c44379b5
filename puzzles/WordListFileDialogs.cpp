#include "puzzles/WordListFileDialogs.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace vellomy
{

wxString WordListFileDialogs::GetDefaultFolder()
{
    wxFileName folder = wxFileName::DirName(wxStandardPaths::Get().GetDocumentsDir());
    folder.AppendDir("Vellomy");
    return folder.GetPath();
}

wxString WordListFileDialogs::PromptForOpen(wxWindow* parent, const wxString& wildcard)
{
    wxFileDialog dialog(parent, "Open", GetDefaultFolder(), wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.Centre(wxBOTH);
    return Run(dialog);
}

wxString WordListFileDialogs::PromptForSave(wxWindow* parent, const wxString& title,
                                            const wxString& fileName, const wxString& wildcard,
                                            const wxString& extension)
{
    wxFileDialog dialog(parent, title, GetDefaultFolder(), fileName, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.Centre(wxBOTH);
    for (;;)
    {
        const wxString chosen = Run(dialog);
        if (chosen.empty())
            return wxEmptyString;
        const wxString path = WithExtension(chosen, extension);
        // The dialog asked about the name as typed; the name with the added extension would
        // otherwise be replaced without a word.
        if (path == chosen || !wxFileName::FileExists(path))
            return path;
        wxMessageDialog question(parent,
                                 wxString::Format("A file named \"%s\" already exists. Do you want "
                                                  "to replace it?",
                                                  wxFileName(path).GetFullName()),
                                 title, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
        if (question.ShowModal() == wxID_YES)
            return path;
        dialog.SetPath(chosen);
    }
}

wxString WordListFileDialogs::WithExtension(const wxString& path, const wxString& extension)
{
    if (wxFileName(path).GetExt().IsSameAs(extension, false))
        return path;
    return path + "." + extension;
}

WordListFileDialogs::Answer& WordListFileDialogs::Answering()
{
    static Answer answer;
    return answer;
}

void WordListFileDialogs::SetAnswer(Answer answer)
{
    Answering() = std::move(answer);
}

wxString WordListFileDialogs::Run(wxFileDialog& dialog)
{
    if (Answering())
        return Answering()(dialog);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

} // namespace vellomy
