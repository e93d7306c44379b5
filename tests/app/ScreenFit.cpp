/*
 * Polls a shown window's X frame until it stops changing, then checks that frame against the work
 * area. Expect waits by letting events run, then also holds the controls and the named buttons
 * against the window's client part. MeasureNative instead hands out an answer that starts a timer,
 * so that the frame check runs inside the dialog's own loop and ends by asking the dialog to
 * close. Both ways count a window that has no X window yet as an empty frame, which can never
 * settle.
 */
#include "ScreenFit.h"

#include "support/CutControls.h"
#include "support/Desktop.h"
#include "view/DialogLayout.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdio>

namespace vellomy::test
{

namespace
{

// Below the five seconds after which a test's modal run gives up on its dialog.
constexpr long FrameWait = 4000;
// The native probe ticks at this interval; the waits in WaitForStill poll at half of it, every 25
// ms.
constexpr int PollMilliseconds = 50;
/// Polls that must see the same frame before it counts as placed.
constexpr int StillPolls = 3;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

std::string Describe(const wxRect& r)
{
    return std::to_string(r.width) + " x " + std::to_string(r.height) + " at (" +
           std::to_string(r.x) + ", " + std::to_string(r.y) + ")";
}

/// Counts polls on which a window's frame stayed the same.
class Stillness
{
public:
    explicit Stillness(int polls = StillPolls) : m_needed(polls) {}

    /// True once the frame has kept still long enough.
    bool Still(const wxRect& frame)
    {
        // The first sight of a frame counts as 0, so three still polls take four equal sightings:
        // frames A, B, B, B, B give 0, 0, 1, 2, 3. An empty frame starts the count again.
        m_polls = (!frame.IsEmpty() && frame == m_last) ? m_polls + 1 : 0;
        m_last = frame;
        return m_polls >= m_needed;
    }
    const wxRect& Last() const { return m_last; }

private:
    int m_needed;
    wxRect m_last;
    int m_polls = 0;
};

/// Lets events run until `window`'s frame has kept still for `polls` polls in a row.
wxRect WaitForStill(XScreen& screen, const wxWindow* window, int polls, long milliseconds)
{
    Stillness stillness(polls);
    const bool still = WaitFor(
        [&]
        {
            const XScreen::Id id = ScreenFit::XWindowOf(window);
            return stillness.Still(id ? screen.Frame(id) : wxRect());
        },
        milliseconds, PollMilliseconds / 2);
    // A frame that was seen but kept moving is dropped too, so an empty result means "never
    // settled".
    return still ? stillness.Last() : wxRect();
}

} // namespace

ScreenFit::ScreenFit(int panelHeight)
{
    EXPECT_TRUE(m_screen.IsOpen());
    if (panelHeight <= 0)
        return;
    // One panel for the whole test program: its connection stays open, and the panel with it.
    static XScreen panelScreen;
    // The initialiser runs once in the program, so the first positive height decides the panel.
    // Later objects must ask for the same height, or the wait below expects a work area that does
    // not come.
    static const bool panelAdded = [panelHeight]
    {
        panelScreen.AddPanel(panelHeight);
        return true;
    }();
    EXPECT_TRUE(panelAdded);
    const int height = panelScreen.Screen().height - panelHeight;
    // The program learns of the smaller work area from the manager, a moment later.
    EXPECT_TRUE(WaitFor(
        [&] {
            // On a screen 768 high with a panel of 32, both must reach 736. The checks here read
            // the first figure; the second is the toolkit's own.
            return m_screen.WorkArea().height == height &&
                   wxDisplay(0u).GetClientArea().height == height;
        },
        FrameWait, PollMilliseconds / 2))
        << "the window manager kept no room for the panel";
}

XScreen::Id ScreenFit::XWindowOf(const wxWindow* window)
{
    return XScreen::WindowOf(window);
}

wxRect ScreenFit::WaitForFrame(const wxWindow* window)
{
    return WaitForStill(m_screen, window, StillPolls, FrameWait);
}

wxRect ScreenFit::WaitForPlace(const wxWindow* window)
{
    // In milliseconds, and it must stay well below FrameWait, or no window could settle in time.
    constexpr long Still = DialogLayout::WindowManagerMoment + 250;
    // Turns the time into polls of 25 ms: the extra 250 ms alone add ten.
    return WaitForStill(m_screen, window, Still / (PollMilliseconds / 2), FrameWait);
}

void ScreenFit::Print(const wxString& name, const wxRect& frame)
{
    std::printf("[ size ] %-44s %4d x %4d at (%d, %d)\n", Utf8(name).c_str(), frame.width,
                frame.height, frame.x, frame.y);
    // Flushed so that the size is in the log even if the program dies right after.
    std::fflush(stdout);
}

void ScreenFit::ExpectInside(const wxString& name, const wxRect& frame)
{
    Print(name, frame);
    const wxRect area = m_screen.WorkArea();
    // Edges count as inside: a frame exactly as large as the work area passes, one pixel more
    // fails.
    EXPECT_TRUE(area.Contains(frame)) << Utf8(name) << ": the frame " << Describe(frame)
                                      << " leaves the work area " << Describe(area);
}

// Goes down the tree with the same `client` throughout. A failure ends only the walk through this
// parent's children; the levels above go on.
void ScreenFit::ExpectControlsInside(const wxString& name, const wxWindow* window,
                                     const wxRect& client)
{
    for (const wxWindow* child : window->GetChildren())
    {
        // A window's children include the dialogs it owns, which have frames of their own.
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        const wxRect place = child->GetScreenRect();
        if (!place.IsEmpty() && !client.Contains(place))
        {
            ADD_FAILURE() << Utf8(name) << ": a " << Utf8(child->GetClassInfo()->GetClassName())
                          << " \"" << Utf8(child->GetLabel().Left(40)) << "\" at "
                          << Describe(place) << " lies outside the window's client part "
                          << Describe(client);
            return; // one is enough: the rest of the window is cut the same way
        }
        // The scrolling control itself has been checked above; its children may rightly lie beyond
        // its visible part.
        if (!dynamic_cast<const wxScrollHelperBase*>(child))
            ExpectControlsInside(name, child, client);
    }
}

void ScreenFit::Expect(const wxString& name, const wxWindow* window,
                       const std::vector<wxWindow*>& buttons)
{
    const wxRect frame = WaitForFrame(window);
    // Leaves only this method: without a frame the checks below would have nothing to measure, but
    // the calling test goes on.
    ASSERT_FALSE(frame.IsEmpty()) << Utf8(name) << ": the window manager framed no window";
    ExpectInside(name, frame);
    const wxRect client = m_screen.Client(XWindowOf(window));
    ExpectControlsInside(name, window, client);
    const std::vector<std::string> cut = CutControls(window);
    if (!cut.empty())
        ADD_FAILURE() << Utf8(name) << ": a " << cut.front() << " (" << cut.size()
                      << " controls in all are cut short)";

    const wxRect area = m_screen.WorkArea();
    for (wxWindow* button : buttons)
    {
        const wxRect place = button->GetScreenRect();
        // Both are needed: a button can lie within the client part of a window that itself reaches
        // under the panel. This also covers buttons inside scrolling controls, which the walk
        // above does not enter.
        EXPECT_TRUE(area.Contains(place) && client.Contains(place))
            << Utf8(name) << ": the button \"" << Utf8(button->GetLabel()) << "\" at "
            << Describe(place) << " is not on the screen inside the window";
    }
}

XScreen::Id ScreenFit::DialogWindow(const wxDialog* dialog, const wxString& title)
{
    if (const XScreen::Id id = XWindowOf(dialog))
        return id;
    // The print dialog makes a window of its own: the newest one with the dialog's title.
    const std::vector<XScreen::Id> managed = m_screen.ManagedWindows();
    for (auto window = managed.rbegin(); window != managed.rend(); ++window)
        if (m_screen.Title(*window) == Utf8(title))
            return *window;
    return 0;
}

ModalAnswerer::Answer ScreenFit::MeasureNative(const wxString& name, const wxString& title,
                                               wxRect* measured)
{
    // Runs later, when the dialog opens, hence the copied strings. This object and `measured` must
    // still exist until the probe has finished.
    return [this, name, title, measured](wxDialog* dialog)
    {
        // The dialog's own loop runs timers: the probe looks for its window from there.
        auto probe = std::make_unique<wxTimer>();
        wxTimer* const timer = probe.get();
        // Shared, because the handler holds copies of what it captures, while the clock and the
        // count must carry on from tick to tick.
        auto clock = std::make_shared<wxStopWatch>();
        auto stillness = std::make_shared<Stillness>();
        probe->Bind(wxEVT_TIMER,
                    [=](wxTimerEvent&)
                    {
                        const XScreen::Id id = DialogWindow(dialog, title);
                        const bool still = stillness->Still(id ? m_screen.Frame(id) : wxRect());
                        if (still)
                        {
                            // Written only for a settled frame; after a timeout the caller's
                            // rectangle is unchanged.
                            if (measured)
                                *measured = stillness->Last();
                            ExpectInside(name, stillness->Last());
                            EXPECT_EQ(m_screen.Title(id), Utf8(title))
                                << Utf8(name) << ": the title bar";
                        }
                        else if (clock->Time() > FrameWait)
                            ADD_FAILURE() << Utf8(name) << ": the window manager framed no window";
                        else
                            return;
                        // Stopped before the dialog is asked to close, so that no further tick
                        // measures it again.
                        timer->Stop();
                        const std::vector<XScreen::Id> managed = m_screen.ManagedWindows();
                        // After a timeout with no window recognised, the newest managed window is
                        // asked to close instead, so that the dialog's loop can end.
                        if (id || !managed.empty())
                            m_screen.AskToClose(id ? id : managed.back());
                    });
        probe->Start(PollMilliseconds);
        // The timer has to outlive this call, and keeping it here means its own handler never
        // destroys it.
        m_probes.push_back(std::move(probe));
        return static_cast<int>(wxID_NONE);
    };
}

} // namespace vellomy::test
