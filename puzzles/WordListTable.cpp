#include "puzzles/WordListTable.h"

#include "puzzles/ShownValue.h"
#include "puzzles/WordListCellEditor.h"
#include "puzzles/WordListCellRenderer.h"

#include <algorithm>

namespace vellomy
{

WordListTable::WordListTable(int rows) : m_rows(static_cast<size_t>(std::max(rows, 0))) {}

WordListTable* WordListTable::SetUp(wxGrid& grid, int rows, WordListCellEditor* editor)
{
    auto* table = new WordListTable(rows);
    grid.SetTable(table, true, wxGrid::wxGridSelectCells);
    grid.SetDefaultRenderer(new WordListCellRenderer);
    grid.SetDefaultEditor(editor);
    // Tab goes from a word to its clue; from a clue it ends any edit and then leaves the grid for
    // the page's buttons, so that the keyboard is never held in a list of many rows.
    grid.SetTabBehaviour(wxGrid::Tab_Leave);
    // Text that ran on into the next cell would be measured whole to find how far it runs.
    grid.SetDefaultCellFitMode(wxGridFitMode::Ellipsize());
    return table;
}

wxString WordListTable::Shown(wxGrid& grid, int row, int col, size_t most)
{
    if (const auto* table = dynamic_cast<const WordListTable*>(grid.GetTable()))
        return table->Shown(row, col, most);
    return ShownValue::Shortened(grid.GetCellValue(row, col), most);
}

wxString WordListTable::Start(wxGrid& grid, int row, int col, size_t count)
{
    if (const auto* table = dynamic_cast<const WordListTable*>(grid.GetTable()))
        return table->Value(row, col).substr(0, count);
    return grid.GetCellValue(row, col).substr(0, count);
}

const wxString& WordListTable::Cell(int row, int col) const
{
    const WordRow& cells = m_rows.at(static_cast<size_t>(row));
    return col == 0 ? cells.word : cells.clue;
}

wxString& WordListTable::Cell(int row, int col)
{
    WordRow& cells = m_rows.at(static_cast<size_t>(row));
    return col == 0 ? cells.word : cells.clue;
}

wxString WordListTable::GetValue(int row, int col)
{
    return Cell(row, col);
}

void WordListTable::SetValue(int row, int col, const wxString& value)
{
    Cell(row, col) = value;
}

bool WordListTable::IsEmptyCell(int row, int col)
{
    return Cell(row, col).empty();
}

void WordListTable::Clear()
{
    for (WordRow& row : m_rows)
        row = WordRow();
}

wxString WordListTable::GetColLabelValue(int col)
{
    return col >= 0 && col < Columns ? m_labels[col] : wxString();
}

void WordListTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && col < Columns)
        m_labels[col] = label;
}

wxString WordListTable::Shown(int row, int col, size_t most) const
{
    return ShownValue::Shortened(Cell(row, col), most);
}

void WordListTable::TakeRows(std::vector<WordRow>& rows)
{
    Clear();
    const size_t count = std::min(rows.size(), m_rows.size());
    for (size_t r = 0; r < count; ++r)
    {
        m_rows[r].word.swap(rows[r].word);
        m_rows[r].clue.swap(rows[r].clue);
    }
}

} // namespace vellomy
