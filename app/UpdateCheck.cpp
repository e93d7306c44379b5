#include "app/UpdateCheck.h"

#include "app/HttpDownload.h"
#include "app/MainFrame.h"
#include "app/Product.h"
#include "app/StoppableWork.h"
#include "app/WebHost.h"

#include <wx/convauto.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

// After the message box base that it builds on.
#include <wx/generic/msgdlgg.h>

#include <memory>

namespace vellomy
{

namespace
{

wxString Decode(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvAuto(wxFONTENCODING_ISO8859_1), bytes.size());
}

bool IsControlCharacter(wxUniChar c)
{
    const wxUniChar::value_type code = c.GetValue();
    if (code == '\t' || code == '\n' || code == '\r')
        return false;
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

} // namespace

UpdateCheck::Release UpdateCheck::Parse(const std::string& bytes)
{
    const wxString text = Decode(bytes);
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

bool UpdateCheck::NamesAVersion(const std::string& bytes)
{
    // Bytes that decode to nothing name no version either.
    if (bytes.find('\0') != std::string::npos || Parse(bytes).version.empty())
        return false;
    for (wxUniChar c : Decode(bytes))
        if (IsControlCharacter(c))
            return false;
    return true;
}

wxString UpdateCheck::ShownDate(const wxString& date)
{
    wxString shown;
    bool blank = false;
    for (wxUniChar c : date)
    {
        if (wxIsspace(c))
        {
            blank = !shown.empty();
            continue;
        }
        if (blank)
            shown += ' ';
        blank = false;
        shown += c;
    }
    if (shown.length() > MaxShownDateLength)
        return shown.Left(MaxShownDateLength) + "...";
    return shown;
}

wxString UpdateCheck::LatestVersionMessage(const wxString& date)
{
    return "You have the latest version of Vellomy. The next update is\nscheduled to be released "
           "on " +
           date + ".";
}

std::optional<std::string> UpdateCheck::FetchVersionFile(wxWindow* parent, bool& stopped)
{
    // The other windows take no input meanwhile: a command started there would run inside this
    // one.
    wxWindowDisabler othersWait;
    wxBusyCursor busy;
    StoppableWork work;
    work.Start(0);
    std::unique_ptr<wxProgressDialog> waiting;
    wxStopWatch clock;
    std::string bytes;
    const bool fetched = MainFrame::DownloadBytes(
        WebHost::GetUrl(WebHost::VersionFile), false, DownloadLimits::ForVersionFile(), bytes,
        [&]
        {
            // A quick answer shows no window.
            if (!waiting && clock.Time() >= ShowWaitAfter)
                waiting = std::make_unique<wxProgressDialog>(Caption, CheckingMessage, 100, parent,
                                                             wxPD_APP_MODAL | wxPD_CAN_ABORT);
            if (waiting && !waiting->Pulse())
                work.AskToStop();
            return work.KeepGoing();
        });
    stopped = work.StopAsked();
    work.Finish();
    if (!fetched)
        return std::nullopt;
    return bytes;
}

void UpdateCheck::Run(wxWindow* parent, const std::function<void(const wxString&)>& openUrl)
{
    bool stopped = false;
    const std::optional<std::string> bytes = FetchVersionFile(parent, stopped);
    if (stopped)
        return;
    if (!bytes)
    {
        wxMessageBox(CannotCheckMessage, Caption, wxOK | wxCENTRE, parent);
        return;
    }
    if (!NamesAVersion(*bytes))
    {
        wxMessageBox(UnreadableAnswerMessage, Caption, wxOK | wxCENTRE, parent);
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
    // The desktop's own message box wraps a line as long as one with a long date; this one keeps
    // every line of the message whole.
    wxGenericMessageDialog latest(parent, LatestVersionMessage(ShownDate(release.date)), Caption,
                                  wxOK | wxCENTRE | wxICON_INFORMATION);
    latest.ShowModal();
}

} // namespace vellomy
