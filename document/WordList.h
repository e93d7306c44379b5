#pragma once
#include <wx/string.h>

#include <map>

namespace vellomy
{

/// Words and their clues, one entry a word, in character order of the words.
using WordList = std::map<wxString, wxString>;

} // namespace vellomy
