#include "richtext/wxRichTextAction.h"

#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextCommand.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextParagraph.h"

#include <algorithm>
#include <utility>

namespace vellomy
{

wxRichTextAction::wxRichTextAction(wxRichTextCommand* cmd, const wxString& name,
                                   wxRichTextCommandId id, wxRichTextBuffer* buffer,
                                   wxRichTextCtrl* ctrl, bool ignoreFirstTime)
    : m_name(name), m_buffer(buffer), m_ctrl(ctrl), m_ignoreThis(ignoreFirstTime), m_cmdId(id)
{
    if (buffer)
    {
        m_newParagraphs.SetDefaultStyle(buffer->GetDefaultStyle());
        m_newParagraphs.SetBasicStyle(buffer->GetBasicStyle());
    }
    if (cmd)
        cmd->AddAction(this);
}

bool wxRichTextAction::Do()
{
    switch (m_cmdId)
    {
    case wxRICHTEXT_INSERT:
    {
        wxArrayInt positions;
        wxArrayInt yPositions;
        CalculateRefreshOptimizations(positions, yPositions);
        // Refused before any change: the text and its layout stand as they were (laid out again
        // down to the caret at the end of millions of characters, the message waited seconds).
        if (m_leastGrowth > 0 && !m_buffer->RoomForGrowth(m_leastGrowth))
            return false;
        // The caret goes after the last inserted position; a partial fragment's last paragraph
        // end is not inserted. Counted before new paragraphs that give their text are emptied.
        long inserted = m_newParagraphs.GetRange().GetLength();
        if (m_newParagraphs.GetPartialParagraph())
            --inserted;
        if (!m_buffer->ChangeWithinAllowance(
                Where(), [this] { InsertNew(); }, [this] { RemoveNew(); }))
            return Refused();
        m_buffer->Modify(true);
        m_buffer->Invalidate(
            wxRichTextRange(std::max(0L, m_range.GetStart() - 1), m_range.GetEnd()));

        const long caret = std::min(m_position + inserted - 1, m_buffer->GetRange().GetEnd() - 1);

        UpdateAppearance(caret, true, &positions, &yPositions, Direction::Doing);
        SendChangeEvent(wxEVT_COMMAND_RICHTEXT_CONTENT_INSERTED);
        break;
    }
    case wxRICHTEXT_DELETE:
    {
        wxArrayInt positions;
        wxArrayInt yPositions;
        CalculateRefreshOptimizations(positions, yPositions);
        if (!m_buffer->ChangeWithinAllowance(
                m_range, [this] { RemoveOld(); }, [this] { InsertOld(); }))
            return Refused();
        m_buffer->Modify(true);
        m_buffer->Invalidate(wxRichTextRange(m_range.GetStart(), m_range.GetStart()));

        long caret = m_range.GetStart() - 1;
        if (caret >= m_buffer->GetRange().GetEnd())
            caret = m_range.GetStart() - 2;

        UpdateAppearance(caret, true, &positions, &yPositions, Direction::Doing);
        SendChangeEvent(wxEVT_COMMAND_RICHTEXT_CONTENT_DELETED);
        break;
    }
    case wxRICHTEXT_CHANGE_STYLE:
        return RestyleFrom(m_newParagraphs, m_oldParagraphs);
    }
    return true;
}

bool wxRichTextAction::Undo()
{
    switch (m_cmdId)
    {
    case wxRICHTEXT_INSERT:
    {
        wxArrayInt positions;
        wxArrayInt yPositions;
        CalculateRefreshOptimizations(positions, yPositions);
        if (!m_buffer->ChangeWithinAllowance(
                m_range, [this] { RemoveNew(); }, [this] { InsertNew(); }))
            return Refused();
        m_buffer->Modify(true);
        m_buffer->Invalidate(wxRichTextRange(m_range.GetStart(), m_range.GetStart()));

        UpdateAppearance(m_position - 1, true, &positions, &yPositions, Direction::Undoing);
        SendChangeEvent(wxEVT_COMMAND_RICHTEXT_CONTENT_DELETED);
        break;
    }
    case wxRICHTEXT_DELETE:
    {
        wxArrayInt positions;
        wxArrayInt yPositions;
        CalculateRefreshOptimizations(positions, yPositions);
        if (!m_buffer->ChangeWithinAllowance(
                Where(), [this] { InsertOld(); }, [this] { RemoveOld(); }))
            return Refused();
        m_buffer->Modify(true);
        m_buffer->Invalidate(m_range);

        UpdateAppearance(m_position, true, &positions, &yPositions, Direction::Undoing);
        SendChangeEvent(wxEVT_COMMAND_RICHTEXT_CONTENT_INSERTED);
        break;
    }
    case wxRICHTEXT_CHANGE_STYLE:
        return RestyleFrom(m_oldParagraphs, m_newParagraphs);
    }
    return true;
}

void wxRichTextAction::InsertNew()
{
    m_styleBeforeInsertion.reset();
    if (const wxRichTextParagraph* para =
            m_buffer->GetParagraphAtPosition(m_range.GetStart(), false))
        m_styleBeforeInsertion = para->GetAttributes();
    if (!m_givesNew)
    {
        m_buffer->InsertFragmentJoiningRuns(m_range.GetStart(), m_newParagraphs);
        return;
    }
    m_buffer->InsertFragmentJoiningRuns(m_range.GetStart(), m_newParagraphs,
                                        wxRichTextParagraphLayoutBox::FragmentText::Given);
    m_newHeld = false;
}

void wxRichTextAction::RemoveNew()
{
    // The paragraph that holds the range's start afterwards stands where the first paragraph
    // of the range stands now: the paragraphs before it stay.
    const wxRichTextParagraph* first = m_buffer->GetParagraphAtPosition(m_range.GetStart(), false);
    const int index = first ? m_buffer->IndexOfChild(first) : -1;
    if (m_givesNew && !std::exchange(m_newHeld, true))
    {
        m_newParagraphs.DeleteChildren();
        m_buffer->TakeFragment(m_range, m_newParagraphs);
    }
    m_buffer->DeleteRange(m_range);
    // Deleting a lone paragraph end keeps the first paragraph's style, which the insertion may
    // have replaced; give it back the style it had before.
    if (m_styleBeforeInsertion && index >= 0)
        if (auto* para = dynamic_cast<wxRichTextParagraph*>(m_buffer->GetChild(index)))
            para->SetAttributes(*m_styleBeforeInsertion);
}

void wxRichTextAction::RemoveOld()
{
    if (m_takesOld && !std::exchange(m_oldHeld, true))
    {
        m_oldParagraphs.DeleteChildren();
        m_buffer->TakeFragment(m_range, m_oldParagraphs);
    }
    m_buffer->DeleteRange(m_range);
}

void wxRichTextAction::InsertOld()
{
    if (!m_takesOld)
    {
        m_buffer->InsertFragmentJoiningRuns(m_range.GetStart(), m_oldParagraphs);
        return;
    }
    m_buffer->InsertFragmentJoiningRuns(m_range.GetStart(), m_oldParagraphs,
                                        wxRichTextParagraphLayoutBox::FragmentText::Given);
    m_oldHeld = false;
}

bool wxRichTextAction::Refused()
{
    // The contents are as they were, but their layout may have been dropped on the way: it is
    // made again down to the caret, as after an edit, not for the whole text (a letter refused at
    // the end of a box's room laid out millions of characters before its message).
    m_buffer->Invalidate(wxRichTextRange(std::max(0L, m_range.GetStart() - 1), m_range.GetEnd()));
    if (m_ctrl && !m_ctrl->IsFrozen())
    {
        m_ctrl->LayOutThrough(m_ctrl->GetCaretPosition() + 1);
        m_ctrl->Refresh(false);
    }
    return false;
}

bool wxRichTextAction::RestyleFrom(const wxRichTextParagraphLayoutBox& fragment,
                                   const wxRichTextParagraphLayoutBox& current)
{
    // Where the text after the restyled paragraphs stands, while the layout is still that of the
    // text before the change: when it stays there, only the restyled paragraphs look new.
    m_followingTop.reset();
    if (!m_buffer->GetDirty())
        m_followingTop = FollowingTop();
    // A style may make the stored form of the text larger (its letters stored as symbol elements
    // repeat it).
    if (!m_buffer->ChangeWithinAllowance(
            m_range, [&] { ApplyParagraphs(fragment); }, [&] { ApplyParagraphs(current); }))
        return Refused();
    m_buffer->Modify(true);
    m_buffer->Invalidate(m_range);
    // The text changed as typing changes it: the window hears of it, also when the keys undo or
    // redo a format.
    UpdateAppearance(m_position, true);
    SendChangeEvent(wxEVT_COMMAND_RICHTEXT_STYLE_CHANGED);
    return true;
}

void wxRichTextAction::ApplyParagraphs(const wxRichTextParagraphLayoutBox& fragment)
{
    for (const wxRichTextObject* child : fragment.GetChildren())
    {
        const auto* source = dynamic_cast<const wxRichTextParagraph*>(child);
        if (!source)
            continue;
        wxRichTextParagraph* old =
            m_buffer->GetParagraphAtPosition(source->GetRange().GetStart(), false);
        if (!old)
            continue;
        m_buffer->InsertChild(source->Clone(), old);
        m_buffer->RemoveChild(old, true);
    }
}

void wxRichTextAction::CalculateRefreshOptimizations(wxArrayInt& optimizationLineCharPositions,
                                                     wxArrayInt& optimizationLineYPositions)
{
    if (!m_ctrl || m_buffer->GetDirty())
        return;
    const wxPoint top = m_ctrl->GetFirstVisiblePoint();
    const int bottom = top.y + m_ctrl->GetClientSize().y;

    const wxRichTextParagraph* start = m_buffer->GetParagraphAtPosition(m_range.GetStart(), false);
    const int first = start ? m_buffer->IndexOfChild(start) : -1;
    if (first < 0)
        return;
    for (size_t i = static_cast<size_t>(first); i < m_buffer->GetChildCount(); ++i)
    {
        auto* para = dynamic_cast<wxRichTextParagraph*>(m_buffer->GetChild(i));
        if (!para)
            continue;
        for (const auto& line : para->GetLines())
        {
            const wxPoint pt = line->GetAbsolutePosition();
            const long lineStart = line->GetAbsoluteRange().GetStart();
            if (pt.y > bottom)
                return;
            if (lineStart > m_position && pt.y >= top.y)
            {
                optimizationLineCharPositions.Add(static_cast<int>(lineStart));
                optimizationLineYPositions.Add(pt.y);
            }
        }
    }
}

void wxRichTextAction::UpdateAppearance(long caretPosition, bool sendUpdateEvent,
                                        wxArrayInt* optimizationLineCharPositions,
                                        wxArrayInt* optimizationLineYPositions, Direction direction)
{
    if (!m_ctrl)
        return;
    m_ctrl->SetCaretPosition(caretPosition, false);
    if (m_ctrl->IsFrozen())
        return;
    // Down to the caret, and to the foot of what the window shows, where the change is drawn.
    m_ctrl->LayOutThrough(caretPosition + 1);

    if (m_cmdId == wxRICHTEXT_CHANGE_STYLE)
    {
        const wxRect rect = RestyledBand();
        if (!rect.IsEmpty())
            m_ctrl->Refresh(false, &rect);
    }
    else if ((m_cmdId == wxRICHTEXT_INSERT || m_cmdId == wxRICHTEXT_DELETE) &&
             optimizationLineCharPositions && optimizationLineYPositions)
    {
        const wxRect rect =
            ChangedBand(*optimizationLineCharPositions, *optimizationLineYPositions, direction);
        if (!rect.IsEmpty())
            m_ctrl->Refresh(false, &rect);
    }
    else
    {
        m_ctrl->Refresh(false);
    }

    if (sendUpdateEvent)
        m_buffer->Announce([ctrl = m_ctrl] { ctrl->SendTextUpdatedEvent(); });
}

namespace
{

// Whether a fragment holds a paragraph end: putting it in or taking it out splits or joins
// paragraphs.
bool HoldsParagraphEnd(const wxRichTextParagraphLayoutBox& fragment)
{
    return fragment.GetChildCount() > 1 ||
           (fragment.GetChildCount() == 1 && !fragment.GetPartialParagraph());
}

} // namespace

std::optional<std::pair<size_t, size_t>>
wxRichTextAction::ReshapedParagraphs(Direction direction) const
{
    if (!HoldsParagraphEnd(m_cmdId == wxRICHTEXT_INSERT ? m_newParagraphs : m_oldParagraphs))
        return std::nullopt;
    // The changed text now stands from the range's start on, or stands there no more.
    const wxRichTextParagraph* first = m_buffer->GetParagraphAtPosition(m_range.GetStart(), false);
    const wxRichTextParagraph* last = m_buffer->GetParagraphAtPosition(
        TextHoldsTheChange(direction) ? m_range.GetEnd() + 1 : m_range.GetStart(), false);
    if (!first || !last)
        return std::nullopt;
    const int firstIndex = m_buffer->IndexOfChild(first);
    const int lastIndex = m_buffer->IndexOfChild(last);
    if (firstIndex < 0 || lastIndex < firstIndex)
        return std::nullopt;
    return std::make_pair(static_cast<size_t>(firstIndex), static_cast<size_t>(lastIndex));
}

wxRect wxRichTextAction::ChangedBand(const wxArrayInt& positions, const wxArrayInt& yPositions,
                                     Direction direction) const
{
    const wxSize clientSize = m_ctrl->GetClientSize();
    const wxPoint top = m_ctrl->GetFirstVisiblePoint();
    int firstY = 0;
    int lastY = top.y + clientSize.y;
    bool foundEnd = false;

    // What the change added to the positions after it.
    const long offset = TextHoldsTheChange(direction) ? m_range.GetLength() : -m_range.GetLength();

    // Joined or split paragraphs take their look anew (alignment, bullet, number), all of
    // their lines: they are repainted whole.
    const std::optional<std::pair<size_t, size_t>> reshaped = ReshapedParagraphs(direction);
    const wxRichTextParagraph* start = m_buffer->GetParagraphAtPosition(m_position, false);
    if (start)
    {
        // From two lines above the changed one...
        const wxRichTextLineList& lines = start->GetLines();
        for (size_t i = 0; i < lines.size(); ++i)
        {
            if (!lines[i]->GetAbsoluteRange().Contains(m_range.GetStart() - 1))
                continue;
            const size_t back = i >= 2 ? i - 2 : 0;
            firstY = lines[back]->GetAbsolutePosition().y;
            break;
        }
        if (reshaped)
            firstY = std::min(firstY, m_buffer->GetChild(reshaped->first)->GetPosition().y);

        // ...down to the first line that only moved along, or the last line of the text.
        const long bufferEnd = m_buffer->GetRange().GetEnd();
        bool done = false;
        for (size_t p = static_cast<size_t>(m_buffer->IndexOfChild(start));
             !done && p < m_buffer->GetChildCount(); ++p)
        {
            auto* para = dynamic_cast<wxRichTextParagraph*>(m_buffer->GetChild(p));
            if (!para)
                continue;
            const wxRichTextLineList& paraLines = para->GetLines();
            for (size_t l = 0; !done && l < paraLines.size(); ++l)
            {
                const wxRichTextLine* line = paraLines[l].get();
                const wxPoint pt = line->GetAbsolutePosition();
                const long lineStart = line->GetAbsoluteRange().GetStart();
                if (pt.y > lastY)
                {
                    done = true;
                }
                else if (l + 1 == paraLines.size() && para->GetRange().Contains(bufferEnd))
                {
                    // The text may have become shorter: the lines it left below its new end
                    // are repainted too, or the removed text stays on the screen.
                    foundEnd = done = true;
                    lastY = std::max(pt.y + line->GetSize().y, top.y + clientSize.y);
                }
                else if (!reshaped || p > reshaped->second)
                {
                    for (size_t k = 0; k < positions.GetCount() && k < yPositions.GetCount(); ++k)
                        if (positions[k] == lineStart - offset && yPositions[k] == pt.y)
                        {
                            foundEnd = done = true;
                            lastY = pt.y;
                            break;
                        }
                }
            }
        }
    }

    firstY = std::max(firstY, top.y);
    if (!foundEnd)
        lastY = top.y + clientSize.y;
    // A change below the visible area leaves nothing visible to refresh.
    return wxRect(m_ctrl->GetPhysicalPoint(wxPoint(top.x, firstY)),
                  wxSize(clientSize.x, std::max(0, lastY - firstY)));
}

std::optional<int> wxRichTextAction::FollowingTop() const
{
    const wxRichTextParagraph* last = m_buffer->GetParagraphAtPosition(m_range.GetEnd(), false);
    const int index = last ? m_buffer->IndexOfChild(last) : -1;
    if (index < 0 || static_cast<size_t>(index) + 1 >= m_buffer->GetChildCount())
        return std::nullopt;
    return m_buffer->GetChild(static_cast<size_t>(index) + 1)->GetPosition().y;
}

wxRect wxRichTextAction::RestyledBand() const
{
    const wxSize clientSize = m_ctrl->GetClientSize();
    const wxPoint top = m_ctrl->GetFirstVisiblePoint();
    // The first restyled paragraph stands where the paragraphs before it end, which a change of
    // style after them does not move.
    const wxRichTextParagraph* first = m_buffer->GetParagraphAtPosition(m_range.GetStart(), false);
    int firstY = first ? first->GetPosition().y : top.y;
    int lastY = top.y + clientSize.y;
    // The text after the restyled paragraphs stayed where it was: they alone look new. Text
    // that moved, or a layout not known before the change, is painted down to the bottom.
    const std::optional<int> following = FollowingTop();
    if (m_followingTop && following && *following == *m_followingTop)
        lastY = std::min(lastY, *following);
    firstY = std::max(firstY, top.y);
    return wxRect(m_ctrl->GetPhysicalPoint(wxPoint(top.x, firstY)),
                  wxSize(clientSize.x, std::max(0, lastY - firstY)));
}

void wxRichTextAction::SendChangeEvent(wxEventType type)
{
    // What the event says is taken now: the action may be gone when a step sends it.
    m_buffer->Announce(
        [type, buffer = m_buffer, ctrl = m_ctrl, range = m_range]
        {
            wxRichTextEvent event(type, ctrl ? ctrl->GetId() : -1);
            event.SetEventObject(ctrl ? static_cast<wxObject*>(ctrl) : buffer);
            event.SetPosition(range.GetStart());
            event.SetRange(range);
            event.SetFlags(0);
            buffer->SendEvent(event, true);
        });
}

} // namespace vellomy
