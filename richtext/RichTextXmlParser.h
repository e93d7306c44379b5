#pragma once
// The XML parser under the rich-text readers: expat, set up as the toolkit's XML reader sets it
// up, so that a document reads into the same text here as it always has.
#include <expat.h>

#include <memory>
#include <string_view>

namespace vellomy
{

/// One pass over XML bytes that hands its events to a handler and keeps nothing itself, in time
/// linear in the bytes. Single-byte encodings the parser does not know are read through the
/// system's conversion, internal entities are not expanded in content (as the toolkit's reader
/// leaves them), and a document that declares entities, nests elements deeper than the bound,
/// or holds a comment, processing instruction or attribute value longer than any stored
/// document has, is refused.
class RichTextXmlParser
{
public:
    /// Receives the events of one document in order. Names and values are UTF-8.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        /// `attributes` holds name, value, name, value, ... and a null.
        virtual void StartElement(const char* name, const char** attributes) = 0;
        virtual void EndElement() = 0;
        /// A piece of character data; the parser cuts the text of an element into pieces.
        virtual void CharacterData(const char* text, int length) = 0;
        virtual void StartCdata() = 0;
        virtual void EndCdata() = 0;
        /// A comment or a processing instruction: it ends the text before it.
        virtual void Break() = 0;
    };

    /// Bytes of one comment, processing instruction or attribute value: stored documents have
    /// no comments or processing instructions, and their values are names, colours, numbers and
    /// lists of tab stops.
    static constexpr size_t MaxMarkupLength = 64 * 1024;

    explicit RichTextXmlParser(int maxDepth);
    ~RichTextXmlParser();
    RichTextXmlParser(const RichTextXmlParser&) = delete;
    RichTextXmlParser& operator=(const RichTextXmlParser&) = delete;

    /// Parses the whole document; true when it parsed, stayed within the bounds and no handler
    /// call stopped it.
    bool Parse(std::string_view bytes, Handler& handler);
    /// Ends the parse from inside a handler call: Parse then answers false.
    void Stop();

    /// What the parser's callbacks share (defined with them).
    struct Context;

private:
    struct ParserFree
    {
        void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
    };

    std::unique_ptr<XML_ParserStruct, ParserFree> m_parser;
    std::unique_ptr<Context> m_context;
};

} // namespace vellomy
