/*
 * Passes the ledger's questions to the functions given at construction and answers a refused edit
 * with a message box.
 */
#include "textbox/TextBoxAllowance.h"

#include "document/DocumentBase.h"
#include "view/MessageBox.h"

#include <utility>

namespace vellomy
{

// A reference, so the text is the document's own string and not a second copy.
const wxString& TextBoxAllowance::NoRoomMessage = DocumentBase::NoRoomMessage;

TextBoxAllowance::TextBoxAllowance(std::function<long long()> allowance,
                                   std::function<long long()> held,
                                   std::function<void(long long)> holds)
    : m_allowance(std::move(allowance)), m_held(std::move(held)), m_holds(std::move(holds))
{
}

void TextBoxAllowance::Refused()
{
    MessageBox::Show(NoRoomMessage, "Error");
}

} // namespace vellomy
