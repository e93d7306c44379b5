#include "view/SavePath.h"

#include "view/ChosenFile.h"

#include <wx/msgdlg.h>

namespace vellomy
{

FilePath SavePath::WithExtension(const FilePath& path, const std::string& extension)
{
    if (path.empty() || path.HasExtension(extension))
        return path;
    return path.WithSuffix("." + extension);
}

FilePath SavePath::WithMissingExtension(const FilePath& path, const std::string& extension)
{
    if (path.HasExtension() || path.Name().empty())
        return path;
    return path.WithSuffix("." + extension);
}

FilePath SavePath::Choose(wxWindow* parent, wxFileDialog& dialog, const std::string& extension,
                          const Run& run)
{
    // The toolkit adds the filter's extension itself to what is typed over a name the dialog was
    // built with, even to a path typed whole that has it already ("sheet.puz.puz"), and asks
    // about no file it then names. Given again, the name is the program's alone, and the
    // extension is added below, with the question.
    dialog.SetFilename(dialog.GetFilename());
    for (;;)
    {
        const FilePath chosen = run(dialog);
        if (chosen.empty())
            return FilePath();
        const FilePath path = WithExtension(chosen, extension);
        if (path == chosen || !path.FileExists())
            return path;
        wxMessageDialog question(parent,
                                 wxString::Format("A file named \"%s\" already exists. Do you want "
                                                  "to replace it?",
                                                  path.NameInWords()),
                                 dialog.GetMessage(),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
        if (question.ShowModal() == wxID_YES)
            return path;
        ChosenFile::SetChoice(dialog, chosen);
    }
}

bool SavePath::MayReplace(wxWindow* parent, const FilePath& typedPath, const FilePath& path,
                          const wxString& title)
{
    return path == typedPath || !path.Exists() ||
           wxMessageBox(wxString::Format("\"%s\" already exists. Do you want to replace it?",
                                         path.NameInWords()),
                        title, wxYES_NO | wxCENTRE | wxICON_QUESTION, parent) == wxYES;
}

} // namespace vellomy
