#pragma once
// A test of something that must not wait, in the test program itself: should it wait after all,
// the program ends with a failure instead of hanging the run that waits for it.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace vellomy::test
{

/// Ends the test program with a failure when its scope is not left within the limit.
class TimeLimit
{
public:
    TimeLimit(std::string what, std::chrono::milliseconds limit)
        : m_watch(
              [this, what = std::move(what), limit]
              {
                  std::unique_lock<std::mutex> lock(m_mutex);
                  if (m_condition.wait_for(lock, limit, [this] { return m_left; }))
                      return;
                  std::fprintf(stderr, "FAILED: %s did not end within %lld ms; the test hangs\n",
                               what.c_str(), static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(1);
              })
    {
    }
    ~TimeLimit()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_left = true;
        }
        m_condition.notify_all();
        m_watch.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_left = false;
    std::thread m_watch; // last: it starts once the rest is made
};

} // namespace vellomy::test
