/*
 * Owns the process-wide kit objects and runs the kit's start-up, shut-down and blocking step.
 * Start-up creates the foundation with the allocator and error stream, then the default material,
 * the scene and the engine interfaces; shut-down undoes the interfaces, the scene and the
 * foundation in that order. During a step the kit hands its tasks to the dispatcher, which turns
 * them into jobs, while the stepping thread runs jobs too until the completion task is released.
 */
#include "engine/modules/physics/PhysicsKitGlue.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PhysicsModule.h"
#include "engine/modules/physics/PhysicsRaycast.h"

#include <thread>

namespace
{
NovodexAllocator gAllocator;
ErrorStream gErrorStream;
PhysxJobDispatcher gDispatcher;
bool gKitUp = false;
physkit::Material* gDefaultMaterial = nullptr;

// A scene-unloaded slot (the unloaded scene's handle).
void RecreateSceneAfterLevelLoad(int32_t)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->RecreateSceneIfEmpty();
}

// Release comes last: for a completion task it sets the done flag, after which the waiting thread
// may prepare the task again, so nothing here may touch it afterwards.
void RunKitTask(void* userData)
{
    auto* task = static_cast<physkit::Task*>(userData);
    task->Run();
    task->Release();
}
} // namespace

void* NovodexAllocator::Allocate(size_t size, const char*, const char*, int)
{
    void* pointer = AllocateMemory(size, 16, kMemPhysics, 0);
    // Relaxed order is enough, since the count guards no other memory. Failed allocations and null
    // frees are left out, which keeps the count equal to the blocks held.
    if (pointer != nullptr)
        m_Live.fetch_add(1, std::memory_order_relaxed);
    return pointer;
}

void NovodexAllocator::Deallocate(void* pointer)
{
    if (pointer != nullptr)
        m_Live.fetch_sub(1, std::memory_order_relaxed);
    FreeMemory(pointer, kMemPhysics);
}

void ErrorStream::ReportError(int code, const char* message, const char* file, int line)
{
    switch (code)
    {
    case physkit::kErrorDebugWarning:
    case physkit::kErrorPerfWarning:
        return;
    case physkit::kErrorDebugInfo:
        ReportEngineMessage(message, 0, "", 0, kLogLog);
        break;
    default:
        break;
    }
    ReportEngineMessage(message, 0, file, line, kLogError);
}

void PhysxJobDispatcher::SubmitTask(physkit::Task& task)
{
    if (GetJobScheduler() == nullptr)
    {
        // With no scheduler the task runs inside the submitting call, so a step still completes.
        RunKitTask(&task);
        return;
    }
    JobFence fence;
    ScheduleJob(fence, &RunKitTask, &task, kJobFlagDispatchImmediately);
    // Nobody waits on the fence: the completion task says when the step is done.
    fence.Clear();
}

uint32_t PhysxJobDispatcher::GetWorkerCount() const
{
    JobScheduler* scheduler = GetJobScheduler();
    return scheduler != nullptr ? uint32_t(scheduler->GetWorkerCount()) : 0;
}

void CompletionTask::Prepare(physkit::Scene& scene)
{
    SetTaskManager(scene.GetTaskManager());
    // This one reference belongs to the waiting thread. It keeps the task from finishing until
    // SimulateAndWait gives it up.
    SetReference(1);
    SetContinuation(nullptr);
    m_Scene = &scene;
    m_Done.store(false);
}

bool GetPxPhysics()
{
    return gKitUp;
}

physkit::Material* GetDefaultKitMaterial()
{
    return gDefaultMaterial;
}

NovodexAllocator& GetPhysicsAllocator()
{
    return gAllocator;
}

ErrorStream& GetPhysicsErrorStream()
{
    return gErrorStream;
}

PhysxJobDispatcher& GetPhysicsDispatcher()
{
    return gDispatcher;
}

void InitializePhysicsKit()
{
    RegisterAllowNameConversion("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    if (gKitUp)
        return;
    SetIRaycast(&GetPhysXRaycast());
    if (!physkit::CreateFoundation(gAllocator, gErrorStream) && !physkit::FoundationExists())
    {
        ReportEngineMessage("Couldn't load physics", 0, "", __LINE__, 32785);
        return;
    }
    gKitUp = true;
    // The material outlives a shut-down, so a second start-up finds and reuses it. It must exist
    // before CreatePhysicsScene, which resets its values.
    if (gDefaultMaterial == nullptr)
    {
        gDefaultMaterial = new physkit::Material();
        gDefaultMaterial->staticFriction = 1;
        gDefaultMaterial->dynamicFriction = 1;
        gDefaultMaterial->restitution = 0.01f;
    }
    CreatePhysicsScene(false);
    SetIPhysics(&GetPhysicsModule());
    CallbackArray::RegisterOnce(GetEngineCallbacks().sceneUnloaded(),
                                reinterpret_cast<CallbackArray::Function>(&RecreateSceneAfterLevelLoad));
}

void CleanupPhysicsKit()
{
    if (GetIRaycast() == &GetPhysXRaycast())
        SetIRaycast(nullptr);
    if (!gKitUp)
        return;
    if (GetIPhysics() == &GetPhysicsModule())
        SetIPhysics(nullptr);
    // The scene's objects belong to the kit, so they go before the foundation; the flag falls
    // last, so GetPxPhysics still answers true while the scene is torn down.
    DestroyPhysicsScene();
    physkit::ReleaseFoundation();
    gKitUp = false;
}

void SimulateAndWait(physkit::Scene& scene, float dt, CompletionTask& task)
{
    task.Prepare(scene);
    // When the kit refuses the step, no task was started, so waiting for the flag would never end.
    if (!scene.Simulate(dt, &task))
        return;
    task.RemoveReference();
    while (!task.IsDone())
        if (!ExecuteOneJobIfAvailable())
            std::this_thread::yield();
    scene.FetchResults(true);
}
