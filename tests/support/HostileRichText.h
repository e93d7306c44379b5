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

/// A text box of one paragraph holding one run of `length` characters: words and blanks, as a
/// long text pasted without line breaks.
inline std::string WordsRichText(size_t length)
{
    const std::string words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    std::string run;
    run.reserve(length + words.size());
    while (run.size() < length)
        run += words;
    run.resize(length);
    return "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text fontsize=\"12\">" +
           run + "</text></paragraph></paragraphlayout></richtext>\n";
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

/// A text box whose one paragraph holds a short run with `markup` after it.
inline std::string MarkupRichText(const std::string& markup)
{
    return "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text>x</text>" +
           markup + "</paragraph></paragraphlayout></richtext>\n";
}

/// A comment, a processing instruction and a run's font face of `length` bytes each, as the
/// markup of MarkupRichText.
inline std::string LongComment(size_t length)
{
    return "<!--" + std::string(length, 'c') + "-->";
}
inline std::string LongInstruction(size_t length)
{
    return "<?note " + std::string(length, 'i') + "?>";
}
inline std::string LongFontFace(size_t length)
{
    return "<text fontface=\"" + std::string(length, 'F') + "\">y</text>";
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

/// One paragraph holding a picture whose PNG header announces 1 x 1, followed by `payload`
/// bytes of data: a small picture that asks for little, its data costing what it holds.
inline std::string PayloadPictureRichText(size_t payload)
{
    return "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph><text>x</text>"
           "<image imagetype=\"15\"><data>" +
           PngHeaderHex(1, 1) + std::string(2 * payload, '0') +
           "</data></image></paragraph></paragraphlayout></richtext>\n";
}

/// A document of one page holding one text box whose contents are `xml`.
inline std::string OneTextBoxDocument(const std::string& xml)
{
    return "<kvd>\n<npages>1</npages>\n<q>\n<type>5</type>\n<cw>400</cw>\n<ch>300</ch>\n"
           "<xpos>50</xpos>\n<ypos>50</ypos>\n<buffer>" +
           xml + "\x1E</buffer>\n</q>\n</kvd>\n";
}

/// One paragraph holding `count` pictures of the PNG bytes whose hexadecimal form is `hex`: a
/// PngHeaderHex, which announces a size and holds nothing to decode, or a whole picture.
inline std::string PicturesRichText(int count, const std::string& hex)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>";
    const std::string picture = "<image imagetype=\"15\"><data>" + hex + "</data></image>";
    for (int i = 0; i < count; ++i)
        xml += picture;
    return xml + "</paragraph></paragraphlayout></richtext>\n";
}

} // namespace vellomy::test
