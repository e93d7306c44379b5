// The lines that layout makes of long, many-run paragraphs, pinned: faster layout must break,
// place and size every line exactly as the straightforward walk over the runs does.
#include "FakeObjects.h"
#include "RichTextTestSupport.h"

#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextImage.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A forced break is an ordinary character with a position of its own, and it closes the line it
// stands in: after "First line" at 0 to 9 it takes position 10, so that line is pinned as 0-10.
const wxString LineBreak = wxString(wxUniChar(wxRichTextLineBreakChar));

// Every paragraph's place and size, and every line's range, place, size and descent.
std::string Describe(const wxRichTextParagraphLayoutBox& box)
{
    // "P4,4:70x450 0-3@0,0:40x20/4" reads as a paragraph at (4,4), 70 wide and 450 high, whose
    // first line holds positions 0 to 3 inclusive, lies at (0,0), and is 40 wide and 20 high with
    // a descent of 4. Line ranges and places count from their own paragraph, so each paragraph
    // starts again at 0.
    std::string text;
    for (size_t p = 0; p < box.GetChildCount(); ++p)
    {
        const wxRichTextParagraph* paragraph = Para(box, p);
        text +=
            wxString::Format("P%d,%d:%dx%d", paragraph->GetPosition().x, paragraph->GetPosition().y,
                             paragraph->GetCachedSize().x, paragraph->GetCachedSize().y)
                .utf8_string();
        for (const auto& line : paragraph->GetLines())
            text += wxString::Format(" %ld-%ld@%d,%d:%dx%d/%d", line->GetRange().GetStart(),
                                     line->GetRange().GetEnd(), line->GetPosition().x,
                                     line->GetPosition().y, line->GetSize().x, line->GetSize().y,
                                     line->GetDescent())
                        .utf8_string();
        // One text row per paragraph keeps a mismatch confined to the row of the paragraph that
        // moved.
        text += "\n";
    }
    return text;
}

class LayoutPinTest : public testing::Test
{
protected:
    // A memory DC needs a bitmap selected before it can measure text. Its size doesn't matter
    // here, since these tests only measure.
    void SetUp() override { m_dc.SelectObject(m_bitmap); }

    std::string LaidOut(wxRichTextParagraphLayoutBox& box, int width, double angle)
    {
        // The fill helpers append children by hand, so the ranges have to be brought up to date
        // before layout cuts lines by them.
        box.UpdateRanges();
        // Without this a second call on the same box would find nothing to lay out and return the
        // lines of the previous width or angle.
        box.Invalidate(RT_RANGE_ALL);
        // The box keeps a margin of 4 on each side, so a width of 78 leaves 70 for text, and 260
        // leaves 252.
        box.Layout(m_dc, RichTextDrawingContext{1.0, angle}, wxRect(0, 0, width, 5000),
                   RT_LAYOUT_FIXED_WIDTH);
        return Describe(box);
    }

    // Declared before the DC so that it is destroyed after it, while the DC still has it selected.
    wxBitmap m_bitmap{10, 10};
    wxMemoryDC m_dc;
};

// One paragraph of 10-pixel runs: words split across runs, empty runs, forced breaks in later
// runs, a word longer than the line and pictures among the text.
void AddManyRuns(wxRichTextParagraphLayoutBox& box)
{
    auto* paragraph = new wxRichTextParagraph(&box);
    // Breaks between runs don't coincide with breaks between words: "la" and "zy" form one word,
    // and the "s" that opens a later run still belongs to the long word before it. Changing any
    // run shifts every pinned range behind it.
    const char* runs[] = {"the ",       "quick",   "",  " brown fox jumps",
                          " over",      "",        "",  " the la",
                          "zy dog~and", " then ~", "~", "someverylongwordwithoutanyblank",
                          "s at all",   " end",    "",  " of",
                          " it"};
    int i = 0;
    for (const char* run : runs)
    {
        wxString text = wxString::FromUTF8(run);
        text.Replace("~", LineBreak);
        paragraph->AppendChild(new FixedWidthRun(text));
        if (++i % 5 == 0)
            paragraph->AppendChild(new Picture);
    }
    box.AppendChild(paragraph);
}

wxTextAttrEx Styled(int size, int weight, int style, const wxColour& colour, int effects = 0)
{
    wxTextAttrEx attr;
    attr.SetFont(RichTextFont(size, RichTextFont::DefaultFamilyCode, style, weight, false,
                              wxT("Times New Roman")));
    attr.SetTextColour(colour);
    // With 0 the effects are not set at all, rather than set to none.
    if (effects)
        attr.SetTextEffects(effects);
    return attr;
}

// Text boxes as people fill them (in "Times New Roman", which is Liberation Serif here, whose
// metrics the pinned numbers are): runs of many sizes and styles, forced breaks, a word longer
// than the box, indents, spacing, alignment, an empty paragraph, a picture.
void FillRealText(wxRichTextBuffer& buffer)
{
    wxTextAttrEx basic = Styled(12, RichTextFont::NormalCode, RichTextFont::NormalCode, *wxBLACK);
    // The alignment is needed for the turned layout: lines without one keep their unturned places
    // at every angle.
    basic.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    buffer.SetBasicStyle(basic);

    // Each word carries its own trailing blank, so a line can end after any run. One round is 71
    // characters, and six rounds give the positions 0 to 425.
    const wxString words[] = {"Space ", "Science ", "Puzzles ", "for ", "the ",     "curious, ",
                              "with ",  "stars, ",  "comets ",  "and ", "rockets. "};
    auto* styled = new wxRichTextParagraph(&buffer);
    for (int i = 0; i < 66; ++i)
    {
        // As 5 and 19 share no factor, the sizes go through all of 8 to 26 before repeating: 8,
        // 13, 18, 23, 9 and so on. Bold comes every 3rd run, italic every 4th, and the superscript
        // always falls on "curious, ". The red value ends at 195, within a byte.
        wxTextAttrEx attr =
            Styled(8 + (i * 5) % 19, i % 3 ? RichTextFont::NormalCode : RichTextFont::BoldCode,
                   i % 4 ? RichTextFont::NormalCode : RichTextFont::ItalicCode,
                   wxColour(static_cast<unsigned char>(i * 3), 0, 0),
                   i % 11 == 5 ? int(RT_EFFECT_SUPERSCRIPT) : 0);
        styled->AppendChild(new wxRichTextPlainText(words[i % 11], styled, &attr));
    }
    buffer.AppendChild(styled);

    // The two breaks in a row leave a line holding nothing but a break, pinned as 23-23.
    buffer.AddParagraph(wxString("First line") + LineBreak + "second line" + LineBreak + LineBreak +
                        "after an empty one, and a long tail of words to wrap around");
    // Too long for 252 pixels, the first word is cut after position 35; at 602 pixels the whole
    // paragraph fits on one line.
    buffer.AddParagraph("Pneumonoultramicroscopicsilicovolcanoconiosisandmoreletterstoo ends");
    // Even without text it gets a line, with the empty range 0--1 and the height of the font.
    buffer.AddParagraph(wxString());

    wxRichTextRange indented = buffer.AddParagraph(
        "An indented, centred paragraph with spacing before and after it, long enough to wrap.");
    wxTextAttrEx paragraphStyle;
    paragraphStyle.SetLeftIndent(60, 40);
    paragraphStyle.SetRightIndent(30);
    paragraphStyle.SetParagraphSpacingBefore(20);
    paragraphStyle.SetParagraphSpacingAfter(10);
    paragraphStyle.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    buffer.SetStyle(indented, paragraphStyle, RT_SETSTYLE_NONE);

    // At 25 pixels the picture is higher than the 19 of the text, so it sets the height of its
    // line.
    wxImage image(40, 25);
    image.SetRGB(wxRect(0, 0, 40, 25), 10, 200, 10);
    auto* pictured = new wxRichTextParagraph("A picture ", &buffer);
    pictured->AppendChild(new wxRichTextImage(image, pictured));
    pictured->AppendChild(
        new wxRichTextPlainText(" inside a right-aligned line of text", pictured));
    wxTextAttrEx right;
    // Both lines end at the right edge in the pinned numbers: 10 + 242 and 185 + 67 are both 252.
    right.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
    pictured->SetAttributes(right);
    buffer.AppendChild(pictured);
}

} // namespace

TEST_F(LayoutPinTest, ManyRunsOfFixedWidth)
{
    wxRichTextParagraphLayoutBox box;
    AddManyRuns(box);
    // Seven characters fit on a line, so the long word is cut into sevens. The height of 450 is 18
    // lines of 20 and 3 picture lines of 30.
    EXPECT_EQ(LaidOut(box, 78, 0),
              "P4,4:70x450 0-3@0,0:40x20/4 4-9@0,20:60x20/4 10-15@0,40:60x20/4 "
              "16-19@0,60:40x20/4 20-25@0,80:60x20/4 26-30@0,100:50x30/4 31-35@0,130:50x20/4 "
              "36-40@0,150:50x20/4 41-44@0,170:40x20/4 45-48@0,190:40x20/4 "
              "49-54@0,210:60x20/4 55-55@0,230:10x30/4 56-56@0,260:10x20/4 "
              "57-63@0,280:70x20/4 64-70@0,300:70x20/4 71-77@0,320:70x20/4 "
              "78-84@0,340:70x20/4 85-89@0,360:50x20/4 90-96@0,380:70x20/4 "
              "97-101@0,400:50x30/4 102-106@0,430:50x20/4\n");
    // The same box again with room for twenty characters, which moves the wraps while the forced
    // breaks stay put.
    EXPECT_EQ(LaidOut(box, 208, 0),
              "P4,4:200x210 0-19@0,0:200x20/4 20-35@0,20:160x30/4 36-44@0,50:90x20/4 "
              "45-54@0,70:100x20/4 55-55@0,90:10x30/4 56-56@0,120:10x20/4 "
              "57-76@0,140:200x20/4 77-96@0,160:200x20/4 97-106@0,180:120x30/4\n");
}

TEST_F(LayoutPinTest, TextBoxesOfRealFonts)
{
    wxRichTextBuffer buffer;
    FillRealText(buffer);
    EXPECT_EQ(LaidOut(buffer, 260, 0),
              "P4,4:252x615 0-29@0,0:232x35/7 30-57@0,35:231x36/7 58-76@0,71:216x38/8 "
              "77-100@0,109:215x39/8 101-132@0,148:238x34/7 133-155@0,182:207x35/7 "
              "156-185@0,217:230x36/7 186-203@0,253:194x38/8 204-218@0,291:147x32/8 "
              "219-242@0,323:244x39/8 243-274@0,362:252x35/7 275-297@0,397:238x36/7 "
              "298-322@0,433:229x38/8 323-345@0,471:225x39/8 346-376@0,510:252x34/7 "
              "377-405@0,544:240x35/7 406-425@0,579:181x36/7\n"
              "P4,619:139x95 0-10@0,0:59x19/4 11-22@0,19:75x19/4 23-23@0,38:4x19/4 "
              "24-62@0,57:235x19/4 63-82@0,76:139x19/4\n"
              "P4,714:204x38 0-35@0,0:247x19/4 36-66@0,19:204x19/4\n"
              "P4,752:0x19 0--1@0,0:0x19/4\n"
              "P4,771:135x74 0-30@46,7:203x19/4 31-64@61,26:203x19/4 65-84@95,45:135x19/4\n"
              "P4,845:102x44 0-34@10,0:242x25/4 35-46@185,25:67x19/4\n");
    // Turning changes places, not wraps or sizes. The second line, 35 down the text, lands at
    // (17,30), which is 35 times the sine and cosine of 30 degrees, cut to whole pixels.
    EXPECT_EQ(LaidOut(buffer, 260, 30),
              "P5,1:252x615 0-29@0,0:232x35/7 30-57@17,30:231x36/7 58-76@35,61:216x38/8 "
              "77-100@54,94:215x39/8 101-132@74,128:238x34/7 133-155@91,158:207x35/7 "
              "156-185@108,188:230x36/7 186-203@126,219:194x38/8 204-218@145,252:147x32/8 "
              "219-242@161,280:244x39/8 243-274@181,314:252x35/7 275-297@198,344:238x36/7 "
              "298-322@216,375:229x38/8 323-345@235,408:225x39/8 346-376@255,442:252x34/7 "
              "377-405@272,471:240x35/7 406-425@289,501:181x36/7\n"
              "P312,534:139x95 0-10@0,0:59x19/4 11-22@9,16:75x19/4 23-23@19,33:4x19/4 "
              "24-62@28,49:235x19/4 63-82@38,66:139x19/4\n"
              "P359,616:204x38 0-35@0,0:247x19/4 36-66@9,16:204x19/4\n"
              "P378,649:0x19 0--1@0,0:0x19/4\n"
              "P387,665:135x74 0-30@43,5:203x19/4 31-64@66,29:203x19/4 65-84@104,29:135x19/4\n"
              "P424,729:102x44 0-34@9,-5:242x25/4 35-46@172,-70:67x19/4\n");
    // Back upright after the turned layout, and wider, so nothing of the earlier places may
    // remain.
    EXPECT_EQ(LaidOut(buffer, 610, 0),
              "P4,4:590x265 0-70@0,0:590x36/8 71-132@0,36:542x39/8 133-199@0,75:606x38/8 "
              "200-263@0,113:549x39/8 264-322@0,152:586x38/8 323-384@0,190:538x39/8 "
              "385-425@0,229:360x36/7\n"
              "P4,269:374x76 0-10@0,0:59x19/4 11-22@0,19:75x19/4 23-23@0,38:4x19/4 "
              "24-82@0,57:374x19/4\n"
              "P4,345:451x19 0-66@0,0:451x19/4\n"
              "P4,364:0x19 0--1@0,0:0x19/4\n"
              "P4,383:541x36 0-84@52,7:541x19/4\n"
              "P4,419:309x25 0-46@293,0:309x25/4\n");
}
