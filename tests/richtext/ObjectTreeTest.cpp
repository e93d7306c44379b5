// The object tree: ranges, children, splitting, copying and the measured queries of paragraphs.
#include "FakeObjects.h"
#include "RichTextTestSupport.h"

#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <chrono>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// Counts its own destruction.
class CountedRun : public wxRichTextPlainText
{
public:
    // The counter is borrowed, so the int handed in has to outlive the run.
    explicit CountedRun(int* deleted) : wxRichTextPlainText("x"), m_deleted(deleted) {}
    // Being called here is the only sign a test gets that the last holder let go, as the run
    // itself can't be asked any more.
    ~CountedRun() override { ++*m_deleted; }

private:
    int* m_deleted;
};

} // namespace

TEST(ObjectTree, TenthsOfMillimetresTruncateAndFollowTheBufferScale)
{
    // 254 tenths of a millimetre are one inch, so exact arithmetic would give 96 pixels. The
    // expected 95 pins that the fraction is cut off and not rounded.
    EXPECT_EQ(wxRichTextObject::ConvertTenthsMMToPixels(96, 254), 95);

    wxRichTextBuffer buffer;
    buffer.SetScale(2.0);
    Fill(buffer, {"a"});
    wxMemoryDC dc;
    const int ppi = dc.GetPPI().x;
    // The run finds the scale through its parents up to the buffer. The division comes after the
    // first truncation and is truncated again: at 96 pixels per inch, 95 / 2.0 = 47.5 gives 47.
    EXPECT_EQ(RunAt(buffer, 0, 0)->ConvertTenthsMMToPixels(dc, 254),
              static_cast<int>(wxRichTextObject::ConvertTenthsMMToPixels(ppi, 254) / 2.0));
    // Without a parent there is no buffer to ask for a scale, so the plain conversion applies.
    wxRichTextPlainText loose("a");
    EXPECT_EQ(loose.ConvertTenthsMMToPixels(dc, 254),
              wxRichTextObject::ConvertTenthsMMToPixels(ppi, 254));
}

TEST(ObjectTree, RangesOfCompositesParagraphsAndRuns)
{
    wxRichTextBox empty;
    long end = 0;
    // Ranges include both ends, so an empty one is written with its end one below its start: (10,
    // 9) covers no position.
    empty.CalculateRange(10, end);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(empty.GetRange(), wxRichTextRange(10, 9));

    wxRichTextParagraph noChildren;
    // A paragraph takes one position for its own end even when it has no children, which is why
    // this range is (5, 5) and not (5, 4).
    noChildren.CalculateRange(5, end);
    EXPECT_EQ(noChildren.GetRange(), wxRichTextRange(5, 5));

    wxRichTextParagraph paragraph("abc");
    paragraph.CalculateRange(0, end);
    // The characters take positions 0 to 2 and the paragraph end takes 3. No child covers that
    // last position, so looking it up gives null.
    EXPECT_EQ(end, 3);
    EXPECT_EQ(paragraph.GetChild(0)->GetRange(), wxRichTextRange(0, 2));
    EXPECT_EQ(paragraph.FindObjectAtPosition(3), nullptr);

    wxRichTextPlainText run("abcde");
    // Five characters from position 10 end at 10 + 5 - 1 = 14. With no characters the same sum
    // gives 9, the empty range.
    run.CalculateRange(10, end);
    EXPECT_EQ(run.GetRange(), wxRichTextRange(10, 14));
    wxRichTextPlainText emptyRun("");
    emptyRun.CalculateRange(10, end);
    EXPECT_EQ(emptyRun.GetRange(), wxRichTextRange(10, 9));

    Picture picture;
    // An object without text still takes exactly one position, so start and end are equal.
    picture.CalculateRange(7, end);
    EXPECT_EQ(picture.GetRange(), wxRichTextRange(7, 7));
    EXPECT_EQ(end, 7);
}

TEST(ObjectTree, ReferenceCountingAndChildRemoval)
{
    int deleted = 0;
    {
        wxRichTextBox box;
        auto* kept = new CountedRun(&deleted);
        kept->Reference(); // a second holder
        box.AppendChild(kept);
        box.AppendChild(new CountedRun(&deleted));
        // The box gives up one reference to each child. The run held only by the box dies, while
        // the other drops from two references to one and can still be read below.
        box.DeleteChildren();
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(kept->GetReferenceCount(), 1);
        // This was the last reference, so the run deletes itself and must not be used afterwards.
        kept->Dereference();
        EXPECT_EQ(deleted, 2);
    }

    wxRichTextBox box;
    // This run lives on the stack and is never added to the box, which would otherwise try to
    // release it.
    wxRichTextPlainText stranger("s");
    auto* first = new wxRichTextPlainText("a");
    box.AppendChild(first);
    auto* inserted = new wxRichTextPlainText("b");
    EXPECT_TRUE(box.InsertChild(inserted, &stranger)); // not a child: goes first
    EXPECT_EQ(box.GetChild(0), inserted);
    EXPECT_EQ(inserted->GetParent(), &box);
    EXPECT_FALSE(box.RemoveChild(&stranger));
    EXPECT_TRUE(box.RemoveChild(first, true));
    EXPECT_EQ(box.GetChildCount(), 1u);
    // An index past the last child gives null and not an error.
    EXPECT_EQ(box.GetChild(5), nullptr);
}

TEST(ObjectTree, CompositeDeleteRangeRemovesEmptiedAndCoveredChildren)
{
    wxRichTextParagraph paragraph;
    paragraph.AppendChild(new wxRichTextPlainText("ab"));
    paragraph.AppendChild(new wxRichTextPlainText("cd"));
    paragraph.AppendChild(new wxRichTextPlainText("ef"));
    long end = 0;
    // Deleting goes by the stored ranges, so they have to be computed first: "ab" is 0 to 1, "cd"
    // is 2 to 3 and "ef" is 4 to 5.
    paragraph.CalculateRange(0, end);
    paragraph.DeleteRange(wxRichTextRange(1, 3)); // "b", all of "cd"
    ASSERT_EQ(paragraph.GetChildCount(), 2u);
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(paragraph.GetChild(0))->GetText(), "a");
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(paragraph.GetChild(1))->GetText(), "ef");
}

TEST(ObjectTree, CompositeHitTestWithNoClaimIsAfterTheEnd)
{
    wxRichTextBox box;
    box.AppendChild(new wxRichTextPlainText("abc"));
    long end = 0;
    box.CalculateRange(0, end);
    wxMemoryDC dc;
    long position = 99;
    // The run's own hit test answers 0, which counts as a claim.
    EXPECT_EQ(box.HitTest(dc, wxPoint(0, 0), position), 0);
    wxRichTextBox nothing;
    // The range is set by hand because computing it for a box without children would give an empty
    // one. With the end at 9, the position reported below is 9 - 1 = 8.
    nothing.SetRange(wxRichTextRange(4, 9));
    EXPECT_EQ(nothing.HitTest(dc, wxPoint(0, 0), position), 0x14);
    EXPECT_EQ(position, 8);
}

TEST(ObjectTree, DefragmentMergesRunsOfOneStyleOnly)
{
    wxRichTextParagraph paragraph;
    paragraph.AppendChild(new wxRichTextPlainText("a"));
    paragraph.AppendChild(new wxRichTextPlainText("b"));
    paragraph.AppendChild(new wxRichTextPlainText("c"));
    // A different weight keeps "d" out of the merged run before it, and the picture then keeps "d"
    // and "e" apart.
    wxTextAttrEx bold = Weight(92);
    paragraph.AppendChild(new wxRichTextPlainText("d", nullptr, &bold));
    paragraph.AppendChild(new Picture);
    paragraph.AppendChild(new wxRichTextPlainText("e"));
    paragraph.Defragment();

    wxRichTextBuffer holder;
    // The paragraph is a local variable, so the buffer can't take it over. A clone on the heap can
    // be handed to it and released by it.
    holder.AppendChild(paragraph.Clone());
    EXPECT_EQ(Shape(holder), "abc|d|#|e");
}

// Merged runs were erased one at a time, each erasing moving every run after it.
TEST(ObjectTree, DefragmentingManyRunsTakesTimeThatGrowsWithThem)
{
    // The least of three runs: a busy machine or a memory checker slows single runs.
    auto secondsToMerge = [](int runs)
    {
        // The start value is far above any real timing, so the first attempt replaces it.
        double least = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            // Each attempt needs a fresh paragraph, since merging leaves a single child. Building
            // and destroying it stay outside the timed part.
            wxRichTextParagraph paragraph;
            for (int i = 0; i < runs; ++i)
                paragraph.AppendChild(new wxRichTextPlainText("ab"));
            const auto start = std::chrono::steady_clock::now();
            paragraph.Defragment();
            const auto end = std::chrono::steady_clock::now();
            // The check makes sure the measured time was spent on merging everything, not on
            // returning early.
            EXPECT_EQ(paragraph.GetChildCount(), 1u);
            least = std::min(least, std::chrono::duration<double>(end - start).count());
        }
        return least;
    };
    // Sixteen times the runs: sixteen times the time when it grows with them, 256 times when it
    // grows with their square; the bound lies between.
    const double fewSeconds = secondsToMerge(4000);
    // If the small case takes 1 ms, the limit is 64 + 50 = 114 ms: linear growth needs about 16 ms
    // and quadratic growth about 256 ms. The added 0.05 seconds keep timer noise from deciding
    // when the small case is nearly instant.
    EXPECT_LT(secondsToMerge(64000), 64 * fewSeconds + 0.05);
}

TEST(PlainText, MergeRules)
{
    wxTextAttrEx superscript;
    // The effects word holds the values and the flags word says which of its bits count, so both
    // are set for an effect to take part in the comparison.
    superscript.SetTextEffects(0x100);
    superscript.SetTextEffectFlags(0x100);
    wxTextAttrEx subscript;
    subscript.SetTextEffects(0x200);
    subscript.SetTextEffectFlags(0x200);
    wxTextAttrEx bold = Weight(92);

    wxRichTextPlainText empty("");
    wxRichTextPlainText boldRun("b", nullptr, &bold);
    EXPECT_TRUE(empty.CanMerge(&boldRun)); // an empty run accepts any following run
    wxRichTextPlainText plain("p");
    EXPECT_FALSE(plain.CanMerge(&boldRun)); // flag words differ
    wxRichTextPlainText super1("x", nullptr, &superscript);
    wxRichTextPlainText super2("y", nullptr, &superscript);
    wxRichTextPlainText sub("z", nullptr, &subscript);
    EXPECT_TRUE(super1.CanMerge(&super2));
    EXPECT_FALSE(super1.CanMerge(&sub));
    Picture picture;
    EXPECT_FALSE(plain.CanMerge(&picture));

    // The empty run takes over the style along with the text. Keeping its own would lose the bold
    // weight.
    EXPECT_TRUE(empty.Merge(&boldRun));
    EXPECT_EQ(empty.GetText(), "b");
    EXPECT_EQ(empty.GetAttributes().GetFont().GetWeight(), 92);
    EXPECT_FALSE(plain.Merge(&picture));
    EXPECT_FALSE(plain.Merge(nullptr));
}

TEST(PlainText, SplitDeleteAndTextForRange)
{
    wxRichTextPlainText run("abcde");
    long end = 0;
    run.CalculateRange(10, end);

    // The request is clipped to the run: 8 to 11 meets 10 to 14 in 10 to 11, the first two
    // characters.
    EXPECT_EQ(run.GetTextForRange(wxRichTextRange(8, 11)), "ab");
    // Position 15 is one past the last character and 9 is one before the first. Neither lies in
    // the run, so nothing is split off.
    EXPECT_EQ(run.DoSplit(15), nullptr);
    EXPECT_EQ(run.DoSplit(9), nullptr);

    // The text is cut at index 12 - 10 = 2. The new run has no parent and belongs to the caller,
    // hence the smart pointer.
    std::unique_ptr<wxRichTextObject> rest(run.DoSplit(12));
    ASSERT_TRUE(rest);
    EXPECT_EQ(run.GetText(), "ab");
    EXPECT_EQ(run.GetRange(), wxRichTextRange(10, 11));
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(rest.get())->GetText(), "cde");
    EXPECT_EQ(rest->GetRange(), wxRichTextRange(12, 14));
    EXPECT_EQ(rest->GetParent(), nullptr);

    wxRichTextPlainText whole("abcde");
    whole.CalculateRange(10, end);
    // Splitting at the first position is allowed: the run stays behind empty, and the new one gets
    // all the text.
    std::unique_ptr<wxRichTextObject> all(whole.DoSplit(10));
    EXPECT_EQ(whole.GetText(), "");
    EXPECT_EQ(whole.GetRange(), wxRichTextRange(10, 9));
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(all.get())->GetText(), "abcde");

    wxRichTextPlainText cut("abcde");
    cut.CalculateRange(10, end);
    // Positions 11 and 12 are indexes 1 and 2, the characters "bc".
    cut.DeleteRange(wxRichTextRange(11, 12));
    EXPECT_EQ(cut.GetText(), "ade");
    // A range wider than the run is clipped as well, leaving an empty run and not an error.
    cut.DeleteRange(wxRichTextRange(0, 100));
    EXPECT_TRUE(cut.IsEmpty());
}

TEST(PlainText, LineBreakCharacterIsFoundFromAPosition)
{
    wxString text = "ab";
    text += wxUniChar(29);
    text += "cd";
    wxRichTextParagraph paragraph(text);
    paragraph.AppendChild(new wxRichTextPlainText(wxString(wxUniChar(29))));
    long end = 0;
    // From 4 on, the first run takes positions 4 to 8 with its break at 6, and the second run is
    // the single break at 9. A search begins in the run that holds the given position, so starting
    // at 7 sees only "cd".
    paragraph.CalculateRange(4, end);
    EXPECT_EQ(paragraph.GetFirstLineBreakPosition(4), 6);
    EXPECT_EQ(paragraph.GetFirstLineBreakPosition(7), -1); // a later run is not searched
    EXPECT_EQ(paragraph.GetFirstLineBreakPosition(9), 9);
}

TEST(Paragraph, SplitAtInsertTextAndMoves)
{
    wxRichTextParagraph paragraph("abc");
    long end = 0;
    paragraph.CalculateRange(0, end);

    // A pointer that is neither null nor a real object shows that the call itself writes null. It
    // is never dereferenced.
    wxRichTextObject* previous = reinterpret_cast<wxRichTextObject*>(1);
    wxRichTextObject* first = paragraph.GetChild(0);
    // Position 0 is already the start of a run, so nothing is cut and the existing child comes
    // back. There is no child before it to report.
    EXPECT_EQ(paragraph.SplitAt(0, &previous), first);
    EXPECT_EQ(previous, nullptr);

    // The cut falls between "a" and "bc". The new run goes into the paragraph right after the old
    // one, and both ranges are brought up to date.
    wxRichTextObject* split = paragraph.SplitAt(1, &previous);
    ASSERT_EQ(paragraph.GetChildCount(), 2u);
    EXPECT_EQ(previous, first);
    EXPECT_EQ(split, paragraph.GetChild(1));
    EXPECT_EQ(split->GetParent(), &paragraph);
    EXPECT_EQ(first->GetRange(), wxRichTextRange(0, 0));
    EXPECT_EQ(split->GetRange(), wxRichTextRange(1, 2));
    EXPECT_EQ(paragraph.SplitAt(3, &previous), nullptr); // the paragraph end
    EXPECT_EQ(previous, nullptr);

    // Inserting into the first run moves the runs after it.
    wxRichTextParagraph two;
    two.AppendChild(new wxRichTextPlainText("abc"));
    two.AppendChild(new wxRichTextPlainText("de"));
    two.CalculateRange(0, end);
    // The first run grows from 0 to 2 into 0 to 4, so the second moves by two, from 3 to 4 into 5
    // to 6. Without that shift later lookups by position would find the wrong run.
    EXPECT_TRUE(two.InsertText(1, "XY"));
    EXPECT_EQ(static_cast<wxRichTextPlainText*>(two.GetChild(0))->GetText(), "aXYbc");
    EXPECT_EQ(two.GetChild(0)->GetRange(), wxRichTextRange(0, 4));
    EXPECT_EQ(two.GetChild(1)->GetRange(), wxRichTextRange(5, 6));

    wxRichTextParagraph withPicture;
    withPicture.AppendChild(new Picture);
    withPicture.CalculateRange(0, end);
    // Position 0 belongs to the picture, which can't take text, so the insertion is refused.
    EXPECT_FALSE(withPicture.InsertText(0, "x"));
    EXPECT_TRUE(withPicture.InsertText(1, "x")); // no object there: a new run at the end
    EXPECT_EQ(withPicture.GetChildCount(), 2u);

    wxRichTextObjectList moved;
    wxRichTextObject* second = two.GetChild(1);
    // The list carries the run from one paragraph to the other. It remains the same object
    // throughout, so the pointer taken before stays good, and joining the second paragraph gives
    // it its new parent.
    EXPECT_TRUE(two.MoveToList(second, moved));
    EXPECT_EQ(two.GetChildCount(), 1u);
    wxRichTextParagraph other;
    other.MoveFromList(moved);
    EXPECT_EQ(second->GetParent(), &other);
}

TEST(Paragraph, ContiguousPlainTextStopsAtOtherObjects)
{
    wxRichTextParagraph paragraph;
    paragraph.AppendChild(new wxRichTextPlainText("ab"));
    paragraph.AppendChild(new Picture);
    paragraph.AppendChild(new wxRichTextPlainText("cd"));
    long end = 0;
    paragraph.CalculateRange(0, end);
    wxString text;
    // With true the text is gathered from the start of the range up to the first object that isn't
    // text. With false it is gathered back from the end, so the picture at position 2 leaves "cd".
    // Each call replaces what the string held before.
    paragraph.GetContiguousPlainText(text, wxRichTextRange(0, 4), true);
    EXPECT_EQ(text, "ab");
    paragraph.GetContiguousPlainText(text, wxRichTextRange(0, 4), false);
    EXPECT_EQ(text, "cd");
}

TEST(Paragraph, LinesAreReusedAndTrimmed)
{
    wxRichTextParagraph paragraph("abc");
    for (int i = 0; i < 3; ++i)
        paragraph.AllocateLine(i)->SetRange(i, i);
    // A size is set so that the checks below can tell a reset line from one reused with its old
    // values.
    paragraph.GetLines()[0]->SetSize(wxSize(5, 5));
    wxRichTextLine* reused = paragraph.AllocateLine(0);
    EXPECT_EQ(reused, paragraph.GetLines()[0].get());
    EXPECT_EQ(reused->GetRange(), wxRichTextRange(-1, -1));
    EXPECT_EQ(reused->GetSize(), wxSize(0, 0));
    paragraph.ClearUnusedLines(1);
    EXPECT_EQ(paragraph.GetLines().size(), 1u);

    wxRichTextLine line(&paragraph);
    line.SetRange(3, 4);
    line.SetPosition(wxPoint(7, 8));
    // A clone carries the range over but starts without a position or a parent.
    std::unique_ptr<wxRichTextLine> clone(line.Clone());
    EXPECT_EQ(clone->GetRange(), wxRichTextRange(3, 4));
    EXPECT_EQ(clone->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(clone->GetParent(), nullptr);

    wxRichTextLine target(&paragraph);
    target.SetPosition(wxPoint(1, 2));
    // Copying into an existing line likewise leaves the target's position alone and takes the
    // range.
    target.Copy(line);
    EXPECT_EQ(target.GetRange(), wxRichTextRange(3, 4));
    EXPECT_EQ(target.GetPosition(), wxPoint(1, 2));
}

TEST(Copying, CloneIsDeepWithItsOwnParentsAndNoLines)
{
    wxRichTextParagraph paragraph;
    wxTextAttrEx bold = Weight(92);
    paragraph.AppendChild(new wxRichTextPlainText("a", nullptr, &bold));
    paragraph.AppendChild(new wxRichTextPlainText("b"));
    paragraph.AppendChild(new wxRichTextPlainText("c"));
    long end = 0;
    // Starting at 3 gives ranges that a freshly built paragraph would not have by chance, so equal
    // ranges in the clone were really copied.
    paragraph.CalculateRange(3, end);
    paragraph.AllocateLine(0);
    paragraph.SetMargins(6);

    std::unique_ptr<wxRichTextObject> clone(paragraph.Clone());
    auto* copy = dynamic_cast<wxRichTextParagraph*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_TRUE(copy->GetLines().empty());
    EXPECT_EQ(copy->GetRange(), paragraph.GetRange());
    // The margins of 6 do not travel with the clone.
    EXPECT_EQ(copy->GetLeftMargin(), 0);
    ASSERT_EQ(copy->GetChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        // Each child must be a new object whose parent is the clone. Sharing one would tie both
        // paragraphs to the same run.
        EXPECT_NE(copy->GetChild(i), paragraph.GetChild(i));
        EXPECT_EQ(copy->GetChild(i)->GetParent(), copy);
        EXPECT_EQ(copy->GetChild(i)->GetRange(), paragraph.GetChild(i)->GetRange());
        EXPECT_EQ(copy->GetChild(i)->GetAttributes(), paragraph.GetChild(i)->GetAttributes());
    }
}

TEST(Copying, LayoutBoxCopyKeepsItsOwnMarginsAndReleasesOldChildren)
{
    wxRichTextParagraphLayoutBox source;
    Fill(source, {"one", "two"});
    source.SetMargins(10);
    source.SetPartialParagraph(true);
    source.SetDefaultStyle(Weight(92));

    int deleted = 0;
    wxRichTextParagraphLayoutBox target;
    auto* old = new wxRichTextParagraph;
    old->AppendChild(new CountedRun(&deleted));
    // The counted run hangs below a paragraph, so the count rises only if the copy releases the
    // whole old tree and not just its top level.
    target.AppendChild(old);
    target.Copy(source);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(Shape(target), "one/two");
    // The source has margins of 10, yet both the copy target and the clone keep the 4 a layout box
    // starts with.
    EXPECT_EQ(target.GetLeftMargin(), 4);
    EXPECT_TRUE(target.GetPartialParagraph());
    EXPECT_EQ(target.GetDefaultStyle(), Weight(92));

    std::unique_ptr<wxRichTextObject> clone(source.Clone());
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(clone.get());
    EXPECT_EQ(box->GetLeftMargin(), 4);
    EXPECT_EQ(box->GetInvalidRange(), RT_RANGE_NONE);
}

TEST(Copying, DumpWritesEachRunInOrder)
{
    wxRichTextParagraphLayoutBox box;
    Fill(box, {"ab"});
    wxStringOutputStream out;
    wxTextOutputStream stream(out);
    box.Dump(stream);
    // Only the run writes anything: the box and the paragraph add no lines of their own. Size and
    // position are zero because no layout has taken place, and the range includes both ends.
    EXPECT_EQ(out.GetString(), "wxRichTextPlainText\nSize: 0,0. Position: 0,0, Range: 0,1\n"
                               "Text colour: 0,0,0.\nab\n");
}

// Lines, sizes and positions are set by hand and no layout is run, so the expected numbers follow
// from the fixture alone.
class MeasuredParagraph : public testing::Test
{
protected:
    // Two lines of a paragraph at (100, 50): "abcd" at y 0 and "efg" at y 20, 10 pixels a
    // character; the paragraph starts at buffer position 10 and a second one follows.
    void SetUp() override
    {
        auto* first = new wxRichTextParagraph;
        first->AppendChild(new FixedWidthRun("abcd"));
        first->AppendChild(new FixedWidthRun("efg"));
        m_box.AppendChild(first);
        auto* second = new wxRichTextParagraph;
        second->AppendChild(new FixedWidthRun("hi"));
        m_box.AppendChild(second);
        long end = 0;
        // This gives "abcd" 10 to 13, "efg" 14 to 16 and the paragraph end 17; the second
        // paragraph begins at 18.
        m_box.CalculateRange(10, end);
        first->SetPosition(wxPoint(100, 50));
        first->SetCachedSize(wxSize(40, 40));
        // Line ranges count from the start of their paragraph, not of the buffer: 4 to 6 here
        // means buffer positions 14 to 16.
        AddLine(*first, 0, 0, 3, 0);
        AddLine(*first, 1, 4, 6, 20);
        second->SetPosition(wxPoint(100, 90));
        AddLine(*second, 0, 0, 1, 0);
        m_para = first;
    }

    static void AddLine(wxRichTextParagraph& para, int index, long start, long end, int y)
    {
        wxRichTextLine* line = para.AllocateLine(index);
        line->SetRange(start, end);
        // The position is relative to the paragraph, so y 20 in a paragraph at y 50 is 70 on the
        // device.
        line->SetPosition(wxPoint(0, y));
        // The range includes its end, hence the + 1: 0 to 3 is four characters, 40 pixels.
        line->SetSize(wxSize(static_cast<int>(end - start + 1) * 10, 20));
    }

    wxRichTextParagraphLayoutBox m_box;
    // Borrowed: the box holds the paragraph.
    wxRichTextParagraph* m_para = nullptr;
    wxMemoryDC m_dc;
};

TEST_F(MeasuredParagraph, RangeSizeUnformattedAndByLines)
{
    wxSize size;
    int descent = 0;
    // Unformatted measuring ignores the lines and sets the pieces side by side: "cd" and "ef" are
    // 20 pixels each, together 40 wide and one line high.
    EXPECT_TRUE(m_para->GetRangeSize(wxRichTextRange(12, 15), size, descent, m_dc,
                                     RT_MEASURE_UNFORMATTED, wxPoint(0, 0)));
    EXPECT_EQ(size, wxSize(40, 20));
    EXPECT_EQ(descent, 4);
    // Measured by lines, the width is that of the widest, 40 against 30, and the heights add up to
    // 40.
    EXPECT_TRUE(
        m_para->GetRangeSize(wxRichTextRange(10, 17), size, descent, m_dc, 0, wxPoint(0, 0)));
    EXPECT_EQ(size, wxSize(40, 40));
    // Position 18 already belongs to the next paragraph, so the range is refused.
    EXPECT_FALSE(
        m_para->GetRangeSize(wxRichTextRange(10, 18), size, descent, m_dc, 0, wxPoint(0, 0)));
    // The cache-size flag stores what a whole child measured.
    m_para->GetRangeSize(wxRichTextRange(10, 17), size, descent, m_dc,
                         RT_MEASURE_UNFORMATTED | RT_MEASURE_CACHE_SIZE, wxPoint(0, 0));
    EXPECT_EQ(m_para->GetChild(0)->GetCachedSize(), wxSize(40, 20));
}

TEST_F(MeasuredParagraph, HitTestFindsCharactersAndSides)
{
    struct Case
    {
        wxPoint point;
        int result;
        long position;
    };
    // A character's middle decides the side: position 11 spans x 110 to 120, so 112 is before it
    // and 118 after it. At 125 the point is exactly in the middle of position 16, which counts as
    // after. Beyond the right edge at 140 the last character of the line answers. A point below
    // both lines leaves the position unchanged.
    const Case cases[] = {
        {{90, 55}, RT_HITTEST_BEFORE | RT_HITTEST_OUTSIDE, 10},
        {{150, 55}, RT_HITTEST_AFTER | RT_HITTEST_OUTSIDE, 13},
        {{112, 55}, RT_HITTEST_BEFORE, 11},
        {{118, 55}, RT_HITTEST_AFTER, 11},
        {{101, 30}, RT_HITTEST_BEFORE, 10}, // above the first line: taken as on it
        {{125, 75}, RT_HITTEST_AFTER, 16},
        {{105, 200}, RT_HITTEST_NONE, -7},
    };
    for (const Case& c : cases)
    {
        // Packs the point into one number for the failure message: (90, 55) shows as 90055.
        SCOPED_TRACE(c.point.x * 1000 + c.point.y);
        // No position in the fixture is negative, so finding -7 afterwards proves that nothing was
        // written.
        long position = -7;
        EXPECT_EQ(m_para->HitTest(m_dc, c.point, position), c.result);
        EXPECT_EQ(position, c.position);
    }
}

TEST_F(MeasuredParagraph, FindPositionGivesCaretPoints)
{
    wxPoint pt;
    int height = 0;
    // With false the caret goes behind the character: position 12 is the third on its line, so x
    // is 100 + 3 * 10 = 130.
    ASSERT_TRUE(m_para->FindPosition(m_dc, 12, pt, &height, false));
    EXPECT_EQ(pt, wxPoint(130, 50));
    EXPECT_EQ(height, 20);
    // Position 13 is the last on its line. With true the caret goes to the start of the next line,
    // at y 50 + 20 = 70.
    ASSERT_TRUE(m_para->FindPosition(m_dc, 13, pt, &height, true)); // wraps to the next line
    EXPECT_EQ(pt, wxPoint(100, 70));
    // Behind the paragraph end the caret stands where the next paragraph begins, 40 pixels below
    // the top of this one.
    ASSERT_TRUE(m_para->FindPosition(m_dc, 17, pt, &height, false)); // the paragraph end
    EXPECT_EQ(pt, wxPoint(100, 90));
    EXPECT_FALSE(m_para->FindPosition(m_dc, 30, pt, &height, false));
}

TEST(ObjectTree, ModuleFillsTwentyDefaultTabStops)
{
    const wxArrayInt& tabs = wxRichTextParagraph::GetDefaultTabs();
    // This has to stop the test on failure, as the indexes below rely on the count. Each stop is
    // its index times 100.
    ASSERT_EQ(tabs.GetCount(), 20u);
    EXPECT_EQ(tabs[0], 0);
    EXPECT_EQ(tabs[1], 100);
    EXPECT_EQ(tabs[19], 1900);
}

TEST(ObjectTree, ClassesAreCreatableByName)
{
    // The lookup goes by a string and gives null for a class not registered with the library, so a
    // lost registration shows up only at run time. The caller owns the new object.
    std::unique_ptr<wxObject> buffer(wxCreateDynamicObject("wxRichTextBuffer"));
    ASSERT_TRUE(dynamic_cast<wxRichTextBuffer*>(buffer.get()));
    std::unique_ptr<wxObject> paragraph(wxCreateDynamicObject("wxRichTextParagraph"));
    EXPECT_TRUE(dynamic_cast<wxRichTextParagraph*>(paragraph.get()));
    std::unique_ptr<wxObject> run(wxCreateDynamicObject("wxRichTextPlainText"));
    EXPECT_TRUE(dynamic_cast<wxRichTextPlainText*>(run.get()));
}
