#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests of the internet functions: canned responses by
// request target, served one connection at a time from a thread of its own.
#include <wx/string.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vellomy::test
{

class LocalHttpServer
{
public:
    struct Response
    {
        Response(int status_ = 200, std::string body_ = {})
            : status(status_), body(std::move(body_))
        {
        }

        int status = 200;
        std::string body;
        /// Further header lines, e.g. {"Location", "/elsewhere"}.
        std::vector<std::pair<std::string, std::string>> headers;
        /// Without a Content-Length the body ends when the connection closes.
        bool announceLength = true;
        /// When above 0: half the body is sent, then the server waits this long (or until the
        /// client goes) before closing without the rest.
        int stallMilliseconds = 0;
        /// When above 0: the server waits this long before it answers at all, or until the
        /// client goes (then it answers nothing).
        int delayMilliseconds = 0;
    };

    struct Request
    {
        std::string target;
        std::string userAgent;
    };

    /// Listens on an ephemeral port of 127.0.0.1 until destroyed.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Answers requests for `target` (path and query, as sent) with `response`; any other
    /// target gets 404.
    void Serve(const std::string& target, Response response);
    void Serve(const std::string& target, const std::string& body) { Serve(target, {200, body}); }
    /// A redirect to `location`.
    void Redirect(const std::string& target, const std::string& location, int status = 302);

    /// "http://127.0.0.1:<port>"
    wxString Base() const;
    /// The address of a target on this server.
    wxString Url(const std::string& target) const { return Base() + wxString(target); }
    int Port() const { return m_port; }

    /// The requests answered so far, in order.
    std::vector<Request> Requests() const;
    std::vector<std::string> Targets() const;

    /// A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void Run();
    void Handle(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Response> m_responses;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

/// Sets environment variables for its lifetime and puts the old values back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const wxString& name, const wxString& value);

    /// The product's web host and the image search on `base`, with no proxy in between.
    void PointAt(const wxString& base);

private:
    struct Saved
    {
        wxString name;
        bool had;
        wxString value;
    };
    std::vector<Saved> m_saved;
};

} // namespace vellomy::test
