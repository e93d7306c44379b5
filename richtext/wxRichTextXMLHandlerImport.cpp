// The rich-text XML handler's reader: the document is read in one pass (RichTextXmlReader),
// and the buffer is changed only when all of it was read.
#include "richtext/RichTextCharset.h"
#include "richtext/RichTextStyleValues.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/stream.h>

#include <optional>

namespace vellomy
{

namespace
{

using Char = wxUniChar::value_type;

// Point sizes outside this range are not read: they would only make fonts that cannot be
// drawn.
constexpr int MaxFontSize = 1000;
// Nor are paragraph lengths (tenths of a millimetre) beyond a page's width, nor line spacing
// (tenths of a line) beyond ten lines: layout multiplies and adds them up in pixels.
constexpr int MaxParagraphLength = 2000;
constexpr int MaxLineSpacing = 100;

using V = RichTextStyleValues;

bool ReadColour(const wxString* value, wxColour& colour)
{
    if (!value)
        return false;
    if ((*value)[0] == '#')
        colour = wxRichTextXMLHandler::HexStringToColour(*value);
    else
        colour.Set(*value); // a colour-database name or rgb(r, g, b)
    return colour.IsOk();
}

int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return 0;
}

} // namespace

wxColour wxRichTextXMLHandler::HexStringToColour(const wxString& hex)
{
    auto part = [&](size_t at)
    {
        const int high = at < hex.length() ? HexDigit(hex[at]) : 0;
        const int low = at + 1 < hex.length() ? HexDigit(hex[at + 1]) : 0;
        return static_cast<unsigned char>(high * 16 + low);
    };
    return wxColour(part(1), part(3), part(5), 255);
}

void wxRichTextXMLHandler::GetStyle(wxTextAttrEx& attr, const RichTextStyleValues& values,
                                    bool isPara)
{
    long fontFlags = 0;
    wxString face;
    int style = RichTextFont::NormalCode;
    int size = 12;
    int weight = RichTextFont::NormalCode;
    bool underlined = false;
    if (values[V::FontFace])
    {
        face = *values[V::FontFace];
        fontFlags |= RT_ATTR_FONT_FACE;
    }
    if (values[V::FontStyle])
    {
        style = values.Number(V::FontStyle);
        fontFlags |= RT_ATTR_FONT_ITALIC;
    }
    if (values[V::FontSize])
    {
        const int points = values.Number(V::FontSize);
        if (points >= 1 && points <= MaxFontSize)
        {
            size = points;
            fontFlags |= RT_ATTR_FONT_SIZE;
        }
    }
    if (values[V::FontWeight])
    {
        weight = values.Number(V::FontWeight);
        fontFlags |= RT_ATTR_FONT_WEIGHT;
    }
    if (values[V::FontUnderlined])
    {
        underlined = values.Number(V::FontUnderlined) != 0;
        fontFlags |= RT_ATTR_FONT_UNDERLINE;
    }
    // The flag word starts again from the font attributes present.
    attr.SetFlags(fontFlags);
    if (fontFlags != 0)
    {
        attr.SetFont(
            RichTextFont(size, RichTextFont::DefaultFamilyCode, style, weight, underlined, face),
            fontFlags);
        attr.SetFlags(fontFlags);
    }

    wxColour colour;
    if (ReadColour(values[V::TextColor], colour))
        attr.SetTextColour(colour);
    // The format's writers name the background colour "bgcolor"; "backgroundcolor" is read too.
    if (ReadColour(values[V::BackgroundColor], colour) || ReadColour(values[V::BgColor], colour))
        attr.SetBackgroundColour(colour);

    if (values[V::CharacterStyle])
        attr.SetCharacterStyleName(*values[V::CharacterStyle]);
    if (values[V::TextEffects])
        attr.SetTextEffects(values.Number(V::TextEffects));
    if (values[V::TextEffectFlags])
    {
        const long flags = attr.GetFlags();
        attr.SetTextEffectFlags(values.Number(V::TextEffectFlags));
        attr.SetFlags(flags); // the effect flags carry no flag of their own
    }
    if (values[V::Url])
        attr.SetURL(*values[V::Url]);

    if (!isPara)
        return;

    if (values[V::Alignment])
    {
        const int alignment = values.Number(V::Alignment);
        if (alignment >= wxTEXT_ALIGNMENT_DEFAULT && alignment <= wxTEXT_ALIGNMENT_JUSTIFIED)
            attr.SetAlignment(static_cast<wxTextAttrAlignment>(alignment));
    }
    const auto indent = [&values](V::Attribute id)
    { return values.Within(id, -MaxParagraphLength, MaxParagraphLength); };
    const auto spacing = [&values](V::Attribute id)
    { return values.Within(id, 0, MaxParagraphLength); };
    const std::optional<int> leftIndent = indent(V::LeftIndent);
    const std::optional<int> leftSubIndent = indent(V::LeftSubIndent);
    if (leftIndent || leftSubIndent)
        attr.SetLeftIndent(leftIndent.value_or(0), leftSubIndent.value_or(0));
    if (const std::optional<int> rightIndent = indent(V::RightIndent))
        attr.SetRightIndent(*rightIndent);
    if (const std::optional<int> before = spacing(V::ParSpacingBefore))
        attr.SetParagraphSpacingBefore(*before);
    if (const std::optional<int> after = spacing(V::ParSpacingAfter))
        attr.SetParagraphSpacingAfter(*after);
    if (const std::optional<int> lines = values.Within(V::LineSpacing, 0, MaxLineSpacing))
        attr.SetLineSpacing(*lines);
    if (values[V::BulletStyle])
        attr.SetBulletStyle(values.Number(V::BulletStyle));
    if (values[V::BulletNumber])
        attr.SetBulletNumber(values.Number(V::BulletNumber));
    if (values[V::BulletSymbol])
    {
        // A signed byte (Windows-1252), or the number of a character beyond those.
        const int number = values.Number(V::BulletSymbol);
        const Char ch = (number >= -128 && number <= 255)
                            ? RichTextCharset::FromWindows1252(static_cast<unsigned char>(number))
                            : static_cast<Char>(number);
        attr.SetBulletText(wxString(wxUniChar(ch)));
    }
    if (values[V::BulletText])
        attr.SetBulletText(*values[V::BulletText]);
    if (values[V::BulletFont])
        attr.SetBulletFont(*values[V::BulletFont]);
    if (values[V::BulletName])
        attr.SetBulletName(*values[V::BulletName]);
    if (values[V::ParStyle])
        attr.SetParagraphStyleName(*values[V::ParStyle]);
    if (values[V::ListStyle])
        attr.SetListStyleName(*values[V::ListStyle]);
    if (values[V::Tabs])
    {
        wxArrayInt tabs;
        for (const wxString& item : wxSplit(*values[V::Tabs], ',', '\0'))
            tabs.Add(V::ToNumber(item));
        attr.SetTabs(tabs);
    }
    if (values[V::PageBreak])
        attr.SetPageBreak(values.Number(V::PageBreak) != 0);
    if (values[V::OutlineLevel])
        attr.SetOutlineLevel(values.Number(V::OutlineLevel));
}

bool wxRichTextXMLHandler::LoadFromBytes(wxRichTextBuffer& buffer, const std::string& bytes)
{
    RichTextXmlReader reader(buffer.GetReadAllowance());
    if (!reader.Read(bytes))
        return false;
    reader.MoveInto(buffer);
    return true;
}

bool wxRichTextXMLHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!buffer || !stream.IsOk())
        return false;
    return LoadFromBytes(*buffer, ReadAll(stream));
}

} // namespace vellomy
