#pragma once
// Byte output for document files. Writing to a file goes to a temporary file beside the target,
// which replaces the target only when every write succeeded (Commit); a failure is remembered.
// Documents, word lists and shape designs are saved through it.
#include <wx/string.h>

#include <wx/file.h>

#include <string>

namespace vellomy
{

/// Collects the bytes of a document file, in memory or towards a file on disk.
class TagWriter
{
public:
    /// Writes into memory; GetBytes answers what was written.
    TagWriter();
    /// Writes towards the file at `path`; nothing on disk changes before Commit. When `path` is
    /// a symbolic link, the file it leads to is written and the link stays. A file whose mode
    /// forbids writing it is not replaced, nor one whose temporary file's place a folder takes:
    /// the output fails at once (see WhyNotSaved).
    explicit TagWriter(const wxString& path);
    ~TagWriter();

    TagWriter(const TagWriter&) = delete;
    TagWriter& operator=(const TagWriter&) = delete;

    /// True while every step so far succeeded.
    bool IsOk() const { return m_ok; }
    /// Marks the output as failed, so that Commit leaves the target untouched.
    void Fail() { m_ok = false; }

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

    /// File mode: writes what is buffered and renames the temporary file over the target.
    /// Answers whether the target now holds exactly the bytes written. Memory mode: IsOk().
    bool Commit();

    /// The temporary file that a save of `target` writes before the rename: named after the
    /// document, so that one left by a save that was cut short is recognised; the next save of
    /// the document removes it.
    static wxString TemporaryPath(const wxString& target);

    /// Why a save to `path` cannot replace the file, in words for the user: it is
    /// write-protected, or a folder stands where the temporary file goes. Empty when nothing
    /// known is in the way.
    static wxString WhyNotSaved(const wxString& path);

    /// The bytes written (memory mode; in file mode only what is not yet flushed).
    const std::string& GetBytes() const { return m_buffer; }

private:
    bool Flush();

    void Discard();

    bool m_toFile = false;
    wxString m_target;   // the file to replace, symbolic links followed
    wxString m_tempPath; // the temporary file beside it
    wxFile m_file;
    std::string m_buffer;
    bool m_ok = true;
    bool m_committed = false;
};

} // namespace vellomy
