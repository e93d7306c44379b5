#pragma once
// A number as the kept folder's names and records write it: decimal digits, nothing else.
#include <optional>
#include <string_view>

namespace vellomy
{

/// The number that `word` spells in decimal digits when it is no greater than `most`; none when
/// it is empty, holds anything else, or spells more.
inline std::optional<unsigned long long> DecimalNumber(std::string_view word,
                                                       unsigned long long most = ~0ULL)
{
    if (word.empty() || word.size() > 20)
        return std::nullopt;
    unsigned long long value = 0;
    for (const char c : word)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (digit > most || value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace vellomy
