// `PreloadManager`: runs every asynchronous load and unload operation. It owns the loading
// thread "NuvraPreload", the pending list (queue order) and the loaded list (the order in which
// the loading thread took the operations). The loading thread takes the pending operation of
// highest priority (the earliest among equals), moves it to the loaded list and performs it; the
// main thread integrates only the head of the loaded list, within a per-frame time budget chosen
// by the thread priority, and completes operations strictly in that order.
//
// Ownership: one instance (`GetPreloadManager` creates it on first use, `DeletePreloadManager`
// stops and destroys it). It holds one reference on every operation in its lists.
//
// Threads: `Enqueue`, `UpdatePerFrame`, `IntegrateStep`, `WaitForAll`, `Stop` and the priority
// belong to the main thread; the loading thread runs `Perform`. One mutex guards the two lists
// only; `Perform`, `IntegrateMainThread` and `CompleteMainThread` run outside it.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>

class PreloadManagerOperation;

class PreloadManager : public NonCopyable
{
public:
    // `IntegrateStep` flags.
    enum IntegrateFlags : unsigned
    {
        // Stopping: the thread is not started; operations complete regardless of activation.
        kIntegrateStopping = 1,
        // Waiting for all: operations complete regardless of scene activation.
        kIntegrateWaitingForAll = 2,
    };

    // How the loading thread joins the managed runtime. Installed by the scripting layer at
    // start-up; without it the thread stays unattached.
    struct ScriptingThreadHooks
    {
        // Main thread, just before the thread starts: the runtime's root domain.
        void* (*getRootDomain)();
        // Loading thread, once at its start.
        void (*attachThread)(void* domain);
        // Loading thread, when it ends.
        void (*detachCurrentThread)();
    };
    static void SetScriptingThreadHooks(const ScriptingThreadHooks* hooks);
    // The texture module's upload of textures whose pixels the loading thread made ready: run on
    // the main thread before each finished load is integrated, and by a load operation before it
    // frees its load buffers. Null: nothing to run.
    static void SetPendingUploadStep(void (*step)());
    static void RunPendingUploadStep();
    // The procedural-material system while it exists: `busy` says whether it has work in flight,
    // `update` runs one of its updates (with the integrate-everything flag, which skips its
    // animation step). Each integration step updates it while it is busy, and a load's
    // main-thread integration is not finished while it is busy. Null: no such system.
    struct ProceduralSteps
    {
        bool (*busy)();
        void (*update)(bool integrateEverything);
    };
    static void SetProceduralSteps(const ProceduralSteps* steps);
    static bool IsProceduralSystemBusy();

    static constexpr uint32_t kThreadStackSize = 131072;
    static constexpr int kNoTimeLimit = 2147483647;

    PreloadManager();
    // Stops first.
    ~PreloadManager();

    // Retains the operation, appends it to the pending list and wakes the thread for it. The
    // thread is started by the next `IntegrateStep`.
    void Enqueue(PreloadManagerOperation* operation);
    // Once per frame: completes everything when an operation must complete next frame, else
    // integrates within the frame budget of the thread priority.
    void UpdatePerFrame();
    // Returns when both lists are empty; raises the thread priority to high meanwhile. Between
    // integration attempts that complete nothing it waits for `NoteProgress`, at most 11 ms.
    void WaitForAll();
    // Wakes a `WaitForAll` waiting between integration attempts for one more attempt at once:
    // called by the loading thread after each operation it performed, and by the work a load's
    // integration waits for once a further attempt can get on (the procedural-material system
    // after each batch of its thread, an operation that leaves its completion to the next
    // attempt). Any thread.
    static void NoteProgress();
    bool HasWork();
    // One integration attempt on the head of the loaded list; true when it completed one.
    bool IntegrateStep(unsigned flags, int timeBudgetMs);
    // Ends the thread, completing what it took; pending operations are abandoned (their
    // completion cancelled, the manager's references released).
    void Stop();

    // The per-frame budget in ms of a thread priority: 0 -> 2, 1 -> 4, 2 -> 10, 3 -> 4, 4 -> 50,
    // anything else 4.
    static int FrameBudgetForPriority(int priority);
    int GetThreadPriority() const { return int(m_Thread.GetPriority()); }
    void SetThreadPriority(int priority) { m_Thread.SetPriority(ThreadPriority(priority)); }
    bool IsLoadingThreadRunning() const { return m_Thread.IsRunning(); }
    size_t GetPendingCount();
    size_t GetLoadedCount();

private:
    static void* ThreadMain(void* manager);
    void RunNextOperation();
    PreloadManagerOperation* TakeNextOperation();
    void StartThreadIfNeeded(unsigned flags);

    Thread m_Thread;
    Semaphore m_QueueSemaphore;
    Semaphore m_IntegrationSemaphore;
    Mutex m_Mutex;
    DynamicArray<PreloadManagerOperation*> m_Pending;
    DynamicArray<PreloadManagerOperation*> m_Loaded;
    void* m_ScriptingDomain;
};

// Creates the manager on first use.
PreloadManager& GetPreloadManager();
// Null before the first `GetPreloadManager` and after `DeletePreloadManager`.
PreloadManager* GetPreloadManagerPtr();
// Stops and destroys the manager (player shutdown).
void DeletePreloadManager();
