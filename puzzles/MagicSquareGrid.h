#pragma once
#include <wx/object.h>

#include <vector>

namespace vellomy
{

/// The numbers 1 to n * n of a magic square of order n, row by row; every row, column and
/// diagonal adds up to n (n * n + 1) / 2. Turned and mirrored to vary the built-in squares.
class MagicSquareGrid : public wxObject
{
public:
    /// Orders of the built-in squares.
    static constexpr int MinOrder = 3;
    static constexpr int MaxOrder = 7;

    /// An empty grid (order 0), for SetData.
    MagicSquareGrid();
    /// The built-in square of the order; an order without one (outside 3 to 7) gives an empty
    /// grid.
    explicit MagicSquareGrid(int order);

    /// Takes order * order values, row by row.
    void SetData(int order, const int* values);
    /// The numbers row by row: the cell in row r, column c is element r * order + c.
    const std::vector<int>& GetGrid() const { return m_cells; }
    int GetOrder() const { return m_order; }

    /// A quarter turn clockwise.
    void Rotate();
    /// Exchanges rows (axis 0) or columns (any other axis) from the outside in; on an even order
    /// the two middle lines stay where they are.
    void Reflect(int axis);

private:
    int& At(int row, int column) { return m_cells[row * m_order + column]; }

    std::vector<int> m_cells;
    int m_order = 0;

    wxDECLARE_CLASS(MagicSquareGrid);
};

} // namespace vellomy
