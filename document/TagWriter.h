#pragma once
// Byte output for document files. Writing to a file goes through a FileReplacement, which
// replaces the target only when every write succeeded (Commit); a failure is remembered with its
// reason. Documents, word lists and shape designs are saved through it.
#include "filesafety/FileReplacement.h"

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>

namespace vellomy
{

/// Collects the bytes of a document file, in memory or towards a file on disk.
class TagWriter
{
public:
    /// Writes into memory; GetBytes answers what was written.
    TagWriter();
    /// Writes towards the file at `path` (see FileReplacement) only while it is as `expected`:
    /// its old contents stay whole until Commit. When `path` is a symbolic link, the file it
    /// leads to is written and the link stays. A file whose mode forbids writing it is not
    /// replaced, nor one whose temporary file's place a folder takes: the output fails at once
    /// (see WhyFailed). `waiting` is called while another window or program saving the file
    /// holds it; `steps` is asked before each step that changes the disk.
    TagWriter(const FilePath& path, const ExpectedFile& expected,
              const FileLock::Observer& waiting = {}, const DiskSteps& steps = DiskSteps());
    ~TagWriter();

    TagWriter(const TagWriter&) = delete;
    TagWriter& operator=(const TagWriter&) = delete;

    /// True while every step so far succeeded.
    bool IsOk() const { return m_ok; }
    /// Marks the output as failed, so that Commit leaves the target untouched.
    void Fail() { m_ok = false; }
    /// Why the output failed, in the user's words when the system gave a reason; empty while
    /// nothing failed and when the writer of the contents gave up (Fail).
    wxString WhyFailed() const;
    /// The file as Commit left it once the new contents took its place (file mode); none before.
    std::optional<FileStamp> Written() const;
    /// The file as a failed output left it where it changed it (FileReplacement::LeftAs).
    std::optional<FileStamp> LeftAs() const;
    /// How the file differed from what was expected, when that stopped the output.
    FileStamp::Change Conflict() const;

    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    void Write(const char* text);
    void Write(const void* data, size_t count);

    /// Writes "<name>", the value in decimal, "</name>" and a line break.
    void WriteTag(const char* name, int value);
    /// Writes "<name>", the bytes, "</name>" and a line break.
    void WriteTag(const char* name, const std::string& value);

    /// Appends "<name>", the bytes, "</closing>" and a line break to `into`, for writers that
    /// gather a block before writing it. A few stored tags close under another name.
    static void AppendTag(std::string& into, const char* name, const std::string& value,
                          const char* closing);
    /// Appends "<name>", the bytes, "</name>" and a line break to `into`.
    static void AppendTag(std::string& into, const char* name, const std::string& value)
    {
        AppendTag(into, name, value, name);
    }
    /// Appends "<name>", the value in decimal, "</name>" and a line break to `into`.
    static void AppendTag(std::string& into, const char* name, int value)
    {
        AppendTag(into, name, std::to_string(value), name);
    }

    /// File mode: writes what is buffered and makes the bytes written the target's contents, on
    /// disk. Answers whether the target now holds exactly them; when not, it holds what it held
    /// before. What is done with in the kept folder goes to `retireLater` where one is given
    /// (FileReplacement::Commit). Memory mode: IsOk().
    bool Commit(CopiesToRetire* retireLater = nullptr);

    /// Makes `bytes` the whole contents of the file at `path` as Commit does, only while the file
    /// is as `expected`; when that fails, answers false with the reason in `why` (empty when the
    /// system gave none) and, where the file was not as expected, how it differed in `conflict`.
    static bool WriteFile(const FilePath& path, const ExpectedFile& expected,
                          const std::string& bytes, wxString& why, FileStamp::Change& conflict);

    /// The bytes written (memory mode; in file mode only what is not yet flushed).
    const std::string& GetBytes() const { return m_buffer; }
    /// How many bytes were written in all.
    unsigned long long Length() const { return m_length; }

private:
    bool Flush();

    std::unique_ptr<FileReplacement> m_file; // none in memory mode
    std::string m_buffer;
    unsigned long long m_length = 0;
    bool m_ok = true;
};

} // namespace vellomy
