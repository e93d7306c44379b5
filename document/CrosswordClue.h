#pragma once
// One numbered word of a crossword as its clue lists show it.
#include <wx/string.h>

namespace vellomy
{

/// A crossword word's clue number, direction and clue; a number of 0 or less is not listed.
struct CrosswordClue
{
    int number = 0;
    bool down = false;
    wxString clue;
};

} // namespace vellomy
