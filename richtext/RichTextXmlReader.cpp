#include "richtext/RichTextXmlReader.h"

#include "richtext/RichTextCharset.h"
#include "richtext/RichTextCost.h"
#include "richtext/RichTextStyleValues.h"
#include "richtext/RichTextXmlNesting.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vellomy
{

namespace
{

bool Is(const char* name, const char* wanted)
{
    return std::strcmp(name, wanted) == 0;
}

// The value of the named attribute, or null.
const char* Attribute(const char** attributes, const char* name)
{
    for (const char** pair = attributes; pair[0]; pair += 2)
        if (Is(pair[0], name))
            return pair[1];
    return nullptr;
}

int AttributeCount(const char** attributes)
{
    int count = 0;
    for (const char** pair = attributes; pair[0]; pair += 2)
        ++count;
    return count;
}

// The parser leaves out of the text a first piece made of these alone.
bool IsBlanksOnly(const char* text, int length)
{
    for (int i = 0; i < length; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
            return false;
    return true;
}

// Appends the text of UTF-8 bytes as the parser hands them over, checked, to `text`: decoded in
// one pass straight onto its end, where the toolkit's conversion measures the bytes before it
// converts them into a string of their own (a text box may hold megabytes). Bytes that are no
// UTF-8 go through the toolkit's conversion, as before.
void AppendDecoded(const std::string& bytes, wxString& text)
{
    const size_t before = text.length();
    text.reserve(before + bytes.size());
    wchar_t decoded[1024];
    size_t length = 0;
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* end = byte + bytes.size();
    while (byte < end)
    {
        if (length == std::size(decoded))
        {
            text.append(decoded, length);
            length = 0;
        }
        const unsigned lead = *byte++;
        if (lead < 0x80)
        {
            decoded[length++] = static_cast<wchar_t>(lead);
            continue;
        }
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        bool whole = more > 0 && lead <= 0xF4 && end - byte >= more;
        unsigned code = lead & (0x3Fu >> std::max(more, 0));
        for (int i = 0; whole && i < more; ++i, ++byte)
        {
            whole = (*byte & 0xC0) == 0x80;
            code = code << 6 | (*byte & 0x3Fu);
        }
        if (!whole)
        {
            text.Truncate(before);
            text += wxString::FromUTF8(bytes.data(), bytes.size());
            return;
        }
        decoded[length++] = static_cast<wchar_t>(code);
    }
    text.append(decoded, length);
}

// Characters in UTF-8 bytes: every byte that does not continue a character.
size_t CharacterCount(const char* text, size_t length)
{
    size_t count = 0;
    for (size_t i = 0; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    return count;
}

// The quote removal of text elements, piece by piece: one line feed at the end, then one
// double quote at either end.
void AppendUnquoted(std::string& out, const std::string& piece)
{
    size_t from = 0;
    size_t to = piece.size();
    if (to > from && piece[to - 1] == '\n')
        --to;
    if (to > from && piece[from] == '"')
        ++from;
    if (to > from && piece[to - 1] == '"')
        --to;
    out.append(piece, from, to - from);
}

// The hexadecimal text of the largest picture a block takes.
constexpr size_t MaxPictureText = 2 * wxRichTextImageBlock::MaxDataSize + 1;

} // namespace

RichTextXmlReader::RichTextXmlReader(long long allowance)
    : m_parser(RichTextXmlNesting::MaxDepth), m_allowance(allowance)
{
}

RichTextXmlReader::~RichTextXmlReader() = default;

bool RichTextXmlReader::Read(std::string_view bytes)
{
    if (!m_parser.Parse(bytes, *this))
        return false;
    FinishRun();
    return m_cost <= m_allowance;
}

void RichTextXmlReader::MoveInto(wxRichTextBuffer& buffer)
{
    buffer.ResetAndClearCommands();
    buffer.Clear();
    buffer.SetPartialParagraph(m_partialParagraph);
    for (std::unique_ptr<wxRichTextParagraph>& paragraph : m_paragraphs)
        buffer.AppendChild(paragraph.release());
    m_paragraphs.clear();
    // A buffer is never left without a paragraph to type into.
    if (buffer.GetChildCount() == 0)
        buffer.AppendChild(new wxRichTextParagraph(&buffer, nullptr));
    buffer.UpdateRanges();
}

void RichTextXmlReader::Spend(long long cost)
{
    m_cost += cost;
    if (m_cost > m_allowance)
        m_parser.Stop();
}

bool RichTextXmlReader::Collecting() const
{
    return !m_open.empty() && (m_open.back() == Kind::Text || m_open.back() == Kind::Symbol ||
                               m_open.back() == Kind::PictureData);
}

RichTextXmlReader::Kind RichTextXmlReader::ChildKind(const char* name) const
{
    const Kind parent = m_open.back();
    if (parent == Kind::Root && Is(name, "richtext-version"))
        return Kind::Skipped;
    if (parent == Kind::Root || parent == Kind::Container)
    {
        if (Is(name, "paragraph"))
            return Kind::Paragraph;
        if (Is(name, "stylesheet"))
            return Kind::Skipped;
        return Kind::Container;
    }
    if (parent == Kind::Paragraph)
    {
        if (Is(name, "text"))
            return Kind::Text;
        if (Is(name, "symbol"))
            return Kind::Symbol;
        if (Is(name, "image"))
            return Kind::Picture;
    }
    if (parent == Kind::Picture && Is(name, "data"))
        return Kind::PictureData;
    return Kind::Skipped;
}

void RichTextXmlReader::StartElement(const char* name, const char** attributes)
{
    if (AttributeCount(attributes) > MaxAttributes)
    {
        m_parser.Stop();
        return;
    }
    if (m_open.empty())
    {
        if (!Is(name, "richtext"))
            m_parser.Stop();
        m_open.push_back(Kind::Root);
        return;
    }
    // An element inside one that takes character data ends its piece.
    EndPiece();
    const Kind kind = ChildKind(name);
    if (kind == Kind::Container && Is(name, "paragraphlayout"))
    {
        const char* partial = Attribute(attributes, "partialparagraph");
        if (partial && Is(partial, "true"))
            m_partialParagraph = true;
    }
    Open(kind, attributes);
    m_open.push_back(kind);
}

void RichTextXmlReader::Open(Kind kind, const char** attributes)
{
    switch (kind)
    {
    case Kind::Paragraph:
    {
        FinishRun();
        Spend(RichTextCost::Object);
        auto paragraph = std::make_unique<wxRichTextParagraph>();
        wxRichTextXMLHandler::GetStyle(paragraph->GetAttributes(), RichTextStyleValues(attributes),
                                       true);
        m_paragraphs.push_back(std::move(paragraph));
        return;
    }
    case Kind::Text:
    case Kind::Symbol:
        OpenRun(attributes);
        break;
    case Kind::Picture:
    {
        FinishRun();
        const char* type = Attribute(attributes, "imagetype");
        m_pictureType = type && type[0] ? RichTextStyleValues::ToNumber(wxString::FromUTF8(type))
                                        : wxRichTextImageBlock::TypePng;
        m_picture = std::make_unique<wxRichTextImage>();
        std::vector<unsigned char>().swap(m_pictureBytes);
        m_pictureHasText = false;
        m_pictureTooLong = false;
        return;
    }
    case Kind::PictureData:
        m_dataText.Clear();
        break;
    default:
        return;
    }
    m_text.clear();
    m_piece.clear();
    m_inPiece = false;
    m_firstPieceTaken = false;
    m_tooLong = false;
    m_characters = 0;
}

void RichTextXmlReader::EndElement()
{
    // Closed while it is still the innermost element, so that its last piece ends in it.
    Close(m_open.back());
    m_open.pop_back();
    // The text after an element inside a collecting one is a piece of its own.
    m_inPiece = false;
}

void RichTextXmlReader::Close(Kind kind)
{
    if (kind == Kind::Text || kind == Kind::Symbol)
    {
        EndPiece();
        const size_t before = m_runText.length();
        if (kind == Kind::Symbol)
        {
            const int number =
                RichTextStyleValues::ToNumber(wxString::FromUTF8(m_text.data(), m_text.size()));
            m_runText +=
                wxUniChar(RichTextCharset::FromWindows1252(static_cast<unsigned char>(number)));
        }
        else
            AppendDecoded(m_text, m_runText);
        const size_t added = m_runText.length() - before;
        Spend(RichTextCost::Characters(added));
        m_runCharged += RichTextCost::Characters(added);
    }
    else if (kind == Kind::Paragraph)
    {
        FinishRun();
    }
    else if (kind == Kind::PictureData)
    {
        EndPiece();
        // The last data element with text gives the picture.
        if (m_tooLong || m_characters > 0)
        {
            m_pictureTooLong = m_tooLong;
            m_pictureHasText = true;
            m_pictureBytes = m_dataText.Take();
        }
        m_dataText.Clear();
    }
    else if (kind == Kind::Picture)
    {
        FinishPicture();
    }
}

bool RichTextXmlReader::HasRunAttributes(const char** attributes) const
{
    size_t i = 0;
    for (const char** pair = attributes; pair[0]; pair += 2, i += 2)
        if (i + 1 >= m_runAttributes.size() || m_runAttributes[i] != pair[0] ||
            m_runAttributes[i + 1] != pair[1])
            return false;
    return i == m_runAttributes.size();
}

void RichTextXmlReader::OpenRun(const char** attributes)
{
    // The same attributes give the same style: the element's text joins the open run.
    if (m_run && HasRunAttributes(attributes))
        return;
    FinishRun();
    auto run = std::make_unique<wxRichTextPlainText>();
    wxRichTextXMLHandler::GetStyle(run->GetAttributes(), RichTextStyleValues(attributes), false);
    m_run = run.get();
    m_paragraphs.back()->AppendChild(run.release());
    m_runAttributes.clear();
    for (const char** pair = attributes; pair[0]; pair += 2)
    {
        m_runAttributes.emplace_back(pair[0]);
        m_runAttributes.emplace_back(pair[1]);
    }
    Spend(RichTextCost::Object);
    m_runCharged = RichTextCost::Object;
}

void RichTextXmlReader::FinishRun()
{
    if (!m_run)
        return;
    // A run may hold megabytes: its text is handed over, not copied.
    m_run->TakeText(m_runText);
    m_runText.clear();
    // The symbol elements that storing the run again may take: counted from its whole text.
    Spend(RichTextCost::Run(*m_run) - m_runCharged);
    m_run = nullptr;
}

void RichTextXmlReader::FinishPicture()
{
    std::unique_ptr<wxRichTextImage> picture = std::move(m_picture);
    // A picture larger than any that can be shown is left out, as is one without data.
    if (m_pictureTooLong || !m_pictureHasText)
        return;
    wxRichTextImageBlock& block = picture->GetImageBlock();
    block.SetBytes(std::move(m_pictureBytes));
    block.SetImageType(m_pictureType);
    // Counted from the header, before anything is decoded.
    Spend(RichTextCost::Picture(RichTextCost::DecodedPixels(block.GetData(), block.GetDataSize()),
                                block.GetDataSize()));
    m_paragraphs.back()->AppendChild(picture.release());
}

void RichTextXmlReader::EndPiece()
{
    if (!Collecting() || !m_inPiece)
        return;
    m_inPiece = false;
    switch (m_open.back())
    {
    case Kind::Text:
        AppendUnquoted(m_text, m_piece);
        break;
    case Kind::Symbol:
        m_text += m_piece;
        break;
    default:
        if (!m_firstPieceTaken)
            m_text.swap(m_piece);
        m_firstPieceTaken = true;
        break;
    }
    m_piece.clear();
}

void RichTextXmlReader::CharacterData(const char* text, int length)
{
    if (!Collecting())
        return;
    if (!m_inPiece)
    {
        if (IsBlanksOnly(text, length))
            return;
        m_inPiece = true;
    }
    const size_t size = static_cast<size_t>(length);
    if (m_open.back() == Kind::PictureData)
    {
        // Only the first piece counts; a text beyond any picture's is not kept.
        if (m_firstPieceTaken || m_tooLong)
            return;
        m_characters += CharacterCount(text, size);
        if (m_characters > MaxPictureText)
        {
            m_tooLong = true;
            m_dataText.Clear();
            return;
        }
        // Decoded as it comes: the text of a large picture is never kept.
        m_dataText.AddUtf8(text, size);
        return;
    }
    m_characters += CharacterCount(text, size);
    if (m_characters > MaxRunLength)
    {
        m_parser.Stop();
        return;
    }
    m_piece.append(text, size);
}

void RichTextXmlReader::StartCdata()
{
    if (!Collecting())
        return;
    EndPiece();
    m_inPiece = true;
}

void RichTextXmlReader::EndCdata()
{
    EndPiece();
}

void RichTextXmlReader::Break()
{
    EndPiece();
}

} // namespace vellomy
