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
    for (const auto& action : m_actions)
        action->Do();
    return true;
}

bool wxRichTextCommand::Undo()
{
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it)
        (*it)->Undo();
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
