// The collector (Boehm GC, conservative and non-moving): full collections, heap figures and
// finalization. Finalizers never run inside a collection: objects found unreachable queue
// their finalizer, and the main thread runs the queue once per frame by calling
// RunPendingFinalizers (the finalizer pump). Collections may be started from any attached
// thread; the pump only on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace System
{
class Object;
}

namespace Runtime
{
using Finalizer = void (*)(System::Object* object, void* userData);

class GarbageCollector
{
public:
    // A full, stop-the-world collection.
    static void Collect();
    // Runs the queued finalizers on the calling (main) thread and answers how many ran. On any
    // other thread it reports an error and runs none. An exception escaping a finalizer is
    // reported and swallowed.
    static int32_t RunPendingFinalizers();
    static bool HasPendingFinalizers();

    // Registers (or with a null finalizer removes) the finalizer of one object, replacing the
    // previous one. It runs once, at the pump after the object became unreachable; the object
    // is freed at a later collection unless the finalizer made it reachable again.
    static void RegisterFinalizer(System::Object* object, Finalizer finalizer, void* userData);

    static size_t GetHeapSize();
    static size_t GetFreeBytes();
    static uint64_t GetCollectionCount();
    // The threads that mark in a collection, the collecting one included: 1 until the
    // collector has started its marker threads (with the first attached thread), and 1 where
    // the process may run on one processor only.
    static int32_t GetMarkerCount();
    // True when the address lies in the collected heap.
    static bool IsHeapPointer(const void* address);
    // A native block (the start of a new'd object) whose only owner is a collected object, which
    // frees it from its finalizer. The leak checker of the sanitizer build does not scan the
    // collected heap, so such a block still owned at exit would read as lost: it is marked held.
    // Does nothing in other builds.
    static void MarkHeldByCollectedObject(const void* block);
};
} // namespace Runtime
