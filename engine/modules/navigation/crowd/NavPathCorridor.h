// `NavPathCorridor`: the path a crowd agent follows: its position on the mesh, its target, and
// the polygons from the one under the position to the target's. The crowd keeps it short and
// valid as the agent moves: moves slide along the surface and drop the polygons left behind,
// visible or cheaply found shortcuts replace the front of the path, corners are extracted for
// steering and off-mesh links are hopped over. All queries go through the query and filter the
// caller hands in.
//
// A corridor is stale when its stamp is 0 or differs from the mesh's off-mesh change counter
// (links added, removed or changed since the path was computed).
//
// Ownership: the path array (navigation allocation hooks), grown in multiples of the chunk.
// One thread at a time.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>

struct dtNavMesh;
struct dtNavMeshQuery;
struct dtQueryFilter;

// Grows a polygon array (navigation allocation hooks) to hold `count`, in multiples of `chunk`;
// false (nothing changed) when the allocation fails.
bool GrowPolygonArray(dtPolyHandle*& array, int32_t& capacity, int32_t count, int32_t chunk);

class NavPathCorridor
{
public:
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    NavPathCorridor() = default;
    ~NavPathCorridor();
    NavPathCorridor(const NavPathCorridor&) = delete;
    NavPathCorridor& operator=(const NavPathCorridor&) = delete;

    bool Init(const dtNavMesh* mesh, int32_t chunk);
    void ResetToPolygon(dtPolyHandle poly, const Vector3f& point);
    void ResetInvalid();
    void SetCorridor(const Vector3f& target, const dtNavMeshQuery* query, const dtPolyHandle* path, int32_t count,
                     bool partial);
    void MovePosition(const Vector3f& point, dtNavMeshQuery* query, const dtQueryFilter& filter);
    void OptimizePathVisibility(const Vector3f& next, const dtNavMeshQuery* query, const dtQueryFilter& filter);
    bool OptimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter& filter);
    // Up to `maxCorners` corners (x, y, z each), their flags and polygons; a corner starting an
    // off-mesh link ends the list.
    dtResult FindCorners(float* positions, uint8_t* flags, dtPolyHandle* polys, int* outCount, int maxCorners,
                         const dtNavMeshQuery* query) const;
    bool MoveOverOffMeshLink(dtPolyHandle link, Vector3f& outStart, Vector3f& outEnd, const dtNavMeshQuery* query);
    void Arrive();
    bool TryMoveTarget(dtPolyHandle poly, const Vector3f& point);
    void SetValid(bool valid) { m_Flags = valid ? (m_Flags | kValid) : (m_Flags & ~kValid); }
    void MarkStale() { m_Stamp = 0; }
    void SetStamp(int32_t stamp) { m_Stamp = stamp; }
    bool IsStale() const;

    dtPolyHandle FirstPolygon() const { return m_Count > 0 ? m_Path[0] : 0; }
    dtPolyHandle LastPolygon() const { return m_Count > 0 ? m_Path[m_Count - 1] : 0; }
    const Vector3f& GetPosition() const { return m_Position; }
    const Vector3f& GetTarget() const { return m_Target; }
    const dtPolyHandle* GetPath() const { return m_Path; }
    int32_t GetPathCount() const { return m_Count; }
    int32_t GetCapacity() const { return m_Capacity; }
    uint8_t GetFlags() const { return m_Flags; }

    // The path merges, exposed for their own tests. Return the new count.
    static int32_t MergeStartMoved(dtPolyHandle* path, int32_t count, int32_t capacity, const dtPolyHandle* visited,
                                   int32_t visitedCount);
    static int32_t MergeStartShortcut(dtPolyHandle* path, int32_t count, int32_t capacity,
                                      const dtPolyHandle* visited, int32_t visitedCount);

private:
    int32_t CurrentStamp() const;
    bool Grow(int32_t count);

    Vector3f m_Position{};
    Vector3f m_Target{};
    const dtNavMesh* m_Mesh = nullptr;
    dtPolyHandle* m_Path = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    int32_t m_Chunk = 32;
    uint8_t m_Flags = 0;
    int32_t m_Stamp = 0;
};
