#include "filesafety/KeptCopy.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Tries enough times that only a disk that keeps failing stops a save.
constexpr int MostTries = 20;
/// The name of a record while it is written, inside the copy's folder.
constexpr const char* RecordBeingWritten = ".record";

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

KeptCopy::KeptCopy(OwnFolder kept, std::string entry, KeptCopyRecord record)
    : m_kept(std::move(kept)), m_entry(std::move(entry)), m_copyName(record.path.Name()),
      m_record(std::move(record))
{
}

KeptCopy::~KeptCopy() = default;

std::unique_ptr<KeptCopy> KeptCopy::Make(int source, const Over& over, const DiskSteps& steps)
{
    struct stat info;
    if (::fstat(source, &info) != 0)
        return nullptr;
    if (info.st_size > KeptCopyRecord::MostLength ||
        over.after.Length() > KeptCopyRecord::MostLength)
    {
        errno = EFBIG;
        return nullptr;
    }
    if (!KeptFolder::IsFileName(over.path.Name()))
    {
        errno = EINVAL;
        return nullptr;
    }
    KeptCopyRecord record;
    record.path = over.path;
    record.file = over.file;
    record.names = over.names;
    record.after = over.after;
    record.writtenNs = over.writtenNs;
    OwnFolder kept = KeptFolder::Make();
    std::unique_ptr<KeptCopy> copy;
    for (int tries = 0; !copy && tries < MostTries; ++tries)
    {
        std::string entry;
        OwnFolder folder = KeptFolder::NewEntry(kept, steps, entry);
        if (!folder.IsOpen())
            return nullptr;
        std::unique_ptr<KeptCopy> made(new KeptCopy(kept.Duplicate(), entry, record));
        made->m_folder = std::move(folder);
        made->m_fd = OpenDescriptor(
            steps.Go(DiskStep::MakeCopy) ? made->m_folder.MakeFile(made->m_copyName) : -1);
        // Held until the copy goes, and still under its name: a look at unfinished folders
        // may have removed it, or its folder, between the two.
        if (made->m_fd.IsOpen() &&
            FileLock::Take(made->m_fd.Get(), FileLock::Kind::Exclusive, FileLock::LongestWait) !=
                FileLock::Outcome::Busy &&
            FileIdentity::IsStillAt(made->m_fd.Get(), made->m_folder.Descriptor(),
                                    made->m_copyName.c_str(), FileIdentity::Links::NotFollowed))
        {
            copy = std::move(made);
            break;
        }
        const int error = made->m_fd.IsOpen() ? EAGAIN : errno;
        made->Retire(DiskSteps());
        if (error != EAGAIN && error != ENOENT)
        {
            errno = error;
            return nullptr;
        }
    }
    if (!copy)
    {
        errno = EAGAIN;
        return nullptr;
    }
    ContentSum before;
    const off_t copied = CopyRange(source, copy->m_fd.Get(), 0, KeptCopyRecord::MostLength + 1,
                                   steps, DiskStep::WriteCopy, &before);
    if (copied > KeptCopyRecord::MostLength)
        errno = EFBIG;
    copy->m_record.before = before;
    copy->m_record.madeNs = NowNs();
    if (copied >= 0 && copied <= KeptCopyRecord::MostLength && steps.Go(DiskStep::SyncCopy) &&
        ::fsync(copy->m_fd.Get()) == 0 && copy->Place(steps))
        return copy;
    const KeepError keep;
    copy->Retire(steps);
    return nullptr;
}

bool KeptCopy::Place(const DiskSteps& steps)
{
    // The copy's name lasts before a record names it, and the record's name lasts before the
    // save writes over the file: that sync commits the copy.
    if (!steps.Go(DiskStep::SyncCopyFolder) || !m_folder.Sync())
        return false;
    // Written under a name of its own inside the copy's folder and renamed into place once on
    // disk: a record is whole or absent.
    const std::string bytes = m_record.Encode();
    const OpenDescriptor fd(m_folder.MakeFile(RecordBeingWritten));
    return fd.IsOpen() && steps.Go(DiskStep::WriteRecord) &&
           WriteAllAt(fd.Get(), bytes.data(), bytes.size(), 0) && steps.Go(DiskStep::SyncRecord) &&
           ::fsync(fd.Get()) == 0 && steps.Go(DiskStep::PlaceRecord) &&
           m_folder.Rename(RecordBeingWritten, m_kept, RecordName()) &&
           steps.Go(DiskStep::SyncKeptFolder) && m_kept.Sync();
}

bool KeptCopy::WriteOver(int target, const DiskSteps& steps) const
{
    const long long length = m_record.before.Length();
    // A copy a save holds is open, and whole: it made it.
    if (m_fd.IsOpen())
        return WriteOverInPlace(m_fd.Get(), target, length, steps);
    // Shared, as a look holds it: only a running save or Put Back is waited for.
    const FileLock lock = m_folder.Lock(m_copyName, FileLock::Kind::Shared, FileLock::LongestWait);
    if (lock.Busy())
    {
        errno = EBUSY;
        return false;
    }
    if (lock.Descriptor() < 0)
    {
        // Something that is no copy of this user's stands there: no whole copy.
        errno = lock.FoundType() != 0 || lock.Error() == 0 ? EIO : lock.Error();
        return false;
    }
    if (!IsWhole(lock.Descriptor()))
    {
        errno = EIO;
        return false;
    }
    return WriteOverInPlace(lock.Descriptor(), target, length, steps);
}

bool KeptCopy::IsWhole(int fd) const
{
    // Its length before its bytes.
    struct stat info;
    if (::fstat(fd, &info) != 0 || info.st_size != m_record.before.Length())
        return false;
    return m_record.before.IsHeldBy(fd);
}

void KeptCopy::Retire(const DiskSteps& steps)
{
    if (steps.Go(DiskStep::RemoveRecord))
        m_kept.Remove(RecordName());
    // Kept aside by another window meanwhile: the user's to keep.
    if (m_kept.IsOwnFile(AsideName()))
    {
        m_fd.Close();
        return;
    }
    if (steps.Go(DiskStep::RemoveCopy))
    {
        m_folder.Remove(m_copyName);
        m_folder.Remove(RecordBeingWritten); // a record that never took its place
    }
    if (steps.Go(DiskStep::RemoveFolder))
        m_kept.RemoveFolder(m_entry);
    m_fd.Close();
}

wxString KeptCopy::Path() const
{
    return m_kept.Path().Child(m_entry).Child(m_copyName).InWords();
}

wxString KeptCopy::CopyChanged()
{
    return "the copy is no longer as it was kept";
}

} // namespace vellomy
