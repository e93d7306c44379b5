/*
 * Runs a wizard page whose grid holds words and clues, and turns them into a puzzle when the user
 * goes forward. The grid's table is the source: CollectRows builds the word list from it for the
 * checks and the builder, while opening, saving and spelling work on the table itself. An open
 * cell edit is ended before the rows are read or replaced, or typed text would be missed. The page
 * owns the built puzzle and the wizard gets only a pointer, which must be cleared before the
 * puzzle is destroyed. A value too long for the cell editor is cut only after a question.
 */
#include "puzzles/EditWordListDialog.h"

#include "puzzles/DelayedProgress.h"
#include "puzzles/ShownValue.h"
#include "puzzles/StandardPuzzleBuilder.h"
#include "puzzles/WordListCellEditor.h"
#include "puzzles/WordListCsv.h"
#include "puzzles/WordListFileDialogs.h"
#include "puzzles/WordListTable.h"
#include "textbox/Speller.h"
#include "textbox/SpellingCheck.h"
#include "view/MessageBox.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <map>
#include <set>

namespace vellomy
{

namespace
{
// One cell of the word-list grid, as a spelling check reads and changes it in place.
class GridCellText : public SpellingTarget
{
public:
    GridCellText(wxGrid& grid, WordListTable& table, int row, int col)
        : m_grid(grid), m_table(table), m_row(row), m_col(col)
    {
    }

    const wxString& GetText() override { return m_table.Value(m_row, m_col); }
    bool ReplaceText(const std::vector<TextSpan>& spans, const wxString& replacement) override
    {
        // The spans must be in ascending order and must not overlap, because each step copies the
        // text between the last span's end and this one's start. For "teh cat teh" with spans at 0
        // and 8, both of length 3, and "the" as replacement, the steps add "the", then " cat " and
        // "the", and the tail from 11 is empty: "the cat the".
        const wxString& text = GetText();
        wxString replaced;
        replaced.reserve(text.length() + spans.size() * replacement.length());
        size_t from = 0;
        for (const TextSpan& span : spans)
        {
            replaced.append(text, from, static_cast<size_t>(span.start) - from);
            replaced += replacement;
            from = static_cast<size_t>(span.start + span.length);
        }
        replaced.append(text, from, wxString::npos);
        // The table is changed directly, so the grid has to be told to paint the cell again.
        m_table.TakeValue(m_row, m_col, replaced);
        m_grid.RefreshBlock(m_row, m_col, m_row, m_col);
        return true;
    }

private:
    wxGrid& m_grid;
    WordListTable& m_table;
    int m_row;
    int m_col;
};

// A spelling check of the grid's cells, shown in a progress window while it reads for more than
// a second between two questions.
class CheckingProgress : public SpellingProgress
{
public:
    CheckingProgress(wxWindow* parent, const std::vector<WordRow>& rows) : m_parent(parent)
    {
        for (const WordRow& row : rows)
            m_total += row.word.length() + row.clue.length();
    }

    /// The check goes on to a cell after one of `length` characters.
    void CellDone(size_t length) { m_before += length; }

    // The second value is ignored: progress is measured over the whole list, while `read` counts
    // within the current cell.
    void Read(size_t read, size_t) override
    {
        if (m_total == 0)
            return;
        // Made anew after each question, which restarts the clock: the time the user takes to
        // answer does not count towards the delay.
        if (!m_window)
            m_window = std::make_unique<DelayedProgress>(
                m_parent, "Checking Spelling", "Checking the spelling of the word list...");
        // With 200 characters in all, 50 in finished cells and 30 read in this one, the window
        // gets 80 * 100 / 200 = 40. Replacements can lengthen the text past the total counted at
        // the start, hence the cap.
        m_window->Update(
            static_cast<int>(std::min<size_t>(100, (m_before + read) * 100 / m_total)));
    }
    void Asking() override { m_window.reset(); }

private:
    wxWindow* m_parent;
    size_t m_total = 0;
    size_t m_before = 0;
    std::unique_ptr<DelayedProgress> m_window;
};
} // namespace

wxIMPLEMENT_CLASS(EditWordListDialog, wxWizardPageSimple);

const wxString EditWordListDialog::EmptyListMessage =
    "Cannot create a puzzle from an empty word list.";

EditWordListDialog::EditWordListDialog(wxWizard* parent, int kind)
    : wxWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap), m_kind(kind)
{
    if (StandardPuzzleBuilder::Handles(kind))
        m_builder = std::make_unique<StandardPuzzleBuilder>(kind);

    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    auto* panel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    pageSizer->Add(panel, 1, wxEXPAND | wxALL, 5);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Word List"));
    auto* row = new wxPanel(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL, "panel");
    box->Add(row, 0, wxEXPAND | wxALL, 5);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(
        row, wxID_STATIC,
        _("Create a word list to use in your puzzle. Double click on entries to edit them. Use "
          "the buttons to the right to either save or reload a previously made word list."),
        wxDefaultPosition, wxDefaultSize, 0, "staticText");
    text->Wrap(275);
    rowSizer->Add(text, 0, wxEXPAND | wxALL, 5);
    const std::pair<int, const char*> buttons[] = {
        {SpellingId, "Check Spelling"}, {OpenId, "Open Word List"}, {SaveId, "Save Word List"}};
    for (const auto& [id, label] : buttons)
        rowSizer->Add(new wxButton(row, id, _(label)), 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    row->SetSizer(rowSizer);

    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter, which would otherwise move
    // between the controls.
    m_grid = new wxGrid(box->GetStaticBox(), GridId, wxDefaultPosition, wxSize(400, 400),
                        wxWANTS_CHARS, "grid");
    m_editor = new WordListCellEditor;
    m_table = WordListTable::SetUp(*m_grid, WordListRows::MaxRows, m_editor);
    m_grid->SetDefaultRowSize(25, true);
    m_grid->SetDefaultColSize(230, true);
    m_grid->SetDefaultCellFont(
        wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, ""));
    m_grid->SetColLabelValue(0, _("Word"));
    m_grid->SetColLabelValue(1, _("Clue"));
    box->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(box);

    SetSizer(pageSizer);
    Centre(wxBOTH);
}

EditWordListDialog::~EditWordListDialog() = default;

void EditWordListDialog::SetPuzzleBuilder(std::unique_ptr<PuzzleBuilder> builder)
{
    m_builder = std::move(builder);
}

// Compares the pointer without following it, so one to a puzzle already replaced or released gives
// null. After the hand-over m_puzzle is empty and the page no longer destroys the puzzle.
std::unique_ptr<Puzzle> EditWordListDialog::ReleasePuzzle(Puzzle* puzzle)
{
    if (!puzzle || puzzle != m_puzzle.get())
        return nullptr;
    return std::move(m_puzzle);
}

void EditWordListDialog::CommitCellEdit()
{
    // Closing the editor makes the grid save what is in it; without an open editor there is
    // nothing to do.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
}

void EditWordListDialog::SetRows(const std::vector<WordRow>& rows)
{
    // An edit left open would later write its text over the new rows.
    CommitCellEdit();
    m_grid->ClearGrid();
    const int count = std::min<int>(static_cast<int>(rows.size()), m_grid->GetNumberRows());
    for (int r = 0; r < count; ++r)
    {
        m_grid->SetCellValue(r, 0, rows[r].word);
        m_grid->SetCellValue(r, 1, rows[r].clue);
    }
}

bool EditWordListDialog::CollectWords(bool removeBlanks)
{
    return CollectRows(removeBlanks).longWords.Empty();
}

WordListRows::Collected EditWordListDialog::CollectRows(bool removeBlanks)
{
    CommitCellEdit();
    WordListRows::Collected collected = WordListRows::Collect(m_table->Rows(), removeBlanks);
    m_wordList = collected.list;
    m_wordOrder = collected.order;
    return collected;
}

void EditWordListDialog::OnNextPage(wxWizardEvent& event)
{
    // The direction is false when the user goes back, which needs no valid list.
    if (!event.GetDirection())
        return;
    if (!LeaveForward())
        event.Veto();
}

void EditWordListDialog::OnShown(wxWizardEvent& event)
{
    // On its first control, a button, typed words would go nowhere and Tab would go on to the
    // wizard's Cancel.
    m_grid->SetFocus();
    event.Skip();
}

bool EditWordListDialog::LeaveForward()
{
    // The first pass keeps the blanks. A long word or clue stops the user here, before the list is
    // used, since such rows are missing from it.
    const WordListRows::Collected collected = CollectRows(false);
    if (!collected.longWords.Empty() || !collected.longClues.Empty())
    {
        wxMessageBox(WordListRows::DescribeLongRows(collected), "Error", wxOK | wxCENTRE);
        return false;
    }
    if (m_wordList.empty())
    {
        wxMessageBox(EmptyListMessage, "Error.", wxOK | wxCENTRE);
        return false;
    }
    if (!m_builder)
        return true;
    // Collects a second time from the grid, which still holds the words as typed, so only the list
    // loses its blanks.
    if (m_builder->RemovesBlanks())
        CollectWords(true);
    if (m_puzzle)
    {
        // The wizard must not keep a puzzle that is about to go.
        m_builder->SetPuzzle(*this, nullptr);
        m_puzzle.reset();
    }
    // A failed build may still bring a puzzle: it stays in m_puzzle for GetCreatedPuzzle but is
    // not handed to the wizard, and the next try destroys it.
    PuzzleBuild build = m_builder->Build(*this, m_wordList);
    m_puzzle = std::move(build.puzzle);
    if (!build.successful || !m_puzzle)
    {
        MessageBox::Show(build.message, build.caption);
        return false;
    }
    m_builder->SetPuzzle(*this, m_puzzle.get());
    return true;
}

bool EditWordListDialog::ReadInWordList(const FilePath& path, wxString& error, wxString& notice)
{
    WordListRows::Loaded loaded;
    {
        // The block ends before the grid is filled, so that the progress window closes first.
        // `report` calls into `progress` and must not be used after it.
        DelayedProgress progress(wxGetTopLevelParent(this), "Loading", "Reading the word list...");
        const ReadingProgress report = progress.Reporter();
        TextLines::Decoded text;
        if (!WordListCsv::Load(path, text, error, report))
            return false;
        loaded = WordListRows::Load(text, report);
    }
    // The notice is made while `loaded` still has its rows, since TakeRows takes them over.
    notice = WordListRows::Describe(loaded);
    // The grid takes the values over: a clue may be megabytes long.
    CommitCellEdit();
    m_table->TakeRows(loaded.rows);
    m_grid->ForceRefresh();
    // Brings m_wordList and m_wordOrder in line with the new rows; rows that are too long are not
    // refused until the user goes forward.
    CollectRows(false);
    return true;
}

bool EditWordListDialog::SaveWordList(const FilePath& path, const ExpectedFile& expected,
                                      wxString& error, FileStamp::Change& conflict)
{
    CommitCellEdit();
    return WordListCsv::SaveRows(path, expected, m_table->Rows(), error, conflict);
}

void EditWordListDialog::OnOpenWordList(wxCommandEvent&)
{
    const FilePath path =
        WordListFileDialogs::PromptForOpen(this, WordListFileDialogs::CsvWildcard);
    if (path.empty())
        return;
    wxString error;
    wxString notice;
    if (!ReadInWordList(path, error, notice))
        WordListFileDialogs::ShowOpenError(error);
    else if (!notice.empty())
        MessageBox::Show(notice, "Message");
}

void EditWordListDialog::OnSaveWordList(wxCommandEvent&)
{
    CollectWords(false);
    // Looks at the rows that would be saved rather than at m_wordList, which leaves out words too
    // long for a puzzle although the file keeps them.
    if (WordListRows::SavedRows(m_table->Rows()).empty())
    {
        wxMessageBox("Cannot save empty word list.", "Error: Empty List",
                     wxOK | wxICON_ERROR | wxCENTRE);
        return;
    }
    const wxString title = "Save Word List";
    const SaveChoice choice = WordListFileDialogs::PromptForSave(
        this, title, "mywordlist", WordListFileDialogs::CsvWildcard, "csv");
    if (choice.empty())
        return;
    WordListFileDialogs::Save(this, title, choice,
                              [this](const FilePath& path, const ExpectedFile& expected,
                                     wxString& error, FileStamp::Change& conflict)
                              { return SaveWordList(path, expected, error, conflict); });
}

void EditWordListDialog::OnCheckSpelling(wxCommandEvent&)
{
    CommitCellEdit();
    Speller speller;
    if (!speller.ReportError(GetParent()))
        return;
    // Both are passed to the check of each cell, so what one cell adds is there for the later
    // ones; they are gone when this check ends.
    std::set<wxString> ignoreAll;
    std::map<wxString, wxString> replaceAll;
    CheckingProgress progress(wxGetTopLevelParent(this), m_table->Rows());
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        for (int col = 0; col < 2; ++col)
        {
            GridCellText cell(*m_grid, *m_table, row, col);
            // False ends the whole check at once, without the closing message; replacements made
            // so far stay in the table.
            if (!SpellingCheck::CheckText(speller.Get(), cell, GetParent(), ignoreAll, replaceAll,
                                          &progress))
                return;
            progress.CellDone(cell.GetText().length());
        }
    progress.Asking(); // the window goes before the message
    MessageBox::Show("Spell check complete.", "Message");
}

void EditWordListDialog::OnEditorShown(wxGridEvent& event)
{
    const int row = event.GetRow();
    const int col = event.GetCol();
    if (m_table->Value(row, col).length() <= WordListCellEditor::MostCharacters)
    {
        event.Skip();
        return;
    }
    event.Veto();
    // Asked once the grid is done with the click or the key that began the edit; the second
    // click of a double click asks nothing more.
    if (m_askingToCut)
        return;
    // Stays set until AskToCut has returned, which covers both the wait for the queued call and
    // the open dialog.
    m_askingToCut = true;
    CallAfter(
        [this, row, col]
        {
            AskToCut(row, col);
            m_askingToCut = false;
        });
}

wxString EditWordListDialog::CutQuestion(int row, int col, size_t length)
{
    // `length` must be above this limit: the difference below is unsigned and would wrap to a huge
    // number otherwise. AskToCut checks that first. Rows count from 0, so row 4 is shown as 5.
    const size_t most = WordListCellEditor::MostCharacters;
    const char* value = WordListCellEditor::ValueName(col);
    return wxString::Format("The %s in row %d has %zu characters, more than a cell can edit "
                            "(%zu).\n\nCut and Edit shows its first %zu characters; keeping your "
                            "edit then cuts the other %s from the %s. Leave Whole keeps the %s as "
                            "it is.",
                            value, row + 1, length, most, most,
                            ShownValue::Counted(length - most, "character", "characters"), value,
                            value);
}

void EditWordListDialog::AskToCut(int row, int col)
{
    // Read again, since the cell may have changed between the event and this queued call.
    const size_t length = m_table->Value(row, col).length();
    if (length <= WordListCellEditor::MostCharacters)
        return;
    wxMessageDialog ask(wxGetTopLevelParent(this), CutQuestion(row, col, length),
                        WordListCellEditor::LongValueCaption(col),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION | wxCENTRE);
    ask.SetYesNoLabels("&Cut and Edit", "&Leave Whole");
    if (ask.ShowModal() != wxID_YES)
        return;
    // The grid opens its editor at the cursor, so the cursor goes to the cell first. CutAside
    // comes before the opening because OnEditorShown refuses a value over the limit.
    m_grid->SetGridCursor(row, col);
    m_editor->CutAside(*m_grid, row, col);
    m_grid->EnableCellEditControl();
    // The grid can still refuse to open the editor; no edit then follows the cut, so the value is
    // put back.
    if (!m_grid->IsCellEditControlEnabled())
        m_editor->PutBack();
}

// clang-format off
wxBEGIN_EVENT_TABLE(EditWordListDialog, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, EditWordListDialog::OnNextPage)
    EVT_WIZARD_PAGE_SHOWN(wxID_ANY, EditWordListDialog::OnShown)
    EVT_GRID_EDITOR_SHOWN(EditWordListDialog::OnEditorShown)
    EVT_BUTTON(EditWordListDialog::OpenId, EditWordListDialog::OnOpenWordList)
    EVT_BUTTON(EditWordListDialog::SaveId, EditWordListDialog::OnSaveWordList)
    EVT_BUTTON(EditWordListDialog::SpellingId, EditWordListDialog::OnCheckSpelling)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
