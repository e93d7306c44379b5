#pragma once
// What a text box's contents may hold: the share of its document's budget that the other
// objects leave, asked by every read and edit of the box's buffer.
#include "richtext/RichTextLedger.h"

#include <wx/string.h>

#include <functional>

namespace vellomy
{

/// The ledger of a text box's buffer: the allowance comes from the box's document; an edit that
/// does not fit is answered with a message.
class TextBoxAllowance : public RichTextLedger
{
public:
    /// What the user reads when an edit was not made for want of room (caption "Error"): the
    /// document's own message.
    static const wxString& NoRoomMessage;

    /// `allowance` answers what the box may hold, in the units of RichTextCost, `held` what it
    /// may hold brought back to what it held, and `holds` hears what it holds after each change.
    TextBoxAllowance(std::function<long long()> allowance, std::function<long long()> held,
                     std::function<void(long long)> holds);

    long long Allowance() const override { return m_allowance(); }
    long long HeldAllowance() const override { return m_held(); }
    void Holds(long long cost) override { m_holds(cost); }
    void Refused() override;

private:
    std::function<long long()> m_allowance;
    std::function<long long()> m_held;
    std::function<void(long long)> m_holds;
};

} // namespace vellomy
