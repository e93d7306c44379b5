// Insert Image > From Internet: the search dialog against a search service on 127.0.0.1, and the
// main window placing the chosen picture.
#include "app/internetimage.h"
#include "InternetTestSupport.h"
#include "MainFrameFixture.h"
#include "ScreenFit.h"
#include "StandInLauncher.h"
#include "app/DisplayImages.h"
#include "app/DownloadedPicture.h"
#include "app/HttpDownload.h"
#include "app/ImageSearchPage.h"
#include "app/WebBrowser.h"
#include "app/WebHost.h"
#include "document/ImageWrap.h"
#include "support/DecoderWatch.h"
#include "support/FileBytes.h"
#include "support/HandDriver.h"
#include "support/PicturesThatClaimMore.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/splash.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/windowptr.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <memory>
#include <optional>

namespace vellomy
{
namespace
{

using test::ActInside;
using test::Click;
using test::ModalAnswerer;
using test::PictureBytes;
using test::WhenReady;
using test::WhenRequested;

/// One result of a page as the service writes it.
std::string Pair(const wxString& picture, const wxString& thumbnail)
{
    return "<a href=/imgres?imgurl=" + picture.ToStdString() +
           "&imgrefurl=x><img src=" + thumbnail.ToStdString() + ":http://origin/>";
}

/// A search service with three result pages for "red cat" and the pictures they name.
class SearchService
{
public:
    explicit SearchService(test::LocalHttpServer& server) : m_server(server)
    {
        server.Serve("/t/a.png", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(50, 40)));
        server.Serve("/t/b.png", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(30, 60)));
        server.Serve("/t/c.jpg", PictureBytes(wxBITMAP_TYPE_JPEG, wxSize(20, 20)));
        server.Serve("/p/b.png", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(64, 48)));
        // a PNG behind an address ending in ".jpeg": told by its contents
        server.Serve("/p/c.jpeg", PictureBytes(wxBITMAP_TYPE_PNG, wxSize(33, 22)));
        server.Serve("/p/page.png", "<html>moved</html>");
        // the first page lists c before a; the third repeats a with another picture
        server.Serve("/images?q=red%20cat", "<html>\n" + Pair(Url("/p/c.jpeg"), Url("/t/c.jpg")) +
                                                " " + Pair(Url("/p/a.png"), Url("/t/a.png")) +
                                                "\n</html>\n");
        server.Serve("/images?q=red%20cat&start=18", Pair(Url("/p/b.png"), Url("/t/b.png")));
        server.Serve("/images?q=red%20cat&start=36", Pair(Url("/p/other.png"), Url("/t/a.png")));
    }

    wxString Url(const std::string& path) const { return m_server.Url(path); }

private:
    test::LocalHttpServer& m_server;
};

/// How the user stops a search or a download: through the X server, as a person does.
enum class StopBy
{
    EscapeKey,
    CancelButton
};

const char* Name(StopBy way)
{
    return way == StopBy::EscapeKey ? "Escape" : "Cancel";
}

// A click at a point of the screen, as the user's hand gives it while the dialog waits for a
// download (its own event loop runs, so a hand that waits for the click's arrival cannot).
void ClickOnScreen(const wxPoint& at)
{
    wxUIActionSimulator user;
    user.MouseMove(at);
    user.MouseClick();
}

void Stop(StopBy way, wxWindow* dialog)
{
    wxUIActionSimulator user;
    if (way == StopBy::EscapeKey)
    {
        user.Char(WXK_ESCAPE);
        return;
    }
    const wxRect button = dialog->FindWindow(InternetImage::CancelId)->GetScreenRect();
    const wxPoint target = button.GetPosition() + button.GetSize() / 2;
    for (int step = 3; step >= 0; --step) // the last few pixels of the way there
        user.MouseMove(target - wxPoint(10 * step, 0));
    user.MouseClick();
}

class InternetImageTest : public test::WithLocalServer<test::MainFrameFixture>
{
protected:
    /// How long a stalled picture's server waits before it closes: a download stopped sooner
    /// was stopped by the user.
    static constexpr int StallMilliseconds = 30000;

    /// The dialog as the main window makes it, shown but not run modally.
    InternetImage* MakeDialog()
    {
        return new InternetImage(frame, wxID_ANY, "Image Search", wxDefaultPosition,
                                 wxSize(800, 600),
                                 wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    }

    static void Search(InternetImage* dialog, const wxString& term)
    {
        dialog->GetSearchField()->ChangeValue(term);
        Click(dialog->FindWindow(InternetImage::SearchId));
    }

    /// Clicks the middle of thumbnail `number` (from 1).
    static void ChooseThumbnail(InternetImage* dialog, int number)
    {
        DisplayImages* panel = dialog->GetThumbnailPanel();
        const wxPoint at =
            DisplayImages::CellPosition(number - 1, panel->GetClientSize().x) + wxPoint(50, 45);
        test::PressLeftAt(panel, at);
    }

    /// The shown dialog once placed, with "red cat" searched for and the second thumbnail chosen.
    static InternetImage* PlacedSearchedAndChosen(wxDialog* shown)
    {
        auto* dialog = static_cast<InternetImage*>(shown);
        test::WaitUntilPlaced(*dialog);
        Search(dialog, "red cat");
        ChooseThumbnail(dialog, 2);
        return dialog;
    }

    /// Answers the search dialog: search "red cat", choose thumbnail `number`, insert.
    static void ChooseFromInternet(int number, ModalAnswerer& answers)
    {
        answers.Then(ActInside(
            [number](wxDialog* shown)
            {
                auto* dialog = static_cast<InternetImage*>(shown);
                Search(dialog, "  red cat ");
                ChooseThumbnail(dialog, number);
                Click(dialog->FindWindow(InternetImage::InsertId));
            }));
    }

    /// Runs Insert Image > From Internet with thumbnail `number` of "red cat".
    void InsertFromInternet(int number)
    {
        ModalAnswerer answers;
        ChooseFromInternet(number, answers);
        Command(cmd::InternetImage);
        EXPECT_EQ(answers.Pending(), 0u);
    }

    /// Half a picture at `target`, then nothing for longer than a person waits.
    void ServeStalledPicture(const std::string& target)
    {
        test::LocalHttpServer::Response stalled{200,
                                                PictureBytes(wxBITMAP_TYPE_PNG, wxSize(64, 48))};
        stalled.stallMilliseconds = StallMilliseconds;
        server.Serve(target, stalled);
    }

    std::vector<Image*> Pictures() const
    {
        std::vector<Image*> pictures;
        for (Question* object : Doc().GetQuestions())
            if (auto* picture = dynamic_cast<Image*>(object))
                pictures.push_back(picture);
        return pictures;
    }
};

TEST_F(InternetImageTest, ASearchAsksForThreePagesAndShowsEachThumbnailOnce)
{
    SearchService service(server);
    wxWindowPtr<InternetImage> dialog(MakeDialog());
    dialog->Show();
    Search(dialog.get(), "  red cat\t");

    const std::vector<std::string> expected = {"/images?q=red%20cat",
                                               "/images?q=red%20cat&start=18",
                                               "/images?q=red%20cat&start=36",
                                               "/t/a.png",
                                               "/t/b.png",
                                               "/t/c.jpg"};
    EXPECT_EQ(server.Targets(), expected);
    const ImageSearchPage::Results results = {{service.Url("/t/a.png"), service.Url("/p/a.png")},
                                              {service.Url("/t/b.png"), service.Url("/p/b.png")},
                                              {service.Url("/t/c.jpg"), service.Url("/p/c.jpeg")}};
    EXPECT_EQ(dialog->GetResults(), results);

    DisplayImages* panel = dialog->GetThumbnailPanel();
    ASSERT_EQ(panel->GetImageCount(), 3);
    // thumbnails in the order of their addresses, not of the pages
    EXPECT_EQ(panel->GetThumbnail(0).GetSize(), wxSize(100, 90));
    ChooseThumbnail(dialog.get(), 3);
    EXPECT_EQ(panel->GetSelectedImage(), service.Url("/p/c.jpeg"));
    EXPECT_FALSE(panel->IsSearching());
    EXPECT_FALSE(panel->IsNoneFound());
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "done.");
    EXPECT_EQ(dialog->GetGauge()->GetValue(), 0);
    for (int id : {InternetImage::InsertId, InternetImage::CancelId, InternetImage::SearchId})
        EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;

    // a new search drops the old thumbnails and the selection
    Search(dialog.get(), "red cat");
    EXPECT_EQ(panel->GetImageCount(), 3);
    EXPECT_EQ(panel->GetSelectedImage(), "");
}

TEST_F(InternetImageTest, WhileASearchRunsOnlyCancelIsOnAndEnterDoesNothing)
{
    SearchService service(server);
    wxWindowPtr<InternetImage> dialog(MakeDialog());
    dialog->Show();
    std::vector<bool> enabled;
    bool searching = false;
    // runs at the search's first chance to let pending events through
    dialog->CallAfter(
        [&]
        {
            for (int id :
                 {InternetImage::InsertId, InternetImage::CancelId, InternetImage::SearchId})
                enabled.push_back(dialog->FindWindow(id)->IsEnabled());
            searching = dialog->GetThumbnailPanel()->IsSearching();
            wxCommandEvent enter(wxEVT_TEXT_ENTER, InternetImage::SearchFieldId);
            enter.SetEventObject(dialog->GetSearchField());
            dialog->GetSearchField()->HandleWindowEvent(enter);
        });
    Search(dialog.get(), "red cat");
    // Cancel stays on: it stops the search
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(searching);
    EXPECT_EQ(server.Targets().size(), 6u) << "Enter started a second search";

    // Enter in the field searches once no search runs
    wxCommandEvent enter(wxEVT_TEXT_ENTER, InternetImage::SearchFieldId);
    enter.SetEventObject(dialog->GetSearchField());
    dialog->GetSearchField()->HandleWindowEvent(enter);
    EXPECT_EQ(server.Targets().size(), 12u);
}

TEST_F(InternetImageTest, ASlowSearchShowsWhatItDoesAndStopsAtCancelOrEscapeKeepingItsThumbnails)
{
    SearchService service(server);
    test::LocalHttpServer::Response slow{200, PictureBytes(wxBITMAP_TYPE_PNG, wxSize(30, 60))};
    slow.delayMilliseconds = 30000; // longer than the thumbnail's own time-out
    server.Serve("/t/b.png", slow);
    NewEmptyDocument();
    for (StopBy way : {StopBy::EscapeKey, StopBy::CancelButton})
    {
        SCOPED_TRACE(Name(way));
        const size_t asked = server.Targets().size();
        ModalAnswerer answers;
        answers.Then(ActInside(
            [&](wxDialog* shown)
            {
                auto* dialog = static_cast<InternetImage*>(shown);
                DisplayImages* panel = dialog->GetThumbnailPanel();
                int paints = 0;
                panel->Bind(wxEVT_PAINT,
                            [&paints](wxPaintEvent& event)
                            {
                                ++paints;
                                event.Skip();
                            });
                wxStopWatch sincePressed;
                bool pressed = false;
                // the first thumbnail is in and painted, the second keeps the search waiting
                WhenRequested waiting(
                    server, "/t/b.png",
                    [&]
                    {
                        EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "loading images....");
                        EXPECT_EQ(panel->GetImageCount(), 1);
                        EXPECT_FALSE(dialog->FindWindow(InternetImage::SearchId)->IsEnabled());
                        EXPECT_FALSE(dialog->FindWindow(InternetImage::InsertId)->IsEnabled());
                        EXPECT_TRUE(dialog->FindWindow(InternetImage::CancelId)->IsEnabled());
                        EXPECT_GT(paints, 0) << "the panel did not repaint during the search";
                        Stop(way, dialog);
                        sincePressed.Start();
                        pressed = true;
                    },
                    [&paints] { return paints > 0; });
                Search(dialog, "red cat");
                ASSERT_TRUE(pressed);
                // the press ended it, not the thumbnail's own time-out
                EXPECT_LT(sincePressed.Time(), DownloadLimits::ForThumbnail().totalMilliseconds)
                    << "the search did not stop at the press";
                EXPECT_TRUE(dialog->IsModal()) << "stopping the search keeps the dialog";
                EXPECT_FALSE(dialog->IsBusy());
                EXPECT_EQ(panel->GetImageCount(), 1) << "the thumbnail found so far is kept";
                EXPECT_FALSE(panel->IsSearching());
                EXPECT_FALSE(panel->IsNoneFound());
                EXPECT_EQ(dialog->GetStatusText()->GetLabel(), InternetImage::StoppedStatus);
                for (int id :
                     {InternetImage::InsertId, InternetImage::CancelId, InternetImage::SearchId})
                    EXPECT_TRUE(dialog->FindWindow(id)->IsEnabled()) << id;
                // the search asked for nothing after the thumbnail it stopped at
                const std::vector<std::string> targets = server.Targets();
                EXPECT_EQ(std::vector<std::string>(targets.begin() + asked, targets.end()),
                          (std::vector<std::string>{
                              "/images?q=red%20cat", "/images?q=red%20cat&start=18",
                              "/images?q=red%20cat&start=36", "/t/a.png", "/t/b.png"}));
                Click(dialog->FindWindow(InternetImage::CancelId)); // now it ends the dialog
            }));
        Command(cmd::InternetImage);
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"});
        EXPECT_EQ(Doc().GetNumCells(), 0);
    }
}

TEST_F(InternetImageTest, AWholeSearchHasATimeLimit)
{
    test::LocalHttpServer::Response slow{200, "<html></html>"};
    slow.delayMilliseconds = 20000; // within the page's own time-out
    server.Serve("/images?q=dog", slow);
    wxWindowPtr<InternetImage> dialog(MakeDialog());
    dialog->Show();
    dialog->SetSearchTimeLimit(800);
    bool searching = false;
    wxString status;
    WhenRequested waiting(server, "/images?q=dog",
                          [&]
                          {
                              searching = dialog->GetThumbnailPanel()->IsSearching();
                              status = dialog->GetStatusText()->GetLabel();
                          });
    wxStopWatch clock;
    Search(dialog.get(), "dog");
    EXPECT_LT(clock.Time(), slow.delayMilliseconds) << "the search waited for the server";
    EXPECT_TRUE(searching) << "the panel says \"Searching...\" while the pages come";
    EXPECT_EQ(status, "searching...");
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), InternetImage::TimedOutStatus);
    EXPECT_FALSE(dialog->GetThumbnailPanel()->IsSearching());
    EXPECT_TRUE(dialog->FindWindow(InternetImage::SearchId)->IsEnabled());
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/images?q=dog"});
}

TEST_F(InternetImageTest, AStalledPictureStopsAtEscapeAndTheDialogStays)
{
    SearchService service(server);
    ServeStalledPicture("/p/b.png");
    NewEmptyDocument();
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&](wxDialog* shown)
        {
            auto* dialog = static_cast<InternetImage*>(shown);
            Search(dialog, "red cat");
            ChooseThumbnail(dialog, 2);
            wxStopWatch sincePressed;
            bool splashShown = false;
            WhenRequested waiting(server, "/p/b.png",
                                  [&]
                                  {
                                      for (wxWindow* window : wxTopLevelWindows)
                                          splashShown |=
                                              dynamic_cast<wxSplashScreen*>(window) != nullptr;
                                      Stop(StopBy::EscapeKey, dialog);
                                      sincePressed.Start();
                                  });
            Click(dialog->FindWindow(InternetImage::InsertId));
            EXPECT_LT(sincePressed.Time(), StallMilliseconds)
                << "the download waited for the server";
            EXPECT_TRUE(splashShown);
            EXPECT_TRUE(dialog->IsModal()) << "a stopped download keeps the dialog";
            EXPECT_EQ(dialog->GetImageURL(), "");
            EXPECT_EQ(dialog->GetThumbnailPanel()->GetImageCount(), 3);
            EXPECT_FALSE(wxIsBusy());
            EXPECT_TRUE(dialog->FindWindow(InternetImage::InsertId)->IsEnabled());
            Click(dialog->FindWindow(InternetImage::CancelId));
        }));
    Command(cmd::InternetImage);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"}) << "no message follows";
    EXPECT_TRUE(Pictures().empty());
    wxTheApp->ProcessIdle();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxSplashScreen*>(window), nullptr);
}

// A click on another thumbnail while the chosen picture came moved the frame there, though the
// first picture was the one inserted.
TEST_F(InternetImageTest, WhileThePictureComesTheFrameStaysOnIt)
{
    SearchService service(server);
    ServeStalledPicture("/p/b.png");
    NewEmptyDocument();
    test::WaitUntilPlaced(*frame);
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&](wxDialog* shown)
        {
            auto* dialog = static_cast<InternetImage*>(shown);
            test::WaitUntilPlaced(*dialog);
            Search(dialog, "red cat");
            DisplayImages* panel = dialog->GetThumbnailPanel();
            const int width = panel->GetClientSize().x;
            const auto middleOf = [panel, width](int number) {
                return panel->ClientToScreen(DisplayImages::CellPosition(number - 1, width) +
                                             wxPoint(50, 45));
            };
            test::HandDriver hand(*dialog);
            hand.Click(dialog->ScreenToClient(middleOf(2)));
            ASSERT_EQ(panel->GetSelection(), 2);

            auto presses = std::make_shared<int>(0); // the panel outlives this answer
            panel->Bind(wxEVT_LEFT_DOWN,
                        [presses](wxMouseEvent& event)
                        {
                            ++*presses;
                            event.Skip();
                        });
            int selectionWhileFetching = -1;
            wxPoint frameWhileFetching;
            // a moment after the picture was asked for, the user clicks the next thumbnail
            WhenRequested waiting(
                server, "/p/b.png", [&] { ClickOnScreen(middleOf(3)); }, 300);
            WhenReady clicked([presses] { return *presses > 0; },
                              [&]
                              {
                                  selectionWhileFetching = panel->GetSelection();
                                  frameWhileFetching = panel->GetSelectionCorner();
                                  Stop(StopBy::CancelButton, dialog);
                              });
            Click(dialog->FindWindow(InternetImage::InsertId));
            EXPECT_EQ(selectionWhileFetching, 2) << "the frame left the picture being fetched";
            EXPECT_EQ(frameWhileFetching, DisplayImages::CellPosition(1, width));

            // once the download stopped, a click chooses again, and that picture comes
            hand.Click(dialog->ScreenToClient(middleOf(3)));
            EXPECT_EQ(panel->GetSelection(), 3);
            Click(dialog->FindWindow(InternetImage::InsertId));
        }));
    Command(cmd::InternetImage);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"});
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(Pictures()[0]->GetSourceWidth(), 33) << "the framed picture is the one inserted";
}

/// The download splash while it is up.
wxSplashScreen* ShownSplash()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<wxSplashScreen*>(window))
            return splash;
    return nullptr;
}

/// Whether the window manager stacks `upper` above `lower`; nothing while it stacks either not.
std::optional<bool> StackedAbove(test::XScreen& screen, test::XScreen::Id upper,
                                 test::XScreen::Id lower)
{
    const std::vector<test::XScreen::Id> stack = screen.StackedWindows();
    const auto up = std::find(stack.begin(), stack.end(), upper);
    const auto low = std::find(stack.begin(), stack.end(), lower);
    if (!upper || !lower || up == stack.end() || low == stack.end())
        return std::nullopt;
    return up > low;
}

// On a desktop without a browser, the credit link's message during the picture's download opened
// under the download splash, which stays above the program's windows.
TEST_F(InternetImageTest, TheCreditLinksMessageShowsAboveTheDownloadSplash)
{
    const test::StandInLauncher launcher(test::StandInLauncher::Ends::Failing);
    SearchService service(server);
    ServeStalledPicture("/p/b.png");
    NewEmptyDocument();
    test::WaitUntilPlaced(*frame);
    test::XScreen screen;
    ASSERT_TRUE(screen.IsOpen());

    // The message box runs its own loop: a probe reads the stacking from there, once the same
    // answer came three times, and then closes the box as its close box does.
    wxTimer probe;
    wxDialog* message = nullptr;
    std::optional<bool> messageAbove;
    std::optional<bool> lastAnswer;
    int sameAnswers = 0;
    probe.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   const test::XScreen::Id box = test::ScreenFit::XWindowOf(message);
                   const std::optional<bool> above =
                       StackedAbove(screen, box, test::ScreenFit::XWindowOf(ShownSplash()));
                   sameAnswers = above && above == lastAnswer ? sameAnswers + 1 : 0;
                   lastAnswer = above;
                   if (sameAnswers < 3 || screen.Frame(box).IsEmpty())
                       return;
                   messageAbove = above;
                   probe.Stop();
                   screen.AskToClose(box);
               });
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&](wxDialog* shown)
        {
            InternetImage* dialog = PlacedSearchedAndChosen(shown);
            WhenRequested waiting(
                server, "/p/b.png",
                [&]
                {
                    ASSERT_NE(ShownSplash(), nullptr);
                    const wxRect link = dialog->FindWindow("hyperlink")->GetScreenRect();
                    ClickOnScreen(link.GetPosition() + wxPoint(10, link.height / 2));
                },
                300);
            // the message is answered: the download goes on until the user stops it
            WhenReady answered(
                [&]
                {
                    return messageAbove &&
                           std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                        [](wxWindow* window)
                                        { return dynamic_cast<wxMessageDialogBase*>(window); });
                },
                [&] { Stop(StopBy::CancelButton, dialog); });
            Click(dialog->FindWindow(InternetImage::InsertId));
            EXPECT_TRUE(dialog->IsModal()) << "a stopped download keeps the dialog";
            Click(dialog->FindWindow(InternetImage::CancelId));
        }));
    answers.Then(
        [&](wxDialog* box)
        {
            message = box;
            probe.Start(50);
            return static_cast<int>(wxID_NONE); // it shows
        });
    Command(cmd::InternetImage);
    probe.Stop();
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1], WebBrowser::NoBrowserMessage(WebHost::GetImageSearchBase() + "/"));
    ASSERT_TRUE(messageAbove.has_value()) << "the message was not shown beside the splash";
    EXPECT_TRUE(*messageAbove) << "the message is under the splash";
    EXPECT_TRUE(Pictures().empty());
}

/// The centre of a control in its dialog's client coordinates, for a hand on the dialog.
wxPoint CentreIn(wxWindow* dialog, wxWindow* control)
{
    const wxRect place = control->GetScreenRect();
    return dialog->ScreenToClient(place.GetPosition() + place.GetSize() / 2);
}

// A user chooses a thumbnail and clicks Insert Image with the mouse, so the keyboard was on the
// button that the download turns off, and the splash shows. Escape must stop the download as
// Cancel does, and the status must say so.
TEST_F(InternetImageTest, EscapeStopsTheChosenPicturesDownloadAsCancelDoes)
{
    SearchService service(server);
    ServeStalledPicture("/p/b.png");
    NewEmptyDocument();
    test::WaitUntilPlaced(*frame);
    for (StopBy way : {StopBy::EscapeKey, StopBy::CancelButton})
    {
        SCOPED_TRACE(Name(way));
        InternetImage* dialog = nullptr;
        wxStopWatch sincePressed;
        bool pressed = false;
        bool checked = false;
        // a moment after the picture was asked for, as a person reacts
        WhenRequested waiting(
            server, "/p/b.png",
            [&]
            {
                Stop(way, dialog);
                sincePressed.Start();
                pressed = true;
            },
            500);
        WhenReady afterwards(
            [&] { return pressed && !dialog->IsBusy(); },
            [&]
            {
                checked = true;
                EXPECT_LT(sincePressed.Time(), StallMilliseconds)
                    << "the download waited for the server";
                EXPECT_TRUE(dialog->IsModal()) << "a stopped download keeps the dialog";
                EXPECT_EQ(dialog->GetImageURL(), "");
                EXPECT_EQ(dialog->GetStatusText()->GetLabel(), InternetImage::StoppedStatus);
                EXPECT_TRUE(dialog->FindWindow(InternetImage::InsertId)->IsEnabled());
                if (dialog->IsModal())
                    Click(dialog->FindWindow(InternetImage::CancelId));
            });
        ModalAnswerer answers;
        answers.Then(ActInside(
            [&](wxDialog* shown)
            {
                dialog = static_cast<InternetImage*>(shown);
                test::WaitUntilPlaced(*dialog);
                Search(dialog, "red cat");
                ASSERT_EQ(dialog->GetStatusText()->GetLabel(), "done.");
                test::HandDriver hand(*dialog);
                DisplayImages* panel = dialog->GetThumbnailPanel();
                hand.Click(dialog->ScreenToClient(panel->ClientToScreen(
                    DisplayImages::CellPosition(1, panel->GetClientSize().x) + wxPoint(50, 45))));
                ASSERT_EQ(panel->GetSelectedImage(), service.Url("/p/b.png"));
                hand.MoveTo(CentreIn(dialog, dialog->FindWindow(InternetImage::InsertId)));
                // The dialog's own loop takes the click, as it does a person's.
                wxUIActionSimulator().MouseClick();
            }));
        Command(cmd::InternetImage);
        EXPECT_TRUE(checked) << "the download did not stop";
        EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"}) << "no message follows";
        EXPECT_TRUE(Pictures().empty());
    }
}

// A click on the dialog (here on its progress bar) while the picture comes is no request to stop:
// the picture arrives and is placed.
TEST_F(InternetImageTest, AClickElsewhereDoesNotStopTheChosenPicturesDownload)
{
    SearchService service(server);
    test::LocalHttpServer::Response slow{200, PictureBytes(wxBITMAP_TYPE_PNG, wxSize(64, 48))};
    slow.delayMilliseconds = 2000;
    server.Serve("/p/b.png", slow);
    NewEmptyDocument();
    test::WaitUntilPlaced(*frame);
    bool clicked = false;
    ModalAnswerer answers;
    answers.Then(ActInside(
        [&](wxDialog* shown)
        {
            InternetImage* dialog = PlacedSearchedAndChosen(shown);
            WhenRequested waiting(
                server, "/p/b.png",
                [&]
                {
                    const wxRect gauge = dialog->GetGauge()->GetScreenRect();
                    ClickOnScreen(gauge.GetPosition() + gauge.GetSize() / 2);
                    clicked = true;
                },
                300);
            Click(dialog->FindWindow(InternetImage::InsertId));
        }));
    Command(cmd::InternetImage);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"});
    ASSERT_EQ(Pictures().size(), 1u) << "the click stopped the download";
    EXPECT_EQ(Pictures()[0]->GetSourceWidth(), 64);
}

// A term too long for the service's requests was not sent, and the dialog said "No images found."
// as if the service had answered.
TEST_F(InternetImageTest, ATermTooLongToSendIsSaidSoAndNotReportedAsNoImages)
{
    SearchService service(server);
    NewEmptyDocument();
    test::WaitUntilPlaced(*frame);
    struct Case
    {
        const char* what;
        wxString term;
        bool sent;
    };
    const Case cases[] = {{"10 KB", wxString('x', 10240), false},
                          // percent-encoded, each of these takes nine characters of the address
                          {"beyond ASCII", wxString(wxUniChar(0x20AC), 300), false},
                          {"a long one that fits", wxString('x', 1500), true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t asked = server.Targets().size();
        ModalAnswerer answers;
        answers.Then(ActInside(
            [&](wxDialog* shown)
            {
                auto* dialog = static_cast<InternetImage*>(shown);
                test::WaitUntilPlaced(*dialog);
                test::HandDriver hand(*dialog);
                // pasted, then Enter in the field
                hand.Click(CentreIn(dialog, dialog->GetSearchField()));
                dialog->GetSearchField()->ChangeValue(c.term);
                hand.Key(WXK_RETURN);
                test::WaitFor([&] { return !dialog->IsBusy(); }, 5000, 10);
                if (!c.sent)
                {
                    EXPECT_FALSE(dialog->GetThumbnailPanel()->IsNoneFound());
                    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "");
                }
                Click(dialog->FindWindow(InternetImage::CancelId));
            }));
        if (!c.sent)
            answers.ThenReturn(wxID_OK);
        Command(cmd::InternetImage);
        if (c.sent)
        {
            EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"});
            EXPECT_EQ(server.Targets().size(), asked + 3) << "three pages asked for";
        }
        else
        {
            EXPECT_EQ(answers.Seen(),
                      (std::vector<wxString>{"Image Search", InternetImage::TermTooLongMessage}));
            EXPECT_EQ(server.Targets().size(), asked) << "nothing was asked for";
        }
    }
}

TEST_F(InternetImageTest, NoServiceOrNoResultsShowsNoImagesFound)
{
    wxWindowPtr<InternetImage> dialog(MakeDialog());
    dialog->Show();
    server.Serve("/images?q=dog", "<html>a page of another kind</html>");
    Search(dialog.get(), "dog");
    EXPECT_EQ(dialog->GetThumbnailPanel()->GetImageCount(), 0);
    EXPECT_TRUE(dialog->GetThumbnailPanel()->IsNoneFound());
    EXPECT_FALSE(dialog->GetThumbnailPanel()->IsSearching());

    environment.Set("VELLOMY_IMAGE_SEARCH",
                    wxString::Format("127.0.0.1:%d", test::LocalHttpServer::ClosedPort()));
    Search(dialog.get(), "dog");
    EXPECT_TRUE(dialog->GetThumbnailPanel()->IsNoneFound());
    EXPECT_TRUE(dialog->FindWindow(InternetImage::SearchId)->IsEnabled());
}

TEST_F(InternetImageTest, ThePictureIsPlacedAtTheMarginOnTheShownPage)
{
    SearchService service(server);
    NewEmptyDocument();
    Command(cmd::AddPage);
    frame->SetActivePage(2);
    const int objectsBefore = static_cast<int>(Doc().GetQuestions().size());

    InsertFromInternet(2); // b.png, 64 x 48
    const std::vector<Image*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(static_cast<int>(Doc().GetQuestions().size()), objectsBefore + 1);
    EXPECT_EQ(wxPoint(pictures[0]->GetX(), pictures[0]->GetY()),
              wxPoint(Doc().GetMargin().first, 120));
    EXPECT_EQ(pictures[0]->GetPageOn(), 2);
    EXPECT_EQ(pictures[0]->GetSourceWidth(), 64);
    EXPECT_EQ(pictures[0]->GetSourceHeight(), 48);
    EXPECT_TRUE(MenuEnabled(cmd::Undo)) << "the picture is an undo step";
    EXPECT_FALSE(Doc().IsSaved());
    EXPECT_EQ(server.Targets().back(), "/p/b.png");

    // a picture address ending in ".jpeg" that holds a PNG still loads
    InsertFromInternet(3);
    ASSERT_EQ(Pictures().size(), 2u);
    EXPECT_EQ(Pictures()[1]->GetSourceWidth(), 33);
}

TEST_F(InternetImageTest, APictureThatCannotBeFetchedAddsNothing)
{
    SearchService service(server);
    server.Serve("/p/a.png", "<html>moved</html>"); // not a picture
    NewEmptyDocument();
    for (int status : {200, 404})
    {
        // not a picture, and no longer there
        server.Serve("/p/a.png", {status, "<html>moved</html>"});
        ModalAnswerer answers;
        ChooseFromInternet(1, answers);
        wxString caption;
        answers.Then(
            [&caption](wxDialog* box)
            {
                caption = static_cast<wxMessageDialogBase*>(box)->GetCaption();
                return static_cast<int>(wxID_OK);
            });
        Command(cmd::InternetImage);
        EXPECT_EQ(answers.Seen().back(), "Unable to download image.") << status;
        EXPECT_EQ(caption, "Error.") << status;
        EXPECT_TRUE(Pictures().empty()) << status;
        EXPECT_FALSE(MenuEnabled(cmd::Undo)) << status;
    }
}

// A thumbnail and a chosen picture whose chunk claims 1.9 GB each held the dialog for seconds
// in the decoder: the thumbnail is left out and the picture is not placed, neither decoded.
TEST_F(InternetImageTest, PicturesThatClaimMoreThanTheyHoldNeverReachADecoder)
{
    SearchService service(server);
    server.Serve("/t/a.png", test::PngClaimingGigabytes());
    server.Serve("/p/b.png", test::PngClaimingGigabytes());
    NewEmptyDocument();
    test::DecoderWatch decoders;
    ModalAnswerer answers;
    int thumbnails = 0;
    answers.Then(ActInside(
        [&thumbnails](wxDialog* shown)
        {
            auto* dialog = static_cast<InternetImage*>(shown);
            Search(dialog, "red cat");
            thumbnails = dialog->GetThumbnailPanel()->GetImageCount();
            ChooseThumbnail(dialog, 1); // b.png, with a.png left out before it
            Click(dialog->FindWindow(InternetImage::InsertId));
        }));
    answers.ThenReturn(wxID_OK);
    Command(cmd::InternetImage);
    EXPECT_EQ(thumbnails, 2);
    EXPECT_EQ(answers.Seen().back(), "Unable to download image.");
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(server.Targets().back(), "/p/b.png");
    EXPECT_TRUE(decoders.Saw(PictureBytes(wxBITMAP_TYPE_PNG, wxSize(30, 60))));
    EXPECT_FALSE(decoders.Saw(test::PngClaimingGigabytes()));
}

// The pictures that kept the dialog and the window busy for seconds to minutes, as thumbnails and
// as the chosen picture: each is left out or refused with the usual message at the cost of the
// same bytes refused at their first byte, and never reaches a decoder.
TEST_F(InternetImageTest, PicturesThatKeptTheWindowBusyCostWhatTheirBytesRefusedAtOnceDo)
{
    NewEmptyDocument();
    test::DecoderWatch decoders;
    for (const char* kept : {"slow-png-20-ztxt-chunks-of-8-kb-in-1x1.png.gz",
                             "slow-jpeg-883-progressive-scans-of-4096x4096.jpg.gz",
                             "slow-jpeg-scan-repeated-for-1-mb-of-4096x4096.jpg.gz",
                             "slow-jpeg-arithmetic-4096x4096-100-scans-without-data.jpg"})
    {
        SCOPED_TRACE(kept);
        SearchService service(server); // the pictures of the one before served again
        const std::string slow =
            test::UnzippedFileBytes(test::TestDataDir() + "/fuzz/picture/" + kept);
        std::string spoiled = slow;
        spoiled[0] = 'X';
        // The thumbnail of a picture whose address names its format is left out: a's before
        // b's, or c's after it.
        const bool png = DownloadedPicture::DetectType(slow) == wxBITMAP_TYPE_PNG;
        const std::string thumbnail = png ? "/t/a.png" : "/t/c.jpg";
        const int b = png ? 1 : 2;
        auto searchAndInsert = [&](const std::string& bytes)
        {
            server.Serve(thumbnail, bytes);
            server.Serve("/p/b.png", bytes);
            ModalAnswerer answers;
            int thumbnails = 0;
            answers.Then(ActInside(
                [&thumbnails, b](wxDialog* shown)
                {
                    auto* dialog = static_cast<InternetImage*>(shown);
                    Search(dialog, "red cat");
                    thumbnails = dialog->GetThumbnailPanel()->GetImageCount();
                    ChooseThumbnail(dialog, b);
                    Click(dialog->FindWindow(InternetImage::InsertId));
                }));
            answers.ThenReturn(wxID_OK);
            const std::clock_t start = std::clock();
            Command(cmd::InternetImage);
            const long took = static_cast<long>((std::clock() - start) * 1000 / CLOCKS_PER_SEC);
            EXPECT_EQ(thumbnails, 2);
            EXPECT_EQ(answers.Seen().back(), "Unable to download image.");
            return took;
        };
        long slowMs = LONG_MAX;
        long controlMs = LONG_MAX;
        for (int round = 0; round < 3; ++round)
        {
            controlMs = std::min(controlMs, searchAndInsert(spoiled));
            slowMs = std::min(slowMs, searchAndInsert(slow));
        }
        EXPECT_LE(slowMs, 4 * std::max(controlMs, 10L)) << controlMs << " ms for the control";
        EXPECT_TRUE(Pictures().empty());
        EXPECT_FALSE(decoders.Saw(slow));
    }
}

TEST_F(InternetImageTest, InsertWithoutAChoiceAsksForOneAndCancelEndsTheSearch)
{
    SearchService service(server);
    NewEmptyDocument();
    ModalAnswerer answers;
    answers.Then(ActInside(
        [](wxDialog* shown)
        {
            auto* dialog = static_cast<InternetImage*>(shown);
            Click(dialog->FindWindow(InternetImage::InsertId)); // nothing chosen yet
            EXPECT_TRUE(dialog->IsModal()) << "the dialog stays open";
            Search(dialog, "red cat");
            Click(dialog->FindWindow(InternetImage::CancelId));
        }));
    answers.ThenReturn(wxID_OK); // the message about the missing choice
    Command(cmd::InternetImage);
    EXPECT_EQ(answers.Seen().at(1), "No image selected.");
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(server.Targets().size(), 6u) << "Cancel fetches no picture";
}

TEST_F(InternetImageTest, TheCommandNeedsADocumentAndEndsTheDrawingTools)
{
    EXPECT_FALSE(MenuEnabled(cmd::InternetImage));
    Command(cmd::InternetImage); // nothing opens without a document
    NewEmptyDocument();
    EXPECT_TRUE(MenuEnabled(cmd::InternetImage));
    Command(cmd::Line);
    ModalAnswerer answers;
    answers.Then(
        ActInside([](wxDialog* shown) { Click(shown->FindWindow(InternetImage::CancelId)); }));
    Command(cmd::InternetImage);
    EXPECT_EQ(answers.Seen(), std::vector<wxString>{"Image Search"});
    EXPECT_FALSE(View().IsLineToolOn());
}

} // namespace
} // namespace vellomy
