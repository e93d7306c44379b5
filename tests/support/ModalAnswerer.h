#pragma once
// Answers the modal dialogs a test provokes, so that nothing waits for a person.
#include <wx/modalhook.h>

#include <functional>
#include <vector>

namespace vellomy::test
{

/// While alive, every modal dialog is answered by the next queued answer instead of being shown.
class ModalAnswerer : public wxModalDialogHook
{
public:
    /// An answer sees the dialog (to fill or inspect it) and returns its modal result.
    using Answer = std::function<int(wxDialog*)>;

    ModalAnswerer();
    ~ModalAnswerer() override;

    ModalAnswerer& Then(Answer answer);
    ModalAnswerer& ThenReturn(int result);

    /// Titles (or messages, for message boxes) of the dialogs answered so far.
    const std::vector<wxString>& Seen() const { return m_seen; }
    size_t Pending() const { return m_answers.size() - m_next; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<Answer> m_answers;
    size_t m_next = 0;
    std::vector<wxString> m_seen;
};

} // namespace vellomy::test
