// The control as a window: creation, layout, painting, the caret, hit testing and scrolling.
// Editing is in wxRichTextCtrlEditing.cpp, key and mouse input in wxRichTextCtrlInput.cpp, styles
// in wxRichTextCtrlStyles.cpp.
#include "richtext/wxRichTextCtrl.h"

#include "richtext/RichTextBasicStyle.h"
#include "richtext/RichTextCaret.h"

#include <wx/caret.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>

namespace vellomy
{

namespace
{

constexpr int CaretWidth = 2;
// How far one step of the mouse wheel or a scroll arrow moves (pixels).
constexpr int ScrollStep = 16;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextCtrl, wxWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(wxRichTextCtrl, wxWindow)
    EVT_CHAR(wxRichTextCtrl::OnChar)
    EVT_LEFT_DOWN(wxRichTextCtrl::OnLeftClick)
    EVT_MOTION(wxRichTextCtrl::OnMoveMouse)
    EVT_LEFT_UP(wxRichTextCtrl::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(wxRichTextCtrl::OnCaptureLost)
    EVT_PAINT(wxRichTextCtrl::OnPaint)
    EVT_ERASE_BACKGROUND(wxRichTextCtrl::OnEraseBackground)
    EVT_SIZE(wxRichTextCtrl::OnSize)
    EVT_SET_FOCUS(wxRichTextCtrl::OnSetFocus)
    EVT_KILL_FOCUS(wxRichTextCtrl::OnKillFocus)
    EVT_SCROLLWIN(wxRichTextCtrl::OnScroll)
    EVT_MOUSEWHEEL(wxRichTextCtrl::OnMouseWheel)
    EVT_MENU(wxID_UNDO, wxRichTextCtrl::OnUndo)
    EVT_MENU(wxID_REDO, wxRichTextCtrl::OnRedo)
    EVT_MENU(wxID_CUT, wxRichTextCtrl::OnCut)
    EVT_MENU(wxID_COPY, wxRichTextCtrl::OnCopy)
    EVT_MENU(wxID_PASTE, wxRichTextCtrl::OnPaste)
    EVT_UPDATE_UI(wxID_UNDO, wxRichTextCtrl::OnUpdateUndo)
    EVT_UPDATE_UI(wxID_REDO, wxRichTextCtrl::OnUpdateRedo)
wxEND_EVENT_TABLE()
    // clang-format on

    wxRichTextCtrl::wxRichTextCtrl()
{
    Init();
}

wxRichTextCtrl::wxRichTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                               const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, value, pos, size, style);
}

wxRichTextCtrl::~wxRichTextCtrl()
{
    m_buffer.RemoveEventHandler(this);
    m_buffer.SetRichTextCtrl(nullptr);
}

void wxRichTextCtrl::Init()
{
    // Start with one empty paragraph, before the control listens to its buffer.
    m_buffer.Reset();
    m_buffer.SetRichTextCtrl(this);
    m_buffer.AddEventHandler(this);
}

bool wxRichTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value,
                            const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxWindow::Create(parent, id, pos, size, style | wxWANTS_CHARS | wxBORDER_NONE))
        return false;
    // Every paint covers the whole window from an off-screen bitmap.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    // The basic style is stored with every text box: the same one on every system.
    m_buffer.SetBasicStyle(RichTextControlBasicStyle());
    m_buffer.SetDefaultStyle(wxTextAttrEx());
    m_buffer.Invalidate(RT_RANGE_ALL);

    auto* caret = new RichTextCaret(this, CaretWidth, 16);
    SetCaret(caret);
    caret->Show();

    if (!value.empty())
        SetValue(value);
    return true;
}

std::unique_ptr<wxDC> wxRichTextCtrl::NewMeasuringDC()
{
    std::unique_ptr<wxDC> dc;
    if (GetHandle())
        dc = std::make_unique<wxClientDC>(this);
    else
        dc = std::make_unique<wxMemoryDC>();
    dc->SetFont(GetFont());
    PrepareDC(*dc);
    return dc;
}

bool wxRichTextCtrl::LayoutContent(bool onlyVisibleRect)
{
    if (!m_buffer.GetDirty() && m_buffer.IsLaidOutWhole() && !onlyVisibleRect)
        return true;
    wxRect availableSpace(GetClientSize());
    if (availableSpace.width == 0)
        availableSpace.width = 10;
    if (availableSpace.height == 0)
        availableSpace.height = 10;
    int flags = RT_LAYOUT_FIXED_WIDTH | RT_LAYOUT_VARIABLE_HEIGHT;
    if (onlyVisibleRect)
    {
        flags |= RT_LAYOUT_SPECIFIED_RECT;
        availableSpace.SetPosition(GetLogicalPoint(wxPoint(0, 0)));
    }
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    // The control shows its text upright and unzoomed.
    LayoutBuffer(*dc, RichTextDrawingContext(), availableSpace, flags);
    if (!IsFrozen())
        SetupScrollbars();
    return true;
}

void wxRichTextCtrl::LayoutBuffer(wxDC& dc, const RichTextDrawingContext& context,
                                  const wxRect& rect, int flags)
{
    m_buffer.PrepareLayout();
    m_buffer.Layout(dc, context, rect, flags);
    m_buffer.SetDirty(false);
}

void wxRichTextCtrl::DrawBuffer(wxDC& dc, const RichTextDrawingContext& context,
                                const wxRichTextRange& range, const wxRect& rect)
{
    m_buffer.Draw(dc, context, range, m_selectionRange, rect, 0, 0);
}

void wxRichTextCtrl::EnsureLaidOut()
{
    // A layout that stopped short has not made the lines that positions below it need.
    if (m_buffer.GetDirty() || !m_buffer.IsLaidOutWhole())
        LayoutContent(false);
}

void wxRichTextCtrl::LayOutDownTo(int)
{
    EnsureLaidOut();
}

void wxRichTextCtrl::LayOutThrough(long position)
{
    // Of a long text only the lines down to the position are made: each layout goes as deep as
    // the lines made so far let one guess where it stands, and twice as deep at least, so that
    // a few layouts reach it. A layout that may stop short measures the text a line at a time,
    // several times slower than one that goes to the end at once: a position in the text's
    // second half is reached by laying all of it out.
    LayOutDownTo(GetLogicalPoint(wxPoint(0, GetClientSize().y)).y);
    const long start = m_buffer.GetRange().GetStart();
    const long length = m_buffer.GetRange().GetLength();
    while (!m_buffer.IsLaidOutWhole() && m_buffer.GetLaidOutEnd() < position)
    {
        const double made = static_cast<double>(std::max(1L, m_buffer.GetLaidOutEnd() - start + 1));
        const double bottom = std::max(1, m_buffer.GetLaidOutBottom());
        const double guess = std::max(2 * bottom, 1.25 * bottom * (position - start + 1) / made);
        const bool late = 2 * (position - start) > length;
        LayOutDownTo(late || guess >= INT_MAX / 2 ? INT_MAX : static_cast<int>(guess));
    }
}

void wxRichTextCtrl::SetupScrollbars(bool atTop)
{
    if (atTop)
        m_scrollPosition = wxPoint(0, 0);
    m_virtualHeight = m_buffer.GetCachedSize().y + m_buffer.GetBottomMargin();
    const int clientHeight = GetClientSize().y;
    const int maxScroll = std::max(0, m_virtualHeight - clientHeight);
    m_scrollPosition.y = std::min(std::max(0, m_scrollPosition.y), maxScroll);
    if (HasFlag(wxVSCROLL))
        SetScrollbar(wxVERTICAL, m_scrollPosition.y, clientHeight, m_virtualHeight);
}

bool wxRichTextCtrl::ScrollIntoView(long position)
{
    wxRect rect;
    if (!GetCaretPositionForIndex(position, rect))
        return false;
    const int clientHeight = GetClientSize().y;
    int top = m_scrollPosition.y;
    if (rect.GetBottom() >= top + clientHeight)
        top = rect.GetBottom() - clientHeight + 1;
    // Scrolling up shows the margin above the line too, so the first line shows as unscrolled.
    if (rect.y < top)
        top = rect.y - m_buffer.GetTopMargin();
    return ScrollTo(top);
}

bool wxRichTextCtrl::ScrollTo(int top)
{
    top = std::min(std::max(0, top), std::max(0, m_virtualHeight - GetClientSize().y));
    if (top == m_scrollPosition.y)
        return false;
    m_scrollPosition.y = top;
    if (HasFlag(wxVSCROLL))
        SetScrollPos(wxVERTICAL, top);
    Refresh(false);
    return true;
}

wxPoint wxRichTextCtrl::GetFirstVisiblePoint() const
{
    return m_scrollPosition;
}

wxPoint wxRichTextCtrl::GetPhysicalPoint(const wxPoint& ptLogical) const
{
    return ptLogical - m_scrollPosition;
}

wxPoint wxRichTextCtrl::GetLogicalPoint(const wxPoint& ptPhysical) const
{
    return ptPhysical + m_scrollPosition;
}

void wxRichTextCtrl::PrepareDC(wxDC& dc)
{
    dc.SetDeviceOrigin(-m_scrollPosition.x, -m_scrollPosition.y);
}

void wxRichTextCtrl::SendTextUpdatedEvent()
{
    wxCommandEvent event(wxEVT_TEXT, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void wxRichTextCtrl::SetCaretPosition(long position, bool showAtLineStart)
{
    m_caretPosition = position;
    m_caretAtLineStart = showAtLineStart;
}

bool wxRichTextCtrl::GetCaretPositionForIndex(long position, wxRect& rect)
{
    // The caret after a line's last character may stand at the next line's start.
    LayOutThrough(position + 1);
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    wxPoint pt;
    int height = 0;
    if (!m_buffer.FindPosition(*dc, position, pt, &height, m_caretAtLineStart))
        return false;
    rect = wxRect(pt, wxSize(CaretWidth, height));
    return true;
}

void wxRichTextCtrl::PositionCaret()
{
    wxCaret* caret = GetCaret();
    if (!caret)
        return;
    wxRect rect;
    if (!GetCaretPositionForIndex(m_caretPosition, rect))
        return;
    const wxPoint pt = GetPhysicalPoint(rect.GetPosition());
    if (caret->GetPosition() != pt || caret->GetSize() != rect.GetSize())
    {
        caret->Move(pt);
        caret->SetSize(rect.GetSize());
    }
}

int wxRichTextCtrl::HitTestPosition(const wxPoint& windowPoint, long& position)
{
    LayOutDownTo(GetLogicalPoint(windowPoint).y + 1);
    std::unique_ptr<wxDC> dc = NewMeasuringDC();
    return m_buffer.HitTest(*dc, GetLogicalPoint(windowPoint), position);
}

void wxRichTextCtrl::PaintBackground(wxDC& dc)
{
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxRect(GetLogicalPoint(wxPoint(0, 0)), GetClientSize()));
}

void wxRichTextCtrl::OnPaint(wxPaintEvent&)
{
    {
        wxBufferedPaintDC dc(this);
        if (IsFrozen())
            return;
        PrepareDC(dc);
        dc.SetFont(GetFont());
        EnsureLaidOut();
        PaintBackground(dc);
        const wxRect area(GetLogicalPoint(wxPoint(0, 0)), GetClientSize());
        DrawBuffer(dc, RichTextDrawingContext(), m_buffer.GetRange(), area);
        if (const auto* caret = dynamic_cast<const RichTextCaret*>(GetCaret()))
            caret->Draw(dc);
    }
    PositionCaret();
}

void wxRichTextCtrl::OnEraseBackground(wxEraseEvent&)
{
    // The paint handler covers everything.
}

void wxRichTextCtrl::OnSize(wxSizeEvent& event)
{
    m_buffer.Invalidate(RT_RANGE_ALL);
    Refresh(false);
    event.Skip();
}

void wxRichTextCtrl::OnSetFocus(wxFocusEvent& event)
{
    PositionCaret();
    event.Skip();
}

void wxRichTextCtrl::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
}

void wxRichTextCtrl::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL)
        return;
    const int clientHeight = GetClientSize().y;
    int top = m_scrollPosition.y;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP)
        top = 0;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        top = m_virtualHeight;
    else if (type == wxEVT_SCROLLWIN_LINEUP)
        top -= ScrollStep;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        top += ScrollStep;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        top -= clientHeight;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        top += clientHeight;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE)
        top = event.GetPosition();
    if (ScrollTo(top))
        PositionCaret();
}

void wxRichTextCtrl::OnMouseWheel(wxMouseEvent& event)
{
    const int clientHeight = GetClientSize().y;
    const int maxScroll = std::max(0, m_virtualHeight - clientHeight);
    if (maxScroll == 0 || event.GetWheelRotation() == 0)
    {
        event.Skip();
        return;
    }
    const int steps = event.GetWheelRotation() > 0 ? -3 : 3;
    if (ScrollTo(m_scrollPosition.y + steps * ScrollStep))
        PositionCaret();
}

void wxRichTextCtrl::ShowArrivedPictures()
{
    if (m_arrivedPicturesToShow)
        return;
    m_arrivedPicturesToShow = true;
    CallAfter(
        [this]
        {
            m_arrivedPicturesToShow = false;
            Refresh();
            if (wxWindow* around = GetParent())
                around->Refresh();
        });
}

} // namespace vellomy
