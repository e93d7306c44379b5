#pragma once
#include <wx/dialog.h>

#include <map>

class wxButton;
class wxListView;

namespace vellomy
{

/// Lists the words left out of a crossword, each with the reason.
class CrosswordWarning : public wxDialog
{
public:
    static constexpr int OkId = 8998;

    CrosswordWarning(wxWindow* parent, const std::map<wxString, wxString>& reasons);

    wxListView* GetList() const { return m_list; }

    void OnOk(wxCommandEvent& event);

private:
    wxListView* m_list = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_CLASS(CrosswordWarning);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
