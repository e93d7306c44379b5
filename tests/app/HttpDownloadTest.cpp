// Downloads through the program's HTTP client against a server on 127.0.0.1.
#include "app/HttpDownload.h"
#include "InternetTestSupport.h"
#include "app/MainFrame.h"

#include <wx/app.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include <chrono>

namespace vellomy
{
namespace
{

using test::FileBytes;
using test::LocalHttpServer;
using Result = HttpDownload::Result;

// Gives each test its own target file next to the server of the base fixture. The base is set up
// first and torn down last, so it outlives the target.
class HttpDownloadTest : public test::InternetFixture
{
protected:
    void SetUp() override
    {
        InternetFixture::SetUp();
        // CreateTempFileName also creates the file, so the target exists before the first
        // download.
        target = wxFileName::CreateTempFileName("vellomy-test-target");
    }
    void TearDown() override
    {
        wxRemoveFile(target);
        InternetFixture::TearDown();
    }

    // Takes a path on the test server. Tests that need another address or a KeepGoing callback
    // call ToFile themselves.
    Result Fetch(const std::string& path, const DownloadLimits& limits = DownloadLimits())
    {
        return HttpDownload::ToFile(server.Url(path), FilePath::FromText(target), limits);
    }

    wxString target;
};

TEST_F(HttpDownloadTest, FetchesBodiesWholeAndReplacesTheFile)
{
    // Without an announced length the client has to find the end of the body by itself, here after
    // 70000 bytes.
    LocalHttpServer::Response unannounced{200, std::string(70000, 'u')};
    unannounced.announceLength = false;
    server.Serve("/plain", "1.1-soon");
    server.Serve("/unannounced", unannounced);
    // 65536 bytes end exactly on the edge of any power-of-two buffer up to that size, where a
    // mistake at the end of the data would show.
    server.Serve("/exact", std::string(65536, 'x'));
    server.Serve("/empty", "");
    struct Case
    {
        const char* path;
        std::string body;
    };
    const Case cases[] = {{"/plain", "1.1-soon"},
                          {"/unannounced", std::string(70000, 'u')},
                          {"/exact", std::string(65536, 'x')},
                          {"/empty", ""}};
    for (const Case& c : cases)
    {
        // If the file were overwritten without being cut, the rest of the 100000 bytes would stay
        // behind the new body and the comparison would fail.
        test::WriteFile(target, std::string(100000, 'o')); // longer than any body
        EXPECT_EQ(Fetch(c.path), Result::Done) << c.path;
        EXPECT_EQ(FileBytes(target), c.body) << c.path;
    }
}

TEST_F(HttpDownloadTest, SendsTheAgentNameAndFollowsRedirects)
{
    server.Serve("/final", "arrived");
    // The first hop names a bare path and the second a full address, so both forms of redirect are
    // followed.
    server.Redirect("/first", "/second", 301);
    server.Redirect("/second", server.Url("/final").ToStdString());
    EXPECT_EQ(Fetch("/first"), Result::Done);
    EXPECT_EQ(FileBytes(target), "arrived");
    const auto requests = server.Requests();
    // One request for each hop: /first, /second, /final. The assertion also guards the index 2
    // below, and the loop checks that the agent name is sent again after a redirect.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].target, "/final");
    for (const auto& request : requests)
        EXPECT_EQ(request.userAgent, "Quorrin");
}

TEST_F(HttpDownloadTest, FailuresLeaveTheFileEmpty)
{
    LocalHttpServer::Response big{200, std::string(5000, 'b')};
    // The same 5000 bytes without a length: the excess can only be noticed by counting what
    // arrives, not from a header.
    LocalHttpServer::Response bigUnannounced = big;
    bigUnannounced.announceLength = false;
    LocalHttpServer::Response serverError{500, "<html>broken</html>"};
    server.Serve("/big", big);
    server.Serve("/big-unannounced", bigUnannounced);
    server.Serve("/error", serverError);
    // Redirects to itself, so the download has to give up on its own and reports Failed.
    server.Redirect("/loop", "/loop");
    // A redirect target must pass the same kind of address check as the first address, or a server
    // could point the client at a local file.
    server.Redirect("/to-file", "file:///etc/hostname");
    server.Redirect("/nowhere", "");
    // The first limit is the size in bytes; 4096 is less than the 5000 of the two big bodies.
    const DownloadLimits small{4096, 5000, 5000};
    struct Case
    {
        const char* path;
        Result result;
    };
    const Case cases[] = {
        {"/missing", Result::HttpError}, {"/error", Result::HttpError},
        {"/big", Result::TooLarge},      {"/big-unannounced", Result::TooLarge},
        {"/loop", Result::Failed},       {"/to-file", Result::BadAddress},
        {"/nowhere", Result::HttpError},
    };
    for (const Case& c : cases)
    {
        // The old content makes the check for an empty file mean something, also where the
        // download fails before any body arrives.
        test::WriteFile(target, "old content");
        EXPECT_EQ(Fetch(c.path, small), c.result) << c.path;
        EXPECT_TRUE(wxFileExists(target)) << c.path;
        EXPECT_EQ(FileBytes(target), "") << c.path;
    }
}

TEST_F(HttpDownloadTest, ASlowServerRunsIntoTheTimeOut)
{
    LocalHttpServer::Response slow{200, std::string(2000, 's')};
    slow.stallMilliseconds = 10000;
    server.Serve("/slow", slow);
    const auto start = std::chrono::steady_clock::now();
    // The limits 2000 and 700 are both far below the stall of 10000, so a working time-out ends
    // the download well before the server does.
    EXPECT_EQ(Fetch("/slow", DownloadLimits{1 << 20, 2000, 700}), Result::Failed);
    // The time-out ended it, not the server, which closes only after its stall.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(slow.stallMilliseconds));
    EXPECT_EQ(FileBytes(target), "");
}

TEST_F(HttpDownloadTest, AWaitingDownloadAsksToGoOnAndStopsAtOnce)
{
    LocalHttpServer::Response slow{200, "late"};
    slow.delayMilliseconds = 20000;
    server.Serve("/slow", slow);
    server.Serve("/quick", "in time");

    // asked again and again while nothing arrives (twelve times is about half a second); "no"
    // ends it at once: it is asked nothing more, and it ends before the server answers
    constexpr int Yeses = 500 / HttpDownload::StepMilliseconds;
    int asked = 0;
    int noes = 0;
    // Says yes Yeses times and then no. Refusals are counted apart, so a further question after
    // the first no would make noes 2.
    const HttpDownload::KeepGoing untilTheYesesRunOut = [&]
    {
        if (++asked <= Yeses)
            return true;
        ++noes;
        return false;
    };
    test::WriteFile(target, "old content");
    EXPECT_EQ(HttpDownload::ToFile(server.Url("/slow"), FilePath::FromText(target),
                                   DownloadLimits(), untilTheYesesRunOut),
              Result::Stopped);
    EXPECT_EQ(noes, 1) << "the download was asked again once told no";
    // Fewer questions would mean that the download ended by itself before the callback refused.
    EXPECT_EQ(asked, Yeses + 1);
    EXPECT_EQ(FileBytes(target), "");

    // one that goes on gets the file as without it, and the server is free again
    EXPECT_EQ(HttpDownload::ToFile(server.Url("/quick"), FilePath::FromText(target),
                                   DownloadLimits(), [] { return true; }),
              Result::Done);
    EXPECT_EQ(FileBytes(target), "in time");
}

TEST_F(HttpDownloadTest, NoServerMeansNoConnection)
{
    // Nothing listens on this port, so the failure comes from connecting, not from an HTTP status.
    const wxString url =
        wxString::Format("http://127.0.0.1:%d/file", LocalHttpServer::ClosedPort());
    EXPECT_EQ(HttpDownload::ToFile(url, FilePath::FromText(target)), Result::NoConnection);
    EXPECT_TRUE(wxFileExists(target));
}

TEST_F(HttpDownloadTest, OnlyHttpAddressesAreFetched)
{
    // Besides other schemes and a missing host or slash, raw spaces, line breaks and non-ASCII
    // letters are refused; they would have to be percent-encoded.
    const char* refused[] = {"",
                             "ftp://127.0.0.1/file",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "http://",
                             "http:/127.0.0.1/file",
                             "http://127.0.0.1/a file",
                             "http://127.0.0.1/\nfile",
                             "http://127.0.0.1/caf\xc3\xa9"};
    for (const char* url : refused)
    {
        EXPECT_FALSE(HttpDownload::IsAcceptableUrl(wxString::FromUTF8(url))) << url;
        test::WriteFile(target, "old content");
        // ToFile refuses the address itself, so a caller that skips IsAcceptableUrl gets the same
        // answer, and the target is emptied here as well.
        EXPECT_EQ(HttpDownload::ToFile(wxString::FromUTF8(url), FilePath::FromText(target)),
                  Result::BadAddress)
            << url;
        EXPECT_EQ(FileBytes(target), "") << url;
    }
    // The scheme is matched in any case, and query signs and percent escapes are accepted.
    EXPECT_TRUE(HttpDownload::IsAcceptableUrl("HTTPS://example.org/a?b=c&d=%20"));
    // wxString takes the character first and the count second, the reverse of std::string. The
    // address is 19 + 2100 = 2119 characters long, which is over the limit.
    EXPECT_FALSE(HttpDownload::IsAcceptableUrl("http://example.org/" + wxString('a', 2100)));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpDownloadTest, TheMainWindowsDownloadTakesItsSplashAndCursorAway)
{
    server.Serve("/picture.png", "not really a picture");
    EXPECT_TRUE(
        MainFrame::DownloadURL(server.Url("/picture.png"), FilePath::FromText(target), true));
    EXPECT_EQ(FileBytes(target), "not really a picture");
    // The failing download runs before the checks below, so they cover the clean-up after success
    // and after failure.
    EXPECT_FALSE(MainFrame::DownloadURL(server.Url("/gone.png"), FilePath::FromText(target), true));
    EXPECT_FALSE(wxIsBusy());
    // A destroyed top-level window is only scheduled for deletion; the idle pass deletes it, so a
    // closed splash is no longer in the list searched below.
    wxTheApp->ProcessIdle();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxSplashScreen*>(window), nullptr);
}

} // namespace
} // namespace vellomy
