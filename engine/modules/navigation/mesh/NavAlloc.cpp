/*
 * Routes the navigation code's memory requests through one shared table of function pointers,
 * gHooks. Until InstallEngineNavAllocHooks or SetNavAllocHooks fills that table, allocations
 * return null and frees do nothing. A block is released through the table current at that moment,
 * so hooks belong in place before the first allocation and must not change while blocks are live.
 */
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"

namespace
{
NavAllocHooks gHooks = {};

void* EngineAllocate(size_t size) { return AllocateMemory(size, 16, kMemAI); }
void EngineFree(void* p) { FreeMemory(p, kMemAI); }
void* EngineAllocateTemp(size_t size) { return AllocateMemory(size, 16, kMemTempAlloc); }
void EngineFreeTemp(void* p) { FreeMemory(p, kMemTempAlloc); }
void* EngineReallocate(void* p, size_t size) { return ReallocateMemory(p, size, 16, kMemAI); }
} // namespace

void SetNavAllocHooks(const NavAllocHooks* hooks)
{
    gHooks = hooks != nullptr ? *hooks : NavAllocHooks{};
}

void InstallEngineNavAllocHooks()
{
    const NavAllocHooks hooks = {EngineAllocate, EngineFree, EngineAllocateTemp, EngineFreeTemp, EngineReallocate};
    SetNavAllocHooks(&hooks);
}

void* NavAlloc(size_t size) { return gHooks.allocate != nullptr ? gHooks.allocate(size) : nullptr; }

void NavFree(void* p)
{
    if (p != nullptr && gHooks.free != nullptr)
        gHooks.free(p);
}

void* NavAllocTemp(size_t size) { return gHooks.allocateTemp != nullptr ? gHooks.allocateTemp(size) : nullptr; }

void NavFreeTemp(void* p)
{
    if (p != nullptr && gHooks.freeTemp != nullptr)
        gHooks.freeTemp(p);
}

void* NavRealloc(void* p, size_t size) { return gHooks.reallocate != nullptr ? gHooks.reallocate(p, size) : nullptr; }

// Adds the header and six sections in 64 bits, so large counts cannot wrap to a small size; a
// negative count gives -1. The strides must match those SectionsOf steps by. Example: 4 vertices
// and 1 polygon need the header plus 48 + 32 bytes.
int64_t dtTileDataSize(const dtTileHeader& h)
{
    const int32_t counts[] = {h.vertCount, h.polyCount, h.detailRangeCount, h.detailVertCount, h.detailTriCount,
                              h.bvNodeCount};
    for (int32_t count : counts)
        if (count < 0)
            return -1;
    return static_cast<int64_t>(sizeof(dtTileHeader)) + 12 * static_cast<int64_t>(h.vertCount) +
           32 * static_cast<int64_t>(h.polyCount) + 12 * static_cast<int64_t>(h.detailRangeCount) +
           12 * static_cast<int64_t>(h.detailVertCount) + 8 * static_cast<int64_t>(h.detailTriCount) +
           16 * static_cast<int64_t>(h.bvNodeCount);
}
