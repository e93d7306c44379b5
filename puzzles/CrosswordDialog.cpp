/*
 * Runs the modal editor in which a crossword's word list is put together from typed words, a word
 * database and word list files. The list exists twice, as rows of m_wordListCtrl and as entries of
 * m_wordList, and the text in a row's first column is the key that ties the two together, so both
 * must change in the same step. Additions from all sources end in AddToWordList, which replaces a
 * word already listed. The database is paired with its own list control in the same way. OnOk
 * checks the finished list and writes the database before it closes the dialog.
 */
#include "puzzles/CrosswordDialog.h"

#include "puzzles/ShownValue.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordListFileDialogs.h"
#include "puzzles/WordListKvwl.h"
#include "puzzles/WordListRows.h"
#include "view/MessageBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_CLASS(CrosswordDialog, wxDialog);

namespace
{
// Shown as an ordinary row when there is no database file. It has no entry in m_database, so
// AddSelectedFromDatabase finds nothing for it and adds nothing.
const wxString EmptyDatabaseRow = "database file empty";

// Single selection matters to the callers: TakeSelected and AddSelectedFromDatabase handle one row
// and stop. The word must stay in column 0, from which FindWord and the handlers read it.
wxListView* MakeList(wxWindow* parent, int id, int wordWidth)
{
    // A small starting size: the lists' columns would otherwise set the dialog's width.
    auto* list = new wxListView(parent, id, wxDefaultPosition, wxSize(100, 100),
                                wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VRULES);
    list->AppendColumn("Word", wxLIST_FORMAT_LEFT, wordWidth);
    list->AppendColumn("Clue", wxLIST_FORMAT_LEFT, 200);
    return list;
}
} // namespace

CrosswordDialog::CrosswordDialog(wxWindow* parent) : CrosswordDialog(parent, DatabaseFileName) {}

// The controls must exist before the database is read, because ReadDatabase puts its rows straight
// into m_databaseCtrl.
CrosswordDialog::CrosswordDialog(wxWindow* parent, const wxString& databasePath)
    : wxDialog(parent, wxID_ANY, "Create or Edit a Word List", wxDefaultPosition, wxSize(600, 600),
               wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN),
      m_database(FilePath::FromText(databasePath))
{
    CreateControls();
    ReadInWordList(FilePath::FromText(databasePath), WordDatabase);
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
}

// Builds the window from nested panels: the custom word and database boxes on the left, the word
// list on the right, the closing buttons below. The two lists have proportion 1 in their boxes and
// take the spare height. Controls within a titled box are children of its static box, not of the
// panel around it.
void CrosswordDialog::CreateControls()
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    auto* content = new wxPanel(this);
    dialogSizer->Add(content, 1, wxEXPAND, 0);
    auto* buttonPanel = new wxPanel(this);
    dialogSizer->Add(buttonPanel, 0, wxALIGN_RIGHT, 0);

    auto* contentSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxPanel(content);
    auto* right = new wxPanel(content);
    contentSizer->Add(left, 1, wxEXPAND | wxALL, 5);
    contentSizer->Add(right, 1, wxEXPAND | wxALL, 5);
    content->SetSizer(contentSizer);

    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    auto* custom = new wxPanel(left);
    auto* database = new wxPanel(left);
    leftSizer->Add(custom, 0, wxEXPAND | wxALL, 5);
    leftSizer->Add(database, 1, wxEXPAND | wxALL, 5);
    left->SetSizer(leftSizer);

    auto* customBox = new wxStaticBoxSizer(wxVERTICAL, custom, "Add Custom Word");
    wxWindow* customParent = customBox->GetStaticBox();
    customBox->Add(new wxStaticText(customParent, wxID_ANY, "Custom word (20 characters max) :"), 0,
                   wxEXPAND | wxALL, 3);
    // Both text fields carry FieldId, so one entry of the event table sends the changes of either
    // to OnNewText.
    m_wordField = new wxTextCtrl(customParent, FieldId);
    m_wordField->SetMaxLength(WordListKvwl::MaxWordLength);
    customBox->Add(m_wordField, 0, wxEXPAND | wxALL, 3);
    customBox->Add(new wxStaticText(customParent, wxID_ANY, "Custom clue:"), 0, wxEXPAND | wxALL,
                   3);
    m_clueField = new wxTextCtrl(customParent, FieldId);
    // This limits typed clues only. Clues from a file or from the database do not pass through the
    // field, which is why OnOk tests the clues again.
    m_clueField->SetMaxLength(100);
    customBox->Add(m_clueField, 0, wxEXPAND | wxALL, 3);
    m_addCustom = new wxButton(customParent, AddCustomId, "Add -->");
    // Both fields start empty; OnNewText enables the button once each holds some text.
    m_addCustom->Disable();
    customBox->Add(m_addCustom, 0, wxALIGN_RIGHT | wxALL, 3);
    custom->SetSizer(customBox);

    auto* databaseBox = new wxStaticBoxSizer(wxVERTICAL, database, "Word Database");
    m_databaseCtrl = MakeList(databaseBox->GetStaticBox(), DatabaseId, 115);
    databaseBox->Add(m_databaseCtrl, 1, wxEXPAND | wxALL, 3);
    m_addDatabase = new wxButton(databaseBox->GetStaticBox(), AddDatabaseId, "Add -->");
    databaseBox->Add(m_addDatabase, 0, wxALIGN_RIGHT | wxALL, 3);
    database->SetSizer(databaseBox);

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, right, "Word List");
    wxWindow* listParent = listBox->GetStaticBox();
    auto* files = new wxPanel(listParent);
    auto* filesSizer = new wxBoxSizer(wxHORIZONTAL);
    m_open = new wxButton(files, OpenId, "Open Word List");
    m_save = new wxButton(files, SaveId, "Save Word List");
    filesSizer->Add(m_open, 1, wxEXPAND | wxALL, 3);
    filesSizer->Add(m_save, 1, wxEXPAND | wxALL, 3);
    files->SetSizer(filesSizer);
    listBox->Add(files, 0, wxEXPAND | wxALL, 3);
    m_wordListCtrl = MakeList(listParent, WordListId, 130);
    listBox->Add(m_wordListCtrl, 1, wxEXPAND | wxALL, 3);
    auto* bottom = new wxPanel(listParent);
    auto* bottomSizer = new wxBoxSizer(wxHORIZONTAL);
    m_wordBank = new wxCheckBox(bottom, wxID_ANY, "Include Word Bank");
    m_remove = new wxButton(bottom, RemoveId, "Remove Selected");
    bottomSizer->Add(m_wordBank, 3, wxEXPAND | wxALL, 5);
    bottomSizer->Add(m_remove, 2, wxEXPAND | wxALL, 5);
    bottom->SetSizer(bottomSizer);
    listBox->Add(bottom, 0, wxALL, 3);
    right->SetSizer(listBox);

    auto* buttonSizer = new wxBoxSizer(wxHORIZONTAL);
    m_create = new wxButton(buttonPanel, CreateId, "Create Puzzle");
    m_cancel = new wxButton(buttonPanel, CancelId, "Cancel");
    buttonSizer->Add(m_create, 0, wxALL, 5);
    buttonSizer->Add(m_cancel, 0, wxALL, 5);
    buttonPanel->SetSizer(buttonSizer);

    SetSizer(dialogSizer);
    // The buttons have their own ids: Escape means Cancel.
    SetEscapeId(CancelId);
    // Labels and buttons take more room with some desktop fonts than the dialog's 600 × 600.
    wxSize size(600, 600);
    // IncTo raises width and height separately: a best size of 640 × 550 gives 640 × 600.
    size.IncTo(GetBestSize());
    SetSize(size);
    Layout();
}

bool CrosswordDialog::GetIncludeWordBank() const
{
    return m_wordBank->GetValue();
}

void CrosswordDialog::SetIncludeWordBank(bool on)
{
    m_wordBank->SetValue(on);
}

// Adds to what is already listed, without emptying it first. A word listed before gets the clue
// given here.
void CrosswordDialog::SetWordList(const WordList& list)
{
    for (const auto& [word, clue] : list)
        AddToWordList(word, clue);
}

// Returns the row of the word, or -1. Whole words are compared without regard to case, so "Cat"
// finds "cat" but "ca" does not. Each call walks the rows from the top.
long CrosswordDialog::FindWord(const wxListView* list, const wxString& word)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0).IsSameAs(word, false))
            return row;
    return -1;
}

bool CrosswordDialog::ValidInput(const wxString& word) const
{
    // A word already listed is refused whole: one that merely begins a listed word is taken.
    return WordListKvwl::IsWordText(word) && FindWord(m_wordListCtrl, word) < 0;
}

// An empty result stands for every kind of refusal. The test looks at the rows as they are now, so
// when a file holds a word twice, the first line is taken and the second refused.
wxString CrosswordDialog::ParseForWord(const wxString& line) const
{
    const wxString word = WordListKvwl::ParseWord(line);
    return ValidInput(word) ? word : wxString();
}

wxString CrosswordDialog::ParseForClue(const wxString& line)
{
    return WordListKvwl::ParseClue(line);
}

// Adds a word or replaces the one already listed; a replaced word moves to the end of the rows.
// The row and the map entry get the same blank-free text, on which later lookups by row text
// depend.
void CrosswordDialog::AddToWordList(const wxString& text, const wxString& clue)
{
    const wxString word = WordListRows::RemoveBlanks(text);
    const long existing = FindWord(m_wordListCtrl, word);
    if (existing >= 0)
    {
        // Erased under the row's own spelling, which can differ in case from the new word: with
        // "Cat" listed and "cat" added, the entry "Cat" has to go before "cat" is stored. The text
        // must be read before the row is deleted.
        m_wordList.erase(m_wordListCtrl->GetItemText(existing, 0));
        m_wordListCtrl->DeleteItem(existing);
    }
    const long row = m_wordListCtrl->InsertItem(m_wordListCtrl->GetItemCount(), word);
    m_wordListCtrl->SetItem(row, 1, clue);
    m_wordListCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE);
    // The clue column fits its longest clue but keeps at least 250 pixels, so short clues do not
    // shrink it.
    if (m_wordListCtrl->GetColumnWidth(1) < 250)
        m_wordListCtrl->SetColumnWidth(1, 250);
    m_wordList[word] = clue;
}

void CrosswordDialog::AddToDatabase(const wxString& word, const wxString& clue)
{
    // The row shows the text that Add returns, not the word passed in, because the row's text
    // later serves as the key for finding or removing the entry.
    AppendDatabaseRow(m_database.Add(word, clue), clue);
}

void CrosswordDialog::AppendDatabaseRow(const wxString& word, const wxString& clue)
{
    const long row = m_databaseCtrl->InsertItem(m_databaseCtrl->GetItemCount(), word);
    m_databaseCtrl->SetItem(row, 1, clue);
    m_databaseCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    // Sized to the clues, but never narrower than the column's heading.
    m_databaseCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    const int heading = m_databaseCtrl->GetColumnWidth(1);
    m_databaseCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE);
    if (m_databaseCtrl->GetColumnWidth(1) < heading)
        m_databaseCtrl->SetColumnWidth(1, heading);
}

// Adds the file's words to the present list; a caller that wants to replace the list empties it
// first, as OnOpenList does. On failure the result is false and the error text is dropped. The
// skipped count is set only for a word list file.
bool CrosswordDialog::ReadInWordList(const FilePath& path, WordListType type, int* skipped)
{
    if (type == WordDatabase)
        return ReadDatabase(path);
    TextLines::Decoded text;
    wxString error;
    if (!TextLines::Load(path, text, error))
        return false;
    if (type == WordListFile)
        ApplyWordListLines(text.Lines(), skipped);
    return true;
}

// Takes the lines in order, and each accepted word is listed before the next line is tested. A
// word with an overlong clue is still added and merely reported in longClues, with its line
// counted from 1. Both pointers may be null when the caller does not want the reports.
void CrosswordDialog::ApplyWordListLines(const std::vector<wxString>& lines, int* skipped,
                                         WordListRows::Listed<WordListRows::LongClue>* longClues)
{
    int refused = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const wxString word = ParseForWord(lines[i]);
        const wxString clue = ParseForClue(lines[i]);
        if (word.empty())
        {
            // A blank line is no word but no error either, so it is left out of the refused count.
            if (!WordListRows::TrimEnd(lines[i]).empty())
                ++refused;
            continue;
        }
        AddToWordList(word, clue);
        if (longClues && !WordListRows::ClueFits(clue))
            longClues->Add({static_cast<int>(i) + 1, ShownValue::Shortened(word), clue.length()});
    }
    if (skipped)
        *skipped = refused;
}

// Binds m_database to the path and then loads it. An absent file counts as success and shows the
// placeholder row. The rows are cleared only after a successful read, so an unreadable file leaves
// them as they were.
bool CrosswordDialog::ReadDatabase(const FilePath& path)
{
    m_database = CrosswordWordDatabase(path);
    std::vector<WordRow> rows;
    switch (m_database.Load(rows))
    {
    case CrosswordWordDatabase::Loaded::NoFile:
        m_databaseCtrl->InsertItem(0, EmptyDatabaseRow);
        return true;
    case CrosswordWordDatabase::Loaded::Unreadable:
        return false;
    case CrosswordWordDatabase::Loaded::Read:
        break;
    }
    m_databaseCtrl->DeleteAllItems();
    for (const WordRow& row : rows)
        AppendDatabaseRow(row.word, row.clue);
    return true;
}

std::unique_ptr<wxMenu> CrosswordDialog::CreateRemoveMenu(int id)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(id, "Remove");
    return menu;
}

void CrosswordDialog::OnNewText(wxCommandEvent&)
{
    // Text made of blanks alone counts as empty, so the button stays disabled for it.
    const bool filled = !WordListRows::TrimEnd(m_wordField->GetValue()).empty() &&
                        !WordListRows::TrimEnd(m_clueField->GetValue()).empty();
    m_addCustom->Enable(filled);
}

// Checks the typed word here instead of through ValidInput, so a word already listed is not
// refused but gets the new clue.
void CrosswordDialog::OnAddCustom(wxCommandEvent&)
{
    wxString word = m_wordField->GetValue();
    word.Trim(true).Trim(false);
    wxString clue = m_clueField->GetValue();
    clue.Trim(true).Trim(false);
    if (word.length() < 2)
    {
        wxMessageBox("Words must be atleast 2 characters", "Error: Invalid Entry", wxOK | wxCENTRE);
        return;
    }
    // Lower case comes before the letter test, so "Cat" is taken as "cat". Letters outside a to z,
    // accented ones included, are refused. Blanks inside the word pass, since AddToWordList hands
    // the text to RemoveBlanks.
    word.MakeLower();
    for (const wxUniChar c : word)
    {
        if ((c < 'a' || c > 'z') && c != ' ')
        {
            wxMessageBox("Words must only contain alphabetical characters.", "Error: Invalid Entry",
                         wxOK | wxICON_ERROR);
            return;
        }
    }
    AddToWordList(word, clue);
    // SetValue sends a text event, so OnNewText runs and disables the Add button again.
    m_wordField->SetValue(wxEmptyString);
    m_wordField->SetFocus();
    m_clueField->SetValue(wxEmptyString);
}

// Activating a listed word copies it and its clue back into the fields for editing; adding it
// again then replaces the old entry. ChangeValue sends no text event, so OnNewText does not run
// and the Add button keeps its state until the user types.
void CrosswordDialog::OnSelectWord(wxListEvent& event)
{
    const wxString word = m_wordListCtrl->GetItemText(event.GetIndex(), 0);
    m_wordField->ChangeValue(word);
    const auto entry = m_wordList.find(word);
    m_clueField->ChangeValue(entry == m_wordList.end() ? wxString() : entry->second);
}

// PopupMenu returns only when the menu has closed, so the menu can be freed at the end of this
// method. The id decides which handler the chosen command reaches.
void CrosswordDialog::PopupRemoveMenu(int id)
{
    std::unique_ptr<wxMenu> menu = CreateRemoveMenu(id);
    PopupMenu(menu.get());
}

void CrosswordDialog::OnRightClick(wxListEvent&)
{
    PopupRemoveMenu(RemoveMenuId);
}

// This id leads to OnRemoveDatabase, while the word list's menu shares OnRemove with the Remove
// Selected button.
void CrosswordDialog::OnDatabaseRightClick(wxListEvent&)
{
    PopupRemoveMenu(RemoveDatabaseMenuId);
}

// Removes the selected row and hands back its word, from which the caller drops the matching entry
// of its own store. With nothing selected it returns false and leaves the word untouched.
bool CrosswordDialog::TakeSelected(wxListView* list, wxString& word)
{
    const long row = list->GetFirstSelected();
    if (row < 0)
        return false;
    word = list->GetItemText(row, 0);
    list->DeleteItem(row);
    return true;
}

void CrosswordDialog::OnRemove(wxCommandEvent&)
{
    wxString word;
    if (TakeSelected(m_wordListCtrl, word))
        m_wordList.erase(word);
}

void CrosswordDialog::OnRemoveDatabase(wxCommandEvent&)
{
    wxString word;
    if (TakeSelected(m_databaseCtrl, word))
        m_database.Remove(word);
}

void CrosswordDialog::OnAddDatabase(wxCommandEvent&)
{
    AddSelectedFromDatabase();
}

void CrosswordDialog::OnSelectFromDatabase(wxListEvent&)
{
    AddSelectedFromDatabase();
}

// Copies the selected database word to the word list and leaves it in the database. Word and clue
// come from the stored entry, not from the row's text. The button and the activation of a row both
// end here.
void CrosswordDialog::AddSelectedFromDatabase()
{
    for (long row = 0; row < m_databaseCtrl->GetItemCount(); ++row)
    {
        if (!m_databaseCtrl->IsSelected(row))
            continue;
        const WordList& database = m_database.Entries();
        const auto entry = database.find(m_databaseCtrl->GetItemText(row, 0));
        if (entry == database.end())
            continue;
        AddToWordList(entry->first, entry->second);
        return;
    }
}

// Loads the text itself instead of calling ReadInWordList, because it needs the error message and
// the decoded text for its notice.
void CrosswordDialog::OnOpenList(wxCommandEvent&)
{
    const FilePath path = WordListFileDialogs::PromptForOpen(this, Wildcard);
    if (path.empty())
        return;
    TextLines::Decoded text;
    wxString error;
    // Read before anything is emptied: a file that cannot be read loses nothing.
    if (!TextLines::Load(path, text, error))
    {
        WordListFileDialogs::ShowOpenError(error);
        return;
    }
    // Rows and map are emptied together, and before the lines are applied: a word still listed
    // would make ParseForWord refuse the same word in the file.
    m_wordListCtrl->DeleteAllItems();
    m_wordList.clear();
    int skipped = 0;
    WordListRows::Listed<WordListRows::LongClue> longClues;
    ApplyWordListLines(text.Lines(), &skipped, &longClues);
    // Gathers the refused lines, the reading as Windows-1252 and the overlong clues into one
    // message; when there is nothing to tell, no box appears.
    const wxString notice = WordListRows::JoinParts(
        {skipped > 0 ? wxString::Format("%d lines of the word list were not loaded: each word must "
                                        "have 2 to 20 letters a to z and be listed once.",
                                        skipped)
                     : wxString(),
         WordListRows::DescribeChanged(WordListRows::ReadAsWindows1252(text)),
         WordListRows::DescribeLongClues(longClues)});
    if (!notice.empty())
        MessageBox::Show(notice, "Message");
}

void CrosswordDialog::OnSaveList(wxCommandEvent&)
{
    if (m_wordListCtrl->GetItemCount() == 0)
    {
        wxMessageBox("Cannot save empty word list.", "Error: Empty List", wxOK | wxICON_ERROR);
        return;
    }
    const wxString title = "Save Word List";
    const SaveChoice choice =
        WordListFileDialogs::PromptForSave(this, title, "mywordlist.kvwl", Wildcard, "kvwl");
    if (choice.empty())
        return;
    // The file is encoded from the map, not from the rows, so a word missing from the map would be
    // lost in the file. The function below holds these bytes by reference and must run before this
    // method returns.
    const std::string bytes = WordListKvwl::Encode(m_wordList);
    WordListFileDialogs::Save(this, title, choice,
                              [&bytes](const FilePath& path, const ExpectedFile& expected,
                                       wxString& error, FileStamp::Change& conflict)
                              { return TextLines::Save(path, expected, bytes, error, conflict); });
}

// Accepts a list of 2 to MaxWords words whose clues all fit. Each failed check shows its message
// and returns with the dialog still open and nothing written.
void CrosswordDialog::OnOk(wxCommandEvent&)
{
    const size_t count = m_wordList.size();
    // The message spells out its limit as text, so a change of MaxWords needs a change there too.
    if (count > static_cast<size_t>(MaxWords))
    {
        wxMessageBox("Due to space requirements, word lists cannot exceed 60 words.",
                     "Error: Word List Too Long", wxOK | wxCENTRE);
        return;
    }
    if (count == 0)
    {
        wxMessageBox("Cannot create and empty crossword. Press cancel to exit word list editor.",
                     "Error: Empty Word List", wxOK | wxCENTRE);
        return;
    }
    if (count == 1)
    {
        wxMessageBox("Cannot create a crossword with only one word. Press cancel to exit word "
                     "list editor.",
                     "Error: Invalid Word List", wxOK | wxCENTRE);
        return;
    }
    if (std::any_of(m_wordList.begin(), m_wordList.end(),
                    [](const auto& entry) { return !WordListRows::ClueFits(entry.second); }))
    {
        wxMessageBox(WordListRows::ClueTooLongMessage, "Error", wxOK | wxCENTRE);
        return;
    }
    // The database as read (rewritten), an empty line, then the listed words it lacks.
    WordList added;
    // Words are looked up in the database rows without regard to case. A word the database already
    // has is not added, even when its clue in the word list is different.
    for (const auto& [word, clue] : m_wordList)
        if (FindWord(m_databaseCtrl, word) < 0)
            added.emplace(word, clue);
    m_database.WriteWithAdded(added);
    EndModal(wxID_OK);
}

// The Escape key arrives here as well, through SetEscapeId. The database is written before the
// dialog closes, as in OnOk, but no added words are passed along.
void CrosswordDialog::OnCancel(wxCommandEvent&)
{
    WriteDatabase();
    EndModal(wxID_CANCEL);
}

// clang-format off
wxBEGIN_EVENT_TABLE(CrosswordDialog, wxDialog)
    EVT_LIST_ITEM_ACTIVATED(CrosswordDialog::DatabaseId, CrosswordDialog::OnSelectFromDatabase)
    EVT_BUTTON(CrosswordDialog::CreateId, CrosswordDialog::OnOk)
    EVT_BUTTON(CrosswordDialog::AddCustomId, CrosswordDialog::OnAddCustom)
    EVT_BUTTON(CrosswordDialog::AddDatabaseId, CrosswordDialog::OnAddDatabase)
    EVT_BUTTON(CrosswordDialog::OpenId, CrosswordDialog::OnOpenList)
    EVT_BUTTON(CrosswordDialog::SaveId, CrosswordDialog::OnSaveList)
    EVT_BUTTON(CrosswordDialog::RemoveId, CrosswordDialog::OnRemove)
    EVT_BUTTON(CrosswordDialog::CancelId, CrosswordDialog::OnCancel)
    EVT_TEXT(CrosswordDialog::FieldId, CrosswordDialog::OnNewText)
    EVT_LIST_ITEM_RIGHT_CLICK(CrosswordDialog::WordListId, CrosswordDialog::OnRightClick)
    EVT_LIST_ITEM_RIGHT_CLICK(CrosswordDialog::DatabaseId, CrosswordDialog::OnDatabaseRightClick)
    EVT_LIST_ITEM_ACTIVATED(CrosswordDialog::WordListId, CrosswordDialog::OnSelectWord)
    EVT_MENU(CrosswordDialog::RemoveMenuId, CrosswordDialog::OnRemove)
    EVT_MENU(CrosswordDialog::RemoveDatabaseMenuId, CrosswordDialog::OnRemoveDatabase)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
