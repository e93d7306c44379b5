#include "richtext/RichTextWordIndex.h"

#include <algorithm>

namespace vellomy
{

void RichTextWordIndex::Place(std::uint32_t check, std::uint64_t hash, std::uint32_t number)
{
    size_t at = hash & Mask();
    while (m_slots[at].number != None)
        at = (at + 1) & Mask();
    m_slots[at] = {check, number};
}

std::uint32_t RichTextWordIndex::Add(std::uint64_t hash)
{
    const auto number = static_cast<std::uint32_t>(m_hashes.size());
    m_hashes.push_back(hash);
    // At most half full, so that a look-up seldom walks far; a power of two, for the mask.
    if (2 * m_hashes.size() > m_slots.size())
    {
        m_slots.assign(std::max<size_t>(1024, 2 * m_slots.size()), Slot());
        for (std::uint32_t kept = 0; kept < number; ++kept)
            Place(static_cast<std::uint32_t>(m_hashes[kept] >> 32), m_hashes[kept], kept);
    }
    Place(static_cast<std::uint32_t>(hash >> 32), hash, number);
    return number;
}

void RichTextWordIndex::Clear()
{
    m_slots.clear();
    m_hashes.clear();
}

} // namespace vellomy
