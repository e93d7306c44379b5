#pragma once

#include <wx/font.h>
#include <wx/string.h>

namespace vellomy
{

/// A font as the rich text model keeps it: point size, family, style, weight, underline and face,
/// with weights and styles in the stored codes (weight 90 normal, 91 light, 92 bold; style 90
/// normal, 93 italic, 94 slant; family 70 default). A toolkit font is built from it, or read into
/// it, only where text is measured or drawn.
class RichTextFont
{
public:
    static constexpr int NormalCode = 90;
    static constexpr int LightCode = 91;
    static constexpr int BoldCode = 92;
    static constexpr int ItalicCode = 93;
    static constexpr int SlantCode = 94;
    static constexpr int DefaultFamilyCode = 70;
    /// The smallest and largest point size text may have, typed or read: below one point
    /// nothing can be drawn, and no letter needs to be taller than a page.
    static constexpr int MinPointSize = 1;
    static constexpr int MaxPointSize = 720;

    /// A font that is not valid.
    RichTextFont() = default;
    RichTextFont(int pointSize, int family, int style, int weight, bool underlined = false,
                 const wxString& faceName = wxString(),
                 wxFontEncoding encoding = wxFONTENCODING_DEFAULT);

    bool IsOk() const { return m_ok; }
    int GetPointSize() const { return m_pointSize; }
    int GetFamily() const { return m_family; }
    int GetStyle() const { return m_style; }
    int GetWeight() const { return m_weight; }
    bool GetUnderlined() const { return m_underlined; }
    const wxString& GetFaceName() const { return m_faceName; }
    wxFontEncoding GetEncoding() const { return m_encoding; }

    // Each setter makes a valid font of the changed description.
    void SetPointSize(int pointSize);
    void SetFamily(int family);
    void SetStyle(int style);
    void SetWeight(int weight);
    void SetUnderlined(bool underlined);
    void SetFaceName(const wxString& faceName);

    /// Two invalid fonts are equal; a valid one equals only the same description.
    bool operator==(const RichTextFont& other) const;
    bool operator!=(const RichTextFont& other) const { return !(*this == other); }

    /// The toolkit font of this description (the toolkit's null font when not valid).
    ::wxFont ToWxFont() const;
    /// The description of a toolkit font (not valid for a null font).
    static RichTextFont FromWxFont(const ::wxFont& font);
    /// The toolkit's normal font.
    static RichTextFont Normal();

    static int WeightFromWx(int numericWeight);
    static wxFontWeight WeightToWx(int weightCode);
    static int StyleFromWx(wxFontStyle style);
    static wxFontStyle StyleToWx(int styleCode);
    static wxFontFamily FamilyToWx(int familyCode);

private:
    bool m_ok = false;
    int m_pointSize = 0;
    int m_family = DefaultFamilyCode;
    int m_style = NormalCode;
    int m_weight = NormalCode;
    bool m_underlined = false;
    wxString m_faceName;
    wxFontEncoding m_encoding = wxFONTENCODING_DEFAULT;
};

} // namespace vellomy
