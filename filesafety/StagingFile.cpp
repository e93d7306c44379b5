#include "filesafety/StagingFile.h"

#include "filesafety/FileLock.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/StaleAge.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Tries enough times that only a disk that keeps failing stops a save.
constexpr int MostTries = 20;
} // namespace

StagingFile::StagingFile(std::string path, std::string folder, int fd, const DiskSteps& steps)
    : m_path(std::move(path)), m_folder(std::move(folder)), m_fd(fd), m_steps(steps)
{
}

std::unique_ptr<StagingFile> StagingFile::Make(const std::string& target, bool inDataFolder,
                                               const DiskSteps& steps)
{
    const std::string name = NameWithSuffix(NameOf(target), Suffix);
    for (int tries = 0; tries < MostTries; ++tries)
    {
        std::string folder;
        if (inDataFolder)
        {
            folder = KeptCopy::NewFolder(steps);
            if (folder.empty())
                return nullptr;
        }
        std::string path = (inDataFolder ? folder : FolderOf(target)) + "/" + name;
        const int fd = MakeIn(path, steps);
        if (fd >= 0)
            return std::unique_ptr<StagingFile>(new StagingFile(path, folder, fd, steps));
        const int error = errno;
        if (!folder.empty())
            ::rmdir(folder.c_str());
        // Only a file or folder that a look at left files removed in the meantime is tried
        // again.
        if (error != EAGAIN && !(inDataFolder && error == ENOENT))
        {
            errno = error;
            return nullptr;
        }
    }
    errno = EAGAIN;
    return nullptr;
}

int StagingFile::MakeIn(std::string& path, const DiskSteps& steps)
{
    if (!steps.Go(DiskStep::MakeStaging))
        return -1;
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Held from now on, and still under its name: a look at left files may have taken it for
    // one between the two.
    const FileLock::Outcome locked =
        FileLock::Take(fd, FileLock::Kind::Exclusive, FileLock::LongestWait);
    if (locked != FileLock::Outcome::Busy && IsStillNamed(fd, path))
        return fd;
    ::close(fd);
    errno = EAGAIN;
    return -1;
}

StagingFile::~StagingFile()
{
    m_fd.Close();
    if (m_path.empty())
        return;
    if (m_steps.Go(DiskStep::RemoveStaging))
        ::unlink(m_path.c_str());
    if (!m_folder.empty() && m_steps.Go(DiskStep::RemoveFolder))
        ::rmdir(m_folder.c_str());
}

bool StagingFile::Append(const void* data, size_t count)
{
    if (!m_steps.Go(DiskStep::WriteStaging) ||
        !WriteAllAt(m_fd.Get(), data, count, static_cast<off_t>(m_contents.Length())))
        return false;
    m_contents.Add(data, count);
    return true;
}

bool StagingFile::Sync()
{
    return m_steps.Go(DiskStep::SyncStaging) && ::fsync(m_fd.Get()) == 0;
}

void StagingFile::TookTheFilesPlace()
{
    m_path.clear();
}

void StagingFile::RemoveLeft(const std::string& target, const DiskSteps& steps)
{
    std::string prefix = NameWithSuffix(NameOf(target), Suffix);
    prefix.resize(prefix.size() - 6); // the six X the system replaces
    const OpenDescriptor folder(
        ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return;
    const std::time_t now = std::time(nullptr);
    ForEachName(folder.Get(),
                [&](const char* name)
                {
                    if (!IsMadeFromPattern(name, prefix))
                        return;
                    const FileLock lock = FileLock::TryAt(folder.Get(), name);
                    struct stat info;
                    if (lock.Descriptor() < 0 || ::fstat(lock.Descriptor(), &info) != 0 ||
                        info.st_uid != ::geteuid())
                        return;
                    if (lock.Held() || (lock.Result() == FileLock::Outcome::NoLocks &&
                                        now - info.st_mtime >= StaleAge.count()))
                        if (steps.Go(DiskStep::RemoveStaging))
                            ::unlinkat(folder.Get(), name, 0);
                });
}

std::string StagingFile::NameWithSuffix(const std::string& name, const std::string& suffix)
{
    constexpr size_t MostNameBytes = 255;
    size_t keep = std::min(name.size(), MostNameBytes - suffix.size());
    // A character of several bytes is kept whole or left out.
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep) + suffix;
}

} // namespace vellomy
