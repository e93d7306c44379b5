#pragma once
// A whole copy of a file's old contents, kept in the user's data folder while a save writes
// over the file itself, and offered back when a crash left the file cut.
#include "filesafety/DiskSteps.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "filesafety/FileWrites.h"
#include "filesafety/KeptCopyRecord.h"
#include "filesafety/KeptCopyRule.h"
#include "filesafety/KeptFolder.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vellomy
{

/// The kept copy of a file: a whole copy of what the file held before a save wrote over it, in
/// a folder of its own in the kept folder (KeptFolder, `XXXXXX/<name>`), and its record beside
/// that folder (`XXXXXX.for`, KeptCopyRecord), written (synced, then renamed into place, the
/// kept folder synced) once the copy is whole. While its save runs the copy is locked by it
/// exclusively, as it is by a Put Back; a look holds it shared, so that a copy whose shared lock
/// can be had at once was left by a save that did not finish, whoever else looks at it.
///
/// To retire a copy is to delete it: its record, then the copy, then its folder. A record
/// belongs to its file's identity. What becomes of a copy that a look finds is decided in one
/// place, KeptCopyRule, from what the record tells of its file now:
/// - the file holds what the save meant to write, or what it held before: the file is whole and
///   the copy is retired without a question;
/// - the file holds what a cut of that save leaves: the copy, when it is whole, is offered back
///   (Look), to be put back over the file (PutBack) or kept aside (SetAside);
/// - the file holds what a cut and a crash of the system leave (blocks of zeros, a page torn at a
///   sector): the save's own file, damaged; its whole copy is offered whether the file still
///   reads as a worksheet or not, and no save or age takes it away while the file stands so;
/// - the file holds anything else: someone else wrote it since, or a crash left what the record
///   cannot explain. Where the file no longer reads as a worksheet, the copy is offered, saying
///   so; where it does, it is someone's worksheet: no question, and the copy stays, findable,
///   until StaleAge after its record was placed;
/// - the copy is gone: the record goes; the copy is no longer whole: it is never offered, and
///   goes StaleAge after its record was placed.
/// A save that finishes retires the records of the file it replaced or wrote over that it found
/// before it wrote (the user chose to save there), except those of a torn file, those that
/// cannot tell what the file was, and those it could not read at once (a lease, a running save).
/// A record whose file is no longer at its path (another file took the name) is neither offered
/// nor retired through that path: it waits for a name that still has its file, and goes StaleAge
/// after it was placed when that file had one name. A record of an earlier form, without the
/// sums of the blocks, cannot tell a cut from someone else's writing: it is never offered, and
/// its copy stays for the user to find; one without the sums of the sectors cannot tell a page
/// torn by a crash from someone else's writing, and keeps its copy beside such a file.
class KeptCopy
{
public:
    /// The record of a copy's file, beside the copy's folder: `<folder>.for`.
    static constexpr const char* RecordSuffix = ".for";
    /// The record of a copy the user set aside: never offered again, never removed.
    static constexpr const char* AsideSuffix = ".aside";

    /// Whether the open file `fd` reads as a worksheet, as the program's own reader reads it.
    using ReadsAsWorksheet = std::function<bool(int fd)>;

    /// How the file stood when its copy was offered.
    enum class Offer
    {
        Cut,           // it holds what a cut of the save leaves
        Damaged,       // what a cut and a crash of the system leave, and still reads
        NoLongerOpens, // anything but a cut, and reads as no worksheet
    };

    /// What a save that writes over a file records of it.
    struct Over
    {
        FilePath path; // absolute, links followed
        std::optional<FileIdentity> file;
        ContentSum after; // what the save means to write, with the sums of its blocks
        std::optional<long long> writtenNs;
        std::optional<unsigned long long> names; // how many names (hard links) the file has
    };

    /// Copies what the open file `source` holds into a folder of its own, syncs it, and records
    /// it as the copy of the file `over` tells of: a copy held by this save. None, errno set and
    /// nothing left behind, when it cannot (EFBIG: longer than KeptCopyRecord::MostLength).
    static std::unique_ptr<KeptCopy> Make(int source, const Over& over, const DiskSteps& steps);

    /// What a save finds of the kept copies of the file it writes over, before it writes.
    struct SaveLook
    {
        /// The whole copies of the cut file, the newest first: the newest is written back over
        /// the file before a save keeps a copy of it.
        std::vector<KeptCopy> standing;
        /// Those to retire once the save is done.
        std::vector<KeptCopy> retired;
        /// Those it judged and keeps: retired once it is done only where the file then holds
        /// what they tell of.
        std::vector<KeptCopy> kept;
    };

    /// The copy to offer for the file at `path` (links followed), as every open looks for it,
    /// while it holds the file (FileToRead): the newest of the whole copies that KeptCopyRule
    /// offers, the file judged against each record first and `reads` asked where it matters.
    /// Those that the rule retires go on the way, and so do the staging files that this user's
    /// saves of the file left beside it, and the unfinished folders of the kept folder that no
    /// save holds. `passedOver`, when given, tells whether a record or copy that may be the
    /// file's could not be read at once (another process held it).
    static std::optional<KeptCopy> Look(const FilePath& path, const ReadsAsWorksheet& reads,
                                        const DiskSteps& steps = DiskSteps(),
                                        bool* passedOver = nullptr);
    /// What a save of the file `file` at `target` (absolute, links followed), which holds the
    /// file, finds of its kept copies (KeptCopyRule); those that the rule retires wait for the
    /// save to be done (RetireOnceSaved).
    static SaveLook LookBeforeSave(const FilePath& target, const FileIdentity& file);
    /// Retires what `look` found to retire, the standing copies, and the copies it kept whose
    /// record tells of `written`, what the file holds now that the save is done.
    static void RetireOnceSaved(SaveLook& look, const ContentSum& written, const DiskSteps& steps);
    /// Where the whole copies kept for the file at `path` (links followed) are, offered or kept
    /// aside, the newest first, for the user to read: for the message of a file that does not
    /// open.
    static std::vector<wxString> KeptFor(const FilePath& path);
    /// Removes the folders of the kept folder that hold no record, which a save left while it
    /// made a copy or collected new contents there, and that no running save holds: each is
    /// removed only when, with all its files locked, no record of it stands. Where the file
    /// system keeps no locks, only those StaleAge old. A folder that holds anything but files of
    /// this user's stays.
    static void RemoveUnfinished(const DiskSteps& steps);

    KeptCopy(KeptCopy&&) = default;
    KeptCopy& operator=(KeptCopy&&) = default;
    ~KeptCopy();

    /// Writes the copy over the open file `target` (WriteOverInPlace), once it is checked whole
    /// under its lock. False, with errno set, when it cannot (the system's reason; EBUSY when
    /// another process holds the copy), or the copy is no longer whole (EIO; nothing is written
    /// then).
    bool WriteOver(int target, const DiskSteps& steps) const;
    /// Writes the copy back over the file it was offered for, in place, keeping no copy of the
    /// cut file, then retires it and the other records of the file that a save of what it wrote
    /// would retire (LookBeforeSave). Nothing is written when,
    /// under the file's lock and the copy's, the file or the record is no longer as the offer
    /// saw it (when another Put Back or a save made the file whole meanwhile, that is no
    /// failure), or the copy is no longer whole. False, with the reason in `why` in the user's
    /// words, when it could not be put back; IsStillKept tells whether the copy stays.
    bool PutBack(wxString& why, const FileLock::Observer& waiting = {},
                 const DiskSteps& steps = DiskSteps());
    /// Leaves the copy where it is, never offered again, and retires the other records of the
    /// file that hold the same copy; nothing, when another window kept it aside or put it back
    /// meanwhile, or a save made the file whole. False, with the reason in `why` in the user's
    /// words, when that could not be recorded.
    bool SetAside(wxString& why, const DiskSteps& steps = DiskSteps());
    /// Deletes the record, then the copy, then its folder: a copy half gone is never offered. A
    /// copy that another window kept aside meanwhile stays.
    void Retire(const DiskSteps& steps);

    /// Where the copy is, for the user to read.
    wxString Path() const;
    /// Whether the copy is still in the kept folder with its record, offered or kept aside.
    bool IsStillKept() const;
    /// How the file stood when the copy was offered.
    Offer OfferedAs() const { return m_offeredAs; }
    const KeptCopyRecord& Record() const { return m_record; }
    /// When the file was last written, as the offer saw it (nanoseconds since 1970).
    long long FileWrittenNs() const { return m_fileWrittenNs; }

    /// The reason given when the copy changed after it was offered.
    static wxString CopyChanged();
    /// The reason given when a save of another window or program retired the copy after it
    /// was offered, so that there is nothing left to keep aside.
    static wxString SetAsideGone();

private:
    KeptCopy(OwnFolder kept, std::string entry, KeptCopyRecord record);
    /// What the open or save `who` finds of the kept copies of the file `file` at `target`
    /// (`reads` given for an open), each with KeptCopyRule's answer; `passedOver` as Look.
    static std::vector<std::pair<KeptCopy, KeptCopyRule::Answer>>
    Settle(const FilePath& target, const FileIdentity& file, KeptCopyRule::Who who,
           const ReadsAsWorksheet* reads, bool* passedOver);

    /// Writes the record, syncs it and renames it into place, the folders synced: false, errno
    /// set, when it cannot.
    bool Place(const DiskSteps& steps);
    /// Whether the file at the target is still cut against this copy as the offer saw it.
    bool StillAsOffered(wxString& why, bool& wholeMeanwhile) const;
    /// Whether the copy open as `fd` is whole: its length first, then its sum.
    bool IsWhole(int fd) const;
    /// The record's name in the kept folder.
    std::string RecordName() const { return m_entry + RecordSuffix; }
    /// The name of the record once the copy is kept aside.
    std::string AsideName() const { return m_entry + AsideSuffix; }

    OwnFolder m_kept;    // the kept folder
    std::string m_entry; // the name of the copy's own folder in it
    OwnFolder m_folder;  // the copy's own folder, while it is there
    std::string m_copyName;
    KeptCopyRecord m_record;
    std::string m_recordBytes;              // the record as it was read
    long long m_placedNs = 0;               // when the record was placed
    OpenDescriptor m_fd;                    // while a save holds the copy: open, and locked
    FilePath m_target;                      // the file the offer was made for, links followed
    std::optional<FileStamp> m_offeredOver; // the file as the offer saw it
    std::optional<FileIdentity> m_offeredFile;
    Offer m_offeredAs = Offer::Cut;
    long long m_fileWrittenNs = 0;

    /// Finds the records of a file and judges it against them (KeptCopyLook.cpp).
    friend class KeptCopyFinder;
};

} // namespace vellomy
