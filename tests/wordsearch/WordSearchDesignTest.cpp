/*
 * Checks the wizard page on which the user draws the puzzle's shape in a grid of 30 by 30 boxes.
 * The first tests build the page in a wizard that is never run and send mouse events straight to
 * the boxes, with dialogs answered from a queue prepared beforehand. The last ones run the wizard
 * and move a real pointer, since GTK's own way of delivering drag events matters there. In both,
 * the result is read from the page as 900 flags, row by row.
 */
#include "wordsearch/WordSearchDesign.h"
#include "TempFile.h"
#include "support/HandDriver.h"
#include "support/ModalAnswerer.h"
#include "support/ModalRun.h"
#include "support/XScreen.h"
#include "wordsearch/WordSearchDesignFile.h"
#include "wordsearch/WordSearchDesignGridPanel.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

namespace vellomy
{
namespace
{

using test::ModalAnswerer;
using test::TempFile;

/// The name `path` chosen in the save dialog, whose question agreed to what stands there.
SaveChoice Chosen(const wxString& path)
{
    return SaveChoice::Asked(FilePath::FromText(path));
}

// Compared with the dialog's text letter by letter, so the spelling here has to match the page's.
const wxString Message =
    "Your word search design must have atleast 25 boxes filled in order to create a puzzle.";

// Gives each test a new page with its boxes laid out but not shown, so positions are known without
// a running event loop.
class WordSearchDesignTest : public testing::Test
{
protected:
    void SetUp() override
    {
        wizard = new wxWizard(nullptr, wxID_ANY, "Word Search Wizard");
        page = new WordSearchDesign(wizard);
        // Laid out as the wizard would show it: boxes of 25 x 25 pixels.
        page->SetSize(page->GetBestSize());
        page->Layout();
        // The boxes are children of this inner window and not of the page, so it is laid out as
        // well.
        grid = page->GetBox(0)->GetParent();
        grid->Layout();
    }
    // At once, not at the next idle time: the pointer test must not wait for 900 boxes a page.
    void TearDown() override { delete wizard; }

    // Boxes are numbered row by row: row 2, column 5 is 2 x 30 + 5 = 65.
    WordSearchDesignGridPanel* Box(int row, int column) const
    {
        return page->GetBox(row * 30 + column);
    }
    int Filled() const
    {
        const std::vector<bool> shape = page->GetGrid();
        return static_cast<int>(std::count(shape.begin(), shape.end(), true));
    }

    // The event is handled before this returns, so a test can look at the boxes right after it.
    static void Send(wxWindow* window, wxMouseEvent event)
    {
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // The event itself carries the button state, so no real button has to be held. `at` counts
    // from the corner of the box that gets the event and may lie outside it.
    static wxMouseEvent Mouse(wxEventType type, wxPoint at, bool left, bool right)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        return event;
    }

    /// The wizard's page-changing event as Next sends it; true when the page let it pass.
    bool PressNext()
    {
        // `true` means the wizard is going forward. The page stops the step by vetoing the event.
        wxWizardEvent event(wxEVT_WIZARD_PAGE_CHANGING, wizard->GetId(), true, page);
        event.SetEventObject(wizard);
        page->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    }

    wxWizard* wizard = nullptr;
    WordSearchDesign* page = nullptr;
    wxWindow* grid = nullptr;
};

TEST_F(WordSearchDesignTest, NineHundredEmptyBoxesRowByRow)
{
    EXPECT_EQ(page->GetGrid(), std::vector<bool>(900, false));
    EXPECT_EQ(grid->GetChildren().size(), 900u);
    // Covers both ends of the first row, the start of the second, one box further in and the last
    // one.
    for (int k : {0, 1, 29, 30, 65, 899})
    {
        const int row = k / 30;
        const int column = k % 30;
        EXPECT_EQ(page->GetBox(k)->GetRect(), wxRect(25 * column, 25 * row, 25, 25)) << k;
    }
    EXPECT_EQ(page->GetBox(0)->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(page->GetPrev(), nullptr); // the wizard's Back button is off on this page
}

// On a screen too small for 30 rows of 25 pixels the boxes shrink, never below 12 pixels.
TEST(WordSearchDesignBoxesTest, TheBoxSideFollowsTheGridsRoomWithinItsBounds)
{
    // The side is the room divided by 30, rounded down and kept from 12 to 25: 749 gives 24, 1000
    // would give 33 and is held at 25, and 300 would give 10 and is raised to 12.
    const std::pair<int, int> cases[] = {{1000, 25}, {750, 25}, {749, 24}, {480, 16},
                                         {360, 12},  {300, 12}, {0, 12}};
    for (const auto& [room, side] : cases)
        EXPECT_EQ(WordSearchDesign::BoxSideFor(room), side) << room;
}

TEST_F(WordSearchDesignTest, FittedToAHeightThePageKeepsSquareBoxesWithinIt)
{
    // The height the page needs besides its grid. It is taken before the loop, while the boxes are
    // still 25 pixels; after a fit the subtraction would be wrong.
    const int aroundGrid = page->GetSizer()->CalcMin().y - 30 * 25;
    // The heights give sides of 16 with 7 pixels left over, 25 exactly, and 12, where 100 pixels
    // are too few even for the smallest boxes.
    for (int height : {aroundGrid + 30 * 16 + 7, aroundGrid + 30 * 25, aroundGrid + 100})
    {
        page->FitToHeight(height);
        const int side = page->GetBoxSide();
        EXPECT_EQ(side, WordSearchDesign::BoxSideFor(height - aroundGrid)) << height;
        // The smallest grid is 30 x 12 = 360 pixels high, so with only 100 to spare the page may
        // be higher than asked.
        EXPECT_LE(page->GetSizer()->CalcMin().y, std::max(height, aroundGrid + 30 * 12));
        page->SetSize(page->GetSizer()->CalcMin());
        page->Layout();
        // The last box lies in its place only if all 30 rows and columns have the same side.
        EXPECT_EQ(Box(29, 29)->GetRect(), wxRect(29 * side, 29 * side, side, side)) << height;
    }
}

TEST_F(WordSearchDesignTest, NextNeedsTwentyFiveFilledBoxesWhereverTheyLie)
{
    struct Case
    {
        const char* what;
        std::vector<int> boxes;
        bool allowed;
    };
    std::vector<int> firstRow24(24);
    std::iota(firstRow24.begin(), firstRow24.end(), 0);
    std::vector<int> scattered25;
    for (int k = 0; k < 25; ++k)
        scattered25.push_back(k * 36);
    std::vector<int> lastBoxes25;
    // Boxes 875 to 899 are columns 5 to 29 of the bottom row.
    for (int k = 875; k < 900; ++k)
        lastBoxes25.push_back(k);
    const Case cases[] = {
        {"none", {}, false},
        {"24 in a row", firstRow24, false},
        {"25 scattered", scattered25, true},
        {"the last 25", lastBoxes25, true},
    };
    for (const Case& c : cases)
    {
        std::vector<bool> shape(900, false);
        for (int k : c.boxes)
            shape[k] = true;
        page->SetGrid(shape);
        ModalAnswerer answers;
        // An answer is queued only where the message is expected.
        if (!c.allowed)
            answers.ThenReturn(wxID_OK);
        EXPECT_EQ(PressNext(), c.allowed) << c.what;
        // Nothing left in the queue means that the message was really shown.
        EXPECT_EQ(answers.Pending(), 0u) << c.what;
        if (!c.allowed)
        {
            EXPECT_EQ(answers.Seen(), std::vector<wxString>{Message}) << c.what;
        }
        EXPECT_EQ(page->GetGrid(), shape) << c.what << ": every box keeps its state";
    }
}

TEST_F(WordSearchDesignTest, PressesFillAndEmptyABox)
{
    WordSearchDesignGridPanel* box = Box(2, 5);
    Send(box, Mouse(wxEVT_LEFT_DOWN, {3, 3}, true, false));
    EXPECT_TRUE(box->IsSelected());
    // The press at row 2, column 5 shows up as box 65 of the shape.
    EXPECT_TRUE(page->GetGrid()[65]);
    EXPECT_EQ(Filled(), 1);
    Send(box, Mouse(wxEVT_RIGHT_DOWN, {3, 3}, false, true));
    EXPECT_FALSE(box->IsSelected());
    EXPECT_EQ(Filled(), 0);
}

TEST_F(WordSearchDesignTest, EnteringABoxFollowsTheButtonsHeld)
{
    struct Case
    {
        bool before;
        bool left;
        bool right;
        bool after;
    };
    // The left button fills, the right one clears, and the left wins when both are held. With
    // neither, the box keeps its state.
    const Case cases[] = {
        {false, true, false, true},  {true, true, false, true},    {true, false, true, false},
        {false, false, true, false}, {false, false, false, false}, {true, false, false, true},
        {false, true, true, true},   {true, true, true, true},
    };
    for (const Case& c : cases)
    {
        WordSearchDesignGridPanel* box = Box(4, 4);
        box->SetIsSelected(c.before);
        Send(box, Mouse(wxEVT_ENTER_WINDOW, {0, 0}, c.left, c.right));
        EXPECT_EQ(box->IsSelected(), c.after) << c.before << c.left << c.right;
        // The rule is also asked directly, so the event handler and `StateOnEnter` are held to the
        // same table.
        EXPECT_EQ(WordSearchDesignGridPanel::StateOnEnter(c.before, c.left, c.right), c.after);
    }
}

// GTK sends every move of a drag to the box in which the button went down, and no enter event
// to the boxes the pointer crosses.
TEST_F(WordSearchDesignTest, DraggingAlongARowFillsAndClearsEachBoxEntered)
{
    WordSearchDesignGridPanel* start = Box(3, 2);
    Send(start, Mouse(wxEVT_LEFT_DOWN, {12, 12}, true, false));
    // The last x is 145, five boxes to the right of the one pressed, so the drag covers columns 2
    // to 7.
    for (int x = 12; x < 25 * 6; x += 7)
        Send(start, Mouse(wxEVT_MOTION, {x, 12}, true, false));
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(Box(3, c)->IsSelected(), c >= 2 && c <= 7) << c;
    EXPECT_EQ(Filled(), 6);

    // Back over the row with the right button, from the far end, and down into the next row.
    WordSearchDesignGridPanel* end = Box(3, 7);
    Send(end, Mouse(wxEVT_RIGHT_DOWN, {12, 12}, false, true));
    // The last x is -72, in the third box to the left, so columns 7 down to 4 are cleared and 2
    // and 3 stay.
    for (int x = 12; x > -25 * 3; x -= 7)
        Send(end, Mouse(wxEVT_MOTION, {x, 12}, false, true));
    // This point lies in row 4, column 4. Clearing there must leave row 3 alone.
    Send(end, Mouse(wxEVT_MOTION, {-25 * 3 + 12, 37}, false, true));
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(Box(3, c)->IsSelected(), c == 2 || c == 3) << c;

    // Moving with no button held changes nothing; with both held it fills.
    Send(end, Mouse(wxEVT_MOTION, {-25 * 4 + 12, 12}, false, false));
    // The pointer was over column 3, a filled box.
    EXPECT_TRUE(Box(3, 3)->IsSelected());
    Send(end, Mouse(wxEVT_MOTION, {-25 * 6 + 12, 12}, true, true));
    // -138 is six boxes left of column 7, which is column 1.
    EXPECT_TRUE(Box(3, 1)->IsSelected());
    // Outside the grid nothing happens.
    Send(end, Mouse(wxEVT_MOTION, {25 * 30, 12}, true, false));
    // Columns 1 to 3 remain. The last move pointed at column 37, past the edge, and must not fill
    // the boxes on the way there either.
    EXPECT_EQ(Filled(), 3);
}

// A quick drag reports the pointer only now and then: the boxes between two reports are filled
// too, and a right-button drag clears them the same way.
TEST_F(WordSearchDesignTest, AQuickDragFillsEveryBoxOnItsWay)
{
    WordSearchDesignGridPanel* start = Box(10, 2);
    Send(start, Mouse(wxEVT_LEFT_DOWN, {12, 12}, true, false));
    // One report takes the pointer from column 2 to column 10, skipping seven boxes.
    Send(start, Mouse(wxEVT_MOTION, {12 + 25 * 8, 12}, true, false));
    // The second goes from row 10, column 10 to row 13, column 13, so the way between is a
    // diagonal.
    Send(start, Mouse(wxEVT_MOTION, {12 + 25 * 11, 12 + 25 * 3}, true, false));
    // Collected as row and column, in the same order as the expected list.
    std::vector<std::pair<int, int>> filled;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            if (Box(r, c)->IsSelected())
                filled.emplace_back(r, c);
    const std::vector<std::pair<int, int>> expected = {{10, 2},  {10, 3},  {10, 4},  {10, 5},
                                                       {10, 6},  {10, 7},  {10, 8},  {10, 9},
                                                       {10, 10}, {11, 11}, {12, 12}, {13, 13}};
    EXPECT_EQ(filled, expected);

    WordSearchDesignGridPanel* end = Box(10, 10);
    Send(end, Mouse(wxEVT_RIGHT_DOWN, {12, 12}, false, true));
    // Goes back eight boxes to column 2, clearing nine of the twelve filled boxes.
    Send(end, Mouse(wxEVT_MOTION, {12 - 25 * 8, 12}, false, true));
    EXPECT_EQ(Filled(), 3) << "the row is cleared, the diagonal stays";
}

TEST(WordSearchDesignGridPanelTest, PointsAlongADragAreAtMostAStepApart)
{
    struct Case
    {
        wxPoint from, to;
        std::vector<wxPoint> points;
    };
    // The starting point is left out and the end is always the last point, even when the two are
    // the same. The longer direction sets the number of steps: 10 at most 4 apart needs three, at
    // 10/3, 20/3 and 10, cut to 3, 6 and 10. Negative values are cut towards zero too, so -5/3
    // gives -1.
    const Case cases[] = {
        {{0, 0}, {0, 0}, {{0, 0}}},
        {{0, 0}, {3, 0}, {{3, 0}}},
        {{0, 0}, {10, 0}, {{3, 0}, {6, 0}, {10, 0}}},
        {{10, 10}, {2, 18}, {{6, 14}, {2, 18}}},
        {{0, 0}, {-5, 12}, {{-1, 4}, {-3, 8}, {-5, 12}}},
    };
    for (const Case& c : cases)
    {
        const std::vector<wxPoint> points = WordSearchDesignGridPanel::PointsAlong(c.from, c.to, 4);
        EXPECT_EQ(points, c.points) << c.to.x << "," << c.to.y;
    }
}

TEST_F(WordSearchDesignTest, ClearAllEmptiesEveryBox)
{
    page->SetGrid(std::vector<bool>(900, true));
    // Goes through the button, so its connection to the page is tested as well.
    test::Click(page->FindWindow(WordSearchDesign::ClearAllId));
    EXPECT_EQ(page->GetGrid(), std::vector<bool>(900, false));
}

TEST_F(WordSearchDesignTest, BoxesArePaintedBlackOrWhiteInABlackFrame)
{
    for (bool filled : {false, true})
    {
        wxBitmap bitmap(25, 25);
        {
            // The inner block ends the device context before the bitmap is read; until then the
            // bitmap is still selected into it.
            wxMemoryDC dc(bitmap);
            // Red is neither of the two expected colours, so a pixel that `DrawBox` leaves
            // unpainted stands out.
            dc.SetBackground(*wxRED_BRUSH);
            dc.Clear();
            WordSearchDesignGridPanel::DrawBox(dc, wxSize(25, 25), filled);
        }
        const wxImage image = bitmap.ConvertToImage();
        const wxColour inside = filled ? *wxBLACK : *wxWHITE;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 25; ++x)
            {
                // The frame is one pixel wide, and 24 is the last pixel of 25.
                const bool edge = x == 0 || y == 0 || x == 24 || y == 24;
                const wxColour expected = edge ? *wxBLACK : inside;
                // Within a small margin: the cairo device context softens the frame's corners.
                const int difference = std::max({std::abs(image.GetRed(x, y) - expected.Red()),
                                                 std::abs(image.GetGreen(x, y) - expected.Green()),
                                                 std::abs(image.GetBlue(x, y) - expected.Blue())});
                // Stops at the first wrong pixel instead of reporting up to 625 of them.
                ASSERT_LE(difference, 32) << filled << " at " << x << "," << y;
            }
    }
}

TEST_F(WordSearchDesignTest, SavedDesignsHoldOneFlagPerBox)
{
    // With the extension already in the name, the page saves to this very path, and `TempFile`
    // removes what it wrote.
    TempFile file(std::string(), "wsdesign");
    ASSERT_TRUE(page->SaveDesign(Chosen(file.Path())));
    // Compared inside `EXPECT_TRUE`, so a failure does not print 3600 bytes.
    EXPECT_TRUE(file.Contents() == std::string(3600, '\0'));

    Box(0, 0)->SetIsSelected(true);
    ASSERT_TRUE(page->SaveDesign(Chosen(file.Path())));
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first.
    EXPECT_TRUE(file.Contents() == std::string("\x01\0\0\0", 4) + std::string(3596, '\0'));
}

TEST_F(WordSearchDesignTest, ASavedDesignOpensAgainAfterChanges)
{
    std::vector<bool> shape(900, false);
    for (int k = 0; k < 900; k += 11)
        shape[k] = true;
    page->SetGrid(shape);
    TempFile file(std::string(), "wsdesign");
    ASSERT_TRUE(page->SaveDesign(Chosen(file.Path())));

    test::Click(page->FindWindow(WordSearchDesign::ClearAllId));
    // Box 898 is not a multiple of 11 and so not part of the saved shape; opening has to clear it
    // as well as fill the others.
    Box(29, 28)->SetIsSelected(true);
    ASSERT_TRUE(page->OpenDesign(FilePath::FromText(file.Path())));
    EXPECT_EQ(page->GetGrid(), shape);
}

TEST_F(WordSearchDesignTest, AShortFileSetsOnlyTheBoxesItHolds)
{
    std::string bytes;
    for (int k = 0; k < 100; ++k)
        bytes += std::string("\x02\0\0\0", 4); // any nonzero value is filled
    // 100 values of four bytes cover boxes 0 to 99, a little over three rows.
    TempFile file(bytes, "wsdesign");
    // The last box is also beyond the file's reach and has to stay filled.
    Box(29, 29)->SetIsSelected(true);
    Box(3, 10)->SetIsSelected(true); // box 100, the first the file does not reach
    ASSERT_TRUE(page->OpenDesign(FilePath::FromText(file.Path())));
    const std::vector<bool> shape = page->GetGrid();
    for (int k = 0; k < 900; ++k)
        ASSERT_EQ(shape[k], k < 100 || k == 100 || k == 899) << k;
}

TEST_F(WordSearchDesignTest, NameTypedWithoutExtensionGetsOne)
{
    // The extension is added only to a name that has none. One with another extension is kept as
    // typed.
    EXPECT_EQ(WordSearchDesign::WithDesignExtension(FilePath::FromText("/d/mydesign")).InWords(),
              "/d/mydesign.wsdesign");
    EXPECT_EQ(
        WordSearchDesign::WithDesignExtension(FilePath::FromText("/d/heart.wsdesign")).InWords(),
        "/d/heart.wsdesign");
    EXPECT_EQ(WordSearchDesign::WithDesignExtension(FilePath::FromText("/d/heart.old")).InWords(),
              "/d/heart.old");

    TempFile folder; // a unique name; the design goes beside it
    const wxString typed = folder.Path() + "-shape";
    Box(1, 1)->SetIsSelected(true);
    ASSERT_TRUE(page->SaveDesign(Chosen(typed)));
    const wxString written = typed + ".wsdesign";
    ASSERT_TRUE(wxFileName::FileExists(written));
    // The design must stand under the longer name only, with nothing left at the name as typed.
    EXPECT_FALSE(wxFileName::FileExists(typed));

    // That name now exists: replacing it is asked about, and No keeps the old design.
    Box(1, 1)->SetIsSelected(false);
    ModalAnswerer answers;
    answers.ThenReturn(wxID_NO);
    // The save dialog's agreement was for the name as typed. The name with the extension is a
    // different file, so the page has to ask for itself.
    EXPECT_FALSE(page->SaveDesign(Chosen(typed)));
    EXPECT_EQ(answers.Pending(), 0u);
    std::vector<bool> stored(900, false);
    ASSERT_TRUE(WordSearchDesignFile::Load(FilePath::FromText(written), stored));
    // Box 31 is row 1, column 1. It is empty on the page by now, so finding it filled shows the
    // file was not written again.
    EXPECT_TRUE(stored[31]);
    // `TempFile` knows only its own path, so the design beside it is removed by hand.
    wxRemoveFile(written);
}

TEST_F(WordSearchDesignTest, NamesBeyondAsciiSaveAndOpen)
{
    // also run under the C locale, where the toolkit's idea of the encoding is ASCII
    TempFile folder; // a unique name; the design goes beside it
    // The u with its two dots still fits a one-byte Western encoding, the heart does not, so the
    // name needs full Unicode on its way to the disk.
    const wxString typed = folder.Path() + wxString(L"-Herz \u2665 f\u00fcr Mama");
    Box(2, 3)->SetIsSelected(true);
    ASSERT_TRUE(page->SaveDesign(Chosen(typed)));
    const wxString written = typed + ".wsdesign";
    ASSERT_TRUE(wxFileName::FileExists(written));
    // Emptied first, so that only the file can fill it again.
    Box(2, 3)->SetIsSelected(false);
    ASSERT_TRUE(page->OpenDesign(FilePath::FromText(written)));
    EXPECT_TRUE(Box(2, 3)->IsSelected());
    wxRemoveFile(written);
}

TEST_F(WordSearchDesignTest, FilesThatCannotBeUsedAreReportedAndChangeNothing)
{
    Box(5, 5)->SetIsSelected(true);
    const std::vector<bool> before = page->GetGrid();
    ModalAnswerer answers;
    // One answer for each of the two messages, in the order of the calls below.
    answers.ThenReturn(wxID_OK).ThenReturn(wxID_OK);
    EXPECT_FALSE(page->OpenDesign(FilePath::FromText("/nonexistent/folder/shape.wsdesign")));
    EXPECT_FALSE(page->SaveDesign(Chosen("/nonexistent/folder/shape.wsdesign")));
    // Ends the test unless both messages came, since the lines below read both entries.
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[0], "The file \"/nonexistent/folder/shape.wsdesign\" could not be "
                                 "opened: No such file or directory. Check that it was not "
                                 "moved, renamed or deleted, or choose another file.");
    // The reason in the middle is the one `WordSearchDesignFile::Save` gives in `why`.
    EXPECT_EQ(answers.Seen()[1],
              "The design could not be written to "
              "\"/nonexistent/folder/shape.wsdesign\": the folder no longer exists. Save it "
              "again in another folder.");
    EXPECT_EQ(page->GetGrid(), before);
}

TEST_F(WordSearchDesignTest, ButtonsAskForAFileInTheDesignsFolder)
{
    struct Seen
    {
        wxString title, folder, name, wildcard;
        long style = 0;
    };
    std::vector<Seen> seen;
    // Runs in place of the user while the dialog is open: it notes how the dialog was set up and
    // cancels it, so no file is touched. A dialog of another kind adds nothing, and the count
    // below then fails.
    auto look = [&seen](wxDialog* shown)
    {
        auto* dialog = dynamic_cast<wxFileDialog*>(shown);
        if (dialog)
            seen.push_back({dialog->GetMessage(), dialog->GetDirectory(), dialog->GetFilename(),
                            dialog->GetWildcard(), dialog->GetWindowStyle()});
        return static_cast<int>(wxID_CANCEL);
    };
    Box(7, 7)->SetIsSelected(true);
    ModalAnswerer answers;
    answers.Then(look).Then(look);
    test::Click(page->FindWindow(WordSearchDesign::SaveDesignId));
    test::Click(page->FindWindow(WordSearchDesign::OpenDesignId));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Save Word Search Design");
    EXPECT_EQ(seen[0].name, "mydesign");
    EXPECT_TRUE(seen[0].style & wxFD_SAVE);
    // This prompt is the question that `SaveChoice::Asked` relies on for the name as typed.
    EXPECT_TRUE(seen[0].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(seen[1].title, "Open Word Search Design");
    EXPECT_EQ(seen[1].name, "");
    EXPECT_TRUE(seen[1].style & wxFD_FILE_MUST_EXIST);
    for (const Seen& s : seen)
    {
        EXPECT_EQ(s.folder, WordSearchDesign::DefaultFolder());
        EXPECT_EQ(s.wildcard, "Word Search Design (*.wsdesign)|*.wsdesign");
    }
    // Only the end is compared, as the folder before it depends on the user's home.
    EXPECT_TRUE(WordSearchDesign::DefaultFolder().EndsWith(wxFILE_SEP_PATH + wxString("Vellomy")));
    // Cancelling Open Design leaves every box as it was.
    EXPECT_EQ(Filled(), 1);
    EXPECT_TRUE(Box(7, 7)->IsSelected());
}

} // namespace
} // namespace vellomy

namespace vellomy
{
namespace
{

// The shape drawn by hand on the design page of a running wizard: `draw` is given the page, once
// placed, and a hand on it; the wizard is then cancelled.
std::vector<bool>
ShapeDrawnByHand(const std::function<void(WordSearchDesign&, test::HandDriver&)>& draw)
{
    auto* wizard = new wxWizard(nullptr, wxID_ANY, "Word Search Wizard");
    auto* page = new WordSearchDesign(wizard);
    // Makes the wizard large enough for the page when it opens.
    wizard->GetPageAreaSizer()->Add(page);
    std::vector<bool> shape;
    test::ModalAnswerer answers;
    // `RunWizard` does not return until the wizard is closed, so the drawing has to be queued
    // beforehand and run from inside its event loop.
    answers.Then(test::ActInside(
        [&](wxDialog*)
        {
            // The pointer is moved to places on the screen, which are right only once the window
            // has its final position.
            test::WaitUntilPlaced(*wizard);
            test::HandDriver hand(*page);
            draw(*page, hand);
            // Read before the wizard is cancelled, while the page is still on show.
            shape = page->GetGrid();
            test::Click(wizard->FindWindow(wxID_CANCEL));
        }));
    // A cancelled wizard returns false, so this also confirms that the click on Cancel ended it.
    EXPECT_FALSE(wizard->RunWizard(page));
    delete wizard;
    return shape;
}

// The real pointer, through the X server: pressing on one box and dragging across a row fills
// the boxes passed over, although GTK gives them no enter event.
TEST(WordSearchDesignPointerTest, ARealDragFillsTheBoxesItCrosses)
{
    const std::vector<bool> shape = ShapeDrawnByHand(
        [](WordSearchDesign& page, test::HandDriver& hand)
        {
            // The middle of row 5, column 3, turned from screen coordinates into the page's own,
            // in which the hand is moved.
            const wxPoint start =
                page.ScreenToClient(page.GetBox(5 * 30 + 3)->GetScreenPosition() + wxPoint(12, 12));
            hand.Press(start);
            // Steps of 5 pixels up to 100 cross four more boxes of 25, from column 3 to column 7.
            for (int x = 5; x <= 25 * 4; x += 5)
                hand.MoveTo(start + wxPoint(x, 0));
            hand.Release();
        });
    ASSERT_EQ(shape.size(), 900u);
    for (int c = 0; c < 30; ++c)
        EXPECT_EQ(shape[5 * 30 + c], c >= 3 && c <= 7) << c;
    EXPECT_EQ(std::count(shape.begin(), shape.end(), true), 5);
}

// A drag that jumps exactly one box with each pointer move fills every box it lands in, the
// middle ones too, and the screen shows them filled.
TEST(WordSearchDesignPointerTest, ADragOfOneBoxPerMoveFillsEveryBoxPassed)
{
    for (int boxes = 2; boxes <= 6; ++boxes)
    {
        SCOPED_TRACE(boxes);
        const std::vector<bool> shape = ShapeDrawnByHand(
            [boxes](WordSearchDesign& page, test::HandDriver& hand)
            {
                // Uses the side the page really has, since the boxes may have shrunk to fit the
                // screen.
                const int side = page.GetBoxSide();
                const wxPoint start = page.ScreenToClient(
                    page.GetBox(5 * 30 + 3)->GetScreenPosition() + wxPoint(side / 2, side / 2));
                hand.Press(start);
                // The box pressed counts as the first, so three boxes take two moves, each from
                // one middle to the next.
                for (int box = 1; box < boxes; ++box)
                    hand.MoveTo(start + wxPoint(box * side, 0));
                hand.Release();
                // What the screen shows: the middle of each box of the row, black when filled.
                const wxRect row(page.GetBox(5 * 30)->GetScreenPosition(), wxSize(30 * side, side));
                test::XScreen screen;
                const auto shows = [&]
                {
                    const wxImage picture = screen.Picture(row);
                    // An empty list never equals the 30 expected values, so a failed picture
                    // counts as not yet painted.
                    if (!picture.IsOk())
                        return std::vector<bool>();
                    std::vector<bool> black;
                    // Looks at the middle of each box, clear of its black frame: with a side of
                    // 25, column 3 is read at 3 x 25 + 12 = 87.
                    for (int c = 0; c < 30; ++c)
                        black.push_back(picture.GetRed(c * side + side / 2, side / 2) < 128);
                    return black;
                };
                std::vector<bool> expected(30, false);
                for (int c = 3; c < 3 + boxes; ++c)
                    expected[c] = true;
                // The boxes are painted some time after the events, so the screen is polled until
                // it matches or time runs out. The check that follows looks once more and reports
                // what differs.
                test::WaitFor([&] { return shows() == expected; }, 2000);
                EXPECT_EQ(shows(), expected) << "as the screen shows the row";
            });
        ASSERT_EQ(shape.size(), 900u);
        for (int c = 0; c < 30; ++c)
            EXPECT_EQ(shape[5 * 30 + c], c >= 3 && c < 3 + boxes) << c;
        // Counts over the whole grid, so a box filled in another row is noticed as well.
        EXPECT_EQ(std::count(shape.begin(), shape.end(), true), boxes);
    }
}

} // namespace
} // namespace vellomy
