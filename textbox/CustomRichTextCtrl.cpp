// The control as a window: construction, layout, painting over the page behind it, the context
// menu and the stored XML. Typing, format state and the clipboard are in
// CustomRichTextCtrlTyping.cpp, the words of spelling checks in CustomRichTextCtrlWords.cpp.
#include "textbox/CustomRichTextCtrl.h"

#include "document/Page.h"
#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCaret.h"
#include "richtext/RichTextFlags.h"
#include "richtext/RichTextGeometry.h"
#include "richtext/wxRichTextFileHandler.h"
#include "richtext/wxRichTextPlainText.h"
#include "view/MainFrameServices.h"
#include "view/Viewer.h"

#include <wx/accel.h>
#include <wx/caret.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vellomy
{

wxIMPLEMENT_ABSTRACT_CLASS(CustomRichTextCtrl, wxRichTextCtrl);

// clang-format off
wxBEGIN_EVENT_TABLE(CustomRichTextCtrl, wxRichTextCtrl)
    EVT_CHAR(CustomRichTextCtrl::OnTextEnter)
    EVT_LEFT_DCLICK(CustomRichTextCtrl::OnDClick)
    EVT_LEFT_UP(CustomRichTextCtrl::OnMouseUp)
    EVT_SIZE(CustomRichTextCtrl::OnSize)
    EVT_PAINT(CustomRichTextCtrl::OnPaint)
    EVT_RIGHT_DOWN(CustomRichTextCtrl::OnRightClick)
    EVT_ERASE_BACKGROUND(CustomRichTextCtrl::OnEraseBackground)
    EVT_MENU(CustomRichTextCtrl::IdCut, CustomRichTextCtrl::OnCutText)
    EVT_MENU(CustomRichTextCtrl::IdPaste, CustomRichTextCtrl::OnPasteText)
    EVT_MENU(CustomRichTextCtrl::IdCopy, CustomRichTextCtrl::OnCopyText)
    EVT_MENU(wxID_UNDO, CustomRichTextCtrl::OnUndoOrRedo)
    EVT_MENU(wxID_REDO, CustomRichTextCtrl::OnUndoOrRedo)
wxEND_EVENT_TABLE()
    // clang-format on

    CustomRichTextCtrl::CustomRichTextCtrl(wxWindow* parent, const wxSize& size, int)
    : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, BoundedSize(size),
                     wxBORDER_NONE)
{
    // Opaque: on this platform a colour without alpha paints nothing where no page lies behind.
    SetBackgroundColour(wxColour(150, 150, 150));
    const wxFont font = RichTextDefaultFont();
    SetFont(font);
    wxTextAttrEx style;
    style.SetFont(RichTextFont::FromWxFont(font), RT_ATTR_FONT);
    SetDefaultStyle(style);
    SetZoom(1.0);

    wxAcceleratorEntry keys[4];
    keys[0].Set(wxACCEL_CTRL, 'C', IdCopy);
    keys[1].Set(wxACCEL_CTRL, 'V', IdPaste);
    keys[2].Set(wxACCEL_CTRL, 'X', IdCut);
    keys[3].Set(wxACCEL_CTRL, 'Z', wxID_UNDO);
    SetAcceleratorTable(wxAcceleratorTable(4, keys));
}

CustomRichTextCtrl::~CustomRichTextCtrl() = default;

wxSize CustomRichTextCtrl::BoundedSize(const wxSize& size)
{
    return wxSize(std::clamp(size.x, 0, MaxSide), std::clamp(size.y, 0, MaxSide));
}

Viewer* CustomRichTextCtrl::GetView() const
{
    return dynamic_cast<Viewer*>(GetParent());
}

MainFrameServices* CustomRichTextCtrl::GetMainFrame() const
{
    // The main window holds the page view; the first window above the control that serves it.
    for (wxWindow* window = GetParent(); window; window = window->GetParent())
        if (auto* frame = dynamic_cast<MainFrameServices*>(window))
            return frame;
    return nullptr;
}

bool CustomRichTextCtrl::LayoutContent(bool onlyVisibleRect)
{
    const wxRichTextBuffer& buffer = GetBuffer();
    if (!buffer.GetDirty() && buffer.IsLaidOutWhole() && !onlyVisibleRect)
        return true;
    wxRect rect(wxPoint(0, 0), GetClientSize());
    if (rect.width == 0)
        rect.width = 10;
    if (rect.height == 0)
        rect.height = 10;
    int flags = RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT;
    RichTextDrawingContext context = DrawingContext();
    if (onlyVisibleRect)
    {
        flags |= RT_LAYOUT_SPECIFIED_RECT;
        rect.SetPosition(GetLogicalPoint(wxPoint(0, 0)));
        context.layoutBottom = DepthToLayOut(rect.GetBottom());
    }
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    LayoutBuffer(*dc, context, rect, flags);
    return true;
}

int CustomRichTextCtrl::DepthToLayOut(int bottom) const
{
    // A turned line stands deeper or higher than the row it was made in by up to its indent,
    // which is less than the box is wide, and its runs' steps round.
    if (m_textRotation == 0.0 || bottom == INT_MAX)
        return bottom;
    return static_cast<int>(std::min<long long>(INT_MAX - 1, static_cast<long long>(bottom) +
                                                                 GetClientSize().x + TurnedSlack));
}

void CustomRichTextCtrl::LayOutDownTo(int bottom)
{
    const wxRichTextBuffer& buffer = GetBuffer();
    const int needed = DepthToLayOut(bottom);
    if (!buffer.GetDirty() && buffer.GetLaidOutBottom() >= needed)
        return;
    RichTextDrawingContext context = DrawingContext();
    // At least the client area, all of the box that its control shows, so that a wheel step or
    // a zoom within it lays nothing out again; and each layout that goes deeper goes at least
    // twice as deep, so that a long text shown further and further down is laid out again a few
    // times at most. Turned, the rows are depths down the turned text, which the box's turned
    // outline shows as deep as the box is high.
    wxRect rect(wxPoint(0, 0), GetClientSize());
    if (bottom != INT_MAX)
        context.layoutBottom =
            std::max({needed, DepthToLayOut(rect.GetBottom()),
                      buffer.IsLaidOutWhole() ? 0 : 2 * buffer.GetLaidOutBottom()});
    if (rect.width == 0)
        rect.width = 10;
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    LayoutBuffer(*dc, context, rect, RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT);
}

void CustomRichTextCtrl::LayOutWhenNeeded(double degrees)
{
    m_textRotation = degrees;
    InvalidateLayout();
}

void CustomRichTextCtrl::SetupScrollbars(bool) {}

void CustomRichTextCtrl::PaintBackground(wxDC& dc)
{
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(wxRect(wxPoint(0, 0), GetClientSize()));
}

void CustomRichTextCtrl::SetZoom(double zoom)
{
    m_zoom = zoom;
}

void CustomRichTextCtrl::SetTextRotation(double degrees)
{
    // A NaN on either side counts as a change.
    if (degrees == m_textRotation)
        return;
    m_textRotation = degrees;
    LayoutContent(true);
}

void CustomRichTextCtrl::FitText()
{
    LayoutContent(true);
}

wxSize CustomRichTextCtrl::GetBufferSize()
{
    EnsureLaidOut();
    return GetBuffer().GetCachedSize();
}

bool CustomRichTextCtrl::IsDirty() const
{
    // The mark first: reading the whole text is the dear half, and most boxes are unchanged.
    return IsModified() && HasText();
}

bool CustomRichTextCtrl::HasText() const
{
    // Any character but white space in any run, found without building the text: a snapshot
    // asks it of the whole box, which may hold a million characters.
    const auto blank = [](wxUniChar c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    const wxRichTextBuffer& buffer = GetBuffer();
    for (size_t p = buffer.GetChildCount(); p-- > 0;)
    {
        const auto* paragraph = dynamic_cast<const wxRichTextCompositeObject*>(buffer.GetChild(p));
        for (size_t r = paragraph ? paragraph->GetChildCount() : 0; r-- > 0;)
            if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(paragraph->GetChild(r)))
                for (const wxUniChar c : run->GetText())
                    if (!blank(c))
                        return true;
    }
    return false;
}

bool CustomRichTextCtrl::IsValueEmpty() const
{
    // A second paragraph adds a line feed; pictures add no text.
    const wxRichTextBuffer& buffer = GetBuffer();
    if (buffer.GetChildCount() > 1)
        return false;
    const auto* paragraph = dynamic_cast<const wxRichTextCompositeObject*>(buffer.GetChild(0));
    if (!paragraph)
        return true;
    for (const wxRichTextObject* child : paragraph->GetChildren())
        if (const auto* run = dynamic_cast<const wxRichTextPlainText*>(child))
            if (!run->GetText().empty())
                return false;
    return true;
}

void CustomRichTextCtrl::SetMenu(std::unique_ptr<wxMenu> menu)
{
    if (menu.get() != m_menu.get())
        m_menu = std::move(menu);
}

wxMenu* CustomRichTextCtrl::PrepareContextMenu()
{
    if (!m_menu)
        return nullptr;
    for (int id : {IdCut, IdCopy})
        if (m_menu->FindItem(id))
            m_menu->Enable(id, HasSelection());
    return m_menu.get();
}

void CustomRichTextCtrl::OnRightClick(wxMouseEvent& event)
{
    if (wxMenu* menu = PrepareContextMenu())
        PopupMenu(menu, event.GetPosition());
}

void CustomRichTextCtrl::SetEditState(bool on)
{
    m_editState = on;
    if (!on)
    {
        m_background.Clear();
        m_formatChoice.reset(); // a choice belongs to the box while it is edited
    }
}

void CustomRichTextCtrl::DrawBackground()
{
    const wxSize size = GetClientSize();
    if (!m_editState || size.x <= 0 || size.y <= 0)
    {
        m_background.Clear();
        return;
    }
    wxBitmap picture(size);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.Clear();
        Viewer* view = GetView();
        Page* page = view ? view->GetActivePage() : nullptr;
        if (page)
        {
            // The canvas point under the control's top-left corner lands on the picture's (0, 0).
            const wxPoint at = view->CalcUnscrolledPosition(GetPosition());
            dc.SetDeviceOrigin(-at.x, -at.y);
            view->DrawPage(dc, view->GetActivePageNumber(), page->GetX(), page->GetY(),
                           wxSize(page->GetWidth(), page->GetHeight()), false, INT_MAX);
            dc.SetDeviceOrigin(0, 0);
        }
    }
    m_background.Take(picture);
}

wxImage CustomRichTextCtrl::GetBackgroundImage() const
{
    return m_background.ToImage();
}

void CustomRichTextCtrl::Draw(wxDC& dc, bool drawBackground)
{
    Draw(dc, drawBackground, wxRect(GetClientSize()));
}

void CustomRichTextCtrl::Draw(wxDC& dc, bool drawBackground, const wxRect& area)
{
    if (drawBackground)
        m_background.Draw(dc, area);
    const wxRichTextBuffer& buffer = GetBuffer();
    const wxRect rect(wxPoint(0, 0), GetClientSize());
    // Lines stand in the rows they are laid out in (turned, at depths down the turned text),
    // drawn at the zoom: only the lines in the area are drawn (a key repaints the lines it
    // changed, and of a long text only what the box shows is drawn), and only those need to be
    // laid out.
    if (!(m_zoom > 0.0))
    {
        LayOutDownTo(INT_MAX);
        DrawBuffer(dc, DrawingContext(), buffer.GetRange(), rect);
        return;
    }
    const auto [top, bottom] = RowsIn(area);
    LayOutDownTo(bottom);
    DrawBuffer(dc, DrawingContext(), buffer.GetRangeOfLinesInRows(top, bottom, m_textRotation),
               rect);
}

std::pair<int, int> CustomRichTextCtrl::RowsIn(const wxRect& area) const
{
    const int top = static_cast<int>(std::floor(area.y / m_zoom));
    const int bottom = static_cast<int>(std::ceil(area.GetBottom() / m_zoom));
    if (m_textRotation == 0.0)
        return {top, bottom};
    const int left = static_cast<int>(std::floor(area.x / m_zoom));
    const int right = static_cast<int>(std::ceil(area.GetRight() / m_zoom));
    return TurnedDepths(wxRect(wxPoint(left, top), wxPoint(right, bottom)), m_textRotation);
}

void CustomRichTextCtrl::OnPaint(wxPaintEvent&)
{
    {
        // The platform keeps the picture off the screen until the paint ends, and shows only
        // the part that needs painting: that part alone is drawn.
        wxAutoBufferedPaintDC dc(this);
        PrepareDC(dc);
        if (IsFrozen())
            return;
        const wxRect area = GetUpdateRegion().GetBox().Intersect(wxRect(GetClientSize()));
        // Without a picture of the page (or where it ends) the control shows its own colour.
        const wxSize client = GetClientSize();
        if (!m_background.IsOk() || m_background.GetSize().x < client.x ||
            m_background.GetSize().y < client.y)
        {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(GetBackgroundColour()));
            dc.DrawRectangle(area);
        }
        Draw(dc, true, area);
        if (const auto* caret = dynamic_cast<const RichTextCaret*>(GetCaret()))
            caret->Draw(dc);
    }
    PositionCaret();
}

void CustomRichTextCtrl::OnEraseBackground(wxEraseEvent&) {}

void CustomRichTextCtrl::OnDClick(wxMouseEvent&) {}

void CustomRichTextCtrl::OnSize(wxSizeEvent&) {}

void CustomRichTextCtrl::OnMouseUp(wxMouseEvent& event)
{
    OnLeftUp(event);
    AdjustFontControls();
}

bool CustomRichTextCtrl::SaveXml(std::string& bytes)
{
    for (const auto& handler : wxRichTextBuffer::GetHandlers())
    {
        if (handler->GetName() == wxT("XML"))
            return handler->DoSaveBytes(&GetBuffer(), bytes);
    }
    return false;
}

} // namespace vellomy
