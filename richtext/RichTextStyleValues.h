#pragma once
// The style attributes of one rich-text XML element, found by name once for every reader step.
#include <wx/string.h>

#include <array>
#include <optional>

namespace vellomy
{

/// An element's style attributes, each found once; an absent and an empty value alike are
/// absent.
class RichTextStyleValues
{
public:
    /// The style attributes that the XML reader knows.
    enum Attribute
    {
        FontFace,
        FontStyle,
        FontSize,
        FontWeight,
        FontUnderlined,
        TextColor,
        BackgroundColor,
        BgColor,
        CharacterStyle,
        TextEffects,
        TextEffectFlags,
        Url,
        Alignment,
        LeftIndent,
        LeftSubIndent,
        RightIndent,
        ParSpacingBefore,
        ParSpacingAfter,
        LineSpacing,
        BulletStyle,
        BulletNumber,
        BulletSymbol,
        BulletText,
        BulletFont,
        BulletName,
        ParStyle,
        ListStyle,
        Tabs,
        PageBreak,
        OutlineLevel,
        StyleAttributeCount
    };

    /// From the parser's list: name, value, name, value, ..., a null (UTF-8).
    explicit RichTextStyleValues(const char* const* attributes);

    /// The value, or null when absent.
    const wxString* operator[](Attribute id) const
    {
        return m_present[static_cast<size_t>(id)] ? &m_values[static_cast<size_t>(id)] : nullptr;
    }
    /// The value as a number (see ToNumber); the attribute must be present.
    int Number(Attribute id) const { return ToNumber(m_values[static_cast<size_t>(id)]); }
    /// The number when the attribute is there and within [low, high].
    std::optional<int> Within(Attribute id, int low, int high) const;

    /// The attribute's name in the XML.
    static const char* Name(Attribute id);

    /// A number as the C library's atoi reads it (blanks, a sign, digits, anything after them
    /// ignored); 0 when there is none or when it does not fit in 32 bits.
    static int ToNumber(const wxString& text);

private:
    std::array<wxString, StyleAttributeCount> m_values;
    std::array<bool, StyleAttributeCount> m_present{};
};

} // namespace vellomy
