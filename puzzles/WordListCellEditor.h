#pragma once
// How a cell of the word-list grid is edited.
#include <wx/grid.h>

namespace vellomy
{

/// Edits a cell of the word-list grid in place, as the toolkit's text editor does, keeping its
/// keys to the cell: Escape ends the edit and the cell keeps its value, Return keeps the edit and
/// goes down a row, Tab goes on to the next cell, Up and Down keep the edit and go to the row
/// above or below, and the other keys edit the text. None of them reaches the window around the
/// grid while the editor is open, nor do the dialog's key letters (Alt+C would cancel it).
///
/// GTK's entry holds no more than 65,535 characters; a cell edits MostCharacters. A longer value
/// is never cut without the user's word: the grid's page opens it only when the user chose to
/// cut it (CutAside). Then the cell holds its first MostCharacters characters while the editor
/// is open, and the editor keeps the whole value aside: the grid copies a cell's value when an
/// edit begins and when it ends, which for a value of megabytes is what the edit costs. An edit
/// kept makes the value what the editor shows; the whole value goes back into the cell whenever
/// the edit is not kept.
class WordListCellEditor : public wxGridCellTextEditor
{
public:
    /// Characters of a value the editor edits, within what GTK's entry holds: typing or a paste
    /// that would pass it is refused whole, where GTK would cut it without a word; a paste says
    /// so.
    static constexpr size_t MostCharacters = 60000;

    /// What a value of column `col` is called in messages: "word" or "clue".
    static const char* ValueName(int col) { return col == 0 ? "word" : "clue"; }
    /// The caption of a message about a value of column `col` too long for a cell.
    static const char* LongValueCaption(int col) { return col == 0 ? "Long Word" : "Long Clue"; }

    /// Lets the next edit of the cell of `grid` change its value, longer than MostCharacters: the
    /// cell holds the value's first MostCharacters characters, the editor keeps the whole value
    /// aside, and an edit kept makes the value what the editor shows. Until the edit ends, or
    /// PutBack, nothing but the editor may read or change the cell.
    void CutAside(wxGrid& grid, int row, int col);
    /// Puts the whole value kept aside back into its cell (none: nothing happens).
    void PutBack();

    void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) override;
    void BeginEdit(int row, int col, wxGrid* grid) override;
    bool EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                 wxString* newval) override;
    void ApplyEdit(int row, int col, wxGrid* grid) override;
    void Reset() override;
    /// Ctrl+Return: nothing. The toolkit's editor puts a line break into the one-line cell.
    void HandleReturn(wxKeyEvent&) override {}
    /// A new editor: what one edit keeps is its own.
    wxGridCellEditor* Clone() const override { return new WordListCellEditor; }

private:
    /// The keys that act on the cell, before the window around the grid sees them.
    void OnCharHook(wxKeyEvent& event);
    /// Whether the key is Alt with a letter or a digit: a button's key letter in the dialog.
    static bool IsKeyLetterOfTheDialog(const wxKeyEvent& event);
    /// Lets a paste go on only when the line can hold all of it, and otherwise says why nothing
    /// was pasted.
    void OnPaste(wxClipboardTextEvent& event);

    wxGrid* m_grid = nullptr;
    /// The column of the cell being edited: 0 for a word, 1 for a clue.
    int m_col = 0;
    /// What the editor began with, then what it ended with.
    wxString m_shown;
    /// Whether the edit ends without being kept (Escape).
    bool m_cancelled = false;
    /// The cell whose whole value is kept aside, and that value.
    wxGridCellCoords m_asideOf = wxGridNoCellCoords;
    wxString m_aside;
};

} // namespace vellomy
