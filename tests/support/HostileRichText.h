#pragma once
// Rich-text documents made to exhaust a reader, generated rather than stored: the large ones
// run to megabytes of repeated tags.
#include <string>

namespace vellomy::test
{

/// A paragraph holding "deep" inside `depth` nested elements below the paragraph layout.
inline std::string NestedRichText(int depth)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout>";
    for (int i = 0; i < depth; ++i)
        xml += "<x>";
    xml += "<paragraph><text>deep</text></paragraph>";
    for (int i = 0; i < depth; ++i)
        xml += "</x>";
    return xml + "</paragraphlayout></richtext>\n";
}

/// A paragraph layout of `count` paragraphs, each opened inside the one before and none closed.
inline std::string UnclosedParagraphs(int count)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout>";
    for (int i = 0; i < count; ++i)
        xml += "<paragraph>";
    return xml;
}

/// A few hundred bytes whose entities expand to elements nested 120 deep.
inline std::string EntityNestedRichText()
{
    std::string doctype = "<!DOCTYPE richtext [";
    std::string inner = "<paragraph><text>deep</text></paragraph>";
    for (int level = 0; level < 6; ++level)
    {
        std::string wrapped;
        for (int i = 0; i < 20; ++i)
            wrapped += "<x>";
        wrapped += inner;
        for (int i = 0; i < 20; ++i)
            wrapped += "</x>";
        const std::string name = "e" + std::to_string(level);
        doctype += "<!ENTITY " + name + " \"" + wrapped + "\">";
        inner = "&" + name + ";";
    }
    return "<?xml version=\"1.0\"?>\n" + doctype + "]>\n<richtext><paragraphlayout>" + inner +
           "</paragraphlayout></richtext>\n";
}

} // namespace vellomy::test
