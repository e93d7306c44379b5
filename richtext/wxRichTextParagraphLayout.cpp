// Where a paragraph's line wraps, placing its lines by alignment and the context's angle, and
// drawing the paragraph along the turned baseline (its lines are made in
// wxRichTextParagraphLines.cpp). Wrapping and placement work unturned; only the placing of lines
// and the advance from run to run follow the angle.
#include "richtext/wxRichTextParagraph.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextRenderer.h"

#include <wx/dc.h>

#include <algorithm>
#include <cwchar>

namespace vellomy
{

int wxRichTextGetRangeWidth(const wxRichTextParagraph& paragraph, const wxRichTextRange& range,
                            const wxArrayInt& partialExtents)
{
    return RangeWidthFromExtents(partialExtents, paragraph.GetRange().GetStart(), range.GetStart(),
                                 range.GetEnd());
}

bool wxRichTextParagraph::FindWrapPosition(const wxRichTextRange& range, wxDC& dc,
                                           int availableSpace, long& wrapPosition,
                                           const wxArrayInt* partialExtents, bool measuredAhead,
                                           long extentsFrom)
{
    if (range.GetLength() <= 0)
        return false;

    const long paraStart = measuredAhead && extentsFrom >= 0 ? extentsFrom : GetRange().GetStart();
    long candidate = range.GetEnd();
    const long reach = measuredAhead ? range.GetEnd() : GetRange().GetEnd();
    if (partialExtents && static_cast<long>(partialExtents->GetCount()) >= reach - paraStart)
    {
        candidate = FitFromExtents(*partialExtents, paraStart, range.GetStart(), range.GetEnd(),
                                   availableSpace);
    }
    else
    {
        // Without extents: a binary search over measured prefixes.
        auto widthTo = [&](long end)
        {
            wxSize size;
            int descent = 0;
            GetRangeSize(wxRichTextRange(range.GetStart(), end), size, descent, dc,
                         RT_MEASURE_UNFORMATTED, wxPoint(0, 0));
            return size.x;
        };
        long low = range.GetStart();
        long high = range.GetEnd();
        while (true)
        {
            if (low == high)
            {
                if (widthTo(low) > availableSpace)
                    candidate = low - 1;
                break;
            }
            if (high - low == 1)
            {
                if (widthTo(low) > availableSpace)
                    candidate = low - 1;
                else if (widthTo(high) > availableSpace)
                    candidate = high - 1;
                break;
            }
            const long mid = low + (high - low) / 2;
            if (widthTo(mid) > availableSpace)
                high = mid;
            else
                low = mid;
        }
    }

    // The walk back for a word boundary starts at the child holding the candidate.
    const wxRichTextRange searched(range.GetStart(), candidate);
    const size_t holder = ChildIndexAt(candidate);
    if (WrapWithinRun(searched, holder, wrapPosition))
        return true;
    const wxString text = ContiguousTextBefore(searched, holder);
    wrapPosition = WrapAtWordBoundary(text, range.GetStart(), candidate);
    return true;
}

bool wxRichTextParagraph::WrapWithinRun(const wxRichTextRange& searched, size_t holder,
                                        long& wrapPosition) const
{
    const auto* run = holder < m_children.size()
                          ? dynamic_cast<const wxRichTextPlainText*>(m_children[holder])
                          : nullptr;
    if (!run || searched.GetLength() <= 0 || run->GetRange().GetStart() > searched.GetStart() ||
        run->GetRange().GetEnd() < searched.GetEnd())
        return false;
    // As WrapAtWordBoundary finds it in a copy of the line's text: the first line break, else
    // after the last blank or tab, else the candidate; read where the run keeps its text, as
    // each line of a long paragraph asks it.
    const wchar_t* const text =
        run->GetText().wc_str() + (searched.GetStart() - run->GetRange().GetStart());
    const auto length = static_cast<size_t>(searched.GetLength());
    const wchar_t* const lineBreak =
        std::wmemchr(text, static_cast<wchar_t>(wxRichTextLineBreakChar), length);
    if (lineBreak)
    {
        wrapPosition = searched.GetStart() + (lineBreak - text);
        return true;
    }
    wrapPosition = searched.GetEnd();
    for (size_t i = length; i-- > 0;)
        if (text[i] == L' ' || text[i] == L'\t')
        {
            wrapPosition = searched.GetStart() + static_cast<long>(i);
            break;
        }
    return true;
}

void wxRichTextParagraph::ApplyParagraphStyle(const wxTextAttrEx& attr, const wxRect& rect,
                                              const RichTextDrawingContext& context)
{
    if (!attr.HasAlignment())
        return;
    const int alignment = GetAttributes().GetAlignment();
    for (const auto& line : m_cachedLines)
    {
        const wxPoint pos = line->GetPosition();
        line->SetPosition(TurnedLinePosition(pos.x, pos.y, line->GetSize().x, rect.width, alignment,
                                             context.angle));
    }
}

void wxRichTextParagraph::DrawBullet(wxDC& dc, const wxTextAttrEx& attr)
{
    const int spaceBefore = ConvertTenthsMMToPixels(dc, attr.GetParagraphSpacingBefore());
    const int leftIndent = ConvertTenthsMMToPixels(dc, static_cast<int>(attr.GetLeftIndent()));

    wxTextAttrEx bulletAttr = GetCombinedAttributes();
    if (!m_children.empty())
    {
        const wxTextAttrEx& first = m_children.front()->GetAttributes();
        if (first.HasFlag(RT_ATTR_FONT) && first.GetFont().IsOk())
            wxRichTextApplyStyle(bulletAttr, first);
    }

    int lineHeight = 0;
    wxPoint lineCorner;
    if (!m_cachedLines.empty())
    {
        lineHeight = m_cachedLines.front()->GetSize().y;
        lineCorner = m_cachedLines.front()->GetPosition() + GetPosition();
    }
    else
    {
        if (bulletAttr.GetFont().IsOk())
            RichTextFontCache::Select(dc, bulletAttr.GetFont());
        else
            dc.SetFont(*wxNORMAL_FONT);
        lineHeight = dc.GetCharHeight();
        lineCorner = GetPosition() + wxPoint(0, spaceBefore);
    }

    const int bulletX = GetPosition().x + leftIndent;
    const wxRect bulletRect(bulletX, lineCorner.y, lineCorner.x - bulletX, lineHeight);
    wxRichTextRenderer* renderer = wxRichTextBuffer::GetRenderer();
    if (!renderer)
        return;
    if (bulletAttr.GetBulletStyle() & RT_BULLET_BITMAP)
        renderer->DrawBitmapBullet(this, dc, bulletAttr, bulletRect);
    else if (bulletAttr.GetBulletStyle() & RT_BULLET_STANDARD)
        renderer->DrawStandardBullet(this, dc, bulletAttr, bulletRect);
    else
    {
        const wxString text = GetBulletText();
        if (!text.empty())
            renderer->DrawTextBullet(this, dc, bulletAttr, bulletRect, text);
    }
}

bool wxRichTextParagraph::Draw(wxDC& dc, const RichTextDrawingContext& context,
                               const wxRichTextRange& range, const wxRichTextRange& selectionRange,
                               const wxRect&, int, int style)
{
    const wxTextAttrEx attr = GetCombinedAttributes();
    if (attr.GetBulletStyle() != RT_BULLET_NONE && attr.GetLeftSubIndent() != 0)
    {
        // The bullet belongs to the text: zoomed out, it shrinks and moves with it.
        ScaledContext scaled(dc, TextDrawingScale(context.zoom));
        DrawBullet(dc, attr);
    }

    // Only the lines that meet the range are visited: of a long paragraph, drawing what shows
    // costs what it shows.
    const auto firstLine = std::lower_bound(
        m_cachedLines.begin(), m_cachedLines.end(), range.GetStart(),
        [](const auto& line, long pos) { return line->GetAbsoluteRange().GetEnd() < pos; });
    for (auto lineIt = firstLine; lineIt != m_cachedLines.end(); ++lineIt)
    {
        const wxRichTextLine* line = lineIt->get();
        const wxRichTextRange lineRange = line->GetAbsoluteRange();
        if (lineRange.GetStart() > range.GetEnd())
            break;
        wxPoint corner = line->GetPosition() + GetPosition();
        // How far along the line the next child starts: tab stops count from the line's start.
        int lineOffset = 0;
        // The children before the one holding the line's start meet none of it.
        const size_t first = ChildIndexAt(lineRange.GetStart());
        for (size_t i = first < m_children.size() ? first : 0; i < m_children.size(); ++i)
        {
            wxRichTextObject* child = m_children[i];
            if (!child->GetRange().IsOutside(lineRange) && !lineRange.IsOutside(range))
            {
                wxRichTextRange part = child->GetRange();
                part.LimitTo(lineRange);
                wxSize size;
                int descent = 0;
                child->GetRangeSize(part, size, descent, dc, RT_MEASURE_UNFORMATTED,
                                    wxPoint(lineOffset, 0));
                const wxRect partRect(corner, wxSize(size.x, line->GetSize().y));
                if (auto* run = dynamic_cast<wxRichTextPlainText*>(child))
                    run->DrawPart(dc, context, part, selectionRange, partRect, line->GetDescent(),
                                  lineOffset);
                else
                    child->Draw(dc, context, part, selectionRange, partRect, line->GetDescent(),
                                style);
                corner += BaselineAdvance(size.x, context.angle);
                lineOffset += size.x;
            }
            else if (child->GetRange().GetStart() > lineRange.GetEnd())
            {
                break;
            }
        }
    }
    return true;
}

} // namespace vellomy
