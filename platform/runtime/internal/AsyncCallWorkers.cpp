/*
 * Runs asynchronous calls on a small set of worker threads, started when a call is queued and none
 * exist. A call travels as a GC handle: the queueing side makes it, and the worker that takes it
 * runs the call and frees the handle. One mutex guards the queue, the thread list and the stop
 * flag.
 */
#include "platform/runtime/internal/AsyncCallWorkers.h"

#include "platform/runtime/Domain.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/AsyncResult.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Runtime::internal
{
namespace
{
constexpr int kAsyncCallWorkerCount = 2;

struct AsyncCallWorkers
{
    std::mutex lock;
    std::condition_variable wake;
    // Strong handles keep queued calls alive off the collected heap.
    std::deque<uint32_t> queue;
    std::vector<std::thread> threads;
    bool stopping = false;
};

AsyncCallWorkers& GetWorkers()
{
    // Never deleted, so workers still running at process exit keep a valid lock and queue.
    static AsyncCallWorkers* workers = new AsyncCallWorkers();
    return *workers;
}

void RunAsyncCallWorker(Domain* domain)
{
    ManagedThread* thread = ManagedThread::Attach(domain);
    AsyncCallWorkers& workers = GetWorkers();
    for (;;)
    {
        uint32_t handle = 0;
        {
            std::unique_lock<std::mutex> guard(workers.lock);
            workers.wake.wait(guard, [&] { return workers.stopping || !workers.queue.empty(); });
            // Leaves only once the queue is empty, so calls still queued at a stop are run first.
            if (workers.queue.empty())
                break;
            handle = workers.queue.front();
            workers.queue.pop_front();
        }
        // Runs without the lock, so the call may queue further calls.
        if (auto* call = static_cast<System::AsyncResult*>(GCHandle::GetTarget(handle)))
            call->Run();
        GCHandle::Free(handle);
    }
    if (thread != nullptr)
        ManagedThread::Detach(thread);
}
} // namespace

void QueueAsyncCall(System::AsyncResult* call)
{
    QueueHeldAsyncCall(HoldAsyncCall(call));
}

uint32_t HoldAsyncCall(System::AsyncResult* call)
{
    return GCHandle::New(call);
}

void QueueHeldAsyncCall(uint32_t handle)
{
    AsyncCallWorkers& workers = GetWorkers();
    std::lock_guard<std::mutex> guard(workers.lock);
    workers.queue.push_back(handle);
    if (workers.threads.empty())
    {
        // Clears the flag left by an earlier stop; otherwise new workers would exit on finding the
        // queue empty.
        workers.stopping = false;
        for (int i = 0; i < kAsyncCallWorkerCount; ++i)
            workers.threads.emplace_back(&RunAsyncCallWorker, Domain::GetRoot());
    }
    workers.wake.notify_one();
}

void StopAsyncCallWorkers()
{
    AsyncCallWorkers& workers = GetWorkers();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(workers.lock);
        workers.stopping = true;
        // Taking the threads out lets them be joined without the lock, which they need to finish,
        // and leaves the list empty for a later start.
        threads.swap(workers.threads);
    }
    workers.wake.notify_all();
    for (std::thread& thread : threads)
        thread.join();
}
} // namespace Runtime::internal
