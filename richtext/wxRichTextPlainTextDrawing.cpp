// Measuring and drawing of text runs. Runs are measured unzoomed and unturned; drawing turns
// the text by the drawing context's angle and scales it for its zoom.
#include "richtext/wxRichTextPlainText.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/RichTextPlacedText.h"
#include "richtext/RichTextTextMeasure.h"
#include "richtext/wxRichTextParagraph.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vellomy
{

namespace
{

// Beyond the last tab stop a tab advances this far (tenths of a millimetre).
constexpr int TabPastLastStop = 50;

bool HasScript(const wxTextAttrEx& attr, int effect)
{
    return attr.HasTextEffects() && (attr.GetTextEffects() & effect) != 0;
}

int TextWidth(wxDC& dc, const wxString& text)
{
    if (text.empty())
        return 0;
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent(text, &w, &h);
    return w;
}

// Measures in a font through the memo of measured texts, or in the context's current font
// when the font is not valid; the fonts it selects are held back by `deferred` when it defers
// the context's fonts.
class TextMeasurer
{
public:
    TextMeasurer(wxDC& dc, const RichTextFont& font, DeferredFontSelection* deferred = nullptr)
        : m_dc(dc), m_font(font), m_deferred(deferred)
    {
        if (m_font.IsOk())
            RichTextFontCache::Select(m_dc, m_font, m_deferred);
    }

    RichTextTextMeasure::Extent Extent(const wxString& text) const
    {
        if (m_font.IsOk())
            return RichTextTextMeasure::TextExtent(m_dc, m_font, text, m_deferred);
        RichTextFontCache::Settle(m_dc, m_deferred);
        RichTextTextMeasure::Extent extent;
        m_dc.GetTextExtent(text, &extent.width, &extent.height, &extent.descent);
        return extent;
    }

    int CharHeight() const
    {
        if (m_font.IsOk())
            return RichTextTextMeasure::CharHeight(m_dc, m_font, m_deferred);
        RichTextFontCache::Settle(m_dc, m_deferred);
        return m_dc.GetCharHeight();
    }

    // The remembered widths, or those measured into `measured` without a valid font.
    const wxArrayInt& PartialExtents(const wxString& text, wxArrayInt& measured) const
    {
        if (m_font.IsOk())
            return RichTextTextMeasure::PartialExtents(m_dc, m_font, text, m_deferred);
        RichTextFontCache::Settle(m_dc, m_deferred);
        m_dc.GetPartialTextExtents(text, measured);
        return measured;
    }

    // The widths of a text `length` long measured as far as its first `wanted` characters ask,
    // from `start`, its start (RichTextTextMeasure::StartExtents); all of it without a valid
    // font.
    void StartExtents(const wxString& start, size_t length, size_t wanted, wxArrayInt& widths) const
    {
        if (m_font.IsOk())
            RichTextTextMeasure::StartExtents(m_dc, m_font, start, length, wanted, widths,
                                              m_deferred);
        else
            widths = PartialExtents(start, widths);
    }

    // Cumulative extents of a fragment appended to those recorded before it.
    void AppendPartialExtents(const wxString& fragment, wxArrayInt& local) const
    {
        if (fragment.empty())
            return;
        if (m_font.IsOk())
        {
            RichTextTextMeasure::AppendExtents(m_dc, m_font, fragment, local, m_deferred);
            return;
        }
        wxArrayInt measured;
        const wxArrayInt& widths = PartialExtents(fragment, measured);
        const int last = local.IsEmpty() ? 0 : local.Last();
        const size_t before = local.GetCount();
        local.SetCount(before + widths.GetCount());
        for (size_t i = 0; i < widths.GetCount(); ++i)
            local[before + i] = widths[i] + last;
    }

private:
    wxDC& m_dc;
    RichTextFont m_font;
    DeferredFontSelection* m_deferred;
};

// Text of the run as drawn and measured: line breaks as blanks, capitals applied.
wxString PreparedText(wxString text, const wxTextAttrEx& attr)
{
    text.Replace(wxString(wxUniChar(wxRichTextLineBreakChar)), wxT(" "));
    if (HasScript(attr, RT_EFFECT_CAPITALS))
        text.MakeUpper();
    return text;
}

// The run's text over `length` characters from `from` as drawn and measured: the text itself when
// that is all of it, unchanged (a long run is measured without a copy), else PreparedText of the
// part, kept in `prepared`.
const wxString& PreparedRange(const wxString& text, size_t from, size_t length,
                              const wxTextAttrEx& attr, wxString& prepared)
{
    if (from == 0 && length >= text.length() && !HasScript(attr, RT_EFFECT_CAPITALS) &&
        text.find(wxUniChar(wxRichTextLineBreakChar)) == wxString::npos)
        return text;
    prepared = PreparedText(text.Mid(from, length), attr);
    return prepared;
}

// The font a run's text is measured and drawn in: smaller for superscript and subscript; not
// valid when the style has none (the context's current font serves then).
RichTextFont MeasuredFont(const wxTextAttrEx& attr)
{
    RichTextFont font = attr.GetFont();
    if (font.IsOk() && HasScript(attr, RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT))
        font.SetPointSize(ScriptPointSize(font.GetPointSize()));
    return font;
}

// Draws upright text at (x, y). Through the context's graphics context when it has one and
// the text has no background of its own: the context would measure the text again only to
// keep track of where it drew, which costs as much again as drawing it.
void DrawUprightText(wxDC& dc, const wxString& text, int x, int y)
{
    wxGraphicsContext* graphics = dc.GetGraphicsContext();
    if (graphics && dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
        graphics->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

// Draws text with its top-left at (x, y), turned by `angle`.
void DrawTurnedText(wxDC& dc, const wxString& text, int x, int y, double angle)
{
    if (angle != 0.0)
        dc.DrawRotatedText(text, x, y, angle);
    else
        DrawUprightText(dc, text, x, y);
}

// Draws text with its top-left at (x, y), turned by `angle`. With a scale other than 1 the
// context is scaled and each character drawn where it stands unscaled (turned text, in pieces
// from where they stand): fonts do not shrink in proportion, and text drawn whole would run into
// the blanks after its words.
void DrawPiece(wxDC& dc, const TextMeasurer& measurer, const wxString& text, int x, int y,
               double angle, double scale)
{
    if (scale == 1.0)
    {
        DrawTurnedText(dc, text, x, y, angle);
        return;
    }
    wxArrayInt measured;
    const wxArrayInt layout = measurer.PartialExtents(text, measured);
    const double theta = TextAngleRadians(angle);
    ScaledContext scaled(dc, scale);
    // Upright, each character is placed where layout put it, the text drawn once.
    if (angle == 0.0 && DrawPlacedText(dc, text, x, y, layout))
        return;
    wxArrayInt measuredScaled;
    const wxArrayInt& drawn = measurer.PartialExtents(text, measuredScaled);
    // Within half a pixel of the screen every character stands where layout put it.
    const std::vector<size_t> starts = DriftLimitedPieces(text, layout, drawn, 0.5 / scale);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const size_t from = starts[i];
        const size_t to = i + 1 < starts.size() ? starts[i + 1] : text.length();
        const int offset = from == 0 || from > layout.GetCount() ? 0 : layout[from - 1];
        DrawTurnedText(dc, text.Mid(from, to - from), x + RoundHalfUp(std::cos(theta) * offset),
                       y - RoundHalfUp(std::sin(theta) * offset), angle);
    }
}

// A line through the middle of a piece, for the strike-through effect.
void StrikeThrough(wxDC& dc, const wxTextAttrEx& attr, wxCoord x, wxCoord y, wxCoord w, wxCoord h)
{
    if (!HasScript(attr, RT_EFFECT_STRIKETHROUGH) || !attr.GetTextColour().IsOk())
        return;
    const wxPen saved = dc.GetPen();
    SetPenIfDifferent(dc, wxPen(attr.GetTextColour(), 1, wxPENSTYLE_SOLID));
    const auto ly = static_cast<wxCoord>(static_cast<float>(y + h / 2) + 0.5f);
    dc.DrawLine(x, ly, x + w, ly);
    if (saved.IsOk())
        SetPenIfDifferent(dc, saved);
}

// How far a piece drawn alone ends from where it stands in the whole text (kerning with the
// character after it).
int KerningCorrection(wxDC& dc, const wxString& text, size_t start, size_t length)
{
    const int alone = TextWidth(dc, text.Mid(start, length));
    const int longer = TextWidth(dc, text.Mid(start, length + 1));
    const int next = TextWidth(dc, text.Mid(start + length, 1));
    return alone + next - longer;
}

} // namespace

wxTextAttrEx wxRichTextPlainText::GetCombinedAttributes() const
{
    if (const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(GetParent()))
        return paragraph->GetCombinedAttributes(GetAttributes());
    return GetAttributes();
}

wxArrayInt wxRichTextPlainText::TabStopsInPixels(wxDC& dc, const wxTextAttrEx& attr) const
{
    const wxArrayInt& tenths =
        attr.GetTabs().IsEmpty() ? wxRichTextParagraph::GetDefaultTabs() : attr.GetTabs();
    wxArrayInt stops;
    for (size_t i = 0; i < tenths.GetCount(); ++i)
        stops.Add(ConvertTenthsMMToPixels(dc, tenths[i]));
    return stops;
}

bool wxRichTextPlainText::GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent,
                                       wxDC& dc, int, wxPoint position, wxArrayInt* partialExtents,
                                       const RichTextDrawingContext& context) const
{
    if (!range.IsWithin(GetRange()))
        return false;

    const wxTextAttrEx attr = GetCombinedAttributes();
    const RichTextFont& font = attr.GetFont();
    const RichTextFont measured = MeasuredFont(attr);
    const TextMeasurer measurer(dc, measured, context.deferredFonts);

    wxString prepared;
    const wxString& chunk =
        PreparedRange(m_text, static_cast<size_t>(range.GetStart() - GetRange().GetStart()),
                      static_cast<size_t>(range.GetLength()), attr, prepared);

    const bool recording = partialExtents != nullptr;
    // Recorded straight into the caller's extents, after those before the run: a long run's
    // extents are written once.
    const size_t before = recording ? partialExtents->GetCount() : 0;
    const int last = before == 0 ? 0 : partialExtents->Last();
    // The width from the run's start to the end of what is recorded so far.
    const auto recorded = [&]
    { return partialExtents->GetCount() == before ? 0 : partialExtents->Last() - last; };
    int width = 0;
    bool descentMeasured = false;
    // Without recording, pieces are measured whole; the last one measured gives the descent
    // (that of an "X" when nothing was).
    auto measure = [&](const wxString& piece)
    {
        const RichTextTextMeasure::Extent extent = measurer.Extent(piece);
        descent = extent.descent;
        descentMeasured = true;
        return extent.width;
    };

    // Where the text after the last tab starts: the text is walked, never cut down, so that a
    // paragraph of many tabs costs its length.
    size_t from = 0;
    if (chunk.find(wxT('\t')) != wxString::npos)
    {
        const wxArrayInt stops = TabStopsInPixels(dc, attr);
        const int pastLast = ConvertTenthsMMToPixels(dc, TabPastLastStop);
        size_t tabPos;
        while ((tabPos = chunk.find(wxT('\t'), from)) != wxString::npos)
        {
            const wxString fragment = chunk.substr(from, tabPos - from);
            from = tabPos + 1;
            int absolute;
            if (recording)
            {
                measurer.AppendPartialExtents(fragment, *partialExtents);
                absolute = position.x + recorded();
            }
            else
            {
                width += measure(fragment);
                absolute = width + position.x;
            }
            width = NextTabStop(stops, absolute, pastLast) - position.x;
            if (recording)
                partialExtents->Add(width + last);
        }
    }

    if (from < chunk.length())
    {
        // The whole text without a tab, not a copy of it.
        const wxString after = from == 0 ? wxString() : chunk.substr(from);
        const wxString& rest = from == 0 ? chunk : after;
        if (recording)
            measurer.AppendPartialExtents(rest, *partialExtents);
        else
            width += measure(rest);
    }

    const int charHeight = measurer.CharHeight();
    size = wxSize(recording ? recorded() : width, charHeight);

    if (!descentMeasured)
        measure(wxT("X"));

    if (measured != font)
        RichTextFontCache::Select(dc, font, context.deferredFonts);
    return true;
}

size_t wxRichTextPlainText::AppendStartExtents(size_t wanted, wxDC& dc,
                                               const RichTextDrawingContext& context,
                                               wxArrayInt& extents, wxSize& size,
                                               int& descent) const
{
    const size_t length = m_text.length();
    const wxTextAttrEx attr = GetCombinedAttributes();
    const RichTextFont measured = MeasuredFont(attr);
    // Measured whole where the rest is short, or where the context's own font measures.
    if (wanted + RichTextTextMeasure::MaxPiece >= length || !measured.IsOk())
    {
        const size_t before = extents.GetCount();
        GetRangeSize(GetRange(), size, descent, dc, RT_MEASURE_UNFORMATTED, wxPoint(0, 0), &extents,
                     context);
        return extents.GetCount() - before;
    }
    const TextMeasurer measurer(dc, measured, context.deferredFonts);
    // The start as GetRangeSize prepares the whole text: prepared character by character.
    const wxString start = PreparedText(m_text.Left(wanted + RichTextTextMeasure::MaxPiece), attr);
    wxArrayInt widths;
    measurer.StartExtents(start, length, wanted, widths);
    const int last = extents.IsEmpty() ? 0 : extents.Last();
    const size_t before = extents.GetCount();
    extents.SetCount(before + widths.GetCount());
    for (size_t i = 0; i < widths.GetCount(); ++i)
        extents[before + i] = widths[i] + last;
    size = wxSize(widths.IsEmpty() ? 0 : widths.Last(), measurer.CharHeight());
    descent = measurer.Extent(wxT("X")).descent;
    if (measured != attr.GetFont())
        RichTextFontCache::Select(dc, attr.GetFont(), context.deferredFonts);
    return widths.GetCount();
}

size_t wxRichTextPlainText::AppendExtentsFrom(size_t from, size_t wanted, wxDC& dc,
                                              const RichTextDrawingContext& context,
                                              wxArrayInt& extents, wxSize& size, int& descent,
                                              MeasuringRoom& room) const
{
    const size_t length = m_text.length();
    const wxTextAttrEx attr = GetCombinedAttributes();
    const RichTextFont measured = MeasuredFont(attr);
    if (!measured.IsOk() || from >= length)
        return 0;
    const TextMeasurer measurer(dc, measured, context.deferredFonts);
    wxString& rest = room.rest;
    rest.assign(m_text, from, std::min(wanted + RichTextTextMeasure::MaxPiece, length - from));
    if (rest.find(wxUniChar(wxRichTextLineBreakChar)) != wxString::npos ||
        HasScript(attr, RT_EFFECT_CAPITALS))
        rest = PreparedText(rest, attr);
    wxArrayInt& widths = room.widths;
    const bool measuredRest = RichTextTextMeasure::RestExtents(
        dc, measured, rest, length, length - from, wanted, widths, context.deferredFonts);
    size = wxSize(widths.IsEmpty() ? 0 : widths.Last(), measurer.CharHeight());
    descent = measurer.Extent(wxT("X")).descent;
    if (measured != attr.GetFont())
        RichTextFontCache::Select(dc, attr.GetFont(), context.deferredFonts);
    if (!measuredRest)
        return 0;
    const int last = extents.IsEmpty() ? 0 : extents.Last();
    const size_t before = extents.GetCount();
    extents.Add(0, widths.GetCount());
    for (size_t i = 0; i < widths.GetCount(); ++i)
        extents[before + i] = widths[i] + last;
    return widths.GetCount();
}

bool wxRichTextPlainText::Draw(wxDC& dc, const RichTextDrawingContext& context,
                               const wxRichTextRange& range, const wxRichTextRange& selectionRange,
                               const wxRect& rect, int descent, int)
{
    return DrawPart(dc, context, range, selectionRange, rect, descent, 0);
}

bool wxRichTextPlainText::DrawPart(wxDC& dc, const RichTextDrawingContext& context,
                                   const wxRichTextRange& range,
                                   const wxRichTextRange& selectionRange, const wxRect& rect,
                                   int descent, int lineOffset)
{
    const wxTextAttrEx attr = GetCombinedAttributes();
    // Only the part drawn and the character after it (for kerning) are prepared: a line of a
    // long run costs what it shows.
    const long offset = range.GetStart();
    const wxString prepared =
        PreparedText(m_text.Mid(static_cast<size_t>(offset - GetRange().GetStart()),
                                static_cast<size_t>(range.GetLength()) + 1),
                     attr);
    wxString chunk = prepared.Left(static_cast<size_t>(range.GetLength()));

    // The font of superscript and subscript text goes into the context as it is drawn.
    const RichTextFont& font = attr.GetFont();
    const int charHeight = TextMeasurer(dc, font).CharHeight();

    wxCoord x = rect.x;
    wxCoord y = 0;
    if (!font.IsOk() || !HasScript(attr, RT_EFFECT_SUPERSCRIPT | RT_EFFECT_SUBSCRIPT))
    {
        // Text stands on the line's baseline: it drops from the line's top down the turned
        // text, so that runs of every size share one baseline at every angle.
        const int drop = rect.height - charHeight - (descent - GetDescent());
        const wxPoint origin = rect.GetPosition() + TurnedOffset(0, drop, context.angle);
        x = origin.x;
        y = origin.y;
    }
    else if (HasScript(attr, RT_EFFECT_SUPERSCRIPT))
    {
        y = rect.y;
    }
    else
    {
        // Subscript text is lowered along the turned text's downward direction.
        const int scriptHeight = TruncateTowardZero(charHeight / 1.5);
        const int lowering = rect.height - scriptHeight + (descent - GetDescent());
        const wxPoint origin = SubscriptOrigin(rect, lowering, context.angle);
        x = origin.x;
        y = origin.y;
    }

    // Tab stops count from the line's start.
    const int tabOrigin = x - lineOffset;
    const long selStart = selectionRange.GetStart();
    const long selEnd = selectionRange.GetEnd();
    const long start = range.GetStart();
    const long end = range.GetEnd();
    if (selStart <= start && selEnd >= end)
    {
        DrawTabbedString(dc, context, attr, rect, chunk, x, y, true, tabOrigin);
    }
    else if (selEnd < start || selStart > end)
    {
        DrawTabbedString(dc, context, attr, rect, chunk, x, y, false, tabOrigin);
    }
    else
    {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const bool hasTab = chunk.Find(wxT('\t')) != wxNOT_FOUND;
        if (selStart > start && selStart <= end)
        {
            const auto first = static_cast<size_t>(start - offset);
            const auto length = static_cast<size_t>(selStart - start);
            wxString head = prepared.Mid(first, length);
            DrawTabbedString(dc, context, attr, rect, head, x, y, false, tabOrigin);
            if (!hasTab)
                x -= KerningCorrection(dc, prepared, first, length);
        }
        if (selEnd >= start)
        {
            const long from = std::max(selStart, start);
            const long to = std::min(selEnd, end);
            const auto first = static_cast<size_t>(from - offset);
            const auto length = static_cast<size_t>(to - from + 1);
            wxString middle = prepared.Mid(first, length);
            DrawTabbedString(dc, context, attr, rect, middle, x, y, true, tabOrigin);
            if (!hasTab)
                x -= KerningCorrection(dc, prepared, first, length);
        }
        if (selEnd < end)
        {
            const long from = std::min(selEnd + 1, end);
            wxString tail = prepared.Mid(static_cast<size_t>(from - offset),
                                         static_cast<size_t>(end - from + 1));
            DrawTabbedString(dc, context, attr, rect, tail, x, y, false, tabOrigin);
        }
    }
    return true;
}

bool wxRichTextPlainText::DrawTabbedString(wxDC& dc, const RichTextDrawingContext& context,
                                           const wxTextAttrEx& attr, const wxRect& rect,
                                           wxString& str, wxCoord& x, wxCoord& y, bool selected,
                                           int tabOrigin)
{
    const bool hasTabs = str.Find(wxT('\t')) != wxNOT_FOUND;
    wxArrayInt stops;
    if (hasTabs)
        stops = TabStopsInPixels(dc, attr);

    if (selected)
    {
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        SetBrushIfDifferent(dc, wxBrush(highlight, wxBRUSHSTYLE_SOLID));
        SetPenIfDifferent(dc, wxPen(highlight, 1, wxPENSTYLE_SOLID));
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    }
    else
    {
        if (attr.GetTextColour().IsOk())
            dc.SetTextForeground(attr.GetTextColour());
        if (attr.HasFlag(RT_ATTR_BACKGROUND_COLOUR) && attr.GetBackgroundColour().IsOk())
        {
            dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
            dc.SetTextBackground(attr.GetBackgroundColour());
        }
        else
        {
            dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        }
    }

    const TextMeasurer measurer(dc, MeasuredFont(attr));
    // Zoomed out, everything is drawn through a context scaled by the zoom at the places that
    // layout measured unzoomed, so that the text looks like the printed page made smaller.
    const double zoomScale = TextDrawingScale(context.zoom);
    if (hasTabs)
    {
        const int pastLast = ConvertTenthsMMToPixels(dc, TabPastLastStop);
        int tabPos;
        while ((tabPos = str.Find(wxT('\t'))) != wxNOT_FOUND)
        {
            const wxString piece = str.Left(static_cast<size_t>(tabPos));
            str = str.Mid(static_cast<size_t>(tabPos) + 1);
            wxCoord w = 0;
            wxCoord h = 0;
            if (!piece.empty())
            {
                const RichTextTextMeasure::Extent extent = measurer.Extent(piece);
                w = extent.width;
                h = extent.height;
            }
            else
            {
                h = measurer.CharHeight();
            }
            // Stops count from the start of the line, as layout measured them.
            const int stop = tabOrigin + NextTabStop(stops, x - tabOrigin + w, pastLast);
            if (selected)
            {
                w = stop - x;
                ScaledContext scaled(dc, zoomScale);
                dc.DrawRectangle(x, rect.y, w, rect.height);
            }
            if (!piece.empty())
                DrawPiece(dc, measurer, piece, x, y, 0.0, zoomScale);
            {
                ScaledContext scaled(dc, zoomScale);
                StrikeThrough(dc, attr, x, y, w, h);
            }
            x = stop;
        }
    }

    if (str.empty())
        return true;
    if (zoomScale != 1.0)
    {
        const RichTextTextMeasure::Extent extent = measurer.Extent(str);
        if (selected)
        {
            ScaledContext scaled(dc, zoomScale);
            dc.DrawRectangle(x, rect.y, extent.width, rect.height);
        }
        DrawPiece(dc, measurer, str, x, y, context.angle, zoomScale);
        ScaledContext scaled(dc, zoomScale);
        StrikeThrough(dc, attr, x, y, extent.width, extent.height);
        x += extent.width;
        return true;
    }

    // A printer's text is drawn a little smaller, as the screen's is measured.
    const double factor = PrinterTextScale(ScreenPPI().x, DevicePPI(dc).x);
    ScaledContext scaled(dc, factor);
    wxCoord w = 0;
    wxCoord h = 0;
    if (factor == 1.0)
    {
        const RichTextTextMeasure::Extent extent = measurer.Extent(str);
        w = extent.width;
        h = extent.height;
    }
    else
    {
        dc.GetTextExtent(str, &w, &h);
    }
    if (selected)
        dc.DrawRectangle(x, rect.y, w, rect.height);
    DrawPiece(dc, measurer, str, x, y, context.angle, 1.0);
    StrikeThrough(dc, attr, x, y, w, h);
    x += w;
    return true;
}

} // namespace vellomy
