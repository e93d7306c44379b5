/*
 * Numbers, measures, searches, edits and copies a paragraph's children, and turns points into text
 * positions and back. CalculateRange gives the children consecutive positions, and the searches
 * find their child or line by comparing ranges, so the numbers must be brought up to date after an
 * edit. HitTest and FindPosition work from the lines a layout leaves in m_cachedLines and measure
 * the text within a line afresh through GetRangeSize. Line objects travel between m_cachedLines
 * and m_spareLines through AllocateLine and ClearUnusedLines, so that a later layout can reuse
 * them.
 */
#include "richtext/wxRichTextParagraph.h"

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextPlainText.h"

#include <wx/dc.h>

#include <algorithm>
#include <type_traits>

namespace vellomy
{

namespace
{

// A new paragraph with the style and range of `source` and its children that reach into
// `range`, each run as `partOfRun` gives it.
template <class Paragraph, class PartOfRun>
wxRichTextParagraph* PartWithin(Paragraph& source, const wxRichTextRange& range,
                                PartOfRun partOfRun)
{
    auto* paragraph = new wxRichTextParagraph;
    // The qualified call takes the object's own data without the source's children, which are
    // chosen one by one below.
    paragraph->wxRichTextObject::Copy(source);
    using Run = std::conditional_t<std::is_const_v<Paragraph>, const wxRichTextPlainText,
                                   wxRichTextPlainText>;
    for (auto* child : source.GetChildren())
    {
        if (child->GetRange().IsOutside(range))
            continue;
        // A const source yields const runs, which CopyWithin can only read, while TakeWithin gets
        // runs it may change. A child that is not a text run is cloned whole, and is left out when
        // Clone gives null, as the base class does.
        auto* run = dynamic_cast<Run*>(child);
        if (wxRichTextObject* copy = run ? partOfRun(*run) : child->Clone())
            paragraph->AppendChild(copy);
    }
    return paragraph;
}

} // namespace

// The class info lets wxWidgets create a paragraph by name, so the class must keep a constructor
// that can be called without arguments.
wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextParagraph, wxRichTextBox);

// One array for the whole program, empty until InitDefaultTabs has run.
wxArrayInt wxRichTextParagraph::sm_defaultTabs;

wxRichTextParagraph::wxRichTextParagraph(wxRichTextObject* parent, wxTextAttrEx* style)
    : wxRichTextBox(parent)
{
    // The style is copied into the paragraph, so the caller keeps its own object.
    if (style)
        SetAttributes(*style);
}

wxRichTextParagraph::wxRichTextParagraph(const wxString& text, wxRichTextObject* parent,
                                         wxTextAttrEx* paraStyle, wxTextAttrEx* charStyle)
    : wxRichTextBox(parent)
{
    if (paraStyle)
        SetAttributes(*paraStyle);
    // The run starts with a reference count of one. That reference becomes the paragraph's, so
    // nothing is released here.
    AppendChild(new wxRichTextPlainText(text, this, charStyle));
}

wxRichTextParagraph::~wxRichTextParagraph()
{
    ClearLines();
}

int wxRichTextParagraph::HitTest(wxDC& dc, const wxPoint& pt, long& textPosition)
{
    for (const auto& line : m_cachedLines)
    {
        const wxPoint linePos = line->GetAbsolutePosition();
        const wxSize lineSize = line->GetSize();
        const wxRichTextRange lineRange = line->GetAbsoluteRange();
        // The first line whose bottom edge is not above the point is taken. With a line at y 10
        // and height 20, y 30 still belongs to it. The top edge is not checked, so a point above
        // the paragraph hits its first line.
        if (linePos.y + lineSize.y < pt.y)
            continue;
        if (pt.x < linePos.x)
        {
            textPosition = lineRange.GetStart();
            return RT_HITTEST_BEFORE | RT_HITTEST_OUTSIDE;
        }
        if (pt.x >= linePos.x + lineSize.x)
        {
            textPosition = lineRange.GetEnd();
            return RT_HITTEST_AFTER | RT_HITTEST_OUTSIDE;
        }

        // Cumulative widths of the line's characters, from one unformatted measurement.
        wxArrayInt extents;
        wxSize size;
        int descent = 0;
        // Unformatted measuring adds up the children directly instead of walking the cached lines
        // again. Position 0 makes tab stops count from the line's start.
        GetRangeSize(lineRange, size, descent, dc, RT_MEASURE_UNFORMATTED, wxPoint(0, 0), &extents);

        int lastX = linePos.x;
        for (size_t i = 0; i < extents.GetCount(); ++i)
        {
            const int nextX = linePos.x + extents[i];
            // With the line at x 10 and extents 8 and 20, the characters span 10 to 18 and 18 to
            // 30. A point at x 21 is left of the second one's middle, 24, and gives BEFORE on it.
            // A point at exactly 18 is caught by the first character and gives AFTER.
            if (pt.x >= lastX && pt.x <= nextX)
            {
                textPosition = lineRange.GetStart() + static_cast<long>(i);
                return pt.x < lastX + (nextX - lastX) / 2 ? RT_HITTEST_BEFORE : RT_HITTEST_AFTER;
            }
            lastX = nextX;
        }
    }
    // Reached when there are no lines or the point lies below the last one; textPosition then
    // keeps the caller's value.
    return RT_HITTEST_NONE;
}

bool wxRichTextParagraph::FindPosition(wxDC& dc, long index, wxPoint& pt, int* height,
                                       bool forceLineStart)
{
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(GetParent());
    // The caret stands after position `index`, so -1 is the place before the first character of
    // the text.
    if (index == -1)
    {
        wxRichTextLine* line = box ? box->GetLineAtPosition(0, false) : nullptr;
        if (height)
            *height = line ? line->GetSize().y : dc.GetCharHeight();
        // A line's own position is relative to its paragraph, so the two are added.
        pt = GetPosition();
        if (line)
            pt += line->GetPosition();
        return true;
    }
    // After the paragraph end the caret belongs at the start of the following text, hence the
    // look-up of index + 1 in the parent box.
    if (index == GetRange().GetEnd())
    {
        wxRichTextLine* line = box ? box->GetLineAtPosition(index + 1, false) : nullptr;
        if (line)
        {
            if (height)
                *height = line->GetSize().y;
            pt = line->GetAbsolutePosition();
        }
        else
        {
            if (height)
                *height = dc.GetCharHeight();
            pt = wxPoint(ConvertTenthsMMToPixels(dc, GetAttributes().GetLeftIndent()),
                         GetCachedSize().y);
        }
        return true;
    }
    if (!GetRange().Contains(index))
        return false;

    for (size_t i = 0; i < m_cachedLines.size(); ++i)
    {
        const wxRichTextLine* line = m_cachedLines[i].get();
        const wxRichTextRange lineRange = line->GetAbsoluteRange();
        if (!lineRange.Contains(index))
            continue;
        if (index == lineRange.GetEnd() && forceLineStart && i + 1 < m_cachedLines.size())
        {
            const wxRichTextLine* next = m_cachedLines[i + 1].get();
            if (height)
                *height = next->GetSize().y;
            pt = next->GetAbsolutePosition();
            return true;
        }
        pt.y = line->GetPosition().y + GetPosition().y;
        wxSize size;
        int descent = 0;
        // Measured from the line's start, where tab stops count from.
        if (GetRangeSize(wxRichTextRange(lineRange.GetStart(), index), size, descent, dc,
                         RT_MEASURE_UNFORMATTED, wxPoint(0, 0)))
        {
            // The measured range includes the character at `index`, so size.x reaches its right
            // edge, where the caret goes.
            pt.x = line->GetPosition().x + GetPosition().x + size.x;
            if (height)
                *height = line->GetSize().y;
            return true;
        }
    }
    return false;
}

bool wxRichTextParagraph::GetRangeSize(const wxRichTextRange& range, wxSize& size, int& descent,
                                       wxDC& dc, int flags, wxPoint position,
                                       wxArrayInt* partialExtents,
                                       const RichTextDrawingContext& context) const
{
    // A range reaching outside the paragraph is refused before size or descent is touched.
    if (!range.IsWithin(GetRange()))
        return false;

    // This path does not look at the lines, so it also works while a layout is still making them.
    if (flags & RT_MEASURE_UNFORMATTED)
    {
        MeasureChildren(range, 0, size, descent, dc, flags, position, partialExtents, context);
        return true;
    }

    // The formatted size is the widest line by the sum of the line heights: lines of 120 by 20 and
    // 80 by 20 give 120 by 40.
    int maxWidth = 0;
    int totalHeight = 0;
    for (const auto& line : m_cachedLines)
    {
        const wxRichTextRange lineRange = line->GetAbsoluteRange();
        if (lineRange.IsOutside(range))
            continue;
        int lineWidth = 0;
        int lineHeight = 0;
        for (wxRichTextObject* child : m_children)
        {
            if (child->GetRange().IsOutside(lineRange))
                continue;
            wxRichTextRange part = lineRange;
            part.LimitTo(child->GetRange());
            wxSize childSize;
            int childDescent = 0;
            // Each child starts where the line's text before it ends (tab stops count from
            // the line's start).
            if (child->GetRangeSize(part, childSize, childDescent, dc, flags,
                                    wxPoint(position.x + lineWidth, position.y), partialExtents,
                                    context))
            {
                lineWidth += childSize.x;
                lineHeight = std::max(lineHeight, childSize.y);
            }
            descent = std::max(descent, childDescent);
        }
        totalHeight += lineHeight;
        maxWidth = std::max(maxWidth, lineWidth);
    }
    size = wxSize(maxWidth, totalHeight);
    return true;
}

void wxRichTextParagraph::MeasureChildren(const wxRichTextRange& range, size_t first, wxSize& size,
                                          int& descent, wxDC& dc, int flags, wxPoint position,
                                          wxArrayInt* partialExtents,
                                          const RichTextDrawingContext& context) const
{
    // Width and height start from zero, but descent is only raised from what the caller passes in,
    // so callers set it to 0 first.
    int width = 0;
    int height = 0;
    for (size_t i = first; i < m_children.size(); ++i)
    {
        wxRichTextObject* child = m_children[i];
        // Children follow one another: none after this one meets the range.
        if (child->GetRange().GetStart() > range.GetEnd())
            break;
        if (child->GetRange().IsOutside(range))
            continue;
        wxRichTextRange part = range;
        part.LimitTo(child->GetRange());
        // A cached height other than zero spares the measuring. The width added is then that of
        // the whole child, even if the range covers a part of it, and nothing goes into
        // partialExtents, so this flag suits callers that need just the height.
        if ((flags & RT_MEASURE_HEIGHT_ONLY) && child->GetCachedSize().y != 0)
        {
            width += child->GetCachedSize().x;
            height = std::max(height, child->GetCachedSize().y);
            descent = std::max(descent, child->GetDescent());
            continue;
        }
        wxSize childSize;
        int childDescent = 0;
        // The child is told where the text before it ended, so that its tabs reach the right
        // stops: after 30 pixels of text from position 0, it starts at 30.
        if (child->GetRangeSize(part, childSize, childDescent, dc, flags,
                                wxPoint(position.x + width, position.y), partialExtents, context))
        {
            width += childSize.x;
            height = std::max(height, childSize.y);
            descent = std::max(descent, childDescent);
            // Only a child measured whole may be cached, since the height-only branch above takes
            // the cached size for that of the entire child.
            if ((flags & RT_MEASURE_CACHE_SIZE) && part == child->GetRange())
            {
                child->SetCachedSize(childSize);
                child->SetDescent(childDescent);
            }
        }
    }
    size = wxSize(width, height);
}

size_t wxRichTextParagraph::ChildIndexAt(long pos) const
{
    // Range ends never fall from one child to the next (an empty run ends where the run
    // before it does): the first child ending at or after pos is the only one that can hold it.
    const auto found = std::lower_bound(m_children.begin(), m_children.end(), pos,
                                        [](const wxRichTextObject* child, long position)
                                        { return child->GetRange().GetEnd() < position; });
    // The child found may still start after pos, so it is checked. With children 0 to 4 and 5 to
    // 9, pos 7 skips the first and gives index 1, while pos 10, the paragraph end, gives 2, the
    // number of children.
    if (found == m_children.end() || !(*found)->GetRange().Contains(pos))
        return m_children.size();
    return static_cast<size_t>(found - m_children.begin());
}

long wxRichTextParagraph::LineBreakFrom(size_t index, long pos) const
{
    // An index that does not hold pos costs a walk over the children but gives the right answer
    // all the same.
    if (index >= m_children.size() || !m_children[index]->GetRange().Contains(pos))
        return GetFirstLineBreakPosition(pos);
    const auto* run = dynamic_cast<const wxRichTextPlainText*>(m_children[index]);
    return run ? run->GetFirstLineBreakPosition(pos) : -1;
}

wxString wxRichTextParagraph::ContiguousTextBefore(const wxRichTextRange& range, size_t last) const
{
    wxString text;
    // Testing before decrementing lets the unsigned index reach 0 inside the body without
    // wrapping. The limit turns a "not found" result of ChildIndexAt into a start at the last
    // child.
    for (size_t i = std::min(last + 1, m_children.size()); i-- > 0;)
    {
        if (m_children[i]->GetRange().IsOutside(range))
        {
            // Children before the range's start cannot meet it either.
            if (m_children[i]->GetRange().GetEnd() < range.GetStart())
                break;
            continue;
        }
        auto* run = dynamic_cast<wxRichTextPlainText*>(m_children[i]);
        if (!run)
            break;
        // The walk runs backwards, so each piece goes in front of the text gathered so far.
        text.insert(0, run->GetTextForRange(range));
    }
    return text;
}

void wxRichTextParagraph::CalculateRange(long start, long& end)
{
    long childEnd = 0;
    // The base class numbers the children one after another. Five characters from 10 take 10 to
    // 14, the paragraph end takes 15, and the paragraph's range becomes 10 to 15.
    wxRichTextCompositeObject::CalculateRange(start, childEnd);
    // One more position for the paragraph end.
    end = childEnd + 1;
    m_range.SetRange(start, end);
}

wxRichTextObject* wxRichTextParagraph::Clone() const
{
    auto* paragraph = new wxRichTextParagraph;
    // Copy belongs to the base class, which does not know of the laid-out lines. The clone has
    // none until it is laid out itself.
    paragraph->Copy(*this);
    return paragraph;
}

wxRichTextParagraph* wxRichTextParagraph::CopyWithin(const wxRichTextRange& range) const
{
    return PartWithin(*this, range,
                      [&range](const wxRichTextPlainText& run) { return run.CopyWithin(range); });
}

wxRichTextParagraph* wxRichTextParagraph::TakeWithin(const wxRichTextRange& range)
{
    // The children stay in this paragraph even after a run has given its text away, so the caller
    // still has to delete the range.
    return PartWithin(*this, range,
                      [&range](wxRichTextPlainText& run) { return run.TakeWithin(range); });
}

bool wxRichTextParagraph::InsertText(long pos, const wxString& text)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        wxRichTextObject* child = m_children[i];
        if (!child->GetRange().Contains(pos))
            continue;
        auto* run = dynamic_cast<wxRichTextPlainText*>(child);
        if (!run)
            return false;
        // The offset counts from the run's start: in a run "hello" at 10 to 14, pos 12 gives
        // offset 2 and the text goes between "he" and "llo".
        const size_t offset = static_cast<size_t>(pos - run->GetRange().GetStart());
        const wxString& old = run->GetText();
        // The new string is complete before SetText replaces the old one, so `old` may refer to
        // the run's own text.
        run->SetText(old.Left(offset) + text + old.Mid(offset));
        const long length = static_cast<long>(text.length());
        run->GetRange().SetEnd(run->GetRange().GetEnd() + length);
        // Later children move along so that the ranges go on following one another. The
        // paragraph's own range and the paragraphs after it are not changed here; the caller has
        // to renumber them.
        for (size_t j = i + 1; j < m_children.size(); ++j)
        {
            wxRichTextRange& later = m_children[j]->GetRange();
            later.SetRange(later.GetStart() + length, later.GetEnd() + length);
        }
        return true;
    }
    // No child holds pos, as at the paragraph end or in a paragraph without children. The new run
    // is not numbered by this method.
    AppendChild(new wxRichTextPlainText(text, this));
    return true;
}

wxRichTextObject* wxRichTextParagraph::SplitAt(long pos, wxRichTextObject** previousObject)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        wxRichTextObject* child = m_children[i];
        // A child already starting at pos needs no split. If an empty run and the run after it
        // share that start, the empty one is returned.
        if (child->GetRange().GetStart() == pos)
        {
            if (previousObject)
                *previousObject = i > 0 ? m_children[i - 1] : nullptr;
            return child;
        }
        if (child->GetRange().Contains(pos))
        {
            // In a run 0 to 9 split at 4, the child keeps 0 to 3 and the new object takes 4 to 9.
            // An object that cannot split is passed over, and the search ends in null.
            wxRichTextObject* split = child->DoSplit(pos);
            if (!split)
                continue;
            // The new part must directly follow the child it came from to keep text order. It
            // enters the list without AppendChild, so its parent is set by hand.
            m_children.insert(m_children.begin() + static_cast<long>(i) + 1, split);
            split->SetParent(this);
            if (previousObject)
                *previousObject = child;
            return split;
        }
    }
    if (previousObject)
        *previousObject = nullptr;
    return nullptr;
}

bool wxRichTextParagraph::MoveToList(wxRichTextObject* obj, wxRichTextObjectList& list)
{
    // An object that is not a child leaves both lists as they were.
    const int index = IndexOfChild(obj);
    if (index < 0)
        return false;
    // The pointers are copied before they are erased, as the child list may hold the last copy of
    // them. Until the objects are appended elsewhere, their parent is still this paragraph.
    list.insert(list.end(), m_children.begin() + index, m_children.end());
    m_children.erase(m_children.begin() + index, m_children.end());
    return true;
}

bool wxRichTextParagraph::MoveFromList(wxRichTextObjectList& list)
{
    // The list keeps its pointers afterwards, but their references now belong to this paragraph,
    // so the caller must drop the pointers without releasing them.
    for (wxRichTextObject* obj : list)
        AppendChild(obj);
    return true;
}

wxRichTextLine* wxRichTextParagraph::AllocateLine(int pos)
{
    // A pos outside the existing lines, negative ones included, appends at the end, whatever its
    // value. Spare lines are used up before a new one is allocated. The returned pointer survives
    // later growth, because the vector moves the owning pointers and not the lines.
    if (pos >= 0 && static_cast<size_t>(pos) < m_cachedLines.size())
    {
        wxRichTextLine* line = m_cachedLines[static_cast<size_t>(pos)].get();
        line->Init(this);
        return line;
    }
    if (m_spareLines.empty())
    {
        m_cachedLines.push_back(std::make_unique<wxRichTextLine>(this));
    }
    else
    {
        m_cachedLines.push_back(std::move(m_spareLines.back()));
        m_spareLines.pop_back();
        m_cachedLines.back()->Init(this);
    }
    return m_cachedLines.back().get();
}

bool wxRichTextParagraph::ClearUnusedLines(int keep)
{
    const size_t kept = keep > 0 ? static_cast<size_t>(keep) : 0;
    if (m_cachedLines.size() <= kept)
        return true;
    // The surplus lines are set aside for AllocateLine and not destroyed: with 8 lines and keep 5,
    // three become spare. A negative keep counts as 0.
    m_spareLines.insert(m_spareLines.end(),
                        std::make_move_iterator(m_cachedLines.begin() + static_cast<long>(kept)),
                        std::make_move_iterator(m_cachedLines.end()));
    // Moving leaves null pointers behind, which must go before HitTest or FindPosition walks the
    // lines.
    m_cachedLines.resize(kept);
    return true;
}

wxTextAttrEx wxRichTextParagraph::GetCombinedAttributes() const
{
    // While a layout runs, this ready result saves combining the styles again for each run.
    if (m_layoutAttributes)
        return *m_layoutAttributes;
    const wxRichTextObject* parent = GetParent();
    // The kind check is what permits the static_cast below. With another kind of parent, or none,
    // the paragraph's attributes stand alone.
    if (parent && parent->IsKindOf(wxCLASSINFO(wxRichTextBuffer)))
    {
        wxTextAttrEx attr = static_cast<const wxRichTextBuffer*>(parent)->GetBasicStyle();
        wxRichTextApplyStyle(attr, GetAttributes());
        return attr;
    }
    return GetAttributes();
}

wxTextAttrEx wxRichTextParagraph::GetCombinedAttributes(const wxTextAttrEx& contentStyle) const
{
    wxTextAttrEx attr = GetCombinedAttributes();
    // The order sets the precedence: the buffer's basic style, then the paragraph's attributes,
    // then the content's on top.
    wxRichTextApplyStyle(attr, contentStyle);
    return attr;
}

const wxRichTextObject* wxRichTextParagraph::FindObjectAtPosition(long pos) const
{
    // A plain walk in child order, which unlike ChildIndexAt does not rely on the range ends being
    // in order.
    for (wxRichTextObject* child : m_children)
        if (child->GetRange().Contains(pos))
            return child;
    return nullptr;
}

long wxRichTextParagraph::GetFirstLineBreakPosition(long pos) const
{
    for (wxRichTextObject* child : m_children)
    {
        if (!child->GetRange().Contains(pos))
            continue;
        if (auto* run = dynamic_cast<wxRichTextPlainText*>(child))
        {
            const long found = run->GetFirstLineBreakPosition(pos);
            // A run without a break from pos on leads to -1, as breaks in later runs are not
            // looked for.
            if (found != -1)
                return found;
        }
    }
    return -1;
}

bool wxRichTextParagraph::GetContiguousPlainText(wxString& text, const wxRichTextRange& range,
                                                 bool fromStart) const
{
    text.clear();
    // For "ab", a picture and "cd" with a range over all three, forwards gives "ab" and backwards
    // gives "cd". The result is true even when no text was found, so callers have to look at the
    // text itself.
    if (fromStart)
    {
        for (wxRichTextObject* child : m_children)
        {
            if (child->GetRange().IsOutside(range))
                continue;
            auto* run = dynamic_cast<wxRichTextPlainText*>(child);
            if (!run)
                break;
            text += run->GetTextForRange(range);
        }
    }
    else
    {
        for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        {
            if ((*it)->GetRange().IsOutside(range))
                continue;
            auto* run = dynamic_cast<wxRichTextPlainText*>(*it);
            if (!run)
                break;
            text = run->GetTextForRange(range) + text;
        }
    }
    return true;
}

wxString wxRichTextParagraph::GetBulletText() const
{
    const wxTextAttrEx& attr = GetAttributes();
    const int style = attr.GetBulletStyle();
    // A bitmap bullet has no text, whatever other style bits are set.
    if (style == RT_BULLET_NONE || (style & RT_BULLET_BITMAP))
        return wxString();

    const int number = attr.GetBulletNumber();
    wxString text;
    // The first matching kind wins, and an outline bullet counts as a number here. For letters,
    // adding 64 or 96 gives the character code, so 1 becomes "A" or "a" and 26 becomes "Z" or "z".
    if (style & (RT_BULLET_ARABIC | RT_BULLET_OUTLINE))
        text = wxString::Format("%d", number);
    else if (style & RT_BULLET_LETTERS_UPPER)
        text = wxString(wxUniChar(static_cast<unsigned char>(number + 64)));
    else if (style & RT_BULLET_LETTERS_LOWER)
        text = wxString(wxUniChar(static_cast<unsigned char>(number + 96)));
    else if (style & RT_BULLET_ROMAN_UPPER)
        text = wxRichTextDecimalToRoman(number);
    else if (style & RT_BULLET_ROMAN_LOWER)
        text = wxRichTextDecimalToRoman(number).Lower();
    else if (style & RT_BULLET_SYMBOL)
        text = attr.GetBulletText();

    // An outline bullet's own text, such as "1.2", replaces the plain number. This must come
    // before the punctuation is added, or that would be lost.
    if ((style & RT_BULLET_OUTLINE) && !attr.GetBulletText().empty())
        text = attr.GetBulletText();

    // Full parentheses rule out the single right one, but the period is tested separately: number
    // 3 with a right parenthesis and a period gives "3).".
    if (style & RT_BULLET_PARENTHESES)
        text = "(" + text + ")";
    else if (style & RT_BULLET_RIGHT_PARENTHESIS)
        text += ")";
    if (style & RT_BULLET_PERIOD)
        text += ".";
    return text;
}

void wxRichTextParagraph::InitDefaultTabs()
{
    // Gives 20 stops, 0 to 1900 tenths of a millimetre, which is one every 10 mm up to 190 mm. The
    // values are appended, so ClearDefaultTabs must run before a second call, or the stops would
    // be doubled.
    for (int i = 0; i < 20; ++i)
        sm_defaultTabs.Add(i * 100);
}

void wxRichTextParagraph::ClearDefaultTabs()
{
    sm_defaultTabs.Clear();
}

} // namespace vellomy
