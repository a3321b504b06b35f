// Full collections on another attached thread from construction until Stop (or destruction), a
// short pause apart, so that one lands in whatever the test's thread does meanwhile: a managed
// object held only where the collector does not look is freed and its memory handed out again.
#pragma once

#include "platform/runtime/Domain.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/ManagedThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class CollectionsAlongside
{
public:
    CollectionsAlongside() : m_Before(Runtime::GarbageCollector::GetCollectionCount()), m_Thread([this] { Run(); }) {}
    ~CollectionsAlongside() { Stop(); }
    CollectionsAlongside(const CollectionsAlongside&) = delete;
    CollectionsAlongside& operator=(const CollectionsAlongside&) = delete;

    // Ends the collections; answers how many ran since construction.
    uint64_t Stop()
    {
        m_Done.store(true);
        if (m_Thread.joinable())
            m_Thread.join();
        return Runtime::GarbageCollector::GetCollectionCount() - m_Before;
    }

private:
    void Run()
    {
        Runtime::ManagedThread* thread = Runtime::ManagedThread::Attach(Runtime::Domain::GetRoot());
        while (!m_Done.load())
        {
            Runtime::GarbageCollector::Collect();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        Runtime::ManagedThread::Detach(thread);
    }

    std::atomic<bool> m_Done{false};
    uint64_t m_Before;
    std::thread m_Thread;
};
