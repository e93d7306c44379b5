// Context menus (captions, ids, checks, enables, one " Order" submenu each) and the property
// commands behind them.
#include "SharedDialogFixture.h"
#include "ViewerFixture.h"
#include "document/Line.h"
#include "support/Desktop.h"
#include "support/ModalRun.h"
#include "view/ViewCommandIds.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/slider.h>

#include <memory>
#include <set>
#include <string>

namespace vellomy::test
{
namespace
{

// One entry of a menu as the user sees it: caption and id (0 for a separator, -1 for a submenu).
struct Entry
{
    std::string caption;
    int id;
    // Comparing two vectors of entries needs this operator; caption and id must both match.
    bool operator==(const Entry& other) const { return caption == other.caption && id == other.id; }
};

// Lets a failed comparison print readable entries. The quotes make the leading space of a caption
// visible, as in " Rotate" 6765.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << '"' << e.caption << "\" " << e.id;
}

// Lists one level of a menu in display order. A submenu becomes a single entry with -1 and is not
// descended into, so the caller reads its items with a second call, as is done for " Order" and
// the line thicknesses.
std::vector<Entry> Entries(const wxMenu& menu)
{
    std::vector<Entry> entries;
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        // The kind is tested before the id is read, because separators and submenus are compared
        // by the fixed marks 0 and -1, not by whatever id the toolkit gave them. The label is
        // taken whole, including an accelerator after a tab, which is why the picture menu's last
        // caption ends in "\tdelete".
        if (item->IsSeparator())
            entries.push_back({"", 0});
        else if (item->IsSubMenu())
            entries.push_back({item->GetItemLabel().ToStdString(), -1});
        else
            entries.push_back({item->GetItemLabel().ToStdString(), item->GetId()});
    }
    return entries;
}

const std::vector<Entry> kOrder = {{" Send to Back", IdSendToBack},
                                   {" Bring to Front", IdBringToFront}};

TEST(ContextMenusTest, CaptionsAndIdsOfEveryMenu)
{
    ContextMenus menus;
    struct Case
    {
        const char* name;
        wxMenu* menu;
        std::vector<Entry> entries;
    };
    // Most ids here are literal numbers, so a menu built with a renumbered command no longer
    // matches. The remove entry comes last with 15438 in each menu, whatever its caption, so one
    // command serves these kinds of object.
    const Case cases[] = {
        {"picture",
         menus.ImageMenu(),
         {{" Order", -1}, {" Rotate...", IdRotate}, {"", 0}, {" Remove Image\tdelete", 15438}}},
        {"text box",
         menus.LabelMenu(),
         {{" Order", -1}, {" Rotate", 6765}, {"", 0}, {" Remove Text Box", 15438}}},
        {"clue box", menus.ClueMenu(), {{" Order", -1}, {"", 0}, {" Remove Text Box", 15438}}},
        {"line",
         menus.LineMenu(),
         {{" Order", -1},
          {" Line Thickness", -1},
          {" Line Color", 15452},
          {"", 0},
          {" Remove Line", 15438}}},
        {"shape",
         menus.ShapeMenu(),
         {{" Order", -1},
          {" Format", 15457},
          {" Rotate", 6765},
          {"", 0},
          {" Remove Shape", 15438}}},
        {"crossword",
         menus.CrosswordMenu(),
         {{" Order", -1},
          {"", 0},
          {" Shadow", 15451},
          {" Solve", 15447},
          {" Format", 15455},
          {"", 0},
          {" Save as Picture", 15448},
          {"", 0},
          {" Remove Puzzle", 15438}}},
        {"word search",
         menus.WordSearchMenu(),
         {{" Order", -1},
          {"", 0},
          {" Solve", 15447},
          {" Format", 15456},
          {"", 0},
          {" Save as Picture", 15448},
          {"", 0},
          {" Remove Puzzle", 15438}}},
    };
    // Holds the submenu pointers; the set reaches 7 only if no two menus return the same one. A
    // wxMenu can hang under one parent only and is deleted by it, so sharing a submenu between
    // menus would break.
    std::set<const wxMenu*> orderMenus;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Entries(*c.menu), c.entries);
        // " Order" has to stay the first item, since it is fetched by position. The null check is
        // fatal because the next line dereferences the pointer.
        wxMenu* order = c.menu->FindItemByPosition(0)->GetSubMenu();
        ASSERT_NE(order, nullptr);
        EXPECT_EQ(Entries(*order), kOrder);
        orderMenus.insert(order);
    }
    EXPECT_EQ(orderMenus.size(), 7u); // each menu has its own " Order" submenu

    // The ids run on from the thickness: 1 gives 2666 and 10 gives 2675. The caption says "pts"
    // even for 1.
    std::vector<Entry> thickness;
    for (int n = 1; n <= 10; ++n)
        thickness.push_back({std::to_string(n) + " pts", 2665 + n});
    EXPECT_EQ(Entries(*menus.LineThicknessMenu()), thickness);
    // These are the checks before any object was prepared: Shadow on, Solve off. Tests that look
    // for a prepared menu use the opposite values.
    EXPECT_TRUE(menus.CrosswordMenu()->IsChecked(IdShadow));
    EXPECT_FALSE(menus.CrosswordMenu()->IsChecked(IdSolve));
    EXPECT_TRUE(menus.CrosswordMenu()->FindItem(IdShadow)->IsCheckable());
}

// Prepare picks the menu for an object's kind and sets its items from that object. The menus are
// reused between objects, so it must overwrite what the previous object left behind.
TEST(ContextMenusTest, PreparationSetsChecksAndEnablesFromTheObject)
{
    ContextMenus menus;
    struct Case
    {
        QuestionType kind;
        bool answers;
        bool shadow;
        wxMenu* menu;
        // Read only for the word search menu; the crossword rows carry a value that is not
        // checked.
        bool formatEnabled;
    };
    // The order of the rows matters. The first crossword reverses both initial checks and the
    // second reverses them again, so a check that is set but not cleared fails. Likewise the
    // crostic must disable Format after the word search had it enabled.
    const Case cases[] = {
        {QuestionType::CrosswordPuzzle, true, false, menus.CrosswordMenu(), true},
        {QuestionType::CrosswordPuzzle, false, true, menus.CrosswordMenu(), true},
        {QuestionType::WordSearch, true, false, menus.WordSearchMenu(), true},
        {QuestionType::CrosticPuzzle, false, false, menus.WordSearchMenu(), false},
        {QuestionType::MagicSquare, true, false, menus.WordSearchMenu(), false},
    };
    for (const Case& c : cases)
    {
        ViewPuzzle puzzle(c.kind, 100, 100);
        puzzle.SetShowAnswer(c.answers);
        puzzle.shadow = c.shadow;
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_EQ(menus.Prepare(puzzle), c.menu);
        EXPECT_EQ(c.menu->IsChecked(IdSolve), c.answers);
        // The Shadow item exists only in the crossword menu, and the word search Format item only
        // in the other one, so each is queried just where it is present.
        if (c.kind == QuestionType::CrosswordPuzzle)
            EXPECT_EQ(c.menu->IsChecked(IdShadow), c.shadow);
        else
            EXPECT_EQ(c.menu->IsEnabled(IdWordSearchOptions), c.formatEnabled);
    }
    // The temporary objects live to the end of each statement, which is enough: only the returned
    // menu is compared, and that belongs to `menus`.
    EXPECT_EQ(menus.Prepare(PlainObject(QuestionType::Image)), menus.ImageMenu());
    EXPECT_EQ(menus.Prepare(PlainObject(QuestionType::Shape)), menus.ShapeMenu());
    EXPECT_EQ(menus.Prepare(ViewTextBox()), menus.LabelMenu());
    EXPECT_EQ(menus.Prepare(ViewTextBox(QuestionType::CrosticClue)), menus.ClueMenu());
    // A kind without a context menu gives null, so a caller has to test the result before opening
    // it.
    EXPECT_EQ(menus.Prepare(PlainObject(QuestionType::Question)), nullptr);
}

class ViewerMenusTest : public ViewerFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the dialog is registered with its frame.
        ViewerFixture::SetUp();
        colourDialog = RegisterSharedColourDialog(frame);
    }
    void TearDown() override
    {
        // The shared pointer is cleared before the dialog is destroyed, so nothing can reach a
        // dead dialog, and the base fixture closes its window last.
        SharedColourDialog::Set(nullptr);
        colourDialog->Destroy();
        ViewerFixture::TearDown();
    }
    /// A saved document, Save disabled.
    void Saved()
    {
        host.MarkSaved();
        // A fatal assertion in a helper leaves only the helper; the calling test still runs on
        // after a failure here.
        ASSERT_TRUE(document->IsSaved());
    }
    wxColourDialog* colourDialog = nullptr;
};

TEST_F(ViewerMenusTest, RightPressSelectsAndOpensTheKindsMenu)
{
    auto* puzzle = Add(std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 200, 200), 100,
                       100, 200, 200);
    // Both values are the opposite of the menu's initial checks, so the expectations below hold
    // only if the press prepared the menu from this puzzle.
    puzzle->shadow = false;
    puzzle->SetShowAnswer(true);
    wxMenu* menu = RightPress(CentreOf(*puzzle));
    EXPECT_EQ(menu, view->GetContextMenus().CrosswordMenu());
    EXPECT_EQ(view->GetSelectedObject(), puzzle);
    EXPECT_FALSE(menu->IsChecked(IdShadow));
    EXPECT_TRUE(menu->IsChecked(IdSolve));
}

TEST_F(ViewerMenusTest, RightPressOnEmptyCanvasOpensNothingAndLeavesNoRubberBand)
{
    AddShape(100, 100, 100, 100);
    EXPECT_EQ(RightPress(At(600, 600)), nullptr);
    EXPECT_FALSE(view->GetDragFlags().rubberBand);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
}

TEST_F(ViewerMenusTest, RightPressOnEmptyCanvasLeavesNoRubberBandOnTheScreen)
{
    // The press paints at once; what the screen keeps is what the last paint drew. The record
    // is shared with the handler, which may still run while the fixture closes the window.
    auto bandPainted = std::make_shared<std::vector<bool>>();
    Viewer* painted = view;
    // A handler bound at run time is called before the view's own paint handling, so it records
    // the flag that the coming paint will see. Skip() then passes the event on; without it the
    // view would not draw.
    view->Bind(wxEVT_PAINT,
               [bandPainted, painted](wxPaintEvent& event)
               {
                   bandPainted->push_back(painted->GetDragFlags().rubberBand);
                   event.Skip();
               });
    AddShape(100, 100, 100, 100);
    // The condition has a side effect on purpose: each failed round asks for another repaint, so
    // the wait does not hang on a single paint request that got lost before the window was shown.
    test::WaitFor(
        [&]
        {
            if (!bandPainted->empty())
                return true;
            view->CompleteRefresh();
            return false;
        });
    ASSERT_FALSE(bandPainted->empty()) << "the view never painted";
    // Drops the paints from before the press, so the records below belong to the press alone. Only
    // the last one counts: an earlier paint may still have seen the band.
    bandPainted->clear();
    ASSERT_EQ(RightPress(At(600, 600)), nullptr);
    ASSERT_FALSE(bandPainted->empty());
    EXPECT_FALSE(bandPainted->back());
}

TEST_F(ViewerMenusTest, RightPressOnAHandleOpensNothing)
{
    PlainObject* shape = AddShape(100, 100, 200, 100);
    Click(CentreOf(*shape));
    // Point 4 is the bottom-right corner. The click has to come first, since the test is about a
    // handle of the selected shape, and the hover puts the mouse on it before the press.
    const wxPoint corner = CellOf(*shape)->GetResizePoints()[4];
    Hover(corner);
    EXPECT_EQ(RightPress(corner), nullptr);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
}

TEST_F(ViewerMenusTest, RightPressTurnsTheToolsOff)
{
    PlainObject* shape = AddShape(100, 100, 200, 100);
    // The line tool is switched on before the press, which must still reach the shape and open its
    // menu instead of starting a line.
    view->EnableLineDraw(true);
    EXPECT_EQ(RightPress(CentreOf(*shape)), view->GetContextMenus().ShapeMenu());
    EXPECT_FALSE(view->IsLineToolOn());
    EXPECT_FALSE(view->GetDragFlags().newLine);
}

TEST_F(ViewerMenusTest, ShadowTogglesAndMarksTheDocumentChanged)
{
    auto* puzzle = Add(std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 200, 200), 100,
                       100, 200, 200);
    Saved();
    RightPress(CentreOf(*puzzle));
    // A new puzzle has its shadow on, so one toggle turns it off. The change enables Save but
    // takes no checkpoint, so it adds no undo step, and the menu's check follows at once without
    // another right press.
    Command(IdShadow);
    EXPECT_FALSE(puzzle->shadow);
    EXPECT_FALSE(view->GetContextMenus().CrosswordMenu()->IsChecked(IdShadow));
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);
    EXPECT_EQ(host.checkpoints, 0);
    EXPECT_FALSE(RightPress(CentreOf(*puzzle))->IsChecked(IdShadow));
}

TEST_F(ViewerMenusTest, SolveTogglesTheAnswersAndLeavesTheDocumentSaved)
{
    auto* puzzle =
        Add(std::make_unique<ViewPuzzle>(QuestionType::WordSearch, 200, 200), 100, 100, 200, 200);
    Saved();
    RightPress(CentreOf(*puzzle));
    // Showing the answers does not count as an edit, unlike the shadow: the document stays saved
    // through both toggles. The second command needs no new right press because the puzzle is
    // still selected.
    Command(IdSolve);
    EXPECT_TRUE(puzzle->GetShowAnswer());
    Command(IdSolve);
    EXPECT_FALSE(puzzle->GetShowAnswer());
    EXPECT_TRUE(document->IsSaved());
    EXPECT_FALSE(host.saveEnabled);
}

TEST_F(ViewerMenusTest, OptionsDialogsRunOnlyForTheirKindAndMarkOnlyOnOk)
{
    std::vector<std::pair<QuestionType, bool>> runs;
    bool answer = false;
    ViewerHooks hooks;
    // Stands in for the options dialogs: `answer` plays OK or Cancel, and `runs` records which
    // kind was edited. Both are captured by reference, so the hook may run only while this test
    // body does.
    hooks.editPuzzleOptions = [&](wxWindow* parent, Puzzle& puzzle)
    {
        EXPECT_EQ(parent, view);
        runs.emplace_back(puzzle.GetQuestionType(), answer);
        return answer;
    };
    view->SetHooks(hooks);
    auto* crossword = Add(std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 200, 200),
                          100, 100, 200, 200);
    auto* search =
        Add(std::make_unique<ViewPuzzle>(QuestionType::WordSearch, 200, 200), 400, 100, 200, 200);
    Saved();

    RightPress(CentreOf(*crossword));
    Command(IdWordSearchOptions); // another kind's command: nothing
    EXPECT_TRUE(runs.empty());
    Command(IdCrosswordOptions); // cancelled
    EXPECT_TRUE(document->IsSaved());
    answer = true;
    Command(IdCrosswordOptions);
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);

    // Resets the changed state left by the crossword, otherwise the check after the word search's
    // command would pass without it.
    Saved();
    RightPress(CentreOf(*search));
    Command(IdCrosswordOptions);
    Command(IdWordSearchOptions);
    EXPECT_FALSE(document->IsSaved());
    // One cancelled and one confirmed run for the crossword, then one for the word search. The two
    // commands sent to the wrong kind added nothing.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].first, QuestionType::WordSearch);
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerMenusTest, LineColourComesFromTheSharedDialogUnpreset)
{
    // The middle of the box, (100, 50) from its corner, lies on the stroke itself, so a press on
    // the centre meets the line.
    auto made = std::make_unique<Line>(wxPoint(0, 0), wxPoint(200, 100));
    made->SetPosition(100, 100);
    // Taken before the move below hands ownership to the document; `made` is empty afterwards.
    Line* line = made.get();
    document->Add(std::move(made));
    document->SetLayout();
    Saved();
    RightPress(CentreOf(*line));
    colourDialog->GetColourData().SetColour(wxColour(1, 2, 3)); // the colour chosen last time
    ModalAnswerer answers;
    wxColour shown;
    // The answers are used in order, one per dialog. The first notes the colour on show and
    // cancels; the second picks a red and confirms.
    answers
        .Then(
            [&shown](wxDialog* d)
            {
                shown = static_cast<wxColourDialog*>(d)->GetColourData().GetColour();
                return static_cast<int>(wxID_CANCEL);
            })
        .Then(
            [](wxDialog* shown)
            {
                static_cast<wxColourDialog*>(shown)->GetColourData().SetColour(wxColour(200, 0, 0));
                return static_cast<int>(wxID_OK);
            });
    Command(IdLineColour);
    // The dialog still shows the last choice, not the line's black, and cancelling leaves both
    // line and document untouched.
    EXPECT_EQ(shown, wxColour(1, 2, 3));
    EXPECT_EQ(line->GetColour(), *wxBLACK);
    EXPECT_TRUE(document->IsSaved());
    Command(IdLineColour);
    EXPECT_EQ(line->GetColour(), wxColour(200, 0, 0));
    EXPECT_FALSE(document->IsSaved());
    EXPECT_TRUE(host.saveEnabled);
}

TEST_F(ViewerMenusTest, RotationPreviewsAndAppliesOnOkWithOneCheckpoint)
{
    // The centre is (300, 250). Position and size describe the unturned frame, so turning about
    // the centre leaves X and Y at 200, give or take rounding.
    PlainObject* shape = AddShape(200, 200, 200, 100);
    RightPress(CentreOf(*shape));
    std::vector<double> previewed;
    ModalAnswerer answers;
    answers.Then(ActInside(
        [this, shape, &previewed](wxDialog* dialog)
        {
            previewed.push_back(view->GetPreviewAngle());
            EXPECT_TRUE(view->IsRotationPreviewOn());
            auto* slider = dynamic_cast<wxSlider*>(dialog->FindWindow(556));
            // Setting a slider's value from code sends no event, so the scroll event that a drag
            // would cause is built and sent by hand.
            slider->SetValue(45);
            wxScrollEvent moved(wxEVT_SCROLL_THUMBTRACK, 556, 45);
            moved.SetEventObject(slider);
            slider->GetEventHandler()->ProcessEvent(moved);
            previewed.push_back(view->GetPreviewAngle());
            EXPECT_EQ(shape->GetRotationAngle(), 0); // only previewed
            vellomy::test::ClickButton(dialog, 555);
        }));
    Command(IdRotate);
    // The preview opened at the shape's own angle, 0, and followed the slider to 45 while the
    // shape itself stayed unturned until OK.
    EXPECT_EQ(previewed, (std::vector<double>{0, 45}));
    EXPECT_EQ(shape->GetRotationAngle(), 45);
    EXPECT_FALSE(view->IsRotationPreviewOn());
    EXPECT_EQ(view->GetPreviewAngle(), 0);
    EXPECT_EQ(host.checkpoints, 1);
    // Turned about its centre: the centre stays where it was.
    EXPECT_NEAR(shape->GetX(), 200, 1);
    EXPECT_NEAR(shape->GetY(), 200, 1);
}

TEST_F(ViewerMenusTest, RotationAtTheSameAngleOrClosedWithoutOkChangesNothing)
{
    PlainObject* shape = AddShape(200, 200, 200, 100);
    shape->SetRotationAngle(90);
    document->SetLayout();
    RightPress(CentreOf(*shape));
    ModalAnswerer answers;
    // The first dialog is confirmed without touching the slider, so 90 must survive and no
    // checkpoint is taken. The second moves the slider to 10 and is then closed without OK, which
    // must discard the preview as well.
    answers.Then(ActInside([](wxDialog* dialog) { vellomy::test::ClickButton(dialog, 555); }))
        .Then(ActInside(
            [](wxDialog* dialog)
            {
                auto* slider = dynamic_cast<wxSlider*>(dialog->FindWindow(556));
                slider->SetValue(10);
                wxScrollEvent moved(wxEVT_SCROLL_THUMBTRACK, 556, 10);
                moved.SetEventObject(slider);
                slider->GetEventHandler()->ProcessEvent(moved);
                dialog->EndModal(wxID_CANCEL); // the window system closed it
            }));
    Command(IdRotate);
    EXPECT_EQ(shape->GetRotationAngle(), 90);
    EXPECT_EQ(host.checkpoints, 0);
    EXPECT_FALSE(view->IsRotationPreviewOn());
    RightPress(CentreOf(*shape));
    Command(IdRotate);
    EXPECT_EQ(shape->GetRotationAngle(), 90);
    EXPECT_EQ(host.checkpoints, 0);
    EXPECT_FALSE(view->IsRotationPreviewOn());
    EXPECT_EQ(view->GetPreviewAngle(), 0);
}

TEST_F(ViewerMenusTest, RotateEndsTextEditingFirst)
{
    auto* box = Add(std::make_unique<ViewTextBox>(), 100, 100, 200, 100);
    box->SetCanRotate(true);
    Click(CentreOf(*box));
    ASSERT_TRUE(box->GetEditState());
    // Starts as true so that the test also fails if the dialog never opens and the callback never
    // runs.
    bool editingWhileOpen = true;
    ModalAnswerer answers;
    answers.Then(
        [&](wxDialog*)
        {
            editingWhileOpen = box->GetEditState();
            return static_cast<int>(wxID_CANCEL);
        });
    Command(IdRotate);
    EXPECT_FALSE(editingWhileOpen);
}

TEST_F(ViewerMenusTest, SaveAsPictureAsksForAFile)
{
    auto* puzzle = Add(std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 200, 200), 100,
                       100, 200, 200);
    RightPress(CentreOf(*puzzle));
    // The answerer is in place before the command, because a modal dialog would otherwise wait for
    // a user.
    ModalAnswerer answers;
    bool fileDialog = false;
    answers.Then(
        [&fileDialog](wxDialog* shown)
        {
            fileDialog = dynamic_cast<wxFileDialog*>(shown) != nullptr;
            return static_cast<int>(wxID_CANCEL);
        });
    Command(IdSaveAsPicture);
    // No answer left over proves that a dialog did appear; the cast result then tells that it was
    // a file dialog. It is cancelled, so no file is chosen.
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_TRUE(fileDialog);
}

TEST_F(ViewerMenusTest, SpellCheckOfATextBoxReportsCompletion)
{
    auto* box = Add(std::make_unique<ViewTextBox>(), 100, 100, 200, 100);
    ViewerHooks hooks;
    int checked = 0;
    hooks.checkSpelling = [&checked](TextObject&)
    {
        ++checked;
        // Reports a finished check, which is what leads to the completion message below.
        return true;
    };
    view->SetHooks(hooks);
    Click(CentreOf(*box));
    ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    Command(IdCheckSpelling);
    EXPECT_EQ(checked, 1);
    // Fatal, since the next line reads the first element. Exactly one message is expected for the
    // one check.
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0], "Spell check complete.");
}

} // namespace
} // namespace vellomy::test
