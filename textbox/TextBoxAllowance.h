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

    /// `allowance` answers what the box may hold, in the units of RichTextCost.
    explicit TextBoxAllowance(std::function<long long()> allowance);

    long long Allowance() const override { return m_allowance(); }
    void Refused() override;

private:
    std::function<long long()> m_allowance;
};

} // namespace vellomy
