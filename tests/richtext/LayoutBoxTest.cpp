// The paragraph layout box: position and line queries, invalidation, adding, inserting,
// deleting and copying paragraphs.
#include "FakeObjects.h"
#include "RichTextTestSupport.h"

#include "richtext/wxRichTextParagraphLayoutBox.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// The spacing value serves as a label: giving paragraphs different numbers lets a test see whose
// attributes a paragraph holds after an edit.
wxTextAttrEx Styled(int spacingAfter)
{
    wxTextAttrEx attr;
    attr.SetParagraphSpacingAfter(spacingAfter);
    return attr;
}

} // namespace

TEST(BoxQueries, ParagraphsPositionsAndColumns)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abc", "de"}); // (0,3) and (4,6)

    // With true, the position is a caret position, which names the place after a character. So -1
    // stands before the first character and belongs to the first paragraph, and 3 stands after the
    // first paragraph's end and belongs to the second.
    EXPECT_EQ(box.GetParagraphAtPosition(-1, true), Para(box, 0));
    EXPECT_EQ(box.GetParagraphAtPosition(3, false), Para(box, 0));
    EXPECT_EQ(box.GetParagraphAtPosition(3, true), Para(box, 1));
    EXPECT_EQ(box.GetParagraphAtPosition(7, false), nullptr);
    EXPECT_EQ(box.GetParagraphAtLine(-1), nullptr);
    EXPECT_EQ(box.GetParagraphAtLine(2), nullptr);
    // The length leaves out the paragraph end: "abc" covers four positions but has length 3. A
    // paragraph number that does not exist gives 0.
    EXPECT_EQ(box.GetParagraphLength(0), 3);
    EXPECT_EQ(box.GetParagraphLength(5), 0);
    EXPECT_EQ(box.GetParagraphText(1), "de");
    // The second paragraph starts at 4, so column 5 gives 9 although the box ends at 6. A missing
    // paragraph, in contrast, gives -1.
    EXPECT_EQ(box.XYToPosition(5, 1), 9); // the column is not checked
    EXPECT_EQ(box.XYToPosition(0, 2), -1);
    // The starting value -1 shows that a failed conversion does not write to the results.
    long x = -1;
    long y = -1;
    EXPECT_FALSE(box.PositionToXY(40, &x, &y));
    EXPECT_EQ(x, -1);
    wxRichTextParagraphLayoutBox longer;
    Fill(longer, {"abc", "defghi"});
    // "defghi" starts at 4, so position 9 is column 9 - 4 = 5 of paragraph 1.
    ASSERT_TRUE(longer.PositionToXY(9, &x, &y));
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 1);
    // Position 3 is the paragraph end, which no character occupies; the query answers with the
    // paragraph's last run.
    EXPECT_EQ(box.GetLeafObjectAtPosition(3), RunAt(box, 0, 0));
    EXPECT_EQ(box.GetLeafObjectAtPosition(99), nullptr);
}

TEST(BoxQueries, TextJoinsParagraphsWithOneLineFeed)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"ab", "cd"});
    EXPECT_EQ(box.GetText(), "ab\ncd");
    // The range includes the end of the last paragraph at 5, yet no line feed follows "cd": line
    // feeds stand between paragraphs, not after the last.
    EXPECT_EQ(box.GetTextForRange(wxRichTextRange(0, 5)), "ab\ncd");
    EXPECT_EQ(box.GetTextForRange(wxRichTextRange(0, 1)), "ab");
    // Position 1 is "b", 2 is the paragraph end and gives the line feed, and 3 is "c".
    EXPECT_EQ(box.GetTextForRange(wxRichTextRange(1, 3)), "b\nc");
}

TEST(BoxQueries, LinesByPositionNumberAndHeight)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abcdef", "gh"}); // (0,6) and (7,9)
    wxRichTextParagraph* first = Para(box, 0);
    first->SetPosition(wxPoint(0, 0));
    // Lines are set up by hand, without a layout pass, so that their ranges and heights are known
    // exactly.
    wxRichTextLine* line0 = first->AllocateLine(0);
    line0->SetRange(0, 2);
    line0->SetSize(wxSize(30, 20));
    wxRichTextLine* line1 = first->AllocateLine(1);
    line1->SetRange(3, 5);
    line1->SetPosition(wxPoint(0, 20));
    line1->SetSize(wxSize(30, 20));
    wxRichTextParagraph* second = Para(box, 1);
    second->SetPosition(wxPoint(0, 40));
    wxRichTextLine* line2 = second->AllocateLine(0);
    // Line ranges and positions are relative to their paragraph: (0,1) here means positions 7 and
    // 8 of the box, and the line's top is at the paragraph's y = 40.
    line2->SetRange(0, 1);
    line2->SetSize(wxSize(20, 20));

    EXPECT_EQ(box.GetLineCount(), 3);
    EXPECT_EQ(box.GetLineAtPosition(6), line1); // the paragraph end goes with the last line
    // As a caret position, 2 stands after the third character, so the character it refers to is 3,
    // the first on the second line.
    EXPECT_EQ(box.GetLineAtPosition(2, true), line1);
    EXPECT_EQ(box.GetLineAtPosition(50), line2); // nothing there: the last line
    EXPECT_EQ(box.GetLineForVisibleLineNumber(1), line1);
    EXPECT_EQ(box.GetLineForVisibleLineNumber(3), nullptr);
    EXPECT_EQ(box.GetParagraphForLine(line2), second);
    EXPECT_EQ(box.GetLineSizeAtPosition(8), wxSize(20, 20));
    // The second line covers heights 20 to 39. A height below all the text, such as 500, gives the
    // last line.
    EXPECT_EQ(box.GetLineAtYPosition(25), line1);
    EXPECT_EQ(box.GetLineAtYPosition(500), line2);

    // A caret at a wrap shows at the end of the line before, unless asked for the line start.
    EXPECT_EQ(box.GetVisibleLineNumber(3, false, false), 0);
    EXPECT_EQ(box.GetVisibleLineNumber(3, false, true), 1);
    EXPECT_EQ(box.GetVisibleLineNumber(7, false, false), 2);
    EXPECT_EQ(box.GetVisibleLineNumber(6, false, false), 1);
    // Unlike GetLineAtPosition, which falls back to the last line, this query reports a position
    // outside the text as -1.
    EXPECT_EQ(box.GetVisibleLineNumber(90, false, false), -1);

    // This box has text but no lines, so even the fallback to the last line has nothing to return
    // and the result is null.
    wxRichTextParagraphLayoutBox noLines;
    Fill(noLines, {"x"});
    EXPECT_EQ(noLines.GetLineAtYPosition(0), nullptr);
    EXPECT_EQ(noLines.GetLineAtPosition(0), nullptr);
}

TEST(BoxQueries, RangeSizeAddsParagraphHeights)
{
    wxRichTextParagraphLayoutBox box;
    for (const char* text : {"abc", "de"})
    {
        auto* para = new wxRichTextParagraph;
        para->AppendChild(new FixedWidthRun(text));
        box.AppendChild(para);
    }
    // Paragraphs appended directly have no valid positions yet; they must be numbered before a
    // range can be measured.
    box.UpdateRanges();
    wxMemoryDC dc;
    wxSize size(-1, -1);
    int descent = 1;
    // Positions 1 to 5 cover "bc", the paragraph end at 3 and "de". The two paragraphs stand one
    // above the other, so their heights add up to 40.
    ASSERT_TRUE(box.GetRangeSize(wxRichTextRange(1, 5), size, descent, dc, RT_MEASURE_UNFORMATTED,
                                 wxPoint(0, 0)));
    EXPECT_EQ(size, wxSize(20, 40));
    EXPECT_EQ(descent, FixedWidthRun::Descent);
    size = wxSize(-1, -1);
    // A range that reaches beyond the text is refused as a whole, and size keeps the value it was
    // given just before.
    EXPECT_FALSE(box.GetRangeSize(wxRichTextRange(1, 50), size, descent, dc, RT_MEASURE_UNFORMATTED,
                                  wxPoint(0, 0)));
    EXPECT_EQ(size, wxSize(-1, -1));
}

TEST(BoxInvalidation, WidensAndSticksToAll)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abc", "defgh"}); // (0,3) (4,9)
    EXPECT_FALSE(box.GetDirty());
    box.Invalidate(wxRichTextRange(5, 8));
    box.Invalidate(wxRichTextRange(2, 6));
    EXPECT_TRUE(box.GetDirty());
    // The second range overlaps the first from below, so the two become one from the lower start,
    // 2, to the higher end, 8.
    EXPECT_EQ(box.GetInvalidRange(), wxRichTextRange(2, 8));
    // With true, the range is widened to whole paragraphs: 2 lies in (0,3) and 8 in (4,9), which
    // gives (0,9).
    EXPECT_EQ(box.GetInvalidRange(true), wxRichTextRange(0, 9));
    box.Invalidate(RT_RANGE_ALL);
    // Once everything is invalid, a smaller range must not narrow it, or parts that still need
    // layout would be missed.
    box.Invalidate(wxRichTextRange(1, 1));
    EXPECT_EQ(box.GetInvalidRange(true), RT_RANGE_ALL);
}

TEST(BoxEditing, ResetLeavesOneEmptyParagraph)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"a", "b"});
    box.Reset();
    EXPECT_EQ(box.GetParagraphCount(), 1);
    EXPECT_EQ(Shape(box), "");
    EXPECT_EQ(box.GetInvalidRange(), RT_RANGE_ALL);
}

// Carriage return and line feed each end a line, so "\r\n" leaves an empty paragraph between "a"
// and "b". A break at the very end opens no further paragraph, and empty text still makes one
// empty paragraph.
TEST(BoxEditing, AddParagraphsSplitsLines)
{
    struct Case
    {
        const char* text;
        const char* shape;
    };
    const Case cases[] = {
        {"", ""}, {"a\nb", "a/b"}, {"a\r\nb", "a//b"}, {"a\n", "a"}, {"a\n\nb", "a//b"}, {"\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        wxRichTextParagraphLayoutBox box;
        const wxRichTextRange range = box.AddParagraphs(c.text);
        EXPECT_EQ(Shape(box), c.shape);
        EXPECT_EQ(range, box.GetRange());
        // AddParagraphs leaves the box clean, while AddParagraph below marks it as changed.
        EXPECT_FALSE(box.GetDirty());
    }

    wxRichTextParagraphLayoutBox box;
    EXPECT_EQ(box.AddParagraph("abc"), wxRichTextRange(0, 3));
    // The line feed stays in the text as an ordinary character: three characters at 4 to 6 and the
    // paragraph end at 7.
    EXPECT_EQ(box.AddParagraph("x\ny"), wxRichTextRange(4, 7)); // not split
    EXPECT_EQ(box.GetParagraphCount(), 2);
    EXPECT_TRUE(box.GetDirty());
}

TEST(BoxEditing, NewParagraphsTakeTheDefaultStyleSplitInTwo)
{
    wxRichTextParagraphLayoutBox box;
    wxTextAttrEx style = Weight(92);
    style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    box.SetDefaultStyle(style);
    box.AddParagraphs("a\nb");
    for (size_t p = 0; p < 2; ++p)
    {
        // The paragraph holds the alignment and no trace of the weight, which goes to its run.
        EXPECT_EQ(Para(box, p)->GetAttributes().GetFlags(), RT_ATTR_ALIGNMENT);
        EXPECT_TRUE(RunAt(box, p, 0)->GetAttributes().HasWeight());
        // An alignment value counts in an extended set even without its flag, so it reaches
        // the run as well; nothing else of the paragraph part does.
        EXPECT_FALSE(
            RunAt(box, p, 0)->GetAttributes().HasFlag(RT_ATTR_PARAGRAPH & ~RT_ATTR_ALIGNMENT));
    }
}

TEST(BoxEditing, InsertPartialFragmentJoinsTheParagraph)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abcd"});
    Para(box, 0)->SetAttributes(Styled(7));
    wxRichTextParagraphLayoutBox fragment;
    Fill(fragment, {"xy"});
    Para(fragment, 0)->SetAttributes(Styled(99));
    // This flag makes the fragment's text join the paragraph it is inserted into. Without it the
    // fragment would bring its own paragraphs.
    fragment.SetPartialParagraph(true);

    EXPECT_TRUE(box.InsertFragment(2, fragment));
    // Insertion leaves positions to be renumbered. The next insertion at 6 depends on this, since
    // "abxycd" now fills 0 to 5 and 6 is the paragraph end.
    box.UpdateRanges();
    EXPECT_EQ(Shape(box), "ab|xy|cd");
    // The fragment's own paragraph style, 99, is dropped.
    EXPECT_EQ(Para(box, 0)->GetAttributes(), Styled(7));

    EXPECT_TRUE(box.InsertFragment(6, fragment)); // at the paragraph end: appended
    EXPECT_EQ(Shape(box), "ab|xy|cd|xy");
    EXPECT_EQ(Shape(fragment), "xy"); // the fragment is copied, not taken
}

TEST(BoxEditing, InsertWholeParagraphsMovesTheRestWithItsStyle)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abcd"});
    Para(box, 0)->SetAttributes(Styled(7));
    wxRichTextParagraphLayoutBox fragment;
    Fill(fragment, {"P", "Q"});
    Para(fragment, 0)->SetAttributes(Styled(1));
    Para(fragment, 1)->SetAttributes(Styled(2));

    EXPECT_TRUE(box.InsertFragment(2, fragment));
    box.UpdateRanges();
    EXPECT_EQ(Shape(box), "ab|P/Q/cd");
    // The text before the insertion point, "ab", joins the fragment's first paragraph and takes
    // its style 1. The rest, "cd", becomes a paragraph of its own and carries the old style 7
    // along.
    EXPECT_EQ(Para(box, 0)->GetAttributes(), Styled(1));
    EXPECT_EQ(Para(box, 1)->GetAttributes(), Styled(2));
    EXPECT_EQ(Para(box, 2)->GetAttributes(), Styled(7));
}

TEST(BoxEditing, InsertFragmentEdgeCases)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"ab"});
    wxRichTextParagraphLayoutBox empty;
    // A fragment without paragraphs is refused. The text is unchanged, but the run has already
    // been split at position 1, which is why the shape further down reads "a|b".
    EXPECT_FALSE(box.InsertFragment(1, empty));
    box.UpdateRanges();
    EXPECT_EQ(box.GetText(), "ab");

    wxRichTextParagraphLayoutBox fragment;
    Fill(fragment, {"z"});
    EXPECT_TRUE(box.InsertFragment(50, fragment)); // past the end: appended
    EXPECT_EQ(Shape(box), "a|b/z");

    // An empty first paragraph gives its run's style to the text that follows it.
    wxRichTextParagraphLayoutBox target;
    Fill(target, {"ab"});
    wxRichTextParagraphLayoutBox emptyPara;
    wxTextAttrEx bold = Weight(92);
    auto* para = new wxRichTextParagraph;
    para->AppendChild(new wxRichTextPlainText("", nullptr, &bold));
    emptyPara.AppendChild(para);
    emptyPara.UpdateRanges();
    // Position 2 is the end of "ab", so nothing is left to move into the second paragraph. Its
    // empty run takes the bold style, so text typed there would go on in bold.
    target.InsertFragment(2, emptyPara);
    ASSERT_EQ(target.GetParagraphCount(), 2);
    EXPECT_EQ(RunAt(target, 1, 0)->GetAttributes(), bold);
}

// When a deletion reaches from the text of one paragraph into a later one, the joined paragraph
// takes the style of the later: (1,5) leaves "a" and "f" with style 2. Deleting nothing but a
// paragraph end, as with (3,3), keeps the style of the first. A whole paragraph disappears
// together with its style.
TEST(BoxEditing, DeleteRangeJoinsParagraphs)
{
    struct Case
    {
        const char* name;
        wxRichTextRange range;
        const char* text;
        int spacingOfFirst; // the style of the first remaining paragraph
    };
    // "abc" (0,3) style 1, "def" (4,7) style 2, "gh" (8,10) style 3.
    const Case cases[] = {
        {"paragraph end of the first", {3, 3}, "abcdef\ngh", 1},
        {"middle of first to middle of second", {1, 5}, "af\ngh", 2},
        {"all text of the first", {0, 2}, "\ndef\ngh", 1},
        {"whole first paragraph", {0, 3}, "def\ngh", 2},
        {"whole second paragraph", {4, 7}, "abc\ngh", 1},
        {"nothing", {40, 50}, "abc\ndef\ngh", 1},
        {"across two paragraph ends", {2, 8}, "abh", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxRichTextParagraphLayoutBox box;
        Fill(box, {"abc", "def", "gh"});
        for (size_t p = 0; p < 3; ++p)
            Para(box, p)->SetAttributes(Styled(static_cast<int>(p) + 1));
        // The result is true even for a range that lies beyond the text and deletes nothing.
        EXPECT_TRUE(box.DeleteRange(c.range));
        box.UpdateRanges();
        EXPECT_EQ(box.GetText(), c.text);
        EXPECT_EQ(Para(box, 0)->GetAttributes(), Styled(c.spacingOfFirst));
    }
}

TEST(BoxEditing, DeleteRangeLeavesAnEmptyRunOrRemovesAnEmptyParagraph)
{
    wxRichTextParagraphLayoutBox box;
    wxTextAttrEx bold = Weight(92);
    auto* para = new wxRichTextParagraph;
    para->AppendChild(new wxRichTextPlainText("abc", nullptr, &bold));
    box.AppendChild(para);
    // Fill adds to the bold paragraph already in the box and does not replace it.
    Fill(box, {"", "x"}); // (0,3) (4,4) (5,6)
    box.DeleteRange(wxRichTextRange(0, 2));
    // Without new numbers, position 1 would not yet mean the second paragraph: the emptied first
    // one now has the single position 0.
    box.UpdateRanges();
    EXPECT_EQ(Shape(box), "//x");
    EXPECT_EQ(RunAt(box, 0, 0)->GetAttributes(), wxTextAttrEx()); // no attributes

    box.DeleteRange(wxRichTextRange(1, 1)); // the empty paragraph's single position
    box.UpdateRanges();
    // An empty paragraph is removed when its one position is deleted, whereas the first paragraph
    // stayed, empty, because its end was not in the deleted range.
    EXPECT_EQ(box.GetParagraphCount(), 2);
    EXPECT_EQ(box.GetText(), "\nx");
}

TEST(BoxEditing, CopyFragmentMarksPartialCopies)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"abc", "def"}); // (0,3) (4,7)
    // A copy counts as partial when its range stops before the end of its last paragraph. The
    // start does not matter: (2,7) begins inside "abc" but includes the end at 7, so it is whole,
    // and (3,3) is a paragraph end alone and copies as one empty paragraph.
    struct Case
    {
        wxRichTextRange range;
        const char* shape;
        bool partial;
    };
    const Case cases[] = {
        {{0, 2}, "abc", true},   {{0, 3}, "abc", false},   {{1, 1}, "b", true},
        {{1, 5}, "bc/de", true}, {{2, 7}, "c/def", false}, {{3, 3}, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        wxRichTextParagraphLayoutBox fragment;
        EXPECT_TRUE(box.CopyFragment(c.range, fragment));
        EXPECT_EQ(Shape(fragment), c.shape);
        EXPECT_EQ(fragment.GetPartialParagraph(), c.partial);
    }
    EXPECT_EQ(box.GetText(), "abc\ndef"); // the source is untouched
}

TEST(BoxQueries, PositionsCountCharactersNotBytes)
{
    wxRichTextParagraphLayoutBox box;
    box.AddParagraphs(wxString::FromUTF8("añ✓b\nü"));
    // The four characters take 1, 2, 3 and 1 bytes in UTF-8, seven in all, so counting bytes would
    // give 7 here. With the paragraph end at 4, the second paragraph starts at 5.
    EXPECT_EQ(box.GetParagraphLength(0), 4);
    EXPECT_EQ(box.XYToPosition(0, 1), 5);
    EXPECT_EQ(box.GetTextForRange(wxRichTextRange(1, 2)), wxString::FromUTF8("ñ✓"));
    // Position 2 is the three-byte character; it must go as a unit and leave its neighbours whole.
    box.DeleteRange(wxRichTextRange(2, 2));
    box.UpdateRanges();
    EXPECT_EQ(box.GetText(), wxString::FromUTF8("añb\nü"));
}
