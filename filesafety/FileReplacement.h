#pragma once
// The disk side of saving a file: its old contents stay whole until the new ones are on disk.
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"
#include "filesafety/FileStamp.h"
#include "filesafety/KeptCopy.h"
#include "filesafety/SaveError.h"

#include <wx/string.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

struct stat;

namespace vellomy
{

/// Writes new contents for the file at a path, as a small transaction that knows other writers.
/// The file is locked (FileLock) from the start to the end, so that saves of it by several
/// processes take turns, and it is compared with what the save expects (ExpectedFile) before
/// anything is written and again just before the new contents take its place. They go to a
/// temporary file of the save's own beside it, renamed over it once they are on disk. Where the
/// rename would change the file's owner or group or part it from its other names (hard links),
/// where the folder refuses it, or where the folder allows no new files, they go over the file
/// itself, behind a whole copy of its old contents kept in the user's data folder (KeptCopy),
/// put back when anything fails. A symbolic link is followed and stays. Every failure keeps the
/// system's reason in words for the user (Why).
class FileReplacement
{
public:
    /// How long an unchanged temporary file beside a document is taken for one that a save
    /// which was cut short left: no save takes nearly as long.
    static constexpr long StaleAfterSeconds = 3600;
    /// How long a save waits while another process saves the same file.
    static constexpr std::chrono::seconds LockWait{30};

    /// Prepares to write the file at `path`, whatever it holds.
    explicit FileReplacement(const FilePath& path);
    /// Prepares to write the file at `path` only while it is as `expected`: otherwise nothing is
    /// written and Conflict tells how it differs. Nothing on disk changes but a temporary file. A
    /// read-only disk, a write-protected file, a file that another process is saving for longer
    /// than LockWait fail at once.
    FileReplacement(const FilePath& path, const ExpectedFile& expected);
    /// Abandons what Commit has not finished.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// True while every step so far succeeded.
    bool IsOk() const { return m_ok; }
    /// Appends bytes to the new contents; false once anything failed.
    bool Write(const void* data, size_t count);
    /// Makes the new contents the file's, on disk; false, and the old contents in place, when
    /// anything failed.
    bool Commit();
    /// Leaves the file as it was and removes what was made for the new contents.
    void Abandon();

    /// Why the new contents did not become the file's, in the user's words; empty while nothing
    /// failed.
    const wxString& Why() const { return m_why; }
    /// How the file differed from what the save expected, when that stopped it before anything
    /// was written; None otherwise.
    FileStamp::Change Conflict() const { return m_conflict; }
    /// The file as Commit left it: what a later save compares the file on disk with.
    const std::optional<FileStamp>& Written() const { return m_written; }
    /// The file once a failed save that wrote over it has put its old contents back: the old
    /// bytes under new times, what a later save compares the file on disk with.
    const std::optional<FileStamp>& Restored() const { return m_restored; }

    /// The file that a save of `path` writes: its symbolic links followed, absolute, its folder
    /// as the system names it (the system's bytes). Empty when the links go round in a loop.
    static std::string FileWritten(const FilePath& path);
    /// The file name `name` (the system's bytes) with `suffix`, its end cut where a character
    /// ends so that the whole fits the longest name a folder holds.
    static std::string NameWithSuffix(const std::string& name, const std::string& suffix);

private:
    /// Why the file is written over in place rather than replaced.
    enum class InPlace
    {
        NoNewFiles,
        KeepOwner,
        KeepNames,
        RenameRefused,
    };

    /// Why the file is written over in place, in the user's words.
    static wxString InPlaceWords(InPlace why);

    void Open(const FilePath& path, const ExpectedFile& expected);
    void OpenTemporary();
    /// Opens the file itself for writing and keeps a copy of its contents: false when it cannot.
    bool OpenInPlace(InPlace why);
    /// Whether the file is still what the save expects; when not, the save fails.
    bool StillExpected();
    bool CommitTemporary();
    /// Gives the temporary file the owner and group of the file it replaces (`target`), where
    /// the system allows: false when it does not.
    bool TakeOwnerOf(const struct stat& target);
    /// Copies the temporary file's contents over the file itself and commits them there.
    bool WriteOverFromTemporary(InPlace why);
    bool CommitInPlace();
    /// Writing over the file failed with `error`: the old contents go back.
    void PutBack(int error);
    /// Puts the kept copy back over the file and closes it: true when it went back.
    bool RestoreOldContents();
    /// The reason's part that tells where the old contents are when they could not go back.
    wxString NotPutBack() const;
    void RemoveStaleTemporaries() const;
    void Fail(const wxString& why);
    void Fail(int error, SaveError::Call call);
    void CloseTemporary();
    void CloseTarget();

    std::string m_target;   // the file to write, symbolic links followed
    std::string m_tempPath; // the temporary file beside it; empty when there is none
    ExpectedFile m_expected;
    std::unique_ptr<FileLock> m_lock;
    int m_tempFd = -1;
    int m_targetFd = -1;              // the file itself, while writing over it
    std::unique_ptr<KeptCopy> m_kept; // its old contents, while writing over it
    off_t m_size = 0;                 // bytes of new contents so far
    bool m_wroteOver = false;         // the file itself was written: its old contents must go back
    bool m_ok = true;
    bool m_finished = false; // committed or abandoned
    wxString m_why;
    FileStamp::Change m_conflict = FileStamp::Change::None;
    wxString m_keptAfterFailure; // the copy of the old contents, when they could not go back
    std::optional<FileStamp> m_written;
    std::optional<FileStamp> m_restored;
};

} // namespace vellomy
