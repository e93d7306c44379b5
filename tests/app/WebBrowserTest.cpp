// Help, the update page, and the links of the New dialog and of the image search on desktops
// with and without a web browser, through the real main window: a page either opens, or the user
// is told plainly, with the address to open by hand; and the window minimises for Help only when
// a browser took the page.
#include "app/WebBrowser.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "MenuKeys.h"
#include "StandInLauncher.h"
#include "app/DocumentLoader.h"
#include "app/StartPrompt.h"
#include "app/Tollamy.h"
#include "app/UpdateCheck.h"
#include "app/WebHost.h"
#include "app/internetimage.h"
#include "support/Desktop.h"
#include "support/FileDialogHand.h"
#include "support/HandDriver.h"
#include "support/MessageBoxHand.h"
#include "support/RepaintCounter.h"
#include "view/ViewCommandIds.h"

#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace vellomy
{
namespace
{

using test::ModalAnswerer;
using test::StandInLauncher;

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

/// Clicks a hyperlink of a shown dialog with the hand, then lets the dialog's loop run until
/// `done`.
void ClickLink(wxDialog* dialog, const wxString& name, const std::function<bool()>& done)
{
    test::WaitUntilPlaced(*dialog);
    wxWindow* link = dialog->FindWindow(name);
    ASSERT_NE(dynamic_cast<wxHyperlinkCtrl*>(link), nullptr);
    const wxRect place = link->GetScreenRect();
    // the link's own message may come before the release is seen: done says the click arrived
    test::HandDriver(*dialog).Click(
        dialog->ScreenToClient(place.GetPosition() + wxPoint(10, place.height / 2)), done);
    EXPECT_TRUE(test::WaitFor(done, 10000, 10)) << "the link did nothing";
}

class WebBrowserTest : public test::WithLocalServer<test::MainFrameFixture>
{
protected:
    void SetUp() override
    {
        recordUrls = false; // the program's own way to the browser
        WithLocalServer::SetUp();
        test::WaitUntilPlaced(*frame);
    }

    /// An answer that keeps the message box's caption and presses OK.
    static ModalAnswerer::Answer KeepCaption(wxString& caption)
    {
        return [&caption](wxDialog* box)
        {
            if (auto* message = dynamic_cast<wxMessageDialogBase*>(box))
                caption = message->GetCaption();
            return static_cast<int>(wxID_OK);
        };
    }

    /// Presses F1 by hand and expects it to ask `standIn` for the help page, which fails, so
    /// that the window shows the address to open by hand.
    void ExpectF1ToAskForHelp(const StandInLauncher& standIn)
    {
        standIn.Forget();
        test::MessageBoxHand messages;
        test::HandDriver(*frame).Key(WXK_F1, wxMOD_NONE, [&] { return !messages.Seen().empty(); });
        EXPECT_TRUE(standIn.Ran()) << "F1 did nothing";
        ASSERT_EQ(messages.Seen().size(), 1u);
        EXPECT_EQ(messages.Seen().back(),
                  WebBrowser::NoBrowserMessage(WebHost::GetUrl(WebHost::HelpPage)));
        EXPECT_TRUE(
            test::WaitFor([&] { return messages.Answered() + messages.Unanswered() > 0; }, 30000));
    }

    /// Gives the window back after Help minimised it.
    void Restore()
    {
        frame->Iconize(false);
        EXPECT_TRUE(test::WaitFor([this] { return !frame->IsIconized(); }, 5000, 10));
        test::WaitUntilPlaced(*frame);
    }
};

TEST_F(WebBrowserTest, EveryLinkOpensItsPageOrGivesTheAddressToOpenByHand)
{
    server.Serve(WebHost::VersionFile, "1.2-July");
    struct Launcher
    {
        const char* what;
        StandInLauncher::Ends ends;
        bool opens;
    };
    const Launcher launchers[] = {
        {"no launcher", StandInLauncher::Ends::Missing, false},
        {"a launcher that finds no browser", StandInLauncher::Ends::Failing, false},
        {"a launcher that opens the page", StandInLauncher::Ends::Opening, true},
    };
    for (const Launcher& launcher : launchers)
    {
        SCOPED_TRACE(launcher.what);
        NewEmptyDocument(); // for the image search
        const StandInLauncher standIn(launcher.ends);
        /// The launcher answered, or the program said that it could not.
        const auto answered = [&standIn](const ModalAnswerer& answers, size_t ownDialogs)
        { return standIn.Ran() || answers.Seen().size() > ownDialogs; };
        struct Road
        {
            const char* what;
            wxString url;
            /// Queues the answers to the road's own dialogs, which come before any message.
            std::function<void(ModalAnswerer&)> ownDialogs;
            size_t ownDialogCount;
            /// Takes the road.
            std::function<void(ModalAnswerer&)> take;
            /// Help minimises the window once the page opened.
            bool minimises;
        };
        /// Answers for the dialogs before the link's own (`before` of them), then clicks the link
        /// in its dialog and closes that.
        const auto clickLinkAnd = [&](std::vector<int> before, std::function<void(wxDialog*)> close)
        {
            return [&answered, before, close](ModalAnswerer& answers)
            {
                for (int answer : before)
                    answers.ThenReturn(answer);
                const size_t ownDialogs = before.size() + 1;
                answers.Then(test::ActInside(
                    [&answers, &answered, ownDialogs, close](wxDialog* dialog)
                    {
                        ClickLink(dialog, "hyperlink",
                                  [&] { return answered(answers, ownDialogs); });
                        close(dialog);
                    }));
            };
        };
        const Road roads[] = {
            {"F1 for Help",
             WebHost::GetUrl(WebHost::HelpPage),
             {},
             0,
             [&](ModalAnswerer& answers)
             {
                 // while the launcher answers, the window takes no input: not even F1's release
                 test::HandDriver(*frame).Key(WXK_F1, wxMOD_NONE,
                                              [&] { return answered(answers, 0); });
                 EXPECT_TRUE(test::WaitFor([&] { return answered(answers, 0); }, 10000, 10))
                     << "F1 did nothing";
             },
             true},
            {"Yes to a new version", WebHost::GetUrl(WebHost::UpdatesPage),
             [](ModalAnswerer& answers) { answers.ThenReturn(wxID_YES); }, 1,
             [&](ModalAnswerer&) { Command(cmd::CheckForUpdates); }, false},
            {"the image search's credit link", WebHost::GetImageSearchBase() + "/",
             clickLinkAnd({}, [](wxDialog* dialog)
                          { test::Click(dialog->FindWindow(InternetImage::CancelId)); }),
             1, [&](ModalAnswerer&) { Command(cmd::InternetImage); }, false},
            // No to saving the open document first
            {"the New dialog's suggestion link", WebHost::GetUrl(WebHost::SuggestPage),
             clickLinkAnd({wxID_NO}, [](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); }), 2,
             [&](ModalAnswerer&) { Command(cmd::New); }, false},
        };
        for (const Road& road : roads)
        {
            SCOPED_TRACE(road.what);
            standIn.Forget();
            LogCatcher log;
            wxString caption;
            ModalAnswerer answers;
            if (road.ownDialogs)
                road.ownDialogs(answers);
            if (!launcher.opens)
                answers.Then(KeepCaption(caption));
            road.take(answers);
            EXPECT_EQ(log.Text().find("Failed to open URL"), wxString::npos) << log.Text();
            EXPECT_EQ(answers.Pending(), 0u);
            if (launcher.ends != StandInLauncher::Ends::Missing)
            {
                EXPECT_EQ(standIn.Asked(), "1\n" + road.url + "\n")
                    << "the launcher gets the address, and only it";
            }
            if (launcher.opens)
            {
                EXPECT_EQ(answers.Seen().size(), road.ownDialogCount) << "no message";
                if (road.minimises)
                {
                    EXPECT_TRUE(test::WaitFor([this] { return frame->IsIconized(); }, 5000, 10))
                        << "Help minimises the window";
                    Restore();
                }
                continue;
            }
            ASSERT_EQ(answers.Seen().size(), road.ownDialogCount + 1) << "nothing was said";
            EXPECT_EQ(answers.Seen().back(), WebBrowser::NoBrowserMessage(road.url));
            EXPECT_NE(answers.Seen().back().find(road.url), wxString::npos);
            EXPECT_EQ(caption, WebBrowser::Caption);
            EXPECT_FALSE(frame->IsIconized()) << "the window stays, with the address to open";
        }
    }
}

// A launcher that runs the browser itself does not end: the program waits for it a while only,
// repainting meanwhile, and then takes the page for opened.
TEST_F(WebBrowserTest, ALauncherThatRunsOnLeavesTheWindowLiveAndHelpGoesOn)
{
    const StandInLauncher standIn(StandInLauncher::Ends::Hanging);
    test::RepaintCounter repaint(View());
    int paintsWhenAsked = -1;
    test::WhenReady asked([&] { return standIn.Ran(); },
                          [&] { paintsWhenAsked = repaint.Paints(); });
    ModalAnswerer answers; // none expected
    // while the launcher runs, the window takes no input: not even F1's release
    test::HandDriver(*frame).Key(WXK_F1, wxMOD_NONE, [&] { return standIn.Ran(); });
    // The launcher never ends: a window that comes back at all waited only its while.
    EXPECT_TRUE(
        test::WaitFor([this] { return frame->IsIconized(); }, 10 * WebBrowser::AnswerWait, 10))
        << "the window waited for the launcher for ever";
    repaint.Stop();
    ASSERT_GE(paintsWhenAsked, 0) << "the window took no events while the launcher ran";
    EXPECT_GT(repaint.Paints() - paintsWhenAsked, 5)
        << "the window did not repaint while it waited";
    EXPECT_TRUE(answers.Seen().empty());
    EXPECT_EQ(standIn.Asked(), "1\n" + WebHost::GetUrl(WebHost::HelpPage) + "\n");
    EXPECT_TRUE(frame->IsEnabled()) << "the window takes input again";
    Restore();
}

/// The page by hand after the messages and waits of Help and the update check, each message
/// answered with Enter as a person reads it: the keys reach the page again without a click.
class KeysAfterAMessageTest : public WebBrowserTest
{
protected:
    void SetUp() override
    {
        WebBrowserTest::SetUp();
        NewEmptyDocument();
        DrawLineAndRectangle();
        hand = std::make_unique<test::HandDriver>(View());
        ASSERT_TRUE(PageHasTheKeyboard()) << "the page view takes the keys of a new document";
        hand->Click(Client(180, 350)); // selects the rectangle
    }

    /// The window is active and its keys go to the page view.
    bool PageHasTheKeyboard() const
    {
        return test::WaitFor([this]
                             { return frame->IsActive() && wxWindow::FindFocus() == &View(); });
    }

    Question* Rectangle() const
    {
        for (Question* object : Doc().GetQuestions())
            if (object->GetQuestionType() == QuestionType::Shape)
                return object;
        return nullptr;
    }

    /// An arrow key nudges the selected rectangle, which a click selected before the message.
    void ExpectTheArrowsNudge()
    {
        ASSERT_NE(Rectangle(), nullptr);
        const int x = Rectangle()->GetX();
        hand->Key(WXK_RIGHT);
        EXPECT_EQ(Rectangle()->GetX(), x + 2) << "the arrow key did not reach the page";
    }

    std::unique_ptr<test::HandDriver> hand;
};

TEST_F(KeysAfterAMessageTest, F1ShowsTheNoBrowserMessageEveryTimeAndTheArrowsAndDeleteStillWork)
{
    const StandInLauncher standIn(StandInLauncher::Ends::Failing);
    test::MessageBoxHand messages;
    for (size_t press = 1; press <= 3; ++press)
    {
        SCOPED_TRACE(press);
        standIn.Forget();
        hand->Key(WXK_F1, wxMOD_NONE, [&] { return messages.Seen().size() >= press; });
        ASSERT_EQ(messages.Seen().size(), press) << "F1 did nothing";
        EXPECT_EQ(messages.Seen().back(),
                  WebBrowser::NoBrowserMessage(WebHost::GetUrl(WebHost::HelpPage)));
        EXPECT_TRUE(standIn.Ran());
        ASSERT_TRUE(test::WaitFor(
            [&] { return messages.Answered() + messages.Unanswered() >= press; }, 30000));
        ASSERT_EQ(messages.Answered(), press) << "the message never had the keyboard";
        ASSERT_TRUE(PageHasTheKeyboard()) << "the keys no longer reach the page after the message";
        ExpectTheArrowsNudge();
    }
    hand->Key(WXK_DELETE);
    EXPECT_EQ(Rectangle(), nullptr) << "Delete did not reach the page";
}

// The update check waits for the web site, asks, and waits for the launcher in turn.
TEST_F(KeysAfterAMessageTest, TheArrowsAndDeleteWorkAfterTheUpdateCheck)
{
    server.Serve(WebHost::VersionFile, "1.2-July");
    const StandInLauncher standIn(StandInLauncher::Ends::Failing);
    test::MessageBoxHand messages; // Enter is Yes to the new version
    Command(cmd::CheckForUpdates);
    ASSERT_EQ(messages.Seen().size(), 2u);
    EXPECT_EQ(messages.Seen().front(), UpdateCheck::NewVersionQuestion);
    EXPECT_EQ(messages.Seen().back(),
              WebBrowser::NoBrowserMessage(WebHost::GetUrl(WebHost::UpdatesPage)));
    ASSERT_EQ(messages.Answered(), 2u) << "a message never had the keyboard";
    ASSERT_TRUE(PageHasTheKeyboard()) << "the keys no longer reach the page after the messages";
    ExpectTheArrowsNudge();
    hand->Key(WXK_DELETE);
    EXPECT_EQ(Rectangle(), nullptr) << "Delete did not reach the page";
}

/// The keys that reach the page view, in order, while it lives: the arrows as key presses,
/// Delete as the command of the view's own key.
class KeysReaching
{
public:
    explicit KeysReaching(wxWindow& view) : m_view(view)
    {
        m_view.Bind(wxEVT_KEY_DOWN, &KeysReaching::OnKey, this);
        m_view.Bind(wxEVT_MENU, &KeysReaching::OnDelete, this, IdDeleteKey);
    }
    ~KeysReaching()
    {
        m_view.Unbind(wxEVT_KEY_DOWN, &KeysReaching::OnKey, this);
        m_view.Unbind(wxEVT_MENU, &KeysReaching::OnDelete, this, IdDeleteKey);
    }
    KeysReaching(const KeysReaching&) = delete;
    KeysReaching& operator=(const KeysReaching&) = delete;

    const std::vector<int>& Keys() const { return m_keys; }

private:
    void OnKey(wxKeyEvent& event)
    {
        m_keys.push_back(event.GetKeyCode());
        event.Skip();
    }
    void OnDelete(wxCommandEvent& event)
    {
        m_keys.push_back(WXK_DELETE);
        event.Skip();
    }

    wxWindow& m_view;
    std::vector<int> m_keys;
};

// F1 was dead in a window opened with a document until the first click on the page, and so were
// the arrow keys and Delete: no control of the window held the keyboard. However the document
// comes, the keys reach the page view at once, and F1 asks the browser launcher.
TEST_F(WebBrowserTest, F1AndThePagesKeysWorkRightAfterEveryWayADocumentComes)
{
    const wxString sheet = test::AppData("boxes-and-rectangle.puz");
    const auto startPrompt = [this](int choice, const ModalAnswerer::Answer& then)
    {
        ModalAnswerer answers;
        answers.Then(test::ActInside([choice](wxDialog* prompt)
                                     { test::Click(prompt->FindWindow(choice)); }));
        if (then)
            answers.Then(then);
        Tollamy::Start(*frame, FilePath());
    };
    struct Way
    {
        const char* what;
        std::function<void()> start;
    };
    const Way ways[] = {
        {"a file given on the command line",
         [&] { Tollamy::Start(*frame, FilePath::FromText(sheet)); }},
        {"Open an Existing Puzzle at the start prompt",
         [&]
         {
             test::FileAnswers files;
             files.ThenChoose(sheet);
             startPrompt(StartPrompt::OpenPuzzleId, {});
         }},
        {"Start a New Puzzle at the start prompt", [&]
         { startPrompt(StartPrompt::NewPuzzleId, test::ChooseProject(NewPuzzle::EmptyProject)); }},
        {"File > Open",
         [&]
         {
             test::ShowAndWait(*frame);
             test::FileAnswers files;
             files.ThenChoose(sheet);
             Command(cmd::Open);
         }},
        {"File > New",
         [&]
         {
             test::ShowAndWait(*frame);
             NewEmptyDocument();
         }},
    };
    const StandInLauncher standIn(StandInLauncher::Ends::Failing);
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        NewFrame();
        frame->Hide(); // the program starts from a window not yet shown
        way.start();
        ASSERT_NE(frame->GetDocument(), nullptr);
        test::WaitUntilPlaced(*frame);
        EXPECT_TRUE(test::WaitFor([this] { return wxWindow::FindFocus() == &View(); }))
            << "the page view has not the keyboard";

        const KeysReaching keys(View());
        test::HandDriver hand(*frame);
        for (int key : {WXK_RIGHT, WXK_DOWN, WXK_DELETE})
            hand.Key(key);
        EXPECT_EQ(keys.Keys(), (std::vector<int>{WXK_RIGHT, WXK_DOWN, WXK_DELETE}))
            << "the keys did not reach the page view";

        ExpectF1ToAskForHelp(standIn);
    }
}

// F1 was dead in a window left without a document: the keyboard was on no control at all once
// the text box that had it went with its document, or the start prompt's file dialog or the
// message about the file given at start went. F1 asks the browser launcher all the same.
TEST_F(WebBrowserTest, F1AsksForHelpInAWindowLeftWithoutADocument)
{
    const wxString sheet = test::AppData("boxes-and-rectangle.puz");
    const wxString refused = test::AppData("not-kvd.puz");
    struct Way
    {
        const char* what;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"File > Close after a click into a text box",
         [&]
         {
             test::ShowAndWait(*frame);
             ASSERT_TRUE(frame->OpenFile(FilePath::FromText(sheet)));
             test::WaitUntilPlaced(*frame);
             test::HandDriver(View()).Click(Client(300, 130)); // into the first box's text
             ASSERT_TRUE(test::WaitFor([&] { return wxWindow::FindFocus() == &Control(0); }))
                 << "the click did not put the keys into the text box";
             ModalAnswerer answers; // none: the document is saved
             test::MenuKeys(*frame).Choose(0, cmd::Close, [&] { return !frame->GetDocument(); });
         }},
        {"Escape in the file dialog of the start prompt's Open",
         [&]
         {
             frame->Hide(); // the program starts from a window not yet shown
             ModalAnswerer answers;
             answers.Then(test::ActInside(
                 [](wxDialog* prompt)
                 {
                     test::WaitUntilPlaced(*prompt);
                     wxWindow& open = *prompt->FindWindow(StartPrompt::OpenPuzzleId);
                     test::HandDriver(open).Click(
                         wxPoint(open.GetClientSize().x / 2, open.GetClientSize().y / 2));
                 }));
             // the file dialog shows as usual, to the hand: GTK's passes the hooks twice
             answers.ThenReturn(wxID_NONE).ThenReturn(wxID_NONE);
             const test::FileDialogHand escape(wxEmptyString);
             Tollamy::Start(*frame, FilePath());
             EXPECT_TRUE(escape.Entered()) << "Escape was not pressed in the file dialog";
             EXPECT_FALSE(escape.StillOpen()) << "Escape did not close the file dialog";
         }},
        {"Enter on the message about a file given at start that cannot be opened",
         [&]
         {
             frame->Hide();
             test::MessageBoxHand messages;
             Tollamy::Start(*frame, FilePath::FromText(refused));
             ASSERT_EQ(messages.Seen().size(), 1u);
             EXPECT_EQ(messages.Seen().front(),
                       DocumentLoader::FailureMessage(FilePath::FromText(refused)));
             EXPECT_EQ(messages.Answered(), 1u) << "the message never had the keyboard";
         }},
    };
    const StandInLauncher standIn(StandInLauncher::Ends::Failing);
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.what);
        NewFrame();
        way.leave();
        ASSERT_EQ(frame->GetDocument(), nullptr);
        test::WaitUntilPlaced(*frame);

        ExpectF1ToAskForHelp(standIn);
    }
}

} // namespace
} // namespace vellomy
