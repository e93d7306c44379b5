/*
 * Opening and saving both build a wxFileDialog here and pass it to a private runner, which lets a
 * registered answer function reply in place of the user or else shows the dialog. Saving takes two
 * steps: PromptForSave yields a SaveChoice, and Save takes that choice and runs the caller's
 * writer under the question about writing over a file. The answer function is shared by the whole
 * process and stays in force until SetAnswer replaces it.
 */
#include "puzzles/WordListFileDialogs.h"

#include "view/ChosenFile.h"
#include "view/SaveOverQuestion.h"
#include "view/SavePath.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

namespace vellomy
{

wxString WordListFileDialogs::GetDefaultFolder()
{
    // DirName takes the whole path as a folder; the plain constructor would take its last part for
    // a file name.
    wxFileName folder = wxFileName::DirName(wxStandardPaths::Get().GetDocumentsDir());
    folder.AppendDir("Vellomy");
    return folder.GetPath();
}

FilePath WordListFileDialogs::PromptForOpen(wxWindow* parent, const wxString& wildcard)
{
    wxFileDialog dialog(parent, "Open", GetDefaultFolder(), wxEmptyString, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.Centre(wxBOTH);
    return Run(dialog);
}

SaveChoice WordListFileDialogs::PromptForSave(wxWindow* parent, const wxString& title,
                                              const wxString& fileName, const wxString& wildcard,
                                              const std::string& extension)
{
    wxFileDialog dialog(parent, title, GetDefaultFolder(), fileName, wildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.Centre(wxBOTH);
    return SavePath::Choose(parent, dialog, extension, &WordListFileDialogs::RunToSave);
}

bool WordListFileDialogs::Save(wxWindow* parent, const wxString& title, const SaveChoice& choice,
                               const Write& write)
{
    return SaveOverQuestion::SinceChosenIn(title, "the word list can then be saved under another "
                                                  "name")
        .Save(parent, choice,
              [&](const ExpectedFile& expected, FileStamp::Change& conflict)
              {
                  wxString error;
                  if (write(choice.Path(), expected, error, conflict))
                      return true;
                  // A conflict goes back to SaveOverQuestion through the reference, so only a
                  // failure without one is reported here.
                  if (conflict == FileStamp::Change::None)
                      ShowSaveError(error);
                  return false;
              });
}

void WordListFileDialogs::ShowOpenError(const wxString& error)
{
    wxMessageBox("Could not open the word list.\n\n" + error, "Error",
                 wxOK | wxICON_ERROR | wxCENTRE);
}

void WordListFileDialogs::ShowSaveError(const wxString& error)
{
    wxMessageBox("Could not save the word list.\n\n" + error, "Error",
                 wxOK | wxICON_ERROR | wxCENTRE);
}

WordListFileDialogs::Answer& WordListFileDialogs::Answering()
{
    // Built at the first call, so SetAnswer works even while other static objects are still being
    // set up.
    static Answer answer;
    return answer;
}

void WordListFileDialogs::SetAnswer(Answer answer)
{
    Answering() = std::move(answer);
}

FilePath WordListFileDialogs::Run(wxFileDialog& dialog)
{
    if (Answering())
        return Answering()(dialog);
    return ChosenFile::Ask(dialog);
}

SaveChoice WordListFileDialogs::RunToSave(wxFileDialog& dialog)
{
    if (Answering())
        return SaveChoice::Asked(Answering()(dialog)); // empty for Cancel
    return ChosenFile::AskToSave(dialog);
}

} // namespace vellomy
