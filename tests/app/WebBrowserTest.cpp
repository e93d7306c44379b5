// Help, Check for Updates and the New dialog's suggestion link on a desktop without a web browser,
// through the real main window: the user is told plainly, with the address to open by hand, not
// shown the toolkit's report of a system error.
#include "app/WebBrowser.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "app/UpdateCheck.h"
#include "app/WebHost.h"
#include "support/Desktop.h"
#include "support/HandDriver.h"

#include <wx/hyperlink.h>
#include <wx/log.h>

#include <functional>

namespace vellomy
{
namespace
{

using test::ModalAnswerer;

/// Collects what the toolkit logs while it lives.
class LogCatcher : public wxLog
{
public:
    LogCatcher() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCatcher() override { wxLog::SetActiveTarget(m_previous); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    const wxString& Text() const { return m_text; }

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& message) override
    {
        m_text << message << "\n";
    }

private:
    wxLog* m_previous;
    wxString m_text;
};

class NoBrowserTest : public test::WithLocalServer<test::MainFrameFixture>
{
protected:
    void SetUp() override
    {
        recordUrls = false; // the program's own way to the browser
        // No browser program to be found, nor a user's choice of one; the test machine has
        // none installed (the system's own folders stay: GTK reads its pictures there).
        environment.Set("PATH", folder.Path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "BROWSER"})
            environment.Set(name, folder.Path());
        WithLocalServer::SetUp();
        test::WaitUntilPlaced(*frame);
    }

    /// An answer that keeps the message box's caption and presses OK.
    static ModalAnswerer::Answer KeepCaption(wxString& caption)
    {
        return [&caption](wxDialog* box)
        {
            caption = box->GetTitle();
            return static_cast<int>(wxID_OK);
        };
    }

    test::TempFolder folder;
};

TEST_F(NoBrowserTest, HelpUpdatesAndTheSuggestionLinkGiveTheAddressToOpenByHand)
{
    server.Serve(WebHost::VersionFile, "1.2-July");
    struct Road
    {
        const char* what;
        const char* page;
        /// Answers for the road's own dialogs, before the message about the browser.
        std::function<void(ModalAnswerer&)> ownDialogs;
        std::function<void()> take;
    };
    const Road roads[] = {
        {"F1 for Help", WebHost::HelpPage, {}, [this] { test::HandDriver(*frame).Key(WXK_F1); }},
        {"Yes to a new version", WebHost::UpdatesPage,
         [](ModalAnswerer& answers) { answers.ThenReturn(wxID_YES); },
         [this] { Command(cmd::CheckForUpdates); }},
        {"the New dialog's suggestion link", WebHost::SuggestPage,
         [](ModalAnswerer& answers)
         {
             answers.Then(test::ActInside(
                 [&answers](wxDialog* dialog)
                 {
                     test::WaitUntilPlaced(*dialog);
                     wxWindow* link = dialog->FindWindow("hyperlink");
                     ASSERT_NE(dynamic_cast<wxHyperlinkCtrl*>(link), nullptr);
                     const wxRect place = link->GetScreenRect();
                     // done once the message about the browser has been answered
                     test::HandDriver(*dialog).Click(
                         dialog->ScreenToClient(place.GetPosition() +
                                                wxPoint(10, place.height / 2)),
                         [&answers] { return answers.Pending() == 0; });
                     dialog->EndModal(wxID_CANCEL);
                 }));
         },
         [this] { Command(cmd::New); }},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.what);
        LogCatcher log;
        ModalAnswerer answers;
        if (road.ownDialogs)
            road.ownDialogs(answers);
        wxString caption;
        answers.Then(KeepCaption(caption));
        road.take();
        test::WaitFor([&answers] { return answers.Pending() == 0; });
        EXPECT_EQ(log.Text().find("Failed to open URL"), wxString::npos) << log.Text();
        EXPECT_FALSE(frame->IsIconized()) << "the window stays, with the address to open";
        EXPECT_EQ(answers.Pending(), 0u) << "nothing was said";
        const wxString url = WebHost::GetUrl(road.page);
        ASSERT_FALSE(answers.Seen().empty());
        EXPECT_EQ(answers.Seen().back(), WebBrowser::NoBrowserMessage(url));
        EXPECT_NE(answers.Seen().back().find(url), wxString::npos);
        EXPECT_EQ(caption, WebBrowser::Caption);
    }
}

} // namespace
} // namespace vellomy
