/*
 * Edits a grid cell in a text control while keeping the size of the text and the keys under its
 * own control. An edit runs from BeginEdit to EndEdit, and on to ApplyEdit when EndEdit reports a
 * change. For a value too long to edit, CutAside must come before BeginEdit: it leaves a short
 * start in the cell and holds the whole value, which PutBack returns unless the edit is kept.
 */
#include "puzzles/WordListCellEditor.h"

#include "puzzles/ShownValue.h"
#include "puzzles/WordListTable.h"

#include <wx/clipbrd.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wxcrt.h>

namespace vellomy
{

void WordListCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    wxGridCellTextEditor::Create(parent, id, evtHandler);
    // The key hook comes first: a dialog takes Escape from it to close itself, and GTK takes Up
    // and Down to move the keyboard to another control, which left the cell without a word.
    Text()->Bind(wxEVT_CHAR_HOOK, &WordListCellEditor::OnCharHook, this);
    Text()->SetMaxLength(static_cast<unsigned long>(MostCharacters));
    Text()->Bind(wxEVT_TEXT_PASTE, &WordListCellEditor::OnPaste, this);
    // Typed or dropped text that would not fit is refused as a full line refuses it.
    Text()->Bind(wxEVT_TEXT_MAXLEN, [](wxCommandEvent&) { wxBell(); });
}

void WordListCellEditor::CutAside(wxGrid& grid, int row, int col)
{
    auto* table = dynamic_cast<WordListTable*>(grid.GetTable());
    if (!table || table->Value(row, col).length() <= MostCharacters)
        return;
    // There is room for one value aside, so an earlier one goes back to its cell first.
    PutBack();
    m_grid = &grid;
    wxString start = table->Value(row, col).substr(0, MostCharacters);
    // Relies on TakeValue exchanging the two: afterwards `start` holds the whole value, which the
    // swap below keeps.
    table->TakeValue(row, col, start);
    m_aside.swap(start);
    m_asideOf = wxGridCellCoords(row, col);
}

void WordListCellEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    // A value set aside for this very cell stays aside; one left from another cell goes back.
    if (m_asideOf != wxGridCellCoords(row, col))
        PutBack();
    m_grid = grid;
    m_col = col;
    m_cancelled = false;
    m_shown = WordListTable::Start(*grid, row, col, MostCharacters);
    DoBeginEdit(m_shown);
}

bool WordListCellEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval)
{
    // A cancelled edit counts as unchanged, whatever was typed.
    const wxString value = m_cancelled ? m_shown : Text()->GetValue();
    if (value == m_shown)
    {
        PutBack(); // the cell keeps its whole value
        return false;
    }
    // Kept: the value becomes what the editor shows, as the user chose.
    m_aside.clear();
    // With no cell recorded, a later PutBack cannot overwrite the value just kept.
    m_asideOf = wxGridNoCellCoords;
    // Carries the new value over to ApplyEdit, which writes it to the table.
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

bool WordListCellEditor::IsKeyLetterOfTheDialog(const wxKeyEvent& event)
{
    // Shift is ignored, so Alt+Shift+C counts like Alt+C.
    const int modifiers = event.GetModifiers() & ~wxMOD_SHIFT;
    const int key = event.GetKeyCode();
    // Codes from WXK_START up are special keys, not characters, and must not reach wxIsalnum.
    return modifiers == wxMOD_ALT && key < WXK_START && wxIsalnum(key);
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
        // Set before the editor is closed, because closing it calls EndEdit, which reads the flag.
        m_cancelled = true;
        m_grid->DisableCellEditControl();
        return;
    }
    if (IsKeyLetterOfTheDialog(event))
        return; // Alt+C is Cancel: the dialog's key letters wait until the edit has ended
    if (event.GetModifiers() != wxMOD_NONE)
    {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode())
    {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        // Ends the edit first, so that the value is saved to this row before the cursor leaves it.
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

void WordListCellEditor::OnPaste(wxClipboardTextEvent& event)
{
    wxTextDataObject data;
    {
        // The inner block closes the clipboard again before the control does its own paste.
        wxClipboardLocker open;
        if (!open || !wxTheClipboard->GetData(data))
        {
            event.Skip();
            return;
        }
    }
    long from = 0;
    long to = 0;
    Text()->GetSelection(&from, &to);
    const size_t pasted = data.GetText().length();
    // The paste replaces the selection, so selected characters do not count. With 59,990
    // characters, 20 of them selected, and 50 pasted, 59,970 + 50 = 60,020: refused, and the
    // message asks for 20 more to be selected.
    const size_t kept = Text()->GetLastPosition() - (to - from);
    if (kept + pasted <= MostCharacters)
    {
        event.Skip();
        return;
    }
    const size_t would = kept + pasted;
    const wxString what =
        pasted > MostCharacters
            ? wxString::Format("Copy at most %zu characters to paste into a cell.", MostCharacters)
            : wxString::Format(
                  "Select %s of the %s to paste over, or copy a shorter text.",
                  ShownValue::Counted(would - MostCharacters, "more character", "more characters"),
                  ValueName(m_col));
    const wxString message = wxString::Format(
        "Nothing was pasted: what you pasted has %s, and with it the %s would have %zu, more than "
        "a cell can edit (%zu). %s",
        ShownValue::Counted(pasted, "character", "characters"), ValueName(m_col), would,
        MostCharacters, what);
    const wxString caption = LongValueCaption(m_col);
    wxWindow* parent = wxGetTopLevelParent(Text());
    // Shown after this handler has returned, so the lambda holds copies of the texts. Returning
    // without Skip is what stops the paste.
    Text()->CallAfter([parent, message, caption]
                      { wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, parent); });
}

} // namespace vellomy
