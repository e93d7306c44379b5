#pragma once
#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

namespace vellomy
{

/// The About box: one HTML page with the product, its credits and its terms of use.
class AboutVellomy : public wxDialog
{
public:
    static constexpr int DialogId = 10000;
    static constexpr int HtmlId = 10001;
    static constexpr int OkId = 10002;

    AboutVellomy() = default;
    AboutVellomy(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                 const wxSize& size, long style);
    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);

    /// Shows the page and repaints it.
    void SetHtml(const wxString& text);

    /// The page the About command shows.
    static wxString GetPageText();

    /// The About command: the box with the page, centred on the parent at 600 x 400, run modally.
    static void Run(wxWindow* parent);

    wxHtmlWindow* GetHtmlWindow() const { return m_html; }

private:
    void CreateControls();
    void OnButtonClick(wxCommandEvent& event);

    wxHtmlWindow* m_html = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AboutVellomy);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
