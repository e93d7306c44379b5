// KeptCopy: what an open or a save finds of the kept copies of a file, and putting one back.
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

namespace
{
/// Whether something placed at `ns` (nanoseconds since 1970) was placed StaleAge ago or earlier.
bool IsStale(long long ns)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    return now - ns / 1000000000 >= StaleAge.count();
}

/// Whether `error` is what opening a file that another process holds under a lease answers.
bool IsLease(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN;
}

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
    return KeptCopyRecord::Read(
        fd.Get(), length, [](const KeptCopyRecord::Head&) { return true; }, bytes);
}
} // namespace

/// The file an open or a save looks at, the records of it in the kept folder, and what the file
/// holds, read once when it is asked.
class KeptCopyFinder
{
public:
    using Rule = KeptCopyRule;

    /// A record of the kept folder that stands to the file, and its copy, as a look finds them.
    struct Candidate
    {
        Candidate(KeptCopy kept, KeptCopyRecord::Head told)
            : copy(std::move(kept)), head(std::move(told))
        {
        }

        KeptCopy copy; // its record read whole only once the rule needs more than the head
        KeptCopyRecord::Head head;
        OpenDescriptor record; // open, as the head was read
        long long recordLength = 0;
        bool recordRead = false;
        FileLock lock; // the copy's, held shared while the look judges it
        Rule::Found found;
    };

    KeptCopyFinder(FilePath target, std::optional<FileIdentity> file)
        : m_target(std::move(target)), m_file(std::move(file))
    {
    }

    /// Calls `each` with every record in the kept folder `kept` named with `suffix` (a record,
    /// or one kept aside) that stands to the file, as `who` finds it: its head read, the copy's
    /// lock held shared (a save holds its copy exclusively while it runs, and so does a Put
    /// Back; a look, which holds it shared, is never taken for one). Only the head of a record
    /// is read, and the rest only when the rule needs it; anything in the folder that is not a
    /// record of the program's making and of this user's is passed over.
    void ForEachRecord(const OwnFolder& kept, Rule::Who who,
                       const std::function<void(Candidate& candidate)>& each,
                       const char* suffix = KeptCopy::RecordSuffix)
    {
        for (const std::string& name : kept.Names())
        {
            const std::string entry = KeptFolder::EntryOf(name, suffix);
            std::optional<Candidate> candidate =
                entry.empty() ? std::nullopt : CandidateAt(kept, name, entry, who);
            if (candidate)
                each(*candidate);
        }
    }

    /// Finds out what the rule asks of `candidate` until it answers Offer, Retire or Keep: the
    /// file judged against the record, whether the file reads as a worksheet (`reads`, at an
    /// open), whether the copy is whole.
    Rule::Answer Decide(Candidate& candidate, const KeptCopy::ReadsAsWorksheet* reads)
    {
        Rule::Found& found = candidate.found;
        for (;;)
        {
            const Rule::Answer answer = Rule::Decide(found);
            switch (answer)
            {
            case Rule::Answer::JudgeFile:
                found.relation = Judge(candidate);
                break;
            case Rule::Answer::AskReader:
                found.reads = !reads || ReadsAsWorksheet(*reads);
                break;
            case Rule::Answer::CheckCopy:
                if (!ReadWhole(candidate))
                    found.relation = Rule::Relation::Unread;
                else
                    found.copy = candidate.copy.IsWhole(candidate.lock.Descriptor())
                                     ? Rule::Copy::Whole
                                     : Rule::Copy::NotWhole;
                break;
            case Rule::Answer::Offer:
            case Rule::Answer::Retire:
            case Rule::Answer::Keep:
                return answer;
            }
        }
    }

    /// Reads the record of `candidate` whole, when it was not: false when it is no record, or tells
    /// of another file than its head.
    static bool ReadWhole(Candidate& candidate)
    {
        if (candidate.recordRead)
            return true;
        std::string bytes;
        std::optional<KeptCopyRecord> record =
            KeptCopyRecord::ReadWhole(candidate.record.Get(), candidate.recordLength, bytes);
        if (!record || !(record->path == candidate.head.path) ||
            record->pathOnly != candidate.head.pathOnly)
            return false;
        if (record->pathOnly)
            record->madeNs = candidate.copy.m_placedNs;
        candidate.copy.m_record = std::move(*record);
        candidate.copy.m_recordBytes = std::move(bytes);
        candidate.recordRead = true;
        return true;
    }

    /// Whether the copy of `candidate`, a record of this very file, is whole.
    static bool IsWholeCopyOfOwnRecord(Candidate& candidate)
    {
        return !candidate.head.pathOnly && !candidate.found.relation &&
               candidate.found.copy == Rule::Copy::Unread && ReadWhole(candidate) &&
               candidate.copy.m_record.TellsCuts() &&
               candidate.copy.IsWhole(candidate.lock.Descriptor());
    }

    /// What the file is against the whole record `record`: its length first, then its contents.
    Rule::Relation Judge(const KeptCopyRecord& record)
    {
        Read();
        if (!m_length)
            return Rule::Relation::Unread;
        if (record.ByLength(*m_length) == KeptCopyRecord::Verdict::Other)
            return Rule::Relation::Other;
        ReadContents();
        return m_contents ? record.Judge(*m_contents) : Rule::Relation::Unread;
    }

    /// Whether the file reads as a worksheet, as `reads` tells; asked once.
    bool ReadsAsWorksheet(const KeptCopy::ReadsAsWorksheet& reads)
    {
        Read();
        if (!m_reads)
            m_reads = m_fd.IsOpen() && reads(m_fd.Get());
        return *m_reads;
    }

    /// Whether a record or copy that may be the file's could not be read at once.
    bool PassedOver() const { return m_passedOver; }

private:
    /// How a record stands to the file.
    enum class Relation
    {
        None,
        Own,           // the record is of this file
        PathOnly,      // a record of the first form names its path
        OtherFileHere, // the record names its path, and was of another file
    };

    /// The record `name` of the copy `entry` in the kept folder `kept`, as `who` finds it, when
    /// it stands to the file: its head read, its copy's lock held shared.
    std::optional<Candidate> CandidateAt(const OwnFolder& kept, const std::string& name,
                                         const std::string& entry, Rule::Who who)
    {
        long long length = 0;
        long long placedNs = 0;
        OpenDescriptor fd = kept.OpenToRead(name, length, placedNs);
        if (!fd.IsOpen())
        {
            m_passedOver = m_passedOver || IsLease(errno);
            return std::nullopt;
        }
        Relation relation = Relation::None;
        const std::optional<KeptCopyRecord::Head> head = KeptCopyRecord::ReadHead(
            fd.Get(), length,
            [&](const KeptCopyRecord::Head& told)
            {
                relation = RelationTo(told);
                return relation != Relation::None && KeptFolder::IsFileName(told.path.Name());
            });
        if (!head)
            return std::nullopt;
        KeptCopyRecord told;
        told.path = head->path;
        told.file = head->file;
        told.names = head->names;
        told.pathOnly = head->pathOnly;
        told.madeNs = placedNs; // until the record is read whole, and for the first form
        std::optional<Candidate> candidate(
            std::in_place, KeptCopy(kept.Duplicate(), entry, std::move(told)), *head);
        KeptCopy& copy = candidate->copy;
        copy.m_placedNs = placedNs;
        candidate->record = std::move(fd);
        candidate->recordLength = length;
        Rule::Found& found = candidate->found;
        found.who = who;
        found.stale = IsStale(placedNs);
        found.oneName = head->names == 1ULL;
        if (relation == Relation::OtherFileHere)
            found.relation = Rule::Relation::OtherFile;
        copy.m_folder = kept.Folder(entry);
        const bool folderGone = !copy.m_folder.IsOpen() && errno == ENOENT;
        candidate->lock = copy.m_folder.Lock(copy.m_copyName, FileLock::Kind::Shared,
                                             std::chrono::milliseconds(0));
        found.copy = CopyAsFound(copy.m_folder, candidate->lock, folderGone);
        m_passedOver = m_passedOver || found.copy == Rule::Copy::Held;
        return candidate;
    }

    Relation RelationTo(const KeptCopyRecord::Head& record) const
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

    /// The copy in the folder `folder` as its lock `lock` found it (`folderGone`: the folder is
    /// not there).
    static Rule::Copy CopyAsFound(const OwnFolder& folder, const FileLock& lock, bool folderGone)
    {
        if (lock.Busy())
            return Rule::Copy::Held; // a save or a Put Back that runs holds it
        if (lock.Descriptor() >= 0)
            return Rule::Copy::Unread;
        if (folderGone || (folder.IsOpen() && lock.Error() == ENOENT))
            return Rule::Copy::Gone;
        if (folder.IsOpen() && lock.FoundType() == 0 && IsLease(lock.Error()))
            return Rule::Copy::Held;
        return Rule::Copy::Foreign;
    }

    /// What the file is against the record of `candidate`, its length judged by the head alone.
    Rule::Relation Judge(Candidate& candidate)
    {
        if (candidate.head.pathOnly)
            return Rule::Relation::Untold;
        Read();
        if (!m_length)
            return Rule::Relation::Unread;
        if (!candidate.head.MayHaveLeft(*m_length))
            return Rule::Relation::Other;
        if (!ReadWhole(candidate))
            return Rule::Relation::Unread;
        return Judge(candidate.copy.m_record);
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
    bool m_passedOver = false;
};

namespace
{
/// Locks every file of the folder `inside` of the kept folder exclusively into `locks`: false
/// when a save holds one, or one is no file of this user's, or (where the file system keeps no
/// locks) one was changed less than StaleAge ago.
bool NoSaveHolds(const OwnFolder& inside, std::vector<FileLock>& locks)
{
    for (const std::string& file : inside.Names())
    {
        locks.push_back(inside.Lock(file, FileLock::Kind::Exclusive, std::chrono::milliseconds(0)));
        struct stat info;
        const FileLock& lock = locks.back();
        if (lock.Descriptor() < 0 || ::fstat(lock.Descriptor(), &info) != 0 ||
            (!lock.Held() && !IsStale(ModifiedNs(info))))
            return false;
    }
    return true;
}
} // namespace

void KeptCopy::RemoveUnfinished(const DiskSteps& steps)
{
    const OwnFolder kept = KeptFolder::Open();
    const auto recorded = [&](const std::string& entry)
    { return kept.Has(entry + KeptCopy::RecordSuffix) || kept.Has(entry + KeptCopy::AsideSuffix); };
    std::vector<std::string> names = kept.Names();
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        if (!KeptFolder::IsEntryName(name) || recorded(name))
            continue;
        const OwnFolder inside = kept.Folder(name);
        std::vector<FileLock> locks;
        // A save places its copy's record while it holds the copy: with every file held, no
        // record comes that is not there now, whatever was there before.
        if (!inside.IsOpen() || !NoSaveHolds(inside, locks) || recorded(name))
            continue;
        for (const std::string& file : inside.Names())
            if (steps.Go(DiskStep::RemoveCopy))
                inside.Remove(file);
        if (steps.Go(DiskStep::RemoveFolder))
            kept.RemoveFolder(name);
    }
}

std::vector<std::pair<KeptCopy, KeptCopyRule::Answer>>
KeptCopy::Settle(const FilePath& target, const FileIdentity& file, KeptCopyRule::Who who,
                 const ReadsAsWorksheet* reads, bool* passedOver)
{
    std::vector<std::pair<KeptCopy, KeptCopyRule::Answer>> found;
    const OwnFolder kept = KeptFolder::Open();
    KeptCopyFinder finder(target, file);
    if (kept.IsOpen())
        finder.ForEachRecord(
            kept, who,
            [&](KeptCopyFinder::Candidate& candidate)
            {
                const KeptCopyRule::Answer answer = finder.Decide(candidate, reads);
                KeptCopy& copy = candidate.copy;
                const KeptCopyRule::Relation relation =
                    candidate.found.relation.value_or(KeptCopyRule::Relation::Unread);
                if (answer == KeptCopyRule::Answer::Offer)
                {
                    copy.m_target = target;
                    copy.m_offeredFile = file;
                    copy.m_offeredAs = relation == KeptCopyRule::Relation::Cut ? Offer::Cut
                                       : relation == KeptCopyRule::Relation::Torn &&
                                               candidate.found.reads.value_or(false)
                                           ? Offer::Damaged
                                           : Offer::NoLongerOpens;
                }
                // What a save judged and keeps may be retired once it is done (SaveLook::kept).
                const bool judged = who == KeptCopyRule::Who::Save && candidate.recordRead &&
                                    relation != KeptCopyRule::Relation::OtherFile &&
                                    relation != KeptCopyRule::Relation::Unread;
                if (answer != KeptCopyRule::Answer::Keep || judged)
                    found.emplace_back(std::move(copy), answer);
            });
    if (passedOver)
        *passedOver = finder.PassedOver();
    // The newest first.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b)
                     { return a.first.m_record.madeNs > b.first.m_record.madeNs; });
    return found;
}

std::optional<KeptCopy> KeptCopy::Look(const FilePath& path, const ReadsAsWorksheet& reads,
                                       const DiskSteps& steps, bool* passedOver)
{
    if (passedOver)
        *passedOver = false;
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
    std::optional<KeptCopy> newest;
    for (auto& [copy, answer] : Settle(target, *file, KeptCopyRule::Who::Open, &reads, passedOver))
    {
        if (answer == KeptCopyRule::Answer::Retire)
            copy.Retire(steps);
        else if (answer == KeptCopyRule::Answer::Offer && !newest)
            newest = std::move(copy);
    }
    if (!newest)
        return std::nullopt;
    newest->m_offeredOver = stamp;
    newest->m_fileWrittenNs = ModifiedNs(info);
    return newest;
}

KeptCopy::SaveLook KeptCopy::LookBeforeSave(const FilePath& target, const FileIdentity& file)
{
    SaveLook look;
    for (auto& [copy, answer] : Settle(target, file, KeptCopyRule::Who::Save, nullptr, nullptr))
    {
        switch (answer)
        {
        case KeptCopyRule::Answer::Offer:
            look.standing.push_back(std::move(copy));
            break;
        case KeptCopyRule::Answer::Retire:
            look.retired.push_back(std::move(copy));
            break;
        default:
            look.kept.push_back(std::move(copy));
            break;
        }
    }
    return look;
}

void KeptCopy::RetireOnceSaved(SaveLook& look, const ContentSum& written, const DiskSteps& steps)
{
    for (std::vector<KeptCopy>* copies : {&look.standing, &look.retired})
        for (KeptCopy& copy : *copies)
            copy.Retire(steps);
    for (KeptCopy& copy : look.kept)
        if (copy.m_record.Judge(written) == KeptCopyRule::Relation::Whole)
            copy.Retire(steps);
    look = SaveLook();
}

std::vector<wxString> KeptCopy::KeptFor(const FilePath& path)
{
    std::vector<std::pair<long long, wxString>> found;
    const FilePath target = path.LinksFollowed();
    const OwnFolder kept = KeptFolder::Open();
    if (!kept.IsOpen() || target.empty())
        return {};
    KeptCopyFinder finder(target, FileIdentity::Of(target));
    for (const char* suffix : {RecordSuffix, AsideSuffix})
        finder.ForEachRecord(
            kept, KeptCopyRule::Who::Open,
            [&](KeptCopyFinder::Candidate& candidate)
            {
                if (KeptCopyFinder::IsWholeCopyOfOwnRecord(candidate))
                    found.emplace_back(candidate.copy.m_record.madeNs, candidate.copy.Path());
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
    std::string bytes;
    const bool recordAsOffered = ReadRecord(m_kept, RecordName(), bytes) && bytes == m_recordBytes;
    const bool fileAsOffered = m_offeredOver && FileStamp::Of(m_target) == m_offeredOver;
    if (recordAsOffered && fileAsOffered)
        return true;
    // Another window's Put Back, or a save that finished in place, made it whole meanwhile:
    // nothing is left to put back, and that is no failure.
    KeptCopyFinder finder(m_target, m_offeredFile);
    wholeMeanwhile = finder.Judge(m_record) == KeptCopyRule::Relation::Whole;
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
    // Let go first: another record's copy may be a second name of this one. The other records
    // of the file go as after a save that wrote what the copy held.
    copyLock = FileLock();
    SaveLook others = LookBeforeSave(m_target, *m_offeredFile);
    RetireOnceSaved(others, m_record.before, steps);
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
             finder.Judge(m_record) == KeptCopyRule::Relation::Whole))
            return true;
        why = error == ENOENT && !m_kept.IsOwnFile(RecordName())
                  ? SetAsideGone()
                  : SaveError::Words(error, SaveError::Call::Other);
        return false;
    }
    // Records of the same copy (one carried over to a later save's by an earlier version) are
    // not asked about again: the copy kept aside holds what they hold.
    finder.ForEachRecord(m_kept, KeptCopyRule::Who::Open,
                         [&](KeptCopyFinder::Candidate& candidate)
                         {
                             if (KeptCopyFinder::IsWholeCopyOfOwnRecord(candidate) &&
                                 candidate.copy.m_record.before == m_record.before)
                                 candidate.copy.Retire(steps);
                         });
    return true;
}

wxString KeptCopy::SetAsideGone()
{
    return "the file was saved by another window or program after the question was asked, and "
           "the copy is no longer kept";
}

bool KeptCopy::IsStillKept() const
{
    return m_folder.IsOpen() && m_folder.IsOwnFile(m_copyName) &&
           (m_kept.IsOwnFile(RecordName()) || m_kept.IsOwnFile(AsideName()));
}

} // namespace vellomy
