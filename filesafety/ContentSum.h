#pragma once
// What a file holds, told apart from other contents without keeping them.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vellomy
{

/// The length of some contents and a 64-bit checksum of their bytes (FNV-1a), built up as the
/// bytes pass: two versions of a file that differ anywhere differ here too, barring a chance of
/// one in 2^64. It tells a file cut short from the whole one it should be, not a forgery.
class ContentSum
{
public:
    ContentSum() = default;
    ContentSum(long long length, uint64_t sum) : m_length(length), m_sum(sum) {}

    /// The contents of the open file `fd` from its start to its end; none when it cannot be
    /// read.
    static std::optional<ContentSum> OfOpen(int fd);

    /// Takes the next `count` bytes in.
    void Add(const void* data, size_t count);

    long long Length() const { return m_length; }
    uint64_t Sum() const { return m_sum; }

    bool operator==(const ContentSum& other) const
    {
        return m_length == other.m_length && m_sum == other.m_sum;
    }
    bool operator!=(const ContentSum& other) const { return !(*this == other); }

private:
    long long m_length = 0;
    uint64_t m_sum = 14695981039346656037ULL; // the offset basis
};

} // namespace vellomy
