// Making a paragraph's lines: measuring its text once, breaking it where it no longer fits or
// where a line break stands, and keeping, after a change inside a long paragraph, the lines the
// change does not reach. Lines are made unturned; ApplyParagraphStyle places them.
#include "richtext/wxRichTextParagraph.h"

#include "richtext/RichTextFontCache.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"

#include <wx/dc.h>

#include <algorithm>
#include <cwchar>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace vellomy
{

namespace
{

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

// From this many characters on, a paragraph without tabs is laid out from a window of widths
// that moves along with its lines: a table of one width per character, allocated and touched
// afresh for each layout, costs more than measuring the whole text (100 MB at a box's bound).
// Such a layout keeps nothing for the next one.
constexpr long WindowFrom = 1 << 20;
// The widths before the open line are dropped once there are this many.
constexpr long WindowDropAfter = 1 << 16;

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
            // Most long runs hold no tab: a forward search says so faster than one backwards.
            const wxString& text = run->GetText();
            if (!std::wmemchr(text.wc_str(), L'\t', text.length()))
                continue;
            const size_t found = text.rfind(wxT('\t'));
            if (found != wxString::npos)
                last = run->GetRange().GetStart() + static_cast<long>(found);
        }
    return last;
}

// Neither the paragraph's attributes nor the buffer's basic style change while it is laid out:
// every run's question for them gets this answer.
class HeldAttributes
{
public:
    HeldAttributes(const wxTextAttrEx*& held, const wxTextAttrEx& attr) : m_held(held)
    {
        m_held = &attr;
    }
    ~HeldAttributes() { m_held = nullptr; }
    HeldAttributes(const HeldAttributes&) = delete;
    HeldAttributes& operator=(const HeldAttributes&) = delete;

private:
    const wxTextAttrEx*& m_held;
};

} // namespace

// Makes a paragraph's lines for one layout, in phases: Start finds where making begins,
// MeasurePart, Fits and PlaceWhole fill the open line child by child, EndLineIn wraps the line
// within a child and places it, KeepOldLinesFrom ends making where the last layout's lines can be
// kept, PlaceLastLine places the rest, and Finish keeps what the next layout needs.
//
// How a key reaches the lines it re-makes: the edit invalidates its range in the layout box,
// which lays out again each paragraph that range meets. A long paragraph (KeepLinesFrom
// characters, without tabs, upright) hands that range and its last layout (LaidOut) to the
// LineKeeper in Start: the lines before the change's line but one stay, and lines are made anew
// from there. After each line KeepOldLinesFrom asks the keeper whether an old line started where
// the next one starts and measures as it did; from there the old lines are kept, moved along.
// Any other paragraph is made whole.
class wxRichTextParagraph::LineMaker
{
public:
    // `mayWindow`: a long paragraph without tabs may be laid out from a window of widths.
    LineMaker(wxRichTextParagraph& paragraph, wxDC& dc, const RichTextDrawingContext& context,
              const wxTextAttrEx& attr, const wxRect& rect, bool mayWindow)
        : m_paragraph(paragraph), m_dc(dc), m_context(context), m_attr(attr), m_rect(rect),
          m_geometry(paragraph, dc, attr, rect), m_start(paragraph.GetRange().GetStart()),
          m_end(paragraph.GetRange().GetEnd()), m_lastTab(LastTabPosition(paragraph.m_children)),
          m_keepForNext(m_end - m_start >= KeepLinesFrom && m_lastTab < 0 && context.angle == 0.0),
          m_windowed(mayWindow && m_lastTab < 0 && m_end - m_start >= WindowFrom),
          m_measuredAhead((context.layoutBottom != INT_MAX || m_windowed) && m_lastTab < 0),
          m_extentsFrom(m_start), m_measuredTo(m_measuredAhead ? m_start - 1 : m_end),
          m_placedTo(m_start - 1), m_linesTo(m_start - 1), m_y(m_geometry.spaceBefore)
    {
        // Every character's width in one measurement; later widths are two look-ups each. A
        // layout that may stop short measures as far as its lines reach.
        if (!m_measuredAhead)
            RecordExtents(paragraph, paragraph.GetRange(), dc, context,
                          RT_MEASURE_UNFORMATTED | RT_MEASURE_CACHE_SIZE, m_extents);
    }

    void MakeLines()
    {
        // Old lines kept to the paragraph's end, or lines stopped below the layout's bottom,
        // leave no last line to place.
        if (!PlaceLinesFrom(Start()))
            PlaceLastLine();
        Finish();
    }

    /// Whether the lines stopped below the layout's bottom, before the paragraph's end.
    bool StoppedShort() const { return m_stoppedShort; }

    /// Whether a run could not be measured on from within (a piece of it measured as fewer
    /// widths than it has characters): its lines are to be made again without a window.
    bool WindowFailed() const { return m_windowFailed; }

    // The paragraph's size: the running top began at the spacing before, which so counts
    // twice, as stored box heights have it.
    wxSize ParagraphSize() const
    {
        return wxSize(m_maxWidth, m_geometry.spaceBefore + m_y + m_geometry.spaceAfter);
    }

private:
    // What of a child the open line would take: up to the child's end, or to a line break in it.
    struct ChildPart
    {
        long last = 0;
        bool toBreak = false;
        wxSize size;
        int descent = 0;
    };

    // The line being filled.
    struct OpenLine
    {
        int width = 0;
        int height = 0;
        int descent = 0;
        int widest = 0;        // the widest that the children placed whole on it reach
        size_t firstChild = 0; // the child holding its first position
    };

    // Lines move forward through the paragraph: a child's text is searched for its next line
    // break once, not again from the start of every line.
    struct BreakSearch
    {
        long from = 0;
        long childEnd = -1; // the end of the child searched
        long found = -1;
    };

    const wxRichTextObjectList& Children() const { return m_paragraph.m_children; }
    int AvailableWidth() const
    {
        return m_lineCount == 0 ? m_geometry.firstLineWidth : m_geometry.laterLineWidth;
    }

    // The first child to place: the paragraph's first, or the one after the lines kept before
    // a change.
    size_t Start()
    {
        if (const std::optional<LineKeeper::Start> start = PlanKeeping())
            KeepLinesBefore(*start);
        return m_placedTo < m_start ? 0 : m_paragraph.ChildIndexAt(m_placedTo + 1);
    }

    // The keeper's plan when the paragraph was laid out before as it is now but for a change
    // inside it.
    std::optional<LineKeeper::Start> PlanKeeping()
    {
        const LaidOut* last = m_paragraph.m_laidOut.get();
        const long length = m_end - m_start;
        if (!m_keepForNext || !last || !(last->attr == m_attr) ||
            last->rect.width != m_rect.width ||
            last->widest.size() != m_paragraph.m_cachedLines.size() ||
            static_cast<long>(m_extents.GetCount()) != length ||
            static_cast<long>(last->extents.GetCount()) != last->length)
            return std::nullopt;
        const auto* box =
            dynamic_cast<const wxRichTextParagraphLayoutBox*>(m_paragraph.GetParent());
        const wxRichTextRange changed = box ? box->GetInvalidRange() : RT_RANGE_ALL;
        if (changed == RT_RANGE_ALL || changed == RT_RANGE_NONE)
            return std::nullopt;
        return m_keeper.Plan(m_paragraph.m_cachedLines, last->extents, last->length, last->widest,
                             m_extents, length, std::max(changed.GetStart(), m_start) - m_start,
                             changed.GetEnd() - m_start);
    }

    void KeepLinesBefore(const LineKeeper::Start& start)
    {
        m_placedTo = m_linesTo = m_start + start.start - 1;
        m_y = start.y;
        m_lineCount = static_cast<int>(start.keptLines);
        const std::vector<int>& widest = m_paragraph.m_laidOut->widest;
        m_widest.assign(widest.begin(), widest.begin() + static_cast<long>(start.keptLines));
        for (const int w : m_widest)
            m_maxWidth = std::max(m_maxWidth, w);
        // The lines kept go back to where they were made: the alignment places them again.
        const wxRichTextLineList& lines = m_paragraph.m_cachedLines;
        for (size_t j = 0; j < start.keptLines; ++j)
            lines[j]->SetPosition(wxPoint(j == 0 ? m_geometry.firstLineX : m_geometry.laterLineX,
                                          lines[j]->GetPosition().y));
    }

    // Fills and places lines from child `index` on; true when the old lines were kept from the
    // end of one, false when the children ran out.
    bool PlaceLinesFrom(size_t index)
    {
        m_line.firstChild = index;
        MeasureOpenLine();
        while (index < Children().size())
        {
            // An empty run holds no position.
            const wxRichTextRange& range = Children()[index]->GetRange();
            if (range.GetEnd() + 1 == range.GetStart())
            {
                ++index;
                continue;
            }
            const ChildPart part = MeasurePart(index);
            if (Fits(part))
            {
                PlaceWhole(part);
                ++index;
                continue;
            }
            const long lineEnd = EndLineIn(index, part.descent);
            if (m_windowFailed || KeepOldLinesFrom(lineEnd + 1))
                return true;
            // The next line would start below what the layout must show (turned, further down
            // the turned text).
            if (TurnedDepth(m_rect.GetPosition(), m_context.angle) + m_y > m_context.layoutBottom)
            {
                m_stoppedShort = true;
                return true;
            }
            MeasureOpenLine();
            // Go on from the object holding the next position: this one, an earlier one when
            // the line ended on a word boundary before it, or the next.
            const size_t next = m_paragraph.ChildIndexAt(lineEnd + 1);
            index = next < Children().size() ? next : index + 1;
            m_line.firstChild = index;
        }
        return false;
    }

    // The first line-break position from pos on, child `index` holding pos.
    long NextLineBreak(size_t index, long pos)
    {
        BreakSearch& search = m_breakSearch;
        if (pos < search.from || pos > search.childEnd ||
            (search.found != -1 && search.found < pos))
        {
            search.found = m_paragraph.LineBreakFrom(index, pos);
            search.from = pos;
            const size_t holder = m_paragraph.ChildIndexAt(pos);
            search.childEnd =
                holder < Children().size() ? Children()[holder]->GetRange().GetEnd() : pos - 1;
        }
        return search.found;
    }

    // What of child `index` the open line would take, measured.
    ChildPart MeasurePart(size_t index)
    {
        const wxRichTextObject& child = *Children()[index];
        const wxRichTextRange& range = child.GetRange();
        ChildPart part;
        const long nextBreak = NextLineBreak(index, m_placedTo + 1);
        part.toBreak = nextBreak >= 0 && nextBreak <= range.GetEnd();
        part.last = part.toBreak ? nextBreak : range.GetEnd();
        if (nextBreak == -1 && range.GetStart() == m_placedTo + 1)
        {
            part.size = child.GetCachedSize();
            part.descent = child.GetDescent();
            return part;
        }
        const wxRichTextRange measured(m_placedTo + 1, part.last);
        m_paragraph.MeasureChildren(measured, index, part.size, part.descent, m_dc,
                                    RT_MEASURE_UNFORMATTED | RT_MEASURE_HEIGHT_ONLY, wxPoint(0, 0));
        part.size.x =
            RangeWidthFromExtents(m_extents, m_extentsFrom, measured.GetStart(), measured.GetEnd());
        return part;
    }

    // Whether the part goes on the open line whole. A part reaching past what was measured for
    // this line passes its width there.
    bool Fits(const ChildPart& part) const
    {
        return !part.toBreak && part.last <= m_measuredTo &&
               m_line.width + part.size.x <= AvailableWidth();
    }

    void PlaceWhole(const ChildPart& part)
    {
        m_line.height = std::max(m_line.height, part.size.y);
        m_line.descent = std::max(m_line.descent, part.descent);
        m_maxWidth = std::max(m_maxWidth, m_line.width + part.size.x);
        m_line.widest = std::max(m_line.widest, m_line.width + part.size.x);
        m_line.width += part.size.x;
        m_placedTo = part.last;
    }

    // Ends the open line where its text wraps within or at child `index` (whose part measured
    // `childDescent`) and places it; answers the line's last position.
    long EndLineIn(size_t index, int childDescent)
    {
        const long wrap = WrapPosition(Children()[index]->GetRange().GetEnd());
        const wxRichTextRange lineRange(m_linesTo + 1, wrap);
        wxSize measured;
        int measuredDescent = childDescent;
        m_paragraph.MeasureChildren(lineRange, std::min(m_line.firstChild, index), measured,
                                    measuredDescent, m_dc,
                                    RT_MEASURE_UNFORMATTED | RT_MEASURE_HEIGHT_ONLY, wxPoint(0, 0));
        m_line.height = std::max(m_line.height, measured.y);
        m_line.descent = std::max(m_line.descent, measuredDescent);
        AddLine(lineRange, RangeWidthFromExtents(m_extents, m_extentsFrom, lineRange.GetStart(),
                                                 lineRange.GetEnd()));
        m_placedTo = m_linesTo = wrap;
        if (m_lastTab > wrap)
            m_measuredTo = RecordExtentsFromLine(
                m_paragraph, wrap + 1, m_lastTab, 2 * lineRange.GetLength() + 64,
                m_geometry.laterLineWidth, m_dc, m_context, m_extents);
        return wrap;
    }

    // The last position of the open line when its text up to `childEnd` is too wide: the last
    // that fits, moved back to a word boundary, and at least one past the lines made. Measured
    // ahead, the line ends within what was measured (MeasureOpenLine).
    long WrapPosition(long childEnd)
    {
        long wrap = 0;
        const long searched = std::min(childEnd, m_measuredTo);
        if (!m_paragraph.FindWrapPosition(wxRichTextRange(m_linesTo + 1, searched), m_dc,
                                          AvailableWidth(), wrap, &m_extents, m_measuredAhead,
                                          m_extentsFrom))
            wrap = searched;
        if (wrap <= m_linesTo)
        {
            wrap = std::max(m_linesTo + 1, childEnd);
            MeasureTo(wrap);
        }
        return wrap;
    }

    // Measured ahead: measures on from the open line's start until its text passes the width
    // a line has, or to the paragraph's end, so that the line ends within what was measured.
    // Each step measures at least as much again as was measured before, so the paragraph's
    // start is measured again a few times at most.
    void MeasureOpenLine()
    {
        if (!m_measuredAhead)
            return;
        const long lineStart = m_linesTo + 1;
        DropWidthsBefore(lineStart);
        // The wrap leaves the last position measured untested: the first that passes the width
        // must lie before it.
        while (m_measuredTo < m_end - 1 && !m_windowFailed &&
               !WiderBefore(lineStart, m_measuredTo) &&
               FitFromExtents(m_extents, m_extentsFrom, lineStart, m_measuredTo,
                              AvailableWidth()) >= m_measuredTo)
            MeasureTo(m_windowed
                          ? m_measuredTo + WindowStep
                          : std::max(m_measuredTo + MeasuredStep, 2 * m_measuredTo - m_start + 1));
    }

    // Whether the text from `lineStart` up to the position before `to` is wider than the line:
    // then the line wraps before `to`, told without walking the line's widths from its start.
    bool WiderBefore(long lineStart, long to) const
    {
        const long last = to - 1 - m_extentsFrom;
        if (to - 1 < lineStart || last < 0 || last >= static_cast<long>(m_extents.GetCount()))
            return false;
        const int before = lineStart <= m_extentsFrom
                               ? 0
                               : m_extents[static_cast<size_t>(lineStart - 1 - m_extentsFrom)];
        return m_extents[static_cast<size_t>(last)] - before > AvailableWidth();
    }

    // Windowed: drops the widths before the line starting at `lineStart` but the one before it,
    // which its widths are taken from, once there are many; never those of a child still to be
    // measured from its start.
    void DropWidthsBefore(long lineStart)
    {
        if (!m_windowed)
            return;
        long keepFrom = lineStart - 1;
        if (m_measuring < Children().size() && m_runFrom == 0)
            keepFrom = std::min(keepFrom, Children()[m_measuring]->GetRange().GetStart());
        if (keepFrom - m_extentsFrom < WindowDropAfter)
            return;
        m_extents.RemoveAt(0, static_cast<size_t>(keepFrom - m_extentsFrom));
        m_extentsFrom = keepFrom;
    }

    // Windowed: measures on within the run being measured, from where its last measurement
    // ended, at least up to `position`; false where the run is not measured so (it is then
    // measured from its start, as without a window).
    bool MeasureRunOn(long position)
    {
        const auto* run = dynamic_cast<const wxRichTextPlainText*>(Children()[m_measuring]);
        if (!run)
            return false;
        const wxRichTextRange& range = run->GetRange();
        DeferredFontSelection deferred(m_dc);
        RichTextDrawingContext measuring = m_context;
        measuring.deferredFonts = &deferred;
        if (m_runFrom == 0)
            m_runBase = m_extents.IsEmpty() ? 0 : m_extents.Last();
        wxSize size;
        int descent = 0;
        const size_t measured = run->AppendExtentsFrom(
            m_runFrom, static_cast<size_t>(position - range.GetStart() + 1) - m_runFrom, m_dc,
            measuring, m_extents, size, descent, m_room);
        if (measured == 0 && m_runFrom == 0)
            return false;
        if (measured == 0)
        {
            // Measured again from its start, the run would need the widths dropped before.
            m_windowFailed = true;
            m_measuring = Children().size();
            return true;
        }
        m_runFrom += measured;
        m_measuredTo += static_cast<long>(measured);
        // What it measured so far, as a run measured from its start gives it.
        Children()[m_measuring]->SetCachedSize(wxSize(m_extents.Last() - m_runBase, size.y));
        Children()[m_measuring]->SetDescent(descent);
        if (m_runFrom >= static_cast<size_t>(range.GetLength()))
        {
            ++m_measuring;
            m_runFrom = 0;
        }
        return true;
    }

    // Measured ahead: the extents reach at least `position` (or the paragraph's end), each child
    // measured from its start as the whole paragraph's measurement measures it.
    void MeasureTo(long position)
    {
        while (m_measuredAhead && m_measuredTo < std::min(position, m_end - 1) &&
               m_measuring < Children().size())
        {
            if (m_windowed && MeasureRunOn(position))
                continue;
            wxRichTextObject& child = *Children()[m_measuring];
            const wxRichTextRange& range = child.GetRange();
            const long before = m_measuredTo;
            // The child's part measured so far goes: it is measured again from its start.
            m_extents.SetCount(static_cast<size_t>(range.GetStart() - m_extentsFrom));
            wxSize size;
            int descent = 0;
            DeferredFontSelection deferred(m_dc);
            RichTextDrawingContext measuring = m_context;
            measuring.deferredFonts = &deferred;
            const auto* run = dynamic_cast<const wxRichTextPlainText*>(&child);
            size_t measured = 0;
            if (run)
                measured =
                    run->AppendStartExtents(static_cast<size_t>(position - range.GetStart() + 1),
                                            m_dc, measuring, m_extents, size, descent);
            else
                child.GetRangeSize(range, size, descent, m_dc, RT_MEASURE_UNFORMATTED,
                                   wxPoint(0, 0), &m_extents, measuring);
            child.SetCachedSize(size);
            child.SetDescent(descent);
            m_measuredTo = static_cast<long>(m_extents.GetCount()) + m_extentsFrom - 1;
            // A run measured to its end is done; so is one whose characters measure as fewer
            // widths, which measuring again would not change.
            if (!run || measured == static_cast<size_t>(range.GetLength()) ||
                m_measuredTo <= before)
                ++m_measuring;
        }
    }

    // Places the open line over the range, `width` wide, and opens the next one.
    void AddLine(const wxRichTextRange& range, int width)
    {
        wxRichTextLine* line = m_paragraph.AllocateLine(m_lineCount);
        line->SetRange(range.GetStart() - m_start, range.GetEnd() - m_start);
        line->SetPosition(
            wxPoint(m_lineCount == 0 ? m_geometry.firstLineX : m_geometry.laterLineX, m_y));
        line->SetSize(wxSize(width, m_line.height));
        line->SetDescent(m_line.descent);
        m_y += m_line.height + m_geometry.lineSpacing;
        ++m_lineCount;
        m_widest.push_back(m_line.widest);
        m_line = OpenLine();
    }

    // Keeps the old lines from the one that started at `next`, when there is one.
    bool KeepOldLinesFrom(long next)
    {
        if (!m_keeper.MayMeet(next - m_start))
            return false;
        const int oldEndY = m_paragraph.m_laidOut ? m_paragraph.m_laidOut->endY : 0;
        const size_t before = m_widest.size();
        if (!m_keeper.Keep(m_paragraph, next - m_start, m_geometry.laterLineX, oldEndY, m_lineCount,
                           m_y, m_widest))
            return false;
        for (size_t j = before; j < m_widest.size(); ++j)
            m_maxWidth = std::max(m_maxWidth, m_widest[j]);
        return true;
    }

    // The rest after the last line made, up to the paragraph's end, is the last line; without
    // text it takes the height of the paragraph's font.
    void PlaceLastLine()
    {
        if (m_linesTo > m_end - 1)
            return;
        if (m_line.height == 0)
            m_line.height = CharHeightWith(m_dc, m_attr.GetFont());
        if (m_line.descent == 0)
            m_line.descent = DescentOfX(m_dc);
        AddLine(wxRichTextRange(m_linesTo + 1, m_end - 1), m_line.width);
    }

    // Drops the lines left from before, and keeps what the next layout of a long paragraph
    // needs to keep lines.
    void Finish()
    {
        m_paragraph.ClearUnusedLines(m_lineCount);
        std::unique_ptr<LaidOut>& laidOut = m_paragraph.m_laidOut;
        // Lines stopped short, or extents measured only ahead, keep nothing for the next one.
        if (!m_keepForNext || m_stoppedShort ||
            m_extents.GetCount() != static_cast<size_t>(m_end - m_start))
        {
            laidOut.reset();
            return;
        }
        if (!laidOut)
            laidOut = std::make_unique<LaidOut>();
        laidOut->attr = m_attr;
        laidOut->rect = m_rect;
        laidOut->length = m_end - m_start;
        laidOut->extents.swap(m_extents);
        laidOut->widest = std::move(m_widest);
        laidOut->endY = m_y;
    }

    wxRichTextParagraph& m_paragraph;
    wxDC& m_dc;
    const RichTextDrawingContext& m_context;
    const wxTextAttrEx& m_attr;
    const wxRect& m_rect;
    const ParagraphGeometry m_geometry;
    const long m_start; // the paragraph's first position
    const long m_end;   // its last, the paragraph end
    const long m_lastTab;
    const bool m_keepForNext;
    // Whether the extents are a window that moves along with the lines (WindowFrom).
    const bool m_windowed;
    // Whether the extents are measured only as far as the lines made reach (MeasureOpenLine):
    // without tabs, in a layout that may stop short of the paragraph's end.
    const bool m_measuredAhead;
    // The least a measurement ahead measures.
    static constexpr long MeasuredStep = 1024;
    // What a windowed layout measures at a time: each measurement costs a copy of the text and
    // a look-up of the font's results besides its characters, so it takes many lines at once.
    static constexpr long WindowStep = 1 << 14;

    wxArrayInt m_extents;
    // The position of the extents' first entry: the paragraph's start, or windowed, the one
    // before a line's start (RangeWidthFromExtents).
    long m_extentsFrom;
    // The last position whose extent holds for the open line (see RecordExtentsFromLine), or
    // that was measured ahead.
    long m_measuredTo;
    // Measured ahead: the first child not measured whole, and windowed, how much of it was.
    size_t m_measuring = 0;
    size_t m_runFrom = 0;
    int m_runBase = 0; // the width before that run's start
    wxRichTextPlainText::MeasuringRoom m_room;
    bool m_windowFailed = false;
    bool m_stoppedShort = false;
    LineKeeper m_keeper;
    BreakSearch m_breakSearch;

    long m_placedTo; // the last position placed, on the lines made or the open line
    long m_linesTo;  // the last position of the lines made
    OpenLine m_line;
    // The lines made: their count, the running top, the widest reached and each line's widest.
    int m_lineCount = 0;
    int m_y;
    int m_maxWidth = 0;
    std::vector<int> m_widest;
};

bool wxRichTextParagraph::Layout(wxDC& dc, const RichTextDrawingContext& context,
                                 const wxRect& rect, int)
{
    const wxTextAttrEx attr = GetCombinedAttributes();
    const HeldAttributes held(m_layoutAttributes, attr);
    SetPosition(rect.GetPosition());
    std::optional<LineMaker> lines;
    lines.emplace(*this, dc, context, attr, rect, true);
    lines->MakeLines();
    if (lines->WindowFailed())
    {
        lines.emplace(*this, dc, context, attr, rect, false);
        lines->MakeLines();
    }
    m_stoppedShort = lines->StoppedShort();
    if (!m_stoppedShort)
        m_spareLines.clear();
    ApplyParagraphStyle(attr, rect, context);
    SetCachedSize(lines->ParagraphSize());
    SetDirty(false);
    return true;
}

} // namespace vellomy
