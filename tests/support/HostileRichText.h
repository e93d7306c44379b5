#pragma once
// Rich-text documents made to exhaust a reader, generated rather than stored: the large ones
// run to megabytes of repeated tags.
#include <cstdio>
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

/// A text box of `paragraphs` paragraphs, each a run of `length` letters: the stored form of
/// a long text.
inline std::string LongRichText(int paragraphs, int length)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<richtext><paragraphlayout>";
    const std::string run(static_cast<size_t>(length), 'w');
    for (int i = 0; i < paragraphs; ++i)
        xml += "\n<paragraph><text fontsize=\"12\">" + run + "</text></paragraph>";
    return xml + "\n</paragraphlayout></richtext>\n";
}

/// A text box of one paragraph holding one run of `length` characters, every fourth one an
/// accented letter written as a character reference: the parser hands such text over in many
/// pieces.
inline std::string ReferencedRichText(int length)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text>";
    for (int i = 0; i < length; ++i)
        xml += i % 4 == 3 ? "&#233;" : "w";
    return xml + "</text></paragraph></paragraphlayout></richtext>\n";
}

/// One paragraph whose element carries `count` attributes.
inline std::string ManyAttributesRichText(int count)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph";
    for (int i = 0; i < count; ++i)
        xml += " a" + std::to_string(i) + "=\"1\"";
    return xml + "><text>x</text></paragraph></paragraphlayout></richtext>\n";
}

/// The hexadecimal form of the first bytes of a PNG file of the given size: its signature and
/// header, enough for a reader to learn the size, nothing to decode.
inline std::string PngHeaderHex(unsigned width, unsigned height)
{
    std::string hex = "89504E470D0A1A0A0000000D49484452";
    char number[9];
    std::snprintf(number, sizeof(number), "%08X", width);
    hex += number;
    std::snprintf(number, sizeof(number), "%08X", height);
    return hex + number + "0802000000" + "00000000";
}

/// One paragraph holding `count` pictures whose headers announce `width` x `height`.
inline std::string PicturesRichText(int count, unsigned width, unsigned height)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>";
    const std::string picture =
        "<image imagetype=\"15\"><data>" + PngHeaderHex(width, height) + "</data></image>";
    for (int i = 0; i < count; ++i)
        xml += picture;
    return xml + "</paragraph></paragraphlayout></richtext>\n";
}

} // namespace vellomy::test
