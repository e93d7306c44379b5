// The text box's writers and format commands.
#include "TextBoxFixture.h"

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Each test gets a fresh box and works on it from two sides: the writers and format commands are
// called on `box`, and their result is read from `control`, the text control inside it.
class TextOpsTest : public TextBoxFixture
{
protected:
    void SetUp() override
    {
        TextBoxFixture::SetUp();
        // The height of 40 is the mark for growth: the tests that expect the box to grow with its
        // text ask for a height above it.
        box = NewBox(wxSize(300, 40));
        control = box->GetRichTextCtrl();
    }

    // Carries a size and nothing else, so that laying it over a run with SetStyle leaves the run's
    // other attributes: a bold word given PointSize(20) is still bold afterwards.
    static wxTextAttrEx PointSize(int size)
    {
        wxTextAttrEx style;
        style.SetFontSize(size);
        return style;
    }

    Label* box = nullptr;
    CustomRichTextCtrl* control = nullptr;
};

} // namespace

TEST_F(TextOpsTest, WriteLineGivesABoldHeadingAndPlainLines)
{
    box->WriteLine("Across", true, false);
    box->WriteLine("1. A clue", false, false);
    EXPECT_EQ(control->GetValue(), "Across\n1. A clue\n");
    // Each WriteLine ends its line with a break, so two calls leave three paragraphs, the last one
    // empty.
    EXPECT_EQ(control->GetBuffer().GetParagraphCount(), 3);
    EXPECT_TRUE(IsBold(*control, 0));
    // "Across" takes positions 0 to 5 and its line break position 6, so 5 is the last letter of
    // the heading and 7 the first character of the plain line.
    EXPECT_TRUE(IsBold(*control, 5));
    EXPECT_FALSE(IsBold(*control, 7));
    EXPECT_GE(box->GetHeight(), control->GetBufferSize().y);
    EXPECT_FALSE(control->IsModified());
    // The bold begun for the heading must be ended again by the writer; a style left on the stack
    // would run on into whatever is written next.
    EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), 0u);
}

TEST_F(TextOpsTest, AppendKeepsOnlyTheHeadingBold)
{
    box->Append("Word Bank:  ", true, false, false);
    for (const wxString word : {"apple", "pear"})
    {
        box->Append(word, false, false, false);
        box->Append("  ", false, false, false);
    }
    EXPECT_EQ(control->GetValue(), "Word Bank:  apple  pear  ");
    EXPECT_TRUE(IsBold(*control, 0));
    // The heading is 12 characters long with its two blanks, so 12 is the "a" of "apple"; that
    // word and the two blanks after it put the "p" of "pear" at 19.
    EXPECT_FALSE(IsBold(*control, 12));
    EXPECT_FALSE(IsBold(*control, 19));
    EXPECT_FALSE(control->IsModified());
}

TEST_F(TextOpsTest, InsertWritesAtTheCaretInTheAskedStyles)
{
    box->Append("ac", false, false, false);
    // A caret position names the character the caret stands behind: 0 is behind the "a", so the
    // "b" lands between the two letters and not in front of them.
    control->SetCaretPosition(0);
    box->Insert("b", false, true, true);
    EXPECT_EQ(control->GetValue(), "abc");
    const wxTextAttrEx inserted = StyleAt(*control, 1);
    EXPECT_EQ(inserted.GetFont().GetStyle(), RichTextFont::ItalicCode);
    EXPECT_TRUE(inserted.GetFont().GetUnderlined());
    // The "c" behind the inserted letter has to keep its upright style, which shows that the
    // italics were ended after the "b".
    EXPECT_NE(StyleAt(*control, 2).GetFont().GetStyle(), RichTextFont::ItalicCode);
    // Three ends on an empty stack change nothing.
    EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), 0u);
    EXPECT_FALSE(control->IsModified());
}

TEST_F(TextOpsTest, TheWritersGrowTheBoxToItsText)
{
    for (int i = 0; i < 6; ++i)
        box->WriteLine("a line", false, false);
    EXPECT_GT(box->GetHeight(), 40);
    // The height follows the laid-out text exactly, rather than merely being large enough for it.
    EXPECT_EQ(box->GetHeight(), control->GetBufferSize().y);
}

TEST_F(TextOpsTest, ColourEndsABegunStyleAndColoursTheSelection)
{
    box->Append("red and black", false, false, false);
    const wxColour objectColour = box->GetColour();
    // With nothing selected, this begins a bold style for text still to come, which is the one
    // entry found on the stack. SetColour has to end it before it colours the selection.
    box->SetBoldOn(true);
    EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), 1u);
    // The range covers characters 0 to 2, the word "red"; position 5, checked below, lies in "and"
    // and must keep its colour.
    control->SetSelection(0, 3);
    box->SetColour(*wxRED);
    EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), 0u);
    EXPECT_EQ(StyleAt(*control, 0).GetTextColour(), *wxRED);
    EXPECT_NE(StyleAt(*control, 5).GetTextColour(), *wxRED);
    EXPECT_EQ(box->GetColour(), objectColour); // the object's own colour is not the text's
}

TEST_F(TextOpsTest, FormatCommandsWithoutSelectionChangeNoText)
{
    box->Append("text", false, false, false);
    // Counted after the Append, so that only steps added by the format commands could make the
    // number differ at the end.
    const int steps = static_cast<int>(control->GetCommandProcessor()->GetCommands().size());
    box->SetColour(*wxRED);
    box->SetFontSize(wxFont(wxFontInfo(30)));
    box->SetFontStyle(wxFont(wxFontInfo(12).FaceName("Liberation Mono")));
    box->SetSubscriptOn();
    EXPECT_NE(StyleAt(*control, 0).GetTextColour(), *wxRED);
    EXPECT_NE(StyleAt(*control, 0).GetFont().GetPointSize(), 30);
    EXPECT_EQ(Effects(*control, 0), 0);
    EXPECT_EQ(static_cast<int>(control->GetCommandProcessor()->GetCommands().size()), steps);
    // The size and face commands still become the box's own font.
    EXPECT_EQ(box->GetFont().GetFaceName(), "Liberation Mono");
}

TEST_F(TextOpsTest, FontSizeIsOneUndoStep)
{
    box->Append("sized", false, false, false);
    control->SetSelection(0, 5);
    box->SetFontSize(wxFont(wxFontInfo(20)));
    EXPECT_EQ(StyleAt(*control, 2).GetFont().GetPointSize(), 20);
    EXPECT_EQ(box->GetFont().GetPointSize(), 20);
    control->Undo();
    // A single Undo must bring back the 12 points the text began with. Had the command recorded
    // more than one step, some other state could show here.
    EXPECT_EQ(StyleAt(*control, 2).GetFont().GetPointSize(), 12);
}

TEST_F(TextOpsTest, AbsurdFontSizesStayInRange)
{
    box->Append("sized", false, false, false);
    control->SetSelection(0, 5);
    wxFont huge(wxFontInfo(12));
    // Both the text and the box's own font have to be held to the limit, as the size reaches each
    // of them from this one call.
    huge.SetPointSize(100000);
    box->SetFontSize(huge);
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetPointSize(), RichTextFont::MaxPointSize);
    EXPECT_EQ(box->GetFont().GetPointSize(), RichTextFont::MaxPointSize);
}

TEST_F(TextOpsTest, FaceChangesOnlyTheFace)
{
    box->Append("face", false, false, false);
    control->SetSelection(0, 4);
    // The font passed in is 30 points, yet the text must stay at 12: the command takes the face
    // from it and ignores the size.
    box->SetFontStyle(wxFont(wxFontInfo(30).FaceName("Liberation Mono")));
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetFaceName(), "Liberation Mono");
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetPointSize(), 12);
}

TEST_F(TextOpsTest, BoldToggleBeginsOrEndsAndAppliesToTheSelection)
{
    box->Append("bold", false, false, false);
    control->SetSelection(0, 4);
    box->SetBoldOn(true);
    EXPECT_TRUE(IsBold(*control, 0));
    box->SetBoldOn(false);
    EXPECT_FALSE(IsBold(*control, 0));
    // On and off have to balance: the style begun by the first call is gone from the stack after
    // the second, although both calls also changed the selected text.
    EXPECT_EQ(control->GetBuffer().GetStyleStackSize(), 0u);
    box->SetItalicOn(true);
    EXPECT_EQ(StyleAt(*control, 1).GetFont().GetStyle(), RichTextFont::ItalicCode);
    box->SetUnderlinedOn(true);
    EXPECT_TRUE(StyleAt(*control, 1).GetFont().GetUnderlined());
}

TEST_F(TextOpsTest, SubscriptTogglesAndReplacesSuperscript)
{
    box->Append("x2", false, false, false);
    const size_t steps = control->GetCommandProcessor()->GetCommands().size();
    // Selects the "2" alone, so the "x" at position 0 shows whether an effect spills over the
    // selection.
    control->SetSelection(1, 2);
    box->SetSubscriptOn();
    EXPECT_EQ(Effects(*control, 1), RT_EFFECT_SUBSCRIPT);
    EXPECT_EQ(Effects(*control, 0), 0);
    box->SetSubscriptOn();
    EXPECT_EQ(Effects(*control, 1), 0);
    box->SetSuperscriptOn();
    EXPECT_EQ(Effects(*control, 1), RT_EFFECT_SUPERSCRIPT);
    // Asking for subscript on superscript text replaces the one with the other in a single call;
    // the two effects are not combined, and no call to switch superscript off is needed first.
    box->SetSubscriptOn();
    EXPECT_EQ(Effects(*control, 1), RT_EFFECT_SUBSCRIPT);
    // Each a step of the box's own history, as Bold is: Undo takes them back one by one.
    EXPECT_EQ(control->GetCommandProcessor()->GetCommands().size(), steps + 4);
    // The first Undo takes back the replacement and superscript returns; the second takes back the
    // superscript, which had been set on plain text.
    control->Undo();
    EXPECT_EQ(Effects(*control, 1), RT_EFFECT_SUPERSCRIPT);
    control->Undo();
    EXPECT_EQ(Effects(*control, 1), 0);
}

TEST_F(TextOpsTest, ScriptTogglesKeepEachRunsFontAndColour)
{
    box->Append("big", true, false, false);
    box->Append("small", false, false, false);
    // The two runs are made to differ in weight, size and colour: "big" at 0 to 2 is bold and 20
    // points, "small" at 3 to 7 is red and 12 points. Setting one common style over the selection
    // would level these differences.
    control->SetStyle(0, 3, PointSize(20));
    wxTextAttrEx red;
    red.SetTextColour(*wxRED);
    control->SetStyle(3, 8, red);
    control->SetSelection(0, 8);
    box->SetSuperscriptOn();
    EXPECT_EQ(Effects(*control, 0), RT_EFFECT_SUPERSCRIPT);
    EXPECT_EQ(Effects(*control, 5), RT_EFFECT_SUPERSCRIPT);
    // The second call finds the whole selection raised and lowers it again; what is checked after
    // it has therefore been through both changes.
    box->SetSuperscriptOn();
    EXPECT_EQ(Effects(*control, 0), 0);
    EXPECT_TRUE(IsBold(*control, 0));
    EXPECT_EQ(StyleAt(*control, 0).GetFont().GetPointSize(), 20);
    EXPECT_EQ(StyleAt(*control, 5).GetFont().GetPointSize(), 12);
    EXPECT_EQ(StyleAt(*control, 5).GetTextColour(), *wxRED);
}

TEST_F(TextOpsTest, AlignmentAppliesToTheParagraphAtTheCaret)
{
    box->WriteLine("first", false, false);
    box->Append("second", false, false, false);
    control->SetCaretPosition(1);
    box->SetAlignCentre();
    wxTextAttrEx paragraph;
    // The flags tell GetStyle which attributes are wanted; the alignment belongs to the paragraph
    // ones.
    paragraph.SetFlags(RT_ATTR_PARAGRAPH);
    control->GetStyle(0, paragraph);
    EXPECT_EQ(paragraph.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    box->SetAlignRight();
    control->GetStyle(0, paragraph);
    EXPECT_EQ(paragraph.GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
    // "first" and its break fill positions 0 to 5, so 7 lies in the second paragraph, which the
    // caret was not in.
    control->GetStyle(7, paragraph);
    EXPECT_NE(paragraph.GetAlignment(), wxTEXT_ALIGNMENT_RIGHT);
}

TEST_F(TextOpsTest, CurrentFontOfBlanksIsTheFontAtTheCaret)
{
    box->Append("big", false, false, false);
    box->Append("   ", false, false, false);
    control->SetStyle(0, 3, PointSize(30));
    control->SetStyle(3, 6, PointSize(8));
    control->SetSelection(3, 6); // blanks only; the caret ends behind them
    control->SetCaretPosition(1);
    // The selected blanks are 8 points and the caret is inside the 30-point word, so an answer of
    // 30 can only have come from the caret.
    EXPECT_EQ(box->GetCurrentFont().GetPointSize(), 30);
    control->SetSelection(0, 3);
    EXPECT_EQ(box->GetCurrentFont().GetPointSize(), 30);
}

TEST_F(TextOpsTest, SetTextReplacesEverythingAndFitsTheHeight)
{
    box->Append("old", false, false, false);
    box->SetText("new\ntext\nin\nfour lines");
    EXPECT_EQ(box->GetText(), "new\ntext\nin\nfour lines");
    EXPECT_EQ(box->GetHeight(), box->CalculateHeight());
    EXPECT_GT(box->GetHeight(), 40);
}
