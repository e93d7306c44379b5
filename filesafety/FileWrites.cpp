#include "filesafety/FileWrites.h"

#include "filesafety/ContentSum.h"
#include "filesafety/FilePath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

ssize_t ReadAt(int fd, char* into, size_t count, off_t offset)
{
    for (;;)
    {
        const ssize_t got = ::pread(fd, into, count, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

long long ModifiedNs(const struct stat& info)
{
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

bool IsStillNamed(int fd, const std::string& path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAllAt(int fd, const void* data, size_t count, off_t offset)
{
    const char* bytes = static_cast<const char*>(data);
    while (count > 0)
    {
        const ssize_t wrote = ::pwrite(fd, bytes, count, offset);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        if (wrote == 0)
        {
            errno = EIO; // no progress and no reason: never taken for success
            return false;
        }
        bytes += wrote;
        count -= static_cast<size_t>(wrote);
        offset += wrote;
    }
    return true;
}

off_t CopyBytes(int from, int to, off_t length, const DiskSteps& steps, DiskStep each,
                ContentSum* sum)
{
    std::vector<char> piece(PieceSize);
    off_t at = 0;
    while (at < length)
    {
        const size_t wanted = static_cast<size_t>(std::min<off_t>(length - at, PieceSize));
        const ssize_t got = ReadAt(from, piece.data(), wanted, at);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        if (!steps.Go(each) || !WriteAllAt(to, piece.data(), static_cast<size_t>(got), at))
            return -1;
        if (sum)
            sum->Add(piece.data(), static_cast<size_t>(got));
        at += got;
    }
    return at;
}

int OpenRegularFileAt(int folder, const char* name, int flags, mode_t& type)
{
    const int statFlags = (flags & O_NOFOLLOW) != 0 ? AT_SYMLINK_NOFOLLOW : 0;
    flags |= O_CLOEXEC | O_NOCTTY;
    type = 0;
    struct stat info;
    if (::fstatat(folder, name, &info, statFlags) != 0)
        return -1;
    int fd = -1;
    if (S_ISREG(info.st_mode))
    {
        // Without waiting, should the name stand for something else by now.
        fd = ::openat(folder, name, flags | O_NONBLOCK);
        // A lease holds the file: once more a regular file, it is opened as usual, which
        // breaks the lease.
        if (fd < 0 && (errno == EWOULDBLOCK || errno == EAGAIN) &&
            ::fstatat(folder, name, &info, statFlags) == 0 && S_ISREG(info.st_mode))
            fd = ::openat(folder, name, flags);
        if (fd < 0)
            return -1;
        if (::fstat(fd, &info) != 0)
        {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    if (!S_ISREG(info.st_mode))
    {
        if (fd >= 0)
            ::close(fd);
        type = info.st_mode & S_IFMT;
        errno = 0;
        return -1;
    }
    // A regular file never waits; reading and writing it go on as usual.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1)
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool IsMadeFromPattern(const char* name, const std::string& prefix)
{
    constexpr size_t Made = 6;
    if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0 ||
        std::strlen(name) != prefix.size() + Made)
        return false;
    for (const char* c = name + prefix.size(); *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)))
            return false;
    return true;
}

wxString PathInWords(const std::string& path)
{
    return FilePath(path).InWords();
}

void RemoveStaleFiles(const char* folder, const std::function<bool(const char* name)>& matches,
                      std::chrono::seconds age)
{
    const std::unique_ptr<DIR, CloseDirectory> directory(::opendir(folder));
    if (!directory)
        return;
    const int folderFd = ::dirfd(directory.get());
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(directory.get()))
    {
        if (!matches(entry->d_name))
            continue;
        // Looked at, and removed, by name inside the folder: a link is never followed.
        struct stat info;
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
            now - info.st_mtime < age.count())
            continue;
        ::unlinkat(folderFd, entry->d_name, 0);
    }
}

} // namespace vellomy

namespace vellomy
{

void ForEachName(int folder, const std::function<void(const char* name)>& each)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    const std::unique_ptr<DIR, CloseDirectory> directory(::fdopendir(listed));
    if (!directory)
    {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(directory.get()))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            each(entry->d_name);
}

void OpenDescriptor::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace vellomy
