#pragma once
#include <wx/string.h>

#include <functional>
#include <string>

class wxWindow;

namespace vellomy
{

/// Help > Check for Updates: the version file on the product's web host against the running
/// version.
class UpdateCheck
{
public:
    static constexpr const char* Caption = "Updater";
    static constexpr const char* NewVersionQuestion =
        "A new version of Vellomy is available. Do you want to update now?";
    /// When the version file could not be fetched (no network, no such file, a server error).
    static constexpr const char* CannotCheckMessage =
        "Vellomy could not reach its web site to check for updates. Please try again later.";

    /// The version file's two parts: the text before its first "-" and everything after it.
    struct Release
    {
        wxString version;
        wxString date;
    };

    /// Splits a version file (UTF-8, or Latin-1 when it is not UTF-8) at its first hyphen; the
    /// whole text is the version when there is none. Both parts lose white space (blanks, line
    /// breaks) at either end.
    static Release Parse(const std::string& bytes);

    /// The message for a version file that names the running version.
    static wxString LatestVersionMessage(const wxString& date);

    /// Fetches the version file and tells the user: the latest-version message, or the question
    /// whether to update, which on Yes hands the update page to `openUrl`; or, when the file
    /// could not be fetched, CannotCheckMessage.
    static void Run(wxWindow* parent, const std::function<void(const wxString&)>& openUrl);
};

} // namespace vellomy
