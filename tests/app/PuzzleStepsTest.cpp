// File > New for every puzzle kind: the chosen project's wizard runs, and the finished puzzle
// lands on the page with its clue boxes and word bank in one undo step.
#include "MainFrameFixture.h"
#include "PuzzleWizardRuns.h"
#include "QuotationOnPage.h"
#include "app/PuzzlePlacement.h"
#include "document/TestKinds.h"
#include "picturebytes/PictureDecoding.h"
#include "puzzles/CrosswordCell.h"
#include "puzzles/CrosswordGrid.h"
#include "puzzles/CrosswordPuzzle.h"
#include "puzzles/CrosswordWizard.h"
#include "puzzles/CrosticPuzzle.h"
#include "puzzles/CrosticWizard.h"
#include "puzzles/EditWordListDialog.h"
#include "puzzles/MagicSquare.h"
#include "puzzles/MagicSquareWizard.h"
#include "puzzles/PhraseEntryWizard.h"
#include "puzzles/PreviewPuzzleWizardPage.h"
#include "richtext/RichTextFont.h"
#include "support/FileBytes.h"
#include "textbox/CustomRichTextCtrl.h"
#include "textbox/Label.h"
#include "wordsearch/WordSearch.h"
#include "wordsearch/WordSearchDesign.h"
#include "wordsearch/WordSearchWizard.h"

#include <wx/checkbox.h>
#include <wx/geometry.h>
#include <wx/textctrl.h>

#include <climits>
#include <cstdlib>
#include <set>

namespace vellomy
{
namespace
{

using test::CrosswordRun;
using test::MainFrameFixture;
using test::Next;
using test::QuotationRun;
using test::Wizard;

const std::vector<WordRow> Animals = {
    {"CAT", "Purrs"}, {"TIGER", "Striped cat"}, {"RAT", "Rodent"}, {"GOAT", "Has horns"}};

/// Sixty everyday words, each with a clue: a crossword too large for the page.
std::vector<WordRow> SixtyWords()
{
    std::vector<WordRow> rows;
    for (const char* word :
         {"ANCHOR", "BALLOON", "CASTLE", "DRAGON",   "EMERALD", "FALCON", "GARDEN",  "HARBOUR",
          "ISLAND", "JUNGLE",  "KETTLE", "LANTERN",  "MEADOW",  "NEEDLE", "ORCHARD", "PEPPER",
          "RIBBON", "SADDLE",  "TIMBER", "UMBRELLA", "VELVET",  "WALNUT", "YONDER",  "APPLE",
          "BREAD",  "CLOUD",   "DANCE",  "EAGLE",    "FROST",   "GRAPE",  "HONEY",   "IVORY",
          "JOKER",  "KNIFE",   "LEMON",  "MANGO",    "NIGHT",   "OCEAN",  "PIANO",   "RIVER",
          "STONE",  "TIGER",   "UNCLE",  "VIOLA",    "WHEAT",   "YACHT",  "ACORN",   "BRICK",
          "CANDLE", "DESERT",  "ENGINE", "FOREST",   "GOBLIN",  "HAMMER", "INSECT",  "JACKET",
          "KITTEN", "LADDER",  "MIRROR", "NAPKIN"})
        rows.push_back({word, wxString("clue for ") + word});
    return rows;
}

/// The framework wizard: the word list, the preview (which offers no word bank), Finish.
test::ModalAnswerer::Answer FrameworkRun(const std::vector<WordRow>& rows)
{
    return Wizard<CrosswordWizard>(
        [rows](CrosswordWizard& wizard)
        {
            Next(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            Next(wizard);
            EXPECT_TRUE(wizard.GetPreviewPage()->GetOptionBox().empty());
            Next(wizard);
        });
}

const std::vector<WordRow> FrameworkWords = {{"CAT", ""}, {"TAR", ""}, {"RAT", ""}, {"ARC", ""}};

const std::vector<WordRow> QuotationWords = {
    {"CAT", "Purrs"}, {"ACT", "Perform"}, {"TACO", "Folded snack"}, {"ICE CREAM", "Cold"}};

/// The magic square wizard: the word list, Finish.
test::ModalAnswerer::Answer MagicSquareRun(const std::vector<WordRow>& rows)
{
    return Wizard<MagicSquareWizard>(
        [rows](MagicSquareWizard& wizard)
        {
            Next(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            Next(wizard); // Finish
        });
}

/// ONE to NINE with a clue each.
std::vector<WordRow> NineNumbers()
{
    std::vector<WordRow> rows;
    for (const char* word :
         {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"})
        rows.push_back({word, wxString("clue ") + word});
    return rows;
}

/// The lines of a text box as the user reads them.
wxString Text(const Question* q)
{
    const auto* label = dynamic_cast<const Label*>(q);
    return label ? label->GetText() : wxString("(not a text box)");
}

bool BoldAt(const Question* q, long position)
{
    auto* box = dynamic_cast<TextObject*>(const_cast<Question*>(q));
    wxTextAttrEx style;
    box->GetRichTextCtrl()->GetStyle(position, style);
    return style.GetFont().GetWeight() == RichTextFont::BoldCode;
}

wxPoint PlaceOf(const Question* q)
{
    return wxPoint(q->GetX(), q->GetY());
}

class PuzzleStepsTest : public MainFrameFixture
{
protected:
    /// File > New with the project, the wizard answered by `wizard`.
    void New(int project, const test::ModalAnswerer::Answer& wizard)
    {
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(project)).Then(wizard);
        Command(cmd::New);
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(answers.Pending(), 0u);
    }

    /// The objects of the document in stacking order.
    std::vector<Question*> Objects() const { return Doc().GetQuestions(); }

    /// Expects the state of one finished wizard: one undo step on top of New's.
    void ExpectOneUndoStep(int pages)
    {
        EXPECT_EQ(Doc().GetHistoryIndex(), 1);
        EXPECT_TRUE(MenuEnabled(cmd::Undo));
        EXPECT_FALSE(Doc().IsSaved());
        EXPECT_EQ(Status().GetPageLabel()->GetLabel(), wxString::Format(" Page 1 of %d", pages));
        EXPECT_EQ(MenuEnabled(cmd::RemovePage), pages > 1);
    }
};

TEST_F(PuzzleStepsTest, EachPuzzleProjectRunsItsWizardAndACancelLeavesTheNewDocument)
{
    const std::pair<int, const char*> cases[] = {
        {NewPuzzle::MagicSquare, "Magic Square Wizard"},
        {NewPuzzle::Crossword, "Crossword Puzzle Wizard"},
        {NewPuzzle::WordSearch, "Word Search Wizard"},
        {NewPuzzle::Quotation, "Quotation Puzzle Wizard"},
        {NewPuzzle::Framework, "Framework Puzzle Wizard"},
    };
    for (const auto& [project, title] : cases)
    {
        SCOPED_TRACE(title);
        frame->CloseCurrentFile();
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(project))
            .Then(test::ActInside([](wxDialog* wizard)
                                  { test::Click(wizard->FindWindow(wxID_CANCEL)); }));
        Command(cmd::New);
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_EQ(answers.Seen()[1], title);
        ASSERT_NE(frame->GetDocument(), nullptr);
        EXPECT_EQ(Doc().GetProjID(), project);
        EXPECT_EQ(Doc().GetNumCells(), 0);
        EXPECT_EQ(Doc().GetNumPages(), 1);
        EXPECT_EQ(Doc().GetHistoryIndex(), 0);
        EXPECT_FALSE(MenuEnabled(cmd::Undo));
        EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
    }
}

TEST_F(PuzzleStepsTest, ACrosswordLandsAtTheMarginsWithItsClueListsAndWordBank)
{
    srand(7);
    New(NewPuzzle::Crossword, CrosswordRun(Animals, true));
    const std::vector<Question*> objects = Objects();
    ASSERT_EQ(objects.size(), 4u);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(objects[0]);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_EQ(puzzle->GetWordsAndClues().size(), 4u) << "every word found its place";
    EXPECT_EQ(PlaceOf(puzzle), wxPoint(30, 30));
    EXPECT_EQ(puzzle->GetPageOn(), 1);
    EXPECT_FALSE(puzzle->GetShowAnswer());
    EXPECT_TRUE(puzzle->GetShowNumbers());
    EXPECT_EQ(puzzle->GetXScale(), 1.0) << "a small crossword keeps its size";

    // The clue lists: the numbered words of the grid, each under its direction.
    wxString across = "Across\n";
    wxString down = "Down\n";
    for (const auto& [placement, word] : puzzle->GetNumberClueAssociation())
        if (placement.number > 0)
            (placement.down ? down : across)
                << placement.number << ". " << puzzle->GetWordsAndClues()[word] << "\n";
    const int top = 30 + puzzle->GetHeight() + 5;
    EXPECT_EQ(Text(objects[1]), across);
    EXPECT_EQ(PlaceOf(objects[1]), wxPoint(30, top));
    EXPECT_EQ(objects[1]->GetWidth(), 370);
    EXPECT_TRUE(BoldAt(objects[1], 1));
    EXPECT_FALSE(BoldAt(objects[1], 9));
    EXPECT_EQ(Text(objects[2]), down);
    EXPECT_EQ(PlaceOf(objects[2]), wxPoint(410, top));
    EXPECT_EQ(dynamic_cast<TextObject*>(objects[1])->GetRichTextCtrl()->GetParent(), &View());

    const Question* bank = objects[3];
    EXPECT_EQ(Text(bank), "Word Bank:  CAT  GOAT  RAT  TIGER  ");
    EXPECT_TRUE(BoldAt(bank, 2));
    EXPECT_FALSE(BoldAt(bank, 13));
    EXPECT_EQ(PlaceOf(bank), wxPoint(30, 1056 - 30 - 100));
    EXPECT_EQ(bank->GetWidth(), 756);
    EXPECT_TRUE(bank->CustomPlacement());
    ExpectOneUndoStep(1);

    // Undo takes the whole puzzle away at once, Redo brings it back.
    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumCells(), 0);
    Command(cmd::Redo);
    EXPECT_EQ(Doc().GetNumCells(), 4);
}

TEST_F(PuzzleStepsTest, ClueListsThatPassTheBottomMarginGoOnAtTheTopOfPageTwo)
{
    srand(7);
    std::vector<WordRow> rows = Animals;
    wxString longClue;
    for (int i = 0; i < 120; ++i)
        longClue << "long clue ";
    for (WordRow& row : rows)
        row.clue = row.word + " " + longClue;
    New(NewPuzzle::Crossword, CrosswordRun(rows, false));
    EXPECT_EQ(Doc().GetNumPages(), 2);
    ExpectOneUndoStep(2);
    int continued = 0;
    for (const Question* q : Objects())
    {
        if (q->GetPageOn() != 2)
            continue;
        ++continued;
        const bool isAcross = Text(q).StartsWith("Across\n");
        EXPECT_TRUE(isAcross || Text(q).StartsWith("Down\n")) << Text(q);
        EXPECT_TRUE(BoldAt(q, 1));
        EXPECT_EQ(PlaceOf(q), wxPoint(isAcross ? 30 : 410, 30));
        EXPECT_EQ(q->GetWidth(), 370);
    }
    EXPECT_GE(continued, 1);
    // Every clue is listed once, on one page or the other.
    for (const WordRow& row : rows)
    {
        int found = 0;
        for (const Question* q : Objects())
            found += Text(q).Find(row.word + " long") != wxNOT_FOUND ? 1 : 0;
        EXPECT_EQ(found, 1) << row.word;
    }

    Command(cmd::Undo);
    EXPECT_EQ(Doc().GetNumPages(), 1);
    EXPECT_EQ(Status().GetPageLabel()->GetLabel(), " Page 1 of 1");
}

TEST_F(PuzzleStepsTest, ACrosswordTooLargeForThePageIsScaledDownEvenly)
{
    NewEmptyDocument();
    // The widest margins the sheet holds across, which leave 116 x 42 for the puzzle: any
    // crossword must shrink.
    Doc().SetMargin(350, Doc().GetMaxMargin());
    ASSERT_EQ(Doc().GetMargin(), std::make_pair(350, 407));
    srand(7);
    test::ModalAnswerer answers;
    answers.Then(CrosswordRun(Animals, false));
    frame->AddCrosswordPuzzle();
    ASSERT_GE(Doc().GetNumCells(), 3);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(Objects()[0]);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(PlaceOf(puzzle), wxPoint(350, 407));
    EXPECT_LE(puzzle->GetWidth(), 116);
    EXPECT_LE(puzzle->GetHeight(), 42);
    EXPECT_LT(puzzle->GetYScale(), 1.0);
    // One factor for both sides, the side that did not set it cut to whole units.
    EXPECT_NEAR(puzzle->GetXScale(), puzzle->GetYScale(), 1.0 / puzzle->GetBuildWidth());
    // The lists were placed from the size the wizard made.
    EXPECT_EQ(Objects()[1]->GetY(), std::min(407 + puzzle->GetBuildHeight() + 5, 800));
    EXPECT_EQ(Objects()[1]->GetX(), 350);
}

// Sixty words with a word bank: the grid was fitted to reach from y 30 to 826 while both clue
// boxes stood at 800, and the last cells of the grid lay inside the Across box.
TEST_F(PuzzleStepsTest, ACrosswordShrunkToThePageStandsClearOfItsClueBoxes)
{
    srand(1);
    New(NewPuzzle::Crossword, CrosswordRun(SixtyWords(), true));
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(Objects().at(0));
    ASSERT_NE(puzzle, nullptr);
    ASSERT_LT(puzzle->GetYScale(), 1.0) << "the grid was not shrunk";
    const CrosswordGrid& grid = *puzzle->GetGrid();
    const double side = CrosswordCell::Size;
    int cells = 0;
    int boxes = 0;
    for (const Question* box : Objects())
    {
        if (box->GetPageOn() != 1 || !box->IsTextObject() || Text(box).StartsWith("Word Bank"))
            continue;
        ++boxes;
        const wxRect2DDouble clueBox(box->GetX(), box->GetY(), box->GetWidth(), box->GetHeight());
        for (int row = 0; row < grid.GetHeight(); ++row)
            for (int column = 0; column < grid.GetWidth(); ++column)
            {
                const CrosswordCell* cell = grid.GetCell(column, row);
                if (!cell || (!cell->GetIsFilled() && !cell->GetIsDark()))
                    continue;
                ++cells;
                // The cell with its right and bottom lines, in page units.
                const wxRect2DDouble drawn(
                    puzzle->GetX() + cell->GetX() * side * puzzle->GetXScale(),
                    puzzle->GetY() + cell->GetY() * side * puzzle->GetYScale(),
                    (side + 1) * puzzle->GetXScale(), (side + 1) * puzzle->GetYScale());
                EXPECT_FALSE(drawn.Intersects(clueBox))
                    << "the cell in column " << cell->GetX() << ", row " << cell->GetY()
                    << " meets " << Text(box).BeforeFirst('\n');
            }
    }
    EXPECT_EQ(boxes, 2) << "the Across and Down boxes on page 1";
    EXPECT_GT(cells, 0);
}

TEST_F(PuzzleStepsTest, AFrameworkPuzzleListsItsWordsByLengthWithoutNumbers)
{
    srand(7);
    New(NewPuzzle::Framework, FrameworkRun(FrameworkWords));
    const std::vector<Question*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    auto* puzzle = dynamic_cast<CrosswordPuzzle*>(objects[0]);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->GetQuestionType(), QuestionType::CrosswordPuzzle);
    EXPECT_FALSE(puzzle->GetShowNumbers());
    EXPECT_FALSE(puzzle->GetShowAnswer());
    EXPECT_EQ(PlaceOf(puzzle), wxPoint(30, 30));

    wxString listed = " 3 Letters\n";
    for (const auto& [word, clue] : puzzle->GetWordsAndClues())
        listed << " " << word << "\n";
    EXPECT_EQ(Text(objects[1]), listed);
    EXPECT_TRUE(BoldAt(objects[1], 2));
    EXPECT_EQ(Text(objects[2]), "");
    const int top = 30 + puzzle->GetHeight() + 5;
    EXPECT_EQ(PlaceOf(objects[1]), wxPoint(30, top));
    EXPECT_EQ(PlaceOf(objects[2]), wxPoint(410, top));
    ExpectOneUndoStep(1);
}

TEST_F(PuzzleStepsTest, AQuotationPuzzleGetsOneClueBoxPerWordAndItsWordBank)
{
    srand(21);
    New(NewPuzzle::Quotation, QuotationRun("Act!", QuotationWords));
    const std::vector<Question*> objects = Objects();
    ASSERT_EQ(objects.size(), 6u);
    auto* puzzle = dynamic_cast<CrosticPuzzle*>(objects[0]);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(puzzle->GetShowAnswer());
    EXPECT_EQ(PlaceOf(puzzle), wxPoint((816 - puzzle->GetWidth()) / 2, 130));

    // Word-list order: ACT, CAT, ICE CREAM, TACO; two boxes to a row.
    const int top = 30 + puzzle->GetHeight() + 125;
    const int secondRow = top + std::max(objects[1]->GetHeight(), objects[2]->GetHeight()) + 10;
    const wxPoint places[] = {{98, top}, {418, top}, {98, secondRow}, {418, secondRow}};
    const char* clues[] = {"Perform", "Purrs", "Cold", "Folded snack"};
    for (int i = 0; i < 4; ++i)
    {
        const Question* box = objects[1 + i];
        EXPECT_EQ(box->GetQuestionType(), QuestionType::CrosticClue);
        EXPECT_EQ(PlaceOf(box), places[i]) << clues[i];
        EXPECT_TRUE(Text(box).StartsWith(clues[i])) << Text(box);
        EXPECT_GT(box->GetHeight(), 40) << "the box holds its clue and the word's boxes";
    }
    EXPECT_EQ(Text(objects[5]), "Word Bank:  ACT  CAT  ICE CREAM  TACO  ");
    ExpectOneUndoStep(1);
}

TEST_F(PuzzleStepsTest, TheLongestQuotationStandsOnItsPageClearOfThePageNumber)
{
    // Every letter and digit a quotation codes, five to a word, to the longest the page takes.
    const wxString coded = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    wxString quotation;
    for (size_t i = 0; quotation.length() < CrosticPuzzle::MaxQuotationLength; ++i)
        quotation += quotation.length() % 6 == 5 ? wxUniChar(' ') : coded[i % coded.length()];
    const std::vector<WordRow> words = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "The letters"},
                                        {"0123456789", "The digits"},
                                        {"CAT", "Purrs"}};
    struct Case
    {
        const char* what;
        int margin;
    };
    const Case cases[] = {
        {"the usual margins", 30},
        // The page number stands inside the margins.
        {"narrow margins", 10},
    };
    test::TempFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        frame->CloseCurrentFile();
        NewEmptyDocument();
        Doc().SetMargin(c.margin, c.margin);
        srand(8);
        {
            test::ModalAnswerer answers;
            answers.Then(QuotationRun(quotation, words));
            frame->AddCrosticPuzzle();
        }
        const wxRect2DDouble printable = test::PrintableArea(Doc());
        const auto expectOnTheirPages = [&](const char* when)
        {
            SCOPED_TRACE(when);
            const std::vector<Question*> objects = Objects();
            ASSERT_EQ(objects.size(), 5u);
            const auto* puzzle = dynamic_cast<const CrosticPuzzle*>(objects[0]);
            ASSERT_NE(puzzle, nullptr);
            ASSERT_EQ(puzzle->GetQuotation().length(), CrosticPuzzle::MaxQuotationLength);
            EXPECT_EQ(puzzle->GetPageOn(), 1);
            EXPECT_EQ(test::BoxesOutside(*puzzle, printable), std::vector<std::string>{});
            // The clue boxes show the boxes of their words; the word bank stands where the
            // Parts put it, at the bottom margin.
            for (size_t i = 1; i < objects.size(); ++i)
            {
                const Question* box = objects[i];
                if (box->GetQuestionType() != QuestionType::CrosticClue)
                    continue;
                EXPECT_TRUE(printable.Contains(
                    wxRect2DDouble(box->GetX(), box->GetY(), box->GetWidth(), box->GetHeight())))
                    << Text(box) << " at " << box->GetX() << ", " << box->GetY() << " of page "
                    << box->GetPageOn();
            }
        };
        expectOnTheirPages("as placed");
        const wxString path = folder.File(wxString::Format("quotation-%d.puz", c.margin));
        test::FileAnswers files;
        files.ThenChoose(path).ThenChoose(path);
        Command(cmd::SaveAs);
        ASSERT_TRUE(Doc().IsSaved());
        Command(cmd::Close);
        Command(cmd::Open);
        ASSERT_NE(frame->GetDocument(), nullptr);
        expectOnTheirPages("opened again");
    }
}

TEST_F(PuzzleStepsTest, AMagicSquareListsItsNumberedCluesInTwoColumns)
{
    srand(4);
    New(NewPuzzle::MagicSquare, MagicSquareRun(NineNumbers()));
    const std::vector<Question*> objects = Objects();
    ASSERT_EQ(objects.size(), 3u);
    auto* square = dynamic_cast<MagicSquare*>(objects[0]);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(PlaceOf(square), wxPoint((816 - square->GetWidth()) / 2, 30));

    wxString left;
    wxString right;
    for (const auto& [number, clue] : square->GetNumberClue())
        (number % 2 == 1 ? left : right) << " " << number << ") " << clue << "\n";
    EXPECT_TRUE(left.StartsWith(" 1) clue "));
    EXPECT_EQ(Text(objects[1]), left);
    EXPECT_EQ(Text(objects[2]), right);
    const int top = 30 + square->GetHeight() + 10;
    EXPECT_EQ(PlaceOf(objects[1]), wxPoint(30, top));
    EXPECT_EQ(PlaceOf(objects[2]), wxPoint(410, top));
    EXPECT_FALSE(BoldAt(objects[1], 2));
    ExpectOneUndoStep(1);
}

/// The word search wizard: the shape of row 10, the words, Finish.
test::ModalAnswerer::Answer WordSearchRun(const std::vector<WordRow>& rows)
{
    return Wizard<WordSearchWizard>(
        [rows](WordSearchWizard& wizard)
        {
            std::vector<bool> row10(900, false);
            for (int column = 0; column < 30; ++column)
                row10[10 * 30 + column] = true;
            Next(wizard);
            wizard.GetDesignPage()->SetGrid(row10);
            Next(wizard);
            wizard.GetWordListPage()->SetRows(rows);
            Next(wizard);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.GetPreviewPage());
            Next(wizard); // Finish
        });
}

TEST_F(PuzzleStepsTest, AWordSearchLandsAtTheMarginsWithItsWordBank)
{
    srand(5);
    New(NewPuzzle::WordSearch,
        WordSearchRun({{"PEAR", ""}, {"ICE CREAM", ""}, {"APPLE", "fruit"}}));
    const std::vector<Question*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    auto* puzzle = dynamic_cast<WordSearch*>(objects[0]);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(PlaceOf(puzzle), wxPoint(30, 30));
    EXPECT_FALSE(puzzle->GetShowAnswer());
    // The word search keeps its words without blanks.
    EXPECT_EQ(Text(objects[1]), "Word Bank:  APPLE  ICECREAM  PEAR  ");
    EXPECT_TRUE(BoldAt(objects[1], 0));
    EXPECT_EQ(PlaceOf(objects[1]), wxPoint(30, 926));
    ExpectOneUndoStep(1);
}

TEST_F(PuzzleStepsTest, AWordSearchsBankListsTheWordsThatFoundNoPlaceToo)
{
    // Two words of 20 and 16 letters without a letter in common cannot share a row of 30.
    srand(5);
    test::ModalAnswerer answers;
    answers.Then(test::ChooseProject(NewPuzzle::WordSearch))
        .Then(WordSearchRun({{"ABCDEFGHIJKLMNOPQRST", ""}, {"UVWXYZUVWXYZUVWX", ""}}))
        .ThenReturn(wxID_OK); // which words found no place
    Command(cmd::New);
    ASSERT_EQ(Doc().GetNumCells(), 2);
    EXPECT_EQ(dynamic_cast<WordSearch*>(Objects()[0])->GetUnplacedWords().size(), 1u);
    EXPECT_EQ(Text(Objects()[1]), "Word Bank:  ABCDEFGHIJKLMNOPQRST  UVWXYZUVWXYZUVWX  ");
}

// The grid wrote NAÏVE while the word bank, upper-cased by the C library in the "C" locale,
// wrote NAïVE; the quotation's rows and bank wrote CAFé. All write capitals the same way now.
TEST_F(PuzzleStepsTest, WordBanksWriteCapitalsAsThePuzzlesDo)
{
    const wxString naive = wxString::FromUTF8("na\xC3\xAFve");
    const wxString cafe = wxString::FromUTF8("caf\xC3\xA9");
    const wxString naiveCapitals = wxString::FromUTF8("NA\xC3\x8FVE");
    const wxString cafeCapitals = wxString::FromUTF8("CAF\xC3\x89");

    srand(6);
    New(NewPuzzle::WordSearch, WordSearchRun({{naive, ""}, {cafe, ""}}));
    auto* search = dynamic_cast<WordSearch*>(Objects().at(0));
    ASSERT_NE(search, nullptr);
    std::set<wxString> hidden;
    for (const auto& [place, word] : search->GetGrid()->GetPlacements())
        hidden.insert(word);
    EXPECT_EQ(hidden, (std::set<wxString>{cafeCapitals, naiveCapitals}));
    EXPECT_EQ(Text(Objects().at(1)), "Word Bank:  " + cafeCapitals + "  " + naiveCapitals + "  ");

    frame->CloseCurrentFile();
    srand(7);
    New(NewPuzzle::Quotation, QuotationRun("Caf", {{cafe, "A small restaurant"}}));
    auto* quotation = dynamic_cast<CrosticPuzzle*>(Objects().at(0));
    ASSERT_NE(quotation, nullptr);
    ASSERT_EQ(quotation->GetClues().size(), 1u);
    EXPECT_EQ(quotation->GetClues()[0]->GetText(), cafeCapitals);
    EXPECT_EQ(Text(Objects().back()), "Word Bank:  " + cafeCapitals + "  ");
}

// A list with "cat" and "Cat", "Käse" and "KÄSE" hid CAT and KÄSE twice each, listed them twice
// in the word bank, and saved a count of words that the file no longer held once opened again.
// Words that read the same in capitals are one word: the user is told, and the grid, the bank and
// the file hold it once, also after Save, Close and Open. The word kept is the one the user
// listed first ("Cat" was said to be kept when "cat" came first).
TEST_F(PuzzleStepsTest, WordsThatReadTheSameInCapitalsAreHiddenAndListedOnce)
{
    const wxString cheese = wxString::FromUTF8("K\xC3\xA4se");
    const wxString cheeseCapitals = wxString::FromUTF8("K\xC3\x84SE");
    srand(5);
    {
        test::ModalAnswerer answers;
        answers.Then(test::ChooseProject(NewPuzzle::WordSearch))
            .Then(WordSearchRun({{"cat", "a pet"},
                                 {"Cat", "listed later"},
                                 {cheese, ""},
                                 {cheeseCapitals, ""},
                                 {"DOG", ""},
                                 {"dog", ""}}))
            .ThenReturn(wxID_OK); // which words were merged
        Command(cmd::New);
        EXPECT_EQ(answers.Pending(), 0u);
        EXPECT_EQ(answers.Seen().back(),
                  "Some words of the word list read the same in capitals as another and are "
                  "hidden once:\n\n\"Cat\" is already in the list as \"cat\".\n\"" +
                      cheeseCapitals + "\" is already in the list as \"" + cheese +
                      "\".\n\"dog\" is already in the list as \"DOG\".");
    }
    ASSERT_EQ(Objects().size(), 2u);
    auto* made = dynamic_cast<WordSearch*>(Objects().at(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWords(), (WordList{{"cat", "a pet"}, {cheese, ""}, {"DOG", ""}}));
    EXPECT_EQ(Text(Objects()[1]), "Word Bank:  DOG  " + cheeseCapitals + "  CAT  ");

    const std::string cheeseTag = "<pword>" + std::string(cheeseCapitals.utf8_str()) + "</pword>";
    const auto expectEachOnce = [&](const std::string& file)
    {
        EXPECT_EQ(test::Occurrences(file, "<numberwords>3</numberwords>"), 1u);
        EXPECT_EQ(test::Occurrences(file, "<pword>CAT</pword>"), 1u);
        EXPECT_EQ(test::Occurrences(file, cheeseTag), 1u);
        EXPECT_EQ(test::Occurrences(file, "<pword>DOG</pword>"), 1u);
        EXPECT_EQ(test::Occurrences(file, "<pword>"), 3u);
    };
    test::TempFolder folder;
    const wxString path = folder.File("words.puz");
    test::FileAnswers files;
    files.ThenChoose(path).ThenChoose(path).ThenChoose(folder.File("again.puz"));
    Command(cmd::SaveAs);
    expectEachOnce(test::FileBytes(path));
    Command(cmd::Close);
    Command(cmd::Open);
    ASSERT_NE(frame->GetDocument(), nullptr);
    auto* search = dynamic_cast<WordSearch*>(Objects().at(0));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetWords().size(), 3u);
    Command(cmd::SaveAs);
    expectEachOnce(test::FileBytes(folder.File("again.puz")));
}

// A puzzle's clue boxes joined the document whatever their text held: a document with no room
// left took them, then could not be saved. Too many objects, or no room for the boxes' text, and
// nothing of the puzzle is added; the user is told why.
TEST_F(PuzzleStepsTest, ADocumentTooFullForThePuzzleSaysSoAndKeepsWhatItHad)
{
    const struct
    {
        const char* what;
        bool fillObjects; // else the budget is full
        const char* message;
        const char* caption;
    } cases[] = {
        {"too many objects", true, "Cannot add more than 250 objects to a document.", "Message"},
        {"no room for the clues' text", false,
         "The change was not made: the pictures and text of a document may hold at most 384 MB, "
         "and this document has no room for it.",
         "Error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        NewFrame();
        NewEmptyDocument();
        if (c.fillObjects)
            for (int i = 0; i < DocumentBase::MaxObjects - 1; ++i)
                Doc().Add(std::make_unique<test::RecordingQuestion>());
        else
            Doc().SetBudget(Doc().GetBudget() - Doc().AllowanceFor(nullptr) + 100);
        frame->UpdateViewAndCreateBackup();
        const int cells = Doc().GetNumCells();
        const int history = Doc().GetHistoryIndex();

        srand(4);
        wxString caption;
        test::ModalAnswerer answers;
        answers.Then(MagicSquareRun(NineNumbers()))
            .Then(
                [&caption](wxDialog* box)
                {
                    caption = box->GetTitle();
                    return static_cast<int>(wxID_OK);
                });
        frame->AddMagicSquare();
        ASSERT_EQ(answers.Seen().size(), 2u);
        EXPECT_EQ(answers.Seen()[1], c.message);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(Doc().GetNumCells(), cells);
        EXPECT_EQ(Doc().GetNumPages(), 1);
        EXPECT_EQ(Doc().GetHistoryIndex(), history);
        EXPECT_GE(Doc().AllowanceFor(nullptr), 0);
    }
}

/// Every page of the document as the page view draws it.
std::vector<wxImage> Pages(Viewer& view, const Document& document)
{
    std::vector<wxImage> pages;
    for (int page = 1; page <= document.GetNumPages(); ++page)
    {
        wxBitmap bitmap(document.GetWidth() + 3, document.GetHeight() + 3);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view.DrawPage(dc, page, 0, 0, wxSize(document.GetWidth(), document.GetHeight()), false,
                      INT_MAX);
        dc.SelectObject(wxNullBitmap);
        pages.push_back(bitmap.ConvertToImage());
    }
    return pages;
}

int DifferentPixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight();
    int different = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        different += pa[3 * i] != pb[3 * i] || pa[3 * i + 1] != pb[3 * i + 1] ||
                     pa[3 * i + 2] != pb[3 * i + 2];
    return different;
}

// A word search drawn after reopening used another font than when it was made. Every kind of
// puzzle, with and without its answers, looks the same after Save As, Close and Open.
TEST_F(PuzzleStepsTest, EveryPuzzleLooksTheSameAfterItsDocumentIsSavedAndOpenedAgain)
{
    struct Kind
    {
        const char* what;
        int project;
        unsigned seed;
        test::ModalAnswerer::Answer wizard;
    };
    const Kind kinds[] = {
        {"crossword", NewPuzzle::Crossword, 7, CrosswordRun(Animals, true)},
        // its stored size a whole number of units while the fitting gave a fraction
        {"crossword shrunk to the page", NewPuzzle::Crossword, 1, CrosswordRun(SixtyWords(), true)},
        {"framework", NewPuzzle::Framework, 7, FrameworkRun(FrameworkWords)},
        {"word search", NewPuzzle::WordSearch, 5,
         WordSearchRun({{"PEAR", ""}, {"ICE CREAM", ""}, {"APPLE", "fruit"}})},
        {"quotation", NewPuzzle::Quotation, 21, QuotationRun("Act!", QuotationWords)},
        {"magic square", NewPuzzle::MagicSquare, 4, MagicSquareRun(NineNumbers())},
    };
    test::TempFolder folder;
    for (const Kind& kind : kinds)
    {
        SCOPED_TRACE(kind.what);
        frame->CloseCurrentFile();
        srand(kind.seed);
        New(kind.project, kind.wizard);
        /// The pages without the answers, then with them.
        const auto screens = [this]
        {
            std::vector<wxImage> screens;
            for (bool answers : {false, true})
            {
                Doc().GetQuestions().at(0)->SetShowAnswer(answers);
                for (const wxImage& page : Pages(View(), Doc()))
                    screens.push_back(page);
            }
            Doc().GetQuestions().at(0)->SetShowAnswer(false);
            return screens;
        };
        const std::vector<wxImage> made = screens();
        const wxString path = folder.File(wxString(kind.what) + ".puz");
        {
            test::FileAnswers files;
            files.ThenChoose(path).ThenChoose(path);
            Command(cmd::SaveAs);
            ASSERT_TRUE(Doc().IsSaved());
            Command(cmd::Close);
            ASSERT_EQ(frame->GetDocument(), nullptr);
            Command(cmd::Open);
            ASSERT_NE(frame->GetDocument(), nullptr);
        }
        // The pictures of the clue boxes come off the window's thread once the pages show.
        Pages(View(), Doc());
        PictureDecoding::Shared().Settle();
        const std::vector<wxImage> reopened = screens();
        ASSERT_EQ(reopened.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(DifferentPixels(made[i], reopened[i]), 0)
                << "page " << i % (made.size() / 2) + 1
                << (i < made.size() / 2 ? " without" : " with") << " the answers";
    }
}

} // namespace
} // namespace vellomy
