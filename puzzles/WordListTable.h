#pragma once
// The cells of the word-list grid.
#include "puzzles/WordListRows.h"

#include <wx/grid.h>

#include <vector>

namespace vellomy
{

class WordListCellEditor;

/// The word-list grid's values: a word and a clue a row, each kept whole. The toolkit's table
/// hands out a copy of a value for every paint and every test for an empty cell, which a clue of
/// megabytes makes slow: this one shows a value shortened in place, and takes rows over whole.
class WordListTable : public wxGridTableBase
{
public:
    static constexpr int Columns = 2;

    explicit WordListTable(int rows);

    /// Gives `grid` a table of `rows` rows with cell selection, drawn by the word-list grid's own
    /// renderer and edited by `editor`; answers the table. The grid owns both.
    static WordListTable* SetUp(wxGrid& grid, int rows, WordListCellEditor* editor);
    /// The value of a cell of `grid` as ShownValue shortens it to `most` characters, read in
    /// place when the grid has a WordListTable.
    static wxString Shown(wxGrid& grid, int row, int col, size_t most);
    /// The first `count` characters of the value of a cell of `grid` (all when it has fewer),
    /// read in place when the grid has a WordListTable.
    static wxString Start(wxGrid& grid, int row, int col, size_t count);

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() override { return Columns; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    void Clear() override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;

    /// The value of a cell as ShownValue shortens it to `most` characters.
    wxString Shown(int row, int col, size_t most) const;
    /// The value of a cell, in place.
    const wxString& Value(int row, int col) const { return Cell(row, col); }
    /// Every row, in place.
    const std::vector<WordRow>& Rows() const { return m_rows; }
    /// Gives a cell the characters of `value` (which keeps the cell's old ones).
    void TakeValue(int row, int col, wxString& value) { Cell(row, col).swap(value); }
    /// Empties every row, then takes the values of `rows` over from the top (`rows` keeps
    /// emptied values); rows beyond the table are left out.
    void TakeRows(std::vector<WordRow>& rows);

private:
    const wxString& Cell(int row, int col) const;
    wxString& Cell(int row, int col);

    std::vector<WordRow> m_rows;
    wxString m_labels[Columns];
};

} // namespace vellomy
