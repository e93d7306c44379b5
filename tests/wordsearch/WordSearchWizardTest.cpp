/*
 * Drives a WordSearchWizard by clicking its buttons and checks the pages it reaches and the puzzle
 * it builds. A shape set on the design page and rows set on the word list page become a puzzle
 * when Next leaves the list, and the preview page then shows that same object. Some tests run the
 * wizard modally and act from a callback queued beforehand; others call ShowPage and click
 * directly. Messages open inside a click, so their answers have to be queued before it.
 */
#include "wordsearch/WordSearchWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/FrontPageWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "support/ModalRun.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchDesign.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <set>

namespace vellomy
{
namespace
{

using test::ActInside;
using test::ModalAnswerer;

const wxString DesignMessage =
    "Your word search design must have atleast 25 boxes filled in order to create a puzzle.";

// On the last page the same button finishes the wizard. Handlers run within the click, so the new
// page is current when this returns.
void ClickNext(wxWizard& wizard)
{
    test::Click(wizard.FindWindow(wxID_FORWARD));
}

// Clicks Next and answers the message it shows with OK; answers the message's caption.
wxString NextAnsweringAMessage(wxWizard& wizard, ModalAnswerer& answers)
{
    wxString caption;
    // Queued before the click because the message blocks inside ClickNext until it is answered.
    // The captured local is still alive then, and the caption stays empty if no message appears.
    answers.Then(
        [&caption](wxDialog* shown)
        {
            caption = shown->GetTitle();
            return static_cast<int>(wxID_OK);
        });
    ClickNext(wizard);
    return caption;
}

void ClickBack(wxWizard& wizard)
{
    test::Click(wizard.FindWindow(wxID_BACKWARD));
}

bool CanGoBack(wxWizard& wizard)
{
    // A missing button counts the same as a disabled one.
    wxWindow* back = wizard.FindWindow(wxID_BACKWARD);
    return back && back->IsEnabled();
}

/// A shape of the boxes (row, column) for which `filled` is true.
template <typename Filled> std::vector<bool> Shape(Filled filled)
{
    // The 30 x 30 boxes are stored row by row: index 64 is row 64 / 30 = 2, column 64 % 30 = 4.
    std::vector<bool> shape(900, false);
    for (int k = 0; k < 900; ++k)
        shape[k] = filled(k / 30, k % 30);
    return shape;
}

// Both shapes fill 30 boxes, enough for the minimum of 25. Row 10 is indexes 300 to 329; column 4
// is 4, 34, 64 and so on up to 874. Each is one box wide, so a word can lie in one line only.
const std::vector<bool> Row10 = Shape([](int r, int) { return r == 10; });
const std::vector<bool> Column4 = Shape([](int, int c) { return c == 4; });

/// The rows, columns and directions in which the words were hidden.
struct Placed
{
    std::set<int> rows, columns;
    bool anyBackward = false;
};
// Records one position per placement, not each box a word covers. Equal positions collapse in the
// sets, so a set of one element proves that all words share that row or column.
Placed PlacementsOf(const WordSearch& puzzle)
{
    Placed placed;
    for (const auto& [where, word] : puzzle.GetGrid()->GetPlacements())
    {
        placed.rows.insert(where.y);
        placed.columns.insert(where.x);
        placed.anyBackward = placed.anyBackward || where.back || where.up || where.diagonalBack ||
                             where.diagonalRightBack;
    }
    return placed;
}

TEST(WordSearchWizardTest, PagesRunFrontShapeWordListPreview)
{
    WordSearchWizard wizard(nullptr);
    EXPECT_EQ(wizard.GetTitle(), "Word Search Wizard");
    EXPECT_EQ(wizard.GetFirstPage()->GetNext(), wizard.GetDesignPage());
    EXPECT_EQ(wizard.GetFirstPage()->GetPrev(), nullptr);
    // The link is one-way: the front page leads here, but Back cannot return to it.
    EXPECT_EQ(wizard.GetDesignPage()->GetPrev(), nullptr);
    EXPECT_EQ(wizard.GetDesignPage()->GetNext(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetWordListPage()->GetPrev(), wizard.GetDesignPage());
    EXPECT_EQ(wizard.GetWordListPage()->GetNext(), wizard.GetPreviewPage());
    EXPECT_EQ(wizard.GetPreviewPage()->GetPrev(), wizard.GetWordListPage());
    EXPECT_EQ(wizard.GetPreviewPage()->GetNext(), nullptr);
    EXPECT_EQ(wizard.GetWordListPage()->GetPuzzleKind(), 3);
    EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzleKind(), 3);
    // No puzzle exists until the word list page has been left.
    EXPECT_EQ(wizard.GetPuzzle(), nullptr);

    wxString frontText;
    for (wxWindow* child : wizard.GetFirstPage()->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            frontText = text->GetLabel();
    EXPECT_EQ(frontText,
              "This wizard will help you create a word search puzzle. Push NEXT to continue");
    const auto options = wizard.GetPreviewPage()->GetOptionBox();
    // Must be an ASSERT, as the next lines index the first option.
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0]->GetLabel(), "Words can be placed backwards");
    EXPECT_TRUE(options[0]->GetValue());
}

TEST(WordSearchWizardTest, ARunBuildsTheListInThePaintedShape)
{
    // Fixes the sequence of rand(), so whatever draws from it repeats from run to run.
    srand(5);
    WordSearchWizard wizard(nullptr);
    WordSearch* shown = nullptr;
    ModalAnswerer answers;
    // This first answer belongs to the wizard's own dialog and works while RunWizard is blocked.
    // The design message opens nested within it and takes the second answer, hence index 1 in
    // Seen() below. A failed ASSERT in here leaves only this lambda, not the test.
    answers.Then(ActInside(
        [&](wxDialog*)
        {
            ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetDesignPage());
            EXPECT_FALSE(CanGoBack(wizard));

            // Too few boxes: the message, and the wizard stays.
            ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetDesignPage());

            wizard.GetDesignPage()->SetGrid(Row10);
            ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
            EXPECT_TRUE(CanGoBack(wizard));
            wizard.GetWordListPage()->SetRows({{"ICE CREAM", ""}, {"APPLE", ""}, {"PEAR", ""}});
            ClickNext(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            shown = wizard.GetPuzzle();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzle(), shown);
            EXPECT_TRUE(shown->GetShowAnswer());

            // Unticked without "Regenerate": the puzzle stays as it was built.
            wizard.GetPreviewPage()->GetOptionBox().at(0)->SetValue(false);
            ClickNext(wizard); // Finish
        }));
    answers.ThenReturn(wxID_OK); // the design message
    EXPECT_TRUE(wizard.RunWizard(wizard.GetFirstPage()));
    EXPECT_EQ(answers.Seen().at(1), DesignMessage);

    ASSERT_EQ(wizard.GetPuzzle(), shown);
    // Ownership passes to the test: the object is the one previewed, and afterwards neither the
    // wizard nor the list page hands it out.
    std::unique_ptr<WordSearch> puzzle = wizard.TakePuzzle();
    ASSERT_EQ(puzzle.get(), shown);
    EXPECT_EQ(wizard.GetPuzzle(), nullptr);
    EXPECT_EQ(wizard.GetWordListPage()->GetCreatedPuzzle(), nullptr);

    // The rows went in as ICE CREAM, APPLE, PEAR; the puzzle holds them sorted and without the
    // blank.
    WordList expected{{"APPLE", ""}, {"ICECREAM", ""}, {"PEAR", ""}};
    EXPECT_EQ(puzzle->GetWords(), expected);
    // Still true although the box was unticked before Finish, since only a rebuild reads the box
    // again.
    EXPECT_TRUE(puzzle->GetBackwardUpDown());
    EXPECT_TRUE(puzzle->GetBackwardDiagonal());
    const Placed placed = PlacementsOf(*puzzle);
    EXPECT_EQ(placed.rows, std::set<int>{10});
    EXPECT_EQ(puzzle->GetGrid()->GetPlacements().size(), 3u);
}

TEST(WordSearchWizardTest, AChangedShapeTakesEffectWhenTheListIsLeftAgain)
{
    srand(8);
    WordSearchWizard wizard(nullptr);
    // Shows the first page without a modal loop, so the test can click from here on without queued
    // callbacks.
    ASSERT_TRUE(wizard.ShowPage(wizard.GetFirstPage(), true));
    ClickNext(wizard);
    wizard.GetDesignPage()->SetGrid(Row10);
    ClickNext(wizard);
    wizard.GetWordListPage()->SetRows({{"LEMON", ""}, {"LIME", ""}});
    ClickNext(wizard);
    ASSERT_NE(wizard.GetPuzzle(), nullptr);
    EXPECT_EQ(PlacementsOf(*wizard.GetPuzzle()).rows, std::set<int>{10});

    ClickBack(wizard);
    ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetWordListPage());
    ClickBack(wizard);
    ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetDesignPage());
    EXPECT_FALSE(CanGoBack(wizard));
    EXPECT_EQ(wizard.GetDesignPage()->GetGrid(), Row10) << "the shape is as the user left it";

    wizard.GetDesignPage()->SetGrid(Column4);
    ClickNext(wizard);
    ClickNext(wizard);
    ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
    WordSearch* second = wizard.GetPuzzle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, wizard.GetWordListPage()->GetCreatedPuzzle());
    EXPECT_EQ(wizard.GetPreviewPage()->GetPuzzle(), second);
    // The new shape was picked up by leaving the list again, with the words untouched.
    EXPECT_EQ(PlacementsOf(*second).columns, std::set<int>{4});
}

TEST(WordSearchWizardTest, RegenerateFollowsTheBackwardsBox)
{
    srand(21);
    WordSearchWizard wizard(nullptr);
    ASSERT_TRUE(wizard.ShowPage(wizard.GetFirstPage(), true));
    ClickNext(wizard);
    wizard.GetDesignPage()->SetGrid(Shape([](int, int) { return true; }));
    ClickNext(wizard);
    std::vector<WordRow> rows;
    for (const char* word : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "FOXTROT", "GOLF",
                             "HOTEL", "INDIA", "JULIET", "KILO", "LIMA", "MIKE", "NOVEMBER"})
        rows.push_back({word, ""});
    wizard.GetWordListPage()->SetRows(rows);
    ClickNext(wizard);
    WordSearch* puzzle = wizard.GetPuzzle();
    ASSERT_NE(puzzle, nullptr);
    wxCheckBox* backwards = wizard.GetPreviewPage()->GetOptionBox().at(0);
    wxWindow* regenerate = wizard.FindWindow(PreviewPuzzleWizardPage::RegenerateId);
    ASSERT_NE(regenerate, nullptr);

    // The box starts ticked, so the first pass switches backwards off, the second on and the third
    // off again. SetValue sends no event, which leaves the Regenerate click as the trigger.
    for (bool ticked : {false, true, false})
    {
        backwards->SetValue(ticked);
        test::Click(regenerate);
        EXPECT_EQ(wizard.GetPuzzle(), puzzle) << "the same object is built again";
        EXPECT_EQ(puzzle->GetBackwardUpDown(), ticked);
        EXPECT_EQ(puzzle->GetBackwardDiagonal(), ticked);
        // Ticked only permits backward words and does not force one, so only the unticked case can
        // be checked.
        if (!ticked)
        {
            EXPECT_FALSE(PlacementsOf(*puzzle).anyBackward);
        }
    }
}

TEST(WordSearchWizardTest, WordsWithoutAPlaceAreReportedAndStayInTheList)
{
    srand(2);
    WordSearchWizard wizard(nullptr);
    ASSERT_TRUE(wizard.ShowPage(wizard.GetFirstPage(), true));
    ClickNext(wizard);
    // A 5 x 5 square: 25 boxes, too small for a ten-letter word.
    wizard.GetDesignPage()->SetGrid(Shape([](int r, int c) { return r < 5 && c < 5; }));
    ClickNext(wizard);
    // CAT fits a line of 5 boxes; WATERMELON needs 10. The 25 boxes just meet the minimum, so the
    // design page raises no message of its own.
    wizard.GetWordListPage()->SetRows({{"CAT", ""}, {"WATERMELON", ""}});
    ModalAnswerer answers;
    const wxString caption = NextAnsweringAMessage(wizard, answers);
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{WordSearch::UnplacedWordsMessage({"WATERMELON"})});
    EXPECT_EQ(caption, "Message");
    ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
    ASSERT_NE(wizard.GetPuzzle(), nullptr);
    // The word bank lists every word, also the one that found no place.
    EXPECT_EQ(wizard.GetPuzzle()->GetWords().size(), 2u);
    EXPECT_EQ(wizard.GetPuzzle()->GetUnplacedWords(), std::vector<wxString>{"WATERMELON"});
}

// A word inside another reads more than once however the puzzle is made: leaving the list says
// so and goes on to the preview.
TEST(WordSearchWizardTest, WordsInsideOthersAreToldAndTheRunGoesOn)
{
    srand(6);
    WordSearchWizard wizard(nullptr);
    ASSERT_TRUE(wizard.ShowPage(wizard.GetFirstPage(), true));
    ClickNext(wizard);
    wizard.GetDesignPage()->SetGrid(Shape([](int r, int c) { return r < 12 && c < 12; }));
    ClickNext(wizard);
    // Venus read backwards is "suneV", which begins with "sun": a word counts as inside another in
    // the reversed reading too.
    wizard.GetWordListPage()->SetRows({{"sun", ""}, {"Venus", ""}, {"moon", ""}});
    ModalAnswerer answers;
    const wxString caption = NextAnsweringAMessage(wizard, answers);
    EXPECT_EQ(answers.Seen(),
              std::vector<wxString>{WordSearch::WordsInsideOthersMessage({{"sun", "Venus"}})});
    EXPECT_EQ(caption, "Message");
    EXPECT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
    ASSERT_NE(wizard.GetPuzzle(), nullptr);
    // The message is only a notice: all three words are still placed.
    EXPECT_EQ(wizard.GetPuzzle()->GetGrid()->GetPlacements().size(), 3u);
}

TEST(WordSearchWizardTest, CancelEndsTheRunWithoutAPuzzle)
{
    srand(4);
    WordSearchWizard wizard(nullptr);
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&](wxDialog*)
        {
            ClickNext(wizard);
            wizard.GetDesignPage()->SetGrid(Row10);
            ClickNext(wizard);
            wizard.GetWordListPage()->SetRows({{"FIG", ""}});
            ClickNext(wizard);
            // The puzzle is already built when Cancel is clicked, so a false result from RunWizard
            // is what marks the run as abandoned, not a null puzzle.
            ASSERT_NE(wizard.GetPuzzle(), nullptr);
            test::Click(wizard.FindWindow(wxID_CANCEL));
        }));
    EXPECT_FALSE(wizard.RunWizard(wizard.GetFirstPage()));
}

} // namespace
} // namespace vellomy
