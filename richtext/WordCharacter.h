// What a character of a word is, for every place that moves or selects by word.
#pragma once

#include <wx/unichar.h>

namespace vellomy
{

/// Whether the character belongs to a word: a letter or a digit of any script, or a mark that
/// combines with the letter before it (the two dots of an "a" followed by U+0308). Decided by the
/// Unicode character classes, whatever locale the program runs in.
bool IsWordCharacter(wxUniChar c);

} // namespace vellomy
