#pragma once

#include "richtext/wxRichTextRange.h"

#include <wx/gdicmn.h>

namespace vellomy
{

class wxRichTextParagraph;

/// One laid-out line of a paragraph: its range and position relative to the paragraph.
class wxRichTextLine
{
public:
    explicit wxRichTextLine(wxRichTextParagraph* parent = nullptr) { Init(parent); }
    virtual ~wxRichTextLine() = default;

    wxRichTextLine(const wxRichTextLine&) = delete;
    wxRichTextLine& operator=(const wxRichTextLine&) = delete;

    void Init(wxRichTextParagraph* parent);
    /// Takes the range only.
    void Copy(const wxRichTextLine& other) { m_range = other.m_range; }

    virtual wxSize GetSize() const { return m_size; }
    virtual void SetSize(const wxSize& size) { m_size = size; }
    virtual wxPoint GetPosition() const { return m_pos; }
    virtual void SetPosition(const wxPoint& pos) { m_pos = pos; }
    /// The paragraph's position plus the line's.
    virtual wxPoint GetAbsolutePosition() const;
    virtual wxRect GetRect() const { return wxRect(GetAbsolutePosition(), GetSize()); }
    /// A line with this range only, without paragraph.
    virtual wxRichTextLine* Clone() const;

    const wxRichTextRange& GetRange() const { return m_range; }
    void SetRange(const wxRichTextRange& range) { m_range = range; }
    void SetRange(long start, long end) { m_range.SetRange(start, end); }
    /// The range in buffer positions (shifted by the paragraph's start).
    wxRichTextRange GetAbsoluteRange() const;
    int GetDescent() const { return m_descent; }
    void SetDescent(int descent) { m_descent = descent; }
    const wxRichTextParagraph* GetParent() const { return m_parent; }

private:
    wxRichTextRange m_range;
    wxPoint m_pos;
    wxSize m_size;
    int m_descent = 0;
    wxRichTextParagraph* m_parent = nullptr;
};

} // namespace vellomy
