/*
 * Runs a load in three stages: `Perform` loads the listed objects and queues instance IDs,
 * `IntegrateMainThread` is called until the queued ones are awake, and `CompleteMainThread` frees
 * the queue. The queue is an array with a read cursor, `m_WakeRead`, so taking an ID moves no
 * elements; `m_WakeMutex` guards both. The static callbacks get the operation back through
 * `userData`.
 */
#include "engine/serialize/assets/LoadOperation.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/serialize/LoadProgress.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/internal/ClassIDs.h"

LoadOperation::LoadOperation() : m_ObjectList(kMemSerialization), m_LoadingProgress(0.0f),
                                 m_WakeQueue(kMemSerialization), m_WakeRead(0)
{
}

LoadOperation::~LoadOperation() = default;

void LoadOperation::QueueWakeCandidate(void* userData, Nuvra::Object& object)
{
    const int32_t classID = object.GetClassID();
    if (IsDerivedFrom(classID, kTextureClassID) || IsDerivedFrom(classID, kMeshClassID) ||
        IsDerivedFrom(classID, kAnimationClipClassID))
        static_cast<LoadOperation*>(userData)->QueueForWaking(object.GetInstanceID());
}

void LoadOperation::PublishProgress(void* userData, Nuvra::Object& /*object*/)
{
    LoadOperation& operation = *static_cast<LoadOperation*>(userData);
    operation.SetProgress(operation.m_LoadingProgress);
}

void LoadOperation::PushWaitingObject(void* userData, int32_t instanceID)
{
    static_cast<LoadOperation*>(userData)->QueueForWaking(instanceID);
}

void LoadOperation::BeginProgress(LoadProgress& progress, float total)
{
    m_LoadingProgress = 0.0f;
    // The record points into this operation and must not outlive it. Each loaded object is first
    // offered to the wake queue, then the progress is published.
    progress.progress = &m_LoadingProgress;
    progress.scale = kLoadProgressScale;
    progress.total = total;
    progress.current = 0.0f;
    progress.callbacks.push_back({&LoadOperation::QueueWakeCandidate, this});
    progress.callbacks.push_back({&LoadOperation::PublishProgress, this});
}

void LoadOperation::QueueWaitingObjects()
{
    GetPersistentManager().CopyThreadedObjectIDsToQueue(&LoadOperation::PushWaitingObject, this);
}

void LoadOperation::Perform()
{
    LoadProgress progress;
    BeginProgress(progress, float(m_ObjectList.size()));
    if (m_ObjectList.size() != 0)
        GetPersistentManager().LoadObjectsThreaded(m_ObjectList.data(), int(m_ObjectList.size()), &progress);
    // Adds the waiting objects whose class the callback passes over. An ID the callback has
    // already queued can come up a second time; it is skipped on waking because it no longer
    // waits.
    QueueWaitingObjects();
    m_ObjectList.FreeStorage();
    SetProgress(1.0f);
}

void LoadOperation::QueueForWaking(int32_t instanceID)
{
    Mutex::AutoLock lock(m_WakeMutex);
    m_WakeQueue.PushBack(instanceID);
}

size_t LoadOperation::GetQueuedWakeCount()
{
    Mutex::AutoLock lock(m_WakeMutex);
    return m_WakeQueue.size() - m_WakeRead;
}

// The ID stays at the front until `PopWake`, so when the integration lock is busy the same object
// is tried again in the next slice.
bool LoadOperation::PeekWake(int32_t& instanceID)
{
    Mutex::AutoLock lock(m_WakeMutex);
    if (m_WakeRead >= m_WakeQueue.size())
        return false;
    instanceID = m_WakeQueue[m_WakeRead];
    return true;
}

void LoadOperation::PopWake()
{
    Mutex::AutoLock lock(m_WakeMutex);
    ++m_WakeRead;
    // Everything read: the storage starts over.
    if (m_WakeRead == m_WakeQueue.size())
    {
        m_WakeQueue.Clear();
        m_WakeRead = 0;
    }
}

bool LoadOperation::IntegrateMainThread(int timeBudgetMs)
{
    if (GetQueuedWakeCount() != 0)
    {
        PersistentManager& manager = GetPersistentManager();
        const uint64_t start = GetPlatformTicks();
        // The clock is read before each object, not during one, so a slow object can overrun the
        // budget. Elapsed time is cut to whole milliseconds: with a budget of 2, another object
        // still starts at 1.9 ms.
        while (int64_t(TicksToNanoseconds(GetPlatformTicks() - start) / 1000000) < int64_t(timeBudgetMs))
        {
            int32_t instanceID = 0;
            if (!PeekWake(instanceID))
                break;
            if (!manager.GetIntegrationMutex().TryLock())
                return false;
            // Releases the integration lock; an ID no longer waiting is skipped.
            manager.TakeAndAwakeThreadedObject(instanceID);
            PopWake();
        }
        if (GetQueuedWakeCount() != 0)
            return false;
    }
    // Procedural materials the load brought in finish their first results before it completes.
    return !PreloadManager::IsProceduralSystemBusy();
}

void LoadOperation::CompleteMainThread()
{
    PreloadManager::RunPendingUploadStep();
    Mutex::AutoLock lock(m_WakeMutex);
    m_WakeQueue.FreeStorage();
    // Reset along with the storage: a cursor left above the size of the emptied queue would make
    // the unsigned subtraction in `GetQueuedWakeCount` wrap to a huge number.
    m_WakeRead = 0;
}
