/*
 * Walks the records in the kept folder on behalf of one file and has KeptCopyRule decide what
 * becomes of them. ForEachRecord sorts out other files' records by the listing's keys, OpenRecord
 * reads a head and locks its copy, and FindOutWhatBecomesOf gathers the facts the rule asks for,
 * the cheap ones first. The file's descriptor, length, sums and reader's answer are found once per
 * look and shared by its records, so a look judges one state of the file and is not reused after a
 * write. BeforeSave runs ahead of the writing, and RetireOnceSaved takes its findings once the new
 * contents are in place.
 */
#include "filesafety/KeptCopyLook.h"

#include "filesafety/LeaseHolder.h"
#include "filesafety/StagingFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>

namespace vellomy
{

namespace
{
/// Whether `error` is what opening a file that another process holds under a lease answers.
bool IsLease(int error)
{
    // POSIX allows the two values to differ, so both are tested.
    return error == EWOULDBLOCK || error == EAGAIN;
}

long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The program that holds the entry `name` of `folder` under a lease, for the user to read.
wxString ProgramHolding(const OwnFolder& folder, const std::string& name)
{
    // The entry is only statted, because opening it is what the lease refuses. An empty answer
    // means that the entry could not be looked at.
    struct stat info;
    if (!folder.IsOpen() ||
        ::fstatat(folder.Descriptor(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return wxString();
    return LeaseHolder::Of(info);
}

// Orders by the time in the record, so the front is the copy to offer: times 100, 300, 200 become
// 300, 200, 100. Equal times keep the order of the listing.
void NewestFirst(std::vector<KeptCopy>& copies)
{
    std::stable_sort(copies.begin(), copies.end(),
                     [](const KeptCopy& a, const KeptCopy& b)
                     { return a.Record().madeNs > b.Record().madeNs; });
}
} // namespace

// Opens the kept folder but not the file, which waits until a record needs it. `reads` is kept as
// a pointer, so the caller's function must outlive the look.
KeptCopyLook::KeptCopyLook(FilePath target, std::optional<FileIdentity> file, Rule::Who who,
                           const ReadsAsWorksheet* reads, Reach reach)
    : m_target(std::move(target)), m_file(std::move(file)), m_who(who), m_reads(reads),
      m_reach(reach), m_kept(KeptFolder::Open())
{
}

KeptCopyLook::AtOpenFound KeptCopyLook::AtOpen(const FilePath& path, const ReadsAsWorksheet& reads,
                                               const DiskSteps& steps, Reach reach)
{
    AtOpenFound found;
    const FilePath target = path.LinksFollowed();
    const std::optional<FileStamp> stamp = FileStamp::OfRegularFile(target);
    const std::optional<FileIdentity> file = FileIdentity::Of(target);
    // Without a regular file and its identity no record could be matched, so nothing is touched
    // and an empty result goes back.
    if (target.empty() || !stamp || !file)
        return found;
    StagingFile::RemoveLeft(target, *file, steps);
    KeptCopyLook look(target, file, Rule::Who::Open, &reads, reach);
    // Taken before the contents are read, so that a write landing during the look leaves the offer
    // with the older stamp. MadeWhole attaches no offer while this is unset.
    look.m_stamp = stamp;
    KeptEntry::RemoveUnfinished(look.m_kept, look.Listing(), found.retired, steps);
    look.OfferInto(found, steps);
    return found;
}

// Offers one copy at most, the newest. The older ones are let go of here without being asked to
// retire.
void KeptCopyLook::OfferInto(AtOpenFound& found, const DiskSteps& steps)
{
    std::vector<KeptCopy> offers;
    LookAtEveryRecord(
        [&](FoundRecord& record, Rule::Answer answer)
        {
            if (answer == Rule::Answer::Retire)
                found.retired.Retire(record.entry.Kept(), record.entry.Name(), steps,
                                     record.entry.Key());
            if (answer != Rule::Answer::Offer)
                return;
            // A torn file that the reader accepts is offered as Damaged; a torn one that it
            // refuses, or was not asked about, as NoLongerOpens.
            const Rule::Found& what = record.found;
            offers.push_back(MadeWhole(
                record, what.relation == Rule::Relation::Cut ? KeptCopy::Offer::Cut
                        : what.relation == Rule::Relation::Torn && what.reads.value_or(false)
                            ? KeptCopy::Offer::Damaged
                            : KeptCopy::Offer::NoLongerOpens));
        });
    NewestFirst(offers);
    if (!offers.empty())
        found.offered = std::move(offers.front());
    // Complete only after the walk, which is what fills it.
    found.held = std::move(m_held);
    m_held.clear();
    found.later.reset();
    if (m_later && m_file)
        found.later = Later{m_target, *m_file};
}

// Does the reading that a look with Reach::Noted puts off: heads of unkeyed records are read and
// their keys noted, and copies are checked and the outcome noted with the entry, so that a later
// look can decide from the notes. True only when the walk ran to its end, opened no record that
// may concern the file, and met none held.
bool KeptCopyLook::Settle(const Later& later, const std::atomic<bool>& stop)
{
    KeptCopyLook look(later.target, later.file, Rule::Who::Open, nullptr, Reach::Everything);
    look.m_stop = &stop;
    bool stands = false;
    look.ForEachRecord(KeptEntry::RecordSuffix,
                       [&](FoundRecord& record)
                       {
                           stands = true;
                           // Only a copy that a look could offer is read, once its file is no
                           // version that its record tells of.
                           if (record.whose == Whose::ThisFiles && record.head.knowsBlocks &&
                               record.found.copy == Rule::Copy::Unread &&
                               !look.IsTheFileAVersionOf(record))
                               look.CheckTheCopy(record);
                       });
    return !stands && look.m_held.empty() && !look.Stopped();
}

// Judges the records against the contents the save is about to replace, so it must run before the
// first write. It retires nothing itself, since a save that fails may still need these copies. No
// reader and no stamp are given, so the copies it returns carry no offer.
KeptCopyLook::BeforeSaveFound KeptCopyLook::BeforeSave(const FilePath& target,
                                                       const FileIdentity& file)
{
    BeforeSaveFound found;
    KeptCopyLook look(target, file, Rule::Who::Save, nullptr);
    look.LookAtEveryRecord(
        [&](FoundRecord& record, Rule::Answer answer)
        {
            const std::optional<Rule::Relation> relation = record.found.relation;
            if (answer == Rule::Answer::Offer)
                found.standing.push_back(look.MadeWhole(record, std::nullopt));
            else if (answer == Rule::Answer::Retire)
                found.retired.push_back({record.entry.Name(), record.entry.Key()});
            // What it judged and keeps may be retired once the file holds what it tells of.
            else if (record.found.fileWhole && !record.head.pathOnly &&
                     relation != Rule::Relation::Unread)
                found.kept.push_back({{record.entry.Name(), record.entry.Key()}, record.head});
        });
    NewestFirst(found.standing);
    return found;
}

// To be called only when the save has written the file whole, `written` being the sums of what it
// wrote. The copies that stood for a cut file go without a further test, as that cut is now
// written over.
void KeptCopyLook::RetireOnceSaved(BeforeSaveFound& found, const ContentSum& written,
                                   CopiesToRetire& retired, const DiskSteps& steps)
{
    const OwnFolder kept = KeptFolder::Open();
    for (KeptCopy& copy : found.standing)
        copy.RetireInto(retired, steps);
    for (const Named& named : found.retired)
        retired.Retire(kept, named.entry, steps, named.key);
    // These go only if the new contents are a version they tell of: a record of versions A and B
    // is retired after a save of B, and stays after a save of C.
    for (const Judged& judged : found.kept)
        if (judged.head.HoldsAVersion(written))
            retired.Retire(kept, judged.named.entry, steps, judged.named.key);
    // Emptied so that a second call with the same findings retires nothing twice.
    found = BeforeSaveFound();
}

// Lists copies without asking the rule, so how the file itself stands plays no part.
std::vector<KeptCopy> KeptCopyLook::WholeCopies(const FilePath& target,
                                                const std::optional<FileIdentity>& file,
                                                const char* suffix)
{
    std::vector<KeptCopy> whole;
    KeptCopyLook look(target, file, Rule::Who::Open, nullptr);
    look.ForEachRecord(
        suffix,
        [&](FoundRecord& record)
        {
            // The tests run from cheap to dear: a copy is read only when no note says it is whole
            // and its record has passed. ReadWhole must succeed before MadeWhole, which takes the
            // record it read.
            const Rule::Copy copy = record.found.copy;
            if (record.whose == Whose::ThisFiles &&
                (copy == Rule::Copy::Whole || copy == Rule::Copy::Unread) && ReadWhole(record) &&
                record.whole->TellsCuts() &&
                (copy == Rule::Copy::Whole || look.CheckTheCopy(record) == Rule::Copy::Whole))
                whole.push_back(look.MadeWhole(record, std::nullopt));
        });
    NewestFirst(whole);
    return whole;
}

// Unread is also the answer when the file can no longer be opened at `target` or is longer than
// KeptCopyRecord::MostLength.
KeptCopyRule::Relation KeptCopyLook::FileAgainst(const FilePath& target,
                                                 const std::optional<FileIdentity>& file,
                                                 const KeptCopyRecord& record)
{
    KeptCopyLook look(target, file, Rule::Who::Open, nullptr);
    const std::optional<ContentSum>& contents = look.TheFilesContents();
    return contents ? record.Judge(*contents) : Rule::Relation::Unread;
}

// Made on first use and kept, so that all the steps of one look go by the same listing.
const KeptListing& KeptCopyLook::Listing()
{
    if (!m_listing)
        m_listing.emplace(m_kept);
    return *m_listing;
}

// `settled` runs while the record still holds the copy's lock, and may move the entry and the
// record's contents out, so nothing may use them after it.
void KeptCopyLook::LookAtEveryRecord(
    const std::function<void(FoundRecord& record, Rule::Answer)>& settled)
{
    ForEachRecord(KeptEntry::RecordSuffix,
                  [&](FoundRecord& record)
                  {
                      const Rule::Answer answer = FindOutWhatBecomesOf(record);
                      m_later = m_later || answer == Rule::Answer::Later;
                      // Only a copy that could be offered is the file's to wait for; one whose
                      // file is whole is not.
                      if (answer == Rule::Answer::Keep && record.found.copy == Rule::Copy::Leased &&
                          record.whose == Whose::ThisFiles && record.head.knowsBlocks)
                          TellHeld(record);
                      settled(record, answer);
                  });
}

// Calls `each` for the records that may concern the file. The keys spare opening the rest, which
// matters as the kept folder is shared by all files.
void KeptCopyLook::ForEachRecord(const char* suffix,
                                 const std::function<void(FoundRecord& record)>& each)
{
    const std::optional<ino_t> inode =
        m_file ? std::optional<ino_t>(m_file->Inode()) : std::nullopt;
    for (const KeptListing::Record& named : Listing().Records(suffix))
    {
        if (Stopped())
            return;
        const KeptListing::Whose byKey = Listing().ByKey(named, inode);
        // A record of nothing (its copy's folder gone) is read, so that one of another file
        // that had this path goes as the rule says.
        if (byKey == KeptListing::Whose::AnotherFiles && Listing().HasFolder(named.entry))
            continue;
        // Reading an unkeyed record's head is left to Settle; m_later tells the caller that
        // something was put off.
        if (byKey == KeptListing::Whose::Untold && m_reach == Reach::Noted)
        {
            m_later = true;
            continue;
        }
        std::optional<FoundRecord> record = OpenRecord(named, byKey == KeptListing::Whose::Untold);
        if (record)
            each(*record);
    }
}

// Fills in what can be known without reading the file or the copy: whose the record is, how the
// copy's lock was answered, and what earlier looks noted. None when the record cannot be opened or
// does not concern the file.
std::optional<KeptCopyLook::FoundRecord> KeptCopyLook::OpenRecord(const KeptListing::Record& named,
                                                                  bool unkeyed)
{
    long long length = 0;
    long long placedNs = 0;
    OpenDescriptor fd = m_kept.OpenToRead(named.name, length, placedNs);
    if (!fd.IsOpen())
    {
        // A lease is reported, as the record may be this file's and readable later. A record that
        // fails to open for another reason is passed over.
        if (IsLease(errno))
            TellHeldUnread(named.name, named.entry);
        return std::nullopt;
    }
    Whose whose = Whose::NotThisFiles;
    // The outer optional tells whether a head was read at all, the inner one whether it names a
    // file. A head naming inode 42 gives 42, one naming no file gives an empty inode, which is
    // still worth noting as a key.
    std::optional<std::optional<ino_t>> keyed; // the inode of the file its head tells of
    const std::optional<KeptCopyRecord::Head> head = KeptCopyRecord::ReadHead(
        fd.Get(), length,
        [&](const KeptCopyRecord::Head& told)
        {
            keyed = told.file ? std::optional<ino_t>(told.file->Inode()) : std::nullopt;
            whose = WhoseIs(told);
            return whose != Whose::NotThisFiles && KeptFolder::IsFileName(told.path.Name());
        });
    // No later look reads its head to know whose it is.
    if (unkeyed && keyed)
        KeptEntry::NoteKey(m_kept, named.entry, *keyed, named.inode);
    // Comes after the key is noted, so that another file's record, turned down here, is keyed too.
    if (!head)
        return std::nullopt;
    std::optional<FoundRecord> record(
        std::in_place, KeptEntry(m_kept.Duplicate(), named.entry, head->path.Name()), *head, whose);
    record->entry.SetKey(KeptListing::KeyName(named.entry, *keyed, named.inode));
    // Only ENOENT counts as gone. A folder that fails to open for another reason must not pass for
    // a missing copy, and ends as Foreign in CopyAsLocked.
    const bool folderGone = !record->entry.Folder().IsOpen() && errno == ENOENT;
    record->fd = std::move(fd);
    record->length = length;
    record->placedNs = placedNs;
    // No wait, so a running save or Put Back shows as busy at once instead of stalling the look.
    // The lock stays in the record, keeping such a writer out until the record is settled.
    record->copyLock = record->entry.LockCopy(FileLock::Kind::Shared, std::chrono::milliseconds(0));
    Rule::Found& found = record->found;
    found.who = m_who;
    found.mayReadCopy = m_reach == Reach::Everything;
    found.copy = CopyAsLocked(record->entry, record->copyLock, folderGone);
    const int copy = record->copyLock.Descriptor();
    // An earlier check noted for this copy and these sums stands in for reading it again.
    if (found.copy == Rule::Copy::Unread && record->entry.IsNotedNotWhole(copy, head->before))
        found.copy = Rule::Copy::NotWhole;
    else if (found.copy == Rule::Copy::Unread && record->entry.IsNotedWhole(copy, head->before))
        found.copy = Rule::Copy::Whole;
    // Known from the identities alone, so the file's contents need not be read for it.
    if (whose == Whose::AnotherFileHere)
        found.relation = Rule::Relation::OtherFile;
    return record;
}

// Asks the rule again after each fact it wanted has been filled in, until it gives a final answer.
// A step added here must change `found`, or the rule would see the same facts and ask the same
// question without end.
KeptCopyRule::Answer KeptCopyLook::FindOutWhatBecomesOf(FoundRecord& record)
{
    Rule::Found& found = record.found;
    for (;;)
    {
        const Rule::Answer answer = Rule::Decide(found);
        switch (answer)
        {
        case Rule::Answer::CompareFile:
            found.fileWhole = IsTheFileAVersionOf(record);
            break;
        case Rule::Answer::JudgeFile:
            found.relation = HowTheFileStands(record);
            break;
        case Rule::Answer::AskReader:
            found.reads = TheFileReads();
            break;
        case Rule::Answer::CheckCopy:
            found.copy = CheckTheCopy(record);
            // The check could not be finished, because the record did not read whole or a stop was
            // asked for. Marking the relation Unread changes the facts, so the rule is not left
            // asking for the same check.
            if (found.copy == Rule::Copy::Unread)
                found.relation = Rule::Relation::Unread;
            break;
        case Rule::Answer::Offer:
            // A copy is offered with its record read whole, as a copy noted whole may not be yet.
            return ReadWhole(record) ? answer : Rule::Answer::Keep;
        case Rule::Answer::Retire:
        case Rule::Answer::Keep:
        case Rule::Answer::Later:
            return answer;
        }
    }
}

// With versions of 1000 and 1200 bytes, a file of 700 is turned down by its length alone, while
// one of 1200 must also match in its sums.
bool KeptCopyLook::IsTheFileAVersionOf(const FoundRecord& record)
{
    const KeptCopyRecord::Head& head = record.head;
    OpenTheFile();
    // Its length first: a file of another length is read no further.
    if (head.pathOnly || !m_length ||
        (*m_length != head.before.Length() && *m_length != head.after.Length()))
        return false;
    const std::optional<ContentSum>& contents = TheFilesContents();
    return contents && head.HoldsAVersion(*contents);
}

// Goes from cheap to dear: the length can rule the record out before the file's contents and the
// rest of the record are read.
KeptCopyRule::Relation KeptCopyLook::HowTheFileStands(FoundRecord& record)
{
    if (record.head.pathOnly)
        return Rule::Relation::Untold;
    OpenTheFile();
    if (!m_length)
        return Rule::Relation::Unread;
    if (!record.head.MayHaveLeft(*m_length))
        return Rule::Relation::Other;
    const std::optional<ContentSum>& contents = TheFilesContents();
    if (!contents)
        return Rule::Relation::Unread;
    return ReadWhole(record) ? record.whole->Judge(*contents) : Rule::Relation::Unread;
}

KeptCopyRule::Copy KeptCopyLook::CheckTheCopy(FoundRecord& record)
{
    const int copy = record.copyLock.Descriptor();
    if (!ReadWhole(record))
        return Rule::Copy::Unread;
    // Taken before the read, so that a change made during it is not older than the time noted.
    const long long readFrom = NowNs();
    const bool whole = record.whole->IsCopyWhole(copy, [this] { return !Stopped(); });
    // Must come before the notes: a read broken off proves nothing, and noting it would mark a
    // whole copy as not whole for later looks.
    if (Stopped())
        return Rule::Copy::Unread;
    // No later look reads it again while it stands as it is.
    if (whole)
        record.entry.NoteWhole(copy, record.head.before, readFrom);
    else
        record.entry.NoteNotWhole(copy, record.head.before, readFrom);
    return whole ? Rule::Copy::Whole : Rule::Copy::NotWhole;
}

// The reader is asked once per look and its answer kept. A file that cannot be opened, or a look
// given no reader, counts as not reading.
bool KeptCopyLook::TheFileReads()
{
    OpenTheFile();
    if (!m_readsAsWorksheet)
        m_readsAsWorksheet = m_fd.IsOpen() && m_reads && (*m_reads)(m_fd.Get());
    return *m_readsAsWorksheet;
}

bool KeptCopyLook::ReadWhole(FoundRecord& record)
{
    if (record.whole)
        return true;
    std::optional<KeptCopyRecord> whole =
        KeptCopyRecord::ReadWhole(record.fd.Get(), record.length, record.bytes);
    // The head was read earlier and decided whose record this is, so a full record that disagrees
    // with it is refused.
    if (!whole || !(whole->path == record.head.path) || whole->pathOnly != record.head.pathOnly)
        return false;
    // A record of a path only is dated by when it was placed, which gives NewestFirst a time to
    // sort by.
    if (whole->pathOnly)
        whole->madeNs = record.placedNs;
    record.whole = std::move(whole);
    return true;
}

// Needs `record.whole` to be set, so ReadWhole must have succeeded. The entry, record and bytes
// are moved out, but the shared lock stays behind and ends with the FoundRecord, which is why a
// copy is checked again before it is put back.
KeptCopy KeptCopyLook::MadeWhole(FoundRecord& record, std::optional<KeptCopy::Offer> offered) const
{
    std::optional<KeptCopy::OfferedFor> offer;
    if (offered && m_file && m_stamp)
        offer = KeptCopy::OfferedFor{m_target, *m_file, *m_stamp, *offered};
    return KeptCopy(std::move(record.entry), std::move(*record.whole), std::move(record.bytes),
                    std::move(offer));
}

// Identity counts before path, so a file that was renamed still finds its records. The path
// decides only for path-only records and where the identities differ.
KeptCopyLook::Whose KeptCopyLook::WhoseIs(const KeptCopyRecord::Head& head) const
{
    const bool here = !m_target.empty() && head.path == m_target;
    if (head.pathOnly)
        return here ? Whose::ThisPathsOnly : Whose::NotThisFiles;
    if (!head.file || !m_file)
        return Whose::NotThisFiles;
    if (head.file->IsSameFile(*m_file))
        return Whose::ThisFiles;
    if (!here)
        return Whose::NotThisFiles;
    // At its own path, the same inode born at the same time is the same file on a disk mounted
    // again under another device number.
    return head.file->IsSameInode(*m_file) ? Whose::ThisFiles : Whose::AnotherFileHere;
}

// Order matters: busy is asked first, as a lock that is held elsewhere says nothing else of the
// copy. What fits no known case is Foreign, so an unexplained error is not taken for a missing
// copy.
KeptCopyRule::Copy KeptCopyLook::CopyAsLocked(const KeptEntry& entry, const FileLock& lock,
                                              bool folderGone)
{
    const OwnFolder& folder = entry.Folder();
    if (lock.Busy())
        return Rule::Copy::Held; // a save or a Put Back that runs holds it
    if (lock.Descriptor() >= 0)
        return Rule::Copy::Unread;
    if (folderGone || (folder.IsOpen() && lock.Error() == ENOENT))
        return Rule::Copy::Gone;
    if (folder.IsOpen() && lock.FoundType() == 0 && IsLease(lock.Error()))
        return Rule::Copy::Leased;
    return Rule::Copy::Foreign;
}

void KeptCopyLook::TellHeldUnread(const std::string& name, const std::string& entry)
{
    // Whose it is, the record cannot tell now: only the copy's note can say that it is not the
    // file's.
    const OwnFolder folder = m_kept.Folder(entry);
    // Without a known file or an open folder there is no ground to tell the user that a copy of
    // this file is held.
    if (!m_file || !folder.IsOpen() || !KeptEntry::MayBeOf(folder, *m_file))
        return;
    // The copy is the one file of the folder that is no record being written; where that cannot
    // be told, the folder is named.
    std::vector<std::string> copies;
    for (const std::string& file : folder.Names())
        if (file != KeptEntry::RecordBeingWritten && folder.IsOwnFile(file))
            copies.push_back(file);
    const FilePath where = copies.size() == 1 ? folder.Path().Child(copies.front()) : folder.Path();
    // Here the lease is on the record itself, so its holder is looked up in the kept folder;
    // TellHeld looks up the holder of the copy.
    m_held.push_back({where.InWords(), ProgramHolding(m_kept, name)});
}

void KeptCopyLook::TellHeld(const FoundRecord& record)
{
    m_held.push_back(
        {record.entry.CopyPath(), ProgramHolding(record.entry.Folder(), record.entry.CopyName())});
}

void KeptCopyLook::OpenTheFile()
{
    // One try per look: a failed open is remembered too, leaving m_length empty, which callers
    // take as a file that cannot be read.
    if (m_opened)
        return;
    m_opened = true;
    m_fd = OpenDescriptor(m_file ? m_file->OpenIfStillAt(m_target, O_RDONLY) : -1);
    struct stat info;
    if (m_fd.IsOpen() && ::fstat(m_fd.Get(), &info) == 0)
        m_length = info.st_size;
}

const std::optional<ContentSum>& KeptCopyLook::TheFilesContents()
{
    OpenTheFile();
    // The limit is given to the read as well, since the file can grow after its length was taken.
    if (!m_contentsRead && m_length && *m_length <= KeptCopyRecord::MostLength)
        m_contents = ContentSum::OfOpen(m_fd.Get(), KeptCopyRecord::MostLength);
    // Set even when nothing was read, so that a failure is not tried again for the next record.
    m_contentsRead = true;
    return m_contents;
}

} // namespace vellomy
