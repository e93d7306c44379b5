// Styles over ranges: setting, collecting, querying, bullets, style sheets and lists.
#include "RichTextTestSupport.h"

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextListStyleDefinition.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A style in the flat form that names the weight and nothing else, so that a test can tell what a
// call adds from what was there. Weight() in the test support does the same for wxTextAttrEx,
// through a font.
wxRichTextAttr FlatWeight(int weight)
{
    wxRichTextAttr attr;
    attr.SetFontWeight(weight);
    return attr;
}

// The spacing serves as a marker: each paragraph style in the tests below has its own value, which
// shows which definition a result came from.
wxRichTextAttr FlatSpacing(int after)
{
    wxRichTextAttr attr;
    attr.SetParagraphSpacingAfter(after);
    return attr;
}

// A list style whose level n is indented by 100 * n and numbered in outline form.
std::unique_ptr<wxRichTextListStyleDefinition> OutlineList(const wxString& name)
{
    auto def = std::make_unique<wxRichTextListStyleDefinition>(name);
    for (int level = 0; level < 10; ++level)
    {
        wxRichTextAttr attr;
        // Level 0 starts at 0, level 2 at 200 and level 9 at 900, each with a sub-indent of 50.
        // The tests rely on this both ways: an indent picks the level, and the level gives back
        // its indent.
        attr.SetLeftIndent(100 * level, 50);
        attr.SetBulletStyle(RT_BULLET_OUTLINE);
        def->SetLevelAttributes(level, attr);
    }
    wxRichTextAttr style;
    // Beside its ten levels the definition has a style of its own, which carries the list's name.
    style.SetListStyleName(name);
    def->SetStyle(style);
    // The caller owns the definition until it hands it to a sheet with AddListStyle.
    return def;
}

} // namespace

TEST(Roman, NumeralsAreBoundedAboveThreeThousandNineHundredNinetyNine)
{
    struct Case
    {
        long number;
        const char* text;
    };
    // 1994 is made of 1000, 900, 90 and 4, giving M, CM, XC and IV. 3999 is the last number
    // written in numerals; from 4000 on the digits are given, so two thousand million doesn't
    // become two million Ms.
    const Case cases[] = {
        {1994, "MCMXCIV"}, {4, "IV"}, {3999, "MMMCMXCIX"},        {4000, "4000"}, {0, "0"},
        {-5, "0"},         {-1, ""},  {2000000000, "2000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wxRichTextDecimalToRoman(c.number), c.text) << c.number;
}

TEST(Bullets, TextFromStyleAndNumber)
{
    struct Case
    {
        int style;
        int number;
        const char* bulletText;
        const char* expected;
    };
    // The style picks how the number is written and what stands around it: 3 as an upper-case
    // letter with a period is "C.". A symbol takes the bullet text and ignores the number; an
    // outline takes the text too, but falls back to the number when there is none. Letters count
    // straight on from "A", so 27 gives the character after "Z", which is "[". A bitmap bullet has
    // no text even with a number format set.
    const Case cases[] = {
        {RT_BULLET_LETTERS_UPPER | RT_BULLET_PERIOD, 3, "", "C."},
        {RT_BULLET_ROMAN_LOWER | RT_BULLET_PARENTHESES, 4, "", "(iv)"},
        {RT_BULLET_ARABIC | RT_BULLET_RIGHT_PARENTHESIS, 5, "", "5)"},
        {RT_BULLET_SYMBOL, 9, "*", "*"},
        {RT_BULLET_OUTLINE, 9, "2.4", "2.4"},
        {RT_BULLET_OUTLINE, 3, "", "3"},
        {RT_BULLET_LETTERS_UPPER, 27, "", "["},
        {RT_BULLET_BITMAP | RT_BULLET_ARABIC, 1, "", ""},
        {RT_BULLET_NONE, 1, "", ""},
        {RT_BULLET_ROMAN_UPPER, 5000, "", "5000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        wxTextAttrEx attr;
        attr.SetBulletStyle(c.style);
        attr.SetBulletNumber(c.number);
        attr.SetBulletText(c.bulletText);
        // Without a parent, the paragraph has just these attributes to make its bullet text from.
        wxRichTextParagraph paragraph(nullptr, &attr);
        EXPECT_EQ(paragraph.GetBulletText(), c.expected);
    }
}

// CollectStyle is called once per run or paragraph, and the three variables carry the state from
// call to call: the values shared so far, and the attributes and effects already found to differ.
TEST(CollectStyle, DifferingValuesBecomeMultipleForGood)
{
    wxRichTextParagraphLayoutBox box;
    wxTextAttrEx current;
    long multiple = 0;
    int multipleEffects = 0;
    box.CollectStyle(current, Weight(92), multiple, multipleEffects);
    EXPECT_TRUE(current.HasWeight());
    box.CollectStyle(current, Weight(90), multiple, multipleEffects);
    EXPECT_FALSE(current.HasWeight());
    // 90 against 92 takes the weight out of the collected style and notes it in `multiple`.
    EXPECT_EQ(multiple, RT_ATTR_FONT_WEIGHT);
    // The collected style has no weight now, so 92 would look like a first value; the note in
    // `multiple` keeps it out. Without that, the result would depend on the order of the runs.
    box.CollectStyle(current, Weight(92), multiple, multipleEffects);
    EXPECT_FALSE(current.HasWeight());
}

// Into an empty style all that the first one names is taken over, flags included, and nothing
// counts as differing yet.
TEST(CollectStyle, FirstStyleIsCopiedWithItsFlags)
{
    wxRichTextParagraphLayoutBox box;
    wxTextAttrEx style;
    style.SetFont(RichTextFont(14, 70, 93, 92, true, "Face"));
    style.SetTextColour(*wxRED);
    style.SetLeftIndent(100, 20);
    style.SetBulletText("x");
    style.SetBulletFont("Sym");
    style.SetOutlineLevel(2);
    wxTextAttrEx current;
    long multiple = 0;
    int multipleEffects = 0;
    box.CollectStyle(current, style, multiple, multipleEffects);
    EXPECT_EQ(current.GetFlags(), style.GetFlags());
    EXPECT_EQ(current.GetFont().GetPointSize(), 14);
    EXPECT_EQ(current.GetFont().GetFaceName(), "Face");
    EXPECT_EQ(current.GetLeftSubIndent(), 20);
    EXPECT_EQ(current.GetBulletFont(), "Sym");
    EXPECT_EQ(multiple, 0);
}

TEST(CollectStyle, PresenceRulesAndEffects)
{
    wxRichTextParagraphLayoutBox box;
    long multiple = 0;
    int multipleEffects = 0;

    wxTextAttrEx current;
    // The second argument limits the style to the face name; size, slant and weight of the font
    // are not part of it.
    current.SetFont(RichTextFont(12, 70, 90, 90, false, "face"), RT_ATTR_FONT_FACE);
    wxTextAttrEx upper;
    upper.SetFont(RichTextFont(12, 70, 90, 90, false, "Face"), RT_ATTR_FONT_FACE);
    box.CollectStyle(current, upper, multiple, multipleEffects);
    EXPECT_EQ(multiple, RT_ATTR_FONT_FACE); // letter case counts

    wxTextAttrEx invalidColour;
    invalidColour.SetTextColour(wxNullColour);
    wxTextAttrEx alignmentNoFlag;
    alignmentNoFlag.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // Takes away the flag but leaves the value, right, in the style.
    alignmentNoFlag.SetFlags(0);
    wxTextAttrEx emptyStyleName;
    emptyStyleName.SetCharacterStyleName("");
    wxTextAttrEx collected;
    box.CollectStyle(collected, invalidColour, multiple, multipleEffects);
    box.CollectStyle(collected, alignmentNoFlag, multiple, multipleEffects);
    box.CollectStyle(collected, emptyStyleName, multiple, multipleEffects);
    // Presence isn't judged by flags alone: the colour that isn't valid and the empty style name
    // are left out, while the alignment is collected by its value although its flag was cleared.
    // `multiple` still holds the face from above, which none of these three styles names.
    EXPECT_EQ(collected.GetFlags(), RT_ATTR_ALIGNMENT);

    wxTextAttrEx superscript;
    superscript.SetTextEffects(0x100);
    superscript.SetTextEffectFlags(0x100);
    // Speaks for the same effect, bit 0x100 in its mask, but has it off. That differs from having
    // it on, whereas a style without the bit in its mask would say nothing about it.
    wxTextAttrEx plainMasked;
    plainMasked.SetTextEffects(0);
    plainMasked.SetTextEffectFlags(0x100);
    // Cleared of the face name found above, so that the last check sees this call alone.
    multiple = 0;
    box.CollectStyle(superscript, plainMasked, multiple, multipleEffects);
    EXPECT_EQ(multipleEffects, 0x100);
    // Effects are tracked bit by bit: the differing bit leaves the mask and goes to
    // `multipleEffects`, while the style still has text effects as such, and `multiple` stays 0.
    EXPECT_EQ(superscript.GetTextEffectFlags(), 0);
    EXPECT_TRUE(superscript.HasTextEffects());
    EXPECT_EQ(multiple, 0);
}

TEST(StyleQueries, StyleForRangeKeepsOnlySharedValues)
{
    wxRichTextBuffer buffer;
    wxTextAttrEx basic;
    basic.SetFont(RichTextFont(12, 70, 90, 90)); // as text boxes have
    buffer.SetBasicStyle(basic);
    Fill(buffer, {"abcd"});
    Para(buffer, 0)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_CENTRE));
    // Ranges include their end, so 0 to 1 is "ab"; "cd" keeps the weight of the basic style.
    buffer.SetStyle(wxRichTextRange(0, 1), Weight(92), RT_SETSTYLE_NONE);
    // Styling half of the run has split it, and the queries below go by position, so the ranges
    // are counted anew.
    buffer.UpdateRanges();

    wxTextAttrEx style;
    buffer.GetStyleForRange(wxRichTextRange(0, 3), style);
    // "ab" has 92 and "cd" has 90, so there is no shared weight to report; the alignment comes
    // from the paragraph and holds for both.
    EXPECT_FALSE(style.HasWeight());
    EXPECT_EQ(style.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);

    // `style` still holds the last answer. Each query has to start afresh, or the dropped weight
    // and the old alignment could leak into this one.
    buffer.GetStyleForRange(wxRichTextRange(0, 1), style);
    EXPECT_TRUE(style.HasWeight());
    EXPECT_EQ(style.GetFont().GetWeight(), 92);
    EXPECT_TRUE(style.HasFlag(RT_ATTR_ALIGNMENT));

    buffer.GetStyleForRange(wxRichTextRange(50, 60), style);
    // No text lies at 50 to 60, and the answer is an empty style, not the one left from the query
    // before.
    EXPECT_EQ(style, wxTextAttrEx());
}

TEST(StyleQueries, CharacterAndParagraphAttributesOfARange)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab", "cd"});
    Para(buffer, 1)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_RIGHT));
    wxTextAttrEx boldRed = Weight(92);
    boldRed.SetTextColour(*wxRED);
    RunAt(buffer, 0, 0)->SetAttributes(boldRed);
    RunAt(buffer, 1, 0)->SetAttributes(Weight(92));

    const wxRichTextAttr bold = FlatWeight(92);
    // Asks just about what the style names: the red of the first run doesn't matter, as both runs
    // have the weight 92.
    EXPECT_TRUE(buffer.HasCharacterAttributes(wxRichTextRange(0, 5), bold));
    EXPECT_FALSE(buffer.HasCharacterAttributes(wxRichTextRange(0, 5), FlatWeight(90)));
    // A range past the end holds no run that could differ, so the answer is true whatever is
    // asked.
    EXPECT_TRUE(buffer.HasCharacterAttributes(wxRichTextRange(40, 50), FlatWeight(90)));

    wxRichTextAttr right;
    right.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // "ab" with its end takes 0 to 2 and "cd" 3 to 5. This range meets the right-aligned paragraph
    // alone; the next one takes in the first paragraph too, and one that differs is enough for
    // false.
    EXPECT_TRUE(buffer.HasParagraphAttributes(wxRichTextRange(3, 5), right));
    EXPECT_FALSE(buffer.HasParagraphAttributes(wxRichTextRange(0, 5), right));
    EXPECT_TRUE(buffer.HasParagraphAttributes(wxRichTextRange(40, 50), right));
}

// Three layers lie over each other: the blue of the buffer's basic style, the centring of the
// paragraph and the weight of the run. Each query shows which of them it takes in.
TEST(StyleQueries, StyleAtAPositionCombinedOrNot)
{
    wxRichTextBuffer buffer;
    wxTextAttrEx basic;
    basic.SetTextColour(*wxBLUE);
    buffer.SetBasicStyle(basic);
    Fill(buffer, {"ab"});
    Para(buffer, 0)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_CENTRE));
    RunAt(buffer, 0, 0)->SetAttributes(Weight(92));

    wxTextAttrEx character;
    // For a character all three layers are combined.
    ASSERT_TRUE(buffer.GetStyle(1, character));
    EXPECT_EQ(character.GetTextColour(), *wxBLUE);
    EXPECT_TRUE(character.HasWeight());
    EXPECT_EQ(character.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);

    wxTextAttrEx own;
    ASSERT_TRUE(buffer.GetUncombinedStyle(1, own));
    // Uncombined means the run's own attributes, with neither colour nor alignment from the layers
    // below.
    EXPECT_EQ(own, Weight(92));

    wxTextAttrEx paragraph = Aligned(wxTEXT_ALIGNMENT_LEFT); // asks for paragraph attributes
    // The style passed in is also a question: its alignment flag turns the query to the paragraph,
    // so the answer has the basic colour but not the run's weight.
    ASSERT_TRUE(buffer.GetStyle(2, paragraph));
    EXPECT_EQ(paragraph.GetTextColour(), *wxBLUE);
    EXPECT_FALSE(paragraph.HasWeight());

    wxRichTextAttr flat;
    flat.SetFontSize(33);
    // Nothing lies at 9, as the text ends at 2. The call says so and leaves the caller's style as
    // it was, size 33 and its flag included.
    EXPECT_FALSE(buffer.GetStyle(9, flat));
    EXPECT_EQ(flat.GetFontSize(), 33);
    EXPECT_EQ(flat.GetFlags(), RT_ATTR_FONT_SIZE);
    ASSERT_TRUE(buffer.GetUncombinedStyle(0, flat));
    EXPECT_EQ(flat.GetFontWeight(), 92);
}

// A paragraph read from a file without text has no run: the format typed text should continue
// is the paragraph's own.
TEST(StyleQueries, StyleInAnEmptyParagraphWithoutRunsIsTheParagraphs)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab"});
    wxTextAttrEx style = Weight(92);
    style.SetTextColour(*wxRED);
    // This constructor takes attributes and no text. The paragraph still takes one position for
    // its end, which is 3 after "ab" and its end at 0 to 2.
    buffer.AppendChild(new wxRichTextParagraph(&buffer, &style));
    buffer.UpdateRanges();
    // The test rests on this: with an empty run in the paragraph, the queries could get their
    // answer from the run.
    ASSERT_EQ(Para(buffer, 1)->GetChildCount(), 0u);

    wxTextAttrEx combined;
    ASSERT_TRUE(buffer.GetStyle(3, combined));
    EXPECT_EQ(combined.GetFont().GetWeight(), 92);
    EXPECT_EQ(combined.GetTextColour(), *wxRED);
    wxTextAttrEx own;
    ASSERT_TRUE(buffer.GetUncombinedStyle(3, own));
    EXPECT_EQ(own, style);
}

TEST(SetStyle, SplitsRunsAtTheRangeEnds)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"abcdef"});
    // The range covers "cd", so the run has to be cut before 2 and after 3 to keep the weight off
    // "ab" and "ef".
    buffer.SetStyle(wxRichTextRange(2, 3), FlatWeight(92), RT_SETSTYLE_CHARACTERS_ONLY);
    buffer.UpdateRanges();
    EXPECT_EQ(Shape(buffer), "ab|cd|ef");
    // The paragraph reaches to 6, one past its last letter, since its end takes a position that
    // belongs to no run.
    EXPECT_EQ(Ranges(buffer), "(0,6)[(0,1)(2,3)(4,5)]");
    EXPECT_FALSE(RunAt(buffer, 0, 0)->GetAttributes().HasWeight());
    EXPECT_TRUE(RunAt(buffer, 0, 1)->GetAttributes().HasWeight());
    EXPECT_FALSE(RunAt(buffer, 0, 2)->GetAttributes().HasWeight());
    EXPECT_EQ(Para(buffer, 0)->GetAttributes(), wxTextAttrEx());
}

// Each block works on a buffer of its own, so that what one flag did can't show in the checks of
// the next.
TEST(SetStyle, FlagsChooseParagraphsRunsResetAndRemoval)
{
    wxRichTextAttr size;
    size.SetFontSize(30);
    wxRichTextAttr boldCentred = FlatWeight(92);
    boldCentred.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);

    {
        wxRichTextBuffer buffer;
        Fill(buffer, {"ab", "cd"});
        // 4 is the "d", the last letter; both runs are covered whole and RunAt still finds each as
        // the first of its paragraph.
        buffer.SetStyle(wxRichTextRange(0, 4), size, RT_SETSTYLE_CHARACTERS_ONLY);
        EXPECT_EQ(Para(buffer, 0)->GetAttributes(), wxTextAttrEx());
        EXPECT_EQ(RunAt(buffer, 1, 0)->GetAttributes().GetFont().GetPointSize(), 30);
    }
    {
        wxRichTextBuffer buffer;
        Fill(buffer, {"ab", "cd"});
        buffer.SetStyle(wxRichTextRange(0, 4), size, RT_SETSTYLE_PARAGRAPHS_ONLY);
        EXPECT_TRUE(Para(buffer, 1)->GetAttributes().HasSize());
        EXPECT_FALSE(RunAt(buffer, 0, 0)->GetAttributes().HasSize());
    }
    {
        wxRichTextBuffer buffer;
        Fill(buffer, {"ab"});
        wxTextAttrEx linked;
        // A link and a background, which the style applied below doesn't name: they can only go if
        // the reset replaces the run's attributes instead of adding to them.
        linked.SetURL("http://x");
        linked.SetBackgroundColour(*wxGREEN);
        RunAt(buffer, 0, 0)->SetAttributes(linked);
        wxRichTextAttr effects;
        effects.SetTextColour(*wxBLACK);
        effects.SetFontSize(12);
        effects.SetFontWeight(90);
        effects.SetFontStyle(90);
        effects.SetFontUnderlined(false);
        effects.SetFontFaceName("");
        effects.SetTextEffects(0x100);
        effects.SetTextEffectFlags(0x100);
        buffer.SetStyle(wxRichTextRange(0, 1), effects,
                        RT_SETSTYLE_CHARACTERS_ONLY | RT_SETSTYLE_RESET);
        const wxTextAttrEx& attr = RunAt(buffer, 0, 0)->GetAttributes();
        EXPECT_FALSE(attr.HasURL());
        EXPECT_FALSE(attr.HasBackgroundColour());
        EXPECT_EQ(attr.GetTextEffects(), 0x100);
    }
    {
        wxRichTextBuffer buffer;
        Fill(buffer, {"ab"});
        buffer.SetStyle(wxRichTextRange(0, 2), boldCentred, RT_SETSTYLE_NONE);
        // Removal takes away what the style names, from the paragraph as well as from the run.
        buffer.SetStyle(wxRichTextRange(0, 2), boldCentred, RT_SETSTYLE_REMOVE);
        EXPECT_FALSE(Para(buffer, 0)->GetAttributes().HasFlag(RT_ATTR_ALIGNMENT));
        EXPECT_FALSE(RunAt(buffer, 0, 0)->GetAttributes().HasWeight());
        // The run's font still has the weight 92 in it, though the run no longer has a weight: ask
        // HasWeight first, as the value in the font alone doesn't tell whether it applies.
        EXPECT_EQ(RunAt(buffer, 0, 0)->GetAttributes().GetFont().GetWeight(), 92);
    }
}

TEST(SetStyle, RangeStartingAtAParagraphEndChangesNoRunThere)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {"ab", "cd"}); // (0,2) (3,5)
    wxRichTextAttr boldRight = FlatWeight(92);
    boldRight.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    // Position 2 is the end of the first paragraph and 3 the "c". The range holds no letter of
    // "ab", so its run stays as it is, but it does touch the paragraph, which takes the style.
    buffer.SetStyle(wxRichTextRange(2, 3), boldRight, RT_SETSTYLE_NONE);
    EXPECT_FALSE(RunAt(buffer, 0, 0)->GetAttributes().HasWeight());
    EXPECT_EQ(Para(buffer, 0)->GetAttributes().GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_TRUE(Para(buffer, 0)->GetAttributes().HasWeight()); // the whole style goes there
    buffer.UpdateRanges();
    // "ab" is whole and "cd" is cut after the "c", where the range ends.
    EXPECT_EQ(Shape(buffer), "ab/c|d");
}

TEST(SetStyle, OptimizeAppliesOnlyWhatDiffers)
{
    wxRichTextBuffer buffer;
    wxTextAttrEx basic;
    basic.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    buffer.SetBasicStyle(basic);
    Fill(buffer, {"ab"});
    wxRichTextAttr style;
    style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    style.SetParagraphSpacingBefore(30);
    // The paragraph is centred already through the basic style. With this flag that part isn't
    // stored again, and the spacing is all that the paragraph gets.
    buffer.SetStyle(wxRichTextRange(0, 1), style, RT_SETSTYLE_OPTIMIZE);
    EXPECT_EQ(Para(buffer, 0)->GetAttributes().GetFlags(), RT_ATTR_PARA_SPACING_BEFORE);
}

TEST(StyleSheets, NewParagraphStyleAndNextNumber)
{
    wxRichTextBuffer buffer;
    wxRichTextStyleSheet sheet;
    auto heading = std::make_unique<wxRichTextParagraphStyleDefinition>("Heading");
    heading->SetStyle(FlatSpacing(10));
    // The style that a paragraph begun at the end of a heading should take.
    heading->SetNextStyle("Body");
    sheet.AddParagraphStyle(std::move(heading));
    auto body = std::make_unique<wxRichTextParagraphStyleDefinition>("Body");
    body->SetStyle(FlatSpacing(20));
    sheet.AddParagraphStyle(std::move(body));
    sheet.AddListStyle(OutlineList("Outline"));
    buffer.SetStyleSheet(&sheet);

    Fill(buffer, {"ab", "cd"}); // (0,2) (3,5)
    wxTextAttrEx headingAttr;
    // The paragraph has the name alone; the spacing of 10 or 20 expected below can only come from
    // the sheet.
    headingAttr.SetParagraphStyleName("Heading");
    Para(buffer, 0)->SetAttributes(headingAttr);

    // 2 is the end of the heading, so the new paragraph gets the next style, Body with 20. At 1,
    // inside it, the split-off part stays a heading with 10.
    EXPECT_EQ(buffer.GetStyleForNewParagraph(2, false, true).GetParagraphSpacingAfter(), 20);
    EXPECT_EQ(buffer.GetStyleForNewParagraph(1, false, true).GetParagraphSpacingAfter(), 10);
    // With the last argument false the sheet isn't consulted, and the new paragraph takes over the
    // attributes of the old one. Where there is no paragraph, as at 40, the style is empty.
    EXPECT_EQ(buffer.GetStyleForNewParagraph(2, false, false), wxRichTextAttr(headingAttr));
    EXPECT_EQ(buffer.GetStyleForNewParagraph(40, false, true), wxRichTextAttr());

    struct Case
    {
        const char* previousText;
        int previousNumber;
        int number;
        const char* text;
    };
    // Just the part after the last dot is replaced: "1.10" becomes "1." and 11, "10.2" becomes
    // "10." and 3. Text without a dot is replaced as a whole.
    const Case cases[] = {{"1.10", 10, 11, "1.11"}, {"10.2", 2, 3, "10.3"}, {"7", 7, 8, "8"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.previousText);
        wxTextAttrEx previous;
        previous.SetBulletStyle(RT_BULLET_OUTLINE);
        previous.SetBulletNumber(c.previousNumber);
        previous.SetBulletText(c.previousText);
        // The next number is worked out from the list definition of this name, which has to be in
        // the buffer's sheet.
        previous.SetListStyleName("Outline");
        Para(buffer, 1)->SetAttributes(previous);
        wxRichTextAttr next;
        ASSERT_TRUE(buffer.FindNextParagraphNumber(Para(buffer, 1), next));
        EXPECT_EQ(next.GetBulletNumber(), c.number);
        EXPECT_EQ(next.GetBulletText(), c.text);
        // Position 4 lies in this second paragraph, and a new one begun there continues the
        // numbering in the same way.
        EXPECT_EQ(buffer.GetStyleForNewParagraph(4).GetBulletNumber(), c.number);
    }

    // Without a sheet no name can be looked up: the next number is refused with the caller's style
    // left alone, and beginning a named style puts nothing on the style stack.
    buffer.SetStyleSheet(nullptr);
    wxRichTextAttr untouched = FlatWeight(91);
    EXPECT_FALSE(buffer.FindNextParagraphNumber(Para(buffer, 1), untouched));
    EXPECT_EQ(untouched, FlatWeight(91));
    EXPECT_FALSE(buffer.BeginParagraphStyle("Heading"));
    EXPECT_EQ(buffer.GetStyleStackSize(), 0u);
}

TEST(StyleSheets, ApplyStyleSheetToBasicStyleAndParagraphs)
{
    wxRichTextStyleSheet sheet;
    auto para = std::make_unique<wxRichTextParagraphStyleDefinition>("P");
    para->SetStyle(FlatSpacing(5));
    sheet.AddParagraphStyle(std::move(para));
    auto character = std::make_unique<wxRichTextStyleDefinition>("C");
    character->SetStyle(FlatWeight(92));
    character->SetBaseStyle("P"); // merged with its base
    sheet.AddCharacterStyle(std::move(character));
    sheet.AddListStyle(OutlineList("L"));

    wxRichTextBuffer buffer;
    wxTextAttrEx basic;
    basic.SetParagraphStyleName("P");
    basic.SetCharacterStyleName("C");
    buffer.SetBasicStyle(basic);
    Fill(buffer, {"a", "b", "c"});
    wxTextAttrEx listOnly;
    // The sheet has no list of this name, so the paragraph has to come out as it went in.
    listOnly.SetListStyleName("Missing");
    Para(buffer, 0)->SetAttributes(listOnly);
    wxTextAttrEx both;
    // This paragraph style isn't in the sheet either, but the list beside it is and still gets
    // applied.
    both.SetParagraphStyleName("Unknown");
    both.SetListStyleName("L");
    // Between level 2 at 200 and level 3 at 300. The paragraph counts as level 2 and takes that
    // level's own indent, so 210 becomes 200.
    both.SetLeftIndent(210);
    Para(buffer, 1)->SetAttributes(both);

    EXPECT_TRUE(buffer.ApplyStyleSheet(&sheet));
    EXPECT_EQ(buffer.GetBasicStyle().GetParagraphSpacingAfter(), 5);
    EXPECT_EQ(buffer.GetBasicStyle().GetFont().GetWeight(), 92);
    EXPECT_EQ(Para(buffer, 0)->GetAttributes(), listOnly);            // unknown list: unchanged
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetLeftIndent(), 200); // level 2
    EXPECT_EQ(Para(buffer, 1)->GetAttributes().GetListStyleName(), "L");

    wxRichTextStyleSheet nothing;
    wxRichTextBuffer plain;
    Fill(plain, {"x"});
    // False tells that nothing was applied, here because the sheet is empty and in the next call
    // because there is none.
    EXPECT_FALSE(plain.ApplyStyleSheet(&nothing));
    EXPECT_FALSE(plain.ApplyStyleSheet(nullptr));
}

TEST(Lists, NumberingCountsPerLevelWithOutlineText)
{
    wxRichTextBuffer buffer;
    wxRichTextStyleSheet sheet;
    sheet.AddListStyle(OutlineList("Outline"));
    buffer.SetStyleSheet(&sheet);
    Fill(buffer, {"a", "b", "c", "d", "e", "f"});
    // The indents are those of levels 0 and 1 in OutlineList, so the paragraphs stand at levels 0,
    // 1, 1, 0, 1, 0.
    const int indents[] = {0, 100, 100, 0, 100, 0};
    for (size_t p = 0; p < 6; ++p)
    {
        wxTextAttrEx attr;
        attr.SetLeftIndent(indents[p]);
        Para(buffer, p)->SetAttributes(attr);
    }
    // The last two arguments are the starting number and the level. With -1 for both, counting
    // starts at 1 and each paragraph's level is taken from its indent.
    EXPECT_TRUE(
        buffer.NumberList(buffer.GetRange(), wxString("Outline"), RT_SETSTYLE_RENUMBER, -1, -1));
    // Each level has its own count. "b" and "c" are 1.1 and 1.2 under "a"; "d" moves level 0 on to
    // 2 and makes level 1 start over, so "e" is 2.1 and not 2.3. The number is the last part of
    // the text.
    const char* texts[] = {"1", "1.1", "1.2", "2", "2.1", "3"};
    const int numbers[] = {1, 1, 2, 2, 1, 3};
    for (size_t p = 0; p < 6; ++p)
    {
        SCOPED_TRACE(p);
        EXPECT_EQ(Para(buffer, p)->GetAttributes().GetBulletText(), texts[p]);
        EXPECT_EQ(Para(buffer, p)->GetAttributes().GetBulletNumber(), numbers[p]);
    }

    // Starting from 5: a deeper level starts at 1, a shallower unused one at 5.
    const int levels[] = {1, 2, 0};
    wxRichTextBuffer second;
    second.SetStyleSheet(&sheet);
    Fill(second, {"a", "b", "c"});
    for (size_t p = 0; p < 3; ++p)
    {
        wxTextAttrEx attr;
        attr.SetLeftIndent(100 * levels[p]);
        Para(second, p)->SetAttributes(attr);
    }
    // The sheet keeps the definition; the pointer is good as long as the sheet is.
    auto* def = sheet.FindListStyle("outline"); // names ignore letter case
    ASSERT_TRUE(def);
    // The first paragraph, at level 1, takes the 5. The second goes deeper to level 2 and gets 1,
    // and the third comes up to level 0, which has no count yet, and gets 5.
    second.NumberList(second.GetRange(), def, RT_SETSTYLE_NONE, 5, -1);
    EXPECT_EQ(Para(second, 0)->GetAttributes().GetBulletNumber(), 5);
    EXPECT_EQ(Para(second, 1)->GetAttributes().GetBulletNumber(), 1);
    EXPECT_EQ(Para(second, 2)->GetAttributes().GetBulletNumber(), 5);

    // Promotion stays within levels 0 to 9.
    second.PromoteList(1, second.GetRange(), def, RT_SETSTYLE_NONE, 0);
    // Promoting by 1 lowers the level; from 0 there is nowhere to go, so the indent stays 0.
    EXPECT_EQ(Para(second, 0)->GetAttributes().GetLeftIndent(), 0);
    // A negative amount moves the paragraphs deeper. From level 9 that would be 10, which the list
    // doesn't have, so they stay at 9 with the indent of 100 times 9.
    second.PromoteList(-1, second.GetRange(), def, RT_SETSTYLE_NONE, 9);
    EXPECT_EQ(Para(second, 0)->GetAttributes().GetLeftIndent(), 900);
}

TEST(Lists, SetAndClearListStyle)
{
    wxRichTextBuffer buffer;
    wxRichTextStyleSheet sheet;
    sheet.AddListStyle(OutlineList("Outline"));
    buffer.SetStyleSheet(&sheet);
    Fill(buffer, {"a", "b", "c", "d"});
    // A name that the sheet doesn't know is refused.
    EXPECT_FALSE(buffer.SetListStyle(buffer.GetRange(), wxString("Nope")));
    EXPECT_TRUE(
        buffer.SetListStyle(buffer.GetRange(), wxString("Outline"), RT_SETSTYLE_RENUMBER, 3));
    // Starting from 3, the four paragraphs at one level get 3, 4, 5 and 6.
    for (size_t p = 0; p < 4; ++p)
        EXPECT_EQ(Para(buffer, p)->GetAttributes().GetBulletNumber(), 3 + static_cast<int>(p));

    // An attribute that has nothing to do with the list, to show below that clearing takes it as
    // well.
    Para(buffer, 0)->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_TRUE(buffer.ClearListStyle(buffer.GetRange()));
    const wxTextAttrEx& cleared = Para(buffer, 0)->GetAttributes();
    // What is left is an empty list style name with its flag set, so the paragraph says "no list"
    // rather than nothing about lists.
    EXPECT_EQ(cleared.GetFlags(), RT_ATTR_LIST_STYLE_NAME);
    EXPECT_TRUE(cleared.GetListStyleName().empty());

    wxRichTextBuffer noList;
    Fill(noList, {"a"});
    Para(noList, 0)->SetAttributes(Aligned(wxTEXT_ALIGNMENT_RIGHT));
    noList.ClearListStyle(noList.GetRange());
    // A paragraph that names no list isn't touched and keeps its alignment.
    EXPECT_EQ(Para(noList, 0)->GetAttributes(), Aligned(wxTEXT_ALIGNMENT_RIGHT));
    // This buffer was given no sheet, so the name leads to no definition and there is nothing to
    // number by.
    EXPECT_FALSE(noList.NumberList(noList.GetRange(), wxString("x"))); // no sheet
}
