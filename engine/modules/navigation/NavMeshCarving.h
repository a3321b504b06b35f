// `Nuvra::NavMeshCarving`: the navigation manager's run-time carving. It keeps one record per
// carving obstacle, notices which obstacles changed (their change count), finds the tiles their
// new and old footprints touch, rebuilds each such tile from its baked data in a job of its own,
// and swaps the results into the mesh: a carved tile replaces the live one, a tile no shape cuts
// any more gets its baked data back. Baked data is never changed.
//
// Main thread; the carve jobs read only their own job, the baked tile data and the manager's bake
// parameters, and every change to those waits for the jobs first (`ApplyCarveResults`).
#pragma once

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/modules/navigation/mesh/carving/CarveHulls.h"

#include <cstdint>
#include <set>
#include <vector>

namespace Nuvra
{
class NavMeshObstacle;
class NavigationManager;

class NavMeshCarving
{
public:
    explicit NavMeshCarving(NavigationManager& manager) : m_Manager(manager) {}
    // Waits for running jobs; results never applied are freed.
    ~NavMeshCarving();
    NavMeshCarving(const NavMeshCarving&) = delete;
    NavMeshCarving& operator=(const NavMeshCarving&) = delete;

    // The record index goes into `handle`; removal appends the old footprint to the pending ones.
    void AddObstacle(NavMeshObstacle& obstacle, int32_t& handle);
    void RemoveObstacle(int32_t& handle);
    // A surface whose tiles were inserted: its tiles under standing obstacles are carved next.
    void AddSurface(int32_t surfaceHandle) { m_NewSurfaces.insert(surfaceHandle); }

    void ScheduleCarving();
    void LaunchCarveJobs();
    // Waits for the jobs, then puts their tiles into the mesh.
    void ApplyCarveResults();

    size_t GetJobCount() const { return m_Jobs.size(); }
    size_t GetRecordCount() const { return m_Records.size(); }

private:
    struct CarveRecord
    {
        ObstacleCarveShape shape;
        MinMaxAABB footprint;
        NavMeshObstacle* obstacle;
        uint32_t versionSeen;
    };
    struct CarveTileJob
    {
        int32_t surface;
        int32_t x;
        int32_t y;
        std::vector<ObstacleCarveShape> shapes;
    };
    struct CarveTileResult
    {
        uint8_t* data;
        int32_t size;
        int32_t status;
    };

    int CollectTileShapes(CarveTileJob& job, const MinMaxAABB& bounds, const std::vector<MinMaxAABB>& fresh);
    void CopyOverlappingShapes(CarveTileJob& job, const MinMaxAABB& bounds) const;
    static void CarveTileJobFunc(void* data, unsigned index);

    NavigationManager& m_Manager;
    JobFence m_Fence;
    std::vector<CarveRecord> m_Records;
    std::vector<int32_t> m_FreeIndices;
    std::vector<MinMaxAABB> m_Pending;
    std::set<int32_t> m_NewSurfaces;
    std::vector<CarveTileJob> m_Jobs;
    std::vector<CarveTileResult> m_Results;
};

// Shapes in cutting order: smaller centre x, then z, then y, then the larger extents first.
bool CarveShapeLess(const ObstacleCarveShape& a, const ObstacleCarveShape& b);
} // namespace Nuvra
