#include "richtext/RichTextXmlParser.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace vellomy
{

struct RichTextXmlParser::Context
{
    XML_Parser parser = nullptr;
    Handler* handler = nullptr;
    int depth = 0;
    int maxDepth = 0;
    bool stopped = false;
    size_t reported = 0; // the bytes up to the end of the last event
};

namespace
{

// Bytes go to the parser in blocks, and where a block ends the parser ends a piece of character
// data. The parser scans a token that blocks cut (a comment, a start tag) again from its start
// with every new block, so a block is at least as long as what the parser holds back: a long
// token is scanned again only as often as its length doubles, while the parser's own copy of
// the input stays small.
constexpr size_t MinBlockSize = 64 * 1024;

using Context = RichTextXmlParser::Context;

// The context of a callback, noting how far the parser has come.
Context& Of(void* data)
{
    Context& context = *static_cast<Context*>(data);
    const XML_Index at = XML_GetCurrentByteIndex(context.parser);
    if (at >= 0)
        context.reported =
            std::max(context.reported,
                     static_cast<size_t>(at) +
                         static_cast<size_t>(std::max(0, XML_GetCurrentByteCount(context.parser))));
    return context;
}

void StopParse(Context& context)
{
    if (!context.stopped)
        XML_StopParser(context.parser, XML_FALSE);
    context.stopped = true;
}

bool IsWithinBound(const XML_Char* text)
{
    return std::strlen(text) <= RichTextXmlParser::MaxMarkupLength;
}

bool AreValuesWithinBound(const XML_Char** attributes)
{
    for (const XML_Char** pair = attributes; pair[0]; pair += 2)
        if (!IsWithinBound(pair[1]))
            return false;
    return true;
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Context& context = Of(data);
    if (context.stopped)
        return;
    if (++context.depth > context.maxDepth || !AreValuesWithinBound(attributes))
    {
        StopParse(context);
        return;
    }
    context.handler->StartElement(name, attributes);
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    Context& context = Of(data);
    --context.depth;
    if (!context.stopped)
        context.handler->EndElement();
}

void XMLCALL CharacterData(void* data, const XML_Char* text, int length)
{
    Context& context = Of(data);
    if (!context.stopped)
        context.handler->CharacterData(text, length);
}

void XMLCALL StartCdata(void* data)
{
    Context& context = Of(data);
    if (!context.stopped)
        context.handler->StartCdata();
}

void XMLCALL EndCdata(void* data)
{
    Context& context = Of(data);
    if (!context.stopped)
        context.handler->EndCdata();
}

void XMLCALL Comment(void* data, const XML_Char* text)
{
    Context& context = Of(data);
    if (!IsWithinBound(text))
        StopParse(context);
    else if (!context.stopped)
        context.handler->Break();
}

void XMLCALL ProcessingInstruction(void* data, const XML_Char* target, const XML_Char* text)
{
    Context& context = Of(data);
    if (!IsWithinBound(target) || !IsWithinBound(text))
        StopParse(context);
    else if (!context.stopped)
        context.handler->Break();
}

// With a default handler, the parser passes internal entity references in content on to it
// instead of expanding them, as the toolkit's reader has it; nothing of them is kept.
void XMLCALL Default(void* data, const XML_Char*, int)
{
    Of(data);
}

// No stored document declares entities; one that does is refused before any expands.
void XMLCALL EntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    StopParse(Of(data));
}

// Encodings that the parser does not know itself are read as the toolkit's XML reader reads
// them: one byte a character, through the system's conversion; anything else fails.
int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    wxCSConv conversion(wxString::FromUTF8(name));
    if (!conversion.IsOk())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte)
    {
        const char in[2] = {static_cast<char>(byte), '\0'};
        wchar_t out[2] = {0, 0};
        info->map[byte] = conversion.ToWChar(out, 2, in, 1) == 1 ? static_cast<int>(out[0]) : -1;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

RichTextXmlParser::RichTextXmlParser(int maxDepth)
    : m_parser(XML_ParserCreate(nullptr)), m_context(std::make_unique<Context>())
{
    m_context->parser = m_parser.get();
    m_context->maxDepth = maxDepth;
}

RichTextXmlParser::~RichTextXmlParser() = default;

void RichTextXmlParser::Stop()
{
    StopParse(*m_context);
}

bool RichTextXmlParser::Parse(std::string_view bytes, Handler& handler)
{
    XML_Parser parser = m_parser.get();
    if (!parser)
        return false;
    m_context->handler = &handler;
    XML_SetUserData(parser, m_context.get());
    XML_SetElementHandler(parser, vellomy::StartElement, vellomy::EndElement);
    XML_SetCharacterDataHandler(parser, vellomy::CharacterData);
    XML_SetCdataSectionHandler(parser, vellomy::StartCdata, vellomy::EndCdata);
    XML_SetCommentHandler(parser, Comment);
    XML_SetProcessingInstructionHandler(parser, ProcessingInstruction);
    XML_SetDefaultHandler(parser, Default);
    XML_SetEntityDeclHandler(parser, EntityDeclaration);
    XML_SetUnknownEncodingHandler(parser, UnknownEncoding, nullptr);

    size_t at = 0;
    bool done = false;
    while (!done)
    {
        const size_t heldBack = at - std::min(at, m_context->reported);
        const size_t block = std::min(
            {std::max(MinBlockSize, heldBack), bytes.size() - at, static_cast<size_t>(INT_MAX)});
        done = at + block == bytes.size();
        if (XML_Parse(parser, bytes.data() + at, static_cast<int>(block), done) != XML_STATUS_OK ||
            m_context->stopped)
            return false;
        at += block;
    }
    return true;
}

} // namespace vellomy
