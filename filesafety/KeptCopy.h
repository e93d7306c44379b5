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

#include <wx/string.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vellomy
{

/// The kept copy of a file: a whole copy of what the file held before a save wrote over it, in
/// a folder of its own in the user's data folder (Folder()/XXXXXX/<name>), and its record beside
/// that folder (`XXXXXX.for`, KeptCopyRecord), written (synced, then renamed into place) once the
/// copy is whole. While its save runs the copy is locked by it; a copy whose lock can be taken
/// was left by a save that did not finish.
///
/// What a record says of its file now:
/// - the file holds what the save meant to write, or what it held before: the copy is no longer
///   needed and is retired without a question (record, then copy, then folder);
/// - the file holds neither: it was cut, and the copy, when it is whole, is offered back
///   (Look), to be put back over the file (PutBack) or kept aside (SetAside);
/// - the copy is gone: the record goes; the copy is no longer whole: it is never offered.
class KeptCopy
{
public:
    /// The record of a copy's file, beside the copy's folder: `<folder>.for`.
    static constexpr const char* RecordSuffix = ".for";
    /// The record of a copy the user set aside: never offered again, never removed.
    static constexpr const char* AsideSuffix = ".aside";

    /// Where kept copies go, a place that outlives a restart: "vellomy/kept" in the user's data
    /// folder ($XDG_DATA_HOME, else ".local/share" in the home folder), the system's bytes.
    static std::string Folder();
    /// Makes a new folder of its own in Folder() (for a copy, or a save's staging file): its
    /// path, or empty with errno set.
    static std::string NewFolder(const DiskSteps& steps);

    /// What a save that writes over a file records of it.
    struct Over
    {
        std::string path; // absolute, links followed
        FileIdentity file;
        ContentSum after; // what the save means to write
        std::optional<long long> writtenNs;
    };

    /// Copies what the open file `source` holds into a folder of its own, syncs it, and records
    /// it as the copy of the file `over` tells of: a copy held by this save. None, errno set and
    /// nothing left behind, when it cannot.
    static std::unique_ptr<KeptCopy> Make(int source, const Over& over, const DiskSteps& steps);
    /// Keeps the whole copy of `standing` (a second name of it, else a copy of it) as the copy
    /// of the file `over` tells of: for a save over a file that is cut, which must not keep a
    /// copy of the cut file. Its record says what `standing`'s says of the contents before.
    static std::unique_ptr<KeptCopy> Carry(const KeptCopy& standing, const Over& over,
                                           const DiskSteps& steps);

    /// The copy to offer for the file at `path` (links followed), as every open looks for it:
    /// the newest whole copy of the records that name the file (by its identity or its path)
    /// and that it is cut against. Records it has outgrown are retired on the way, and so are
    /// the user's staging files of the file and unfinished kept folders that no save holds.
    static std::optional<KeptCopy> Look(const FilePath& path, const DiskSteps& steps = DiskSteps());
    /// The whole copies, the newest first, of the records that name the file `target`
    /// (absolute, links followed) whose identity is `file`, that no running save holds and that
    /// the file is cut against; those it has outgrown, or whose copy is gone, are retired.
    static std::vector<KeptCopy> Standing(const std::string& target, const FileIdentity& file,
                                          const DiskSteps& steps);
    /// Retires every record that names the file `target` (by its path, or by `file` when there
    /// is one) and that no running save holds: a save of it has finished.
    static void RetireAll(const std::string& target, const std::optional<FileIdentity>& file,
                          const DiskSteps& steps);

    KeptCopy(KeptCopy&&) = default;
    KeptCopy& operator=(KeptCopy&&) = default;
    ~KeptCopy();

    /// Writes the copy over the open file `target` from its start, cuts the file to the copy's
    /// length and syncs it. False, with errno set, when it cannot.
    bool WriteOver(int target, const DiskSteps& steps) const;
    /// Writes the copy back over the file it was offered for, in place, keeping no copy of the
    /// cut file, then retires it and every other record of the file. Nothing is written when,
    /// under the file's lock, the file is no longer as the offer saw it: when another save or
    /// Put Back made it whole meanwhile, that is no failure. False, the copy and its record kept
    /// and the reason in `why` in the user's words, when it could not be put back.
    bool PutBack(wxString& why, const FileLock::Observer& waiting = {},
                 const DiskSteps& steps = DiskSteps());
    /// Leaves the copy where it is, never offered again, and retires the other records of the
    /// file that hold the same copy: false when that could not be recorded.
    bool SetAside(const DiskSteps& steps = DiskSteps());
    /// Deletes the record, then the copy, then its folder: a copy half gone is never offered.
    void Retire(const DiskSteps& steps);

    /// Where the copy is, for the user to read.
    wxString Path() const;
    const KeptCopyRecord& Record() const { return m_record; }
    /// When the file was last written, as the offer saw it (nanoseconds since 1970).
    long long FileWrittenNs() const { return m_fileWrittenNs; }

private:
    KeptCopy(std::string folder, KeptCopyRecord record);

    /// Makes the copy's file at the path it is given: it open for writing, or -1 with errno set.
    using MakeFile = std::function<int(const std::string& copy)>;
    /// Makes a new folder for a copy of the file `over` tells of, and in it the copy's file by
    /// `make`, locked and under its name. None, with errno set, when it cannot.
    static std::unique_ptr<KeptCopy> MakeFolderAndFile(const Over& over, const DiskSteps& steps,
                                                       const MakeFile& make);
    /// Makes an empty copy's file.
    static MakeFile NewCopyFile(const DiskSteps& steps);
    /// Writes the record, syncs it and renames it into place: false, errno set, when it cannot.
    bool Place(const DiskSteps& steps);
    /// Whether the file at the target is still cut against this copy as the offer saw it.
    bool StillAsOffered(wxString& why, bool& wholeMeanwhile) const;

    std::string m_folder; // the copy's own folder
    std::string m_copy;
    KeptCopyRecord m_record;
    OpenDescriptor m_fd;                    // while a save holds the copy: open, and locked
    std::string m_target;                   // the file the offer was made for, links followed
    std::optional<FileStamp> m_offeredOver; // the file as the offer saw it
    std::optional<FileIdentity> m_offeredFile;
    long long m_fileWrittenNs = 0;

    /// Finds the records of a file and judges it against them (KeptCopyLook.cpp).
    friend class KeptCopyFinder;
};

} // namespace vellomy
