#include "app/HttpDownload.h"

#include <curl/curl.h>
#include <wx/file.h>
#include <wx/log.h>

#include <fcntl.h>
#include <memory>

namespace vellomy
{

namespace
{

void InitCurlOnce()
{
    // The program downloads on the GUI thread only; the library is set up once for the process.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct CurlMultiDeleter
{
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

/// What the body callback knows about the transfer.
struct Transfer
{
    CURL* curl = nullptr;
    wxFile* file = nullptr;
    long long maxBytes = 0;
    long long written = 0;
    bool tooLarge = false;
    bool httpError = false;
    bool writeFailed = false;
};

bool IsSuccessStatus(long status)
{
    return status >= 200 && status <= 299;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status <= 399)
        return bytes; // the body of a redirect being followed: not what was asked for
    if (!IsSuccessStatus(status))
    {
        transfer.httpError = true;
        return 0; // stops the transfer: an error page is not the file
    }
    if (transfer.written + static_cast<long long>(bytes) > transfer.maxBytes)
    {
        transfer.tooLarge = true;
        return 0;
    }
    if (bytes > 0 && transfer.file->Write(data, bytes) != bytes)
    {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.written += static_cast<long long>(bytes);
    return bytes;
}

/// Runs the transfer in steps of at most StepMilliseconds, asking `keepGoing` between them;
/// `stopped` tells whether it answered false. Leaving drops the connection at once.
CURLcode PerformInSteps(CURL* easy, const HttpDownload::KeepGoing& keepGoing, bool& stopped)
{
    std::unique_ptr<CURLM, CurlMultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_OK;
    for (;;)
    {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
        {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0)
        {
            int left = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &left);
            result =
                message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_RECV_ERROR;
            break;
        }
        if (!keepGoing())
        {
            stopped = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, HttpDownload::StepMilliseconds, nullptr);
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

HttpDownload::Result ResultOf(CURLcode code, const Transfer& transfer, CURL* curl)
{
    if (transfer.writeFailed)
        return HttpDownload::Result::CannotWriteFile;
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return HttpDownload::Result::TooLarge;
    if (transfer.httpError)
        return HttpDownload::Result::HttpError;
    switch (code)
    {
    case CURLE_OK:
    {
        // also a redirect without a target ends here, with its status
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        return IsSuccessStatus(status) ? HttpDownload::Result::Done
                                       : HttpDownload::Result::HttpError;
    }
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return HttpDownload::Result::NoConnection;
    case CURLE_OPERATION_TIMEDOUT:
    {
        curl_off_t connected = 0;
        curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
        return connected == 0 ? HttpDownload::Result::NoConnection : HttpDownload::Result::Failed;
    }
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpDownload::Result::BadAddress;
    default:
        return HttpDownload::Result::Failed;
    }
}

} // namespace

bool HttpDownload::IsAcceptableUrl(const wxString& url)
{
    if (url.length() > MaxUrlLength)
        return false;
    const wxString lower = url.Lower();
    wxString rest;
    if (!lower.StartsWith("http://", &rest) && !lower.StartsWith("https://", &rest))
        return false;
    if (rest.empty())
        return false;
    for (wxUniChar c : url)
    {
        if (c <= ' ' || c >= 0x7f)
            return false;
    }
    return true;
}

namespace
{
/// Opens the file at `path` for writing, made as any new file is, or emptied when it exists.
bool OpenEmpty(const FilePath& path, wxFile& file)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    file.Attach(fd);
    return true;
}
} // namespace

HttpDownload::Result HttpDownload::ToFile(const wxString& url, const FilePath& path,
                                          const DownloadLimits& limits, const KeepGoing& keepGoing)
{
    wxLogNull quiet; // the caller tells the user, once
    wxFile file;
    if (!OpenEmpty(path, file))
        return Result::CannotWriteFile;
    if (!IsAcceptableUrl(url))
        return Result::BadAddress;

    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return Result::Failed;

    Transfer transfer;
    transfer.curl = curl.get();
    transfer.file = &file;
    transfer.maxBytes = limits.maxBytes;

    const std::string address = url.ToStdString();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, Agent);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalMilliseconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // time-outs without signals: the program has a GUI and other libraries' threads
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

    bool stopped = false;
    const CURLcode code = keepGoing ? PerformInSteps(c, keepGoing, stopped) : curl_easy_perform(c);
    const Result result = stopped ? Result::Stopped : ResultOf(code, transfer, c);
    if (result != Result::Done)
    {
        // nothing of a failed transfer is kept: no half picture, no error page
        file.Close();
        OpenEmpty(path, file);
        return result;
    }
    return file.Close() ? Result::Done : Result::CannotWriteFile;
}

} // namespace vellomy
