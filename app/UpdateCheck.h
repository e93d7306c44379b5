#pragma once
#include <wx/string.h>

#include <functional>
#include <optional>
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
    /// When the web site answered with a version file that names no version (an empty or a binary
    /// file).
    static constexpr const char* UnreadableAnswerMessage =
        "Vellomy reached its web site but could not read its answer about updates. Please try "
        "again later.";
    /// Shown while the check waits on the web site, with a button to stop it.
    static constexpr const char* CheckingMessage = "Checking for updates...";
    /// A longer date is cut short in the message, which must stay within the screen.
    static constexpr size_t MaxShownDateLength = 60;
    /// How long a check runs before the window with its Cancel button shows, in milliseconds.
    static constexpr long ShowWaitAfter = 300;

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

    /// A version file names a version: its version part is not empty and the file holds no
    /// control characters but tabs and line breaks (a binary file does).
    static bool NamesAVersion(const std::string& bytes);

    /// The date as the message shows it: every run of white space one blank, and at most
    /// MaxShownDateLength characters, a longer one cut and ending in "...".
    static wxString ShownDate(const wxString& date);

    /// The message for a version file that names the running version.
    static wxString LatestVersionMessage(const wxString& date);

    /// Fetches the version file and tells the user: the latest-version message, or the question
    /// whether to update, which on Yes hands the update page to `openUrl`; or CannotCheckMessage
    /// when the file could not be fetched, UnreadableAnswerMessage when it names no version. The
    /// latest-version message keeps the date's line whole. While it waits, the windows
    /// repaint and take no other input; Escape or Cancel in the waiting window stops the check
    /// without a message.
    static void Run(wxWindow* parent, const std::function<void(const wxString&)>& openUrl);

private:
    /// The version file's bytes; nothing when the download failed or the user stopped it
    /// (`stopped` then tells which).
    static std::optional<std::string> FetchVersionFile(wxWindow* parent, bool& stopped);
};

} // namespace vellomy
