// Per-thread caches of collected storage: each attached thread takes small objects from runs the
// collector hands out a block at a time, instead of one collector call per object.
//
// A thread's cache lives in one uncollectable block, which the collector scans: every object
// waiting there is reachable, so a collection neither reclaims it nor hands it out again. An
// object leaves the cache with nothing in the cache pointing to it, so a taken object is kept
// alive by its users only. Scanned objects come zeroed from the collector (the link word is
// cleared as the object is taken); pointer-free ones hold whatever they held before, as from
// GC_MALLOC_ATOMIC.
//
// Only the owning thread reads or writes its cache. The cache is made when the thread attaches
// (ManagedRuntime::Initialize for the main thread) and dropped when it detaches; a thread with no
// cache allocates from the collector directly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Runtime
{
namespace internal
{
// The collector's allocation unit, and the largest object, in units, the caches hold (the
// collector's own thread-local lists stop at the same size).
constexpr size_t kGranuleBytes = 16;
constexpr size_t kCachedGranules = 24;
// The collector refills from one heap block at a time: a run is at most this many bytes plus one
// object.
constexpr size_t kRunBytes = 4096;

constexpr size_t RunCapacity(size_t granules)
{
    return kRunBytes / (granules * kGranuleBytes) + 1;
}

constexpr size_t RunOffset(size_t granules)
{
    size_t offset = 0;
    for (size_t g = 1; g < granules; ++g)
        offset += RunCapacity(g);
    return offset;
}

constexpr size_t kSlotsPerKind = RunOffset(kCachedGranules + 1);

struct AllocationCache
{
    // Bytes the collector adds to every object (one when it treats pointers to just past an
    // object as pointing into it).
    size_t extraBytes;
    // Scanned objects, by size in units: lists linked through their first words (the links are
    // traced, so every waiting object is reachable from its head).
    void* scanned[kCachedGranules + 1];
    // Pointer-free objects, by size in units: the objects in slots next..end-1 wait (a run of g
    // units owns the slots from RunOffset(g)). The collector does not trace links inside them,
    // so each waits in a slot of its own.
    struct Run
    {
        uint16_t next;
        uint16_t end;
    } runs[kCachedGranules + 1];
    void* slots[kSlotsPerKind];
};

// The calling thread's cache, or null. Initial-exec: the runtime is loaded with the program,
// never opened later, and this is read on every allocation.
extern __thread AllocationCache* t_AllocationCache __attribute__((tls_model("initial-exec")));

// Makes the calling thread's cache when it has none; false when the collector has no memory
// for it (the thread then allocates from the collector directly).
bool CreateAllocationCache();
// Drops the calling thread's cache; its waiting objects are collected later.
void ReleaseAllocationCache();
// Refill the list or run of the given size from the collector and take its first object; null
// when the collector gives none.
void* RefillScannedAndTake(AllocationCache* cache, size_t granules);
void* RefillPointerFreeAndTake(AllocationCache* cache, size_t granules);
// Storage from the collector itself, for threads without a cache and larger objects.
void* AllocateUncached(size_t size, bool pointerFree);

// Storage of at least size bytes, collected, scanned unless pointerFree; null when out of memory.
// Scanned storage is zero; pointer-free storage is as the collector left it.
inline void* AllocateCollected(size_t size, bool pointerFree)
{
    AllocationCache* const cache = t_AllocationCache;
    if (cache == nullptr)
        return AllocateUncached(size, pointerFree);
    const size_t granules = (size + cache->extraBytes + kGranuleBytes - 1) / kGranuleBytes;
    if (granules > kCachedGranules || granules == 0)
        return AllocateUncached(size, pointerFree);
    if (!pointerFree)
    {
        void** const head = &cache->scanned[granules];
        void* const object = *head;
        if (object == nullptr)
            return RefillScannedAndTake(cache, granules);
        *head = *static_cast<void**>(object);
        *static_cast<void**>(object) = nullptr;
        return object;
    }
    AllocationCache::Run& run = cache->runs[granules];
    if (run.next == run.end)
        return RefillPointerFreeAndTake(cache, granules);
    void** const slot = &cache->slots[run.next];
    void* const object = *slot;
    *slot = nullptr;
    ++run.next;
    return object;
}
} // namespace internal
} // namespace Runtime
