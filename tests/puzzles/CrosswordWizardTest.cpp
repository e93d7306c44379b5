/*
 * Drives the crossword wizard through real button presses and checks what each step leaves behind:
 * the kind picked from the title, the links between pages, the puzzle, and who owns it at the end.
 * The puzzle comes into being when Next leaves the word list, so the rows must be set before that
 * press. Modal runs need their steps queued beforehand, while the other tests start the wizard
 * with StartAt and press buttons one statement at a time. Tests that lay out words seed rand
 * first, to keep their runs repeatable.
 */
#include "puzzles/CrosswordWizard.h"

#include "KeepTitle.h"
#include "WizardTestSupport.h"
#include "document/QuestionPreview.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

// All four words contain a T, so they can cross one another. The full run expects all four to
// reach the puzzle.
const std::vector<WordRow> Animals = {
    {"CAT", "Purrs"}, {"TIGER", "Striped cat"}, {"RAT", "Rodent"}, {"GOAT", "Has horns"}};

// Returns the label of the first static text in child order; the cast skips other kinds of window.
// Without such a child the result is empty, so a comparison fails instead of crashing.
wxString FrontText(CrosswordWizard& wizard)
{
    for (wxWindow* child : wizard.GetFirstPage()->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    return wxString();
}

TEST(CrosswordWizardTest, TheTitleChoosesCrosswordOrFramework)
{
    struct Case
    {
        const char* title;
        int kind;
    };
    // The match is exact in case and spacing: only "Framework Puzzle" gives 11, and a lower-case
    // or padded variant falls back to 2.
    const Case cases[] = {{"Crossword Puzzle", 2},
                          {"Framework Puzzle", 11},
                          {"framework puzzle", 2},
                          {" Framework Puzzle", 2},
                          {"Framework Puzzle ", 2}};
    for (const Case& c : cases)
    {
        CrosswordWizard wizard(nullptr, c.title);
        EXPECT_EQ(wizard.GetPuzzleKind(), c.kind) << c.title;
        // Both later pages hold a kind of their own, which must agree with the wizard's.
        EXPECT_EQ(wizard.GetWordListPage()->GetPuzzleKind(), c.kind);
        EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzleKind(), c.kind);
        EXPECT_EQ(wizard.GetTitle(), wxString(c.title) + " Wizard");
        // The title goes in unchanged even when it was not recognised, so " Framework Puzzle" puts
        // two spaces after "create a".
        EXPECT_EQ(FrontText(wizard), wxString("This wizard will help you create a ") + c.title +
                                         ". Push NEXT to continue");
        EXPECT_EQ(wizard.GetPuzzle(), nullptr);
    }
}

TEST(CrosswordWizardTest, PagesAreChainedFrontWordListPreview)
{
    CrosswordWizard wizard(nullptr, "Crossword Puzzle");
    EXPECT_EQ(wizard.GetFirstPage()->GetNext(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetFirstPage()->GetPrev(), nullptr);
    // The link from the front page is one-way: Next leads to the word list, but nothing leads
    // back. Only the preview has a previous page.
    EXPECT_EQ(wizard.GetWordListPage()->GetPrev(), nullptr);
    EXPECT_EQ(wizard.GetWordListPage()->GetNext(), wizard.GetPreviewPage());
    EXPECT_EQ(wizard.GetPreviewPage()->GetPrev(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetPreviewPage()->GetNext(), nullptr);
    EXPECT_GE(wizard.GetPageSize().x, 600);
    EXPECT_GE(wizard.GetPageSize().y, 400);
}

TEST(CrosswordWizardTest, ARunBuildsPreviewsAndHandsOverTheCrossword)
{
    srand(7);
    CrosswordWizard wizard(nullptr, "Crossword Puzzle");
    CrosswordPuzzle* shown = nullptr;
    test::ModalAnswerer answerer;
    // RunWizard blocks until the wizard closes, so the steps are queued before it is called. They
    // capture by reference, which lets shown carry the pointer out to the checks after the run.
    answerer.Then(test::ActInside(
        [&](wxDialog*)
        {
            EXPECT_FALSE(test::CanGoBack(wizard));
            test::ClickNext(wizard);
            // A failed ASSERT inside the lambda leaves only the lambda; the checks after RunWizard
            // still run.
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
            EXPECT_FALSE(test::CanGoBack(wizard));
            wizard.GetWordListPage()->SetRows(Animals);
            test::ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            shown = wizard.GetPuzzle();
            ASSERT_NE(shown, nullptr);
            // The preview page and the wizard refer to the same object, not to two copies.
            EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzle(), shown);
            EXPECT_TRUE(shown->GetShowAnswer());
            EXPECT_TRUE(shown->GetIsShadow());
            EXPECT_TRUE(shown->GetShowNumbers());
            EXPECT_EQ(shown->GetWordsAndClues().size(), 4u);
            // The first option box is what GetShowWordBank reports after the run. A missing box
            // would make at(0) throw.
            wizard.GetPreviewPage()->GetOptionBox().at(0)->SetValue(true);
            test::ClickNext(wizard); // Finish
        }));
    EXPECT_TRUE(wizard.RunWizard(wizard.GetFirstPage()));
    EXPECT_EQ(wizard.GetPuzzle(), shown);
    EXPECT_TRUE(wizard.GetShowWordBank());
    // Ownership moves to the caller here. The wizard and the word list page must both forget the
    // pointer, or it could be used or deleted after taken has freed it.
    std::unique_ptr<CrosswordPuzzle> taken = wizard.TakePuzzle();
    EXPECT_EQ(taken.get(), shown);
    EXPECT_EQ(wizard.GetPuzzle(), nullptr);
    EXPECT_EQ(wizard.GetWordListPage()->GetCreatedPuzzle(), nullptr);
}

TEST(CrosswordWizardTest, BackFromThePreviewBuildsANewPuzzle)
{
    srand(11);
    CrosswordWizard wizard(nullptr, "Framework Puzzle");
    test::StartAt(wizard, wizard.GetFirstPage());
    test::ClickNext(wizard);
    wizard.GetWordListPage()->SetRows(Animals);
    test::ClickNext(wizard);
    CrosswordPuzzle* first = wizard.GetPuzzle();
    ASSERT_NE(first, nullptr);
    // A framework puzzle has no numbers and offers no options, so the word bank stays off.
    EXPECT_FALSE(first->GetShowNumbers());
    EXPECT_TRUE(wizard.GetPreviewPage()->GetOptionBox().empty());
    EXPECT_FALSE(wizard.GetShowWordBank());

    test::ClickBack(wizard);
    EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
    EXPECT_FALSE(test::CanGoBack(wizard));
    // The rows were set once, before the first build; the page still has them, so this press can
    // build again.
    test::ClickNext(wizard);
    EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
    // The new pointer is not compared with first, because a new object may get the address of a
    // freed one.
    EXPECT_NE(wizard.GetPuzzle(), nullptr);
    EXPECT_EQ(wizard.GetPuzzle(), wizard.GetWordListPage()->GetCreatedPuzzle());
    EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzle(), wizard.GetPuzzle());
}

TEST(CrosswordWizardTest, BackOnAPageWithoutAPreviousPageDoesNothing)
{
    CrosswordWizard wizard(nullptr, "Crossword Puzzle");
    test::StartAt(wizard, wizard.GetFirstPage());
    test::ClickNext(wizard);
    ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
    EXPECT_FALSE(test::CanGoBack(wizard));
    // A press that reaches the button anyway neither moves nor finishes the wizard.
    wxWindow* back = wizard.FindWindow(wxID_BACKWARD);
    // Sending the event straight to the button's handler gets past its disabled state, which would
    // stop a real click.
    wxCommandEvent press(wxEVT_BUTTON, wxID_BACKWARD);
    press.SetEventObject(back);
    back->HandleWindowEvent(press);
    EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
    EXPECT_NE(wizard.GetReturnCode(), wxID_OK);
}

TEST(CrosswordWizardTest, AListThatCannotBeLaidOutKeepsTheUserOnTheWordList)
{
    // The two kinds share the message text and differ only in the caption of the box.
    const std::pair<const char*, const char*> kinds[] = {
        {"Crossword Puzzle", "Could not make a crossword puzzle."},
        {"Framework Puzzle", "Could not make a criss-cross puzzle."}};
    for (const auto& [title, caption] : kinds)
    {
        srand(3);
        CrosswordWizard wizard(nullptr, title);
        test::StartAt(wizard, wizard.GetFirstPage());
        test::ClickNext(wizard);
        wizard.GetWordListPage()->SetRows({{"AA", ""}, {"AAA", ""}});
        wxString seenCaption;
        test::ModalAnswerer answerer;
        // The message box opens inside the next ClickNext and blocks there, so its answer has to
        // be queued first. Its title is kept in seenCaption.
        answerer.Then(test::KeepTitle(seenCaption));
        test::ClickNext(wizard);
        // Comparing the whole list also proves that exactly one message was shown.
        EXPECT_EQ(answerer.Seen(),
                  std::vector<wxString>{"Some of your words could not be fit into the "
                                        "crossword.\nAdd more words to your word list and try "
                                        "again."});
        EXPECT_EQ(seenCaption, caption);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
        EXPECT_EQ(wizard.GetPuzzle(), nullptr);
    }
}

TEST(CrosswordWizardTest, CancelEndsTheRunWithoutAPuzzle)
{
    srand(5);
    CrosswordWizard wizard(nullptr, "Crossword Puzzle");
    test::ModalAnswerer answerer;
    answerer.Then(test::ActInside(
        [&](wxDialog*)
        {
            test::ClickNext(wizard);
            wizard.GetWordListPage()->SetRows(Animals);
            test::ClickNext(wizard);
            // Cancel comes after both Next presses, so a run given up late must still make
            // RunWizard return false.
            test::Click(wizard.FindWindow(wxID_CANCEL));
        }));
    EXPECT_FALSE(wizard.RunWizard(wizard.GetFirstPage()));
}

} // namespace
} // namespace vellomy
