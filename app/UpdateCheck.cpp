#include "app/UpdateCheck.h"

#include "app/HttpDownload.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/WebHost.h"

#include <wx/convauto.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <optional>

namespace vellomy
{

UpdateCheck::Release UpdateCheck::Parse(const std::string& bytes)
{
    const wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_ISO8859_1), bytes.size());
    Release release;
    const size_t hyphen = text.find('-');
    if (hyphen == wxString::npos)
    {
        release.version = text;
    }
    else
    {
        release.version = text.substr(0, hyphen);
        release.date = text.substr(hyphen + 1);
    }
    // Nearly every text file ends with a line break: it belongs to neither part.
    release.version.Trim(true).Trim(false);
    release.date.Trim(true).Trim(false);
    return release;
}

wxString UpdateCheck::LatestVersionMessage(const wxString& date)
{
    return "You have the latest version of Vellomy. The next update is\nscheduled to be released "
           "on " +
           date + ".";
}

void UpdateCheck::Run(wxWindow* parent, const std::function<void(const wxString&)>& openUrl)
{
    std::optional<std::string> bytes;
    {
        // The check blocks the window for as long as the server takes (time-outs bound it).
        wxBusyCursor busy;
        std::string read;
        if (MainFrame::DownloadBytes(WebHost::GetUrl(WebHost::VersionFile), false,
                                     DownloadLimits::ForVersionFile(), read))
            bytes = std::move(read);
    }
    if (!bytes)
    {
        wxMessageBox(CannotCheckMessage, Caption, wxOK | wxCENTRE, parent);
        return;
    }
    const Release release = Parse(*bytes);
    if (release.version != Product::Version)
    {
        const int answer = wxMessageBox(NewVersionQuestion, Caption, wxYES_NO | wxCENTRE, parent);
        if (answer == wxYES && openUrl)
            openUrl(WebHost::GetUrl(WebHost::UpdatesPage));
        return;
    }
    wxMessageBox(LatestVersionMessage(release.date), Caption, wxOK | wxCENTRE, parent);
}

} // namespace vellomy
