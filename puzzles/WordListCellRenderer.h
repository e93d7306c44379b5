#pragma once
// How the word-list grid draws a cell: a word or clue of any length costs what the cell shows.
#include <wx/grid.h>

namespace vellomy
{

/// Draws a cell of the word-list grid by the start of its value, ended by "…" where the value
/// does not fit: the toolkit's text cells measure the whole value at every paint, which a clue
/// of megabytes turns into minutes. The cell keeps its value whole.
class WordListCellRenderer : public wxGridCellStringRenderer
{
public:
    /// Characters measured for a cell's best size (a column sized to fit its values).
    static constexpr size_t MeasuredCharacters = 1000;

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override { return new WordListCellRenderer(*this); }
};

} // namespace vellomy
