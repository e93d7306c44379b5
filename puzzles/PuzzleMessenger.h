#pragma once
#include <wx/string.h>

namespace vellomy
{

/// Tells the user why a puzzle could not be built. The program shows a message box
/// (MessageBoxMessenger); tests record the message.
class PuzzleMessenger
{
public:
    virtual ~PuzzleMessenger() = default;

    virtual void ShowMessage(const wxString& message, const wxString& caption) = 0;
};

} // namespace vellomy
