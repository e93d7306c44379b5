// The format-state string that a text box sends to the toolbar.
#include "richtext/RichTextFlags.h"
#include "textbox/CustomRichTextCtrl.h"

#include <gtest/gtest.h>

using namespace vellomy;

namespace
{

// Arguments left at their defaults keep their attribute out of the style: wxNullColour is not
// IsOk(), so no text colour is set, and a negative `effects` sets none, which leaves 0 free to
// mean effects stated but all off.
wxTextAttrEx Style(int size, const wxColour& colour = wxNullColour, const wxString& face = "",
                   int effects = -1)
{
    wxTextAttrEx style;
    style.SetFont(RichTextFont(size, RichTextFont::DefaultFamilyCode, RichTextFont::NormalCode,
                               RichTextFont::NormalCode, false, face),
                  RT_ATTR_FONT);
    if (colour.IsOk())
        style.SetTextColour(colour);
    if (effects >= 0)
    {
        // The same bits serve as value and as mask, so each effect passed counts as both stated
        // and on.
        style.SetTextEffects(effects);
        style.SetTextEffectFlags(effects);
    }
    return style;
}

// The 0x19 is joined on separately because a literal "\x19Arial" would take the A as a third hex
// digit.
const wxString Face = wxString(wxUniChar(0x19)) + "Arial";

} // namespace

TEST(FormatStateTest, LettersSizeColourAndFace)
{
    // The three flags fill the first three places as b, i and u, with p for one that is off; the
    // fourth place is the script letter.
    EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, false, Style(12, *wxBLACK, "Arial")),
              "pppp12black" + Face);
    EXPECT_EQ(CustomRichTextCtrl::FormatState(true, true, false, Style(12, *wxBLACK, "Arial")),
              "bipp12black" + Face);
    EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, true, Style(12, *wxRED)), "ppup12red");
}

TEST(FormatStateTest, SizesUpToNineGetALeadingZero)
{
    // The zero goes by value, not by length: -3 is below ten and gives "0-3", while 100 keeps its
    // three digits, so the size has no fixed width.
    const struct
    {
        int size;
        const char* text;
    } cases[] = {{8, "08"},  {9, "09"},    {10, "10"}, {12, "12"},
                 {72, "72"}, {100, "100"}, {0, "00"},  {-3, "0-3"}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, false, Style(c.size, *wxRED)),
                  wxString("pppp") + c.text + "red")
            << c.size;
}

TEST(FormatStateTest, ScriptLetterOnlyForExactlyOneScriptEffect)
{
    // Subscript joined with strikethrough gives p, so the letter depends on the whole effects
    // value, not on the script bit alone.
    const struct
    {
        int effects;
        char letter;
    } cases[] = {{RT_EFFECT_SUPERSCRIPT, 't'},
                 {RT_EFFECT_SUBSCRIPT, 'd'},
                 {RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT, 'p'},
                 {RT_EFFECT_SUBSCRIPT | RT_EFFECT_STRIKETHROUGH, 'p'},
                 {0, 'p'}};
    for (const auto& c : cases)
        EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, false,
                                                  Style(12, *wxRED, "", c.effects))[3],
                  c.letter)
            << c.effects;
}

TEST(FormatStateTest, ColourWithoutNameOrWithoutColour)
{
    EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, false, Style(12, wxColour(1, 2, 3))),
              "pppp12rgb(1, 2, 3)");
    // No colour in the style: the CSS form with three zeros; no face: no 0x19.
    EXPECT_EQ(CustomRichTextCtrl::FormatState(false, false, false, Style(12)),
              "pppp12rgb(0, 0, 0)");
}
