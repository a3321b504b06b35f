// `NavProximityGrid`: a hashed 2D grid over x and z of the swept boxes of the crowd's agents and
// obstacles, rebuilt once a frame, that answers which items may lie within a box. Items are
// stored once per cell they cover, in a fixed pool of at most 65535 entries; once the pool is
// full further cells are not stored until the next `Clear`. Cell numbers are 16-bit: coordinates
// beyond them (or not finite) fall in the outermost cells. Queries over several cells visit them
// in a square spiral from the centre, so the nearest cells fill a short output first; a query
// visits at most the cells of its range clamped to the grid's bounds, and never more entries than
// the grid holds.
//
// `NavLocalBoundary`: the up to 8 nearest wall segments of the mesh around an agent, sorted by
// their squared horizontal distance, refreshed when the agent has moved far enough.
//
// Ownership: each owns its storage (navigation allocation hooks). One thread at a time.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>

struct dtNavMeshQuery;
struct dtQueryFilter;

class NavProximityGrid
{
public:
    static constexpr uint16_t kEnd = 0xFFFF;
    static constexpr int32_t kMaxItems = 65535;

    NavProximityGrid() = default;
    ~NavProximityGrid();
    NavProximityGrid(const NavProximityGrid&) = delete;
    NavProximityGrid& operator=(const NavProximityGrid&) = delete;

    // Capacity min(maxItems, 65535), buckets the smallest power of two not below it; empty, cell
    // size 1 x 1. False when the storage cannot be allocated (the grid is then empty).
    bool Init(int32_t maxItems);
    void Clear(float cellSizeX, float cellSizeZ);
    void AddItem(uint16_t id, float minX, float minZ, float maxX, float maxZ);
    // The distinct ids of the items in the cells the box covers, at most `maxIds`; returns the
    // count.
    int QueryItems(float minX, float minZ, float maxX, float maxZ, uint16_t* ids, int maxIds) const;

    int32_t GetItemCount() const { return m_ItemCount; }
    int32_t GetItemCapacity() const { return m_ItemCapacity; }
    int32_t GetBucketCount() const { return m_BucketCount; }
    // Smallest and largest cell x and z holding items.
    const int32_t* GetBounds() const { return m_Bounds; }

private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t z;
    };
    void Release();
    int Bucket(int32_t x, int32_t z) const;
    int CollectCell(int32_t x, int32_t z, uint16_t* ids, int count, int maxIds, bool unique) const;
    // The distinct ids of the stored entries within the cells x0..x1, z0..z1, in spiral order
    // around (cx, cz).
    int CollectEntries(int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t cx, int32_t cz, uint16_t* ids,
                       int maxIds) const;

    float m_InvCellX = 1.0f;
    float m_InvCellZ = 1.0f;
    Item* m_Items = nullptr;
    int32_t m_ItemCount = 0;
    int32_t m_ItemCapacity = 0;
    uint16_t* m_Buckets = nullptr;
    int32_t m_BucketCount = 0;
    int32_t m_Bounds[4] = {65535, 65535, -65535, -65535};
    // The ids a query has output (one bit per id), cleared again before it returns; each thread
    // has its own.
    static thread_local uint64_t m_Seen[1024];
};

struct NavBoundarySegment
{
    Vector3f start;
    Vector3f end;
    float key; // squared horizontal distance from the centre
};

class NavLocalBoundary
{
public:
    static constexpr int kMaxSegments = 8;

    NavLocalBoundary() { Reset(); }
    // No centre (every component the largest finite float), no segments.
    void Reset();
    // The walls of the polygons within `range` of `position`, starting from `poly` (0 resets).
    void Update(dtPolyHandle poly, const Vector3f& position, dtNavMeshQuery* query, const dtQueryFilter& filter,
                float range);
    // Keeps the segments sorted by key: an equal key goes before the stored one, a ninth farther
    // than all is dropped.
    void Insert(const Vector3f& start, const Vector3f& end, float key);

    const Vector3f& GetCenter() const { return m_Center; }
    int GetSegmentCount() const { return m_Count; }
    const NavBoundarySegment& GetSegment(int i) const { return m_Segments[i]; }

private:
    Vector3f m_Center{};
    NavBoundarySegment m_Segments[kMaxSegments]{};
    int32_t m_Count = 0;
};
