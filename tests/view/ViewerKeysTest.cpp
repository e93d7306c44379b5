// Keys, removal and stacking order, and the selections that outlive a new layout.
#include "ViewerFixture.h"
#include "support/Desktop.h"
#include "view/ViewCommandIds.h"

#include <wx/textctrl.h>

namespace vellomy::test
{
namespace
{

class ViewerKeysTest : public ViewerFixture
{
protected:
    /// Rubber-bands every object inside the page-unit rectangle from `a` to `b`.
    void Band(const wxPoint& a, const wxPoint& b)
    {
        for (int i = 0; i < 3; ++i)
            Hover(At(1, 1));
        DragFromTo(At(a.x, a.y), At(b.x, b.y));
    }
};

TEST_F(ViewerKeysTest, ArrowsNudgeByTwoPageUnitsAtHalfZoom)
{
    view->SetZoom(0.5);
    PlainObject* shape = AddShape(100, 100, 100, 100);
    Click(CentreOf(*shape));
    struct Case
    {
        int key;
        wxPoint position;
    };
    const Case cases[] = {{WXK_RIGHT, {102, 100}},
                          {WXK_DOWN, {102, 102}},
                          {WXK_LEFT, {100, 102}},
                          {WXK_UP, {100, 100}}};
    int checkpoints = 0;
    for (const Case& c : cases)
    {
        Key(c.key);
        EXPECT_EQ(PositionOf(*shape), c.position);
        EXPECT_EQ(host.checkpoints, ++checkpoints);
        EXPECT_EQ(view->GetSelectedObject(), shape); // still selected after the new layout
    }
    for (const int other : {int('A'), int(WXK_NUMPAD_LEFT), int(WXK_DELETE)})
        Key(other);
    EXPECT_EQ(PositionOf(*shape), wxPoint(100, 100));
    EXPECT_EQ(host.checkpoints, checkpoints);
}

TEST_F(ViewerKeysTest, ArrowMovesAGroupOfThreeWithOneCheckpoint)
{
    PlainObject* a = AddShape(100, 100, 40, 40);
    PlainObject* b = AddShape(160, 100, 40, 40);
    PlainObject* c = AddShape(220, 100, 40, 40);
    Band({90, 90}, {300, 160});
    ASSERT_EQ(view->GetGroup().size(), 3u);
    Key(WXK_RIGHT);
    EXPECT_EQ(a->GetX(), 102);
    EXPECT_EQ(b->GetX(), 162);
    EXPECT_EQ(c->GetX(), 222);
    EXPECT_EQ(host.checkpoints, 1);
    EXPECT_TRUE(view->IsGroupSelected());
    EXPECT_EQ(view->GetGroup().size(), 3u);
}

TEST_F(ViewerKeysTest, DeleteRemovesTheSelectedObjectAndUndoBringsItBack)
{
    auto made = std::make_unique<ViewTextBox>();
    ViewTextBox* box = Add(std::move(made), 100, 100, 200, 100);
    host.UpdateViewAndCreateBackup(); // the box is in the history
    host.checkpoints = 0;
    Click(CentreOf(*box));
    EXPECT_TRUE(Command(IdRemoveObject));
    EXPECT_EQ(document->GetNumCells(), 0);
    EXPECT_TRUE(box->hidden);
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_EQ(host.checkpoints, 1);
    host.Undo();
    EXPECT_EQ(document->GetNumCells(), 1);
    EXPECT_FALSE(box->GetIsSelected());
}

TEST_F(ViewerKeysTest, DeleteWithAGroupAndNoSingleSelectionRemovesNothing)
{
    AddShape(100, 100, 40, 40);
    AddShape(160, 100, 40, 40);
    Band({90, 90}, {220, 160});
    ASSERT_TRUE(view->IsGroupSelected());
    Command(IdRemoveObject);
    EXPECT_EQ(document->GetNumCells(), 2);
    EXPECT_EQ(host.checkpoints, 0);
}

TEST_F(ViewerKeysTest, DeleteKeyActsOnlyWhileTheViewHasTheFocus)
{
    PlainObject* shape = AddShape(100, 100, 100, 100);
    Click(CentreOf(*shape));
    // A text box's control inside the view has the focus: the key is left to it.
    auto* control = new wxTextCtrl(view, wxID_ANY, "text", wxPoint(600, 10));
    control->SetFocus();
    test::WaitFor([control] { return wxWindow::FindFocus() == control; });
    ASSERT_EQ(wxWindow::FindFocus(), control);
    EXPECT_FALSE(view->DeleteKeyApplies());
    EXPECT_FALSE(Command(IdDeleteKey)); // skipped: the key goes on to the control
    EXPECT_EQ(document->GetNumCells(), 1);
    // The menu's remove item does not depend on the focus.
    view->SetFocus(); // as a press on the view does
    test::WaitFor([this] { return view->DeleteKeyApplies(); });
    ASSERT_TRUE(view->DeleteKeyApplies());
    EXPECT_TRUE(Command(IdDeleteKey));
    EXPECT_EQ(document->GetNumCells(), 0);
    EXPECT_EQ(host.checkpoints, 1);
}

TEST_F(ViewerKeysTest, SendToBackAtTheBottomStillDeselectsAndTakesACheckpoint)
{
    PlainObject* bottom = AddShape(100, 100, 100, 100);
    AddShape(400, 100, 100, 100);
    ASSERT_EQ(bottom->GetOrder(), 1);
    Click(CentreOf(*bottom));
    Command(IdSendToBack);
    EXPECT_EQ(bottom->GetOrder(), 1);
    EXPECT_FALSE(bottom->GetIsSelected());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    EXPECT_EQ(host.checkpoints, 1);
}

TEST_F(ViewerKeysTest, BringToFrontAndSendToBackReorderThePage)
{
    document->AddPage();
    PlainObject* other1 = AddShape(100, 100, 50, 50);
    PlainObject* other2 = AddShape(200, 100, 50, 50);
    other1->SetPageOn(2);
    other2->SetPageOn(2);
    PlainObject* third = AddShape(100, 300, 300, 300);  // order 3
    PlainObject* fourth = AddShape(150, 350, 300, 300); // order 4
    PlainObject* fifth = AddShape(200, 400, 300, 300);  // order 5
    document->SetLayout();
    Click(At(110, 310)); // only the third lies there
    ASSERT_EQ(view->GetSelectedObject(), third);
    Command(IdBringToFront);
    EXPECT_EQ(third->GetOrder(), 5);
    EXPECT_EQ(fourth->GetOrder(), 3);
    EXPECT_EQ(fifth->GetOrder(), 4);
    // The page's cells follow the new order: the third is now hit where all three overlap.
    Click(At(250, 450));
    EXPECT_EQ(view->GetSelectedObject(), third);
    Command(IdTextSendToBack); // a text box's own menu item does the same
    Click(At(250, 450));
    EXPECT_EQ(view->GetSelectedObject(), fifth);
    EXPECT_EQ(host.checkpoints, 2);
}

TEST_F(ViewerKeysTest, PendingTypingIsRecordedBeforeARestacking)
{
    auto made = std::make_unique<ViewTextBox>();
    ViewTextBox* box = Add(std::move(made), 100, 100, 200, 100);
    AddShape(400, 100, 100, 100);
    Click(CentreOf(*box));
    box->dirty = true;
    Command(IdTextBringToFront);
    EXPECT_EQ(host.checkpoints, 2); // the typing, then the re-stacking
    EXPECT_FALSE(box->GetEditState());
}

// Rubber-band two objects, right-click one, Send to Back, click empty canvas: the group's old
// cells are gone with the re-stacking, and the click must not reach them.
TEST_F(ViewerKeysTest, ClickAfterARestackedGroupTouchesOnlyLiveObjects)
{
    PlainObject* a = AddShape(100, 100, 50, 50);
    PlainObject* b = AddShape(200, 100, 50, 50);
    Band({90, 90}, {260, 160});
    ASSERT_TRUE(view->IsGroupSelected());
    wxMenu* menu = RightPress(CentreOf(*b));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(view->GetSelectedObject(), b);
    Command(IdSendToBack);
    EXPECT_EQ(b->GetOrder(), 1);
    Click(At(600, 600));
    EXPECT_FALSE(a->GetIsSelected());
    EXPECT_FALSE(b->GetIsSelected());
    EXPECT_TRUE(view->GetGroup().empty());
    EXPECT_EQ(view->GetSelectedObject(), nullptr);
    // Still a working view: a click selects again.
    Click(CentreOf(*a));
    EXPECT_EQ(view->GetSelectedObject(), a);
}

// Rubber-band two objects, Undo, press an arrow key: the snapshot restored a new layout.
TEST_F(ViewerKeysTest, ArrowAfterUndoOfAGroupMovesNothingThatLeft)
{
    PlainObject* a = AddShape(100, 100, 50, 50);
    host.UpdateViewAndCreateBackup(); // a is in the history
    PlainObject* b = AddShape(200, 100, 50, 50);
    host.UpdateViewAndCreateBackup(); // b's creation is the step that Undo takes back
    Band({90, 90}, {260, 160});
    ASSERT_EQ(view->GetGroup().size(), 2u);

    host.Undo(); // the main window gives the view the document again
    Key(WXK_RIGHT);
    EXPECT_EQ(a->GetX(), 100);
    EXPECT_EQ(document->GetNumCells(), 1);
    EXPECT_TRUE(view->GetGroup().empty());

    // The same when the view is not handed the document again: b is out of the document and
    // is not touched, and one member left is no group to move.
    host.checkpoints = 0;
    document->Restore(document->GetHistoryIndex() + 1, false);
    view->SetDocument(document.get());
    Band({90, 90}, {260, 160});
    ASSERT_EQ(view->GetGroup().size(), 2u);
    host.Undo(false);
    Key(WXK_RIGHT);
    EXPECT_EQ(document->GetNumCells(), 1);
    EXPECT_EQ(b->GetX(), 200);
    EXPECT_EQ(a->GetX(), 100);
    EXPECT_LE(view->GetGroup().size(), 1u);
}

} // namespace
} // namespace vellomy::test
