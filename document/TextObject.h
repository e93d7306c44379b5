#pragma once
// The abstract base of text boxes: edit state, text snapshots and the text operations.
#include "document/PixelBudget.h"
#include "document/Question.h"

#include <map>
#include <set>

struct AspellSpeller;

namespace vellomy
{

class CustomRichTextCtrl;

/// A text box: an object edited in its own control, with its own text undo snapshots.
class TextObject : public Question
{
public:
    TextObject();
    ~TextObject() override;

    void Restore(int index) override = 0;
    bool IsTextObject() const override;

    // The text operations, in the order the text box implements them.
    virtual void SetEditState(bool on) = 0;
    virtual wxFont GetCurrentFont() = 0;
    /// Checks the box with `speller`, sharing the two lists across boxes; false when the user
    /// stopped the check.
    virtual bool CheckSpelling(AspellSpeller* speller, std::set<wxString>& ignoreAll,
                               std::map<wxString, wxString>& replaceAll) = 0;
    virtual void HideRichTextCtrl(bool hide) = 0;
    virtual void SetFontSize(const wxFont& font) = 0;
    virtual void SetFontStyle(const wxFont& font) = 0;
    virtual void FitText() = 0;
    /// Text colour of the selection. It hides Question::SetColour (the object's colour), which
    /// stays reachable as Question::SetColour.
    virtual void SetColour(const wxColour& colour) = 0;
    virtual void SetSubscriptOn() = 0;
    virtual void SetSuperscriptOn() = 0;
    virtual void SetBoldOn(bool on) = 0;
    virtual void SetItalicOn(bool on) = 0;
    virtual void SetUnderlinedOn(bool on) = 0;
    virtual void SetAlignLeft() = 0;
    virtual void SetAlignCentre() = 0;
    virtual void SetAlignRight() = 0;
    virtual CustomRichTextCtrl* GetRichTextCtrl() = 0;
    virtual void Insert(const wxString& text, bool bold, bool italic, bool underlined) = 0;
    virtual void Append(const wxString& text, bool bold, bool italic, bool underlined) = 0;
    virtual void WriteLine(const wxString& text, bool bold, bool centre) = 0;
    virtual void SetRichTextPosition(int x, int y) = 0;
    virtual bool NeedsResizing() = 0;
    virtual bool UndoLastText() = 0;
    virtual bool RedoLastText() = 0;
    virtual bool CanRedo() = 0;
    virtual bool CanUndo() = 0;
    virtual void SetRichTextCtrlBackground(int x, int y) = 0;
    virtual int GetHistorySize() = 0;
    virtual bool IsDirty() = 0;
    virtual void SetDirty(bool dirty) = 0;

    bool GetEditState() const { return m_editState; }

    /// Where the box learns how much its contents may hold (pixels of the document's budget):
    /// its document, or the reader while it reads. Without one, a whole document's budget.
    /// The ledger must outlive the box, or be replaced first.
    void SetLedger(PixelLedger* ledger) { m_ledger = ledger; }
    /// What the box's contents (text and pictures) hold now, in pixels of the budget.
    virtual long long GetPixelCost() const { return 0; }

    /// Bytes the contents of the box's undo snapshots hold (contents that snapshots share
    /// count once).
    size_t GetSnapshotBytes() const;
    /// Lets go of the contents of the snapshots before `index`, which no undo step can reach
    /// any more.
    void ForgetSnapshotsBefore(int index);

protected:
    /// What the ledger allows the box's contents to hold.
    long long Allowance() const
    {
        return m_ledger ? m_ledger->AllowanceFor(this) : PixelBudget::DocumentPixels;
    }
    /// What the ledger allows the box's contents to hold when brought back to what they held.
    long long HeldAllowance() const
    {
        return m_ledger ? m_ledger->HeldAllowanceFor(this) : PixelBudget::DocumentPixels;
    }
    /// Tells the ledger what the box's contents hold after a change.
    void Holds(long long cost)
    {
        if (m_ledger)
            m_ledger->Holds(this, cost);
    }

    bool m_editState = false;
    /// The text box's undo snapshots; the Question history index points into this list.
    std::vector<TextState> m_textHistory;

private:
    PixelLedger* m_ledger = nullptr;

    wxDECLARE_ABSTRACT_CLASS(TextObject);
};

} // namespace vellomy
