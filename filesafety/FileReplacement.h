#pragma once
// The disk side of saving a file: its old contents stay whole until the new ones are on disk.
#include "filesafety/CopiesToRetire.h"
#include "filesafety/DiskSteps.h"
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/KeptCopyLook.h"
#include "filesafety/SaveError.h"
#include "filesafety/StagingFile.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct stat;

namespace vellomy
{

/// Writes new contents for the file at a path, as a small transaction that knows other writers
/// and survives a crash at any step.
///
/// Open: the file (its symbolic links followed; they stay) is locked (FileLock) so that saves
/// and Put Backs of it take turns, and compared with what the save expects (ExpectedFile: what
/// the window last read or wrote there, or what the user agreed to replace). The user's staging
/// files of it that no save holds go, and the new contents are collected in a staging file of this
/// save's own (StagingFile): beside the file (for this user alone where a file stands, else as any
/// new file there is made), or in the kept folder where the file is to be written in place from the
/// start (it has other names, or the folder allows no new files).
///
/// Commit: the staging file is synced, the file compared again, and the kept copies of the file
/// are looked at (KeptCopyLook::BeforeSave): the copy of a file a save left cut stays behind it,
/// and what the look retires waits until the save is done. Then the route:
/// - No file: the staging file takes the name only while nothing has it (a file that came
///   meanwhile stops the save as a changed file does: Conflict).
/// - Rename: the staging file takes the file's owner and group, mode, extended attributes (its
///   access ACL among them) and then its name. The copy that stands for a cut file stays until
///   the rename, which is the end of the cut file: its record is of that file's identity, never
///   offered for the new one. The save is done once the folder is synced, so that the new name
///   outlives a crash of the system; where that sync fails, the save fails (LeftAs).
/// - In place, where a new file cannot stand for the old one: the folder allows no new files;
///   the file has other names (hard links); the system does not let a new file keep its owner
///   and group, or its attributes; the folder refuses the rename. The file itself is opened
///   (exactly the file that was checked: no link followed, the same device and inode). A file
///   that a save left cut first gets its whole copy written back over it, so that this save
///   keeps a copy of a whole file and whatever it leaves is a cut of this save alone. Then a
///   whole copy of its old contents is kept with a record of what it held and what the save
///   means to write (KeptCopy), and the new contents are written over it (WriteOverInPlace).
///   When that fails the old contents go back; when even that fails, the record stays and the
///   next open offers the copy.
/// Once the new contents are the file's, the records of the file that was replaced or written
/// over that the look retires go, with this save's own copy (KeptCopyLook::RetireOnceSaved):
/// before Commit answers, or after, where its caller takes them to retire while a window goes
/// on. Records of other files stay, whatever path they name, and so do those the look could not
/// read or judge.
///
/// What remains: a crash between a rename and the retiring of the records of the file it
/// replaced leaves those records; they are never offered for the new file, and stay for the user
/// to find, as the records of a file that another file replaced do.
///
/// Every step that changes the disk goes through DiskSteps, so that a test can stop it there.
/// Every failure keeps the system's reason in words for the user (Why).
class FileReplacement
{
public:
    /// Where the transaction is, and what it holds.
    enum class State
    {
        /// The file is locked and new contents go to the staging file; the file and the kept
        /// copies are as they were.
        Collecting,
        /// Commit is giving the staging file the file's owner, mode and attributes and its name;
        /// the copy of a cut file, with its record, stands behind the file until the rename.
        Renaming,
        /// Commit is writing the file itself. Entered before this save's copy exists: until it
        /// does, the file is as it was (or, cut, gets its standing copy written back, which
        /// stands behind it meanwhile); from then on this save's copy with its record stands
        /// behind the file.
        WritingOver,
        /// The new contents are the file's, on disk. Nothing is held.
        Done,
        /// The file holds what it held, or its old contents were put back. Where even that
        /// failed, or the save was abandoned while it wrote over the file, the file is cut and
        /// a record is left for the next open to offer the copy. Where the folder could not be
        /// synced after the rename, the new contents have the name, which a crash of the
        /// system may still take from them. Nothing is held.
        Failed,
    };

    /// Prepares to write the file at `path` only while it is as `expected`: otherwise nothing is
    /// written and Conflict tells how it differs. Nothing on disk changes but a staging file. A
    /// read-only disk, a write-protected file, a file that another process is saving for longer
    /// than FileLock::LongestWait fail at once. `waiting` is called while the lock is awaited;
    /// `steps` is asked before each step that changes the disk.
    FileReplacement(const FilePath& path, const ExpectedFile& expected,
                    const FileLock::Observer& waiting = {}, const DiskSteps& steps = DiskSteps());
    /// Abandons what Commit has not finished.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    State GetState() const { return m_state; }
    /// True while every step so far succeeded.
    bool IsOk() const { return m_state != State::Failed; }
    /// Appends bytes to the new contents; false once anything failed.
    bool Write(const void* data, size_t count);
    /// Makes the new contents the file's, on disk; false, and the old contents in place, when
    /// anything failed. What is done with in the kept folder is retired before the answer, or
    /// handed to `retireLater` where one is given.
    bool Commit(CopiesToRetire* retireLater = nullptr);
    /// Stops: nothing more is written, and what was made for the new contents goes. Before
    /// WritingOver the file is as it was; in WritingOver the record of the copy behind it stays.
    void Abandon();

    /// Why the new contents did not become the file's, in the user's words; empty while nothing
    /// failed.
    const wxString& Why() const { return m_why; }
    /// How the file differed from what the save expected, when that stopped it before anything
    /// was written; None otherwise.
    FileStamp::Change Conflict() const { return m_conflict; }
    /// The file as Commit left it: what a later save compares the file on disk with.
    const std::optional<FileStamp>& Written() const { return m_written; }
    /// The file as a failed save left it where it changed it, what a later save compares the
    /// file on disk with: the old bytes put back under new times, or the new contents under a
    /// name whose folder could not be synced.
    const std::optional<FileStamp>& LeftAs() const { return m_leftAs; }

private:
    /// How the new contents become the file's, and why a new file cannot stand for the old
    /// one when it is written in place.
    enum class Route
    {
        Rename,
        NoNewFiles,
        KeepNames,
        KeepOwner,
        KeepAccess,
        RenameRefused,
    };
    /// Why the file is written over in place, in the user's words.
    static wxString InPlaceWords(Route why);
    /// Why the file cannot be written over in place, since no copy of it can be kept.
    static wxString NoCopyWords(Route why, int error);
    /// Why the new contents, collected in the kept folder, could not be: no room there
    /// (`error`), or as NoCopyWords.
    static wxString NoRoomForNewContents(Route why, int error);

    void Open(const FilePath& path);
    /// Collects the new contents in the kept folder, the file to be written in place for `why`.
    void CollectInDataFolder(Route why);
    /// Whether the file is still what the save expects; when not, the save fails.
    bool StillExpected();
    /// The file differs from what the save expects as `change` says: the save fails, as a
    /// conflict to ask about, or with the reason where what stands there is no file.
    void Stop(FileStamp::Change change);
    /// Locks the file that is at the target now, when another took the place of the one
    /// locked: false, and the save failed, when it cannot.
    bool HoldTheFileThere();
    /// The route that what is known before the rename is tried decides.
    Route FirstRoute(const struct stat& file) const;
    /// Makes the new contents those of the file `file` that is there, by one route or the
    /// other.
    bool ReplaceOrWriteOver(const struct stat& file);
    /// Renames the staging file over the file `file` (none: there is no file, and none may come
    /// meanwhile); in place instead when the folder refuses.
    bool Replace(const struct stat* file);
    /// Gives the staging file the owner and group, mode and attributes of `file`: Rename when
    /// it has them all, else the route that keeps them; none when the save failed.
    std::optional<Route> TakeWhatTheFileHas(const struct stat& file);
    /// Copies the new contents over the file itself, behind a kept copy of the old ones.
    bool WriteOver(Route why);
    /// Opens the file that was checked, to write over it: -1, and the save failed, when the
    /// target is no longer that file.
    int OpenTheFileChecked();
    /// Keeps the copy of the open file `fd` with its record, the standing whole copy written
    /// back over it first when the file is cut: false, and the save failed, when it cannot.
    bool KeepCopy(int fd, Route why);
    /// What the record of this save's kept copy says of the file.
    KeptCopy::Over RecordOfTheFile(int fd) const;
    /// Writing over the file failed with `error`: the old contents go back.
    void PutBack(int fd, int error);
    /// The kept copies that stood for the file before this save are no longer needed.
    void RetireStanding();
    void Fail(const wxString& why);
    void Fail(int error, SaveError::Call call);
    /// Lets go of everything the state holds; the state becomes `end`.
    void Release(State end);

    State m_state = State::Collecting;
    FilePath m_target; // the file to write, symbolic links followed
    ExpectedFile m_expected;
    FileLock::Observer m_waiting;
    DiskSteps m_steps;
    FileLock m_lock;                        // Collecting, Renaming, WritingOver
    std::unique_ptr<StagingFile> m_staging; // Collecting, Renaming, WritingOver
    std::optional<Route> m_inPlace;        // why the new contents were collected in the data folder
    KeptCopyLook::BeforeSaveFound m_found; // the kept copies of the file before it is written
    std::optional<FileIdentity> m_replaced;  // the file replaced or written over
    std::unique_ptr<KeptCopy> m_kept;        // WritingOver, once it is made
    CopiesToRetire* m_retireLater = nullptr; // Commit: where what is done with goes
    CopiesToRetire m_unfinished;             // the folders without records found at the start
    wxString m_why;
    FileStamp::Change m_conflict = FileStamp::Change::None;
    std::optional<FileStamp> m_written;
    std::optional<FileStamp> m_leftAs;
};

} // namespace vellomy
