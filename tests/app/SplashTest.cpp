/*
 * Checks how long the splash holds, how its window looks and how it goes away. The hold time is
 * static and so outlives any one Splash, which is why the fixture sets it to 0 and puts the saved
 * value back; the plain TEST reads it without the fixture.
 */
#include "app/Splash.h"

#include <gtest/gtest.h>
#include <wx/app.h>

namespace vellomy
{
namespace
{

class SplashTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Splash::GetHoldMilliseconds();
        Splash::SetHoldMilliseconds(0);
    }
    void TearDown() override
    {
        Splash::SetHoldMilliseconds(m_saved);
        wxTheApp->ProcessIdle(); // deletes closed windows
    }
    int m_saved = 0;
};

TEST(SplashHold, WaitsThreeSecondsUnlessSetOtherwise)
{
    EXPECT_EQ(Splash::GetHoldMilliseconds(), 3000);
}

TEST_F(SplashTest, ShowsTheSplashPictureCentredOnTop)
{
    Splash splash;
    wxSplashScreen* window = splash.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSplashStyle(), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT);
    // The fixture set the hold to 0, so the window's own time-out does not follow the hold time.
    EXPECT_EQ(window->GetTimeout(), 3500);
    EXPECT_TRUE(window->HasFlag(wxSTAY_ON_TOP));
    EXPECT_EQ(window->GetSplashWindow()->GetBitmap().GetSize(), wxSize(500, 300));
}

TEST_F(SplashTest, HoldClosesTheSplash)
{
    Splash splash;
    ASSERT_NE(splash.GetWindow(), nullptr);
    // A weak reference turns null once the window is deleted, so it can still be asked after Hold.
    wxWeakRef<wxSplashScreen> window = splash.GetWindow();
    splash.Hold();
    // Splash lets go of the window at once; the window itself may live until the idle pass below.
    EXPECT_EQ(splash.GetWindow(), nullptr);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(window.get(), nullptr);
}

TEST_F(SplashTest, ASplashThatClosedItselfIsLeftAlone)
{
    Splash splash;
    splash.GetWindow()->Close(true); // as its time-out does
    wxTheApp->ProcessIdle();
    EXPECT_EQ(splash.GetWindow(), nullptr);
    // Hold must return quietly when its window is already gone.
    splash.Hold();
}

} // namespace
} // namespace vellomy
