#pragma once
#include "app/DownloadSplash.h"
#include "app/ImageSearchPage.h"
#include "app/StoppableWork.h"

#include <wx/dialog.h>

#include <optional>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace vellomy
{

class DisplayImages;

/// The image search of Insert Image > From Internet: a search term, three result pages of the
/// search service, their thumbnails to choose from, and the chosen picture. The window stays alive
/// while it downloads: Cancel (or Escape) stops a search, keeping the thumbnails shown, or the
/// chosen picture's download; a search stops by itself after SearchTimeLimit.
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
    /// Longest time a whole search may take (pages and thumbnails), in milliseconds.
    static constexpr long SearchTimeLimit = 90000;
    /// Status texts of a search that did not run to its end.
    static constexpr const char* StoppedStatus = "stopped.";
    static constexpr const char* TimedOutStatus = "timed out.";
    /// Said instead of searching when a term does not fit into the service's requests.
    static constexpr const char* TermTooLongMessage =
        "The search term is too long to send. Please use a shorter one.";

    InternetImage();
    InternetImage(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                  const wxSize& size, long style);
    ~InternetImage() override;

    bool Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& position,
                const wxSize& size, long style);
    void CreateControls();

    /// The chosen picture's address; empty until Insert Image found a selected thumbnail.
    wxString GetImageURL() const { return m_imageUrl; }
    /// The chosen picture's bytes as Insert Image downloaded them before ending the dialog with
    /// wxID_OK (the main window decodes them once it has checked that the document can hold the
    /// picture); empty when they could not be fetched.
    const std::string& GetChosenPictureBytes() const { return m_pictureBytes; }

    /// Fetches one result page for `query` ("q=..." as ImageSearchPage::Query makes it) and
    /// adds its pairs to the search results.
    void ParseGetResponse(const wxString& query);

    /// Downloads the chosen picture's bytes with the download splash. False when they cannot be
    /// fetched, or when the user stopped it (Cancel, Escape, or dismissing the splash).
    bool DownloadChosenPicture(std::string& bytes);

    /// The term (white space already taken off both ends) fits into the requests for all three
    /// result pages.
    static bool FitsInRequest(const wxString& term);

    /// A search or the chosen picture's download is running.
    bool IsBusy() const { return m_work.IsRunning(); }
    /// Another limit than SearchTimeLimit for the whole search (the tests shorten it).
    void SetSearchTimeLimit(long milliseconds) { m_searchTimeLimit = milliseconds; }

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
    std::string m_pictureBytes;
    StoppableWork m_work;
    /// Up while the chosen picture comes.
    std::optional<DownloadSplash> m_splash;
    /// The button that had the keyboard when the running work turned it off.
    wxWindow* m_focusBeforeWork = nullptr;
    long m_searchTimeLimit = SearchTimeLimit;

    void EnableButtons(bool enable);
    /// Starts a search or a download: Insert Image and Search are off, Cancel stays to stop it.
    void BeginWork(long timeLimit);
    void EndWork();
    void LoadThumbnails();
    /// The download splash is up, above the other windows.
    bool SplashIsUp() const { return m_splash && m_splash->IsUp(); }

    wxDECLARE_DYNAMIC_CLASS(InternetImage);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vellomy
