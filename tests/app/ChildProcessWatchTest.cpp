// A test that leaves a process of its own running fails, and the process is ended: its child, or
// a process its child started, would hold the test program's output open long after the test.
#include "support/ChildProcessWatch.h"
#include "support/Desktop.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vellomy
{
namespace
{

using test::ChildProcessWatch;

/// Starts `/bin/sh -c script` as a child; its id.
pid_t Start(const char* script)
{
    const pid_t child = fork();
    if (child == 0)
    {
        execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

bool Runs(pid_t ancestor, const char* command)
{
    for (const auto& [pid, line] : ChildProcessWatch::RunningDescendants(ancestor))
        if (line == command)
            return true;
    return false;
}

/// The failures the watch reports at the end of the running test.
std::vector<std::string> FailuresAtTheEnd()
{
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ChildProcessWatch().OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info());
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i)
        messages.push_back(failures.GetTestPartResult(i).message());
    return messages;
}

TEST(ChildProcessWatchTest, AChildOrGrandchildLeftRunningFailsTheTestAndIsEnded)
{
    struct Case
    {
        const char* what;
        const char* script;
        const char* left; // the command line of the process that runs on
    };
    const Case cases[] = {
        {"a child", "exec sleep 97", "sleep 97"},
        {"a grandchild", "sleep 98 & wait", "sleep 98"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const pid_t child = Start(c.script);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(test::WaitFor([&] { return Runs(getpid(), c.left); }));
        const std::vector<std::string> failures = FailuresAtTheEnd();
        EXPECT_TRUE(std::any_of(failures.begin(), failures.end(),
                                [&](const std::string& failure)
                                { return failure.find(c.left) != std::string::npos; }))
            << testing::PrintToString(failures);
        EXPECT_FALSE(Runs(getpid(), c.left));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(ChildProcessWatch::RunningDescendants(getpid()).empty());
    }
}

TEST(ChildProcessWatchTest, AChildThatEndedIsNoFault)
{
    const pid_t child = Start("exit 0");
    ASSERT_GT(child, 0);
    // ended, not yet collected
    ASSERT_TRUE(
        test::WaitFor([&] { return ChildProcessWatch::RunningDescendants(getpid()).empty(); }));
    EXPECT_TRUE(FailuresAtTheEnd().empty());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
} // namespace vellomy
