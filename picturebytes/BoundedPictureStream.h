#pragma once
// A decoder gets its bytes from this stream, which stops giving them once the decoder's thread has
// spent its processor time or the decode is asked to stop: whatever the shape of the bytes, a
// decoder that reads on meets the end of its input, and a decoder given all its bytes at once
// could work on them for minutes, so they come a piece at a time.
#include "picturebytes/ProcessorTimeBound.h"

#include <wx/stream.h>

#include <atomic>
#include <string_view>

namespace vellomy
{

/// Picture bytes read by a decoder on the thread that made the stream, within a bound.
class BoundedPictureStream : public wxInputStream
{
public:
    /// How the decoder reads.
    enum class Reads
    {
        /// Whatever a read gives, however short (JPEG's reader): it comes back for every small
        /// piece.
        Short,
        /// Every byte a read asks for (PNG's and BMP's readers take a short read for the end).
        Whole
    };

    /// The bytes must outlive the stream; so must `stop`, which may be set on any thread.
    BoundedPictureStream(std::string_view bytes, Reads reads, std::chrono::nanoseconds most,
                         const std::atomic<bool>& stop);

    /// Whether the stream stopped giving bytes before their end: the decoder's picture, if any,
    /// is not the one the bytes hold.
    bool Stopped() const { return m_stopped; }

    bool CanRead() const override;
    bool IsSeekable() const override { return true; }
    wxFileOffset GetLength() const override;

    /// The most bytes one piece holds for a decoder that takes short reads, and how many bytes
    /// are given between two looks at the clock for one that does not.
    static constexpr size_t ShortPiece = 64;
    static constexpr size_t WholePiece = 4096;

protected:
    size_t OnSysRead(void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    /// Whether to stop now, looked at once another piece has been given.
    bool MustStop();

    std::string_view m_bytes;
    size_t m_at = 0;
    Reads m_reads;
    size_t m_piece;
    size_t m_givenSinceLook = 0;
    ProcessorTimeBound m_bound;
    const std::atomic<bool>& m_stop;
    bool m_stopped = false;
};

} // namespace vellomy
