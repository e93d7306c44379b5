#include "richtext/wxRichTextCommand.h"

#include "richtext/wxRichTextAction.h"

namespace vellomy
{

wxRichTextCommand::wxRichTextCommand(const wxString& name) : wxCommand(true, name) {}

wxRichTextCommand::wxRichTextCommand(const wxString& name, wxRichTextCommandId id,
                                     wxRichTextBuffer* buffer, wxRichTextCtrl* ctrl,
                                     bool ignoreFirstTime)
    : wxCommand(true, name)
{
    // The action adds itself to this command, which then owns it.
    new wxRichTextAction(this, name, id, buffer, ctrl, ignoreFirstTime);
}

wxRichTextCommand::~wxRichTextCommand()
{
    ClearActions();
}

bool wxRichTextCommand::Do()
{
    for (size_t done = 0; done < m_actions.size(); ++done)
        if (!m_actions[done]->Do())
        {
            // All of the step or none of it.
            while (done > 0)
                m_actions[--done]->Undo();
            return false;
        }
    return true;
}

bool wxRichTextCommand::Undo()
{
    for (size_t left = m_actions.size(); left > 0; --left)
        if (!m_actions[left - 1]->Undo())
        {
            while (left < m_actions.size())
                m_actions[left++]->Do();
            return false;
        }
    return true;
}

void wxRichTextCommand::AddAction(wxRichTextAction* action)
{
    if (!action)
        return;
    for (const auto& held : m_actions)
        if (held.get() == action)
            return;
    m_actions.emplace_back(action);
}

void wxRichTextCommand::ClearActions()
{
    m_actions.clear();
}

} // namespace vellomy
