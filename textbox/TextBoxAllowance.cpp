#include "textbox/TextBoxAllowance.h"

#include "document/PixelBudget.h"
#include "view/MessageBox.h"

#include <utility>

namespace vellomy
{

const wxString TextBoxAllowance::NoRoomMessage = wxString::Format(
    "The change was not made: the pictures and text of a document may hold at most %lld MB, "
    "and this document has no room for it.",
    4 * PixelBudget::DocumentPixels / (1024 * 1024));

TextBoxAllowance::TextBoxAllowance(std::function<long long()> allowance)
    : m_allowance(std::move(allowance))
{
}

void TextBoxAllowance::Refused()
{
    MessageBox::Show(NoRoomMessage, "Error");
}

} // namespace vellomy
