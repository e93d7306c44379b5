#include "filesafety/KeptCopy.h"

#include "filesafety/FileWrites.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Makes `path` and the folders above it that are missing, for this user alone.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

/// Writes `bytes` as the new file `path` and syncs it.
bool WriteNewFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = WriteAllAt(fd, bytes.data(), bytes.size(), 0) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}
} // namespace

KeptCopy::~KeptCopy()
{
    Close();
}

void KeptCopy::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

std::string KeptCopy::Folder()
{
    std::string data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        data = dataHome;
    else
    {
        const char* home = std::getenv("HOME");
        const passwd* user = home && *home ? nullptr : ::getpwuid(::geteuid());
        data = std::string(user ? user->pw_dir : home ? home : "") + "/.local/share";
    }
    return data + "/vellomy/kept";
}

std::string KeptCopy::CopyPath(const std::string& folder, const std::string& target)
{
    return folder + "/" + NameOf(target);
}

bool KeptCopy::Make(int source, const std::string& target)
{
    const std::string kept = Folder();
    if (!MakeFolders(kept))
        return false;
    std::string folder = kept + "/XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    if (MakeIn(folder, source, target))
        return true;
    const int error = errno;
    Remove();
    errno = error;
    return false;
}

bool KeptCopy::MakeIn(const std::string& folder, int source, const std::string& target)
{
    m_folder = folder;
    m_copy = CopyPath(folder, target);
    m_fd = ::open(m_copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0)
    {
        m_copy.clear();
        return false;
    }
    // Held until the copy goes: no other program takes it for one left by a crash.
    ::flock(m_fd, LOCK_EX);
    const off_t copied = CopyBytes(source, m_fd, std::numeric_limits<off_t>::max());
    if (copied < 0 || ::fsync(m_fd) != 0)
        return false;
    m_size = copied;
    // The record comes once the copy is whole: only a whole copy is ever offered back. It is
    // named before it is made, so that a record whose writing fails goes with the copy.
    m_record = folder + RecordSuffix;
    if (!WriteNewFile(m_record, target + "\n"))
        return false;
    SyncFolder(folder);
    SyncFolder(Folder());
    return true;
}

bool KeptCopy::PutBack(int target) const
{
    const off_t copied = CopyBytes(m_fd, target, m_size);
    if (copied != m_size)
    {
        if (copied >= 0)
            errno = EIO; // the copy came back shorter than it was made
        return false;
    }
    return ::ftruncate(target, m_size) == 0 && ::fsync(target) == 0;
}

void KeptCopy::Remove()
{
    RemoveFiles(m_record, m_copy, m_folder);
    Close();
    m_record.clear();
    m_copy.clear();
    m_folder.clear();
}

void KeptCopy::RemoveFiles(const std::string& record, const std::string& copy,
                           const std::string& folder)
{
    if (!record.empty())
        ::unlink(record.c_str());
    if (!copy.empty())
        ::unlink(copy.c_str());
    if (!folder.empty())
        ::rmdir(folder.c_str());
}

wxString KeptCopy::Path() const
{
    return PathInWords(m_copy);
}

} // namespace vellomy
