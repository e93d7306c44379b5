/*
 * Serves bytes from one current block, the range m_pos to m_end at m_data: the whole string in
 * memory mode, else up to 64 KB of the file. Reads use up the block and then call Fill for the
 * next one, while m_consumed counts what lay before it. A refusal and a file error both look like
 * the end of the input, so callers must ask IsRefused and HasError to tell them apart.
 */
#include "document/TagReader.h"

#include "filesafety/FileToRead.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>

namespace vellomy
{

namespace
{
constexpr size_t BlockSize = 64 * 1024;
}

TagReader::TagReader(const FilePath& path, const FileLock::Observer& waiting)
{
    wxLogNull quiet; // a missing file is the caller's to report, not the toolkit's
    if (FileToRead::Open(path, m_file, nullptr, waiting))
        StartReadingFile();
}

std::unique_ptr<TagReader> TagReader::OfOpenFile(int fd)
{
    wxFile file(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    // The seek is needed because the duplicate shares its file position with the caller's
    // descriptor, which may stand anywhere.
    if (!file.IsOpened() || file.Seek(0) == wxInvalidOffset)
        return nullptr;
    return std::unique_ptr<TagReader>(new TagReader(std::move(file)));
}

TagReader::TagReader(wxFile&& file)
{
    // The descriptor changes hands by Detach and Attach, so that only m_file closes it.
    m_file.Attach(file.Detach());
    StartReadingFile();
}

void TagReader::StartReadingFile()
{
    const wxFileOffset length = m_file.Length();
    m_length = length > 0 ? static_cast<unsigned long long>(length) : 0;
    m_buffer.resize(BlockSize);
    m_data = m_buffer.data();
}

TagReader::TagReader(std::string bytes) : m_memory(true), m_bytes(std::move(bytes))
{
    m_data = m_bytes.data();
    m_end = m_bytes.size();
    m_length = m_bytes.size();
}

bool TagReader::Fill()
{
    if (m_memory || !m_file.IsOpened() || m_error)
        return false;
    // Added before the block is dropped, so Tell stays correct even when the read below fails.
    m_consumed += m_end;
    m_pos = 0;
    m_end = 0;
    const ssize_t got = m_file.Read(m_buffer.data(), m_buffer.size());
    if (got == wxInvalidOffset)
    {
        m_error = true;
        return false;
    }
    m_end = static_cast<size_t>(got);
    return m_end > 0;
}

void TagReader::Keep(size_t bytes)
{
    // The overhead makes many tiny entries count too: an entry of 40 bytes adds 200.
    m_kept += bytes + KeptOverhead;
    if (m_kept > MaxKeptBytes)
        Refuse();
}

size_t TagReader::Read(void* dest, size_t count)
{
    if (m_refused)
        return 0;
    auto* out = static_cast<char*>(dest);
    size_t done = 0;
    while (done < count)
    {
        if (m_pos >= m_end && !Fill())
            break;
        const size_t take = std::min(count - done, m_end - m_pos);
        std::memcpy(out + done, m_data + m_pos, take);
        m_pos += take;
        done += take;
    }
    return done;
}

bool TagReader::ReadUntil(char end, std::string& out, size_t most)
{
    if (m_length > Tell())
        out.reserve(out.size() + static_cast<size_t>(std::min<unsigned long long>(
                                     m_length - Tell(), static_cast<unsigned long long>(most))));
    size_t taken = 0;
    while (!m_refused && (m_pos < m_end || Fill()))
    {
        const size_t available = m_end - m_pos;
        const char* start = m_data + m_pos;
        const void* found = std::memchr(start, end, available);
        const size_t length =
            found ? static_cast<size_t>(static_cast<const char*>(found) - start) : available;
        // Exactly `most` bytes followed by `end` still succeed. With most = 4, "abcd<" gives true
        // for '<', while "abcde<" gives false and leaves "e<" unread.
        if (taken + length > most)
        {
            out.append(start, most - taken);
            m_pos += most - taken;
            return false;
        }
        out.append(start, length);
        taken += length;
        m_pos += length;
        if (found)
        {
            ++m_pos;
            return true;
        }
    }
    return false;
}

bool TagReader::SkipUntil(char end)
{
    while (!m_refused && (m_pos < m_end || Fill()))
    {
        const void* found = std::memchr(m_data + m_pos, end, m_end - m_pos);
        if (found)
        {
            m_pos = static_cast<size_t>(static_cast<const char*>(found) - m_data) + 1;
            return true;
        }
        m_pos = m_end;
    }
    return false;
}

bool TagReader::Skip(unsigned long long count)
{
    if (m_refused)
        return false;
    const size_t inBlock = static_cast<size_t>(std::min<unsigned long long>(count, m_end - m_pos));
    m_pos += inBlock;
    count -= inBlock;
    if (count == 0)
        return true;
    if (m_memory || m_error)
        return false;
    // What lies beyond the block is passed over in the file, unread; past its end, the end.
    const unsigned long long wanted = m_consumed + m_end + count;
    // With 5,536 bytes left in the first block, skipping 10,000 from position 60,000 seeks to
    // 70,000. If the file holds only 68,000, the reader stops there and answers false.
    const unsigned long long to = std::min(wanted, m_length);
    const auto offset = static_cast<wxFileOffset>(to);
    if (m_file.Seek(offset) != offset)
    {
        m_error = true;
        return false;
    }
    m_consumed = to;
    m_pos = 0;
    // An empty block makes the next Fill add nothing to m_consumed, which already holds the new
    // position.
    m_end = 0;
    return to == wanted;
}

bool TagReader::Rewind()
{
    m_refused = false;
    m_kept = 0;
    m_pos = 0;
    // m_end stays as it is, since in memory mode it marks the end of the whole string.
    if (m_memory)
        return true;
    m_consumed = 0;
    m_end = 0;
    m_error = !m_file.IsOpened() || m_file.Seek(0) == wxInvalidOffset;
    return !m_error;
}

} // namespace vellomy
