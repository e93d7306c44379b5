#pragma once
// The look an open or a save takes at the kept copies of a file: from the kept folder to what
// becomes of each copy.
#include "filesafety/ContentSum.h"
#include "filesafety/CopiesToRetire.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileWrites.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyRecord.h"
#include "filesafety/KeptCopyRule.h"
#include "filesafety/KeptEntry.h"
#include "filesafety/KeptListing.h"

#include <wx/string.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// The look at the kept copies of one file that an open takes before it reads the file
/// (AtOpen) and a save before it writes it (BeforeSave). The records of other files are passed
/// over by the names of their keys (KeptListing); a record without a key is read head first, and
/// keyed. Only one of this file is looked at further: what becomes of its copy is KeptCopyRule's
/// to say, and the look finds out what the rule asks, one thing at a time, the cheapest first:
/// how the file stands against the record, whether it reads as a worksheet, whether the copy is
/// whole. Nothing in the kept folder is waited on: a record or a copy that another program holds
/// is passed over, and told (Held) where it may be this file's.
///
/// An open's first look (Reach::Noted) reads no more than the file and what the names and notes
/// of the kept folder tell, however many records stand there and however long their copies: it
/// leaves a record without a key, and a copy that no note tells whole or not, for later (Later),
/// to be read where the window does not wait (Settle), and looked at again before a save of the
/// file, or at once where the file does not open.
class KeptCopyLook
{
public:
    using ReadsAsWorksheet = KeptCopy::ReadsAsWorksheet;
    using Rule = KeptCopyRule;

    /// How far a look reads.
    enum class Reach
    {
        Noted,      // the file, the keys and the notes, and the records of the file
        Everything, // whatever the rule asks
    };

    /// The file whose look left records or copies for later.
    struct Later
    {
        FilePath target; // links followed
        FileIdentity file;
    };

    /// A kept copy that may be the file's, which another program held so that the look could
    /// not judge it.
    struct Held
    {
        wxString copy;    // where it is, for the user to read
        wxString program; // the program that holds it, as the system names it; empty if unknown
    };

    /// What an open finds.
    struct AtOpenFound
    {
        /// The copy to offer: the newest whole one that the rule offers.
        std::optional<KeptCopy> offered;
        std::vector<Held> held;
        /// What the rule retires: retired as this goes, unless handed on.
        CopiesToRetire retired;
        /// Where the look left records or copies for later: the file, to settle them for.
        std::optional<Later> later;
    };

    /// Where a record that a save judged stands in the kept folder.
    struct Named
    {
        std::string entry; // the name of its copy's folder
        std::string key;   // the name of its key
    };

    /// A record that a save judged and keeps, as its head tells it.
    struct Judged
    {
        Named named;
        KeptCopyRecord::Head head;
    };

    /// What a save finds of the kept copies of the file it writes over, before it writes.
    struct BeforeSaveFound
    {
        /// The whole copies of the cut file, the newest first: the newest is written back over
        /// the file before a save keeps a copy of it.
        std::vector<KeptCopy> standing;
        /// Those the rule retires, once the save is done.
        std::vector<Named> retired;
        /// Those it judged and keeps: retired once it is done only where the file then holds
        /// what they tell of.
        std::vector<Judged> kept;
    };

    /// The look of an open of the file at `path` (links followed), which holds the file
    /// (FileToRead), `reads` asked where it matters. The staging files that this user's saves of
    /// the file left beside it go on the way, and so do the unfinished folders of the kept folder
    /// that no save holds.
    static AtOpenFound AtOpen(const FilePath& path, const ReadsAsWorksheet& reads,
                              const DiskSteps& steps = DiskSteps(),
                              Reach reach = Reach::Everything);
    /// Reads what the look of an open of the file `later` tells of left for later, until `stop`:
    /// the head of each record without a key, which it keys, and the copies of the file's
    /// records that no note tells whole or not, which it notes. Nothing is offered or retired.
    /// True when it read all, and no record stands to the file, nor one held that may: nothing
    /// that a look before a save of the file would show.
    static bool Settle(const Later& later, const std::atomic<bool>& stop);
    /// The look of a save of the file `file` at `target` (absolute, links followed), which holds
    /// the file.
    static BeforeSaveFound BeforeSave(const FilePath& target, const FileIdentity& file);
    /// Hands to `retired` what `found` found to retire once the save is done, the copies still
    /// standing, and the records it kept that tell of `written`, what the file holds now.
    static void RetireOnceSaved(BeforeSaveFound& found, const ContentSum& written,
                                CopiesToRetire& retired, const DiskSteps& steps);

    /// The whole copies of the file `file` at `target` whose records are named with `suffix`
    /// (offered, or kept aside), the newest first.
    static std::vector<KeptCopy> WholeCopies(const FilePath& target,
                                             const std::optional<FileIdentity>& file,
                                             const char* suffix);
    /// How the file `file` at `target` stands against `record` now.
    static Rule::Relation FileAgainst(const FilePath& target,
                                      const std::optional<FileIdentity>& file,
                                      const KeptCopyRecord& record);

private:
    /// Whose a record is, by its head.
    enum class Whose
    {
        NotThisFiles,
        ThisFiles,
        ThisPathsOnly,   // a record of the first form names only the path
        AnotherFileHere, // it names the path, and was of another file
    };

    /// A record of the kept folder that stands to the file, as the look finds it out.
    struct FoundRecord
    {
        FoundRecord(KeptEntry place, KeptCopyRecord::Head told, Whose its)
            : entry(std::move(place)), head(std::move(told)), whose(its)
        {
        }

        KeptEntry entry;
        KeptCopyRecord::Head head;
        Whose whose;
        OpenDescriptor fd; // the record, open as its head was read
        long long length = 0;
        long long placedNs = 0;              // when the record was placed
        std::optional<KeptCopyRecord> whole; // once it is read whole
        std::string bytes;                   // ... and its bytes
        FileLock copyLock;                   // held shared while the look judges it
        Rule::Found found;
    };

    KeptCopyLook(FilePath target, std::optional<FileIdentity> file, Rule::Who who,
                 const ReadsAsWorksheet* reads, Reach reach = Reach::Everything);

    /// The kept folder as this look listed it.
    const KeptListing& Listing();
    /// Whether the look was asked to stop.
    bool Stopped() const { return m_stop && *m_stop; }
    /// Sets in `found` what the rule offers of the records of the file, what is held and what
    /// is left for later, and adds what it retires, with `steps`.
    void OfferInto(AtOpenFound& found, const DiskSteps& steps);
    /// Calls `settled` with every record that stands to the file, once the rule answered what
    /// becomes of its copy.
    void LookAtEveryRecord(const std::function<void(FoundRecord& record, Rule::Answer)>& settled);
    /// Calls `each` with every record named with `suffix` (a record, or one kept aside) that
    /// stands to the file, as OpenRecord found it: those whose keys name other files are passed
    /// over, and those without a key left for later where the look reaches only what is noted.
    void ForEachRecord(const char* suffix, const std::function<void(FoundRecord& record)>& each);
    /// The record `named`, its head read (and keyed, where it had no key: `unkeyed`) and its copy
    /// locked shared (and taken for whole or not where a note says it stands so), when it stands
    /// to the file.
    std::optional<FoundRecord> OpenRecord(const KeptListing::Record& named, bool unkeyed);
    /// Finds out what the rule asks of `record` until it answers Offer, Retire or Keep.
    Rule::Answer FindOutWhatBecomesOf(FoundRecord& record);
    /// Whether the file holds one of the versions that the head of `record` tells of: its length
    /// first, then its sum.
    bool IsTheFileAVersionOf(const FoundRecord& record);
    /// How the file stands against `record`, block by block: its length by the head first, then
    /// the record read whole.
    Rule::Relation HowTheFileStands(FoundRecord& record);
    /// Whether the copy of `record` is whole, read whole; one that is not is noted so.
    Rule::Copy CheckTheCopy(FoundRecord& record);
    /// Whether the file reads as a worksheet, as `reads` tells; asked once.
    bool TheFileReads();
    /// Reads the record of `record` whole, when it was not: false when it is no record, or
    /// tells of another file than its head.
    static bool ReadWhole(FoundRecord& record);
    /// The copy made whole from `record` read whole, offered as `offered` says.
    KeptCopy MadeWhole(FoundRecord& record, std::optional<KeptCopy::Offer> offered) const;

    Whose WhoseIs(const KeptCopyRecord::Head& head) const;
    /// The copy as its lock `lock` found it (`folderGone`: its folder is not there).
    static Rule::Copy CopyAsLocked(const KeptEntry& entry, const FileLock& lock, bool folderGone);
    /// Tells the copy of the entry `entry` held, when it may be the file's: the record `name`
    /// could not be read at once.
    void TellHeldUnread(const std::string& name, const std::string& entry);
    /// Tells the copy of `record` held.
    void TellHeld(const FoundRecord& record);

    /// Opens the file, exactly the one looked at, and takes its length.
    void OpenTheFile();
    /// What the file holds, read once; none when it cannot be read.
    const std::optional<ContentSum>& TheFilesContents();

    FilePath m_target;
    std::optional<FileIdentity> m_file;
    Rule::Who m_who;
    const ReadsAsWorksheet* m_reads;
    Reach m_reach;
    const std::atomic<bool>* m_stop = nullptr;
    OwnFolder m_kept;
    std::optional<KeptListing> m_listing;
    bool m_later = false; // a record or a copy was left for later
    bool m_opened = false;
    OpenDescriptor m_fd;
    std::optional<long long> m_length;
    std::optional<ContentSum> m_contents;
    bool m_contentsRead = false;
    std::optional<bool> m_readsAsWorksheet;
    std::optional<FileStamp> m_stamp; // the file as the look began, for an offer
    std::vector<Held> m_held;
};

} // namespace vellomy
