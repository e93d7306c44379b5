// A crossword's clue lists written into text boxes by the document, continued on further pages.
#include "TextBoxFixture.h"

#include "document/TestKinds.h"
#include "richtext/RichTextFontCache.h"
#include "textbox/TextBoxKinds.h"

#include <wx/dcmemory.h>

using namespace vellomy;
using namespace vellomy::test;

namespace
{

// A clue box whose every line is 300 units high, so that overflowing is easy to arrange.
class TallLinesBox : public TestTextBox
{
public:
    // The asked height is only remembered. The height itself starts at 0 and grows with the lines,
    // so a test can work out exactly when a page is full.
    explicit TallLinesBox(const wxSize& size)
    {
        m_width = size.x;
        m_height = 0;
        madeHeight = size.y;
    }
    // A bold line is recorded with a leading star, which lets a test tell the headings from the
    // clues by comparing texts.
    void WriteLine(const wxString& text, bool bold, bool) override
    {
        lines.push_back(bold ? "*" + text : text);
        m_height += 300;
    }
    // Nothing is measured: the height is 300 for each line written, whatever its text or the width
    // of the box.
    int CalculateHeight() override { return m_height; }

    std::vector<wxString> lines;
    int madeHeight = 0;
};

class CrosswordCluesTest : public TextBoxFixture
{
protected:
    // The numbers run on from the across list into the down list, while the texts count from 1 in
    // each. Clues(3, 2) gives across 1 to 3 and then down 4 and 5, the first of them "4. down 1".
    static std::vector<CrosswordClue> Clues(int across, int down)
    {
        std::vector<CrosswordClue> clues;
        int number = 1;
        for (int i = 0; i < across; ++i, ++number)
            clues.push_back(CrosswordClue{number, false, wxString::Format("across %d", i + 1)});
        for (int i = 0; i < down; ++i, ++number)
            clues.push_back(CrosswordClue{number, true, wxString::Format("down %d", i + 1)});
        return clues;
    }
    static std::unique_ptr<TestPuzzle> Puzzle() { return std::make_unique<TestPuzzle>(300, 300); }
};

} // namespace

// Real text boxes are used here. Both lists fit on the first page, so no function for making
// further boxes is passed.
TEST_F(CrosswordCluesTest, ShortListsFitTheirTwoBoxes)
{
    auto across = MakeTextBox(view, wxSize(200, 40));
    auto down = MakeTextBox(view, wxSize(200, 40));
    across->SetPosition(30, 400);
    down->SetPosition(240, 400);
    // The boxes are moved into the document below, so plain pointers are kept for the checks.
    auto* acrossBox = static_cast<Label*>(across.get());
    auto* downBox = static_cast<Label*>(down.get());
    auto puzzle = Puzzle();
    Question* grid = puzzle.get();
    std::vector<CrosswordClue> clues = Clues(3, 2);
    // Put between two listed clues: a clue numbered 0 is skipped, and the ones after it are still
    // written.
    clues.insert(clues.begin() + 1, CrosswordClue{0, false, "never listed"});

    ASSERT_TRUE(document->AddCrossword(std::move(puzzle), std::move(across), std::move(down), clues,
                                       nullptr));
    EXPECT_EQ(acrossBox->GetText(), "Across\n1. across 1\n2. across 2\n3. across 3\n");
    EXPECT_EQ(downBox->GetText(), "Down\n4. down 1\n5. down 2\n");
    // "Across" and its line break take positions 0 to 6, so 8 lies in the first clue: the heading
    // is bold, the clues are not.
    EXPECT_TRUE(IsBold(*acrossBox->GetRichTextCtrl(), 0));
    EXPECT_FALSE(IsBold(*acrossBox->GetRichTextCtrl(), 8));
    EXPECT_GT(acrossBox->GetHeight(), 40);
    // Text that the document writes does not count as the user's typing.
    EXPECT_FALSE(acrossBox->IsDirty());
    EXPECT_EQ(document->GetNumPages(), 1);
    ASSERT_EQ(document->GetNumCells(), 3);
    // Objects are counted from 1, in the order grid, across, down.
    EXPECT_EQ(document->GetQuestion(1), grid);
    EXPECT_EQ(document->GetQuestion(2), acrossBox);
    EXPECT_EQ(document->GetQuestion(3), downBox);
}

TEST_F(CrosswordCluesTest, OverflowingListsGoOnAtTheTopOfTheNextPage)
{
    auto across = std::make_unique<TallLinesBox>(wxSize(250, 0));
    auto down = std::make_unique<TallLinesBox>(wxSize(180, 0));
    across->SetPosition(30, 30);
    down->SetPosition(300, 30);
    TallLinesBox* firstAcross = across.get();
    TallLinesBox* firstDown = down.get();
    std::vector<TallLinesBox*> made;
    // Remembers each further box in the order it is asked for, as the document takes them over.
    auto makeBox = [&made](const wxSize& size) -> std::unique_ptr<TextObject>
    {
        auto box = std::make_unique<TallLinesBox>(size);
        made.push_back(box.get());
        return box;
    };

    // Heading and two lines fit (900 + 30 + 50 <= 1056 - 30); the third line overflows.
    ASSERT_TRUE(
        document->AddCrossword(Puzzle(), std::move(across), std::move(down), Clues(4, 4), makeBox));
    // One more box for each list, the across list's first.
    ASSERT_EQ(made.size(), 2u);
    TallLinesBox* nextAcross = made[0];
    TallLinesBox* nextDown = made[1];
    // The line that runs over the margin stays in its box; only the lines after it go on in the
    // next one, under a repeated heading.
    EXPECT_EQ(firstAcross->lines,
              (std::vector<wxString>{"*Across", "1. across 1", "2. across 2", "3. across 3"}));
    EXPECT_EQ(nextAcross->lines, (std::vector<wxString>{"*Across", "4. across 4"}));
    EXPECT_EQ(firstDown->lines.back(), "7. down 3");
    EXPECT_EQ(nextDown->lines, (std::vector<wxString>{"*Down", "8. down 4"}));

    // A further box takes the width of the one it continues, and is asked for with a height of
    // 100.
    EXPECT_EQ(nextAcross->GetWidth(), 250);
    EXPECT_EQ(nextAcross->madeHeight, 100);
    EXPECT_EQ(nextAcross->GetPageOn(), 2);
    EXPECT_EQ(wxPoint(nextAcross->GetX(), nextAcross->GetY()), wxPoint(30, 30));
    EXPECT_EQ(nextDown->GetWidth(), 180);
    EXPECT_EQ(nextDown->GetPageOn(), 2);
    // The down list goes on beside the across list's new box, 10 to the right of it: at 290, not
    // at the 300 where its first box stands.
    EXPECT_EQ(wxPoint(nextDown->GetX(), nextDown->GetY()), wxPoint(30 + 250 + 10, 30));
    EXPECT_EQ(document->GetNumPages(), 2);

    // Each further box comes directly after the one it continues, so the down list's first box
    // moves from place 3 to place 4.
    ASSERT_EQ(document->GetNumCells(), 5);
    EXPECT_EQ(document->GetQuestion(2), firstAcross);
    EXPECT_EQ(document->GetQuestion(3), nextAcross);
    EXPECT_EQ(document->GetQuestion(4), firstDown);
    EXPECT_EQ(document->GetQuestion(5), nextDown);
}

// Overflowing alone must not ask for a further box; there has to be another clue to put into it.
// Otherwise a page with bare headings would be added.
TEST_F(CrosswordCluesTest, AListThatEndsOnTheLastLineOfItsPageMakesNoEmptyBox)
{
    auto across = std::make_unique<TallLinesBox>(wxSize(250, 0));
    auto down = std::make_unique<TallLinesBox>(wxSize(180, 0));
    across->SetPosition(30, 30);
    down->SetPosition(300, 30);
    // Counts the requests, so a box that was made and then dropped would be noticed too.
    int made = 0;
    auto makeBox = [&made](const wxSize& size) -> std::unique_ptr<TextObject>
    {
        ++made;
        return std::make_unique<TallLinesBox>(size);
    };

    // The third line of each list runs past the bottom margin, and it is each list's last.
    ASSERT_TRUE(
        document->AddCrossword(Puzzle(), std::move(across), std::move(down), Clues(3, 3), makeBox));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(document->GetNumPages(), 1);
    EXPECT_EQ(document->GetNumCells(), 3);
}

TEST_F(CrosswordCluesTest, AFullDocumentTakesNothing)
{
    // Leaves room for two objects where a crossword needs three: the grid and two boxes. It has to
    // be refused as a whole, with no part of it added.
    for (int i = 0; i < DocumentBase::MaxObjects - 2; ++i)
        document->Add(std::make_unique<RecordingQuestion>());
    const int before = document->GetNumCells();
    EXPECT_FALSE(document->AddCrossword(Puzzle(), std::make_unique<TallLinesBox>(wxSize(10, 0)),
                                        std::make_unique<TallLinesBox>(wxSize(10, 0)), Clues(1, 1),
                                        nullptr));
    EXPECT_EQ(document->GetNumCells(), before);
}

// The clues a puzzle writes and the text a user types with the toolbar's default face come out
// in one face: the same text is as wide in both.
TEST_F(CrosswordCluesTest, CluesAndTypedTextShareOneFace)
{
    auto across = MakeTextBox(view, wxSize(200, 40));
    auto down = MakeTextBox(view, wxSize(200, 40));
    auto* acrossBox = static_cast<Label*>(across.get());
    ASSERT_TRUE(
        document->AddCrossword(Puzzle(), std::move(across), std::move(down), Clues(2, 1), nullptr));
    // Position 8 lies in the first clue, past the bold heading, whose width would not compare with
    // the plain typed font.
    const wxFont clueFont =
        RichTextFontCache::Get(StyleAt(*acrossBox->GetRichTextCtrl(), 8).GetFont());
    // The toolbar's face box offers "Times New Roman" first and builds its fonts so.
    const wxFont typedFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).FaceName("Times New Roman"));

    // Only text is measured, so the size of the bitmap does not matter, but a memory context needs
    // one selected to work with.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    const wxString sample = "Space Science Puzzles for the curious mind";
    dc.SetFont(clueFont);
    const int clueWidth = dc.GetTextExtent(sample).x;
    dc.SetFont(typedFont);
    // Equal widths over a long sample show that both fonts resolve to the same letters at the same
    // size, which equal face names alone would not prove.
    EXPECT_EQ(clueWidth, dc.GetTextExtent(sample).x);
    EXPECT_EQ(clueFont.GetFaceName(), typedFont.GetFaceName());
}
