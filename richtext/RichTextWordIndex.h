#pragma once
// Finds kept words by their text among a hundred thousand, where a table of nodes spent more on
// reaching memory than shaping the words cost.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vellomy
{

/// Numbers kept by text in open addressing: each slot holds part of its text's hash beside the
/// number, so that a look-up reads the owner's text only where those agree.
class RichTextWordIndex
{
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    static std::uint64_t Hash(std::wstring_view text)
    {
        return std::hash<std::wstring_view>()(text);
    }

    /// The number kept for `text` of `hash`, or None; `textOf(number)` is the text it was kept
    /// with.
    template <class TextOf>
    std::uint32_t Find(std::wstring_view text, std::uint64_t hash, const TextOf& textOf) const
    {
        if (m_slots.empty())
            return None;
        const auto check = static_cast<std::uint32_t>(hash >> 32);
        for (size_t at = hash & Mask();; at = (at + 1) & Mask())
        {
            const Slot& slot = m_slots[at];
            if (slot.number == None)
                return None;
            if (slot.check == check && textOf(slot.number) == text)
                return slot.number;
        }
    }

    /// Keeps the next number, 0, 1, 2... in turn, for a text of `hash` not kept yet; answers it.
    std::uint32_t Add(std::uint64_t hash);
    void Clear();

private:
    struct Slot
    {
        std::uint32_t check = 0;
        std::uint32_t number = None;
    };
    size_t Mask() const { return m_slots.size() - 1; }
    void Place(std::uint32_t check, std::uint64_t hash, std::uint32_t number);

    std::vector<Slot> m_slots;
    std::vector<std::uint64_t> m_hashes; // by number, to place them again when the slots grow
};

} // namespace vellomy
