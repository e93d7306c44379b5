#pragma once
// A benchmark's stand-in for the user at every modal dialog.
#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace vellomy
{

/// Every message box is answered at once, as a user who reads it and presses OK.
class AnswerEveryDialog : public wxModalDialogHook
{
    int Enter(wxDialog*) override { return wxID_OK; }
    void Exit(wxDialog*) override {}
};

} // namespace vellomy
