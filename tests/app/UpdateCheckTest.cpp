// Help > Check for Updates against a version file on a server on 127.0.0.1.
#include "app/UpdateCheck.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "app/WebHost.h"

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
