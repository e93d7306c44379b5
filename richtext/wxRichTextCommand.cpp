/*
 * Runs the actions of one undo step as a unit on the buffer they share, which is taken from the
 * first action. A first Do goes straight to the actions, while an Undo, and a Do after a
 * successful Undo, run inside the buffer's BackToHeld. Either way a Step brackets the loop with
 * BeginStep and EndStep, and when an action refuses, the ones already handled are reversed through
 * TakeBack before the bracket closes.
 */
#include "richtext/wxRichTextCommand.h"

#include "richtext/wxRichTextAction.h"
#include "richtext/wxRichTextBuffer.h"

#include <functional>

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

// Defined here, where wxRichTextAction is a complete type, as the unique_ptr members need that to
// delete their actions.
wxRichTextCommand::~wxRichTextCommand()
{
    ClearActions();
}

namespace
{

// The actions of a command make one step: held to the allowance as a whole.
class Step
{
public:
    explicit Step(wxRichTextBuffer* buffer) : m_buffer(buffer)
    {
        if (m_buffer)
            m_buffer->BeginStep();
    }
    ~Step()
    {
        if (m_buffer)
            m_buffer->EndStep();
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // What was made of the step is taken back: all of it or none of it.
    void TakeBack(const std::function<void()>& undo)
    {
        if (m_buffer)
            m_buffer->TakeBack(undo);
        else
            undo();
    }

private:
    wxRichTextBuffer* m_buffer;
};

} // namespace

wxRichTextBuffer* wxRichTextCommand::Buffer() const
{
    return m_actions.empty() ? nullptr : m_actions.front()->m_buffer;
}

bool wxRichTextCommand::Do()
{
    return m_undone ? BackToHeld([this] { return DoActions(); }) : DoActions();
}

bool wxRichTextCommand::Undo()
{
    const bool undone = BackToHeld([this] { return UndoActions(); });
    // Set by the first successful undo and not reset, so a refused undo leaves it as it was.
    m_undone = m_undone || undone;
    return undone;
}

bool wxRichTextCommand::BackToHeld(const std::function<bool()>& change)
{
    wxRichTextBuffer* buffer = Buffer();
    if (!buffer)
        return change();
    // The buffer's callback returns nothing, so the result is carried out through this variable.
    bool made = false;
    buffer->BackToHeld([&] { made = change(); });
    return made;
}

bool wxRichTextCommand::DoActions()
{
    Step step(Buffer());
    for (size_t done = 0; done < m_actions.size(); ++done)
        if (!m_actions[done]->Do())
        {
            // If the third of three actions refuses, done is 2, and actions 1 and 0 are undone in
            // that order. The refusing action itself is not undone.
            step.TakeBack(
                [&]
                {
                    while (done > 0)
                        m_actions[--done]->Undo();
                });
            return false;
        }
    return true;
}

bool wxRichTextCommand::UndoActions()
{
    Step step(Buffer());
    for (size_t left = m_actions.size(); left > 0; --left)
        if (!m_actions[left - 1]->Undo())
        {
            // With three actions, a refusal by action 0 comes at left 1, so actions 1 and 2 are
            // done again, in forward order.
            step.TakeBack(
                [&]
                {
                    while (left < m_actions.size())
                        m_actions[left++]->Do();
                });
            return false;
        }
    return true;
}

void wxRichTextCommand::AddAction(wxRichTextAction* action)
{
    if (!action)
        return;
    // A second unique_ptr to the same action would delete it twice.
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
