#pragma once
#include "document/WordList.h"
#include "puzzles/CrosswordWordDatabase.h"
#include "puzzles/WordClueTag.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxButton;
class wxCheckBox;
class wxListEvent;
class wxListView;
class wxMenu;
class wxTextCtrl;

namespace vellomy
{

/// What ReadInWordList reads.
enum WordListType
{
    WordListFile = 1, ///< a word-list file, into the word list
    WordDatabase = 2, ///< the word database, into the database list
};

/// "Create or Edit a Word List": the words and clues of a crossword, typed in, taken from a word
/// database kept in a file between runs, or read from a ".kvwl" word-list file.
class CrosswordDialog : public wxDialog
{
public:
    enum Id
    {
        CreateId = 4391,
        CancelId = 4392,
        AddCustomId = 4393,
        AddDatabaseId = 4394,
        WordListId = 4395,
        DatabaseId = 4396,
        FieldId = 4397,
        OpenId = 4398,
        SaveId = 4399,
        RemoveId = 4400,
        RemoveMenuId = 4401,
        RemoveDatabaseMenuId = 4402,
    };

    static constexpr const char* DatabaseFileName = "database.kvwl";
    static constexpr const char* Wildcard = "Word List (*.kvwl)|*.kvwl;*.KVWL";
    /// The most words a crossword holds, as many as a stored list may.
    static constexpr int MaxWords = static_cast<int>(WordClueTag::MaxEntries);

    /// Reads the word database "database.kvwl" from the working directory.
    explicit CrosswordDialog(wxWindow* parent);
    /// Reads the word database from `databasePath`.
    CrosswordDialog(wxWindow* parent, const wxString& databasePath);

    /// The dialog's own word list, to be read after ShowModal returned wxID_OK.
    WordList& GetWordList() { return m_wordList; }
    const WordList& GetDatabase() const { return m_database.Entries(); }
    bool GetIncludeWordBank() const;
    void SetIncludeWordBank(bool on);
    /// Adds every entry through AddToWordList.
    void SetWordList(const WordList& list);

    /// Reads a file; false (nothing changed) when it cannot be read. A word-list file adds its
    /// valid lines to the word list and counts the others in `skipped`.
    bool ReadInWordList(const FilePath& path, WordListType type, int* skipped = nullptr);
    /// The word of a file line in small letters, or empty when ValidInput refuses it.
    wxString ParseForWord(const wxString& line) const;
    static wxString ParseForClue(const wxString& line);
    /// True for 2 to 20 letters a to z not already in the word list (case ignored).
    bool ValidInput(const wxString& word) const;

    /// Adds the word (blanks removed) with its clue as the last row; a row holding the same
    /// word in any case is replaced.
    void AddToWordList(const wxString& word, const wxString& clue);
    /// Adds the word (blanks removed) to the database list; a word already in the database
    /// keeps its first clue.
    void AddToDatabase(const wxString& word, const wxString& clue);
    /// Rewrites the database file from the database, when the file exists and was read.
    void WriteDatabase() { m_database.Write(); }

    /// The one-item "Remove" menu of a list's rows.
    static std::unique_ptr<wxMenu> CreateRemoveMenu(int id);

    wxListView* GetWordListCtrl() const { return m_wordListCtrl; }
    wxListView* GetDatabaseCtrl() const { return m_databaseCtrl; }
    wxTextCtrl* GetWordField() const { return m_wordField; }
    wxTextCtrl* GetClueField() const { return m_clueField; }
    wxButton* GetAddCustomButton() const { return m_addCustom; }

    void OnSelectFromDatabase(wxListEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnAddCustom(wxCommandEvent& event);
    void OnAddDatabase(wxCommandEvent& event);
    void OnOpenList(wxCommandEvent& event);
    void OnSaveList(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnNewText(wxCommandEvent& event);
    void OnRightClick(wxListEvent& event);
    void OnDatabaseRightClick(wxListEvent& event);
    void OnSelectWord(wxListEvent& event);
    void OnRemoveDatabase(wxCommandEvent& event);

private:
    void CreateControls();
    /// Adds the valid lines to the word list, counting the others in `skipped` and noting in
    /// `longClues` the words added with clues too long for a puzzle.
    void ApplyWordListLines(const std::vector<wxString>& lines, int* skipped,
                            WordListRows::Listed<WordListRows::LongClue>* longClues = nullptr);
    /// Reads the word database kept at `path` and shows its rows; false when it cannot be read.
    bool ReadDatabase(const FilePath& path);
    void AppendDatabaseRow(const wxString& word, const wxString& clue);
    /// Adds the first selected database row whose word is in the database to the word list.
    void AddSelectedFromDatabase();
    /// The row of the list whose word equals `word` with case ignored, or -1.
    static long FindWord(const wxListView* list, const wxString& word);
    /// Deletes the list's selected row and gives its word; false without a selection.
    static bool TakeSelected(wxListView* list, wxString& word);
    /// Shows the "Remove" menu whose item sends `id`.
    void PopupRemoveMenu(int id);

    wxListView* m_wordListCtrl = nullptr;
    wxListView* m_databaseCtrl = nullptr;
    wxButton* m_create = nullptr;
    wxButton* m_cancel = nullptr;
    wxButton* m_save = nullptr;
    wxButton* m_open = nullptr;
    wxButton* m_addCustom = nullptr;
    wxButton* m_addDatabase = nullptr;
    wxButton* m_remove = nullptr;
    wxTextCtrl* m_wordField = nullptr;
    wxTextCtrl* m_clueField = nullptr;
    wxCheckBox* m_wordBank = nullptr;
    WordList m_wordList;
    CrosswordWordDatabase m_database;

    wxDECLARE_CLASS(CrosswordDialog);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
