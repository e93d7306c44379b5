// How deep the elements of an XML document nest, found before any tree of it is built.
#pragma once

#include <string>

namespace vellomy
{

/// A pass over XML bytes that builds nothing: the toolkit's XML tree and the import both
/// recurse once per enclosing element, so a document nested without bound would exhaust the
/// stack while it is read or freed.
class RichTextXmlNesting
{
public:
    RichTextXmlNesting() = delete;

    /// Deepest element nesting a rich-text document may have; a stored one nests five deep.
    static constexpr int MaxDepth = 100;

    /// True when the bytes parse as XML (with the parser the toolkit's XML reader uses, and
    /// the same single-byte encodings) and no element lies more than `maxDepth` deep.
    static bool IsWithin(const std::string& bytes, int maxDepth = MaxDepth);
};

} // namespace vellomy
