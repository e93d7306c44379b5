// Construction, invalidation, measuring and the position, line and text queries of the box.
// Editing and styles live in wxRichTextParagraphLayoutBoxEditing.cpp and ...Styles.cpp.
#include "richtext/wxRichTextParagraphLayoutBox.h"

#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextPlainText.h"

#include <algorithm>
#include <utility>

namespace vellomy
{

// Keeps a stack of paragraphs, lays them out in part or in full, and maps between character
// positions, lines and text. Changes are gathered into one invalid range; Layout widens it to
// whole paragraphs, lays those out and merely shifts those after them that still have lines.
// Layout may stop at the depth the context asks for, leaving the paragraphs below without lines,
// so drawing and the line queries see only what has been laid out. Lookups by position rely on the
// children's ranges, which must be renumbered after the content changes.
wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextParagraphLayoutBox, wxRichTextBox);

wxRichTextParagraphLayoutBox::wxRichTextParagraphLayoutBox(wxRichTextObject* parent)
    : wxRichTextBox(parent)
{
    Init();
}

wxRichTextParagraphLayoutBox::wxRichTextParagraphLayoutBox(
    const wxRichTextParagraphLayoutBox& other)
    : wxRichTextBox()
{
    // The base is built empty here, so the members need their starting values before Copy assigns
    // over some of them. Copy does not take the other box's control, so the new box has none.
    Init();
    Copy(other);
}

void wxRichTextParagraphLayoutBox::Init()
{
    m_ctrl = nullptr;
    // Ranges include their end, so 0 to -1 has length zero: an empty box.
    m_range.SetRange(0, -1);
    m_invalidRange = RT_RANGE_NONE;
    SetMargins(4);
    m_partialPara = false;
}

void wxRichTextParagraphLayoutBox::Copy(const wxRichTextParagraphLayoutBox& other)
{
    NoteChange();
    wxRichTextBox::Copy(other);
    m_partialPara = other.m_partialPara;
    m_defaultAttributes = other.m_defaultAttributes;
}

// The copy is made on the heap and has no parent; the caller takes charge of it.
wxRichTextObject* wxRichTextParagraphLayoutBox::Clone() const
{
    return new wxRichTextParagraphLayoutBox(*this);
}

// Null means either an index past the last child or a child that is not a paragraph, so callers
// need one check for both.
const wxRichTextParagraph* wxRichTextParagraphLayoutBox::GetParagraph(size_t index) const
{
    return index < m_children.size() ? dynamic_cast<wxRichTextParagraph*>(m_children[index])
                                     : nullptr;
}

// Works in three steps: choose the first paragraph to lay out from the invalid range, lay out
// paragraphs from there while they need it, then move the remaining ones by a common shift. True
// is also returned when there was nothing to do. Meeting a child that is not a paragraph in the
// main loop returns false before the dirty flag and the invalid range are reset.
bool wxRichTextParagraphLayoutBox::Layout(wxDC& dc, const RichTextDrawingContext& context,
                                          const wxRect& rect, int style)
{
    const bool visibleOnly = (style & RT_LAYOUT_SPECIFIED_RECT) != 0;
    // The margins lie along and across the turned text: turned text starts inside the box's
    // turned outline as upright text starts inside the upright one.
    const wxPoint margin = TurnedOffset(GetLeftMargin(), GetTopMargin(), context.angle);
    wxRect available;
    if (visibleOnly)
    {
        available = wxRect(margin.x, margin.y, rect.width - GetLeftMargin() - GetRightMargin(),
                           rect.height);
        // Here rect.y says where the visible part starts. All from that line to the end is
        // invalidated, so the paragraphs before it keep their lines. No line is found only when
        // none has been made yet, and then the start is 0.
        const wxRichTextLine* line = GetLineAtYPosition(rect.y);
        const long first = line ? line->GetAbsoluteRange().GetStart() : 0;
        Invalidate(wxRichTextRange(first, GetRange().GetEnd()));
    }
    else
    {
        available = wxRect(rect.x + margin.x, rect.y + margin.y,
                           rect.width - GetLeftMargin() - GetRightMargin(),
                           rect.height - GetTopMargin() - GetBottomMargin());
    }

    int maxWidth = 0;
    size_t startIndex = 0;
    bool layoutAll = true;
    // Paragraphs are laid out or moved below: what the last layout found holds for this one
    // alone.
    const StandingRest previous = std::exchange(m_standingRest, StandingRest());

    // A layout that stopped short holds until more is asked of it; then all is laid out again.
    if (!IsLaidOutWhole())
    {
        // Suppose the last layout stopped at depth 600. A request for 500 with nothing invalid is
        // already met and returns at once; a request for 900 goes on to invalidate everything.
        if (context.layoutBottom <= m_laidOutBottom && GetInvalidRange() == RT_RANGE_NONE &&
            !visibleOnly)
            return true;
        Invalidate(RT_RANGE_ALL);
    }
    // Taken as whole from here on; LayOutUnlessBelow puts a real depth back if this pass stops
    // short too.
    m_laidOutBottom = INT_MAX;
    // The range is widened to whole paragraphs because a paragraph is the smallest unit laid out
    // here.
    const wxRichTextRange invalidRange = GetInvalidRange(true);
    if (invalidRange == RT_RANGE_NONE && !visibleOnly)
        return true;
    // A range that starts before the box's own, or in no paragraph, leaves layoutAll set, and the
    // loop then begins at the first child.
    if (invalidRange != RT_RANGE_ALL && invalidRange.GetStart() >= GetRange().GetStart())
    {
        if (wxRichTextParagraph* first = GetParagraphAtPosition(invalidRange.GetStart(), false))
        {
            startIndex = static_cast<size_t>(IndexOfChild(first));
            layoutAll = false;
            if (startIndex > 0)
            {
                const wxRichTextObject* previous = m_children[startIndex - 1];
                available.y = previous->GetPosition().y + previous->GetCachedSize().y;
            }
        }
    }

    // Each paragraph starts further along the turned downward direction of the text.
    bool forceQuickLayout = false;
    for (size_t i = startIndex; i < m_children.size(); ++i)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_children[i]);
        if (!paragraph)
            return false;

        // A paragraph without lines is laid out even outside the invalid range, since it has
        // nothing that could be shifted. This is how paragraphs that were new or cleared get their
        // lines.
        if (!forceQuickLayout && (layoutAll || paragraph->GetLines().empty() ||
                                  !paragraph->GetRange().IsOutside(invalidRange)))
        {
            const bool goOn = LayOutUnlessBelow(i, dc, context, available, style);
            // A paragraph that stopped short counts with the lines it has.
            if (!paragraph->GetLines().empty())
            {
                // The step uses the height just found, so it has to come after the layout of this
                // paragraph and before that of the next.
                const wxPoint step = ParagraphStep(paragraph->GetCachedSize().y, context.angle);
                available.y += step.y;
                available.x += step.x;
                maxWidth = std::max(maxWidth, paragraph->GetCachedSize().x);
            }
            // The paragraphs after this one have had their lines cleared, so there is nothing left
            // to shift.
            if (!goOn)
                break;
            // Once a paragraph starts below the visible rectangle, the next pass of the loop takes
            // the shifting branch, where only paragraphs without lines are still laid out.
            if (visibleOnly && paragraph->GetPosition().y > rect.y + rect.height - 1)
                forceQuickLayout = true;
            continue;
        }

        // The rest has only moved: shift the paragraphs that keep their lines. With turned
        // text they move across as well as down, and by the same rounded steps as a full
        // layout, so that they stand where a full layout would put them.
        const wxPoint shift = available.GetPosition() - paragraph->GetPosition();
        // The shift must be tested first: RestStandsStill moves available past the last paragraph,
        // which is right only if the rest already stands where it belongs. If it returns false it
        // has changed nothing, and the loop below goes through the rest with a zero shift.
        if (shift == wxPoint(0, 0) &&
            RestStandsStill(i, previous, context.angle, available, maxWidth))
            break;
        // This loop deals with every remaining child itself. It keeps advancing available by each
        // height, both to place a paragraph that has no lines and to arrive at the height of the
        // box.
        for (size_t j = i; j < m_children.size(); ++j)
        {
            auto* moved = dynamic_cast<wxRichTextParagraph*>(m_children[j]);
            if (!moved)
                continue;
            bool goOn = true;
            if (!moved->GetLines().empty())
                moved->SetPosition(moved->GetPosition() + shift);
            else
                goOn = LayOutUnlessBelow(j, dc, context, available, style);
            if (!moved->GetLines().empty())
            {
                const wxPoint step = ParagraphStep(moved->GetCachedSize().y, context.angle);
                available.y += step.y;
                available.x += step.x;
                maxWidth = std::max(maxWidth, moved->GetCachedSize().x);
            }
            if (!goOn)
                break;
        }
        // The inner loop or RestStandsStill has covered the rest; going on would move those
        // paragraphs a second time.
        break;
    }

    // The height counts from the top margin down the page, as stored box heights have it,
    // wherever the turned margin put the first paragraph.
    SetCachedSize(wxSize(maxWidth, available.y - margin.y + GetTopMargin()));
    // Also reached when the layout stopped short. The unfinished part is then remembered by
    // m_laidOutBottom alone, not by the invalid range.
    SetDirty(false);
    m_invalidRange = RT_RANGE_NONE;
    return true;
}

// The last position that has a line. After a layout that stopped short, the search runs backwards
// to the last paragraph with lines, which may itself be only partly laid out. With no lines at all
// the result is one before the start, so that the range from the start to it is empty.
long wxRichTextParagraphLayoutBox::GetLaidOutEnd() const
{
    if (IsLaidOutWhole())
        return GetRange().GetEnd();
    for (size_t i = m_children.size(); i-- > 0;)
        if (const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(m_children[i]))
            if (!paragraph->GetLines().empty())
                return paragraph->GetLines().back()->GetAbsoluteRange().GetEnd();
    return GetRange().GetStart() - 1;
}

// Lays out one paragraph if it starts no deeper than the context asks for. True means that it was
// laid out whole and the caller may go on to the next. False means that the layout ends here: the
// later paragraphs have lost their lines and the depth is recorded for the next call of Layout.
bool wxRichTextParagraphLayoutBox::LayOutUnlessBelow(size_t index, wxDC& dc,
                                                     const RichTextDrawingContext& context,
                                                     const wxRect& available, int style)
{
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_children[index]);
    size_t waiting = index;
    // Turned, paragraphs follow one another down the turned text.
    if (paragraph && TurnedDepth(available.GetPosition(), context.angle) <= context.layoutBottom)
    {
        paragraph->Layout(dc, context, available, style);
        if (paragraph->IsLaidOutWhole())
            return true;
        // This paragraph stopped part way, so it keeps the lines it has and only those after it
        // are cleared.
        waiting = index + 1;
    }
    // Lines left from an earlier layout would stand at outdated places and still be drawn and
    // counted. Having none also marks these paragraphs as needing layout.
    for (size_t i = waiting; i < m_children.size(); ++i)
        if (auto* below = dynamic_cast<wxRichTextParagraph*>(m_children[i]))
            below->ClearLines();
    m_laidOutBottom = context.layoutBottom;
    return false;
}

// Called when the paragraph at from has not moved. It does in one step what the shifting loop
// would do: sets available just past the last paragraph and raises maxWidth to the widest of the
// rest. On false, which means that some paragraph has no lines yet, both are left as they were.
bool wxRichTextParagraphLayoutBox::RestStandsStill(size_t from, const StandingRest& previous,
                                                   double angle, wxRect& available, int& maxWidth)
{
    // A key in the first paragraph of a long text leaves the rest where it stands: their widths
    // are read once, without turning a step for each, and the keys after it read none.
    StandingRest rest{m_children[from], m_children.back(), m_children.size() - from, 0};
    // The same first and last paragraph and the same count as in the layout before mean the same
    // rest, so its greatest width is reused. Otherwise the widths are read: with 300, 420 and 380
    // the widest is 420, and a maxWidth of 400 becomes 420.
    if (rest.first == previous.first && rest.last == previous.last && rest.count == previous.count)
        rest.widest = previous.widest;
    else
        for (size_t j = from; j < m_children.size(); ++j)
        {
            const auto* paragraph = dynamic_cast<const wxRichTextParagraph*>(m_children[j]);
            if (!paragraph || paragraph->GetLines().empty())
                return false;
            rest.widest = std::max(rest.widest, paragraph->GetCachedSize().x);
        }
    available.SetPosition(rest.last->GetPosition() +
                          ParagraphStep(rest.last->GetCachedSize().y, angle));
    maxWidth = std::max(maxWidth, rest.widest);
    // Stored for the next call of Layout, which takes it out as soon as it starts; a layout that
    // does not come through here leaves no record.
    m_standingRest = rest;
    return true;
}

// The first paragraph is found by binary search, which works only while the children's ranges are
// numbered in ascending order. They must be up to date before drawing.
bool wxRichTextParagraphLayoutBox::Draw(wxDC& dc, const RichTextDrawingContext& context,
                                        const wxRichTextRange& range,
                                        const wxRichTextRange& selectionRange, const wxRect& rect,
                                        int descent, int style)
{
    // Every paragraph that meets the range is drawn, wherever the rectangle is: with turned
    // text they leave the unturned rectangle, and the caller clips to the turned outline. The
    // others have no line to draw, and their ranges follow each other: drawing what shows costs
    // what it shows, however long the text.
    const auto first =
        std::partition_point(m_children.begin(), m_children.end(),
                             [&range](const wxRichTextObject* child)
                             { return child->GetRange().GetEnd() < range.GetStart(); });
    for (auto it = first; it != m_children.end(); ++it)
    {
        if ((*it)->GetRange().GetStart() > range.GetEnd())
            break;
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(*it))
            paragraph->Draw(dc, context, range, selectionRange, rect, descent, style);
    }
    return true;
}

// Measures a range that may span several paragraphs by stacking their parts: widths are compared,
// heights added. The descent passed in is a lower limit for the one returned. If either end of the
// range lies in no child, the result is false and size and descent stay untouched.
bool wxRichTextParagraphLayoutBox::GetRangeSize(const wxRichTextRange& range, wxSize& size,
                                                int& descent, wxDC& dc, int flags, wxPoint position,
                                                wxArrayInt* partialExtents,
                                                const RichTextDrawingContext& context) const
{
    int first = -1;
    int last = -1;
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        if (first < 0 && m_children[i]->GetRange().Contains(range.GetStart()))
            first = static_cast<int>(i);
        if (last < 0 && m_children[i]->GetRange().Contains(range.GetEnd()))
            last = static_cast<int>(i);
    }
    if (first < 0 || last < 0)
        return false;

    int maxDescent = descent;
    int width = 0;
    int height = 0;
    for (int i = first; i <= last; ++i)
    {
        const wxRichTextObject* child = m_children[static_cast<size_t>(i)];
        // Each child measures only its own share. For the range 5 to 25 over paragraphs 0-9, 10-19
        // and 20-29 the parts are 5-9, 10-19 and 20-25.
        wxRichTextRange part = range;
        part.LimitTo(child->GetRange());
        wxSize childSize(0, 0);
        int childDescent = 0;
        child->GetRangeSize(part, childSize, childDescent, dc, flags, position, partialExtents,
                            context);
        maxDescent = std::max(maxDescent, childDescent);
        // Parts of 50x12, 80x12 and 30x14 give a size of 80x38.
        width = std::max(width, childSize.x);
        height += childSize.y;
    }
    descent = maxDescent;
    size = wxSize(width, height);
    return true;
}

// Leaves no paragraph at all, not even an empty one; Reset is the call that puts one back.
void wxRichTextParagraphLayoutBox::Clear()
{
    NoteChange();
    DeleteChildren();
}

// The event is sent between clearing and adding the empty paragraph, so its handlers meet a box
// without paragraphs. It is sent only if this box is a buffer and has a control.
void wxRichTextParagraphLayoutBox::Reset()
{
    Clear();
    auto* buffer = dynamic_cast<wxRichTextBuffer*>(this);
    if (buffer && m_ctrl)
    {
        wxRichTextEvent event(wxEVT_COMMAND_RICHTEXT_BUFFER_RESET, m_ctrl->GetId());
        event.SetEventObject(m_ctrl);
        event.SetFlags(0);
        event.SetPosition(-1);
        buffer->SendEvent(event, true);
    }
    AddParagraph(wxString());
    Invalidate(RT_RANGE_ALL);
}

// Without paraStyle the new paragraph takes the style from GetNewParagraphStyles. The box is
// marked dirty but no invalid range is recorded; Reset adds that itself by calling Invalidate
// afterwards.
wxRichTextRange wxRichTextParagraphLayoutBox::AddParagraph(const wxString& text,
                                                           wxTextAttrEx* paraStyle)
{
    NoteChange();
    wxTextAttrEx defaultParaStyle;
    wxTextAttrEx charStyle;
    GetNewParagraphStyles(defaultParaStyle, charStyle);
    auto* paragraph =
        new wxRichTextParagraph(text, this, paraStyle ? paraStyle : &defaultParaStyle, &charStyle);
    AppendChild(paragraph);
    // Must come before the return, as the range handed back is only known once the new paragraph
    // is numbered.
    UpdateRanges();
    SetDirty(true);
    return paragraph->GetRange();
}

// Adds text while sparing a copy if it is a single line: an empty paragraph is made and its run
// takes the string over, after which the caller's string is empty. Text with line ends goes
// through AddParagraphs instead and stays as it was.
wxRichTextRange wxRichTextParagraphLayoutBox::TakeParagraphs(wxString& text,
                                                             wxTextAttrEx* paraStyle)
{
    if (text.find_first_of(wxT("\r\n")) != wxString::npos)
        return AddParagraphs(text, paraStyle);
    const wxRichTextRange range = AddParagraphs(wxString(), paraStyle);
    // The cast relies on a paragraph built from a string having a plain text run as its first
    // child.
    if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_children.back()))
        static_cast<wxRichTextPlainText*>(paragraph->GetChild(0))->TakeText(text);
    text.clear();
    // AddParagraphs numbered the paragraph while its run was still empty, so the ranges have to be
    // counted again now that the text is in.
    UpdateRanges();
    return wxRichTextRange(range.GetStart(), m_children.back()->GetRange().GetEnd());
}

// Starts one paragraph even for empty text, then fills the current one and opens another at each
// line end that has text after it. The range returned runs from the first new paragraph to the
// last.
wxRichTextRange wxRichTextParagraphLayoutBox::AddParagraphs(const wxString& text,
                                                            wxTextAttrEx* paraStyle)
{
    NoteChange();
    wxTextAttrEx defaultParaStyle;
    wxTextAttrEx charStyle;
    GetNewParagraphStyles(defaultParaStyle, charStyle);
    wxTextAttrEx* style = paraStyle ? paraStyle : &defaultParaStyle;

    auto* paragraph = new wxRichTextParagraph(wxString(), this, style, &charStyle);
    AppendChild(paragraph);
    wxRichTextParagraph* first = paragraph;

    // Each line is built once and given to its run: a paste of millions of characters was built
    // a character at a time, and then copied into the run.
    auto setText = [](wxRichTextParagraph* p, wxString& line)
    { static_cast<wxRichTextPlainText*>(p->GetChild(0))->TakeText(line); };

    const wxChar* const breaks = wxT("\r\n");
    const size_t length = text.length();
    size_t start = 0;
    // For "a\n\nb\n" the paragraphs are "a", an empty one and "b". The last line end is at index 4
    // of length 5, and as 4 + 1 is not below 5 no fourth one is opened.
    while (start < length)
    {
        size_t end = text.find_first_of(breaks, start);
        if (end == wxString::npos)
            end = length;
        wxString line(text, start, end - start);
        if (!line.empty())
            setText(paragraph, line);
        // A line end that ends the text starts no paragraph.
        if (end + 1 < length)
        {
            paragraph = new wxRichTextParagraph(wxString(), this, style, &charStyle);
            AppendChild(paragraph);
        }
        start = end + 1;
    }

    // Numbering goes over the whole box, so it is done once after the loop and not for each line.
    UpdateRanges();
    SetDirty(false);
    return wxRichTextRange(first->GetRange().GetStart(), paragraph->GetRange().GetEnd());
}

// With caretPosition the position is that of the caret, which stands one before the character it
// precedes, hence the step forward. A position that no line holds gives the last line of the box,
// and null comes back only if there are no lines.
wxRichTextLine* wxRichTextParagraphLayoutBox::GetLineAtPosition(long pos, bool caretPosition) const
{
    if (caretPosition)
        ++pos;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph || !paragraph->GetRange().Contains(pos))
            continue;
        const long paragraphEnd = paragraph->GetRange().GetEnd();
        for (const auto& line : paragraph->GetLines())
        {
            const wxRichTextRange lineRange = line->GetAbsoluteRange();
            // The end position of a paragraph lies in no line's range and is counted to the last
            // line. In a paragraph 10-15 whose last line is 13-14, position 15 gives that line.
            if (lineRange.Contains(pos) ||
                (lineRange.GetEnd() == paragraphEnd - 1 && pos == paragraphEnd))
                return line.get();
        }
    }
    return GetLineForVisibleLineNumber(GetLineCount() - 1);
}

// Finds the first line whose bottom row is at or below y. A line at 20 with height 10 answers up
// to 29, and 30 goes to the next. Below all lines the last one is returned; null means that there
// are none.
wxRichTextLine* wxRichTextParagraphLayoutBox::GetLineAtYPosition(int y) const
{
    wxRichTextLine* last = nullptr;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        for (const auto& line : paragraph->GetLines())
        {
            const wxRect rect = line->GetRect();
            if (rect.y + rect.height - 1 >= y)
                return line.get();
            last = line.get();
        }
    }
    return last;
}

// Gives one range from the first line that meets the rows to the last, including lines between
// them that do not meet them. If none does, the result is -2 to -3, an empty range that matches no
// position.
wxRichTextRange wxRichTextParagraphLayoutBox::GetRangeOfLinesInRows(int top, int bottom,
                                                                    double angle) const
{
    // Upright lines stack downwards. Turned, a line stands as deep as its corner, give or take
    // the rounding of its runs' steps along the baseline; a paragraph's indents move its lines
    // up or down the turned text, so every line made is looked at (a drawing lays out only
    // what it shows).
    const bool upright = angle == 0.0;
    const int slack = upright ? 0 : 2;
    wxRichTextRange range(-2, -3);
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        if (upright && paragraph->GetPosition().y > bottom)
            break;
        for (const auto& line : paragraph->GetLines())
        {
            const wxRect rect = line->GetRect();
            const int depth = TurnedDepth(rect.GetPosition(), angle);
            if (upright && depth > bottom)
                break; // its later lines stand lower still
            if (depth - slack > bottom || depth + rect.height - 1 + slack < top)
                continue;
            const wxRichTextRange lineRange = line->GetAbsoluteRange();
            // A negative start means that no line has been found yet, so only the first match sets
            // it, while the end moves on with each match.
            if (range.GetStart() < 0)
                range.SetStart(lineRange.GetStart());
            range.SetEnd(lineRange.GetEnd());
        }
    }
    return range;
}

// Goes through the children in order and returns null for a position in no paragraph, unlike
// GetLineAtPosition, which falls back to the last line.
const wxRichTextParagraph*
wxRichTextParagraphLayoutBox::GetParagraphAtPosition(long pos, bool caretPosition) const
{
    if (caretPosition)
        ++pos;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (paragraph && paragraph->GetRange().Contains(pos))
            return paragraph;
    }
    return nullptr;
}

wxSize wxRichTextParagraphLayoutBox::GetLineSizeAtPosition(long pos, bool caretPosition) const
{
    const wxRichTextLine* line = GetLineAtPosition(pos, caretPosition);
    return line ? line->GetSize() : wxSize(0, 0);
}

// Counts wrapped lines from zero over the whole box: the lines of each paragraph before the one
// holding pos, then those within it. Returns -1 if no paragraph holds pos.
long wxRichTextParagraphLayoutBox::GetVisibleLineNumber(long pos, bool caretPosition,
                                                        bool startOfLine) const
{
    if (caretPosition)
        ++pos;
    long lineCount = 0;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        if (!paragraph->GetRange().Contains(pos))
        {
            lineCount += static_cast<long>(paragraph->GetLines().size());
            continue;
        }
        for (const auto& line : paragraph->GetLines())
        {
            const wxRichTextRange lineRange = line->GetAbsoluteRange();
            if (lineRange.Contains(pos))
            {
                // A caret at a wrap is shown at the end of the line before.
                if (pos == lineRange.GetStart() && !startOfLine &&
                    pos != paragraph->GetRange().GetStart())
                    return lineCount - 1;
                return lineCount;
            }
            ++lineCount;
        }
        // Only the end position of the paragraph gets past its lines, and it belongs to the last
        // one. With three lines before and two here the count has reached 5, so the answer is 4.
        return lineCount - 1;
    }
    return -1;
}

wxRichTextLine* wxRichTextParagraphLayoutBox::GetLineForVisibleLineNumber(long lineNumber) const
{
    if (lineNumber < 0)
        return nullptr;
    long count = 0;
    for (wxRichTextObject* child : m_children)
    {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child);
        if (!paragraph)
            continue;
        const long lines = static_cast<long>(paragraph->GetLines().size());
        // With paragraphs of two and three lines, number 3 passes over the first (2 is not above
        // 3) and takes index 3 - 2 = 1 of the second.
        if (count + lines > lineNumber)
            return paragraph->GetLines()[static_cast<size_t>(lineNumber - count)].get();
        count += lines;
    }
    return nullptr;
}

const wxRichTextObject* wxRichTextParagraphLayoutBox::GetLeafObjectAtPosition(long position) const
{
    const wxRichTextParagraph* paragraph = GetParagraphAtPosition(position, false);
    if (!paragraph)
        return nullptr;
    for (const wxRichTextObject* child : paragraph->GetChildren())
        if (child->GetRange().Contains(position))
            return child;
    // The end position of a paragraph is in none of its runs, so the last run answers for it.
    if (position == paragraph->GetRange().GetEnd() && paragraph->GetChildCount() > 0)
        return paragraph->GetChildren().back();
    return nullptr;
}

// The number counts paragraphs, not wrapped lines; the text queries below that take a paragraph
// number all go through here.
const wxRichTextParagraph*
wxRichTextParagraphLayoutBox::GetParagraphAtLine(long paragraphNumber) const
{
    // A negative number taken as unsigned is out of range too.
    return GetParagraph(static_cast<size_t>(static_cast<unsigned long>(paragraphNumber)));
}

const wxRichTextParagraph*
wxRichTextParagraphLayoutBox::GetParagraphForLine(const wxRichTextLine* line) const
{
    return line ? GetParagraphAtPosition(line->GetAbsoluteRange().GetStart(), false) : nullptr;
}

// The range includes the end position of the paragraph, so the plain difference is the number of
// positions before it: a range of 10 to 15 gives 5. A number out of range gives 0.
int wxRichTextParagraphLayoutBox::GetParagraphLength(long paragraphNumber) const
{
    const wxRichTextParagraph* paragraph = GetParagraphAtLine(paragraphNumber);
    if (!paragraph)
        return 0;
    return static_cast<int>(paragraph->GetRange().GetEnd() - paragraph->GetRange().GetStart());
}

// Counts only lines that exist, so paragraphs still waiting after a layout that stopped short add
// nothing.
int wxRichTextParagraphLayoutBox::GetLineCount() const
{
    int count = 0;
    for (wxRichTextObject* child : m_children)
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
            count += static_cast<int>(paragraph->GetLines().size());
    return count;
}

wxString wxRichTextParagraphLayoutBox::GetParagraphText(long paragraphNumber) const
{
    const wxRichTextParagraph* paragraph = GetParagraphAtLine(paragraphNumber);
    return paragraph ? paragraph->GetTextForRange(paragraph->GetRange()) : wxString();
}

// Here y is the paragraph and x the offset in it. A missing paragraph gives -1, but x is not held
// to the length of the paragraph.
long wxRichTextParagraphLayoutBox::XYToPosition(long x, long y) const
{
    const wxRichTextParagraph* paragraph = GetParagraphAtLine(y);
    return paragraph ? paragraph->GetRange().GetStart() + x : -1;
}

// The reverse of XYToPosition: with paragraphs 0-9 and 10-15, position 12 gives x 2 and y 1.
// Either pointer may be null, and on false neither target is written.
bool wxRichTextParagraphLayoutBox::PositionToXY(long pos, long* x, long* y) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const wxRichTextObject* child = m_children[i];
        if (!child->GetRange().Contains(pos))
            continue;
        if (x)
            *x = pos - child->GetRange().GetStart();
        if (y)
            *y = static_cast<long>(i);
        return true;
    }
    return false;
}

// Shared by the wide and the UTF-8 text queries so that both put line ends in the same places.
// Each child that meets the range is handed over with its share and with whether a line end
// follows. For paragraphs 0-5 and 6-9, the range 0-9 ends a line after the first only, and 3-4
// ends none.
template <class Take>
void wxRichTextParagraphLayoutBox::ForPartsWithin(const wxRichTextRange& range,
                                                  const Take& take) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        const wxRichTextObject* child = m_children[i];
        if (child->GetRange().IsOutside(range))
            continue;
        wxRichTextRange part = range;
        part.LimitTo(child->GetRange());
        // A paragraph taken to its end ends its line, but for the last.
        take(*child, part,
             part.GetEnd() == child->GetRange().GetEnd() && i + 1 < m_children.size());
    }
}

wxString wxRichTextParagraphLayoutBox::GetTextForRange(const wxRichTextRange& range) const
{
    wxString text;
    ForPartsWithin(range,
                   [&](const wxRichTextObject& child, const wxRichTextRange& part, bool lineEnds)
                   {
                       AppendText(text, child.GetTextForRange(part));
                       if (lineEnds)
                           text += wxT("\n");
                   });
    return text;
}

// Adds to what bytes already holds without clearing it, so several ranges can be gathered in one
// string.
void wxRichTextParagraphLayoutBox::AppendUtf8ForRange(const wxRichTextRange& range,
                                                      std::string& bytes) const
{
    ForPartsWithin(range,
                   [&](const wxRichTextObject& child, const wxRichTextRange& part, bool lineEnds)
                   {
                       child.AppendUtf8ForRange(part, bytes);
                       if (lineEnds)
                           bytes += '\n';
                   });
}

wxString wxRichTextParagraphLayoutBox::GetText() const
{
    return GetTextForRange(GetRange());
}

// Numbers the whole content from 0 and notes which revision the numbers belong to, which lets
// UpdateRangesIfChanged skip the walk when nothing has changed since.
void wxRichTextParagraphLayoutBox::UpdateRanges()
{
    long end = 0;
    CalculateRange(0, end);
    m_numberedRevision = m_contentRevision;
}

void wxRichTextParagraphLayoutBox::UpdateRangesIfChanged()
{
    if (m_numberedRevision != m_contentRevision)
        UpdateRanges();
}

// Only stores the style; paragraphs already in the box are not touched. The result is always true.
bool wxRichTextParagraphLayoutBox::SetDefaultStyle(const wxTextAttrEx& style)
{
    m_defaultAttributes = style;
    return true;
}

// Merges the range with what is already invalid, so several changes can be gathered before one
// layout: 20-30 followed by 10-25 leaves 10-30. Once everything is invalid, smaller ranges change
// nothing.
void wxRichTextParagraphLayoutBox::Invalidate(const wxRichTextRange& invalidRange)
{
    SetDirty(true);
    if (invalidRange == RT_RANGE_ALL)
    {
        m_invalidRange = RT_RANGE_ALL;
        return;
    }
    if (m_invalidRange == RT_RANGE_ALL)
        return;
    // A start of -1 stands for no range so far and must be replaced by any start, although no
    // valid position is smaller than it.
    if (invalidRange.GetStart() < m_invalidRange.GetStart() || m_invalidRange.GetStart() == -1)
        m_invalidRange.SetStart(invalidRange.GetStart());
    if (invalidRange.GetEnd() > m_invalidRange.GetEnd())
        m_invalidRange.SetEnd(invalidRange.GetEnd());
}

// Widening to whole paragraphs works on a copy: with paragraphs 10-15 and 16-30, a stored 12-18 is
// returned as 10-30 and stays 12-18. An end that lies in no paragraph is returned as it is.
wxRichTextRange wxRichTextParagraphLayoutBox::GetInvalidRange(bool wholeParagraphs) const
{
    if (m_invalidRange == RT_RANGE_ALL || m_invalidRange == RT_RANGE_NONE)
        return m_invalidRange;
    wxRichTextRange range = m_invalidRange;
    if (wholeParagraphs)
    {
        if (const wxRichTextParagraph* first = GetParagraphAtPosition(range.GetStart(), false))
            range.SetStart(first->GetRange().GetStart());
        if (const wxRichTextParagraph* last = GetParagraphAtPosition(range.GetEnd(), false))
            range.SetEnd(last->GetRange().GetEnd());
    }
    return range;
}

bool wxRichTextParagraphLayoutBox::WaitForPictures() const
{
    bool came = true;
    for (const wxRichTextObject* paragraph : GetChildren())
        if (const auto* composite = dynamic_cast<const wxRichTextCompositeObject*>(paragraph))
            for (const wxRichTextObject* part : composite->GetChildren())
                if (const auto* picture = dynamic_cast<const wxRichTextImage*>(part))
                    came = picture->WaitForPicture() && came;
    return came;
}

} // namespace vellomy
