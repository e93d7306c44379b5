#pragma once
#include <wx/string.h>

namespace vellomy
{

/// Tells why a puzzle could not be built. The word-list page keeps the message for the user
/// (StandardPuzzleBuilder); tests record it.
class PuzzleMessenger
{
public:
    virtual ~PuzzleMessenger() = default;

    virtual void ShowMessage(const wxString& message, const wxString& caption) = 0;
};

} // namespace vellomy
