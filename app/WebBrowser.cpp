#include "app/WebBrowser.h"

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace vellomy
{

wxString WebBrowser::NoBrowserMessage(const wxString& url)
{
    return "No web browser could be opened. To see this page, open this address in a web "
           "browser:\n\n" +
           url;
}

bool WebBrowser::Open(const wxString& url, wxWindow* parent)
{
    bool opened = false;
    {
        // The toolkit's own report names a system error and no way on; the message below
        // replaces it.
        wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(url);
    }
    if (!opened)
        wxMessageBox(NoBrowserMessage(url), Caption, wxOK | wxCENTRE, parent);
    return opened;
}

} // namespace vellomy
