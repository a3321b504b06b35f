#include "platform/runtime/internal/AllocationCache.h"

#include "platform/runtime/internal/GcApi.h"

#include <gc/gc_inline.h>

#include <cstring>

namespace Runtime
{
namespace internal
{
__thread AllocationCache* t_AllocationCache __attribute__((tls_model("initial-exec"))) = nullptr;

static_assert(GC_GRANULE_BYTES == kGranuleBytes, "the caches' unit is the collector's granule");
static_assert(kCachedGranules < GC_TINY_FREELISTS, "the caches hold the collector's small sizes only");
static_assert(RunCapacity(1) <= UINT16_MAX && kSlotsPerKind <= UINT16_MAX, "run slots fit the run's indices");

bool CreateAllocationCache()
{
    if (t_AllocationCache != nullptr)
        return true;
    void* block = GC_MALLOC_UNCOLLECTABLE(sizeof(AllocationCache));
    if (block == nullptr)
        return false;
    std::memset(block, 0, sizeof(AllocationCache));
    AllocationCache* cache = static_cast<AllocationCache*>(block);
    cache->extraBytes = GC_get_all_interior_pointers() ? 1 : 0;
    t_AllocationCache = cache;
    return true;
}

void ReleaseAllocationCache()
{
    AllocationCache* cache = t_AllocationCache;
    if (cache == nullptr)
        return;
    t_AllocationCache = nullptr;
    GC_FREE(cache);
}

void* AllocateUncached(size_t size, bool pointerFree)
{
    return pointerFree ? GC_MALLOC_ATOMIC(size) : GC_MALLOC(size);
}

void* RefillAndTake(AllocationCache* cache, size_t granules, bool pointerFree)
{
    const size_t kind = pointerFree ? 0 : 1;
    const size_t offset = RunOffset(granules);
    const size_t capacity = RunCapacity(granules);
    void** const slots = &cache->slots[kind][offset];
    // The collector links a run through the objects' first words. It does not trace those links
    // in pointer-free objects, so no collection may run until every object of the run sits in a
    // slot; scanned objects are reached through the links meanwhile.
    if (pointerFree)
        GC_disable();
    void* head = nullptr;
    GC_generic_malloc_many(granules * kGranuleBytes, pointerFree ? GC_I_PTRFREE : GC_I_NORMAL, &head);
    size_t count = 0;
    for (void* object = head; object != nullptr && count < capacity; ++count)
    {
        void* const next = *static_cast<void**>(object);
        *static_cast<void**>(object) = nullptr;
        slots[count] = object;
        object = next;
    }
    // Objects past the capacity (none while the collector's runs keep to one block) are left
    // unreferenced and collected.
    if (pointerFree)
        GC_enable();
    if (count == 0)
        return AllocateUncached(granules * kGranuleBytes - cache->extraBytes, pointerFree);
    void* const first = slots[0];
    slots[0] = nullptr;
    cache->runs[kind][granules] = {static_cast<uint16_t>(offset + 1), static_cast<uint16_t>(offset + count)};
    return first;
}
} // namespace internal
} // namespace Runtime
