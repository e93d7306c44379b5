#pragma once
// The text of kept words and parts, in large blocks: one allocation for thousands of them, and a
// view of each that stays where it is while more are kept.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace vellomy
{

/// Copies of texts kept for as long as this is, each answered as a view of its copy.
class RichTextKeptText
{
public:
    std::wstring_view Keep(std::wstring_view text)
    {
        if (m_blocks.empty() || m_used + text.size() > BlockCharacters)
        {
            m_blocks.push_back(std::make_unique<wchar_t[]>(std::max(BlockCharacters, text.size())));
            m_used = 0;
        }
        wchar_t* kept = m_blocks.back().get() + m_used;
        std::copy(text.begin(), text.end(), kept);
        m_used += text.size();
        return std::wstring_view(kept, text.size());
    }

    void Clear()
    {
        m_blocks.clear();
        m_used = 0;
    }

private:
    static constexpr size_t BlockCharacters = 1 << 16;

    std::vector<std::unique_ptr<wchar_t[]>> m_blocks;
    size_t m_used = 0;
};

} // namespace vellomy
