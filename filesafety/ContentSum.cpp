#include "filesafety/ContentSum.h"

#include "filesafety/FileWrites.h"

#include <vector>

namespace vellomy
{

std::optional<ContentSum> ContentSum::OfOpen(int fd)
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
        contents.Add(piece.data(), static_cast<size_t>(got));
        at += got;
    }
}

void ContentSum::Add(const void* data, size_t count)
{
    constexpr uint64_t Prime = 1099511628211ULL;
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t sum = m_sum;
    for (size_t i = 0; i < count; ++i)
        sum = (sum ^ bytes[i]) * Prime;
    m_sum = sum;
    m_length += static_cast<long long>(count);
}

} // namespace vellomy
