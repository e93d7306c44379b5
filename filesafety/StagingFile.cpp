#include "filesafety/StagingFile.h"

#include "filesafety/FileLock.h"
#include "filesafety/StaleAge.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Tries enough times that only a disk that keeps failing stops a save.
constexpr int MostTries = 20;

/// The name of a staging file of the file named `name`, without the six letters the system adds.
std::string StagingPrefix(const std::string& name)
{
    std::string prefix = StagingFile::NameWithSuffix(name, StagingFile::Suffix);
    prefix.resize(prefix.size() - 6); // the six X the system replaces
    return prefix;
}

/// The name of the file whose staging file `name` is, when it is one's: empty else.
std::string StagingOf(const char* name)
{
    const std::string marker = StagingPrefix("");
    const std::string text = name;
    const size_t at = text.rfind(marker);
    if (at == std::string::npos || at == 0 || !IsMadeFromPattern(name, text.substr(0, at) + marker))
        return std::string();
    return text.substr(0, at);
}
} // namespace

std::unique_ptr<StagingFile> StagingFile::Make(const FilePath& target, Made made,
                                               const DiskSteps& steps)
{
    std::unique_ptr<StagingFile> staging(new StagingFile(made, steps));
    const std::string name = StagingPrefix(target.Name());
    if (made != Made::InDataFolder)
    {
        const FilePath folder = target.Folder();
        // Only to make and remove the file in: a folder that may not be listed will do.
        staging->m_besideFolder =
            OpenDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!staging->m_besideFolder.IsOpen() ||
            !staging->MakeIn(staging->m_besideFolder.Get(), name, steps))
            return nullptr;
        staging->m_path = folder.Child(staging->m_name);
        return staging;
    }
    staging->m_kept = KeptFolder::Make();
    for (int tries = 0; tries < MostTries; ++tries)
    {
        staging->m_entryFolder = KeptFolder::NewEntry(staging->m_kept, steps, staging->m_entry);
        if (!staging->m_entryFolder.IsOpen())
            return nullptr;
        if (staging->MakeIn(staging->m_entryFolder.Descriptor(), name, steps))
        {
            staging->m_path = staging->m_entryFolder.Path().Child(staging->m_name);
            return staging;
        }
        const int error = errno;
        staging->m_kept.RemoveFolder(staging->m_entry);
        // Only a folder that a look at unfinished ones removed in the meantime is tried again.
        if (error != EAGAIN && error != ENOENT)
        {
            errno = error;
            return nullptr;
        }
    }
    errno = EAGAIN;
    return nullptr;
}

bool StagingFile::MakeIn(int folder, const std::string& name, const DiskSteps& steps)
{
    const mode_t mode = m_made == Made::AsNewFile ? 0666 : 0600;
    for (int tries = 0; tries < MostTries; ++tries)
    {
        if (!steps.Go(DiskStep::MakeStaging))
            return false;
        m_fd = OpenDescriptor(MakeNewFileAt(folder, name, mode, m_name));
        if (!m_fd.IsOpen())
        {
            m_name.clear();
            return false;
        }
        // Held from now on, and still under its name: a look at left files may have taken it
        // for one between the two.
        const FileLock::Outcome locked =
            FileLock::Take(m_fd.Get(), FileLock::Kind::Exclusive, FileLock::LongestWait);
        if (locked != FileLock::Outcome::Busy &&
            FileIdentity::IsStillAt(m_fd.Get(), folder, m_name.c_str(),
                                    FileIdentity::Links::NotFollowed))
            return true;
        m_fd.Close();
        m_name.clear();
    }
    errno = EAGAIN;
    return false;
}

StagingFile::~StagingFile()
{
    m_fd.Close();
    if (m_name.empty())
        return;
    if (m_steps.Go(DiskStep::RemoveStaging))
    {
        if (m_made == Made::InDataFolder)
            m_entryFolder.Remove(m_name);
        else
            ::unlinkat(m_besideFolder.Get(), m_name.c_str(), 0);
    }
    if (m_made == Made::InDataFolder && m_steps.Go(DiskStep::RemoveFolder))
        m_kept.RemoveFolder(m_entry);
}

bool StagingFile::Append(const void* data, size_t count)
{
    if (!m_steps.Go(DiskStep::WriteStaging) ||
        !WriteAllAt(m_fd.Get(), data, count, static_cast<off_t>(m_length)))
        return false;
    m_length += static_cast<long long>(count);
    return true;
}

bool StagingFile::SumContents()
{
    if (m_summed)
        return true;
    errno = 0;
    std::optional<ContentSum> read = ContentSum::OfOpen(m_fd.Get(), m_length);
    if (!read || read->Length() != m_length)
    {
        // The disk gave back other than was written, where the read itself did not fail.
        if (read || errno == 0)
            errno = EIO;
        return false;
    }
    m_contents = std::move(*read);
    m_summed = true;
    return true;
}

bool StagingFile::Sync()
{
    return m_steps.Go(DiskStep::SyncStaging) && ::fsync(m_fd.Get()) == 0;
}

void StagingFile::TookTheFilesPlace()
{
    m_name.clear();
}

void StagingFile::RemoveLeft(const FilePath& target, const std::optional<FileIdentity>& file,
                             const DiskSteps& steps)
{
    const std::string own = StagingPrefix(target.Name());
    const OpenDescriptor folder(
        ::open(target.Folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen())
        return;
    const std::time_t now = std::time(nullptr);
    ForEachName(folder.Get(),
                [&](const char* name)
                {
                    const std::string of = StagingOf(name);
                    if (of.empty())
                        return;
                    // Through this name, or another name of the same file in the folder.
                    const std::optional<FileIdentity> named =
                        file ? FileIdentity::At(folder.Get(), of.c_str(),
                                                FileIdentity::Links::NotFollowed)
                             : std::nullopt;
                    if (!IsMadeFromPattern(name, own) && !(named && named->IsSameFile(*file)))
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
