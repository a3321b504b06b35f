// Work handed to the main thread: any thread posts a heap object (made with plain `new`) to one
// process-wide queue, which then owns it; the player loop drains the queue once per frame on the
// main thread, running and deleting each object in posting order. The queue is guarded by a
// mutex; the calls run outside it, so a call may post again (it then runs in the next drain).
#pragma once

class DeferredMainThreadCall
{
public:
    virtual ~DeferredMainThreadCall();
    virtual void Run() = 0;
};

// Takes ownership of `call`; a null call is ignored.
void PostDeferredMainThreadCall(DeferredMainThreadCall* call);
// Runs and deletes every call posted before it took the queue.
void ExecuteDeferredMainThreadCalls();
