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
#include "filesafety/KeptFolder.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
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
/// To retire a copy is to delete it: its record, then the copy, then its folder. The one whole
/// copy of a worksheet is retired only once the file is whole or the user chose. A record
/// belongs to its file's identity. What it says of its file now:
/// - the file holds what the save meant to write, or what it held before: the file is whole and
///   the copy is retired without a question;
/// - the file holds what a cut of that save leaves: the copy, when it is whole, is offered back
///   (Look), to be put back over the file (PutBack) or kept aside (SetAside);
/// - the file holds anything else: a crash of the system left blocks the record cannot explain
///   (a block of zeros, a sector of a page), or someone else wrote it since. Where the file no
///   longer reads as a worksheet, the copy is offered, saying so; where it does, it is someone's
///   worksheet: no question, and the copy stays, findable, until StaleAge after its record was
///   placed;
/// - the copy is gone: the record goes; the copy is no longer whole: it is never offered.
/// A save that finishes retires the records of the file it replaced or wrote over: the user
/// chose to save there. A record whose file is no longer at its path (another file took the
/// name) is neither offered nor retired through that path: it waits for a name that still has
/// its file, and goes StaleAge after it was placed when that file had one name. A record of an
/// earlier form, without the sums of the blocks, cannot tell a cut from someone else's writing:
/// it is never offered, and its copy stays for the user to find.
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
        NoLongerOpens, // it holds what the record cannot explain, and reads as no worksheet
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

    /// The copy to offer for the file at `path` (links followed), as every open looks for it,
    /// while it holds the file (FileToRead): the newest whole copy of the records of the file
    /// that it is a cut of, or whose file holds what the record cannot explain and does not read
    /// as a worksheet (`reads`). Records of a file that is whole are retired on the way, and so
    /// are those beside someone's worksheet placed StaleAge ago, the staging files that this
    /// user's saves of the file left beside it, and the unfinished folders of the kept folder
    /// that no save holds.
    static std::optional<KeptCopy> Look(const FilePath& path, const ReadsAsWorksheet& reads,
                                        const DiskSteps& steps = DiskSteps());
    /// The whole copies, the newest first, of the records of the file `file` at `target`
    /// (absolute, links followed) that no running save holds and that the file is a cut of;
    /// those of a whole file, or whose copy is gone, are retired, and so are those of another
    /// file of one name at `target` placed StaleAge ago. For a save, which holds the file.
    static std::vector<KeptCopy> Standing(const FilePath& target, const FileIdentity& file,
                                          const DiskSteps& steps);
    /// Where the whole copies kept for the file at `path` (links followed) are, offered or kept
    /// aside, the newest first, for the user to read: for the message of a file that does not
    /// open.
    static std::vector<wxString> KeptFor(const FilePath& path);
    /// Removes the folders of the kept folder that hold no record, which a save left while it
    /// made a copy or collected new contents there, and that no running save holds; where the
    /// file system keeps no locks, only those StaleAge old. A folder that holds anything but
    /// files of this user's stays.
    static void RemoveUnfinished(const DiskSteps& steps);
    /// Retires every record of the file `file` that no running save holds: a save of it has
    /// finished. Records of other files stay, whatever path they name.
    static void RetireAll(const FileIdentity& file, const DiskSteps& steps);

    KeptCopy(KeptCopy&&) = default;
    KeptCopy& operator=(KeptCopy&&) = default;
    ~KeptCopy();

    /// Writes the copy over the open file `target` (WriteOverInPlace), once it is checked whole
    /// under its lock. False, with errno set, when it cannot (the system's reason; EBUSY when
    /// another process holds the copy), or the copy is no longer whole (EIO; nothing is written
    /// then).
    bool WriteOver(int target, const DiskSteps& steps) const;
    /// Writes the copy back over the file it was offered for, in place, keeping no copy of the
    /// cut file, then retires it and every other record of the file. Nothing is written when,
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

private:
    KeptCopy(OwnFolder kept, std::string entry, KeptCopyRecord record);
    /// The whole copies to offer for the file `file` at `target`, the newest first, as Look
    /// finds them (`reads` given) or a save (none: a file that holds what no record explains
    /// keeps its copies unasked); the others settled on the way.
    static std::vector<KeptCopy> Settle(const FilePath& target, const FileIdentity& file,
                                        const ReadsAsWorksheet* reads, const DiskSteps& steps);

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
