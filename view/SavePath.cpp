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

SaveChoice SavePath::Settle(const SaveChoice& typed, const FilePath& path,
                            const std::function<bool()>& ask)
{
    if (path == typed.Path())
        return typed;
    if (!path.FileExists())
        return SaveChoice::Unasked(path);
    // Taken as the question is put: Yes agrees to this file, and to no other that another
    // window or program saves there while the user reads.
    const SaveChoice shown = SaveChoice::Asked(path);
    return ask() ? shown : SaveChoice();
}

SaveChoice SavePath::Choose(wxWindow* parent, wxFileDialog& dialog, const std::string& extension,
                            const Run& run)
{
    // The toolkit adds the filter's extension itself to what is typed over a name the dialog was
    // built with, even to a path typed whole that has it already ("sheet.puz.puz"), and asks
    // about no file it then names. Given again, the name is the program's alone, and the
    // extension is added below, with the question.
    dialog.SetFilename(dialog.GetFilename());
    for (;;)
    {
        const SaveChoice chosen = run(dialog);
        if (chosen.empty())
            return chosen;
        const FilePath path = WithExtension(chosen.Path(), extension);
        const auto ask = [&]
        {
            wxMessageDialog question(parent,
                                     wxString::Format("A file named \"%s\" already exists. Do you "
                                                      "want to replace it?",
                                                      path.NameInWords()),
                                     dialog.GetMessage(),
                                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
            return question.ShowModal() == wxID_YES;
        };
        if (const SaveChoice settled = Settle(chosen, path, ask); !settled.empty())
            return settled;
        ChosenFile::SetChoice(dialog, chosen.Path());
    }
}

SaveChoice SavePath::Replacing(wxWindow* parent, const SaveChoice& typed, const FilePath& path,
                               const wxString& title)
{
    return Settle(typed, path,
                  [&]
                  {
                      return wxMessageBox(wxString::Format("\"%s\" already exists. Do you want "
                                                           "to replace it?",
                                                           path.NameInWords()),
                                          title, wxYES_NO | wxCENTRE | wxICON_QUESTION,
                                          parent) == wxYES;
                  });
}

} // namespace vellomy
