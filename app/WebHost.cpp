/*
 * Joins a base address and a path into the addresses that the program opens. The environment is
 * read anew on each call, a value that is set goes through BaseFromSetting, and the built-in base
 * stands in when the variable is unset or its value is refused.
 */
#include "app/WebHost.h"

#include <wx/utils.h>

namespace vellomy
{

wxString WebHost::BaseFromSetting(const wxString& setting, const wxString& fallback)
{
    wxString base = setting;
    base.Trim(true).Trim(false);

    wxString rest;
    const wxString lower = base.Lower();
    if (lower.StartsWith("http://", &rest) || lower.StartsWith("https://", &rest))
    {
        // keep the scheme as given
    }
    else if (base.Contains("://"))
    {
        return fallback;
    }
    else
    {
        rest = lower;
        base = "http://" + base;
    }
    while (base.EndsWith("/"))
        base.RemoveLast();
    while (rest.EndsWith("/"))
        rest.RemoveLast();
    if (rest.empty())
        return fallback;
    for (wxUniChar c : rest)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == ':' || c == '/' || c == '_' || c == '[' || c == ']';
        if (!plain)
            return fallback;
    }
    return base;
}

wxString WebHost::GetBase()
{
    wxString setting;
    if (wxGetEnv("VELLOMY_WEB_HOST", &setting))
        return BaseFromSetting(setting);
    return DefaultBase;
}

wxString WebHost::GetUrl(const wxString& path)
{
    return GetBase() + path;
}

wxString WebHost::GetImageSearchBase()
{
    wxString setting;
    if (wxGetEnv("VELLOMY_IMAGE_SEARCH", &setting))
        return BaseFromSetting(setting, DefaultImageSearch);
    return DefaultImageSearch;
}

wxString WebHost::GetImageSearchUrl(const wxString& query)
{
    return GetImageSearchBase() + ImageSearchPath + query;
}

} // namespace vellomy
