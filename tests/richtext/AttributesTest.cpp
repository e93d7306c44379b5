// Attribute sets: construction, conversion between the two forms, combining and comparing.
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAttr.h"
#include "richtext/wxTextAttrEx.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vellomy;

namespace
{

// Passes 70 as the second constructor argument each time, so two fonts made here can differ just
// in size, style, weight, underline or face, and a whole-font comparison turns on those.
RichTextFont Font(int size, int style, int weight, bool underlined, const char* face)
{
    return RichTextFont(size, 70, style, weight, underlined, face);
}

// One change to each attribute both sets hold (each setter adds its flag).
struct OneChange
{
    // Serves as the trace label, and the equality test also compares it with the literal "page
    // break", so renaming that row changes what the test expects.
    const char* attribute;
    // Takes the shared base, so one entry works on any set derived from it. The tests apply it to
    // the extended form and reach the flat form by conversion.
    std::function<void(RichTextAttrBase&)> change;
};

// Each value must differ from the one a new set holds, because the equality test clears the flags
// and still expects a difference. Rows are also applied one after another to a single set, where a
// later row can overwrite an earlier one: the sub-indent row puts the left indent of 50 back to 0.
const OneChange EveryAttributeChanged[] = {
    {"text colour", [](RichTextAttrBase& a) { a.SetTextColour(*wxRED); }},
    {"background colour", [](RichTextAttrBase& a) { a.SetBackgroundColour(*wxBLUE); }},
    {"alignment", [](RichTextAttrBase& a) { a.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); }},
    {"tabs",
     [](RichTextAttrBase& a)
     {
         wxArrayInt tabs;
         tabs.Add(100);
         a.SetTabs(tabs);
     }},
    {"left indent", [](RichTextAttrBase& a) { a.SetLeftIndent(50); }},
    {"left sub-indent", [](RichTextAttrBase& a) { a.SetLeftIndent(0, 30); }},
    {"right indent", [](RichTextAttrBase& a) { a.SetRightIndent(20); }},
    {"spacing after", [](RichTextAttrBase& a) { a.SetParagraphSpacingAfter(30); }},
    {"spacing before", [](RichTextAttrBase& a) { a.SetParagraphSpacingBefore(40); }},
    {"line spacing", [](RichTextAttrBase& a) { a.SetLineSpacing(15); }},
    {"bullet style", [](RichTextAttrBase& a) { a.SetBulletStyle(RT_BULLET_ARABIC); }},
    {"bullet number", [](RichTextAttrBase& a) { a.SetBulletNumber(7); }},
    {"bullet text", [](RichTextAttrBase& a) { a.SetBulletText("*"); }},
    {"bullet font", [](RichTextAttrBase& a) { a.SetBulletFont("Symbol"); }},
    {"bullet name", [](RichTextAttrBase& a) { a.SetBulletName("standard/circle"); }},
    {"URL", [](RichTextAttrBase& a) { a.SetURL("http://a.example/"); }},
    {"character style", [](RichTextAttrBase& a) { a.SetCharacterStyleName("Emphasis"); }},
    {"paragraph style", [](RichTextAttrBase& a) { a.SetParagraphStyleName("Body"); }},
    {"list style", [](RichTextAttrBase& a) { a.SetListStyleName("Numbers"); }},
    {"text effects", [](RichTextAttrBase& a) { a.SetTextEffects(RT_EFFECT_SUPERSCRIPT); }},
    {"text effect flags", [](RichTextAttrBase& a) { a.SetTextEffectFlags(RT_EFFECT_SUBSCRIPT); }},
    {"outline level", [](RichTextAttrBase& a) { a.SetOutlineLevel(2); }},
    {"page break", [](RichTextAttrBase& a) { a.SetPageBreak(); }},
};

} // namespace

// Each attribute alone makes two sets of either form unequal, with the flags the same or not.
TEST(AttributeSets, EqualityComparesEveryAttributeAlone)
{
    for (const OneChange& c : EveryAttributeChanged)
    {
        SCOPED_TRACE(c.attribute);
        // A new set for each row, so a difference can come from that one attribute alone.
        wxTextAttrEx changed;
        c.change(changed);
        EXPECT_NE(changed, wxTextAttrEx());
        EXPECT_FALSE(wxRichTextAttr(changed) == wxRichTextAttr());
        // The flags alone differ for a page break; every other value differs without them too.
        changed.SetFlags(0);
        // The right side is the expected result: true for the page break, which has no value
        // beyond its flag, and false for a row such as the URL, whose text still differs once the
        // flags are 0.
        EXPECT_EQ(changed == wxTextAttrEx(), std::string(c.attribute) == "page break");
        EXPECT_EQ(wxRichTextAttr(changed) == wxRichTextAttr(),
                  std::string(c.attribute) == "page break");
        EXPECT_EQ(changed, changed);
    }
}

// Init sets the integer attributes of the extension to 0 and keeps the rest, flags included.
TEST(TextAttrEx, InitClearsTheIntegerAttributesOnly)
{
    wxTextAttrEx every;
    for (const OneChange& c : EveryAttributeChanged)
        c.change(every);
    // Copied before Init runs, then brought by hand to the state Init should leave, so the
    // comparison covers the untouched attributes as well.
    wxTextAttrEx kept = every;
    every.Init();
    // The braces hold pointers to member functions, and the loop compiles only while these setters
    // share one signature. A new integer attribute that Init clears needs its setter here, or the
    // two sets will differ.
    for (auto set :
         {&RichTextAttrBase::SetParagraphSpacingAfter, &RichTextAttrBase::SetParagraphSpacingBefore,
          &RichTextAttrBase::SetLineSpacing, &RichTextAttrBase::SetBulletStyle,
          &RichTextAttrBase::SetBulletNumber, &RichTextAttrBase::SetTextEffects,
          &RichTextAttrBase::SetTextEffectFlags, &RichTextAttrBase::SetOutlineLevel})
        (kept.*set)(0);
    // The setters above add flags as they run, so the flags are matched last and the comparison is
    // decided by the values.
    kept.SetFlags(every.GetFlags());
    EXPECT_EQ(every, kept);
    // The 20 and "Symbol" come from the table. Checking them directly shows that these values
    // really survived.
    EXPECT_EQ(every.GetRightIndent(), 20);
    EXPECT_EQ(every.GetBulletFont(), "Symbol");
}

TEST(RichTextAttr, StartsWithTwelvePointNormalFontAndNoFlags)
{
    const wxRichTextAttr attr;
    EXPECT_EQ(attr.GetFlags(), 0);
    // The getters return the stored value whether or not its flag is set, so a set with flags 0
    // still reports a size of 12.
    EXPECT_EQ(attr.GetFontSize(), 12);
    EXPECT_EQ(attr.GetFontStyle(), 90);
    EXPECT_EQ(attr.GetFontWeight(), 90);
    EXPECT_FALSE(attr.GetFontUnderlined());
    EXPECT_FALSE(attr.GetTextColour().IsOk());
    EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_DEFAULT);
}

TEST(RichTextAttr, ColourConstructorFlagsOnlyValidValues)
{
    // Null colours and the default alignment count as not given. In the next set only the red text
    // and the centring earn a flag, and the null background adds none.
    EXPECT_EQ(wxRichTextAttr(wxNullColour, wxNullColour, wxTEXT_ALIGNMENT_DEFAULT).GetFlags(), 0);
    const wxRichTextAttr attr(*wxRED, wxNullColour, wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(attr.GetFlags(), RT_ATTR_TEXT_COLOUR | RT_ATTR_ALIGNMENT);
}

TEST(RichTextAttr, RoundTripThroughExtendedFormKeepsFlagsAndFontFields)
{
    wxRichTextAttr attr;
    attr.SetFontWeight(RichTextFont::BoldCode);
    attr.SetFontFaceName("Liberation Serif");
    attr.SetBulletText("1.2");
    attr.SetFontSize(17); // a value set and then hidden by clearing its flag
    attr.RemoveFlag(RT_ATTR_FONT_SIZE);

    const wxTextAttrEx extended = attr;
    EXPECT_EQ(extended.GetFlags(), attr.GetFlags());
    // An assertion that ends the test, as the font's parts are read right after it.
    ASSERT_TRUE(extended.GetFont().IsOk());
    EXPECT_EQ(extended.GetFont().GetWeight(), 92);
    // The size crosses over although its flag is clear. Were only flagged parts copied, the set
    // converted back would hold 12 instead of 17, and the final comparison, which also looks at
    // unflagged fields, would fail.
    EXPECT_EQ(extended.GetFont().GetPointSize(), 17);

    const wxRichTextAttr back(extended);
    EXPECT_EQ(back, attr);
}

TEST(RichTextAttr, ExtendedSetWithoutValidFontLeavesFontFieldsAlone)
{
    wxTextAttrEx extended;
    // Sets the font flags with no font behind them, the one state in which flags and font
    // disagree.
    extended.SetFlags(RT_ATTR_FONT);
    wxRichTextAttr attr;
    // 30 differs from the starting 12, so the check can tell a size left alone from one that was
    // reset.
    attr.SetFontSize(30);
    attr = extended;
    EXPECT_EQ(attr.GetFontSize(), 30);
    // Flags are replaced as a whole even though no font field was copied: the set had just the
    // size flag and now has every flag in RT_ATTR_FONT.
    EXPECT_EQ(attr.GetFlags(), RT_ATTR_FONT);
}

TEST(RichTextAttr, ExtendedFormOfSetWithoutFontFlagsStillHoldsAFont)
{
    const wxTextAttrEx extended = wxRichTextAttr();
    EXPECT_TRUE(extended.GetFont().IsOk());
    EXPECT_EQ(extended.GetFont().GetPointSize(), 12);
    // RT_ATTR_FONT is a group of part flags, so a zero result means that none of them is set,
    // although the font itself is valid.
    EXPECT_EQ(extended.GetFlags() & RT_ATTR_FONT, 0);
}

TEST(RichTextAttr, EqualityComparesFieldsWhoseFlagIsClear)
{
    wxRichTextAttr a;
    wxRichTextAttr b;
    EXPECT_EQ(a, b);
    b.SetLineSpacing(20);
    // Leaves the value 20 in place with its flag clear, so a and b have equal flags and differ
    // only in a field that is not marked as present.
    b.RemoveFlag(RT_ATTR_LINE_SPACING);
    EXPECT_NE(a, b);
}

TEST(TextAttrEx, EqualityCoversEveryFieldAndColourState)
{
    EXPECT_EQ(wxTextAttrEx(), wxTextAttrEx());
    wxTextAttrEx unset;
    unset.SetTextColour(wxNullColour);
    wxTextAttrEx black;
    // Black has every channel at 0, so a comparison of channels alone that read an unset colour as
    // zeros would find the two equal.
    black.SetTextColour(*wxBLACK);
    EXPECT_NE(unset, black); // an unset colour never equals a set one
    wxTextAttrEx hidden;
    hidden.SetURL("x");
    hidden.SetFlags(0);
    EXPECT_NE(hidden, wxTextAttrEx());
}

TEST(TextAttrEx, AssigningToolkitAttributesKeepsTheExtension)
{
    wxTextAttrEx attr;
    attr.SetBulletStyle(RT_BULLET_ARABIC);
    attr.SetParagraphSpacingAfter(40);
    attr.SetTextEffects(RT_EFFECT_SUPERSCRIPT);
    attr.SetParagraphStyleName("Heading");

    ::wxTextAttr toolkit(*wxBLUE);
    toolkit.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // Replaces the toolkit's part and all the flags. The extension's values stay, but their flags
    // are gone, which is why the flags checked below are exactly the two that the toolkit object
    // carries.
    attr = toolkit;

    EXPECT_EQ(attr.GetTextColour(), *wxBLUE);
    EXPECT_EQ(attr.GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_EQ(attr.GetFlags(), RT_ATTR_TEXT_COLOUR | RT_ATTR_ALIGNMENT);
    EXPECT_EQ(attr.GetBulletStyle(), RT_BULLET_ARABIC);
    EXPECT_EQ(attr.GetParagraphSpacingAfter(), 40);
    EXPECT_EQ(attr.GetTextEffects(), RT_EFFECT_SUPERSCRIPT);
    EXPECT_EQ(attr.GetParagraphStyleName(), "Heading");
}

TEST(RichTextFontCodes, ConvertToAndFromToolkitFontsAtTheBoundary)
{
    const RichTextFont bold(14, 70, RichTextFont::ItalicCode, RichTextFont::BoldCode, true,
                            "Liberation Sans");
    const ::wxFont font = bold.ToWxFont();
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_TRUE(font.GetUnderlined());

    const RichTextFont back = RichTextFont::FromWxFont(font);
    // The codes 92 and 93 are this class's own and need not match the toolkit's enumerators, so a
    // weight or style must go through the conversion functions when it crosses over.
    EXPECT_EQ(back.GetWeight(), 92);
    EXPECT_EQ(back.GetStyle(), 93);
    EXPECT_EQ(back.GetPointSize(), 14);
    EXPECT_EQ(RichTextFont::WeightFromWx(wxFONTWEIGHT_LIGHT), 91);
    // An invalid toolkit font gives an invalid result, not a default font, so callers can test
    // IsOk after converting.
    EXPECT_FALSE(RichTextFont::FromWxFont(wxNullFont).IsOk());
}

TEST(ApplyFlat, NeverClearsAFlagAndOnlyTakesWhatTheStyleHas)
{
    wxRichTextAttr target;
    target.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    target.SetFontWeight(92);
    wxRichTextAttr style;
    style.SetFontSize(20);
    style.SetFontWeight(90);

    target.Apply(style);
    // The result is the union of both flag sets. The weight, present in both, takes the style's 90
    // over the target's 92, while the centring stays because the style has no alignment.
    EXPECT_EQ(target.GetFlags(), RT_ATTR_ALIGNMENT | RT_ATTR_FONT_WEIGHT | RT_ATTR_FONT_SIZE);
    EXPECT_EQ(target.GetFontWeight(), 90);
    EXPECT_EQ(target.GetFontSize(), 20);
    EXPECT_EQ(target.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
}

TEST(ApplyFlat, StyleAsItsOwnComparisonChangesNothing)
{
    wxRichTextAttr style;
    style.SetFontSize(20);
    style.SetTextColour(*wxRED);
    style.SetTextEffects(RT_EFFECT_SUPERSCRIPT);
    style.SetTextEffectFlags(RT_EFFECT_SUPERSCRIPT);
    style.SetPageBreak();
    wxRichTextAttr target;
    const wxRichTextAttr before = target;
    // The second argument is a comparison set: what the style shares with it is held back. With
    // the style as its own comparison everything matches, so not even a flag reaches the target.
    target.Apply(style, &style);
    EXPECT_EQ(target, before);
}

TEST(ApplyFlat, PresenceRulesDecideWhatIsApplied)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*prepare)(wxRichTextAttr&);
        long expectedFlags;
        wxString expectedListName;
    };
    // Presence is judged differently by attribute. An invalid colour is skipped despite being set.
    // A list name counts if it is flagged or not empty, so a flagged empty one overwrites "Old". A
    // character style name that is empty adds no flag even when flagged.
    const Case cases[] = {
        {"invalid text colour", [](wxRichTextAttr& s) { s.SetTextColour(wxNullColour); }, 0, "Old"},
        {"unflagged list name",
         [](wxRichTextAttr& s)
         {
             // The setter adds the flag, so the flags have to be cleared after it, not before.
             s.SetListStyleName("List");
             s.SetFlags(0);
         },
         RT_ATTR_LIST_STYLE_NAME, "List"},
        {"flagged empty list name", [](wxRichTextAttr& s) { s.SetListStyleName(""); },
         RT_ATTR_LIST_STYLE_NAME, ""},
        {"flagged empty character style name",
         [](wxRichTextAttr& s) { s.SetCharacterStyleName(""); }, 0, "Old"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextAttr style;
        c.prepare(style);
        wxRichTextAttr target;
        target.SetListStyleName("Old");
        // Starting from flags 0 makes the final flags show just what Apply added, while "Old"
        // stays behind as a marker for an untouched list name.
        target.SetFlags(0);
        target.Apply(style);
        EXPECT_EQ(target.GetFlags(), c.expectedFlags);
        EXPECT_EQ(target.GetListStyleName(), c.expectedListName);
    }
}

TEST(ApplyFlat, TextEffectsCombineUnderTheStyleMask)
{
    wxRichTextAttr target;
    target.SetTextEffects(0x200);
    target.SetTextEffectFlags(0x200);
    wxRichTextAttr superscript;
    superscript.SetTextEffects(0x100);
    superscript.SetTextEffectFlags(0x100);
    target.Apply(superscript);
    // Bits under the style's mask come from the style and the rest from the target: (0x200 &
    // ~0x100) | (0x100 & 0x100) = 0x300. The masks themselves are joined.
    EXPECT_EQ(target.GetTextEffects(), 0x300);
    EXPECT_EQ(target.GetTextEffectFlags(), 0x300);

    wxRichTextAttr noMask;
    noMask.SetTextEffects(0xFFFF);
    noMask.SetTextEffectFlags(0);
    wxRichTextAttr plain;
    plain.SetTextEffects(0x4);
    // Cleared so that the last check means something: a mask of 0 lets none of 0xFFFF through and
    // the value stays 0x4, yet the attribute is present after Apply.
    plain.SetFlags(0);
    plain.Apply(noMask);
    EXPECT_EQ(plain.GetTextEffects(), 0x4);
    EXPECT_TRUE(plain.HasTextEffects());
}

TEST(ApplyFlatOverExtended, CompleteFontKeepsTheFamilyAndPartialFontRebuildsParts)
{
    wxTextAttrEx target;
    // The second argument of SetFont names the flags to set, so the font is stored whole while
    // just its size is marked as present.
    target.SetFont(RichTextFont(10, 74, 90, 90, false, "Face"), RT_ATTR_FONT_SIZE);
    wxRichTextAttr whole;
    whole.SetFontSize(18);
    whole.SetFontStyle(93);
    whole.SetFontWeight(92);
    whole.SetFontUnderlined(true);
    whole.SetFontFaceName("Other");
    wxRichTextApplyStyle(target, whole);
    // The five parts set on the style replace the target's, but a flat set has no family to give,
    // so 74 stays. Those five part flags together make up RT_ATTR_FONT.
    EXPECT_EQ(target.GetFont(), RichTextFont(18, 74, 93, 92, true, "Other"));
    EXPECT_EQ(target.GetFlags(), RT_ATTR_FONT);

    wxTextAttrEx noFont;
    wxRichTextAttr sizeOnly;
    sizeOnly.SetFontSize(9);
    wxRichTextApplyStyle(noFont, sizeOnly);
    // With no font to start from, the parts the style does not give are filled with 70, 90 and 90,
    // and only the size gets a flag.
    EXPECT_EQ(noFont.GetFont(), RichTextFont(9, 70, 90, 90));
    EXPECT_EQ(noFont.GetFlags(), RT_ATTR_FONT_SIZE);
}

TEST(ApplyFlatOverExtended, ComparisonSetHoldsBackEqualParts)
{
    wxTextAttrEx target;
    target.SetFont(RichTextFont(10, 70, 90, 90), 0);
    wxRichTextAttr style;
    style.SetFontSize(10);
    style.SetFontWeight(92);
    wxRichTextAttr comparison;
    comparison.SetFontSize(10);
    wxRichTextApplyStyle(target, style, &comparison);
    // The size of 10 equals the comparison's and is held back, so its flag stays clear even though
    // the target holds the same size. The weight is not in the comparison and goes through.
    EXPECT_EQ(target.GetFlags(), RT_ATTR_FONT_WEIGHT);
    EXPECT_EQ(target.GetFont().GetWeight(), 92);
}

TEST(ApplyExtended, FontFlagsWithoutValidFontChangeNothing)
{
    wxTextAttrEx target;
    target.SetFont(Font(11, 90, 90, false, "A"), RT_ATTR_FONT_SIZE);
    wxTextAttrEx style;
    style.SetFlags(RT_ATTR_FONT);
    wxRichTextApplyStyle(target, style);
    EXPECT_EQ(target.GetFont(), Font(11, 90, 90, false, "A"));
    // The flags are checked as well as the font: adding the style's flags without its font would
    // mark parts as present that nobody set.
    EXPECT_EQ(target.GetFlags(), RT_ATTR_FONT_SIZE);
}

TEST(ApplyExtended, FontPartsAndFlags)
{
    // Style's weight only over a valid font: the other parts stay.
    wxTextAttrEx target;
    target.SetFont(Font(11, 93, 90, false, "A"), RT_ATTR_FONT_SIZE);
    wxTextAttrEx bold;
    // Size 30, the underline and "B" differ from the target but are not flagged, so any that
    // leaked through would show in the comparison below.
    bold.SetFont(Font(30, 90, 92, true, "B"), RT_ATTR_FONT_WEIGHT);
    wxRichTextApplyStyle(target, bold);
    EXPECT_EQ(target.GetFont(), Font(11, 93, 92, false, "A"));
    EXPECT_EQ(target.GetFlags(), RT_ATTR_FONT_SIZE | RT_ATTR_FONT_WEIGHT);

    // Without a font of its own the destination takes the style's and just its font flags.
    wxTextAttrEx empty;
    wxRichTextApplyStyle(empty, bold);
    // The font is taken whole, so the destination now holds size 30 and face "B" as well, as
    // values without flags.
    EXPECT_EQ(empty.GetFont(), bold.GetFont());
    EXPECT_EQ(empty.GetFlags(), RT_ATTR_FONT_WEIGHT);
}

TEST(ApplyExtended, AlignmentCountsWhenNotDefaultEvenWithoutFlag)
{
    wxTextAttrEx style;
    style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    style.SetFlags(0);
    wxTextAttrEx target;
    wxRichTextApplyStyle(target, style);
    EXPECT_EQ(target.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    // Applying also turns the flag on, so an alignment that was unflagged in the style is flagged
    // in the target.
    EXPECT_TRUE(target.HasFlag(RT_ATTR_ALIGNMENT));
}

TEST(EqPartial, ComparesOnlyTheNamedAttributes)
{
    wxTextAttrEx a;
    a.SetFont(Font(12, 90, 92, false, "Face"));
    a.SetTextColour(*wxRED);
    a.SetLeftIndent(100, 20);
    wxRichTextAttr b;
    b.SetFontWeight(92);
    b.SetFontFaceName("Face");
    b.SetTextColour(*wxBLUE);
    b.SetLeftIndent(100, 30);

    struct Case
    {
        int flags;
        bool equal;
    };
    // With flags 0 nothing is compared and the result is true. The size row holds because a has 12
    // and b, never given a size, starts at 12.
    const Case cases[] = {
        {0, true},
        {RT_ATTR_FONT_WEIGHT, true},
        {RT_ATTR_FONT_WEIGHT | RT_ATTR_FONT_FACE, true},
        {RT_ATTR_TEXT_COLOUR, false},
        {RT_ATTR_LEFT_INDENT, false}, // the sub-indent differs
        {RT_ATTR_FONT_SIZE, true},
        {RT_ATTR_ALIGNMENT, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(wxTextAttrEqPartial(a, b, c.flags), c.equal);
    }
}

TEST(EqPartial, FontPartsNeedAFontInTheFirstFormOnly)
{
    const wxTextAttrEx noFont;
    wxRichTextAttr flat;
    flat.SetFontWeight(92);
    // The form of the second set matters: against a flat one, a first set without a font is
    // unequal, while against an extended one, as below, the same gap counts as equal.
    EXPECT_FALSE(wxTextAttrEqPartial(noFont, flat, RT_ATTR_FONT_WEIGHT));
    wxTextAttrEx extended;
    extended.SetFont(Font(12, 90, 92, false, ""));
    EXPECT_TRUE(wxTextAttrEqPartial(noFont, extended, RT_ATTR_FONT_WEIGHT));
}

TEST(EqPartial, BulletTextDiffersOnlyWhenFontsDifferToo)
{
    wxTextAttrEx a;
    a.SetBulletText("*");
    a.SetBulletFont("Symbol");
    wxTextAttrEx b;
    b.SetBulletText("+");
    b.SetBulletFont("Symbol");
    // "*" and "+" count as equal here because the bullet fonts match. Asking for the bullet text
    // therefore does not detect a change of text alone.
    EXPECT_TRUE(wxTextAttrEqPartial(a, b, RT_ATTR_BULLET_TEXT));
    b.SetBulletFont("Other");
    EXPECT_FALSE(wxTextAttrEqPartial(a, b, RT_ATTR_BULLET_TEXT));
}

TEST(EqPartial, TextEffectsAreComparedUnderTheSecondMask)
{
    wxTextAttrEx superscript;
    superscript.SetTextEffects(0x100);
    superscript.SetTextEffectFlags(0x100);
    wxTextAttrEx subscript;
    subscript.SetTextEffects(0x200);
    subscript.SetTextEffectFlags(0x200);
    EXPECT_TRUE(wxTextAttrEqPartial(superscript, superscript, RT_ATTR_EFFECTS));
    // The second set's mask picks the bits: under 0x200 the first value gives 0 and the second
    // 0x200. Swapping the arguments would use the other mask.
    EXPECT_FALSE(wxTextAttrEqPartial(superscript, subscript, RT_ATTR_EFFECTS));
    EXPECT_FALSE(wxTextAttrEqPartial(superscript, wxTextAttrEx(), RT_ATTR_EFFECTS));
}

TEST(SplitParaCharStyles, SendsEachPartToItsSet)
{
    wxTextAttrEx style;
    style.SetFont(Font(12, 90, 92, false, ""), RT_ATTR_FONT_WEIGHT);
    style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    style.SetPageBreak();
    wxTextAttrEx paragraph;
    wxTextAttrEx character;
    wxRichTextSplitParaCharStyles(style, paragraph, character);
    // Both outputs start empty, so their flags show exactly what the split sent to each.
    EXPECT_EQ(paragraph.GetFlags(), RT_ATTR_ALIGNMENT);
    // The alignment bit is masked out, so this check holds whether or not the character set
    // receives the alignment too. Every other flag must match exactly.
    EXPECT_EQ(character.GetFlags() & ~RT_ATTR_ALIGNMENT, RT_ATTR_FONT_WEIGHT);
    EXPECT_EQ(character.GetFont().GetWeight(), 92);
    // The page break goes to neither set, so a caller that needs it has to carry it over
    // separately.
    EXPECT_FALSE(paragraph.HasPageBreak());
    EXPECT_FALSE(character.HasPageBreak());
}

TEST(AttributeHelpers, BitlistsTabsAndRemoval)
{
    int value = 0x0F;
    int flags = 0x01;
    // New bits replace old ones under the new mask and the others stay: (0x0F & ~0x33) | (0x30 &
    // 0x33) = 0x0C | 0x30 = 0x3C. The masks join to 0x01 | 0x33 = 0x33.
    wxRichTextCombineBitlists(value, 0x30, flags, 0x33);
    EXPECT_EQ(value, 0x3C);
    EXPECT_EQ(flags, 0x33);
    EXPECT_TRUE(wxRichTextBitlistsEqPartial(0x0F, 0x1F, 0x0F));
    // The two values differ only in bit 0x10, so they agree under mask 0x0F and disagree once that
    // bit is asked for.
    EXPECT_FALSE(wxRichTextBitlistsEqPartial(0x0F, 0x1F, 0x10));

    wxArrayInt a;
    a.Add(10);
    a.Add(20);
    wxArrayInt b = a;
    EXPECT_TRUE(wxRichTextTabsEq(a, b));
    b.RemoveAt(1);
    EXPECT_FALSE(wxRichTextTabsEq(a, b));

    wxTextAttrEx attr;
    attr.SetFont(Font(18, 90, 90, false, ""), RT_ATTR_FONT_SIZE);
    wxRichTextAttr removal;
    // The size of 1 does not match the 18 in attr: removal goes by which attributes are flagged,
    // not by their values.
    removal.SetFontSize(1);
    wxRichTextRemoveStyle(attr, removal);
    EXPECT_FALSE(attr.HasSize());
    // Only the flag is removed. The 18 stays in the font, so code that reads it must check the
    // flag first.
    EXPECT_EQ(attr.GetFont().GetPointSize(), 18);
}
