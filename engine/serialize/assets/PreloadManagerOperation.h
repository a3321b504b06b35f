// `PreloadManagerOperation`: the base of the operations the preload manager runs. Each is split
// into `Perform` (the loading thread), `IntegrateMainThread` (the main thread, in time slices,
// possibly while `Perform` still runs) and `CompleteMainThread` (the main thread, once).
//
// State: 0 queued or being performed, 1 performed (set by the loading thread), 2 done (set by
// the main thread after `CompleteMainThread`); it never goes back. The state, the priority and
// the progress are atomic: the two threads and the scripts read them freely.
//
// Ownership as `AsyncOperation`; the preload manager holds one reference while the operation is
// in its lists.
#pragma once

#include "engine/serialize/assets/AsyncOperation.h"

#include <atomic>
#include <cstdint>

class PreloadManagerOperation : public ::AsyncOperation
{
public:
    enum State : int32_t
    {
        kQueued = 0,
        kPerformed = 1,
        kDone = 2,
    };

    PreloadManagerOperation();
    ~PreloadManagerOperation() override;

    bool IsDone() const override { return GetState() == kDone; }
    float GetProgress() const override { return m_Progress.load(); }
    int GetPriority() const override { return m_Priority.load(); }
    // Read when the next operation is chosen; the queue is not re-sorted.
    void SetPriority(int priority) override { m_Priority.store(priority); }

    // Loading thread.
    virtual void Perform() = 0;
    // Main thread; true when nothing is left to integrate.
    virtual bool IntegrateMainThread(int timeBudgetMs) { return true; }
    // Main thread, once, before the state becomes 2.
    virtual void CompleteMainThread() = 0;
    virtual bool MustCompleteNextFrame() const { return false; }
    // Whether the loading thread may perform the next operation before this one is completed.
    virtual bool CanLoadingThreadContinue() const { return true; }

    // For an operation that has nothing to load and is never queued: progress 1, then state 1
    // and 2.
    void CompleteImmediately();

    State GetState() const { return State(m_State.load()); }
    // Each store follows a full barrier.
    void SetState(State state) { m_State.store(state, std::memory_order_seq_cst); }
    void SetProgress(float progress) { m_Progress.store(progress); }

private:
    std::atomic<int32_t> m_State;
    std::atomic<int32_t> m_Priority;
    std::atomic<float> m_Progress;
};
