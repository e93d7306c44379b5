#include "view/SaveOverQuestion.h"

#include "filesafety/SaveError.h"

#include <wx/msgdlg.h>

#include <sys/stat.h>

namespace vellomy
{

SaveOverQuestion SaveOverQuestion::SinceOpenedOrSaved(const wxString& keep)
{
    return SaveOverQuestion("after it was opened or saved here", false, keep);
}

SaveOverQuestion SaveOverQuestion::SinceChosenIn(const wxString& dialog, const wxString& keep)
{
    return SaveOverQuestion("after it was chosen in " + dialog, true, keep);
}

bool SaveOverQuestion::Save(wxWindow* parent, const FilePath& path, ExpectedFile expected,
                            const Write& write) const
{
    // Asked before the save waits for another window's save of the file, and again whenever
    // the save finds that the file changed once more.
    FileStamp::Change change = expected.Against(path.LinksFollowed());
    for (;;)
    {
        if (change != FileStamp::Change::None && SaveError::NoFileThere(path).empty())
        {
            wxMessageDialog ask(parent, Text(path, change), "Save",
                                wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
            const ExpectedFile shown = ExpectedFile::Shown(path);
            if (ask.ShowModal() != wxID_YES)
                return false;
            expected = shown;
        }
        FileStamp::Change conflict = FileStamp::Change::None;
        if (write(expected, conflict))
            return true;
        if (conflict == FileStamp::Change::None)
            return false;
        change = conflict;
    }
}

wxString SaveOverQuestion::Text(const FilePath& path, FileStamp::Change change) const
{
    wxString file = wxString::Format("The file \"%s\"", path.InWords());
    struct stat info;
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        file = wxString::Format("The file \"%s\", where the link \"%s\" now leads,",
                                path.LinksFollowed().InWords(), path.InWords());
    const wxString keep = "\n\nNo keeps it as it is; " + m_keep + ".";
    // Of a name chosen in a dialog, the user was shown no file but the one agreed to: any other
    // there is another window's or program's.
    if (m_chosen && change == FileStamp::Change::Changed)
        change = FileStamp::Change::Came;
    switch (change)
    {
    case FileStamp::Change::Gone:
        return file + " was moved or deleted outside this window " + m_since +
               ". Save it there again?";
    case FileStamp::Change::Came:
        return file + " was saved by another window or program " + m_since + ". Save over it?" +
               keep;
    case FileStamp::Change::Changed:
    case FileStamp::Change::None:
        break;
    }
    return file + " was changed outside this window " + m_since + ". Save over it?" + keep;
}

} // namespace vellomy
