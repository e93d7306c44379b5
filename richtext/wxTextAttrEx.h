#pragma once

#include "richtext/RichTextAttrBase.h"
#include "richtext/RichTextFont.h"

#include <wx/textctrl.h>

namespace vellomy
{

/// The attribute set every object of the buffer carries: colours, a font, alignment, tabs and
/// indents, then spacing, bullets, style names, URL, text effects and outline level. A flag word
/// says which attributes the set specifies; setters add their flag.
class wxTextAttrEx : public RichTextAttrBase
{
public:
    wxTextAttrEx() = default;
    /// The toolkit's attributes (colours, font, alignment, tabs, indents); the rest stays empty.
    explicit wxTextAttrEx(const ::wxTextAttr& attr);

    /// Sets the eight integer attributes of the extension to 0; strings and the toolkit part stay.
    void Init();
    void Copy(const wxTextAttrEx& other) { *this = other; }
    /// Takes the toolkit part (flags, colours, font, alignment, tabs, indents) only.
    wxTextAttrEx& operator=(const ::wxTextAttr& attr);

    /// Every field equal, flags included, set or not.
    bool operator==(const wxTextAttrEx& other) const;
    bool operator!=(const wxTextAttrEx& other) const { return !(*this == other); }

    /// Set when specified, and also whenever the value is not the default.
    bool HasAlignment() const
    {
        return m_alignment != wxTEXT_ALIGNMENT_DEFAULT || HasFlag(RT_ATTR_ALIGNMENT);
    }

    const RichTextFont& GetFont() const { return m_font; }
    /// Takes the whole font and the given font flags.
    void SetFont(const RichTextFont& font, long flags = RT_ATTR_FONT);

    // Font parts: each rebuilds the font with one property changed and adds that part's flag.
    void SetFontSize(int pointSize);
    void SetFontWeight(int weight);
    void SetFontStyle(int style);
    void SetFontUnderlined(bool underlined);
    void SetFontFaceName(const wxString& faceName);

private:
    /// Rebuilds the font (the plain 12-point one when there is none) with one part changed and
    /// adds that part's flag.
    template <class ChangePart> void ChangeFontPart(long partFlag, ChangePart changePart);

    RichTextFont m_font;
};

} // namespace vellomy
