// `LoadOperation`: loads a list of objects on the loading thread and wakes the heavy ones
// (textures, meshes, animation clips) on the main thread in time slices. The loading thread
// produces instance IDs into the wake queue while the main thread consumes them; each is handed
// to the persistent manager under a try-lock of its integration lock, so a busy loading thread
// makes the slice end unfinished instead of waiting.
//
// Ownership as `PreloadManagerOperation`; the creator fills the object list before queueing.
// Threads: `Perform` on the loading thread; `IntegrateMainThread` and `CompleteMainThread` on
// the main thread. The wake queue is the only state both touch while the operation runs; it is
// locked.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/serialize/assets/PreloadManagerOperation.h"

#include <cstddef>
#include <cstdint>

struct LoadProgress;
namespace Nuvra
{
class Object;
}

class LoadOperation : public PreloadManagerOperation
{
public:
    // The scale of the progress while objects load.
    static constexpr float kLoadProgressScale = 0.9f;

    LoadOperation();
    ~LoadOperation() override;

    // Loads the object list (progress rising to 0.9), queues every object waiting for
    // integration for waking, frees the list and sets progress 1.
    void Perform() override;
    // Wakes queued objects until the budget (whole ms) is used up; false while IDs are queued, or
    // when the integration lock is held by the loading thread. A budget of 0 or less wakes
    // nothing.
    bool IntegrateMainThread(int timeBudgetMs) override;
    void CompleteMainThread() override;

    // Filled by the creator before the operation is queued.
    DynamicArray<int32_t>& GetObjectList() { return m_ObjectList; }

    // Wake-queue producer side (loading thread) and its size (any thread).
    void QueueForWaking(int32_t instanceID);
    size_t GetQueuedWakeCount();

    // The load-progress callback: queues the object when its class derives from Texture (27),
    // Mesh (43) or AnimationClip (74). `userData` is the operation.
    static void QueueWakeCandidate(void* userData, Nuvra::Object& object);
    // The progress callback that publishes the loading thread's progress value.
    static void PublishProgress(void* userData, Nuvra::Object& object);

protected:
    // A progress record for `total` items: scale 0.9, the wake-candidate and publish callbacks.
    void BeginProgress(LoadProgress& progress, float total);
    // Queues every object the persistent manager holds for integration.
    void QueueWaitingObjects();

private:
    static void PushWaitingObject(void* userData, int32_t instanceID);
    bool PeekWake(int32_t& instanceID);
    void PopWake();

    DynamicArray<int32_t> m_ObjectList;
    // The loading thread's progress value behind the load-progress record.
    float m_LoadingProgress;
    Mutex m_WakeMutex;
    DynamicArray<int32_t> m_WakeQueue;
    size_t m_WakeRead;
};
