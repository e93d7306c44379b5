#pragma once
#include <wx/string.h>

namespace vellomy
{

/// Where the product's web pages live, and the image search service that Insert Image > From
/// Internet asks: built-in addresses that resolve nowhere, or the http(s) addresses in the
/// environment variables VELLOMY_WEB_HOST and VELLOMY_IMAGE_SEARCH.
class WebHost
{
public:
    static constexpr const char* DefaultBase = "http://www.vellomy.invalid";
    static constexpr const char* HelpPage = "/help/help.html";
    static constexpr const char* SuggestPage = "/suggest/suggest.php";
    static constexpr const char* UpdatesPage = "/updates/updates.html";
    static constexpr const char* VersionFile = "/updates/latest_version.dat";

    static constexpr const char* DefaultImageSearch = "http://images.vellomy.invalid";
    /// The path of a result page; the query follows it.
    static constexpr const char* ImageSearchPath = "/images?";

    /// The host's base address without a trailing slash, e.g. "http://127.0.0.1:8080".
    static wxString GetBase();

    /// The base address followed by a path that begins with "/".
    static wxString GetUrl(const wxString& path);

    /// The image search service's base address without a trailing slash.
    static wxString GetImageSearchBase();

    /// The address of one result page of the image search for a query ("q=...").
    static wxString GetImageSearchUrl(const wxString& query);

    /// The base address that a setting gives: a host (with an optional port) gets "http://",
    /// an http or https address stays; anything else (another scheme, blanks, quotes, an empty
    /// value) gives `fallback`, so the browser is never handed something else.
    static wxString BaseFromSetting(const wxString& setting,
                                    const wxString& fallback = DefaultBase);
};

} // namespace vellomy
