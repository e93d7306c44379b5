#pragma once
// One placed crossword word and the order in which a grid keeps its placed words.
#include <wx/string.h>

#include <map>

namespace vellomy
{

/// A placed word: its first cell (slot coordinates of the working grid), clue number, direction.
struct CWPlacement
{
    int x = 0;
    int y = 0;
    int number = 0;
    bool down = false;
};

/// Nearer to cell (0, 0) first. Equal distances compare equal, so a multimap keeps them in
/// insertion order. Squared distances order exactly as the distances do and need no rounding.
struct cwplacementcomp
{
    bool operator()(const CWPlacement& a, const CWPlacement& b) const
    {
        const long long da = static_cast<long long>(a.x) * a.x + static_cast<long long>(a.y) * a.y;
        const long long db = static_cast<long long>(b.x) * b.x + static_cast<long long>(b.y) * b.y;
        return da < db;
    }
};

/// Placed words of a grid, each placement mapped to its word.
using CWPlacementMap = std::multimap<CWPlacement, wxString, cwplacementcomp>;

} // namespace vellomy
