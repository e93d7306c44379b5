/*
 * Checks the built-in magic squares of orders 3 to 7 and the quarter turns and mirrors applied to
 * them. Fixed cell lists pin down what a turn or mirror does to a small grid, and a search through
 * the arrangements reached by repeating them confirms that the sums survive. IsMagic is the shared
 * judge; it reads the cells row by row, so row r, column c is cell r * n + c.
 */
#include "puzzles/MagicSquareGrid.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

namespace vellomy
{
namespace
{

using Cells = std::vector<int>;

// Every row, column and both diagonals add up to n (n * n + 1) / 2, and 1 to n * n each occur
// once.
::testing::AssertionResult IsMagic(const MagicSquareGrid& grid)
{
    // An empty grid of order 0 passes as well, so the tests also compare the order or the number
    // of arrangements.
    const int n = grid.GetOrder();
    const Cells& cells = grid.GetGrid();
    const int sum = n * (n * n + 1) / 2;
    Cells sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    Cells expected(n * n);
    std::iota(expected.begin(), expected.end(), 1);
    // Equality also proves that there are n * n cells, which keeps the indexing below in range.
    if (sorted != expected)
        return ::testing::AssertionFailure() << "not the numbers 1 to n * n";
    int diagonal = 0;
    int antiDiagonal = 0;
    for (int i = 0; i < n; ++i)
    {
        int row = 0;
        int column = 0;
        for (int k = 0; k < n; ++k)
        {
            row += cells[i * n + k];
            column += cells[k * n + i];
        }
        if (row != sum || column != sum)
            return ::testing::AssertionFailure() << "line " << i << " adds up wrongly";
        // On order 3 the diagonals visit cells 0, 4, 8 and 2, 4, 6, and both must reach 3 * 10 / 2
        // = 15.
        diagonal += cells[i * n + i];
        antiDiagonal += cells[i * n + n - 1 - i];
    }
    if (diagonal != sum || antiDiagonal != sum)
        return ::testing::AssertionFailure() << "a diagonal adds up wrongly";
    return ::testing::AssertionSuccess();
}

TEST(MagicSquareGridTest, BuiltInSquaresAreMagic)
{
    for (int n = 3; n <= 7; ++n)
    {
        const MagicSquareGrid grid(n);
        EXPECT_EQ(grid.GetOrder(), n);
        EXPECT_TRUE(IsMagic(grid)) << n;
    }
    EXPECT_EQ(MagicSquareGrid(3).GetGrid(), (Cells{2, 7, 6, 9, 5, 1, 4, 3, 8}));
}

TEST(MagicSquareGridTest, OrdersWithoutABuiltInSquareGiveAnEmptyGrid)
{
    for (const int n : {-1, 0, 1, 2, 8, 100})
    {
        MagicSquareGrid grid(n);
        EXPECT_EQ(grid.GetOrder(), 0) << n;
        EXPECT_TRUE(grid.GetGrid().empty());
        // With no cells to move, both calls must leave the grid empty.
        grid.Rotate();
        grid.Reflect(0);
        EXPECT_TRUE(grid.GetGrid().empty());
    }
}

TEST(MagicSquareGridTest, TurnsAndMirrors)
{
    // A turn is clockwise: the first column 2, 9, 4, read upwards, becomes the top row 4, 9, 2.
    MagicSquareGrid three(3);
    three.Rotate();
    EXPECT_EQ(three.GetGrid(), (Cells{4, 9, 2, 3, 5, 7, 8, 1, 6}));
    for (int i = 0; i < 3; ++i)
        three.Rotate();
    EXPECT_EQ(three.GetGrid(), MagicSquareGrid(3).GetGrid()) << "four quarter turns";

    three.Reflect(1);
    EXPECT_EQ(three.GetGrid(), (Cells{6, 7, 2, 1, 5, 9, 8, 3, 4}));

    MagicSquareGrid four(4);
    four.Reflect(0);
    EXPECT_EQ(four.GetGrid(), (Cells{13, 3, 2, 16, 12, 6, 7, 9, 8, 10, 11, 5, 1, 15, 14, 4}));

    // On order 6 the pairs 1-6 and 2-5 change places, 3 and 4 stay.
    MagicSquareGrid six(6);
    const Cells before = six.GetGrid();
    six.Reflect(2);
    for (int r = 0; r < 6; ++r)
    {
        const int* row = &six.GetGrid()[r * 6];
        const int* old = &before[r * 6];
        EXPECT_EQ((Cells{row[0], row[1], row[2], row[3], row[4], row[5]}),
                  (Cells{old[5], old[4], old[2], old[3], old[1], old[0]}));
    }
}

TEST(MagicSquareGridTest, EveryReachableArrangementIsMagic)
{
    // Odd orders reach the 8 turns and mirrors of a square. On even orders a mirror leaves the
    // middle pair in place, so it is not a plain mirror, and combining it with turns gives 16.
    const int expectedCounts[] = {8, 16, 8, 16, 8};
    for (int n = 3; n <= 7; ++n)
    {
        std::set<Cells> seen;
        std::vector<Cells> queue = {MagicSquareGrid(n).GetGrid()};
        seen.insert(queue.front());
        while (!queue.empty())
        {
            // A copy, because pop_back destroys the element.
            const Cells cells = queue.back();
            queue.pop_back();
            for (int step = 0; step < 3; ++step)
            {
                MagicSquareGrid grid;
                grid.SetData(n, cells.data());
                if (step == 0)
                    grid.Rotate();
                else
                    grid.Reflect(step - 1);
                EXPECT_TRUE(IsMagic(grid)) << "order " << n;
                // Queueing only arrangements not met before is what ends the search.
                if (seen.insert(grid.GetGrid()).second)
                    queue.push_back(grid.GetGrid());
            }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), expectedCounts[n - 3]) << "order " << n;
    }
}

TEST(MagicSquareGridTest, SetData)
{
    Cells values(16);
    std::iota(values.begin(), values.end(), 1);
    MagicSquareGrid grid(3);
    // The order changes along with the cells, and numbers that form no magic square are accepted.
    grid.SetData(4, values.data());
    EXPECT_EQ(grid.GetOrder(), 4);
    EXPECT_EQ(grid.GetGrid(), values);
    grid.Rotate();
    EXPECT_EQ(grid.GetGrid(), (Cells{13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3, 16, 12, 8, 4}));
}

} // namespace
} // namespace vellomy
