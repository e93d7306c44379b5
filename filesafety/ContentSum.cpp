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

std::optional<ContentSum> ContentSum::Read(int fd, long long most,
                                           const std::function<bool(const ContentSum&)>& goOn)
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
        if (!goOn(contents))
            return std::nullopt;
        at += got;
    }
}

std::optional<ContentSum> ContentSum::OfOpen(int fd, long long most)
{
    return Read(fd, most, [](const ContentSum&) { return true; });
}

bool ContentSum::IsHeldBy(int fd) const
{
    size_t checked = 0;
    const auto sameBlocksSoFar = [&](const ContentSum& read)
    {
        if (!KnowsBlocks())
            return true;
        for (const size_t whole = static_cast<size_t>(read.Length() / BlockSize); checked < whole;
             ++checked)
            if (read.m_blocks[checked] != m_blocks[checked])
                return false;
        return true;
    };
    const std::optional<ContentSum> read = Read(fd, m_length, sameBlocksSoFar);
    return read && *read == *this;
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
