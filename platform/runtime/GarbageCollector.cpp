/*
 * Wraps the Boehm collector's C interface for collections, heap figures and finalizers. An
 * object's finalizer is either its own Finalize method or a caller's function kept in a small
 * record; each goes through a callback that turns escaping exceptions into error reports. Queued
 * callbacks run when the main thread calls RunPendingFinalizers.
 */
#include "platform/runtime/GarbageCollector.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/ManagedThread.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/internal/GcApi.h"

#include <string>

#include "platform/runtime/LeakChecker.h"

namespace Runtime
{
namespace
{
// Passed to the collector as the callback's client data. It is allocated with GC_MALLOC, so it is
// never freed explicitly, and it is scanned, so a userData pointer into the collected heap keeps
// its target alive as long as the record is reachable.
struct FinalizerRecord
{
    Finalizer finalizer;
    void* userData;
};

void ReportFinalizerException(System::Object* object, System::Exception* exception)
{
    const Class* klass = GetObjectClass(object);
    const Class* exceptionClass = GetObjectClass(exception);
    ManagedRuntime::ReportError("An exception of class '%s' escaped the finalizer of an object of class '%s': %s",
                                exceptionClass ? exceptionClass->GetFullName().c_str() : "?",
                                klass ? klass->GetFullName().c_str() : "?",
                                System::String::ToUtf8(exception ? exception->GetMessage() : nullptr).c_str());
}

// Finalizers are called from the collector's C code: nothing may propagate out of them.
void GC_CALLBACK RunRecordFinalizer(void* object, void* clientData)
{
    const FinalizerRecord* record = static_cast<const FinalizerRecord*>(clientData);
    System::Object* managed = static_cast<System::Object*>(object);
    try
    {
        record->finalizer(managed, record->userData);
    }
    catch (System::Exception* exception)
    {
        ReportFinalizerException(managed, exception);
    }
    catch (...)
    {
        ManagedRuntime::ReportError("A C++ exception escaped a finalizer");
    }
}

void GC_CALLBACK RunClassFinalizer(void* object, void*)
{
    System::Object* managed = static_cast<System::Object*>(object);
    try
    {
        // The object supplies its own finalizer, so no record is needed and the client data is
        // null.
        managed->Finalize();
    }
    catch (System::Exception* exception)
    {
        ReportFinalizerException(managed, exception);
    }
    catch (...)
    {
        ManagedRuntime::ReportError("A C++ exception escaped a finalizer");
    }
}
} // namespace

namespace detail
{
void RegisterClassFinalizer(System::Object* object)
{
    // The no-order form also finalizes objects that refer to each other in a cycle, which Boehm's
    // ordered form would never do. In return, a finalizer may find that an object it refers to has
    // already been finalized. The collector keeps one finalizer per object, so a later
    // RegisterFinalizer on this object replaces this one, and a null finalizer there removes it.
    GC_register_finalizer_no_order(object, &RunClassFinalizer, nullptr, nullptr, nullptr);
}
} // namespace detail

void GarbageCollector::Collect()
{
    GC_gcollect();
}

int32_t GarbageCollector::RunPendingFinalizers()
{
    // On another thread the queue is left untouched, so its finalizers still run at the main
    // thread's next call.
    if (!ManagedThread::IsMainThread())
    {
        ManagedRuntime::ReportError("Finalizers run only on the main thread");
        return 0;
    }
    return static_cast<int32_t>(GC_invoke_finalizers());
}

bool GarbageCollector::HasPendingFinalizers()
{
    return GC_should_invoke_finalizers() != 0;
}

void GarbageCollector::RegisterFinalizer(System::Object* object, Finalizer finalizer, void* userData)
{
    if (object == nullptr)
        return;
    if (finalizer == nullptr)
    {
        GC_register_finalizer_no_order(object, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    FinalizerRecord* record = static_cast<FinalizerRecord*>(GC_MALLOC(sizeof(FinalizerRecord)));
    // The record is allocated before anything is registered, so on failure the object keeps its
    // previous finalizer.
    if (record == nullptr)
    {
        ManagedRuntime::ReportError("No memory to register a finalizer");
        return;
    }
    record->finalizer = finalizer;
    record->userData = userData;
    GC_register_finalizer_no_order(object, &RunRecordFinalizer, record, nullptr, nullptr);
}

size_t GarbageCollector::GetHeapSize()
{
    return GC_get_heap_size();
}

size_t GarbageCollector::GetFreeBytes()
{
    return GC_get_free_bytes();
}

uint64_t GarbageCollector::GetCollectionCount()
{
    return GC_get_gc_no();
}

int32_t GarbageCollector::GetMarkerCount()
{
    // GC_get_parallel counts the helper threads without the one that starts the collection: 3
    // helpers give 4 markers, none gives 1.
    return GC_get_parallel() + 1;
}

bool GarbageCollector::IsHeapPointer(const void* address)
{
    // An interior address counts too, not only the start of a block.
    return address != nullptr && GC_is_heap_ptr(address) != 0;
}

void GarbageCollector::MarkHeldByCollectedObject(const void* block)
{
#if defined(NUVRA_LEAK_CHECKER)
    if (block != nullptr)
        __lsan_ignore_object(block);
#else
    (void)block;
#endif
}
} // namespace Runtime
