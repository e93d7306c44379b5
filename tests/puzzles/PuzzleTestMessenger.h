#pragma once
// A messenger for the puzzle tests: records what building told the user.
#include "puzzles/PuzzleMessenger.h"

#include <utility>
#include <vector>

namespace vellomy::test
{

class RecordingMessenger : public PuzzleMessenger
{
public:
    void ShowMessage(const wxString& message, const wxString& caption) override
    {
        messages.emplace_back(message, caption);
    }

    std::vector<std::pair<wxString, wxString>> messages;
};

} // namespace vellomy::test
