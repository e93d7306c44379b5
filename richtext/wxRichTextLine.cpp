/*
 * Converts a laid-out line's position and range from paragraph-relative to absolute by adding the
 * paragraph's own. A line without a parent, such as a clone, returns its relative values
 * unchanged.
 */
#include "richtext/wxRichTextLine.h"

#include "richtext/wxRichTextParagraph.h"

namespace vellomy
{

void wxRichTextLine::Init(wxRichTextParagraph* parent)
{
    m_range.SetRange(-1, -1);
    m_pos = wxPoint(0, 0);
    m_size = wxSize(0, 0);
    m_descent = 0;
    m_parent = parent;
}

wxPoint wxRichTextLine::GetAbsolutePosition() const
{
    return m_parent ? m_parent->GetPosition() + m_pos : m_pos;
}

wxRichTextLine* wxRichTextLine::Clone() const
{
    auto* line = new wxRichTextLine(nullptr);
    line->Copy(*this);
    return line;
}

wxRichTextRange wxRichTextLine::GetAbsoluteRange() const
{
    if (!m_parent)
        return m_range;
    const long start = m_parent->GetRange().GetStart();
    // Both ends are inclusive and shift alike: 5..9 in a paragraph starting at 100 gives 105..109.
    return wxRichTextRange(m_range.GetStart() + start, m_range.GetEnd() + start);
}

} // namespace vellomy
