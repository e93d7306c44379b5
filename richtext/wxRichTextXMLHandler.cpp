// The rich-text XML handler: its set-up and the writer. The reader is in
// wxRichTextXMLHandlerImport.cpp.
#include "richtext/wxRichTextXMLHandler.h"

#include "richtext/RichTextCharset.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <vector>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextXMLHandler, wxRichTextFileHandler);

namespace
{

using Char = wxUniChar::value_type;

// Marks a character of a run that the writer puts in a symbol element.
constexpr int NotSymbol = 1000;

const char HexDigits[] = "0123456789ABCDEF";

// The most characters of a run written in one text element: what a reader takes in one, less
// the two quotes that may enclose them.
constexpr size_t MaxElementText = RichTextXmlReader::MaxRunLength - 2;

void Indent(std::string& out, int level)
{
    out += '\n';
    out.append(static_cast<size_t>(2 * level), ' ');
}

bool IsXmlChar(Char ch)
{
    return (ch >= 0x20 && ch < 0xD800) || ch == 0x09 || ch == 0x0A || ch == 0x0D ||
           (ch >= 0xE000 && ch <= 0xFFFD) || (ch >= 0x10000 && ch <= 0x10FFFF);
}

void AppendCharReference(std::string& out, Char ch)
{
    // A character XML cannot hold at all would make the whole document unreadable.
    out += "&#";
    out += std::to_string(IsXmlChar(ch) ? ch : 0xFFFD);
    out += ';';
}

// The symbol value of a character, or NotSymbol: the control characters other than tab and
// line feed (a carriage return would reach a reader as a line feed), and every character with
// a Windows-1252 byte from 128 on, written as that byte read as a signed number.
int SymbolValue(Char ch)
{
    if (ch < 32)
        return (ch == '\t' || ch == '\n') ? NotSymbol : static_cast<int>(ch);
    if (ch < 128)
        return NotSymbol;
    const int byte = RichTextCharset::ToWindows1252(ch);
    return byte >= 0 ? byte - 256 : NotSymbol;
}

// Characters that a reader would lose at the start or the end of a text element: its quote
// removal takes a double quote at either end and a line feed at the end, and the XML parser
// drops a leading piece of only tabs and line feeds.
bool LostAtStart(Char ch)
{
    return ch == '"' || ch == '\t' || ch == '\n';
}

bool LostAtEnd(Char ch)
{
    return ch == '"' || ch == '\n';
}

// A stretch of run text as character data, in quotes when it begins or ends with a blank.
void AppendTextForm(std::string& out, const wchar_t* text, size_t from, size_t to)
{
    const bool quote = to > from && (text[from] == ' ' || text[to - 1] == ' ');
    if (quote)
        out += '"';
    for (size_t i = from; i < to; ++i)
    {
        const Char ch = static_cast<Char>(text[i]);
        switch (ch)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        default:
            if (ch < 128)
                out += static_cast<char>(ch);
            else
                AppendCharReference(out, ch);
        }
    }
    if (quote)
        out += '"';
}

void AppendAttribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

void AppendAttribute(std::string& out, const char* name, long value)
{
    AppendAttribute(out, name, std::to_string(value));
}

} // namespace

wxRichTextXMLHandler::wxRichTextXMLHandler(const wxString& name, const wxString& ext, int type)
    : wxRichTextFileHandler(name, ext, type)
{
}

wxString wxRichTextXMLHandler::GetOutputEncoding() const
{
    const wxString& encoding = GetEncoding();
    if (encoding.empty() || encoding.Upper() == wxT("ISO-8859-1"))
        return wxT("ISO-8859-1");
    if (encoding == wxT("<System>"))
    {
        const wxString system = wxLocale::GetSystemEncodingName();
        return system.empty() ? wxString(wxT("ISO-8859-1")) : system;
    }
    return encoding;
}

std::string wxRichTextXMLHandler::ColourToHexString(const wxColour& colour)
{
    std::string hex = "#";
    for (const unsigned char part : {colour.Red(), colour.Green(), colour.Blue()})
    {
        hex += HexDigits[part >> 4];
        hex += HexDigits[part & 0x0F];
    }
    return hex;
}

void wxRichTextXMLHandler::AppendAttributeValue(std::string& out, const wxString& value) const
{
    // Looked up at the first character beyond ASCII; most values have none.
    int encoding = 0; // 1 ISO-8859-1, 2 UTF-8, 3 any other
    for (const wxUniChar& uni : value)
    {
        const Char ch = uni.GetValue();
        switch (ch)
        {
        case '&':
            out += "&amp;";
            continue;
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        case '\t':
        case '\n':
        case '\r':
            // Literal ones would be read back as blanks.
            AppendCharReference(out, ch);
            continue;
        default:
            break;
        }
        if (ch < 32)
            continue; // no XML document can hold it
        if (ch < 128)
        {
            out += static_cast<char>(ch);
            continue;
        }
        if (encoding == 0)
        {
            const wxString name = GetOutputEncoding().Upper();
            encoding = name == wxT("ISO-8859-1") ? 1 : (name == wxT("UTF-8") ? 2 : 3);
        }
        if (encoding == 1 && ch >= 0xA0 && ch <= 0xFF)
            out += static_cast<char>(ch);
        else if (encoding == 2 && IsXmlChar(ch))
            out += wxString(uni).utf8_string();
        else
            AppendCharReference(out, ch);
    }
}

std::string wxRichTextXMLHandler::CreateStyle(const wxTextAttrEx& attr, bool isPara) const
{
    std::string out;
    auto appendText = [&](const char* name, const wxString& value)
    {
        out += ' ';
        out += name;
        out += "=\"";
        AppendAttributeValue(out, value);
        out += '"';
    };

    if (attr.HasFlag(RT_ATTR_TEXT_COLOUR) && attr.GetTextColour().IsOk())
        AppendAttribute(out, "textcolor", ColourToHexString(attr.GetTextColour()));
    if (attr.HasFlag(RT_ATTR_BACKGROUND_COLOUR) && attr.GetBackgroundColour().IsOk())
        AppendAttribute(out, "bgcolor", ColourToHexString(attr.GetBackgroundColour()));

    const RichTextFont& font = attr.GetFont();
    if (font.IsOk())
    {
        if (attr.HasFlag(RT_ATTR_FONT_SIZE))
            AppendAttribute(out, "fontsize", font.GetPointSize());
        if (attr.HasFlag(RT_ATTR_FONT_ITALIC))
            AppendAttribute(out, "fontstyle", font.GetStyle());
        if (attr.HasFlag(RT_ATTR_FONT_WEIGHT))
            AppendAttribute(out, "fontweight", font.GetWeight());
        if (attr.HasFlag(RT_ATTR_FONT_UNDERLINE))
            AppendAttribute(out, "fontunderlined", font.GetUnderlined() ? 1 : 0);
        if (attr.HasFlag(RT_ATTR_FONT_FACE))
            appendText("fontface", font.GetFaceName());
    }

    if (attr.HasFlag(RT_ATTR_EFFECTS))
    {
        AppendAttribute(out, "texteffects", attr.GetTextEffects());
        AppendAttribute(out, "texteffectflags", attr.GetTextEffectFlags());
    }
    if (!attr.GetCharacterStyleName().empty())
        appendText("characterstyle", attr.GetCharacterStyleName());
    if (attr.HasFlag(RT_ATTR_URL))
        appendText("url", attr.GetURL());

    if (!isPara)
        return out;

    if (attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT || attr.HasFlag(RT_ATTR_ALIGNMENT))
        AppendAttribute(out, "alignment", static_cast<long>(attr.GetAlignment()));
    if (attr.HasFlag(RT_ATTR_LEFT_INDENT))
    {
        AppendAttribute(out, "leftindent", attr.GetLeftIndent());
        AppendAttribute(out, "leftsubindent", attr.GetLeftSubIndent());
    }
    if (attr.HasFlag(RT_ATTR_RIGHT_INDENT))
        AppendAttribute(out, "rightindent", attr.GetRightIndent());
    if (attr.HasFlag(RT_ATTR_PARA_SPACING_AFTER))
        AppendAttribute(out, "parspacingafter", attr.GetParagraphSpacingAfter());
    if (attr.HasFlag(RT_ATTR_PARA_SPACING_BEFORE))
        AppendAttribute(out, "parspacingbefore", attr.GetParagraphSpacingBefore());
    if (attr.HasFlag(RT_ATTR_LINE_SPACING))
        AppendAttribute(out, "linespacing", attr.GetLineSpacing());
    if (attr.HasFlag(RT_ATTR_BULLET_STYLE))
        AppendAttribute(out, "bulletstyle", attr.GetBulletStyle());
    if (attr.HasFlag(RT_ATTR_BULLET_NUMBER))
        AppendAttribute(out, "bulletnumber", attr.GetBulletNumber());
    if (attr.HasFlag(RT_ATTR_BULLET_TEXT))
    {
        const wxString& text = attr.GetBulletText();
        const bool symbol = !text.empty() && (attr.GetBulletStyle() & RT_BULLET_SYMBOL) != 0;
        if (symbol)
        {
            // The character as a signed byte where Windows-1252 has one, else its number.
            const Char ch = text[0].GetValue();
            const int byte = ch < 128 ? static_cast<int>(ch) : RichTextCharset::ToWindows1252(ch);
            AppendAttribute(out, "bulletsymbol",
                            byte < 0 ? static_cast<long>(ch) : (byte < 128 ? byte : byte - 256));
        }
        else
        {
            appendText("bullettext", text);
        }
        appendText("bulletfont", attr.GetBulletFont());
    }
    if (attr.HasFlag(RT_ATTR_BULLET_NAME))
        appendText("bulletname", attr.GetBulletName());
    if (!attr.GetParagraphStyleName().empty())
        appendText("parstyle", attr.GetParagraphStyleName());
    if (!attr.GetListStyleName().empty())
        appendText("liststyle", attr.GetListStyleName());
    if (attr.HasFlag(RT_ATTR_TABS))
    {
        std::string tabs;
        for (size_t i = 0; i < attr.GetTabs().GetCount(); ++i)
        {
            if (i > 0)
                tabs += ',';
            tabs += std::to_string(attr.GetTabs()[i]);
        }
        AppendAttribute(out, "tabs", tabs);
    }
    if (attr.HasFlag(RT_ATTR_PAGE_BREAK))
        AppendAttribute(out, "pagebreak", 1);
    if (attr.HasFlag(RT_ATTR_OUTLINE_LEVEL))
        AppendAttribute(out, "outlinelevel", attr.GetOutlineLevel());
    return out;
}

void wxRichTextXMLHandler::ExportRun(std::string& out, const wxRichTextPlainText& run,
                                     int level) const
{
    const wxString& runText = run.GetText();
    const std::string style = CreateStyle(run.GetAttributes(), false);
    // A run longer than a reader takes in one element is written as several: they read back
    // as runs of the same style and the same text.
    const size_t length = runText.length();
    for (size_t from = 0; from < length; from += MaxElementText)
        ExportRunText(out, runText.wc_str() + from, std::min(MaxElementText, length - from), style,
                      level);
}

void wxRichTextXMLHandler::ExportRunText(std::string& out, const wchar_t* text, size_t n,
                                         const std::string& style, int level) const
{
    if (n == 0)
        return;

    std::vector<int> symbols(n);
    for (size_t i = 0; i < n; ++i)
        symbols[i] = SymbolValue(static_cast<Char>(text[i]));
    // Characters that the reader would lose at the ends of each stretch between symbols become
    // symbols as well.
    for (size_t start = 0; start < n;)
    {
        if (symbols[start] != NotSymbol)
        {
            ++start;
            continue;
        }
        size_t end = start;
        while (end < n && symbols[end] == NotSymbol)
            ++end;
        size_t from = start;
        size_t to = end;
        while (from < to && LostAtStart(static_cast<Char>(text[from])))
        {
            symbols[from] = static_cast<int>(text[from]);
            ++from;
        }
        while (to > from && LostAtEnd(static_cast<Char>(text[to - 1])))
        {
            --to;
            symbols[to] = static_cast<int>(text[to]);
        }
        start = end;
    }

    size_t last = 0;
    for (size_t i = 0; i < n; ++i)
    {
        if (symbols[i] == NotSymbol)
            continue;
        if (i > 0)
        {
            Indent(out, level);
            out += "<text";
            out += style;
            out += '>';
            AppendTextForm(out, text, last, i);
            out += "</text>";
        }
        Indent(out, level);
        out += "<symbol";
        out += style;
        out += '>';
        out += std::to_string(symbols[i]);
        out += "</symbol>";
        last = i + 1;
    }
    if (last < n)
    {
        Indent(out, level);
        out += "<text";
        out += style;
        out += '>';
        AppendTextForm(out, text, last, n);
        out += "</text>";
    }
}

void wxRichTextXMLHandler::ExportXML(std::string& out, wxRichTextObject& object, int level) const
{
    if (auto* run = dynamic_cast<wxRichTextPlainText*>(&object))
    {
        ExportRun(out, *run, level);
        return;
    }
    if (auto* image = dynamic_cast<wxRichTextImage*>(&object))
    {
        if (image->GetImage().IsOk() && !image->GetImageBlock().Ok())
            image->MakeBlock();
        const wxRichTextImageBlock& block = image->GetImageBlock();
        Indent(out, level);
        out += "<image";
        if (block.Ok())
            AppendAttribute(out, "imagetype", block.GetImageType());
        out += '>';
        Indent(out, level + 1);
        out += "<data>";
        block.AppendHex(out);
        out += "</data>";
        Indent(out, level);
        out += "</image>";
        return;
    }

    const char* name = nullptr;
    bool partial = false;
    if (auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(&object))
    {
        name = "paragraphlayout";
        partial = box->GetPartialParagraph();
    }
    else if (dynamic_cast<wxRichTextParagraph*>(&object))
    {
        name = "paragraph";
    }
    auto* composite = dynamic_cast<wxRichTextCompositeObject*>(&object);
    if (!name || !composite)
        return;

    Indent(out, level);
    out += '<';
    out += name;
    out += CreateStyle(object.GetAttributes(), true);
    if (partial)
        out += " partialparagraph=\"true\"";
    out += '>';
    for (wxRichTextObject* child : composite->GetChildren())
        ExportXML(out, *child, level + 1);
    Indent(out, level);
    out += "</";
    out += name;
    out += '>';
}

std::string wxRichTextXMLHandler::SaveToBytes(wxRichTextBuffer& buffer)
{
    std::string out;
    out.reserve(512 + 8 * static_cast<size_t>(std::max(0L, buffer.GetRange().GetEnd())));
    out += "<?xml version=\"1.0\" encoding=\"";
    out += GetOutputEncoding().ToAscii();
    out += "\"?>\n<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">";
    ExportXML(out, buffer, 1);
    out += "\n</richtext>\n";
    return out;
}

bool wxRichTextXMLHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    if (!buffer || !stream.IsOk())
        return false;
    const std::string bytes = SaveToBytes(*buffer);
    stream.Write(bytes.data(), bytes.size());
    return stream.IsOk() && stream.LastWrite() == bytes.size();
}

} // namespace vellomy
