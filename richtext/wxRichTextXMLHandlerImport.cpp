// The rich-text XML handler's reader: the document is parsed first, and the buffer is changed
// only when it parsed and its root is `richtext`.
#include "richtext/RichTextCharset.h"
#include "richtext/RichTextXmlNesting.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <array>
#include <climits>
#include <cwchar>
#include <memory>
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

// A number as the C library's atoi reads it (blanks, a sign, digits, anything after them
// ignored); 0 when there is none or when it does not fit in 32 bits.
int ToNumber(const wxString& text)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i].GetValue() - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    return (value < INT_MIN || value > INT_MAX) ? 0 : static_cast<int>(value);
}

// The style attributes that the reader knows.
enum StyleAttribute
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

const wchar_t* const StyleAttributeNames[StyleAttributeCount] = {
    L"fontface",         L"fontstyle",       L"fontsize",        L"fontweight",
    L"fontunderlined",   L"textcolor",       L"backgroundcolor", L"bgcolor",
    L"characterstyle",   L"texteffects",     L"texteffectflags", L"url",
    L"alignment",        L"leftindent",      L"leftsubindent",   L"rightindent",
    L"parspacingbefore", L"parspacingafter", L"linespacing",     L"bulletstyle",
    L"bulletnumber",     L"bulletsymbol",    L"bullettext",      L"bulletfont",
    L"bulletname",       L"parstyle",        L"liststyle",       L"tabs",
    L"pagebreak",        L"outlinelevel",
};

// The element's style attributes, each found once; an absent and an empty value alike are
// null.
class StyleValues
{
public:
    explicit StyleValues(const wxXmlNode* node)
    {
        for (const wxXmlAttribute* attribute = node->GetAttributes(); attribute;
             attribute = attribute->GetNext())
        {
            if (attribute->GetValue().empty())
                continue;
            const wchar_t* name = attribute->GetName().wc_str();
            for (int i = 0; i < StyleAttributeCount; ++i)
                if (std::wcscmp(name, StyleAttributeNames[i]) == 0)
                {
                    m_values[static_cast<size_t>(i)] = &attribute->GetValue();
                    break;
                }
        }
    }

    const wxString* operator[](StyleAttribute id) const
    {
        return m_values[static_cast<size_t>(id)];
    }
    int Number(StyleAttribute id) const { return ToNumber(*m_values[static_cast<size_t>(id)]); }
    /// The number when the attribute is there and within [low, high].
    std::optional<int> Within(StyleAttribute id, int low, int high) const
    {
        if (!m_values[static_cast<size_t>(id)])
            return std::nullopt;
        const int number = Number(id);
        if (number < low || number > high)
            return std::nullopt;
        return number;
    }

private:
    std::array<const wxString*, StyleAttributeCount> m_values{};
};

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

// The text and CDATA pieces of an element, each passed through the given step.
template <typename Step> wxString JoinPieces(const wxXmlNode* node, Step step)
{
    wxString text;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += step(child->GetContent());
    return text;
}

// The quote removal of text elements: one line feed at the end, then one double quote at
// either end.
wxString Unquote(wxString piece)
{
    if (!piece.empty() && piece.Last() == '\n')
        piece.RemoveLast();
    if (!piece.empty() && piece[0] == '"')
        piece.erase(0, 1);
    if (!piece.empty() && piece.Last() == '"')
        piece.RemoveLast();
    return piece;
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

void wxRichTextXMLHandler::GetStyle(wxTextAttrEx& attr, const wxXmlNode* node, bool isPara)
{
    const StyleValues values(node);

    long fontFlags = 0;
    wxString face;
    int style = RichTextFont::NormalCode;
    int size = 12;
    int weight = RichTextFont::NormalCode;
    bool underlined = false;
    if (values[FontFace])
    {
        face = *values[FontFace];
        fontFlags |= RT_ATTR_FONT_FACE;
    }
    if (values[FontStyle])
    {
        style = values.Number(FontStyle);
        fontFlags |= RT_ATTR_FONT_ITALIC;
    }
    if (values[FontSize])
    {
        const int points = values.Number(FontSize);
        if (points >= 1 && points <= MaxFontSize)
        {
            size = points;
            fontFlags |= RT_ATTR_FONT_SIZE;
        }
    }
    if (values[FontWeight])
    {
        weight = values.Number(FontWeight);
        fontFlags |= RT_ATTR_FONT_WEIGHT;
    }
    if (values[FontUnderlined])
    {
        underlined = values.Number(FontUnderlined) != 0;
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
    if (ReadColour(values[TextColor], colour))
        attr.SetTextColour(colour);
    // The format's writers name the background colour "bgcolor"; "backgroundcolor" is read too.
    if (ReadColour(values[BackgroundColor], colour) || ReadColour(values[BgColor], colour))
        attr.SetBackgroundColour(colour);

    if (values[CharacterStyle])
        attr.SetCharacterStyleName(*values[CharacterStyle]);
    if (values[TextEffects])
        attr.SetTextEffects(values.Number(TextEffects));
    if (values[TextEffectFlags])
    {
        const long flags = attr.GetFlags();
        attr.SetTextEffectFlags(values.Number(TextEffectFlags));
        attr.SetFlags(flags); // the effect flags carry no flag of their own
    }
    if (values[Url])
        attr.SetURL(*values[Url]);

    if (!isPara)
        return;

    if (values[Alignment])
    {
        const int alignment = values.Number(Alignment);
        if (alignment >= wxTEXT_ALIGNMENT_DEFAULT && alignment <= wxTEXT_ALIGNMENT_JUSTIFIED)
            attr.SetAlignment(static_cast<wxTextAttrAlignment>(alignment));
    }
    const auto indent = [&values](StyleAttribute id)
    { return values.Within(id, -MaxParagraphLength, MaxParagraphLength); };
    const auto spacing = [&values](StyleAttribute id)
    { return values.Within(id, 0, MaxParagraphLength); };
    const std::optional<int> leftIndent = indent(LeftIndent);
    const std::optional<int> leftSubIndent = indent(LeftSubIndent);
    if (leftIndent || leftSubIndent)
        attr.SetLeftIndent(leftIndent.value_or(0), leftSubIndent.value_or(0));
    if (const std::optional<int> rightIndent = indent(RightIndent))
        attr.SetRightIndent(*rightIndent);
    if (const std::optional<int> before = spacing(ParSpacingBefore))
        attr.SetParagraphSpacingBefore(*before);
    if (const std::optional<int> after = spacing(ParSpacingAfter))
        attr.SetParagraphSpacingAfter(*after);
    if (const std::optional<int> lines = values.Within(LineSpacing, 0, MaxLineSpacing))
        attr.SetLineSpacing(*lines);
    if (values[BulletStyle])
        attr.SetBulletStyle(values.Number(BulletStyle));
    if (values[BulletNumber])
        attr.SetBulletNumber(values.Number(BulletNumber));
    if (values[BulletSymbol])
    {
        // A signed byte (Windows-1252), or the number of a character beyond those.
        const int number = values.Number(BulletSymbol);
        const Char ch = (number >= -128 && number <= 255)
                            ? RichTextCharset::FromWindows1252(static_cast<unsigned char>(number))
                            : static_cast<Char>(number);
        attr.SetBulletText(wxString(wxUniChar(ch)));
    }
    if (values[BulletText])
        attr.SetBulletText(*values[BulletText]);
    if (values[BulletFont])
        attr.SetBulletFont(*values[BulletFont]);
    if (values[BulletName])
        attr.SetBulletName(*values[BulletName]);
    if (values[ParStyle])
        attr.SetParagraphStyleName(*values[ParStyle]);
    if (values[ListStyle])
        attr.SetListStyleName(*values[ListStyle]);
    if (values[Tabs])
    {
        wxArrayInt tabs;
        for (const wxString& item : wxSplit(*values[Tabs], ',', '\0'))
            tabs.Add(ToNumber(item));
        attr.SetTabs(tabs);
    }
    if (values[PageBreak])
        attr.SetPageBreak(values.Number(PageBreak) != 0);
    if (values[OutlineLevel])
        attr.SetOutlineLevel(values.Number(OutlineLevel));
}

void wxRichTextXMLHandler::ImportParagraph(wxRichTextBuffer& buffer, const wxXmlNode* node)
{
    auto* para = new wxRichTextParagraph(&buffer, nullptr);
    buffer.AppendChild(para);
    GetStyle(para->GetAttributes(), node, true);

    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (name == wxT("text"))
        {
            auto* run = new wxRichTextPlainText(JoinPieces(child, Unquote), para);
            GetStyle(run->GetAttributes(), child, false);
            para->AppendChild(run);
        }
        else if (name == wxT("symbol"))
        {
            const int number = ToNumber(JoinPieces(child, [](const wxString& p) { return p; }));
            const Char ch = RichTextCharset::FromWindows1252(static_cast<unsigned char>(number));
            auto* run = new wxRichTextPlainText(wxString(wxUniChar(ch)), para);
            GetStyle(run->GetAttributes(), child, false);
            para->AppendChild(run);
        }
        else if (name == wxT("image"))
        {
            wxString value;
            const int type = child->GetAttribute(wxT("imagetype"), &value) && !value.empty()
                                 ? ToNumber(value)
                                 : wxRichTextImageBlock::TypePng;
            wxString data;
            for (const wxXmlNode* part = child->GetChildren(); part; part = part->GetNext())
                if (part->GetType() == wxXML_ELEMENT_NODE && part->GetName() == wxT("data"))
                {
                    const wxString content = part->GetNodeContent();
                    if (!content.empty())
                        data = content;
                }
            if (data.empty())
                continue;
            const std::string hex = data.ToStdString(wxConvISO8859_1);
            auto image = std::make_unique<wxRichTextImage>(para);
            // A picture larger than any that can be shown is left out.
            if (image->GetImageBlock().ReadHex(hex.data(), hex.size(), type))
                para->AppendChild(image.release());
        }
    }
}

void wxRichTextXMLHandler::ImportXML(wxRichTextBuffer& buffer, const wxXmlNode* node)
{
    const wxString& name = node->GetName();
    if (name == wxT("paragraph"))
    {
        ImportParagraph(buffer, node);
        return;
    }
    if (name == wxT("stylesheet"))
        return;
    if (name == wxT("paragraphlayout"))
    {
        wxString partial;
        if (node->GetAttribute(wxT("partialparagraph"), &partial) && partial == wxT("true"))
            buffer.SetPartialParagraph(true);
    }
    // Any other element stands for its children.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE)
            ImportXML(buffer, child);
}

bool wxRichTextXMLHandler::LoadFromBytes(wxRichTextBuffer& buffer, const std::string& bytes)
{
    // Nesting is checked before the toolkit builds its tree: building, freeing and importing
    // a tree recurse once per level.
    if (!RichTextXmlNesting::IsWithin(bytes))
        return false;
    wxLogNull quiet; // the caller reports a document that does not parse
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument document;
    if (!document.Load(in, wxT("UTF-8"), wxXMLDOC_NONE) || !document.GetRoot() ||
        document.GetRoot()->GetName() != wxT("richtext"))
        return false;

    buffer.ResetAndClearCommands();
    buffer.Clear();
    buffer.SetPartialParagraph(false);
    for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child;
         child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() != wxT("richtext-version"))
            ImportXML(buffer, child);
    // A buffer is never left without a paragraph to type into.
    if (buffer.GetChildCount() == 0)
        buffer.AppendChild(new wxRichTextParagraph(&buffer, nullptr));
    buffer.UpdateRanges();
    return true;
}

bool wxRichTextXMLHandler::DoLoadFile(wxRichTextBuffer* buffer, wxInputStream& stream)
{
    if (!buffer || !stream.IsOk())
        return false;
    return LoadFromBytes(*buffer, ReadAll(stream));
}

} // namespace vellomy
