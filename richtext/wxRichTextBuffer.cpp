// The buffer's own state: construction, undo plumbing, the style stack, event handlers and
// style sheets. Its editing operations with undo are in wxRichTextBufferEditing.cpp.
#include "richtext/wxRichTextBuffer.h"

#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextCommand.h"
#include "richtext/wxRichTextCtrl.h"
#include "richtext/wxRichTextEvent.h"
#include "richtext/wxRichTextRenderer.h"
#include "richtext/wxRichTextStyleSheet.h"

#include <wx/link.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <algorithm>

// The module that fills the default tab stops lives in a file nothing else refers to.
wxFORCE_LINK_MODULE(vellomy_richtextmodule)

    namespace vellomy
{

    wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextBuffer, wxRichTextParagraphLayoutBox);

    wxRichTextRenderer* wxRichTextBuffer::sm_renderer = nullptr;

    void wxRichTextBuffer::SetRenderer(wxRichTextRenderer * renderer)
    {
        if (sm_renderer != renderer)
            delete sm_renderer;
        sm_renderer = renderer;
    }

    wxRichTextBuffer::wxRichTextBuffer()
    {
        Init();
    }

    wxRichTextBuffer::wxRichTextBuffer(const wxRichTextBuffer& other)
        : wxRichTextParagraphLayoutBox()
    {
        Init();
        Copy(other);
    }

    wxRichTextBuffer::~wxRichTextBuffer()
    {
        m_commandProcessor.reset();
        m_batchedCommand.reset();
        ClearStyleStack();
        ClearEventHandlers();
    }

    void wxRichTextBuffer::Init()
    {
        m_commandProcessor = std::make_unique<wxCommandProcessor>(-1);
        m_styleSheet = nullptr;
        m_modified = false;
        m_batchedCommandDepth = 0;
        m_batchedCommand.reset();
        m_suppressUndo = 0;
        m_handlerFlags = 0;
        m_scale = 1.0;
    }

    void wxRichTextBuffer::Copy(const wxRichTextBuffer& other)
    {
        wxRichTextParagraphLayoutBox::Copy(other);
        m_styleSheet = other.m_styleSheet;
        m_modified = other.m_modified;
        // The batched command stays with the source; a copy ending its batch stores nothing.
        m_batchedCommandDepth = other.m_batchedCommandDepth;
        m_suppressUndo = other.m_suppressUndo;
    }

    wxRichTextObject* wxRichTextBuffer::Clone() const
    {
        return new wxRichTextBuffer(*this);
    }

    void wxRichTextBuffer::Dump(wxTextOutputStream & stream)
    {
        wxRichTextParagraphLayoutBox::Dump(stream);
    }

    void wxRichTextBuffer::Dump()
    {
        wxStringOutputStream out;
        wxTextOutputStream stream(out);
        Dump(stream);
        wxLogDebug(wxT("%s"), out.GetString());
    }

    bool wxRichTextBuffer::SetStyleSheetAndNotify(wxRichTextStyleSheet * sheet)
    {
        wxRichTextStyleSheet* old = GetStyleSheet();
        wxRichTextEvent event(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACING,
                              m_ctrl ? m_ctrl->GetId() : -1);
        event.SetEventObject(m_ctrl);
        event.SetOldStyleSheet(old);
        event.SetNewStyleSheet(sheet);
        event.Allow();
        if (SendEvent(event, true) && !event.IsAllowed())
        {
            if (sheet != old)
                delete sheet;
            return false;
        }
        if (old && old != sheet)
            delete old;
        SetStyleSheet(sheet);

        event.SetEventType(wxEVT_COMMAND_RICHTEXT_STYLESHEET_REPLACED);
        event.SetOldStyleSheet(nullptr);
        event.Allow();
        return SendEvent(event, true);
    }

    bool wxRichTextBuffer::PushStyleSheet(wxRichTextStyleSheet * styleSheet)
    {
        if (m_styleSheet)
            styleSheet->InsertSheet(m_styleSheet);
        SetStyleSheet(styleSheet);
        return true;
    }

    wxRichTextStyleSheet* wxRichTextBuffer::PopStyleSheet()
    {
        if (!m_styleSheet)
            return nullptr;
        wxRichTextStyleSheet* old = m_styleSheet;
        m_styleSheet = old->GetNextSheet();
        old->Unlink();
        return old;
    }

    wxRichTextRange wxRichTextBuffer::AddParagraph(const wxString& text, wxTextAttrEx* paraStyle)
    {
        Modify(true);
        return wxRichTextParagraphLayoutBox::AddParagraph(text, paraStyle);
    }

    void wxRichTextBuffer::ResetAndClearCommands()
    {
        Reset();
        m_commandProcessor->ClearCommands();
        Modify(false);
        Invalidate(RT_RANGE_ALL);
    }

    bool wxRichTextBuffer::BeginBatchUndo(const wxString& cmdName)
    {
        if (m_batchedCommandDepth == 0)
        {
            if (m_batchedCommand)
                m_commandProcessor->Store(m_batchedCommand.release());
            m_batchedCommandsName = cmdName;
            m_batchedCommand = std::make_unique<wxRichTextCommand>(cmdName);
        }
        ++m_batchedCommandDepth;
        return true;
    }

    bool wxRichTextBuffer::EndBatchUndo()
    {
        --m_batchedCommandDepth;
        if (m_batchedCommandDepth == 0 && m_batchedCommand)
            m_commandProcessor->Store(m_batchedCommand.release());
        return true;
    }

    long long wxRichTextBuffer::GetAllowance() const
    {
        return m_ledger ? m_ledger->Allowance() : RichTextCost::DefaultAllowance;
    }

    long long wxRichTextBuffer::GetCost() const
    {
        if (m_costRevision != GetRevision())
        {
            m_cost = RichTextCost::Of(*this);
            m_costRevision = GetRevision();
        }
        return m_cost;
    }

    bool wxRichTextBuffer::ChangeWithinAllowance(const std::function<void()>& change,
                                                 const std::function<void()>& revert)
    {
        change();
        NoteChange();
        const long long after = GetCost();
        if (after <= GetAllowance())
            return true;
        // Counted before only now, as it is seldom needed: an edit that makes the contents no
        // larger is kept even when they hold more than the allowance (as a deletion may).
        revert();
        NoteChange();
        if (after <= GetCost())
        {
            change();
            NoteChange();
            return true;
        }
        if (m_ledger)
            m_ledger->Refused();
        return false;
    }

    bool wxRichTextBuffer::SubmitAction(wxRichTextAction * action)
    {
        if (BatchingUndo() && m_batchedCommand && !SuppressingUndo())
        {
            // Done now; undone and redone later with the whole batch.
            if (!action->Do())
            {
                delete action;
                return false;
            }
            m_batchedCommand->AddAction(action);
            return true;
        }
        auto* command = new wxRichTextCommand(action->GetName());
        command->AddAction(action);
        // The processor runs the command and keeps it, or deletes it while undo is suppressed.
        return m_commandProcessor->Submit(command, !SuppressingUndo());
    }

    bool wxRichTextBuffer::BeginSuppressUndo()
    {
        ++m_suppressUndo;
        return true;
    }

    bool wxRichTextBuffer::EndSuppressUndo()
    {
        --m_suppressUndo;
        return true;
    }

    bool wxRichTextBuffer::BeginStyle(const wxTextAttrEx& style)
    {
        wxTextAttrEx newStyle = GetDefaultStyle();
        m_styleStack.push_back(GetDefaultStyle());
        wxRichTextApplyStyle(newStyle, style);
        newStyle.AddFlag(style.GetFlags());
        SetDefaultStyle(newStyle);
        return true;
    }

    bool wxRichTextBuffer::EndStyle()
    {
        if (m_styleStack.empty())
            return false;
        const wxTextAttrEx saved = m_styleStack.back();
        m_styleStack.pop_back();
        SetDefaultStyle(saved);
        return true;
    }

    bool wxRichTextBuffer::EndAllStyles()
    {
        while (EndStyle())
        {
        }
        return true;
    }

    void wxRichTextBuffer::ClearStyleStack()
    {
        m_styleStack.clear();
    }

    namespace
    {

    // The basic style's font, or the normal font when the basic style has none.
    RichTextFont BasicFont(const wxRichTextBuffer& buffer)
    {
        const RichTextFont& font = buffer.GetBasicStyle().GetFont();
        return font.IsOk() ? font : RichTextFont::Normal();
    }

    // Begins the basic font with one part changed, flagging only that part.
    template <class ChangePart>
    bool BeginFontPart(wxRichTextBuffer& buffer, long partFlag, ChangePart changePart)
    {
        RichTextFont font = BasicFont(buffer);
        changePart(font);
        wxTextAttrEx attr;
        attr.SetFont(font, partFlag);
        return buffer.BeginStyle(attr);
    }

    // The bullet style and the indents every kind of bullet begins with.
    wxTextAttrEx BulletAttributes(int bulletStyle, int leftIndent, int leftSubIndent)
    {
        wxTextAttrEx attr;
        attr.SetBulletStyle(bulletStyle);
        attr.SetLeftIndent(leftIndent, leftSubIndent);
        return attr;
    }

    // Begins a style of the sheet merged with its bases; false when there is none.
    bool BeginMergedStyle(wxRichTextBuffer& buffer, const wxRichTextStyleSheet* sheet,
                          const wxRichTextStyleDefinition* def)
    {
        if (!sheet || !def)
            return false;
        return buffer.BeginStyle(def->GetStyleMergedWithBase(sheet));
    }

    } // namespace

    bool wxRichTextBuffer::BeginFont(const ::wxFont& font)
    {
        return BeginFont(RichTextFont::FromWxFont(font));
    }

    bool wxRichTextBuffer::BeginFont(const RichTextFont& font)
    {
        wxTextAttrEx attr;
        attr.SetFont(font);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginTextColour(const wxColour& colour)
    {
        wxTextAttrEx attr;
        attr.SetTextColour(colour);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginBold()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_WEIGHT,
                             [](RichTextFont& font) { font.SetWeight(RichTextFont::BoldCode); });
    }

    bool wxRichTextBuffer::BeginItalic()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_ITALIC,
                             [](RichTextFont& font) { font.SetStyle(RichTextFont::ItalicCode); });
    }

    bool wxRichTextBuffer::BeginUnderline()
    {
        return BeginFontPart(*this, RT_ATTR_FONT_UNDERLINE,
                             [](RichTextFont& font) { font.SetUnderlined(true); });
    }

    bool wxRichTextBuffer::BeginFontSize(int pointSize)
    {
        return BeginFontPart(*this, RT_ATTR_FONT_SIZE,
                             [&](RichTextFont& font) { font.SetPointSize(pointSize); });
    }

    bool wxRichTextBuffer::BeginAlignment(wxTextAttrAlignment alignment)
    {
        wxTextAttrEx attr;
        attr.SetAlignment(alignment);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginLeftIndent(int leftIndent, int leftSubIndent)
    {
        wxTextAttrEx attr;
        attr.SetLeftIndent(leftIndent, leftSubIndent);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginRightIndent(int rightIndent)
    {
        wxTextAttrEx attr;
        attr.SetRightIndent(rightIndent);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginParagraphSpacing(int before, int after)
    {
        wxTextAttrEx attr;
        attr.SetParagraphSpacingBefore(before);
        attr.SetParagraphSpacingAfter(after);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginLineSpacing(int lineSpacing)
    {
        wxTextAttrEx attr;
        attr.SetLineSpacing(lineSpacing);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginNumberedBullet(int bulletNumber, int leftIndent, int leftSubIndent,
                                               int bulletStyle)
    {
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletNumber(bulletNumber);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginSymbolBullet(const wxString& symbol, int leftIndent,
                                             int leftSubIndent, int bulletStyle)
    {
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletText(symbol);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginStandardBullet(const wxString& bulletName, int leftIndent,
                                               int leftSubIndent, int bulletStyle)
    {
        wxTextAttrEx attr = BulletAttributes(bulletStyle, leftIndent, leftSubIndent);
        attr.SetBulletName(bulletName);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginURL(const wxString& url, const wxString& characterStyle)
    {
        wxTextAttrEx attr;
        if (!characterStyle.empty() && m_styleSheet)
            if (auto* def = m_styleSheet->FindCharacterStyle(characterStyle))
                attr = def->GetStyleMergedWithBase(m_styleSheet);
        attr.SetURL(url);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::BeginParagraphStyle(const wxString& paragraphStyle)
    {
        const auto* def = m_styleSheet ? m_styleSheet->FindParagraphStyle(paragraphStyle) : nullptr;
        return BeginMergedStyle(*this, m_styleSheet, def);
    }

    bool wxRichTextBuffer::BeginCharacterStyle(const wxString& characterStyle)
    {
        const auto* def = m_styleSheet ? m_styleSheet->FindCharacterStyle(characterStyle) : nullptr;
        return BeginMergedStyle(*this, m_styleSheet, def);
    }

    bool wxRichTextBuffer::BeginListStyle(const wxString& listStyle, int level, int number)
    {
        if (!m_styleSheet)
            return false;
        auto* def = m_styleSheet->FindListStyle(listStyle);
        if (!def)
            return false;
        wxTextAttrEx attr = def->GetCombinedStyleForLevel(level, nullptr);
        attr.SetBulletNumber(number);
        return BeginStyle(attr);
    }

    bool wxRichTextBuffer::AddEventHandler(wxEvtHandler * handler)
    {
        m_eventHandlers.push_back(handler);
        return true;
    }

    bool wxRichTextBuffer::RemoveEventHandler(wxEvtHandler * handler, bool deleteHandler)
    {
        const auto found = std::find(m_eventHandlers.begin(), m_eventHandlers.end(), handler);
        if (found == m_eventHandlers.end())
            return false;
        m_eventHandlers.erase(found);
        if (deleteHandler)
            delete handler;
        return true;
    }

    void wxRichTextBuffer::ClearEventHandlers()
    {
        m_eventHandlers.clear();
    }

    bool wxRichTextBuffer::SendEvent(wxEvent & event, bool sendToAll)
    {
        bool processed = false;
        // A handler may add or remove handlers while it runs; offer the event to those present now.
        const std::vector<wxEvtHandler*> handlers = m_eventHandlers;
        for (wxEvtHandler* handler : handlers)
        {
            if (handler->ProcessEvent(event))
            {
                processed = true;
                if (!sendToAll)
                    return true;
            }
        }
        return processed;
    }

} // namespace vellomy
