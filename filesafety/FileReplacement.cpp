#include "filesafety/FileReplacement.h"

#include "filesafety/FileAttributes.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
// Whether the file, or the folder that would hold it, is on a disk mounted read-only: said as
// such before any guess from the file's mode.
bool OnReadOnlyDisk(const FilePath& target)
{
    struct statvfs disk;
    if (::statvfs(target.c_str(), &disk) != 0 && ::statvfs(target.Folder().c_str(), &disk) != 0)
        return false;
    return (disk.f_flag & ST_RDONLY) != 0;
}

// Whether the target's mode forbids the user who saves to write it, as a program that opened it
// for writing would be told, whatever the user's privileges (a protected file is not replaced
// by a rename, which asks only the folder). False when it does not exist.
bool IsWriteProtected(const FilePath& target)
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

void FileReplacement::Open(const FilePath& path)
{
    m_target = path.LinksFollowed();
    if (m_target.empty())
        return Fail(ELOOP, SaveError::Call::Other);
    if (OnReadOnlyDisk(m_target))
        return Fail(EROFS, SaveError::Call::Other);
    if (IsWriteProtected(m_target))
        return Fail(SaveError::WriteProtected());
    m_lock =
        FileLock::OnPath(m_target, FileLock::Kind::Exclusive, FileLock::LongestWait, m_waiting);
    if (m_lock.Busy())
        return Fail(SaveError::BusyElsewhere());
    if (!StillExpected())
        return;
    StagingFile::RemoveLeft(m_target,
                            m_lock.Descriptor() >= 0 ? FileIdentity::OfOpen(m_lock.Descriptor())
                                                     : std::nullopt,
                            m_steps);
    KeptEntry::RemoveUnfinished(m_unfinished, m_steps);
    struct stat file;
    const bool exists = ::stat(m_target.c_str(), &file) == 0 && S_ISREG(file.st_mode);
    // A file of several names is written over in place: its new contents wait in the data
    // folder, where what a killed save left is found at the next open through any of its names,
    // in whatever folder.
    if (exists && file.st_nlink > 1)
        return CollectInDataFolder(Route::KeepNames);
    // Beside the file itself, so that the rename stays within its file system. A new file's
    // is made as any new file there is, for the kernel to give it the umask's mode or the
    // folder's default ACL; one for a file that stands takes that file's later.
    m_staging = StagingFile::Make(
        m_target, exists ? StagingFile::Made::Private : StagingFile::Made::AsNewFile, m_steps);
    if (m_staging)
        return;
    const int error = errno;
    // A folder that allows no new files may still allow its files to be written: the new
    // contents wait in the data folder, to be copied over the file.
    if (!exists || (error != EACCES && error != EPERM))
        return Fail(error, SaveError::Call::CreatingFile);
    CollectInDataFolder(Route::NoNewFiles);
}

void FileReplacement::CollectInDataFolder(Route why)
{
    m_inPlace = why;
    m_staging = StagingFile::Make(m_target, StagingFile::Made::InDataFolder, m_steps);
    if (!m_staging)
        Fail(NoRoomForNewContents(why, errno));
}

wxString FileReplacement::NoRoomForNewContents(Route why, int error)
{
    if (error != ENOSPC && error != EDQUOT)
        return NoCopyWords(why, error);
    return InPlaceWords(why) + ", and " + SaveError::NoRoomInKeptFolder();
}

bool FileReplacement::StillExpected()
{
    const FileStamp::Change change = m_expected.Against(m_target);
    if (change == FileStamp::Change::None)
        return true;
    Stop(change);
    return false;
}

void FileReplacement::Stop(FileStamp::Change change)
{
    if (const wxString noFile = SaveError::NoFileThere(m_target); !noFile.empty())
        return Fail(noFile);
    m_conflict = change;
    Fail("it was changed outside this window while it was being saved");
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
                            "written over: %s",
                            InPlaceWords(why), KeptFolder::Path().InWords(),
                            SaveError::Words(error, SaveError::Call::Other));
}

bool FileReplacement::Write(const void* data, size_t count)
{
    if (m_state != State::Collecting)
        return false;
    if (m_staging->Append(data, count))
        return true;
    const int error = errno;
    if (m_inPlace)
        Fail(NoRoomForNewContents(*m_inPlace, error));
    else
        Fail(error, SaveError::Call::Other);
    return false;
}

bool FileReplacement::Commit(CopiesToRetire* retireLater)
{
    if (m_state != State::Collecting)
        return m_state == State::Done;
    m_retireLater = retireLater;
    // The new contents are whole on disk before the file is touched.
    if (!m_staging->Sync())
    {
        const int error = errno;
        if (m_inPlace)
            Fail(NoRoomForNewContents(*m_inPlace, error));
        else
            Fail(error, SaveError::Call::Other);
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
    if (replaces)
        m_replaced = FileIdentity::OfOpen(m_lock.Descriptor());
    if (m_replaced)
        m_found = KeptCopyLook::BeforeSave(m_target, *m_replaced);
    // Copies judged to hold a version of the file go once it holds what they tell of, which
    // the new contents' sum shows: unread, they stay.
    if (!m_found.kept.empty() && !m_staging->SumContents())
        m_found.kept.clear();
    const bool done = replaces ? ReplaceOrWriteOver(file) : Replace(nullptr);
    if (!done)
        return false;
    RetireStanding();
    Release(State::Done);
    return true;
}

bool FileReplacement::HoldTheFileThere()
{
    if (!FileIdentity::Of(m_target) ||
        (m_lock.Descriptor() >= 0 &&
         FileIdentity::IsStillAt(m_lock.Descriptor(), m_target, FileIdentity::Links::Followed)))
        return true;
    // A program that takes no lock put a file there since: that one is locked now.
    m_lock =
        FileLock::OnPath(m_target, FileLock::Kind::Exclusive, FileLock::LongestWait, m_waiting);
    if (m_lock.Descriptor() < 0)
        Fail(SaveError::WhyNotOpened(m_lock));
    return m_state != State::Failed;
}

FileReplacement::Route FileReplacement::FirstRoute(const struct stat& file) const
{
    if (m_inPlace)
        return *m_inPlace;
    if (file.st_nlink > 1)
        return Route::KeepNames;
    return Route::Rename;
}

bool FileReplacement::ReplaceOrWriteOver(const struct stat& file)
{
    std::optional<Route> route = FirstRoute(file);
    if (route == Route::Rename)
    {
        m_state = State::Renaming;
        route = TakeWhatTheFileHas(file);
    }
    if (!route)
        return false;
    if (route != Route::Rename)
        return WriteOver(*route);
    return Replace(&file);
}

std::optional<FileReplacement::Route> FileReplacement::TakeWhatTheFileHas(const struct stat& file)
{
    const int staging = m_staging->Descriptor();
    struct stat own;
    if (::fstat(staging, &own) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return std::nullopt;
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
        return std::nullopt;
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
    // Where no file stood, a file that another window or program saved there meanwhile is not
    // replaced unasked.
    const bool renamed = m_steps.Go(DiskStep::Rename) &&
                         (file ? ::rename(m_staging->Path().c_str(), m_target.c_str()) == 0
                               : RenameWithoutReplacing(m_staging->Path(), m_target));
    if (!renamed)
    {
        const int error = errno;
        // A shared folder (mode 1777) lets only a file's owner replace it.
        if (file && (error == EPERM || error == EACCES))
            return WriteOver(Route::RenameRefused);
        if (!file && error == EEXIST)
        {
            // Another window or program saved a file there meanwhile: asked about as a change.
            Stop(FileStamp::Change::Came);
            return false;
        }
        Fail(error, SaveError::Call::Other);
        return false;
    }
    m_staging->TookTheFilesPlace();
    // Taken after the rename, which changes the file's status time.
    m_written = FileStamp::OfOpen(staging);
    // Without the sync a crash of the system can bring the old file back under the name: the
    // save is done once the folder is on disk.
    if (m_steps.Go(DiskStep::SyncFolder) && SyncFolder(m_target.Folder(), staging))
        return true;
    m_leftAs = m_written;
    m_written.reset();
    Fail(errno, SaveError::Call::Other);
    return false;
}

KeptCopy::Over FileReplacement::RecordOfTheFile(int fd) const
{
    KeptCopy::Over over;
    over.path = m_target;
    over.file = FileIdentity::OfOpen(fd);
    over.after = m_staging->Contents();
    struct stat info;
    if (::fstat(fd, &info) == 0)
    {
        over.writtenNs = ModifiedNs(info);
        over.names = info.st_nlink;
    }
    return over;
}

bool FileReplacement::WriteOver(Route why)
{
    m_state = State::WritingOver;
    const OpenDescriptor fd(OpenTheFileChecked());
    if (!fd.IsOpen() || !KeepCopy(fd.Get(), why))
        return false;
    if (!WriteOverInPlace(m_staging->Descriptor(), fd.Get(), m_staging->Length(), m_steps))
    {
        PutBack(fd.Get(), errno);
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
    const int fd = checked ? checked->OpenIfStillAt(m_target, O_RDWR) : -1;
    if (fd < 0)
    {
        if (checked && errno != ESTALE)
            Fail(errno, SaveError::Call::OpeningFile);
        else
            Fail(SaveError::Replaced());
    }
    return fd;
}

bool FileReplacement::KeepCopy(int fd, Route why)
{
    // The record tells what the save means to write, summed before the file is touched.
    if (!m_staging->SumContents())
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    // A file that a cut-short save left cut is never copied: its whole copy goes back over it
    // first, behind that copy's own record, so that the copy this save keeps is of a whole file
    // and whatever this save leaves of the file is a cut of this save alone.
    if (!m_found.standing.empty() && !m_found.standing.front().WriteOver(fd, m_steps))
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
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
        m_leftAs = FileStamp::OfOpen(fd);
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
    for (KeptCopy& standing : m_found.standing)
        standing.Retire(m_steps);
    m_found.standing.clear();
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
        // What stood for the file before is done with, whoever left it, as far as the look
        // before the save could judge it.
        CopiesToRetire now;
        CopiesToRetire& retired = m_retireLater ? *m_retireLater : now;
        retired.Add(std::move(m_unfinished));
        if (m_kept)
            m_kept->RetireInto(retired, m_steps);
        KeptCopyLook::RetireOnceSaved(m_found, m_staging->Contents(), retired, m_steps);
    }
    m_retireLater = nullptr;
    m_unfinished.RetireNow();
    // Otherwise a copy that still stands behind the file keeps its record for the next open.
    m_kept.reset();
    m_found = KeptCopyLook::BeforeSaveFound();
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
