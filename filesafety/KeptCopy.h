#pragma once
// A whole copy of a file's old contents, kept in the user's data folder while a save writes
// over the file itself, and offered back when a crash left the file cut.
#include "filesafety/CopiesToRetire.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "filesafety/FileWrites.h"
#include "filesafety/KeptCopyRecord.h"
#include "filesafety/KeptEntry.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// The kept copy of a file: a whole copy of what the file held before a save wrote over it, in
/// its place in the kept folder (KeptEntry), and its record (KeptCopyRecord), written (synced,
/// then renamed into place, the kept folder synced) once the copy is whole. While its save runs
/// the copy is locked by it exclusively, as it is by a Put Back; a look holds it shared, so that
/// a copy whose shared lock can be had at once was left by a save that did not finish, whoever
/// else looks at it.
///
/// A save makes one (Make) and retires it once its own writing is done; an open's look
/// (KeptCopyLook) finds those a crash left, and what becomes of each is KeptCopyRule's to say.
/// A copy offered to the user is put back over the file (PutBack) or kept aside (SetAside).
class KeptCopy
{
public:
    /// Whether the open file `fd` reads as a worksheet, as the program's own reader reads it.
    using ReadsAsWorksheet = std::function<bool(int fd)>;

    /// How the file stood when its copy was offered.
    enum class Offer
    {
        Cut,           // it holds what a cut of the save leaves
        Damaged,       // what a cut and a crash of the system leave, and still reads
        NoLongerOpens, // anything but a cut, and reads as no worksheet
    };

    /// The file a copy is offered for, as the look that offered it saw it.
    struct OfferedFor
    {
        FilePath target; // links followed
        FileIdentity file;
        FileStamp stamp;
        Offer as = Offer::Cut;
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

    /// The copy in `entry`, whose record `record` was read whole as `recordBytes`; offered for
    /// `offered` when it is.
    KeptCopy(KeptEntry entry, KeptCopyRecord record, std::string recordBytes,
             std::optional<OfferedFor> offered = std::nullopt);

    /// Copies what the open file `source` holds into a place of its own in the kept folder, syncs
    /// it, and records it as the copy of the file `over` tells of: a copy held by this save. None,
    /// errno set and nothing left behind, when it cannot (EFBIG: longer than
    /// KeptCopyRecord::MostLength).
    static std::unique_ptr<KeptCopy> Make(int source, const Over& over, const DiskSteps& steps);

    /// Where the whole copies kept for the file at `path` (links followed) are, offered or kept
    /// aside, the newest first, for the user to read: for the message of a file that does not
    /// open.
    static std::vector<wxString> KeptFor(const FilePath& path);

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
    /// would retire (into `retired`, at once where none is given). Nothing is written when,
    /// under the file's lock and the copy's, the file or the record is no longer as the offer
    /// saw it (when another Put Back or a save made the file whole meanwhile, that is no
    /// failure), or the copy is no longer whole. False, with the reason in `why` in the user's
    /// words, when it could not be put back; IsStillKept tells whether the copy stays.
    bool PutBack(wxString& why, const FileLock::Observer& waiting = {},
                 const DiskSteps& steps = DiskSteps(), CopiesToRetire* retired = nullptr);
    /// Leaves the copy where it is, never offered again, and retires the other records of the
    /// file that hold the same copy (into `retired`, at once where none is given); nothing, when
    /// another window kept it aside or put it back meanwhile, or a save made the file whole.
    /// False, with the reason in `why` in the user's words, when that could not be recorded.
    bool SetAside(wxString& why, const DiskSteps& steps = DiskSteps(),
                  CopiesToRetire* retired = nullptr);
    /// Deletes the record, then the copy, then its folder (KeptEntry::Retire).
    void Retire(const DiskSteps& steps);
    /// Hands the copy to `retired`, which retires it with `steps`, and lets go of it.
    void RetireInto(CopiesToRetire& retired, const DiskSteps& steps);

    /// Where the copy is, for the user to read.
    wxString Path() const { return m_entry.CopyPath(); }
    /// Whether the copy is still in the kept folder with its record, offered or kept aside.
    bool IsStillKept() const { return m_entry.IsStillKept(); }
    /// How the file stood when the copy was offered.
    Offer OfferedAs() const { return m_offered ? m_offered->as : Offer::Cut; }
    const KeptCopyRecord& Record() const { return m_record; }
    const KeptEntry& Entry() const { return m_entry; }
    /// When the file was last written, as the offer saw it (nanoseconds since 1970).
    long long FileWrittenNs() const { return m_offered ? m_offered->stamp.WrittenNs() : 0; }

    /// The reason given when the copy changed after it was offered.
    static wxString CopyChanged();
    /// The reason given when a save of another window or program retired the copy after it
    /// was offered, so that there is nothing left to keep aside.
    static wxString SetAsideGone();

private:
    /// Writes the record, syncs it and renames it into place, the folders synced: false, errno
    /// set, when it cannot.
    bool Place(const DiskSteps& steps);
    /// Whether the file at the target is still cut against this copy as the offer saw it.
    bool StillAsOffered(wxString& why, bool& wholeMeanwhile) const;

    KeptEntry m_entry;
    KeptCopyRecord m_record;
    std::string m_recordBytes; // the record as it was read
    OpenDescriptor m_fd;       // while a save holds the copy: open, and locked
    std::optional<OfferedFor> m_offered;
};

} // namespace vellomy
