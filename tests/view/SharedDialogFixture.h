#pragma once
// A frame with the shared "Select A Color" dialog registered, as the main window sets it up.
#include "support/ModalAnswerer.h"
#include "view/SharedColourDialog.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/frame.h>

namespace vellomy::test
{

/// The toolkit's colour dialog without its native chooser: GTK copies the chooser's colour over
/// the dialog's data after the modal loop, which would undo what a test answer put there.
class AnsweredColourDialog : public wxColourDialog
{
public:
    using wxColourDialog::wxColourDialog;
    int ShowModal() override { return wxDialog::ShowModal(); } // answered by the ModalAnswerer
};

/// Registers an answerable "Select A Color" dialog under `parent` as the shared one, as the main
/// window registers its own. The native dialog is not among the parent's children, so it does not
/// go with the parent: destroy it.
inline wxColourDialog* RegisterSharedColourDialog(wxWindow* parent)
{
    wxColourData data;
    data.SetChooseFull(true);
    auto* dialog = new AnsweredColourDialog(parent, &data);
    dialog->SetTitle("Select A Color");
    SharedColourDialog::Set(dialog);
    return dialog;
}

class SharedDialogFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(600, 400));
        colourDialog = RegisterSharedColourDialog(frame);
    }
    void TearDown() override
    {
        SharedColourDialog::Set(nullptr);
        colourDialog->Destroy();
        frame->Destroy();
    }

    /// An answer that confirms `colour` in the shared dialog.
    static ModalAnswerer::Answer Confirm(const wxColour& colour)
    {
        return [colour](wxDialog* shown)
        {
            static_cast<wxColourDialog*>(shown)->GetColourData().SetColour(colour);
            return static_cast<int>(wxID_OK);
        };
    }

    wxFrame* frame = nullptr;
    wxColourDialog* colourDialog = nullptr;
};

} // namespace vellomy::test
