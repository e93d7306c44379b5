/*
 * Feeds picture bytes from memory to a decoder and turns a spent time bound or a set stop flag
 * into an end of input. Each read asks MustStop before it copies anything. Once stopped, the
 * stream gives no more bytes, even after a seek back.
 */
#include "picturebytes/BoundedPictureStream.h"

#include <algorithm>
#include <cstring>

namespace vellomy
{

BoundedPictureStream::BoundedPictureStream(std::string_view bytes, Reads reads,
                                           std::chrono::nanoseconds most,
                                           const std::atomic<bool>& stop)
    : m_bytes(bytes), m_reads(reads), m_piece(reads == Reads::Short ? ShortPiece : WholePiece),
      m_bound(most), m_stop(stop)
{
}

bool BoundedPictureStream::CanRead() const
{
    // False makes a read end with what it has: a short read.
    return m_reads == Reads::Whole && !m_stopped && m_at < m_bytes.size();
}

wxFileOffset BoundedPictureStream::GetLength() const
{
    return static_cast<wxFileOffset>(m_bytes.size());
}

bool BoundedPictureStream::MustStop()
{
    // The first read never looks. With a piece of 4096, reads of 1000 bytes reach 5000 after the
    // fifth, so the sixth looks.
    if (m_givenSinceLook < m_piece)
        return false;
    m_givenSinceLook = 0;
    return m_stop.load(std::memory_order_relaxed) || m_bound.Passed();
}

size_t BoundedPictureStream::OnSysRead(void* buffer, size_t size)
{
    if (!m_stopped && MustStop())
        m_stopped = true;
    const size_t left = m_bytes.size() - std::min(m_at, m_bytes.size());
    // A larger request is cut to one piece, so that the clock can be looked at in between.
    const size_t given = m_stopped ? 0 : std::min({size, left, m_piece});
    if (given == 0)
    {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    std::memcpy(buffer, m_bytes.data() + m_at, given);
    m_at += given;
    m_givenSinceLook += given;
    return given;
}

wxFileOffset BoundedPictureStream::OnSysSeek(wxFileOffset offset, wxSeekMode mode)
{
    wxFileOffset to = offset;
    if (mode == wxFromCurrent)
        to += static_cast<wxFileOffset>(m_at);
    else if (mode == wxFromEnd)
        to += static_cast<wxFileOffset>(m_bytes.size());
    // The end itself is a valid position; a refused seek leaves m_at unchanged.
    if (to < 0 || to > static_cast<wxFileOffset>(m_bytes.size()))
        return wxInvalidOffset;
    m_at = static_cast<size_t>(to);
    return to;
}

wxFileOffset BoundedPictureStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(m_at);
}

} // namespace vellomy
