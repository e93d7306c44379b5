#pragma once
// A benchmark's stand-in for the user at every modal dialog.
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/printdlg.h>

namespace vellomy
{

/// Every message box is answered at once, as a user who reads it and presses OK. The print
/// dialog is shown: a benchmark that prints answers it itself.
class AnswerEveryDialog : public wxModalDialogHook
{
    int Enter(wxDialog* dialog) override
    {
        return dynamic_cast<wxPrintDialogBase*>(dialog) ? wxID_NONE : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace vellomy
