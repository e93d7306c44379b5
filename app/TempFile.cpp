/*
 * Keeps one download file in the system's temporary folder for as long as its object lives. The
 * constructor first clears old leftovers with the same name pattern, then creates a new file; Read
 * hands its bytes back within a size limit, and the destructor deletes it.
 */
#include "app/TempFile.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <memory>

namespace vellomy
{

namespace
{

/// A name the system makes for a download file: the prefix and six letters or digits.
bool IsDownloadFileName(const char* name)
{
    const size_t prefix = std::strlen(TempFile::NamePrefix);
    if (std::strncmp(name, TempFile::NamePrefix, prefix) != 0 || std::strlen(name) != prefix + 6)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

struct CloseDirectory
{
    void operator()(DIR* directory) const { closedir(directory); }
};

} // namespace

TempFile::TempFile()
{
    const wxString folder = wxFileName::GetTempDir();
    RemoveStale(folder);
    // Keeps the toolkit from logging a failure here; callers learn of it from the empty path
    // through IsOk.
    wxLogNull quiet;
    m_path = wxFileName::CreateTempFileName(folder + "/" + NamePrefix);
}

void TempFile::RemoveStale(const wxString& folder, long staleAfterSeconds)
{
    const std::unique_ptr<DIR, CloseDirectory> directory(opendir(folder.fn_str()));
    if (!directory)
        return;
    const int folderFd = dirfd(directory.get());
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(directory.get()))
    {
        if (!IsDownloadFileName(entry->d_name))
            continue;
        // Looked at, and removed, by name inside the folder: a link is never followed.
        struct stat info;
        // Links, folders, other users' files and young ones are kept: with a limit of 3600, an age
        // of 3599 seconds stays and 3600 goes. A time in the future gives a negative age and stays
        // too.
        if (fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != geteuid() ||
            now - info.st_mtime < staleAfterSeconds)
            continue;
        unlinkat(folderFd, entry->d_name, 0);
    }
}

TempFile::~TempFile()
{
    if (!m_path.empty() && wxFileExists(m_path))
    {
        wxLogNull quiet;
        wxRemoveFile(m_path);
    }
}

bool TempFile::Read(std::string& bytes, long long maxBytes) const
{
    wxLogNull quiet;
    wxFile file;
    if (m_path.empty() || !file.Open(m_path, wxFile::read))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || length > maxBytes)
        return false;
    bytes.assign(static_cast<size_t>(length), '\0');
    // An empty file succeeds without a read. A short read answers false, yet `bytes` is already
    // overwritten by then, while the earlier failures leave it alone.
    return length == 0 || file.Read(&bytes[0], bytes.size()) == static_cast<ssize_t>(length);
}

} // namespace vellomy
