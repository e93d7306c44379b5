#include "richtext/RichTextXmlParser.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>

namespace vellomy
{

struct RichTextXmlParser::Context
{
    XML_Parser parser = nullptr;
    Handler* handler = nullptr;
    int depth = 0;
    int maxDepth = 0;
    bool stopped = false;
};

namespace
{

// The toolkit's reader feeds the parser in blocks of this size, and where a block ends the
// parser ends a piece of character data.
constexpr size_t BlockSize = 1024;

using Context = RichTextXmlParser::Context;

Context& Of(void* data)
{
    return *static_cast<Context*>(data);
}

void StopParse(Context& context)
{
    if (!context.stopped)
        XML_StopParser(context.parser, XML_FALSE);
    context.stopped = true;
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    Context& context = Of(data);
    if (context.stopped)
        return;
    if (++context.depth > context.maxDepth)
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

void XMLCALL Comment(void* data, const XML_Char*)
{
    Context& context = Of(data);
    if (!context.stopped)
        context.handler->Break();
}

void XMLCALL ProcessingInstruction(void* data, const XML_Char*, const XML_Char*)
{
    Comment(data, nullptr);
}

// With a default handler, the parser passes internal entity references in content on to it
// instead of expanding them, as the toolkit's reader has it; nothing of them is kept.
void XMLCALL Default(void*, const XML_Char*, int) {}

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

bool RichTextXmlParser::Parse(const std::string& bytes, Handler& handler)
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
        const size_t length = std::min(BlockSize, bytes.size() - at);
        done = length < BlockSize;
        if (XML_Parse(parser, bytes.data() + at, static_cast<int>(length), done) != XML_STATUS_OK ||
            m_context->stopped)
            return false;
        at += length;
    }
    return true;
}

} // namespace vellomy
