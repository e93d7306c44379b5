// The page view's dealings with lines, shapes and pictures: line grips and previews, new lines
// and shapes, line edits, line thickness, shape format, and turning and resizing pictures.
#include "document/DocumentBase.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/Shape.h"
#include "view/FormatDialog.h"
#include "view/MainFrameServices.h"
#include "view/ViewGeometry.h"
#include "view/Viewer.h"

#include <wx/weakref.h>

#include <algorithm>

namespace vellomy
{

namespace
{
// The top-left corner of the box spanned by two canvas points.
wxPoint TopLeft(const wxPoint& a, const wxPoint& b)
{
    return wxPoint(std::min(a.x, b.x), std::min(a.y, b.y));
}
} // namespace

int Viewer::HoverOverLine(const wxPoint& point, const QuestionCell& cell, bool gripsShown)
{
    const auto* line = dynamic_cast<const Line*>(cell.GetQuestion());
    const Page* page = ActivePage();
    if (!line || !page)
        return 0;
    auto grip = [&point](const wxPoint& e)
    {
        return QuestionCell::PolygonContains(QuestionCell::ComputeVerticies(e, wxSize(15, 15), 0),
                                             point);
    };
    const auto [first, second] = line->GetZoomedEnds(
        wxPoint(page->GetX() + cell.GetX(), page->GetY() + cell.GetY()), m_zoom);
    const bool gripsOffered = gripsShown && !m_drag.movingLine;
    if (gripsOffered && grip(first))
    {
        m_outline[0] = second; // the end that stays
        SetCursor(wxCursor(wxCURSOR_ARROW));
        return 1;
    }
    if (gripsOffered && grip(second))
    {
        m_outline[0] = first;
        SetCursor(wxCursor(wxCURSOR_ARROW));
        return 1;
    }
    if (cell.IsInsideCell(point) && !m_drag.resizingLine)
    {
        m_outline[0] = first;
        SetCursor(wxCursor(wxCURSOR_SIZING));
        return 2;
    }
    return 0;
}

void Viewer::DrawMovingLine(wxDC& dc, const QuestionCell& cell)
{
    const auto* line = dynamic_cast<const Line*>(cell.GetQuestion());
    if (!line)
        return;
    const wxPoint& p1 = line->GetPoint1();
    const wxPoint& p2 = line->GetPoint2();
    const wxPoint& start = m_outline[0];
    dc.DrawLine(start, start + wxPoint(ViewGeometry::Trunc((p2.x - p1.x) * m_zoom),
                                       ViewGeometry::Trunc((p2.y - p1.y) * m_zoom)));
}

std::unique_ptr<Question> Viewer::NewShape(const wxSize& size) const
{
    return std::make_unique<Shape>(m_shapeKind, size.x, size.y);
}

void Viewer::ReleaseNewLine()
{
    TextCheckpoint();
    const wxPoint start = m_outline[0];
    const wxPoint end = m_mouse;
    const auto [p1, p2] = ViewGeometry::LineEnds(start, end, m_zoom);
    auto line = std::make_unique<Line>(p1, p2);
    const wxPoint at = PagePosition(TopLeft(start, end));
    line->SetX(at.x);
    line->SetY(at.y);
    line->SetPageOn(m_activePage);
    if (AddNewObject(std::move(line)))
        Checkpoint();
}

void Viewer::PlaceDownLine()
{
    auto* line = dynamic_cast<Line*>(GetSelectedObject());
    if (!line || !GetSelectedCellOnPage())
        return;
    // The end points are relative to the position, so a move changes only the position.
    const wxPoint& p1 = line->GetPoint1();
    const wxPoint& p2 = line->GetPoint2();
    const int dx = ViewGeometry::Round((p2.x - p1.x) * m_zoom);
    const int dy = ViewGeometry::Round((p2.y - p1.y) * m_zoom);
    const wxPoint& first = m_outline[0];
    const wxPoint at = PagePosition(TopLeft(first, first + wxPoint(dx, dy)));
    line->SetX(at.x);
    line->SetY(at.y);
    FinishEdit();
}

void Viewer::ResizeLine()
{
    auto* line = dynamic_cast<Line*>(GetSelectedObject());
    if (!line || !GetSelectedCellOnPage())
        return;
    const wxPoint stays = m_outline[0];
    const wxPoint dragged = m_mouse;
    const auto [p1, p2] = ViewGeometry::LineEnds(stays, dragged, m_zoom);
    line->SetPoints(p1, p2);
    const wxPoint at = PagePosition(TopLeft(stays, dragged));
    line->SetX(at.x);
    line->SetY(at.y);
    FinishEdit();
}

void Viewer::OnFormatObject(wxCommandEvent&)
{
    if (!m_document || !GetSelectedCellOnPage())
        return;
    auto* shape = dynamic_cast<Shape*>(m_selected);
    if (!shape || shape->GetQuestionType() != QuestionType::Shape)
        return;
    FormatDialog dialog(this, "Format Shape", wxColour(255, 0, 0));
    dialog.SetBorderThickness(shape->GetBorderThickness());
    dialog.SetBorderColour(shape->GetBorderColour());
    dialog.SetBorderStyle(shape->GetBorderStyle());
    // The fill as the shape shows it: its transparency as the colour's alpha, none at all for a
    // shape drawn without fill.
    const wxColour& own = shape->GetFillColour();
    const wxColour shown(own.Red(), own.Green(), own.Blue(),
                         shape->IsFilled() ? shape->GetTransparency() & 0xFF : wxALPHA_TRANSPARENT);
    dialog.SetFillColour(shown);
    if (dialog.ShowModal() != wxID_OK)
        return;
    shape->SetBorderThickness(dialog.GetBorderThickness());
    shape->SetBorderColour(dialog.GetBorderColour());
    shape->SetBorderStyle(dialog.GetBorderStyle());
    // Only a colour chosen in the dialog changes the fill, and it fills the shape opaquely.
    if (dialog.GetFillColour() != shown)
        shape->SetFillColour(dialog.GetFillColour(), 255);
    CompleteRefresh();
    MarkChanged();
}

void Viewer::ChangeLineThickness(wxCommandEvent&)
{
    if (!GetSelectedCellOnPage())
        return;
    auto* line = dynamic_cast<Line*>(m_selected);
    if (!line)
        return;
    // The toolkit moved the radio group's check to the picked item before sending the command.
    line->SetLineThickness(m_menus.CheckedLineThickness());
    CompleteRefresh();
    MarkChanged();
}

void Viewer::TurnPicture(Question& picture, double degrees)
{
    if (auto* image = dynamic_cast<Image*>(&picture))
        image->SetImageRotation(degrees);
}

void Viewer::RescalePicture(Question& picture, const wxSize& size)
{
    if (auto* image = dynamic_cast<Image*>(&picture))
        image->Rescale(size);
}

bool Viewer::DrawUnderlay(wxDC& dc, int page, int maxOrder)
{
    if (!m_document || !m_document->GetPage(page))
        return false;
    // Printing must not move the page on the canvas, where the hit tests and the text boxes'
    // controls measure from its position.
    Page* drawn = m_document->GetPage(page);
    const wxPoint canvas(drawn->GetX(), drawn->GetY());
    DrawPage(dc, page, 0, 0, wxSize(m_document->GetWidth(), m_document->GetHeight()), true,
             maxOrder);
    drawn->SetX(canvas.x);
    drawn->SetY(canvas.y);
    return true;
}

PageUnderlay Viewer::PrintUnderlay()
{
    // A preview's printouts may outlive the view: the main window destroys its children in turn.
    wxWeakRef<Viewer> view(this);
    return PageUnderlay([view](wxDC& dc, int page, int maxOrder)
                        { return view && view->DrawUnderlay(dc, page, maxOrder); });
}

} // namespace vellomy
