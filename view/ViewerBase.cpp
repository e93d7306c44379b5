/*
 * Keeps the selection as plain object pointers and checks them against the shown document before
 * following them, since an undo or a new document may already have destroyed the objects. Changing
 * the document resets tools, group and selection, then adopts at most one mark found in the new
 * document. Cells are looked up again on each use through the active page, which must have been
 * placed by a layout for their geometry to be right. Derived views hear of selection changes
 * through SelectionChanged.
 */
#include "view/ViewerBase.h"

#include "document/DocumentBase.h"
#include "document/Question.h"
#include "document/TextObject.h"
#include "view/ViewGeometry.h"

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(ViewerBase, wxWindow);

wxBEGIN_EVENT_TABLE(ViewerBase, wxWindow) wxEND_EVENT_TABLE()

    ViewerBase::ViewerBase(wxWindow* parent)
    : wxScrolled<wxWindow>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE)
{
    // Gives 60-pixel scroll steps and a starting canvas of 13 by 18 steps, 780 by 1080 pixels,
    // until a document sets its own size.
    SetScrollbars(60, 60, 13, 18, 0, 0);
    SetBackgroundColour(wxColour(150, 150, 150));
    SetBackgroundStyle(wxBG_STYLE_PAINT); // the view paints its whole background itself
}

ViewerBase::~ViewerBase() = default;

void ViewerBase::Draw(wxDC&) {}

void ViewerBase::SetDocument(DocumentBase* document)
{
    m_document = document;
    // The page size enters here without the zoom; with a null document the canvas keeps its
    // previous size.
    if (m_document)
        SetVirtualSize(m_document->GetWidth() + 20, m_document->GetHeight() + 510);
    m_offSheet.NoteSheet(m_document);
    m_textTool = false;
    m_lineTool = false;
    m_shapeTool = false;
    m_drag.newLine = false;
    m_drag.newShape = false;
    // Only forgotten, not deselected through the pointer, because its object may have gone with
    // the old document.
    m_selected = nullptr;
    // Every layout rebuilds the cells and may have taken objects out: a group kept across a new
    // document is never used again, so it goes with the single selection. Members still shown
    // lose their marks (only pointers are compared: the old document may be gone).
    for (Question* member : m_group)
        SetObjectSelected(member, false);
    m_group.clear();
    m_groupSelected = false;
    m_drag.movingGroup = false;
    // Must follow the unmarking of the group: marks left on its members would be counted here and
    // could cost a single marked object its selection.
    KeepShownSelection();
    SelectionChanged();
    Refresh(true);
    Update();
}

void ViewerBase::KeepShownSelection()
{
    if (!m_document)
        return;
    // Objects come marked selected from files and undo snapshots, and Page Setup keeps the marks
    // it finds: one marked object on the shown page stays the selection; every other mark goes.
    std::vector<Question*> marked;
    for (Question* question : m_document->GetQuestions())
        if (question->GetIsSelected())
            marked.push_back(question);
    // One mark on page 2 while page 1 is shown is removed; so are two marks on page 1, as neither
    // could be preferred.
    if (marked.size() == 1 && marked.front()->GetPageOn() == m_activePage)
    {
        m_selected = marked.front();
        return;
    }
    for (Question* question : marked)
        SetObjectSelected(question, false);
}

void ViewerBase::SetZoom(double zoom)
{
    m_zoom = zoom;
    ClearSelection(true);
}

void ViewerBase::CompleteRefresh()
{
    Refresh(true);
    Update();
}

Question* ViewerBase::GetSelectedObject() const
{
    return m_selected && InDocument(m_selected) ? m_selected : nullptr;
}

QuestionCell* ViewerBase::GetSelectedCellOnPage() const
{
    return CellOf(GetSelectedObject());
}

TextObject* ViewerBase::AsText(Question* question)
{
    // The null test comes first, so callers can pass a selection that may be empty.
    return question && question->IsTextObject() ? dynamic_cast<TextObject*>(question) : nullptr;
}

Page* ViewerBase::ActivePage() const
{
    return m_document ? m_document->GetPage(m_activePage) : nullptr;
}

bool ViewerBase::InDocument(const Question* question) const
{
    if (!m_document || !question)
        return false;
    const auto& objects = m_document->GetQuestions();
    return std::find(objects.begin(), objects.end(), question) != objects.end();
}

void ViewerBase::LayOutActivePage()
{
    Page* page = ActivePage();
    if (!page)
        return;
    const wxPoint at = ViewGeometry::PagePlacement(
        GetClientSize(),
        ViewGeometry::ZoomedSize(m_document->GetWidth(), m_document->GetHeight(), m_zoom));
    page->SetX(at.x);
    page->SetY(at.y);
    for (int i = 1; i <= page->GetNumCells(); ++i)
        if (QuestionCell* cell = page->GetCell(i))
        {
            cell->SetZoom(m_zoom);
            cell->SetBoundaries(at.x, at.y);
        }
}

QuestionCell* ViewerBase::CellOf(const Question* question) const
{
    Page* page = ActivePage();
    if (!page || !question || !InDocument(question))
        return nullptr;
    // Cells are numbered from 1. The page's stored position is used rather than a newly computed
    // one, so the cell matches the last layout.
    for (int i = 1; i <= page->GetNumCells(); ++i)
    {
        QuestionCell* cell = page->GetCell(i);
        if (cell && cell->GetQuestion() == question)
        {
            cell->SetZoom(m_zoom);
            cell->SetBoundaries(page->GetX(), page->GetY());
            return cell;
        }
    }
    return nullptr;
}

void ViewerBase::SetObjectSelected(Question* question, bool selected) const
{
    if (!question || !InDocument(question))
        return;
    // An object without a cell on the active page, such as one on another page, is marked
    // directly.
    if (QuestionCell* cell = CellOf(question))
        cell->SetIsSelected(selected);
    else
        question->SetIsSelected(selected);
}

void ViewerBase::ClearSelection(bool deselect)
{
    if (deselect)
        SetObjectSelected(m_selected, false);
    m_selected = nullptr;
    // Called after the pointer is cleared, so an override that asks for the selection finds none.
    SelectionChanged();
}

void ViewerBase::PruneGroup()
{
    // Run this before following group pointers. It leaves m_groupSelected alone, so callers must
    // also check how many members remain.
    m_group.erase(std::remove_if(m_group.begin(), m_group.end(),
                                 [this](const Question* q) { return !InDocument(q); }),
                  m_group.end());
}

} // namespace vellomy
