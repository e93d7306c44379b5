// The rich-text XML handler's reader: the document is parsed first, and the buffer is changed
// only when it parsed and its root is `richtext`.
#include "richtext/RichTextCharset.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <climits>
#include <memory>

namespace vellomy
{

namespace
{

using Char = wxUniChar::value_type;

// Point sizes outside this range are not read: they would only make fonts that cannot be
// drawn.
constexpr int MaxFontSize = 1000;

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

// An attribute that is present and not empty.
bool ReadAttribute(const wxXmlNode* node, const char* name, wxString& value)
{
    return node->GetAttribute(wxString::FromAscii(name), &value) && !value.empty();
}

bool ReadColour(const wxXmlNode* node, const char* name, wxColour& colour)
{
    wxString value;
    if (!ReadAttribute(node, name, value))
        return false;
    if (value[0] == '#')
        colour = wxRichTextXMLHandler::HexStringToColour(value);
    else
        colour.Set(value); // a colour-database name or rgb(r, g, b)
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
    wxString value;

    long fontFlags = 0;
    wxString face;
    int style = RichTextFont::NormalCode;
    int size = 12;
    int weight = RichTextFont::NormalCode;
    bool underlined = false;
    if (ReadAttribute(node, "fontface", value))
    {
        face = value;
        fontFlags |= RT_ATTR_FONT_FACE;
    }
    if (ReadAttribute(node, "fontstyle", value))
    {
        style = ToNumber(value);
        fontFlags |= RT_ATTR_FONT_ITALIC;
    }
    if (ReadAttribute(node, "fontsize", value))
    {
        const int points = ToNumber(value);
        if (points >= 1 && points <= MaxFontSize)
        {
            size = points;
            fontFlags |= RT_ATTR_FONT_SIZE;
        }
    }
    if (ReadAttribute(node, "fontweight", value))
    {
        weight = ToNumber(value);
        fontFlags |= RT_ATTR_FONT_WEIGHT;
    }
    if (ReadAttribute(node, "fontunderlined", value))
    {
        underlined = ToNumber(value) != 0;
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
    if (ReadColour(node, "textcolor", colour))
        attr.SetTextColour(colour);
    // The format's writers name the background colour "bgcolor"; "backgroundcolor" is read too.
    if (ReadColour(node, "backgroundcolor", colour) || ReadColour(node, "bgcolor", colour))
        attr.SetBackgroundColour(colour);

    if (ReadAttribute(node, "characterstyle", value))
        attr.SetCharacterStyleName(value);
    if (ReadAttribute(node, "texteffects", value))
        attr.SetTextEffects(ToNumber(value));
    if (ReadAttribute(node, "texteffectflags", value))
    {
        const long flags = attr.GetFlags();
        attr.SetTextEffectFlags(ToNumber(value));
        attr.SetFlags(flags); // the effect flags carry no flag of their own
    }
    if (ReadAttribute(node, "url", value))
        attr.SetURL(value);

    if (!isPara)
        return;

    if (ReadAttribute(node, "alignment", value))
    {
        const int alignment = ToNumber(value);
        if (alignment >= wxTEXT_ALIGNMENT_DEFAULT && alignment <= wxTEXT_ALIGNMENT_JUSTIFIED)
            attr.SetAlignment(static_cast<wxTextAttrAlignment>(alignment));
    }
    wxString subIndent;
    const bool hasLeft = ReadAttribute(node, "leftindent", value);
    const bool hasSub = ReadAttribute(node, "leftsubindent", subIndent);
    if (hasLeft || hasSub)
        attr.SetLeftIndent(hasLeft ? ToNumber(value) : 0, hasSub ? ToNumber(subIndent) : 0);
    if (ReadAttribute(node, "rightindent", value))
        attr.SetRightIndent(ToNumber(value));
    if (ReadAttribute(node, "parspacingbefore", value))
        attr.SetParagraphSpacingBefore(ToNumber(value));
    if (ReadAttribute(node, "parspacingafter", value))
        attr.SetParagraphSpacingAfter(ToNumber(value));
    if (ReadAttribute(node, "linespacing", value))
        attr.SetLineSpacing(ToNumber(value));
    if (ReadAttribute(node, "bulletstyle", value))
        attr.SetBulletStyle(ToNumber(value));
    if (ReadAttribute(node, "bulletnumber", value))
        attr.SetBulletNumber(ToNumber(value));
    if (ReadAttribute(node, "bulletsymbol", value))
    {
        // A signed byte (Windows-1252), or the number of a character beyond those.
        const int number = ToNumber(value);
        const Char ch = (number >= -128 && number <= 255)
                            ? RichTextCharset::FromWindows1252(static_cast<unsigned char>(number))
                            : static_cast<Char>(number);
        attr.SetBulletText(wxString(wxUniChar(ch)));
    }
    if (ReadAttribute(node, "bullettext", value))
        attr.SetBulletText(value);
    if (ReadAttribute(node, "bulletfont", value))
        attr.SetBulletFont(value);
    if (ReadAttribute(node, "bulletname", value))
        attr.SetBulletName(value);
    if (ReadAttribute(node, "parstyle", value))
        attr.SetParagraphStyleName(value);
    if (ReadAttribute(node, "liststyle", value))
        attr.SetListStyleName(value);
    if (ReadAttribute(node, "tabs", value))
    {
        wxArrayInt tabs;
        for (const wxString& item : wxSplit(value, ',', '\0'))
            tabs.Add(ToNumber(item));
        attr.SetTabs(tabs);
    }
    if (ReadAttribute(node, "pagebreak", value))
        attr.SetPageBreak(ToNumber(value) != 0);
    if (ReadAttribute(node, "outlinelevel", value))
        attr.SetOutlineLevel(ToNumber(value));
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
            const int type = ReadAttribute(child, "imagetype", value)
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
