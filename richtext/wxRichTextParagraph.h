#pragma once

#include "richtext/wxRichTextBox.h"
#include "richtext/wxRichTextLine.h"

#include <wx/dynarray.h>

#include <memory>
#include <vector>

namespace vellomy
{

/// The laid-out lines of a paragraph, top to bottom; the paragraph owns them.
using wxRichTextLineList = std::vector<std::unique_ptr<wxRichTextLine>>;

/// A paragraph: text runs (and pictures) in text order, one final position for its paragraph end,
/// and the lines its last layout made.
class wxRichTextParagraph : public wxRichTextBox
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextParagraph);

public:
    explicit wxRichTextParagraph(wxRichTextObject* parent = nullptr, wxTextAttrEx* style = nullptr);
    /// A paragraph holding one text run with the text.
    wxRichTextParagraph(const wxString& text, wxRichTextObject* parent = nullptr,
                        wxTextAttrEx* paraStyle = nullptr, wxTextAttrEx* charStyle = nullptr);
    ~wxRichTextParagraph() override;

    // Layout and drawing: lines, alignment, bullets and the turned baseline.
    bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
              const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
              int style) override;
    bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                int style) override;
    /// Moves every laid-out line to its aligned place, turned by the context's angle.
    virtual void ApplyParagraphStyle(const wxTextAttrEx& attr, const wxRect& rect,
                                     const RichTextDrawingContext& context);
    /// The last position of the range that fits in space pixels, moved back to a word boundary;
    /// false for an empty range. The paragraph's partial extents, when given and complete, spare
    /// measuring; `measuredAhead`: they hold as far as the range's end and stop there, and
    /// start at `extentsFrom` (the paragraph's start when -1; see RangeWidthFromExtents).
    bool FindWrapPosition(const wxRichTextRange& range, wxDC& dc, int availableSpace,
                          long& wrapPosition, const wxArrayInt* partialExtents = nullptr,
                          bool measuredAhead = false, long extentsFrom = -1);

    int HitTest(wxDC& dc, const wxPoint& pt, long& textPosition) override;
    bool FindPosition(wxDC& dc, long index, wxPoint& pt, int* height, bool forceLineStart) override;
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc, int flags,
                      wxPoint position = wxPoint(0, 0), wxArrayInt* partialExtents = nullptr,
                      const RichTextDrawingContext& context = {}) const override;
    void CalculateRange(long start, long& end) override;
    wxRichTextObject* Clone() const override;

    /// Inserts text into the run holding pos (or a new run at the end); false when pos lies in
    /// an object that is not a text run.
    virtual bool InsertText(long pos, const wxString& text);
    /// Makes pos the start of a child, splitting a run; the child before goes to previous.
    virtual wxRichTextObject* SplitAt(long pos, wxRichTextObject** previousObject = nullptr);
    /// Moves obj and every child after it to the end of list (not released, not re-parented).
    virtual bool MoveToList(wxRichTextObject* obj, wxRichTextObjectList& list);
    /// Appends the objects of list to the children, making this paragraph their parent.
    virtual bool MoveFromList(wxRichTextObjectList& list);

    void Copy(const wxRichTextParagraph& other) { wxRichTextBox::Copy(other); }
    /// A new paragraph with the style and range of this one that holds only its children that
    /// reach into `range`, its runs cut to their characters within it.
    wxRichTextParagraph* CopyWithin(const wxRichTextRange& range) const;
    /// CopyWithin for text about to be deleted: its runs wholly within `range` give their text.
    wxRichTextParagraph* TakeWithin(const wxRichTextRange& range);

    const wxRichTextLineList& GetLines() const { return m_cachedLines; }
    /// Whether the last layout made every line, not only those down to its bottom
    /// (RichTextDrawingContext::layoutBottom).
    bool IsLaidOutWhole() const { return !m_stoppedShort; }
    void ClearLines() { m_cachedLines.clear(); }
    /// Line pos reset for reuse, or a new line appended.
    wxRichTextLine* AllocateLine(int pos);
    /// Deletes the lines after the first keep ones.
    bool ClearUnusedLines(int keep);

    /// The buffer's basic style with this paragraph's attributes over it (own attributes
    /// outside a buffer).
    wxTextAttrEx GetCombinedAttributes() const;
    /// The same with a run's or picture's attributes laid over it.
    wxTextAttrEx GetCombinedAttributes(const wxTextAttrEx& contentStyle) const;

    /// The child holding pos; null for the paragraph end.
    const wxRichTextObject* FindObjectAtPosition(long pos) const;
    wxRichTextObject* FindObjectAtPosition(long pos)
    {
        return const_cast<wxRichTextObject*>(std::as_const(*this).FindObjectAtPosition(pos));
    }
    /// The buffer position of the first line-break character from pos in the run holding pos.
    long GetFirstLineBreakPosition(long pos) const;
    /// The run text touching the start (forward) or end of the range, up to the first object
    /// that is not a text run.
    bool GetContiguousPlainText(wxString& text, const wxRichTextRange& range,
                                bool fromStart = true) const;
    /// The text of a numbered or symbol bullet.
    wxString GetBulletText() const;

    static void InitDefaultTabs();
    static void ClearDefaultTabs();
    static const wxArrayInt& GetDefaultTabs() { return sm_defaultTabs; }

protected:
    // The bullet in the space the left sub-indent leaves before the first line.
    void DrawBullet(wxDC& dc, const wxTextAttrEx& attr);

    // Quick look-ups for layout, which runs on freshly numbered children (their ranges follow
    // one another in text order), so that a paragraph of many runs is laid out in linear time.

    // The index of the first child holding pos, found by halving; the number of children when
    // none does.
    size_t ChildIndexAt(long pos) const;
    // Measures the children that meet the range unformatted, from child `first` on (no child
    // before it may meet the range), as GetRangeSize does.
    void MeasureChildren(const wxRichTextRange& range, size_t first, wxSize& size, int& descent,
                         wxDC& dc, int flags, wxPoint position,
                         wxArrayInt* partialExtents = nullptr,
                         const RichTextDrawingContext& context = {}) const;
    // The first line-break position from pos when child `index` holds pos (as
    // GetFirstLineBreakPosition finds it).
    long LineBreakFrom(size_t index, long pos) const;
    // GetContiguousPlainText backwards, starting at child `last` (no later child may meet the
    // range); from the last child when `last` is past the end.
    wxString ContiguousTextBefore(const wxRichTextRange& range, size_t last) const;
    // Where a line over `searched` wraps when child `holder`, a run of text, holds all of it
    // (else false): the same as WrapAtWordBoundary of ContiguousTextBefore, without the copy.
    bool WrapWithinRun(const wxRichTextRange& searched, size_t holder, long& wrapPosition) const;

    wxRichTextLineList m_cachedLines;
    // Lines a layout that stopped short did not use, kept for the next one that goes deeper: a
    // long paragraph is laid out whole and then down to the caret by turns, and allocating its
    // lines one by one each time costs more than making them. A whole layout lets them go.
    wxRichTextLineList m_spareLines;
    // The combined attributes while Layout runs, which asks for them once for every run.
    const wxTextAttrEx* m_layoutAttributes = nullptr;
    // What the last layout of a long paragraph leaves for the next one: after a change inside
    // the paragraph, the lines the change does not reach are kept (see LineMaker).
    struct LaidOut
    {
        wxTextAttrEx attr;  // the combined attributes it was made with
        wxRect rect;        // the place and width it was made for
        long length = 0;    // the paragraph's characters, its end not counted
        wxArrayInt extents; // the partial extents of those characters
        // For each line, the widest that the children placed whole on it reached.
        std::vector<int> widest;
        int endY = 0; // the running top after the last line
    };
    std::unique_ptr<LaidOut> m_laidOut;
    // The last layout stopped below its bottom, before the paragraph's last line.
    bool m_stoppedShort = false;

    // Tab stops for runs whose style has none (tenths of a millimetre).
    static wxArrayInt sm_defaultTabs;

private:
    // Makes the lines for Layout (wxRichTextParagraphLines.cpp).
    class LineMaker;
};

/// The width of a range of the paragraph from the partial extents of the whole paragraph.
int wxRichTextGetRangeWidth(const wxRichTextParagraph& paragraph, const wxRichTextRange& range,
                            const wxArrayInt& partialExtents);

} // namespace vellomy
