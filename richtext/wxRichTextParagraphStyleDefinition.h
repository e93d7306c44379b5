#pragma once

#include "richtext/wxRichTextStyleDefinition.h"

namespace vellomy
{

/// A paragraph style, with the style that a paragraph following one of this style takes.
class wxRichTextParagraphStyleDefinition : public wxRichTextStyleDefinition
{
public:
    explicit wxRichTextParagraphStyleDefinition(const wxString& name = wxString())
        : wxRichTextStyleDefinition(name)
    {
    }

    const wxString& GetNextStyle() const { return m_nextStyle; }
    void SetNextStyle(const wxString& name) { m_nextStyle = name; }

private:
    wxString m_nextStyle;
};

} // namespace vellomy
