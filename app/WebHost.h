#pragma once
#include <wx/string.h>

namespace vellomy
{

/// Where the product's web pages live: a built-in address that resolves nowhere, or the
/// http(s) address in the environment variable VELLOMY_WEB_HOST.
class WebHost
{
public:
    static constexpr const char* DefaultBase = "http://www.vellomy.invalid";
    static constexpr const char* HelpPage = "/help/help.html";
    static constexpr const char* SuggestPage = "/suggest/suggest.php";
    static constexpr const char* UpdatesPage = "/updates/updates.html";
    static constexpr const char* VersionFile = "/updates/latest_version.dat";

    /// The host's base address without a trailing slash, e.g. "http://127.0.0.1:8080".
    static wxString GetBase();

    /// The base address followed by a path that begins with "/".
    static wxString GetUrl(const wxString& path);

    /// The base address that a setting gives: a host (with an optional port) gets "http://",
    /// an http or https address stays; anything else (another scheme, blanks, quotes, an empty
    /// value) gives the built-in address, so the browser is never handed something else.
    static wxString BaseFromSetting(const wxString& setting);
};

} // namespace vellomy
