// Help > Check for Updates against a version file on a server on 127.0.0.1.
#include "app/UpdateCheck.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "app/HttpDownload.h"
#include "app/WebHost.h"
#include "filesafety/TempFile.h"
#include "support/Desktop.h"
#include "support/RepaintCounter.h"

#include <wx/progdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

namespace vellomy
{
namespace
{

using test::ModalAnswerer;

TEST(UpdateCheckParseTest, TheFirstHyphenSplitsVersionAndDate)
{
    struct Case
    {
        std::string file;
        const char* version;
        const char* date;
    };
    const Case cases[] = {
        {"1.1-June 1st, 2031", "1.1", "June 1st, 2031"},
        // the line break that ends nearly every text file, and blanks around either part
        {"1.2-2031-06-01\r\n", "1.2", "2031-06-01"},
        {"1.1\n", "1.1", ""},
        {"1.1-May 1\n", "1.1", "May 1"},
        {" 1.1\t- May 1 \r\n\r\n", "1.1", "May 1"},
        {"1.1", "1.1", ""},
        {"1.1-", "1.1", ""},
        {"-soon", "", "soon"},
        {"", "", ""},
        {"1.1-\xe9t\xe9", "1.1", "\xc3\xa9t\xc3\xa9"}, // Latin-1 when it is not UTF-8
        {"1.1-\xc3\xa9t\xc3\xa9", "1.1", "\xc3\xa9t\xc3\xa9"},
    };
    for (const Case& c : cases)
    {
        const UpdateCheck::Release release = UpdateCheck::Parse(c.file);
        EXPECT_EQ(release.version, wxString::FromUTF8(c.version)) << c.file;
        EXPECT_EQ(release.date, wxString::FromUTF8(c.date)) << c.file;
    }
}

class UpdateCheckTest : public test::WithLocalServer<test::MainFrameFixture>
{
protected:
    /// Runs Help > Check for Updates with the version file `file` and one answer.
    std::vector<wxString> Check(const std::string& file, int answer)
    {
        server.Serve(WebHost::VersionFile, file);
        ModalAnswerer answers;
        answers.ThenReturn(answer);
        Command(cmd::CheckForUpdates);
        EXPECT_EQ(answers.Pending(), 0u);
        return answers.Seen();
    }
};

TEST_F(UpdateCheckTest, TheRunningVersionGetsTheDateOfTheNextRelease)
{
    const wxString expected = "You have the latest version of Vellomy. The next update is\n"
                              "scheduled to be released on June 1st.";
    EXPECT_EQ(Check("1.1-June 1st", wxID_OK), std::vector<wxString>{expected});
    EXPECT_EQ(Check("1.1", wxID_OK), std::vector<wxString>{UpdateCheck::LatestVersionMessage("")});
    // as a version file saved by a text editor ends
    EXPECT_EQ(Check("1.1\n", wxID_OK),
              std::vector<wxString>{UpdateCheck::LatestVersionMessage("")});
    EXPECT_EQ(Check("1.1 -May 1\r\n", wxID_OK),
              std::vector<wxString>{"You have the latest version of Vellomy. The next update is\n"
                                    "scheduled to be released on May 1."});
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(server.Requests().back().target, WebHost::VersionFile);
    EXPECT_EQ(server.Requests().back().userAgent, "Quorrin");
}

TEST_F(UpdateCheckTest, AnyOtherVersionAsksAndYesOpensTheUpdatePage)
{
    for (const char* file : {"1.2-July", "1.0-July", "1.10-July", "1.2\n"})
    {
        openedUrls.clear();
        EXPECT_EQ(Check(file, wxID_NO), std::vector<wxString>{UpdateCheck::NewVersionQuestion});
        EXPECT_TRUE(openedUrls.empty()) << file;
        EXPECT_EQ(Check(file, wxID_YES), std::vector<wxString>{UpdateCheck::NewVersionQuestion});
        EXPECT_EQ(openedUrls, std::vector<wxString>{server.Url("/updates/updates.html")}) << file;
    }
}

TEST_F(UpdateCheckTest, AVersionFileThatCannotBeFetchedIsSaidSo)
{
    // no such file: the server's error page is not taken for a version
    ModalAnswerer answers;
    answers.ThenReturn(wxID_OK);
    Command(cmd::CheckForUpdates);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{UpdateCheck::CannotCheckMessage});

    // a version file far larger than one line
    EXPECT_EQ(Check(std::string(100000, '1'), wxID_OK),
              std::vector<wxString>{UpdateCheck::CannotCheckMessage});

    // no server at all
    environment.Set("VELLOMY_WEB_HOST",
                    wxString::Format("127.0.0.1:%d", test::LocalHttpServer::ClosedPort()));
    ModalAnswerer more;
    more.ThenReturn(wxID_OK);
    Command(cmd::CheckForUpdates);
    EXPECT_EQ(more.Seen(), std::vector<wxString>{UpdateCheck::CannotCheckMessage});
    EXPECT_TRUE(openedUrls.empty());
}

// An empty or a binary version file was taken for a version other than the running one, and the
// user was told that a new version is available; then that the web site could not be reached,
// though it had answered.
TEST_F(UpdateCheckTest, AnEmptyOrBinaryVersionFileIsSaidToBeUnreadable)
{
    const std::string files[] = {
        "",
        "\r\n \n",
        "-June 1st",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20),
        std::string("1.2\0\0\0\x01", 7),
        "1.2-\x01\x02\x7f",
    };
    for (const std::string& file : files)
    {
        EXPECT_EQ(Check(file, wxID_YES),
                  std::vector<wxString>{UpdateCheck::UnreadableAnswerMessage})
            << testing::PrintToString(file);
        EXPECT_TRUE(openedUrls.empty());
    }
    // a version file in Latin-1 or UTF-8 with a tab still names its version
    EXPECT_EQ(Check("1.1-\tJuin \xe9t\xe9", wxID_OK),
              std::vector<wxString>{
                  UpdateCheck::LatestVersionMessage(wxString::FromUTF8("Juin \xc3\xa9t\xc3\xa9"))});
}

TEST(UpdateCheckDateTest, TheShownDateIsOneLineOfAtMostSixtyCharacters)
{
    struct Case
    {
        wxString date;
        wxString shown;
    };
    const Case cases[] = {
        {"June 1st, 2031", "June 1st, 2031"},
        {"June\n\n\n1st,\t 2031", "June 1st, 2031"},
        {wxString('7', 60), wxString('7', 60)},
        {wxString('7', 3000), wxString('7', 60) + "..."},
        {wxString('w', 58) + "   \n  xyz", wxString('w', 58) + " x..."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateCheck::ShownDate(c.date), c.shown) << c.date.Left(70);
}

TEST_F(UpdateCheckTest, ALongDateIsCutShortInTheMessage)
{
    const std::string date(3000, '7');
    EXPECT_EQ(Check("1.1-" + date, wxID_OK),
              std::vector<wxString>{UpdateCheck::LatestVersionMessage(wxString('7', 60) + "...")});
}

// With a server that never answers, the window froze for the check's whole time-out with no way
// out.
TEST_F(UpdateCheckTest, WhileTheServerDoesNotAnswerTheWindowRepaintsAndEscapeStopsTheCheck)
{
    test::LocalHttpServer::Response silent{200, "1.2-July"};
    silent.delayMilliseconds = 30000;
    server.Serve(WebHost::VersionFile, silent);
    test::WaitUntilPlaced(*frame);
    test::RepaintCounter repaint(View());
    int paintsWhenPressed = -1;
    wxStopWatch sincePressed;
    // once the check says it is waiting and has the keyboard, and the window has shown that it
    // still paints, as a person gives up
    test::WhenRequested waiting(
        server, WebHost::VersionFile,
        [&]
        {
            paintsWhenPressed = repaint.Paints();
            wxUIActionSimulator().Char(WXK_ESCAPE);
            sincePressed.Start();
        },
        [&repaint]
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* waiting = dynamic_cast<wxProgressDialog*>(window))
                    if (waiting->IsShown() && waiting->IsActive())
                        return repaint.Paints() > 3;
            return false;
        });
    ModalAnswerer answers; // none expected: the user stopped the check
    Command(cmd::CheckForUpdates);
    repaint.Stop();
    ASSERT_GE(paintsWhenPressed, 0) << "the window took no events while the check waited";
    EXPECT_GT(paintsWhenPressed, 3) << "the window did not repaint while the check waited";
    // Escape ended it, not the check's own time-out, which comes before the server answers.
    EXPECT_LT(sincePressed.Time(), DownloadLimits::ForVersionFile().totalMilliseconds)
        << "Escape did not stop the check";
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(frame->IsEnabled()) << "the window takes input again";
}

// A download cut short by a kill left its empty file in the temporary folder for good.
TEST_F(UpdateCheckTest, TheNextDownloadRemovesTheFilesOfKilledOnesAndNothingElse)
{
    const wxString temp = wxFileName::GetTempDir();
    const test::TempFolder elsewhere;
    const wxString target = elsewhere.File("a file of the user's");
    test::WriteFile(target, "keep");
    struct Entry
    {
        const char* name;
        enum Kind
        {
            File,
            Link,
            Folder
        } kind;
        bool old;
        bool stays;
    };
    const Entry entries[] = {
        {"vellomy-downloadAb12Cd", Entry::File, true, false}, // left by a killed download
        {"vellomy-downloadEf34Gh", Entry::File, false, true}, // another copy's running download
        {"vellomy-downloadIj56Kl", Entry::Link, true, true},  // a link, whatever it leads to
        {"vellomy-downloadMn78Op", Entry::Folder, true, true},
        {"vellomy-download-notes", Entry::File, true, true}, // no name the program makes
        {"other-downloadQr90St", Entry::File, true, true},
    };
    const time_t longAgo = std::time(nullptr) - 2 * StaleAge.count();
    for (const Entry& entry : entries)
    {
        const wxString path = temp + "/" + entry.name;
        if (entry.kind == Entry::File)
            test::WriteFile(path, "");
        else if (entry.kind == Entry::Folder)
            wxFileName::Mkdir(path);
        else
            ASSERT_EQ(symlink(target.fn_str(), path.fn_str()), 0);
        const time_t when = entry.old ? longAgo : std::time(nullptr);
        const timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(lutimes(path.fn_str(), times), 0);
    }

    Check("1.1-May", wxID_OK);

    for (const Entry& entry : entries)
    {
        const wxString path = temp + "/" + entry.name;
        struct stat info;
        const bool there = lstat(path.fn_str(), &info) == 0;
        EXPECT_EQ(there, entry.stays) << entry.name;
        if (there && entry.kind == Entry::Folder)
            wxFileName::Rmdir(path);
        else if (there)
            wxRemoveFile(path);
    }
    EXPECT_EQ(test::FileBytes(target), "keep") << "the link's target is untouched";
}

TEST_F(UpdateCheckTest, TheCheckIsThereWithoutADocumentAndEndsTheDrawingTools)
{
    EXPECT_TRUE(MenuEnabled(cmd::CheckForUpdates));
    NewEmptyDocument();
    Command(cmd::Line);
    ASSERT_TRUE(View().IsLineToolOn());
    Check("1.1-May", wxID_OK);
    EXPECT_FALSE(View().IsLineToolOn());
}

} // namespace
} // namespace vellomy
