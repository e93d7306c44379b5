#pragma once
// How a cell of the word-list grid is edited.
#include <wx/grid.h>

namespace vellomy
{

/// Edits a cell of the word-list grid in place, as the toolkit's text editor does, for a value
/// of any length: GTK's entry holds no more than 65,535 characters and cut a longer clue short
/// when the cell was merely opened and left. A longer value is edited by its start and "…"
/// (ShownValue); left unchanged, it stays whole in the cell, changed, it becomes what the editor
/// shows.
class WordListCellEditor : public wxGridCellTextEditor
{
public:
    /// Characters of a value the editor shows: fewer than GTK's entry holds.
    static constexpr size_t MostCharacters = 60000;

    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    wxGridCellEditor* Clone() const override { return new WordListCellEditor(*this); }

private:
    /// What the editor began with, then what it ended with.
    wxString m_shown;
};

} // namespace vellomy
