// The program's dialogs under a window manager, keyed through the X server as a user keys them:
// each has the keyboard as it opens, Escape closes it as its Cancel does, and Return at the start
// prompt starts a new puzzle.
#include "DialogKeyboard.h"
#include "MainFrameFixture.h"
#include "MenuKeys.h"
#include "app/AboutVellomy.h"
#include "app/PageMarginDialog.h"
#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "app/internetimage.h"
#include "document/Shape.h"
#include "puzzles/CrosswordDialog.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordPuzzleOptions.h"
#include "puzzles/CrosswordWarning.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"
#include "support/WordListGrid.h"
#include "support/XKeyboard.h"
#include "support/XScreen.h"
#include "textbox/SpellCheckDialog.h"
#include "view/ColourPickerCtrl.h"
#include "view/DialogLayout.h"
#include "view/FormatDialog.h"
#include "view/RotateCtrl.h"
#include "view/ViewCommandIds.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchDesignGridPanel.h"
#include "wordsearch/WordSearchGrid.h"
#include "wordsearch/WordSearchOptions.h"
#include "wordsearch/WordSearchWizard.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/combo.h>
#include <wx/listctrl.h>
#include <wx/slider.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace vellomy
{
namespace
{

using test::ActInside;
using test::ModalAnswerer;
using test::TabTo;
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

/// The buttons of the window that a user can reach, in the order of their windows.
std::vector<wxAnyButton*> ButtonsOf(wxWindow& window)
{
    std::vector<wxAnyButton*> buttons;
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* button = dynamic_cast<wxAnyButton*>(child);
            button && button->IsShownOnScreen() && button->IsEnabled())
            buttons.push_back(button);
        const std::vector<wxAnyButton*> inner = ButtonsOf(*child);
        buttons.insert(buttons.end(), inner.begin(), inner.end());
    }
    return buttons;
}

/// What a button is called: its text, or what it shows.
std::string NameOf(const wxAnyButton& button)
{
    if (dynamic_cast<const wxGenericColourButton*>(&button))
        return "the colour button";
    return Utf8(button.GetLabelText());
}

// The toolkit's colour dialog is GTK's older one, which GTK's headers mark as deprecated.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
/// Sets the colour that GTK's colour dialog `window` shows, as a click in it does; false when
/// `window` is another window.
bool ShowInTheColourDialog(GtkWidget* window, const wxColour& colour)
{
    if (!GTK_IS_COLOR_SELECTION_DIALOG(window))
        return false;
    const GdkRGBA rgba{colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0, 1.0};
    gtk_color_selection_set_current_rgba(
        GTK_COLOR_SELECTION(
            gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(window))),
        &rgba);
    return true;
}
G_GNUC_END_IGNORE_DEPRECATIONS

/// An answer that chooses `colour` in GTK's own colour dialog once it shows, and confirms it.
ModalAnswerer::Answer ChooseInTheColourDialog(const wxColour& colour)
{
    return ActInside(
        [colour](wxDialog* dialog)
        {
            GtkWidget* window = dialog->GetHandle();
            ASSERT_TRUE(test::WaitFor([window] { return gtk_widget_get_mapped(window); }));
            ASSERT_TRUE(ShowInTheColourDialog(window, colour));
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
        });
}

/// While it lives, the buttons of a dialog do nothing when pressed; it tells which was pressed
/// last.
class PressedButtons
{
public:
    explicit PressedButtons(wxWindow& dialog) : m_buttons(ButtonsOf(dialog))
    {
        for (wxAnyButton* button : m_buttons)
        {
            auto* catcher = new wxEvtHandler;
            catcher->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event)
                          { m_pressed = dynamic_cast<wxAnyButton*>(event.GetEventObject()); });
            button->PushEventHandler(catcher);
        }
    }
    ~PressedButtons()
    {
        for (wxAnyButton* button : m_buttons)
            button->PopEventHandler(true);
    }
    PressedButtons(const PressedButtons&) = delete;
    PressedButtons& operator=(const PressedButtons&) = delete;

    const std::vector<wxAnyButton*>& Buttons() const { return m_buttons; }
    /// The button pressed since the last Forget, or null.
    wxAnyButton* Pressed() const { return m_pressed; }
    void Forget() { m_pressed = nullptr; }

private:
    std::vector<wxAnyButton*> m_buttons;
    wxAnyButton* m_pressed = nullptr;
};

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
        frame->CloseCurrentFile();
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

    /// Opens the document at `file` (under the test data) and answers its first object of
    /// `kind`.
    std::function<Question*()> Opened(const char* file, QuestionType kind)
    {
        return [this, file, kind]() -> Question*
        {
            frame->CloseCurrentFile();
            if (!frame->OpenFile(FilePath::FromText(test::TestDataDir() + "/" + file)))
                return nullptr;
            return First(kind);
        };
    }

    /// A rectangle drawn on the page of a new document.
    Question* RectangleOnPage()
    {
        frame->CloseCurrentFile();
        NewEmptyDocument();
        Command(cmd::Rectangle);
        DragOnPage(wxPoint(100, 300), wxPoint(260, 400));
        return First(QuestionType::Shape);
    }

    /// Chooses `command` by hand from the context menu of `object`, opened with a right click on
    /// it (on a text box, on its text being edited after a click into it); `answered` tells that
    /// the dialog the command opens has been answered.
    void FromContextMenu(const Question& object, int command, const bool& answered)
    {
        const wxPoint at =
            Client(object.GetX() + object.GetWidth() / 2, object.GetY() + object.GetHeight() / 2);
        ASSERT_TRUE(View().GetClientRect().Contains(at)) << "the object is not in sight";
        wxWindow* over = &View();
        if (object.GetQuestionType() == QuestionType::Label)
        {
            test::HandDriver(View()).Click(at);
            over = &Control(0);
            ASSERT_TRUE(
                test::WaitFor([&] { return DialogLayout::ControlWithKeyboard(*frame) == over; }))
                << "the click did not put the keys into the text box";
        }
        test::MenuKeys(*over).ChooseFromContextMenu(over->ScreenToClient(View().ClientToScreen(at)),
                                                    command, [&answered] { return answered; });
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

    /// One dialog or wizard of the program, as the main window opens it.
    struct DialogCase
    {
        const char* dialog;
        std::function<void()> open;
        /// Whether Escape closes it.
        bool escapeCloses;
        /// The text of the button that Return presses; none where Return is the dialog's own
        /// (the start prompt and the New dialog choose, Image Search searches).
        const char* returnPresses;
        /// The puzzle wizard's project chosen in the New dialog first, or -1.
        int project = -1;
    };

    /// Every dialog and wizard of the program, each opened once over the main window.
    std::vector<DialogCase> EveryDialog()
    {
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
        return {
            {"About", [this] { Command(cmd::About); }, true, "OK"},
            {"Page Setup", [this] { Command(cmd::PageSetup); }, true, "OK"},
            {"Image Search", [this] { Command(cmd::InternetImage); }, true, nullptr},
            {"Start prompt", shown([this] { return std::make_unique<StartPrompt>(frame); }), true,
             nullptr},
            {"New Puzzle", [this] { NewPuzzle::Ask(frame); }, true, nullptr},
            {"Spell Checker",
             shown(
                 [this]
                 {
                     auto dialog = std::make_unique<SpellCheckDialog>(frame, "Teh");
                     dialog->SetSuggestedWords({{1, "The"}, {2, "Tea"}});
                     return dialog;
                 }),
             true, "Ignore"},
            {"Word Search Options",
             shown(
                 [this, optionsStyle]
                 {
                     return std::make_unique<WordSearchOptions>(
                         frame, WordSearchOptions::DialogId, "Word Search Options",
                         wxDefaultPosition, wxSize(600, 600), optionsStyle);
                 }),
             true, "OK"},
            {"Crossword Puzzle Options",
             shown(
                 [this, optionsStyle]
                 {
                     return std::make_unique<CrosswordPuzzleOptions>(
                         frame, 10000, "Crossword Puzzle Options", wxDefaultPosition,
                         wxSize(400, 600), optionsStyle);
                 }),
             true, "OK"},
            {"Unable to add words",
             shown(
                 [this]
                 {
                     return std::make_unique<CrosswordWarning>(
                         frame, std::map<wxString, wxString>{{"EMU", "No letter in common"}});
                 }),
             true, "OK"},
            {"Create or Edit a Word List",
             shown([this] { return std::make_unique<CrosswordDialog>(frame); }), true, nullptr},
            {"Format Shape",
             shown([this]
                   { return std::make_unique<FormatDialog>(frame, "Format Shape", *wxRED); }),
             false, "OK"},
            {"Rotate",
             shown([this] { return std::make_unique<RotateCtrl>(&View(), [](double) {}); }), false,
             "OK"},
            {"Crossword wizard", newPuzzle, true, "Next >", NewPuzzle::Crossword},
            {"Quotation wizard", newPuzzle, true, "Next >", NewPuzzle::Quotation},
            {"Magic square wizard", newPuzzle, true, "Next >", NewPuzzle::MagicSquare},
            {"Word search wizard", newPuzzle, true, "Next >", NewPuzzle::WordSearch},
        };
    }

    /// Fails for each dialog class of the program (those not named as the toolkit names its
    /// classes) that `covered` leaves out.
    static void ExpectEveryDialogClassIn(const std::set<wxString>& covered)
    {
        for (const wxClassInfo* info = wxClassInfo::GetFirst(); info; info = info->GetNext())
        {
            const wxString name = info->GetClassName();
            if (info->IsKindOf(wxCLASSINFO(wxDialog)) && !name.StartsWith("wx"))
            {
                EXPECT_EQ(covered.count(name), 1u) << Utf8(name) << " is not in the table";
            }
        }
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

// Return on the colour button of Crossword Puzzle Options, Word Search Options or Format Shape,
// opened from the object's context menu, pressed the dialog's OK, where Space opened the colour
// dialog: as long as the menu's choice runs, the toolkit names the page view as the control with
// the keyboard. Return opens the colour dialog and the options dialog stays; the colour chosen
// there is the object's after OK, also in the file saved and opened again.
TEST_F(DialogKeysByHandTest, ReturnOnAColourButtonOpensTheColourDialog)
{
    struct Case
    {
        const char* dialog;
        std::function<Question*()> put;
        int command;
        /// Which of the dialog's colour buttons, in the order of the windows.
        size_t button;
        std::function<wxColour(const Question&)> colour;
    };
    const auto rectangle = [this] { return RectangleOnPage(); };
    const Case cases[] = {
        {"Crossword Puzzle Options", Opened("puzzles/crossword.puz", QuestionType::CrosswordPuzzle),
         IdCrosswordOptions, 0,
         [](const Question& q) { return dynamic_cast<const CrosswordPuzzle&>(q).GetFillColour(); }},
        {"Word Search Options", Opened("wordsearch/single-column.puz", QuestionType::WordSearch),
         IdWordSearchOptions, 0,
         [](const Question& q) { return dynamic_cast<const WordSearch&>(q).GetLetterColour(); }},
        {"Format Shape", rectangle, IdShapeFormat, 1,
         [](const Question& q) { return dynamic_cast<const Shape&>(q).GetFillColour(); }},
    };
    const wxColour chosen(40, 120, 200);
    test::TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dialog) + ", colour button " + std::to_string(c.button));
        Question* object = c.put();
        ASSERT_NE(object, nullptr);
        const QuestionType kind = object->GetQuestionType();
        ASSERT_NE(c.colour(*object), chosen);

        ModalAnswerer answers;
        bool answered = false;
        bool stayed = false;
        answers
            .Then(ActInside(
                [&](wxDialog* dialog)
                {
                    ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
                    std::vector<wxGenericColourButton*> buttons;
                    for (wxAnyButton* button : ButtonsOf(*dialog))
                        if (auto* colourButton = dynamic_cast<wxGenericColourButton*>(button))
                            buttons.push_back(colourButton);
                    ASSERT_GT(buttons.size(), c.button);
                    EXPECT_TRUE(TabTo(*dialog, *buttons[c.button]));
                    test::HandDriver(*dialog).Key(WXK_RETURN, wxMOD_NONE,
                                                  [&] { return answers.Seen().size() > 1; });
                    stayed = dialog->IsModal();
                    for (wxAnyButton* button : ButtonsOf(*dialog))
                        if (dialog->IsModal() && button->GetLabelText() == "OK")
                            test::HandDriver(*button).Click(
                                wxPoint(button->GetSize().x / 2, button->GetSize().y / 2),
                                [dialog] { return !dialog->IsModal(); });
                    answered = true;
                },
                test::WizardWatchdog))
            .Then(ChooseInTheColourDialog(chosen));
        FromContextMenu(*object, c.command, answered);
        EXPECT_EQ(Seen(answers), (std::vector<std::string>{c.dialog, "Select A Color"}));
        EXPECT_TRUE(stayed) << "Return ended the dialog";
        ASSERT_NE(First(kind), nullptr);
        EXPECT_EQ(c.colour(*First(kind)), chosen);
        EXPECT_FALSE(Doc().IsSaved());

        const wxString saved = folder.File(wxString::Format("colour%zu.puz", c.button));
        SaveAs(saved);
        frame->CloseCurrentFile();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(saved)));
        ASSERT_NE(First(kind), nullptr);
        EXPECT_EQ(c.colour(*First(kind)), chosen) << "in the file saved";
    }
}

// On every button of every dialog that a context menu opens, Return pressed the dialog's default
// button (OK, or Ignore in the Spell Checker): Cancel applied the format, Close and Replace
// ignored the word. Return presses the button that has the keyboard. (Rotate, whose one button
// is its OK, has no other to press.)
TEST_F(DialogKeysByHandTest, ReturnPressesTheFocusedButtonOfEveryDialogAContextMenuOpens)
{
    struct Case
    {
        const char* dialog;
        std::function<Question*()> put;
        int command;
    };
    const auto rectangle = [this] { return RectangleOnPage(); };
    const Case cases[] = {
        {"Format Shape", rectangle, IdShapeFormat},
        {"Crossword Puzzle Options", Opened("puzzles/crossword.puz", QuestionType::CrosswordPuzzle),
         IdCrosswordOptions},
        {"Word Search Options", Opened("wordsearch/single-column.puz", QuestionType::WordSearch),
         IdWordSearchOptions},
        {"Spell Checker",
         [this]
         {
             TextBoxToCheck();
             return First(QuestionType::Label);
         },
         IdCheckSpelling},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        Question* object = c.put();
        ASSERT_NE(object, nullptr);
        ModalAnswerer answers;
        bool answered = false;
        std::vector<std::pair<std::string, std::string>> presses;
        answers.Then(ActInside(
            [&](wxDialog* dialog)
            {
                ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
                {
                    PressedButtons buttons(*dialog);
                    for (wxAnyButton* button : buttons.Buttons())
                    {
                        buttons.Forget();
                        button->SetFocus();
                        EXPECT_TRUE(test::WaitFor(
                            [&] { return DialogLayout::ControlWithKeyboard(*dialog) == button; }))
                            << NameOf(*button);
                        test::HandDriver(*dialog).Key(WXK_RETURN, wxMOD_NONE,
                                                      [&] { return buttons.Pressed(); });
                        presses.emplace_back(NameOf(*button), buttons.Pressed()
                                                                  ? NameOf(*buttons.Pressed())
                                                                  : "nothing");
                    }
                }
                dialog->EndModal(wxID_CANCEL);
                answered = true;
            },
            test::WizardWatchdog));
        FromContextMenu(*object, c.command, answered);
        EXPECT_EQ(Seen(answers), std::vector<std::string>{c.dialog});
        EXPECT_FALSE(presses.empty());
        for (const auto& [focused, pressed] : presses)
            EXPECT_EQ(pressed, focused) << "Return on " << focused;
    }
}

// Space in the suggestions of the Spell Checker that a text box's context menu opened took
// nothing, where the checker opened from Tools took the row that shows the focus: the toolkit
// named the text box as the control with the keyboard. Space takes the row there too.
TEST_F(DialogKeysByHandTest, SpaceInTheSuggestionsOfASpellCheckerFromATextBoxsMenuTakesTheRow)
{
    TextBoxToCheck();
    Question* box = First(QuestionType::Label);
    ASSERT_NE(box, nullptr);
    ModalAnswerer answers;
    bool answered = false;
    wxString row;
    wxString replacement;
    answers.Then(ActInside(
        [&](wxDialog* dialog)
        {
            auto* checker = static_cast<SpellCheckDialog*>(dialog);
            checker->GetReplacementBox()->ChangeValue("Tee"); // as typed
            ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
            wxListCtrl* list = checker->GetSuggestionList();
            ASSERT_GT(list->GetItemCount(), 0);
            EXPECT_TRUE(TabTo(*dialog, *list));
            row = list->GetItemText(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
            test::HandDriver(*dialog).Key(' ');
            replacement = checker->GetReplaceWord();
            dialog->EndModal(wxID_CANCEL);
            answered = true;
        }));
    FromContextMenu(*box, IdCheckSpelling, answered);
    EXPECT_EQ(Seen(answers), std::vector<std::string>{"Spell Checker"});
    EXPECT_FALSE(row.empty());
    EXPECT_EQ(replacement, row);
}

// While a text box was being edited, Rotate... from its menu and then OK ended the editing with
// no sign of it: the box stayed selected, letters typed went nowhere and Delete removed the whole
// box. OK ends the rotation as every placing of an object ends, turned or not: nothing is
// selected, the box shows no editing, and the keys pressed after it leave the box as it was, also
// in the file saved and opened again.
TEST_F(DialogKeysByHandTest, NoKeyAfterRotatingATextBoxBeingEditedRemovesIt)
{
    const std::pair<const char*, int> cases[] = {{"OK at the box's own angle", 0},
                                                 {"OK with the slider moved 3 degrees", 3}};
    test::TempFolder folder;
    for (const auto& [name, degrees] : cases)
    {
        SCOPED_TRACE(name);
        frame->CloseCurrentFile();
        NewEmptyDocument();
        Command(cmd::InsertTextBox);
        DragOnPage(wxPoint(100, 600), wxPoint(400, 700));
        Question* box = First(QuestionType::Label);
        ASSERT_NE(box, nullptr);
        const wxPoint middle =
            Client(box->GetX() + box->GetWidth() / 2, box->GetY() + box->GetHeight() / 2);
        test::HandDriver(View()).Click(
            middle, [this] { return DialogLayout::ControlWithKeyboard(*frame) == &Control(0); });
        test::HandDriver(Control(0)).Type("Tea", [this] { return BoxText(0) == "Tea"; });

        ModalAnswerer answers;
        bool answered = false;
        answers.Then(ActInside(
            [&, degrees = degrees](wxDialog* dialog)
            {
                ASSERT_TRUE(test::XServerSendsKeysTo(*dialog));
                wxSlider* slider = nullptr;
                for (wxWindow* child : dialog->GetChildren())
                    slider = slider ? slider : dynamic_cast<wxSlider*>(child);
                ASSERT_NE(slider, nullptr);
                test::HandDriver hand(*dialog);
                if (degrees > 0)
                {
                    ASSERT_TRUE(TabTo(*dialog, *slider));
                }
                for (int step = 1; step <= degrees; ++step)
                    hand.Key(WXK_RIGHT, wxMOD_NONE,
                             [slider, step] { return slider->GetValue() == step; });
                for (wxAnyButton* button : ButtonsOf(*dialog))
                    if (button->GetLabelText() == "OK")
                        test::HandDriver(*button).Click(
                            wxPoint(button->GetSize().x / 2, button->GetSize().y / 2),
                            [dialog] { return !dialog->IsModal(); });
                answered = true;
            },
            test::WizardWatchdog));
        FromContextMenu(*box, IdRotate, answered);
        EXPECT_EQ(Seen(answers), std::vector<std::string>{"Rotate"});
        ASSERT_EQ(box->GetRotationAngle(), degrees);
        EXPECT_EQ(View().GetSelectedObject(), nullptr) << "the box stayed selected";
        EXPECT_FALSE(box->GetIsSelected());

        ASSERT_TRUE(test::XServerSendsKeysTo(*frame));
        test::HandDriver hand(View());
        hand.Type("s");
        hand.Key(WXK_DELETE);
        ASSERT_EQ(First(QuestionType::Label), box) << "a key removed the box";
        EXPECT_EQ(BoxText(0), "Tea");

        const wxString saved = folder.File(wxString::Format("turned%d.puz", degrees));
        SaveAs(saved);
        frame->CloseCurrentFile();
        ASSERT_TRUE(frame->OpenFile(FilePath::FromText(saved)));
        ASSERT_NE(First(QuestionType::Label), nullptr) << "in the file saved";
        EXPECT_EQ(First(QuestionType::Label)->GetRotationAngle(), degrees);
        EXPECT_EQ(BoxText(0), "Tea");
    }
}

// The word search wizard's shape page came with the keyboard on "Clear All": 30 boxes drawn, Next,
// Back and Return cleared every box, unasked and for good. A page that would show with the
// keyboard on a button of its own gives it to Next: Return goes on with the shape as drawn, and
// the puzzle finished holds its letters in the boxes drawn, five rows of six.
TEST_F(DialogKeysByHandTest, ReturnOnTheShapePageGoesOnWithTheShapeDrawn)
{
    std::srand(5); // the words find their places at once
    ModalAnswerer answers;
    std::vector<bool> drawn;
    std::vector<bool> afterReturn;
    RunWizard(
        answers, NewPuzzle::WordSearch,
        [&](wxWizard& w)
        {
            auto& wizard = static_cast<WordSearchWizard&>(w);
            WordSearchDesign& design = *wizard.GetDesignPage();
            test::WaitUntilPlaced(wizard);
            const auto press = [&wizard](int id, wxWizardPage* comes)
            { test::PressWizardButton(wizard, id, comes); };
            press(wxID_FORWARD, &design);
            // 30 boxes: rows 5 to 9 of columns 3 to 8, in one quick drag to and fro.
            const int side = design.GetBoxSide();
            const auto box = [&](int row, int column)
            {
                return design.ScreenToClient(design.GetBox(row * 30 + column)->GetScreenPosition() +
                                             wxPoint(side / 2, side / 2));
            };
            test::HandDriver hand(design);
            hand.Press(box(5, 3));
            for (int row = 5; row < 10; ++row)
            {
                const bool rightwards = row % 2 == 1;
                hand.MoveTo(box(row, rightwards ? 3 : 8));
                hand.MoveTo(box(row, rightwards ? 8 : 3));
            }
            hand.Release();
            drawn = design.GetGrid();
            press(wxID_FORWARD, wizard.GetWordListPage());
            press(wxID_BACKWARD, &design);

            ASSERT_TRUE(test::XServerSendsKeysTo(wizard));
            test::HandDriver(wizard).Key(
                WXK_RETURN, wxMOD_NONE,
                [&] { return wizard.GetCurrentPage() != &design || design.GetGrid() != drawn; });
            afterReturn = design.GetGrid();
            if (wizard.GetCurrentPage() != wizard.GetWordListPage())
            {
                ADD_FAILURE() << "Return did not go on to the word list";
                test::Click(wizard.FindWindow(wxID_CANCEL));
                return;
            }
            wizard.GetWordListPage()->SetRows({{"OWL", ""}, {"CAT", ""}});
            test::Click(wizard.FindWindow(wxID_FORWARD));
            ASSERT_EQ(wizard.GetCurrentPage(), static_cast<wxWizardPage*>(wizard.GetPreviewPage()));
            test::Click(wizard.FindWindow(wxID_FORWARD)); // Finish
        });
    ASSERT_EQ(std::count(drawn.begin(), drawn.end(), true), 30) << "the drags drew the boxes";
    EXPECT_TRUE(afterReturn == drawn) << "Return changed the drawing";

    const auto* puzzle = dynamic_cast<WordSearch*>(First(QuestionType::WordSearch));
    ASSERT_NE(puzzle, nullptr);
    std::set<int> rows;
    std::set<int> columns;
    int letters = 0;
    for (int x = 0; x < WordSearchGrid::MaxSize; ++x)
        for (int y = 0; y < WordSearchGrid::MaxSize; ++y)
            if (const WordSearchCell* cell = puzzle->GetGrid()->GetCell(x, y);
                cell && cell->GetIsAllowed() && cell->GetLetter() != 0)
            {
                ++letters;
                columns.insert(x);
                rows.insert(y);
            }
    EXPECT_EQ(letters, 30);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(columns.size(), 6u);
}

// Every dialog of the program once, over the main window with a document: each has the keyboard
// as it comes, and Escape closes it, but for the two that stay open against Escape (the rotation
// and shape format dialogs, whose OK alone applies). A dialog class of the program that the table
// leaves out fails the test.
TEST_F(DialogKeysByHandTest, EscapeClosesEveryDialog)
{
    NewEmptyDocument();
    std::set<wxString> covered;
    for (const DialogCase& c : EveryDialog())
    {
        SCOPED_TRACE(c.dialog);
        ModalAnswerer answers;
        if (c.project >= 0)
            answers.Then(test::ChooseProject(c.project));
        bool ended = false;
        answers.Then(EscapeAnswer(ended, &covered));
        c.open();
        EXPECT_EQ(answers.Pending(), 0u) << "the dialog did not come";
        EXPECT_EQ(ended, c.escapeCloses)
            << (c.escapeCloses ? "Escape left the dialog open" : "Escape closed the dialog");
    }
    ExpectEveryDialogClassIn(covered);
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
    std::set<wxString> covered = {"StartPrompt", "NewPuzzle", "InternetImage", "CrosswordDialog"};
    for (const DialogCase& c : EveryDialog())
    {
        if (!c.returnPresses)
            continue;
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
        EXPECT_EQ(Utf8(pressed), c.returnPresses);
    }
    ExpectEveryDialogClassIn(covered);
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
