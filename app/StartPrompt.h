#pragma once
#include <wx/bmpbuttn.h>
#include <wx/dialog.h>

namespace vellomy
{

/// The greeting shown at start without a document: start a new puzzle, open one, or quit.
class StartPrompt : public wxDialog
{
public:
    static constexpr int NewPuzzleId = 344;
    static constexpr int OpenPuzzleId = 345;
    static constexpr int QuitId = 346;

    /// The choices GetCommand reports after the dialog ended with wxID_OK.
    enum Command
    {
        NewPuzzle = 0,
        OpenPuzzle = 1
    };

    explicit StartPrompt(wxWindow* parent);

    /// The recorded choice; 0 until a button says otherwise.
    int GetCommand() const { return m_command; }

    wxBitmapButton* GetNewButton() const { return m_newButton; }
    wxBitmapButton* GetOpenButton() const { return m_openButton; }
    wxBitmapButton* GetQuitButton() const { return m_quitButton; }

private:
    void OnNewProject(wxCommandEvent& event);
    void OnOpenProject(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);

    wxBitmapButton* m_newButton = nullptr;
    wxBitmapButton* m_openButton = nullptr;
    wxBitmapButton* m_quitButton = nullptr;
    int m_command = NewPuzzle;

    wxDECLARE_CLASS(StartPrompt);
    wxDECLARE_NO_COPY_CLASS(StartPrompt);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
