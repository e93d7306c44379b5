#include "filesafety/KeptCopy.h"

#include "filesafety/SaveError.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Tries enough times that only a disk that keeps failing stops a save.
constexpr int MostTries = 20;

/// Makes `path` and the folders above it that are missing, for this user alone.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
    {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Keeps errno across what cleans up after a failure.
class KeepError
{
public:
    KeepError() : m_error(errno) {}
    ~KeepError() { errno = m_error; }

private:
    int m_error;
};
} // namespace

KeptCopy::KeptCopy(std::string folder, KeptCopyRecord record)
    : m_folder(std::move(folder)), m_copy(m_folder + "/" + NameOf(record.path)),
      m_record(std::move(record))
{
}

KeptCopy::~KeptCopy() = default;

std::string KeptCopy::Folder()
{
    std::string data;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        data = dataHome;
    else
    {
        const char* home = std::getenv("HOME");
        const passwd* user = home && *home ? nullptr : ::getpwuid(::geteuid());
        data = std::string(user ? user->pw_dir : home ? home : "") + "/.local/share";
    }
    return data + "/vellomy/kept";
}

std::string KeptCopy::NewFolder(const DiskSteps& steps)
{
    const std::string kept = Folder();
    std::string folder = kept + "/XXXXXX";
    if (!steps.Go(DiskStep::MakeKeptFolder) || !MakeFolders(kept) || !::mkdtemp(folder.data()))
        return std::string();
    return folder;
}

std::unique_ptr<KeptCopy> KeptCopy::MakeFolderAndFile(const Over& over, const DiskSteps& steps,
                                                      const MakeFile& make)
{
    KeptCopyRecord record;
    record.path = over.path;
    record.file = over.file;
    record.after = over.after;
    record.writtenNs = over.writtenNs;
    for (int tries = 0; tries < MostTries; ++tries)
    {
        const std::string folder = NewFolder(steps);
        if (folder.empty())
            return nullptr;
        std::unique_ptr<KeptCopy> kept(new KeptCopy(folder, record));
        kept->m_fd = OpenDescriptor(make(kept->m_copy));
        // Held until the copy goes, and still under its name: a look at unfinished folders may
        // have removed it between the two.
        if (kept->m_fd.IsOpen() &&
            FileLock::Take(kept->m_fd.Get(), FileLock::Kind::Exclusive, FileLock::LongestWait) !=
                FileLock::Outcome::Busy &&
            IsStillNamed(kept->m_fd.Get(), kept->m_copy))
            return kept;
        const int error = kept->m_fd.IsOpen() ? EAGAIN : errno;
        kept->m_fd.Close();
        ::unlink(kept->m_copy.c_str());
        ::rmdir(folder.c_str());
        if (error != EAGAIN && error != ENOENT)
        {
            errno = error;
            return nullptr;
        }
    }
    errno = EAGAIN;
    return nullptr;
}

std::unique_ptr<KeptCopy> KeptCopy::Make(int source, const Over& over, const DiskSteps& steps)
{
    std::unique_ptr<KeptCopy> kept = MakeFolderAndFile(over, steps, NewCopyFile(steps));
    if (!kept)
        return nullptr;
    ContentSum before;
    const off_t copied = CopyBytes(source, kept->m_fd.Get(), std::numeric_limits<off_t>::max(),
                                   steps, DiskStep::WriteCopy, &before);
    kept->m_record.before = before;
    kept->m_record.madeNs = NowNs();
    if (copied >= 0 && steps.Go(DiskStep::SyncCopy) && ::fsync(kept->m_fd.Get()) == 0 &&
        kept->Place(steps))
        return kept;
    const KeepError keep;
    kept->Retire(steps);
    return nullptr;
}

KeptCopy::MakeFile KeptCopy::NewCopyFile(const DiskSteps& steps)
{
    return [&steps](const std::string& copy)
    {
        if (!steps.Go(DiskStep::MakeCopy))
            return -1;
        return ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    };
}

std::unique_ptr<KeptCopy> KeptCopy::Carry(const KeptCopy& standing, const Over& over,
                                          const DiskSteps& steps)
{
    // The whole copy is on disk already: a second name of it will do.
    const auto link = [&](const std::string& copy)
    {
        if (!steps.Go(DiskStep::LinkCopy) || ::link(standing.m_copy.c_str(), copy.c_str()) != 0)
            return -1;
        return ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
    };
    std::unique_ptr<KeptCopy> kept = MakeFolderAndFile(over, steps, link);
    bool carried = kept != nullptr;
    if (!kept)
    {
        // Where the data folder takes no second names, its bytes are copied.
        kept = MakeFolderAndFile(over, steps, NewCopyFile(steps));
        if (!kept)
            return nullptr;
        const OpenDescriptor source(::open(standing.m_copy.c_str(), O_RDONLY | O_CLOEXEC));
        ContentSum copied;
        carried = source.IsOpen() &&
                  CopyBytes(source.Get(), kept->m_fd.Get(), std::numeric_limits<off_t>::max(),
                            steps, DiskStep::WriteCopy, &copied) >= 0 &&
                  steps.Go(DiskStep::SyncCopy) && ::fsync(kept->m_fd.Get()) == 0;
        if (carried && copied != standing.m_record.before)
        {
            carried = false;
            errno = EIO;
        }
    }
    kept->m_record.before = standing.m_record.before;
    kept->m_record.madeNs = standing.m_record.madeNs;
    kept->m_record.writtenNs = standing.m_record.writtenNs;
    if (carried && kept->Place(steps))
        return kept;
    const KeepError keep;
    kept->Retire(steps);
    return nullptr;
}

bool KeptCopy::Place(const DiskSteps& steps)
{
    if (steps.Go(DiskStep::SyncCopyFolder))
        SyncFolder(m_folder);
    // Written under a name of its own inside the copy's folder and renamed into place once on
    // disk: a record is whole or absent.
    const std::string bytes = m_record.Encode();
    const std::string writing = m_folder + "/.record";
    const OpenDescriptor fd(::open(writing.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.IsOpen() || !steps.Go(DiskStep::WriteRecord) ||
        !WriteAllAt(fd.Get(), bytes.data(), bytes.size(), 0) || !steps.Go(DiskStep::SyncRecord) ||
        ::fsync(fd.Get()) != 0 || !steps.Go(DiskStep::PlaceRecord) ||
        ::rename(writing.c_str(), (m_folder + RecordSuffix).c_str()) != 0)
        return false;
    if (steps.Go(DiskStep::SyncKeptFolder))
        SyncFolder(Folder());
    return true;
}

bool KeptCopy::WriteOver(int target, const DiskSteps& steps) const
{
    // A copy a save holds is open; one that was offered is opened to be read.
    OpenDescriptor opened;
    int copy = m_fd.Get();
    if (copy < 0)
    {
        opened = OpenDescriptor(::open(m_copy.c_str(), O_RDONLY | O_CLOEXEC));
        copy = opened.Get();
        if (copy < 0)
            return false;
    }
    const off_t length = static_cast<off_t>(m_record.before.Length());
    const off_t copied = CopyBytes(copy, target, length, steps, DiskStep::WriteOver);
    if (copied != length)
    {
        if (copied >= 0)
            errno = EIO; // the copy came back shorter than it was made
        return false;
    }
    return steps.Go(DiskStep::Truncate) && ::ftruncate(target, length) == 0 &&
           steps.Go(DiskStep::SyncFile) && ::fsync(target) == 0;
}

void KeptCopy::Retire(const DiskSteps& steps)
{
    const std::string record = m_folder + RecordSuffix;
    if (steps.Go(DiskStep::RemoveRecord))
        ::unlink(record.c_str());
    if (steps.Go(DiskStep::RemoveCopy))
    {
        ::unlink(m_copy.c_str());
        ::unlink((m_folder + "/.record").c_str()); // a record that never took its place
    }
    if (steps.Go(DiskStep::RemoveFolder))
        ::rmdir(m_folder.c_str());
    m_fd.Close();
}

wxString KeptCopy::Path() const
{
    return PathInWords(m_copy);
}

} // namespace vellomy
