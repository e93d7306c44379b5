#pragma once

#include "richtext/wxRichTextBuffer.h"

#include <wx/window.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class wxImage;

namespace vellomy
{

/// The editing window over one buffer: a borderless window with a caret, mouse and keyboard
/// selection, typing, paragraph breaks, deletion, navigation, undo and redo through the
/// buffer's command processor, cut, copy and paste, and the text and style operations that
/// text boxes use. Every operation works on a hidden window too (text boxes are edited while
/// hidden).
///
/// Positions follow the toolkit's text controls: a caret position names the character before
/// the caret (-1 before the first one); ranges handed in and out have their end after the last
/// character, and are passed to the buffer with the end reduced by one.
class wxRichTextCtrl : public wxWindow
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    /// A control not yet created as a window.
    wxRichTextCtrl();
    wxRichTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxString(),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0);
    ~wxRichTextCtrl() override;

    /// Creates the window: borderless, taking every key, with its caret and with the buffer's
    /// basic style that every stored text box carries.
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0);

    /// The text, to read. Every change of it goes through the control's operations, which
    /// undo can take back and the buffer's allowance (its ledger) holds.
    const wxRichTextBuffer& GetBuffer() const { return m_buffer; }
    wxCommandProcessor* GetCommandProcessor() const { return m_buffer.GetCommandProcessor(); }

    // Text
    wxString GetValue() const;
    /// Replaces the whole text; the undo history starts again and the text is not modified.
    void SetValue(const wxString& value);
    /// Puts text in place of the selection, or at the insertion point without one, as one
    /// undoable step (ReplaceSelection); line feeds start paragraphs. False when the step was
    /// refused: the text and the selection stay as they were.
    bool WriteText(const wxString& text);
    /// WriteText that takes a text of one line as it stands, leaving `text` empty: a paste of
    /// millions of characters is not copied once more.
    bool WriteTakenText(wxString& text);
    /// Whom a picture of the text tells once it has come off the window's thread; pictures hold
    /// it weakly, so that one that comes after the window went tells no one.
    std::weak_ptr<wxRichTextCtrl* const> PictureArrivals() const { return m_pictureArrivals; }
    /// Repaints this window and the one that draws its text while it is hidden, once for all the
    /// pictures that came meanwhile.
    void ShowArrivedPictures();
    /// Appends a paragraph holding the picture after the last one, as the program adds a
    /// picture of its own: held to the allowance like every edit, but no step of the history.
    /// False when it was not made.
    bool AddImage(const wxImage& image);
    /// Replaces the whole text and its styles by what the rich-text XML holds; the history
    /// starts again. False, keeping the style of new text, when it cannot be read or would
    /// hold more than the allowance.
    bool LoadXml(std::string_view bytes);
    /// Replaces the paragraphs first..end (not included) by copies of those of `with`, as
    /// LoadXml replaces all of them: the history starts again and the text is not modified.
    /// False, changing nothing, when the buffer refused it (wxRichTextBuffer::ReplaceParagraphs).
    bool ReplaceParagraphs(size_t first, size_t end, const wxRichTextParagraphLayoutBox& with);
    /// Moves the insertion point to the end, then writes the text there.
    void AppendText(const wxString& text);
    /// Empties the text and the undo history.
    void Clear();
    /// The text between two positions.
    wxString GetRange(long from, long to) const;
    /// The position after the last character.
    long GetLastPosition() const;
    bool IsModified() const { return m_buffer.IsModified(); }
    void MarkDirty() { m_buffer.Modify(true); }
    void DiscardEdits() { m_buffer.Modify(false); }

    // Insertion point and caret
    long GetInsertionPoint() const { return m_caretPosition + 1; }
    void SetInsertionPoint(long pos);
    void SetInsertionPointEnd();
    /// The caret stands after this position (-1: before the first character).
    long GetCaretPosition() const { return m_caretPosition; }
    /// Sets the caret position without moving the visible caret; showAtLineStart shows a caret
    /// at a line wrap at the start of the next line rather than at the end of its own.
    virtual void SetCaretPosition(long position, bool showAtLineStart = false);
    bool GetCaretAtLineStart() const { return m_caretAtLineStart; }
    /// Moves the caret, clearing the selection, and shows it there.
    void MoveCaret(long position, bool showAtLineStart = false);
    /// Moves the caret to the text under a window point, as a click there does, and takes the
    /// style there for the text typed next.
    void MoveCaretToPoint(const wxPoint& windowPoint);
    /// Puts the visible caret at the caret position.
    void PositionCaret();
    /// Where the caret for a caret position stands (buffer coordinates) and its height.
    bool GetCaretPositionForIndex(long position, wxRect& rect);
    /// The text position under a window point and where the point lies on it (RT_HITTEST_*).
    int HitTestPosition(const wxPoint& windowPoint, long& position);

    // Selection
    /// Selects from..to (to after the last character); (-1, -1) selects everything and
    /// from == to selects nothing. The caret goes to the end of the selection.
    void SetSelection(long from, long to);
    void GetSelection(long* from, long* to) const;
    /// The selection with its end after the last character; (-2, -2) when nothing is selected.
    wxRichTextRange GetSelectionRange() const;
    void SetSelectionRange(const wxRichTextRange& range);
    /// The selection as the buffer counts it (end inclusive).
    const wxRichTextRange& GetInternalSelectionRange() const { return m_selectionRange; }
    bool HasSelection() const { return m_selectionRange.GetStart() > -1; }
    void SelectNone();
    void SelectAll();
    wxString GetStringSelection() const;
    /// The selected text as UTF-8, built straight from the runs: what goes to other programs.
    std::string GetSelectionUtf8() const;
    /// Deletes the selected text as one undoable step; false when nothing is selected.
    bool DeleteSelection();
    bool CanDeleteSelection() const { return HasSelection(); }

    // Clipboard: plain text and the rich format, through the buffer.
    void Copy();
    /// Copies the selection, then deletes it.
    void Cut();
    /// Replaces the selection by what the clipboard offers, as one undoable step.
    void Paste();
    bool CanCopy() const { return HasSelection(); }
    bool CanCut() const { return HasSelection(); }
    bool CanPaste() const;

    // Undo
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    /// Groups the following changes into one undoable step.
    bool BeginBatchUndo(const wxString& name) { return m_buffer.BeginBatchUndo(name); }
    bool EndBatchUndo() { return m_buffer.EndBatchUndo(); }

    // Styles
    /// The attributes at a position (combined with the paragraph's and the basic style).
    bool GetStyle(long position, wxTextAttrEx& style);
    bool GetStyle(long position, wxRichTextAttr& style);
    /// The attributes at a position as the object holds them, uncombined.
    bool GetUncombinedStyle(long position, wxTextAttrEx& style);
    /// The attributes the whole range has in common.
    bool GetStyleForRange(const wxRichTextRange& range, wxTextAttrEx& style);
    bool GetStyleForRange(const wxRichTextRange& range, wxRichTextAttr& style);
    /// Applies a style to start..end with undo.
    bool SetStyle(long start, long end, const wxTextAttrEx& style);
    bool SetStyle(const wxRichTextRange& range, const wxTextAttrEx& style);
    /// Applies a style to a range with the buffer's style flags (RT_SETSTYLE_*), always as an
    /// undoable step held to the allowance.
    bool SetStyleEx(const wxRichTextRange& range, const wxRichTextAttr& style,
                    int flags = RT_SETSTYLE_WITH_UNDO);
    /// Gives the empty paragraph at a position the character style of the text typed into it
    /// (its own attributes and those of its empty run) as an undoable step; nothing when the
    /// paragraph holds text or already has the style.
    void FormatEmptyParagraph(long position, const wxTextAttrEx& style);
    /// The style of newly typed text.
    bool SetDefaultStyle(const wxTextAttrEx& style);
    const wxTextAttrEx& GetDefaultStyle() const { return m_buffer.GetDefaultStyle(); }
    /// Makes the style the one of text typed at the caret right now.
    bool SetAndShowDefaultStyle(const wxRichTextAttr& attr);
    /// Makes the style at the caret the style of newly typed text.
    bool SetDefaultStyleToCursorStyle();
    /// True while the caret has not moved since the default style was set for it.
    bool IsDefaultStyleShowing() const
    {
        return m_caretPositionForDefaultStyle != -2 &&
               m_caretPositionForDefaultStyle == m_caretPosition;
    }
    void SetBasicStyle(const wxTextAttrEx& style) { m_buffer.SetBasicStyle(style); }
    /// Where the buffer learns what its contents may hold (RichTextBuffer::SetLedger).
    void SetLedger(RichTextLedger* ledger) { m_buffer.SetLedger(ledger); }
    const wxTextAttrEx& GetBasicStyle() const { return m_buffer.GetBasicStyle(); }
    bool HasCharacterAttributes(const wxRichTextRange& range, const wxRichTextAttr& style) const;
    bool HasParagraphAttributes(const wxRichTextRange& range, const wxRichTextAttr& style) const;

    // The buffer's style stack, for text written next.
    bool BeginStyle(const wxTextAttrEx& style) { return m_buffer.BeginStyle(style); }
    bool EndStyle() { return m_buffer.EndStyle(); }
    bool EndAllStyles() { return m_buffer.EndAllStyles(); }
    bool BeginBold() { return m_buffer.BeginBold(); }
    bool BeginItalic() { return m_buffer.BeginItalic(); }
    bool BeginUnderline() { return m_buffer.BeginUnderline(); }
    bool BeginFont(const ::wxFont& font) { return m_buffer.BeginFont(font); }
    bool BeginFont(const RichTextFont& font) { return m_buffer.BeginFont(font); }
    void ClearStyleStack() { m_buffer.ClearStyleStack(); }
    bool BeginTextColour(const wxColour& colour) { return m_buffer.BeginTextColour(colour); }

    /// Toggles bold on the selection (bold unless all of it is); without a selection, for text
    /// typed at the caret.
    bool ApplyBoldToSelection();
    bool ApplyItalicToSelection();
    bool ApplyUnderlineToSelection();
    /// Aligns the selection's paragraphs, or the paragraph at the caret.
    bool ApplyAlignmentToSelection(wxTextAttrAlignment alignment);
    /// With a selection, whether all of it is bold; without, whether typed text would be.
    bool IsSelectionBold();
    bool IsSelectionItalics();
    bool IsSelectionUnderlined();
    bool IsSelectionAligned(wxTextAttrAlignment alignment);

    // Layout, painting and scrolling; a control that must never scroll overrides
    // SetupScrollbars to do nothing.
    /// Lays the buffer out again for the window (only the visible part when asked).
    virtual bool LayoutContent(bool onlyVisibleRect = false);
    /// Lays the buffer out at least down to the line that holds `position`, where it waits for
    /// layout or was laid out above it.
    void LayOutThrough(long position);
    /// Sets the scrolled height from the laid-out text (and the scroll bar when the window has
    /// wxVSCROLL); atTop scrolls back to the top.
    virtual void SetupScrollbars(bool atTop = false);
    /// Fills the window with its background colour.
    virtual void PaintBackground(wxDC& dc);
    /// Scrolls so that the caret for a position is visible; true when it scrolled.
    virtual bool ScrollIntoView(long position);
    /// The top-left buffer point shown in the window.
    virtual wxPoint GetFirstVisiblePoint() const;
    /// A buffer point in window coordinates.
    virtual wxPoint GetPhysicalPoint(const wxPoint& ptLogical) const;
    /// A window point in buffer coordinates.
    virtual wxPoint GetLogicalPoint(const wxPoint& ptPhysical) const;
    /// Shifts a context on this window by the scrolled amount.
    void PrepareDC(wxDC& dc) override;
    /// Sends the toolkit's text-updated event for this control.
    virtual void SendTextUpdatedEvent();

    // Event handlers; a derived control calls the ones it replaces in its own table.
    void OnChar(wxKeyEvent& event);
    void OnLeftClick(wxMouseEvent& event);
    void OnMoveMouse(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);

protected:
    /// Deletes the selection as part of a larger step; newPos receives the caret position
    /// where the deleted text began. False when nothing is selected.
    bool DeleteSelectedContent(long* newPos = nullptr);
    /// Deletes the selection and puts something in its place (`put` is given the caret
    /// position where the selection began) as one step: every edit that writes over the
    /// selection (typing, Enter, WriteText, Paste) comes here. False when the step is refused:
    /// the text and the selection stay as they were.
    bool ReplaceSelection(const wxString& stepName, const std::function<void(long position)>& put);
    /// Moves the caret for a navigation key; extends the selection with Shift.
    bool KeyboardNavigate(int keyCode, int flags);
    /// Where Ctrl with Left or Right puts the caret from `caret` (WordStepCaret), reading only
    /// the text around the caret that the step crosses.
    long WordStep(long caret, bool forward) const;
    /// Moves the selection's moving end from oldPos to newPos (with Shift), or clears it.
    bool ExtendSelection(long oldPos, long newPos, int flags);
    /// Lays the buffer out when it waits for layout, or was laid out only down to a bottom, so
    /// that every position can be measured.
    void EnsureLaidOut();
    /// Lays the buffer out at least down to the row `bottom`, where it waits for layout or was
    /// laid out above it; this control lays all of it out.
    virtual void LayOutDownTo(int bottom);
    /// Leaves all of the text to the next layout, which lays it out anew.
    void InvalidateLayout() { m_buffer.Invalidate(RT_RANGE_ALL); }
    /// A context in which text is measured as the window shows it (also while hidden).
    std::unique_ptr<wxDC> NewMeasuringDC();
    /// Lays the buffer out in the rectangle with the layout flags (RT_LAYOUT_*).
    void LayoutBuffer(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                      int flags);
    /// Draws the lines of the range with the selection, laid out in the rectangle.
    void DrawBuffer(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
                    const wxRect& rect);

private:
    // WriteText of `lines`, taken from `taken` when there is one (it is `lines`).
    bool WriteLines(const wxString& lines, wxString* taken);
    void Init();
    // Makes `top` (kept between 0 and the last scroll position) the first visible y and shows
    // the text from there; false when it already was.
    bool ScrollTo(int top);
    // The caret position a hit on a text position gives.
    long CaretForHit(int hit, long position, bool& atLineStart) const;
    // The caret position for a window point.
    long CaretAtPoint(const wxPoint& windowPoint, bool& atLineStart);
    // The caret position n lines up (negative) or down from the caret, at the caret's x.
    long PositionOnLine(long lineNumber, int x, bool& atLineStart);
    // The last caret position (before the final paragraph end).
    long GetLastCaretPosition() const { return m_buffer.GetRange().GetEnd() - 1; }
    // Keeps a deletion before the final paragraph end, which must stay.
    wxRichTextRange ClampToDeletable(const wxRichTextRange& range) const;
    // The caret position whose character gives the style of typed text: at a paragraph's
    // start the first character, else the one before the caret.
    long GetAdjustedCaretPosition(long caretPosition) const;
    // Applies a character attribute to the selection with undo, or to typed text.
    bool ApplyCharacterToggle(const wxRichTextAttr& attr);
    // After a key or click: typed text continues the style at the caret, which stays visible.
    void AfterCaretMove();

    // The selection range that stands for no selection: before every position.
    static wxRichTextRange NoSelection() { return wxRichTextRange(-2, -2); }

    wxRichTextBuffer m_buffer;
    long m_caretPosition = -1;
    bool m_caretAtLineStart = false;
    wxRichTextRange m_selectionRange = NoSelection();
    long m_selectionAnchor = -2;
    long m_caretPositionForDefaultStyle = -2;
    bool m_dragging = false;
    wxPoint m_scrollPosition;
    int m_virtualHeight = 0;
    std::shared_ptr<wxRichTextCtrl* const> m_pictureArrivals =
        std::make_shared<wxRichTextCtrl* const>(this);
    bool m_arrivedPicturesToShow = false;
};

} // namespace vellomy
