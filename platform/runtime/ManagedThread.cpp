/*
 * Ties a native thread to the collector and to a ManagedThread record kept in t_Current. Attach
 * registers the thread before it allocates from the collector, and Detach gives everything back
 * before it unregisters. Exceptions in flight are parked in 16-slot rings that the collector
 * scans, one for each attached thread and one shared by unattached threads.
 */
#include "platform/runtime/ManagedThread.h"

#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/internal/AllocationCache.h"
#include "platform/runtime/internal/GcApi.h"
#include "platform/runtime/internal/ThreadState.h"

#include <mutex>

namespace Runtime
{
namespace
{
// ManagedRuntime::Initialize allocates the main thread's ring with a literal 16, so a larger value
// here would index past its end.
constexpr unsigned kInFlightSlots = 16;

thread_local ManagedThread* t_Current = nullptr;
} // namespace

ManagedThread* ManagedThread::GetCurrent()
{
    return t_Current;
}

bool ManagedThread::IsMainThread()
{
    return t_Current != nullptr && t_Current->m_IsMain;
}

ManagedThread* ManagedThread::Attach(Domain* domain)
{
    if (t_Current != nullptr)
        return t_Current;
    if (!ManagedRuntime::IsInitialized())
    {
        ManagedRuntime::ReportError("A thread cannot attach before the runtime is initialized");
        return nullptr;
    }
    GC_stack_base stackBase;
    if (GC_get_stack_base(&stackBase) != GC_SUCCESS)
    {
        ManagedRuntime::ReportError("The stack of the attaching thread could not be found");
        return nullptr;
    }
    const int result = GC_register_my_thread(&stackBase);
    // GC_DUPLICATE means the collector already knows this thread, so attaching can go on.
    if (result != GC_SUCCESS && result != GC_DUPLICATE)
    {
        ManagedRuntime::ReportError("The collector refused to register the thread (%d)", result);
        return nullptr;
    }
    ManagedThread* thread = new ManagedThread();
    thread->m_Domain = domain;
    thread->m_InFlight =
        static_cast<System::Exception**>(GC_MALLOC_UNCOLLECTABLE(kInFlightSlots * sizeof(System::Exception*)));
    internal::CreateAllocationCache();
    t_Current = thread;
    return thread;
}

void ManagedThread::Detach(ManagedThread* thread)
{
    if (thread == nullptr)
        return;
    if (thread != t_Current)
    {
        ManagedRuntime::ReportError("A thread can only detach itself");
        return;
    }
    if (thread->m_IsMain)
    {
        ManagedRuntime::ReportError("The main thread cannot be detached");
        return;
    }
    // The cache and the ring are released while the thread is still registered with the collector.
    t_Current = nullptr;
    internal::ReleaseAllocationCache();
    GC_FREE(thread->m_InFlight);
    delete thread;
    GC_unregister_my_thread();
}

namespace internal
{
void SetMainThread(ManagedThread* thread)
{
    t_Current = thread;
}

void KeepInFlightUnattached(System::Exception* exception)
{
    static std::mutex s_Lock;
    static System::Exception** s_Ring = nullptr;
    static unsigned s_Next = 0;
    std::lock_guard<std::mutex> lock(s_Lock);
    if (s_Ring == nullptr)
        s_Ring = static_cast<System::Exception**>(GC_MALLOC_UNCOLLECTABLE(kInFlightSlots * sizeof(System::Exception*)));
    // Without a ring the exception is not kept; the next call tries the allocation again.
    if (s_Ring == nullptr)
        return;
    s_Ring[s_Next % kInFlightSlots] = exception;
    ++s_Next;
}
} // namespace internal

void ManagedThread::KeepInFlight(System::Exception* exception)
{
    if (m_InFlight == nullptr)
        return;
    // The 17th exception replaces the first. The counter may wrap, because 2^32 is a multiple of
    // 16 and the slot order continues unbroken.
    m_InFlight[m_InFlightNext % kInFlightSlots] = exception;
    ++m_InFlightNext;
}
} // namespace Runtime
