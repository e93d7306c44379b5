#include "puzzles/WordListCellEditor.h"

#include "puzzles/WordListTable.h"

#include <wx/textctrl.h>

namespace vellomy
{

void WordListCellEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    m_shown = WordListTable::Shown(*grid, row, col, MostCharacters);
    DoBeginEdit(m_shown);
}

bool WordListCellEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval)
{
    const wxString value = Text()->GetValue();
    if (value == m_shown)
        return false; // the cell keeps its whole value
    m_shown = value;
    if (newval)
        *newval = value;
    return true;
}

void WordListCellEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    grid->GetTable()->SetValue(row, col, m_shown);
    m_shown.clear();
}

void WordListCellEditor::Reset()
{
    DoReset(m_shown);
}

} // namespace vellomy
