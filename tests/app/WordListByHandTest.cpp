// The word-list page of the crossword wizard on the real main window, its buttons pressed, its
// messages read and its save dialog answered by hand: a list that another program wrote opens
// with what the user is told, saves again with every letter and builds a puzzle that keeps them;
// lists of megabytes answer at once and leave the page answering.
#include "DialogKeyboard.h"
#include "MainFrameFixture.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "puzzles/ShownValue.h"
#include "puzzles/TextLines.h"
#include "puzzles/WordListCellEditor.h"
#include "puzzles/WordListFileDialogs.h"
#include "support/Desktop.h"
#include "support/FileBytes.h"
#include "support/FileDialogHand.h"
#include "support/MessageBoxHand.h"
#include "support/RepaintCounter.h"
#include "support/TestData.h"
#include "support/TimeLimit.h"
#include "support/WordListGrid.h"
#include "support/XKeyboard.h"
#include "textbox/Label.h"
#include "wordsearch/WordSearchDesign.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/ffile.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdlib>

namespace vellomy
{
namespace
{

const std::pair<int, const char*> WizardsWithAWordListPage[] = {
    {NewPuzzle::Crossword, "crossword"},    {NewPuzzle::Framework, "framework"},
    {NewPuzzle::Quotation, "quotation"},    {NewPuzzle::MagicSquare, "magic square"},
    {NewPuzzle::WordSearch, "word search"},
};

class WordListByHandTest : public test::MainFrameFixture
{
protected:
    /// Presses the button with `id` on `page` by hand.
    static void PressByHand(EditWordListDialog& page, int id)
    {
        auto* button = dynamic_cast<wxButton*>(page.FindWindow(id));
        ASSERT_NE(button, nullptr);
        test::HandDriver hand(*button);
        hand.Click(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }

    /// Presses the wizard's button with `id` by hand.
    static void PressByHand(wxWizard& wizard, int id)
    {
        wxWindow* button = wizard.FindWindow(id);
        ASSERT_NE(button, nullptr);
        test::HandDriver hand(*button);
        hand.Click(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
    }

    /// Opens the list at `path` with the page's Open Word List by hand and answers the message
    /// about it by hand, when one comes; answers the messages seen.
    static std::vector<wxString> OpenByHand(EditWordListDialog& page, const wxString& path,
                                            size_t messages)
    {
        // GTK's open dialog shows no typed path to wait for: the test names the file.
        WordListFileDialogs::SetAnswer([path](wxFileDialog&) { return FilePath::FromText(path); });
        test::MessageBoxHand hand;
        PressByHand(page, EditWordListDialog::OpenId);
        WordListFileDialogs::SetAnswer(nullptr);
        EXPECT_TRUE(test::WaitFor([&] { return hand.Answered() == messages; }, 20000));
        return hand.Seen();
    }

    /// The first `count` rows of the page's grid.
    static std::vector<WordRow> FirstRows(EditWordListDialog& page, size_t count)
    {
        std::vector<WordRow> rows = test::GridRows(page);
        rows.resize(std::min(count, rows.size()));
        return rows;
    }

    /// Goes forward from the front page of `wizard` to its word-list page, filling the pages on
    /// the way as a user must (a quotation, a shape of 30 boxes); answers the page, or null.
    static EditWordListDialog* ToTheWordListPage(wxWizard& wizard)
    {
        std::vector<bool> shape(900, false);
        std::fill(shape.begin() + 300, shape.begin() + 330, true);
        for (int step = 0; step < 3; ++step)
        {
            wxWizardPage* now = wizard.GetCurrentPage();
            if (auto* page = dynamic_cast<EditWordListDialog*>(now))
                return page;
            if (auto* quotation = dynamic_cast<PhraseEntryWizard*>(now))
                quotation->GetTextCtrl()->ChangeValue("CATS AND DOGS");
            if (auto* design = dynamic_cast<WordSearchDesign*>(now))
                design->SetGrid(shape);
            test::Click(wizard.FindWindow(wxID_FORWARD));
        }
        return dynamic_cast<EditWordListDialog*>(wizard.GetCurrentPage());
    }

    /// Runs `act` on the word-list page of the wizard of `project` that File > New opens, with
    /// `messages` message boxes shown for the hand; `act` ends the wizard.
    void OnTheWordListPageOf(int project,
                             const std::function<void(wxWizard&, EditWordListDialog&)>& act,
                             size_t messages)
    {
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(project))
            .Then(test::ActInside(
                [&](wxDialog* dialog)
                {
                    auto& wizard = dynamic_cast<wxWizard&>(*dialog);
                    test::WaitUntilPlaced(wizard);
                    EditWordListDialog* page = ToTheWordListPage(wizard);
                    ASSERT_NE(page, nullptr);
                    // A page of another size may move the wizard: the hand finds it placed.
                    test::WaitUntilPlaced(wizard);
                    act(wizard, *page);
                },
                120000));
        for (size_t i = 0; i < messages; ++i)
            answers.ThenReturn(wxID_NONE); // shown for the hand
        Command(cmd::New);
        EXPECT_EQ(answers.Pending(), 0u);
    }

    /// Runs `act` on the word-list page of the crossword wizard that File > New opens, with
    /// `messages` message boxes shown for the hand; `act` ends the wizard.
    void OnTheWordListPage(const std::function<void(CrosswordWizard&, EditWordListDialog&)>& act,
                           size_t messages)
    {
        OnTheWordListPageOf(
            NewPuzzle::Crossword,
            [&](wxWizard& wizard, EditWordListDialog& page)
            { act(dynamic_cast<CrosswordWizard&>(wizard), page); },
            messages);
    }

    /// The middle of a cell of the grid, in the grid window's coordinates.
    static wxPoint Middle(wxGrid& grid, int row, int col)
    {
        const wxRect cell = grid.CellToRect(row, col);
        return grid.CalcScrolledPosition(
            wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    }

    /// The text of the grid's open cell editor; empty when none is open.
    static wxString EditorText(wxGrid& grid)
    {
        if (!grid.IsCellEditControlShown())
            return wxString();
        wxGridCellEditor* editor =
            grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol());
        auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
        editor->DecRef();
        return text ? text->GetValue() : wxString();
    }

    /// Writes `bytes` as the file `name` of the test's folder; answers its path.
    wxString Put(const wxString& name, const std::string& bytes) const
    {
        const wxString path = folder.File(name);
        wxFFile file(path, "wb");
        EXPECT_TRUE(file.Write(bytes.data(), bytes.size()));
        return path;
    }

    /// Saves the document through Save As and opens the saved file in a new window.
    void SaveAsAndOpenAgain()
    {
        const wxString document = folder.File("crossword.puz");
        {
            test::FileAnswers files;
            files.ThenChoose(document);
            Command(cmd::SaveAs);
        }
        NewFrame();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(document)));
    }

    /// Every text box of the document as the user reads it.
    wxString BoxTexts() const
    {
        wxString texts;
        for (const Question* question : Doc().GetQuestions())
            if (const auto* box = dynamic_cast<const Label*>(question))
                texts += box->GetText() + "\n";
        return texts;
    }

    test::TempFolder folder;
};

// One byte of Windows-1252 in a UTF-8 list read the whole list as Windows-1252: every "Café"
// became "CafÃ©" on the screen, in the saved list and in the puzzle.
TEST_F(WordListByHandTest, OneStrayByteChangesOnlyItsOwnLineAndTheUserIsTold)
{
    const wxString saved = folder.File("again.csv");
    std::vector<wxString> told;
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            {
                // GTK's open dialog shows no typed path to wait for: the test names the file.
                WordListFileDialogs::SetAnswer(
                    [](wxFileDialog&) {
                        return FilePath::FromText(wxString(test::TestDataDir()) +
                                                  "/puzzles/one-stray-byte.csv");
                    });
                test::MessageBoxHand messages;
                PressByHand(page, EditWordListDialog::OpenId);
                WordListFileDialogs::SetAnswer(nullptr);
                EXPECT_TRUE(test::WaitFor([&] { return messages.Answered() == 1; }));
                told = messages.Seen();
            }
            EXPECT_EQ(test::GridRows(page)[2], (WordRow{"ITS", wxString::FromUTF8("It’s mine")}));
            {
                test::FileDialogHand typing(saved);
                PressByHand(page, EditWordListDialog::SaveId);
                EXPECT_TRUE(test::WaitFor([&] { return typing.Entered(); }));
                EXPECT_FALSE(typing.StillOpen());
            }
            test::Click(wizard.FindWindow(wxID_FORWARD));
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
        },
        // The message box, and the save dialog: GTK's file dialog passes the hooks twice.
        3);

    EXPECT_EQ(told, std::vector<wxString>{"Some lines of the word list were not read as "
                                          "written:\n\nLine 3: it is not UTF-8, so it was read "
                                          "as Windows-1252.\n\nCheck their words and clues "
                                          "before you go on: saving the list writes them as they "
                                          "now stand."});
    EXPECT_EQ(test::FileBytes(saved),
              "\"CAFE\",\"Caf\xC3\xA9 au lait\"\r\n\"CREME\",\"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
              "e\"\r\n\"ITS\",\"It\xE2\x80\x99s mine\"\r\n\"NAIVE\",\"A na\xC3\xAFve idea\"\r\n");

    // The puzzle's clues hold every letter as read, also once the document is saved and opened.
    test::WaitUntilPlaced(*frame);
    const wxString clues = wxString::FromUTF8("Café au lait");
    EXPECT_TRUE(BoxTexts().Contains(clues)) << BoxTexts();
    EXPECT_TRUE(BoxTexts().Contains(wxString::FromUTF8("It’s mine"))) << BoxTexts();
    EXPECT_FALSE(BoxTexts().Contains(wxString::FromUTF8("Ã"))) << BoxTexts();
    ASSERT_NO_FATAL_FAILURE(SaveAsAndOpenAgain());
    EXPECT_TRUE(BoxTexts().Contains(clues)) << BoxTexts();
    EXPECT_TRUE(BoxTexts().Contains(wxString::FromUTF8("Crème brûlée"))) << BoxTexts();
}

// A list of one 8 MiB clue showed a blank message for 20 s, took 92 s more to close and 42 s for
// every repaint of the page; a word of 4 MB was quoted whole in its message and took a minute.
// Each answers at once, the message quotes a long word by its start, the grid keeps the values
// whole, and the page goes on repainting and taking clicks.
TEST_F(WordListByHandTest, ListsOfMegabytesAnswerAtOnceAndThePageGoesOnAnswering)
{
    std::string clue;
    while (clue.size() + 5 < TextLines::MaxFileBytes)
        clue += "lorem ipsum ";
    clue.resize(TextLines::MaxFileBytes - 5);
    const std::string big(4000000, 'W');
    std::string sixty;
    for (int i = 0; i < 60; ++i)
        sixty += "WORD" + std::to_string(100 + i) + ",clue\r\n";
    const wxString shown = "\"" + ShownValue::Shortened(wxString(big)) + "\"";
    struct Case
    {
        const char* name;
        std::string bytes;
        wxString told;
        WordRow first;
    };
    const Case cases[] = {
        {"clue.csv",
         "word," + clue,
         wxString::Format("Some clues are longer than a puzzle takes:\n\nLine 1: the clue of "
                          "\"word\" has %zu characters.\n\nA puzzle takes clues of at most 2000 "
                          "characters: shorten these before you go on. Saving the list keeps "
                          "them whole.",
                          WordListRows::TrimmedLength(clue)),
         {"word", clue}},
        {"sixty.csv",
         sixty + big + ",clue\r\n",
         "Some lines of the word list were not loaded:\n\nLine 61: " + shown +
             " does not fit: a list holds at most 60 words.\n\nCorrect the file and open it "
             "again to change what was loaded.",
         {"WORD100", "clue"}},
        {"twice.csv",
         big + ",one\r\n" + big + ",two\r\n",
         "Some lines of the word list were not loaded:\n\nLine 2: " + shown +
             " is already in the list.\n\nCorrect the file and open it again to change what "
             "was loaded.",
         {wxString(big), "one"}},
    };
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            wxGrid& grid = *page.GetGrid();
            int row = 2;
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.name);
                const wxString path = Put(c.name, c.bytes);
                {
                    // Minutes before: the run ends with a failure rather than waiting for them.
                    const test::TimeLimit limit(std::string("opening ") + c.name,
                                                std::chrono::seconds(30));
                    EXPECT_EQ(OpenByHand(page, path, 1), std::vector<wxString>{c.told});
                    test::RepaintCounter repaints(*grid.GetGridWindow(), 20);
                    EXPECT_TRUE(test::WaitFor([&] { return repaints.Paints() >= 10; }, 10000))
                        << "the grid repainted " << repaints.Paints() << " times";
                    const wxRect cell = grid.CellToRect(++row, 0);
                    test::HandDriver hand(*grid.GetGridWindow());
                    hand.Click(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2),
                               [&] { return grid.GetGridCursorRow() == row; });
                }
                EXPECT_TRUE(test::GridRows(page)[0] == c.first)
                    << "the grid keeps the values whole";
            }
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        std::size(cases));
}

// A list of one 8 MiB line without a comma is one word of 8 MiB: Check Spelling handed it to the
// speller, whose stack overflowed on it, and the program died with everything unsaved. A word
// longer than any word of a dictionary is not asked about, the check ends, and the page answers.
TEST_F(WordListByHandTest, CheckSpellingOfAWordOfMegabytesEndsAndThePageGoesOnAnswering)
{
    const std::string word(TextLines::MaxFileBytes, 'w');
    const wxString path = Put("one-word.csv", word);
    std::vector<wxString> told;
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            wxGrid& grid = *page.GetGrid();
            OpenByHand(page, path, 0);
            ASSERT_EQ(test::GridRows(page)[0], (WordRow{wxString(word), ""}));
            {
                const test::TimeLimit limit("Check Spelling", std::chrono::seconds(60));
                test::MessageBoxHand hand;
                PressByHand(page, EditWordListDialog::SpellingId);
                EXPECT_TRUE(test::WaitFor([&] { return hand.Answered() == 1; }, 30000));
                told = hand.Seen();
            }
            test::RepaintCounter repaints(*grid.GetGridWindow(), 20);
            EXPECT_TRUE(test::WaitFor([&] { return repaints.Paints() >= 10; }, 10000))
                << "the grid repainted " << repaints.Paints() << " times";
            const wxRect cell = grid.CellToRect(2, 1);
            test::HandDriver(*grid.GetGridWindow())
                .Click(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2),
                       [&] { return grid.GetGridCursorRow() == 2; });
            EXPECT_EQ(grid.GetGridCursorRow(), 2) << "the page takes clicks";
            EXPECT_EQ(test::GridRows(page)[0].word, wxString(word)) << "the word is kept whole";
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        1);
    EXPECT_EQ(told, std::vector<wxString>{"Spell check complete."});
}

// A quote that the clue of CHERRY never closed ran on to the next quote, and CHERRY and DATE
// became one word of 42 characters: the unclosed quote leaves its line standing alone, and the
// line is named.
TEST_F(WordListByHandTest, AQuoteLeftOpenLeavesItsLineStandingAlone)
{
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            EXPECT_EQ(OpenByHand(page, test::TestDataDir() + "/puzzles/unclosed-quote.csv", 1),
                      std::vector<wxString>{
                          "Some lines of the word list were not read as written:\n\nLine 3: the "
                          "quote that opens its clue is never closed, so the clue runs to the end "
                          "of the line.\n\nCheck their words and clues before you go on: saving "
                          "the list writes them as they now stand."});
            const std::vector<WordRow> rows = test::GridRows(page);
            EXPECT_EQ(std::vector<WordRow>(rows.begin(), rows.begin() + 8),
                      (std::vector<WordRow>{{"APPLE", "A red fruit"},
                                            {"BANANA", "A long yellow fruit"},
                                            {"CHERRY", "A small red fruit"},
                                            {"DATE", "A sweet brown fruit"},
                                            {"ELDER", "A tree with white flowers"},
                                            {"FIG", "A soft sweet fruit"},
                                            {"GRAPE", "It grows on a vine"},
                                            {"", ""}}));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        1);
}

// A list of which one line held a NUL byte was refused as "not a word list", naming no line and
// nothing the user could do, where every other fault of a list is named by its line; then it named
// the line but not the file, where the messages of a file too large or unreadable name it. The
// message names the file, the line and what to do, and the rows on the page stay.
TEST_F(WordListByHandTest, ALineWithANulByteIsNamedWithWhatToDo)
{
    const wxString path = Put("nul.csv", std::string("\"CAT\",\"Purrs\"\r\n\"DOG\",\"Ba") + '\0' +
                                             "rks\"\r\n\"EMU\",\"Runs\"\r\n");
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            page.SetRows({{"KEEP", "me"}});
            EXPECT_EQ(OpenByHand(page, path, 1),
                      std::vector<wxString>{
                          "Could not open the word list.\n\nThe file \"" + path +
                          "\" is not a word list: line 2 holds the control character NUL, which "
                          "no text holds. Choose a word list saved as text, such as a CSV file, "
                          "or save it as one in the program that made it."});
            EXPECT_EQ(FirstRows(page, 2), (std::vector<WordRow>{{"KEEP", "me"}, {"", ""}}));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        1);
}

// A clue over 2,000 characters: opening the list named its line, but Next only said that some
// clue was too long; a word over 30 characters was refused without its row, and with the words
// "Clues have no length restrictions". Next names the rows and says how long a clue may be, and
// the user stays on the page to shorten them.
TEST_F(WordListByHandTest, NextNamesTheRowsWhoseCluesAreTooLong)
{
    const wxString path =
        Put("long.csv", "CAT,Purrs\r\nOWL," + std::string(2001, 'h') + "\r\nRAT," +
                            std::string(2500, 'g') + "\r\nABCDEFGHIJKLMNOPQRSTUVWXYZABCDE,x\r\n");
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            EXPECT_EQ(OpenByHand(page, path, 1),
                      std::vector<wxString>{
                          "Some clues are longer than a puzzle takes:\n\nLine 2: the clue of "
                          "\"OWL\" has 2001 characters.\nLine 3: the clue of \"RAT\" has 2500 "
                          "characters.\n\nA puzzle takes clues of at most 2000 characters: "
                          "shorten these before you go on. Saving the list keeps them whole."});
            test::MessageBoxHand hand;
            PressByHand(wizard, wxID_FORWARD);
            EXPECT_TRUE(test::WaitFor([&] { return hand.Answered() == 1; }));
            EXPECT_EQ(hand.Seen(),
                      std::vector<wxString>{
                          "Due to spacing, one or more or you words is too long to fit in a "
                          "puzzle. Please limit words to 30 characters. Clues may have up to 2000 "
                          "characters.\n\nRow 4: \"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE\" has 31 "
                          "characters.\n\nOne or more of your clues is too long for a puzzle. "
                          "Please limit clues to 2000 characters.\n\nRow 2: the clue of \"OWL\" "
                          "has 2001 characters.\nRow 3: the clue of \"RAT\" has 2500 characters."});
            EXPECT_EQ(wizard.GetCurrentPage(), &page);
            EXPECT_EQ(test::GridRows(page)[2].clue, wxString(2500, 'g'));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        2);
}

// Control characters in clues were kept without a word and printed as boxes of hexadecimal
// digits in the clue boxes. They leave the clues, the user is told which lines held them, and
// the puzzle's clues are clean, also once the document is saved and opened again.
TEST_F(WordListByHandTest, ControlCharactersLeaveTheCluesAndTheirLinesAreNamed)
{
    std::srand(3);
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            EXPECT_EQ(
                OpenByHand(page, test::TestDataDir() + "/puzzles/control-characters.csv", 1),
                std::vector<wxString>{
                    "Some lines of the word list were not read as written:\n\nLine 1: its clue "
                    "held control characters, which were left out.\nLine 2: its clue held "
                    "control characters, which were left out.\nLine 3: its word held control "
                    "characters, which were left out.\n\nCheck their words and clues before you "
                    "go on: saving the list writes them as they now stand."});
            const std::vector<WordRow> rows = test::GridRows(page);
            EXPECT_EQ(std::vector<WordRow>(rows.begin(), rows.begin() + 3),
                      (std::vector<WordRow>{{"BELL", "Rings on the hour"},
                                            {"OWL", "Hoots at night"},
                                            {"BOWL", "A deep dish"}}));
            PressByHand(wizard, wxID_FORWARD);
            ASSERT_TRUE(test::WaitFor([&] { return wizard.GetCurrentPage() != &page; }));
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
        },
        1);
    const auto expectCleanClues = [this]
    {
        const wxString texts = BoxTexts();
        EXPECT_TRUE(texts.Contains("Rings on the hour")) << texts;
        EXPECT_TRUE(texts.Contains("Hoots at night")) << texts;
        EXPECT_FALSE(texts.Contains(wxUniChar(7)) || texts.Contains(wxUniChar(27))) << texts;
    };
    test::WaitUntilPlaced(*frame);
    expectCleanClues();
    ASSERT_NO_FATAL_FAILURE(SaveAsAndOpenAgain());
    expectCleanClues();
}

// Escape in a clue's editor closed the whole wizard without a question, and every row was lost.
// In each wizard that shows the word-list page, the keys of a cell's editor act on the cell:
// Escape ends the edit and the cell keeps its value, Return keeps the edit and goes down a row,
// Tab keeps it and goes on to the next cell, Up and Down keep it and move a row, and the wizard
// stays on the page. With no editor open, Escape reaches the wizard and closes it.
TEST_F(WordListByHandTest, TheKeysOfACellEditorActOnTheCellInEveryWizard)
{
    for (const auto& [project, name] : WizardsWithAWordListPage)
    {
        SCOPED_TRACE(name);
        frame->CloseCurrentFile();
        OnTheWordListPageOf(
            project,
            [&](wxWizard& wizard, EditWordListDialog& page)
            {
                page.SetRows({{"CAT", "Purrs"}, {"DOG", "Barks"}, {"OWL", "Hoots"}});
                wxGrid& grid = *page.GetGrid();
                test::HandDriver hand(*grid.GetGridWindow());
                const auto editing = [&grid](const char* text) { return EditorText(grid) == text; };
                const auto leftAt = [&grid](int row, int col)
                {
                    return !grid.IsCellEditControlShown() && grid.GetGridCursorRow() == row &&
                           grid.GetGridCursorCol() == col;
                };

                hand.DoubleClick(Middle(grid, 0, 1), [&] { return editing("Purrs"); });
                hand.Type("Z", [&] { return editing("Z"); });
                hand.Key(WXK_ESCAPE, wxMOD_NONE, [&] { return leftAt(0, 1); });
                EXPECT_EQ(test::GridRows(page)[0], (WordRow{"CAT", "Purrs"})) << "Escape";
                ASSERT_TRUE(wizard.IsShown()) << "Escape in the editor closed the wizard";

                hand.DoubleClick(Middle(grid, 2, 1), [&] { return editing("Hoots"); });
                hand.Type("Z", [&] { return editing("Z"); });
                hand.Key(WXK_RETURN, wxMOD_NONE, [&] { return leftAt(3, 1); });
                hand.DoubleClick(Middle(grid, 1, 0), [&] { return editing("DOG"); });
                hand.Type("Y", [&] { return editing("Y"); });
                hand.Key(WXK_TAB, wxMOD_NONE, [&] { return leftAt(1, 1); });
                // A letter typed on a cell opens its editor, as in any grid.
                hand.Type("X", [&] { return editing("X"); });
                hand.Key(WXK_UP, wxMOD_NONE, [&] { return leftAt(0, 1); });
                hand.Type("W", [&] { return editing("W"); });
                hand.Key(WXK_DOWN, wxMOD_NONE, [&] { return leftAt(1, 1); });
                const std::vector<WordRow> rows = test::GridRows(page);
                EXPECT_EQ(std::vector<WordRow>(rows.begin(), rows.begin() + 3),
                          (std::vector<WordRow>{{"CAT", "W"}, {"Y", "X"}, {"OWL", "Z"}}));
                EXPECT_EQ(wizard.GetCurrentPage(), &page);

                // The dialog's key letters wait while a cell is edited: Alt+C (Cancel) closed
                // the wizard with every row, Alt+N left the page.
                hand.DoubleClick(Middle(grid, 2, 1), [&] { return editing("Z"); });
                hand.Type("V", [&] { return editing("V"); });
                // GTK presses a button from its key letter a quarter of a second later.
                const auto closedOrLeft = [&]
                { return !wizard.IsShown() || wizard.GetCurrentPage() != &page; };
                hand.Key('c', wxMOD_ALT);
                EXPECT_FALSE(test::WaitFor(closedOrLeft, 1000));
                hand.Key('n', wxMOD_ALT);
                EXPECT_FALSE(test::WaitFor(closedOrLeft, 1000));
                ASSERT_TRUE(wizard.IsShown()) << "Alt+C in the editor closed the wizard";
                EXPECT_EQ(wizard.GetCurrentPage(), &page);
                hand.Key(WXK_ESCAPE, wxMOD_NONE, [&] { return leftAt(2, 1); });
                EXPECT_EQ(FirstRows(page, 3),
                          (std::vector<WordRow>{{"CAT", "W"}, {"Y", "X"}, {"OWL", "Z"}}));

                hand.Key(WXK_ESCAPE, wxMOD_NONE, [&] { return !wizard.IsShown(); });
            },
            0);
        EXPECT_EQ(Doc().GetNumCells(), 0) << "the wizard was cancelled";
    }
}

// Every word-list page opened with the keyboard on Next: the words typed went nowhere, Tab went
// on to Cancel, and Return there ended the wizard with all that was typed, a quotation puzzle's
// quotation included. In every wizard the page opens with the keyboard in the grid: a word, Tab,
// its clue and Return fill the first row, and the wizard stays on the page.
TEST_F(WordListByHandTest, TheWordListPageOpensWithTheKeyboardInTheGridInEveryWizard)
{
    for (const auto& [project, name] : WizardsWithAWordListPage)
    {
        SCOPED_TRACE(name);
        frame->CloseCurrentFile();
        OnTheWordListPageOf(
            project,
            [&](wxWizard& wizard, EditWordListDialog& page)
            {
                wxGrid& grid = *page.GetGrid();
                ASSERT_TRUE(test::XServerSendsKeysTo(wizard));
                test::HandDriver hand(wizard);
                hand.Type("OWL");
                hand.Key(WXK_TAB);
                hand.Type("Hoots");
                hand.Key(WXK_RETURN, wxMOD_NONE,
                         [&] {
                             return !wizard.IsShown() || (!grid.IsCellEditControlShown() &&
                                                          grid.GetGridCursorRow() == 1);
                         });
                ASSERT_TRUE(wizard.IsShown()) << "Return ended the wizard";
                EXPECT_EQ(wizard.GetCurrentPage(), &page);
                EXPECT_EQ(FirstRows(page, 2), (std::vector<WordRow>{{"OWL", "Hoots"}, {"", ""}}));
                test::Click(wizard.FindWindow(wxID_CANCEL));
            },
            0);
    }
}

// Back from the word-list page to the quotation page selected the whole quotation: one letter
// typed replaced it, and the field has no undo. The quotation comes back with the caret after
// it: a letter typed goes on from there, and the puzzle finished holds the quotation as typed,
// also once saved and opened again.
TEST_F(WordListByHandTest, BackToTheQuotationPageLeavesTheQuotationWhole)
{
    wxString afterBack;
    test::ModalAnswerer answers;
    RunWizard(answers, NewPuzzle::Quotation,
              [&](wxWizard& w)
              {
                  auto& wizard = dynamic_cast<CrosticWizard&>(w);
                  test::WaitUntilPlaced(wizard);
                  const auto press = [&wizard](int id, wxWizardPage* comes)
                  { test::PressWizardButton(wizard, id, comes); };
                  PhraseEntryWizard& quotation = *wizard.GetPhrasePage();
                  wxTextCtrl& text = *quotation.GetTextCtrl();
                  press(wxID_FORWARD, &quotation);
                  ASSERT_TRUE(test::XServerSendsKeysTo(wizard));
                  test::HandDriver hand(wizard);
                  hand.Type("Act", [&] { return text.GetValue() == "Act"; });
                  press(wxID_FORWARD, wizard.GetWordListPage());
                  wizard.GetWordListPage()->SetRows({{"CATS", "Purrs"}, {"ACT", "Perform"}});
                  press(wxID_BACKWARD, &quotation);
                  hand.Type("s", [&] { return text.GetValue() != "Act"; });
                  afterBack = text.GetValue();
                  press(wxID_FORWARD, wizard.GetWordListPage());
                  press(wxID_FORWARD, wizard.GetPreviewPage());
                  test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
              });
    EXPECT_EQ(afterBack.utf8_string(), "Acts");
    const auto* puzzle = dynamic_cast<const CrosticPuzzle*>(First(QuestionType::CrosticPuzzle));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetQuotation().utf8_string(), "ACTS");
    ASSERT_NO_FATAL_FAILURE(SaveAsAndOpenAgain());
    puzzle = dynamic_cast<const CrosticPuzzle*>(First(QuestionType::CrosticPuzzle));
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetQuotation().utf8_string(), "ACTS") << "in the file saved";
}

// An edit of a clue of 8 MiB saved its first 60,000 characters, a literal "…" and the letter
// typed: 8,328,601 characters were gone, though the message at opening had promised that saving
// keeps them whole. Double-click, End, Z, Return and Save Word List: a question says how much an
// edit would cut, and the keys leave the clue whole; cut as the user chooses, the cell is
// full, and the clue is its start less the character erased for the Z, and the Z. Each saved
// file opens again as it was saved.
TEST_F(WordListByHandTest, AnEditCutsAClueOnlyAsTheUserChooses)
{
    std::string clue;
    while (clue.size() + 7 < TextLines::ListBytes)
        clue += "lorem ipsum ";
    clue.resize(TextLines::ListBytes - 7);
    const size_t most = WordListCellEditor::MostCharacters;
    const std::string start = clue.substr(0, most - 1);
    const wxString list = Put("clue.csv", "word," + clue + "\r\n");
    const wxString whole = folder.File("whole.csv");
    const wxString cut = folder.File("cut.csv");
    const auto told = [](size_t length)
    {
        return wxString::Format("Some clues are longer than a puzzle takes:\n\nLine 1: the clue "
                                "of \"word\" has %zu characters.\n\nA puzzle takes clues of at "
                                "most 2000 characters: shorten these before you go on. Saving the "
                                "list keeps them whole.",
                                length);
    };
    std::vector<wxString> questions;
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            wxGrid& grid = *page.GetGrid();
            EXPECT_EQ(OpenByHand(page, list, 1), std::vector<wxString>{told(clue.size())});
            test::HandDriver hand(*grid.GetGridWindow());
            const auto saveAs = [&](const wxString& path)
            {
                test::FileDialogHand typing(path);
                PressByHand(page, EditWordListDialog::SaveId);
                EXPECT_TRUE(test::WaitFor([&] { return typing.Entered(); }));
                EXPECT_FALSE(typing.StillOpen());
            };
            {
                // The question comes, and End, Z and Return land in it: Return is Leave Whole.
                test::MessageBoxHand keys({{WXK_END}, {'Z', wxMOD_SHIFT}, {WXK_RETURN}});
                hand.DoubleClick(Middle(grid, 0, 1), [&] { return keys.Answered() == 1; });
                questions = keys.Seen();
            }
            EXPECT_FALSE(grid.IsCellEditControlShown());
            saveAs(whole);
            {
                test::MessageBoxHand cutAndEdit('c', wxMOD_ALT);
                hand.DoubleClick(Middle(grid, 0, 1), [&] { return grid.IsCellEditControlShown(); });
            }
            EXPECT_EQ(EditorText(grid).length(), most);
            hand.Key(WXK_END);
            // The cell is full: the Z is refused, and Backspace makes room for the next.
            hand.Type("Z");
            hand.Key(WXK_BACK, wxMOD_NONE, [&] { return EditorText(grid).length() == most - 1; });
            hand.Type("Z", [&] { return EditorText(grid).EndsWith("Z"); });
            hand.Key(WXK_RETURN, wxMOD_NONE, [&] { return !grid.IsCellEditControlShown(); });
            saveAs(cut);

            EXPECT_EQ(OpenByHand(page, whole, 1), std::vector<wxString>{told(clue.size())});
            EXPECT_TRUE(test::GridRows(page)[0] == (WordRow{"word", wxString(clue)}));
            EXPECT_EQ(OpenByHand(page, cut, 1), std::vector<wxString>{told(most)});
            EXPECT_TRUE(test::GridRows(page)[0] == (WordRow{"word", wxString(start + "Z")}));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        // The messages and questions, and the save dialogs: GTK's file dialog passes the hooks
        // twice.
        9);
    EXPECT_EQ(questions, std::vector<wxString>{EditWordListDialog::CutQuestion(0, 1, clue.size())});
    EXPECT_EQ(EditWordListDialog::CutQuestion(0, 1, clue.size()),
              "The clue in row 1 has 8388601 characters, more than a cell can edit (60000).\n\n"
              "Cut and Edit shows its first 60000 characters; keeping your edit then cuts the "
              "other 8328601 characters from the clue. Leave Whole keeps the clue as it is.");
    EXPECT_EQ(test::FileBytes(whole), "\"word\",\"" + clue + "\"\r\n");
    EXPECT_EQ(test::FileBytes(cut), "\"word\",\"" + start + "Z\"\r\n");
}

// Ctrl+Return put a line break into a cell and saving left it out, joining the words around it;
// a paste of 100,000 characters over a clue was cut to the 65,534 that GTK's entry holds, without
// a word. Ctrl+Return does nothing in a cell, a paste that would not fit is refused whole and
// says so, one that fits is made; the list saved and opened again holds what the cells showed.
// The message named the limit of GTK's line (65,000) where a cell edits 60,000 characters, and
// counted "1 characters": it names the one limit and says what the user can do.
TEST_F(WordListByHandTest, CtrlReturnAndAPasteTooLongForACellLoseNothing)
{
    const wxString path = folder.File("kept.csv");
    const auto toClipboard = [](const wxString& text)
    {
        wxClipboardLocker open;
        ASSERT_FALSE(!open);
        ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject(text)));
    };
    std::vector<wxString> messages;
    OnTheWordListPage(
        [&](CrosswordWizard& wizard, EditWordListDialog& page)
        {
            page.SetRows({{"CAT", "Purrs"}, {"DOG", "Barks"}, {"OWL", "Hoots"}});
            wxGrid& grid = *page.GetGrid();
            test::HandDriver hand(*grid.GetGridWindow());
            const auto editing = [&grid](const wxString& text) { return EditorText(grid) == text; };
            const auto closed = [&grid] { return !grid.IsCellEditControlShown(); };

            hand.DoubleClick(Middle(grid, 1, 1), [&] { return editing("Barks"); });
            hand.Key(WXK_HOME);
            for (int i = 0; i < 3; ++i)
                hand.Key(WXK_RIGHT);
            hand.Key(WXK_RETURN, wxMOD_CONTROL);
            hand.Key(WXK_END);
            hand.Type("X", [&] { return EditorText(grid).EndsWith("X"); });
            EXPECT_EQ(EditorText(grid), "BarksX");
            hand.Key(WXK_RETURN, wxMOD_NONE, closed);

            toClipboard(wxString(100000, 'p'));
            {
                test::MessageBoxHand ok;
                hand.DoubleClick(Middle(grid, 2, 1), [&] { return editing("Hoots"); });
                hand.Key('a', wxMOD_CONTROL);
                hand.Key('v', wxMOD_CONTROL, [&] { return ok.Answered() == 1; });
                messages = ok.Seen();
            }
            // The message took the keyboard, which ends the edit as it stood.
            if (!test::WaitFor(closed, 2000))
                hand.Key(WXK_RETURN, wxMOD_NONE, closed);

            toClipboard(wxString(1000, 'q'));
            hand.DoubleClick(Middle(grid, 0, 1), [&] { return editing("Purrs"); });
            hand.Key('a', wxMOD_CONTROL);
            hand.Key('v', wxMOD_CONTROL, [&] { return editing(wxString(1000, 'q')); });
            hand.Key(WXK_RETURN, wxMOD_NONE, closed);

            const std::vector<WordRow> shown = {
                {"CAT", wxString(1000, 'q')}, {"DOG", "BarksX"}, {"OWL", "Hoots"}};
            EXPECT_EQ(FirstRows(page, 3), shown);
            {
                test::FileDialogHand typing(path);
                PressByHand(page, EditWordListDialog::SaveId);
                EXPECT_TRUE(test::WaitFor([&] { return typing.Entered(); }));
            }
            page.SetRows({});
            OpenByHand(page, path, 0);
            EXPECT_EQ(FirstRows(page, 3), shown);

            // A full cell takes no paste, however short.
            const wxString full(WordListCellEditor::MostCharacters, 'e');
            page.SetRows({{"EMU", full}});
            toClipboard("r");
            {
                test::MessageBoxHand ok;
                hand.DoubleClick(Middle(grid, 0, 1), [&] { return editing(full); });
                hand.Key(WXK_END);
                hand.Key('v', wxMOD_CONTROL, [&] { return ok.Answered() == 1; });
                messages.push_back(ok.Seen().empty() ? wxString() : ok.Seen()[0]);
            }
            if (!test::WaitFor(closed, 2000))
                hand.Key(WXK_RETURN, wxMOD_NONE, closed);
            EXPECT_TRUE(FirstRows(page, 1)[0] == (WordRow{"EMU", full}));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        // The messages, and the save dialog: GTK's file dialog passes the hooks twice.
        4);
    EXPECT_EQ(messages,
              (std::vector<wxString>{
                  "Nothing was pasted: what you pasted has 100000 characters, and with it the "
                  "clue would have 100000, more than a cell can edit (60000). Copy at most 60000 "
                  "characters to paste into a cell.",
                  "Nothing was pasted: what you pasted has 1 character, and with it the clue "
                  "would have 60001, more than a cell can edit (60000). Select 1 more character "
                  "of the clue to paste over, or copy a shorter text."}));
}

} // namespace
} // namespace vellomy
