#pragma once
// The open document's data: its page objects in stacking order, its pages, page setup, name and
// undo history. It owns every object and page it was ever given, so undo can bring them back.
#include "document/DocumentState.h"
#include "document/Page.h"
#include "document/PixelBudget.h"
#include "document/Question.h"
#include "filesafety/FilePath.h"

#include <wx/frame.h>
#include <wx/object.h>
#include <wx/string.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vellomy
{

/// A document: objects, pages, page setup and undo snapshots. Objects handed to Add and pages made
/// by AddPage belong to the document until it is destroyed (or until no snapshot can reach them).
/// Its pictures share one pixel budget: it is the ledger they ask.
class DocumentBase : public wxObject, public PixelLedger
{
public:
    /// Most objects a document holds.
    static constexpr int MaxObjects = 250;
    /// Most pages a document holds.
    static constexpr int MaxPages = 1000;
    /// Most puzzles a document holds: New places one, with its clue boxes and word bank.
    static constexpr int MaxPuzzles = 1;
    /// Most clue boxes of a quotation puzzle a document holds: one for each word of its list.
    static constexpr int MaxQuotationClues = 60;
    /// What to tell the user when Add refuses an object for the limit (caption "Message").
    static const wxString TooManyObjectsMessage;
    /// What to tell the user when a change, or objects added, would take the pictures and text
    /// of the document past its budget (caption "Error").
    static const wxString NoRoomMessage;

    /// Why the document does not take objects: what the user is told, under its caption.
    struct Refusal
    {
        wxString message;
        wxString caption;
    };
    static Refusal TooManyObjects() { return {TooManyObjectsMessage, "Message"}; }
    static Refusal NoRoom() { return {NoRoomMessage, "Error"}; }
    /// What to tell the user when AddPage refuses a page for the limit (caption "Message").
    static const wxString TooManyPagesMessage;
    static Refusal TooManyPages() { return {TooManyPagesMessage, "Message"}; }

    DocumentBase();
    DocumentBase(const wxString& name, int version);
    ~DocumentBase() override;

    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;

    // Virtual operations, in slot order.

    /// Writes the document file; answers whether the file now holds the document.
    virtual bool Save(const FilePath& path);
    virtual void SetIsSaved(bool saved);
    virtual int GetNumQuestions() const;
    virtual void ShowAnswers(bool show);
    /// Rebuilds every page's cells.
    virtual void SetLayout();
    virtual int CheckAllLabelHeight();
    virtual int CalculateNumPages();

    // Objects.

    /// Adds an object and takes it over: an order of 0 becomes one above every object's order (the
    /// orders are numbered again from 1 first when that would pass what a file holds), an object
    /// of an order already in use goes after those of that order, and the object gets a cell when
    /// its page exists; a picture asks the document how many pixels it
    /// may hold from then on. Answers the object, or null (the object is then destroyed) when the
    /// document does not take it (WhyNotTake, which the caller asks first to tell the user why).
    Question* Add(std::unique_ptr<Question> question);
    /// Adds an object that a document file gave, as Add does but without asking the budget: its
    /// reader admitted it within what the file may hold (PixelBudget::ReadAllowance), which may
    /// be more than an edit may add. Answers the object, or null for none.
    Question* AddRead(std::unique_ptr<Question> question);
    /// Adds the objects (nulls skipped) all or none: when the document takes them together on
    /// as many as `pages` pages (WhyNotTake), adds the pages missing and then each object as
    /// Add does. Nothing when they were added; else why not, the document unchanged.
    std::optional<Refusal> AddAll(std::vector<std::unique_ptr<Question>> objects, int pages);
    /// Whether the document takes these objects together, on as many as `pages` pages: at most
    /// MaxObjects objects in all, at most MaxPages pages, and what their pictures and text boxes
    /// hold within what the budget leaves (an object that holds nothing always fits). Nothing
    /// when it does; else why not.
    std::optional<Refusal> WhyNotTake(const std::vector<const Question*>& objects,
                                      int pages = 0) const;
    /// Takes the object out of the document and its cell off its page. The object stays owned by
    /// the document: a snapshot may bring it back.
    void RemoveQuestion(Question* question);
    void Remove(Question* question) { RemoveQuestion(question); }
    /// Empties the object collection; cells and objects are not touched.
    void RemoveAllQuestions();
    /// Moves an object to stacking order n (1 sends it to the back); n equal to the object count
    /// brings it in front of every other object on its page. The objects between its old and its
    /// new order, on every page, move by one, so orders stay unique across the document (equal
    /// orders read from a file are numbered again first). Nothing when n < 1 or n > the count.
    void ReorderQuestions(Question* question, int n);
    /// Puts the object above every other object on its page; orders stay unique.
    void BringToFront(Question* question);
    /// Puts the object below every other object on its page; orders stay unique.
    void SendToBack(Question* question);
    int GetNumCells() const { return static_cast<int>(m_objects.size()); }
    /// The n-th object (1-based) in ascending stacking order, or null.
    Question* GetQuestion(int n) const;
    /// Every object, in ascending stacking order.
    const std::vector<Question*>& GetQuestions() const { return m_objects; }
    /// Edit state of every text box; turning it off also hides the boxes' controls.
    void SetAllLabelsEditState(bool on);
    /// Lets every text box take the page behind it as its background (needs a page).
    void DrawTextCtrlBackground();

    /// The budget less what the document's pictures and text boxes other than `picture` hold
    /// (null: all). This is where the document admits content: pictures inserted or changed,
    /// text typed, pasted or styled, snapshots restored all ask it. Objects that only the undo
    /// history holds are not counted: they are not saved.
    long long AllowanceFor(const Question* picture) const override;
    /// What the document's pictures and text boxes may hold together (pixels of four bytes):
    /// PixelBudget::DocumentPixels unless set otherwise.
    long long GetBudget() const { return m_budget; }
    void SetBudget(long long pixels) { m_budget = pixels; }

    // Pages and page setup.

    /// Appends page count + 1 with the document's setup; null (nothing added) at MaxPages.
    Page* AddPage();
    /// With two or more pages: removes every object of the last page and drops the page from the
    /// list (it stays alive for the snapshots).
    void RemoveLastPage();
    Page* GetPage(int n) const;
    int GetNumPages() const { return static_cast<int>(m_pages.size()); }
    /// Prints page n (nothing when there is none); `underlay` draws the page beneath pictures.
    void PrintPage(wxDC& dc, int n, const PageUnderlay& underlay);
    /// Sets both margins, each bounded to 0 to GetMaxMargin().
    void SetMargin(int x, int y);
    /// The widest margin the sheet holds: the margins of both sides leave room between them
    /// across the sheet's shorter side, which way ever it is turned.
    int GetMaxMargin() const { return (std::min(m_width, m_height) - 1) / 2; }
    std::pair<int, int> GetMargin() const { return std::make_pair(m_xMargin, m_yMargin); }
    void SetWidth(int width);
    void SetHeight(int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    /// 1 portrait, 2 landscape; a change swaps the page size and turns every page.
    void SetPrintOrientation(int orientation);
    int GetPrintOrientation() const { return m_printOrientation; }
    void SetPageNumbering(bool on);
    bool GetPageNumbering() const { return m_pageNumbering; }

    wxString GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    int GetVersion() const { return m_version; }
    void SetVersion(int version) { m_version = version; }
    int GetProjID() const { return m_projectId; }
    void SetProjID(int id) { m_projectId = id; }
    bool IsSaved() const { return m_saved; }
    bool IsShowingAnswers() const { return m_showingAnswers; }
    void SetParentFrame(wxFrame* frame) { m_parentFrame = frame; }
    wxFrame* GetParentFrame() const { return m_parentFrame; }

    // Undo history.

    /// Takes a snapshot of the pages and of every object and makes it current. When the
    /// snapshots then hold more than HistoryShare of the budget, the oldest steps are let go of,
    /// never the one before the current one.
    void Log();
    /// Bytes of the budget that undo snapshots may hold beyond the last two steps: half of it.
    long long HistoryShare() const { return 4 * m_budget / 2; }
    /// Bytes the undo history holds: the contents of the text boxes' snapshots, the pictures
    /// and text of objects that only the history holds, and an entry per object and step.
    size_t GetHistoryBytes() const;
    /// How many of the oldest steps the history let go of.
    int GetForgottenSteps() const { return m_forgottenSteps; }
    /// The number of the current step for as long as the document lives (its index counts
    /// from the oldest step kept).
    int GetStep() const { return m_forgottenSteps + m_historyIndex; }
    /// Puts snapshot `index` back and lays out; nothing when the index is outside the history.
    void Restore(int index, bool undo);
    /// Clears the changed mark of every changed text box; answers whether any had changed.
    bool LogTextObjects();
    /// Whether a text box's contents differ from those of its current snapshot.
    bool HasUnrecordedText() const;
    int GetHistoryIndex() const { return m_historyIndex; }
    int GetHistorySize() const { return static_cast<int>(m_history.size()); }

protected:
    /// Inserts into the collection after the members of equal order.
    void Insert(Question* question);
    /// Re-sorts the collection by the objects' current orders (equal orders keep their places).
    void SortObjects();
    /// Releases the objects and pages that neither the document nor any snapshot refers to.
    void ReleaseUnreachable();
    /// Lets go of the oldest steps while the history holds more than HistoryShare.
    void BoundHistory();
    void ForgetOldestStep();

    int m_xMargin = 30;
    int m_yMargin = 30;
    wxFrame* m_parentFrame = nullptr;
    int m_projectId = -1;
    int m_questionCount = 0;
    int m_version = 1;
    wxString m_name;
    bool m_saved = false;
    bool m_showingAnswers = false;
    std::vector<Question*> m_objects;
    std::vector<Page*> m_pages;
    std::vector<DocumentState> m_history;
    int m_height = 1056;
    int m_width = 816;
    int m_printOrientation = 1;
    bool m_pageNumbering = true;
    int m_historyIndex = -1;

private:
    long long m_budget = PixelBudget::DocumentPixels;
    int m_forgottenSteps = 0;

    // Add after the check: takes the object over, gives it its order, ledger and cell.
    Question* Take(std::unique_ptr<Question> question);

    /// Gives the object order n; the objects between move by one.
    void MoveToOrder(Question* question, int n);
    int TopOrder() const;
    /// Numbers the objects' orders 1, 2, 3... in collection order.
    void NumberOrders();
    bool OrdersAreUnique() const;
    /// The other objects on the question's page, in document order.
    std::vector<Question*> PageMates(const Question* question) const;

    // The owners of every object and page the document was given or made.
    std::vector<std::unique_ptr<Question>> m_ownedObjects;
    std::vector<std::unique_ptr<Page>> m_ownedPages;

    wxDECLARE_ABSTRACT_CLASS(DocumentBase);
};

} // namespace vellomy
