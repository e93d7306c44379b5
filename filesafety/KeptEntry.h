#pragma once
// One kept copy's place in the kept folder: its own folder, with the copy and its notes, and the
// record beside it.
#include "filesafety/ContentSum.h"
#include "filesafety/CopiesToRetire.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileIdentity.h"
#include "filesafety/FileLock.h"
#include "filesafety/KeptFolder.h"
#include "filesafety/KeptListing.h"

#include <wx/string.h>

#include <chrono>
#include <optional>
#include <string>

namespace vellomy
{

/// The place of one kept copy (KeptCopy) in the kept folder (KeptFolder): a folder of its own,
/// `XXXXXX/`, holding the copy (named as its file) and notes, and the copy's record beside that
/// folder, `XXXXXX.for` (`XXXXXX.aside` once the user kept the copy aside; `XXXXXX/.record`
/// while it is written). A note only spares a
/// look work, never decides for it: a symbolic link of this user's whose text tells what it
/// knows, read without opening anything, so that no lease of another program hides it:
/// - ".file": the device and inode of the file the copy is of, so that a look that cannot read
///   the record still tells a copy of another file from one that may be its file's;
/// - ".whole" and ".not whole": the copy as the save that made it, or a look that read it, found
///   it, so that no look reads it again while it stands as it was.
/// A key beside the record in the kept folder tells by its name whose file the record is of
/// (KeptListing).
class KeptEntry
{
public:
    /// The record of a copy, beside the copy's folder.
    static constexpr const char* RecordSuffix = ".for";
    /// The record of a copy the user set aside: never offered again, never removed.
    static constexpr const char* AsideSuffix = ".aside";
    /// A record while it is written, in the copy's folder, before it takes its place.
    static constexpr const char* RecordBeingWritten = ".record";

    /// The entry `entry` of the kept folder `kept`, whose copy is named `copyName`, and its
    /// folder (not open when it is not there, or no folder of this user's).
    KeptEntry(OwnFolder kept, std::string entry, std::string copyName);
    /// The same, its folder `folder` open already.
    KeptEntry(OwnFolder kept, std::string entry, OwnFolder folder, std::string copyName);

    const OwnFolder& Kept() const { return m_kept; }
    /// The name of the copy's folder in the kept folder.
    const std::string& Name() const { return m_entry; }
    const OwnFolder& Folder() const { return m_folder; }
    const std::string& CopyName() const { return m_copyName; }
    std::string RecordName() const { return m_entry + RecordSuffix; }
    /// The name of the record's key, where it is known (KeptListing).
    const std::string& Key() const { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }
    std::string AsideName() const { return m_entry + AsideSuffix; }
    /// Where the copy is, for the user to read.
    wxString CopyPath() const;
    /// Whether the copy is still there with its record, offered or kept aside.
    bool IsStillKept() const;
    /// Opens the copy and locks it, as OwnFolder::Lock.
    FileLock LockCopy(FileLock::Kind kind, std::chrono::milliseconds wait,
                      const FileLock::Observer& waiting = {}) const;

    /// Deletes the record, then its key, then the copy, its notes and its folder (RemoveRecord,
    /// then RemoveCopyAndFolder): a copy half gone is never offered.
    void Retire(const DiskSteps& steps) const;
    /// Deletes the record of the entry `entry` of the kept folder `kept`, the step that retires
    /// its copy: false when it still stands.
    static bool RemoveRecord(const OwnFolder& kept, const std::string& entry,
                             const DiskSteps& steps);
    /// Deletes the copy of the entry `entry` of the kept folder `kept`, with whatever else its
    /// folder holds of this user's, and the folder, once its record was deleted, or could not be:
    /// a record of nothing goes at the next look. A copy that another window kept aside meanwhile
    /// stays.
    static void RemoveCopyAndFolder(const OwnFolder& kept, const std::string& entry,
                                    const DiskSteps& steps);
    /// Deletes the folder of the entry `entry` of the kept folder `kept`, with its files and
    /// notes, only when, with all its files locked, no record of it stands (neither one to offer
    /// nor one kept aside): a save places its copy's record while it holds the copy, so that no
    /// running save loses its copy. Where the file system keeps no locks, only when its files are
    /// StaleAge old. A folder that holds anything but files and notes of this user's stays.
    static void RemoveUnrecorded(const OwnFolder& kept, const std::string& entry,
                                 const DiskSteps& steps);

    /// Notes that the copy is of the file `file` (".file").
    void NoteWhose(const FileIdentity& file) const;
    /// Whether the copy in the entry's folder `folder` may be of the file `file`, as far as its
    /// note tells: false only where the note names another inode.
    static bool MayBeOf(const OwnFolder& folder, const FileIdentity& file);

    /// Whether the copy, open as `fd`, was noted not whole against what it should hold,
    /// `before`, and stands as it stood then (".not whole").
    bool IsNotedNotWhole(int fd, const ContentSum& before) const;
    /// Whether it was noted whole against `before`, and stands as it stood then (".whole").
    bool IsNotedWhole(int fd, const ContentSum& before) const;
    /// Notes that the copy, open as `fd` and read from `readFromNs` (nanoseconds since 1970) on,
    /// is not whole against `before`: only where nothing had changed it for a while before then,
    /// so that any later change shows in its times.
    void NoteNotWhole(int fd, const ContentSum& before, long long readFromNs) const;
    /// The same for a copy that a look found whole.
    void NoteWhole(int fd, const ContentSum& before, long long readFromNs) const;
    /// Notes that the copy, open as `fd`, is whole against `before`, as the save that holds it
    /// made it: from then on, any change to it shows in its times.
    void NoteMadeWhole(int fd, const ContentSum& before) const;
    /// Puts the key of the record of the entry `entry` of the kept folder `kept` beside it: the
    /// record's inode is `record`, its file's `file`, none where it tells of no file
    /// (KeptListing).
    static void NoteKey(const OwnFolder& kept, const std::string& entry, std::optional<ino_t> file,
                        ino_t record);

    /// Hands to `into` the folders of the kept folder that hold no record, which a save left
    /// while it made a copy or collected new contents there, or a retiring cut short, to delete
    /// with `steps` as RemoveUnrecorded does; and removes the keys that stand beside no record.
    static void RemoveUnfinished(CopiesToRetire& into, const DiskSteps& steps);
    /// The same, the kept folder `kept` as `listing` found it.
    static void RemoveUnfinished(const OwnFolder& kept, const KeptListing& listing,
                                 CopiesToRetire& into, const DiskSteps& steps);

private:
    /// Whether `name` in the entry's folder is one of its notes.
    static bool IsNote(const OwnFolder& folder, const std::string& name);
    /// Whether the copy, open as `fd`, was noted as `note` says against `before`, and stands as
    /// it stood then.
    bool IsNoted(const char* note, int fd, const ContentSum& before) const;
    /// Notes the copy, open as `fd`, as `note` says against `before`, in the place of `other`:
    /// where `readFromNs` is given, only where nothing had changed it for a while before then.
    void Note(const char* note, const char* other, int fd, const ContentSum& before,
              std::optional<long long> readFromNs) const;

    OwnFolder m_kept;
    std::string m_entry;
    OwnFolder m_folder;
    std::string m_copyName;
    std::string m_key;
};

} // namespace vellomy
