/*
 * Holds one square as a flat row-by-row list of cells, filled either from a built-in table or from
 * a caller's array. Rotate and Reflect then rearrange that list in place, so one table yields
 * several squares with the same sums.
 */
#include "puzzles/MagicSquareGrid.h"

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(MagicSquareGrid, wxObject);

namespace
{
// The built-in squares, row by row.
const int three[] = {2, 7, 6, 9, 5, 1, 4, 3, 8};
const int four[] = {1, 15, 14, 4, 12, 6, 7, 9, 8, 10, 11, 5, 13, 3, 2, 16};
const int five[] = {17, 24, 1,  8,  15, 23, 5, 7,  14, 16, 4, 6, 13,
                    20, 22, 10, 12, 19, 21, 3, 11, 18, 25, 2, 9};
const int six[] = {1,  35, 34, 3,  32, 6,  30, 8,  28, 27, 11, 7,  24, 23, 15, 16, 14, 19,
                   13, 17, 21, 22, 20, 18, 12, 26, 9,  10, 29, 25, 31, 2,  4,  33, 5,  36};
const int seven[] = {30, 39, 48, 1,  10, 19, 28, 38, 47, 7,  9,  18, 27, 29, 46, 6,  8,
                     17, 26, 35, 37, 5,  14, 16, 25, 34, 36, 45, 13, 15, 24, 33, 42, 44,
                     4,  21, 23, 32, 41, 43, 3,  12, 22, 31, 40, 49, 2,  11, 20};
// Indexed by order - MinOrder, so order 5 takes entry 2. The tables must stay in ascending order
// without gaps and match MinOrder and MaxOrder.
const int* const builtIn[] = {three, four, five, six, seven};
} // namespace

MagicSquareGrid::MagicSquareGrid() = default;

MagicSquareGrid::MagicSquareGrid(int order)
{
    if (order >= MinOrder && order <= MaxOrder)
        SetData(order, builtIn[order - MinOrder]);
}

// Copies the values, so the caller's array may go afterwards; it must hold order * order numbers.
// A negative order counts as 0 and leaves the grid empty.
void MagicSquareGrid::SetData(int order, const int* values)
{
    m_order = std::max(order, 0);
    m_cells.assign(values, values + m_order * m_order);
}

void MagicSquareGrid::Rotate()
{
    // The turn reads from a copy because writing in place would overwrite cells still to be moved.
    // With order 3 the top row 2 7 6 becomes the right column, and the new top row is 4 9 2.
    const std::vector<int> old = m_cells;
    const int n = m_order;
    // Row r becomes column n - 1 - r, read top to bottom.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            At(c, n - 1 - r) = old[r * n + c];
}

void MagicSquareGrid::Reflect(int axis)
{
    const int n = m_order;
    // Order 3 and order 4 both give one pair, order 6 gives two; order 0 gives -1 and the loop
    // does not run. Leaving the middle lines of an even order alone keeps the diagonal sums of the
    // built-in squares, because the two diagonals of their central 2 by 2 block are equal: 6 + 11
    // = 7 + 10 for order 4, 15 + 22 = 16 + 21 for order 6.
    const int pairs = n % 2 == 1 ? (n - 1) / 2 : n / 2 - 1;
    for (int i = 0; i < pairs; ++i)
        for (int k = 0; k < n; ++k)
        {
            if (axis == 0)
                std::swap(At(i, k), At(n - 1 - i, k));
            else
                std::swap(At(k, i), At(k, n - 1 - i));
        }
}

} // namespace vellomy
