#include "puzzles/WordListCellEditor.h"

#include "puzzles/WordListTable.h"

#include <wx/textctrl.h>

namespace vellomy
{

void WordListCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellTextEditor::Create(parent, id, evtHandler);
    // The key hook comes first: a dialog takes Escape from it to close itself, and GTK takes Up
    // and Down to move the keyboard to another control, which left the cell without a word.
    Text()->Bind(wxEVT_CHAR_HOOK, &WordListCellEditor::OnCharHook, this);
}

void WordListCellEditor::CutAside(wxGrid& grid, int row, int col)
{
    auto* table = dynamic_cast<WordListTable*>(grid.GetTable());
    if (!table || table->Value(row, col).length() <= MostCharacters)
        return;
    PutBack();
    m_grid = &grid;
    wxString start = table->Value(row, col).substr(0, MostCharacters);
    table->TakeValue(row, col, start);
    m_aside.swap(start);
    m_asideOf = wxGridCellCoords(row, col);
}

void WordListCellEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    if (m_asideOf != wxGridCellCoords(row, col))
        PutBack();
    m_grid = grid;
    m_cancelled = false;
    m_editable = WordListTable::Length(*grid, row, col) <= MostCharacters;
    m_shown = WordListTable::Start(*grid, row, col, MostCharacters);
    Text()->SetEditable(m_editable);
    DoBeginEdit(m_shown);
}

bool WordListCellEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval)
{
    const wxString value = m_editable && !m_cancelled ? Text()->GetValue() : m_shown;
    if (value == m_shown)
    {
        PutBack(); // the cell keeps its whole value
        return false;
    }
    // Kept: the value becomes what the editor shows, as the user chose.
    m_aside.clear();
    m_asideOf = wxGridNoCellCoords;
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
    // The toolkit's own cancel resets the editor without ending the edit.
    DoReset(m_shown);
    PutBack();
}

void WordListCellEditor::PutBack()
{
    if (m_asideOf == wxGridNoCellCoords || !m_grid)
        return;
    if (auto* table = dynamic_cast<WordListTable*>(m_grid->GetTable()))
        table->TakeValue(m_asideOf.GetRow(), m_asideOf.GetCol(), m_aside);
    m_aside.clear();
    m_asideOf = wxGridNoCellCoords;
}

void WordListCellEditor::StartingKey(wxKeyEvent& event)
{
    if (m_editable)
        wxGridCellTextEditor::StartingKey(event);
}

void WordListCellEditor::OnCharHook(wxKeyEvent& event)
{
    if (!m_grid || !m_grid->IsCellEditControlEnabled())
    {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        m_cancelled = true;
        m_grid->DisableCellEditControl();
        return;
    }
    if (event.GetModifiers() != wxMOD_NONE)
    {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode())
    {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        m_grid->DisableCellEditControl();
        m_grid->MoveCursorUp(false);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        m_grid->DisableCellEditControl();
        m_grid->MoveCursorDown(false);
        return;
    default:
        event.Skip();
        return;
    }
}

} // namespace vellomy
