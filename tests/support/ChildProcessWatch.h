#pragma once
// A test ends what it starts: a process it started that still runs when the test ends would keep
// the test program's output open, and with it the run that waits for that output to close.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <string>
#include <vector>

namespace vellomy::test
{

/// Fails a test that leaves a process of its own running, and ends that process.
class ChildProcessWatch : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo& test) override;

    /// The processes that descend from `ancestor` and still run (ended ones that their parent
    /// has not collected yet are not counted), each with its command line.
    static std::vector<std::pair<pid_t, std::string>> RunningDescendants(pid_t ancestor);
    /// Ends the process at once and waits (a few seconds at most) until it no longer runs; true
    /// once it has ended. Its parent still collects it.
    static bool End(pid_t pid);
};

} // namespace vellomy::test
