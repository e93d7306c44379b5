/*
 * After a failed test, looks for a window manager and, finding none, turns on GoogleTest's
 * fail_fast so that the tests still to come are skipped.
 */
#include "support/WindowManagerWatch.h"

#include "support/XScreen.h"

#include <cstdio>

namespace vellomy::test
{

void WindowManagerWatch::OnTestEnd(const testing::TestInfo& test)
{
    // Once fail_fast is set the run is ending anyway.
    if (!test.result()->Failed() || GTEST_FLAG_GET(fail_fast))
        return;
    XScreen screen;
    if (screen.HasWindowManager())
        return;
    std::fprintf(stderr,
                 "no window manager: %s.%s failed while no window manager runs on this display; "
                 "the window tests cannot pass without one, so the remaining tests are skipped "
                 "(tests/support/with-window-manager.sh starts one)\n",
                 test.test_suite_name(), test.name());
    GTEST_FLAG_SET(fail_fast, true);
}

} // namespace vellomy::test
