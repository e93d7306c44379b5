#pragma once
// One hidden word of a word search: where its first letter stands and which way it runs.
#include <tuple>

namespace vellomy
{

/// Position (uncropped grid) and direction of a hidden word; exactly one flag is set.
struct WSPlacement
{
    int x = 0; ///< column of the first letter, counted before cropping
    int y = 0; ///< row of the first letter, counted before cropping
    bool down = false;
    bool up = false;
    bool back = false;
    bool across = false;
    bool diagonal = false;          ///< down and to the right
    bool diagonalBack = false;      ///< up and to the left
    bool diagonalRight = false;     ///< up and to the right
    bool diagonalRightBack = false; ///< down and to the left
};

/// Orders placements by position, then by direction flags; duplicates stay side by side.
struct wsplacementcomp
{
    bool operator()(const WSPlacement& a, const WSPlacement& b) const
    {
        auto key = [](const WSPlacement& p)
        {
            return std::make_tuple(p.y, p.x, p.down, p.up, p.back, p.across, p.diagonal,
                                   p.diagonalBack, p.diagonalRight, p.diagonalRightBack);
        };
        return key(a) < key(b);
    }
};

} // namespace vellomy
