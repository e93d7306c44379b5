#include "document/TagReader.h"

#include <wx/log.h>

#include <algorithm>
#include <cstring>

namespace vellomy
{

namespace
{
constexpr size_t BlockSize = 64 * 1024;
}

TagReader::TagReader(const wxString& path)
{
    wxLogNull quiet; // a missing file is the caller's to report, not the toolkit's
    if (wxFile::Exists(path) && m_file.Open(path, wxFile::read))
    {
        const wxFileOffset length = m_file.Length();
        m_length = length > 0 ? static_cast<unsigned long long>(length) : 0;
        m_buffer.resize(BlockSize);
        m_data = m_buffer.data();
    }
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

bool TagReader::ReadUpTo(char end, size_t limit, std::string& out)
{
    if (out.size() > limit)
        return false;
    while (!m_refused && (m_pos < m_end || Fill()))
    {
        const char* from = m_data + m_pos;
        const size_t available = m_end - m_pos;
        const auto* found = static_cast<const char*>(std::memchr(from, end, available));
        const size_t take = found ? static_cast<size_t>(found - from) : available;
        if (out.size() + take > limit)
        {
            const size_t fits = limit + 1 - out.size();
            out.append(from, fits);
            m_pos += fits;
            return false;
        }
        out.append(from, take);
        m_pos += take;
        if (found)
        {
            ++m_pos;
            return true;
        }
    }
    return false;
}

} // namespace vellomy
