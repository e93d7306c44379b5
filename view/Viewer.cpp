// The page view: construction, painting, page switching, the tools and the event table. The
// mouse, the placements and the commands are in ViewerMouse.cpp, ViewerPlacement.cpp and
// ViewerCommands.cpp.
#include "view/Viewer.h"

#include "document/DocumentBase.h"
#include "view/MainFrameServices.h"
#include "view/ViewCommandIds.h"
#include "view/ViewGeometry.h"

#include <wx/accel.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <climits>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(Viewer, ViewerBase);

Viewer::Viewer(wxWindow* parent, MainFrameServices& frame) : ViewerBase(parent), m_frame(frame)
{
    wxAcceleratorEntry entries[1];
    entries[0].Set(wxACCEL_NORMAL, WXK_DELETE, IdDeleteKey);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));
}

Viewer::~Viewer() = default;

void Viewer::OnPaint(wxPaintEvent&)
{
    // The platform buffers the paint and clips it to the part that needs it (a key in a text
    // box asks for a few lines): a picture of the whole view would be drawn whole every time.
    wxAutoBufferedPaintDC dc(this);
    DoPrepareDC(dc);
    PaintBackground(dc);
    if (!m_document)
        return;
    Draw(dc, 0, 0);

    QuestionCell* selected = GetSelectedCellOnPage();
    if (selected && m_rotationPreview)
        DrawRotationBox(dc);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    if (m_drag.newLine || (selected && m_drag.resizingLine))
        dc.DrawLine(m_outline[0], m_mouse);
    if (m_drag.movingLine && selected)
        DrawMovingLine(dc, *selected);
}

void Viewer::OnEraseBackground(wxEraseEvent&)
{
    // Nothing: the paint covers the whole window, so erasing first would only flicker.
}

void Viewer::PaintBackground(wxDC& dc)
{
    wxColour colour = GetBackgroundColour();
    if (!colour.IsOk())
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
}

void Viewer::Draw(wxDC& dc, int, int)
{
    if (!m_document)
        return;
    const wxSize page =
        ViewGeometry::ZoomedSize(m_document->GetWidth(), m_document->GetHeight(), m_zoom);
    const wxPoint at = ViewGeometry::PagePlacement(GetClientSize(), page);
    DrawPage(dc, m_activePage, at.x, at.y, page, false, INT_MAX);

    if (GetSelectedCellOnPage() &&
        (m_drag.resizingPuzzle || m_drag.resizingObject || m_drag.resizingPicture))
        DrawImageOutline(dc);
    if (m_drag.newTextBox || m_drag.newShape || m_drag.rubberBand)
        DrawImageOutline(dc);
}

void Viewer::DrawPage(wxDC& dc, int page, int x, int y, const wxSize& size, bool printMode,
                      int maxOrder)
{
    if (!m_document)
        return;
    const double zoom = printMode ? 1.0 : m_zoom;
    Page* shown = m_document->GetPage(page);
    if (!shown)
        return;
    shown->SetX(x);
    shown->SetY(y);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(x, y, size.x + 3, size.y + 3); // the shadow, 3 pixels right and below
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(x, y, size.x, size.y);
    shown->Draw(dc, zoom, printMode, maxOrder);
}

void Viewer::DrawImageOutline(wxDC& dc)
{
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawLine(m_outline[0], m_outline[2]);
    dc.DrawLine(m_outline[2], m_outline[4]);
    dc.DrawLine(m_outline[4], m_outline[6]);
    dc.DrawLine(m_outline[6], m_outline[0]);
}

void Viewer::DrawRotationBox(wxDC& dc)
{
    QuestionCell* cell = GetSelectedCellOnPage();
    Page* page = ActivePage();
    if (!m_document || !cell || !page || !cell->GetQuestion()->CanRotate())
        return;
    const ViewGeometry::Frame box =
        ViewGeometry::RotationBox(page->GetX() + cell->GetX(), page->GetY() + cell->GetY(),
                                  cell->GetWidth(), cell->GetHeight(), m_previewAngle);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
    dc.DrawLine(box[0], box[3]);
    dc.DrawLine(box[0], box[1]);
    dc.DrawLine(box[1], box[2]);
    dc.DrawLine(box[2], box[3]);
}

void Viewer::SetActivePage(int number)
{
    if (m_document)
    {
        if (Page* old = ActivePage())
            TakeAlongObjectsLeftOutside(*old, number);
        m_document->SetLayout();
        Refresh(true);
    }
    ClearSelection(false);
    // The old page's cells all ended deselected: a group of them is over.
    m_group.clear();
    m_groupSelected = false;
    m_activePage = number;
}

void Viewer::TakeAlongObjectsLeftOutside(Page& old, int number)
{
    LayOutActivePage();
    const wxSize sheet =
        ViewGeometry::ZoomedSize(m_document->GetWidth(), m_document->GetHeight(), m_zoom);
    // An object is never sent to a page that does not exist, where nothing would show it.
    const bool target = number != m_activePage && m_document->GetPage(number) != nullptr;
    std::vector<Question*> leaving;
    for (int i = 1; i <= old.GetNumCells(); ++i)
    {
        QuestionCell* cell = old.GetCell(i);
        if (!cell)
            continue;
        cell->SetIsSelected(false);
        const wxRect box(cell->GetX(), cell->GetY(), cell->GetWidth(), cell->GetHeight());
        if (target && OffSheetObjects::Outside(box, sheet) &&
            m_offSheet.GoesAlong(*cell->GetQuestion()))
            leaving.push_back(cell->GetQuestion());
    }
    if (leaving.empty())
        return;
    // The move is a step of Undo of its own, after any typing not yet recorded.
    TextCheckpoint();
    for (Question* question : leaving)
    {
        question->SetPageOn(number);
        m_document->ReorderQuestions(question, m_document->GetNumCells());
    }
    Checkpoint();
}

bool Viewer::SwitchTool(bool& tool, bool on)
{
    if (!m_document)
        return false;
    tool = on;
    if (on)
        m_document->SetAllLabelsEditState(false);
    return true;
}

void Viewer::EnablePlacingText(bool on)
{
    SwitchTool(m_textTool, on);
}

void Viewer::EnableLineDraw(bool on)
{
    SwitchTool(m_lineTool, on);
}

void Viewer::EnableShapeDraw(bool on, Shapes kind)
{
    if (SwitchTool(m_shapeTool, on))
        m_shapeKind = kind;
}

void Viewer::ProcessFontControls(const wxString& state)
{
    m_frame.SetFormatButtonsState(state);
}

void Viewer::EndFormatPauses()
{
    m_frame.EndFormatPauses();
}

void Viewer::OnTextEvent(wxCommandEvent&)
{
    if (!m_document)
        return;
    // Typing leaves the document unsaved, so Save must be offered as well; the next checkpoint
    // records it, so the snapshot the file was saved at still counts.
    m_document->SetIsSaved(false);
    m_frame.TextTyped();
}

// clang-format off
wxBEGIN_EVENT_TABLE(Viewer, ViewerBase)
    EVT_TEXT(wxID_ANY, Viewer::OnTextEvent)
    EVT_PAINT(Viewer::OnPaint)
    EVT_ERASE_BACKGROUND(Viewer::OnEraseBackground)
    EVT_LEFT_DOWN(Viewer::OnLeftClick)
    EVT_RIGHT_DOWN(Viewer::OnRightClick)
    EVT_LEFT_UP(Viewer::OnLeftUp)
    EVT_LEFT_DCLICK(Viewer::OnLeftDoubleClick)
    EVT_MOTION(Viewer::MouseMotion)
    EVT_MENU(IdDeleteKey, Viewer::DeleteGroup)
    EVT_MENU(IdRemoveObject, Viewer::DeleteGroup)
    EVT_MENU(IdSolve, Viewer::OnSolvePuzzle)
    EVT_MENU(IdLineColour, Viewer::GrabColor)
    EVT_MENU(IdSaveAsPicture, Viewer::OnSaveCWAsPicture)
    EVT_MENU(IdSendToBack, Viewer::OnSendBack)
    EVT_MENU(IdBringToFront, Viewer::OnBringForward)
    EVT_MENU_RANGE(IdLineThickness1, IdLineThickness10, Viewer::ChangeLineThickness)
    EVT_MENU(IdTextRemove, Viewer::DeleteGroup)
    EVT_MENU(IdCrosswordOptions, Viewer::OnCrosswordOptions)
    EVT_MENU(IdWordSearchOptions, Viewer::OnWordSearchOptions)
    EVT_MENU(IdTextBringToFront, Viewer::OnBringForward)
    EVT_MENU(IdTextSendToBack, Viewer::OnSendBack)
    EVT_MENU(IdShadow, Viewer::OnPuzzleShadow)
    EVT_MENU(IdRotate, Viewer::OnRotateObject)
    EVT_MENU(IdCheckSpelling, Viewer::OnCheckSpelling)
    EVT_MENU(IdShapeFormat, Viewer::OnFormatObject)
    EVT_KEY_DOWN(Viewer::HandleKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
