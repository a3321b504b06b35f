// Pool and link helpers shared by the mesh's own sources.
#pragma once

#include "engine/modules/navigation/mesh/NavMesh.h"

#include <cstring>

namespace navmesh
{
// Called for the new entries after a growth (ascending order) before they join the free list.
inline void InitPoolEntry(dtMeshTile& tile)
{
    std::memset(&tile, 0, sizeof(tile));
    tile.salt = 1;
}
inline void InitPoolEntry(dtOffMeshRecord& record)
{
    std::memset(&record, 0, sizeof(record));
    record.salt = 1;
    record.firstLink = -1;
}
inline void InitPoolEntry(dtPolyLink& link) { std::memset(&link, 0, sizeof(link)); }

// Takes an index (growing the pool when the free list is empty), or -1. `limit` bounds the
// capacity (the reference bits that address the pool).
template <typename T>
int32_t TakeIndex(dtIndexPool<T>& pool, int64_t limit)
{
    if (pool.freeHead < 0)
    {
        const int64_t grown = pool.capacity == 0 ? 4 : static_cast<int64_t>(pool.capacity) * 2;
        const int64_t capacity = grown > limit ? limit : grown;
        if (capacity <= pool.capacity)
            return -1;
        void* items = NavRealloc(pool.items, static_cast<size_t>(capacity) * sizeof(T));
        if (items == nullptr)
            return -1;
        pool.items = static_cast<T*>(items);
        for (int32_t i = static_cast<int32_t>(capacity) - 1; i >= pool.capacity; --i)
        {
            InitPoolEntry(pool.items[i]);
            pool.items[i].next = pool.freeHead;
            pool.freeHead = i;
        }
        pool.capacity = static_cast<int32_t>(capacity);
    }
    const int32_t index = pool.freeHead;
    pool.freeHead = pool.items[index].next;
    pool.items[index].next = 0;
    return index;
}

template <typename T>
void ReleaseIndex(dtIndexPool<T>& pool, int32_t index)
{
    pool.items[index].next = pool.freeHead;
    pool.freeHead = index;
}

constexpr int64_t kTilePoolLimit = int64_t(1) << 28;
constexpr int64_t kOffMeshPoolLimit = int64_t(1) << 16;
constexpr int64_t kLinkPoolLimit = int64_t(1) << 30;

// Makes a link and pushes it at the head of the list `head`; false when the pool cannot grow.
inline bool PushLink(dtNavMesh* mesh, int32_t& head, dtPolyHandle target, uint8_t edge, uint8_t side, uint8_t pmin,
                     uint8_t pmax)
{
    const int32_t index = TakeIndex(mesh->links, kLinkPoolLimit);
    if (index < 0)
        return false;
    dtPolyLink& link = mesh->links.items[index];
    link.target = target;
    link.edge = edge;
    link.side = side;
    link.portalMin = pmin;
    link.portalMax = pmax;
    link.next = head;
    head = index;
    return true;
}

// Unlinks and releases the first link of list `head` whose target is `to`; returns its edge or -1.
inline int DropFirstLinkTo(dtNavMesh* mesh, int32_t& head, dtPolyHandle to)
{
    int32_t* slot = &head;
    while (*slot >= 0)
    {
        const int32_t index = *slot;
        dtPolyLink& link = mesh->links.items[index];
        if (link.target == to)
        {
            const int edge = link.edge;
            *slot = link.next;
            ReleaseIndex(mesh->links, index);
            return edge;
        }
        slot = &link.next;
    }
    return -1;
}

void dropLinkTo(dtNavMesh* mesh, dtPolyHandle from, dtPolyHandle to);
} // namespace navmesh

// No checks at all: only for references the caller has just validated. Never reached from the
// public queries, which all resolve with the salt and index checks.
void resolveRefUnchecked(const dtNavMesh* mesh, dtPolyHandle ref, const dtMeshTile** outTile,
                         const dtTilePoly** outPoly);

namespace navmesh
{
dtOffMeshRecord* OffMeshRecordFor(dtNavMesh* mesh, dtPolyHandle ref);
} // namespace navmesh
