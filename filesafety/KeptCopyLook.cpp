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
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vellomy
{

namespace
{
/// The record `name` of the kept folder `kept`, opened at once or not at all and read as
/// KeptCopyRecord::Read reads it (`wanted`, `bytes`); when it was placed in `placedNs`.
std::optional<KeptCopyRecord>
ReadRecord(const OwnFolder& kept, const std::string& name,
           const std::function<bool(const KeptCopyRecord& head)>& wanted, std::string& bytes,
           long long& placedNs)
{
    long long length = 0;
    const OpenDescriptor fd = kept.OpenToRead(name, length, placedNs);
    if (!fd.IsOpen())
        return std::nullopt;
    return KeptCopyRecord::Read(fd.Get(), length, wanted, bytes);
}
} // namespace

/// The file an open or a save looks at, the records of it in the kept folder, and what the file
/// holds, read once when it is asked.
class KeptCopyFinder
{
public:
    KeptCopyFinder(FilePath target, std::optional<FileIdentity> file)
        : m_target(std::move(target)), m_file(std::move(file))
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

    /// Calls `each` with every record in the kept folder `kept` named with `suffix` (a record,
    /// or one kept aside) that stands to the file and that no running save holds, with its
    /// relation, the copy's lock held shared meanwhile (none: the copy is gone). A save holds
    /// its copy exclusively while it runs, and so does a Put Back: a copy whose shared lock
    /// cannot be had at once is theirs, and a look, which holds it shared, is never taken for
    /// one. Only the head of a record is read unless it stands to the file; anything in the
    /// folder that is not a record, a folder or a copy of the program's making and of this
    /// user's, or that cannot be opened at once, is passed over.
    void ForEachRecord(
        const OwnFolder& kept,
        const std::function<void(KeptCopy& copy, Relation relation, const FileLock& lock)>& each,
        const char* suffix = KeptCopy::RecordSuffix) const
    {
        for (const std::string& name : kept.Names())
        {
            const std::string entry = KeptFolder::EntryOf(name, suffix);
            if (entry.empty())
                continue;
            long long placedNs = 0;
            Relation relation = Relation::None;
            std::string bytes;
            std::optional<KeptCopyRecord> record = ReadRecord(
                kept, name,
                [&](const KeptCopyRecord& head)
                {
                    relation = RelationTo(head);
                    return relation != Relation::None && KeptFolder::IsFileName(head.path.Name());
                },
                bytes, placedNs);
            if (!record)
                continue;
            if (record->pathOnly)
                record->madeNs = placedNs;
            KeptCopy copy(kept.Duplicate(), entry, std::move(*record));
            copy.m_recordBytes = std::move(bytes);
            copy.m_placedNs = placedNs;
            copy.m_folder = kept.Folder(entry);
            const bool folderGone = !copy.m_folder.IsOpen() && errno == ENOENT;
            const FileLock lock = copy.m_folder.Lock(copy.m_copyName, FileLock::Kind::Shared,
                                                     std::chrono::milliseconds(0));
            if (lock.Busy())
                continue; // a save or a Put Back that runs holds it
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

    /// Whether the file reads as a worksheet, as `reads` tells; asked once.
    bool ReadsAsWorksheet(const KeptCopy::ReadsAsWorksheet& reads)
    {
        Read();
        if (!m_reads)
            m_reads = m_fd.IsOpen() && reads(m_fd.Get());
        return *m_reads;
    }

private:
    Relation RelationTo(const KeptCopyRecord& record) const
    {
        const bool here = !m_target.empty() && record.path == m_target;
        if (record.pathOnly)
            return here ? Relation::PathOnly : Relation::None;
        if (!record.file || !m_file)
            return Relation::None;
        if (record.file->IsSameFile(*m_file))
            return Relation::Own;
        if (!here)
            return Relation::None;
        // At its own path, the same inode born at the same time is the same file on a disk
        // mounted again under another device number.
        return record.file->IsSameInode(*m_file) ? Relation::Own : Relation::OtherFileHere;
    }

    /// Opens the file, exactly the one looked at, and takes its length.
    void Read()
    {
        if (m_opened)
            return;
        m_opened = true;
        m_fd = OpenDescriptor(m_file ? m_file->OpenIfStillAt(m_target, O_RDONLY) : -1);
        struct stat info;
        if (m_fd.IsOpen() && ::fstat(m_fd.Get(), &info) == 0)
            m_length = info.st_size;
    }

    void ReadContents()
    {
        if (!m_contents && m_length && *m_length <= KeptCopyRecord::MostLength)
            m_contents = ContentSum::OfOpen(m_fd.Get(), KeptCopyRecord::MostLength);
    }

    FilePath m_target;
    std::optional<FileIdentity> m_file;
    bool m_opened = false;
    OpenDescriptor m_fd;
    std::optional<long long> m_length;
    std::optional<ContentSum> m_contents;
    std::optional<bool> m_reads;
};

namespace
{
/// Whether the file `info` tells of was last changed StaleAge ago or earlier.
bool IsStale(long long changedNs)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    return now - changedNs / 1000000000 >= StaleAge.count();
}

} // namespace

void KeptCopy::RemoveUnfinished(const DiskSteps& steps)
{
    const OwnFolder kept = KeptFolder::Open();
    const std::vector<std::string> listed = kept.Names();
    const std::set<std::string> names(listed.begin(), listed.end());
    for (const std::string& name : names)
    {
        if (!KeptFolder::IsEntryName(name) || names.count(name + KeptCopy::RecordSuffix) != 0 ||
            names.count(name + KeptCopy::AsideSuffix) != 0)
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

std::vector<KeptCopy> KeptCopy::Settle(const FilePath& target, const FileIdentity& file,
                                       const ReadsAsWorksheet* reads, const DiskSteps& steps)
{
    std::vector<KeptCopy> offered;
    const OwnFolder kept = KeptFolder::Open();
    if (!kept.IsOpen())
        return offered;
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
                copy.Retire(steps);
                return;
            case KeptCopyFinder::Verdict::Cut:
                copy.m_offeredAs = Offer::Cut;
                break;
            case KeptCopyFinder::Verdict::Other:
                // A crash of the system tore the file, or someone else wrote it since: the one
                // whole copy stays. Offered where the file no longer opens; beside someone's
                // worksheet it goes once StaleAge has passed, as that is theirs now.
                if (!reads)
                    return;
                if (finder.ReadsAsWorksheet(*reads))
                {
                    if (IsStale(copy.m_placedNs))
                        copy.Retire(steps);
                    return;
                }
                copy.m_offeredAs = Offer::NoLongerOpens;
                break;
            case KeptCopyFinder::Verdict::Unknown:
                return;
            }
            copy.m_target = target;
            copy.m_offeredFile = file;
            offered.push_back(std::move(copy));
        });
    std::stable_sort(offered.begin(), offered.end(),
                     [](const KeptCopy& a, const KeptCopy& b)
                     { return a.m_record.madeNs > b.m_record.madeNs; });
    return offered;
}

std::vector<KeptCopy> KeptCopy::Standing(const FilePath& target, const FileIdentity& file,
                                         const DiskSteps& steps)
{
    return Settle(target, file, nullptr, steps);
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

std::optional<KeptCopy> KeptCopy::Look(const FilePath& path, const ReadsAsWorksheet& reads,
                                       const DiskSteps& steps)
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
    RemoveUnfinished(steps);
    std::vector<KeptCopy> offered = Settle(target, *file, &reads, steps);
    if (offered.empty())
        return std::nullopt;
    KeptCopy& newest = offered.front();
    newest.m_offeredOver = stamp;
    newest.m_fileWrittenNs = ModifiedNs(info);
    return std::move(newest);
}

std::vector<wxString> KeptCopy::KeptFor(const FilePath& path)
{
    std::vector<std::pair<long long, wxString>> found;
    const FilePath target = path.LinksFollowed();
    const OwnFolder kept = KeptFolder::Open();
    if (!kept.IsOpen() || target.empty())
        return {};
    const KeptCopyFinder finder(target, FileIdentity::Of(target));
    for (const char* suffix : {RecordSuffix, AsideSuffix})
        finder.ForEachRecord(
            kept,
            [&](KeptCopy& copy, KeptCopyFinder::Relation relation, const FileLock& lock)
            {
                if (relation == KeptCopyFinder::Relation::Own && lock.Descriptor() >= 0 &&
                    KeptCopyFinder::IsWhole(copy, lock))
                    found.emplace_back(copy.m_record.madeNs, copy.Path());
            },
            suffix);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<wxString> paths;
    for (const auto& copy : found)
        paths.push_back(copy.second);
    return paths;
}

bool KeptCopy::StillAsOffered(wxString& why, bool& wholeMeanwhile) const
{
    wholeMeanwhile = false;
    long long placedNs = 0;
    std::string bytes;
    const bool recordAsOffered =
        ReadRecord(
            m_kept, RecordName(), [](const KeptCopyRecord&) { return true; }, bytes, placedNs) &&
        bytes == m_recordBytes;
    const bool fileAsOffered = m_offeredOver && FileStamp::Of(m_target) == m_offeredOver;
    if (recordAsOffered && fileAsOffered)
        return true;
    // Another window's Put Back, or a save that finished in place, made it whole meanwhile:
    // nothing is left to put back, and that is no failure.
    KeptCopyFinder finder(m_target, m_offeredFile);
    wholeMeanwhile = finder.Judge(m_record) == KeptCopyFinder::Verdict::Whole;
    if (wholeMeanwhile)
        return false;
    why = fileAsOffered ? "the copy was kept aside or removed after the question was asked"
                        : "it was changed after the question was asked";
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
    const OpenDescriptor fd(steps.Go(DiskStep::OpenFile) && m_offeredFile
                                ? m_offeredFile->OpenIfStillAt(m_target, O_RDWR)
                                : -1);
    if (!fd.IsOpen())
    {
        why = errno == ESTALE ? SaveError::Replaced()
                              : SaveError::Words(errno, SaveError::Call::OpeningFile);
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
    RetireAll(*m_offeredFile, steps);
    return true;
}

bool KeptCopy::SetAside(wxString& why, const DiskSteps& steps)
{
    KeptCopyFinder finder(m_target, m_offeredFile);
    if (!steps.Go(DiskStep::SetAside) || !m_kept.Rename(RecordName(), m_kept, AsideName()) ||
        !m_kept.Sync())
    {
        const int error = errno;
        // Kept aside by another window, put back by one, or retired by a save that finished
        // meanwhile: what the user wanted is done, or nothing is left to keep aside.
        if (error == ENOENT && !m_kept.IsOwnFile(RecordName()) &&
            (m_kept.IsOwnFile(AsideName()) ||
             finder.Judge(m_record) == KeptCopyFinder::Verdict::Whole))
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

bool KeptCopy::IsStillKept() const
{
    return m_folder.IsOpen() && m_folder.IsOwnFile(m_copyName) &&
           (m_kept.IsOwnFile(RecordName()) || m_kept.IsOwnFile(AsideName()));
}

} // namespace vellomy
