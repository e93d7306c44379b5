#pragma once
// Shared pieces of the tests of the internet functions: pictures as bytes, file contents, and
// a count of the program's download files left behind.
#include "LocalHttpServer.h"
#include "support/FileBytes.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace vellomy::test
{

/// A picture of `size` in one colour, encoded as `type`.
inline std::string PictureBytes(wxBitmapType type, const wxSize& size,
                                const wxColour& colour = wxColour(200, 40, 20))
{
    wxImage picture(size);
    picture.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    EXPECT_TRUE(picture.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

inline void WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.fn_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// The download files of the program in the temporary folder.
inline size_t DownloadFilesLeft()
{
    wxArrayString files;
    wxDir::GetAllFiles(wxFileName::GetTempDir(), &files, "vellomy-download*", wxDIR_FILES);
    return files.size();
}

/// The names that the program once used for its downloads in the working directory.
inline bool OldDownloadNamesInWorkingDirectory()
{
    for (const char* name : {"out.dat", "temp.html", "image1.png", "imagetoadd.png"})
        if (wxFileExists(name))
            return true;
    return false;
}

/// Runs `act` once, from a timer of the window's own loop, as soon as `ready` holds; the timer
/// fires only while the window is alive, also during a download.
class WhenReady
{
public:
    WhenReady(std::function<bool()> ready, std::function<void()> act)
    {
        m_timer.Bind(wxEVT_TIMER,
                     [this, ready, act](wxTimerEvent&)
                     {
                         if (!ready())
                             return;
                         m_timer.Stop();
                         act();
                     });
        m_timer.Start(20);
    }
    ~WhenReady() { m_timer.Stop(); }
    WhenReady(const WhenReady&) = delete;
    WhenReady& operator=(const WhenReady&) = delete;

private:
    wxTimer m_timer;
};

/// Runs `act` once, `waitMilliseconds` after the server was next asked for `target`, or once
/// `ready` holds after that: requests made before it was set up (an earlier round of the same
/// test) do not count.
class WhenRequested
{
public:
    WhenRequested(const LocalHttpServer& server, const std::string& target,
                  std::function<void()> act, std::function<bool()> ready)
        : m_askedBefore(TimesAsked(server, target)),
          m_when(
              [this, &server, target, ready]
              {
                  if (!m_asked)
                  {
                      if (TimesAsked(server, target) == m_askedBefore)
                          return false;
                      m_asked = true;
                      m_clock.Start();
                  }
                  return ready();
              },
              std::move(act))
    {
    }

    WhenRequested(const LocalHttpServer& server, const std::string& target,
                  std::function<void()> act, long waitMilliseconds = 0)
        : WhenRequested(server, target, std::move(act),
                        [this, waitMilliseconds] { return m_clock.Time() >= waitMilliseconds; })
    {
    }

private:
    static size_t TimesAsked(const LocalHttpServer& server, const std::string& target)
    {
        const std::vector<std::string> asked = server.Targets();
        return static_cast<size_t>(std::count(asked.begin(), asked.end(), target));
    }

    size_t m_askedBefore;
    bool m_asked = false;
    wxStopWatch m_clock;
    WhenReady m_when;
};

/// A server with the product's web host and the image search pointed at it, around the set-up
/// and tear-down of `Fixture`; afterwards no download file may be left behind.
template <class Fixture> class WithLocalServer : public Fixture
{
protected:
    void SetUp() override
    {
        environment.PointAt(server.Base());
        filesBefore = DownloadFilesLeft();
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        EXPECT_EQ(DownloadFilesLeft(), filesBefore) << "download files left behind";
        EXPECT_FALSE(OldDownloadNamesInWorkingDirectory());
    }

    LocalHttpServer server;
    ScopedEnvironment environment;
    size_t filesBefore = 0;
};

/// The server alone, for the tests without a main window.
class InternetFixture : public WithLocalServer<testing::Test>
{
};

} // namespace vellomy::test
