#include "document/FileReplacement.h"

#include "document/FileWrites.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{

namespace
{
// The file that `path` names once its symbolic links are followed: saving replaces that file
// and keeps the links. Empty when the links go round in a loop.
wxString FollowLinks(const wxString& path)
{
    constexpr int MostLinks = 40; // as the system gives up on a path
    std::string current(path.fn_str());
    for (int links = 0; links <= MostLinks; ++links)
    {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return wxString(current.c_str(), *wxConvFileName);
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), PATH_MAX);
        if (length <= 0)
            return wxString(current.c_str(), *wxConvFileName);
        std::string next(target.data(), static_cast<size_t>(length));
        // A relative link is relative to the folder the link is in.
        const size_t slash = current.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = current.substr(0, slash + 1) + next;
        current = next;
    }
    return wxString();
}

// Whether the target's mode forbids the user who saves to write it, as a program that opened it
// for writing would be told, whatever the user's privileges (a protected file is not replaced
// by a rename, which asks only the folder). False when it does not exist.
bool IsWriteProtected(const wxString& target)
{
    struct stat info;
    if (::stat(target.fn_str(), &info) != 0)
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
    return (info.st_mode & bit) == 0 || ::access(target.fn_str(), W_OK) != 0;
}

bool IsRegularFile(const wxString& path)
{
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The mode the target ends up with: that of the file it replaces, else what a new file gets.
mode_t TargetMode(const wxString& target)
{
    struct stat info;
    if (::stat(target.fn_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Syncs the folder that holds `path`, so that a rename in it outlives a crash of the system. A
// file system that cannot sync folders (EINVAL) keeps its renames its own way.
bool SyncFolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath(wxPATH_GET_VOLUME);
    const int fd = ::open(folder.empty() ? "/" : static_cast<const char*>(folder.fn_str()),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}
} // namespace

FileReplacement::FileReplacement(const wxString& path) : m_target(FollowLinks(path))
{
    if (m_target.empty())
        Fail(ELOOP, SaveError::Call::Other);
    else if (IsWriteProtected(m_target))
        Fail(SaveError::WriteProtected());
    else
        OpenTemporary();
}

FileReplacement::~FileReplacement()
{
    Abandon();
}

std::string FileReplacement::NameWithSuffix(const wxString& name, const std::string& suffix)
{
    constexpr size_t MostNameBytes = 255;
    std::string bytes(name.fn_str());
    bytes.resize(std::min(bytes.size(), MostNameBytes - suffix.size()));
    return bytes + suffix;
}

wxString FileReplacement::TemporaryPath(const wxString& target)
{
    const wxFileName file(target);
    const std::string name = NameWithSuffix(file.GetFullName(), ".saving");
    const wxString folder = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return folder + wxString(name.c_str(), *wxConvFileName);
}

void FileReplacement::OpenTemporary()
{
    // Beside the file itself, so that the rename stays within its file system. A temporary file
    // left by a save that was cut short goes first; a link there is removed, not followed; a
    // folder there is the user's and stays.
    const wxString temp = TemporaryPath(m_target);
    struct stat info;
    if (::lstat(temp.fn_str(), &info) == 0 && S_ISDIR(info.st_mode))
    {
        Fail(wxString::Format("a folder named \"%s\" is in the way",
                              wxFileName(temp).GetFullName()));
        return;
    }
    const int unlinkError = ::unlink(temp.fn_str()) == 0 ? 0 : errno;
    m_fd = ::open(temp.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd >= 0)
    {
        m_tempPath = temp;
        return;
    }
    // A left-over temporary file that the folder does not let go of says as much as a refusal
    // to make one.
    const int error = errno == EEXIST && unlinkError != 0 ? unlinkError : errno;
    // A folder that allows no new files may still allow its files to be written.
    if ((error == EACCES || error == EPERM) && IsRegularFile(m_target))
        OpenInPlace();
    else
        Fail(error, SaveError::Call::CreatingFile);
}

void FileReplacement::OpenInPlace()
{
    m_fd = ::open(m_target.fn_str(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
    {
        Fail(errno, SaveError::Call::OpeningFile);
        return;
    }
    auto kept = std::make_unique<KeptCopy>();
    if (!kept->Make(m_fd, wxFileName(m_target).GetFullName()))
    {
        const int error = errno;
        CloseFile();
        Fail(wxString::Format("the folder does not allow new files, and no copy of the file "
                              "could be kept in \"%s\" while it is written over: %s",
                              wxFileName::GetTempDir(),
                              SaveError::Words(error, SaveError::Call::Other)));
        return;
    }
    m_kept = std::move(kept);
}

bool FileReplacement::Write(const void* data, size_t count)
{
    if (!m_ok)
        return false;
    if (!WriteAllAt(m_fd, data, count, m_size))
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
    if (!m_ok)
    {
        Abandon();
        return false;
    }
    const bool committed = m_kept ? CommitInPlace() : CommitTemporary();
    if (!committed)
        Abandon();
    m_finished = true;
    return committed;
}

bool FileReplacement::CommitTemporary()
{
    // The bytes must be on disk before the rename makes them the document.
    if (::fsync(m_fd) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    // The file may have been protected while the document was written.
    if (IsWriteProtected(m_target))
    {
        Fail(SaveError::WriteProtected());
        return false;
    }
    if (::fchmod(m_fd, TargetMode(m_target)) != 0 ||
        ::rename(m_tempPath.fn_str(), m_target.fn_str()) != 0)
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    m_tempPath.clear();
    m_written = FileStamp::OfOpen(m_fd);
    CloseFile();
    // Without it a crash of the system can bring the old file back under the name.
    if (!SyncFolderOf(m_target))
    {
        Fail(errno, SaveError::Call::Other);
        return false;
    }
    return true;
}

bool FileReplacement::CommitInPlace()
{
    if (::ftruncate(m_fd, m_size) != 0 || ::fsync(m_fd) != 0)
    {
        PutBack(errno);
        return false;
    }
    m_written = FileStamp::OfOpen(m_fd);
    CloseFile();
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
    const bool restored = m_kept->PutBack(m_fd);
    // When it could not go back, the copy is all that is left of the old contents: it stays.
    if (restored)
        m_kept->Remove();
    else
        m_keptAfterFailure = m_kept->Path();
    m_kept.reset();
    CloseFile();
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
    // Only what was written over the file needs putting back.
    if (m_kept && m_size > 0 && !RestoreOldContents())
        Fail(NotPutBack());
    if (m_kept)
        m_kept->Remove();
    m_kept.reset();
    CloseFile();
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.fn_str());
    m_tempPath.clear();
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

void FileReplacement::CloseFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace vellomy
