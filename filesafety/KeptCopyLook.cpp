// KeptCopy: what an open finds of the kept copies of a file, and putting one back.
#include "filesafety/KeptCopy.h"

#include "filesafety/SaveError.h"
#include "filesafety/StagingFile.h"
#include "filesafety/StaleAge.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

/// The file an open or a save looks at, the records of it in the kept folder, and what the file
/// holds, read once when it is asked.
class KeptCopyFinder
{
public:
    KeptCopyFinder(FilePath target, const FileIdentity& file)
        : m_target(std::move(target)), m_file(file)
    {
    }

    /// How a record stands to the file.
    enum class Relation
    {
        None,
        Own,           // the record is of this file
        PathOnly,      // a record of the first form names its path
        OtherFileHere, // the record names its path, and was of another file
    };

    /// What the file is against a record whose copy is whole.
    enum class Verdict
    {
        Whole,
        Cut,
        Other,
        Unknown, // it cannot be read
    };

    /// Calls `each` with every record in the kept folder `kept` that stands to the file (not
    /// aside) and that no running save holds, with its relation, the copy's lock held meanwhile
    /// (none: the copy is gone). Anything in the folder that is not a record, a folder or a copy
    /// of the program's making and of this user's is passed over.
    void ForEachRecord(const OwnFolder& kept,
                       const std::function<void(KeptCopy& copy, Relation relation,
                                                const FileLock& lock)>& each) const
    {
        for (const std::string& name : kept.Names())
        {
            const std::string entry = KeptFolder::EntryOf(name, KeptCopy::RecordSuffix);
            long long placedNs = 0;
            const std::optional<std::string> bytes =
                entry.empty() ? std::nullopt
                              : kept.Read(name, KeptCopyRecord::MostBytes, &placedNs);
            std::optional<KeptCopyRecord> record =
                bytes ? KeptCopyRecord::Decode(*bytes) : std::nullopt;
            if (!record || !KeptFolder::IsFileName(record->path.Name()))
                continue;
            const Relation relation = RelationTo(*record);
            if (relation == Relation::None)
                continue;
            if (record->pathOnly)
                record->madeNs = placedNs;
            KeptCopy copy(kept.Duplicate(), entry, std::move(*record));
            copy.m_recordBytes = *bytes;
            copy.m_placedNs = placedNs;
            copy.m_folder = kept.Folder(entry);
            const bool folderGone = !copy.m_folder.IsOpen() && errno == ENOENT;
            const FileLock lock = copy.m_folder.Lock(copy.m_copyName, FileLock::Kind::Exclusive,
                                                     std::chrono::milliseconds(0));
            if (lock.Busy())
                continue; // a save that runs holds it
            const bool copyGone = folderGone || (copy.m_folder.IsOpen() && lock.Descriptor() < 0 &&
                                                 lock.Error() == ENOENT);
            if (lock.Descriptor() >= 0 || copyGone)
                each(copy, relation, lock);
        }
    }

    /// Whether the record's copy, open and locked as `lock`, is whole: false when it is not, or
    /// when the record, of the first form, knows nothing of it.
    static bool IsWhole(KeptCopy& copy, const FileLock& lock)
    {
        return !copy.m_record.pathOnly && copy.IsWhole(lock.Descriptor());
    }

    /// What the file is against the record: its length first, then its contents.
    Verdict Judge(const KeptCopyRecord& record)
    {
        Read();
        if (!m_length)
            return Verdict::Unknown;
        if (record.ByLength(*m_length) == KeptCopyRecord::Verdict::Other)
            return Verdict::Other;
        ReadContents();
        if (!m_contents)
            return Verdict::Unknown;
        switch (record.Judge(*m_contents))
        {
        case KeptCopyRecord::Verdict::Whole:
            return Verdict::Whole;
        case KeptCopyRecord::Verdict::Cut:
            return Verdict::Cut;
        case KeptCopyRecord::Verdict::Other:
            break;
        }
        return Verdict::Other;
    }

private:
    Relation RelationTo(const KeptCopyRecord& record) const
    {
        const bool here = !m_target.empty() && record.path == m_target;
        if (record.pathOnly)
            return here ? Relation::PathOnly : Relation::None;
        if (!record.file)
            return Relation::None;
        if (record.file->IsSameFile(m_file))
            return Relation::Own;
        if (!here)
            return Relation::None;
        // At its own path, the same inode born at the same time is the same file on a disk
        // mounted again under another device number.
        return record.file->IsSameInode(m_file) ? Relation::Own : Relation::OtherFileHere;
    }

    /// Opens the file, exactly the one looked at, and takes its length.
    void Read()
    {
        if (m_opened)
            return;
        m_opened = true;
        mode_t type = 0;
        m_fd = OpenDescriptor(
            OpenRegularFileAt(AT_FDCWD, m_target.c_str(), O_RDONLY | O_NOFOLLOW, type));
        const std::optional<FileIdentity> file =
            m_fd.IsOpen() ? FileIdentity::OfOpen(m_fd.Get()) : std::nullopt;
        struct stat info;
        if (file && file->IsSameFile(m_file) && ::fstat(m_fd.Get(), &info) == 0)
            m_length = info.st_size;
    }

    void ReadContents()
    {
        if (!m_contents && m_length && *m_length <= KeptCopyRecord::MostLength)
            m_contents = ContentSum::OfOpen(m_fd.Get(), KeptCopyRecord::MostLength);
    }

    FilePath m_target;
    FileIdentity m_file;
    bool m_opened = false;
    OpenDescriptor m_fd;
    std::optional<long long> m_length;
    std::optional<ContentSum> m_contents;
};

namespace
{
/// Whether the file `info` tells of was last changed StaleAge ago or earlier.
bool IsStale(long long changedNs)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    return now - changedNs / 1000000000 >= StaleAge.count();
}

/// Removes the folders of the kept folder that hold no record, which a save left while it made
/// a copy or collected new contents there, and that no running save holds; where the file
/// system keeps no locks, only those StaleAge old. A folder that holds anything but files of
/// this user's stays.
void RemoveUnfinished(const OwnFolder& kept, const DiskSteps& steps)
{
    const std::vector<std::string> names = kept.Names();
    for (const std::string& name : names)
    {
        if (!KeptFolder::IsEntryName(name) ||
            std::find(names.begin(), names.end(), name + KeptCopy::RecordSuffix) != names.end() ||
            std::find(names.begin(), names.end(), name + KeptCopy::AsideSuffix) != names.end())
            continue;
        const OwnFolder inside = kept.Folder(name);
        if (!inside.IsOpen())
            continue;
        const std::vector<std::string> files = inside.Names();
        std::vector<FileLock> locks;
        bool held = false;
        for (const std::string& file : files)
        {
            locks.push_back(
                inside.Lock(file, FileLock::Kind::Exclusive, std::chrono::milliseconds(0)));
            struct stat info;
            const FileLock& lock = locks.back();
            held = held || lock.Descriptor() < 0 || ::fstat(lock.Descriptor(), &info) != 0 ||
                   (!lock.Held() && !IsStale(ModifiedNs(info)));
        }
        if (held)
            continue;
        for (const std::string& file : files)
            if (steps.Go(DiskStep::RemoveCopy))
                inside.Remove(file);
        if (steps.Go(DiskStep::RemoveFolder))
            kept.RemoveFolder(name);
    }
}
} // namespace

std::vector<KeptCopy> KeptCopy::Standing(const FilePath& target, const FileIdentity& file,
                                         const DiskSteps& steps)
{
    std::vector<KeptCopy> cut;
    const OwnFolder kept = KeptFolder::Open();
    if (!kept.IsOpen())
        return cut;
    KeptCopyFinder finder(target, file);
    finder.ForEachRecord(
        kept,
        [&](KeptCopy& copy, KeptCopyFinder::Relation relation, const FileLock& lock)
        {
            if (relation == KeptCopyFinder::Relation::OtherFileHere)
            {
                // Its file may still be under another name, where an open will find it: a file
                // of one name, replaced here, goes once none was opened for long; a file of
                // several (or of a count not told) stays, as one of them may still hold it cut.
                if (copy.m_record.names == 1ULL && IsStale(copy.m_placedNs))
                    copy.Retire(steps);
                return;
            }
            if (lock.Descriptor() < 0)
            {
                copy.Retire(steps); // the copy is gone: nothing left to offer
                return;
            }
            // A record of an earlier form cannot tell a cut of its save from what someone else
            // wrote since: never offered, and its copy stays for the user to find.
            if (!copy.m_record.TellsCuts() || !KeptCopyFinder::IsWhole(copy, lock))
                return; // never offered, and left alone
            switch (finder.Judge(copy.m_record))
            {
            case KeptCopyFinder::Verdict::Whole:
            case KeptCopyFinder::Verdict::Other: // someone else wrote the file since
                copy.Retire(steps);
                break;
            case KeptCopyFinder::Verdict::Cut:
                copy.m_target = target;
                copy.m_offeredFile = file;
                cut.push_back(std::move(copy));
                break;
            case KeptCopyFinder::Verdict::Unknown:
                break;
            }
        });
    std::stable_sort(cut.begin(), cut.end(),
                     [](const KeptCopy& a, const KeptCopy& b)
                     { return a.m_record.madeNs > b.m_record.madeNs; });
    return cut;
}

void KeptCopy::RetireAll(const FileIdentity& file, const DiskSteps& steps)
{
    const OwnFolder kept = KeptFolder::Open();
    if (!kept.IsOpen())
        return;
    // No path: only the file's identity names its records.
    KeptCopyFinder finder(FilePath(), file);
    finder.ForEachRecord(kept, [&](KeptCopy& copy, KeptCopyFinder::Relation, const FileLock&)
                         { copy.Retire(steps); });
}

std::optional<KeptCopy> KeptCopy::Look(const FilePath& path, const DiskSteps& steps)
{
    const FilePath target = path.LinksFollowed();
    struct stat info;
    if (target.empty() || ::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const std::optional<FileIdentity> file = FileIdentity::Of(target);
    const std::optional<FileStamp> stamp = FileStamp::Of(target);
    if (!file || !stamp)
        return std::nullopt;
    StagingFile::RemoveLeft(target, *file, steps);
    const OwnFolder kept = KeptFolder::Open();
    if (kept.IsOpen())
        RemoveUnfinished(kept, steps);
    std::vector<KeptCopy> cut = Standing(target, *file, steps);
    if (cut.empty())
        return std::nullopt;
    KeptCopy& newest = cut.front();
    newest.m_offeredOver = stamp;
    newest.m_fileWrittenNs = ModifiedNs(info);
    return std::move(newest);
}

bool KeptCopy::StillAsOffered(wxString& why, bool& wholeMeanwhile) const
{
    wholeMeanwhile = false;
    const std::optional<std::string> record = m_kept.Read(RecordName(), KeptCopyRecord::MostBytes);
    const bool recordAsOffered = record && *record == m_recordBytes;
    if (recordAsOffered && m_offeredOver && FileStamp::Of(m_target) == m_offeredOver)
        return true;
    KeptCopyFinder finder(m_target, m_offeredFile.value_or(FileIdentity()));
    const KeptCopyFinder::Verdict now = finder.Judge(m_record);
    if (!recordAsOffered)
    {
        // Put back, or retired by a save that finished, meanwhile; but a file still cut had its
        // copy kept aside by another window, or its record removed: nothing was put back.
        wholeMeanwhile = now != KeptCopyFinder::Verdict::Cut;
        if (!wholeMeanwhile)
            why = "the copy was kept aside or removed after the question was asked";
        return false;
    }
    wholeMeanwhile = now == KeptCopyFinder::Verdict::Whole;
    if (!wholeMeanwhile)
        why = "it was changed after the question was asked";
    return false;
}

bool KeptCopy::PutBack(wxString& why, const FileLock::Observer& waiting, const DiskSteps& steps)
{
    // The file's lock first, as a save takes it, then the copy's.
    const FileLock fileLock =
        FileLock::OnPath(m_target, FileLock::Kind::Exclusive, FileLock::LongestWait, waiting);
    FileLock copyLock = fileLock.Busy() ? FileLock()
                                        : m_folder.Lock(m_copyName, FileLock::Kind::Exclusive,
                                                        FileLock::LongestWait, waiting);
    if (fileLock.Busy() || copyLock.Busy())
    {
        why = SaveError::BusyElsewhere();
        return false;
    }
    bool wholeMeanwhile = false;
    if (!StillAsOffered(why, wholeMeanwhile))
        return wholeMeanwhile;
    // Exactly the file the offer looked at: no link followed, the same device and inode.
    mode_t type = 0;
    const OpenDescriptor fd(
        steps.Go(DiskStep::OpenFile)
            ? OpenRegularFileAt(AT_FDCWD, m_target.c_str(), O_RDWR | O_NOFOLLOW, type)
            : -1);
    const int error = errno;
    const std::optional<FileIdentity> opened =
        fd.IsOpen() ? FileIdentity::OfOpen(fd.Get()) : std::nullopt;
    if (!fd.IsOpen() && type == 0)
    {
        why = SaveError::Words(error, SaveError::Call::OpeningFile);
        return false;
    }
    if (!opened || !m_offeredFile || !opened->IsSameFile(*m_offeredFile))
    {
        why = SaveError::Replaced();
        return false;
    }
    // The copy as it is now, under its lock, just before it is written: nothing is written
    // from a copy that changed.
    if (copyLock.Descriptor() < 0 || !IsWhole(copyLock.Descriptor()))
    {
        why = CopyChanged();
        return false;
    }
    if (!WriteOverInPlace(copyLock.Descriptor(), fd.Get(), m_record.before.Length(), steps))
    {
        why = SaveError::Words(errno, SaveError::Call::Other);
        return false;
    }
    Retire(steps);
    // Let go first: another record's copy may be a second name of this one.
    copyLock = FileLock();
    RetireAll(*opened, steps);
    return true;
}

bool KeptCopy::SetAside(wxString& why, const DiskSteps& steps)
{
    KeptCopyFinder finder(m_target, m_offeredFile.value_or(FileIdentity()));
    if (!steps.Go(DiskStep::SetAside) ||
        !m_kept.Rename(RecordName(), m_kept, m_entry + AsideSuffix) || !m_kept.Sync())
    {
        const int error = errno;
        // Put back by another window, or retired by a save that finished, meanwhile: the
        // file is no longer cut, and nothing is left to keep aside.
        if (error == ENOENT && !m_kept.IsOwnFile(RecordName()) &&
            finder.Judge(m_record) != KeptCopyFinder::Verdict::Cut)
            return true;
        why = SaveError::Words(error, SaveError::Call::Other);
        return false;
    }
    // Records of the same copy (one carried over to a later save's by an earlier version) are
    // not asked about again.
    finder.ForEachRecord(
        m_kept,
        [&](KeptCopy& copy, KeptCopyFinder::Relation relation, const FileLock& lock)
        {
            if (relation != KeptCopyFinder::Relation::OtherFileHere && lock.Descriptor() >= 0 &&
                KeptCopyFinder::IsWhole(copy, lock) && copy.m_record.before == m_record.before)
                copy.Retire(steps);
        });
    return true;
}

} // namespace vellomy
