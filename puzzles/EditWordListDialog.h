#pragma once
#include "document/Puzzle.h"
#include "document/WordList.h"
#include "filesafety/FilePath.h"
#include "puzzles/PuzzleBuilder.h"
#include "puzzles/WordListRows.h"

#include <wx/wizard.h>

#include <memory>
#include <vector>

class wxGrid;
class wxGridEvent;

namespace vellomy
{

class WordListCellEditor;
class WordListTable;

/// The wizard page on which the user types the words and clues of a puzzle. Leaving it forward
/// checks the list and builds the puzzle of the page's kind; word lists are opened and saved as
/// ".csv" files, and their spelling is checked.
class EditWordListDialog : public wxWizardPageSimple
{
public:
    static constexpr int GridId = 233;
    static constexpr int OpenId = 235;
    static constexpr int SaveId = 236;
    static constexpr int SpellingId = 239;

    static const wxString EmptyListMessage;

    /// A page for the given puzzle kind; kinds 2, 8, 10 and 11 build their puzzles themselves,
    /// any other kind builds through the builder set with SetPuzzleBuilder (without one, the
    /// page lets the user on once the list is checked).
    EditWordListDialog(wxWizard* parent, int kind);
    ~EditWordListDialog() override;

    /// Replaces the way the page builds its puzzle.
    void SetPuzzleBuilder(std::unique_ptr<PuzzleBuilder> builder);

    int GetPuzzleKind() const { return m_kind; }
    wxGrid* GetGrid() const { return m_grid; }

    /// Rebuilds the word list from the grid (blanks removed from the words when
    /// `removeBlanks`); false when some word was longer than 30 characters (it is left out, as
    /// is a word whose clue is too long for a puzzle).
    bool CollectWords(bool removeBlanks);
    /// The list last collected from the grid or read from a file.
    const WordList& GetWordList() const { return m_wordList; }
    /// The words of that list in the order of the rows that gave them.
    const std::vector<wxString>& GetWordOrder() const { return m_wordOrder; }

    /// The puzzle built last (also a failed one), or null; the page keeps it until it builds
    /// again or is destroyed, unless it is released.
    Puzzle* GetCreatedPuzzle() const { return m_puzzle.get(); }
    /// Hands over the puzzle built last when it is `puzzle`; null otherwise.
    std::unique_ptr<Puzzle> ReleasePuzzle(Puzzle* puzzle);

    /// Ends the editing of a cell, keeping what was typed: what the user typed counts before
    /// the cell is left.
    void CommitCellEdit();
    /// Empties every cell, then fills the rows from the top.
    void SetRows(const std::vector<WordRow>& rows);

    /// What leaving the page forward does: checks the list and builds the puzzle, showing a
    /// message and answering false when the user must stay.
    bool LeaveForward();

    /// Reads a word-list file into the grid and the list. When the file cannot be read the grid
    /// stays as it was and `error` says why; `notice` tells of lines that gave no row, lines
    /// read otherwise than written and clues too long for a puzzle (WordListRows::Describe).
    /// Reading that goes on for more than a second shows its progress.
    bool ReadInWordList(const FilePath& path, wxString& error, wxString& notice);
    /// Writes the grid's list (every word, also one too long for a puzzle) to `path`
    /// (WordListCsv::SaveRows).
    bool SaveWordList(const FilePath& path, const ExpectedFile& expected, wxString& error,
                      FileStamp::Change& conflict);

    /// The question asked before a value longer than a cell edits is opened in its editor.
    static wxString CutQuestion(int row, int col, size_t length);

    void OnNextPage(wxWizardEvent& event);
    /// The page shows with the keyboard in its grid, where the words are typed.
    void OnShown(wxWizardEvent& event);
    void OnOpenWordList(wxCommandEvent& event);
    void OnSaveWordList(wxCommandEvent& event);
    void OnCheckSpelling(wxCommandEvent& event);
    void OnEditorShown(wxGridEvent& event);

private:
    /// Asks whether the value of the cell, too long for its editor, is to be cut to what the
    /// editor holds; when the user says so, the cell's editor opens on it.
    void AskToCut(int row, int col);

    /// CollectWords, answering what the rows held.
    WordListRows::Collected CollectRows(bool removeBlanks);

    WordList m_wordList;
    std::vector<wxString> m_wordOrder;
    wxGrid* m_grid = nullptr;
    WordListTable* m_table = nullptr;       ///< the grid's, owned by the grid
    WordListCellEditor* m_editor = nullptr; ///< the grid's, owned by the grid
    /// Whether the question before a long value is cut is on its way or open.
    bool m_askingToCut = false;
    std::unique_ptr<Puzzle> m_puzzle;
    int m_kind;
    std::unique_ptr<PuzzleBuilder> m_builder;

    wxDECLARE_CLASS(EditWordListDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
