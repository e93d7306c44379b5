#include "textbox/TextBoxAllowance.h"

#include "document/DocumentBase.h"
#include "view/MessageBox.h"

#include <utility>

namespace vellomy
{

const wxString& TextBoxAllowance::NoRoomMessage = DocumentBase::NoRoomMessage;

TextBoxAllowance::TextBoxAllowance(std::function<long long()> allowance)
    : m_allowance(std::move(allowance))
{
}

void TextBoxAllowance::Refused()
{
    MessageBox::Show(NoRoomMessage, "Error");
}

} // namespace vellomy
