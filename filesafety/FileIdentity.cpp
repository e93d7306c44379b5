/*
 * Identifies files through statx and compares the results. Of, At and OfOpen all end in FromStatx;
 * IsStillAt and OpenIfStillAt set an open file against a name or against an identity taken
 * earlier. An identity that cannot be read never counts as a match.
 */
#include "filesafety/FileIdentity.h"

#include "filesafety/FileWrites.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
std::optional<FileIdentity> FromStatx(int fd, const char* path, int flags)
{
    struct statx info;
    // The mask tells which fields were really filled in: without an inode there is no identity,
    // while a birth time may be missing.
    if (::statx(fd, path, flags, STATX_INO | STATX_BTIME, &info) != 0 ||
        (info.stx_mask & STATX_INO) == 0)
        return std::nullopt;
    // Stays empty when unknown, because a zero would be compared as a real time.
    std::optional<long long> birth;
    if ((info.stx_mask & STATX_BTIME) != 0)
        birth = NanosecondsOf(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    return FileIdentity(makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino, birth);
}
} // namespace

std::optional<FileIdentity> FileIdentity::Of(const FilePath& path, Links links)
{
    if (path.empty())
        return std::nullopt;
    return At(AT_FDCWD, path.c_str(), links);
}

std::optional<FileIdentity> FileIdentity::At(int folder, const char* name, Links links)
{
    return FromStatx(folder, name, links == Links::Followed ? 0 : AT_SYMLINK_NOFOLLOW);
}

std::optional<FileIdentity> FileIdentity::OfOpen(int fd)
{
    // With AT_EMPTY_PATH the empty name means the descriptor itself, so a rename or removal since
    // opening does not matter.
    return FromStatx(fd, "", AT_EMPTY_PATH);
}

bool FileIdentity::IsStillAt(int fd, int folder, const char* name, Links links)
{
    const std::optional<FileIdentity> open = OfOpen(fd);
    const std::optional<FileIdentity> there = At(folder, name, links);
    return open && there && open->IsSameFile(*there);
}

int FileIdentity::OpenIfStillAt(const FilePath& path, int flags) const
{
    mode_t type = 0;
    // Opens first and compares the descriptor afterwards, so no other file can slip in between
    // check and use.
    const int fd = OpenRegularFileAt(AT_FDCWD, path.c_str(), flags | O_NOFOLLOW, type);
    if (fd < 0)
    {
        if (type != 0 || errno == ELOOP)
            errno = ESTALE; // no regular file, or a link
        return -1;
    }
    const std::optional<FileIdentity> opened = OfOpen(fd);
    if (opened && opened->IsSameFile(*this))
        return fd;
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = ESTALE;
    return -1;
}

bool FileIdentity::IsSameFile(const FileIdentity& other) const
{
    return m_device == other.m_device && IsSameInode(other);
}

bool FileIdentity::IsSameInode(const FileIdentity& other) const
{
    if (m_inode != other.m_inode)
        return false;
    // Inode 7 born at 100 differs from inode 7 born at 200, yet an inode 7 without a birth time
    // matches both.
    return !m_birthNs || !other.m_birthNs || *m_birthNs == *other.m_birthNs;
}

} // namespace vellomy
