#include "view/SavePath.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace vellomy
{

wxString SavePath::WithExtension(const wxString& path, const wxString& extension)
{
    if (path.empty() || wxFileName(path).GetExt().IsSameAs(extension, false))
        return path;
    return path + "." + extension;
}

wxString SavePath::WithMissingExtension(const wxString& path, const wxString& extension)
{
    wxFileName name(path);
    if (name.HasExt() || name.GetName().empty())
        return path;
    name.SetExt(extension);
    return name.GetFullPath();
}

wxString SavePath::Choose(wxWindow* parent, wxFileDialog& dialog, const wxString& extension,
                          const Run& run)
{
    // The toolkit adds the filter's extension itself to what is typed over a name the dialog was
    // built with, even to a path typed whole that has it already ("sheet.puz.puz"), and asks
    // about no file it then names. Given again, the name is the program's alone, and the
    // extension is added below, with the question.
    dialog.SetFilename(dialog.GetFilename());
    for (;;)
    {
        const wxString chosen = run(dialog);
        if (chosen.empty())
            return wxEmptyString;
        const wxString path = WithExtension(chosen, extension);
        if (path == chosen || !wxFileName::FileExists(path))
            return path;
        wxMessageDialog question(parent,
                                 wxString::Format("A file named \"%s\" already exists. Do you want "
                                                  "to replace it?",
                                                  wxFileName(path).GetFullName()),
                                 dialog.GetMessage(),
                                 wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
        if (question.ShowModal() == wxID_YES)
            return path;
        dialog.SetPath(chosen);
    }
}

bool SavePath::MayReplace(wxWindow* parent, const wxString& typedPath, const wxString& path,
                          const wxString& title)
{
    return path == typedPath || !wxFileName::Exists(path) ||
           wxMessageBox(wxString::Format("\"%s\" already exists. Do you want to replace it?",
                                         wxFileName(path).GetFullName()),
                        title, wxYES_NO | wxCENTRE | wxICON_QUESTION, parent) == wxYES;
}

} // namespace vellomy
