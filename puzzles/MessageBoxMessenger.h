#pragma once
#include "puzzles/PuzzleMessenger.h"

namespace vellomy
{

/// Shows each message in a modal, centred message box with an OK button and no parent window.
class MessageBoxMessenger : public PuzzleMessenger
{
public:
    void ShowMessage(const wxString& message, const wxString& caption) override;
};

} // namespace vellomy
