// The Tools and Help menus of the main window: spelling, help, About, the update check, and
// the downloads they and the picture search use.
#include "app/MainFrame.h"

#include "app/AboutVellomy.h"
#include "app/DownloadSplash.h"
#include "app/UpdateCheck.h"
#include "app/WebHost.h"
#include "document/Document.h"
#include "filesafety/TempFile.h"

#include <optional>

namespace vellomy
{

void MainFrame::OnSpellCheck(wxCommandEvent&)
{
    OnToolClick();
    if (!m_document)
        return;
    if (m_spellingCheck)
        m_spellingCheck(*m_document);
    Refresh();
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    OnToolClick();
    // Without a browser the window stays, so that the user can open the address it gave.
    if (m_openUrl && !m_openUrl(WebHost::GetUrl(WebHost::HelpPage)))
        return;
    Iconize(true);
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutVellomy::Run(this);
}

bool MainFrame::DownloadURL(const wxString& url, const FilePath& fileName, bool showSplash,
                            const DownloadLimits& limits, const HttpDownload::KeepGoing& keepGoing)
{
    std::optional<DownloadSplash> splash;
    if (showSplash)
        splash.emplace();
    return HttpDownload::ToFile(url, fileName, limits, keepGoing) == HttpDownload::Result::Done;
}

bool MainFrame::DownloadBytes(const wxString& url, bool showSplash, const DownloadLimits& limits,
                              std::string& bytes, const HttpDownload::KeepGoing& keepGoing)
{
    TempFile file;
    return file.IsOk() && DownloadURL(url, file.GetPath(), showSplash, limits, keepGoing) &&
           file.Read(bytes, limits.maxBytes);
}

void MainFrame::OnUpdate(wxCommandEvent&)
{
    OnToolClick();
    UpdateCheck::Run(this, m_openUrl);
}

} // namespace vellomy
