#include "filesafety/FileReplacement.h"

#include "filesafety/FileAttributes.h"
#include "filesafety/FileIdentity.h"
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

// The mode a new file gets here.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplacement::FileReplacement(const FilePath& path, const ExpectedFile& expected,
                                 const FileLock::Observer& waiting, const DiskSteps& steps)
    : m_expected(expected), m_waiting(waiting), m_steps(steps)
{
    Open(path);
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

void FileReplacement::Open(const FilePath& path)
{
    m_target = FileWritten(path);
    if (m_target.empty())
        return Fail(ELOOP, SaveError::Call::Other);
    if (OnReadOnlyDisk(m_target))
        return Fail(EROFS, SaveError::Call::Other);
    if (IsWriteProtected(m_target))
        return Fail(SaveError::WriteProtected());
    m_lock = FileLock::OnPath(m_target.c_str(), FileLock::Kind::Exclusive, FileLock::LongestWait,
                              m_waiting);
    if (m_lock.Busy())
        return Fail(SaveError::BusyElsewhere());
    if (!StillExpected())
        return;
    StagingFile::RemoveLeft(m_target, m_steps);
    // Beside the file itself, so that the rename stays within its file system.
    m_staging = StagingFile::Make(m_target, false, m_steps);
    if (m_staging)
        return;
    const int error = errno;
    struct stat file;
    const bool exists = ::stat(m_target.c_str(), &file) == 0 && S_ISREG(file.st_mode);
    // A folder that allows no new files may still allow its files to be written: the new
    // contents wait in the data folder, to be copied over the file.
    if (!exists || (error != EACCES && error != EPERM))
        return Fail(error, SaveError::Call::CreatingFile);
    m_staging = StagingFile::Make(m_target, true, m_steps);
    if (!m_staging)
        Fail(NoCopyWords(Route::NoNewFiles, errno));
}

bool FileReplacement::StillExpected()
{
    m_conflict = m_expected.Against(m_target.c_str());
    if (m_conflict == FileStamp::Change::None)
        return true;
    Fail("it was changed outside this window while it was being saved");
    return false;
}

wxString FileReplacement::InPlaceWords(Route why)
{
    switch (why)
    {
    case Route::NoNewFiles:
        return "the folder does not allow new files";
    case Route::KeepOwner:
        return "a new file would not keep the owner and group of this one";
    case Route::KeepNames:
        return "the file has other names (links) that must keep its contents";
    case Route::KeepAccess:
        return "a new file would not keep who may open this one";
    case Route::RenameRefused:
    case Route::Rename:
        break;
    }
    return "the folder does not let the file be replaced";
}

wxString FileReplacement::NoCopyWords(Route why, int error)
{
    return wxString::Format("%s, and no copy of the file could be kept in \"%s\" while it is "
                            "written over: %s; use Save As to save it elsewhere",
                            InPlaceWords(why), PathInWords(KeptCopy::Folder()),
                            SaveError::Words(error, SaveError::Call::Other));
}

bool FileReplacement::Write(const void* data, size_t count)
{
    if (m_state != State::Collecting)
        return false;
    if (m_staging->Append(data, count))
        return true;
    const int error = errno;
    if (m_staging->IsBeside())
        Fail(error, SaveError::Call::Other);
    else
        Fail(NoCopyWords(Route::NoNewFiles, error));
    return false;
}

bool FileReplacement::Commit()
{
    if (m_state != State::Collecting)
        return m_state == State::Done;
    // The new contents are whole on disk before the file is touched.
    if (!m_staging->Sync())
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    // The file may have been protected, or changed by a program that takes no lock, while the
    // document was written.
    if (IsWriteProtected(m_target))
        Fail(SaveError::WriteProtected());
    if (m_state == State::Failed || !StillExpected() || !HoldTheFileThere())
        return false;
    struct stat file;
    const bool replaces = ::stat(m_target.c_str(), &file) == 0 && S_ISREG(file.st_mode);
    const std::optional<FileIdentity> identity =
        replaces ? FileIdentity::OfOpen(m_lock.Descriptor()) : std::nullopt;
    if (identity)
        m_standing = KeptCopy::Standing(m_target, *identity, m_steps);
    else // a new file: what stood for one that was there before is done with
        KeptCopy::RetireAll(m_target, std::nullopt, m_steps);
    const bool done = replaces ? ReplaceOrWriteOver(file) : Replace(nullptr);
    if (!done)
        return false;
    RetireStanding();
    Release(State::Done);
    return true;
}

bool FileReplacement::HoldTheFileThere()
{
    const std::optional<FileIdentity> there = FileIdentity::Of(m_target.c_str());
    const std::optional<FileIdentity> locked =
        m_lock.Descriptor() >= 0 ? FileIdentity::OfOpen(m_lock.Descriptor()) : std::nullopt;
    if (!there || (locked && locked->IsSameFile(*there)))
        return true;
    // A program that takes no lock put a file there since: that one is locked now.
    m_lock = FileLock::OnPath(m_target.c_str(), FileLock::Kind::Exclusive, FileLock::LongestWait,
                              m_waiting);
    if (m_lock.Busy())
        Fail(SaveError::BusyElsewhere());
    else if (m_lock.Descriptor() < 0)
        Fail(errno, SaveError::Call::OpeningFile);
    return m_state != State::Failed;
}

FileReplacement::Route FileReplacement::FirstRoute(const struct stat& file) const
{
    if (!m_staging->IsBeside())
        return Route::NoNewFiles;
    if (file.st_nlink > 1)
        return Route::KeepNames;
    return Route::Rename;
}

bool FileReplacement::ReplaceOrWriteOver(const struct stat& file)
{
    Route route = FirstRoute(file);
    if (route == Route::Rename)
    {
        m_state = State::Renaming;
        route = TakeWhatTheFileHas(file);
    }
    if (m_state == State::Failed)
        return false;
    if (route != Route::Rename)
        return WriteOver(route);
    if (!m_standing.empty())
    {
        // The file was cut: until the rename this save's record offers the whole copy.
        const int fd = m_lock.Descriptor();
        m_kept = KeptCopy::Carry(m_standing.front(), RecordOfTheFile(fd), m_steps);
        // Without its own record the save leaves the standing ones until the file is whole.
        if (m_kept)
            RetireStanding();
    }
    return Replace(&file);
}

FileReplacement::Route FileReplacement::TakeWhatTheFileHas(const struct stat& file)
{
    const int staging = m_staging->Descriptor();
    struct stat own;
    if (::fstat(staging, &own) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return Route::Rename;
    }
    if ((own.st_uid != file.st_uid || own.st_gid != file.st_gid) &&
        (!m_steps.Go(DiskStep::SetOwner) || ::fchown(staging, file.st_uid, file.st_gid) != 0))
        return Route::KeepOwner;
    // The mode after the owner, whose change takes the set-id bits; the attributes after the
    // mode, whose change rewrites an ACL's mask.
    const mode_t mode = file.st_mode & 07777;
    if (!m_steps.Go(DiskStep::SetMode) || ::fchmod(staging, mode) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return Route::Rename;
    }
    if (!CopyAttributes(m_lock.Descriptor(), staging, m_steps) || ::fstat(staging, &own) != 0 ||
        (own.st_mode & 07777) != mode)
        return Route::KeepAccess;
    return Route::Rename;
}

bool FileReplacement::Replace(const struct stat* file)
{
    m_state = State::Renaming;
    const int staging = m_staging->Descriptor();
    // A new file gets the mode a new file gets here.
    if (!file && (!m_steps.Go(DiskStep::SetMode) || ::fchmod(staging, NewFileMode()) != 0))
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    if (!m_steps.Go(DiskStep::Rename) || ::rename(m_staging->Path().c_str(), m_target.c_str()) != 0)
    {
        const int error = errno;
        // A shared folder (mode 1777) lets only a file's owner replace it.
        if (file && (error == EPERM || error == EACCES))
            return WriteOver(Route::RenameRefused);
        Fail(error, SaveError::Call::Other);
        return false;
    }
    m_staging->TookTheFilesPlace();
    // Taken after the rename, which changes the file's status time.
    m_written = FileStamp::OfOpen(staging);
    // Once the rename is done the save is done; without the sync a crash of the system can bring
    // the old file back under the name.
    if (m_steps.Go(DiskStep::SyncFolder))
        SyncFolder(FolderOf(m_target));
    return true;
}

KeptCopy::Over FileReplacement::RecordOfTheFile(int fd) const
{
    KeptCopy::Over over;
    over.path = m_target;
    over.file = FileIdentity::OfOpen(fd).value_or(FileIdentity());
    over.after = m_staging->Contents();
    struct stat info;
    if (::fstat(fd, &info) == 0)
        over.writtenNs = ModifiedNs(info);
    return over;
}

bool FileReplacement::WriteOver(Route why)
{
    m_state = State::WritingOver;
    const OpenDescriptor fd(OpenTheFileChecked());
    if (!fd.IsOpen() || !KeepCopy(fd.Get(), why))
        return false;
    const off_t length = static_cast<off_t>(m_staging->Contents().Length());
    const off_t copied =
        CopyBytes(m_staging->Descriptor(), fd.Get(), length, m_steps, DiskStep::WriteOver);
    if (copied != length || !m_steps.Go(DiskStep::Truncate) || ::ftruncate(fd.Get(), length) != 0 ||
        !m_steps.Go(DiskStep::SyncFile) || ::fsync(fd.Get()) != 0)
    {
        PutBack(fd.Get(), copied >= 0 && copied != length ? EIO : errno);
        return false;
    }
    m_written = FileStamp::OfOpen(fd.Get());
    return true;
}

int FileReplacement::OpenTheFileChecked()
{
    const std::optional<FileIdentity> checked =
        m_lock.Descriptor() >= 0 ? FileIdentity::OfOpen(m_lock.Descriptor()) : std::nullopt;
    if (!m_steps.Go(DiskStep::OpenFile))
    {
        Fail(errno, SaveError::Call::OpeningFile);
        return -1;
    }
    // Not through a link put there since the checks, and exactly the file they looked at.
    mode_t type = 0;
    const int fd = OpenRegularFileAt(AT_FDCWD, m_target.c_str(), O_RDWR | O_NOFOLLOW, type);
    if (fd < 0 && type == 0 && errno != ELOOP)
    {
        Fail(errno, SaveError::Call::OpeningFile);
        return -1;
    }
    const std::optional<FileIdentity> opened = fd >= 0 ? FileIdentity::OfOpen(fd) : std::nullopt;
    if (opened && checked && opened->IsSameFile(*checked))
        return fd;
    if (fd >= 0)
        ::close(fd);
    Fail(SaveError::Replaced());
    return -1;
}

bool FileReplacement::KeepCopy(int fd, Route why)
{
    // A file that a cut-short save left cut is never copied: the whole copy that stands for it
    // is carried over to this save's record.
    if (!m_kept && !m_standing.empty())
        m_kept = KeptCopy::Carry(m_standing.front(), RecordOfTheFile(fd), m_steps);
    else if (!m_kept)
        m_kept = KeptCopy::Make(fd, RecordOfTheFile(fd), m_steps);
    if (!m_kept)
    {
        Fail(NoCopyWords(why, errno));
        return false;
    }
    RetireStanding();
    return true;
}

void FileReplacement::PutBack(int fd, int error)
{
    const wxString why = SaveError::Words(error, SaveError::Call::Other);
    if (m_kept->WriteOver(fd, m_steps))
    {
        // The old bytes are back under new times: a later save compares the file with these.
        m_restored = FileStamp::OfOpen(fd);
        m_kept->Retire(m_steps);
        m_kept.reset();
        return Fail(why);
    }
    // The copy is all that is left of the old contents: its record stays, offered at the next
    // open.
    Fail(why + ", and " +
         wxString::Format("the file could not be put back as it was: a copy of it is kept as "
                          "\"%s\"",
                          m_kept->Path()));
    m_kept.reset();
}

void FileReplacement::RetireStanding()
{
    for (KeptCopy& standing : m_standing)
        standing.Retire(m_steps);
    m_standing.clear();
}

void FileReplacement::Abandon()
{
    if (m_state == State::Collecting || m_state == State::Renaming || m_state == State::WritingOver)
        Release(State::Failed);
}

void FileReplacement::Release(State end)
{
    if (end == State::Done)
    {
        // Whatever stood for the file before is done with, whoever left it.
        if (m_kept)
            m_kept->Retire(m_steps);
        KeptCopy::RetireAll(m_target, FileIdentity::Of(m_target.c_str()), m_steps);
    }
    // Otherwise a copy that still stands behind the file keeps its record for the next open.
    m_kept.reset();
    m_standing.clear();
    m_staging.reset();
    m_lock = FileLock();
    m_state = end;
}

void FileReplacement::Fail(const wxString& why)
{
    if (m_why.empty())
        m_why = why;
    if (m_state == State::Collecting || m_state == State::Renaming || m_state == State::WritingOver)
        Release(State::Failed);
    m_state = State::Failed;
}

void FileReplacement::Fail(int error, SaveError::Call call)
{
    Fail(SaveError::Words(error, call));
}

} // namespace vellomy
