/*
 * Every change or read of an entry goes by name, relative to one open folder descriptor, so it
 * stays with that folder even if its path is renamed. OwnFolder checks owner and kind in two ways:
 * on the descriptor once something is opened or locked, and by name just before an entry is
 * linked, renamed, unlinked or read as a link. KeptFolder supplies the place: it works out the
 * path, makes the missing levels and hands back an OwnFolder, from which NewEntry makes and opens
 * the folder of each new copy.
 */
#include "filesafety/KeptFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Whether `info` tells of an entry of this user's of the kind `type` (S_IFMT).
bool IsOwn(const struct stat& info, mode_t type)
{
    // The mask drops the permission bits, leaving the kind to compare whole: kinds are values, not
    // single flags. The effective user is the one files made by this process belong to.
    return (info.st_mode & S_IFMT) == type && info.st_uid == ::geteuid();
}

/// Whether the entry `name` of the open folder `folder` is one of this user's of the kind `type`.
bool IsOwnEntry(int folder, const std::string& name, mode_t type)
{
    struct stat info;
    // A link is judged as itself: one that leads to a regular file is no S_IFREG here, and S_IFLNK
    // can match at all. An entry that cannot be examined counts as not this user's.
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && IsOwn(info, type);
}

/// Makes `path` and the folders above it that are missing, for this user alone.
bool MakeFolders(const FilePath& path)
{
    const std::string& bytes = path.Bytes();
    // Starting at 1 skips the leading slash, which would give an empty first part. "/home/u/x"
    // gives "/home", "/home/u" and, with no slash left, the whole path; the loop returns there,
    // before `slash + 1` could wrap to 0.
    for (size_t slash = bytes.find('/', 1);; slash = bytes.find('/', slash + 1))
    {
        const std::string part = bytes.substr(0, slash);
        // Whatever already has the name is accepted here and keeps its mode; 0700 applies only to
        // levels made now.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}
} // namespace

OwnFolder OwnFolder::Open(int parent, const char* name, FilePath path)
{
    OwnFolder folder;
    folder.m_fd = OpenDescriptor(
        ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    // Asked of the descriptor rather than the name, so the folder checked is the one used, even if
    // the name is given to another meanwhile.
    if (folder.m_fd.IsOpen() && (::fstat(folder.m_fd.Get(), &info) != 0 || !IsOwn(info, S_IFDIR)))
    {
        // Closed before errno is set, since closing may change errno.
        folder.m_fd.Close();
        errno = EPERM;
    }
    else if (!folder.m_fd.IsOpen() && errno == ELOOP)
        errno = ENOTDIR; // a link
    // Kept on failure too, so that a folder that did not open can still be named in a message.
    folder.m_path = std::move(path);
    return folder;
}

OwnFolder OwnFolder::Duplicate() const
{
    OwnFolder copy;
    // Each copy closes its own descriptor, but the two share one reading position, as duplicated
    // descriptors do.
    copy.m_fd = OpenDescriptor(m_fd.IsOpen() ? ::fcntl(m_fd.Get(), F_DUPFD_CLOEXEC, 0) : -1);
    copy.m_path = m_path;
    return copy;
}

std::vector<std::string> OwnFolder::Names() const
{
    std::vector<std::string> names;
    if (IsOpen())
        ForEachName(m_fd.Get(), [&](const char* name) { names.push_back(name); });
    return names;
}

OwnFolder OwnFolder::Folder(const std::string& name) const
{
    if (!IsOpen())
    {
        errno = EBADF;
        return OwnFolder();
    }
    return Open(m_fd.Get(), name.c_str(), m_path.Child(name));
}

OpenDescriptor OwnFolder::OpenToRead(const std::string& name, long long& length,
                                     long long& writtenNs) const
{
    mode_t type = 0;
    OpenDescriptor fd(IsOpen() ? OpenRegularFileAt(m_fd.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW,
                                                   type, Lease::PassOver)
                               : -1);
    struct stat info;
    if (!fd.IsOpen() || ::fstat(fd.Get(), &info) != 0)
        return OpenDescriptor();
    if (!IsOwn(info, S_IFREG))
    {
        errno = EPERM;
        return OpenDescriptor();
    }
    // Both results are written only on success and come from the open file itself, so they belong
    // to the contents that will be read through `fd`.
    length = info.st_size;
    writtenNs = ModifiedNs(info);
    return fd;
}

FileLock OwnFolder::Lock(const std::string& name, FileLock::Kind kind,
                         std::chrono::milliseconds wait, const FileLock::Observer& waiting) const
{
    if (!IsOpen())
        return FileLock();
    FileLock lock = FileLock::At(m_fd.Get(), name.c_str(), kind, wait, waiting);
    struct stat info;
    // The owner is checked after the lock is had, on the locked descriptor. A lock without a
    // descriptor is passed on as it is, with its own error.
    if (lock.Descriptor() >= 0 && (::fstat(lock.Descriptor(), &info) != 0 || !IsOwn(info, S_IFREG)))
        return FileLock(); // another user's: not for this user to lock or use
    return lock;
}

int OwnFolder::MakeFile(const std::string& name) const
{
    // O_EXCL refuses a name that is taken, even by a link that leads nowhere. The caller owns the
    // bare descriptor and must close it.
    return ::openat(m_fd.Get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600);
}

bool OwnFolder::Link(const std::string& name, const OwnFolder& into, const std::string& to) const
{
    if (!IsOwnEntry(m_fd.Get(), name, S_IFREG))
    {
        // The check also fails for an entry of the wrong kind or owner, when no call has set
        // errno; each refusal therefore reads as no such file.
        errno = ENOENT;
        return false;
    }
    // Unlike Rename, this fails when `to` is taken, so nothing is replaced.
    return ::linkat(m_fd.Get(), name.c_str(), into.m_fd.Get(), to.c_str(), 0) == 0;
}

bool OwnFolder::Rename(const std::string& name, const OwnFolder& into, const std::string& to) const
{
    if (!IsOwnEntry(m_fd.Get(), name, S_IFREG))
    {
        errno = ENOENT;
        return false;
    }
    // The replacement is one step: `to` names the old file or the new one, never nothing. When
    // both names already belong to the same file, the system reports success and leaves both
    // standing.
    return ::renameat(m_fd.Get(), name.c_str(), into.m_fd.Get(), to.c_str()) == 0;
}

bool OwnFolder::Remove(const std::string& name) const
{
    return IsOwnEntry(m_fd.Get(), name, S_IFREG) && ::unlinkat(m_fd.Get(), name.c_str(), 0) == 0;
}

bool OwnFolder::RemoveFolder(const std::string& name) const
{
    // Fails while the folder holds anything, so its entries must be removed first.
    return IsOwnEntry(m_fd.Get(), name, S_IFDIR) &&
           ::unlinkat(m_fd.Get(), name.c_str(), AT_REMOVEDIR) == 0;
}

bool OwnFolder::MakeLink(const std::string& name, const std::string& text) const
{
    return ::symlinkat(text.c_str(), m_fd.Get(), name.c_str()) == 0;
}

std::optional<std::string> OwnFolder::LinkText(const std::string& name) const
{
    if (!IsOpen() || !IsOwnEntry(m_fd.Get(), name, S_IFLNK))
        return std::nullopt;
    char text[256];
    const ssize_t length = ::readlinkat(m_fd.Get(), name.c_str(), text, sizeof text);
    // readlinkat cuts a long text without saying so and adds no closing zero. A length of 256 may
    // be a cut text and is refused; 255 is the longest returned.
    if (length < 0 || static_cast<size_t>(length) >= sizeof text)
        return std::nullopt;
    return std::string(text, static_cast<size_t>(length));
}

bool OwnFolder::RemoveLink(const std::string& name) const
{
    return IsOwnEntry(m_fd.Get(), name, S_IFLNK) && ::unlinkat(m_fd.Get(), name.c_str(), 0) == 0;
}

bool OwnFolder::Sync() const
{
    return SyncFolder(m_fd.Get());
}

bool OwnFolder::IsOwnFile(const std::string& name) const
{
    return IsOpen() && IsOwnEntry(m_fd.Get(), name, S_IFREG);
}

bool OwnFolder::Has(const std::string& name) const
{
    struct stat info;
    // Doubt counts as taken: only a clear ENOENT from an open folder makes a name free. A link
    // that leads nowhere still has its name.
    return !IsOpen() || ::fstatat(m_fd.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ||
           errno != ENOENT;
}

FilePath KeptFolder::Path()
{
    std::string data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, as it would make the place depend on the working
    // folder.
    if (dataHome && dataHome[0] == '/')
        data = dataHome;
    else
    {
        const char* home = std::getenv("HOME");
        // The user database is asked only when HOME is unset or empty. With HOME "/home/u" the
        // result is "/home/u/.local/share/vellomy/kept".
        const passwd* user = home && *home ? nullptr : ::getpwuid(::geteuid());
        data = std::string(user ? user->pw_dir : home ? home : "") + "/.local/share";
    }
    return FilePath(data + "/vellomy/kept");
}

OwnFolder KeptFolder::Open()
{
    const FilePath path = Path();
    return OwnFolder::Open(AT_FDCWD, path.c_str(), path);
}

OwnFolder KeptFolder::Make()
{
    if (!MakeFolders(Path()))
        return OwnFolder();
    // MakeFolders accepts any existing entry, so it is this opening that decides whether the last
    // one is a folder of this user's.
    return Open();
}

OwnFolder KeptFolder::NewEntry(const OwnFolder& kept, const DiskSteps& steps, std::string& name)
{
    // The order matters: when the step is refused, nothing has been made on the disk yet.
    if (!kept.IsOpen() || !steps.Go(DiskStep::MakeKeptFolder) ||
        !MakeNewFolderAt(kept.Descriptor(), "", name))
        return OwnFolder();
    return kept.Folder(name);
}

bool KeptFolder::IsEntryName(const std::string& name)
{
    return IsMadeFromPattern(name.c_str(), "");
}

std::string KeptFolder::EntryOf(const std::string& name, const std::string& suffix)
{
    // Also keeps the subtraction from going below zero, and refuses a name that is the suffix
    // alone.
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::string();
    const std::string entry = name.substr(0, name.size() - suffix.size());
    return IsEntryName(entry) ? entry : std::string();
}

bool KeptFolder::IsFileName(const std::string& name)
{
    // Counted in bytes, not characters: a name of two-byte letters may have 127 of them.
    constexpr size_t MostNameBytes = 255;
    // A zero byte would end the name early once passed as a C string, so another name than the one
    // checked would be used.
    return !name.empty() && name != "." && name != ".." && name.size() <= MostNameBytes &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace vellomy
