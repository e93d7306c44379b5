#pragma once
// What a file holds, told apart from other contents without keeping them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vellomy
{

/// The length of some contents and a 64-bit checksum of their bytes (FNV-1a), built up as the
/// bytes pass: two versions of a file that differ anywhere differ here too, barring a chance of
/// one in 2^64. It tells a file cut short from the whole one it should be, not a forgery.
///
/// Beside the whole sum, a sum of each block of BlockSize bytes and of each sector of SectorSize
/// bytes (the last of each may be shorter), so that contents made of blocks of two versions can
/// be told from anything else. A write over a file that a killed process cut short stops at the
/// end of a page of the system's (at least a block), between two blocks; a crash of the system
/// may also leave a block that never reached the disk (zeros) or a page of which only some
/// sectors did, which the sums of the sectors tell from someone else's writing.
class ContentSum
{
public:
    static constexpr long long BlockSize = 4096;
    /// What a disk writes whole: a page torn by a crash is torn between two of these.
    static constexpr long long SectorSize = 512;
    static constexpr long long SectorsPerBlock = BlockSize / SectorSize;

    ContentSum() = default;
    /// Contents known by their sums alone; `blocks` or `sectors` empty when they are not known.
    ContentSum(long long length, uint64_t sum, std::vector<uint64_t> blocks = {},
               std::vector<uint64_t> sectors = {})
        : m_length(length), m_sum(sum), m_blocks(std::move(blocks)), m_sectors(std::move(sectors))
    {
    }

    /// The contents of the open file `fd` from its start to its end; none when it cannot be
    /// read, or holds more than `most` bytes.
    static std::optional<ContentSum> OfOpen(int fd, long long most);
    /// Whether the open file `fd` holds these contents from its start to its end. Where the sums
    /// of the blocks are known, reading stops at the first block that differs, so that a file of
    /// the right length and other bytes costs no more than that block; and where `goOn` (if
    /// given) says to stop, which answers false.
    bool IsHeldBy(int fd, const std::function<bool()>& goOn = {}) const;

    /// The number of blocks of contents of `length` bytes.
    static size_t BlockCount(long long length)
    {
        return static_cast<size_t>((length + BlockSize - 1) / BlockSize);
    }
    /// The number of sectors of contents of `length` bytes.
    static size_t SectorCount(long long length)
    {
        return static_cast<size_t>((length + SectorSize - 1) / SectorSize);
    }
    /// The sum of `count` zero bytes: what a block or sector that never reached the disk holds.
    static uint64_t ZerosSum(long long count) { return FollowedByZeros(Start, count); }
    /// The sum of the bytes whose sum is `sum` followed by `count` zero bytes.
    static uint64_t FollowedByZeros(uint64_t sum, long long count);

    /// Takes the next `count` bytes in.
    void Add(const void* data, size_t count);

    long long Length() const { return m_length; }
    uint64_t Sum() const { return m_sum; }
    /// The sum of each block, the first first.
    const std::vector<uint64_t>& Blocks() const { return m_blocks; }
    /// The sum of each sector, the first first.
    const std::vector<uint64_t>& Sectors() const { return m_sectors; }
    /// Whether the sums of the blocks are known (not for contents known by a record of an
    /// earlier form).
    bool KnowsBlocks() const { return m_blocks.size() == BlockCount(m_length); }
    /// Whether the sums of the sectors are known too (not for a record of an earlier form).
    bool KnowsSectors() const { return KnowsBlocks() && m_sectors.size() == SectorCount(m_length); }

    bool operator==(const ContentSum& other) const
    {
        return m_length == other.m_length && m_sum == other.m_sum;
    }
    bool operator!=(const ContentSum& other) const { return !(*this == other); }

    /// The sum of no bytes, where a sum starts.
    static constexpr uint64_t Start = 14695981039346656037ULL; // FNV-1a's offset basis

private:
    /// The contents of the open file `fd`, read piece by piece; none when it cannot be read,
    /// holds more than `most` bytes, or `goOn` refuses what has been read so far.
    static std::optional<ContentSum> Read(int fd, long long most,
                                          const std::function<bool(const ContentSum&)>& goOn);

    long long m_length = 0;
    uint64_t m_sum = Start;
    std::vector<uint64_t> m_blocks;
    std::vector<uint64_t> m_sectors;
};

} // namespace vellomy
