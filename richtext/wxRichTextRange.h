#pragma once

namespace vellomy
{

/// Two buffer positions, both inclusive. (-1, -1) is no range and (-2, -2) the whole text.
class wxRichTextRange
{
public:
    wxRichTextRange() = default;
    wxRichTextRange(long start, long end) : m_start(start), m_end(end) {}

    bool operator==(const wxRichTextRange& other) const
    {
        return m_start == other.m_start && m_end == other.m_end;
    }
    bool operator!=(const wxRichTextRange& other) const { return !(*this == other); }

    long GetStart() const { return m_start; }
    long GetEnd() const { return m_end; }
    void SetStart(long start) { m_start = start; }
    void SetEnd(long end) { m_end = end; }
    void SetRange(long start, long end)
    {
        m_start = start;
        m_end = end;
    }

    /// Number of positions covered (end - start + 1).
    long GetLength() const { return m_end - m_start + 1; }

    /// True when the two ranges share no position.
    bool IsOutside(const wxRichTextRange& other) const
    {
        return m_start > other.m_end || m_end < other.m_start;
    }
    /// True when this range lies wholly inside the other.
    bool IsWithin(const wxRichTextRange& other) const
    {
        return m_start >= other.m_start && m_end <= other.m_end;
    }
    bool Contains(long pos) const { return pos >= m_start && pos <= m_end; }

    /// Narrows the range to its overlap with the other; may leave start > end.
    bool LimitTo(const wxRichTextRange& other)
    {
        if (m_start < other.m_start)
            m_start = other.m_start;
        if (m_end > other.m_end)
            m_end = other.m_end;
        return true;
    }

    /// The control's convention: its end lies after the last character.
    wxRichTextRange FromInternal() const { return wxRichTextRange(m_start, m_end + 1); }
    wxRichTextRange ToInternal() const { return wxRichTextRange(m_start, m_end - 1); }

private:
    long m_start = 0;
    long m_end = 0;
};

/// The whole text.
inline const wxRichTextRange RT_RANGE_ALL(-2, -2);
/// No range at all.
inline const wxRichTextRange RT_RANGE_NONE(-1, -1);

} // namespace vellomy
