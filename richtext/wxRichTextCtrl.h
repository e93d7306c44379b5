#pragma once

#include "richtext/wxRichTextBuffer.h"

#include <wx/window.h>

namespace vellomy
{

/// The editing control over one buffer. So far it holds the buffer and the caret and answers
/// what the buffer's undo actions ask of a control (caret, layout, visible area, refresh,
/// text-updated event); keys, mouse, caret drawing and painting come with layout and drawing.
/// The buffer works without any control.
class wxRichTextCtrl : public wxWindow
{
public:
    /// A control not yet created as a window.
    wxRichTextCtrl();
    wxRichTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0);
    ~wxRichTextCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    wxRichTextBuffer& GetBuffer() { return m_buffer; }
    const wxRichTextBuffer& GetBuffer() const { return m_buffer; }

    /// The caret stands after this position (-1: before the first character).
    long GetCaretPosition() const { return m_caretPosition; }
    virtual void SetCaretPosition(long position, bool showAtLineStart = false);
    bool GetCaretAtLineStart() const { return m_caretAtLineStart; }

    /// Lays the buffer out again for the window.
    virtual bool LayoutContent(bool onlyVisibleRect = false);
    /// The top-left buffer point shown in the window.
    virtual wxPoint GetFirstVisiblePoint() const;
    /// A buffer point in window coordinates.
    virtual wxPoint GetPhysicalPoint(const wxPoint& ptLogical) const;
    /// Sends the toolkit's text-updated event for this control.
    virtual void SendTextUpdatedEvent();

private:
    void Init();

    wxRichTextBuffer m_buffer;
    long m_caretPosition = -1;
    bool m_caretAtLineStart = false;
};

} // namespace vellomy
