#pragma once

#include "richtext/wxRichTextAttr.h"

#include <wx/string.h>

namespace vellomy
{

class wxRichTextStyleSheet;

/// A named style of a style sheet, possibly based on another named style. Text boxes never
/// set a style sheet; these classes carry what the buffer's style operations look up.
class wxRichTextStyleDefinition
{
public:
    explicit wxRichTextStyleDefinition(const wxString& name = wxString()) : m_name(name) {}
    virtual ~wxRichTextStyleDefinition() = default;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetBaseStyle() const { return m_baseStyle; }
    void SetBaseStyle(const wxString& name) { m_baseStyle = name; }
    const wxRichTextAttr& GetStyle() const { return m_style; }
    wxRichTextAttr& GetStyle() { return m_style; }
    void SetStyle(const wxRichTextAttr& style) { m_style = style; }

    /// This style laid over its base styles (found by name in the sheet, nearest base last).
    virtual wxRichTextAttr GetStyleMergedWithBase(const wxRichTextStyleSheet* sheet) const;

private:
    wxString m_name;
    wxString m_baseStyle;
    wxRichTextAttr m_style;
};

} // namespace vellomy
