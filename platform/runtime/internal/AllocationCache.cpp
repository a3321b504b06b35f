#include "platform/runtime/internal/AllocationCache.h"

#include "platform/runtime/internal/GcApi.h"

#include <gc/gc_inline.h>

#include <atomic>
#include <cstring>

namespace Runtime
{
namespace internal
{
__thread AllocationCache* t_AllocationCache __attribute__((tls_model("initial-exec"))) = nullptr;

namespace
{
// Counts the collector's marks (and stops of the world before them); read around filing a run.
std::atomic<uint32_t> s_MarkEpoch{0};
GC_on_collection_event_proc s_PreviousEventHandler = nullptr;

void GC_CALLBACK CountMarks(GC_EventType event)
{
    if (event == GC_EVENT_PRE_STOP_WORLD || event == GC_EVENT_MARK_START)
        s_MarkEpoch.fetch_add(1);
    if (s_PreviousEventHandler != nullptr)
        s_PreviousEventHandler(event);
}

bool InstallMarkCounter()
{
    s_PreviousEventHandler = GC_get_on_collection_event();
    GC_set_on_collection_event(&CountMarks);
    return true;
}
} // namespace

static_assert(GC_GRANULE_BYTES == kGranuleBytes, "the caches' unit is the collector's granule");
static_assert(kCachedGranules < GC_TINY_FREELISTS, "the caches hold the collector's small sizes only");
static_assert(RunCapacity(1) <= UINT16_MAX && kSlotsPerKind <= UINT16_MAX, "run slots fit the run's indices");

bool CreateAllocationCache()
{
    if (t_AllocationCache != nullptr)
        return true;
    static const bool s_MarkCounterInstalled = InstallMarkCounter();
    (void)s_MarkCounterInstalled;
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

void* RefillScannedAndTake(AllocationCache* cache, size_t granules)
{
    // The collector fills the list in place, under its lock: the head is in scanned memory from
    // the start.
    void** const head = &cache->scanned[granules];
    GC_generic_malloc_many(granules * kGranuleBytes, GC_I_NORMAL, head);
    void* const object = *head;
    if (object == nullptr)
        return AllocateUncached(granules * kGranuleBytes - cache->extraBytes, false);
    *head = *static_cast<void**>(object);
    *static_cast<void**>(object) = nullptr;
    return object;
}

void* RefillPointerFreeAndTake(AllocationCache* cache, size_t granules)
{
    const size_t offset = RunOffset(granules);
    const size_t capacity = RunCapacity(granules);
    void** const slots = &cache->slots[offset];
    const uint32_t epoch = s_MarkEpoch.load();
    void* head = nullptr;
    GC_generic_malloc_many(granules * kGranuleBytes, GC_I_PTRFREE, &head);
    // The collector links the run through the objects' first words and does not trace those
    // links in pointer-free objects. The head and the object in hand are held here; once a
    // collection has marked, the rest of the run may have been reclaimed and handed out again,
    // so the run ends at the first link read after a mark.
    size_t count = 0;
    for (void* object = head; object != nullptr && count < capacity;)
    {
        void* const next = *static_cast<void**>(object);
        slots[count++] = object;
        // The link is read before the marks are counted (a collection stops this thread with a
        // signal: the fence keeps the compiler from moving the read past the count); once read
        // with no mark since, `next` is held in this frame, where the collector finds it.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (s_MarkEpoch.load() != epoch)
            break;
        object = next;
    }
    // Objects past the capacity (none while the collector's runs keep to one block) are left
    // unreferenced and collected.
    if (count == 0)
        return AllocateUncached(granules * kGranuleBytes - cache->extraBytes, true);
    void* const first = slots[0];
    slots[0] = nullptr;
    cache->runs[granules] = {static_cast<uint16_t>(offset + 1), static_cast<uint16_t>(offset + count)};
    return first;
}
} // namespace internal
} // namespace Runtime
