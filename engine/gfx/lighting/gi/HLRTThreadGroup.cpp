/*
 * Runs the kit's work records on a fixed set of threads, one context per thread. A context carries
 * one record and two semaphores: `start` wakes the worker, `done` tells the caller that the record
 * is finished. `Start` must come before `Execute`, which otherwise finds no contexts and returns
 * without running anything.
 */
#include "engine/gfx/lighting/gi/HLRTThreadGroup.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Threads/Thread.h"

#include <algorithm>
#include <atomic>

struct HLRTThreadGroup::WorkerContext
{
    Thread* thread = nullptr;
    Enlighten::WorkRecord record;
    // Tells a real hand-over from the bare wake-up that `Stop` sends.
    bool hasRecord = false;
    Semaphore start;
    Semaphore done;
};

int32_t ComputeWorkerThreadCount(int32_t processorCount, int32_t cpuUsage)
{
    // For example, 6 processors at 75 percent give 4.5, truncated to 4; 4 processors at 30 percent
    // give 1.2, so 1. Zero processors or a zero share also give 1.
    const float share = std::clamp(float(cpuUsage) / 100.0f, 0.0f, 1.0f);
    int32_t n = int32_t(float(processorCount) * share);
    n = std::min(n, processorCount);
    return n < 2 ? 1 : n;
}

HLRTThreadGroup* HLRTThreadGroup::Create(int32_t threadCount)
{
    return new HLRTThreadGroup(threadCount);
}

void HLRTThreadGroup::Release()
{
    delete this;
}

HLRTThreadGroup::~HLRTThreadGroup()
{
    Stop();
}

void HLRTThreadGroup::Start()
{
    Stop();
    m_Threads.assign(size_t(std::max(m_ThreadCount, 0)), nullptr);
    m_Contexts.assign(m_Threads.size(), nullptr);
    printf_console("Setting up %d worker threads for Enlighten.\n", m_ThreadCount);
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        m_Threads[i] = new Thread();
        m_Contexts[i] = new WorkerContext();
        // Set before `Run`, because `WorkerLoop` reads its own thread from the context straight
        // away.
        m_Contexts[i]->thread = m_Threads[i];
        m_Contexts[i]->start.Reset();
        m_Contexts[i]->done.Create();
        m_Threads[i]->SetName("EnlightenWorker");
        m_Threads[i]->Run(&WorkerLoop, m_Contexts[i]);
    }
}

void HLRTThreadGroup::Stop()
{
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        if (m_Threads[i] == nullptr)
            continue;
        // The quit request must precede the wake-up: a worker leaving its wait checks it first,
        // and would otherwise go back to sleep and block the join.
        m_Threads[i]->SignalQuit();
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Contexts[i]->start.Signal();
        m_Threads[i]->WaitForExit(false);
    }
    // Contexts are deleted only after every join, since a running worker still uses its
    // semaphores.
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        delete m_Threads[i];
        delete m_Contexts[i];
    }
    m_Threads.clear();
    m_Contexts.clear();
}

int32_t HLRTThreadGroup::GetRunningCount() const
{
    int32_t n = 0;
    for (const Thread* t : m_Threads)
        n += t != nullptr && t->IsRunning() ? 1 : 0;
    return n;
}

void HLRTThreadGroup::Execute(const Enlighten::WorkRecord* records)
{
    // `records` must hold at least this many entries.
    const size_t n = std::min(size_t(std::max(m_ThreadCount, 0)), m_Contexts.size());
    for (size_t i = 0; i < n; ++i)
    {
        m_Contexts[i]->record = records[i];
        m_Contexts[i]->hasRecord = true;
        // `done` is reset before `start` is signalled; the other way round, a fast worker's
        // completion could be wiped and the wait below would hang.
        m_Contexts[i]->done.Reset();
        m_Contexts[i]->start.Signal();
    }
    for (size_t i = 0; i < n; ++i)
        m_Contexts[i]->done.WaitForSignal();
}

void* HLRTThreadGroup::WorkerLoop(void* argument)
{
    WorkerContext& context = *static_cast<WorkerContext*>(argument);
    Thread& self = *context.thread;
    self.SetPriority(kBelowNormalPriority);
    printf_console("  Thread -> id: %lx -> priority: %d \n", (unsigned long)Thread::GetCurrentThreadID(),
                   int(self.GetPriority()));
    while (!self.IsQuitSignaled())
    {
        context.start.WaitForSignal();
        if (self.IsQuitSignaled())
            break;
        if (context.hasRecord)
        {
            const Enlighten::WorkRecord& r = context.record;
            // The step runs before the interrupt is asked, so each record gets at least one step.
            while (Enlighten::RunWorkerStep(r.manager, r.workerIndex) &&
                   (r.interrupt == nullptr || !r.interrupt->ShouldStop()))
            {
            }
            // Both resets come before `done` is signalled. From that signal on the caller may
            // store the next record and signal `start`, which a later reset would erase.
            context.hasRecord = false;
            context.start.Reset();
            context.done.Signal();
        }
    }
    return nullptr;
}
