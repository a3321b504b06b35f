// Ends the process when a threaded test has not finished in time, instead of hanging the run.
// Made on the test's thread; its destructor, run when the test ends, stops the watch.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class TestWatchdog
{
public:
    TestWatchdog(const char* what, int seconds)
        : m_Thread([this, what, seconds] {
              std::unique_lock<std::mutex> lock(m_Mutex);
              if (!m_Done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_Finished; }))
              {
                  fprintf(stderr, "%s did not finish in %d s\n", what, seconds);
                  std::abort();
              }
          })
    {
    }
    ~TestWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Finished = true;
        }
        m_Done.notify_one();
        m_Thread.join();
    }
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    bool m_Finished = false;
    std::thread m_Thread;
};
