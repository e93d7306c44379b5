/*
 * Holds a sheet's cells in drawing order, draws them at a zoom on the canvas and prints them in
 * page units. The cell numbers live in the objects, so after sorting, a cell's position and its
 * number can differ. Printing first collects the plain objects with their covers, then works from
 * the last to the first to find what shows of each and what is hidden, and only then prints them
 * in order. Text boxes and puzzles follow on top, and the page number comes last.
 */
#include "document/Page.h"

#include "document/Question.h"
#include "document/VisibleArea.h"

#include <wx/font.h>
#include <wx/pen.h>
#include <wx/region.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Page, wxObject);

Page::Page(int number) : m_pageNumber(number) {}

Page::~Page() = default;

QuestionCell* Page::AddCell(Question* question)
{
    // Set before the cell is appended, so the count plus one is the new cell's own 1-based
    // position.
    question->SetCellNumber(GetNumCells() + 1);
    m_cells.push_back(std::make_unique<QuestionCell>(question, m_pageNumber));
    return m_cells.back().get();
}

void Page::RemoveCell(int n)
{
    if (n < 1 || n > GetNumCells())
        return;
    // Searches by number instead of indexing, because SortCellsByOrder moves cells without
    // renumbering them.
    const auto found =
        std::find_if(m_cells.begin(), m_cells.end(),
                     [n](const auto& cell) { return cell->GetQuestion()->GetCellNumber() == n; });
    if (found != m_cells.end())
        m_cells.erase(found);
    // Numbers follow the present order of the cells, not their former numbers: cells numbered 2,
    // 3, 1 that lose number 3 end up as 1, 2.
    for (size_t k = 0; k < m_cells.size(); ++k)
        m_cells[k]->GetQuestion()->SetCellNumber(static_cast<int>(k) + 1);
}

void Page::RemoveAllCells()
{
    m_cells.clear();
}

void Page::SortCellsByOrder()
{
    // A stable sort keeps objects of equal order in their present sequence, so which of them lies
    // on top does not change.
    std::stable_sort(m_cells.begin(), m_cells.end(),
                     [](const auto& a, const auto& b)
                     { return a->GetQuestion()->GetOrder() < b->GetQuestion()->GetOrder(); });
}

QuestionCell* Page::GetCell(int i) const
{
    if (i < 1 || i > GetNumCells())
        return nullptr;
    return m_cells[i - 1].get();
}

QuestionCell* Page::GetCellByNum(int n) const
{
    for (const auto& cell : m_cells)
        if (cell->GetQuestion()->GetCellNumber() == n)
            return cell.get();
    return nullptr;
}

void Page::Draw(wxDC& dc, double zoom, bool plainOnly, int maxOrder)
{
    if (!plainOnly)
        DrawMarginBorders(dc, zoom);
    for (const auto& cell : m_cells)
    {
        const Question* question = cell->GetQuestion();
        if (plainOnly && (question->IsPuzzle() || question->IsTextObject()))
            continue;
        if (question->GetOrder() > maxOrder)
            continue;
        cell->Draw(dc, m_canvasX, m_canvasY, zoom, plainOnly);
    }
    if (m_pageNumbering)
        InsertPageNumber(dc, m_canvasX, m_canvasY, zoom);
}

std::vector<std::optional<wxRect>> Page::ShownOnPaper(const std::vector<wxRect>& covers)
{
    std::vector<std::optional<wxRect>> shown(covers.size());
    wxRegion coveredAfter;
    // Runs from the last object to the first, so coveredAfter holds just the covers printed later.
    // The test comes before the decrement, which lets the unsigned index stop at 0 and an empty
    // list do nothing.
    for (size_t i = covers.size(); i-- > 0;)
    {
        if (covers[i].IsEmpty())
            continue;
        wxRegion showing(covers[i]);
        if (!coveredAfter.IsEmpty())
            showing.Subtract(coveredAfter);
        // With covers of 100 by 100 at (0, 0) and then 50 by 100 at (50, 0), the first is left
        // with 50 by 100 at (0, 0).
        const wxRect box = showing.IsEmpty() ? wxRect() : showing.GetBox();
        // A cover that loses only a corner still has its full bounding box, so it counts as
        // showing whole.
        if (box != covers[i])
            shown[i] = box;
        // The whole cover may be added even where only part of it shows, since the rest is already
        // covered by later ones.
        coveredAfter.Union(covers[i]);
    }
    return shown;
}

std::vector<wxRegion> Page::HiddenOnPaper(const std::vector<wxRect>& covers,
                                          const std::vector<std::optional<wxRect>>& shown,
                                          const wxRect& paper)
{
    std::vector<wxRegion> hidden(covers.size());
    wxRegion coveredAfter;
    for (size_t i = covers.size(); i-- > 0;)
    {
        // Recorded before the object's own area is added, so that it never hides itself.
        hidden[i] = coveredAfter;
        const wxRect printed = (shown[i] ? *shown[i] : covers[i]).Intersect(paper);
        wxRect inside = printed;
        // Takes the margin off all four edges: 100 by 40 shrinks to 84 by 24, and anything 16
        // units or less across hides nothing.
        inside.Deflate(HiddenMargin);
        if (!printed.IsEmpty() && inside.width > 0 && inside.height > 0)
            coveredAfter.Union(inside);
    }
    return hidden;
}

void Page::Print(wxDC& dc, const PageUnderlay& underlay)
{
    // On paper text boxes and puzzles always lie above lines, shapes and pictures.
    std::vector<QuestionCell*> plain;
    std::vector<wxRect> covers;
    for (const auto& cell : m_cells)
        if (!cell->GetQuestion()->IsTextObject() && !cell->GetQuestion()->IsPuzzle())
        {
            // Both lists grow together, so one index stands for the same object in plain, covers,
            // shown and hidden.
            plain.push_back(cell.get());
            covers.push_back(cell->GetPrintCover());
        }
    // A picture prints the page beneath it into its rectangle: of one that pictures printed
    // after it cover, only what still shows is made and printed, and none when nothing does.
    const std::vector<std::optional<wxRect>> shown = ShownOnPaper(covers);
    // A picture prints only what lands on the paper, and so hides nothing beyond it.
    const std::vector<wxRegion> hidden = HiddenOnPaper(covers, shown, VisibleArea::Of(dc));
    // No value means printing whole, a box means printing clipped to it, and an empty box means
    // the object is skipped.
    for (size_t i = 0; i < plain.size(); ++i)
        if (!shown[i])
            plain[i]->Print(dc, underlay.Under(hidden[i]));
        else if (!shown[i]->IsEmpty())
            PrintWithin(dc, *plain[i], *shown[i], underlay.Under(hidden[i]));
    for (const auto& cell : m_cells)
        if (cell->GetQuestion()->IsTextObject() || cell->GetQuestion()->IsPuzzle())
            cell->Print(dc, underlay);
    if (m_pageNumbering)
        InsertPageNumber(dc, 0, 0, 1.0);
}

void Page::PrintWithin(wxDC& dc, QuestionCell& cell, const wxRect& area,
                       const PageUnderlay& underlay)
{
    // Destroying the clipping region removes the caller's clipping too, so its box is remembered
    // here and set again afterwards; an empty box is not set.
    wxRect outer;
    dc.GetClippingBox(outer);
    dc.SetClippingRegion(area);
    cell.Print(dc, underlay);
    dc.DestroyClippingRegion();
    if (!outer.IsEmpty())
        dc.SetClippingRegion(outer);
}

wxPoint Page::GetPageNumberPosition(int x, int y, double zoom) const
{
    // The text starts at the middle of the page rather than being centred on it. The default 816
    // by 1056 page gives (408, 1026) at zoom 1.0 and (204, 513) at zoom 0.5.
    return wxPoint(x + static_cast<int>((m_width / 2) * zoom),
                   y + static_cast<int>(m_height * zoom) - static_cast<int>(zoom * PageNumberRise));
}

void Page::InsertPageNumber(wxDC& dc, int x, int y, double zoom)
{
    dc.SetTextForeground(wxColour(0, 0, 0));
    const wxString text = wxString::Format("%d", m_pageNumber);
    // The point size is cut to a whole number, so zoom 0.75 gives 7.
    dc.SetFont(wxFont(static_cast<int>(10 * zoom), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_NORMAL, false, wxString()));
    dc.DrawText(text, GetPageNumberPosition(x, y, zoom));
}

wxRect Page::GetMarginFrame(double zoom) const
{
    return wxRect(m_canvasX + static_cast<int>(m_xMargin * zoom),
                  m_canvasY + static_cast<int>(m_yMargin * zoom),
                  static_cast<int>((m_width - 2 * m_xMargin) * zoom),
                  static_cast<int>((m_height - 2 * m_yMargin) * zoom));
}

void Page::DrawMarginBorders(wxDC& dc, double zoom)
{
    dc.SetPen(wxPen(wxColour(230, 230, 255), 1, wxPENSTYLE_DOT));
    // Only the pen is set here, so the inside is filled with the brush the context already has.
    dc.DrawRectangle(GetMarginFrame(zoom));
}

void Page::SetMargin(int x, int y)
{
    m_xMargin = x;
    m_yMargin = y;
}

void Page::SetPageOrientation(int orientation)
{
    // Setting the same orientation again must not swap the sides back. A change from 1 to 2 turns
    // 816 by 1056 into 1056 by 816.
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    std::swap(m_width, m_height);
}

} // namespace vellomy
