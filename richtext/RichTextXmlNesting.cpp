/*
 * Answers a nesting check by parsing the bytes under a depth limit with a handler that drops every
 * event, leaving only the parser's verdict.
 */
#include "richtext/RichTextXmlNesting.h"

#include "richtext/RichTextXmlParser.h"

namespace vellomy
{

namespace
{

struct NoEvents : RichTextXmlParser::Handler
{
    void StartElement(const char*, const char**) override {}
    void EndElement() override {}
    void CharacterData(const char*, int) override {}
    void StartCdata() override {}
    void EndCdata() override {}
    void Break() override {}
};

} // namespace

bool RichTextXmlNesting::IsWithin(std::string_view bytes, int maxDepth)
{
    NoEvents events;
    // The limit lives in a temporary parser, so calls share none.
    return RichTextXmlParser(maxDepth).Parse(bytes, events);
}

} // namespace vellomy
