#pragma once

#include <climits>
#include <functional>
#include <memory>

#include "richtext/wxRichTextAttr.h"
#include "richtext/wxRichTextBox.h"

class wxImage;

namespace vellomy
{

class wxRichTextCtrl;
class wxRichTextImage;
class wxRichTextImageBlock;
class wxRichTextLine;
class wxRichTextListStyleDefinition;
class wxRichTextParagraph;
class wxRichTextStyleSheet;

/// The container of paragraphs: the base of the buffer, and on its own a fragment of paragraphs
/// (undo records, copies). Every child is a paragraph.
class wxRichTextParagraphLayoutBox : public wxRichTextBox
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextParagraphLayoutBox);

public:
    explicit wxRichTextParagraphLayoutBox(wxRichTextObject* parent = nullptr);
    wxRichTextParagraphLayoutBox(const wxRichTextParagraphLayoutBox& other);
    wxRichTextParagraphLayoutBox& operator=(const wxRichTextParagraphLayoutBox&) = delete;

    /// No control, range (0, -1), nothing invalid, margins 4, not partial.
    void Init();

    // Layout and drawing of the paragraphs along the turned text direction.
    bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
              const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
              int style) override;
    bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                int style) override;
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc, int flags,
                      wxPoint position = wxPoint(0, 0), wxArrayInt* partialExtents = nullptr,
                      const RichTextDrawingContext& context = {}) const override;
    bool DeleteRange(const wxRichTextRange& range) override;
    wxString GetTextForRange(const wxRichTextRange& range) const override;
    void AppendUtf8ForRange(const wxRichTextRange& range, std::string& bytes) const override;
    wxRichTextObject* Clone() const override;

    virtual wxRichTextStyleSheet* GetStyleSheet() const { return nullptr; }
    /// Deletes every paragraph.
    virtual void Clear();
    /// One empty paragraph, everything invalid.
    virtual void Reset();
    /// Appends one paragraph holding the whole text; returns its range.
    virtual wxRichTextRange AddParagraph(const wxString& text, wxTextAttrEx* paraStyle = nullptr);
    /// Appends one paragraph holding one picture object made from the image.
    virtual wxRichTextRange AddImage(const wxImage& image, wxTextAttrEx* paraStyle = nullptr);
    /// AddImage with the picture's stored form made at once, as for a picture about to be
    /// inserted: what it holds is counted before it is admitted, and its stored form holds
    /// no more.
    wxRichTextRange AddStoredImage(const wxImage& image);
    /// Appends one paragraph holding one picture object that keeps the encoded bytes as they
    /// are, its picture decoded when it is first laid out or drawn.
    wxRichTextRange AddStoredImage(const wxRichTextImageBlock& block);
    /// Waits for every picture still on its way (wxRichTextImage::WaitForPicture), as printing
    /// does; true when each came, or came as one that cannot be read.
    bool WaitForPictures() const;
    /// Appends one paragraph per line of the text (CR or LF ends a line).
    virtual wxRichTextRange AddParagraphs(const wxString& text, wxTextAttrEx* paraStyle = nullptr);
    /// AddParagraphs that takes a text of one line as it stands, leaving `text` empty, where a
    /// copy of it would be built (a paste of millions of characters; the toolkit's strings are
    /// copied, never moved).
    wxRichTextRange TakeParagraphs(wxString& text, wxTextAttrEx* paraStyle = nullptr);

    // Positions, lines and text.
    virtual wxRichTextLine* GetLineAtPosition(long pos, bool caretPosition = false) const;
    virtual wxRichTextLine* GetLineAtYPosition(int y) const;
    /// The positions of the lines that reach into the rows top..bottom; an empty range (-2, -3)
    /// when none does. Turned by `angle`, the rows are depths down the turned text
    /// (TurnedDepth from the box's origin).
    wxRichTextRange GetRangeOfLinesInRows(int top, int bottom, double angle = 0.0) const;
    // What a const box gives of its paragraphs and runs is to read only.
    const wxRichTextParagraph* GetParagraphAtPosition(long pos, bool caretPosition = false) const;
    wxRichTextParagraph* GetParagraphAtPosition(long pos, bool caretPosition = false)
    {
        return const_cast<wxRichTextParagraph*>(
            std::as_const(*this).GetParagraphAtPosition(pos, caretPosition));
    }
    virtual wxSize GetLineSizeAtPosition(long pos, bool caretPosition = false) const;
    virtual long GetVisibleLineNumber(long pos, bool caretPosition = false,
                                      bool startOfLine = false) const;
    virtual wxRichTextLine* GetLineForVisibleLineNumber(long lineNumber) const;
    const wxRichTextObject* GetLeafObjectAtPosition(long position) const;
    wxRichTextObject* GetLeafObjectAtPosition(long position)
    {
        return const_cast<wxRichTextObject*>(
            std::as_const(*this).GetLeafObjectAtPosition(position));
    }
    const wxRichTextParagraph* GetParagraphAtLine(long paragraphNumber) const;
    wxRichTextParagraph* GetParagraphAtLine(long paragraphNumber)
    {
        return const_cast<wxRichTextParagraph*>(
            std::as_const(*this).GetParagraphAtLine(paragraphNumber));
    }
    const wxRichTextParagraph* GetParagraphForLine(const wxRichTextLine* line) const;
    wxRichTextParagraph* GetParagraphForLine(const wxRichTextLine* line)
    {
        return const_cast<wxRichTextParagraph*>(std::as_const(*this).GetParagraphForLine(line));
    }
    virtual int GetParagraphLength(long paragraphNumber) const;
    virtual int GetParagraphCount() const { return static_cast<int>(GetChildCount()); }
    virtual int GetLineCount() const;
    virtual wxString GetParagraphText(long paragraphNumber) const;
    virtual long XYToPosition(long x, long y) const;
    virtual bool PositionToXY(long pos, long* x, long* y) const;

    // Styles over ranges and at positions.
    virtual bool SetStyle(const wxRichTextRange& range, const wxRichTextAttr& style,
                          int flags = RT_SETSTYLE_WITH_UNDO);
    virtual bool SetStyle(const wxRichTextRange& range, const wxTextAttrEx& style,
                          int flags = RT_SETSTYLE_WITH_UNDO);
    virtual bool GetStyle(long position, wxTextAttrEx& style);
    virtual bool GetStyle(long position, wxRichTextAttr& style);
    virtual bool GetUncombinedStyle(long position, wxTextAttrEx& style);
    virtual bool GetUncombinedStyle(long position, wxRichTextAttr& style);
    /// Paragraph or character attributes at a position, as the style's own flags ask.
    virtual bool DoGetStyle(long position, wxTextAttrEx& style, bool combineStyles = true);
    /// The attributes that the whole range has in common.
    virtual bool GetStyleForRange(const wxRichTextRange& range, wxTextAttrEx& style);
    /// The style in which text written in `style` over the text at `position` is written: with
    /// the attributes of the text there when it would show as that text does, so that it joins
    /// the text about it and costs no more than the letters it replaces; otherwise `style`.
    wxTextAttrEx StyleToWriteOver(long position, const wxTextAttrEx& style) const;
    /// Merges one style into a running common style, recording the attributes that differ.
    bool CollectStyle(wxTextAttrEx& currentStyle, const wxTextAttrEx& style,
                      long& multipleStyleAttributes, int& multipleTextEffectAttributes);

    // Lists.
    virtual bool SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* def,
                              int flags = RT_SETSTYLE_WITH_UNDO, int startFrom = 1,
                              int specifiedLevel = -1);
    virtual bool SetListStyle(const wxRichTextRange& range, const wxString& defName,
                              int flags = RT_SETSTYLE_WITH_UNDO, int startFrom = 1,
                              int specifiedLevel = -1);
    virtual bool ClearListStyle(const wxRichTextRange& range, int flags = RT_SETSTYLE_WITH_UNDO);
    virtual bool NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* def,
                            int flags = RT_SETSTYLE_WITH_UNDO, int startFrom = 1,
                            int specifiedLevel = -1);
    virtual bool NumberList(const wxRichTextRange& range, const wxString& defName,
                            int flags = RT_SETSTYLE_WITH_UNDO, int startFrom = 1,
                            int specifiedLevel = -1);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range,
                             wxRichTextListStyleDefinition* def, int flags = RT_SETSTYLE_WITH_UNDO,
                             int specifiedLevel = -1);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& defName,
                             int flags = RT_SETSTYLE_WITH_UNDO, int specifiedLevel = -1);
    virtual bool DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange,
                              int promoteBy, wxRichTextListStyleDefinition* def,
                              int flags = RT_SETSTYLE_WITH_UNDO, int startFrom = 1,
                              int specifiedLevel = -1);
    /// The bullet attributes of a paragraph that continues the list of previousParagraph.
    virtual bool FindNextParagraphNumber(const wxRichTextParagraph* previousParagraph,
                                         wxRichTextAttr& attr) const;

    virtual bool HasCharacterAttributes(const wxRichTextRange& range,
                                        const wxTextAttrEx& style) const;
    virtual bool HasCharacterAttributes(const wxRichTextRange& range,
                                        const wxRichTextAttr& style) const;
    virtual bool HasParagraphAttributes(const wxRichTextRange& range,
                                        const wxTextAttrEx& style) const;
    virtual bool HasParagraphAttributes(const wxRichTextRange& range,
                                        const wxRichTextAttr& style) const;

    // Editing content.
    /// Copies the fragment's paragraphs in so that its first character lands at position.
    virtual bool InsertFragment(long position, wxRichTextParagraphLayoutBox& fragment);
    /// InsertFragment for an edit after which the runs of one style that stand side by side are
    /// joined: text of one style put into a run of that style goes into the run's text in place.
    /// Whether a fragment put in keeps its text (copies of it are put in) or gives it.
    enum class FragmentText
    {
        Copied,
        Given
    };
    /// Given: the fragment's runs give their text to the box and keep none, as for text taken
    /// out by TakeFragment and put back, where a copy of millions of characters would be built.
    bool InsertFragmentJoiningRuns(long position, wxRichTextParagraphLayoutBox& fragment,
                                   FragmentText text = FragmentText::Copied);
    /// Appends copies of the paragraphs that meet the range to the fragment.
    virtual bool CopyFragment(const wxRichTextRange& range, wxRichTextParagraphLayoutBox& fragment);
    /// CopyFragment for a range about to be deleted: runs wholly within it give their text to
    /// the fragment instead of copying it, and keep none.
    bool TakeFragment(const wxRichTextRange& range, wxRichTextParagraphLayoutBox& fragment);
    /// Lays the sheet's definitions over the basic style and every paragraph.
    virtual bool ApplyStyleSheet(wxRichTextStyleSheet* styleSheet);
    /// Renumbers the whole tree from position 0.
    virtual void UpdateRanges();
    virtual wxString GetText() const;

    virtual bool SetDefaultStyle(const wxTextAttrEx& style);
    virtual const wxTextAttrEx& GetDefaultStyle() const { return m_defaultAttributes; }
    virtual void SetBasicStyle(const wxTextAttrEx& style)
    {
        m_attributes = style;
        NoteChange();
    }
    virtual void SetBasicStyle(const wxRichTextAttr& style)
    {
        m_attributes = style;
        NoteChange();
    }
    virtual const wxTextAttrEx& GetBasicStyle() const { return m_attributes; }

    /// Whether the last layout made every line, not only those down to its bottom
    /// (RichTextDrawingContext::layoutBottom): a layout that stopped short leaves the paragraphs
    /// below its bottom without lines, and the next layout lays the text out again from the top.
    bool IsLaidOutWhole() const { return m_laidOutBottom == INT_MAX; }
    /// The bottom down to which the last layout made the lines (INT_MAX: all of them).
    int GetLaidOutBottom() const { return m_laidOutBottom; }
    /// The last position that the lines made hold: the range's end when laid out whole, one
    /// before its start when no line is made.
    long GetLaidOutEnd() const;

    /// Marks text as needing layout; RT_RANGE_ALL marks everything.
    void Invalidate(const wxRichTextRange& invalidRange = RT_RANGE_ALL);
    /// The range needing layout, widened to whole paragraphs when asked.
    wxRichTextRange GetInvalidRange(bool wholeParagraphs = false) const;

    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    void SetRichTextCtrl(wxRichTextCtrl* ctrl) { m_ctrl = ctrl; }
    bool GetPartialParagraph() const { return m_partialPara; }
    void SetPartialParagraph(bool partialPara)
    {
        m_partialPara = partialPara;
        NoteChange();
    }

    /// Moves on at every change of what the content holds (text, pictures, paragraph and
    /// character styles, the basic style), whether or not undo records it, and never goes back:
    /// while it stands still the content is unchanged, so a copy of it taken then still holds.
    /// Layout, selection and the style of new text do not move it, nor does a change refused
    /// and taken back before anything could see it.
    unsigned long long GetRevision() const { return m_revision; }

    /// Takes the content, partial mark and default style of another box.
    void Copy(const wxRichTextParagraphLayoutBox& other);

protected:
    /// Gives `take` each child that meets the range, its part within the range, and whether a
    /// line ends after that part, in order.
    template <class Take> void ForPartsWithin(const wxRichTextRange& range, const Take& take) const;
    /// Appends one paragraph holding the picture, with the character part of the style of new
    /// text; returns its range.
    wxRichTextRange AddPicture(std::unique_ptr<wxRichTextImage> picture, wxTextAttrEx* paraStyle);
    /// Appends to the fragment the paragraphs that meet the range, each as `partOf` gives its
    /// part within the range, cut to the range.
    bool FragmentOf(const wxRichTextRange& range, wxRichTextParagraphLayoutBox& fragment,
                    const std::function<wxRichTextParagraph*(wxRichTextParagraph&)>& partOf);
    /// InsertFragment with each object of the fragment put in as `partOf` gives it.
    bool PutFragment(long position, wxRichTextParagraphLayoutBox& fragment,
                     const std::function<wxRichTextObject*(wxRichTextObject&)>& partOf);
    /// An object of a fragment as it gives its text away.
    static wxRichTextObject* GivenPart(wxRichTextObject& object);
    /// Records a change of the content (GetRevision).
    void NoteChange()
    {
        ++m_revision;
        ++m_contentRevision;
    }
    /// Moves GetRevision on without a change of the content (the buffer's modified mark).
    void NoteMark() { ++m_revision; }
    /// Moves on at every change of the content alone: what is worked out from the content
    /// (its positions, its cost) holds while it stands still.
    unsigned long long GetContentRevision() const { return m_contentRevision; }
    /// Renumbers the tree when the content changed since it was numbered last (UpdateRanges
    /// after tree changes that did not record themselves, NoteChange).
    void UpdateRangesIfChanged();
    /// Both revisions as they stand.
    struct Revisions
    {
        unsigned long long all = 0;
        unsigned long long content = 0;
    };
    Revisions GetRevisions() const { return {m_revision, m_contentRevision}; }
    /// Puts the revisions back where they stood, for a change that was taken back before any
    /// event could show it: the content is what it was then, numbered anew.
    void ReturnTo(const Revisions& revisions)
    {
        m_revision = revisions.all;
        m_contentRevision = revisions.content;
        m_numberedRevision = revisions.content;
    }
    /// The paragraph style and character style that new paragraphs take from the default style.
    void GetNewParagraphStyles(wxTextAttrEx& paraStyle, wxTextAttrEx& charStyle) const;
    const wxRichTextParagraph* GetParagraph(size_t index) const;
    wxRichTextParagraph* GetParagraph(size_t index)
    {
        return const_cast<wxRichTextParagraph*>(std::as_const(*this).GetParagraph(index));
    }
    /// What a layout found of the paragraphs after those it laid out, which stood still where
    /// the layout before had put them: the first and last of them, how many, and the widest.
    struct StandingRest
    {
        const wxRichTextObject* first = nullptr;
        const wxRichTextObject* last = nullptr;
        size_t count = 0;
        int widest = 0;
    };
    /// With the paragraphs from `from` on laid out and standing where the last layout put them,
    /// widens maxWidth to theirs and moves `available` past the last of them; false, changing
    /// nothing, when one of them has no lines yet. When they are the rest the layout before
    /// found (`previous`), they are not visited again.
    bool RestStandsStill(size_t from, const StandingRest& previous, double angle, wxRect& available,
                         int& maxWidth);
    /// Lays out the paragraph at `index` at `available` unless it starts below the context's
    /// bottom; false when it or the paragraphs after it wait (their lines cleared, so that
    /// none is left from before), the layout then stopping short.
    bool LayOutUnlessBelow(size_t index, wxDC& dc, const RichTextDrawingContext& context,
                           const wxRect& available, int style);

    wxRichTextCtrl* m_ctrl = nullptr;
    wxTextAttrEx m_defaultAttributes;
    wxRichTextRange m_invalidRange;
    bool m_partialPara = false;
    // The bottom of the last layout's lines: INT_MAX when it made them all.
    int m_laidOutBottom = INT_MAX;
    // The rest the last layout found standing (StandingRest); only the next layout uses it.
    StandingRest m_standingRest;
    unsigned long long m_revision = 0;
    unsigned long long m_contentRevision = 0;
    // The content revision whose positions the tree holds.
    unsigned long long m_numberedRevision = ~0ULL;
};

} // namespace vellomy
