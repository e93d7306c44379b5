#pragma once
#include <wx/string.h>

#include <map>

namespace vellomy
{

/// Longer words first; words of one length in character order.
struct ltstr
{
    bool operator()(const wxString& a, const wxString& b) const
    {
        if (a.length() != b.length())
            return a.length() > b.length();
        return a.Cmp(b) < 0;
    }
};

/// The words that crossword building lays out, each with its clue, longest first.
using CrosswordWordMap = std::map<wxString, wxString, ltstr>;

} // namespace vellomy
