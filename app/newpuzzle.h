#pragma once
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

namespace vellomy
{

/// The New dialog: an icon list of project kinds with a description of the chosen one.
class NewPuzzle : public wxDialog
{
public:
    static constexpr int DialogId = 10000;
    static constexpr int ListId = 10001;
    static constexpr int OkId = 988;
    static constexpr int CancelId = 989;

    /// Project ids: the list's item indexes, stored as the document's project id.
    enum Project
    {
        MagicSquare = 0,
        Crossword = 1,
        WordSearch = 2,
        Quotation = 3,
        Framework = 4,
        EmptyProject = 5,
        ProjectCount = 6
    };

    NewPuzzle() { Init(); }
    NewPuzzle(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
              const wxSize& size, long style);
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    /// Shows the dialog as the New command does (caption "New Puzzle", 600 x 400) and returns the
    /// chosen project id, or -1 when the user cancelled.
    static int Ask(wxWindow* parent);

    /// The chosen project, -1 while none is chosen.
    int GetProjectID() const { return m_projectId; }

    /// A project's caption in the list and its description ("" for an unknown id).
    static wxString GetCaption(int project);
    static wxString GetDescription(int project);

    wxListCtrl* GetProjectList() const { return m_list; }
    wxStaticText* GetDescriptionText() const { return m_description; }

private:
    void Init() {}
    void CreateControls();
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);
    void OnChangeProject(wxListEvent& event);
    void OnSelectProject(wxListEvent& event);
    /// Return or Space in the list chooses the item that shows the focus, selected or not.
    void OnCharHook(wxKeyEvent& event);
    /// Ends the dialog with `project`, or asks for one when it is -1.
    void Choose(int project);
    int FindSelected() const;

    int m_projectId = -1;
    wxListCtrl* m_list = nullptr;
    wxStaticText* m_description = nullptr;

    wxDECLARE_DYNAMIC_CLASS(NewPuzzle);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
