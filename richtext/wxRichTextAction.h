#pragma once

#include "richtext/RichTextFlags.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"

#include <wx/dynarray.h>
#include <wx/object.h>

#include <optional>
#include <utility>

namespace vellomy
{

class wxRichTextBuffer;
class wxRichTextCommand;
class wxRichTextCtrl;

/// One undoable change of a buffer: an insertion, a deletion or a change of style, with the
/// paragraphs it puts in (new) and those it takes out or replaces (old).
class wxRichTextAction : public wxObject
{
public:
    /// Joins the command when one is given; the command then owns the action.
    wxRichTextAction(wxRichTextCommand* cmd, const wxString& name, wxRichTextCommandId id,
                     wxRichTextBuffer* buffer, wxRichTextCtrl* ctrl, bool ignoreFirstTime = false);
    ~wxRichTextAction() override = default;

    wxRichTextAction(const wxRichTextAction&) = delete;
    wxRichTextAction& operator=(const wxRichTextAction&) = delete;

    /// Whether the action is being done or undone, which says which way its text moved.
    enum class Direction
    {
        Doing,
        Undoing
    };

    /// Does or undoes the change and shows it; false, changing nothing, when the buffer does
    /// not admit what the change would make of its contents.
    bool Do();
    bool Undo();

    /// Records the visible lines after the action's position before the buffer changes.
    void CalculateRefreshOptimizations(wxArrayInt& optimizationLineCharPositions,
                                       wxArrayInt& optimizationLineYPositions);
    /// Places the caret, lays the control out again and refreshes what moved: with the lines
    /// recorded before an insertion or deletion was done or undone, only the band they leave.
    void UpdateAppearance(long caretPosition, bool sendUpdateEvent = false,
                          wxArrayInt* optimizationLineCharPositions = nullptr,
                          wxArrayInt* optimizationLineYPositions = nullptr,
                          Direction direction = Direction::Doing);
    /// Replaces buffer paragraphs by copies of the fragment's paragraphs of the same start.
    void ApplyParagraphs(const wxRichTextParagraphLayoutBox& fragment);

    wxRichTextParagraphLayoutBox& GetNewParagraphs() { return m_newParagraphs; }
    wxRichTextParagraphLayoutBox& GetOldParagraphs() { return m_oldParagraphs; }
    /// The deleted text goes into the old paragraphs when the deletion is done, not before it:
    /// runs deleted whole give their text to them rather than a copy of it, and get it back
    /// when it is undone.
    void TakeOldParagraphsWhenDone() { m_takesOld = true; }
    /// The inserted text goes from the new paragraphs into the text when the insertion is done,
    /// rather than a copy of it, and back when it is undone: a paste of millions of characters.
    void GiveNewParagraphsWhenDone() { m_givesNew = true; }
    /// An insertion that adds at least `growth` (units of RichTextCost) is refused before
    /// anything changes when the contents have no room for that.
    void SetLeastGrowth(long long growth) { m_leastGrowth = growth; }
    const wxRichTextRange& GetRange() const { return m_range; }
    void SetRange(const wxRichTextRange& range) { m_range = range; }
    long GetPosition() const { return m_position; }
    void SetPosition(long position) { m_position = position; }
    const wxString& GetName() const { return m_name; }
    wxRichTextCommandId GetCommandId() const { return m_cmdId; }
    const wxRichTextBuffer* GetBuffer() const { return m_buffer; }
    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    bool GetIgnoreFirstTime() const { return m_ignoreThis; }

private:
    // The command makes its actions one step of the buffer's.
    friend class wxRichTextCommand;

    // Whether the text now holds the action's change: an insertion done or a deletion undone.
    bool TextHoldsTheChange(Direction direction) const
    {
        return (m_cmdId == wxRICHTEXT_INSERT) == (direction == Direction::Doing);
    }
    // The band of the control from the changed line down to where the text did not move.
    wxRect ChangedBand(const wxArrayInt& positions, const wxArrayInt& yPositions,
                       Direction direction) const;
    // Where the paragraph after the change stands (none after the last one).
    std::optional<int> FollowingTop() const;
    // The band of the control that a change of style repaints: its paragraphs, and all below
    // them when the text after them moved.
    wxRect RestyledBand() const;
    // The first and last paragraph (indices) that the change joined or split, which take their
    // look anew; none when the change stayed within one paragraph.
    std::optional<std::pair<size_t, size_t>> ReshapedParagraphs(Direction direction) const;
    void SendChangeEvent(wxEventType type);
    // Gives the range the styles of the fragment's paragraphs and shows the change (a style
    // change is done with the new paragraphs and undone with the old ones); `current` holds
    // the styles the range has now.
    bool RestyleFrom(const wxRichTextParagraphLayoutBox& fragment,
                     const wxRichTextParagraphLayoutBox& current);
    // Where text goes in: the position alone, before it is there.
    wxRichTextRange Where() const
    {
        return wxRichTextRange(m_range.GetStart(), m_range.GetStart());
    }
    // The changes of the contents alone: the new paragraphs in or out, the old ones out or in.
    // The buffer numbers the positions afterwards (ChangeWithinAllowance).
    void InsertNew();
    void RemoveNew();
    void RemoveOld();
    void InsertOld();
    // Shows the contents again after a change that was not made; answers false.
    bool Refused();

    wxString m_name;
    wxRichTextBuffer* m_buffer = nullptr;
    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextParagraphLayoutBox m_newParagraphs;
    wxRichTextParagraphLayoutBox m_oldParagraphs;
    wxRichTextRange m_range{0, 0};
    long m_position = -1;
    bool m_ignoreThis = false;
    wxRichTextCommandId m_cmdId = wxRICHTEXT_INSERT;
    // Whether the old paragraphs are taken from the text when the deletion is done, and
    // whether they hold what was taken (they give it back when undone).
    bool m_takesOld = false;
    bool m_oldHeld = false;
    // Whether the new paragraphs give their text to the text when the insertion is done, and
    // whether they hold it now (they take it back when undone).
    bool m_givesNew = false;
    bool m_newHeld = true;
    long long m_leastGrowth = 0;
    // An insertion may give the paragraph at its position the style of the inserted first
    // paragraph; undoing puts the style it had back.
    std::optional<wxTextAttrEx> m_styleBeforeInsertion;
    // Where the paragraph after a change of style stood before it, when the text was laid out.
    std::optional<int> m_followingTop;
};

} // namespace vellomy
