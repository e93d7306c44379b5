/*
 * Drives the quotation puzzle and magic square wizards through their real pages and buttons. Some
 * tests only inspect how the pages are linked, or step through them from StartAt; others run the
 * wizard modally, with a queued action clicking through it from inside. Leaving the word list is
 * the step that builds the puzzle: on success the quotation wizard goes on to its preview and the
 * magic square wizard finishes, while a failure shows a message and stays on the list. The
 * finished puzzle is then taken from the wizard.
 */
#include "puzzles/CrosticWizard.h"
#include "puzzles/MagicSquareWizard.h"

#include "KeepTitle.h"
#include "WizardTestSupport.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "support/ModalRun.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

namespace vellomy
{
namespace
{

// Gives the label of the first static text among the page's direct children, or an empty string
// when there is none. A text added ahead of the greeting would be returned in its place.
wxString FrontText(wxWizardPage* page)
{
    for (wxWindow* child : page->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            return text->GetLabel();
    return wxString();
}

// A wxWizard uses the one wxID_FORWARD button for both Next and Finish, so its label tells whether
// the current page counts as the last.
wxString NextLabel(wxWizard& wizard)
{
    return wizard.FindWindow(wxID_FORWARD)->GetLabel();
}

// CAT alone supplies every letter of the quotation "Act, cat!" used below, so the puzzle can be
// built. ICE CREAM is there for its blank.
const std::vector<WordRow> QuotationWords = {
    {"CAT", "Purrs"}, {"ACT", "Perform"}, {"TACO", "Folded snack"}, {"ICE CREAM", "Cold"}};

TEST(CrosticWizardTest, PagesFrontQuotationWordListPreview)
{
    CrosticWizard wizard(nullptr);
    EXPECT_EQ(wizard.GetTitle(), "Quotation Puzzle Wizard");
    EXPECT_EQ(FrontText(wizard.GetFirstPage()),
              "This wizard will help you create a Quotation Puzzle. Push NEXT to continue");
    EXPECT_EQ(wizard.GetFirstPage()->GetNext(), wizard.GetPhrasePage());
    // The link is one way: the front page leads here, but there is no way back to it.
    EXPECT_EQ(wizard.GetPhrasePage()->GetPrev(), nullptr);
    EXPECT_EQ(wizard.GetPhrasePage()->GetNext(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetWordListPage()->GetPrev(), wizard.GetPhrasePage());
    EXPECT_EQ(wizard.GetWordListPage()->GetNext(), wizard.GetPreviewPage());
    EXPECT_EQ(wizard.GetPreviewPage()->GetPrev(), wizard.GetWordListPage());
    // The same number that marks a quotation puzzle as an object in a stored document.
    EXPECT_EQ(wizard.GetWordListPage()->GetPuzzleKind(), 8);
    EXPECT_EQ(wizard.GetPreviewPage()->GetOptionBox().size(), 1u);
    EXPECT_EQ(wizard.GetPuzzle(), nullptr);
}

TEST(CrosticWizardTest, ARunBuildsTheQuotationPuzzleFromThePhraseAndTheWords)
{
    // Fixes the sequence of rand, so that any choice drawn from it while building repeats from run
    // to run.
    srand(21);
    CrosticWizard wizard(nullptr);
    CrosticPuzzle* shown = nullptr;
    test::ModalAnswerer answerer;
    // Queued before RunWizard, which does not return until the wizard closes. The clicks therefore
    // have to come from inside its modal loop.
    answerer.Then(test::ActInside(
        [&](wxDialog*)
        {
            test::ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPhrasePage());
            EXPECT_FALSE(test::CanGoBack(wizard));
            wizard.GetPhrasePage()->GetTextCtrl()->ChangeValue("Act, cat!");
            test::ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
            EXPECT_TRUE(test::CanGoBack(wizard));
            wizard.GetWordListPage()->SetRows(QuotationWords);
            test::ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            // The click that left the word list has built the puzzle. The preview must show this
            // very object, and the quotation typed in mixed case is now in capitals.
            shown = wizard.GetPuzzle();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzle(), shown);
            EXPECT_EQ(shown->GetQuotation(), "ACT, CAT!");
            // The quotation puzzle keeps the blanks of its words.
            EXPECT_EQ(shown->GetWordsAndClues().count("ICE CREAM"), 1u);
            test::ClickNext(wizard); // Finish
        }));
    // RunWizard returns true only when the wizard was finished, not cancelled.
    EXPECT_TRUE(wizard.RunWizard(wizard.GetFirstPage()));
    EXPECT_FALSE(wizard.GetShowWordBank());
    // Ownership passes to the test here. The pointer must still be the one previewed, so neither
    // finishing nor taking may rebuild or copy the puzzle.
    std::unique_ptr<CrosticPuzzle> taken = wizard.TakePuzzle();
    EXPECT_EQ(taken.get(), shown);
}

TEST(CrosticWizardTest, LettersThatNoWordSuppliesKeepTheUserOnTheWordList)
{
    struct Case
    {
        const char* quotation;
        const char* message;
        const char* caption;
    };
    // EAR and ARE supply only A, E and R. "Zebra 7" also needs Z, B and 7, which the message lists
    // in sorted order with the digit first.
    const Case cases[] = {
        {"Zebra 7",
         "Cannot create a quotation puzzle until your custom words contain the following "
         "characters:\n\n7, B, Z\n\nYour hidden quotation contains these characters. Your words "
         "must also use these characters in order to\ncreate a quotation puzzle.",
         "Cannot Create Quotation Puzzle"},
        // Blanks pass the quotation page, but make no puzzle.
        {"   ", "Cannot create a puzzle with out a hidden quotation.", "Error."},
    };
    for (const Case& c : cases)
    {
        CrosticWizard wizard(nullptr);
        test::StartAt(wizard, wizard.GetFirstPage());
        test::ClickNext(wizard);
        wizard.GetPhrasePage()->GetTextCtrl()->ChangeValue(c.quotation);
        test::ClickNext(wizard);
        wizard.GetWordListPage()->SetRows({{"EAR", ""}, {"ARE", ""}});
        wxString caption;
        test::ModalAnswerer answerer;
        // Has to be queued before the click, which raises the message box and waits for its
        // answer.
        answerer.Then(test::KeepTitle(caption));
        test::ClickNext(wizard);
        // Comparing the whole list also shows that just one box came up.
        EXPECT_EQ(answerer.Seen(), std::vector<wxString>{c.message});
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
        EXPECT_EQ(wizard.GetPuzzle(), nullptr);
        // Back to the quotation keeps it.
        test::ClickBack(wizard);
        EXPECT_EQ(wizard.GetPhrasePage()->GetTextCtrl()->GetValue(), c.quotation);
    }
}

TEST(MagicSquareWizardTest, TheWordListIsTheLastPage)
{
    MagicSquareWizard wizard(nullptr);
    EXPECT_EQ(wizard.GetTitle(), "Magic Square Wizard");
    EXPECT_EQ(FrontText(wizard.GetFirstPage()),
              "This wizard will help you create a Magic Square puzzle. Push NEXT to continue");
    EXPECT_EQ(wizard.GetFirstPage()->GetNext(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetWordListPage()->GetPrev(), nullptr);
    // Without a next page the wizard treats this one as the last, which is why the button reads
    // Finish below.
    EXPECT_EQ(wizard.GetWordListPage()->GetNext(), nullptr);
    EXPECT_EQ(wizard.GetWordListPage()->GetPuzzleKind(), 10);
    test::StartAt(wizard, wizard.GetFirstPage());
    test::ClickNext(wizard);
    EXPECT_FALSE(test::CanGoBack(wizard));
    EXPECT_EQ(NextLabel(wizard), "&Finish");
}

TEST(MagicSquareWizardTest, FinishBuildsTheSquareFromNineWordsOrMore)
{
    srand(4);
    MagicSquareWizard wizard(nullptr);
    std::vector<WordRow> rows;
    // Eight words, one short of the nine that the smallest accepted list needs.
    for (const char* word : {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"})
        rows.push_back({word, wxString("clue ") + word});
    test::ModalAnswerer answerer;
    answerer.Then(test::ActInside(
        [&](wxDialog*)
        {
            test::ClickNext(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            wxString caption;
            // A second answerer for the message box that opens while the wizard's own modal run,
            // handled by the outer one, is still going on.
            test::ModalAnswerer boxes;
            boxes.Then(test::KeepTitle(caption));
            test::ClickNext(wizard);
            EXPECT_EQ(boxes.Seen(), std::vector<wxString>{"To create a magic square, you word "
                                                          "list must contain atleast 9 words."});
            EXPECT_EQ(caption, "Error");
            EXPECT_TRUE(wizard.IsModal()) << "a failed build keeps the wizard open";
            EXPECT_EQ(wizard.GetPuzzle(), nullptr);
            // The ninth entry has a blank and must count as one word. It is added to the captured
            // rows, so the eight earlier ones are set again with it.
            rows.push_back({"NINE TEN", "two words"});
            wizard.GetWordListPage()->SetRows(rows);
            // This time the build succeeds, and the same button closes the wizard and ends
            // RunWizard.
            test::ClickNext(wizard);
        }));
    EXPECT_TRUE(wizard.RunWizard(wizard.GetFirstPage()));
    MagicSquare* square = wizard.GetPuzzle();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetWordsAndClues().size(), 9u);
    EXPECT_EQ(square->GetWordsAndClues().count("NINE TEN"), 1u);
    // The temporary owner frees the square at the end of this statement, so the pointer must not
    // be used after it.
    EXPECT_EQ(wizard.TakePuzzle().get(), square);
}

} // namespace
} // namespace vellomy
