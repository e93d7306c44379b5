// Breaking a paragraph into lines, placing them by alignment and the context's angle, and
// drawing the paragraph along the turned baseline. Wrapping and placement work unturned; only
// the placing of lines and the advance from run to run follow the angle.
#include "richtext/wxRichTextParagraph.h"

#include "richtext/RichTextDcTools.h"
#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextRenderer.h"

#include <wx/dc.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace vellomy
{

namespace
{

// The character height of the font (of the context's current font when the font is invalid).
int CharHeightWith(wxDC& dc, const RichTextFont& font)
{
    if (font.IsOk())
        RichTextFontCache::Select(dc, font);
    return dc.GetCharHeight();
}

int DescentOfX(wxDC& dc)
{
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord descent = 0;
    dc.GetTextExtent(wxT("X"), &w, &h, &descent);
    return descent;
}

// Measures the whole range, giving one cumulative width per position in `extents`.
void RecordExtents(const wxRichTextParagraph& paragraph, const wxRichTextRange& range, wxDC& dc,
                   const RichTextDrawingContext& context, int flags, wxArrayInt& extents)
{
    extents.Clear();
    wxSize size;
    int descent = 0;
    // Runs whose texts are known need no font put into the context.
    DeferredFontSelection deferred(dc);
    RichTextDrawingContext measuring = context;
    measuring.deferredFonts = &deferred;
    paragraph.GetRangeSize(range, size, descent, dc, flags, wxPoint(0, 0), &extents, measuring);
}

// Tab stops count from the start of each line, so a tab's width depends on where its line
// starts: the extents from a new line's start on are measured again from there, written over
// the entries from that start (those before it stay, so that differences across the line's
// start still hold). While the paragraph's last tab (`lastTab`) lies beyond, they are measured
// only as far as the line can reach: at first `reach` positions, then twice as far until the
// line passes `width` within them, so that a long paragraph with a tab late in it costs its
// length, not its length for every line; the next line is measured again from its start. Once
// they reach the last tab they are measured to the paragraph's end, as no later line is.
// Answers the last position measured; the entries after it are left from before and must not
// be read.
long RecordExtentsFromLine(const wxRichTextParagraph& paragraph, long lineStart, long lastTab,
                           long reach, int width, wxDC& dc, const RichTextDrawingContext& context,
                           wxArrayInt& extents)
{
    const long paraStart = paragraph.GetRange().GetStart();
    const long last = paragraph.GetRange().GetEnd();
    const size_t kept = static_cast<size_t>(lineStart - paraStart);
    wxArrayInt fromLine;
    const int base = kept == 0 || kept > extents.GetCount() ? 0 : extents[kept - 1];
    long to = lineStart - 1;
    for (bool ends = false; !ends; reach *= 2)
    {
        to = reach >= last - lineStart || lineStart + reach >= lastTab ? last : lineStart + reach;
        RecordExtents(paragraph, wxRichTextRange(lineStart, to), dc, context,
                      RT_MEASURE_UNFORMATTED | RT_MEASURE_CACHE_SIZE, fromLine);
        for (size_t i = 0; i < fromLine.GetCount() && kept + i < extents.GetCount(); ++i)
            extents[kept + i] = base + fromLine[i];
        ends = to == last || FitFromExtents(extents, paraStart, lineStart, to, width) < to;
    }
    return to;
}

// A paragraph's spacing and the widths and places of its lines, in pixels.
struct ParagraphGeometry
{
    ParagraphGeometry(const wxRichTextObject& paragraph, wxDC& dc, const wxTextAttrEx& attr,
                      const wxRect& rect)
    {
        const auto pixels = [&](long tenths)
        { return paragraph.ConvertTenthsMMToPixels(dc, static_cast<int>(tenths)); };
        spaceBefore = pixels(attr.GetParagraphSpacingBefore());
        spaceAfter = pixels(attr.GetParagraphSpacingAfter());
        const int leftIndent = pixels(attr.GetLeftIndent());
        const int leftSubIndent = pixels(attr.GetLeftSubIndent());
        const int rightIndent = pixels(attr.GetRightIndent());
        if (attr.GetLineSpacing() != 10 && attr.GetFont().IsOk())
        {
            // The character height goes through the length conversion as stored layouts have
            // it.
            lineSpacing = pixels(CharHeightWith(dc, attr.GetFont())) * attr.GetLineSpacing() / 10;
        }
        const bool hasBullet = attr.GetBulletStyle() != RT_BULLET_NONE;
        firstLineWidth = rect.width - leftIndent - rightIndent - (hasBullet ? leftSubIndent : 0);
        laterLineWidth = rect.width - leftIndent - rightIndent - leftSubIndent;
        firstLineX = hasBullet ? leftIndent + leftSubIndent : leftIndent;
        laterLineX = leftIndent + leftSubIndent;
    }

    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;
    int firstLineWidth = 0;
    int laterLineWidth = 0;
    int firstLineX = 0;
    int laterLineX = 0;
};

// From this many characters on, a paragraph keeps what its layout needs to keep lines later.
constexpr long KeepLinesFrom = 1000;

// After a change inside a long paragraph the lines before the change's line but one stay as
// they are, and new lines are made from there until one starts where an old line after the
// change started, its characters measuring as they did: from there on the old lines are kept,
// moved along. A key thus lays out the lines it changes, not the whole paragraph. Positions here
// count from the paragraph's start.
class LineKeeper
{
public:
    // The lines kept before the change, and where the first line made anew starts and stands.
    struct Start
    {
        size_t keptLines = 0;
        long start = 0;
        int y = 0;
    };

    // Plans from the last layout (its lines, the extents of its `beforeLength` characters and
    // each line's widest) and the new extents of `length` characters, for a change over
    // `changeStart`..`changeEnd`; nothing when the change leaves no line to keep.
    std::optional<Start> Plan(const wxRichTextLineList& lines, const wxArrayInt& before,
                              long beforeLength, const std::vector<int>& widest,
                              const wxArrayInt& now, long length, long changeStart, long changeEnd)
    {
        m_shift = length - beforeLength;
        if (changeEnd >= length || changeEnd < changeStart + m_shift - 1)
            return std::nullopt;
        // The extents before the change that are the old ones (a run that the change split is
        // measured anew), and those after it that differ from the old ones by one amount.
        long same = 0;
        while (same < std::min(length, beforeLength) && now[same] == before[same])
            ++same;
        long i = length - 1;
        if (i - m_shift >= 0)
        {
            const int moved = now[i] - before[i - m_shift];
            while (i > changeEnd && i - m_shift >= 0 && now[i] - before[i - m_shift] == moved)
                --i;
        }
        m_keepFrom = i + 2;

        // The line before the one holding the character before the change (or before the
        // first that measures otherwise).
        const long firstChanged = std::min(changeStart, same);
        size_t line = 0;
        while (line + 1 < lines.size() && lines[line]->GetRange().GetEnd() < firstChanged - 1)
            ++line;
        const size_t firstNewLine = line > 0 ? line - 1 : 0;
        for (size_t j = firstNewLine + 1; j < lines.size(); ++j)
        {
            const wxRichTextLine& old = *lines[j];
            m_oldLines.push_back(OldLine{old.GetRange().GetStart(), old.GetRange().GetEnd(),
                                         old.GetPosition().y, old.GetSize(), old.GetDescent(),
                                         widest[j]});
        }
        const wxRichTextLine& first = *lines[firstNewLine];
        // Upright, a line's top is where it was made.
        return Start{firstNewLine, first.GetRange().GetStart(), first.GetPosition().y};
    }

    // Whether a new line starting at `next` may meet an old one.
    bool MayMeet(long next) const { return next >= m_keepFrom; }

    // Appends the old lines from the one that started at `next` (new positions) to the
    // paragraph's lines from `lineCount` on, moved to follow `currentY`, with their widest;
    // false when no old line started there. `currentY` becomes the top after them.
    bool Keep(wxRichTextParagraph& paragraph, long next, int laterLineX, int oldEndY,
              int& lineCount, int& currentY, std::vector<int>& widest) const
    {
        const long oldStart = next - m_shift;
        const auto found =
            std::lower_bound(m_oldLines.begin(), m_oldLines.end(), oldStart,
                             [](const OldLine& line, long start) { return line.start < start; });
        if (found == m_oldLines.end() || found->start != oldStart)
            return false;
        const int dy = currentY - found->y;
        for (auto old = found; old != m_oldLines.end(); ++old)
        {
            wxRichTextLine* line = paragraph.AllocateLine(lineCount++);
            line->SetRange(old->start + m_shift, old->end + m_shift);
            line->SetPosition(wxPoint(laterLineX, old->y + dy));
            line->SetSize(old->size);
            line->SetDescent(old->descent);
            widest.push_back(old->widest);
        }
        currentY = oldEndY + dy;
        return true;
    }

private:
    // A line of the last layout that the new one may keep, in the last layout's positions.
    struct OldLine
    {
        long start = 0;
        long end = 0;
        int y = 0;
        wxSize size;
        int descent = 0;
        int widest = 0;
    };

    std::vector<OldLine> m_oldLines;
    long m_keepFrom = std::numeric_limits<long>::max();
    long m_shift = 0; // what the change added to the positions after it
};

// The position of the paragraph's last tab; -1 without one.
long LastTabPosition(const wxRichTextObjectList& children)
{
    long last = -1;
    for (const wxRichTextObject* child : children)
        if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(child))
        {
            const size_t found = run->GetText().rfind(wxT('\t'));
            if (found != wxString::npos)
                last = run->GetRange().GetStart() + static_cast<long>(found);
        }
    return last;
}

} // namespace

int wxRichTextGetRangeWidth(const wxRichTextParagraph& paragraph, const wxRichTextRange& range,
                            const wxArrayInt& partialExtents)
{
    return RangeWidthFromExtents(partialExtents, paragraph.GetRange().GetStart(), range.GetStart(),
                                 range.GetEnd());
}

bool wxRichTextParagraph::Layout(wxDC& dc, const RichTextDrawingContext& context,
                                 const wxRect& rect, int)
{
    const wxTextAttrEx attr = GetCombinedAttributes();
    // Neither the paragraph's attributes nor the buffer's basic style change while it is laid
    // out: every run's question for them gets this answer.
    struct LayoutAttributes
    {
        LayoutAttributes(const wxTextAttrEx*& held, const wxTextAttrEx& attr) : held(held)
        {
            held = &attr;
        }
        ~LayoutAttributes() { held = nullptr; }
        const wxTextAttrEx*& held;
    } layoutAttributes(m_layoutAttributes, attr);
    const ParagraphGeometry geometry(*this, dc, attr, rect);
    const int spaceBefore = geometry.spaceBefore;
    const int lineSpacing = geometry.lineSpacing;
    const int firstLineWidth = geometry.firstLineWidth;
    const int laterLineWidth = geometry.laterLineWidth;
    const int firstLineX = geometry.firstLineX;
    const int laterLineX = geometry.laterLineX;

    SetPosition(rect.GetPosition());
    int currentY = spaceBefore;
    int lineCount = 0;
    int currentWidth = 0;
    int maxWidth = 0;
    int lineHeight = 0;
    int maxDescent = 0;

    const long paraStart = GetRange().GetStart();
    const long paraEnd = GetRange().GetEnd();

    // Every character's width in one measurement; later widths are two look-ups each.
    wxArrayInt extents;
    RecordExtents(*this, GetRange(), dc, context, RT_MEASURE_UNFORMATTED | RT_MEASURE_CACHE_SIZE,
                  extents);
    const long lastTab = LastTabPosition(m_children);
    // The last position whose extent holds for the current line (see RecordExtentsFromLine).
    long measuredTo = paraEnd;

    long lastEndPos = paraStart - 1;
    long lastCompletedEndPos = lastEndPos;

    // A long paragraph laid out before keeps the lines a change does not reach (LineKeeper).
    const long length = paraEnd - paraStart;
    const bool keepForNext = length >= KeepLinesFrom && lastTab < 0 && context.angle == 0.0;
    std::vector<int> widest; // for each line made or kept, as in LaidOut
    LineKeeper keeper;
    if (keepForNext && m_laidOut && m_laidOut->attr == attr &&
        m_laidOut->rect.width == rect.width && m_laidOut->widest.size() == m_cachedLines.size() &&
        static_cast<long>(extents.GetCount()) == length &&
        static_cast<long>(m_laidOut->extents.GetCount()) == m_laidOut->length)
    {
        const auto* box = dynamic_cast<const wxRichTextParagraphLayoutBox*>(GetParent());
        const wxRichTextRange changed = box ? box->GetInvalidRange() : RT_RANGE_ALL;
        const std::optional<LineKeeper::Start> start =
            changed == RT_RANGE_ALL || changed == RT_RANGE_NONE
                ? std::nullopt
                : keeper.Plan(m_cachedLines, m_laidOut->extents, m_laidOut->length,
                              m_laidOut->widest, extents, length,
                              std::max(changed.GetStart(), paraStart) - paraStart,
                              changed.GetEnd() - paraStart);
        if (start)
        {
            lastEndPos = lastCompletedEndPos = paraStart + start->start - 1;
            currentY = start->y;
            lineCount = static_cast<int>(start->keptLines);
            widest.assign(m_laidOut->widest.begin(),
                          m_laidOut->widest.begin() + static_cast<long>(start->keptLines));
            for (const int w : widest)
                maxWidth = std::max(maxWidth, w);
            // The lines kept go back to where they were made: the alignment places them again.
            for (size_t j = 0; j < start->keptLines; ++j)
                m_cachedLines[j]->SetPosition(
                    wxPoint(j == 0 ? firstLineX : laterLineX, m_cachedLines[j]->GetPosition().y));
        }
    }
    const int oldEndY = m_laidOut ? m_laidOut->endY : 0;
    // Keeps the old lines from the one that started at `next`, when there is one.
    const auto keepOldLines = [&](long next)
    {
        const size_t before = widest.size();
        if (!keeper.Keep(*this, next - paraStart, laterLineX, oldEndY, lineCount, currentY, widest))
            return false;
        for (size_t j = before; j < widest.size(); ++j)
            maxWidth = std::max(maxWidth, widest[j]);
        return true;
    };

    // Lines move forward through the paragraph: a child's text is searched for its next line
    // break once, not again from the start of every line.
    long breakSearchedFrom = 0;
    long breakSearchEnd = -1; // the end of the child searched
    long breakFound = -1;
    auto lineBreakFrom = [&](size_t childIndex, long pos)
    {
        if (pos < breakSearchedFrom || pos > breakSearchEnd ||
            (breakFound != -1 && breakFound < pos))
        {
            breakFound = LineBreakFrom(childIndex, pos);
            breakSearchedFrom = pos;
            const size_t holder = ChildIndexAt(pos);
            breakSearchEnd =
                holder < m_children.size() ? m_children[holder]->GetRange().GetEnd() : pos - 1;
        }
        return breakFound;
    };

    size_t index = lastEndPos < paraStart ? 0 : ChildIndexAt(lastEndPos + 1);
    // The child holding the current line's first position.
    size_t lineFirstChild = index;
    // The widest that the children placed whole on the current line reach.
    int lineWidest = 0;
    bool keptOldLines = false;
    while (index < m_children.size())
    {
        wxRichTextObject* child = m_children[index];
        const wxRichTextRange& childRange = child->GetRange();
        if (childRange.GetEnd() + 1 == childRange.GetStart())
        {
            ++index;
            continue;
        }

        const long nextBreakPos = lineBreakFrom(index, lastEndPos + 1);
        const bool lineBreakInChild = nextBreakPos >= 0 && nextBreakPos <= childRange.GetEnd();
        const long lastPosToUse = lineBreakInChild ? nextBreakPos : childRange.GetEnd();

        wxSize childSize;
        int childDescent = 0;
        if (nextBreakPos == -1 && childRange.GetStart() == lastEndPos + 1)
        {
            childSize = child->GetCachedSize();
            childDescent = child->GetDescent();
        }
        else
        {
            const wxRichTextRange part(lastEndPos + 1, lastPosToUse);
            MeasureChildren(part, index, childSize, childDescent, dc,
                            RT_MEASURE_UNFORMATTED | RT_MEASURE_HEIGHT_ONLY, wxPoint(0, 0));
            childSize.x = wxRichTextGetRangeWidth(*this, part, extents);
        }

        const int availableWidth = lineCount == 0 ? firstLineWidth : laterLineWidth;
        // A child reaching past what was measured for this line passes its width there.
        if (!lineBreakInChild && lastPosToUse <= measuredTo &&
            currentWidth + childSize.x <= availableWidth)
        {
            lineHeight = std::max(lineHeight, childSize.y);
            maxDescent = std::max(maxDescent, childDescent);
            maxWidth = std::max(maxWidth, currentWidth + childSize.x);
            lineWidest = std::max(lineWidest, currentWidth + childSize.x);
            currentWidth += childSize.x;
            lastEndPos = childRange.GetEnd();
            ++index;
            continue;
        }

        // The line ends within or at this child.
        long wrapPosition = 0;
        if (!FindWrapPosition(wxRichTextRange(lastCompletedEndPos + 1, childRange.GetEnd()), dc,
                              availableWidth, wrapPosition, &extents))
            wrapPosition = childRange.GetEnd();
        if (wrapPosition <= lastCompletedEndPos)
            wrapPosition = std::max(lastCompletedEndPos + 1, childRange.GetEnd());

        const wxRichTextRange lineRange(lastCompletedEndPos + 1, wrapPosition);
        wxSize measured;
        int measuredDescent = childDescent;
        MeasureChildren(lineRange, std::min(lineFirstChild, index), measured, measuredDescent, dc,
                        RT_MEASURE_UNFORMATTED | RT_MEASURE_HEIGHT_ONLY, wxPoint(0, 0));
        measured.x = wxRichTextGetRangeWidth(*this, lineRange, extents);
        lineHeight = std::max(lineHeight, measured.y);
        maxDescent = std::max(maxDescent, measuredDescent);

        wxRichTextLine* line = AllocateLine(lineCount);
        line->SetRange(lineRange.GetStart() - paraStart, lineRange.GetEnd() - paraStart);
        line->SetPosition(wxPoint(lineCount == 0 ? firstLineX : laterLineX, currentY));
        line->SetSize(wxSize(measured.x, lineHeight));
        line->SetDescent(maxDescent);

        currentY += lineHeight + lineSpacing;
        ++lineCount;
        widest.push_back(lineWidest);
        lineWidest = 0;
        currentWidth = 0;
        maxDescent = 0;
        lineHeight = 0;
        lastEndPos = lastCompletedEndPos = wrapPosition;
        if (lastTab > wrapPosition)
            measuredTo = RecordExtentsFromLine(*this, wrapPosition + 1, lastTab,
                                               2 * lineRange.GetLength() + 64, laterLineWidth, dc,
                                               context, extents);
        if (keeper.MayMeet(wrapPosition + 1 - paraStart) && keepOldLines(wrapPosition + 1))
        {
            keptOldLines = true;
            break;
        }

        // Go on from the object holding the next position: this one, an earlier one when the
        // line ended on a word boundary before it, or the next.
        const size_t next = ChildIndexAt(wrapPosition + 1);
        index = next < m_children.size() ? next : index + 1;
        lineFirstChild = index;
    }

    if (!keptOldLines && lastCompletedEndPos <= paraEnd - 1)
    {
        if (lineHeight == 0)
            lineHeight = CharHeightWith(dc, attr.GetFont());
        if (maxDescent == 0)
            maxDescent = DescentOfX(dc);
        wxRichTextLine* line = AllocateLine(lineCount);
        line->SetRange(lastCompletedEndPos + 1 - paraStart, paraEnd - 1 - paraStart);
        line->SetPosition(wxPoint(lineCount == 0 ? firstLineX : laterLineX, currentY));
        line->SetSize(wxSize(currentWidth, lineHeight));
        line->SetDescent(maxDescent);
        currentY += lineHeight + lineSpacing;
        ++lineCount;
        widest.push_back(lineWidest);
    }

    ClearUnusedLines(lineCount);
    if (keepForNext)
    {
        if (!m_laidOut)
            m_laidOut = std::make_unique<LaidOut>();
        m_laidOut->attr = attr;
        m_laidOut->rect = rect;
        m_laidOut->length = length;
        m_laidOut->extents.swap(extents);
        m_laidOut->widest = std::move(widest);
        m_laidOut->endY = currentY;
    }
    else
    {
        m_laidOut.reset();
    }
    ApplyParagraphStyle(attr, rect, context);
    // The running top began at the spacing before, which so counts twice, as stored box
    // heights have it.
    SetCachedSize(wxSize(maxWidth, spaceBefore + currentY + geometry.spaceAfter));
    SetDirty(false);
    return true;
}

bool wxRichTextParagraph::FindWrapPosition(const wxRichTextRange& range, wxDC& dc,
                                           int availableSpace, long& wrapPosition,
                                           const wxArrayInt* partialExtents)
{
    if (range.GetLength() <= 0)
        return false;

    const long paraStart = GetRange().GetStart();
    long candidate = range.GetEnd();
    if (partialExtents &&
        static_cast<long>(partialExtents->GetCount()) >= GetRange().GetEnd() - paraStart)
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
    const wxString text = ContiguousTextBefore(searched, ChildIndexAt(candidate));
    wrapPosition = WrapAtWordBoundary(text, range.GetStart(), candidate);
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
