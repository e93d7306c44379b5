#pragma once

#include "richtext/wxRichTextObject.h"

namespace vellomy
{

/// A stretch of paragraph text with one style. A run of n characters covers n positions.
class wxRichTextPlainText : public wxRichTextObject
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextPlainText);

public:
    explicit wxRichTextPlainText(const wxString& text = wxString(),
                                 wxRichTextObject* parent = nullptr, wxTextAttrEx* style = nullptr);

    // Measuring and drawing of the run's text; drawing at the context's zoom and angle.
    bool Draw(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
              const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
              int style) override;
    bool GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent, wxDC& dc, int flags,
                      wxPoint position = wxPoint(0, 0), wxArrayInt* partialExtents = nullptr,
                      const RichTextDrawingContext& context = {}) const override;
    /// Appends the widths that GetRangeSize records for the whole run to `extents`, for at least
    /// its first `wanted` characters (all when it has fewer), measuring no further than those
    /// ask; answers how many it appended. `size` and `descent` are those of what it measured. The
    /// run holds no tab.
    size_t AppendStartExtents(size_t wanted, wxDC& dc, const RichTextDrawingContext& context,
                              wxArrayInt& extents, wxSize& size, int& descent) const;
    /// Appends the widths that GetRangeSize records for the whole run, from character `from` on
    /// (where one of its pieces starts), each from there plus the last width in `extents`, for at
    /// least `wanted` characters (the rest when it has fewer), measuring no further than those
    /// ask; answers how many it appended, 0 where the run is not measured piece by piece.
    /// `size` and `descent` are those AppendStartExtents gives, `size` as wide as what it
    /// measured.
    /// What measuring a run on from within keeps from one call to the next, so that each call
    /// writes into memory the last one used: the part of the text measured and its widths.
    struct MeasuringRoom
    {
        wxString rest;
        wxArrayInt widths;
    };
    size_t AppendExtentsFrom(size_t from, size_t wanted, wxDC& dc,
                             const RichTextDrawingContext& context, wxArrayInt& extents,
                             wxSize& size, int& descent, MeasuringRoom& room) const;
    /// Measures the whole run into its cached size while the cached width is -1.
    bool Layout(wxDC& dc, const RichTextDrawingContext& context, const wxRect& rect,
                int style) override;

    wxRichTextObject* DoSplit(long pos) override;
    void CalculateRange(long start, long& end) override;
    bool DeleteRange(const wxRichTextRange& range) override;
    bool IsEmpty() const override { return m_text.empty(); }
    wxString GetTextForRange(const wxRichTextRange& range) const override;
    void AppendUtf8ForRange(const wxRichTextRange& range, std::string& bytes) const override;
    bool CanMerge(wxRichTextObject* object) const override;
    bool Merge(wxRichTextObject* object) override;
    void Dump(wxTextOutputStream& stream) override;
    wxRichTextObject* Clone() const override;

    const wxString& GetText() const { return m_text; }
    void SetText(const wxString& text)
    {
        m_text = text;
        m_symbols = Unknown;
    }
    /// Takes `text` as the run's text without copying it; `text` is left with the old text.
    void TakeText(wxString& text)
    {
        m_text.swap(text);
        m_symbols = Unknown;
    }
    /// Puts the text of `piece` in at `at` (counted from the run's start), in place: the tail
    /// moves, and no new text is built.
    void InsertText(size_t at, const wxRichTextPlainText& piece);
    /// How many of the run's characters are stored as symbols (wxRichTextXMLHandler::
    /// SymbolCount): counted once, then kept through splits, deletions and merges.
    size_t GetSymbolCount() const;
    /// The buffer position of the first line-break character from pos, or -1.
    long GetFirstLineBreakPosition(long pos) const;

    /// Draws a part of the run that starts lineOffset pixels from its line's start (where tab
    /// stops count from); Draw draws a part as the start of its line.
    bool DrawPart(wxDC& dc, const RichTextDrawingContext& context, const wxRichTextRange& range,
                  const wxRichTextRange& selectionRange, const wxRect& rect, int descent,
                  int lineOffset);

    /// Draws one piece of the run's text with its top-left at (x, y) and moves x past it:
    /// pieces before tabs upright, jumping to the tab stops, which count from the context's
    /// x tabOrigin (the line's start); the last piece turned by the context's angle. Zoomed out,
    /// it is all drawn through a device context scaled by the context's zoom, every word at its
    /// unzoomed place.
    /// rect gives the line's top and height for the selection highlight. str keeps the text
    /// after its last tab.
    bool DrawTabbedString(wxDC& dc, const RichTextDrawingContext& context, const wxTextAttrEx& attr,
                          const wxRect& rect, wxString& str, wxCoord& x, wxCoord& y, bool selected,
                          int tabOrigin);

    /// The paragraph's combined style with the run's own laid over it (the run's own style
    /// outside a paragraph): the style it is measured and drawn with.
    wxTextAttrEx GetCombinedAttributes() const;

    void Copy(const wxRichTextPlainText& other);
    /// A new run with the style of this one that holds only its characters within `range`, at
    /// their positions.
    wxRichTextPlainText* CopyWithin(const wxRichTextRange& range) const;
    /// CopyWithin for text about to be deleted: a run wholly within `range` gives its text to
    /// the new run and keeps none, where a copy of millions of characters would be built.
    wxRichTextPlainText* TakeWithin(const wxRichTextRange& range);

private:
    // Tab stops of the style (or the default ones) in pixels.
    wxArrayInt TabStopsInPixels(wxDC& dc, const wxTextAttrEx& attr) const;

    // Symbols in the part of the text from `from` for `length` characters.
    size_t SymbolsIn(size_t from, size_t length) const;

    wxString m_text;
    // The symbols the text holds, or Unknown until they are counted: an edit of a long run
    // counts only what it cuts off, so that each edit does not count the whole run again.
    static constexpr size_t Unknown = static_cast<size_t>(-1);
    mutable size_t m_symbols = Unknown;
};

} // namespace vellomy
