#include "app/internetimage.h"

#include "app/DisplayImages.h"
#include "app/HttpDownload.h"
#include "app/MainFrame.h"
#include "app/WebBrowser.h"
#include "app/WebHost.h"
#include "view/DialogLayout.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace vellomy
{

wxIMPLEMENT_DYNAMIC_CLASS(InternetImage, wxDialog);

namespace
{

/// The host (and port) of an address, to name the service in the credit line.
wxString HostOf(const wxString& base)
{
    wxString rest = base;
    const size_t scheme = rest.find("://");
    if (scheme != wxString::npos)
        rest = rest.substr(scheme + 3);
    return rest.BeforeFirst('/');
}

} // namespace

InternetImage::InternetImage() = default;

InternetImage::InternetImage(wxWindow* parent, int id, const wxString& caption,
                             const wxPoint& position, const wxSize& size, long style)
{
    Create(parent, id, caption, position, size, style);
}

InternetImage::~InternetImage() = default;

bool InternetImage::Create(wxWindow* parent, int id, const wxString& caption,
                           const wxPoint& position, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, position, size, style, "dialog");
    CreateControls();
    // Escape (and the window manager's close) act as Cancel: they stop a search or a download
    // and otherwise end the dialog.
    SetEscapeId(CancelId);
    DialogLayout::CentreOnParent(*this);
    DialogLayout::KeepPlacement(*this);
    return true;
}

void InternetImage::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(searchRow, 0, wxGROW | wxALL, 5);
    searchRow->Add(new wxStaticText(this, wxID_STATIC, "Enter search term: "), 0, wxGROW | wxTOP,
                   10);
    m_searchField = new wxTextCtrl(this, SearchFieldId, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxTE_PROCESS_ENTER);
    searchRow->Add(m_searchField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* credit = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxNO_BORDER | wxTAB_TRAVERSAL);
    top->Add(credit, 0, wxGROW | wxALL, 5);
    auto* creditRow = new wxBoxSizer(wxHORIZONTAL);
    credit->SetSizer(creditRow);
    creditRow->Add(new wxStaticText(credit, wxID_STATIC, "Image search results powered by "), 0, 0,
                   0);
    const wxString service = WebHost::GetImageSearchBase();
    auto* serviceLink = new wxHyperlinkCtrl(credit, wxID_ANY, HostOf(service), service + "/");
    serviceLink->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent& event)
                      { WebBrowser::Open(event.GetURL(), this, SplashIsUp()); });
    creditRow->Add(serviceLink, 0, 0, 0);
    creditRow->AddStretchSpacer(2);
    m_searchButton = new wxButton(credit, SearchId, "Search");
    creditRow->Add(m_searchButton, 0, wxGROW | wxALL, 5);

    auto* results = new wxStaticBoxSizer(wxVERTICAL, this, "Search Results");
    top->Add(results, 1, wxGROW | wxALL, 5);
    m_panel = new DisplayImages(results->GetStaticBox());
    results->Add(m_panel, 1, wxGROW | wxALL, 5);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottomRow, 0, wxGROW | wxALL, 5);
    m_gauge = new wxGauge(this, wxID_ANY, GaugeRange, wxDefaultPosition, wxSize(160, 20),
                          wxGA_HORIZONTAL);
    bottomRow->Add(m_gauge, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_status = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    bottomRow->Add(m_status, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bottomRow->AddStretchSpacer(2);
    m_insertButton = new wxButton(this, InsertId, "Insert Image");
    bottomRow->Add(m_insertButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancelButton = new wxButton(this, CancelId, _("Cancel"));
    bottomRow->Add(m_cancelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_imageUrl.clear();
}

void InternetImage::EnableButtons(bool enable)
{
    m_insertButton->Enable(enable);
    m_cancelButton->Enable(enable);
    m_searchButton->Enable(enable);
}

void InternetImage::BeginWork(long timeLimit)
{
    // A button that goes off takes the keyboard with it; Cancel gets it, so that keys still
    // reach the dialog.
    wxWindow* focus = FindFocus();
    m_focusBeforeWork = focus == m_insertButton || focus == m_searchButton ? focus : nullptr;
    EnableButtons(false);
    m_cancelButton->Enable(true); // now it stops the work
    if (m_focusBeforeWork)
        m_cancelButton->SetFocus();
    m_work.Start(timeLimit);
}

void InternetImage::EndWork()
{
    m_work.Finish();
    EnableButtons(true);
    if (m_focusBeforeWork && FindFocus() == m_cancelButton)
        m_focusBeforeWork->SetFocus();
    m_focusBeforeWork = nullptr;
}

bool InternetImage::FitsInRequest(const wxString& term)
{
    // The last page's request is the longest.
    const wxString longest =
        WebHost::GetImageSearchUrl(ImageSearchPage::Query(term, ImageSearchPage::PageOffsets[2]));
    return longest.length() <= HttpDownload::MaxUrlLength;
}

void InternetImage::OnEnterSearch(wxCommandEvent&)
{
    wxString term = m_searchField->GetValue();
    term.Trim(true).Trim(false);
    // A request that cannot be sent finds nothing, which is no answer of the service.
    if (!FitsInRequest(term))
    {
        wxMessageBox(TermTooLongMessage, "Error.", wxOK | wxCENTRE, this);
        return;
    }
    BeginWork(m_searchTimeLimit);
    m_panel->ClearImages();
    m_panel->SetSearching(true);
    m_status->SetLabel("searching...");
    m_results.clear();

    for (int offset : ImageSearchPage::PageOffsets)
    {
        if (!m_work.KeepGoing()) // also paints the panel's "Searching..." at once
            break;
        ParseGetResponse(ImageSearchPage::Query(term, offset));
    }
    if (m_work.KeepGoing())
        LoadThumbnails();

    if (m_work.TimedOut())
        m_status->SetLabel(TimedOutStatus);
    else if (m_work.StopAsked())
        m_status->SetLabel(StoppedStatus);
    else
        m_status->SetLabel("done.");
    // "No images found." only when the search looked everywhere.
    if (m_panel->GetImageCount() == 0 && !m_work.TimedOut() && !m_work.StopAsked())
        m_panel->SetNoneFound(true);
    m_panel->SetSearching(false);
    m_gauge->SetValue(0);
    EndWork();
}

void InternetImage::LoadThumbnails()
{
    m_gauge->SetValue(0);
    m_status->SetLabel("loading images....");
    int k = 0;
    for (const auto& [thumbnail, picture] : m_results)
    {
        m_panel->AddImage(thumbnail, picture, m_work.Steps());
        // Lets the new thumbnail paint and stops before the next one when asked.
        if (!m_work.KeepGoing())
            return;
        m_gauge->SetValue(std::min(++k, GaugeRange));
    }
}

void InternetImage::OnPressEnter(wxCommandEvent& event)
{
    // Also keeps a search from starting inside another while pending events run.
    if (m_searchButton->IsEnabled())
        OnEnterSearch(event);
}

void InternetImage::ParseGetResponse(const wxString& query)
{
    std::string bytes;
    if (MainFrame::DownloadBytes(WebHost::GetImageSearchUrl(query), false,
                                 DownloadLimits::ForSearchPage(), bytes, m_work.Steps()))
        ImageSearchPage::Parse(bytes, m_results);
}

bool InternetImage::DownloadChosenPicture(std::string& bytes)
{
    if (m_imageUrl.empty())
        return false;
    // A window manager may give the splash the keyboard: Escape there stops the download as in
    // the dialog.
    m_splash.emplace([this] { m_work.AskToStop(); });
    // The frame stays on the picture that comes.
    m_panel->HoldSelection(true);
    const bool fetched =
        MainFrame::DownloadBytes(m_imageUrl, false, DownloadLimits::ForPicture(), bytes,
                                 [this]
                                 {
                                     // closing the splash stops the download too
                                     if (!m_splash->IsUp())
                                         m_work.AskToStop();
                                     return m_work.KeepGoing();
                                 });
    m_panel->HoldSelection(false);
    m_splash.reset();
    return fetched;
}

void InternetImage::OnButtonClick(wxCommandEvent&)
{
    m_imageUrl = m_panel->GetSelectedImage();
    if (m_imageUrl.empty())
    {
        wxMessageBox("No image selected.", "Error.", wxOK | wxCENTRE, this);
        return;
    }
    // The picture comes while the dialog is up, so that Cancel (or Escape) can stop it; a
    // picture that cannot be fetched still ends the dialog, and the main window says
    // so.
    BeginWork(0);
    m_pictureBytes.clear();
    if (!DownloadChosenPicture(m_pictureBytes))
        m_pictureBytes.clear();
    const bool stopped = m_work.StopAsked();
    EndWork();
    if (stopped)
    {
        m_imageUrl.clear();
        m_status->SetLabel(StoppedStatus);
    }
    else
        EndModal(wxID_OK);
}

void InternetImage::OnButton1Click(wxCommandEvent&)
{
    if (m_work.IsRunning())
        m_work.AskToStop();
    else
        EndModal(wxID_CANCEL);
}

// clang-format off
wxBEGIN_EVENT_TABLE(InternetImage, wxDialog)
    EVT_TEXT_ENTER(InternetImage::SearchFieldId, InternetImage::OnPressEnter)
    EVT_BUTTON(InternetImage::SearchId, InternetImage::OnEnterSearch)
    EVT_BUTTON(InternetImage::InsertId, InternetImage::OnButtonClick)
    EVT_BUTTON(InternetImage::CancelId, InternetImage::OnButton1Click)
wxEND_EVENT_TABLE()
// clang-format on

} // namespace vellomy
