// Helpers shared by the tests that look at blocks and at the allocators' counters.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

inline uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// Blocks live in the allocator that serves `label`.
inline int LiveAllocations(MemLabel label)
{
    return GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
}

// One thread that runs the steps it is given one at a time, each to its end before `Run`
// returns, so that a test interleaves the work of several threads in a fixed order.
class StepThread
{
public:
    StepThread() : m_Thread([this] { Loop(); }) {}
    ~StepThread()
    {
        Run({});
        m_Thread.join();
    }

    // An empty step ends the thread.
    void Run(std::function<void()> step)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Step = std::move(step);
        m_Pending = true;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return !m_Pending; });
    }

private:
    void Loop()
    {
        for (;;)
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Changed.wait(lock, [this] { return m_Pending; });
            std::function<void()> step = std::move(m_Step);
            lock.unlock();
            if (step)
                step();
            lock.lock();
            m_Pending = false;
            m_Changed.notify_all();
            if (!step)
                return;
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Step;
    bool m_Pending = false;
    std::thread m_Thread;
};
