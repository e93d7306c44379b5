#pragma once
// Numbers in picture headers (PNG, JPEG) are stored with their most significant byte first.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vellomy
{

/// The number of `count` bytes (at most 4) at `at`, most significant first; the bytes must be
/// there.
inline std::uint32_t BigEndian(std::string_view bytes, size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

} // namespace vellomy
