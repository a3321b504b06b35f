// What connects the physics kit to the engine: the allocator callback (the kit's memory through
// the memory manager, 16-byte aligned, under the physics label), the error callback (the kit's
// reports as engine log entries; debug and performance warnings dropped), the CPU dispatcher (the
// kit's tasks as engine jobs) and the completion task with which the main thread waits for a
// step while running jobs itself, so a step completes with no worker thread at all. Kit start-up
// and shut-down are the physics manager's class hooks.
//
// The kit objects are process-wide; start-up, shut-down and waiting are main-thread only. The
// allocator, the error callback and `SubmitTask` may be called from any thread.
#pragma once

#include "platform/kits/physics/PhysicsKit.h"

#include <atomic>

class NovodexAllocator : public physkit::AllocatorCallback
{
public:
    void* Allocate(size_t size, const char* typeName, const char* file, int line) override;
    void Deallocate(void* pointer) override;
    // The kit's blocks held now (for the memory report and the tests).
    int64_t GetLiveBlockCount() const { return m_Live.load(std::memory_order_relaxed); }

private:
    std::atomic<int64_t> m_Live{0};
};

class ErrorStream : public physkit::ErrorCallback
{
public:
    void ReportError(int code, const char* message, const char* file, int line) override;
};

class PhysxJobDispatcher : public physkit::CpuDispatcher
{
public:
    void SubmitTask(physkit::Task& task) override;
    uint32_t GetWorkerCount() const override;
};

// Completes a simulation step: its `Run` sets the done flag.
class CompletionTask : public physkit::LightCpuTask
{
public:
    void Run() override {}
    // Done once the task is through with itself: a waiter may prepare it again at once.
    void Release() override
    {
        LightCpuTask::Release();
        m_Done.store(true, std::memory_order_release);
    }
    const char* GetName() const override { return "Completion Task"; }
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    void Prepare(physkit::Scene& scene);

private:
    physkit::Scene* m_Scene = nullptr;
    std::atomic<bool> m_Done{false};
};

// True while the kit is up (start-up succeeded, shut-down not yet run).
bool GetPxPhysics();
// The kit's default material: the first one created, adjusted by the physics manager.
physkit::Material* GetDefaultKitMaterial();
NovodexAllocator& GetPhysicsAllocator();
ErrorStream& GetPhysicsErrorStream();
PhysxJobDispatcher& GetPhysicsDispatcher();

// Kit start-up and shut-down (the physics manager's class initialisation and cleanup hooks).
void InitializePhysicsKit();
void CleanupPhysicsKit();

// Simulates the scene for `dt` with the task and waits for it, running pending jobs meanwhile;
// then fetches the results (delivering the kit's callbacks).
void SimulateAndWait(physkit::Scene& scene, float dt, CompletionTask& task);
