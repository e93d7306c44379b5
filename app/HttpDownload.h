#pragma once
#include "filesafety/FilePath.h"

#include <wx/string.h>

#include <functional>

namespace vellomy
{

/// How much one download may fetch and how long it may take. Everything a download brings comes
/// from outside the program, so every download has all three bounds.
struct DownloadLimits
{
    /// Most bytes of the body; a larger body fails the download.
    long long maxBytes = 32LL * 1024 * 1024;
    /// Time to reach the server.
    long connectMilliseconds = 10000;
    /// Time for the whole transfer, redirects included.
    long totalMilliseconds = 60000;

    /// The version file of the update check: a line of text.
    static DownloadLimits ForVersionFile() { return {4 * 1024, 10000, 20000}; }
    /// One result page of the image search.
    static DownloadLimits ForSearchPage() { return {4LL * 1024 * 1024, 10000, 30000}; }
    /// One thumbnail of the image search.
    static DownloadLimits ForThumbnail() { return {2LL * 1024 * 1024, 5000, 10000}; }
    /// The picture chosen in the image search.
    static DownloadLimits ForPicture() { return {32LL * 1024 * 1024, 10000, 120000}; }
};

/// Fetches one http or https address into a local file (libcurl, agent "Quorrin", proxies from
/// the usual environment variables). The caller waits; it may keep its windows alive meanwhile
/// and stop the transfer.
class HttpDownload
{
public:
    static constexpr const char* Agent = "Quorrin";
    /// Most redirects followed for one download.
    static constexpr long MaxRedirects = 5;
    /// Longest address accepted.
    static constexpr size_t MaxUrlLength = 2048;
    /// Longest wait for the network between two calls of a KeepGoing.
    static constexpr long StepMilliseconds = 40;

    /// Called again and again while a transfer runs, at least every StepMilliseconds: it may let
    /// the windows repaint and take input. Answering false stops the transfer at once.
    using KeepGoing = std::function<bool()>;

    enum class Result
    {
        Done,
        /// Not an http or https address of visible ASCII characters.
        BadAddress,
        /// The local file could not be written.
        CannotWriteFile,
        /// The host was not found or did not answer in time.
        NoConnection,
        /// The server answered with a status other than 2xx.
        HttpError,
        /// The body passed DownloadLimits::maxBytes.
        TooLarge,
        /// The transfer broke off or took longer than allowed.
        Failed,
        /// The KeepGoing answered false.
        Stopped
    };

    /// Fetches `url` into `path` (created, or emptied when it exists; it exists even when the
    /// download fails). Redirects are followed to http and https addresses only. On any result
    /// but Done the file is left empty, so a caller never reads half a body or an error page.
    /// With `keepGoing` the transfer runs in steps, asking it between them.
    static Result ToFile(const wxString& url, const FilePath& path,
                         const DownloadLimits& limits = DownloadLimits(),
                         const KeepGoing& keepGoing = {});

    /// True for "http://" or "https://" (any case) followed by at least one character, all of
    /// them visible ASCII (no blanks, no control characters), at most MaxUrlLength long.
    static bool IsAcceptableUrl(const wxString& url);
};

} // namespace vellomy
