/*
 * Keeps a document's objects and pages, their stacking order and the undo history. The owning
 * lists m_ownedObjects and m_ownedPages hold what the document or a history step refers to, while
 * m_objects and m_pages are plain pointers to the current state. New objects are checked against
 * the limits, given an order and inserted by it. Log records the current state as a step and
 * Restore brings one back. Removing an object only takes it off the current list;
 * ReleaseUnreachable destroys it once no step refers to it.
 */
#include "document/DocumentBase.h"

#include "document/ImageWrap.h"
#include "document/TextObject.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(DocumentBase, wxObject);

const wxString DocumentBase::TooManyObjectsMessage =
    "Cannot add more than 250 objects to a document.";
// The budget counts pixels, and four bytes for each give the megabytes shown: 1,048,576 pixels
// make 4 MB.
const wxString DocumentBase::NoRoomMessage = wxString::Format(
    "The change was not made: the pictures and text of a document may hold at most %lld MB, "
    "and this document has no room for it.",
    4 * PixelBudget::DocumentPixels / (1024 * 1024));
static_assert(DocumentBase::MaxPages == 1000, "the message names the limit");
const wxString DocumentBase::TooManyPagesMessage =
    "Cannot add more than 1,000 pages to a document.";

namespace
{
TextObject* AsText(Question* question)
{
    return question->IsTextObject() ? dynamic_cast<TextObject*>(question) : nullptr;
}

bool ByOrder(const Question* a, const Question* b)
{
    return a->GetOrder() < b->GetOrder();
}

// What an object's pictures or text hold against the budget.
long long CostOf(const Question* question)
{
    if (const auto* picture = dynamic_cast<const Image*>(question))
        return picture->GetPixelCost();
    if (const auto* box = dynamic_cast<const TextObject*>(question))
        return box->GetPixelCost();
    return 0;
}
} // namespace

DocumentBase::DocumentBase() = default;

DocumentBase::DocumentBase(const wxString& name, int version) : m_version(version), m_name(name) {}

DocumentBase::~DocumentBase() = default;

bool DocumentBase::Save(const FilePath&)
{
    return false;
}

void DocumentBase::SetIsSaved(bool saved)
{
    m_saved = saved;
}

int DocumentBase::GetNumQuestions() const
{
    return m_questionCount;
}

void DocumentBase::ShowAnswers(bool) {}

void DocumentBase::SetLayout() {}

int DocumentBase::CheckAllLabelHeight()
{
    return 0;
}

int DocumentBase::CalculateNumPages()
{
    return 1;
}

Question* DocumentBase::Add(std::unique_ptr<Question> question)
{
    // On a refusal the object is destroyed with the parameter, so a caller must not use a pointer
    // it kept to it.
    if (!question || WhyNotTake({question.get()}))
        return nullptr;
    return Take(std::move(question));
}

Question* DocumentBase::AddRead(std::unique_ptr<Question> question)
{
    // Unlike Add, this asks no limit; only a null object is turned away.
    return question ? Take(std::move(question)) : nullptr;
}

std::optional<DocumentBase::Refusal>
DocumentBase::AddAll(std::vector<std::unique_ptr<Question>> objects, int pages)
{
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    std::vector<const Question*> joining;
    for (const std::unique_ptr<Question>& object : objects)
        joining.push_back(object.get());
    // The whole set is judged before anything changes, so a refusal leaves pages and objects as
    // they were. It also keeps `pages` within MaxPages, without which the loop below would never
    // end once AddPage answers null.
    if (std::optional<Refusal> why = WhyNotTake(joining, pages))
        return why;
    // Pages come before objects, so that Take finds the page each object names and can add its
    // cell.
    while (GetNumPages() < pages)
        AddPage();
    for (std::unique_ptr<Question>& object : objects)
        Take(std::move(object));
    return std::nullopt;
}

Question* DocumentBase::Take(std::unique_ptr<Question> question)
{
    Question* added = question.get();
    // An order of 0 means that none was given; any other order is kept, even when another object
    // has it too. With orders 1, 2 and 5 in use, a new object gets 6.
    if (added->GetOrder() == 0)
    {
        // One above every order in use, so a new object never shares an order.
        if (TopOrder() >= Question::MaxCoordinate)
            NumberOrders(); // orders stay within what a document file holds
        added->SetOrder(TopOrder() + 1);
    }
    if (auto* picture = dynamic_cast<Image*>(added))
        picture->SetLedger(this);
    else if (TextObject* box = AsText(added))
        box->SetLedger(this);
    m_ownedObjects.push_back(std::move(question));
    Insert(added);
    if (Page* page = GetPage(added->GetPageOn()))
        page->AddCell(added);
    return added;
}

int DocumentBase::TopOrder() const
{
    int top = 0;
    for (const Question* other : m_objects)
        top = std::max(top, other->GetOrder());
    return top;
}

void DocumentBase::NumberOrders()
{
    // Numbers follow the list, so gaps close and ties are broken without changing the stacking: 3,
    // 3, 7 becomes 1, 2, 3.
    int order = 0;
    for (Question* question : m_objects)
        question->SetOrder(++order);
}

bool DocumentBase::OrdersAreUnique() const
{
    // Comparing neighbours is enough because m_objects is kept sorted by order, which puts equal
    // orders side by side.
    for (size_t i = 1; i < m_objects.size(); ++i)
        if (m_objects[i - 1]->GetOrder() == m_objects[i]->GetOrder())
            return false;
    return true;
}

void DocumentBase::Insert(Question* question)
{
    // After the members of equal order: objects read with equal orders keep the file's order.
    const auto at = std::upper_bound(m_objects.begin(), m_objects.end(), question, ByOrder);
    m_objects.insert(at, question);
}

void DocumentBase::SortObjects()
{
    std::stable_sort(m_objects.begin(), m_objects.end(), ByOrder);
}

void DocumentBase::RemoveQuestion(Question* question)
{
    // The object itself is looked for: cell and page numbers go stale once an object is out of
    // the document and could then name another object.
    const auto found = std::find(m_objects.begin(), m_objects.end(), question);
    if (found == m_objects.end())
        return;
    if (TextObject* text = AsText(question))
        text->HideRichTextCtrl(true);
    // Only the current list lets go of the object. It stays in m_ownedObjects, so an undo can
    // bring it back.
    m_objects.erase(found);
    if (Page* page = GetPage(question->GetPageOn()))
    {
        const QuestionCell* cell = page->GetCellByNum(question->GetCellNumber());
        if (cell && cell->GetQuestion() == question)
            page->RemoveCell(question->GetCellNumber());
    }
}

void DocumentBase::RemoveAllQuestions()
{
    m_objects.clear();
}

void DocumentBase::ReorderQuestions(Question* question, int n)
{
    // Places count from 1 over the whole document. The first and last place are handled per page
    // by SendToBack and BringToFront; a place between them is taken as an order shared by all
    // pages.
    if (n < 1 || n > GetNumCells())
        return;
    if (n == 1)
        SendToBack(question);
    else if (n == GetNumCells())
        BringToFront(question);
    else if (question->GetOrder() != n && GetPage(question->GetPageOn()))
        MoveToOrder(question, n);
}

void DocumentBase::MoveToOrder(Question* question, int n)
{
    // Orders are shared by all pages: the objects between the old and the new place move by
    // one on every page, so no two objects share an order and each page keeps its stacking.
    if (!OrdersAreUnique())
        NumberOrders();
    // Read only after a possible renumbering, which may have changed it.
    const int o = question->GetOrder();
    for (Question* other : m_objects)
    {
        if (other == question)
            continue;
        // Moving order 5 to 2 turns 2, 3, 4 into 3, 4, 5; moving 2 to 5 turns 3, 4, 5 into 2, 3,
        // 4. Orders outside that range stay.
        const int d = other->GetOrder();
        if (n < o && n <= d && d < o)
            other->SetOrder(d + 1);
        else if (n > o && o < d && d <= n)
            other->SetOrder(d - 1);
    }
    question->SetOrder(n);
    // Insert and OrdersAreUnique rely on a sorted list, so it is sorted again as soon as orders
    // change. The cells of the pages are not touched here.
    SortObjects();
}

std::vector<Question*> DocumentBase::PageMates(const Question* question) const
{
    std::vector<Question*> mates;
    for (Question* other : m_objects)
        if (other != question && other->GetPageOn() == question->GetPageOn())
            mates.push_back(other);
    return mates;
}

void DocumentBase::BringToFront(Question* question)
{
    if (!GetPage(question->GetPageOn()))
        return;
    if (!OrdersAreUnique())
        NumberOrders();
    const std::vector<Question*> others = PageMates(question);
    if (others.empty())
        return;
    // Only objects on the same page count. With page mates at 2 and 4 and another page's object at
    // 7, an object at 1 moves to 4, and the 7 stays.
    const int top = (*std::max_element(others.begin(), others.end(), ByOrder))->GetOrder();
    if (question->GetOrder() < top)
        MoveToOrder(question, top);
}

void DocumentBase::SendToBack(Question* question)
{
    if (!GetPage(question->GetPageOn()))
        return;
    if (!OrdersAreUnique())
        NumberOrders();
    const std::vector<Question*> others = PageMates(question);
    if (others.empty())
        return;
    const int bottom = (*std::min_element(others.begin(), others.end(), ByOrder))->GetOrder();
    // The lowest page mate only decides whether a move is needed. The move itself goes to order 1,
    // below the objects of every page, and those that were lower move up by one.
    if (question->GetOrder() > bottom)
        MoveToOrder(question, 1);
}

Question* DocumentBase::GetQuestion(int n) const
{
    if (n < 1 || n > GetNumCells())
        return nullptr;
    return m_objects[n - 1];
}

void DocumentBase::SetAllLabelsEditState(bool on)
{
    for (Question* question : m_objects)
        if (TextObject* text = AsText(question))
        {
            text->SetEditState(on);
            if (!on)
                text->HideRichTextCtrl(true);
        }
}

void DocumentBase::DrawTextCtrlBackground()
{
    if (m_pages.empty())
        return;
    const Page* first = m_pages.front();
    for (Question* question : m_objects)
        if (TextObject* text = AsText(question))
            text->SetRichTextCtrlBackground(first->GetX(), first->GetY());
}

std::optional<DocumentBase::Refusal>
DocumentBase::WhyNotTake(const std::vector<const Question*>& objects, int pages) const
{
    // Filling the document exactly to MaxObjects is still allowed.
    if (m_objects.size() + objects.size() > static_cast<size_t>(MaxObjects))
        return TooManyObjects();
    if (pages > MaxPages)
        return TooManyPages();
    long long joining = 0;
    for (const Question* object : objects)
        joining += CostOf(object);
    // What a wizard wrote into its boxes, or a picture, counts as every edit does.
    if (joining > 0 && joining > AllowanceFor(nullptr))
        return NoRoom();
    return std::nullopt;
}

// Leaves `picture` out of the sum, so its new contents are measured as a replacement for the old.
// With a budget of 100 and objects costing 30 and 50, the answer is 20 for null and 70 for the
// second object. It can be negative. Objects that only the history holds are not counted here.
long long DocumentBase::AllowanceFor(const Question* picture) const
{
    long long held = 0;
    for (const Question* question : m_objects)
        if (question != picture)
            held += CostOf(question);
    return m_budget - held;
}

Page* DocumentBase::AddPage()
{
    if (GetNumPages() >= MaxPages)
        return nullptr;
    m_ownedPages.push_back(std::make_unique<Page>(GetNumPages() + 1));
    Page* page = m_ownedPages.back().get();
    // A new page takes over the document's current settings; later changes reach it through the
    // setters.
    page->SetMargin(m_xMargin, m_yMargin);
    page->SetPageOrientation(m_printOrientation);
    page->SetPageNumbering(m_pageNumbering);
    m_pages.push_back(page);
    return page;
}

void DocumentBase::RemoveLastPage()
{
    if (GetNumPages() < 2)
        return;
    for (Question* question : m_objects)
        if (TextObject* text = AsText(question))
        {
            text->SetEditState(false);
            text->HideRichTextCtrl(true);
        }
    // Collect first: removing changes the collection being walked.
    std::vector<Question*> onLastPage;
    for (Question* question : m_objects)
        if (question->GetPageOn() == GetNumPages())
            onLastPage.push_back(question);
    // The page must still be listed here, since RemoveQuestion looks it up to take the cell away.
    // Popping it afterwards leaves it in m_ownedPages for the history.
    for (Question* question : onLastPage)
        RemoveQuestion(question);
    m_pages.pop_back();
}

Page* DocumentBase::GetPage(int n) const
{
    if (n < 1 || n > GetNumPages())
        return nullptr;
    return m_pages[n - 1];
}

void DocumentBase::PrintPage(wxDC& dc, int n, const PageUnderlay& underlay)
{
    if (Page* page = GetPage(n))
        page->Print(dc, underlay);
}

void DocumentBase::SetMargin(int x, int y)
{
    // A wider margin would draw its frame outside the sheet.
    x = std::clamp(x, 0, GetMaxMargin());
    y = std::clamp(y, 0, GetMaxMargin());
    m_xMargin = x;
    m_yMargin = y;
    // Page setup is no undo step: the pages only the history holds must follow it too.
    for (const auto& page : m_ownedPages)
        page->SetMargin(x, y);
}

void DocumentBase::SetWidth(int width)
{
    m_width = width;
    for (Page* page : m_pages)
        page->SetWidth(width);
}

void DocumentBase::SetHeight(int height)
{
    m_height = height;
    for (Page* page : m_pages)
        page->SetHeight(height);
}

void DocumentBase::SetPrintOrientation(int orientation)
{
    // Without this return, setting the same orientation twice would swap width and height back.
    if (orientation == m_printOrientation)
        return;
    m_printOrientation = orientation;
    std::swap(m_width, m_height);
    for (const auto& page : m_ownedPages)
        page->SetPageOrientation(orientation);
}

void DocumentBase::SetPageNumbering(bool on)
{
    m_pageNumbering = on;
    for (const auto& page : m_ownedPages)
        page->SetPageNumbering(on);
}

// Records the current pages and objects as a new step after the current one. Each object takes its
// own snapshot first, and the step keeps the index of that snapshot, which Restore later hands
// back to the object.
void DocumentBase::Log()
{
    DocumentState state;
    state.pages = m_pages;
    state.objects.reserve(m_objects.size());
    for (Question* question : m_objects)
    {
        question->Log();
        state.objects.emplace_back(question, question->GetHistoryIndex());
    }
    // After an undo, the steps ahead of the current one are given up: with five steps and the
    // index at 2, three stay and the new one gets index 3.
    const bool droppedTail = m_historyIndex + 1 < GetHistorySize();
    if (droppedTail)
        m_history.resize(m_historyIndex + 1);
    m_history.push_back(std::move(state));
    m_historyIndex = GetHistorySize() - 1;
    if (droppedTail)
        ReleaseUnreachable();
    BoundHistory();
}

size_t DocumentBase::GetHistoryBytes() const
{
    // An entry: the document's reference to an object's snapshot and the snapshot's geometry.
    constexpr size_t EntryBytes = sizeof(std::pair<Question*, int>) + sizeof(TextState);
    size_t bytes = 0;
    for (const DocumentState& state : m_history)
        bytes += sizeof(DocumentState) + state.objects.size() * EntryBytes +
                 state.pages.size() * sizeof(Page*);
    // Objects that only the history holds (deleted ones) keep their pictures and text too.
    const std::unordered_set<const Question*> current(m_objects.begin(), m_objects.end());
    for (const auto& object : m_ownedObjects)
    {
        long long held = 0;
        if (const TextObject* text = AsText(object.get()))
        {
            bytes += text->GetSnapshotBytes();
            held = text->GetPixelCost();
        }
        else if (const auto* picture = dynamic_cast<const Image*>(object.get()))
            held = picture->GetPixelCost();
        // What current objects hold counts against the document's own budget, so only objects off
        // the list add their pixels here, at four bytes each. Text snapshots are counted for both.
        if (current.count(object.get()) == 0)
            bytes += 4 * static_cast<size_t>(std::max(0LL, held));
    }
    return bytes;
}

void DocumentBase::BoundHistory()
{
    // The step before the current one stays, so that the last change can always be undone.
    while (m_historyIndex > 1 && static_cast<long long>(GetHistoryBytes()) > HistoryShare())
        ForgetOldestStep();
}

void DocumentBase::ForgetOldestStep()
{
    // Moved out before the erase, because its object list is still needed below.
    const DocumentState oldest = std::move(m_history.front());
    m_history.erase(m_history.begin());
    // All steps shift down by one place, so the index follows to keep naming the same step.
    --m_historyIndex;
    ++m_forgottenSteps;
    // The snapshots that no step left refers to let go of their contents, and the objects
    // that no step left refers to go.
    std::unordered_map<const Question*, int> firstKept;
    for (const DocumentState& state : m_history)
        for (const auto& [question, snapshot] : state.objects)
            firstKept.emplace(question, snapshot);
    for (const auto& [question, snapshot] : oldest.objects)
        if (TextObject* text = AsText(question))
        {
            const auto kept = firstKept.find(question);
            // If the forgotten step used snapshot 3 and the next step with this object uses 5,
            // those before 5 go. If no step has the object any more, those before 4 go, including
            // 3 itself.
            text->ForgetSnapshotsBefore(kept == firstKept.end() ? snapshot + 1 : kept->second);
        }
    // Comes last, since it may destroy objects that the loop above still reaches through `oldest`.
    ReleaseUnreachable();
}

void DocumentBase::Restore(int index, bool)
{
    // An index outside the history is ignored, so undo at the first step and redo at the last
    // change nothing.
    if (index < 0 || index >= GetHistorySize())
        return;
    m_historyIndex = index;
    const DocumentState& state = m_history[index];
    m_pages = state.pages;
    m_objects.clear();
    for (const auto& [question, snapshot] : state.objects)
    {
        // Restoring may change an object's order, which is why the list is sorted only after all
        // objects are back.
        question->Restore(snapshot);
        m_objects.push_back(question);
    }
    // The snapshot lists objects in the order of its moment; equal orders keep that order.
    SortObjects();
    // A virtual call: Document rebuilds the cells of the restored pages here, while the base
    // version does nothing.
    SetLayout();
}

// Clears the flags and tells whether one was set, but takes no snapshot; that is left to Log.
// HasUnrecordedText asks the same question without clearing anything.
bool DocumentBase::LogTextObjects()
{
    bool changed = false;
    for (Question* question : m_objects)
        if (TextObject* text = AsText(question))
            if (text->IsDirty())
            {
                text->SetDirty(false);
                changed = true;
            }
    return changed;
}

bool DocumentBase::HasUnrecordedText() const
{
    for (Question* question : m_objects)
        if (TextObject* text = AsText(question); text && text->IsDirty())
            return true;
    return false;
}

void DocumentBase::ReleaseUnreachable()
{
    // Pages off the list keep the cells of their last layout; a restore lays them out again, so
    // drop those cells before their objects may go.
    for (const auto& page : m_ownedPages)
        if (std::find(m_pages.begin(), m_pages.end(), page.get()) == m_pages.end())
            page->RemoveAllCells();
    // Collects what the current state and every step refer to; whatever is owned but not in these
    // sets is destroyed below. An object removed before any Log recorded it goes too, so pointers
    // to removed objects must not be kept across this call.
    std::unordered_set<const Question*> objects(m_objects.begin(), m_objects.end());
    std::unordered_set<const Page*> pages(m_pages.begin(), m_pages.end());
    for (const DocumentState& state : m_history)
    {
        for (const auto& entry : state.objects)
            objects.insert(entry.first);
        pages.insert(state.pages.begin(), state.pages.end());
    }
    m_ownedObjects.erase(std::remove_if(m_ownedObjects.begin(), m_ownedObjects.end(),
                                        [&objects](const std::unique_ptr<Question>& q)
                                        { return objects.count(q.get()) == 0; }),
                         m_ownedObjects.end());
    m_ownedPages.erase(std::remove_if(m_ownedPages.begin(), m_ownedPages.end(),
                                      [&pages](const std::unique_ptr<Page>& p)
                                      { return pages.count(p.get()) == 0; }),
                       m_ownedPages.end());
}

} // namespace vellomy
