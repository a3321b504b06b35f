#include "engine/core/Utilities/DeferredMainThreadCall.h"

#include "engine/core/Threads/Mutex.h"

#include <utility>
#include <vector>

namespace
{
struct DeferredCallQueue
{
    Mutex mutex;
    std::vector<DeferredMainThreadCall*> calls;
};

// Built on first use rather than by a static constructor.
DeferredCallQueue& GetDeferredCallQueue()
{
    static DeferredCallQueue queue;
    return queue;
}
} // namespace

DeferredMainThreadCall::~DeferredMainThreadCall() = default;

void PostDeferredMainThreadCall(DeferredMainThreadCall* call)
{
    if (call == nullptr)
        return;
    DeferredCallQueue& queue = GetDeferredCallQueue();
    Mutex::AutoLock lock(queue.mutex);
    queue.calls.push_back(call);
}

void ExecuteDeferredMainThreadCalls()
{
    DeferredCallQueue& queue = GetDeferredCallQueue();
    std::vector<DeferredMainThreadCall*> pending;
    {
        Mutex::AutoLock lock(queue.mutex);
        if (queue.calls.empty())
            return;
        pending.swap(queue.calls);
    }
    for (DeferredMainThreadCall* call : pending)
    {
        call->Run();
        delete call;
    }
}
