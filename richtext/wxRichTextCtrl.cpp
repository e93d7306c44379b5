#include "richtext/wxRichTextCtrl.h"

namespace vellomy
{

wxRichTextCtrl::wxRichTextCtrl()
{
    Init();
}

wxRichTextCtrl::wxRichTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, pos, size, style);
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

bool wxRichTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                            long style)
{
    return wxWindow::Create(parent, id, pos, size, style | wxWANTS_CHARS | wxBORDER_NONE);
}

void wxRichTextCtrl::SetCaretPosition(long position, bool showAtLineStart)
{
    m_caretPosition = position;
    m_caretAtLineStart = showAtLineStart;
}

bool wxRichTextCtrl::LayoutContent(bool)
{
    return true;
}

wxPoint wxRichTextCtrl::GetFirstVisiblePoint() const
{
    return wxPoint(0, 0);
}

wxPoint wxRichTextCtrl::GetPhysicalPoint(const wxPoint& ptLogical) const
{
    return ptLogical;
}

void wxRichTextCtrl::SendTextUpdatedEvent()
{
    wxCommandEvent event(wxEVT_TEXT, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

} // namespace vellomy
