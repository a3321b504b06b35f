// `HLRTThreadGroup`: the kit's thread group on engine threads named "EnlightenWorker". `Start`
// makes N idle workers, each blocked on its start semaphore; `Execute` hands worker i record i,
// signals all, then waits for each done semaphore in order; a worker runs its record's steps
// until the kit has no more work (or the interrupt asks to stop). `Stop` sets each thread's quit
// request, wakes and joins it. The calling thread touches a context only while its worker is
// idle; the semaphores order the hand-over.
#pragma once

#include "platform/kits/gi/EnlightenUpdateManager.h"

#include <cstdint>
#include <vector>

class Semaphore;
class Thread;

// Workers for a processor count and a CPU share in percent: count x share / 100 (share clamped
// to [0, 100]) truncated, at most the processor count, and 1 below 2.
int32_t ComputeWorkerThreadCount(int32_t processorCount, int32_t cpuUsage);

class HLRTThreadGroup : public Enlighten::IThreadGroup
{
public:
    static HLRTThreadGroup* Create(int32_t threadCount);

    void Release() override;
    ~HLRTThreadGroup() override;
    void Start() override;
    void Stop() override;
    int32_t GetThreadCount() const override { return m_ThreadCount; }
    void Execute(const Enlighten::WorkRecord* records) override;

    // Workers started and not yet stopped.
    int32_t GetRunningCount() const;

private:
    struct WorkerContext;
    explicit HLRTThreadGroup(int32_t threadCount) : m_ThreadCount(threadCount) {}
    static void* WorkerLoop(void* context);

    int32_t m_ThreadCount;
    std::vector<Thread*> m_Threads;
    std::vector<WorkerContext*> m_Contexts;
};
