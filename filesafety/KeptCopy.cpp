#include "filesafety/KeptCopy.h"

#include "filesafety/KeptCopyLook.h"
#include "filesafety/SaveError.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// Tries enough times that only a disk that keeps failing stops a save.
constexpr int MostTries = 20;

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

/// The record `name` of the kept folder `kept`, opened at once or not at all and read whole, its
/// bytes in `bytes`.
std::optional<KeptCopyRecord> ReadRecord(const OwnFolder& kept, const std::string& name,
                                         std::string& bytes)
{
    long long length = 0;
    long long placedNs = 0;
    const OpenDescriptor fd = kept.OpenToRead(name, length, placedNs);
    if (!fd.IsOpen())
        return std::nullopt;
    return KeptCopyRecord::ReadWhole(fd.Get(), length, bytes);
}
} // namespace

KeptCopy::KeptCopy(KeptEntry entry, KeptCopyRecord record, std::string recordBytes,
                   std::optional<OfferedFor> offered)
    : m_entry(std::move(entry)), m_record(std::move(record)), m_recordBytes(std::move(recordBytes)),
      m_offered(std::move(offered))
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
        auto made = std::make_unique<KeptCopy>(
            KeptEntry(kept.Duplicate(), entry, std::move(folder), over.path.Name()), record,
            std::string());
        const OwnFolder& in = made->m_entry.Folder();
        const std::string& name = made->m_entry.CopyName();
        made->m_fd = OpenDescriptor(steps.Go(DiskStep::MakeCopy) ? in.MakeFile(name) : -1);
        // Held until the copy goes, and still under its name: a look at unfinished folders
        // may have removed it, or its folder, between the two.
        if (made->m_fd.IsOpen() &&
            FileLock::Take(made->m_fd.Get(), FileLock::Kind::Exclusive, FileLock::LongestWait) !=
                FileLock::Outcome::Busy &&
            FileIdentity::IsStillAt(made->m_fd.Get(), in.Descriptor(), name.c_str(),
                                    FileIdentity::Links::NotFollowed))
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
    if (over.file)
        copy->m_entry.NoteWhose(*over.file);
    ContentSum before;
    const off_t copied = CopyRange(source, copy->m_fd.Get(), 0, KeptCopyRecord::MostLength + 1,
                                   steps, DiskStep::WriteCopy, &before);
    if (copied > KeptCopyRecord::MostLength)
        errno = EFBIG;
    copy->m_record.before = before;
    copy->m_record.madeNs = NowNs();
    if (copied >= 0 && copied <= KeptCopyRecord::MostLength && steps.Go(DiskStep::SyncCopy) &&
        ::fsync(copy->m_fd.Get()) == 0)
    {
        // Whole as it is made: no look reads it to know that while it stands so.
        copy->m_entry.NoteMadeWhole(copy->m_fd.Get(), before);
        if (copy->Place(steps))
            return copy;
    }
    const KeepError keep;
    copy->Retire(steps);
    return nullptr;
}

bool KeptCopy::Place(const DiskSteps& steps)
{
    const OwnFolder& folder = m_entry.Folder();
    // The copy's name lasts before a record names it, and the record's name lasts before the
    // save writes over the file: that sync commits the copy.
    if (!steps.Go(DiskStep::SyncCopyFolder) || !folder.Sync())
        return false;
    // Written under a name of its own inside the copy's folder and renamed into place once on
    // disk: a record is whole or absent.
    const std::string bytes = m_record.Encode();
    const OpenDescriptor fd(folder.MakeFile(KeptEntry::RecordBeingWritten));
    struct stat written;
    if (!fd.IsOpen() || !steps.Go(DiskStep::WriteRecord) ||
        !WriteAllAt(fd.Get(), bytes.data(), bytes.size(), 0) || !steps.Go(DiskStep::SyncRecord) ||
        ::fsync(fd.Get()) != 0 || !steps.Go(DiskStep::PlaceRecord) ||
        !folder.Rename(KeptEntry::RecordBeingWritten, m_entry.Kept(), m_entry.RecordName()) ||
        !steps.Go(DiskStep::SyncKeptFolder) || !m_entry.Kept().Sync())
        return false;
    // The looks of other files pass over it by its key's name alone.
    const std::optional<ino_t> file =
        m_record.file ? std::optional<ino_t>(m_record.file->Inode()) : std::nullopt;
    if (::fstat(fd.Get(), &written) == 0)
    {
        KeptEntry::NoteKey(m_entry.Kept(), m_entry.Name(), file, written.st_ino);
        m_entry.SetKey(KeptListing::KeyName(m_entry.Name(), file, written.st_ino));
    }
    return true;
}

bool KeptCopy::WriteOver(int target, const DiskSteps& steps) const
{
    const long long length = m_record.before.Length();
    // A copy a save holds is open, and whole: it made it.
    if (m_fd.IsOpen())
        return WriteOverInPlace(m_fd.Get(), target, length, steps);
    // Shared, as a look holds it: only a running save or Put Back is waited for.
    const FileLock lock = m_entry.LockCopy(FileLock::Kind::Shared, FileLock::LongestWait);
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
    if (!m_record.IsCopyWhole(lock.Descriptor()))
    {
        errno = EIO;
        return false;
    }
    return WriteOverInPlace(lock.Descriptor(), target, length, steps);
}

void KeptCopy::Retire(const DiskSteps& steps)
{
    // Let go first: its folder goes only while no one holds a file of it.
    m_fd.Close();
    m_entry.Retire(steps);
}

void KeptCopy::RetireInto(CopiesToRetire& retired, const DiskSteps& steps)
{
    m_fd.Close();
    retired.Retire(m_entry.Kept(), m_entry.Name(), steps, m_entry.Key());
}

std::vector<wxString> KeptCopy::KeptFor(const FilePath& path)
{
    const FilePath target = path.LinksFollowed();
    if (target.empty())
        return {};
    const std::optional<FileIdentity> file = FileIdentity::Of(target);
    std::vector<KeptCopy> copies;
    for (const char* suffix : {KeptEntry::RecordSuffix, KeptEntry::AsideSuffix})
        for (KeptCopy& copy : KeptCopyLook::WholeCopies(target, file, suffix))
            copies.push_back(std::move(copy));
    std::stable_sort(copies.begin(), copies.end(),
                     [](const KeptCopy& a, const KeptCopy& b)
                     { return a.m_record.madeNs > b.m_record.madeNs; });
    std::vector<wxString> paths;
    for (const KeptCopy& copy : copies)
        paths.push_back(copy.Path());
    return paths;
}

bool KeptCopy::StillAsOffered(wxString& why, bool& wholeMeanwhile) const
{
    wholeMeanwhile = false;
    std::string bytes;
    const bool recordAsOffered =
        ReadRecord(m_entry.Kept(), m_entry.RecordName(), bytes) && bytes == m_recordBytes;
    const bool fileAsOffered = m_offered && FileStamp::Of(m_offered->target) == m_offered->stamp;
    if (recordAsOffered && fileAsOffered)
        return true;
    // Another window's Put Back, or a save that finished in place, made it whole meanwhile:
    // nothing is left to put back, and that is no failure.
    wholeMeanwhile =
        m_offered && KeptCopyLook::FileAgainst(m_offered->target, m_offered->file, m_record) ==
                         KeptCopyRule::Relation::Whole;
    if (wholeMeanwhile)
        return false;
    why = fileAsOffered ? "the copy was kept aside or removed after the question was asked"
                        : "it was changed after the question was asked";
    return false;
}

bool KeptCopy::PutBack(wxString& why, const FileLock::Observer& waiting, const DiskSteps& steps,
                       CopiesToRetire* retired)
{
    if (!m_offered)
    {
        why = CopyChanged();
        return false;
    }
    const FilePath& target = m_offered->target;
    // The file's lock first, as a save takes it, then the copy's.
    const FileLock fileLock =
        FileLock::OnPath(target, FileLock::Kind::Exclusive, FileLock::LongestWait, waiting);
    FileLock copyLock = fileLock.Busy() ? FileLock()
                                        : m_entry.LockCopy(FileLock::Kind::Exclusive,
                                                           FileLock::LongestWait, waiting);
    if (fileLock.Busy() || copyLock.Busy())
    {
        why = SaveError::BusyElsewhere();
        return false;
    }
    bool wholeMeanwhile = false;
    if (!StillAsOffered(why, wholeMeanwhile))
        return wholeMeanwhile;
    const OpenDescriptor fd(
        steps.Go(DiskStep::OpenFile) ? m_offered->file.OpenIfStillAt(target, O_RDWR) : -1);
    if (!fd.IsOpen())
    {
        why = errno == ESTALE ? SaveError::Replaced()
                              : SaveError::Words(errno, SaveError::Call::OpeningFile);
        return false;
    }
    // The copy as it is now, under its lock, just before it is written: nothing is written
    // from a copy that changed.
    if (copyLock.Descriptor() < 0 || !m_record.IsCopyWhole(copyLock.Descriptor()))
    {
        why = CopyChanged();
        return false;
    }
    if (!WriteOverInPlace(copyLock.Descriptor(), fd.Get(), m_record.before.Length(), steps))
    {
        why = SaveError::Words(errno, SaveError::Call::Other);
        return false;
    }
    // Gone before the others are looked at, which it would be one of; let go of first, since its
    // folder goes only while no one holds a file of it. The others go as after a save that wrote
    // what the copy held.
    copyLock = FileLock();
    Retire(steps);
    CopiesToRetire now;
    KeptCopyLook::BeforeSaveFound others = KeptCopyLook::BeforeSave(target, m_offered->file);
    KeptCopyLook::RetireOnceSaved(others, m_record.before, retired ? *retired : now, steps);
    return true;
}

bool KeptCopy::SetAside(wxString& why, const DiskSteps& steps, CopiesToRetire* retired)
{
    const OwnFolder& kept = m_entry.Kept();
    if (!steps.Go(DiskStep::SetAside) ||
        !kept.Rename(m_entry.RecordName(), kept, m_entry.AsideName()) || !kept.Sync())
    {
        const int error = errno;
        const bool recordGone = error == ENOENT && !kept.IsOwnFile(m_entry.RecordName());
        // Kept aside by another window, put back by one, or retired by a save that finished
        // meanwhile: what the user wanted is done, or nothing is left to keep aside.
        if (recordGone && m_offered &&
            (kept.IsOwnFile(m_entry.AsideName()) ||
             KeptCopyLook::FileAgainst(m_offered->target, m_offered->file, m_record) ==
                 KeptCopyRule::Relation::Whole))
            return true;
        why = recordGone ? SetAsideGone() : SaveError::Words(error, SaveError::Call::Other);
        return false;
    }
    // Records of the same copy (one carried over to a later save's by an earlier version) are
    // not asked about again: the copy kept aside holds what they hold.
    if (!m_offered)
        return true;
    CopiesToRetire now;
    for (KeptCopy& same :
         KeptCopyLook::WholeCopies(m_offered->target, m_offered->file, KeptEntry::RecordSuffix))
        if (same.m_record.before == m_record.before)
            same.RetireInto(retired ? *retired : now, steps);
    return true;
}

wxString KeptCopy::CopyChanged()
{
    return "the copy is no longer as it was kept";
}

wxString KeptCopy::SetAsideGone()
{
    return "the file was saved by another window or program after the question was asked, and "
           "the copy is no longer kept";
}

} // namespace vellomy
