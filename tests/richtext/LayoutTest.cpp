// Paragraph layout: wrapping on measured widths, forced breaks, spacing, alignment under the
// shared text angle, and the stacking of paragraphs along the turned text direction.
#include "FakeObjects.h"
#include "RichTextTestSupport.h"

#include "richtext/wxRichTextBuffer.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Upright and unzoomed, or turned by an angle.
const RichTextDrawingContext Upright;
RichTextDrawingContext Turned(double degrees)
{
    return {1.0, degrees};
}

// Runs separated by "|" in one paragraph of 10-pixel characters; "~" stands for the
// line-break character.
wxRichTextParagraph* AddFixedParagraph(wxRichTextParagraphLayoutBox& box, const std::string& runs)
{
    auto* paragraph = new wxRichTextParagraph(&box);
    size_t start = 0;
    while (true)
    {
        const size_t bar = runs.find('|', start);
        wxString text = wxString::FromUTF8(runs.substr(start, bar - start));
        text.Replace("~", wxString(wxUniChar(wxRichTextLineBreakChar)));
        paragraph->AppendChild(new FixedWidthRun(text));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    box.AppendChild(paragraph);
    box.UpdateRanges();
    return paragraph;
}

// "start-end:width@x,y" for each line.
std::string Lines(const wxRichTextParagraph& paragraph)
{
    std::string text;
    for (const auto& line : paragraph.GetLines())
    {
        if (!text.empty())
            text += " ";
        text += wxString::Format("%ld-%ld:%d@%d,%d", line->GetRange().GetStart(),
                                 line->GetRange().GetEnd(), line->GetSize().x,
                                 line->GetPosition().x, line->GetPosition().y)
                    .utf8_string();
    }
    return text;
}

class LayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetFont(wxFont(wxFontInfo(12)));
    }

    wxBitmap m_bitmap{10, 10};
    wxMemoryDC m_dc;
};

// A buffer whose basic style has an alignment, so that its lines are placed by the angle.
struct AlignedBuffer
{
    AlignedBuffer()
    {
        wxTextAttrEx basic;
        basic.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        buffer.SetBasicStyle(basic);
    }
    wxRichTextBuffer buffer;
};

} // namespace

TEST_F(LayoutTest, LinesWrapAtBlanksAndForcedBreaks)
{
    struct Case
    {
        std::string runs;
        int width;
        std::string lines;
    };
    const Case cases[] = {
        {"the quick brown fox", 100, "0-9:100@0,0 10-18:90@0,20"},
        {"the quick |brown fox", 100, "0-9:100@0,0 10-18:90@0,20"},
        {"ab~cd", 100, "0-2:30@0,0 3-4:20@0,20"},
        {"abcdefghijkl", 50, "0-4:50@0,0 5-9:50@0,20 10-11:20@0,40"},
        // The blank that ends the first line lies in an earlier run.
        {"ab cd|efghij", 60, "0-2:30@0,0 3-8:60@0,20 9-10:20@0,40"},
        {"fits", 100, "0-3:40@0,0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.runs);
        wxRichTextParagraphLayoutBox box;
        wxRichTextParagraph* paragraph = AddFixedParagraph(box, c.runs);
        EXPECT_TRUE(paragraph->Layout(m_dc, Upright, wxRect(0, 0, c.width, 500), 0));
        EXPECT_EQ(Lines(*paragraph), c.lines);
        EXPECT_EQ(paragraph->GetCachedSize().y,
                  FixedWidthRun::Height * static_cast<int>(paragraph->GetLines().size()));
        EXPECT_FALSE(paragraph->GetDirty());
    }
}

TEST_F(LayoutTest, EmptyParagraphGetsOneLineOfTheCurrentFont)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {""});
    wxRichTextParagraph* paragraph = Para(box, 0);
    paragraph->Layout(m_dc, Upright, wxRect(0, 0, 100, 100), 0);
    ASSERT_EQ(paragraph->GetLines().size(), 1u);
    const wxRichTextLine& line = *paragraph->GetLines()[0];
    EXPECT_EQ(line.GetRange(), wxRichTextRange(0, -1));
    EXPECT_EQ(line.GetSize().y, m_dc.GetCharHeight());
    wxCoord w = 0, h = 0, descent = 0;
    m_dc.GetTextExtent("X", &w, &h, &descent);
    EXPECT_EQ(line.GetDescent(), descent);
}

TEST_F(LayoutTest, SpacingBeforeCountsTwiceInTheHeight)
{
    wxRichTextParagraphLayoutBox box;
    wxRichTextParagraph* paragraph = AddFixedParagraph(box, "ab");
    wxTextAttrEx attr;
    attr.SetParagraphSpacingBefore(20); // 2 mm: 7 pixels at 96 per inch
    attr.SetLeftIndent(100, 50);        // 37 and 18 pixels
    paragraph->SetAttributes(attr);
    paragraph->Layout(m_dc, Upright, wxRect(5, 6, 200, 100), 0);
    EXPECT_EQ(paragraph->GetPosition(), wxPoint(5, 6));
    EXPECT_EQ(paragraph->GetCachedSize().y, 7 + 7 + FixedWidthRun::Height);
    // Without a bullet the first line starts at the left indent.
    EXPECT_EQ(Lines(*paragraph), "0-1:20@37,7");

    attr.SetBulletStyle(RT_BULLET_ARABIC);
    paragraph->SetAttributes(attr);
    paragraph->Layout(m_dc, Upright, wxRect(5, 6, 200, 100), 0);
    EXPECT_EQ(Lines(*paragraph), "0-1:20@55,7");
}

TEST_F(LayoutTest, AlignedLinesAreTurnedWithTheText)
{
    struct Case
    {
        wxTextAttrAlignment alignment;
        double angle;
        wxPoint line;
        wxPoint paragraph; // inside the margins, turned with the text
    };
    const Case cases[] = {
        {wxTEXT_ALIGNMENT_CENTRE, 0, {30, 0}, {4, 4}},
        {wxTEXT_ALIGNMENT_CENTRE, 90, {0, -30}, {4, -4}},
        {wxTEXT_ALIGNMENT_RIGHT, 0, {60, 0}, {4, 4}},
        {wxTEXT_ALIGNMENT_DEFAULT, 90, {0, 0}, {4, -4}},
        {wxTEXT_ALIGNMENT_CENTRE, 180, {-30, 0}, {-4, -4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.alignment << " at " << c.angle);
        AlignedBuffer aligned;
        wxRichTextParagraph* paragraph = AddFixedParagraph(aligned.buffer, "abcd");
        paragraph->SetAttributes(Aligned(c.alignment));
        // 108 wide less the margins of 4 leaves 100 for the paragraph.
        aligned.buffer.Invalidate(RT_RANGE_ALL);
        aligned.buffer.Layout(m_dc, Turned(c.angle), wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
        EXPECT_EQ(paragraph->GetPosition(), c.paragraph);
        ASSERT_EQ(paragraph->GetLines().size(), 1u);
        EXPECT_EQ(paragraph->GetLines()[0]->GetPosition(), c.line);
    }

    // Without any alignment the lines keep their unturned places at every angle.
    wxRichTextParagraphLayoutBox plain;
    wxRichTextParagraph* paragraph = AddFixedParagraph(plain, "abcd");
    plain.Invalidate(RT_RANGE_ALL);
    plain.Layout(m_dc, Turned(90), wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
    ASSERT_EQ(paragraph->GetLines().size(), 1u);
    EXPECT_EQ(paragraph->GetLines()[0]->GetPosition(), wxPoint(0, 0));
}

TEST_F(LayoutTest, ParagraphsStackAlongTheTurnedText)
{
    // The first paragraph starts inside the margins turned with the text: 4 along it and 4
    // down it; the next one a paragraph's height (20) further down the turned text.
    struct Case
    {
        double angle;
        wxPoint first;
        wxPoint second;
        int height;
    };
    const Case cases[] = {{0, {4, 4}, {4, 24}, 44},
                          {30, {5, 1}, {15, 18}, 38},
                          {90, {4, -4}, {24, -4}, 4},
                          {180, {-4, -4}, {-4, -24}, -36}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        wxRichTextParagraphLayoutBox box;
        AddFixedParagraph(box, "ab");
        AddFixedParagraph(box, "cd");
        box.Invalidate(RT_RANGE_ALL);
        EXPECT_TRUE(
            box.Layout(m_dc, Turned(c.angle), wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH));
        EXPECT_EQ(Para(box, 0)->GetPosition(), c.first);
        EXPECT_EQ(Para(box, 1)->GetPosition(), c.second);
        // The height is where the next paragraph would start down the page from the top margin,
        // the margin included, as stored box heights have it.
        EXPECT_EQ(box.GetCachedSize(), wxSize(20, c.height));
        EXPECT_FALSE(box.GetDirty());
        EXPECT_EQ(box.GetInvalidRange(), RT_RANGE_NONE);
    }
}

TEST_F(LayoutTest, NothingToLayOutChangesNothing)
{
    wxRichTextParagraphLayoutBox box;
    AddFixedParagraph(box, "ab");
    box.Invalidate(RT_RANGE_ALL);
    box.Layout(m_dc, Upright, wxRect(0, 0, 100, 100), RT_LAYOUT_FIXED_WIDTH);
    box.SetCachedSize(wxSize(999, 999));
    box.SetDirty(true);
    EXPECT_TRUE(box.Layout(m_dc, Upright, wxRect(0, 0, 100, 100), RT_LAYOUT_FIXED_WIDTH));
    EXPECT_EQ(box.GetCachedSize(), wxSize(999, 999));
    EXPECT_TRUE(box.GetDirty());
}

// Laying out again after an edit re-wraps only the changed paragraph and moves the rest; with
// turned text they must land where a full layout puts them, across as well as down.
TEST_F(LayoutTest, PartialLayoutOfTurnedTextMatchesAFullOne)
{
    const RichTextDrawingContext turned = Turned(30);
    wxRichTextParagraphLayoutBox box;
    wxRichTextParagraph* first = AddFixedParagraph(box, "ab");
    AddFixedParagraph(box, "cd");
    AddFixedParagraph(box, "ef");
    box.Invalidate(RT_RANGE_ALL);
    box.Layout(m_dc, turned, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);

    // The first paragraph grows to two lines.
    static_cast<FixedWidthRun*>(first->GetChild(0))->SetText("abcdefghij klm");
    box.UpdateRanges();
    box.Invalidate(wxRichTextRange(0, 1));
    box.Layout(m_dc, turned, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
    std::vector<wxPoint> partial;
    for (size_t i = 0; i < 3; ++i)
        partial.push_back(Para(box, i)->GetPosition());
    const wxSize partialSize = box.GetCachedSize();

    box.Invalidate(RT_RANGE_ALL);
    box.Layout(m_dc, turned, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(partial[i], Para(box, i)->GetPosition()) << i;
    EXPECT_EQ(partialSize, box.GetCachedSize());
    // 40 high at 30 degrees: 20 across and 35 down from the turned margin at (5, 1).
    EXPECT_EQ(Para(box, 1)->GetPosition(), wxPoint(25, 36));
}

TEST_F(LayoutTest, VisibleRectangleModeLaysOutFromTheFirstVisibleLine)
{
    wxRichTextParagraphLayoutBox box;
    AddFixedParagraph(box, "ab");
    wxRichTextParagraph* second = AddFixedParagraph(box, "cd");
    box.Invalidate(RT_RANGE_ALL);
    box.Layout(m_dc, Upright, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);

    // Changed behind the box's back: only a layout of the visible part notices.
    static_cast<FixedWidthRun*>(second->GetChild(0))->SetText("cdefghijklmn");
    box.UpdateRanges();
    box.Layout(m_dc, Upright, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
    EXPECT_EQ(second->GetLines().size(), 1u);
    box.Layout(m_dc, Upright, wxRect(0, 30, 108, 300),
               RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT | RT_LAYOUT_SPECIFIED_RECT);
    EXPECT_EQ(second->GetLines().size(), 2u);
    EXPECT_EQ(second->GetPosition(), wxPoint(4, 24));
}

TEST_F(LayoutTest, WrapSearchWithoutExtentsMatchesTheExtents)
{
    wxRichTextParagraphLayoutBox box;
    wxRichTextParagraph* paragraph = AddFixedParagraph(box, "the quick|brown fox");
    for (int space : {5, 35, 75, 95, 1000})
    {
        SCOPED_TRACE(space);
        long measured = -5;
        ASSERT_TRUE(paragraph->FindWrapPosition(wxRichTextRange(0, 17), m_dc, space, measured));

        wxArrayInt extents;
        wxSize size;
        int descent = 0;
        paragraph->GetRangeSize(paragraph->GetRange(), size, descent, m_dc, RT_MEASURE_UNFORMATTED,
                                wxPoint(0, 0), &extents);
        long fromExtents = -5;
        ASSERT_TRUE(paragraph->FindWrapPosition(wxRichTextRange(0, 17), m_dc, space, fromExtents,
                                                &extents));
        EXPECT_EQ(measured, fromExtents);
    }
    long untouched = -5;
    EXPECT_FALSE(paragraph->FindWrapPosition(wxRichTextRange(3, 2), m_dc, 50, untouched));
    EXPECT_EQ(untouched, -5);
}

// A paint of a band of rows draws the lines that reach into it, and only those.
TEST_F(LayoutTest, TheLinesInABandOfRowsAreThoseThatReachIntoIt)
{
    wxRichTextParagraphLayoutBox box;
    AddFixedParagraph(box, "ab");
    AddFixedParagraph(box, "cdefghijklmnop");
    box.Invalidate(RT_RANGE_ALL);
    box.Layout(m_dc, Upright, wxRect(0, 0, 108, 300), RT_LAYOUT_FIXED_WIDTH);
    const auto& second = dynamic_cast<wxRichTextParagraph*>(box.GetChild(1))->GetLines();
    ASSERT_EQ(second.size(), 2u);
    const wxRichTextRange first =
        dynamic_cast<wxRichTextParagraph*>(box.GetChild(0))->GetLines()[0]->GetAbsoluteRange();
    const wxRect wrapped = second[1]->GetRect();
    const long last = second[1]->GetAbsoluteRange().GetEnd();
    struct Case
    {
        int top;
        int bottom;
        wxRichTextRange lines;
    };
    const Case cases[] = {
        {0, 3, {-2, -3}},                                      // the margin above the text
        {4, 4, first},                                         // the first line's top row
        {10, 30, {0, second[0]->GetAbsoluteRange().GetEnd()}}, // two paragraphs' lines
        {wrapped.y, wrapped.y, second[1]->GetAbsoluteRange()}, // the wrapped line alone
        {0, 1000, {0, last}},                                  // everything
        {wrapped.GetBottom() + 1, 1000, {-2, -3}},             // below the text
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(box.GetRangeOfLinesInRows(c.top, c.bottom), c.lines);
    }
}
