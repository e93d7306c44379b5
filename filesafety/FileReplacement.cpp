#include "filesafety/FileReplacement.h"

#include "filesafety/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
constexpr const char* TemporarySuffix = ".saving-XXXXXX";

// The file that `path` names once its symbolic links are followed: saving replaces that file
// and keeps the links. Empty when the links go round in a loop.
std::string FollowLinks(std::string current)
{
    constexpr int MostLinks = 40; // as the system gives up on a path
    for (int links = 0; links <= MostLinks; ++links)
    {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
        if (length <= 0)
            return current;
        std::string next(target.data(), static_cast<size_t>(length));
        // A relative link is relative to the folder the link is in.
        const size_t slash = current.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = next;
    }
    return std::string();
}

// `path` from the root, its folder named as the system names it (no links, no "..") where the
// folder exists: one file has one such name, whichever way it was reached.
std::string Absolute(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/')
    {
        std::vector<char> here(PATH_MAX + 1);
        if (::getcwd(here.data(), here.size()))
            absolute = std::string(here.data()) + "/" + absolute;
    }
    char* folder = ::realpath(FolderOf(absolute).c_str(), nullptr);
    if (!folder)
        return absolute;
    std::string named(folder);
    std::free(folder);
    return (named == "/" ? named : named + "/") + NameOf(absolute);
}

// Whether the file, or the folder that would hold it, is on a disk mounted read-only: said as
// such before any guess from the file's mode.
bool OnReadOnlyDisk(const std::string& target)
{
    struct statvfs disk;
    if (::statvfs(target.c_str(), &disk) != 0 && ::statvfs(FolderOf(target).c_str(), &disk) != 0)
        return false;
    return (disk.f_flag & ST_RDONLY) != 0;
}

// Whether the target's mode forbids the user who saves to write it, as a program that opened it
// for writing would be told, whatever the user's privileges (a protected file is not replaced
// by a rename, which asks only the folder). False when it does not exist.
bool IsWriteProtected(const std::string& target)
{
    struct stat info;
    if (::stat(target.c_str(), &info) != 0)
        return false;
    mode_t bit = S_IWOTH;
    if (info.st_uid == ::geteuid())
        bit = S_IWUSR;
    else if (info.st_gid == ::getegid())
        bit = S_IWGRP;
    else
    {
        std::vector<gid_t> groups(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
        const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (int i = 0; i < count; ++i)
            if (groups[static_cast<size_t>(i)] == info.st_gid)
                bit = S_IWGRP;
    }
    return (info.st_mode & bit) == 0 || ::access(target.c_str(), W_OK) != 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The mode the target ends up with: that of the file it replaces, else what a new file gets.
mode_t TargetMode(const std::string& target)
{
    struct stat info;
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplacement::FileReplacement(const FilePath& path)
{
    Open(path, ExpectedFile());
}

FileReplacement::FileReplacement(const FilePath& path, const ExpectedFile& expected)
{
    Open(path, expected);
}

FileReplacement::~FileReplacement()
{
    Abandon();
}

std::string FileReplacement::FileWritten(const FilePath& path)
{
    const std::string followed = FollowLinks(path.Bytes());
    return followed.empty() ? followed : Absolute(followed);
}

std::string FileReplacement::NameWithSuffix(const std::string& name, const std::string& suffix)
{
    constexpr size_t MostNameBytes = 255;
    size_t keep = std::min(name.size(), MostNameBytes - suffix.size());
    // A character of several bytes is kept whole or left out.
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + suffix;
}

void FileReplacement::Open(const FilePath& path, const ExpectedFile& expected)
{
    m_expected = expected;
    m_target = FileWritten(path);
    if (m_target.empty())
        Fail(ELOOP, SaveError::Call::Other);
    else if (OnReadOnlyDisk(m_target))
        Fail(EROFS, SaveError::Call::Other);
    else if (IsWriteProtected(m_target))
        Fail(SaveError::WriteProtected());
    if (!m_ok)
        return;
    m_lock = std::make_unique<FileLock>(m_target.c_str(), LockWait);
    if (m_lock->Busy())
        Fail("another window or program is saving it and has not finished; try again later");
    else if (StillExpected())
    {
        RemoveStaleTemporaries();
        OpenTemporary();
    }
}

bool FileReplacement::StillExpected()
{
    m_conflict = m_expected.Against(m_target.c_str());
    if (m_conflict == FileStamp::Change::None)
        return true;
    Fail("it was changed outside this window while it was being saved");
    return false;
}

void FileReplacement::RemoveStaleTemporaries() const
{
    std::string prefix = NameWithSuffix(NameOf(m_target), TemporarySuffix);
    prefix.resize(prefix.size() - 6); // the six X the system replaces
    RemoveStaleFiles(
        FolderOf(m_target).c_str(),
        [&](const char* name) { return IsMadeFromPattern(name, prefix); }, StaleAfterSeconds);
}

void FileReplacement::OpenTemporary()
{
    // Beside the file itself, so that the rename stays within its file system, under a name of
    // its own: another save's temporary file is never touched.
    std::string temp = FolderOf(m_target) + "/" + NameWithSuffix(NameOf(m_target), TemporarySuffix);
    m_tempFd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_tempFd >= 0)
    {
        m_tempPath = temp;
        return;
    }
    const int error = errno;
    // A folder that allows no new files may still allow its files to be written.
    if ((error == EACCES || error == EPERM) && IsRegularFile(m_target))
        OpenInPlace(InPlace::NoNewFiles);
    else
        Fail(error, SaveError::Call::CreatingFile);
}

bool FileReplacement::OpenInPlace(InPlace why)
{
    m_targetFd = ::open(m_target.c_str(), O_RDWR | O_CLOEXEC);
    if (m_targetFd < 0)
    {
        Fail(errno, SaveError::Call::OpeningFile);
        return false;
    }
    auto kept = std::make_unique<KeptCopy>();
    if (!kept->Make(m_targetFd, m_target))
    {
        const int error = errno;
        CloseTarget();
        Fail(wxString::Format("%s, and no copy of the file could be kept in \"%s\" while it is "
                              "written over: %s; use Save As to save it elsewhere",
                              InPlaceWords(why), PathInWords(KeptCopy::Folder()),
                              SaveError::Words(error, SaveError::Call::Other)));
        return false;
    }
    m_kept = std::move(kept);
    return true;
}

wxString FileReplacement::InPlaceWords(InPlace why)
{
    switch (why)
    {
    case InPlace::NoNewFiles:
        return "the folder does not allow new files";
    case InPlace::KeepOwner:
        return "a new file would not keep the owner and group of this one";
    case InPlace::KeepNames:
        return "the file has other names (links) that must keep its contents";
    case InPlace::RenameRefused:
        break;
    }
    return "the folder does not let the file be replaced";
}

bool FileReplacement::Write(const void* data, size_t count)
{
    if (!m_ok)
        return false;
    const int fd = m_tempFd >= 0 ? m_tempFd : m_targetFd;
    m_wroteOver = m_wroteOver || fd == m_targetFd;
    if (!WriteAllAt(fd, data, count, m_size))
    {
        const int error = errno;
        if (m_kept)
            PutBack(error);
        else
            Fail(error, SaveError::Call::Other);
        return false;
    }
    m_size += static_cast<off_t>(count);
    return true;
}

bool FileReplacement::Commit()
{
    if (m_finished)
        return m_ok;
    const bool committed = m_ok && (m_kept ? CommitInPlace() : CommitTemporary());
    // What is left to undo, and the lock, go either way.
    Abandon();
    return committed;
}

bool FileReplacement::CommitTemporary()
{
    // The bytes must be on disk before the rename makes them the document.
    if (::fsync(m_tempFd) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    // The file may have been protected, or changed by a program that takes no lock, while the
    // document was written.
    if (IsWriteProtected(m_target))
    {
        Fail(SaveError::WriteProtected());
        return false;
    }
    if (!StillExpected())
        return false;
    struct stat target;
    const bool replaces = ::stat(m_target.c_str(), &target) == 0 && S_ISREG(target.st_mode);
    if (replaces && target.st_nlink > 1)
        return WriteOverFromTemporary(InPlace::KeepNames);
    if (replaces && !TakeOwnerOf(target))
        return WriteOverFromTemporary(InPlace::KeepOwner);
    if (::fchmod(m_tempFd, TargetMode(m_target)) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
    {
        const int error = errno;
        // A shared folder (mode 1777) lets only a file's owner replace it.
        if (replaces && (error == EPERM || error == EACCES))
            return WriteOverFromTemporary(InPlace::RenameRefused);
        Fail(error, SaveError::Call::Other);
        return false;
    }
    m_tempPath.clear();
    // Taken after the rename, which changes the file's status time.
    m_written = FileStamp::OfOpen(m_tempFd);
    CloseTemporary();
    // Once the rename is done the save is done; without the sync a crash of the system can bring
    // the old file back under the name.
    SyncFolder(FolderOf(m_target));
    return true;
}

bool FileReplacement::TakeOwnerOf(const struct stat& target)
{
    struct stat temp;
    if (::fstat(m_tempFd, &temp) != 0)
        return false;
    if (temp.st_uid == target.st_uid && temp.st_gid == target.st_gid)
        return true;
    return ::fchown(m_tempFd, target.st_uid, target.st_gid) == 0;
}

bool FileReplacement::WriteOverFromTemporary(InPlace why)
{
    if (!OpenInPlace(why))
        return false;
    m_wroteOver = true;
    const off_t copied = CopyBytes(m_tempFd, m_targetFd, m_size);
    if (copied != m_size)
    {
        PutBack(copied < 0 ? errno : EIO);
        return false;
    }
    return CommitInPlace();
}

bool FileReplacement::CommitInPlace()
{
    if (::ftruncate(m_targetFd, m_size) != 0 || ::fsync(m_targetFd) != 0)
    {
        PutBack(errno);
        return false;
    }
    m_written = FileStamp::OfOpen(m_targetFd);
    m_wroteOver = false;
    CloseTarget();
    m_kept->Remove();
    m_kept.reset();
    return true;
}

void FileReplacement::PutBack(int error)
{
    const wxString why = SaveError::Words(error, SaveError::Call::Other);
    if (RestoreOldContents())
        Fail(why);
    else
        Fail(why + ", and " + NotPutBack());
}

bool FileReplacement::RestoreOldContents()
{
    const bool restored = m_kept->PutBack(m_targetFd);
    // The old bytes are back under new times: a later save compares the file with these.
    if (restored)
    {
        m_restored = FileStamp::OfOpen(m_targetFd);
        m_kept->Remove();
    }
    else // the copy is all that is left of the old contents: it stays, offered at the next open
        m_keptAfterFailure = m_kept->Path();
    m_kept.reset();
    m_wroteOver = false;
    CloseTarget();
    return restored;
}

wxString FileReplacement::NotPutBack() const
{
    return wxString::Format("the file could not be put back as it was: a copy of it is kept as "
                            "\"%s\"",
                            m_keptAfterFailure);
}

void FileReplacement::Abandon()
{
    if (m_kept && m_wroteOver && !RestoreOldContents())
        Fail(NotPutBack());
    if (m_kept)
        m_kept->Remove();
    m_kept.reset();
    CloseTarget();
    CloseTemporary();
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_lock.reset();
    m_finished = true;
}

void FileReplacement::Fail(const wxString& why)
{
    m_ok = false;
    if (m_why.empty())
        m_why = why;
}

void FileReplacement::Fail(int error, SaveError::Call call)
{
    Fail(SaveError::Words(error, call));
}

void FileReplacement::CloseTemporary()
{
    if (m_tempFd >= 0)
        ::close(m_tempFd);
    m_tempFd = -1;
}

void FileReplacement::CloseTarget()
{
    if (m_targetFd >= 0)
        ::close(m_targetFd);
    m_targetFd = -1;
}

} // namespace vellomy
