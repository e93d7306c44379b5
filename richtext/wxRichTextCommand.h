#pragma once

#include "richtext/RichTextFlags.h"

#include <wx/cmdproc.h>

#include <functional>
#include <memory>
#include <vector>

namespace vellomy
{

class wxRichTextAction;
class wxRichTextBuffer;
class wxRichTextCtrl;

/// One undo step of a buffer: one or more actions, done in order and undone in reverse.
class wxRichTextCommand : public wxCommand
{
public:
    explicit wxRichTextCommand(const wxString& name);
    /// A command holding one new action built with these arguments.
    wxRichTextCommand(const wxString& name, wxRichTextCommandId id, wxRichTextBuffer* buffer,
                      wxRichTextCtrl* ctrl, bool ignoreFirstTime = false);
    ~wxRichTextCommand() override;

    /// Does (undoes) every action; false, with none of them done (undone), when the buffer
    /// does not admit one. The buffer admits every undo, and every redo (a Do after an Undo):
    /// they bring back what it held.
    bool Do() override;
    bool Undo() override;

    /// Takes ownership of the action, unless it is already held.
    void AddAction(wxRichTextAction* action);
    /// Deletes every action.
    void ClearActions();
    const std::vector<std::unique_ptr<wxRichTextAction>>& GetActions() const { return m_actions; }

private:
    // The buffer the actions change; none without actions.
    wxRichTextBuffer* Buffer() const;
    bool DoActions();
    bool UndoActions();
    // Runs `change` as the buffer's change back to what it held (BackToHeld).
    bool BackToHeld(const std::function<bool()>& change);

    std::vector<std::unique_ptr<wxRichTextAction>> m_actions;
    bool m_undone = false; // once undone, a Do is a redo
};

} // namespace vellomy
