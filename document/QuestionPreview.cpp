/*
 * Paints a set of page objects on a scrolled panel. AddPreviewQuestion places an object, wraps it
 * in a cell and asks for a repaint; a paint shifts the device context by the scroll position,
 * fills the visible area and draws the cells in the order they were added, at the shared m_scale.
 * The objects belong to the caller, so they must be removed here before they are destroyed if the
 * panel may still paint.
 */
#include "document/QuestionPreview.h"

#include "document/Question.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(QuestionPreview, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(QuestionPreview, wxScrolledWindow) EVT_PAINT(QuestionPreview::OnPaint)
    EVT_ERASE_BACKGROUND(QuestionPreview::OnEraseBackground) wxEND_EVENT_TABLE()

        QuestionPreview::QuestionPreview(wxWindow* parent, const wxSize& size)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(size.x - 25, size.y),
                       wxFULL_REPAINT_ON_RESIZE, wxPanelNameStr),
      m_panelSize(size)
{
    SetBackgroundColour(wxColour(255, 255, 255));
    // Vertical scrolling only, in steps of 5 pixels.
    SetScrollbars(0, 5, 0, size.y / 5 + 5);
    SetVirtualSize(m_panelSize);
}

QuestionPreview::~QuestionPreview() = default;

double QuestionPreview::FitScale(int width, int height)
{
    const int larger = std::max(width, height);
    // A size of 800 by 500 gives 0.5; a size of 0 gives 1.0, so nothing is divided by zero.
    return larger <= 400 ? 1.0 : 400.0 / larger;
}

void QuestionPreview::AddPreviewQuestion(Question* question, bool showAnswer)
{
    const int height = std::max(m_panelSize.y, question->GetHeight());
    SetVirtualSize(m_panelSize.x, height);
    SetScrollbars(0, 5, 0, height / 5 + 5);
    // Five units from the corner, and room for whatever the object draws beyond its box.
    const wxSize overhang = question->GetOverhang();
    question->SetPosition(5 + overhang.x, 5 + overhang.y);
    // False leaves the object as it is: answers that are already on stay on.
    if (showAnswer)
        question->SetShowAnswer(true);
    m_cells.push_back(std::make_unique<QuestionCell>(question, 0));
    Refresh();
}

void QuestionPreview::RemovePreviewQuestions()
{
    m_cells.clear();
}

void QuestionPreview::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    PaintContents(dc);
}

void QuestionPreview::PaintContents(wxDC& dc)
{
    PaintBackground(dc);
    for (const auto& cell : m_cells)
    {
        dc.SetUserScale(m_scale, m_scale);
        cell->Draw(dc, 0, 0, 1.0, false);
        dc.SetUserScale(1.0, 1.0);
    }
}

void QuestionPreview::PaintBackground(wxDC& dc)
{
    wxColour background = GetBackgroundColour();
    if (!background.IsOk())
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    // DoPrepareDC has moved the origin, so the window's corner is converted to virtual
    // coordinates: scrolled down by 50 pixels, the rectangle starts at y = 50.
    dc.DrawRectangle(wxRect(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize()));
}

void QuestionPreview::OnEraseBackground(wxEraseEvent&) {}

} // namespace vellomy
