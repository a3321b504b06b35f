/*
 * Moves queued operations from the pending list through the loading thread to completion on the
 * main thread. `Enqueue` signals the queue semaphore once per operation, the thread takes one
 * operation per signal and performs it, and `IntegrateStep` finishes the head of the loaded list.
 * A second semaphore holds the thread back after an operation that forbids it to continue, until
 * the main thread has completed that operation. The frame update, the full wait and the stop all
 * drive the same `IntegrateStep`, differing in flags, time budget and how they pause between
 * attempts.
 */
#include "engine/serialize/assets/PreloadManager.h"

#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/serialize/assets/PreloadManagerOperation.h"

#include <atomic>
#include <new>

namespace
{
PreloadManager* gPreloadManager = nullptr;
PreloadManager::ScriptingThreadHooks gScriptingThreadHooks = {};

constexpr double kWaitSleepSeconds = 0.010;
constexpr double kWaitExtraSleepSeconds = 0.001;

// `NoteProgress`'s: made on first use and never destroyed, so that threads may signal it until
// the process ends.
Semaphore& ProgressSemaphore()
{
    // Placement new into static storage means no destructor is registered for process exit; the
    // local static's initialization lets just one thread construct and create the semaphore.
    alignas(Semaphore) static unsigned char storage[sizeof(Semaphore)];
    static Semaphore* const semaphore = [] {
        Semaphore* made = new (storage) Semaphore();
        made->Create();
        return made;
    }();
    return *semaphore;
}

// Shifts the tail down by one to keep the order, which both lists depend on: removing index 1 from
// A, B, C leaves A, C. `index` must be below the size.
void RemoveAt(DynamicArray<PreloadManagerOperation*>& list, size_t index)
{
    for (size_t i = index + 1; i < list.size(); ++i)
        list[i - 1] = list[i];
    list.PopBack();
}
} // namespace

namespace
{
std::atomic<void (*)()> gPendingUploadStep{nullptr};
std::atomic<bool (*)()> gProceduralBusy{nullptr};
std::atomic<void (*)(bool)> gProceduralUpdate{nullptr};

void RunProceduralUpdate(bool integrateEverything)
{
    // Each pointer is loaded once into a local, so clearing the steps between the test and the
    // call can't turn the call into one through null.
    bool (*busy)() = gProceduralBusy.load();
    void (*update)(bool) = gProceduralUpdate.load();
    if (busy != nullptr && update != nullptr && busy())
        update(integrateEverything);
}
} // namespace

void PreloadManager::SetProceduralSteps(const ProceduralSteps* steps)
{
    gProceduralBusy.store(steps != nullptr ? steps->busy : nullptr);
    gProceduralUpdate.store(steps != nullptr ? steps->update : nullptr);
}

bool PreloadManager::IsProceduralSystemBusy()
{
    bool (*busy)() = gProceduralBusy.load();
    return busy != nullptr && busy();
}

void PreloadManager::SetPendingUploadStep(void (*step)())
{
    gPendingUploadStep.store(step);
}

void PreloadManager::RunPendingUploadStep()
{
    if (void (*step)() = gPendingUploadStep.load())
        step();
}

void PreloadManager::SetScriptingThreadHooks(const ScriptingThreadHooks* hooks)
{
    gScriptingThreadHooks = hooks != nullptr ? *hooks : ScriptingThreadHooks{};
}

PreloadManager::PreloadManager() : m_ScriptingDomain(nullptr)
{
    m_Thread.SetName("NuvraPreload");
    m_Thread.SetPriority(kBelowNormalPriority);
    m_QueueSemaphore.Create();
    m_IntegrationSemaphore.Create();
}

PreloadManager::~PreloadManager()
{
    Stop();
}

int PreloadManager::FrameBudgetForPriority(int priority)
{
    switch (priority)
    {
    case 0:
        return 2;
    case 2:
        return 10;
    case 4:
        return 50;
    default:
        return 4;
    }
}

void PreloadManager::Enqueue(PreloadManagerOperation* operation)
{
    if (operation == nullptr)
        return;
    // The reference is taken and the entry added under the lock, before the signal, so the loading
    // thread can't take an operation the manager doesn't hold yet.
    Mutex::AutoLock lock(m_Mutex);
    operation->Retain();
    m_Pending.PushBack(operation);
    m_QueueSemaphore.Signal();
}

bool PreloadManager::HasWork()
{
    // An operation being performed is already in the loaded list, so it counts as work here.
    Mutex::AutoLock lock(m_Mutex);
    return m_Pending.size() != 0 || m_Loaded.size() != 0;
}

size_t PreloadManager::GetPendingCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Pending.size();
}

size_t PreloadManager::GetLoadedCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Loaded.size();
}

void PreloadManager::StartThreadIfNeeded(unsigned flags)
{
    // While stopping, no new thread may start, or the loop in `Stop` would keep finding one
    // running.
    if (m_Thread.IsRunning() || (flags & kIntegrateStopping) != 0)
        return;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Pending.size() == 0)
            return;
    }
    // A thread that ended on its own (quit) is joined before it is started again.
    m_Thread.WaitForExit(false);
    // Stored before `Run`, because the new thread reads it to attach itself and then clears it.
    m_ScriptingDomain =
        gScriptingThreadHooks.getRootDomain != nullptr ? gScriptingThreadHooks.getRootDomain() : nullptr;
    m_Thread.Run(&PreloadManager::ThreadMain, this, kThreadStackSize);
}

void* PreloadManager::ThreadMain(void* userData)
{
    PreloadManager& manager = *static_cast<PreloadManager*>(userData);
    if (gScriptingThreadHooks.attachThread != nullptr)
        gScriptingThreadHooks.attachThread(manager.m_ScriptingDomain);
    manager.m_ScriptingDomain = nullptr;
    for (;;)
    {
        manager.m_QueueSemaphore.WaitForSignal();
        // Tested after each wake and before taking an operation, so a quit leaves whatever is
        // still pending in its list.
        if (manager.m_Thread.IsQuitSignaled())
        {
            if (gScriptingThreadHooks.detachCurrentThread != nullptr)
                gScriptingThreadHooks.detachCurrentThread();
            return nullptr;
        }
        manager.RunNextOperation();
    }
}

PreloadManagerOperation* PreloadManager::TakeNextOperation()
{
    // One lock covers the removal and the append; `HasWork` therefore never sees both lists empty
    // while an operation moves between them.
    Mutex::AutoLock lock(m_Mutex);
    if (m_Pending.size() == 0)
        return nullptr;
    size_t chosen = 0;
    int best = m_Pending[0]->GetPriority();
    for (size_t i = 1; i < m_Pending.size(); ++i)
    {
        const int priority = m_Pending[i]->GetPriority();
        // Strictly greater keeps the earliest among equals: priorities 0, 5, 5 choose index 1.
        if (priority > best)
        {
            best = priority;
            chosen = i;
        }
    }
    PreloadManagerOperation* operation = m_Pending[chosen];
    RemoveAt(m_Pending, chosen);
    m_Loaded.PushBack(operation);
    return operation;
}

void PreloadManager::RunNextOperation()
{
    PreloadManagerOperation* operation = TakeNextOperation();
    if (operation == nullptr)
        return;
    operation->Perform();
    // Asked before the state becomes performed: from then on the main thread may complete the
    // operation and release the manager's reference, so `operation` isn't touched again below.
    const bool canContinue = operation->CanLoadingThreadContinue();
    operation->SetState(PreloadManagerOperation::kPerformed);
    NoteProgress();
    // Blocks until `IntegrateStep` has completed this operation and signalled.
    if (!canContinue)
        m_IntegrationSemaphore.WaitForSignal();
}

bool PreloadManager::IntegrateStep(unsigned flags, int timeBudgetMs)
{
    StartThreadIfNeeded(flags);

    PreloadManagerOperation* operation = nullptr;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_Loaded.size() == 0)
            return false;
        // The pointer stays valid outside the lock, since the list's reference is dropped only on
        // the main thread, at the end of this function or in `Stop`.
        operation = m_Loaded[0];
    }
    RunPendingUploadStep();
    RunProceduralUpdate((flags & (kIntegrateStopping | kIntegrateWaitingForAll)) != 0);
    // Read before integrating: only an operation performed before its last integration slice
    // may complete.
    const PreloadManagerOperation::State state = operation->GetState();
    if (!operation->IntegrateMainThread(timeBudgetMs))
        return false;
    const bool allowActivation = operation->GetAllowSceneActivation();
    // Returning false leaves the operation at the head, where it also holds back the ones behind
    // it until a later attempt.
    if (state != PreloadManagerOperation::kPerformed ||
        ((flags & (kIntegrateStopping | kIntegrateWaitingForAll)) == 0 && !allowActivation))
        return false;

    {
        Mutex::AutoLock lock(m_Mutex);
        RemoveAt(m_Loaded, 0);
    }
    operation->CompleteMainThread();
    // Must give the same answer as it gave the loading thread in `RunNextOperation`; otherwise the
    // thread would wait without a signal, or a spare signal would let a later wait pass early.
    if (!operation->CanLoadingThreadContinue())
        m_IntegrationSemaphore.Signal();
    // Set before the callback, so code run by it already sees `IsDone` as true. The release comes
    // last because it may drop the final reference.
    operation->SetState(PreloadManagerOperation::kDone);
    operation->InvokeCoroutineCallback();
    operation->Release();
    return true;
}

void PreloadManager::UpdatePerFrame()
{
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_Mutex);
        for (PreloadManagerOperation* operation : m_Pending)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        for (PreloadManagerOperation* operation : m_Loaded)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
    }
    if (mustComplete)
    {
        // One such operation in either list makes the whole queue complete, including operations
        // whose scene activation isn't allowed.
        WaitForAll();
        return;
    }

    const int budget = FrameBudgetForPriority(GetThreadPriority());
    const uint64_t start = GetPlatformTicks();
    int remaining = budget;
    for (;;)
    {
        if (!IntegrateStep(0, remaining))
            return;
        // Elapsed time is cut to whole milliseconds: with a budget of 4, 1.7 ms leaves 3 and 3.9
        // ms still leaves 1, so another step runs; at 4.0 ms the loop ends. The first step runs
        // whatever the budget.
        const int64_t elapsedMs = int64_t(TicksToNanoseconds(GetPlatformTicks() - start) / 1000000);
        remaining = int(budget - elapsedMs);
        if (remaining < 1)
            return;
    }
}

void PreloadManager::WaitForAll()
{
    // Restored at the end, since `UpdatePerFrame` derives its budget from this same priority.
    const ThreadPriority saved = m_Thread.GetPriority();
    m_Thread.SetPriority(kHighPriority);
    // Noted while nothing waited: the attempts below come anyway.
    Semaphore& progress = ProgressSemaphore();
    while (progress.TryWaitForSignal())
    {
    }
    while (HasWork())
    {
        // One completed: the next may be ready at once.
        if (IntegrateStep(kIntegrateWaitingForAll, kNoTimeLimit))
            continue;
        // Nothing to complete yet: until the loading thread or what the head waits for got on,
        // and at most the pause between attempts that lets the head's integration go on while it
        // is performed.
        progress.WaitForSignal(kWaitSleepSeconds + kWaitExtraSleepSeconds);
    }
    m_Thread.SetPriority(saved);
}

void PreloadManager::NoteProgress()
{
    ProgressSemaphore().Signal();
}

void PreloadManager::Stop()
{
    // Quit is raised before the signal, so a thread woken by it finds the flag set instead of
    // going back to wait.
    m_Thread.SignalQuit();
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_QueueSemaphore.Signal();
    while (m_Thread.IsRunning() || GetLoadedCount() != 0)
    {
        // Integration must go on here: the thread may be blocked on the integration semaphore
        // until its operation completes, and operations it took remain in the loaded list even
        // after it has ended.
        IntegrateStep(kIntegrateStopping, kNoTimeLimit);
        Thread::Sleep(kWaitSleepSeconds);
    }
    m_Thread.WaitForExit(false);
    m_QueueSemaphore.Create();

    Mutex::AutoLock lock(m_Mutex);
    for (PreloadManagerOperation* operation : m_Pending)
    {
        // These were never performed; their callback is cancelled before the reference from
        // `Enqueue` is released, and their state stays queued.
        operation->CancelCoroutineCallback();
        operation->Release();
    }
    m_Pending.Clear();
    m_ScriptingDomain = nullptr;
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = new PreloadManager();
    return *gPreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return gPreloadManager;
}

void DeletePreloadManager()
{
    // The pointer is cleared only after the destructor has stopped the manager, so code run by the
    // last completions still gets this instance. Deleting null does nothing.
    delete gPreloadManager;
    gPreloadManager = nullptr;
}
