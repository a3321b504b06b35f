// `GfxDeviceWorker`: the render-thread half of the threaded device. It owns the real device,
// reads the client's commands in order and performs each one on the real device: on its own
// thread "NuvraGfxDeviceWorker" when threaded, otherwise only to play display lists on the
// caller's thread. Answers travel back through three semaphores, each waited on only by the
// client: command done (synchronous commands, ownership hand-overs, quit), present done (one per
// present sent with the signal flag) and CPU fence (one per fence).
//
// An id without a handler is reported with the command before it ("Gfx command not handled: %d
// (Last command: %d)") and skipped by the size of its fixed payload, so the next command is read
// at its true start. Display lists nest at most `maxDepth` deep; a deeper call is refused with one
// error and plays nothing.
#pragma once

#include "engine/core/Threads/Mutex.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Threads/ThreadedStreamBuffer.h"
#include "engine/core/Utilities/NonCopyable.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceStats.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ThreadedDisplayList;
struct GeometryJobData;

class GfxDeviceWorker : public NonCopyable
{
public:
    GfxDeviceWorker(int maxDepth, ThreadedStreamBuffer* mainStream);
    virtual ~GfxDeviceWorker();

    // Reports an id without a handler.
    virtual void OnUnhandledCommand(uint32_t lastCommand, uint32_t command, ThreadedStreamBuffer& stream);
    virtual int GetThreadProcessor() const { return -1; }
    virtual ThreadPriority GetThreadPriority() const { return kNormalPriority; }
    // Executes commands until the quit command.
    virtual void Run();

    // Creates the real device and, when threaded, the render thread that takes it over; null
    // (and nothing started) when no device could be made.
    GfxDevice* Start(int32_t renderer, bool threaded, bool passThrough);
    // Reads and executes one command of the current stream.
    void ExecuteCommand();
    // The reader's half of a data block (see GfxCommandStream.h).
    const void* ReadDataBlock(ThreadedStreamBuffer& stream, uint32_t size, bool byReference, uint32_t alignment = 4);
    void ReleaseTempBuffer();

    // Client side.
    void WaitForSignal() { m_CommandDone.WaitForSignal(); }
    void WaitForPresentDone() { m_PresentDone.WaitForSignal(); }
    void WaitOnCPUFence(int32_t fence);
    void GetLastFrameStats(GfxDeviceStats& destination);
    // Plays a display list on the calling thread (a client that is not threaded).
    void CallImmediate(ThreadedDisplayList& list);

    // The client's geometry jobs (copies of the caller's records, buffers still proxies): the real
    // device runs them under fences of its own pool, one for each slot of the client's fences
    // (their low 24 bits); ending a slot ends its job. `chunk` non-null: the jobs write into that
    // chunk of the dynamic buffer. On the thread that holds the real device: the render thread
    // for the commands, the client's while it holds the device or has no render thread.
    void ScheduleGeometryJobs(GeometryJobFunction function, GeometryJobData* jobs, int count, bool sharedChunk,
                              int topology, DynamicVBOChunkHandle* chunk);
    void EndGeometryJob(uint32_t slot);
    void EndAllGeometryJobs();

    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    // The client's back-buffer records: as render targets they stand for the real device's back
    // buffer of the moment (the host may give it other surfaces). Set before commands name them.
    void SetClientBackBuffers(const void* color, const void* depth)
    {
        m_ClientBackBufferColor = color;
        m_ClientBackBufferDepth = depth;
    }
    // Whether the calling thread is the render thread.
    bool IsRenderThread() const;
    bool IsThreaded() const { return m_Thread != nullptr; }
    int GetDepth() const { return m_Depth; }
    int32_t GetFenceCounter() const { return m_FenceCounter.load(std::memory_order_acquire); }
    // For tests: the counter's start (fences executed before the first command).
    void SetFenceCounterForTest(int32_t value) { m_FenceCounter.store(value, std::memory_order_release); }
    bool HasQuit() const { return m_Quit; }

    // The id of the last command executed by any worker (for error reports).
    static uint32_t GetLastCommand();

private:
    static void* ThreadMain(void* worker);
    bool ExecuteDeviceCommand(uint32_t id, ThreadedStreamBuffer& stream);
    bool ExecuteStateCommand(uint32_t id, ThreadedStreamBuffer& stream);
    bool ExecuteResourceCommand(uint32_t id, ThreadedStreamBuffer& stream);
    bool ExecuteFrameCommand(uint32_t id, ThreadedStreamBuffer& stream);
    void BeginDisplayList(ThreadedDisplayList* list, bool patchFromStream, ThreadedStreamBuffer& stream);
    void EndDisplayList();
    void WriteMappedBuffer(bool indices, ThreadedStreamBuffer& stream);

    std::vector<uint8_t> m_TempBlock;
    std::vector<uint8_t> m_ShapeTemplates;
    // The real device's fence of each client fence slot (0: none).
    std::vector<uint32_t> m_JobFences;
    std::vector<GeometryJobData> m_JobRecords;
    Semaphore m_PresentDone;
    Semaphore m_FenceDone;
    Semaphore m_CommandDone;
    Mutex m_StatsLock;
    GfxDeviceStats m_StatsCopy;
    GfxDevice* m_RealDevice = nullptr;
    Thread* m_Thread = nullptr;
    ThreadedStreamBuffer* m_CurrentStream;
    ThreadedStreamBuffer* m_MainStream;
    ThreadedStreamBuffer* m_DepthStreams;
    ThreadedDisplayList** m_DepthLists;
    int m_Depth = 0;
    int m_MaxDepth;
    std::atomic<int32_t> m_FenceCounter{0};
    bool m_Quit = false;
    // The main stream's reader wait time when the statistics timer started.
    double m_StatsReaderWaitStart = 0.0;
    const void* m_ClientBackBufferColor = nullptr;
    const void* m_ClientBackBufferDepth = nullptr;
    std::atomic<bool> m_HasRenderThreadId{false};
    ThreadId m_RenderThreadId{};
};

// Allocates a worker and constructs it; when construction throws, the memory is freed and the
// exception passes on.
GfxDeviceWorker* CreateGfxDeviceWorker(int maxDepth, ThreadedStreamBuffer* mainStream);
