#include "filesafety/FileToRead.h"

#include "filesafety/SaveError.h"

#include <wx/log.h>

namespace vellomy
{

bool FileToRead::Open(const FilePath& path, wxFile& file, wxString* why,
                      const FileLock::Observer& waiting)
{
    // Held while the file is read: a save that writes the file itself holds it meanwhile, and a
    // reader never sees it half written.
    FileLock lock = FileLock::OnPath(path, FileLock::Kind::Shared, FileLock::LongestWait, waiting,
                                     FileLock::Access::Read);
    if (lock.Descriptor() < 0)
    {
        if (why)
            *why = SaveError::WhyNotOpened(lock);
        return false;
    }
    file.Attach(lock.Release());
    if (why)
        why->clear();
    return true;
}

wxString FileToRead::WhyNotReadable(const FilePath& path, const FileLock::Observer& waiting)
{
    wxFile file;
    wxString why;
    Open(path, file, &why, waiting);
    return why;
}

wxString FileToRead::CannotOpenMessage(const FilePath& path, const wxString& reason)
{
    return wxString::Format("The file \"%s\" could not be opened: %s.", path.InWords(), reason);
}

} // namespace vellomy
