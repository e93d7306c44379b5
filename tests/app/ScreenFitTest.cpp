// Every wizard page and every dialog of the program, shown from the real main window on a laptop
// screen (1366 x 768) with a window manager: each must lie inside the work area, decorations
// included, with its buttons inside the window on the screen.
#include "ScreenFit.h"
#include "LocalHttpServer.h"
#include "MainFrameFixture.h"
#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "app/WebHost.h"
#include "document/QuestionType.h"
#include "document/TextObject.h"
#include "puzzles/CrosswordDialog.h"
#include "puzzles/CrosswordDialogReporter.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/MagicSquareWizard.h"
#include "puzzles/PhraseEntryWizard.h"
#include "support/HandDriver.h"
#include "textbox/SpellCheckDialog.h"
#include "view/ColourPickerCtrl.h"
#include "view/MessageBox.h"
#include "view/ViewCommandIds.h"
#include "view/colourpicker.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchDesignGridPanel.h"
#include "wordsearch/WordSearchWizard.h"

#include <wx/button.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>

namespace vellomy
{
namespace
{

using test::ActInside;
using test::ModalAnswerer;

/// The height of the desktop panel along the foot of the screen.
constexpr int PanelHeight = 32;

const std::vector<WordRow> Fruit = {
    {"APPLE", "Falls far from the tree"}, {"PEAR", "Shaped like a bell"},
    {"PLUM", "Dried, a prune"},           {"LEMON", "Sour"},
    {"MELON", "Large and round"},         {"GRAPE", "Grows on a vine"}};

/// Every button shown in the window, the wizard's Back, Next and Cancel among them.
void CollectButtons(wxWindow* window, std::vector<wxWindow*>& buttons)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (dynamic_cast<wxButton*>(child))
            buttons.push_back(child);
        CollectButtons(child, buttons);
    }
}

std::vector<wxWindow*> ButtonsOf(wxWindow* window)
{
    std::vector<wxWindow*> buttons;
    CollectButtons(window, buttons);
    return buttons;
}

/// The shown top-level window with the title, or null.
wxTopLevelWindow* Shown(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(window);
        if (top && top->IsShown() && top->GetTitle() == title)
            return top;
    }
    return nullptr;
}

template <typename T> T* FindChild(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindChild<T>(child))
            return found;
    }
    return nullptr;
}

class ScreenFitTest : public test::MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // As the program shows it.
        frame->Maximize(true);
        fit.WaitForFrame(frame);
    }

    /// Expects the shown top-level window to fit, all its buttons on the screen.
    void ExpectFits(const wxString& name, wxTopLevelWindow* window)
    {
        fit.Expect(name, window, ButtonsOf(window));
    }

    /// An answer that expects the dialog to fit and then ends it with Cancel.
    ModalAnswerer::Answer Measured(const wxString& name)
    {
        return ActInside(
            [this, name](wxDialog* dialog)
            {
                ExpectFits(name, dialog);
                dialog->EndModal(wxID_CANCEL);
            });
    }

    /// Queues the answers of a file dialog, which asks for an answer twice (once as a file dialog,
    /// once as a dialog): the fit is expected, then the dialog cancelled.
    void FileDialog(ModalAnswerer& answers, const wxString& name)
    {
        answers.Then(Measured(name)).ThenReturn(wxID_NONE);
    }

    /// Presses Next, then expects the page it leads to to fit.
    void NextAndExpect(wxWizard& wizard, const wxString& name)
    {
        test::Click(wizard.FindWindow(wxID_FORWARD));
        ExpectFits(name, &wizard);
    }

    /// From the word-list page of the wizard `title` on: each page fits, with a short word list
    /// on the way to the preview; the wizard is then cancelled.
    template <class Wizard> void ExpectWordListAndPreviewFit(Wizard& wizard, const wxString& title)
    {
        NextAndExpect(wizard, title + ", word-list page");
        wizard.GetWordListPage()->SetRows(Fruit);
        NextAndExpect(wizard, title + ", preview page");
        test::Click(wizard.FindWindow(wxID_CANCEL));
    }

    /// File > New with the project, its wizard answered by `run`.
    void RunWizard(int project, std::function<void(wxWizard&)> run)
    {
        ModalAnswerer answers;
        MainFrameFixture::RunWizard(answers, project, run);
    }
    using MainFrameFixture::RunWizard;

    /// A laptop's screen keeps a strip for the desktop's panel.
    test::ScreenFit fit{PanelHeight};
};

TEST_F(ScreenFitTest, TheStartPromptAndTheNewDialogFit)
{
    frame->CloseCurrentFile();
    ModalAnswerer answers;
    answers
        .Then(ActInside(
            [this](wxDialog* prompt)
            {
                ExpectFits("Start prompt", prompt);
                test::Click(prompt->FindWindow(StartPrompt::NewPuzzleId));
            }))
        .Then(ActInside(
            [this](wxDialog* dialog)
            {
                // Each project shows its own description.
                auto* chooser = static_cast<NewPuzzle*>(dialog);
                for (int project = 0; project < NewPuzzle::ProjectCount; ++project)
                {
                    chooser->GetProjectList()->SetItemState(project, wxLIST_STATE_SELECTED,
                                                            wxLIST_STATE_SELECTED);
                    ExpectFits("New Puzzle, " + NewPuzzle::GetCaption(project), dialog);
                }
                dialog->EndModal(wxID_CANCEL);
            }));
    Tollamy::Start(*frame, FilePath());
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(ScreenFitTest, EveryWizardPageFitsTheScreen)
{
    std::srand(3);
    RunWizard(NewPuzzle::WordSearch,
              [this](wxWizard& w)
              {
                  auto& wizard = static_cast<WordSearchWizard&>(w);
                  ExpectFits("Word Search Wizard, front page", &wizard);
                  NextAndExpect(wizard, "Word Search Wizard, shape page");
                  wizard.GetDesignPage()->SetGrid(std::vector<bool>(900, true));
                  ExpectWordListAndPreviewFit(wizard, "Word Search Wizard");
              });
    for (const auto& [project, name] :
         {std::pair<int, const char*>{NewPuzzle::Crossword, "Crossword Puzzle Wizard"},
          {NewPuzzle::Framework, "Framework Puzzle Wizard"}})
    {
        const wxString title = name;
        RunWizard(project,
                  [this, title](wxWizard& w)
                  {
                      auto& wizard = static_cast<CrosswordWizard&>(w);
                      ExpectFits(title + ", front page", &wizard);
                      ExpectWordListAndPreviewFit(wizard, title);
                  });
    }
    RunWizard(NewPuzzle::Quotation,
              [this](wxWizard& w)
              {
                  auto& wizard = static_cast<CrosticWizard&>(w);
                  ExpectFits("Quotation Puzzle Wizard, front page", &wizard);
                  NextAndExpect(wizard, "Quotation Puzzle Wizard, quotation page");
                  wizard.GetPhrasePage()->GetTextCtrl()->ChangeValue("PLUM PEAR");
                  ExpectWordListAndPreviewFit(wizard, "Quotation Puzzle Wizard");
              });
    RunWizard(NewPuzzle::MagicSquare,
              [this](wxWizard& w)
              {
                  auto& wizard = static_cast<MagicSquareWizard&>(w);
                  ExpectFits("Magic Square Wizard, front page", &wizard);
                  NextAndExpect(wizard, "Magic Square Wizard, word-list page");
                  test::Click(wizard.FindWindow(wxID_CANCEL));
              });
}

// The shape page keeps square boxes big enough to hit, and a drag with the real pointer paints
// every box it crosses at their new size: slowly, and in jumps of several boxes.
TEST_F(ScreenFitTest, TheShapePagesBoxesStaySquareAndPaintUnderADrag)
{
    std::vector<bool> shape;
    int side = 0;
    RunWizard(NewPuzzle::WordSearch,
              [&](wxWizard& w)
              {
                  auto& wizard = static_cast<WordSearchWizard&>(w);
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  WordSearchDesign& page = *wizard.GetDesignPage();
                  ExpectFits("Word Search Wizard, shape page", &wizard);
                  side = page.GetBoxSide();
                  for (int k = 0; k < 900; ++k)
                      ASSERT_EQ(page.GetBox(k)->GetSize(), wxSize(side, side)) << k;

                  auto centre = [&](int row, int column)
                  {
                      return page.ScreenToClient(
                                 page.GetBox(row * 30 + column)->GetScreenPosition()) +
                             wxPoint(side / 2, side / 2);
                  };
                  test::HandDriver hand(page);
                  // Along row 5 from column 3 to 20, ten pixels at a time.
                  hand.Press(centre(5, 3));
                  for (int x = centre(5, 3).x; x <= centre(5, 20).x; x += 10)
                      hand.MoveTo(wxPoint(x, centre(5, 3).y));
                  hand.MoveTo(centre(5, 20));
                  hand.Release();
                  // Jumps of several boxes: along row 12, then down a diagonal.
                  hand.Press(centre(12, 2));
                  hand.MoveTo(centre(12, 10));
                  hand.MoveTo(centre(15, 13));
                  hand.Release();
                  shape = page.GetGrid();
                  test::Click(wizard.FindWindow(wxID_CANCEL));
              });
    std::printf("[ info ] the shape page's boxes are %d x %d pixels\n", side, side);
    EXPECT_GE(side, WordSearchDesign::SmallestBoxSide);
    ASSERT_EQ(shape.size(), 900u);
    std::vector<bool> expected(900, false);
    for (int c = 3; c <= 20; ++c)
        expected[5 * 30 + c] = true;
    for (int c = 2; c <= 10; ++c)
        expected[12 * 30 + c] = true;
    for (int k = 1; k <= 3; ++k)
        expected[(12 + k) * 30 + 10 + k] = true;
    for (int k = 0; k < 900; ++k)
        EXPECT_EQ(shape[k], expected[k]) << "row " << k / 30 << ", column " << k % 30;
}

// The dialogs the wizards' pages open: the word-list files and spelling, the shape files, the
// crossword's unplaced words and the word search's.
TEST_F(ScreenFitTest, TheDialogsOfTheWizardPagesFit)
{
    std::srand(4);
    frame->CloseCurrentFile();
    ModalAnswerer answers;
    answers.Then(test::ChooseProject(NewPuzzle::WordSearch));
    answers.Then(ActInside(
        [this, &answers](wxDialog* dialog)
        {
            auto& wizard = *static_cast<WordSearchWizard*>(dialog);
            test::Click(wizard.FindWindow(wxID_FORWARD));
            FileDialog(answers, "Open Word Search Design");
            FileDialog(answers, "Save Word Search Design");
            test::ClickButton(&wizard, WordSearchDesign::OpenDesignId);
            test::ClickButton(&wizard, WordSearchDesign::SaveDesignId);
            // A file that cannot be written, deep in folders: the message names its path.
            answers.Then(fit.MeasureNative("Design not written", "Error"));
            wizard.GetDesignPage()->SaveDesign(SaveChoice::Unasked(
                FilePath("/no such folder/" + std::string(60, 'd') + "/" + std::string(80, 'e') +
                         "/" + std::string(60, 'f') + "/mydesign.wsdesign")));

            // A 5 x 5 shape and sixty words: most find no place, and the message lists them.
            std::vector<bool> square(900, false);
            for (int k = 0; k < 900; ++k)
                square[k] = k / 30 < 5 && k % 30 < 5;
            wizard.GetDesignPage()->SetGrid(square);
            test::Click(wizard.FindWindow(wxID_FORWARD));
            std::vector<WordRow> sixty;
            for (int i = 0; i < 60; ++i)
                sixty.push_back({wxString::Format("WORD%c%c", 'A' + i / 26, 'A' + i % 26), ""});
            wizard.GetWordListPage()->SetRows(sixty);

            FileDialog(answers, "Open word list");
            FileDialog(answers, "Save Word List");
            answers.Then(fit.MeasureNative("Word search's unplaced words", "Message"));
            test::ClickButton(&wizard, EditWordListDialog::OpenId);
            test::ClickButton(&wizard, EditWordListDialog::SaveId);
            test::Click(wizard.FindWindow(wxID_FORWARD));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        test::WizardWatchdog));
    Command(cmd::New);
    EXPECT_EQ(answers.Pending(), 0u);

    frame->CloseCurrentFile();
    answers.Then(test::ChooseProject(NewPuzzle::Crossword));
    answers.Then(ActInside(
        [this, &answers](wxDialog* dialog)
        {
            auto& wizard = *static_cast<CrosswordWizard*>(dialog);
            test::Click(wizard.FindWindow(wxID_FORWARD));
            // No letter in common: only one word can be placed.
            wizard.GetWordListPage()->SetRows(
                {{"CAT", ""}, {"DOG", "Barks"}, {"FLY", ""}, {"EMU", ""}});
            answers.Then(fit.MeasureNative("Spell check complete (word list)", "Message"));
            test::ClickButton(&wizard, EditWordListDialog::SpellingId);
            answers.Then(Measured("Unable to add words"));
            test::Click(wizard.FindWindow(wxID_FORWARD));
            test::Click(wizard.FindWindow(wxID_CANCEL));
        },
        test::WizardWatchdog));
    Command(cmd::New);
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(ScreenFitTest, TheMainWindowsCommandDialogsFit)
{
    NewEmptyDocument();
    ModalAnswerer answers;
    answers.Then(Measured("Page Setup"));
    Command(cmd::PageSetup);
    answers.Then(Measured("About Vellomy"));
    Command(cmd::About);
    answers.Then(Measured("Image Search"));
    Command(cmd::InternetImage);
    FileDialog(answers, "Open");
    Command(cmd::Open);
    FileDialog(answers, "Save As");
    Command(cmd::SaveAs);
    FileDialog(answers, "Open Image");
    Command(cmd::InsertImage);
    EXPECT_EQ(answers.Pending(), 0u);

    // The text colour drop-down of the toolbar opens below its button.
    auto* picker = FindChild<wxColourPicker>(frame->GetMainToolBar());
    ASSERT_NE(picker, nullptr);
    test::Click(picker);
    wxColourPanel* panel = picker->GetPopupPanel();
    ASSERT_TRUE(panel && panel->IsShown());
    test::WaitFor([&] { return fit.Screen().WorkArea().Contains(panel->GetScreenRect()); });
    const wxRect popup = panel->GetScreenRect();
    test::ScreenFit::Print("Text colour drop-down", popup);
    EXPECT_TRUE(fit.Screen().WorkArea().Contains(popup));
    panel->Dismiss();

    Command(cmd::PrintPreview);
    wxTopLevelWindow* preview = Shown("Print Preview - " + Product::Title());
    ASSERT_NE(preview, nullptr);
    ExpectFits("Print Preview", preview);
    preview->Close(true);
    wxTheApp->ProcessIdle();

    // The toolkit's print dialog, a window of GTK's own.
    answers.Then(fit.MeasureNative("Print", "Print"));
    Command(cmd::Print);

    // The update check cannot reach its host here and says so.
    wxSetEnv("VELLOMY_WEB_HOST", "http://127.0.0.1:9");
    answers.Then(fit.MeasureNative("Update check", "Updater"));
    Command(cmd::CheckForUpdates);
    wxUnsetEnv("VELLOMY_WEB_HOST");

    // Closing a changed document asks first.
    DrawLineAndRectangle();
    answers.Then(fit.MeasureNative("Save open document?", "Save open document?"));
    Command(cmd::Close);
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(ScreenFitTest, TheDialogsOfThePageObjectsFit)
{
    NewEmptyDocument();
    DrawLineAndRectangle();
    Question* rectangle = First(QuestionType::Shape);
    ASSERT_NE(rectangle, nullptr);
    Select(*rectangle);

    ModalAnswerer answers;
    answers.Then(ActInside(
        [this, &answers](wxDialog* dialog)
        {
            ExpectFits("Format Shape", dialog);
            answers.Then(fit.MeasureNative("Colour dialog", "Select A Color"));
            auto* colour = FindChild<ColourPickerCtrl>(dialog);
            ASSERT_NE(colour, nullptr);
            test::Click(colour->GetButton());
            dialog->EndModal(wxID_CANCEL);
        }));
    ViewCommand(IdShapeFormat);
    answers.Then(Measured("Rotate"));
    ViewCommand(IdRotate);
    Select(*rectangle); // a rotation ends with nothing selected
    FileDialog(answers, "Save As Picture");
    ViewCommand(IdSaveAsPicture);
    EXPECT_EQ(answers.Pending(), 0u);

    // A misspelt text box: the Spell Checker, then the notice that the check is done.
    Command(cmd::InsertTextBox);
    DragOnPage(wxPoint(100, 600), wxPoint(400, 700));
    Question* box = First(QuestionType::Label);
    ASSERT_NE(box, nullptr);
    dynamic_cast<TextObject*>(box)->WriteLine("Teh cat", false, false);
    Select(*box);
    answers
        .Then(ActInside(
            [this](wxDialog* dialog)
            {
                ExpectFits("Spell Checker", dialog);
                test::ClickButton(dialog, SpellCheckDialog::IdIgnore);
            }))
        .Then(fit.MeasureNative("Spell check complete (text box)", "Message"));
    ViewCommand(IdCheckSpelling);
    answers
        .Then(ActInside([](wxDialog* dialog)
                        { test::ClickButton(dialog, SpellCheckDialog::IdIgnore); }))
        .Then(fit.MeasureNative("Spell check complete (document)", "Spell Checker"));
    Command(cmd::Spelling);
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(ScreenFitTest, ThePuzzleOptionsDialogsFit)
{
    std::srand(5);
    ModalAnswerer answers;
    RunWizard(answers, NewPuzzle::Crossword,
              [](wxWizard& wizard)
              {
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  static_cast<CrosswordWizard&>(wizard).GetWordListPage()->SetRows(Fruit);
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  test::Click(wizard.FindWindow(wxID_FORWARD));
              });
    Question* crossword = First(QuestionType::CrosswordPuzzle);
    ASSERT_NE(crossword, nullptr);
    Select(*crossword);
    answers.Then(Measured("Crossword options"));
    ViewCommand(IdCrosswordOptions);
    EXPECT_EQ(answers.Pending(), 0u);

    RunWizard(answers, NewPuzzle::WordSearch,
              [](wxWizard& w)
              {
                  auto& wizard = static_cast<WordSearchWizard&>(w);
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  wizard.GetDesignPage()->SetGrid(std::vector<bool>(900, true));
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  wizard.GetWordListPage()->SetRows(Fruit);
                  test::Click(wizard.FindWindow(wxID_FORWARD));
                  test::Click(wizard.FindWindow(wxID_FORWARD));
              });
    Question* search = First(QuestionType::WordSearch);
    ASSERT_NE(search, nullptr);
    Select(*search);
    answers.Then(Measured("Word search options"));
    ViewCommand(IdWordSearchOptions);
    EXPECT_EQ(answers.Pending(), 0u);
}

// GTK left the title bar of a message box empty when its caption was the toolkit's default one,
// "Message"; the program's message box puts every caption there.
TEST_F(ScreenFitTest, MessageBoxesShowTheirCaptionInTheTitleBar)
{
    ModalAnswerer answers;
    for (const char* caption : {"Message", "Error", "Spell Checker"})
    {
        answers.Then(fit.MeasureNative(wxString("Message box captioned ") + caption, caption));
        EXPECT_EQ(MessageBox::Show("Spell check complete.", caption, wxOK | wxCENTRE, frame),
                  wxCANCEL)
            << "closed through its close box";
    }
    EXPECT_EQ(answers.Pending(), 0u);
}

// Windows that no command of the main window opens directly: the progress window of the
// crossword's building and the word-list editor that the program keeps but never shows.
TEST_F(ScreenFitTest, TheProgressWindowAndTheWordListEditorFit)
{
    {
        CrosswordDialogReporter reporter;
        reporter.BeginAttempts(10);
        wxTopLevelWindow* progress = Shown("Progress...");
        ASSERT_NE(progress, nullptr);
        ExpectFits("Crossword progress", progress);
        reporter.EndAttempts();
    }
    ModalAnswerer answers;
    answers.Then(Measured("Create or Edit a Word List"));
    CrosswordDialog editor(frame);
    editor.ShowModal();
}

// A version file whose date ran to 3,000 characters made the update check's message larger than
// the screen, its OK button out of reach; the date cut short to 60 characters still wrapped onto
// a second line.
TEST_F(ScreenFitTest, TheUpdateCheckMessageFitsWhateverTheDateAndKeepsItOnOneLine)
{
    test::LocalHttpServer server;
    test::ScopedEnvironment environment;
    environment.PointAt(server.Base());
    std::string words;
    while (words.size() < 3000)
        words += "soon\n";
    std::vector<wxRect> frames;
    for (const std::string& date :
         {std::string("June"), std::string(3000, '7'), words, std::string(3000, 'W')})
    {
        server.Serve(WebHost::VersionFile, "1.1-" + date);
        wxRect measured;
        ModalAnswerer answers;
        // the box asks for an answer twice, as the message box it is and as a dialog
        answers.Then(fit.MeasureNative("Update check with a long date", "Updater", &measured))
            .ThenReturn(wxID_NONE);
        Command(cmd::CheckForUpdates);
        EXPECT_EQ(answers.Pending(), 0u);
        ASSERT_FALSE(measured.IsEmpty());
        frames.push_back(measured);
    }
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].height, frames[0].height)
            << "the long date " << i << " takes more lines than a short one";
}

// The image search opened a title bar's height below the middle of the maximised main window, the
// first time or every time in a run, wherever the toolkit's idea of the main window's place had
// not caught up with the window manager's.
TEST_F(ScreenFitTest, TheImageSearchOpensInTheMiddleOfTheMainWindowEveryTime)
{
    NewEmptyDocument();
    const wxRect main = fit.Screen().Frame(test::ScreenFit::XWindowOf(frame));
    ASSERT_FALSE(main.IsEmpty());
    const wxPoint middle = main.GetPosition() + main.GetSize() / 2;
    for (int time = 1; time <= 3; ++time)
    {
        SCOPED_TRACE(time);
        wxRect place;
        ModalAnswerer answers;
        answers.Then(ActInside(
            [&](wxDialog* dialog)
            {
                place = fit.WaitForPlace(dialog);
                dialog->EndModal(wxID_CANCEL);
            }));
        Command(cmd::InternetImage);
        ASSERT_FALSE(place.IsEmpty());
        const wxPoint centre = place.GetPosition() + place.GetSize() / 2;
        EXPECT_LE(std::abs(centre.x - middle.x), 2) << centre.x << " for " << middle.x;
        EXPECT_LE(std::abs(centre.y - middle.y), 2) << centre.y << " for " << middle.y;
    }
}

} // namespace
} // namespace vellomy
