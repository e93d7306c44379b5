// Mouse editing on a real document: press and hit test, hover, move thresholds, moves, resizes,
// rubber bands, group moves and new text boxes, each finished edit with one checkpoint.
#include "ViewerFixture.h"

namespace vellomy::test
{
namespace
{

class ViewerMouseTest : public ViewerFixture
{
protected:
    /// Selects the object with a click on its centre, then rests the mouse on its handle `i`.
    void GrabHandle(const Question& q, int i)
    {
        Click(CentreOf(q));
        ASSERT_EQ(view->GetSelectedObject(), &q);
        QuestionCell* cell = CellOf(q);
        ASSERT_NE(cell, nullptr);
        handle = cell->GetResizePoints()[i];
        Hover(handle);
    }
    /// Press on the grabbed handle, drag it by `by` and release.
    void DragHandle(const wxPoint& by)
    {
        Press(handle);
        Drag(handle);          // starts the resize
        Drag(handle + by / 2); // the outline follows
        Drag(handle + by);
        Release(handle + by);
    }
    /// Three motions away from every object: the outline of the next drag follows the mouse
    /// only once three motions passed since the last release.
    void RestMouse()
    {
        for (int i = 0; i < 3; ++i)
            Hover(At(10, 10));
    }
    /// A rubber band from page point (90, 90) to `to`.
    void RubberBand(const wxPoint& to)
    {
        RestMouse();
        DragFromTo(At(90, 90), to);
    }
    wxPoint handle;
};

TEST_F(ViewerMouseTest, PressSelectsTheTopmostObject)
{
    PlainObject* lower = AddShape(100, 100, 200, 100);
    PlainObject* upper = AddShape(150, 120, 200, 100);
    Click(At(200, 150)); // inside both
    EXPECT_EQ(view->GetSelectedObject(), upper);
    EXPECT_TRUE(upper->GetIsSelected());
    EXPECT_FALSE(lower->GetIsSelected());
    ASSERT_FALSE(host.infos.empty());
    EXPECT_EQ(host.infos.back().second, wxSize(200, 100));
    EXPECT_EQ(host.infos.back().first, wxPoint(150, 120));
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerMouseTest, CellsAreHitBeforeTheyWereEverDrawn)
{
    // Laid out by a checkpoint, never painted: the press must still find it.
    PlainObject* shape = AddShape(300, 300, 80, 60);
    host.UpdateViewAndCreateBackup();
    Click(CentreOf(*shape));
    EXPECT_EQ(view->GetSelectedObject(), shape);
}

TEST_F(ViewerMouseTest, PressOnEmptyCanvasStartsARubberBandAndDeselects)
{
    PlainObject* shape = AddShape(100, 100, 100, 100);
    Click(CentreOf(*shape));
    Press(At(600, 600));
    EXPECT_TRUE(view->GetDragFlags().rubberBand);
    EXPECT_FALSE(shape->GetIsSelected());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    for (const wxPoint& p : view->GetOutline())
        EXPECT_EQ(p, At(600, 600));
    Release(At(600, 600));
    EXPECT_FALSE(view->GetDragFlags().rubberBand);
}

TEST_F(ViewerMouseTest, TextBoxEntersEditingOnlyUprightAtFullZoom)
{
    struct Case
    {
        double zoom;
        double angle;
        bool edits;
    };
    const Case cases[] = {{1.0, 0, true},  {1.0, 360, true}, {0.75, 0, false},
                          {0.5, 0, false}, {1.0, 90, false}, {1.0, 180, false}};
    for (const Case& c : cases)
    {
        auto made = std::make_unique<ViewTextBox>();
        ViewTextBox* box = Add(std::move(made), 100, 100 + 10 * host.checkpoints, 300, 200);
        box->SetRotationAngle(c.angle);
        document->SetLayout();
        view->SetZoom(c.zoom);
        Click(CentreOf(*box));
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " angle " << c.angle);
        EXPECT_EQ(view->GetSelectedObject(), box);
        EXPECT_EQ(box->GetEditState(), c.edits);
        if (c.edits)
        {
            EXPECT_EQ(box->background, wxPoint(Origin().x, Origin().y));
        }
        document->RemoveQuestion(box);
        document->SetLayout();
    }
}

TEST_F(ViewerMouseTest, MoveThresholdsByKind)
{
    struct Case
    {
        const char* name;
        std::function<Question*()> make;
        int flagAt; // the motion (counted from the press) that sets the moving flag
    };
    const Case cases[] = {
        {"shape", [this] { return AddShape(100, 100, 100, 80); }, 3},
        {"picture",
         [this]
         { return Add(std::make_unique<PlainObject>(QuestionType::Image), 100, 100, 100, 80); },
         3},
        {"puzzle",
         [this]
         {
             return Add(std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 100, 80), 100,
                        100, 100, 80);
         },
         4},
        {"text box", [this] { return Add(std::make_unique<ViewTextBox>(), 100, 100, 100, 80); }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Question* q = c.make();
        const wxPoint centre = CentreOf(*q);
        Click(centre);
        Hover(centre); // the body of the selected object
        Press(centre);
        int movedAt = 0;
        for (int i = 1; i <= 5 && movedAt == 0; ++i)
        {
            Drag(centre);
            const auto& d = view->GetDragFlags();
            if (d.movingObject || d.movingPicture || d.movingPuzzle)
                movedAt = i;
        }
        EXPECT_EQ(movedAt, c.flagAt);
        Release(centre);
        document->RemoveQuestion(q);
        document->SetLayout();
    }
}

TEST_F(ViewerMouseTest, MovingAShapeTakesOneCheckpointAndPutsItOnThePage)
{
    PlainObject* shape = AddShape(100, 100, 120, 60);
    const wxPoint centre = CentreOf(*shape);
    Click(centre);
    Hover(centre);
    Press(centre);
    for (int i = 1; i <= 8; ++i)
        Drag(centre + wxPoint(5 * i, 3 * i));
    Release(centre + wxPoint(40, 24));
    // The flag is set at the third motion; the shape keeps its place under the pointer as it
    // was pressed, so it moves as far as the pointer did.
    EXPECT_EQ(shape->GetX(), 140);
    EXPECT_EQ(shape->GetY(), 124);
    EXPECT_EQ(shape->GetPageOn(), 1);
    EXPECT_TRUE(shape->CustomPlacement());
    EXPECT_EQ(host.checkpoints, 1);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_FALSE(shape->GetIsSelected());
}

// The toolkit may fold the last motion reports into the release: the drag still ends where the
// button came up, while a click whose release moved a little stays a click.
TEST_F(ViewerMouseTest, TheReleaseEndsTheDragWhereTheButtonCameUp)
{
    PlainObject* shape = AddShape(100, 100, 120, 60);
    const wxPoint centre = CentreOf(*shape);
    Click(centre);
    Press(centre);
    for (int i = 1; i <= 3; ++i)
        Drag(centre + wxPoint(10 * i, 5 * i));
    Release(centre + wxPoint(60, 40)); // the reports from (30, 15) on never came
    EXPECT_EQ(shape->GetX(), 160);
    EXPECT_EQ(shape->GetY(), 140);

    const int checkpoints = host.checkpoints;
    Click(CentreOf(*shape));
    Press(CentreOf(*shape));
    Release(CentreOf(*shape) + wxPoint(3, 2)); // no report at all: a click
    EXPECT_EQ(shape->GetX(), 160);
    EXPECT_EQ(host.checkpoints, checkpoints);
    EXPECT_EQ(view->GetSelectedObject(), shape);
}

TEST_F(ViewerMouseTest, HandleDragsAtZeroThirtyAndNinetyDegrees)
{
    // Upright, right-middle handle (point 5) 50 pixels to the right: only the width grows.
    PlainObject* flat = AddShape(100, 100, 200, 100);
    GrabHandle(*flat, 5);
    DragHandle(wxPoint(50, 7));
    EXPECT_EQ(flat->GetSize(), wxSize(250, 100));
    EXPECT_EQ(flat->GetX(), 100);
    EXPECT_EQ(flat->GetY(), 100);
    EXPECT_EQ(host.checkpoints, 1);

    // A quarter turn puts the right-middle handle on top: dragging it up 50 widens the object
    // about the fixed bottom.
    PlainObject* quarter = AddShape(400, 300, 200, 100);
    quarter->SetRotationAngle(90);
    document->SetLayout();
    GrabHandle(*quarter, 5);
    ASSERT_LT(handle.y, CentreOf(*quarter).y);
    DragHandle(wxPoint(3, -50));
    EXPECT_EQ(quarter->GetSize(), wxSize(250, 100));
    EXPECT_EQ(quarter->GetRotationAngle(), 90);
    EXPECT_EQ(quarter->GetX(), 375); // the centre went 25 up: (500, 325)
    EXPECT_EQ(quarter->GetY(), 275);
    EXPECT_EQ(host.checkpoints, 2);

    // Turned 30 degrees: the bottom-right corner (point 4) dragged outward keeps the top-left
    // corner where it was on the canvas.
    PlainObject* turned = AddShape(200, 600, 200, 100);
    turned->SetRotationAngle(30);
    document->SetLayout();
    const wxPoint topLeft = CellOf(*turned)->GetResizePoints()[0];
    GrabHandle(*turned, 4);
    DragHandle(wxPoint(30, 20));
    const wxPoint after = CellOf(*turned)->GetResizePoints()[0];
    EXPECT_LE(std::abs(after.x - topLeft.x) + std::abs(after.y - topLeft.y), 3);
    EXPECT_GT(turned->GetWidth(), 200);
    EXPECT_EQ(host.checkpoints, 3);
}

TEST_F(ViewerMouseTest, ResizeRoundingAtThreeQuartersZoom)
{
    // A bottom edge of 152 canvas pixels: 203 page units for shapes, 202 for puzzles (truncated);
    // 151 pixels give 201 for both.
    struct Case
    {
        bool puzzle;
        int edge;
        int width;
    };
    for (const Case c :
         {Case{false, 152, 203}, Case{true, 152, 202}, Case{false, 151, 201}, Case{true, 151, 201}})
    {
        view->SetZoom(0.75);
        Question* q =
            c.puzzle ? static_cast<Question*>(Add(
                           std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle, 100, 100),
                           100, 100, 100, 100))
                     : AddShape(100, 100, 100, 100);
        GrabHandle(*q, 5);
        const wxPoint bottomLeft = CellOf(*q)->GetResizePoints()[2];
        DragHandle(wxPoint(bottomLeft.x + c.edge - handle.x, 0));
        SCOPED_TRACE(testing::Message() << (c.puzzle ? "puzzle " : "shape ") << c.edge);
        EXPECT_EQ(q->GetWidth(), c.width);
        if (c.puzzle)
        {
            // drawn at the width the file keeps, so that it looks the same opened again
            EXPECT_DOUBLE_EQ(static_cast<ViewPuzzle*>(q)->lastXScale, c.width / 100.0);
        }
        document->RemoveQuestion(q);
        document->SetLayout();
    }
}

// Placed about the centre of the dragged outline, an upright object's corners that the handle
// did not move went where the zoom rounded them: the bottom-right handle of a crossword at
// (30, 30) moved its top-left corner to (31, 31) at zoom 0.75 and to (30, 34) at 0.5. Every
// handle now moves only its own sides, at every zoom, upright and upside down.
TEST_F(ViewerMouseTest, AHandleMovesOnlyItsOwnSides)
{
    // The sides of the object's own frame that each handle moves.
    struct Handle
    {
        int point; // in resize-point order
        bool left, right, top, bottom;
    };
    const Handle handles[] = {
        {0, true, false, true, false}, {1, true, false, false, false},
        {2, true, false, false, true}, {3, false, false, false, true},
        {4, false, true, false, true}, {5, false, true, false, false},
        {6, false, true, true, false}, {7, false, false, true, false},
    };
    struct Kind
    {
        bool puzzle;
        double angle;
    };
    const Kind kinds[] = {{true, 0}, {false, 0}, {false, 180}}; // puzzles do not turn
    const wxRect before(30, 30, 301, 203);
    for (const double zoom : {1.0, 0.75, 0.5})
        for (const Kind& kind : kinds)
            for (const Handle& h : handles)
            {
                SCOPED_TRACE(testing::Message()
                             << "zoom " << zoom << (kind.puzzle ? ", puzzle" : ", shape") << " at "
                             << kind.angle << ", handle " << h.point);
                view->SetZoom(zoom);
                Question* q = kind.puzzle
                                  ? static_cast<Question*>(Add(
                                        std::make_unique<ViewPuzzle>(QuestionType::CrosswordPuzzle,
                                                                     before.width, before.height),
                                        before.x, before.y, before.width, before.height))
                                  : AddShape(before.x, before.y, before.width, before.height);
                q->SetRotationAngle(kind.angle);
                document->SetLayout();
                GrabHandle(*q, h.point);
                // Outward from the object's centre: the object grows.
                const wxPoint centre = CentreOf(*q);
                DragHandle(wxPoint(((handle.x > centre.x) - (handle.x < centre.x)) * 37,
                                   ((handle.y > centre.y) - (handle.y < centre.y)) * 23));
                // Upside down, the object's own left side lies on the page's right.
                const bool flip = kind.angle == 180;
                const bool left = flip ? h.right : h.left;
                const bool right = flip ? h.left : h.right;
                const bool top = flip ? h.bottom : h.top;
                const bool bottom = flip ? h.top : h.bottom;
                const wxRect after(q->GetX(), q->GetY(), q->GetWidth(), q->GetHeight());
                EXPECT_EQ(after.GetLeft() == before.GetLeft(), !left);
                EXPECT_EQ(after.GetRight() == before.GetRight(), !right);
                EXPECT_EQ(after.GetTop() == before.GetTop(), !top);
                EXPECT_EQ(after.GetBottom() == before.GetBottom(), !bottom);
                EXPECT_EQ(after.width > before.width, left || right);
                EXPECT_EQ(after.height > before.height, top || bottom);
                document->RemoveQuestion(q);
                document->SetLayout();
            }
}

TEST_F(ViewerMouseTest, ResizeNeverLeavesAZeroSize)
{
    PlainObject* shape = AddShape(100, 100, 200, 100);
    GrabHandle(*shape, 5);
    const wxPoint left = CellOf(*shape)->GetResizePoints()[1];
    DragHandle(wxPoint(left.x - handle.x, 0)); // the right side onto the left one
    EXPECT_EQ(shape->GetWidth(), 1);
    EXPECT_EQ(shape->GetHeight(), 100);
}

TEST_F(ViewerMouseTest, StatusBarShowsTheOutlineSizeWhileResizing)
{
    PlainObject* shape = AddShape(100, 100, 200, 100);
    GrabHandle(*shape, 3); // bottom middle
    Press(handle);
    Drag(handle);
    Drag(handle + wxPoint(0, 40));
    EXPECT_EQ(host.infos.back().second, wxSize(200, 140));
    EXPECT_EQ(shape->GetSize(), wxSize(200, 100)); // unchanged until the release
    Release(handle + wxPoint(0, 40));
    EXPECT_EQ(shape->GetSize(), wxSize(200, 140));
}

TEST_F(ViewerMouseTest, RubberBandSelectsOneAsAClickAndTwoAsAGroup)
{
    PlainObject* a = AddShape(100, 100, 50, 50);
    PlainObject* b = AddShape(200, 100, 50, 50);
    PlainObject* far = AddShape(500, 500, 50, 50);
    RubberBand(At(170, 170));
    EXPECT_EQ(view->GetSelectedObject(), a);
    EXPECT_TRUE(a->GetIsSelected());
    EXPECT_FALSE(view->IsGroupSelected());

    RubberBand(At(260, 160));
    EXPECT_TRUE(view->IsGroupSelected());
    EXPECT_EQ(view->GetGroup().size(), 2u);
    EXPECT_TRUE(a->GetIsSelected());
    EXPECT_TRUE(b->GetIsSelected());
    EXPECT_FALSE(far->GetIsSelected());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerMouseTest, GroupMoveMovesEveryMemberWithOneCheckpoint)
{
    PlainObject* a = AddShape(100, 100, 50, 50);
    PlainObject* b = AddShape(200, 100, 50, 50);
    RubberBand(At(260, 160));
    ASSERT_TRUE(view->IsGroupSelected());

    const wxPoint onA = CentreOf(*a);
    Hover(onA);
    Press(onA);
    EXPECT_TRUE(view->IsGroupSelected()); // a press on a member keeps the group
    Drag(onA);                            // starts the group move
    Drag(onA + wxPoint(20, 10));
    Drag(onA + wxPoint(40, 30));
    Release(onA + wxPoint(40, 30));
    EXPECT_EQ(PositionOf(*a), wxPoint(140, 130));
    EXPECT_EQ(PositionOf(*b), wxPoint(240, 130));
    EXPECT_EQ(host.checkpoints, 1);
    EXPECT_FALSE(view->IsGroupSelected());
    EXPECT_TRUE(view->GetGroup().empty());
    EXPECT_FALSE(a->GetIsSelected());
    EXPECT_FALSE(b->GetIsSelected());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
}

TEST_F(ViewerMouseTest, ClickOnAGroupMemberWithoutMotionLeavesItSelectedAlone)
{
    PlainObject* a = AddShape(100, 100, 50, 50);
    PlainObject* b = AddShape(200, 100, 50, 50);
    RubberBand(At(260, 160));
    Click(CentreOf(*a));
    EXPECT_FALSE(view->IsGroupSelected());
    EXPECT_TRUE(view->GetGroup().empty());
    EXPECT_EQ(view->GetSelectedObject(), a);
    EXPECT_TRUE(a->GetIsSelected());
    EXPECT_FALSE(b->GetIsSelected());
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerMouseTest, NewTextBoxByClickGetsOneHundredPixelsAtEveryZoom)
{
    std::vector<wxSize> asked;
    ViewerHooks hooks;
    hooks.createTextBox = [&asked](wxWindow*, const wxSize& size)
    {
        asked.push_back(size);
        return std::make_unique<ViewTextBox>();
    };
    view->SetHooks(hooks);
    host.textColour = wxColour(0, 128, 0);
    struct Case
    {
        double zoom;
        wxSize size;
    };
    int count = 0;
    for (const Case c : {Case{1.0, {100, 100}}, Case{0.75, {133, 133}}, Case{0.5, {200, 200}}})
    {
        view->SetZoom(c.zoom);
        view->EnablePlacingText(true);
        Click(At(300, 200));
        ++count;
        ASSERT_EQ(document->GetNumCells(), count);
        auto* box = dynamic_cast<ViewTextBox*>(document->GetQuestions().back());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(asked.back(), c.size);
        EXPECT_EQ(PositionOf(*box), wxPoint(300, 200));
        EXPECT_TRUE(box->CustomPlacement());
        EXPECT_EQ(box->textColour, wxColour(0, 128, 0));
        EXPECT_EQ(host.checkpoints, count);
        EXPECT_FALSE(view->IsTextToolOn());
        EXPECT_FALSE(view->GetDragFlags().newTextBox);
    }
}

TEST_F(ViewerMouseTest, NewTextBoxDraggedSixtyByFive)
{
    ViewerHooks hooks;
    hooks.createTextBox = [](wxWindow*, const wxSize& size)
    {
        auto box = std::make_unique<ViewTextBox>();
        box->SetSize(size.x, size.y);
        return box;
    };
    view->SetHooks(hooks);
    RestMouse();
    view->EnablePlacingText(true);
    DragFromTo(At(300, 200), At(360, 205));
    ASSERT_EQ(document->GetNumCells(), 1);
    EXPECT_EQ(document->GetQuestions().back()->GetSize(), wxSize(60, 100));
    EXPECT_EQ(host.checkpoints, 1);
}

TEST_F(ViewerMouseTest, TypingBecomesACheckpointOfItsOwnBeforeAMove)
{
    auto made = std::make_unique<ViewTextBox>();
    ViewTextBox* box = Add(std::move(made), 100, 100, 200, 100);
    const wxPoint centre = CentreOf(*box);
    Click(centre);
    box->dirty = true; // typed into
    Hover(centre);
    Press(centre);
    Drag(centre + wxPoint(10, 0)); // a text box starts moving at once
    EXPECT_EQ(host.checkpoints, 1);
    Drag(centre + wxPoint(20, 0));
    Release(centre + wxPoint(20, 0));
    EXPECT_EQ(host.checkpoints, 2);
    EXPECT_FALSE(box->dirty);
}

TEST_F(ViewerMouseTest, SecondPressOfADoubleClickSelectsNothing)
{
    PlainObject* shape = AddShape(100, 100, 100, 100);
    Mouse(wxEVT_LEFT_DCLICK, CentreOf(*shape), true);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
}

} // namespace
} // namespace vellomy::test
