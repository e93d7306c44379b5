#include "filesafety/FileWrites.h"

#include "filesafety/ContentSum.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
/// Tries enough times that only a folder that keeps refusing stops a save.
constexpr int MostTries = 100;

/// `prefix` and six letters or digits of the system's randomness.
std::string RandomName(const std::string& prefix)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
    {
        // Without the system's randomness: the clock and the process, which only need to
        // differ from what is there.
        const unsigned long long seed =
            static_cast<unsigned long long>(std::clock()) * 2654435761ULL ^
            static_cast<unsigned long long>(::getpid()) ^
            static_cast<unsigned long long>(std::time(nullptr));
        for (size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string name = prefix;
    for (const unsigned char byte : random)
        name += letters[byte % (sizeof letters - 1)];
    return name;
}

struct CloseDirectory
{
    void operator()(DIR* directory) const { ::closedir(directory); }
};
} // namespace

ssize_t ReadAt(int fd, char* into, size_t count, off_t offset)
{
    for (;;)
    {
        const ssize_t got = ::pread(fd, into, count, offset);
        if (got >= 0 || errno != EINTR)
            return got;
    }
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

off_t CopyRange(int from, int to, off_t begin, off_t end, const DiskSteps& steps, DiskStep each,
                ContentSum* sum)
{
    std::vector<char> piece(PieceSize);
    off_t at = begin;
    while (at < end)
    {
        const size_t wanted = static_cast<size_t>(std::min<off_t>(end - at, PieceSize));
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

bool WriteOverInPlace(int from, int to, long long length, const DiskSteps& steps)
{
    // Pieces start at the start of a block and hold whole blocks: a write cut short (the
    // process killed, the disk full) stops at the end of a page, which ends a block. The file is
    // cut to the end of the last whole block before the last part block is written, so that no
    // block ever holds the new contents' end followed by older bytes.
    const off_t blocks = static_cast<off_t>(length - length % ContentSum::BlockSize);
    const auto copied = [&](off_t begin, off_t end)
    {
        const off_t reached = CopyRange(from, to, begin, end, steps, DiskStep::WriteOver);
        if (reached >= 0 && reached != end)
            errno = EIO; // the source came back shorter than it is
        return reached == end;
    };
    return copied(0, blocks) && steps.Go(DiskStep::Truncate) && ::ftruncate(to, blocks) == 0 &&
           copied(blocks, static_cast<off_t>(length)) && steps.Go(DiskStep::SyncFile) &&
           ::fsync(to) == 0;
}

int OpenRegularFileAt(int folder, const char* name, int flags, mode_t& type, Lease lease)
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
        if (fd < 0 && (errno == EWOULDBLOCK || errno == EAGAIN) && lease == Lease::Break &&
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

int MakeNewFileAt(int folder, const std::string& prefix, mode_t mode, std::string& name)
{
    for (int tries = 0; tries < MostTries; ++tries)
    {
        name = RandomName(prefix);
        const int fd = ::openat(folder, name.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool MakeNewFolderAt(int folder, const std::string& prefix, std::string& name)
{
    for (int tries = 0; tries < MostTries; ++tries)
    {
        name = RandomName(prefix);
        if (::mkdirat(folder, name.c_str(), 0700) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

bool RenameWithoutReplacing(const FilePath& from, const FilePath& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A network file system renames only so as to replace, but makes a second name only where
    // none is.
    if (::link(from.c_str(), to.c_str()) == 0)
    {
        ::unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS)
        return false;
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0)
    {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

long long NanosecondsOf(long long seconds, long long nanoseconds)
{
    constexpr long long MostSeconds = std::numeric_limits<long long>::max() / 1000000000 - 1;
    return std::clamp(seconds, -MostSeconds, MostSeconds) * 1000000000 + nanoseconds;
}

long long ModifiedNs(const struct stat& info)
{
    return NanosecondsOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

bool SyncFolder(int folder)
{
    // A file system that cannot sync a folder keeps its names its own way.
    return ::fsync(folder) == 0 || errno == EINVAL;
}

bool SyncFolder(const FilePath& path, int fileInIt)
{
    const OpenDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen())
        return SyncFolder(folder.Get());
    return ::syncfs(fileInIt) == 0;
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

void RemoveStaleFiles(const FilePath& folder, const std::function<bool(const char* name)>& matches,
                      std::chrono::seconds age)
{
    const OpenDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!opened.IsOpen())
        return;
    const std::time_t now = std::time(nullptr);
    ForEachName(opened.Get(),
                [&](const char* name)
                {
                    if (!matches(name))
                        return;
                    // Looked at, and removed, by name inside the folder: a link is never
                    // followed.
                    struct stat info;
                    if (::fstatat(opened.Get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                        !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
                        now - info.st_mtime < age.count())
                        return;
                    ::unlinkat(opened.Get(), name, 0);
                });
}

void ForEachName(int folder, const std::function<void(const char* name)>& each)
{
    ForEachEntry(folder, [&](const char* name, ino_t) { each(name); });
}

void ForEachEntry(int folder, const std::function<void(const char* name, ino_t inode)>& each)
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
            each(entry->d_name, entry->d_ino);
}

void OpenDescriptor::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace vellomy
