/*
 * Describes each attribute of a set once, as a table row of flag, XML name, limits and function
 * pointers, so that combining, comparing, resetting, writing and reading share one list. The small
 * functions come first, then constexpr builders that bind them to getters and setters, then the
 * table itself. Walks that combine, collect or compare pick rows by their walk bits, while
 * whole-set equality and the integer reset instead take the rows whose `same` or `resetInteger` is
 * not null. Values change only through the setters, which raise flags, so code that must leave the
 * flags alone saves and restores them.
 */
#include "richtext/RichTextAttributeTable.h"

#include "richtext/RichTextCharset.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextXMLHandler.h"
#include "richtext/wxTextAttrEx.h"

#include <climits>
#include <optional>

namespace vellomy
{

namespace
{

using B = RichTextAttrBase;
using V = RichTextStyleValues;
using Row = RichTextAttributeRow;
using Char = wxUniChar::value_type;

// For rows without exceptions. A row that needs its own rule in some walk leaves that bit out, and
// the code for that walk handles the attribute itself.
constexpr int AllWalks =
    RT_WALK_COMBINE | RT_WALK_COLLECT | RT_WALK_COMPARE_NAMED | RT_WALK_COMPARE_ALL;

// Point sizes outside RichTextFont's range are not read, nor are paragraph lengths (tenths of a
// millimetre) beyond a page's width, nor line spacing (tenths of a line) beyond ten lines: layout
// multiplies and adds them up in pixels.
constexpr int MaxParagraphLength = 2000;
constexpr int MaxLineSpacing = 100;

// Comparing and copying.

template <auto Get> bool SameValue(const B& a, const B& b)
{
    // Compares the stored values alone and ignores the flags; whether each set has the attribute
    // is for the caller to test first, as RowChanges does.
    return (a.*Get)() == (b.*Get)();
}

// Copies through the setter, so the destination's flag goes up as well. It does not ask whether
// the source has the attribute; the caller must have done so.
template <auto Get, auto Set> void TakeValue(B& to, const B& from)
{
    (to.*Set)((from.*Get)());
}

bool SameTabs(const B& a, const B& b)
{
    return wxRichTextTabsEq(a.GetTabs(), b.GetTabs());
}

// Both numbers stand under one flag, so 100 with sub-indent 0 differs from 100 with sub-indent 50.
bool SameLeftIndent(const B& a, const B& b)
{
    return a.GetLeftIndent() == b.GetLeftIndent() && a.GetLeftSubIndent() == b.GetLeftSubIndent();
}

void TakeLeftIndent(B& to, const B& from)
{
    // Both go in one call, because SetLeftIndent with the indent alone would set the sub-indent to
    // 0.
    to.SetLeftIndent(from.GetLeftIndent(), from.GetLeftSubIndent());
}

// The bullet font goes with the bullet text.
void TakeBulletText(B& to, const B& from)
{
    to.SetBulletText(from.GetBulletText());
    to.SetBulletFont(from.GetBulletFont());
}

// The text effects and their flags go together.
bool SameEffects(const B& a, const B& b)
{
    // Equal effect bits are not enough: 0 under a mask of 1 specifies that bit as off, while 0
    // under a mask of 0 says nothing about it.
    return a.GetTextEffects() == b.GetTextEffects() &&
           a.GetTextEffectFlags() == b.GetTextEffectFlags();
}

// A page break is its flag alone.
bool SamePageBreak(const B& a, const B& b)
{
    return a.HasPageBreak() == b.HasPageBreak();
}

// The source goes unused, since a row is taken only once the source is known to have the break. A
// break can be added this way but never removed.
void TakePageBreak(B& to, const B&)
{
    to.SetPageBreak();
}

// Resetting, flags untouched.

template <auto Set> void ResetInteger(B& attr)
{
    // The setter would raise the flag of an attribute the set may not specify, so the flag word is
    // saved first and put back after the value is 0.
    const long flags = attr.GetFlags();
    (attr.*Set)(0);
    attr.SetFlags(flags);
}

void ResetEffects(B& attr)
{
    // Both setters below raise RT_ATTR_EFFECTS, so a single save and restore encloses the two.
    const long flags = attr.GetFlags();
    attr.SetTextEffects(0);
    attr.SetTextEffectFlags(0);
    attr.SetFlags(flags);
}

// Writing.

template <auto Get>
void WriteNumber(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    // The flag decides, not the value: a specified 0 is written, so that reading it back specifies
    // 0 again.
    if (attr.HasFlag(row.flag))
        out.Number(row.xmlName, (attr.*Get)());
}

template <auto Get> void WriteText(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (attr.HasFlag(row.flag))
        out.Text(row.xmlName, (attr.*Get)());
}

// Style names are written whenever they are not empty, flag or not.
template <auto Get>
void WriteStyleName(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    // A name that is flagged but empty is not written, so its flag does not survive writing and
    // reading.
    if (!(attr.*Get)().empty())
        out.Text(row.xmlName, (attr.*Get)());
}

template <auto Get>
void WriteColour(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    // The row's own test asks for a valid colour besides the flag, so ColourToHexString never gets
    // an invalid one.
    if ((attr.*row.has)())
        out.Plain(row.xmlName, wxRichTextXMLHandler::ColourToHexString((attr.*Get)()));
}

// One row stands for five XML attributes, each written only under its own font flag. The row's
// single xmlName is therefore not used here.
void WriteFont(const Row&, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    const RichTextFont& font = attr.GetFont();
    // Without a valid font nothing is written, even if font flags are set.
    if (!font.IsOk())
        return;
    if (attr.HasFlag(RT_ATTR_FONT_SIZE))
        out.Number(V::FontSize, font.GetPointSize());
    if (attr.HasFlag(RT_ATTR_FONT_ITALIC))
        out.Number(V::FontStyle, font.GetStyle());
    if (attr.HasFlag(RT_ATTR_FONT_WEIGHT))
        out.Number(V::FontWeight, font.GetWeight());
    if (attr.HasFlag(RT_ATTR_FONT_UNDERLINE))
        out.Number(V::FontUnderlined, font.GetUnderlined() ? 1 : 0);
    if (attr.HasFlag(RT_ATTR_FONT_FACE))
        out.Text(V::FontFace, font.GetFaceName());
}

void WriteEffects(const Row&, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (!attr.HasFlag(RT_ATTR_EFFECTS))
        return;
    out.Number(V::TextEffects, attr.GetTextEffects());
    out.Number(V::TextEffectFlags, attr.GetTextEffectFlags());
}

// Written also when not flagged but not the default.
void WriteAlignment(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    // Reading raises the flag, so an alignment written without one comes back flagged.
    if (attr.GetAlignment() != wxTEXT_ALIGNMENT_DEFAULT || attr.HasFlag(row.flag))
        out.Number(row.xmlName, attr.GetAlignment());
}

void WriteLeftIndent(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (!attr.HasFlag(row.flag))
        return;
    out.Number(V::LeftIndent, attr.GetLeftIndent());
    out.Number(V::LeftSubIndent, attr.GetLeftSubIndent());
}

void WriteBulletText(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (!attr.HasFlag(row.flag))
        return;
    const wxString& text = attr.GetBulletText();
    // A symbol bullet stores just its first character, as a number. The empty check protects
    // text[0], and an empty symbol bullet takes the text branch instead.
    if (!text.empty() && (attr.GetBulletStyle() & RT_BULLET_SYMBOL) != 0)
    {
        // The character as a signed byte where Windows-1252 has one, else its number.
        const Char ch = text[0].GetValue();
        // Codes below 128 are the same in Windows-1252 and Unicode, so only higher ones need the
        // lookup. A negative result means that the code page lacks the character.
        const int byte = ch < 128 ? static_cast<int>(ch) : RichTextCharset::ToWindows1252(ch);
        // "A" is written as 65. The bullet U+2022 is byte 149 in Windows-1252 and is written as
        // 149 - 256 = -107. The check mark U+2713 has no byte there and is written as its own
        // number, 10003.
        out.Number(V::BulletSymbol,
                   byte < 0 ? static_cast<long>(ch) : (byte < 128 ? byte : byte - 256));
    }
    else
    {
        out.Text(V::BulletText, text);
    }
    // Written for symbol and text bullets alike, under the bullet text's flag because the font has
    // none.
    out.Text(V::BulletFont, attr.GetBulletFont());
}

void WriteTabs(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (!attr.HasFlag(row.flag))
        return;
    std::string tabs;
    for (size_t i = 0; i < attr.GetTabs().GetCount(); ++i)
    {
        // The comma goes before every item but the first, so tabs at 100 and 200 give "100,200".
        if (i > 0)
            tabs += ',';
        tabs += std::to_string(attr.GetTabs()[i]);
    }
    out.Plain(row.xmlName, tabs);
}

void WritePageBreak(const Row& row, const wxTextAttrEx& attr, RichTextStyleOut& out)
{
    if (attr.HasFlag(row.flag))
        out.Number(row.xmlName, 1);
}

// Reading.

template <auto Set>
void ReadNumber(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // A number outside the row's limits is skipped, not cut to the nearest limit: a line spacing
    // of 101 leaves the attribute and its flag as they were.
    if (const std::optional<int> number = values.Within(row.xmlName, row.low, row.high))
        (attr.*Set)(*number);
}

template <auto Set>
void ReadText(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // Null means the style has no such attribute. One that is present but empty still calls the
    // setter and so raises the flag.
    if (const wxString* text = values[row.xmlName])
        (attr.*Set)(*text);
}

std::optional<wxColour> ColourOf(const wxString* value)
{
    if (!value)
        return std::nullopt;
    // "#RRGGBB", else a colour-database name or rgb(r, g, b).
    const wxColour colour =
        (*value)[0] == '#' ? wxRichTextXMLHandler::HexStringToColour(*value) : wxColour(*value);
    // Text that yields no valid colour is treated like a missing attribute, so the callers neither
    // store it nor raise the flag.
    return colour.IsOk() ? std::optional<wxColour>(colour) : std::nullopt;
}

void ReadTextColour(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    if (const std::optional<wxColour> colour = ColourOf(values[row.xmlName]))
        attr.SetTextColour(*colour);
}

// The format's writers name the background colour "bgcolor"; "backgroundcolor" is read too.
void ReadBackgroundColour(const Row&, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // "backgroundcolor" wins when both names hold a usable colour; "bgcolor" is tried when the
    // first is missing or cannot be read.
    std::optional<wxColour> colour = ColourOf(values[V::BackgroundColor]);
    if (!colour)
        colour = ColourOf(values[V::BgColor]);
    if (colour)
        attr.SetBackgroundColour(*colour);
}

void ReadFont(const Row&, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // Collects the parts actually found. The locals below start with fillers for the RichTextFont
    // constructor, and a part still holding its filler is not flagged as specified.
    long fontFlags = 0;
    wxString face;
    int style = RichTextFont::NormalCode;
    int size = 12;
    int weight = RichTextFont::NormalCode;
    bool underlined = false;
    if (values[V::FontFace])
    {
        face = *values[V::FontFace];
        fontFlags |= RT_ATTR_FONT_FACE;
    }
    if (values[V::FontStyle])
    {
        style = values.Number(V::FontStyle);
        fontFlags |= RT_ATTR_FONT_ITALIC;
    }
    // A size out of range keeps the filler 12 and raises no size flag, while the other font parts
    // are still read.
    if (const std::optional<int> points =
            values.Within(V::FontSize, RichTextFont::MinPointSize, RichTextFont::MaxPointSize))
    {
        size = *points;
        fontFlags |= RT_ATTR_FONT_SIZE;
    }
    if (values[V::FontWeight])
    {
        weight = values.Number(V::FontWeight);
        fontFlags |= RT_ATTR_FONT_WEIGHT;
    }
    if (values[V::FontUnderlined])
    {
        underlined = values.Number(V::FontUnderlined) != 0;
        fontFlags |= RT_ATTR_FONT_UNDERLINE;
    }
    // With no font attribute in the style, the set's font is left untouched. With only a weight,
    // the new font also carries size 12 and an empty face, but the weight alone is flagged.
    if (fontFlags != 0)
        attr.SetFont(
            RichTextFont(size, RichTextFont::DefaultFamilyCode, style, weight, underlined, face),
            fontFlags);
}

void ReadEffects(const Row&, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    if (values[V::TextEffects])
        attr.SetTextEffects(values.Number(V::TextEffects));
    if (values[V::TextEffectFlags])
    {
        // When the style also gave the effects, the call above has already raised RT_ATTR_EFFECTS,
        // so the saved word keeps it. When only the mask was given, the set still does not count
        // as having effects.
        const long flags = attr.GetFlags();
        attr.SetTextEffectFlags(values.Number(V::TextEffectFlags));
        attr.SetFlags(flags); // the effect flags carry no flag of their own
    }
}

void ReadAlignment(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // The row's limits are the first and last alignment it accepts, DEFAULT and JUSTIFIED, so the
    // cast gets no number outside them.
    if (const std::optional<int> alignment = values.Within(row.xmlName, row.low, row.high))
        attr.SetAlignment(static_cast<wxTextAttrAlignment>(*alignment));
}

void ReadLeftIndent(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    const std::optional<int> indent = values.Within(V::LeftIndent, row.low, row.high);
    const std::optional<int> subIndent = values.Within(V::LeftSubIndent, row.low, row.high);
    // Either number is enough, and the missing or out-of-range one becomes 0: a sub-indent of 60
    // alone gives an indent of 0 with sub-indent 60.
    if (indent || subIndent)
        attr.SetLeftIndent(indent.value_or(0), subIndent.value_or(0));
}

void ReadBulletText(const Row&, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    if (values[V::BulletSymbol])
    {
        // A signed byte (Windows-1252), or the number of a character beyond those.
        const int number = values.Number(V::BulletSymbol);
        // Undoes WriteBulletText: -107 becomes the byte 149 and then U+2022, and an unsigned 149
        // gives the same character. 10003 lies outside the byte range and is taken as the
        // character number itself.
        const Char ch = (number >= -128 && number <= 255)
                            ? RichTextCharset::FromWindows1252(static_cast<unsigned char>(number))
                            : static_cast<Char>(number);
        attr.SetBulletText(wxString(wxUniChar(ch)));
    }
    // Read after the symbol, so the text replaces it when a style has both.
    if (values[V::BulletText])
        attr.SetBulletText(*values[V::BulletText]);
    // Raises no flag, so a style with only a bullet font still has no bullet text.
    if (values[V::BulletFont])
        attr.SetBulletFont(*values[V::BulletFont]);
}

void ReadTabs(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    const wxString* list = values[row.xmlName];
    if (!list)
        return;
    // Built afresh, so the tabs read replace the set's earlier ones instead of adding to them.
    wxArrayInt tabs;
    // The '\0' turns off wxSplit's escape character, so a backslash in the list is an ordinary
    // character.
    for (const wxString& item : wxSplit(*list, ',', '\0'))
        tabs.Add(V::ToNumber(item));
    attr.SetTabs(tabs);
}

void ReadPageBreak(const Row& row, wxTextAttrEx& attr, const RichTextStyleValues& values)
{
    // A missing attribute leaves an earlier break in place, 0 removes it and any other number sets
    // it.
    if (values[row.xmlName])
        attr.SetPageBreak(values.Number(row.xmlName) != 0);
}

// Rows.

using Write = decltype(Row::write);
using Read = decltype(Row::read);

// A row of one value that the set's getter and setter reach.
template <auto Has, auto Get, auto Set>
constexpr Row Value(long flag, V::Attribute name, bool paragraphOnly, int walks, Write write,
                    Read read, int low = 0, int high = 0)
{
    // The braces fill the fields by position. Reordering the fields of RichTextAttributeRow means
    // changing this list, the one in XmlOnly and the rows spelled out in the table. The final null
    // keeps the row out of the integer reset.
    return {
        flag,  name, paragraphOnly, walks, low, high, Has, &SameValue<Get>, &TakeValue<Get, Set>,
        write, read, nullptr};
}

// A number of the toolkit's part, which resetting the integer attributes keeps.
template <auto Has, auto Get, auto Set>
constexpr Row ToolkitNumber(long flag, V::Attribute name, int low, int high)
{
    return Value<Has, Get, Set>(flag, name, true, AllWalks, &WriteNumber<Get>, &ReadNumber<Set>,
                                low, high);
}

// A number of the extension, which resetting the integer attributes sets to 0.
template <auto Has, auto Get, auto Set>
constexpr Row Number(long flag, V::Attribute name, int low = INT_MIN, int high = INT_MAX)
{
    // Differs from ToolkitNumber only in the reset function. The default limits span the whole int
    // range, so rows such as the bullet style accept any int.
    Row row = ToolkitNumber<Has, Get, Set>(flag, name, low, high);
    row.resetInteger = &ResetInteger<Set>;
    return row;
}

// The walks are a parameter because not every text joins all of them: the URL stays out of the
// full comparison.
template <auto Has, auto Get, auto Set>
constexpr Row Text(long flag, V::Attribute name, bool paragraphOnly, int walks)
{
    return Value<Has, Get, Set>(flag, name, paragraphOnly, walks, &WriteText<Get>, &ReadText<Set>);
}

template <auto Has, auto Get, auto Set>
constexpr Row StyleName(long flag, V::Attribute name, bool paragraphOnly)
{
    // Shares ReadText with the plain texts; only the writer differs, as it goes by the name and
    // not by the flag.
    return Value<Has, Get, Set>(flag, name, paragraphOnly, AllWalks, &WriteStyleName<Get>,
                                &ReadText<Set>);
}

template <auto Has, auto Get, auto Set>
constexpr Row Colour(long flag, V::Attribute name, Read read)
{
    // The reader is passed in because the background colour accepts two XML names and the text
    // colour one.
    return Value<Has, Get, Set>(flag, name, false, AllWalks, &WriteColour<Get>, read);
}

// A row that only the writer and the reader walk.
constexpr Row XmlOnly(long flag, V::Attribute name, Write write, Read read)
{
    // With walks at 0 and has, same and take null, the row must stay out of any walk that calls
    // them. Giving it a walk bit means supplying those functions first.
    return {flag, name, false, 0, 0, 0, nullptr, nullptr, nullptr, write, read, nullptr};
}

} // namespace

// clang-format off
extern const std::array<RichTextAttributeRow, RichTextAttributeCount> RichTextAttributes = {{
    Colour<&B::HasTextColour, &B::GetTextColour, &B::SetTextColour>(
        RT_ATTR_TEXT_COLOUR, V::TextColor, &ReadTextColour),
    Colour<&B::HasBackgroundColour, &B::GetBackgroundColour, &B::SetBackgroundColour>(
        RT_ATTR_BACKGROUND_COLOUR, V::BgColor, &ReadBackgroundColour),
    // The font parts have their own table (RichTextFontParts) and rules.
    XmlOnly(RT_ATTR_FONT, V::FontSize, &WriteFont, &ReadFont),
    // Effects merge bit by bit under their own mask: no walk over `same` takes them.
    {RT_ATTR_EFFECTS, V::TextEffects, false, 0, 0, 0, &B::HasTextEffects, &SameEffects, nullptr,
     &WriteEffects, &ReadEffects, &ResetEffects},
    StyleName<&B::HasCharacterStyleName, &B::GetCharacterStyleName, &B::SetCharacterStyleName>(
        RT_ATTR_CHARACTER_STYLE_NAME, V::CharacterStyle, false),
    // The full comparison leaves the URL out.
    Text<&B::HasURL, &B::GetURL, &B::SetURL>(
        RT_ATTR_URL, V::Url, false, RT_WALK_COMBINE | RT_WALK_COLLECT | RT_WALK_COMPARE_NAMED),
    // Whether a set has an alignment depends on its form, so combining and collecting keep
    // their own code.
    {RT_ATTR_ALIGNMENT, V::Alignment, true, RT_WALK_COMPARE_NAMED | RT_WALK_COMPARE_ALL,
     wxTEXT_ALIGNMENT_DEFAULT, wxTEXT_ALIGNMENT_JUSTIFIED, nullptr,
     &SameValue<&B::GetAlignment>, nullptr, &WriteAlignment, &ReadAlignment, nullptr},
    {RT_ATTR_LEFT_INDENT, V::LeftIndent, true, AllWalks, -MaxParagraphLength, MaxParagraphLength,
     &B::HasLeftIndent, &SameLeftIndent, &TakeLeftIndent, &WriteLeftIndent, &ReadLeftIndent,
     nullptr},
    ToolkitNumber<&B::HasRightIndent, &B::GetRightIndent, &B::SetRightIndent>(
        RT_ATTR_RIGHT_INDENT, V::RightIndent, -MaxParagraphLength, MaxParagraphLength),
    Number<&B::HasParagraphSpacingAfter, &B::GetParagraphSpacingAfter,
           &B::SetParagraphSpacingAfter>(
        RT_ATTR_PARA_SPACING_AFTER, V::ParSpacingAfter, 0, MaxParagraphLength),
    Number<&B::HasParagraphSpacingBefore, &B::GetParagraphSpacingBefore,
           &B::SetParagraphSpacingBefore>(
        RT_ATTR_PARA_SPACING_BEFORE, V::ParSpacingBefore, 0, MaxParagraphLength),
    Number<&B::HasLineSpacing, &B::GetLineSpacing, &B::SetLineSpacing>(
        RT_ATTR_LINE_SPACING, V::LineSpacing, 0, MaxLineSpacing),
    Number<&B::HasBulletStyle, &B::GetBulletStyle, &B::SetBulletStyle>(
        RT_ATTR_BULLET_STYLE, V::BulletStyle),
    Number<&B::HasBulletNumber, &B::GetBulletNumber, &B::SetBulletNumber>(
        RT_ATTR_BULLET_NUMBER, V::BulletNumber),
    // Partial comparison has its own rule for the bullet text; the full one compares the
    // bullet font apart.
    {RT_ATTR_BULLET_TEXT, V::BulletText, true,
     RT_WALK_COMBINE | RT_WALK_COLLECT | RT_WALK_COMPARE_ALL, 0, 0, &B::HasBulletText,
     &SameValue<&B::GetBulletText>, &TakeBulletText, &WriteBulletText, &ReadBulletText, nullptr},
    Text<&B::HasBulletName, &B::GetBulletName, &B::SetBulletName>(
        RT_ATTR_BULLET_NAME, V::BulletName, true, AllWalks),
    StyleName<&B::HasParagraphStyleName, &B::GetParagraphStyleName, &B::SetParagraphStyleName>(
        RT_ATTR_PARAGRAPH_STYLE_NAME, V::ParStyle, true),
    StyleName<&B::HasListStyleName, &B::GetListStyleName, &B::SetListStyleName>(
        RT_ATTR_LIST_STYLE_NAME, V::ListStyle, true),
    {RT_ATTR_TABS, V::Tabs, true, AllWalks, 0, 0, &B::HasTabs, &SameTabs,
     &TakeValue<&B::GetTabs, &B::SetTabs>, &WriteTabs, &ReadTabs, nullptr},
    // Collecting over a range leaves page breaks out.
    {RT_ATTR_PAGE_BREAK, V::PageBreak, true,
     RT_WALK_COMBINE | RT_WALK_COMPARE_NAMED | RT_WALK_COMPARE_ALL, 0, 0, &B::HasPageBreak,
     &SamePageBreak, &TakePageBreak, &WritePageBreak, &ReadPageBreak, nullptr},
    Number<&B::HasOutlineLevel, &B::GetOutlineLevel, &B::SetOutlineLevel>(
        RT_ATTR_OUTLINE_LEVEL, V::OutlineLevel),
}};
// clang-format on

} // namespace vellomy
