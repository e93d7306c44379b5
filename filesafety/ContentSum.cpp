/*
 * Sums a file's bytes with FNV-1a at three grains in one pass: the whole, each block and each
 * sector. Read fetches pieces at explicit offsets, feeds them to Add, and asks a callback after
 * each piece whether to go on. OfOpen lets it run to the end, while IsHeldBy uses the callback to
 * stop at a difference.
 */
#include "filesafety/ContentSum.h"

#include "filesafety/FileWrites.h"

#include <algorithm>
#include <vector>

namespace vellomy
{

namespace
{
constexpr uint64_t Prime = 1099511628211ULL; // FNV-1a's 64-bit prime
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
        // Tested before the piece is added, so a file of exactly `most` bytes passes and one byte
        // more ends the reading.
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

bool ContentSum::IsHeldBy(int fd, const std::function<bool()>& goOn) const
{
    // Kept across the callback's calls, so each block is compared once.
    size_t checked = 0;
    const auto sameBlocksSoFar = [&](const ContentSum& read)
    {
        if (goOn && !goOn())
            return false;
        if (!KnowsBlocks())
            return true;
        // Only finished blocks are compared, since the last sum may still be growing. A shorter
        // last block is left to the final comparison of length and whole sum.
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
    while (count > 0)
    {
        // A piece within one sector: the three sums run side by side over its bytes.
        const long long inSector = m_length % SectorSize;
        if (m_length % BlockSize == 0)
            m_blocks.push_back(Start);
        if (inSector == 0)
            m_sectors.push_back(Start);
        // After 5000 bytes, 392 lie in the current sector, so at most 120 are taken. Blocks start
        // on sector boundaries, so the piece also stays within one block.
        const size_t taken = static_cast<size_t>(
            std::min<long long>(SectorSize - inSector, static_cast<long long>(count)));
        uint64_t whole = m_sum;
        uint64_t block = m_blocks.back();
        uint64_t sector = m_sectors.back();
        for (size_t i = 0; i < taken; ++i)
        {
            whole = (whole ^ bytes[i]) * Prime;
            block = (block ^ bytes[i]) * Prime;
            sector = (sector ^ bytes[i]) * Prime;
        }
        m_sum = whole;
        m_blocks.back() = block;
        m_sectors.back() = sector;
        bytes += taken;
        count -= taken;
        m_length += static_cast<long long>(taken);
    }
}

uint64_t ContentSum::FollowedByZeros(uint64_t sum, long long count)
{
    // A zero byte only multiplies the sum by the prime: the sum times the prime to the count.
    uint64_t power = Prime;
    // Squaring takes one step per bit of the count: for 5 (binary 101) the sum is multiplied by
    // the prime and by its fourth power. Unsigned overflow wraps just as it does in Add.
    for (auto left = static_cast<unsigned long long>(count); left > 0; left >>= 1)
    {
        if (left & 1)
            sum *= power;
        power *= power;
    }
    return sum;
}

} // namespace vellomy
