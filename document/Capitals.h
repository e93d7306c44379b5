#pragma once
// Text in capitals, as puzzles, their grids and their word banks show it.
#include <wx/string.h>

namespace vellomy
{

/// Upper-casing of puzzle words and quotations; a class without instances.
class Capitals
{
public:
    Capitals() = delete;

    /// The text with every letter that has a single capital replaced by it, by the Unicode
    /// character rules whatever locale the program runs in ("naïve" gives "NAÏVE"); one character
    /// for one, so a word keeps its length and its cells.
    static wxString Of(const wxString& text);
};

} // namespace vellomy
