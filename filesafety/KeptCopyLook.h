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

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// The look at the kept copies of one file that an open takes before it reads the file
/// (AtOpen) and a save before it writes it (BeforeSave). Every record in the kept folder is read
/// head first, and only one of this file is looked at further: what becomes of its copy is
/// KeptCopyRule's to say, and the look finds out what the rule asks, one thing at a time, the
/// cheapest first: how the file stands against the record, whether it reads as a worksheet,
/// whether the copy is whole. Nothing in the kept folder is waited on: a record or a copy that
/// another program holds is passed over, and told (Held) where it may be this file's.
class KeptCopyLook
{
public:
    using ReadsAsWorksheet = KeptCopy::ReadsAsWorksheet;
    using Rule = KeptCopyRule;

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
    };

    /// A record that a save judged and keeps, as its head tells it.
    struct Judged
    {
        std::string entry; // the name of its copy's folder
        KeptCopyRecord::Head head;
    };

    /// What a save finds of the kept copies of the file it writes over, before it writes.
    struct BeforeSaveFound
    {
        /// The whole copies of the cut file, the newest first: the newest is written back over
        /// the file before a save keeps a copy of it.
        std::vector<KeptCopy> standing;
        /// Those the rule retires, once the save is done: the names of their copies' folders.
        std::vector<std::string> retired;
        /// Those it judged and keeps: retired once it is done only where the file then holds
        /// what they tell of.
        std::vector<Judged> kept;
    };

    /// The look of an open of the file at `path` (links followed), which holds the file
    /// (FileToRead), `reads` asked where it matters. The staging files that this user's saves of
    /// the file left beside it go on the way, and so do the unfinished folders of the kept folder
    /// that no save holds.
    static AtOpenFound AtOpen(const FilePath& path, const ReadsAsWorksheet& reads,
                              const DiskSteps& steps = DiskSteps());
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
        FoundRecord(KeptEntry place, KeptCopyRecord::Head told)
            : entry(std::move(place)), head(std::move(told))
        {
        }

        KeptEntry entry;
        KeptCopyRecord::Head head;
        OpenDescriptor fd; // the record, open as its head was read
        long long length = 0;
        long long placedNs = 0;              // when the record was placed
        std::optional<KeptCopyRecord> whole; // once it is read whole
        std::string bytes;                   // ... and its bytes
        FileLock copyLock;                   // held shared while the look judges it
        Rule::Found found;
    };

    KeptCopyLook(FilePath target, std::optional<FileIdentity> file, Rule::Who who,
                 const ReadsAsWorksheet* reads);

    /// Calls `settled` with every record that stands to the file, once the rule answered what
    /// becomes of its copy.
    void LookAtEveryRecord(const std::function<void(FoundRecord& record, Rule::Answer)>& settled);
    /// Calls `each` with every record named with `suffix` (a record, or one kept aside) that
    /// stands to the file, as OpenRecord found it.
    void ForEachRecord(const char* suffix, const std::function<void(FoundRecord& record)>& each);
    /// The record `name` of the entry `entry` of the kept folder `kept`, its head read and its
    /// copy locked shared (and taken for not whole where a note says it stands so), when it
    /// stands to the file.
    std::optional<FoundRecord> OpenRecord(const OwnFolder& kept, const std::string& name,
                                          const std::string& entry);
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
    void TellHeldUnread(const OwnFolder& kept, const std::string& name, const std::string& entry);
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
