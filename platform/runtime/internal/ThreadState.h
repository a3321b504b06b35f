// Thread bookkeeping shared inside platform/runtime.
#pragma once

namespace System
{
class Exception;
}

namespace Runtime
{
class ManagedThread;

namespace internal
{
// Makes thread the calling (main) thread's runtime thread.
void SetMainThread(ManagedThread* thread);
// Keeps an exception raised on a thread that is not attached reachable for a while.
void KeepInFlightUnattached(System::Exception* exception);
} // namespace internal
} // namespace Runtime
