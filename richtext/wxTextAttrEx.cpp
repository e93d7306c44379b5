#include "richtext/wxTextAttrEx.h"

#include "richtext/RichTextFontParts.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

namespace vellomy
{

namespace
{

// The attributes that the toolkit's attribute set shares with ours.
constexpr long ToolkitPartFlags = RT_ATTR_TEXT_COLOUR | RT_ATTR_BACKGROUND_COLOUR | RT_ATTR_FONT |
                                  RT_ATTR_ALIGNMENT | RT_ATTR_LEFT_INDENT | RT_ATTR_RIGHT_INDENT |
                                  RT_ATTR_TABS;

// Gives the result the source's value when the source has the attribute.
template <class Has, class Get, class Set>
void TakeIfSet(wxTextAttrEx& result, const wxTextAttrEx& source, Has has, Get get, Set set)
{
    if ((source.*has)())
        (result.*set)((source.*get)());
}

// Gives the result the first set's value, else the default set's, when either has it.
template <class Has, class Get, class Set>
void TakeFromEither(wxTextAttrEx& result, const wxTextAttrEx& first,
                    const wxTextAttrEx& defaultAttr, Has has, Get get, Set set)
{
    if ((first.*has)())
        (result.*set)((first.*get)());
    else
        TakeIfSet(result, defaultAttr, has, get, set);
}

} // namespace

wxTextAttrEx::wxTextAttrEx(const ::wxTextAttr& attr)
{
    *this = attr;
}

void wxTextAttrEx::Init()
{
    ResetIntegerAttributes();
}

wxTextAttrEx& wxTextAttrEx::operator=(const ::wxTextAttr& attr)
{
    m_flags = attr.GetFlags() & ToolkitPartFlags;
    m_textColour = attr.GetTextColour();
    m_backgroundColour = attr.GetBackgroundColour();
    m_font = attr.HasFont() ? RichTextFont::FromWxFont(attr.GetFont()) : RichTextFont();
    m_alignment = attr.GetAlignment();
    m_tabs = attr.GetTabs();
    m_leftIndent = attr.GetLeftIndent();
    m_leftSubIndent = attr.GetLeftSubIndent();
    m_rightIndent = attr.GetRightIndent();
    return *this;
}

bool wxTextAttrEx::operator==(const wxTextAttrEx& other) const
{
    return SharedPartEquals(other) && m_font == other.m_font;
}

wxTextAttrEx wxTextAttrEx::CombineEx(const wxTextAttrEx& attr, const wxTextAttrEx& defaultAttr,
                                     const wxWindow* window)
{
    wxTextAttrEx result;

    // Font: the whole of A's, or A's parts laid over the best base font found.
    if ((attr.m_flags & RT_ATTR_FONT) == RT_ATTR_FONT)
    {
        result.SetFont(attr.m_font);
    }
    else if (attr.HasFont())
    {
        RichTextFont font;
        if (defaultAttr.m_font.IsOk() && defaultAttr.HasFont())
            font = defaultAttr.m_font;
        else if (window)
            font = RichTextFont::FromWxFont(window->GetFont());
        if (!font.IsOk())
            font = RichTextFont::Normal();

        TakeFontParts(font, attr.m_font, attr.GetFlags());
        result.SetFont(font);
    }

    // Colours: A's, else D's, else the window's; both flags always set.
    wxColour text = attr.m_textColour.IsOk() ? attr.m_textColour : defaultAttr.m_textColour;
    if (!text.IsOk() && window)
        text = window->GetForegroundColour();
    wxColour back =
        attr.m_backgroundColour.IsOk() ? attr.m_backgroundColour : defaultAttr.m_backgroundColour;
    if (!back.IsOk() && window)
        back = window->GetBackgroundColour();
    result.m_textColour = text;
    result.m_backgroundColour = back;
    result.AddFlag(RT_ATTR_TEXT_COLOUR | RT_ATTR_BACKGROUND_COLOUR);

    using Ex = wxTextAttrEx;
    TakeFromEither(result, attr, defaultAttr, &Ex::HasAlignment, &Ex::GetAlignment,
                   &Ex::SetAlignment);
    TakeFromEither(result, attr, defaultAttr, &Ex::HasTabs, &Ex::GetTabs, &Ex::SetTabs);
    // The sub-indent is always A's, also under D's indent.
    if (attr.HasLeftIndent())
        result.SetLeftIndent(attr.m_leftIndent, attr.m_leftSubIndent);
    else if (defaultAttr.HasLeftIndent())
        result.SetLeftIndent(defaultAttr.m_leftIndent, attr.m_leftSubIndent);
    TakeFromEither(result, attr, defaultAttr, &Ex::HasRightIndent, &Ex::GetRightIndent,
                   &Ex::SetRightIndent);

    // The rest comes from A alone.
    TakeIfSet(result, attr, &Ex::HasParagraphSpacingAfter, &Ex::GetParagraphSpacingAfter,
              &Ex::SetParagraphSpacingAfter);
    TakeIfSet(result, attr, &Ex::HasParagraphSpacingBefore, &Ex::GetParagraphSpacingBefore,
              &Ex::SetParagraphSpacingBefore);
    TakeIfSet(result, attr, &Ex::HasLineSpacing, &Ex::GetLineSpacing, &Ex::SetLineSpacing);
    TakeIfSet(result, attr, &Ex::HasCharacterStyleName, &Ex::GetCharacterStyleName,
              &Ex::SetCharacterStyleName);
    TakeIfSet(result, attr, &Ex::HasParagraphStyleName, &Ex::GetParagraphStyleName,
              &Ex::SetParagraphStyleName);
    TakeIfSet(result, attr, &Ex::HasListStyleName, &Ex::GetListStyleName, &Ex::SetListStyleName);
    TakeIfSet(result, attr, &Ex::HasBulletStyle, &Ex::GetBulletStyle, &Ex::SetBulletStyle);
    TakeIfSet(result, attr, &Ex::HasBulletNumber, &Ex::GetBulletNumber, &Ex::SetBulletNumber);
    TakeIfSet(result, attr, &Ex::HasBulletName, &Ex::GetBulletName, &Ex::SetBulletName);
    if (attr.HasBulletText())
    {
        result.SetBulletText(attr.m_bulletText);
        result.SetBulletFont(attr.m_bulletFont);
    }
    TakeIfSet(result, attr, &Ex::HasURL, &Ex::GetURL, &Ex::SetURL);
    if (attr.HasTextEffects())
    {
        result.SetTextEffects(attr.m_textEffects);
        result.SetTextEffectFlags(attr.m_textEffectFlags);
    }
    TakeIfSet(result, attr, &Ex::HasOutlineLevel, &Ex::GetOutlineLevel, &Ex::SetOutlineLevel);
    return result;
}

void wxTextAttrEx::SetFont(const RichTextFont& font, long flags)
{
    m_font = font;
    AddFlag(flags & RT_ATTR_FONT);
}

template <class ChangePart> void wxTextAttrEx::ChangeFontPart(long partFlag, ChangePart changePart)
{
    RichTextFont font = ValidOrPlainFont(m_font);
    changePart(font);
    m_font = font;
    AddFlag(partFlag);
}

void wxTextAttrEx::SetFontSize(int pointSize)
{
    ChangeFontPart(RT_ATTR_FONT_SIZE, [&](RichTextFont& font) { font.SetPointSize(pointSize); });
}

void wxTextAttrEx::SetFontWeight(int weight)
{
    ChangeFontPart(RT_ATTR_FONT_WEIGHT, [&](RichTextFont& font) { font.SetWeight(weight); });
}

void wxTextAttrEx::SetFontStyle(int style)
{
    ChangeFontPart(RT_ATTR_FONT_ITALIC, [&](RichTextFont& font) { font.SetStyle(style); });
}

void wxTextAttrEx::SetFontUnderlined(bool underlined)
{
    ChangeFontPart(RT_ATTR_FONT_UNDERLINE,
                   [&](RichTextFont& font) { font.SetUnderlined(underlined); });
}

void wxTextAttrEx::SetFontFaceName(const wxString& faceName)
{
    ChangeFontPart(RT_ATTR_FONT_FACE, [&](RichTextFont& font) { font.SetFaceName(faceName); });
}

} // namespace vellomy
