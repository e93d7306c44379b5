/*
 * Carries one notification from the buffer to its handlers: the sender fills in the values that
 * suit the event type, and handlers read them back. One class serves the six event types declared
 * at the end, so a field that was not set holds its default. Being a wxNotifyEvent, it also lets a
 * handler veto.
 */
#pragma once

#include "richtext/wxRichTextRange.h"

#include <wx/event.h>

namespace vellomy
{

class wxRichTextStyleSheet;

/// A notification about a buffer: content inserted or deleted, style changed, buffer reset,
/// style sheet replaced. Sent to the buffer's event handlers.
class wxRichTextEvent : public wxNotifyEvent
{
public:
    explicit wxRichTextEvent(wxEventType commandType = wxEVT_NULL, int winid = 0)
        : wxNotifyEvent(commandType, winid)
    {
    }

    // wxWidgets clones events that are queued for later; without this override the copy would lose
    // the fields added here.
    wxEvent* Clone() const override { return new wxRichTextEvent(*this); }

    long GetPosition() const { return m_position; }
    void SetPosition(long position) { m_position = position; }
    int GetFlags() const { return m_flags; }
    void SetFlags(int flags) { m_flags = flags; }
    const wxRichTextRange& GetRange() const { return m_range; }
    void SetRange(const wxRichTextRange& range) { m_range = range; }
    wxChar GetCharacter() const { return m_character; }
    void SetCharacter(wxChar character) { m_character = character; }
    wxRichTextStyleSheet* GetOldStyleSheet() const { return m_oldStyleSheet; }
    void SetOldStyleSheet(wxRichTextStyleSheet* sheet) { m_oldStyleSheet = sheet; }
    wxRichTextStyleSheet* GetNewStyleSheet() const { return m_newStyleSheet; }
    void SetNewStyleSheet(wxRichTextStyleSheet* sheet) { m_newStyleSheet = sheet; }

private:
    int m_flags = 0;
    // Stays -1 when the sender sets no position.
    long m_position = -1;
    wxRichTextRange m_range;
    wxChar m_character = 0;
    // Plain pointers that the event does not own; a clone points to the same sheets, which must
    // outlive it.
    wxRichTextStyleSheet* m_oldStyleSheet = nullptr;
    wxRichTextStyleSheet* m_newStyleSheet = nullptr;
};

// These only declare the types; each needs one matching wxDEFINE_EVENT in a source file.
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_CONTENT_INSERTED, wxRichTextEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_CONTENT_DELETED, wxRichTextEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_STYLE_CHANGED, wxRichTextEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_BUFFER_RESET, wxRichTextEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACING, wxRichTextEvent);
wxDECLARE_EVENT(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACED, wxRichTextEvent);

} // namespace vellomy
