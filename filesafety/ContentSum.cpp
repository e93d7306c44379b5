#include "filesafety/ContentSum.h"

#include "filesafety/FileWrites.h"

#include <algorithm>
#include <vector>

namespace vellomy
{

namespace
{
uint64_t Fnv(uint64_t sum, const unsigned char* bytes, size_t count)
{
    constexpr uint64_t Prime = 1099511628211ULL;
    for (size_t i = 0; i < count; ++i)
        sum = (sum ^ bytes[i]) * Prime;
    return sum;
}
} // namespace

std::optional<ContentSum> ContentSum::OfOpen(int fd, long long most)
{
    ContentSum contents;
    std::vector<char> piece(PieceSize);
    for (off_t at = 0;;)
    {
        const ssize_t got = ReadAt(fd, piece.data(), piece.size(), at);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return contents;
        if (contents.Length() + got > most)
            return std::nullopt;
        contents.Add(piece.data(), static_cast<size_t>(got));
        at += got;
    }
}

bool ContentSum::IsHeldBy(int fd) const
{
    ContentSum read;
    std::vector<char> piece(PieceSize);
    size_t checked = 0;
    for (off_t at = 0;;)
    {
        const ssize_t got = ReadAt(fd, piece.data(), piece.size(), at);
        if (got < 0)
            return false;
        if (got == 0)
            return read == *this;
        if (read.Length() + got > m_length)
            return false;
        read.Add(piece.data(), static_cast<size_t>(got));
        at += got;
        if (!KnowsBlocks())
            continue;
        for (const size_t whole = static_cast<size_t>(read.Length() / BlockSize); checked < whole;
             ++checked)
            if (read.m_blocks[checked] != m_blocks[checked])
                return false;
    }
}

void ContentSum::Add(const void* data, size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_sum = Fnv(m_sum, bytes, count);
    while (count > 0)
    {
        const long long inBlock = m_length % BlockSize;
        if (inBlock == 0)
            m_blocks.push_back(Start);
        const size_t taken = static_cast<size_t>(
            std::min<long long>(BlockSize - inBlock, static_cast<long long>(count)));
        m_blocks.back() = Fnv(m_blocks.back(), bytes, taken);
        bytes += taken;
        count -= taken;
        m_length += static_cast<long long>(taken);
    }
}

} // namespace vellomy
