#pragma once
#include "app/ImageSearchPage.h"

#include <wx/dialog.h>

#include <string>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace vellomy
{

class DisplayImages;

/// The image search of Insert Image > From Internet: a search term, three result pages of the
/// search service, their thumbnails to choose from, and the chosen picture's address.
class InternetImage : public wxDialog
{
public:
    enum : int
    {
        InsertId = 2232,
        CancelId = 2233,
        SearchId = 2234,
        SearchFieldId = 10002
    };
    /// The gauge counts thumbnails up to this many.
    static constexpr int GaugeRange = 65;

    InternetImage();
    InternetImage(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                  const wxSize& size, long style);
    ~InternetImage() override;

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);
    void CreateControls();

    /// The chosen picture's address; empty until Insert Image found a selected thumbnail.
    wxString GetImageURL() const { return m_imageUrl; }

    /// Fetches one result page for `query` ("q=..." as ImageSearchPage::Query makes it) and
    /// adds its pairs to the search results.
    void ParseGetResponse(const wxString& query);

    /// Downloads the chosen picture's bytes with the download splash (the main window decodes
    /// them once it has checked that the document can hold the picture). False when it cannot
    /// be fetched.
    bool DownloadChosenPicture(std::string& bytes) const;

    void OnPressEnter(wxCommandEvent& event);
    void OnEnterSearch(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);
    void OnButton1Click(wxCommandEvent& event);

    wxTextCtrl* GetSearchField() const { return m_searchField; }
    DisplayImages* GetThumbnailPanel() const { return m_panel; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxStaticText* GetStatusText() const { return m_status; }
    const ImageSearchPage::Results& GetResults() const { return m_results; }

private:
    wxButton* m_insertButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxButton* m_searchButton = nullptr;
    wxString m_imageUrl;
    wxStaticText* m_status = nullptr;
    wxGauge* m_gauge = nullptr;
    wxTextCtrl* m_searchField = nullptr;
    DisplayImages* m_panel = nullptr;
    ImageSearchPage::Results m_results;

    void EnableButtons(bool enable);

    wxDECLARE_DYNAMIC_CLASS(InternetImage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
