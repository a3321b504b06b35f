// The runtime's workers for asynchronous delegate calls: two threads attached to the root
// domain, started on the first queued call, stopped (after the queued calls ran) by
// StopAsyncCallWorkers, which the runtime's shutdown calls. Calls run in queue order as workers
// free up. Any attached thread may queue.
#pragma once

namespace System
{
class AsyncResult;
}

namespace Runtime::internal
{
void QueueAsyncCall(System::AsyncResult* call);
void StopAsyncCallWorkers();
} // namespace Runtime::internal
