// How deep the elements of an XML document nest, found before any tree of it is built.
#pragma once

#include <string_view>

namespace vellomy
{

/// A pass over XML bytes that builds nothing. The rich-text reader keeps a list of the elements
/// open, so a document nested without bound would hold memory for nothing.
class RichTextXmlNesting
{
public:
    RichTextXmlNesting() = delete;

    /// Deepest element nesting a rich-text document may have; a stored one nests five deep.
    static constexpr int MaxDepth = 100;

    /// True when the bytes parse as XML as the rich-text reader parses them (RichTextXmlParser:
    /// no entity declarations) and no element lies more than `maxDepth` deep.
    static bool IsWithin(std::string_view bytes, int maxDepth = MaxDepth);
};

} // namespace vellomy
