/*
 * Answers HTTP requests on a loopback port with canned responses, and sets environment variables
 * for a while, so that a test can point a program at that port. The constructor binds and starts
 * one thread, which takes clients one after another: it reads the request head, notes the request,
 * looks up the response by its target and sends it. The test's thread and the server's share the
 * responses and the noted requests under one mutex. Responses can be delayed or broken off halfway
 * to play a slow server.
 */
#include "LocalHttpServer.h"

#include <wx/utils.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vellomy::test
{

namespace
{

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Loops because send may take only part of the data; false once the connection fails.
bool SendAll(int socket, const char* data, size_t size)
{
    while (size > 0)
    {
        // Without MSG_NOSIGNAL a client that has closed would raise SIGPIPE, which by default ends
        // the whole test program.
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

/// Reads the request head (up to the blank line); empty when the client sent none in time.
std::string ReadHead(int client)
{
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536)
    {
        // The two seconds run anew for each piece, not once for the whole head.
        pollfd wait{client, POLLIN, 0};
        if (poll(&wait, 1, 2000) <= 0)
            return {};
        const ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0)
            return {};
        head.append(buffer, static_cast<size_t>(got));
    }
    return head;
}

// `name` must be in lower case, since it is sought in a lowered copy of the head; the value is cut
// from the original, where the offsets are the same. Empty when the header is absent.
std::string HeaderValue(const std::string& head, const std::string& name)
{
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The line break before the name keeps "agent" from matching inside "user-agent".
    const std::string key = "\r\n" + name + ":";
    const size_t at = lower.find(key);
    if (at == std::string::npos)
        return {};
    size_t start = at + key.size();
    while (start < head.size() && head[start] == ' ')
        ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        throw std::runtime_error("no socket");
    const int yes = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname below tells which.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 16) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        close(m_listener);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // Started last, as Run uses the listening socket at once.
    m_thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The thread must have ended before its socket is closed. The join waits for a request still
    // being handled, delays included.
    m_stop = true;
    m_thread.join();
    close(m_listener);
}

// A second response for the same target replaces the first, for requests looked up from then on.
void LocalHttpServer::Serve(const std::string& target, Response response)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responses[target] = std::move(response);
}

void LocalHttpServer::Redirect(const std::string& target, const std::string& location, int status)
{
    Response response;
    response.status = status;
    response.body = "moved";
    response.headers.emplace_back("Location", location);
    Serve(target, response);
}

wxString LocalHttpServer::Base() const
{
    return wxString::Format("http://127.0.0.1:%d", m_port);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LocalHttpServer::Targets() const
{
    std::vector<std::string> targets;
    // Requests() gives a copy, so the lock is not held during the loop.
    for (const Request& request : Requests())
        targets.push_back(request.target);
    return targets;
}

int LocalHttpServer::ClosedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe); // bound but never listening, and now released
    return ntohs(address.sin_port);
}

void LocalHttpServer::Run()
{
    while (!m_stop)
    {
        // Wakes every 50 ms to look at m_stop, even when no client comes.
        pollfd wait{m_listener, POLLIN, 0};
        if (poll(&wait, 1, 50) <= 0)
            continue;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        Handle(client);
        close(client);
    }
}

void LocalHttpServer::Handle(int client)
{
    const std::string head = ReadHead(client);
    if (head.empty())
        return;
    const size_t first = head.find(' ');
    const size_t second = head.find(' ', first + 1);
    Request request;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from 4 on are taken:
    // "/a".
    request.target = head.substr(first + 1, second - first - 1);
    request.userAgent = HeaderValue(head, "user-agent");

    Response response;
    {
        // Noted before anything is sent, so a request counts even if its client gives up. The
        // response is copied, so the lock is free during the delays below.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        const auto found = m_responses.find(request.target);
        if (found != m_responses.end())
            response = found->second;
        else
            response = {404, "<html><body>Not Found</body></html>"};
    }

    if (response.delayMilliseconds > 0)
    {
        // a client that gives up closes: readable with nothing to read
        pollfd wait{client, POLLIN, 0};
        if (poll(&wait, 1, response.delayMilliseconds) != 0)
            return;
    }

    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                      Reason(response.status) + "\r\nConnection: close\r\n";
    // When no length is announced, the client knows the body's end only by the closing of the
    // connection.
    if (response.announceLength)
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    if (!SendAll(client, out.data(), out.size()))
        return;
    if (response.stallMilliseconds > 0)
    {
        // With a body of 10 bytes, 5 are sent, though the head may have announced 10.
        SendAll(client, response.body.data(), response.body.size() / 2);
        // until the client gives up (it closes: readable with nothing to read) or time runs out
        pollfd wait{client, POLLIN, 0};
        poll(&wait, 1, response.stallMilliseconds);
        return;
    }
    SendAll(client, response.body.data(), response.body.size());
    shutdown(client, SHUT_WR);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Undone last to first, so that a name set twice ends with its oldest value: unset, then "1",
    // then "2" goes back to "1" and then to unset.
    for (auto saved = m_saved.rbegin(); saved != m_saved.rend(); ++saved)
    {
        if (saved->had)
            wxSetEnv(saved->name, saved->value);
        else
            wxUnsetEnv(saved->name);
    }
}

void ScopedEnvironment::Set(const wxString& name, const wxString& value)
{
    Saved saved{name, false, {}};
    // Keeps a variable that was unset apart from one that was empty.
    saved.had = wxGetEnv(name, &saved.value);
    m_saved.push_back(saved);
    wxSetEnv(name, value);
}

void ScopedEnvironment::PointAt(const wxString& base)
{
    Set("VELLOMY_WEB_HOST", base);
    Set("VELLOMY_IMAGE_SEARCH", base);
    // Keeps a proxy set in the environment from being used for the loopback address, in clients
    // that read either spelling.
    Set("no_proxy", "127.0.0.1,localhost");
    Set("NO_PROXY", "127.0.0.1,localhost");
}

} // namespace vellomy::test
