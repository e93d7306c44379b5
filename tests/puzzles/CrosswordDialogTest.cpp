/*
 * Drives the word list editor as a user would, without anyone at the screen, and checks its rows,
 * its word list, its messages and the files it writes. The tests type into fields, press buttons
 * by their ids and send menu events. Modal boxes are answered by a ModalAnswerer and file choices
 * by a FileAnswer, and both must be in place before the press that opens the box. Tests that need
 * the dialog to end run it with ShowModal and act from inside it, since the word database is
 * written when the dialog closes. Each test has its own temporary folder, so no database carries
 * over from one to the next.
 */
#include "puzzles/CrosswordDialog.h"

#include "KeepTitle.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordClueTag.h"
#include "puzzles/WordListFileDialogs.h"
#include "puzzles/WordListKvwl.h"
#include "support/FileBytes.h"
#include "support/ModalRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <fstream>

namespace vellomy
{
namespace
{

using Rows = std::vector<std::pair<wxString, wxString>>;

// Reads the rows in the order shown, which can differ from the alphabetical order of a WordList,
// so the tests often compare both.
Rows RowsOf(const wxListView* list)
{
    Rows rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
        rows.emplace_back(list->GetItemText(i, 0), list->GetItemText(i, 1));
    return rows;
}

// A temporary folder that holds the word database of the dialogs made through it.
struct Folder : test::TempDir
{
    wxString Database() const { return Path() + "/database.kvwl"; }
};

// Answers the word list file dialogs with a fixed path for as long as it lives. The answer is held
// statically by WordListFileDialogs, so two of these must not overlap: the first to be destroyed
// would clear the answer of the other.
struct FileAnswer
{
    explicit FileAnswer(wxString path)
    {
        WordListFileDialogs::SetAnswer([path](wxFileDialog&) { return FilePath::FromText(path); });
    }
    ~FileAnswer() { WordListFileDialogs::SetAnswer(nullptr); }
};

void Type(wxTextCtrl* field, const wxString& text)
{
    field->SetValue(text); // sends the text event, as typing does
}

// The cast gives null both for an unknown id and for a window that is not a button. The assertion
// then leaves only this helper, and the calling test runs on with a failure recorded.
void Press(CrosswordDialog& dialog, int id)
{
    auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
    ASSERT_NE(button, nullptr);
    test::Click(button);
}

void SelectRow(wxListView* list, long row)
{
    list->Select(row);
}

// Sends the menu command straight to the dialog without opening a menu, which would wait for a
// user. ProcessEvent handles it before it returns, so the result can be checked at once.
void ChooseMenu(CrosswordDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(event);
}

TEST(WordListKvwlTest, ParsesAndWritesTabSeparatedLines)
{
    EXPECT_EQ(WordListKvwl::ParseWord("Apple\tA fruit"), "apple");
    // Only the first tab separates word from clue; later ones belong to the clue.
    EXPECT_EQ(WordListKvwl::ParseClue("Apple\tA fruit\twith a tab"), "A fruit\twith a tab");
    EXPECT_EQ(WordListKvwl::ParseWord("word"), "word");
    EXPECT_EQ(WordListKvwl::ParseClue("word"), "");
    // A valid word has 2 to 20 letters a to z, so the alphabet up to t (20 letters) passes and up
    // to u (21) does not. "Ab" fails because the check does not lower the case itself; ParseWord
    // does that.
    const std::pair<const char*, bool> words[] = {{"ab", true},
                                                  {"a", false},
                                                  {"abcdefghijklmnopqrst", true},
                                                  {"abcdefghijklmnopqrstu", false},
                                                  {"ice cream", false},
                                                  {"don't", false},
                                                  {"x2", false},
                                                  {"caf\xC3\xA9", false},
                                                  {"Ab", false}};
    for (const auto& [word, valid] : words)
        EXPECT_EQ(WordListKvwl::IsWordText(wxString::FromUTF8(word)), valid) << word;
    // Lines come out in word order whatever order they were given in, and a word without a clue
    // keeps its tab.
    EXPECT_EQ(WordListKvwl::Encode({{"dog", "Barks"}, {"cat", ""}}), "cat\t\r\ndog\tBarks\r\n");
}

TEST(CrosswordDialogTest, ACustomWordIsTrimmedLowerCasedAndJoinedUp)
{
    Folder folder;
    CrosswordDialog dialog(nullptr, folder.Database());
    EXPECT_EQ(dialog.GetTitle(), "Create or Edit a Word List");
    EXPECT_FALSE(dialog.GetAddCustomButton()->IsEnabled());
    Type(dialog.GetWordField(), " Ice Cream ");
    EXPECT_FALSE(dialog.GetAddCustomButton()->IsEnabled()) << "a clue is needed too";
    Type(dialog.GetClueField(), "Cold");
    EXPECT_TRUE(dialog.GetAddCustomButton()->IsEnabled());
    Press(dialog, CrosswordDialog::AddCustomId);
    // The spaces inside the word go as well as those around it, so " Ice Cream " becomes
    // "icecream".
    EXPECT_EQ(RowsOf(dialog.GetWordListCtrl()), (Rows{{"icecream", "Cold"}}));
    EXPECT_EQ(dialog.GetWordList(), (WordList{{"icecream", "Cold"}}));
    EXPECT_EQ(dialog.GetWordField()->GetValue(), "");
    EXPECT_EQ(dialog.GetClueField()->GetValue(), "");
    EXPECT_FALSE(dialog.GetAddCustomButton()->IsEnabled());
}

TEST(CrosswordDialogTest, RefusesCustomWordsThatAreTooShortOrNotLetters)
{
    struct Case
    {
        const char* word;
        const char* message;
    };
    // The length is judged after trimming: " a " has three characters but counts as one.
    const Case cases[] = {{" a ", "Words must be atleast 2 characters"},
                          {"don't", "Words must only contain alphabetical characters."},
                          {"r2d2", "Words must only contain alphabetical characters."},
                          {"caf\xC3\xA9", "Words must only contain alphabetical characters."}};
    for (const Case& c : cases)
    {
        Folder folder;
        CrosswordDialog dialog(nullptr, folder.Database());
        Type(dialog.GetWordField(), wxString::FromUTF8(c.word));
        Type(dialog.GetClueField(), "clue");
        wxString caption;
        // Has to exist before the press: the error box is modal and would otherwise wait for a
        // user.
        test::ModalAnswerer answerer;
        answerer.Then(test::KeepTitle(caption));
        Press(dialog, CrosswordDialog::AddCustomId);
        EXPECT_EQ(answerer.Seen(), std::vector<wxString>{c.message});
        EXPECT_EQ(caption, "Error: Invalid Entry");
        EXPECT_EQ(dialog.GetWordListCtrl()->GetItemCount(), 0);
        // A refused word stays in its field just as it was typed, so that it can be corrected.
        EXPECT_EQ(dialog.GetWordField()->GetValue(), wxString::FromUTF8(c.word));
    }
}

TEST(CrosswordDialogTest, AWordTypedAgainInAnyCaseReplacesItsRow)
{
    Folder folder;
    CrosswordDialog dialog(nullptr, folder.Database());
    dialog.SetWordList({{"Cat", "old"}, {"dog", "Barks"}});
    Type(dialog.GetWordField(), "CAT");
    Type(dialog.GetClueField(), "Meows");
    Press(dialog, CrosswordDialog::AddCustomId);
    // The replaced row is taken out and the new one goes to the end, so the rows read dog, cat
    // while the word list stays sorted as cat, dog.
    EXPECT_EQ(RowsOf(dialog.GetWordListCtrl()), (Rows{{"dog", "Barks"}, {"cat", "Meows"}}));
    EXPECT_EQ(dialog.GetWordList(), (WordList{{"cat", "Meows"}, {"dog", "Barks"}}));

    // Activating a row fills both fields but leaves the button as it was.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, CrosswordDialog::WordListId);
    activate.m_itemIndex = 1;
    dialog.OnSelectWord(activate);
    EXPECT_EQ(dialog.GetWordField()->GetValue(), "cat");
    EXPECT_EQ(dialog.GetClueField()->GetValue(), "Meows");
    EXPECT_FALSE(dialog.GetAddCustomButton()->IsEnabled());

    // Row 0 is now dog, since cat moved to the end when it was replaced.
    SelectRow(dialog.GetWordListCtrl(), 0);
    Press(dialog, CrosswordDialog::RemoveId);
    EXPECT_EQ(RowsOf(dialog.GetWordListCtrl()), (Rows{{"cat", "Meows"}}));
    EXPECT_EQ(dialog.GetWordList(), (WordList{{"cat", "Meows"}}));
}

TEST(CrosswordDialogTest, OpensWordListFilesReportingTheLinesLeftOut)
{
    Folder folder;
    const wxString path = folder.Put(
        "list.kvwl",
        "cats\tPets\r\ncat\tPet\nApple\tA fruit\rnoclue\r\n" + std::string(21, 'a') + "\tlong\r\n" +
            std::string(20, 'b') +
            "\ttwenty\r\nice cream\tcold\r\nx2\tno\r\nwell-known\tno\r\n\r\nCATS\tagain\r\n" +
            "nile\t" + std::string(WordClueTag::MaxClueLength + 1, 'c') + "\r\nole\tOl\xE9");
    CrosswordDialog dialog(nullptr, folder.Database());
    dialog.SetWordList({{"old", "gone"}});
    FileAnswer file(path);
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    Press(dialog, CrosswordDialog::OpenId);
    // All the complaints about one file arrive together in a single box. The long clue and the
    // line read as Windows-1252 are reported but still loaded, as the rows below show.
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{
                  "5 lines of the word list were not loaded: each word must have 2 to 20 letters "
                  "a to z and be listed once.\n\nSome lines of the word list were not read as "
                  "written:\n\nLine 13: it is not UTF-8, so it was read as Windows-1252.\n\nCheck "
                  "their words and clues before you go on: saving the list writes them as they "
                  "now stand.\n\nSome "
                  "clues are longer than a puzzle takes:\n\nLine 12: the clue of \"nile\" has "
                  "2001 characters.\n\nA puzzle takes clues of at most 2000 characters: shorten "
                  "these before you go on. Saving the list keeps them whole."});
    // "cat" begins a word already listed and is still taken.
    EXPECT_EQ(RowsOf(dialog.GetWordListCtrl()), (Rows{{"cats", "Pets"},
                                                      {"cat", "Pet"},
                                                      {"apple", "A fruit"},
                                                      {"noclue", ""},
                                                      {wxString(20, 'b'), "twenty"},
                                                      {"nile", wxString(2001, 'c')},
                                                      {"ole", wxString::FromUTF8("Olé")}}));
}

TEST(CrosswordDialogTest, AWordListThatCannotBeReadKeepsTheList)
{
    Folder folder;
    CrosswordDialog dialog(nullptr, folder.Database());
    dialog.SetWordList({{"keep", "me"}});
    FileAnswer file(folder.Path() + "/missing.kvwl");
    test::ModalAnswerer answerer;
    answerer.ThenReturn(wxID_OK);
    Press(dialog, CrosswordDialog::OpenId);
    EXPECT_EQ(answerer.Seen(),
              std::vector<wxString>{"Could not open the word list.\n\nThe file \"" + folder.Path() +
                                    "/missing.kvwl\" could not be opened: No such file or "
                                    "directory. Check that it was not moved, renamed or "
                                    "deleted, or choose another file."});
    // The old rows are given up only once a file has been read; the test above shows that a
    // successful load replaces them.
    EXPECT_EQ(RowsOf(dialog.GetWordListCtrl()), (Rows{{"keep", "me"}}));
}

TEST(CrosswordDialogTest, SavesTheListInWordOrder)
{
    Folder folder;
    CrosswordDialog dialog(nullptr, folder.Database());
    {
        // Offers a path although none should be used: the check below that no such file exists
        // shows that an empty list is refused before anything is written. The block ends this
        // answer before the next one is set.
        FileAnswer file(folder.Path() + "/unused.kvwl");
        test::ModalAnswerer answerer;
        wxString caption;
        answerer.Then(test::KeepTitle(caption));
        Press(dialog, CrosswordDialog::SaveId);
        EXPECT_EQ(answerer.Seen(), std::vector<wxString>{"Cannot save empty word list."});
        EXPECT_EQ(caption, "Error: Empty List");
        EXPECT_FALSE(wxFileName::FileExists(folder.Path() + "/unused.kvwl"));
    }
    dialog.SetWordList({{"dog", "Barks"}});
    dialog.AddToWordList("cat", "Meows");
    // The path has no extension, and the dialog adds .kvwl to it.
    FileAnswer file(folder.Path() + "/pets");
    Press(dialog, CrosswordDialog::SaveId);
    EXPECT_EQ(test::FileBytes(folder.Path() + "/pets.kvwl"), "cat\tMeows\r\ndog\tBarks\r\n");
}

TEST(CrosswordDialogTest, CreatePuzzleTakesTwoToSixtyWordsWithCluesAPuzzleTakes)
{
    struct Case
    {
        int words;
        wxString message; // empty: the dialog ends
        const char* caption;
        // Short enough for any puzzle, so that the cases that leave it out test the number of
        // words alone.
        size_t clueLength = 4;
    };
    // Tries both sides of each limit: 1 and 2 words, 60 and 61 words, and a clue of exactly
    // MaxClueLength characters against one character more.
    const Case cases[] = {
        {0, "Cannot create and empty crossword. Press cancel to exit word list editor.",
         "Error: Empty Word List"},
        {1, "Cannot create a crossword with only one word. Press cancel to exit word list editor.",
         "Error: Invalid Word List"},
        {61, "Due to space requirements, word lists cannot exceed 60 words.",
         "Error: Word List Too Long"},
        {2, WordListRows::ClueTooLongMessage, "Error", WordClueTag::MaxClueLength + 1},
        {60, "", nullptr},
        {2, "", nullptr, WordClueTag::MaxClueLength},
    };
    for (const Case& c : cases)
    {
        Folder folder;
        CrosswordDialog dialog(nullptr, folder.Database());
        WordList list;
        // Builds distinct words of three letters from the index: 0 gives "waa", 27 gives "wbb" and
        // 60 gives "wci". A repeated word would be dropped by emplace and leave the list shorter
        // than the case says.
        for (int i = 0; i < c.words; ++i)
            list.emplace(wxString::Format("w%c%c", 'a' + i / 26, 'a' + i % 26),
                         wxString(c.clueLength, 'c'));
        dialog.SetWordList(list);
        wxString caption;
        test::ModalAnswerer answerer;
        // Runs once ShowModal has the dialog up. The inner answerer takes the message box that
        // Create may open on top of it, while the outer one deals with the dialog itself.
        answerer.Then(test::ActInside(
            [&](wxDialog*)
            {
                test::ModalAnswerer boxes;
                boxes.Then(test::KeepTitle(caption));
                Press(dialog, CrosswordDialog::CreateId);
                if (!c.message.empty())
                {
                    EXPECT_EQ(boxes.Seen(), std::vector<wxString>{c.message});
                    EXPECT_EQ(caption, c.caption);
                    // A refused list must leave the dialog open, so it takes the Cancel below to
                    // end ShowModal; an accepted list ends it from the Create button.
                    EXPECT_TRUE(dialog.IsModal());
                    Press(dialog, CrosswordDialog::CancelId);
                }
            }));
        EXPECT_EQ(dialog.ShowModal(), c.message.empty() ? wxID_OK : wxID_CANCEL) << c.words;
    }
}

TEST(CrosswordDialogTest, WithoutADatabaseCreatePuzzleStartsOne)
{
    Folder folder;
    {
        CrosswordDialog dialog(nullptr, folder.Database());
        // The row is only a notice for the user and is not part of the database, which stays
        // empty.
        EXPECT_EQ(RowsOf(dialog.GetDatabaseCtrl()), (Rows{{"database file empty", ""}}));
        EXPECT_TRUE(dialog.GetDatabase().empty());
        test::ModalAnswerer answerer;
        answerer.Then(
            test::ActInside([&](wxDialog*) { Press(dialog, CrosswordDialog::CancelId); }));
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_FALSE(wxFileName::FileExists(folder.Database())) << "Cancel creates no database";
    }
    {
        CrosswordDialog dialog(nullptr, folder.Database());
        dialog.SetWordList({{"bee", "Buzzes"}, {"ant", "Small"}});
        test::ModalAnswerer answerer;
        answerer.Then(
            test::ActInside([&](wxDialog*) { Press(dialog, CrosswordDialog::CreateId); }));
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        // New words are added after a line break of their own, in word order, which is why even a
        // fresh file begins with an empty line.
        EXPECT_EQ(test::FileBytes(folder.Database()), "\r\nant\tSmall\r\nbee\tBuzzes\r\n");
    }
    CrosswordDialog again(nullptr, folder.Database());
    // Reading the file back skips that empty line.
    EXPECT_EQ(RowsOf(again.GetDatabaseCtrl()), (Rows{{"ant", "Small"}, {"bee", "Buzzes"}}));
}

TEST(CrosswordDialogTest, TheDatabaseIsRewrittenFromWhatIsLeftOfIt)
{
    Folder folder;
    // Holds a word with two clues and a line with no clue. Both clues are shown as rows, but "bad"
    // is not.
    folder.Put("database.kvwl", "bee\tBuzzes\r\nant\tSmall\r\nant\tsecond clue\r\nbad\r\n");
    {
        CrosswordDialog dialog(nullptr, folder.Database());
        EXPECT_EQ(RowsOf(dialog.GetDatabaseCtrl()),
                  (Rows{{"bee", "Buzzes"}, {"ant", "Small"}, {"ant", "second clue"}}));
        // Either "ant" row adds the first clue.
        SelectRow(dialog.GetDatabaseCtrl(), 2);
        Press(dialog, CrosswordDialog::AddDatabaseId);
        EXPECT_EQ(dialog.GetWordList(), (WordList{{"ant", "Small"}}));
        SelectRow(dialog.GetDatabaseCtrl(), 0);
        ChooseMenu(dialog, CrosswordDialog::RemoveDatabaseMenuId);
        test::ModalAnswerer answerer;
        answerer.Then(
            test::ActInside([&](wxDialog*) { Press(dialog, CrosswordDialog::CancelId); }));
        dialog.ShowModal();
    }
    // Cancel discards the puzzle but not the removal. The rewritten file has one line for each
    // word left, with its first clue, so the second "ant" line and "bad" are gone too.
    EXPECT_EQ(test::FileBytes(folder.Database()), "ant\tSmall\r\n");
    {
        CrosswordDialog dialog(nullptr, folder.Database());
        dialog.SetWordList({{"bee", "Makes honey"}, {"ANT", "ignored, ant is known"}});
        test::ModalAnswerer answerer;
        answerer.Then(
            test::ActInside([&](wxDialog*) { Press(dialog, CrosswordDialog::CreateId); }));
        dialog.ShowModal();
    }
    // Only bee is new, so it is added after a line break and the existing line stays as it was.
    // ANT is matched to ant without regard to case, and its new clue is not taken over.
    EXPECT_EQ(test::FileBytes(folder.Database()), "ant\tSmall\r\n\r\nbee\tMakes honey\r\n");
}

TEST(CrosswordDialogTest, ADatabaseThatCannotBeReadIsNeverOverwritten)
{
    Folder folder;
    {
        std::ofstream out(folder.Database().fn_str(), std::ios::binary);
        // Writing a single byte at this offset makes the file one byte longer than the limit
        // without writing out its whole content. The block closes the stream, so the full size is
        // on disk before the dialog opens the file.
        out.seekp(TextLines::MaxFileBytes);
        out.put('x');
    }
    {
        CrosswordDialog dialog(nullptr, folder.Database());
        dialog.SetWordList({{"bee", "b"}, {"ant", "a"}});
        test::ModalAnswerer answerer;
        answerer.Then(
            test::ActInside([&](wxDialog*) { Press(dialog, CrosswordDialog::CreateId); }));
        // An unreadable database does not stop the puzzle from being created.
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    }
    // Adding the two words or rewriting the file would change its size, so the same size as before
    // shows that neither happened.
    EXPECT_EQ(wxFileName::GetSize(folder.Database()), TextLines::MaxFileBytes + 1);
}

TEST(CrosswordDialogTest, RowMenusOfferRemove)
{
    // The caller owns the menu and chooses the id its item sends, so one function can serve lists
    // with different remove commands. The number here is arbitrary.
    std::unique_ptr<wxMenu> menu = CrosswordDialog::CreateRemoveMenu(4401);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Remove");
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 4401);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetHelp(), "");

    Folder folder;
    CrosswordDialog dialog(nullptr, folder.Database());
    dialog.SetWordList({{"cat", "x"}, {"dog", "y"}});
    ChooseMenu(dialog, CrosswordDialog::RemoveMenuId); // nothing selected: nothing happens
    EXPECT_EQ(dialog.GetWordList().size(), 2u);
    // Row 1 is dog, which leaves cat as the only word.
    SelectRow(dialog.GetWordListCtrl(), 1);
    ChooseMenu(dialog, CrosswordDialog::RemoveMenuId);
    EXPECT_EQ(dialog.GetWordList(), (WordList{{"cat", "x"}}));
}

} // namespace
} // namespace vellomy
