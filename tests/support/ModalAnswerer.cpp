/*
 * Hands each modal dialog, before it shows, to the next answer in the queue, and records its text
 * first.
 */
#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace vellomy::test
{

ModalAnswerer::ModalAnswerer()
{
    Register();
}

ModalAnswerer::~ModalAnswerer()
{
    Unregister();
}

ModalAnswerer& ModalAnswerer::Then(Answer answer)
{
    m_answers.push_back(std::move(answer));
    return *this;
}

ModalAnswerer& ModalAnswerer::ThenReturn(int result)
{
    return Then([result](wxDialog*) { return result; });
}

int ModalAnswerer::Enter(wxDialog* dialog)
{
    wxString seen = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
        seen = box->GetMessage();
    m_seen.push_back(seen);
    if (m_next >= m_answers.size())
    {
        ADD_FAILURE() << "unexpected modal dialog: " << seen.utf8_str();
        // Any result but wxID_NONE keeps the dialog from showing, so the failed test goes on.
        return wxID_CANCEL;
    }
    // The index advances before the answer runs, so a dialog opened inside it takes the following
    // answer.
    return m_answers[m_next++](dialog);
}

void ModalAnswerer::Exit(wxDialog*) {}

} // namespace vellomy::test
