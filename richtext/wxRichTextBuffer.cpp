// The buffer's own state: construction, undo plumbing, the style stack, event handlers and
// style sheets. Its editing operations with undo are in wxRichTextBufferEditing.cpp.
#include "richtext/wxRichTextBuffer.h"

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextCommand.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextRenderer.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <wx/link.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <algorithm>
#include <limits>
#include <utility>

// The module that fills the default tab stops lives in a file nothing else refers to.
wxFORCE_LINK_MODULE(vellomy_richtextmodule)

    namespace vellomy
{

    // Registers run-time class information, which creates objects through the default constructor,
    // so that constructor has to stay.
    wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextBuffer, wxRichTextParagraphLayoutBox);

    // One renderer serves all buffers. It is null until SetRenderer is called.
    wxRichTextRenderer* wxRichTextBuffer::sm_renderer = nullptr;

    void wxRichTextBuffer::SetRenderer(wxRichTextRenderer * renderer)
    {
        // The comparison lets a caller install the current renderer again without having it
        // deleted under its own pointer.
        if (sm_renderer != renderer)
            delete sm_renderer;
        sm_renderer = renderer;
    }

    wxRichTextBuffer::wxRichTextBuffer()
    {
        Init();
    }

    // Init comes first so that the copy has a command processor of its own. The copy therefore
    // starts with an empty history, and it has no event handlers, ledger or saved styles.
    wxRichTextBuffer::wxRichTextBuffer(const wxRichTextBuffer& other)
        : wxRichTextParagraphLayoutBox()
    {
        Init();
        Copy(other);
    }

    wxRichTextBuffer::~wxRichTextBuffer()
    {
        // The commands go while the buffer they belong to is still whole, before the base class
        // destroys the paragraphs. The style sheet and the event handlers are left alone, as the
        // buffer does not delete them here.
        m_commandProcessor.reset();
        m_batchedCommand.reset();
        ClearStyleStack();
        ClearEventHandlers();
    }

    // Also replaces an existing processor, and its history goes with it. The handlers, the style
    // stack, the ledger and the step state are not touched.
    void wxRichTextBuffer::Init()
    {
        m_commandProcessor = std::make_unique<wxCommandProcessor>(-1);
        m_styleSheet = nullptr;
        m_modified = false;
        m_batchedCommandDepth = 0;
        m_batchedCommand.reset();
        m_suppressUndo = 0;
        m_handlerFlags = 0;
        m_scale = 1.0;
    }

    // The sheet is shared by pointer, so both buffers then refer to one sheet. History, event
    // handlers, ledger, style stack, scale and handler flags stay as this buffer has them.
    void wxRichTextBuffer::Copy(const wxRichTextBuffer& other)
    {
        wxRichTextParagraphLayoutBox::Copy(other);
        m_styleSheet = other.m_styleSheet;
        m_modified = other.m_modified;
        // The batched command stays with the source; a copy ending its batch stores nothing.
        m_batchedCommandDepth = other.m_batchedCommandDepth;
        m_suppressUndo = other.m_suppressUndo;
    }

    wxRichTextObject* wxRichTextBuffer::Clone() const
    {
        return new wxRichTextBuffer(*this);
    }

    void wxRichTextBuffer::Dump(wxTextOutputStream & stream)
    {
        wxRichTextParagraphLayoutBox::Dump(stream);
    }

    void wxRichTextBuffer::Dump()
    {
        wxStringOutputStream out;
        wxTextOutputStream stream(out);
        Dump(stream);
        // The text is passed as an argument, not as the format, so a percent sign in the contents
        // is printed as it stands.
        wxLogDebug(wxT("%s"), out.GetString());
    }

    // Takes ownership of the sheet whatever the outcome: it becomes current, or it is deleted on a
    // veto. The final result tells whether a handler processed the replaced event, so with no
    // handlers the sheet is changed and the answer is still false.
    bool wxRichTextBuffer::SetStyleSheetAndNotify(wxRichTextStyleSheet * sheet)
    {
        wxRichTextStyleSheet* old = GetStyleSheet();
        wxRichTextEvent event(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACING,
                              m_ctrl ? m_ctrl->GetId() : -1);
        event.SetEventObject(m_ctrl);
        event.SetOldStyleSheet(old);
        event.SetNewStyleSheet(sheet);
        event.Allow();
        // A veto counts only when some handler also processed the event. One that vetoes and then
        // skips the event does not stop the replacement.
        if (SendEvent(event, true) && !event.IsAllowed())
        {
            // Asking for the sheet already in use may be vetoed too, and then it must survive
            // because it is still current.
            if (sheet != old)
                delete sheet;
            return false;
        }
        if (old && old != sheet)
            delete old;
        SetStyleSheet(sheet);

        event.SetEventType(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACED);
        // The old sheet may be deleted by now, so the second event must not carry its pointer.
        event.SetOldStyleSheet(nullptr);
        event.Allow();
        return SendEvent(event, true);
    }

    bool wxRichTextBuffer::PushStyleSheet(wxRichTextStyleSheet * styleSheet)
    {
        // The former sheet stays reachable behind the new one, which is what lets PopStyleSheet
        // bring it back.
        if (m_styleSheet)
            styleSheet->InsertSheet(m_styleSheet);
        SetStyleSheet(styleSheet);
        return true;
    }

    wxRichTextStyleSheet* wxRichTextBuffer::PopStyleSheet()
    {
        if (!m_styleSheet)
            return nullptr;
        wxRichTextStyleSheet* old = m_styleSheet;
        // The next sheet is read before Unlink takes the old one out of the chain.
        m_styleSheet = old->GetNextSheet();
        old->Unlink();
        return old;
    }

    wxRichTextRange wxRichTextBuffer::AddParagraph(const wxString& text, wxTextAttrEx* paraStyle)
    {
        Modify(true);
        return wxRichTextParagraphLayoutBox::AddParagraph(text, paraStyle);
    }

    void wxRichTextBuffer::ResetAndClearCommands()
    {
        Reset();
        m_commandProcessor->ClearCommands();
        // The mark is cleared after the contents are emptied, so that one set on the way does not
        // remain.
        Modify(false);
        Invalidate(RT_RANGE_ALL);
    }

    // Only the outermost call creates a command and opens a step; nested calls just raise the
    // depth and their names are ignored. Begin A, Begin B, End, End gives one command named A.
    bool wxRichTextBuffer::BeginBatchUndo(const wxString& cmdName)
    {
        if (m_batchedCommandDepth == 0)
        {
            // A command can still be held at depth zero when EndBatchUndo is sending its notices
            // and a handler begins a batch of its own. The finished batch is stored first, so the
            // history keeps the order in which things were done.
            if (m_batchedCommand)
                m_commandProcessor->Store(m_batchedCommand.release());
            m_batchedCommandsName = cmdName;
            m_batchedCommand = std::make_unique<wxRichTextCommand>(cmdName);
            m_batchRefused = false;
            BeginStep();
        }
        ++m_batchedCommandDepth;
        return true;
    }

    // An inner call only lowers the depth and reports whether the batch still stands. The
    // outermost one closes the step before storing the command, so handlers hear the notices while
    // the history does not yet hold this batch.
    bool wxRichTextBuffer::EndBatchUndo()
    {
        --m_batchedCommandDepth;
        if (m_batchedCommandDepth != 0)
            return !m_batchRefused;
        EndStep();
        if (m_batchRefused)
        {
            // SubmitAction has already undone the recorded actions when one was refused, so the
            // command has nothing left to offer and is dropped.
            m_batchedCommand.reset();
            return false;
        }
        // A batch that changed nothing (writing nothing where nothing is selected) is no step.
        if (m_batchedCommand && !m_batchedCommand->GetActions().empty())
            m_commandProcessor->Store(m_batchedCommand.release());
        // Drops a command without actions. After a release the pointer is already null and this
        // does nothing.
        m_batchedCommand.reset();
        return true;
    }

    void wxRichTextBuffer::BeginStep()
    {
        // Only the outermost step takes the snapshot. Inner steps are measured against it and
        // succeed or fail with it.
        if (m_steps++ > 0)
            return;
        m_stepCost = GetCost();
        m_stepRevisions = GetRevisions();
        m_stepModified = m_modified;
        m_stepUnchanged = m_unchanged;
        m_stepUnchangedRevision = m_unchangedRevision;
        m_stepRefused = false;
        m_notices.clear();
    }

    // Every BeginStep needs one call of this. Inner calls only lower the count; the outermost
    // either sends the notices or restores the state saved in BeginStep.
    void wxRichTextBuffer::EndStep()
    {
        if (--m_steps > 0)
            return;
        std::vector<std::function<void()>> notices;
        notices.swap(m_notices);
        // The notices were moved to a local list and the flag is cleared before any of them runs,
        // because a notice may open a new step, and BeginStep empties m_notices.
        if (!std::exchange(m_stepRefused, false))
        {
            for (const std::function<void()>& notice : notices)
                notice();
            return;
        }
        // The step was taken back before anything could see it: the contents stand at the
        // revision and the mark they had. The count is what the take-back left.
        const long long cost = GetCost();
        // CountIs ties the count to the current content revision, so it has to follow ReturnTo. In
        // the other order the count would look stale and the contents would be counted whole
        // again.
        ReturnTo(m_stepRevisions);
        CountIs(cost);
        m_modified = m_stepModified;
        m_unchanged = m_stepUnchanged;
        m_unchangedRevision = m_stepUnchangedRevision;
        if (m_ledger)
            m_ledger->Refused();
    }

    void wxRichTextBuffer::TakeBack(const std::function<void()>& undo)
    {
        // The refusal is noted first, so EndStep takes the restoring path whatever the undo does.
        // The undo itself runs under the wider limit of BackToHeld.
        m_stepRefused = true;
        BackToHeld(undo);
    }

    void wxRichTextBuffer::BackToHeld(const std::function<void()>& change)
    {
        // The earlier value is put back rather than false, so a nested call does not switch the
        // wider limit off for the outer one.
        const bool back = std::exchange(m_backToHeld, true);
        change();
        m_backToHeld = back;
    }

    void wxRichTextBuffer::Announce(std::function<void()> notice)
    {
        if (m_steps > 0)
            m_notices.push_back(std::move(notice));
        else
            notice();
    }

    long long wxRichTextBuffer::GetAllowance() const
    {
        return m_ledger ? m_ledger->Allowance() : RichTextCost::DefaultAllowance;
    }

    long long wxRichTextBuffer::GetHeldAllowance() const
    {
        // The largest value makes the comparison in Admits hold for any count, so without a ledger
        // an undo is never refused for its size.
        return m_ledger ? m_ledger->HeldAllowance() : std::numeric_limits<long long>::max();
    }

    void wxRichTextBuffer::Modify(bool modify)
    {
        m_modified = modify;
        // Each call that sets the mark moves the revision on, even when the mark was already set.
        // Clearing it does not.
        if (modify)
            NoteMark();
    }

    long long wxRichTextBuffer::GetCost() const
    {
        // The count belongs to one content revision. When the revision has moved without CountIs,
        // everything is counted once and the result kept for later calls.
        if (!CostIsCurrent())
            CountIs(RichTextCost::Of(*this));
        return m_cost;
    }

    // Needs the ranges to be current and in ascending order, as it searches by halves. With
    // paragraphs at 0 to 4 and 5 to 9, position 5 gives index 1, while positions -1 and 10 both
    // give 2, the count.
    size_t wxRichTextBuffer::ParagraphIndexAt(long position) const
    {
        // The paragraphs' ranges follow each other: the first that ends at or after the
        // position holds it, unless it starts after it.
        const auto found = std::partition_point(m_children.begin(), m_children.end(),
                                                [position](const wxRichTextObject* child)
                                                { return child->GetRange().GetEnd() < position; });
        if (found == m_children.end() || (*found)->GetRange().GetStart() > position)
            return m_children.size();
        return static_cast<size_t>(found - m_children.begin());
    }

    // Describes the touched paragraphs by how many stand before and after them, which still holds
    // once the change has altered their number. With paragraphs 0-4, 5-9 and 10-14, touching
    // position 4 gives first 0 and following 1, so the second paragraph is included. The default
    // span of zeros means all paragraphs.
    wxRichTextBuffer::ParagraphSpan wxRichTextBuffer::SpanOf(const wxRichTextRange& touched) const
    {
        const size_t count = m_children.size();
        ParagraphSpan span;
        const size_t first = ParagraphIndexAt(touched.GetStart());
        if (first == count)
        {
            // After the contents only what comes after them changes; before them, anything.
            if (count > 0 && touched.GetStart() > m_children.back()->GetRange().GetEnd())
                span.first = count;
            return span;
        }
        span.first = first;
        // A paragraph end taken out joins the paragraph after it to the first.
        const size_t last = ParagraphIndexAt(std::max(touched.GetStart(), touched.GetEnd() + 1));
        if (last < count)
            span.following = count - 1 - last;
        return span;
    }

    // Call it after the change with the span taken before it. If four paragraphs had first 1 and
    // following 1 and one between was removed, the count is now 3, the end is 2, and only index 1
    // is numbered afresh. The clamps keep the indexes valid when fewer paragraphs remain than the
    // span expects.
    void wxRichTextBuffer::RenumberFrom(const ParagraphSpan& span)
    {
        const size_t count = m_children.size();
        const size_t end = count - std::min(span.following, count);
        const size_t first = std::min(span.first, end);
        long next = first == 0 ? 0 : m_children[first - 1]->GetRange().GetEnd() + 1;
        for (size_t i = first; i < end; ++i)
        {
            long last = 0;
            m_children[i]->CalculateRange(next, last);
            next = last + 1;
        }
        if (end < count)
        {
            // What follows the changed paragraphs only moved along.
            const long offset = next - m_children[end]->GetRange().GetStart();
            // If the next free position is 13 and the first following paragraph started at 10, all
            // of those after the change move by 3. With no difference in length they are not
            // visited.
            if (offset != 0)
                for (size_t i = end; i < count; ++i)
                    m_children[i]->MoveRange(offset);
            next = m_children.back()->GetRange().GetEnd() + 1;
        }
        // Without paragraphs the range becomes 0 to -1, which is empty.
        m_range.SetRange(0, next - 1);
        m_numberedRevision = GetContentRevision();
    }

    bool wxRichTextBuffer::ChangeWithinAllowance(const wxRichTextRange& touched,
                                                 const std::function<void()>& change,
                                                 const std::function<void()>& revert)
    {
        return Admit(touched, change, revert, Refusal::Told);
    }

    // Makes the change first, measures the result and reverts it if it is too large. Both closures
    // must therefore be exact opposites, and neither may touch paragraphs outside the span.
    bool wxRichTextBuffer::Admit(const wxRichTextRange& touched,
                                 const std::function<void()>& change,
                                 const std::function<void()>& revert, Refusal refusal)
    {
        // Count, revisions and span are all taken before the change, since `touched` refers to the
        // old positions and a refusal needs the old revisions.
        const long long before = GetCost();
        const Revisions revisions = GetRevisions();
        const ParagraphSpan span = SpanOf(touched);
        // What the paragraphs between hold, with the rest as they were.
        const auto count = [&]
        { return RichTextCost::Paragraphs(*this, span.first, GetChildCount() - span.following); };
        // Only the paragraphs in the span are counted again. If the contents hold 1000 and the
        // span 200, the rest is 800; a span that grows to 260 makes 1060, which an allowance of
        // 1050 refuses.
        const long long rest = before - count();
        const auto make = [&](const std::function<void()>& edit)
        {
            edit();
            NoteChange();
            RenumberFrom(span);
            // Counted as layout leaves them: runs of one style that the edit put side by side
            // are one run.
            JoinRunsIn(span.first, GetChildCount() - span.following);
        };
        make(change);
        const long long after = rest + count();
        if (Admits(before, after))
        {
            CountIs(after);
            if (m_ledger)
                m_ledger->Holds(after);
            // The note from MarkUnchanged is carried on only if it was valid just before this
            // change. Otherwise it stays at its old revision, and UnchangedSinceMark answers that
            // nothing is known.
            if (m_unchangedRevision == revisions.content)
            {
                // The untouched head and tail can only shrink. After a mark on ten paragraphs, an
                // edit inside index 3 leaves head 3 and tail 6, and a later one inside index 5
                // leaves head 3 and tail 4.
                m_unchanged.head = std::min(m_unchanged.head, span.first);
                m_unchanged.tail = std::min(m_unchanged.tail, span.following);
                m_unchangedRevision = GetContentRevision();
            }
            return true;
        }
        // The revert goes through the same steps as the change, so positions and runs are in order
        // again afterwards.
        make(revert);
        // Nothing saw the change: the contents stand at the revision they had.
        ReturnTo(revisions);
        // Counted anew instead of reusing `before`, because runs joined on the way may leave the
        // span holding less than it did.
        CountIs(rest + count());
        NoteRefusal(refusal);
        return false;
    }

    // The step rule matters when contents are already over the limit. With an allowance of 100 and
    // 130 held at the start, deleting 20 leaves 110; inserting 15 then gives 125, which is over
    // both 100 and 110 but is kept because it does not exceed 130.
    bool wxRichTextBuffer::Admits(long long before, long long after) const
    {
        // An edit that makes the contents no larger is kept even when they hold more than the
        // allowance (as a deletion may), and so is one of a step that leaves them no larger than
        // when the step began, and one back to what they held before within what their
        // document has held (a box's undo must not take back room another box has since used).
        return after <= GetAllowance() || after <= before ||
               (m_backToHeld && after <= GetHeldAllowance()) ||
               (m_steps > 0 && after <= m_stepCost);
    }

    // The kind of refusal matters only outside a step. Inside one, any refusal marks the whole
    // step, and EndStep tells the ledger.
    void wxRichTextBuffer::NoteRefusal(Refusal refusal)
    {
        // Within a step the ledger hears of it once the step is taken back whole.
        if (m_steps > 0)
            m_stepRefused = true;
        else if (m_ledger && refusal == Refusal::Told)
            m_ledger->Refused();
    }

    bool wxRichTextBuffer::HasRoomFor(long long growth) const
    {
        const long long before = GetCost();
        return Admits(before, before + growth);
    }

    // Inside a step a false answer also marks the step as refused, and EndStep then restores its
    // revisions. The caller has to take back what the step has already changed, as SubmitAction
    // does for a batch.
    bool wxRichTextBuffer::RoomForGrowth(long long growth)
    {
        if (HasRoomFor(growth))
            return true;
        NoteRefusal(Refusal::Told);
        return false;
    }

    void wxRichTextBuffer::MarkUnchanged() const
    {
        const size_t count = GetChildCount();
        // Head and tail both cover everything at first and so overlap. Admit lowers each of them
        // separately as changes come in.
        m_unchanged = Unchanged{true, count, count, count};
        m_unchangedRevision = GetContentRevision();
    }

    bool wxRichTextBuffer::ReplaceParagraphs(size_t first, size_t end,
                                             const wxRichTextParagraphLayoutBox& with)
    {
        // The positions read below must be current before they are used to describe the change.
        UpdateRangesIfChanged();
        // An end past the last paragraph means up to the last, and a first beyond the end becomes
        // an insertion at that place. Neither is an error.
        end = std::min(end, m_children.size());
        first = std::min(first, end);
        const long start = first < m_children.size() ? m_children[first]->GetRange().GetStart()
                                                     : GetRange().GetEnd() + 1;
        const long last = first < end ? m_children[end - 1]->GetRange().GetEnd() : start;
        std::vector<wxRichTextObject*> taken(m_children.begin() + static_cast<long>(first),
                                             m_children.begin() + static_cast<long>(end));
        std::vector<wxRichTextObject*> put;
        for (const wxRichTextObject* paragraph : with.GetChildren())
        {
            // Copies are inserted, so `with` keeps its own paragraphs and may be destroyed
            // afterwards.
            put.push_back(paragraph->Clone());
            put.back()->SetParent(this);
        }
        const auto swap = [this, first](const std::vector<wxRichTextObject*>& out,
                                        const std::vector<wxRichTextObject*>& in)
        {
            // One closure serves both directions: the change replaces `taken` with `put`, and the
            // revert calls it with the two exchanged. It moves pointers only, so both sets stay
            // alive until the decision has been made.
            const auto at = m_children.begin() + static_cast<long>(first);
            m_children.erase(at, at + static_cast<long>(out.size()));
            m_children.insert(m_children.begin() + static_cast<long>(first), in.begin(), in.end());
        };
        // Refused as a read is: the caller, which gives the contents it read, says so.
        const bool made = Admit(
            wxRichTextRange(start, last), [&] { swap(taken, put); }, [&] { swap(put, taken); },
            Refusal::Silent);
        // Exactly one set is outside the contents now: the old paragraphs when the change was
        // kept, the copies when it was refused. That set belongs to nobody else and is deleted.
        for (wxRichTextObject* object : made ? taken : put)
            delete object;
        // The new paragraphs wait for layout; those after them only move along.
        if (made)
            Invalidate(
                wxRichTextRange(start, put.empty() ? start : put.back()->GetRange().GetEnd()));
        return made;
    }

    wxRichTextBuffer::Unchanged wxRichTextBuffer::UnchangedSinceMark() const
    {
        // A differing revision means that the contents changed without passing Admit, so the
        // stored head and tail cannot be relied on.
        if (m_unchangedRevision != GetContentRevision())
            return Unchanged{};
        return m_unchanged;
    }

    void wxRichTextBuffer::PrepareLayout()
    {
        UpdateRangesIfChanged();
        const wxRichTextRange invalid = GetInvalidRange(true);
        if (invalid == RT_RANGE_NONE)
            return;
        const bool all = invalid == RT_RANGE_ALL;
        const size_t first = all ? 0 : ParagraphIndexAt(invalid.GetStart());
        // When no paragraph holds the end of the invalid range, the index is the child count and
        // one more goes past it; the limit in the call below corrects that. The maximum keeps the
        // end from falling before the first.
        const size_t end =
            all ? m_children.size() : std::max(first, ParagraphIndexAt(invalid.GetEnd()) + 1);
        // The difference may only be added to a count that was already current. A stale one is
        // left as it is, and GetCost counts everything when next asked.
        const bool counted = CostIsCurrent();
        const long long joined = JoinRunsIn(first, std::min(end, m_children.size()));
        if (counted)
            CountIs(m_cost + joined);
    }

    // Returns the new cost less the old, summed over the paragraphs joined. A paragraph that held
    // 90 with separate runs and 70 afterwards contributes -20, so callers add the result.
    long long wxRichTextBuffer::JoinRunsIn(size_t first, size_t end)
    {
        long long change = 0;
        for (size_t i = first; i < end && i < m_children.size(); ++i)
        {
            auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_children[i]);
            if (!paragraph || !paragraph->HasMergeableChildren())
                continue;
            const long long separate = RichTextCost::Paragraph(*paragraph);
            paragraph->Defragment();
            // The runs joined hold the positions they held apart.
            long last = 0;
            // Joining does not alter the paragraph's length, so numbering from its own start is
            // enough and later paragraphs keep their positions.
            paragraph->CalculateRange(paragraph->GetRange().GetStart(), last);
            change += RichTextCost::Paragraph(*paragraph) - separate;
        }
        return change;
    }

    bool wxRichTextBuffer::SubmitAction(wxRichTextAction * action)
    {
        if (BatchingUndo() && m_batchedCommand && !SuppressingUndo())
        {
            // Done now; undone and redone later with the whole batch, which is made whole or not
            // at all.
            if (m_batchRefused || !action->Do())
            {
                // The action was handed over and will not be recorded, so it is deleted here.
                delete action;
                // Only the first refusal undoes the batch. Later actions are discarded without
                // being tried, and the refused one is not among those undone because it was never
                // added.
                if (!m_batchRefused)
                    TakeBack([this] { m_batchedCommand->Undo(); });
                m_batchRefused = true;
                return false;
            }
            m_batchedCommand->AddAction(action);
            return true;
        }
        // Reached outside a batch, and also inside one while undo is suppressed; such an action is
        // done at once and does not appear in the batch.
        auto* command = new wxRichTextCommand(action->GetName());
        command->AddAction(action);
        // The processor runs the command and keeps it, or deletes it while undo is suppressed.
        return m_commandProcessor->Submit(command, !SuppressingUndo());
    }

    // Calls are counted, so undo is recorded again only after the outermost EndSuppressUndo.
    bool wxRichTextBuffer::BeginSuppressUndo()
    {
        ++m_suppressUndo;
        return true;
    }

    bool wxRichTextBuffer::EndSuppressUndo()
    {
        --m_suppressUndo;
        return true;
    }

    // The whole default style is saved, not just the parts that change. After BeginBold and
    // BeginItalic, one EndStyle returns to bold alone, and any default set in between is lost.
    bool wxRichTextBuffer::BeginStyle(const wxTextAttrEx& style)
    {
        wxTextAttrEx newStyle = GetDefaultStyle();
        m_styleStack.push_back(GetDefaultStyle());
        wxRichTextApplyStyle(newStyle, style);
        newStyle.AddFlag(style.GetFlags());
        SetDefaultStyle(newStyle);
        return true;
    }

    bool wxRichTextBuffer::EndStyle()
    {
        if (m_styleStack.empty())
            return false;
        // Copied before the pop, which would leave a reference to the last element dangling.
        const wxTextAttrEx saved = m_styleStack.back();
        m_styleStack.pop_back();
        SetDefaultStyle(saved);
        return true;
    }

    // Leaves the default style that stood before the first Begin still on the stack. An empty
    // stack is no failure.
    bool wxRichTextBuffer::EndAllStyles()
    {
        while (EndStyle())
        {
        }
        return true;
    }

    // Forgets the saved styles without restoring one: the current default style stays in force,
    // unlike after EndAllStyles.
    void wxRichTextBuffer::ClearStyleStack()
    {
        m_styleStack.clear();
    }

    namespace
    {

    // The basic style's font, or the normal font when the basic style has none.
    RichTextFont BasicFont(const wxRichTextBuffer& buffer)
    {
        const RichTextFont& font = buffer.GetBasicStyle().GetFont();
        return font.IsOk() ? font : RichTextFont::Normal();
    }

    // Begins the basic font with one part changed, flagging only that part.
    template <class ChangePart>
    bool BeginFontPart(wxRichTextBuffer& buffer, long partFlag, ChangePart changePart)
    {
        RichTextFont font = BasicFont(buffer);
        changePart(font);
        wxTextAttrEx attr;
        // The flag limits what is laid over the default style, so BeginItalic within BeginBold
        // keeps the bold weight although the font here comes from the basic style.
        attr.SetFont(font, partFlag);
        return buffer.BeginStyle(attr);
    }

    // The bullet style and the indents every kind of bullet begins with.
    wxTextAttrEx BulletAttributes(int bulletStyle, int leftIndent, int leftSubIndent)
    {
        wxTextAttrEx attr;
        attr.SetBulletStyle(bulletStyle);
        attr.SetLeftIndent(leftIndent, leftSubIndent);
        return attr;
    }

    // Begins a style of the sheet merged with its bases; false when there is none.
    bool BeginMergedStyle(wxRichTextBuffer& buffer, const wxRichTextStyleSheet* sheet,
                          const wxRichTextStyleDefinition* def)
    {
        // On false nothing was pushed, so the caller must not call EndStyle for it, or an outer
        // style would end instead.
        if (!sheet || !def)
            return false;
        return buffer.BeginStyle(def->GetStyleMergedWithBase(sheet));
    }

    } // namespace

    bool wxRichTextBuffer::BeginFont(const ::wxFont& font)
    {
        return BeginFont(RichTextFont::FromWxFont(font));
    }

    bool wxRichTextBuffer::BeginFont(const RichTextFont& font)
    {
        wxTextAttrEx attr;
        attr.SetFont(font);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginTextColour(const wxColour& colour)
    {
        wxTextAttrEx attr;
        attr.SetTextColour(colour);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginBold()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_WEIGHT,
                             [](RichTextFont& font) { font.SetWeight(RichTextFont::BoldCode); });
    }

    bool wxRichTextBuffer::BeginItalic()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_ITALIC,
                             [](RichTextFont& font) { font.SetStyle(RichTextFont::ItalicCode); });
    }

    bool wxRichTextBuffer::BeginUnderline()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_UNDERLINE,
                             [](RichTextFont& font) { font.SetUnderlined(true); });
    }

    bool wxRichTextBuffer::BeginFontSize(int pointSize)
    {
        return BeginFontPart(*this, RT_ATTR_FONT_SIZE,
                             [&](RichTextFont& font) { font.SetPointSize(pointSize); });
    }

    bool wxRichTextBuffer::BeginAlignment(wxTextAttrAlignment alignment)
    {
        wxTextAttrEx attr;
        attr.SetAlignment(alignment);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginLeftIndent(int leftIndent, int leftSubIndent)
    {
        wxTextAttrEx attr;
        attr.SetLeftIndent(leftIndent, leftSubIndent);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginRightIndent(int rightIndent)
    {
        wxTextAttrEx attr;
        attr.SetRightIndent(rightIndent);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginParagraphSpacing(int before, int after)
    {
        wxTextAttrEx attr;
        attr.SetParagraphSpacingBefore(before);
        attr.SetParagraphSpacingAfter(after);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginLineSpacing(int lineSpacing)
    {
        wxTextAttrEx attr;
        attr.SetLineSpacing(lineSpacing);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginNumberedBullet(int bulletNumber, int leftIndent, int leftSubIndent,
                                               int bulletStyle)
    {
        // The three bullet kinds share these attributes and differ in the one they add next: a
        // number, a symbol or a name.
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletNumber(bulletNumber);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginSymbolBullet(const wxString& symbol, int leftIndent,
                                             int leftSubIndent, int bulletStyle)
    {
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletText(symbol);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginStandardBullet(const wxString& bulletName, int leftIndent,
                                               int leftSubIndent, int bulletStyle)
    {
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletName(bulletName);
        return BeginStyle(attr);
    }

    // An unknown character style or a missing sheet is no failure here: the style then carries the
    // address alone.
    bool wxRichTextBuffer::BeginURL(const wxString& url, const wxString& characterStyle)
    {
        wxTextAttrEx attr;
        if (!characterStyle.empty() && m_styleSheet)
            if (auto* def = m_styleSheet->FindCharacterStyle(characterStyle))
                attr = def->GetStyleMergedWithBase(m_styleSheet);
        // Set after the character style, whose assignment replaces all of the attributes.
        attr.SetURL(url);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginParagraphStyle(const wxString& paragraphStyle)
    {
        const auto* def = m_styleSheet ? m_styleSheet->FindParagraphStyle(paragraphStyle) : nullptr;
        return BeginMergedStyle(*this, m_styleSheet, def);
    }

    bool wxRichTextBuffer::BeginCharacterStyle(const wxString& characterStyle)
    {
        const auto* def = m_styleSheet ? m_styleSheet->FindCharacterStyle(characterStyle) : nullptr;
        return BeginMergedStyle(*this, m_styleSheet, def);
    }

    // Pushes nothing and answers false when there is no sheet or the list style is not found.
    bool wxRichTextBuffer::BeginListStyle(const wxString& listStyle, int level, int number)
    {
        if (!m_styleSheet)
            return false;
        auto* def = m_styleSheet->FindListStyle(listStyle);
        if (!def)
            return false;
        wxTextAttrEx attr = def->GetCombinedStyleForLevel(level, nullptr);
        // Set last, so the caller's number replaces any that the combined level style brings.
        attr.SetBulletNumber(number);
        return BeginStyle(attr);
    }

    // Duplicates are not checked: a handler added twice is offered each event twice, and
    // RemoveEventHandler takes out one entry at a time.
    bool wxRichTextBuffer::AddEventHandler(wxEvtHandler * handler)
    {
        m_eventHandlers.push_back(handler);
        return true;
    }

    bool wxRichTextBuffer::RemoveEventHandler(wxEvtHandler * handler, bool deleteHandler)
    {
        const auto found = std::find(m_eventHandlers.begin(), m_eventHandlers.end(), handler);
        // A handler that is not in the list is not deleted even when deletion was asked for.
        if (found == m_eventHandlers.end())
            return false;
        m_eventHandlers.erase(found);
        if (deleteHandler)
            delete handler;
        return true;
    }

    void wxRichTextBuffer::ClearEventHandlers()
    {
        m_eventHandlers.clear();
    }

    // With sendToAll every handler gets the event and the result is true if at least one processed
    // it; otherwise the first to process it ends the round. With no handlers the answer is false.
    bool wxRichTextBuffer::SendEvent(wxEvent & event, bool sendToAll)
    {
        bool processed = false;
        // A handler may add or remove handlers while it runs; offer the event to those present now.
        const std::vector<wxEvtHandler*> handlers = m_eventHandlers;
        for (wxEvtHandler* handler : handlers)
        {
            if (handler->ProcessEvent(event))
            {
                processed = true;
                if (!sendToAll)
                    return true;
            }
        }
        return processed;
    }

} // namespace vellomy
