#include "puzzles/DelayedProgress.h"

#include "support/Desktop.h"

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace vellomy
{
namespace
{

wxWindow* ShownWindow(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && window->GetLabel() == title)
            return window;
    return nullptr;
}

// Reading a list of megabytes froze the window without a word. Work that goes on for more than
// a second shows how far it has come; quick work shows no window.
TEST(DelayedProgressTest, AWindowShowsOnlyOnceTheWorkHasGoneOnForASecond)
{
    const wxStopWatch clock;
    {
        DelayedProgress progress(nullptr, "Loading", "Reading the word list...");
        const ReadingProgress report = progress.Reporter();
        int percent = 0;
        report(percent);
        EXPECT_EQ(ShownWindow("Loading"), nullptr);
        EXPECT_TRUE(test::WaitFor(
            [&]
            {
                percent = std::min(percent + 1, 99);
                report(percent);
                return ShownWindow("Loading") != nullptr;
            },
            10000));
        EXPECT_GE(clock.Time(), DelayedProgress::DelayMilliseconds);
    }
    EXPECT_EQ(ShownWindow("Loading"), nullptr) << "the window goes with the work";
}

} // namespace
} // namespace vellomy
