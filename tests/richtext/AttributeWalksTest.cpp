// Every walk over the attribute list at once: combining, collecting, comparing, and writing and
// reading the XML style attributes, over sets that together hold every attribute. The expected
// texts pin the behaviour down byte for byte, so that the walks can share one list.
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/RichTextStyleValues.h"
#include "richtext/RichTextXmlParser.h"
#include "richtext/wxRichTextAttr.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextXMLHandler.h"
#include "richtext/wxTextAttrEx.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vellomy;

namespace
{

// Gives the string as UTF-8 bytes, the form in which the expected texts below spell out accented
// letters and bullets.
std::string Utf8(const wxString& text)
{
    // The conversion does not depend on the locale, so the bytes compared are the same on each
    // machine that runs the tests.
    return text.utf8_string();
}

// Writes a colour through the XML handler's own converter, so red comes out as #FF0000 here just
// as it does in a written textcolor attribute.
std::string Colour(const wxColour& colour)
{
    // Validity is tested first, so the converter is asked only about a valid colour; an invalid
    // one is shown as a dash.
    return colour.IsOk() ? wxRichTextXMLHandler::ColourToHexString(colour) : "-";
}

// The attributes both sets share, each that is not at its starting value.
std::string DescribeShared(const RichTextAttrBase& a)
{
    // The flags come first and in hexadecimal, because the entries after them leave out zeros and
    // empty texts. When paragraph2 is read back, its spacing before of 0 prints no "sb=", and only
    // bit 0x1000 in f=1009d80 shows that it was set.
    std::string out = wxString::Format("f=%lx", a.GetFlags()).utf8_string();
    // Appends one " name=value" entry to the output, which is captured by reference. The calls
    // below therefore fix the order of the entries, and swapping two of them would change the
    // expected texts.
    auto add = [&out](const char* name, const std::string& value)
    {
        out += ' ';
        out += name;
        out += '=';
        out += value;
    };
    // Prints an attribute only when it is not zero, which keeps the expected texts short. Whether
    // a zero was set on purpose can be read only from the flags.
    auto number = [&add](const char* name, long value)
    {
        // Negative values pass this test and are printed with their sign, as in "lsi=-3" and
        // "ol=-7" among the element reads.
        if (value != 0)
            add(name, std::to_string(value));
    };
    // The same rule for texts: an empty one prints nothing, and the flags alone tell whether it
    // was set.
    auto text = [&add](const char* name, const wxString& value)
    {
        // Text is printed raw, without quotes or escapes. Spaces therefore show as they are, as in
        // "url= a " for an address read with a blank at each end.
        if (!value.empty())
            add(name, Utf8(value));
    };
    // Asks the colour and not the flag, so a flag without a valid colour prints no "tc=", though
    // its bit still shows in the flags.
    if (a.GetTextColour().IsOk())
        add("tc", Colour(a.GetTextColour()));
    // Both attribute names for the background, backgroundcolor and bgcolor, end up in this one
    // entry once they are read.
    if (a.GetBackgroundColour().IsOk())
        add("bg", Colour(a.GetBackgroundColour()));
    // Printed as the bare enumeration value: centred is 2, right is 3 and justified is 4 in the
    // expected texts.
    number("al", a.GetAlignment());
    // Each stop is followed by a comma, the last one too, so 100 and 200 give "100,200,".
    std::string tabs;
    for (size_t i = 0; i < a.GetTabs().GetCount(); ++i)
        tabs += std::to_string(a.GetTabs()[i]) + ",";
    // A list that is set but has no stops prints nothing here. The escaped set has such a list,
    // and it shows only as bit 0x400 in f=3e8504 when it is combined with bullets.
    if (!tabs.empty())
        add("tabs", tabs);
    // The indent and the sub-indent share one flag but are printed apart, so a change to just one
    // of them can be seen.
    number("li", a.GetLeftIndent());
    number("lsi", a.GetLeftSubIndent());
    number("ri", a.GetRightIndent());
    number("sa", a.GetParagraphSpacingAfter());
    number("sb", a.GetParagraphSpacingBefore());
    number("ls", a.GetLineSpacing());
    // A sum of style bits: the symbol and standard styles of the bullets set give 32 + 512 = 544.
    number("bs", a.GetBulletStyle());
    number("bn", a.GetBulletNumber());
    // The effect bits themselves. They have to be read together with the next entry, which says
    // which of these bits the style decides.
    number("te", a.GetTextEffects());
    // The mask of decided effects. A bit that is here but not in "te" switches that effect off
    // explicitly: te=5 with tef=261 means capitals and strikethrough on, superscript (256) off.
    number("tef", a.GetTextEffectFlags());
    number("ol", a.GetOutlineLevel());
    text("bt", a.GetBulletText());
    // The bullet font has no flag of its own in SingleFlags, so a difference in it shows in this
    // entry and not in the flag bits.
    text("bf", a.GetBulletFont());
    text("bname", a.GetBulletName());
    text("url", a.GetURL());
    // The three style names are printed apart, since each has its own flag and is combined by
    // itself.
    text("cs", a.GetCharacterStyleName());
    text("ps", a.GetParagraphStyleName());
    text("lst", a.GetListStyleName());
    return out;
}

// Formats a font as size/style/weight/underlined/face, so the character set gives
// "14/93/92/1/Serif". Both forms of attribute set use this, and so their lines can be compared
// directly. The 70 passed to the fonts in Sets() is not printed, so a change to it would go
// unnoticed here.
std::string FontText(int size, int style, int weight, bool underlined, const wxString& face)
{
    // The leading space sets the font off from the entry before it. An empty face leaves the text
    // ending in a slash, as in "12/90/90/0/".
    return wxString::Format(" font=%d/%d/%d/%d/%s", size, style, weight, underlined ? 1 : 0, face)
        .utf8_string();
}

// Describes the form that holds a font object. Without a valid font the whole "font=" part is
// missing, which tells "no font" apart from a font with default values.
std::string Describe(const wxTextAttrEx& a)
{
    // The font is printed whole, whichever font flags are set. A size or style that the flags do
    // not claim is therefore visible as well.
    const RichTextFont& f = a.GetFont();
    return DescribeShared(a) + (f.IsOk() ? FontText(f.GetPointSize(), f.GetStyle(), f.GetWeight(),
                                                    f.GetUnderlined(), f.GetFaceName())
                                         : std::string());
}

// Describes the flat form, which keeps size, style, weight, underlining and face as separate
// values. It always has something to print, so a set made without a font ends in
// "font=12/90/90/0/" where the other form prints nothing.
std::string Describe(const wxRichTextAttr& a)
{
    return DescribeShared(a) + FontText(a.GetFontSize(), a.GetFontStyle(), a.GetFontWeight(),
                                        a.GetFontUnderlined(), a.GetFontFaceName());
}

// Builds a tab list in one expression, so that it can be passed straight to SetTabs. The stops
// keep the order in which they are given.
wxArrayInt Tabs(std::initializer_list<int> stops)
{
    wxArrayInt tabs;
    for (int stop : stops)
        tabs.Add(stop);
    return tabs;
}

// Sets that between them hold every attribute, some sharing values with others.
std::map<std::string, wxTextAttrEx> Sets()
{
    // A map from name to set: the names are used in Pairs and as keys of the expected results, so
    // renaming a set means changing all of these.
    std::map<std::string, wxTextAttrEx> sets;

    // References into a std::map stay valid while other entries are added. That is why this one
    // can still be copied near the end of the function, after many more sets have been made.
    wxTextAttrEx& character = sets["character"];
    character.SetTextColour(wxColour(255, 0, 0));
    // Differs from character2 while the text colour is the same, so a collection over both must
    // report the background (bit 2) as mixed and keep the red text.
    character.SetBackgroundColour(wxColour(0, 0, 255));
    // Without a flag argument all five font attributes are claimed. Together with the two colours
    // they make the low bits 7f in f=a0407f.
    character.SetFont(
        RichTextFont(14, 70, RichTextFont::ItalicCode, RichTextFont::BoldCode, true, "Serif"));
    character.SetTextEffects(RT_EFFECT_CAPITALS | RT_EFFECT_STRIKETHROUGH);
    // Superscript is in the mask but not in the effects, so this set says "not superscript".
    // character2 says the opposite, which gives the collection an effect conflict to report:
    // me=100, that is 0x100.
    character.SetTextEffectFlags(RT_EFFECT_CAPITALS | RT_EFFECT_STRIKETHROUGH |
                                 RT_EFFECT_SUPERSCRIPT);
    character.SetURL("http://a.example/");
    // The same name as in character2, so it must survive the collection of both.
    character.SetCharacterStyleName("Emphasis");

    wxTextAttrEx& character2 = sets["character2"];
    character2.SetTextColour(wxColour(255, 0, 0));
    character2.SetBackgroundColour(wxColour(0, 128, 0));
    // The font object has a face and a style, but only size and weight are claimed. Applied over
    // the character set it must change the weight to 91 and leave italic, underlining and Serif
    // alone: 14/93/91/1/Serif.
    character2.SetFont(
        RichTextFont(14, 70, RichTextFont::NormalCode, RichTextFont::LightCode, false, "Sans"),
        RT_ATTR_FONT_SIZE | RT_ATTR_FONT_WEIGHT);
    // Capitals is set here, but the mask on the next line does not claim it. The writer still puts
    // out both numbers as they stand, 257 and 256.
    character2.SetTextEffects(RT_EFFECT_SUPERSCRIPT | RT_EFFECT_CAPITALS);
    character2.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT);
    // Another address than in the character set, so the collected flags lose bit 0x200000 and that
    // bit appears among the mixed ones.
    character2.SetURL("http://b.example/");
    character2.SetCharacterStyleName("Emphasis");

    wxTextAttrEx& paragraph = sets["paragraph"];
    paragraph.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    // An indent of 50 with a sub-indent of 10. paragraph2 has the same indent with another
    // sub-indent, which must count as a difference in the one flag they share.
    paragraph.SetLeftIndent(50, 10);
    // Set here and not in paragraph2. It must survive when paragraph2 is applied, and it is not
    // reported as mixed, because only one of the two styles has it.
    paragraph.SetRightIndent(20);
    paragraph.SetParagraphSpacingAfter(30);
    paragraph.SetParagraphSpacingBefore(40);
    paragraph.SetLineSpacing(15);
    // Two stops here against one in paragraph2: the lists replace each other whole and are not
    // merged.
    paragraph.SetTabs(Tabs({100, 200}));
    // A page break is a flag without a value, so it shows only as bit 0x400000. Combining keeps it
    // (f=141bf80), while collecting the same set leaves it out (f=101bf80).
    paragraph.SetPageBreak();
    paragraph.SetOutlineLevel(2);
    paragraph.SetParagraphStyleName("Body");
    // paragraph2 has no list style, so "Numbers" stays in the result whichever of the two is
    // applied to the other.
    paragraph.SetListStyleName("Numbers");

    wxTextAttrEx& paragraph2 = sets["paragraph2"];
    paragraph2.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // Applying this over the paragraph set must bring the sub-indent back from 10 to 0, so "lsi"
    // vanishes from the line while "li=50" stays.
    paragraph2.SetLeftIndent(50, 0);
    // The one spacing that both paragraph sets share; its bit, 0x800, must be missing from the
    // mixed flags m=1001580.
    paragraph2.SetParagraphSpacingAfter(30);
    // A zero that is set on purpose. It must replace the 40 of the paragraph set, so the combined
    // line has no "sb=" although bit 0x1000 is still set.
    paragraph2.SetParagraphSpacingBefore(0);
    paragraph2.SetTabs(Tabs({100}));
    paragraph2.SetOutlineLevel(3);
    paragraph2.SetParagraphStyleName("Body");

    wxTextAttrEx& bullets = sets["bullets"];
    // The symbol style decides how the writer stores the bullet: bullets gets a bulletsymbol
    // attribute and bullets2, which lacks the style, gets a bullettext.
    bullets.SetBulletStyle(RT_BULLET_SYMBOL | RT_BULLET_STANDARD);
    bullets.SetBulletNumber(7);
    // U+2022. As a symbol it is written as -107: its Windows-1252 byte is 149, and 149 - 256 =
    // -107 as a signed byte. As a text it is written as the reference &#8226;.
    bullets.SetBulletText(wxString::FromUTF8("\xe2\x80\xa2"));
    bullets.SetBulletFont("Symbol");
    bullets.SetBulletName("standard/circle");
    // With one argument the sub-indent is 0, and the writer puts it out as leftsubindent="0".
    // Applied over the paragraph set, this turns 50 and 10 into 60 and 0.
    bullets.SetLeftIndent(60);

    // Shares number, text and name with bullets but not style or font. Only the style is reported
    // as mixed (m=20000), since the font has no flag to report it with.
    wxTextAttrEx& bullets2 = sets["bullets2"];
    bullets2.SetBulletStyle(RT_BULLET_ARABIC | RT_BULLET_PERIOD);
    bullets2.SetBulletNumber(7);
    bullets2.SetBulletText(wxString::FromUTF8("\xe2\x80\xa2"));
    // Applied over bullets this font wins, except when a comparison set holds the same bullet
    // text: then "Symbol" stays, as the "/compare" lines show.
    bullets2.SetBulletFont("Other");
    bullets2.SetBulletName("standard/circle");

    // Copies that differ in one attribute that the comparisons treat apart.
    sets["character, other URL"] = character;
    // The address has a flag of its own, so the partial comparison for it gives 0. Of the three
    // whole comparisons, the one between the two forms of set still answers "equal", hence the
    // "100" at the end of the line.
    sets["character, other URL"].SetURL("http://c.example/");
    sets["bullets, other font"] = bullets;
    // The reverse case: all the partial comparisons give 1, for no single flag covers the bullet
    // font, and yet the three whole comparisons give "000".
    sets["bullets, other font"].SetBulletFont("Other");

    // Combining with this on either side must give the other set back unchanged, and the writer
    // must produce no attributes for it.
    sets["empty"] = wxTextAttrEx();

    // Flags without values and values without flags.
    wxTextAttrEx& odd = sets["odd"];
    // An invalid colour must not wipe out a valid one: applied over the character set, the result
    // still has tc=#FF0000.
    odd.SetTextColour(wxNullColour);
    // An empty style name likewise leaves "Emphasis" in place and is not written to the XML.
    odd.SetCharacterStyleName(wxString());
    // An empty bullet text is treated differently from an empty style name: it adds bit 0x80000
    // when applied, and the writer puts out bullettext="".
    odd.SetBulletText(wxString());
    // Claims a size and a face without giving a font. The flat form fills in 12 and an empty face,
    // which replace 14 and Serif in the character set; the form with a font object has no valid
    // font to copy and leaves both as they were.
    odd.SetFlags(odd.GetFlags() | RT_ATTR_FONT_SIZE | RT_ATTR_FONT_FACE);
    odd.SetListStyleName("Loose");
    odd.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
    // Only the flags go; the values stay. The walks differ over such values: the list style is
    // carried over by all of the apply walks, the alignment only from the form with a font object,
    // and the writer puts out both.
    odd.RemoveFlag(RT_ATTR_LIST_STYLE_NAME | RT_ATTR_ALIGNMENT);
    // A mask without any effect set. Over the character set it leaves te=5 as it is and widens the
    // mask to 261 + 512 = 773.
    odd.SetTextEffectFlags(RT_EFFECT_SUBSCRIPT);

    // Text that the writer must escape or encode.
    wxTextAttrEx& escaped = sets["escaped"];
    // The standard style without the symbol style, so the bullet text is written as text and has
    // to go through the escaping.
    escaped.SetBulletStyle(RT_BULLET_STANDARD);
    // The angle brackets must become references, while the accented letter is written as the
    // single byte E9 of ISO-8859-1. Reading gives its two UTF-8 bytes back.
    escaped.SetBulletText(wxString::FromUTF8("<\xc3\xa9>"));
    escaped.SetBulletFont("A&B");
    // An XML parser turns a raw tab or line break inside an attribute into a space. The writer
    // therefore has to use &#9; and &#10; for the address to come back unchanged.
    escaped.SetURL("http://x/?a=\"1\"\t2\n");
    // Only the face is claimed, so size 9 and the slant are not written, and reading gives
    // 12/90/90/0 with this face. When this set is applied to one without a font, the form with a
    // font object copies the font whole, and 9 and 94 do appear.
    escaped.SetFont(RichTextFont(9, 70, RichTextFont::SlantCode, RichTextFont::NormalCode, false,
                                 wxString::FromUTF8("Caf\xc3\xa9")),
                    RT_ATTR_FONT_FACE);
    escaped.SetParagraphStyleName("P\"1");
    // Tabs that are set but empty: the writer puts out tabs="", and reading that does not set the
    // flag again.
    escaped.SetTabs(wxArrayInt());
    return sets;
}

// The ordered pairs over which the two-set walks run: (destination or first, style or second).
const std::vector<std::pair<std::string, std::string>> Pairs = {
    {"character", "character2"},
    {"character2", "character"},
    {"paragraph", "paragraph2"},
    {"paragraph2", "paragraph"},
    {"bullets", "bullets2"},
    {"bullets2", "bullets"},
    {"character", "paragraph"},
    {"paragraph", "bullets"},
    {"empty", "character"},
    {"character", "empty"},
    {"odd", "character"},
    {"character", "odd"},
    {"escaped", "bullets"},
    {"bullets", "escaped"},
    {"paragraph", "odd"},
    {"character", "character"},
    {"paragraph", "paragraph"},
    {"bullets", "bullets"},
    {"character", "character, other URL"},
    {"bullets", "bullets, other font"},
};

// Each single attribute flag, for the partial comparisons.
const std::vector<long> SingleFlags = {
    RT_ATTR_TEXT_COLOUR,
    RT_ATTR_BACKGROUND_COLOUR,
    RT_ATTR_FONT_FACE,
    RT_ATTR_FONT_SIZE,
    RT_ATTR_FONT_WEIGHT,
    RT_ATTR_FONT_ITALIC,
    RT_ATTR_FONT_UNDERLINE,
    RT_ATTR_ALIGNMENT,
    RT_ATTR_LEFT_INDENT,
    RT_ATTR_RIGHT_INDENT,
    RT_ATTR_TABS,
    RT_ATTR_PARA_SPACING_AFTER,
    RT_ATTR_PARA_SPACING_BEFORE,
    RT_ATTR_LINE_SPACING,
    RT_ATTR_CHARACTER_STYLE_NAME,
    RT_ATTR_PARAGRAPH_STYLE_NAME,
    RT_ATTR_LIST_STYLE_NAME,
    RT_ATTR_BULLET_STYLE,
    RT_ATTR_BULLET_NUMBER,
    RT_ATTR_BULLET_TEXT,
    RT_ATTR_BULLET_NAME,
    RT_ATTR_URL,
    RT_ATTR_PAGE_BREAK,
    RT_ATTR_EFFECTS,
    RT_ATTR_OUTLINE_LEVEL,
};

// What every two-set walk makes of one pair, one line per walk.
std::vector<std::string> PairWalks(const wxTextAttrEx& first, const wxTextAttrEx& second)
{
    // Both sets are also turned into the flat form, because the walks exist for both forms and do
    // not agree in every case. One example is a set without a font.
    const wxRichTextAttr flatFirst(first);
    const wxRichTextAttr flatSecond(second);
    std::vector<std::string> lines;

    // The comparison set has the same values as the destination. Leaving out what the style shares
    // with it should therefore change nothing, and in the expected lines only the bullet font
    // tells the two kinds of walk apart.
    wxRichTextAttr compare(first);
    // Combine returns a new set and leaves flatFirst as it was, so the next line can start from
    // the same value.
    lines.push_back("combine " + Describe(flatFirst.Combine(flatSecond)));
    lines.push_back("combine/compare " + Describe(flatFirst.Combine(flatSecond, &compare)));
    // The apply functions change their first argument in place. They work on a copy, which is set
    // back to the first set before each further call, or one walk would feed its result to the
    // next.
    wxTextAttrEx extended = first;
    wxRichTextApplyStyle(extended, flatSecond);
    lines.push_back("apply flat " + Describe(extended));
    extended = first;
    wxRichTextApplyStyle(extended, flatSecond, &compare);
    lines.push_back("apply flat/compare " + Describe(extended));
    extended = first;
    // The only apply walk here whose style has a font object; it is the one that treats invalid
    // fonts and unclaimed values differently from the flat walks.
    wxRichTextApplyStyle(extended, second);
    lines.push_back("apply " + Describe(extended));

    // CollectStyle needs a layout box to be called on, but no text has to be put into it.
    wxRichTextParagraphLayoutBox box;
    wxTextAttrEx common;
    // Gathers the flags of attributes found to differ. It must start at 0 and be handed on from
    // call to call, because a mixed attribute has to stay out of the common style from then on.
    long multiple = 0;
    int multipleEffects = 0;
    // The first set comes a second time to check just that: an attribute already found mixed must
    // not return because a later style has the first value again. For character and character2 the
    // weight, background and address stay out, giving m=200012.
    for (const wxTextAttrEx* style : {&first, &second, &first})
        box.CollectStyle(common, *style, multiple, multipleEffects);
    lines.push_back(
        wxString::Format("collect m=%lx me=%x ", multiple, multipleEffects).utf8_string() +
        Describe(common));

    // One digit for each entry of SingleFlags, in that order, so a 0 at place 22 means that the
    // address differs. The first group compares with the flat form, the second with the form that
    // has a font object.
    std::string equal = "equal ";
    for (long flag : SingleFlags)
        equal += wxTextAttrEqPartial(first, flatSecond, static_cast<int>(flag)) ? '1' : '0';
    // A blank between the two groups keeps the digits countable by eye.
    equal += ' ';
    for (long flag : SingleFlags)
        equal += wxTextAttrEqPartial(first, second, static_cast<int>(flag)) ? '1' : '0';
    // The whole comparisons follow as three digits: against the flat form, against the other form,
    // and flat against flat. A paragraph set compared with itself gives "011", because it has no
    // font while its flat copy has font values.
    equal += wxTextAttrEq(first, flatSecond) ? " 1" : " 0";
    equal += wxTextAttrEq(first, second) ? "1" : "0";
    equal += flatFirst == flatSecond ? "1" : "0";
    // The comparisons go last; the order of the lines here must match the order in the expected
    // table.
    lines.push_back(equal);
    return lines;
}

// Reads one element's style attributes as the XML reader does.
class StyleReader : public RichTextXmlParser::Handler
{
public:
    // Keeps a reference to the caller's set, which must therefore outlive the reader.
    StyleReader(wxTextAttrEx& attr, bool isPara) : m_attr(attr), m_isPara(isPara) {}
    // The element's name does not matter here; the documents that ReadStyle builds contain a
    // single element, so this runs once for each parse.
    void StartElement(const char*, const char** attributes) override
    {
        // Calls the same static function that reads styles in the XML handler. The paragraph mark
        // decides whether attributes such as alignment, tabs and bullets are looked at or passed
        // over.
        wxRichTextXMLHandler::GetStyle(m_attr, RichTextStyleValues(attributes), m_isPara);
    }
    // The style is complete once the element has started, so the remaining events have nothing to
    // add.
    void EndElement() override {}
    void CharacterData(const char*, int) override {}
    void StartCdata() override {}
    void EndCdata() override {}
    void Break() override {}

private:
    // Filled while the document is parsed; ReadStyle returns the set behind it.
    wxTextAttrEx& m_attr;
    // False reads the attributes as those of a text run, true as those of a paragraph, which takes
    // in the character attributes too.
    bool m_isPara;
};

// Puts the attributes into a tiny document and parses it. The text must be empty or start with a
// blank, since it directly follows the element's name; the writer's output and the hand-written
// elements both do.
wxTextAttrEx ReadStyle(const std::string& style, bool isPara = true)
{
    wxTextAttrEx attr;
    StyleReader reader(attr, isPara);
    RichTextXmlParser parser(8);
    // The declared encoding has to match the writer's bytes: a raw E9 for an accented letter would
    // not be valid UTF-8.
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<e" + style + "/>";
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the set comes back with whatever was read.
    EXPECT_TRUE(parser.Parse(document, reader)) << style;
    return attr;
}

// What the writer and the reader make of one set.
std::vector<std::string> XmlWalks(const wxTextAttrEx& attr)
{
    wxRichTextXMLHandler handler;
    // The paragraph form is kept, since it is both a line of the result and the input for the
    // reading below.
    const std::string paragraph = handler.CreateStyle(attr, true);
    // Reading starts from the written text and not from the set itself, so the third line shows
    // what a save and a load make of the set. That can differ from the original: the odd set gets
    // back the flags for alignment and list style that it had lost.
    return {"char" + handler.CreateStyle(attr, false), "para" + paragraph,
            "read " + Describe(ReadStyle(paragraph))};
}

// Turns a line into the source text of a C++ string literal, so that the output of a failed test
// can be compared with the tables, or put into them, as it stands.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    // Goes through the text byte by byte, so an accented letter in UTF-8 becomes two escapes.
    for (char c : text)
    {
        // A quote or a backslash gets a backslash in front and is then added by the last branch
        // below.
        if (c == '"' || c == '\\')
            out += '\\';
        // Line breaks and tabs get their short escapes. Bytes from 128 up become \x escapes, and
        // the literal is closed and opened again after each, because a hex escape in C++ swallows
        // all the hex digits that follow: E9 before a "b" would otherwise run on.
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) >= 128)
            out += wxString::Format("\\x%02x\"\"", static_cast<unsigned char>(c)).utf8_string();
        else
            out += c;
    }
    return out + "\"";
}

// What the walks gave before they shared one table.
const std::map<std::string, std::vector<std::string>> ExpectedPairWalks = {
    {"character < character2",
     {
         "combine f=a0407f tc=#FF0000 bg=#008000 te=261 tef=261 url=http://b.example/ cs=Emphasis "
         "font=14/93/91/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#008000 te=261 tef=261 url=http://b.example/ "
         "cs=Emphasis font=14/93/91/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#008000 te=261 tef=261 url=http://b.example/ "
         "cs=Emphasis font=14/93/91/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#008000 te=261 tef=261 url=http://b.example/ "
         "cs=Emphasis font=14/93/91/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#008000 te=261 tef=261 url=http://b.example/ cs=Emphasis "
         "font=14/93/91/1/Serif",
         "collect m=200012 me=100 f=80406d tc=#FF0000 bg=#0000FF te=5 tef=5 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "equal 1001000111111111111110101 1001000111111111111110101 000",
     }},
    {"character2 < character",
     {
         "combine f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "collect m=200012 me=104 f=80406d tc=#FF0000 bg=#008000 te=257 url=http://b.example/ "
         "cs=Emphasis font=14/93/91/1/Serif",
         "equal 1001000111111111111110101 1001000111111111111110101 000",
     }},
    {"paragraph < paragraph2",
     {
         "combine f=141bf80 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body lst=Numbers "
         "font=12/90/90/0/",
         "combine/compare f=141bf80 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body "
         "lst=Numbers font=12/90/90/0/",
         "apply flat f=141bf80 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body lst=Numbers",
         "apply flat/compare f=141bf80 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body "
         "lst=Numbers",
         "apply f=141bf80 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body lst=Numbers",
         "collect m=1001580 me=0 f=1aa00 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "ol=2 ps=Body lst=Numbers",
         "equal 1100000000010011011111010 1111111000010011011111010 000",
     }},
    {"paragraph2 < paragraph",
     {
         "combine f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 ps=Body "
         "lst=Numbers font=12/90/90/0/",
         "combine/compare f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 "
         "ps=Body lst=Numbers font=12/90/90/0/",
         "apply flat f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 "
         "ps=Body lst=Numbers",
         "apply flat/compare f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "ol=2 ps=Body lst=Numbers",
         "apply f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 ps=Body "
         "lst=Numbers",
         "collect m=1001580 me=0 f=1aa00 al=3 tabs=100, li=50 ri=20 sa=30 ls=15 ol=3 ps=Body "
         "lst=Numbers",
         "equal 1100000000010011011111010 1111111000010011011111010 000",
     }},
    {"bullets < bullets2",
     {
         "combine f=1e0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle font=12/90/90/0/",
         "combine/compare f=1e0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle font=12/90/90/0/",
         "apply flat f=1e0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "apply flat/compare f=1e0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "apply f=1e0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "collect m=20000 me=0 f=1c0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "equal 1100000101111111101111111 1111111101111111101111111 000",
     }},
    {"bullets2 < bullets",
     {
         "combine f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle font=12/90/90/0/",
         "combine/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle font=12/90/90/0/",
         "apply flat f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "apply flat/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "apply f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "collect m=20000 me=0 f=1c0100 li=60 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "equal 1100000101111111101111111 1111111101111111101111111 000",
     }},
    {"character < paragraph",
     {
         "combine f=1e1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 "
         "sb=40 ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body lst=Numbers "
         "font=14/93/92/1/Serif",
         "combine/compare f=1e1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 "
         "sa=30 sb=40 ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body "
         "lst=Numbers font=14/93/92/1/Serif",
         "apply flat f=1e1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 "
         "sb=40 ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body lst=Numbers "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=1e1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 "
         "sa=30 sb=40 ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body "
         "lst=Numbers font=14/93/92/1/Serif",
         "apply f=1e1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 "
         "ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body lst=Numbers "
         "font=14/93/92/1/Serif",
         "collect m=0 me=0 f=1a1ffff tc=#FF0000 bg=#0000FF al=2 tabs=100,200, li=50 lsi=10 ri=20 "
         "sa=30 sb=40 ls=15 te=5 tef=261 ol=2 url=http://a.example/ cs=Emphasis ps=Body "
         "lst=Numbers font=14/93/92/1/Serif",
         "equal 0000000000000000011110000 0011111000000000011110000 000",
     }},
    {"paragraph < bullets",
     {
         "combine f=15fbf80 al=2 tabs=100,200, li=60 ri=20 sa=30 sb=40 ls=15 bs=544 bn=7 ol=2 "
         "bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers font=12/90/90/0/",
         "combine/compare f=15fbf80 al=2 tabs=100,200, li=60 ri=20 sa=30 sb=40 ls=15 bs=544 bn=7 "
         "ol=2 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers font=12/90/90/0/",
         "apply flat f=15fbf80 al=2 tabs=100,200, li=60 ri=20 sa=30 sb=40 ls=15 bs=544 bn=7 ol=2 "
         "bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers",
         "apply flat/compare f=15fbf80 al=2 tabs=100,200, li=60 ri=20 sa=30 sb=40 ls=15 bs=544 "
         "bn=7 ol=2 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers",
         "apply f=15fbf80 al=2 tabs=100,200, li=60 ri=20 sa=30 sb=40 ls=15 bs=544 bn=7 ol=2 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers",
         "collect m=100 me=0 f=11fbe80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "bs=544 bn=7 ol=2 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle ps=Body lst=Numbers",
         "equal 1100000000000010000001010 1111111000000010000001010 000",
     }},
    {"empty < character",
     {
         "combine f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "collect m=0 me=0 f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "equal 0000000111111101111110101 0011111111111101111110101 000",
     }},
    {"character < empty",
     {
         "combine f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "collect m=0 me=0 f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "equal 0000000111111101111110101 0011111111111101111110101 000",
     }},
    {"odd < character",
     {
         "combine f=a8407f tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "combine/compare f=a8407f tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "apply flat f=a8407f tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "apply flat/compare f=a8407f tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 "
         "url=http://a.example/ cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "apply f=a8407f tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 url=http://a.example/ cs=Emphasis "
         "lst=Loose font=14/93/92/1/Serif",
         "collect m=0 me=5 f=a940ff tc=#FF0000 bg=#0000FF al=4 tef=512 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "equal 0000000011111101011110101 0011111011111101011110101 000",
     }},
    {"character < odd",
     {
         "combine f=a9407f tc=#FF0000 bg=#0000FF te=5 tef=773 url=http://a.example/ cs=Emphasis "
         "lst=Loose font=12/93/92/1/",
         "combine/compare f=a9407f tc=#FF0000 bg=#0000FF te=5 tef=773 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=12/93/92/1/",
         "apply flat f=a9407f tc=#FF0000 bg=#0000FF te=5 tef=773 url=http://a.example/ cs=Emphasis "
         "lst=Loose font=12/93/92/1/",
         "apply flat/compare f=a9407f tc=#FF0000 bg=#0000FF te=5 tef=773 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=12/93/92/1/",
         "apply f=a940ff tc=#FF0000 bg=#0000FF al=4 te=5 tef=773 url=http://a.example/ cs=Emphasis "
         "lst=Loose font=14/93/92/1/Serif",
         "collect m=0 me=0 f=a940ff tc=#FF0000 bg=#0000FF al=4 te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis lst=Loose font=14/93/92/1/Serif",
         "equal 0000000011111101011110111 0011111011111101011110111 000",
     }},
    {"escaped < bullets",
     {
         "combine f=3e8504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "combine/compare f=3e8504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply flat f=3e8504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply flat/compare f=3e8504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply f=3e8504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "collect m=a0000 me=0 f=348504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=10/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "equal 1100101101111110100000111 1111111101111110100000111 000",
     }},
    {"bullets < escaped",
     {
         "combine f=3e8504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=12/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "combine/compare f=3e8504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=12/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply flat f=3e8504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=12/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply flat/compare f=3e8504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=12/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "apply f=3e8504 li=60 bs=512 bn=7 bt=<\xc3"
         "\xa9"
         "> bf=A&B bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 font=9/94/90/0/Caf\xc3"
         "\xa9"
         "",
         "collect m=a0000 me=0 f=348504 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle url=http://x/?a=\"1\"\t2\n ps=P\"1 "
         "font=10/90/90/0/Caf\xc3"
         "\xa9"
         "",
         "equal 1100000101111110100000111 1111111101111110100000111 000",
     }},
    {"paragraph < odd",
     {
         "combine f=1c9bf8c al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 tef=512 ol=2 "
         "ps=Body lst=Loose font=12/90/90/0/",
         "combine/compare f=1c9bf8c al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "tef=512 ol=2 ps=Body lst=Loose font=12/90/90/0/",
         "apply flat f=1c9bf8c al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 tef=512 "
         "ol=2 ps=Body lst=Loose font=12/90/90/0/",
         "apply flat/compare f=1c9bf8c al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "tef=512 ol=2 ps=Body lst=Loose font=12/90/90/0/",
         "apply f=1c9bf80 al=4 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 tef=512 ol=2 "
         "ps=Body lst=Loose",
         "collect m=10080 me=0 f=188bf00 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "tef=512 ol=2 ps=Body lst=Numbers",
         "equal 1100000000000010011111000 1111111000000010011111000 000",
     }},
    {"character < character",
     {
         "combine f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "collect m=0 me=0 f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "equal 1111111111111111111111111 1111111111111111111111111 111",
     }},
    {"paragraph < paragraph",
     {
         "combine f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 ps=Body "
         "lst=Numbers font=12/90/90/0/",
         "combine/compare f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 "
         "ps=Body lst=Numbers font=12/90/90/0/",
         "apply flat f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 "
         "ps=Body lst=Numbers",
         "apply flat/compare f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 "
         "ol=2 ps=Body lst=Numbers",
         "apply f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 ps=Body "
         "lst=Numbers",
         "collect m=0 me=0 f=101bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 "
         "ps=Body lst=Numbers",
         "equal 1100000111111111111111111 1111111111111111111111111 011",
     }},
    {"bullets < bullets",
     {
         "combine f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle font=12/90/90/0/",
         "combine/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle font=12/90/90/0/",
         "apply flat f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "apply flat/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "apply f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "collect m=0 me=0 f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "equal 1100000111111111111111111 1111111111111111111111111 011",
     }},
    {"character < character, other URL",
     {
         "combine f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "combine/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply flat f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "apply flat/compare f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "apply f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
         "collect m=200000 me=0 f=80407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ "
         "cs=Emphasis font=14/93/92/1/Serif",
         "equal 1111111111111111111110111 1111111111111111111110111 100",
     }},
    {"bullets < bullets, other font",
     {
         "combine f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle font=12/90/90/0/",
         "combine/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle font=12/90/90/0/",
         "apply flat f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "apply flat/compare f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "apply f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
         "collect m=0 me=0 f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
         "equal 1100000111111111111111111 1111111111111111111111111 000",
     }},
};

// By set name: what the writer gives for a text run, what it gives for a paragraph, and what
// reading the paragraph text yields. Sets without character attributes have a bare "char" line. A
// set added to Sets() needs an entry here, or its test fails.
const std::map<std::string, std::vector<std::string>> ExpectedXmlWalks = {
    {"bullets",
     {
         "char",
         "para leftindent=\"60\" leftsubindent=\"0\" bulletstyle=\"544\" bulletnumber=\"7\" "
         "bulletsymbol=\"-107\" bulletfont=\"Symbol\" bulletname=\"standard/circle\"",
         "read f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Symbol bname=standard/circle",
     }},
    {"bullets2",
     {
         "char",
         "para bulletstyle=\"257\" bulletnumber=\"7\" bullettext=\"&#8226;\" bulletfont=\"Other\" "
         "bulletname=\"standard/circle\"",
         "read f=1e0000 bs=257 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
     }},
    {"character",
     {
         "char textcolor=\"#FF0000\" bgcolor=\"#0000FF\" fontsize=\"14\" fontstyle=\"93\" "
         "fontweight=\"92\" fontunderlined=\"1\" fontface=\"Serif\" texteffects=\"5\" "
         "texteffectflags=\"261\" characterstyle=\"Emphasis\" url=\"http://a.example/\"",
         "para textcolor=\"#FF0000\" bgcolor=\"#0000FF\" fontsize=\"14\" fontstyle=\"93\" "
         "fontweight=\"92\" fontunderlined=\"1\" fontface=\"Serif\" texteffects=\"5\" "
         "texteffectflags=\"261\" characterstyle=\"Emphasis\" url=\"http://a.example/\"",
         "read f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://a.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
     }},
    {"character2",
     {
         "char textcolor=\"#FF0000\" bgcolor=\"#008000\" fontsize=\"14\" fontweight=\"91\" "
         "texteffects=\"257\" texteffectflags=\"256\" characterstyle=\"Emphasis\" "
         "url=\"http://b.example/\"",
         "para textcolor=\"#FF0000\" bgcolor=\"#008000\" fontsize=\"14\" fontweight=\"91\" "
         "texteffects=\"257\" texteffectflags=\"256\" characterstyle=\"Emphasis\" "
         "url=\"http://b.example/\"",
         "read f=a0401b tc=#FF0000 bg=#008000 te=257 tef=256 url=http://b.example/ cs=Emphasis "
         "font=14/90/91/0/",
     }},
    {"empty",
     {
         "char",
         "para",
         "read f=0",
     }},
    {"escaped",
     {
         "char fontface=\"Caf\xe9"
         "\" url=\"http://x/?a=&quot;1&quot;&#9;2&#10;\"",
         "para fontface=\"Caf\xe9"
         "\" url=\"http://x/?a=&quot;1&quot;&#9;2&#10;\" bulletstyle=\"512\" bullettext=\"&lt;\xe9"
         "&gt;\" bulletfont=\"A&amp;B\" parstyle=\"P&quot;1\" tabs=\"\"",
         "read f=2a8004 bs=512 bt=<\xc3"
         "\xa9"
         "> bf=A&B url=http://x/?a=\"1\"\t2\n ps=P\"1 font=12/90/90/0/Caf\xc3"
         "\xa9"
         "",
     }},
    {"odd",
     {
         "char texteffects=\"0\" texteffectflags=\"512\"",
         "para texteffects=\"0\" texteffectflags=\"512\" alignment=\"4\" bullettext=\"\" "
         "bulletfont=\"\" liststyle=\"Loose\"",
         "read f=810080 al=4 tef=512 lst=Loose",
     }},
    {"paragraph",
     {
         "char",
         "para alignment=\"2\" leftindent=\"50\" leftsubindent=\"10\" rightindent=\"20\" "
         "parspacingafter=\"30\" parspacingbefore=\"40\" linespacing=\"15\" parstyle=\"Body\" "
         "liststyle=\"Numbers\" tabs=\"100,200\" pagebreak=\"1\" outlinelevel=\"2\"",
         "read f=141bf80 al=2 tabs=100,200, li=50 lsi=10 ri=20 sa=30 sb=40 ls=15 ol=2 ps=Body "
         "lst=Numbers",
     }},
    {"paragraph2",
     {
         "char",
         "para alignment=\"3\" leftindent=\"50\" leftsubindent=\"0\" parspacingafter=\"30\" "
         "parspacingbefore=\"0\" parstyle=\"Body\" tabs=\"100\" outlinelevel=\"3\"",
         "read f=1009d80 al=3 tabs=100, li=50 sa=30 ol=3 ps=Body",
     }},
    {"bullets, other font",
     {
         "char",
         "para leftindent=\"60\" leftsubindent=\"0\" bulletstyle=\"544\" bulletnumber=\"7\" "
         "bulletsymbol=\"-107\" bulletfont=\"Other\" bulletname=\"standard/circle\"",
         "read f=1e0100 li=60 bs=544 bn=7 bt=\xe2"
         "\x80"
         "\xa2"
         " bf=Other bname=standard/circle",
     }},
    {"character, other URL",
     {
         "char textcolor=\"#FF0000\" bgcolor=\"#0000FF\" fontsize=\"14\" fontstyle=\"93\" "
         "fontweight=\"92\" fontunderlined=\"1\" fontface=\"Serif\" texteffects=\"5\" "
         "texteffectflags=\"261\" characterstyle=\"Emphasis\" url=\"http://c.example/\"",
         "para textcolor=\"#FF0000\" bgcolor=\"#0000FF\" fontsize=\"14\" fontstyle=\"93\" "
         "fontweight=\"92\" fontunderlined=\"1\" fontface=\"Serif\" texteffects=\"5\" "
         "texteffectflags=\"261\" characterstyle=\"Emphasis\" url=\"http://c.example/\"",
         "read f=a0407f tc=#FF0000 bg=#0000FF te=5 tef=261 url=http://c.example/ cs=Emphasis "
         "font=14/93/92/1/Serif",
     }},
};

// The keys are the element texts themselves and must match the strings in Elements exactly. Values
// out of range are dropped one by one, while their neighbours are still read: a left indent of
// 5000 is ignored, but the sub-indent of -3 beside it is kept. Unreadable numbers become 0, so the
// tabs "3,x,-4," give 3, 0, -4 and 0.
const std::map<std::string, std::vector<std::string>> ExpectedElementReads = {
    {" fontsize=\"0\" fontweight=\"92\" leftindent=\"5000\" leftsubindent=\"-3\" "
     "rightindent=\"-2001\"",
     {
         "run f=10 font=12/90/92/0/",
         "paragraph f=110 lsi=-3 font=12/90/92/0/",
     }},
    {" fontsize=\"1001\" alignment=\"5\" parspacingafter=\"-1\" parspacingbefore=\"2000\"",
     {
         "run f=0",
         "paragraph f=1000 sb=2000",
     }},
    // The largest point size text may have is read; one more is not.
    {" fontsize=\"720\"",
     {
         "run f=8 font=720/90/90/0/",
         "paragraph f=8 font=720/90/90/0/",
     }},
    {" fontsize=\"721\" fontweight=\"92\"",
     {
         "run f=10 font=12/90/92/0/",
         "paragraph f=10 font=12/90/92/0/",
     }},
    {" linespacing=\"101\" tabs=\"3,x,-4,\" pagebreak=\"0\" outlinelevel=\"-7\"",
     {
         "run f=0",
         "paragraph f=1000400 tabs=3,0,-4,0, ol=-7",
     }},
    {" backgroundcolor=\"#00ff00\" bgcolor=\"#0000FF\" textcolor=\"red\" texteffectflags=\"3\"",
     {
         "run f=3 tc=#FF0000 bg=#00FF00 tef=3",
         "paragraph f=3 tc=#FF0000 bg=#00FF00 tef=3",
     }},
    {" backgroundcolor=\"rgb(1, 2, 3)\" bulletsymbol=\"-107\" bullettext=\"x\" bulletstyle=\"32\"",
     {
         "run f=2 bg=#010203",
         "paragraph f=a0002 bg=#010203 bs=32 bt=x",
     }},
    {" bulletsymbol=\"8226\" characterstyle=\"\" url=\" a \" liststyle=\"L\" parstyle=\"P\"",
     {
         "run f=200000 url= a ",
         "paragraph f=298000 bt=\xe2"
         "\x80"
         "\xa2"
         " url= a  ps=P lst=L",
     }},
    {" textcolor=\"#12\" fontface=\"Mono\" fontstyle=\"x93\" fontunderlined=\"2\" "
     "bulletnumber=\"9\"",
     {
         "run f=65 tc=#120000 font=12/0/90/1/Mono",
         "paragraph f=40065 tc=#120000 bn=9 font=12/0/90/1/Mono",
     }},
};

// Compares the lines of one case with its entry in the table. On failure the message holds the
// complete entry in source form, so a case without an entry shows what the walks gave.
void ExpectLines(const std::string& name, const std::vector<std::string>& actual,
                 const std::map<std::string, std::vector<std::string>>& expected)
{
    // Uses find, since a const map has no operator[], and since a missing name should give a
    // readable failure and not an exception.
    const auto found = expected.find(name);
    // Built before the checks, because both messages need it.
    std::string source;
    for (const std::string& line : actual)
        source += "\n        " + Quoted(line) + ",";
    // Has to be fatal, as the next line reads the entry found. It leaves only this function, so
    // the caller's loop goes on with the remaining cases.
    ASSERT_NE(found, expected.end()) << "{" << Quoted(name) << ", {" << source << "}},";
    // Not fatal either for the loop; a single run reports each case that differs.
    EXPECT_EQ(found->second, actual) << "{" << Quoted(name) << ", {" << source << "}},";
}

} // namespace

// Runs the two-set walks over the ordered pairs. Many pairs appear in both directions, because
// applying a style depends on which side is the destination.
TEST(AttributeWalks, CombineCollectAndCompareEveryPairAsBefore)
{
    // Built once for all pairs; PairWalks takes the sets by const reference and works on copies,
    // so no pair can affect the next.
    const std::map<std::string, wxTextAttrEx> sets = Sets();
    // The key is put together as "first < second", the destination first. A name in Pairs that
    // Sets() does not have makes at() throw, so the test fails and does not run on an empty set.
    for (const auto& [first, second] : Pairs)
        ExpectLines(first + " < " + second, PairWalks(sets.at(first), sets.at(second)),
                    ExpectedPairWalks);
}

// Elements as other writers or damaged files have them: values out of range, the other name of
// the background colour, a symbol and a text for one bullet.
const std::vector<std::string> Elements = {
    R"e( fontsize="0" fontweight="92" leftindent="5000" leftsubindent="-3" rightindent="-2001")e",
    R"e( fontsize="1001" alignment="5" parspacingafter="-1" parspacingbefore="2000")e",
    R"e( fontsize="720")e",
    R"e( fontsize="721" fontweight="92")e",
    R"e( linespacing="101" tabs="3,x,-4," pagebreak="0" outlinelevel="-7")e",
    R"e( backgroundcolor="#00ff00" bgcolor="#0000FF" textcolor="red" texteffectflags="3")e",
    R"e( backgroundcolor="rgb(1, 2, 3)" bulletsymbol="-107" bullettext="x" bulletstyle="32")e",
    R"e( bulletsymbol="8226" characterstyle="" url=" a " liststyle="L" parstyle="P")e",
    R"e( textcolor="#12" fontface="Mono" fontstyle="x93" fontunderlined="2" bulletnumber="9")e",
};

// Reads each element twice, as a run and as a paragraph, to show which attributes a run passes
// over: alignment="4"-like paragraph values must leave its flags untouched.
TEST(AttributeWalks, ReadHandWrittenElementsAsBefore)
{
    for (const std::string& element : Elements)
        ExpectLines(element,
                    {"run " + Describe(ReadStyle(element, false)),
                     "paragraph " + Describe(ReadStyle(element, true))},
                    ExpectedElementReads);
}

// Takes the sets straight from Sets() and not from a list of names, so a newly added set is
// covered without further changes here.
TEST(AttributeWalks, WriteAndReadEverySetAsBefore)
{
    // The temporary map lives until the loop ends, so the names and sets bound from it stay valid.
    for (const auto& [name, attr] : Sets())
        ExpectLines(name, XmlWalks(attr), ExpectedXmlWalks);
}

// A colour name that cannot be resolved must count as no background at all, and must not cost the
// element its other attributes.
TEST(AttributeWalks, UnknownBackgroundColourNameLeavesTheBackgroundUnset)
{
    // The blank at the start separates the attributes from the element's name. The valid text
    // colour beside the unknown name shows that the element was really read.
    const wxTextAttrEx attr = ReadStyle(R"( textcolor="#FF0000" backgroundcolor="nosuchcolour")");
    EXPECT_EQ(attr.GetTextColour(), wxColour(255, 0, 0));
    // Checks the flag and not the colour, because it is the flag that would make an unset
    // background take part in later combining.
    EXPECT_FALSE(attr.HasBackgroundColour());
}
