// The stored rich-text XML: byte-exact documents, round trips, the mended cases and the reading
// of older documents.
#include "RichTextTestSupport.h"
#include "support/HostileRichText.h"
#include "support/LeastSeconds.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextXmlNesting.h"
#include "richtext/RichTextXmlReader.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/mstream.h>

#include "support/TestData.h"
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

std::string ReadFixture(const std::string& name)
{
    std::ifstream in(vellomy::test::TestDataDir() + "/richtext/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The font part of the style text boxes give their text: all five font attributes.
wxTextAttrEx FontStyle(int size, int weight, const wxString& face)
{
    wxTextAttrEx attr;
    attr.SetFont(RichTextFont(size, 70, 90, weight, false, face), RT_ATTR_FONT);
    return attr;
}

class XmlHandlerTest : public testing::Test
{
protected:
    // A buffer as a new control holds it: the control's basic style, no paragraphs yet.
    static void Prepare(wxRichTextBuffer& buffer)
    {
        buffer.SetBasicStyle(RichTextControlBasicStyle());
        buffer.Clear();
    }

    // Appends a paragraph with one run of the text and style.
    static wxRichTextParagraph* AddRun(wxRichTextBuffer& buffer, const wxString& text,
                                       const wxTextAttrEx& runStyle = wxTextAttrEx(),
                                       const wxTextAttrEx& paraStyle = wxTextAttrEx())
    {
        wxTextAttrEx para = paraStyle;
        wxTextAttrEx run = runStyle;
        auto* paragraph = new wxRichTextParagraph(text, &buffer, &para, &run);
        buffer.AppendChild(paragraph);
        buffer.UpdateRanges();
        return paragraph;
    }

    std::string Write(wxRichTextBuffer& buffer) { return m_handler.SaveToBytes(buffer); }

    // Reads into a buffer prepared like a new control's.
    bool Read(wxRichTextBuffer& buffer, const std::string& bytes)
    {
        buffer.SetBasicStyle(RichTextControlBasicStyle());
        return m_handler.LoadFromBytes(buffer, bytes);
    }

    // Write, read into a new buffer, merge runs as layout does, write again.
    std::string RoundTrip(wxRichTextBuffer& buffer)
    {
        wxRichTextBuffer copy;
        EXPECT_TRUE(Read(copy, Write(buffer)));
        copy.Defragment();
        copy.UpdateRanges();
        return Write(copy);
    }

    wxRichTextXMLHandler m_handler;
};

TEST_F(XmlHandlerTest, FixturesAreWrittenByteForByte)
{
    {
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, "Hello world");
        EXPECT_EQ(Write(buffer), ReadFixture("plain.xml"));
    }
    {
        wxRichTextBuffer buffer;
        Prepare(buffer);
        wxTextAttrEx run = FontStyle(14, RichTextFont::BoldCode, "Arial");
        run.SetTextColour(*wxRED);
        run.SetTextEffects(0);
        run.SetTextEffectFlags(0);
        wxTextAttrEx para;
        para.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        AddRun(buffer, "Across", run, para);
        EXPECT_EQ(Write(buffer), ReadFixture("bold-red-14.xml"));
    }
    {
        wxRichTextBuffer buffer;
        Prepare(buffer);
        wxTextAttrEx run;
        run.SetFont(RichTextFont(12, 70, 90, 90), RT_ATTR_FONT_SIZE);
        AddRun(buffer, "  two blanks  ", run);
        EXPECT_EQ(Write(buffer), ReadFixture("blank-ends.xml"));
    }
    {
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, wxString::FromUTF8("caf\xC3\xA9"), Weight(RichTextFont::BoldCode));
        EXPECT_EQ(Write(buffer), ReadFixture("byte-233.xml"));
    }
}

TEST_F(XmlHandlerTest, FixturesReadBackIntoTheSameBytes)
{
    for (const char* name :
         {"plain.xml", "bold-red-14.xml", "blank-ends.xml", "byte-233.xml", "picture.xml"})
    {
        SCOPED_TRACE(name);
        const std::string fixture = ReadFixture(name);
        ASSERT_FALSE(fixture.empty());
        wxRichTextBuffer buffer;
        ASSERT_TRUE(Read(buffer, fixture));
        buffer.Defragment();
        buffer.UpdateRanges();
        EXPECT_EQ(Write(buffer), fixture);
    }
}

TEST_F(XmlHandlerTest, FixturesReadIntoTheirText)
{
    const struct
    {
        const char* name;
        const char* shape;
    } cases[] = {
        {"plain.xml", "Hello world"},
        {"blank-ends.xml", "  two blanks  "},
        // A symbol of the same style joins the text before it: one run, as after layout.
        {"byte-233.xml", "caf\xC3\xA9"},
        {"picture.xml", "Box |#"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextBuffer buffer;
        ASSERT_TRUE(Read(buffer, ReadFixture(c.name)));
        EXPECT_EQ(Shape(buffer), c.shape);
    }

    wxRichTextBuffer bold;
    ASSERT_TRUE(Read(bold, ReadFixture("bold-red-14.xml")));
    const wxTextAttrEx& run = RunAt(bold, 0, 0)->GetAttributes();
    EXPECT_EQ(run.GetTextColour(), *wxRED);
    EXPECT_EQ(run.GetFont().GetPointSize(), 14);
    EXPECT_EQ(run.GetFont().GetWeight(), RichTextFont::BoldCode);
    EXPECT_EQ(run.GetFont().GetFaceName(), "Arial");
    EXPECT_EQ(Para(bold, 0)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
}

TEST_F(XmlHandlerTest, PictureFixtureIsWrittenFromItsBlock)
{
    const std::string png = ReadFixture("two-by-two.png");
    wxRichTextImageBlock block;
    block.SetBytes(std::vector<unsigned char>(png.begin(), png.end()));
    block.SetImageType(wxRichTextImageBlock::TypePng);

    wxRichTextBuffer buffer;
    Prepare(buffer);
    wxRichTextParagraph* para = AddRun(buffer, "Box ");
    para->AppendChild(new wxRichTextImage(block, para));
    buffer.UpdateRanges();
    EXPECT_EQ(Write(buffer), ReadFixture("picture.xml"));

    wxRichTextBuffer read;
    ASSERT_TRUE(Read(read, ReadFixture("picture.xml")));
    auto* image = dynamic_cast<wxRichTextImage*>(RunAt(read, 0, 1));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->GetImage().IsOk()); // decoded when first laid out, measured or drawn
    EXPECT_EQ(image->GetImageBlock().GetBytes(), block.GetBytes());
    EXPECT_EQ(image->GetImageBlock().GetImageType(), wxRichTextImageBlock::TypePng);
}

// Texts that the format's plain rules would change on the way back, and ordinary ones.
TEST_F(XmlHandlerTest, RunTextSurvivesARoundTrip)
{
    const wxString texts[] = {
        "\"Quoted\"",
        "He said \"hi\"",
        "\"",
        "\"\"",
        " \"",
        "\t",
        "\t\t",
        "a\tb",
        "\tLeading tab",
        "\t&x",
        "Trailing line feed\n",
        "\n",
        "carriage\rreturn",
        " ",
        "  x  ",
        "<&>",
        wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC 5"),
        wxString::FromUTF8("\xC4\x80 \xE4\xB8\xAD \xF0\x9F\x98\x80"),
        wxString(wxT("x")) + wxUniChar(wxRichTextLineBreakChar) + wxT("y"),
        wxString(wxUniChar(0x81)) + wxUniChar(0x1E),
        // Longer than the writer puts in one element, a blank and a quote where it is cut.
        wxString(wxRichTextXMLHandler::MaxElementText - 1, 'a') + " \"b" +
            wxString(wxRichTextXMLHandler::MaxElementText + 2, 'c'),
    };
    for (const wxString& text : texts)
    {
        SCOPED_TRACE(text.utf8_string());
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, text, Weight(RichTextFont::BoldCode));
        const std::string bytes = Write(buffer);

        wxRichTextBuffer read;
        ASSERT_TRUE(Read(read, bytes));
        EXPECT_EQ(read.GetText(), text);
        // Every run keeps the text's style.
        for (wxRichTextObject* run : Para(read, 0)->GetChildren())
            EXPECT_EQ(run->GetAttributes().GetFont().GetWeight(), RichTextFont::BoldCode);
        // The markup stays 7-bit.
        for (const char c : bytes)
            EXPECT_GE(static_cast<signed char>(c), 0);
        EXPECT_EQ(RoundTrip(buffer), bytes);
    }
}

TEST_F(XmlHandlerTest, MendedCharactersBecomeSymbolsOnlyWhereTheyWouldBeLost)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "\"a \"b\" c\"");
    AddRun(buffer, "\ty\t");
    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("      <symbol>34</symbol>\n      <text>a &quot;b&quot; c</text>\n"
                         "      <symbol>34</symbol>\n"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("      <symbol>9</symbol>\n      <text>y\t</text>\n"), std::string::npos)
        << bytes;
}

TEST_F(XmlHandlerTest, SymbolBytesFollowTheFormat)
{
    const struct
    {
        wxString text;
        const char* elements;
    } cases[] = {
        // The bytes 1 and 2, then a letter: an empty text element between the two symbols.
        {wxString(wxUniChar(1)) + wxUniChar(2) + "z",
         "      <symbol>1</symbol>\n      <text></text>\n      <symbol>2</symbol>\n"
         "      <text>z</text>\n"},
        // Three letters and byte 233: nothing after the symbol.
        {wxString::FromUTF8("abc\xC3\xA9"), "      <text>abc</text>\n      <symbol>-23</symbol>\n"},
        // The euro sign is byte 128 in Windows-1252; a character without such a byte is a
        // character reference.
        {wxString::FromUTF8("\xE2\x82\xAC\xC4\x80"),
         "      <symbol>-128</symbol>\n      <text>&#256;</text>\n"},
    };
    for (const auto& c : cases)
    {
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, c.text);
        const std::string bytes = Write(buffer);
        EXPECT_NE(bytes.find(std::string("    <paragraph>\n") + c.elements + "    </paragraph>"),
                  std::string::npos)
            << bytes;
    }
}

TEST_F(XmlHandlerTest, EmptyParagraphIsWrittenWithoutChildrenAndReadWithoutRuns)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "");
    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("    <paragraph>\n    </paragraph>"), std::string::npos) << bytes;

    wxRichTextBuffer read;
    ASSERT_TRUE(Read(read, bytes));
    ASSERT_EQ(read.GetChildCount(), 1u);
    EXPECT_EQ(Para(read, 0)->GetChildCount(), 0u);
    EXPECT_EQ(read.GetRange(), wxRichTextRange(0, 0));
}

TEST_F(XmlHandlerTest, AttributeValuesAreEscaped)
{
    const wxString face = wxString::FromUTF8("A&B \"C\" <D> \xC3\xA9\xE4\xB8\xAD");
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "x", FontStyle(12, 90, face));
    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("fontface=\"A&amp;B &quot;C&quot; &lt;D&gt; \xE9&#20013;\""),
              std::string::npos)
        << bytes;

    wxRichTextBuffer read;
    ASSERT_TRUE(Read(read, bytes));
    EXPECT_EQ(RunAt(read, 0, 0)->GetAttributes().GetFont().GetFaceName(), face);
}

TEST_F(XmlHandlerTest, BackgroundColourSurvivesAndBothNamesAreRead)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    wxTextAttrEx run;
    run.SetBackgroundColour(wxColour(1, 2, 3));
    AddRun(buffer, "x", run);
    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("<text bgcolor=\"#010203\">x</text>"), std::string::npos) << bytes;
    EXPECT_EQ(RoundTrip(buffer), bytes);

    wxRichTextBuffer old;
    ASSERT_TRUE(Read(old, ReadFixture("old-quirks.xml")));
    EXPECT_EQ(RunAt(old, 0, 1)->GetAttributes().GetBackgroundColour(), *wxBLUE);
    EXPECT_EQ(RunAt(old, 0, 2)->GetAttributes().GetBackgroundColour(), *wxYELLOW);
    EXPECT_TRUE(RunAt(old, 0, 2)->GetAttributes().HasBackgroundColour());
}

// Documents written before the mends read exactly as they always did.
TEST_F(XmlHandlerTest, OlderDocumentsReadAsBefore)
{
    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, ReadFixture("old-quirks.xml")));
    // Quotes at the ends of a text element are removed, a text element of only a tab adds
    // nothing (to the run before it, of the same attributes), a style sheet and elements of
    // other names inside a paragraph are passed over, a symbol's number is read modulo 256, and
    // paragraphs inside other elements count.
    EXPECT_EQ(Shape(buffer), wxString::FromUTF8("Hi|blue|yellow|\xC3\xA9/wrapped").utf8_string());
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
    // The attributes of the paragraph layout are not read: the basic style stays.
    EXPECT_EQ(buffer.GetBasicStyle(), RichTextControlBasicStyle());
}

TEST_F(XmlHandlerTest, UnreadableDocumentsReportFailureAndChangeNothing)
{
    const std::string documents[] = {
        "<?xml version=\"1.0\"?>\n<richtext><paragraphlayout><paragraph>",
        "not xml at all",
        "",
        "<?xml version=\"1.0\"?>\n<other><paragraph><text>x</text></paragraph></other>\n",
    };
    for (const std::string& document : documents)
    {
        SCOPED_TRACE(document);
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, "kept");
        buffer.InsertTextWithUndo(4, "!", nullptr);
        EXPECT_FALSE(Read(buffer, document));
        EXPECT_EQ(buffer.GetText(), "kept!");
        EXPECT_TRUE(buffer.GetCommandProcessor()->CanUndo());
    }
}

// Building, freeing and importing the toolkit's tree recurse once per level: such documents
// crashed the program.
TEST_F(XmlHandlerTest, DeeplyNestedDocumentsAreRefusedAndChangeNothing)
{
    const struct
    {
        const char* what;
        std::string bytes;
    } documents[] = {
        {"60,000 nested elements", NestedRichText(60000)},
        {"200,000 unclosed paragraphs", UnclosedParagraphs(200000)},
        {"nesting made by entities", EntityNestedRichText()},
        {"one level too deep", NestedRichText(RichTextXmlNesting::MaxDepth - 3)},
    };
    for (const auto& document : documents)
    {
        SCOPED_TRACE(document.what);
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, "kept");
        buffer.InsertTextWithUndo(4, "!", nullptr);
        EXPECT_FALSE(Read(buffer, document.bytes));
        EXPECT_EQ(buffer.GetText(), "kept!");
        EXPECT_TRUE(buffer.GetCommandProcessor()->CanUndo());
    }

    // Richtext, paragraph layout, the nested elements, paragraph and text: at the limit.
    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, NestedRichText(RichTextXmlNesting::MaxDepth - 4)));
    EXPECT_EQ(buffer.GetText(), "deep");
}

TEST_F(XmlHandlerTest, ReadingReplacesTheContentAndForgetsUndo)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "old");
    buffer.InsertTextWithUndo(3, "!", nullptr);
    ASSERT_TRUE(Read(buffer, ReadFixture("plain.xml")));
    EXPECT_EQ(buffer.GetText(), "Hello world");
    EXPECT_FALSE(buffer.GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(buffer.IsModified());

    // A document without paragraphs still leaves one to type into.
    ASSERT_TRUE(Read(buffer, "<richtext><paragraphlayout/></richtext>"));
    EXPECT_EQ(buffer.GetChildCount(), 1u);
}

TEST_F(XmlHandlerTest, PicturesWithoutTypeAreReadAsPngAndEmptyOnesAreLeftOut)
{
    const std::string png = ReadFixture("two-by-two.png");
    wxRichTextImageBlock block;
    block.SetBytes(std::vector<unsigned char>(png.begin(), png.end()));
    std::string hex;
    block.AppendHex(hex);

    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, "<richtext><paragraphlayout><paragraph><image><data>" + hex +
                                 "</data></image><image imagetype=\"17\"><data></data></image>"
                                 "</paragraph></paragraphlayout></richtext>"));
    ASSERT_EQ(Para(buffer, 0)->GetChildCount(), 1u);
    auto* image = dynamic_cast<wxRichTextImage*>(RunAt(buffer, 0, 0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetImageBlock().GetImageType(), wxRichTextImageBlock::TypePng);
}

TEST_F(XmlHandlerTest, AlignmentIsWrittenWhenSetWithoutItsFlag)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    wxRichTextParagraph* para = AddRun(buffer, "x");
    para->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    para->GetAttributes().RemoveFlag(RT_ATTR_ALIGNMENT);
    EXPECT_NE(Write(buffer).find("<paragraph alignment=\"2\">"), std::string::npos);
}

TEST_F(XmlHandlerTest, ParagraphAttributesRoundTrip)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    wxTextAttrEx para;
    para.SetLeftIndent(100, 50);
    para.SetRightIndent(20);
    para.SetParagraphSpacingAfter(30);
    para.SetParagraphSpacingBefore(40);
    para.SetLineSpacing(15);
    para.SetBulletStyle(RT_BULLET_SYMBOL);
    para.SetBulletText(wxString::FromUTF8("\xE2\x80\xA2")); // Windows-1252 byte 149
    para.SetBulletFont("Symbol");
    para.SetBulletNumber(3);
    para.SetBulletName("standard/circle");
    para.SetParagraphStyleName("Heading");
    para.SetListStyleName("List");
    wxArrayInt tabs;
    tabs.Add(100);
    tabs.Add(250);
    para.SetTabs(tabs);
    para.SetPageBreak();
    para.SetOutlineLevel(2);
    para.SetURL("http://example.org/?a=1&b=2");
    para.SetCharacterStyleName("Emphasis");
    AddRun(buffer, "x", wxTextAttrEx(), para);

    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("characterstyle=\"Emphasis\" url=\"http://example.org/?a=1&amp;b=2\" "
                         "leftindent=\"100\" leftsubindent=\"50\" rightindent=\"20\" "
                         "parspacingafter=\"30\" parspacingbefore=\"40\" linespacing=\"15\" "
                         "bulletstyle=\"32\" bulletnumber=\"3\" bulletsymbol=\"-107\" "
                         "bulletfont=\"Symbol\" bulletname=\"standard/circle\" "
                         "parstyle=\"Heading\" liststyle=\"List\" tabs=\"100,250\" "
                         "pagebreak=\"1\" outlinelevel=\"2\">"),
              std::string::npos)
        << bytes;

    wxRichTextBuffer read;
    ASSERT_TRUE(Read(read, bytes));
    EXPECT_EQ(Para(read, 0)->GetAttributes(), para);
    EXPECT_EQ(RoundTrip(buffer), bytes);
}

// The basic style a new control gives its buffer is written into every stored box; it must
// be the same wherever the box is read back.
// Numbers beyond any layout are not read, as font sizes beyond any font are not: they
// overflowed the layout or made it billions of pixels high.
TEST_F(XmlHandlerTest, ParagraphNumbersBeyondAnyLayoutAreNotRead)
{
    const struct
    {
        const char* attribute;
        const char* value;
        long flag; // 0 when the value is not read
    } cases[] = {
        {"linespacing", "2147483647", 0},
        {"linespacing", "101", 0},
        {"linespacing", "-10", 0},
        {"linespacing", "100", RT_ATTR_LINE_SPACING},
        {"parspacingbefore", "2147483647", 0},
        {"parspacingbefore", "-1", 0},
        {"parspacingbefore", "2000", RT_ATTR_PARA_SPACING_BEFORE},
        {"parspacingafter", "2001", 0},
        {"parspacingafter", "0", RT_ATTR_PARA_SPACING_AFTER},
        {"leftindent", "-2147483648", 0},
        {"leftindent", "-2000", RT_ATTR_LEFT_INDENT},
        {"leftsubindent", "2001", 0},
        {"leftsubindent", "-150", RT_ATTR_LEFT_INDENT},
        {"rightindent", "99999", 0},
        {"rightindent", "2000", RT_ATTR_RIGHT_INDENT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        wxRichTextBuffer buffer;
        ASSERT_TRUE(Read(buffer, std::string("<richtext><paragraphlayout><paragraph ") +
                                     c.attribute + "=\"" + c.value +
                                     "\"><text>x</text></paragraph></paragraphlayout></richtext>"));
        const long spacingFlags = RT_ATTR_LINE_SPACING | RT_ATTR_PARA_SPACING_BEFORE |
                                  RT_ATTR_PARA_SPACING_AFTER | RT_ATTR_LEFT_INDENT |
                                  RT_ATTR_RIGHT_INDENT;
        EXPECT_EQ(Para(buffer, 0)->GetAttributes().GetFlags() & spacingFlags, c.flag);
    }

    // The layout stays the height of a few lines.
    wxRichTextBuffer buffer;
    ASSERT_TRUE(Read(buffer, "<richtext><paragraphlayout><paragraph linespacing=\"30000\" "
                             "parspacingbefore=\"2000000000\" parspacingafter=\"2000000000\" "
                             "leftindent=\"-2000000000\"><text>a b c d e f</text></paragraph>"
                             "</paragraphlayout></richtext>"));
    wxBitmap bitmap(200, 200);
    wxMemoryDC dc(bitmap);
    buffer.Layout(dc, RichTextDrawingContext(), wxRect(0, 0, 200, 200), RT_LAYOUT_FIXED_WIDTH);
    EXPECT_GT(buffer.GetCachedSize().y, 0);
    EXPECT_LT(buffer.GetCachedSize().y, 200);
}

TEST_F(XmlHandlerTest, NewControlBasicStyleIsFixedAndReadsBackIdentically)
{
    const wxTextAttrEx style = RichTextControlBasicStyle();
    EXPECT_EQ(style.GetFlags(), RT_ATTR_TEXT_COLOUR | RT_ATTR_FONT | RT_ATTR_ALIGNMENT |
                                    RT_ATTR_PARA_SPACING_AFTER | RT_ATTR_PARA_SPACING_BEFORE |
                                    RT_ATTR_LINE_SPACING);
    EXPECT_EQ(m_handler.CreateStyle(style, true),
              " textcolor=\"#000000\" fontsize=\"12\" fontstyle=\"90\" fontweight=\"90\" "
              "fontunderlined=\"0\" fontface=\"Times New Roman\" alignment=\"1\" "
              "parspacingafter=\"0\" parspacingbefore=\"0\" linespacing=\"10\"");

    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "Hello world");
    const std::string bytes = Write(buffer);
    for (int i = 0; i < 2; ++i)
    {
        wxRichTextBuffer next;
        ASSERT_TRUE(Read(next, bytes));
        EXPECT_EQ(next.GetBasicStyle(), style);
        EXPECT_EQ(Write(next), bytes);
    }
}

TEST_F(XmlHandlerTest, PartialParagraphMarkRoundTrips)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "part");
    buffer.SetPartialParagraph(true);
    const std::string bytes = Write(buffer);
    EXPECT_NE(bytes.find("linespacing=\"10\" partialparagraph=\"true\">"), std::string::npos);

    wxRichTextBuffer read;
    ASSERT_TRUE(Read(read, bytes));
    EXPECT_TRUE(read.GetPartialParagraph());
    ASSERT_TRUE(Read(read, ReadFixture("plain.xml")));
    EXPECT_FALSE(read.GetPartialParagraph());
}

TEST_F(XmlHandlerTest, OutputEncodingFollowsTheHandlerSetting)
{
    const struct
    {
        const char* set;
        const char* declared;
    } cases[] = {{"", "ISO-8859-1"}, {"iso-8859-1", "ISO-8859-1"}, {"UTF-8", "UTF-8"}};
    for (const auto& c : cases)
    {
        wxRichTextXMLHandler handler;
        handler.SetEncoding(c.set);
        wxRichTextBuffer buffer;
        Prepare(buffer);
        AddRun(buffer, "x", FontStyle(12, 90, wxString::FromUTF8("Caf\xC3\xA9")));
        const std::string bytes = handler.SaveToBytes(buffer);
        EXPECT_EQ(bytes.rfind(
                      std::string("<?xml version=\"1.0\" encoding=\"") + c.declared + "\"?>\n", 0),
                  0u);
        wxRichTextBuffer read;
        ASSERT_TRUE(handler.LoadFromBytes(read, bytes));
        EXPECT_EQ(RunAt(read, 0, 0)->GetAttributes().GetFont().GetFaceName(),
                  wxString::FromUTF8("Caf\xC3\xA9"));
    }
}

TEST_F(XmlHandlerTest, StreamsGoThroughTheSharedHandler)
{
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, "Hello world");
    wxMemoryOutputStream out;
    ASSERT_TRUE(buffer.SaveFile(out, 2));
    std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    EXPECT_EQ(bytes, ReadFixture("plain.xml"));

    wxRichTextBuffer read;
    read.SetBasicStyle(RichTextControlBasicStyle());
    wxTextAttrEx typing;
    typing.SetTextColour(*wxRED);
    read.SetDefaultStyle(typing);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read.LoadFile(in, 2));
    EXPECT_EQ(read.GetText(), "Hello world");
    EXPECT_EQ(read.GetDefaultStyle().GetFlags(), 0); // loading empties the default style
    EXPECT_EQ(read.GetInvalidRange(), RT_RANGE_ALL);
}

} // namespace

// Letters beyond ASCII are stored as character references: each was looked for among the
// Windows-1252 characters one by one and made a string of its own, and the run kept a table of
// four bytes a letter besides; storing a long Cyrillic text took seconds. Its bytes now cost what
// as many bytes of Latin letters cost.
TEST_F(XmlHandlerTest, StoringLettersBeyondAsciiCostsWhatTheirBytesCost)
{
    wxString latin;
    wxString cyrillic;
    for (size_t i = 0; i < 2000000; ++i)
    {
        latin += wxUniChar(i % 7 == 6 ? ' ' : 'a' + i % 26);
        cyrillic += wxUniChar(i % 7 == 6 ? ' ' : 0x430 + i % 26);
    }
    wxRichTextBuffer latinBuffer;
    Prepare(latinBuffer);
    AddRun(latinBuffer, latin);
    wxRichTextBuffer cyrillicBuffer;
    Prepare(cyrillicBuffer);
    AddRun(cyrillicBuffer, cyrillic);
    size_t latinBytes = 0;
    size_t cyrillicBytes = 0;
    const double latinSeconds =
        test::LeastProcessorSeconds([&] { latinBytes = Write(latinBuffer).size(); });
    const double cyrillicSeconds =
        test::LeastProcessorSeconds([&] { cyrillicBytes = Write(cyrillicBuffer).size(); });
    ASSERT_GT(cyrillicBytes, 5 * latinBytes) << "a reference of several bytes for each letter";
    const double perLatinByte = latinSeconds / static_cast<double>(latinBytes);
    EXPECT_LT(cyrillicSeconds, 2 * perLatinByte * static_cast<double>(cyrillicBytes) + 0.02);
}

namespace
{

// Whether the system backs memory that asks for it with large pages.
bool OffersLargePages()
{
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    return std::getline(in, modes) && modes.find("[never]") == std::string::npos;
}

// The flags the system keeps for the mapping that holds `at` (as /proc/self/smaps names them).
std::string MappingFlags(const void* at)
{
    const auto address = reinterpret_cast<uintptr_t>(at);
    std::ifstream in("/proc/self/smaps");
    bool holds = false;
    for (std::string line; std::getline(in, line);)
    {
        uintptr_t from = 0;
        uintptr_t to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find('-') < 17)
            holds = from <= address && address < to;
        else if (holds && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return std::string();
}

} // namespace

// The stored form of a long text is written into room of hundreds of megabytes at once; filled a
// small page at a time, the faults on its fresh pages were most of what storing it cost. Room
// that large asks for large pages where the system has them, a fault for each large page.
TEST_F(XmlHandlerTest, StoringALongTextAsksForLargePages)
{
    if (!OffersLargePages())
        GTEST_SKIP() << "the system offers no large pages";
    wxRichTextBuffer buffer;
    Prepare(buffer);
    AddRun(buffer, wxString(wxUniChar(0x436), 6000000));
    const std::string bytes = Write(buffer);
    ASSERT_GT(bytes.size(), 7u * 6000000) << "a reference of seven bytes for each letter";
    EXPECT_NE(MappingFlags(bytes.data() + bytes.size() / 2).find(" hg"), std::string::npos)
        << MappingFlags(bytes.data() + bytes.size() / 2);
}
