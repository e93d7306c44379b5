#pragma once
// An answer for the dialogs of the puzzle tests that keeps the caption the user would see.
#include "support/ModalAnswerer.h"

#include <wx/dialog.h>

namespace vellomy::test
{

/// Stores the dialog's title (a message box's caption) in `caption` and presses OK.
inline ModalAnswerer::Answer KeepTitle(wxString& caption)
{
    return [&caption](wxDialog* dialog)
    {
        caption = dialog->GetTitle();
        return static_cast<int>(wxID_OK);
    };
}

} // namespace vellomy::test
