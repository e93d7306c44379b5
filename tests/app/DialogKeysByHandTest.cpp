// The program's dialogs under a window manager, keyed through the X server as a user keys them:
// each has the keyboard as it opens, Escape closes it as its Cancel does, and Return at the start
// prompt starts a new puzzle.
#include "MainFrameFixture.h"
#include "app/AboutVellomy.h"
#include "app/PageMarginDialog.h"
#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "app/internetimage.h"
#include "puzzles/CrosswordDialog.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordPuzzleOptions.h"
#include "puzzles/CrosswordWarning.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"
#include "support/WordListGrid.h"
#include "support/XKeyboard.h"
#include "support/XScreen.h"
#include "textbox/SpellCheckDialog.h"
#include "view/FormatDialog.h"
#include "view/RotateCtrl.h"
#include "view/ViewCommandIds.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchOptions.h"

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/listctrl.h>

#include <memory>
#include <set>
#include <string>

namespace vellomy
{
namespace
{

using test::ActInside;
using test::ModalAnswerer;
using test::XScreen;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

/// The titles (or messages) of the dialogs answered so far, to be read in a failure.
std::vector<std::string> Seen(const ModalAnswerer& answers)
{
    std::vector<std::string> seen;
    for (const wxString& title : answers.Seen())
        seen.push_back(Utf8(title));
    return seen;
}

/// Presses `key` in the dialog by hand once it has the keyboard and waits until the dialog has
/// had the key; false when the dialog never had the keyboard.
bool KeyByHand(wxDialog& dialog, int key)
{
    if (!test::XServerSendsKeysTo(dialog))
    {
        ADD_FAILURE() << "no key pressed in \"" << Utf8(dialog.GetTitle()) << "\"";
        return false;
    }
    // The dialog is the first to hear of every key pressed in it, before its controls.
    auto heard = std::make_shared<bool>(false);
    dialog.Bind(wxEVT_CHAR_HOOK,
                [heard, key](wxKeyEvent& event)
                {
                    *heard = *heard || event.GetKeyCode() == key;
                    event.Skip();
                });
    test::HandDriver(dialog).Key(key, wxMOD_NONE, [heard] { return *heard; });
    return true;
}

/// Presses Escape in the dialog by hand; answers whether the key ended the dialog.
bool EscapeByHand(wxDialog& dialog)
{
    return KeyByHand(dialog, WXK_ESCAPE) && !dialog.IsModal();
}

/// An answer that presses Escape in the dialog by hand and ends the dialog when Escape left it
/// open; `ended` learns whether Escape ended it, `seen` the dialog's class when given.
ModalAnswerer::Answer EscapeAnswer(bool& ended, std::set<wxString>* seen = nullptr)
{
    return ActInside(
        [&ended, seen](wxDialog* dialog)
        {
            if (seen)
                seen->insert(dialog->GetClassInfo()->GetClassName());
            ended = EscapeByHand(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        },
        test::WizardWatchdog);
}

/// Presses Return in the dialog by hand once it has the keyboard; answers the text of the button
/// that Return pressed, or nothing when it pressed none.
wxString ButtonPressedByReturn(wxDialog& dialog)
{
    auto pressed = std::make_shared<wxString>();
    dialog.Bind(wxEVT_BUTTON,
                [pressed](wxCommandEvent& event)
                {
                    if (auto* button = dynamic_cast<wxButton*>(event.GetEventObject()))
                        *pressed = button->GetLabelText();
                    event.Skip();
                });
    if (!KeyByHand(dialog, WXK_RETURN))
        return wxString();
    // A GTK button pressed from the keyboard shows itself pressed for a moment before it acts.
    test::WaitFor([pressed] { return !pressed->empty(); });
    return *pressed;
}

/// An answer that presses Return in the dialog by hand and ends the dialog when Return left it
/// open; `pressed` learns the text of the button that Return pressed.
ModalAnswerer::Answer ReturnAnswer(wxString& pressed)
{
    return ActInside(
        [&pressed](wxDialog* dialog)
        {
            pressed = ButtonPressedByReturn(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        },
        test::WizardWatchdog);
}

class DialogKeysByHandTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // As the program shows it.
        frame->Hide();
        frame->Maximize(true);
        test::ShowAndWait(*frame);
    }

    /// A new document whose one text box holds "Teh cat" and is selected, for Check Spelling;
    /// answers the box's text.
    wxString TextBoxToCheck()
    {
        NewEmptyDocument();
        Command(cmd::InsertTextBox);
        DragOnPage(wxPoint(100, 600), wxPoint(400, 700));
        Question* box = First(QuestionType::Label);
        if (!box)
        {
            ADD_FAILURE() << "no text box";
            return wxString();
        }
        dynamic_cast<TextObject*>(box)->WriteLine("Teh cat", false, false);
        Select(*box);
        return BoxText(0);
    }

    /// What checking the spelling of the word list "TEH" and "DOG" in the crossword wizard left.
    struct WordListCheck
    {
        std::vector<WordRow> before;
        std::vector<WordRow> after;
        /// The wizard stayed on its word-list page.
        bool onThePage = false;
    };

    /// Checks the spelling of the word list "TEH" and "DOG" in the crossword wizard: `answer`
    /// answers the Spell Checker, and OK the message that ends the check when `messageFollows`.
    WordListCheck CheckTheSpellingOfAWordList(ModalAnswerer& answers,
                                              const ModalAnswerer::Answer& answer,
                                              bool messageFollows)
    {
        WordListCheck check;
        RunWizard(answers, NewPuzzle::Crossword,
                  [&](wxWizard& w)
                  {
                      auto& wizard = static_cast<CrosswordWizard&>(w);
                      test::Click(wizard.FindWindow(wxID_FORWARD));
                      EditWordListDialog& page = *wizard.GetWordListPage();
                      page.SetRows({{"TEH", "Purrs"}, {"DOG", "Barks"}});
                      check.before = test::GridRows(page);
                      answers.Then(answer);
                      if (messageFollows)
                          answers.ThenReturn(wxID_OK);
                      test::ClickButton(&page, EditWordListDialog::SpellingId);
                      check.after = test::GridRows(page);
                      check.onThePage = wizard.IsModal() && wizard.GetCurrentPage() == &page;
                      test::Click(wizard.FindWindow(wxID_CANCEL));
                  });
        return check;
    }
};

// The start prompt came with no control holding the keyboard: Return did nothing until Tab went
// to the first choice. Its first choice, " Start a New Puzzle", has it as the prompt comes, as the
// program shows the prompt over its window.
TEST_F(DialogKeysByHandTest, ReturnAtTheStartPromptStartsANewPuzzle)
{
    frame->Hide();
    ModalAnswerer answers;
    bool ended = false;
    answers
        .Then(ActInside(
            [&ended](wxDialog* prompt)
            {
                ASSERT_TRUE(test::XServerSendsKeysTo(*prompt));
                test::HandDriver(*prompt).Key(WXK_RETURN, wxMOD_NONE,
                                              [prompt] { return !prompt->IsModal(); });
                ended = !prompt->IsModal();
                if (!ended)
                    test::Click(prompt->FindWindow(StartPrompt::NewPuzzleId));
            }))
        .Then(test::ChooseProject(NewPuzzle::EmptyProject));
    Tollamy::Start(*frame, FilePath());
    EXPECT_TRUE(ended) << "Return left the prompt open";
    ASSERT_NE(frame->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)");
}

// Escape in the Spell Checker of a text box did nothing. It stops the check as Close does: the
// word stays as it was, and no "Spell check complete." follows.
TEST_F(DialogKeysByHandTest, EscapeInTheSpellCheckerOfATextBoxStopsTheCheckAsCloseDoes)
{
    const wxString text = TextBoxToCheck();

    ModalAnswerer answers;
    bool ended = false;
    int choice = -1;
    answers.Then(ActInside(
        [&](wxDialog* dialog)
        {
            ended = EscapeByHand(*dialog);
            choice = static_cast<SpellCheckDialog*>(dialog)->GetExitCode();
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        }));
    ViewCommand(IdCheckSpelling);
    EXPECT_TRUE(ended) << "Escape left the Spell Checker open";
    EXPECT_EQ(choice, SpellCheckDialog::Close);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Spell Checker"});
    EXPECT_EQ(BoxText(0), text);
}

// The same Spell Checker over a word list in a puzzle wizard: Escape stops the check of the list
// as Close does, and the wizard stays on its word-list page.
TEST_F(DialogKeysByHandTest, EscapeInTheSpellCheckerOfAWordListStopsTheCheckAsCloseDoes)
{
    bool ended = false;
    ModalAnswerer answers;
    const WordListCheck check = CheckTheSpellingOfAWordList(answers, EscapeAnswer(ended), false);
    EXPECT_TRUE(ended) << "Escape left the Spell Checker open";
    EXPECT_TRUE(check.onThePage) << "Escape in the Spell Checker left the word-list page";
    ASSERT_GE(answers.Seen().size(), 3u);
    EXPECT_EQ(answers.Seen().back(), "Spell Checker") << "a message followed the Spell Checker";
    EXPECT_TRUE(check.after == check.before) << "the list changed";
}

// Return in the Spell Checker of a text box did nothing. It ignores the word, as Ignore does: the
// text stays as it was, and the check goes on to its end.
TEST_F(DialogKeysByHandTest, ReturnInTheSpellCheckerOfATextBoxIgnoresTheWord)
{
    const wxString text = TextBoxToCheck();

    ModalAnswerer answers;
    wxString pressed;
    answers.Then(ReturnAnswer(pressed)).ThenReturn(wxID_OK);
    ViewCommand(IdCheckSpelling);
    EXPECT_EQ(Utf8(pressed), "Ignore");
    EXPECT_EQ(Seen(answers), (std::vector<std::string>{"Spell Checker", "Spell check complete."}));
    EXPECT_EQ(BoxText(0), text);
}

// The same over a word list in a puzzle wizard: Return ignores the word, the list stays as it
// was, and the check ends with its message on the word-list page.
TEST_F(DialogKeysByHandTest, ReturnInTheSpellCheckerOfAWordListIgnoresTheWord)
{
    wxString pressed;
    ModalAnswerer answers;
    const WordListCheck check = CheckTheSpellingOfAWordList(answers, ReturnAnswer(pressed), true);
    EXPECT_EQ(Utf8(pressed), "Ignore");
    EXPECT_TRUE(check.onThePage) << "Return in the Spell Checker left the word-list page";
    ASSERT_GE(answers.Seen().size(), 4u);
    EXPECT_EQ(answers.Seen().back(), "Spell check complete.");
    EXPECT_TRUE(check.after == check.before) << "the list changed";
}

// The Spell Checker's suggestions showed the focus on their first row once Tab had taken the
// keyboard there, but Space took nothing until an arrow key was pressed: a replacement typed
// before stayed. Space takes the row that shows the focus into the replacement box at once.
TEST_F(DialogKeysByHandTest, SpaceInTheSpellCheckersSuggestionsTakesTheRowWithTheFocus)
{
    NewEmptyDocument();
    ModalAnswerer answers;
    wxString replacement;
    answers.Then(ActInside(
        [&replacement](wxDialog* dialog)
        {
            auto* checker = static_cast<SpellCheckDialog*>(dialog);
            checker->GetReplacementBox()->ChangeValue("Tee"); // as typed
            ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
            test::HandDriver hand(*dialog);
            wxListCtrl* list = checker->GetSuggestionList();
            hand.Key(WXK_TAB, wxMOD_NONE, [list] { return wxWindow::FindFocus() == list; });
            hand.Key(' ');
            replacement = checker->GetReplaceWord();
            dialog->EndModal(wxID_CANCEL);
        }));
    auto checker = std::make_unique<SpellCheckDialog>(frame, "Teh");
    checker->SetSuggestedWords({{1, "The"}, {2, "Tea"}});
    checker->ShowModal();
    EXPECT_EQ(Utf8(replacement), "The");
}

// Escape in Word Search Options did nothing. It cancels the dialog: the letter face and colour
// chosen there are not given to the word search, and the document stays as it was saved.
TEST_F(DialogKeysByHandTest, EscapeInWordSearchOptionsCancelsIt)
{
    ASSERT_TRUE(
        frame->OpenFile(FilePath::FromText(test::TestDataDir() + "/wordsearch/single-column.puz")));
    auto* search = dynamic_cast<WordSearch*>(First(QuestionType::WordSearch));
    ASSERT_NE(search, nullptr);
    const wxString face = search->GetLetterFontStyle();
    const wxColour colour = search->GetLetterColour();
    Select(*search);

    ModalAnswerer answers;
    bool ended = false;
    answers.Then(ActInside(
        [&](wxDialog* dialog)
        {
            auto* options = static_cast<WordSearchOptions*>(dialog);
            options->SetLetterFontStyle(face == "Liberation Serif" ? "Liberation Sans"
                                                                   : "Liberation Serif");
            options->SetLetterColour(colour == *wxRED ? *wxBLUE : *wxRED);
            ended = EscapeByHand(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_OK);
        }));
    ViewCommand(IdWordSearchOptions);
    EXPECT_TRUE(ended) << "Escape left Word Search Options open";
    EXPECT_EQ(search->GetLetterFontStyle(), face);
    EXPECT_EQ(search->GetLetterColour(), colour);
    EXPECT_TRUE(Doc().IsSaved());
}

// Word Search Options opened with the keyboard on its colour button, where Return opened the
// colour dialog. It opens on the letter face, whose list opens at Alt+Down: Return there chooses
// a face and leaves the dialog open, and the next Return presses OK, which gives the word search
// that face.
TEST_F(DialogKeysByHandTest, ReturnInWordSearchOptionsChoosesFromTheFaceListThenPressesOK)
{
    ASSERT_TRUE(
        frame->OpenFile(FilePath::FromText(test::TestDataDir() + "/wordsearch/single-column.puz")));
    auto* search = dynamic_cast<WordSearch*>(First(QuestionType::WordSearch));
    ASSERT_NE(search, nullptr);
    Select(*search);

    ModalAnswerer answers;
    wxString before;
    wxString chosen;
    bool ended = false;
    answers.Then(ActInside(
        [&](wxDialog* dialog)
        {
            auto* options = static_cast<WordSearchOptions*>(dialog);
            auto* faces =
                dynamic_cast<wxComboCtrl*>(dialog->FindWindow(WordSearchOptions::FontBoxId));
            ASSERT_NE(faces, nullptr);
            ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
            before = options->GetLetterFontStyle();
            test::HandDriver hand(*dialog);
            hand.Key(WXK_DOWN, wxMOD_ALT, [faces] { return faces->IsPopupShown(); });
            hand.Key(WXK_DOWN);
            hand.Key(WXK_RETURN, wxMOD_NONE, [faces] { return !faces->IsPopupShown(); });
            chosen = options->GetLetterFontStyle();
            hand.Key(WXK_RETURN, wxMOD_NONE, [dialog] { return !dialog->IsModal(); });
            ended = !dialog->IsModal();
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        }));
    ViewCommand(IdWordSearchOptions);
    EXPECT_NE(chosen, before) << "Return chose no face from the list";
    EXPECT_TRUE(ended) << "the second Return left the dialog open";
    EXPECT_EQ(search->GetLetterFontStyle(), chosen);
    EXPECT_FALSE(Doc().IsSaved());
}

// Return in Crossword Puzzle Options opened the colour dialog: the keyboard stood on the colour
// button. It opens on the percentage of letters revealed, and the percentage typed there is what
// Return's OK gives the crossword.
TEST_F(DialogKeysByHandTest, ReturnInCrosswordPuzzleOptionsGivesThePercentageTyped)
{
    ASSERT_TRUE(
        frame->OpenFile(FilePath::FromText(test::TestDataDir() + "/puzzles/crossword.puz")));
    auto* crossword = dynamic_cast<CrosswordPuzzle*>(First(QuestionType::CrosswordPuzzle));
    ASSERT_NE(crossword, nullptr);
    const int percentage = crossword->GetHintPercentage() == 20 ? 30 : 20;
    Select(*crossword);

    ModalAnswerer answers;
    answers.Then(ActInside(
        [percentage](wxDialog* dialog)
        {
            ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
            test::HandDriver hand(*dialog);
            hand.Key('a', wxMOD_CONTROL);
            hand.Type(std::to_string(percentage).c_str());
            hand.Key(WXK_RETURN, wxMOD_NONE, [dialog] { return !dialog->IsModal(); });
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        }));
    ViewCommand(IdCrosswordOptions);
    EXPECT_EQ(crossword->GetHintPercentage(), percentage);
    EXPECT_FALSE(Doc().IsSaved());
}

// Every dialog of the program once, over the main window with a document: each has the keyboard
// as it comes, and Escape closes it, but for the two that stay open against Escape (the rotation
// and shape format dialogs, whose OK alone applies). A dialog class of the program that the table
// leaves out fails the test.
TEST_F(DialogKeysByHandTest, EscapeClosesEveryDialog)
{
    NewEmptyDocument();
    struct Case
    {
        const char* dialog;
        std::function<void()> open;
        bool closes;
        /// The puzzle wizard's project chosen in the New dialog first, or -1.
        int project = -1;
    };
    const auto shown = [](auto make)
    {
        return [make]
        {
            auto dialog = make();
            dialog->ShowModal();
        };
    };
    const auto newPuzzle = [this]
    {
        frame->CloseCurrentFile();
        Command(cmd::New);
    };
    const long optionsStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;
    const Case cases[] = {
        {"About", [this] { Command(cmd::About); }, true},
        {"Page Setup", [this] { Command(cmd::PageSetup); }, true},
        {"Image Search", [this] { Command(cmd::InternetImage); }, true},
        {"Start prompt", shown([this] { return std::make_unique<StartPrompt>(frame); }), true},
        {"New Puzzle", [this] { NewPuzzle::Ask(frame); }, true},
        {"Spell Checker",
         shown([this] { return std::make_unique<SpellCheckDialog>(frame, "Teh"); }), true},
        {"Word Search Options",
         shown(
             [&]
             {
                 return std::make_unique<WordSearchOptions>(
                     frame, WordSearchOptions::DialogId, "Word Search Options", wxDefaultPosition,
                     wxSize(600, 600), optionsStyle);
             }),
         true},
        {"Crossword Puzzle Options",
         shown(
             [&]
             {
                 return std::make_unique<CrosswordPuzzleOptions>(
                     frame, 10000, "Crossword Puzzle Options", wxDefaultPosition, wxSize(400, 600),
                     optionsStyle);
             }),
         true},
        {"Unable to add words",
         shown(
             [this]
             {
                 return std::make_unique<CrosswordWarning>(
                     frame, std::map<wxString, wxString>{{"EMU", "No letter in common"}});
             }),
         true},
        {"Create or Edit a Word List",
         shown([this] { return std::make_unique<CrosswordDialog>(frame); }), true},
        {"Format Shape",
         shown([this] { return std::make_unique<FormatDialog>(frame, "Format Shape", *wxRED); }),
         false},
        {"Rotate", shown([this] { return std::make_unique<RotateCtrl>(&View(), [](double) {}); }),
         false},
        {"Crossword wizard", newPuzzle, true, NewPuzzle::Crossword},
        {"Quotation wizard", newPuzzle, true, NewPuzzle::Quotation},
        {"Magic square wizard", newPuzzle, true, NewPuzzle::MagicSquare},
        {"Word search wizard", newPuzzle, true, NewPuzzle::WordSearch},
    };

    std::set<wxString> covered;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        ModalAnswerer answers;
        if (c.project >= 0)
            answers.Then(test::ChooseProject(c.project));
        bool ended = false;
        answers.Then(EscapeAnswer(ended, &covered));
        c.open();
        EXPECT_EQ(answers.Pending(), 0u) << "the dialog did not come";
        EXPECT_EQ(ended, c.closes)
            << (c.closes ? "Escape left the dialog open" : "Escape closed the dialog");
    }

    // The program's own dialogs are the ones not named as the toolkit names its classes.
    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
    {
        const wxString name = info->GetClassName();
        if (info->IsKindOf(wxCLASSINFO(wxDialog)) && !name.StartsWith("wx"))
        {
            EXPECT_EQ(covered.count(name), 1u) << Utf8(name) << " is not in the table";
        }
    }
}

// Return pressed nothing in Page Setup and Crossword Puzzle Options (whose keyboard stood on its
// colour button, which Return opened), nor in the Spell Checker. In every dialog and wizard, as
// it opens, Return presses its default button: the one that takes what the dialog shows, Ignore
// in the Spell Checker. Left out: the start prompt and the New dialog (Return chooses there, their
// own tests), Image Search (Return in its search field searches) and the word-list dialog that
// nothing in the program opens. A dialog class of the program in neither list fails the test.
TEST_F(DialogKeysByHandTest, ReturnPressesTheDefaultButtonOfEveryDialog)
{
    NewEmptyDocument();
    struct Case
    {
        const char* dialog;
        std::function<void()> open;
        /// The text of the button that Return presses.
        const char* pressed;
        /// The puzzle wizard's project chosen in the New dialog first, or -1.
        int project = -1;
    };
    const auto shown = [](auto make)
    {
        return [make]
        {
            auto dialog = make();
            dialog->ShowModal();
        };
    };
    const auto newPuzzle = [this]
    {
        frame->CloseCurrentFile();
        Command(cmd::New);
    };
    const long optionsStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;
    const Case cases[] = {
        {"About", [this] { Command(cmd::About); }, "OK"},
        {"Page Setup", [this] { Command(cmd::PageSetup); }, "OK"},
        {"Spell Checker",
         shown(
             [this]
             {
                 auto dialog = std::make_unique<SpellCheckDialog>(frame, "Teh");
                 dialog->SetSuggestedWords({{1, "The"}, {2, "Tea"}});
                 return dialog;
             }),
         "Ignore"},
        {"Word Search Options",
         shown(
             [&]
             {
                 return std::make_unique<WordSearchOptions>(
                     frame, WordSearchOptions::DialogId, "Word Search Options", wxDefaultPosition,
                     wxSize(600, 600), optionsStyle);
             }),
         "OK"},
        {"Crossword Puzzle Options",
         shown(
             [&]
             {
                 return std::make_unique<CrosswordPuzzleOptions>(
                     frame, 10000, "Crossword Puzzle Options", wxDefaultPosition, wxSize(400, 600),
                     optionsStyle);
             }),
         "OK"},
        {"Unable to add words",
         shown(
             [this]
             {
                 return std::make_unique<CrosswordWarning>(
                     frame, std::map<wxString, wxString>{{"EMU", "No letter in common"}});
             }),
         "OK"},
        {"Format Shape",
         shown([this] { return std::make_unique<FormatDialog>(frame, "Format Shape", *wxRED); }),
         "OK"},
        {"Rotate", shown([this] { return std::make_unique<RotateCtrl>(&View(), [](double) {}); }),
         "OK"},
        {"Crossword wizard", newPuzzle, "Next >", NewPuzzle::Crossword},
        {"Quotation wizard", newPuzzle, "Next >", NewPuzzle::Quotation},
        {"Magic square wizard", newPuzzle, "Next >", NewPuzzle::MagicSquare},
        {"Word search wizard", newPuzzle, "Next >", NewPuzzle::WordSearch},
    };

    std::set<wxString> covered = {"StartPrompt", "NewPuzzle", "InternetImage", "CrosswordDialog"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        ModalAnswerer answers;
        if (c.project >= 0)
            answers.Then(test::ChooseProject(c.project));
        wxString pressed;
        answers.Then(
            [&](wxDialog* dialog)
            {
                covered.insert(dialog->GetClassInfo()->GetClassName());
                return ReturnAnswer(pressed)(dialog);
            });
        c.open();
        EXPECT_EQ(answers.Pending(), 0u) << "the dialog did not come";
        EXPECT_EQ(Utf8(pressed), c.pressed);
    }

    for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
    {
        const wxString name = info->GetClassName();
        if (info->IsKindOf(wxCLASSINFO(wxDialog)) && !name.StartsWith("wx"))
        {
            EXPECT_EQ(covered.count(name), 1u) << Utf8(name) << " is not in the table";
        }
    }
}

// In the New dialog the focus ring stood on "Magic Square" as it opened, but Return and Space
// chose nothing until an arrow key was pressed. Either key chooses the puzzle that shows the
// focus at once: File > New, then the key, opens the Magic Square wizard.
TEST_F(DialogKeysByHandTest, ReturnOrSpaceInTheNewDialogChoosesThePuzzleWithTheFocus)
{
    for (const int key : {int(WXK_RETURN), int(' ')})
    {
        SCOPED_TRACE(key);
        frame->CloseCurrentFile();
        ModalAnswerer answers;
        answers
            .Then(ActInside(
                [key](wxDialog* dialog)
                {
                    ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
                    test::HandDriver(*dialog).Key(key, wxMOD_NONE,
                                                  [dialog] { return !dialog->IsModal(); });
                    if (dialog->IsModal())
                        dialog->EndModal(wxID_CANCEL);
                }))
            .ThenReturn(wxID_CANCEL);
        Command(cmd::New);
        EXPECT_EQ(Seen(answers), (std::vector<std::string>{"New Puzzle", "Magic Square Wizard"}));
    }
}
} // namespace
} // namespace vellomy
