// The rich-text XML handler: its set-up and the writer. The reader is in
// wxRichTextXMLHandlerImport.cpp.
#include "richtext/wxRichTextXMLHandler.h"

#include "richtext/RichTextAttributeTable.h"
#include "richtext/RichTextCharset.h"
#include "richtext/RichTextLargeRoom.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <wx/intl.h>
#include <wx/stream.h>

#include <algorithm>
#include <charconv>
#include <string>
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

// The character as the reader reads it back: a character XML cannot hold at all would make the
// whole document unreadable.
Char ReferredCharacter(Char ch)
{
    return IsXmlChar(ch) ? ch : 0xFFFD;
}

// Writes the reference at `at`, at most ten bytes; answers where it ends.
char* PutCharReference(char* at, Char ch)
{
    *at++ = '&';
    *at++ = '#';
    at = std::to_chars(at, at + 8, ReferredCharacter(ch)).ptr;
    *at++ = ';';
    return at;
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

void AppendCharReference(std::string& out, Char ch)
{
    char reference[16];
    out.append(reference, PutCharReference(reference, ch));
}

// What a character of run text stands as in character data.
const char* EntityOf(Char ch)
{
    switch (ch)
    {
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    default:
        return nullptr;
    }
}

// A stretch of run text as character data, in quotes when it begins or ends with a blank. Made
// a block at a time on the stack and appended: a text of millions of letters outside ASCII (a
// reference each) is written in one pass, without a string for every reference or a count first.
void AppendTextForm(std::string& out, const wchar_t* text, size_t from, size_t to)
{
    constexpr size_t Block = 4096;
    constexpr size_t LongestForm = 16; // a reference: "&#", at most seven digits and ";"
    const bool quote = to > from && (text[from] == ' ' || text[to - 1] == ' ');
    if (quote)
        out += '"';
    char block[Block + LongestForm];
    char* at = block;
    for (size_t i = from; i < to; ++i)
    {
        const Char ch = static_cast<Char>(text[i]);
        if (const char* entity = EntityOf(ch))
            at = std::copy(entity, entity + std::char_traits<char>::length(entity), at);
        else if (ch < 128)
            *at++ = static_cast<char>(ch);
        else
            at = PutCharReference(at, ch);
        if (at >= block + Block)
        {
            out.append(block, at);
            at = block;
        }
    }
    if (at != block)
        out.append(block, at);
    if (quote)
        out += '"';
}

// About the bytes of a run's text as character data: a letter beyond ASCII takes a reference of up
// to eight bytes (ten beyond the first 65,536 characters, which are rare enough to grow for).
size_t StoredLength(const wxString& text)
{
    const wchar_t* chars = text.wc_str();
    const size_t n = text.length();
    const auto beyond = static_cast<size_t>(
        std::count_if(chars, chars + n, [](wchar_t ch) { return static_cast<Char>(ch) >= 128; }));
    return n + 7 * beyond;
}

void AppendAttribute(std::string& out, const char* name, const std::string& value)
{
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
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
    // Puts the rows' attributes after each other, text in the output encoding.
    class Out : public RichTextStyleOut
    {
    public:
        Out(const wxRichTextXMLHandler& handler, std::string& out) : m_handler(handler), m_out(out)
        {
        }
        void Plain(RichTextStyleValues::Attribute name, const std::string& value) override
        {
            AppendAttribute(m_out, RichTextStyleValues::Name(name), value);
        }
        void Text(RichTextStyleValues::Attribute name, const wxString& value) override
        {
            m_out += ' ';
            m_out += RichTextStyleValues::Name(name);
            m_out += "=\"";
            m_handler.AppendAttributeValue(m_out, value);
            m_out += '"';
        }

    private:
        const wxRichTextXMLHandler& m_handler;
        std::string& m_out;
    };

    std::string text;
    Out out(*this, text);
    for (const RichTextAttributeRow& row : RichTextAttributes)
        if (isPara || !row.paragraphOnly)
            row.write(row, attr, out);
    return text;
}

size_t wxRichTextXMLHandler::SymbolCount(const wxString& text)
{
    return SymbolCount(text.wc_str(), text.length());
}

size_t wxRichTextXMLHandler::SymbolCount(const wchar_t* chars, size_t n)
{
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
    {
        const Char ch = static_cast<Char>(chars[i]);
        if (SymbolValue(ch) != NotSymbol || LostAtStart(ch) || LostAtEnd(ch))
            ++count;
    }
    return count;
}

size_t wxRichTextXMLHandler::SymbolBytes(size_t styleLength)
{
    // As ExportRunText writes them at the level of runs (3): the indentation, the tags, the
    // style and a number of at most four characters ("-128").
    constexpr size_t Indentation = 1 + 2 * 3;
    constexpr size_t Symbol = Indentation + sizeof("<symbol>-128</symbol>") - 1;
    constexpr size_t Text = Indentation + sizeof("<text></text>") - 1;
    return Symbol + Text + 2 * styleLength;
}

void wxRichTextXMLHandler::ExportRun(std::string& out, const wxRichTextPlainText& run,
                                     int level) const
{
    const wxString& runText = run.GetText();
    const std::string style = CreateStyle(run.GetAttributes(), false);
    // A run longer than earlier readers take in one element is written as several: they read
    // back as runs of the same style and the same text.
    const size_t length = runText.length();
    for (size_t from = 0; from < length; from += MaxElementText)
        ExportRunText(out, runText.wc_str() + from, std::min(MaxElementText, length - from), style,
                      level);
}

void wxRichTextXMLHandler::ExportRunText(std::string& out, const wchar_t* text, size_t n,
                                         const std::string& style, int level) const
{
    // Every symbol is preceded by the text since the last one (empty between two symbols) but at
    // the run's start, and the rest follows the last symbol.
    size_t last = 0;
    const auto putText = [&](size_t to)
    {
        Indent(out, level);
        out += "<text";
        out += style;
        out += '>';
        AppendTextForm(out, text, last, to);
        out += "</text>";
    };
    const auto putSymbol = [&](size_t at, int value)
    {
        if (at > 0)
            putText(at);
        Indent(out, level);
        out += "<symbol";
        out += style;
        out += '>';
        out += std::to_string(value);
        out += "</symbol>";
        last = at + 1;
    };
    // Characters that the reader would lose at the ends of each stretch between symbols become
    // symbols as well. Found stretch by stretch: a run of millions of characters needs no table
    // of them.
    for (size_t start = 0; start < n;)
    {
        const int value = SymbolValue(static_cast<Char>(text[start]));
        if (value != NotSymbol)
        {
            putSymbol(start, value);
            ++start;
            continue;
        }
        size_t end = start + 1;
        while (end < n && SymbolValue(static_cast<Char>(text[end])) == NotSymbol)
            ++end;
        size_t from = start;
        size_t to = end;
        while (from < to && LostAtStart(static_cast<Char>(text[from])))
            ++from;
        while (to > from && LostAtEnd(static_cast<Char>(text[to - 1])))
            --to;
        for (size_t i = start; i < from; ++i)
            putSymbol(i, static_cast<int>(text[i]));
        for (size_t i = to; i < end; ++i)
            putSymbol(i, static_cast<int>(text[i]));
        start = end;
    }
    if (last < n)
        putText(n);
}

void wxRichTextXMLHandler::ExportXML(std::string& out, const wxRichTextObject& object,
                                     int level) const
{
    if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(&object))
    {
        ExportRun(out, *run, level);
        return;
    }
    if (const auto* image = dynamic_cast<const wxRichTextImage*>(&object))
    {
        // A picture made in memory is written in the stored form it would take.
        wxRichTextImageBlock made;
        const bool unstored = image->GetImage().IsOk() && !image->GetImageBlock().Ok();
        if (unstored)
            made = image->StoredForm();
        const wxRichTextImageBlock& block = unstored ? made : image->GetImageBlock();
        Indent(out, level);
        out += "<image";
        if (block.Ok())
            AppendAttribute(out, "imagetype", std::to_string(block.GetImageType()));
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
    if (const auto* box = dynamic_cast<const wxRichTextParagraphLayoutBox*>(&object))
    {
        name = "paragraphlayout";
        partial = box->GetPartialParagraph();
    }
    else if (dynamic_cast<const wxRichTextParagraph*>(&object))
    {
        name = "paragraph";
    }
    const auto* composite = dynamic_cast<const wxRichTextCompositeObject*>(&object);
    if (!name || !composite)
        return;

    Indent(out, level);
    out += '<';
    out += name;
    out += CreateStyle(object.GetAttributes(), true);
    if (partial)
        out += " partialparagraph=\"true\"";
    out += '>';
    for (const wxRichTextObject* child : composite->GetChildren())
        ExportXML(out, *child, level + 1);
    Indent(out, level);
    out += "</";
    out += name;
    out += '>';
}

size_t wxRichTextXMLHandler::EstimatedSize(const wxRichTextParagraphLayoutBox& box, size_t first,
                                           size_t end) const
{
    // The text, the symbol elements with their style and the pictures' hexadecimal text, with
    // some room for the markup around them.
    constexpr size_t Markup = 256;
    size_t size = Markup;
    for (size_t i = first; i < end && i < box.GetChildCount(); ++i)
    {
        size += Markup;
        const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(box.GetChild(i));
        if (!paragraph)
            continue;
        for (const wxRichTextObject* part : paragraph->GetChildren())
        {
            size += Markup;
            if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(part))
            {
                size += StoredLength(run->GetText());
                if (const size_t symbols = run->GetSymbolCount())
                    size += symbols * SymbolBytes(CreateStyle(run->GetAttributes(), false).size());
            }
            else if (const auto* image = dynamic_cast<const wxRichTextImage*>(part))
                size += 2 * image->GetImageBlock().GetDataSize();
        }
    }
    return size;
}

std::string wxRichTextXMLHandler::SaveToBytes(const wxRichTextBuffer& buffer)
{
    std::string out;
    // Reserved at once: the stored form of accented text runs to hundreds of megabytes, which
    // growing step by step would copy again and again.
    ReserveLargeRoom(out, EstimatedSize(buffer, 0, buffer.GetChildCount()));
    out += Opening(buffer);
    for (const wxRichTextObject* child : buffer.GetChildren())
        ExportXML(out, *child, 2);
    out += Closing();
    return out;
}

std::string wxRichTextXMLHandler::Opening(const wxRichTextParagraphLayoutBox& box) const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"";
    out += GetOutputEncoding().ToAscii();
    out += "\"?>\n<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">";
    Indent(out, 1);
    out += "<paragraphlayout";
    out += CreateStyle(box.GetAttributes(), true);
    if (box.GetPartialParagraph())
        out += " partialparagraph=\"true\"";
    out += '>';
    return out;
}

std::string wxRichTextXMLHandler::Closing()
{
    return "\n  </paragraphlayout>\n</richtext>\n";
}

void wxRichTextXMLHandler::AppendParagraphs(std::string& out,
                                            const wxRichTextParagraphLayoutBox& box, size_t first,
                                            size_t end, std::vector<size_t>* places) const
{
    // Reserved at once, as SaveToBytes does, with room for what a copy puts around them.
    ReserveLargeRoom(out, out.size() + EstimatedSize(box, first, end));
    // At the paragraphs' own level in the box, as ExportXML writes the box.
    for (size_t i = first; i < end && i < box.GetChildCount(); ++i)
    {
        if (places)
            places->push_back(out.size());
        ExportXML(out, *box.GetChild(i), 2);
    }
}

namespace
{

// The tag that begins at `at` (a '<'): where it ends (past its '>'), its name, and whether it
// closes an element or is one without contents. No end: the bytes end inside it.
struct Tag
{
    size_t end = std::string_view::npos;
    std::string_view name;
    bool closing = false;
    bool empty = false;
};

Tag TagAt(std::string_view bytes, size_t at)
{
    Tag tag;
    size_t i = at + 1;
    tag.closing = i < bytes.size() && bytes[i] == '/';
    if (tag.closing)
        ++i;
    const size_t nameEnd = std::min(bytes.find_first_of(" \t\r\n/>", i), bytes.size());
    tag.name = bytes.substr(i, nameEnd - i);
    // A value may hold '>': quoted values are passed over whole.
    for (i = nameEnd; i < bytes.size(); ++i)
    {
        if (bytes[i] == '"' || bytes[i] == '\'')
        {
            i = bytes.find(bytes[i], i + 1);
            if (i == std::string_view::npos)
                return tag;
        }
        else if (bytes[i] == '>')
        {
            tag.end = i + 1;
            tag.empty = bytes[i - 1] == '/';
            return tag;
        }
    }
    return tag;
}

} // namespace

std::vector<size_t> wxRichTextXMLHandler::ParagraphPlaces(std::string_view bytes)
{
    // The paragraphs are the children of the one box in the document. Only bytes in which every
    // '<' begins an element's tag (no comment, section, declaration or instruction but the
    // first line's) are split, so that each place found is where such a child begins: the bytes
    // from one place to the next are a whole element, and what a writer puts in place of them
    // leaves the document whole.
    size_t at = 0;
    if (bytes.substr(0, 5) == "<?xml")
    {
        at = bytes.find("?>");
        if (at == std::string_view::npos)
            return {};
    }
    constexpr std::string_view Blanks = " \t\r\n";
    std::vector<size_t> places;
    bool boxSeen = false;
    bool boxClosed = false;
    int depth = 0;
    size_t afterLast = at;
    for (at = bytes.find('<', at); at != std::string_view::npos; at = bytes.find('<', afterLast))
    {
        if (at + 1 >= bytes.size() || bytes[at + 1] == '!' || bytes[at + 1] == '?')
            return {};
        const Tag tag = TagAt(bytes, at);
        if (tag.end == std::string_view::npos)
            return {};
        // A paragraph's place takes in the line break and indentation before its tag.
        size_t lead = at;
        while (lead > afterLast && Blanks.find(bytes[lead - 1]) != std::string_view::npos)
            --lead;
        if (!tag.closing && depth == 1)
        {
            if (tag.name != "paragraphlayout" || boxSeen || tag.empty)
                return {};
            boxSeen = true;
        }
        else if (!tag.closing && depth == 2)
        {
            if (tag.name != "paragraph")
                return {};
            places.push_back(lead);
        }
        else if (tag.closing && depth == 2)
        {
            places.push_back(lead);
            boxClosed = true;
        }
        depth += tag.closing ? -1 : (tag.empty ? 0 : 1);
        if (depth < 0)
            return {};
        afterLast = tag.end;
    }
    if (!boxClosed || depth != 0)
        return {};
    return places;
}

bool wxRichTextXMLHandler::DoSaveBytes(const wxRichTextBuffer* buffer, std::string& bytes)
{
    if (!buffer)
        return false;
    bytes = SaveToBytes(*buffer);
    return true;
}

bool wxRichTextXMLHandler::DoSaveFile(const wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    std::string bytes;
    if (!buffer || !stream.IsOk() || !DoSaveBytes(buffer, bytes))
        return false;
    stream.Write(bytes.data(), bytes.size());
    return stream.IsOk() && stream.LastWrite() == bytes.size();
}

} // namespace vellomy
