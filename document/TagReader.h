#pragma once
// Buffered byte input for document files: the readers take bytes one at a time, so reading
// goes through a large buffer instead of one system call per byte.
#include "filesafety/FileLock.h"
#include "filesafety/FilePath.h"

#include <wx/file.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace vellomy
{

/// Reads the bytes of a document file (or of a byte string) front to back.
class TagReader
{
public:
    /// Opens the file at `path` for reading when it is a regular file (FileToRead); see IsOpened.
    /// While another process writes the file itself, the open waits for it, calling `waiting`.
    explicit TagReader(const FilePath& path, const FileLock::Observer& waiting = {});
    /// Reads from the given bytes instead of a file.
    explicit TagReader(std::string bytes);
    /// Reads the file open as `fd` from its start, through a duplicate of the descriptor (whose
    /// place in the file the two share); `fd` stays the caller's. Null when it cannot be read.
    static std::unique_ptr<TagReader> OfOpenFile(int fd);

    TagReader(const TagReader&) = delete;
    TagReader& operator=(const TagReader&) = delete;

    bool IsOpened() const { return m_memory || m_file.IsOpened(); }

    /// Ends the input at once because a value broke a bound: every later read finds the end.
    void Refuse() { m_refused = true; }
    /// True when a bound was broken; the input then ended early.
    bool IsRefused() const { return m_refused; }
    /// Counts an entry added to a list the document keeps, whose text holds `bytes`; refuses
    /// the input when all entries pass MaxKeptBytes. Values that replace one another are
    /// bounded by their kind alone and not counted.
    void Keep(size_t bytes);
    /// What has been counted so far by Keep, each entry with its KeptOverhead.
    unsigned long long GetKept() const { return m_kept; }
    /// The memory that the entries of a document's lists hold at most, each counted with
    /// KeptOverhead for the entry itself. The largest puzzle a wizard makes keeps under 700,000
    /// (60 words of 30 characters with clues of 2,000); the largest list an earlier version
    /// wrote (clues of 12,255,173 characters) keeps under 50,000,000, and a document holds one
    /// puzzle.
    static constexpr unsigned long long MaxKeptBytes = 192ULL * 1024 * 1024;
    static constexpr unsigned long long KeptOverhead = 160;
    /// True when a read from the file failed; the input then ends early.
    bool HasError() const { return m_error; }

    /// True when no byte is left to read.
    bool Eof() { return m_refused || (m_pos >= m_end && !Fill()); }

    /// The next byte (0 to 255), or -1 at the end of the input.
    int Get()
    {
        if (m_refused || (m_pos >= m_end && !Fill()))
            return -1;
        return static_cast<unsigned char>(m_data[m_pos++]);
    }

    /// Reads up to `count` bytes into `dest`; answers how many were read (fewer only at the end).
    size_t Read(void* dest, size_t count);
    /// Appends the bytes before the next `end` byte to `out` and reads past that byte: true.
    /// False at the end of the input, or when more than `most` bytes come first: then `out`
    /// holds `most` bytes more and the rest is left unread. Room for what the input can still
    /// hold, up to `most`, is reserved at once, so that a long value is not copied as it grows.
    bool ReadUntil(char end, std::string& out, size_t most);

    /// Reads past the next `end` byte without keeping what comes before it: true, or false at
    /// the end of the input.
    bool SkipUntil(char end);
    /// Reads past `count` bytes: true, or false when the input ends first.
    bool Skip(unsigned long long count);
    /// Starts reading again from the first byte, as a new reader would: nothing counted, refused
    /// or consumed. False when the file cannot be read from its start.
    bool Rewind();

    /// Bytes consumed so far.
    unsigned long long Tell() const { return m_consumed + m_pos; }
    /// Total size of the input in bytes (0 when unknown).
    unsigned long long Length() const { return m_length; }

private:
    /// Reads the file that `file` holds open, from where it is.
    explicit TagReader(wxFile&& file);
    /// Takes the length of the open file and the buffer its blocks are read into.
    void StartReadingFile();
    bool Fill();

    wxFile m_file;
    bool m_memory = false;
    bool m_error = false;
    bool m_refused = false;
    unsigned long long m_kept = 0;
    std::string m_bytes;        // the input in memory mode
    std::vector<char> m_buffer; // file mode: the current block
    const char* m_data = nullptr;
    size_t m_pos = 0;
    size_t m_end = 0;
    unsigned long long m_consumed = 0; // bytes of the blocks before the current one
    unsigned long long m_length = 0;
};

} // namespace vellomy
