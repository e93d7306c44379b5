#pragma once
#include "app/CommandIds.h"

#include <wx/bmpbuttn.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

namespace vellomy
{

class StatusBarHost;

/// The main window's status bar: help text, the page navigator and the selected object's size.
class KVStatusBar : public wxStatusBar
{
public:
    static constexpr int NextPageId = cmd::NextPage;
    static constexpr int PreviousPageId = cmd::PreviousPage;

    /// Made as a child of the main window; the host is told which page to show.
    KVStatusBar(wxWindow* frame, StatusBarHost* host);

    /// Selects a page and shows it.
    void SetCurrentPage(int page);
    /// Sets the page count; a selected page past the end moves to the last page.
    void SetNumPages(int count);
    int GetSelectedPage() const { return m_selectedPage; }
    int GetNumPages() const { return m_pageCount; }

    /// Shows an object size in centimetres. Hides the window's SetSize on purpose: the main
    /// window calls this one with the size of the selected object.
    void SetSize(double widthCm, double heightCm);
    /// Shows no object size: nothing is selected.
    void ClearSize();

    /// The page label's text for a page and a count (" Page 2 of 3").
    static wxString PageText(int page, int count);
    /// The size label's text ("w=10.0 cm h=5.0 cm ").
    static wxString SizeText(double widthCm, double heightCm);

    wxBitmapButton* GetPreviousButton() const { return m_previous; }
    wxBitmapButton* GetNextButton() const { return m_next; }
    wxStaticText* GetSizeLabel() const { return m_sizeLabel; }
    wxStaticText* GetPageLabel() const { return m_pageLabel; }

private:
    void OnSize(wxSizeEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnBackward(wxCommandEvent& event);
    void ShowPage(int page);
    void UpdatePageLabel();
    /// Switches the page buttons as the command rules decide for the shown page.
    void ShowPageButtons();
    wxBitmapButton* MakePageButton(int id);

    wxBitmapButton* m_previous = nullptr;
    wxBitmapButton* m_next = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxStaticText* m_pageLabel = nullptr;
    int m_pageCount = 1;
    int m_selectedPage = 1;
    StatusBarHost* m_host;

    wxDECLARE_CLASS(KVStatusBar);
    wxDECLARE_NO_COPY_CLASS(KVStatusBar);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
