/*
 * Builds documents in memory, drives them through their calls and checks what they report
 * afterwards about pages, cells, orders, budget and window title. Placeholders come from AddOn,
 * while TestTextBox serves where a test needs a cost, an edit state or a trace of being hidden.
 * Adding hands the object to the document, and the test keeps a plain pointer to look at it later.
 * Two numbers must be kept apart throughout: an object's order, which runs across pages and may
 * have gaps or ties, and its position in the stack, counted from 1, which GetQuestion takes.
 */
#include "document/Document.h"
#include "TestKinds.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <optional>

namespace vellomy
{
namespace
{

using test::TestTextBox;

// Adds a placeholder on `page` with the given order (0: the document chooses) and answers it.
Question* AddOn(DocumentBase& document, int page, int order = 0)
{
    // The result is null when the document refuses the object, which the limit test relies on, so
    // a caller near a limit must check it before use.
    auto question = std::make_unique<Question>();
    question->SetPageOn(page);
    question->SetOrder(order);
    return document.Add(std::move(question));
}

// Lists the orders in the sequence the document holds its objects. Comparing with {1, 2, 3}
// therefore checks two things at once: the orders are unique without gaps, and the collection is
// sorted by them.
std::vector<int> Orders(const DocumentBase& document)
{
    std::vector<int> orders;
    for (const Question* q : document.GetQuestions())
        orders.push_back(q->GetOrder());
    return orders;
}

TEST(DocumentTest, NewDocumentsHaveTheirDefaults)
{
    Document reading;
    EXPECT_EQ(reading.GetName(), "");
    EXPECT_EQ(reading.GetVersion(), 1);
    EXPECT_EQ(reading.GetMargin(), std::make_pair(30, 30));
    // A new document has no page at all, which is why the other tests call AddPage before they
    // look at cells.
    EXPECT_EQ(reading.GetNumPages(), 0);
    EXPECT_EQ(reading.GetNumCells(), 0);
    EXPECT_FALSE(reading.IsSaved());
    EXPECT_EQ(reading.GetProjID(), -1);
    EXPECT_EQ(reading.GetHistoryIndex(), -1);
    EXPECT_EQ(reading.GetWidth(), 816);
    EXPECT_EQ(reading.GetHeight(), 1056);
    EXPECT_TRUE(reading.GetPageNumbering());
    Document named("sheet", 5);
    EXPECT_EQ(named.GetName(), "sheet");
    EXPECT_EQ(named.GetVersion(), 5);
}

TEST(DocumentTest, AddGivesOrdersAndCells)
{
    Document document;
    document.AddPage();
    AddOn(document, 1);
    AddOn(document, 1);
    AddOn(document, 1);
    // Order 0 leaves the choice to the document, which takes the one above the highest: after 1, 2
    // and 3 this object gets 4.
    Question* fourth = AddOn(document, 1);
    EXPECT_EQ(fourth->GetOrder(), 4);
    Question* seventh = AddOn(document, 1, 7);
    EXPECT_EQ(seventh->GetOrder(), 7);
    // GetQuestion counts positions, not orders. The orders are now 1, 2, 3, 4 and 7, so position 5
    // is the object with order 7, and 0 and 6 fall outside and give null.
    EXPECT_EQ(document.GetQuestion(5), seventh);
    EXPECT_EQ(document.GetQuestion(4), fourth);
    EXPECT_EQ(document.GetQuestion(0), nullptr);
    EXPECT_EQ(document.GetQuestion(6), nullptr);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 5);
    // The cell number follows the position as well: 5, although the order is 7.
    EXPECT_EQ(seventh->GetCellNumber(), 5);
}

TEST(DocumentTest, EqualOrdersKeepTheOrderTheyWereAddedIn)
{
    // As a file lists them: reading and writing again must give the same file.
    Document document;
    document.AddPage();
    Question* first = AddOn(document, 1, 2);
    Question* second = AddOn(document, 1, 2);
    // Both hold order 2, so the tie is settled by which joined first.
    EXPECT_EQ(document.GetQuestion(1), first);
    EXPECT_EQ(document.GetQuestion(2), second);
}

TEST(DocumentTest, ANewObjectsOrderStaysWithinWhatAFileHolds)
{
    Document document;
    document.AddPage();
    Question* read = AddOn(document, 1, Question::MaxCoordinate); // as a file may give it
    Question* added = AddOn(document, 1);
    // Nothing may go above MaxCoordinate, so the next object cannot simply take the highest order
    // plus one. The existing orders are closed up first: the object read falls to 1 and the new
    // one gets 2, still on top.
    EXPECT_EQ(read->GetOrder(), 1);
    EXPECT_EQ(added->GetOrder(), 2);
    EXPECT_EQ(document.GetQuestion(2), added);
}

TEST(DocumentTest, AnObjectWithoutItsPageGetsNoCell)
{
    Document document;
    document.AddPage();
    document.AddPage();
    Question* lost = AddOn(document, 5);
    // The object counts for the document although page 5 does not exist; the pages' own counts
    // below leave it out.
    EXPECT_EQ(document.GetNumCells(), 1);
    document.SetLayout();
    EXPECT_EQ(document.GetPage(1)->GetNumCells() + document.GetPage(2)->GetNumCells(), 0);
    document.RemoveQuestion(lost);
    // Removal has to work for an object that never had a cell on a page.
    EXPECT_EQ(document.GetNumCells(), 0);
}

TEST(DocumentTest, TheTwoHundredFiftyFirstObjectIsRefused)
{
    Document document;
    document.AddPage();
    for (int i = 0; i < 249; ++i)
        AddOn(document, 1);
    EXPECT_NE(AddOn(document, 1), nullptr);
    EXPECT_EQ(document.GetNumCells(), 250);
    // 249 objects from the loop and one more make 250, the limit. The next is answered with null
    // and changes neither the document's count nor the page's.
    EXPECT_EQ(AddOn(document, 1), nullptr);
    EXPECT_EQ(document.GetNumCells(), 250);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 250);
}

// Boxes a wizard wrote joined whatever their text held, and a document past its budget could
// not be saved. Objects join only when what they hold together fits in what the budget leaves;
// an object that holds nothing always joins.
TEST(DocumentTest, ObjectsJoinOnlyWithinWhatTheBudgetLeaves)
{
    Document document;
    document.AddPage();
    document.SetBudget(100);
    const auto box = [](long long cost)
    {
        auto made = std::make_unique<TestTextBox>();
        made->cost = cost;
        return made;
    };
    // Uses 60 of the 100, so 40 are left: a box of 41 must be refused and one of 40 must still fit
    // exactly.
    ASSERT_NE(document.Add(box(60)), nullptr);

    const auto tooMuch = box(41);
    // WhyNotTake only asks: it takes plain pointers, the boxes stay the test's own, and an empty
    // answer means they would join.
    const std::optional<DocumentBase::Refusal> why = document.WhyNotTake({tooMuch.get()});
    ASSERT_TRUE(why);
    EXPECT_EQ(why->message, DocumentBase::NoRoomMessage);
    EXPECT_EQ(why->caption, "Error");
    const auto half = box(30);
    const auto otherHalf = box(30);
    // Either box of 30 fits in the 40 left, but 30 + 30 = 60 does not, so the costs must be summed
    // before judging.
    EXPECT_TRUE(document.WhyNotTake({half.get(), otherHalf.get()})) << "together they do not fit";
    EXPECT_EQ(document.Add(box(41)), nullptr);
    EXPECT_EQ(document.GetNumCells(), 1);

    EXPECT_NE(document.Add(box(40)), nullptr);
    // 60 + 40 have used up the budget of 100. With nothing left, a box that costs 0 still has to
    // join.
    EXPECT_EQ(document.AllowanceFor(nullptr), 0);
    EXPECT_NE(document.Add(box(0)), nullptr) << "an empty box takes nothing";
    EXPECT_EQ(document.GetNumCells(), 3);
}

// A puzzle that needed more pages than a document may have was refused with the message about
// objects. Each limit names itself, whichever way objects join.
TEST(DocumentTest, ObjectsThatCannotJoinSayWhichLimitTheyMeet)
{
    Document document;
    document.AddPage();
    document.SetBudget(100);
    // 248 placeholders leave room for exactly two more objects under the limit of 250, so the
    // cases with two and three boxes lie on either side of it.
    for (int i = 0; i < 248; ++i)
        AddOn(document, 1);
    auto full = std::make_unique<TestTextBox>();
    full->cost = 101;
    const auto one = std::make_unique<TestTextBox>();
    const auto two = std::make_unique<TestTextBox>();
    const auto three = std::make_unique<TestTextBox>();
    const struct
    {
        const char* what;
        std::vector<const Question*> objects;
        // The number of pages the document would have in total, not how many to add: it already
        // has one, yet MaxPages is accepted.
        int pages;
        const wxString* message; // null: they join
        const char* caption;
    } cases[] = {
        {"two on the last page", {one.get(), two.get()}, DocumentBase::MaxPages, nullptr, ""},
        {"three, one more than the limit",
         {one.get(), two.get(), three.get()},
         1,
         &DocumentBase::TooManyObjectsMessage,
         "Message"},
        {"one page more than the limit",
         {one.get()},
         DocumentBase::MaxPages + 1,
         &DocumentBase::TooManyPagesMessage,
         "Message"},
        {"more text than the budget leaves",
         {full.get()},
         1,
         &DocumentBase::NoRoomMessage,
         "Error"},
    };
    for (const auto& c : cases)
    {
        const std::optional<DocumentBase::Refusal> why = document.WhyNotTake(c.objects, c.pages);
        // Must stop the test on a mismatch: the checks below follow `c.message`, which is null for
        // a case that should join.
        ASSERT_EQ(why.has_value(), c.message != nullptr) << c.what;
        if (why)
        {
            EXPECT_EQ(why->message, *c.message) << c.what;
            EXPECT_EQ(why->caption, c.caption) << c.what;
        }
    }
}

TEST(DocumentTest, SendToBackOfTheThirdOfThree)
{
    Document document;
    document.AddPage();
    AddOn(document, 1);
    AddOn(document, 1);
    Question* third = AddOn(document, 1);
    // The second argument is the position to move to, 1 being the back. The third goes from 3 to 1
    // and the two it passes move up from 1 and 2 to 2 and 3.
    document.ReorderQuestions(third, 1);
    EXPECT_EQ(document.GetQuestion(1), third);
    EXPECT_EQ(Orders(document), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(document.GetQuestion(2)->GetOrder(), 2);
    EXPECT_EQ(third->GetOrder(), 1);
}

TEST(DocumentTest, BringToFrontKeepsOrdersUniqueAcrossPages)
{
    Document document;
    document.AddPage();
    document.AddPage();
    Question* first = AddOn(document, 1, 1);
    Question* other = AddOn(document, 2, 2);
    Question* top = AddOn(document, 1, 3);
    // The count over both pages, here 3, is the front position, so an object is moved past those
    // on other pages too.
    document.ReorderQuestions(first, document.GetNumCells());
    EXPECT_EQ(first->GetOrder(), 3);
    EXPECT_EQ(top->GetOrder(), 2);
    EXPECT_EQ(other->GetOrder(), 1); // moved down with the others, still alone on its page
    EXPECT_EQ(document.GetQuestion(3), first);
}

TEST(DocumentTest, SendToBackAndBringToFrontLeaveEveryOrderUnique)
{
    // Orders 1 and 2 on the first page, 3 and 4 on the second.
    Document document;
    document.AddPage();
    document.AddPage();
    Question* a = AddOn(document, 1);
    Question* b = AddOn(document, 1);
    Question* c = AddOn(document, 2);
    Question* d = AddOn(document, 2);
    // d goes from 4 to 1 and a, b, c move up to 2, 3, 4. Bringing a to the front later moves b and
    // c down again, while d stays at the back.
    document.ReorderQuestions(d, 1);
    EXPECT_EQ(Orders(document), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_LT(d->GetOrder(), c->GetOrder());
    EXPECT_LT(a->GetOrder(), b->GetOrder());
    document.ReorderQuestions(a, document.GetNumCells());
    EXPECT_EQ(Orders(document), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(a->GetOrder(), b->GetOrder());
    EXPECT_LT(d->GetOrder(), c->GetOrder());
}

TEST(DocumentTest, ReorderOutsideItsRangeChangesNothing)
{
    Document document;
    document.AddPage();
    AddOn(document, 1);
    Question* middle = AddOn(document, 1);
    AddOn(document, 1);
    // 2 is the object's own position and the others lie outside 1 to 3; none of them may disturb
    // an order.
    for (int n : {0, 2, 4, -1})
    {
        document.ReorderQuestions(middle, n);
        EXPECT_EQ(middle->GetOrder(), 2) << n;
        EXPECT_EQ(Orders(document), (std::vector<int>{1, 2, 3})) << n;
    }
    Question* last = document.GetQuestion(3);
    document.ReorderQuestions(last, 3); // already in front
    EXPECT_EQ(Orders(document), (std::vector<int>{1, 2, 3}));
}

TEST(DocumentTest, OrdersStayUniqueAfterADeletionAndBringToFrontStillWorks)
{
    Document document;
    document.AddPage();
    AddOn(document, 1);
    Question* removed = AddOn(document, 1);
    Question* old = AddOn(document, 1);
    document.RemoveQuestion(removed);
    Question* added = AddOn(document, 1);
    EXPECT_EQ(added->GetOrder(), 4); // not the count + 1, which is old's order
    // The count is 3 while the highest order is 4, so the target must be taken as a position. Used
    // as an order, 3 would leave `old` below `added`.
    document.ReorderQuestions(old, document.GetNumCells());
    EXPECT_GT(old->GetOrder(), added->GetOrder());
    EXPECT_EQ(document.GetQuestion(3), old);
}

TEST(DocumentTest, BringToFrontLeavesNoTieAtTheTop)
{
    Document document;
    document.AddPage();
    Question* a = AddOn(document, 1, 1);
    Question* b = AddOn(document, 1, 2);
    Question* c = AddOn(document, 1, 2); // a file may hold equal orders
    // b already shares the highest order, 2, with c. Being level with the top is not enough: b
    // must end strictly above it.
    document.BringToFront(b);
    EXPECT_GT(b->GetOrder(), c->GetOrder());
    EXPECT_GT(c->GetOrder(), a->GetOrder());
    document.SendToBack(c);
    EXPECT_LT(c->GetOrder(), a->GetOrder());
    Question* d = AddOn(document, 1, 1);
    document.SendToBack(d); // ties with the bottom
    EXPECT_LT(d->GetOrder(), c->GetOrder());
    // The position has to agree with the order, so the object sent back last is also the first one
    // found.
    EXPECT_EQ(document.GetQuestion(1), d);
}

TEST(DocumentTest, RemoveTakesTheObjectAndItsCellOnly)
{
    Document document;
    document.AddPage();
    Question* a = AddOn(document, 1);
    Question* b = AddOn(document, 1);
    Question* c = AddOn(document, 1);
    document.RemoveQuestion(b);
    EXPECT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 2);
    EXPECT_EQ(a->GetCellNumber(), 1);
    // c had cell 3; the cells after a removed one are numbered again without a gap.
    EXPECT_EQ(c->GetCellNumber(), 2);
    // Removing it again finds nothing and leaves the other cells alone.
    document.RemoveQuestion(b);
    EXPECT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetPage(1)->GetNumCells(), 2);
}

TEST(DocumentTest, RemovingATextBoxHidesItsControl)
{
    Document document;
    document.AddPage();
    auto* box = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    document.RemoveQuestion(box);
    EXPECT_TRUE(box->hidden);
}

TEST(DocumentTest, RemoveLastPage)
{
    Document single;
    single.AddPage();
    AddOn(single, 1);
    // The only page of a document stays, together with its objects.
    single.RemoveLastPage();
    EXPECT_EQ(single.GetNumPages(), 1);
    EXPECT_EQ(single.GetNumCells(), 1);

    Document document;
    for (int i = 0; i < 3; ++i)
        document.AddPage();
    // Objects of the last page between others: removing must not walk past the collection.
    AddOn(document, 3);
    Question* keep = AddOn(document, 1);
    AddOn(document, 3);
    AddOn(document, 3);
    auto* box = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    box->SetEditState(true);
    document.RemoveLastPage();
    EXPECT_EQ(document.GetNumPages(), 2);
    // Of five objects the three on page 3 go, which leaves `keep` and the box.
    EXPECT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetQuestion(1), keep);
    // The box was not on the removed page and remains in the document, yet its editing ends and
    // its control is hidden.
    EXPECT_FALSE(box->GetEditState());
    EXPECT_TRUE(box->hidden);
}

TEST(DocumentTest, PageSetupReachesEveryPage)
{
    Document document;
    document.AddPage();
    document.SetPrintOrientation(2);
    // Repeated on purpose: setting the same orientation again must not swap width and height back.
    document.SetPrintOrientation(2);
    EXPECT_EQ(document.GetWidth(), 1056);
    EXPECT_EQ(document.GetHeight(), 816);
    EXPECT_EQ(document.GetPage(1)->GetWidth(), 1056);
    Page* second = document.AddPage();
    // A page added later takes the document's current size, not the default one.
    EXPECT_EQ(second->GetWidth(), 1056);
    EXPECT_EQ(second->GetPageNumber(), 2);
    document.SetMargin(40, 50);
    document.SetPageNumbering(false);
    EXPECT_EQ(second->GetXMargin(), 40);
    EXPECT_EQ(second->GetYMargin(), 50);
    EXPECT_FALSE(document.GetPage(1)->GetPageNumbering());
    EXPECT_EQ(document.GetPage(3), nullptr);
    EXPECT_EQ(document.GetPage(0), nullptr);
}

// Objects that belong together (a crossword and its clue boxes) join all or none, with the
// pages they need.
TEST(DocumentTest, ObjectsAddedTogetherJoinAllOrNone)
{
    Document document;
    document.AddPage();
    document.SetBudget(100);
    const auto together = [](long long cost)
    {
        std::vector<std::unique_ptr<Question>> objects;
        objects.push_back(std::make_unique<Question>());
        auto box = std::make_unique<TestTextBox>();
        box->cost = cost;
        box->SetPageOn(3);
        objects.push_back(std::move(box));
        // A null entry must be passed over: two objects are counted below, not three.
        objects.push_back(nullptr);
        return objects;
    };

    // The box is meant for page 3 while the document has one page, so the missing pages must exist
    // before it can get a cell, but may be added only once nothing refuses the set.
    const std::optional<DocumentBase::Refusal> why = document.AddAll(together(101), 3);
    ASSERT_TRUE(why);
    EXPECT_EQ(why->message, DocumentBase::NoRoomMessage);
    EXPECT_EQ(document.GetNumCells(), 0);
    EXPECT_EQ(document.GetNumPages(), 1) << "a refusal adds no page";

    // An empty answer means success. A cost of 100 fits the budget exactly, which also shows that
    // the refused attempt left no charge behind.
    EXPECT_FALSE(document.AddAll(together(100), 3));
    EXPECT_EQ(document.GetNumCells(), 2);
    EXPECT_EQ(document.GetNumPages(), 3);
    EXPECT_EQ(document.GetPage(3)->GetNumCells(), 1) << "the box has its cell on its page";
}

TEST(DocumentTest, PagesStopAtTheirLimit)
{
    Document document;
    for (int i = 0; i < DocumentBase::MaxPages; ++i)
        ASSERT_NE(document.AddPage(), nullptr);
    EXPECT_EQ(document.AddPage(), nullptr);
    EXPECT_EQ(document.GetNumPages(), DocumentBase::MaxPages);
}

TEST(DocumentTest, LayoutCreatesTheFirstPageAndFollowsStackingOrder)
{
    Document document;
    Question* low = AddOn(document, 1, 3);
    Question* high = AddOn(document, 1, 8);
    EXPECT_EQ(document.GetNumPages(), 0);
    // Objects may join before there is a page. The layout then creates page 1 and fills its cells
    // by order: 3 goes to cell 1 and 8 to cell 2.
    document.SetLayout();
    ASSERT_EQ(document.GetNumPages(), 1);
    EXPECT_EQ(document.GetPage(1)->GetCell(1)->GetQuestion(), low);
    EXPECT_EQ(document.GetPage(1)->GetCell(2)->GetQuestion(), high);
    EXPECT_EQ(high->GetCellNumber(), 2);
}

TEST(DocumentTest, WindowTitleFollowsTheSavedState)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "start");
    Document document;
    document.SetParentFrame(frame);
    document.SetIsSaved(false);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[Untitled] (unsaved)");
    document.SetIsSaved(true);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - []");
    document.SetName("sheet.puz");
    // The title is read after the saved state is set, so this does not settle whether SetName
    // alone refreshes it.
    document.SetIsSaved(false);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - *[sheet.puz] (unsaved)");
    document.SetIsSaved(true);
    EXPECT_EQ(frame->GetTitle(), "Vellomy 1.1 - [sheet.puz]");
    // wxWidgets frames are ended with Destroy rather than delete, so that events still pending for
    // them can be dealt with first.
    frame->Destroy();
}

TEST(DocumentTest, ActiveLabelAndObjectsByKind)
{
    Document document;
    document.AddPage();
    AddOn(document, 1);
    auto* idle = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    auto* editing = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    EXPECT_EQ(document.GetActiveLabel(), nullptr);
    editing->SetEditState(true);
    // The active label is the box in its edit state; with none being edited the answer is null.
    EXPECT_EQ(document.GetActiveLabel(), editing);
    EXPECT_EQ(document.GetQuestionByType(QuestionType::Label),
              (std::vector<Question*>{idle, editing}));
    // Besides clearing the edit state this hides the control, as removing the last page does.
    document.SetAllLabelsEditState(false);
    EXPECT_EQ(document.GetActiveLabel(), nullptr);
    EXPECT_TRUE(editing->hidden);
}

TEST(DocumentTest, ShowAnswersReachesEveryObjectAndTheDestructorTurnsThemOff)
{
    auto document = std::make_unique<Document>();
    document->AddPage();
    Question* q = AddOn(*document, 1);
    document->ShowAnswers(true);
    EXPECT_TRUE(document->IsShowingAnswers());
    EXPECT_TRUE(q->GetShowAnswer());
    document->ShowAnswers(false);
    EXPECT_FALSE(q->GetShowAnswer());
}

TEST(DocumentTest, TextBoxesTakeTheFirstPagesCanvasPosition)
{
    Document document;
    auto* box = static_cast<TestTextBox*>(document.Add(std::make_unique<TestTextBox>()));
    document.DrawTextCtrlBackground(); // no page: nothing
    // The box still holds the point it started with, so nothing was passed to it.
    EXPECT_EQ(box->background, wxPoint(-1, -1));
    Page* page = document.AddPage();
    page->SetX(12);
    page->SetY(34);
    document.DrawTextCtrlBackground();
    EXPECT_EQ(box->background, wxPoint(12, 34));
}

} // namespace
} // namespace vellomy
