#include "TestKinds.h"
#include "document/Document.h"

#include <gtest/gtest.h>

#include <memory>

namespace vellomy
{
namespace
{

using test::TestTextBox;

// Counts the objects of this kind that were destroyed.
class Counted : public Question
{
public:
    explicit Counted(int& destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

struct UndoFixture : testing::Test
{
    Document document;

    UndoFixture() { document.AddPage(); }

    // What the main window does after every edit.
    void Checkpoint()
    {
        document.Log();
        document.SetLayout();
    }
    void Undo() { document.Restore(document.GetHistoryIndex() - 1, true); }
    void Redo() { document.Restore(document.GetHistoryIndex() + 1, false); }

    Question* Add(int order = 0)
    {
        auto question = std::make_unique<Question>();
        question->SetOrder(order);
        question->SetPosition(10, 10);
        return document.Add(std::move(question));
    }
};

TEST_F(UndoFixture, ACheckpointAfterUndoDropsTheRedoTail)
{
    Question* q = Add();
    Checkpoint();
    q->SetPosition(50, 50);
    Checkpoint();
    Undo();
    EXPECT_EQ(q->GetX(), 10);
    q->SetPosition(70, 70);
    Checkpoint();
    EXPECT_EQ(document.GetHistorySize(), 2);
    EXPECT_EQ(document.GetHistoryIndex(), 1);
    Redo(); // nothing left to redo
    EXPECT_EQ(q->GetX(), 70);
    Undo();
    EXPECT_EQ(q->GetX(), 10);
    Redo();
    EXPECT_EQ(q->GetX(), 70);
    EXPECT_EQ(q->GetHistoryIndex(), 1);
}

TEST_F(UndoFixture, UndoOfADeletionBringsTheObjectBackAtItsOrder)
{
    Question* a = Add();
    Question* b = Add();
    Question* c = Add();
    Checkpoint();
    document.RemoveQuestion(b);
    Checkpoint();
    EXPECT_EQ(document.GetNumCells(), 2);
    Undo();
    ASSERT_EQ(document.GetNumCells(), 3);
    EXPECT_EQ(document.GetQuestion(2), b);
    EXPECT_EQ(b->GetOrder(), 2);
    EXPECT_EQ(document.GetPage(1)->GetCellByNum(b->GetCellNumber())->GetQuestion(), b);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 3);
    Redo();
    EXPECT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetQuestion(1), a);
    EXPECT_EQ(document.GetQuestion(2), c);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 2);
}

TEST_F(UndoFixture, UndoOfSendToBackRestoresTheOrders)
{
    Question* a = Add();
    Question* b = Add();
    Question* c = Add();
    Checkpoint();
    document.ReorderQuestions(c, 1);
    Checkpoint();
    Undo();
    EXPECT_EQ(a->GetOrder(), 1);
    EXPECT_EQ(b->GetOrder(), 2);
    EXPECT_EQ(c->GetOrder(), 3);
    EXPECT_EQ(document.GetQuestions(), (std::vector<Question*>{a, b, c}));
    EXPECT_EQ(document.GetPage(1)->GetCell(3)->GetQuestion(), c);
}

TEST_F(UndoFixture, UndoOfAddPageAndRedoBringsTheSamePage)
{
    Checkpoint();
    Page* second = document.AddPage();
    Checkpoint();
    Undo();
    EXPECT_EQ(document.GetNumPages(), 1);
    Redo();
    EXPECT_EQ(document.GetNumPages(), 2);
    EXPECT_EQ(document.GetPage(2), second);
}

TEST_F(UndoFixture, APageBroughtBackByUndoFollowsThePageSetupMadeWhileItWasGone)
{
    document.AddPage();
    Checkpoint();
    document.RemoveLastPage();
    Checkpoint();
    // Page Setup is no step of its own: Undo must not bring back a page with the old setup.
    document.SetPrintOrientation(2);
    document.SetMargin(50, 60);
    document.SetPageNumbering(false);
    Undo();
    ASSERT_EQ(document.GetNumPages(), 2);
    for (int n = 1; n <= 2; ++n)
    {
        const Page* page = document.GetPage(n);
        EXPECT_EQ(page->GetPageOrientation(), 2) << "page " << n;
        EXPECT_EQ(page->GetWidth(), document.GetPage(1)->GetWidth()) << "page " << n;
        EXPECT_GT(page->GetWidth(), page->GetHeight()) << "page " << n;
        EXPECT_EQ(page->GetXMargin(), 50) << "page " << n;
        EXPECT_EQ(page->GetYMargin(), 60) << "page " << n;
        EXPECT_FALSE(page->GetPageNumbering()) << "page " << n;
    }
}

TEST_F(UndoFixture, RestoreOutsideTheHistoryChangesNothing)
{
    Question* q = Add();
    Checkpoint();
    q->SetPosition(40, 40);
    document.Restore(document.GetHistorySize(), true);
    document.Restore(-1, true);
    EXPECT_EQ(q->GetX(), 40);
    EXPECT_EQ(document.GetHistoryIndex(), 0);
}

TEST_F(UndoFixture, TypedTextBecomesACheckpointBeforeUndo)
{
    auto* box = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    box->text = "before";
    Checkpoint();
    box->text = "typed";
    box->SetDirty(true);
    // Undo as the main window does it.
    if (document.LogTextObjects())
        Checkpoint();
    EXPECT_FALSE(box->IsDirty());
    document.SetAllLabelsEditState(false);
    Undo();
    EXPECT_EQ(box->text, "before");
    EXPECT_FALSE(document.LogTextObjects());
}

TEST_F(UndoFixture, UndoKeepsPropertiesOutsideTheSnapshot)
{
    Question* q = Add();
    Checkpoint();
    q->SetColour(wxColour(255, 0, 0));
    q->SetPosition(90, 90);
    Checkpoint();
    Undo();
    EXPECT_EQ(q->GetX(), 10);
    EXPECT_EQ(q->GetColour(), wxColour(255, 0, 0));
}

TEST_F(UndoFixture, ObjectsSharingAnOrderAllComeBack)
{
    Question* a = Add(2);
    Question* b = Add(2);
    Question* c = Add(2);
    Checkpoint();
    document.RemoveQuestion(a);
    Checkpoint();
    Undo();
    ASSERT_EQ(document.GetNumCells(), 3);
    // Equal orders come back in the order they had.
    EXPECT_EQ(document.GetQuestions(), (std::vector<Question*>{a, b, c}));
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 3);
}

TEST_F(UndoFixture, RemovedObjectsLiveOnAndUnreachableOnesAreReleased)
{
    int destroyed = 0;
    {
        Document document;
        document.AddPage();
        Question* kept = document.Add(std::make_unique<Counted>(destroyed));
        document.Log();
        document.RemoveQuestion(kept);
        document.Log();
        EXPECT_EQ(destroyed, 0); // the first snapshot still refers to it

        document.Add(std::make_unique<Counted>(destroyed));
        document.Log();
        document.Restore(1, true); // the new object is only in the redo tail now
        EXPECT_EQ(destroyed, 0);
        document.Log(); // drops the tail: nothing can bring the new object back
        EXPECT_EQ(destroyed, 1);
        document.Restore(0, true);
        EXPECT_EQ(document.GetQuestion(1), kept);
    }
    EXPECT_EQ(destroyed, 2);
}

// Every checkpoint after an edit of a large box kept another copy of its contents, and nothing
// counted them: a long session on a large document grew without limit.
TEST_F(UndoFixture, TheHistoryLetsGoOfItsOldestStepsPastItsShareOfTheBudget)
{
    document.SetBudget(1000000); // the history's share: 2,000,000 bytes
    auto* box = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    const auto version = [](int i, size_t size)
    { return std::string(size, static_cast<char>('a' + i)); };
    for (int i = 0; i < 20; ++i)
    {
        box->text = version(i, 600000);
        Checkpoint();
        EXPECT_LE(document.GetHistoryBytes(), static_cast<size_t>(document.HistoryShare()));
    }
    EXPECT_EQ(document.GetHistorySize(), 3);
    EXPECT_EQ(document.GetStep(), 19);
    EXPECT_LE(box->GetSnapshotBytes(), 3 * 600000u);
    Undo();
    Undo();
    EXPECT_EQ(box->text, version(17, 600000));
    Undo();
    EXPECT_EQ(box->text, version(17, 600000)) << "the older steps are gone";

    // A step larger than the whole share: the one before it stays, so that it can be undone.
    Redo();
    Redo();
    box->text = version(0, 3000000);
    Checkpoint();
    EXPECT_EQ(document.GetHistorySize(), 2);
    Undo();
    EXPECT_EQ(box->text, version(19, 600000));
}

} // namespace
} // namespace vellomy
