// The runtime's workers for asynchronous delegate calls: two threads attached to the root
// domain, started on the first queued call, stopped (after the queued calls ran) by
// StopAsyncCallWorkers, which the runtime's shutdown calls. Calls run in queue order as workers
// free up. Any attached thread may queue.
#pragma once

#include <cstdint>

namespace System
{
class AsyncResult;
}

namespace Runtime::internal
{
void QueueAsyncCall(System::AsyncResult* call);
// A made call kept alive by a strong handle (an attached thread takes it) until
// QueueHeldAsyncCall hands it to the workers; that may come from any thread, attached or not,
// and exactly once per handle.
uint32_t HoldAsyncCall(System::AsyncResult* call);
void QueueHeldAsyncCall(uint32_t handle);
void StopAsyncCallWorkers();
} // namespace Runtime::internal
