/*
 * Written bytes gather in one buffer. In memory mode they stay there as the result; in file mode
 * they drain in order into a FileReplacement until Commit settles the outcome. The first failure
 * clears m_ok and later writes are dropped, so a caller can write everything and check only
 * Commit.
 */
#include "document/TagWriter.h"

#include <cstring>
#include <string>

namespace vellomy
{

namespace
{
constexpr size_t FlushSize = 64 * 1024;
} // namespace

TagWriter::TagWriter() = default;

TagWriter::TagWriter(const FilePath& path, const ExpectedFile& expected,
                     const FileLock::Observer& waiting, const DiskSteps& steps)
    : m_file(std::make_unique<FileReplacement>(path, expected, waiting, steps)),
      m_ok(m_file->IsOk())
{
}

TagWriter::~TagWriter() = default;

wxString TagWriter::WhyFailed() const
{
    return m_file ? m_file->Why() : wxString();
}

bool TagWriter::WriteFile(const FilePath& path, const ExpectedFile& expected,
                          const std::string& bytes, wxString& why, FileStamp::Change& conflict)
{
    TagWriter out(path, expected);
    out.Write(bytes);
    const bool written = out.Commit();
    conflict = out.Conflict();
    if (!written)
        why = out.WhyFailed();
    return written;
}

std::optional<FileStamp> TagWriter::Written() const
{
    return m_file ? m_file->Written() : std::nullopt;
}

std::optional<FileStamp> TagWriter::LeftAs() const
{
    return m_file ? m_file->LeftAs() : std::nullopt;
}

FileStamp::Change TagWriter::Conflict() const
{
    return m_file ? m_file->Conflict() : FileStamp::Change::None;
}

void TagWriter::Write(const char* text)
{
    Write(text, std::strlen(text));
}

void TagWriter::Write(const void* data, size_t count)
{
    if (!m_ok)
        return;
    // Counted before the bytes reach the file, so a piece whose write then fails is still in
    // Length().
    m_length += count;
    // A large piece (a text box's contents) goes to the file as it is, after what is buffered:
    // a save does not hold it twice.
    if (m_file && count >= FlushSize)
    {
        // Flushing first keeps the order: with 10 bytes buffered and a piece of 70000, the 10 go
        // out before it.
        if (Flush() && !m_file->Write(data, count))
            m_ok = false;
        return;
    }
    m_buffer.append(static_cast<const char*>(data), count);
    if (m_file && m_buffer.size() >= FlushSize)
        Flush();
}

void TagWriter::WriteTag(const char* name, int value)
{
    WriteTag(name, std::to_string(value));
}

void TagWriter::WriteTag(const char* name, const std::string& value)
{
    std::string piece;
    // The 6 covers "<", ">", "</", ">" and the line break: "Page" with "12" takes 2 * 4 + 2 + 6 =
    // 16 bytes.
    piece.reserve(2 * std::strlen(name) + value.size() + 6);
    AppendTag(piece, name, value);
    Write(piece);
}

void TagWriter::AppendTag(std::string& into, const char* name, const std::string& value,
                          const char* closing)
{
    into += '<';
    into += name;
    into += '>';
    into += value;
    into += "</";
    into += closing;
    into += ">\n";
}

bool TagWriter::Flush()
{
    // Memory mode must leave here, since clearing the buffer below would lose the result.
    if (!m_file || !m_ok)
        return m_ok;
    if (!m_buffer.empty() && !m_file->Write(m_buffer.data(), m_buffer.size()))
        m_ok = false;
    m_buffer.clear();
    return m_ok;
}

bool TagWriter::Commit(CopiesToRetire* retireLater)
{
    if (!m_file)
        return m_ok;
    // After Fail(), Flush answers false, so the replacement is abandoned without being committed.
    if (Flush() && m_file->Commit(retireLater))
        return true;
    m_ok = false;
    m_file->Abandon();
    return false;
}

} // namespace vellomy
