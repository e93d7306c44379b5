#pragma once
// The disk side of saving a file: its old contents stay whole until the new ones are on disk.
#include "document/FileStamp.h"
#include "document/KeptCopy.h"
#include "document/SaveError.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace vellomy
{

/// Writes new contents for the file at a path. They go to a temporary file beside it, renamed
/// over it once they are on disk. Where the folder allows no new files but the file may be
/// written, they go over the file itself, its old contents kept whole in the temporary folder
/// until the new ones are on disk and put back when anything fails. A symbolic link is followed
/// and stays. Every failure keeps the system's reason in words for the user (Why).
class FileReplacement
{
public:
    /// Prepares to write the file at `path`; nothing on disk changes but a temporary file. A
    /// write-protected file, or a folder where the temporary file goes, fails at once.
    explicit FileReplacement(const wxString& path);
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
    /// The file as Commit left it: what a later save compares the file on disk with.
    const std::optional<FileStamp>& Written() const { return m_written; }

    /// The temporary file that a save of `target` writes before the rename: named after the
    /// document, so that one left by a save that was cut short is recognised; the next save of
    /// the document removes it.
    static wxString TemporaryPath(const wxString& target);
    /// The file name `name` with `suffix`, its start cut to the longest name a folder holds.
    static std::string NameWithSuffix(const wxString& name, const std::string& suffix);

private:
    void OpenTemporary();
    void OpenInPlace();
    bool CommitTemporary();
    bool CommitInPlace();
    /// Writing over the file failed with `error`: the old contents go back.
    void PutBack(int error);
    /// Puts the kept copy back over the file and closes it: true when it went back.
    bool RestoreOldContents();
    /// The reason's part that tells where the old contents are when they could not go back.
    wxString NotPutBack() const;
    void Fail(const wxString& why);
    void Fail(int error, SaveError::Call call);
    void CloseFile();

    wxString m_target;   // the file to write, symbolic links followed
    wxString m_tempPath; // the temporary file beside it; empty when writing in place
    int m_fd = -1;
    std::unique_ptr<KeptCopy> m_kept; // the old contents, while writing in place
    off_t m_size = 0;                 // bytes of new contents so far
    bool m_ok = true;
    bool m_finished = false; // committed or abandoned
    wxString m_why;
    wxString m_keptAfterFailure; // the copy of the old contents, when they could not go back
    std::optional<FileStamp> m_written;
};

} // namespace vellomy
