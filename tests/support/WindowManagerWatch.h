#pragma once
// Without a window manager every window test fails, most of them only after waiting for a frame
// or the focus that never comes; the first failure that finds no manager ends the program's run.
#include <gtest/gtest.h>

namespace vellomy::test
{

/// Skips the rest of the program's tests once a test has failed while no window manager runs,
/// saying so on the test log.
class WindowManagerWatch : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo& test) override;
};

} // namespace vellomy::test
