#include "richtext/RichTextXmlNesting.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <expat.h>

#include <climits>
#include <memory>

namespace vellomy
{

namespace
{

struct Depth
{
    XML_Parser parser = nullptr;
    int current = 0;
    int limit = 0;
    bool exceeded = false;
};

void XMLCALL StartElement(void* data, const XML_Char*, const XML_Char**)
{
    auto* depth = static_cast<Depth*>(data);
    if (++depth->current > depth->limit)
    {
        depth->exceeded = true;
        XML_StopParser(depth->parser, XML_FALSE);
    }
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    --static_cast<Depth*>(data)->current;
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

struct ParserFree
{
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

bool RichTextXmlNesting::IsWithin(const std::string& bytes, int maxDepth)
{
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser || bytes.size() > static_cast<size_t>(INT_MAX))
        return false;
    Depth depth;
    depth.parser = parser.get();
    depth.limit = maxDepth;
    XML_SetUserData(parser.get(), &depth);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetUnknownEncodingHandler(parser.get(), UnknownEncoding, nullptr);
    const XML_Status status =
        XML_Parse(parser.get(), bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    return status == XML_STATUS_OK && !depth.exceeded;
}

} // namespace vellomy
