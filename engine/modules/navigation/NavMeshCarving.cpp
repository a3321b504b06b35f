/*
 * Recuts navigation tiles around obstacles in three steps: `ScheduleCarving` picks the tiles and
 * copies the shapes each needs, `LaunchCarveJobs` cuts them in jobs or inline, and
 * `ApplyCarveResults` waits and swaps the results in. A non-empty `m_Jobs` marks a pass not yet
 * applied. Places obstacles have left are collected in `m_Pending` until the next pass, so a tile
 * is also redone when an obstacle merely goes away.
 */
#include "engine/modules/navigation/NavMeshCarving.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/NavigationManager.h"
#include "engine/modules/navigation/mesh/carving/CarvedTileBuilder.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
// Inclusive: touching boxes overlap; a reset box overlaps nothing.
bool Overlap(const MinMaxAABB& a, const MinMaxAABB& b)
{
    return a.m_Min.x <= b.m_Max.x && b.m_Min.x <= a.m_Max.x && a.m_Min.y <= b.m_Max.y && b.m_Min.y <= a.m_Max.y &&
           a.m_Min.z <= b.m_Max.z && b.m_Min.z <= a.m_Max.z;
}

bool AnyOverlap(const std::vector<MinMaxAABB>& boxes, const MinMaxAABB& bounds)
{
    for (const MinMaxAABB& box : boxes)
        if (Overlap(box, bounds))
            return true;
    return false;
}

float LengthSq(const Vector3f& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// The one pass in flight (the fence guarantees there is only one).
struct CarvePass
{
    NavigationManager* manager;
    // Untyped because the job and result types are private to `NavMeshCarving`; `CarveTileJobFunc`
    // casts them back.
    void* jobs;
    void* results;
};
// Lives at namespace scope because jobs hold its address after `LaunchCarveJobs` has returned.
CarvePass gCarvePass;
} // namespace

// Record order depends on which slots were reused. Sorting by geometry makes the cutting order
// independent of the order in which obstacles were added.
bool CarveShapeLess(const ObstacleCarveShape& a, const ObstacleCarveShape& b)
{
    if (a.center.x != b.center.x)
        return a.center.x < b.center.x;
    if (a.center.z != b.center.z)
        return a.center.z < b.center.z;
    if (a.center.y != b.center.y)
        return a.center.y < b.center.y;
    return LengthSq(a.extents) > LengthSq(b.extents);
}

NavMeshCarving::~NavMeshCarving()
{
    // Jobs write into `m_Results`, so they must end before its buffers are freed.
    SyncFence(m_Fence);
    for (CarveTileResult& result : m_Results)
        NavFree(result.data);
}

// Freed slots are reused and records never move to another index, so the handles of other
// obstacles stay valid.
void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int32_t& handle)
{
    int32_t index;
    if (!m_FreeIndices.empty())
    {
        index = m_FreeIndices.back();
        m_FreeIndices.pop_back();
    }
    else
    {
        index = static_cast<int32_t>(m_Records.size());
        m_Records.emplace_back();
    }
    CarveRecord& record = m_Records[static_cast<size_t>(index)];
    record.obstacle = &obstacle;
    // Differs from a fresh obstacle's low change count, so the next pass sees the obstacle as
    // changed even if its count is still 0.
    record.versionSeen = 0xFFFFFFFFu;
    record.shape = ObstacleCarveShape{};
    // An empty box: when the first pass queues it as the old footprint, it touches no tile.
    record.footprint = MinMaxAABB();
    handle = index;
}

void NavMeshCarving::RemoveObstacle(int32_t& handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= m_Records.size())
        return;
    CarveRecord& record = m_Records[static_cast<size_t>(handle)];
    record.obstacle = nullptr;
    // The tiles this obstacle had cut must be rebuilt without it, and after this call the
    // footprint is the only trace of where it stood.
    m_Pending.push_back(record.footprint);
    m_FreeIndices.push_back(handle);
    // Makes a second removal with the same handle do nothing.
    handle = -1;
}

// Takes unchanged obstacles too: a tile is rebuilt from its baked data, so cuts left out here
// would disappear.
void NavMeshCarving::CopyOverlappingShapes(CarveTileJob& job, const MinMaxAABB& bounds) const
{
    for (const CarveRecord& record : m_Records)
        if (record.obstacle != nullptr && Overlap(record.footprint, bounds))
            job.shapes.push_back(record.shape);
}

// Gives 0 for a tile that needs no work, 1 for one that an obstacle left and no shape touches now,
// and 2 for one with shapes to cut. In case 1 the job goes out with an empty shape list so that
// the old cut is undone.
int NavMeshCarving::CollectTileShapes(CarveTileJob& job, const MinMaxAABB& bounds,
                                      const std::vector<MinMaxAABB>& fresh)
{
    const bool pendingHit = AnyOverlap(m_Pending, bounds);
    if (!pendingHit && !AnyOverlap(fresh, bounds))
        return 0;
    CopyOverlappingShapes(job, bounds);
    return !job.shapes.empty() ? 2 : (pendingHit ? 1 : 0);
}

void NavMeshCarving::ScheduleCarving()
{
    // The jobs of a pass not yet applied still read its lists.
    if (m_Fence.HasGroup() || !m_Jobs.empty())
        ApplyCarveResults();
    bool inUse = false;
    for (const CarveRecord& record : m_Records)
        inUse = inUse || record.obstacle != nullptr;
    // Leaves `m_NewSurfaces` filled, so surfaces added while there are no obstacles are still
    // examined once one appears.
    if (!inUse && m_Pending.empty())
        return;
    std::vector<MinMaxAABB> fresh;
    for (CarveRecord& record : m_Records)
    {
        if (record.obstacle == nullptr)
            continue;
        const uint32_t count = static_cast<uint32_t>(record.obstacle->ChangeCount());
        if (count == record.versionSeen)
            continue;
        record.versionSeen = count;
        // The old footprint must be queued before the shape is refilled. An obstacle that moves
        // from x 0..1 to x 5..6 puts 0..1 into `m_Pending` and 5..6 into `fresh`, and the tiles at
        // both places are redone.
        m_Pending.push_back(record.footprint);
        record.obstacle->FillCarveShape(record.shape);
        record.footprint = record.shape.bounds;
        fresh.push_back(record.footprint);
    }
    if (fresh.empty() && m_Pending.empty() && m_NewSurfaces.empty())
        return;

    const NavMeshParams& params = m_Manager.GetBakeParams();
    const float r = params.walkableRadius, h = params.walkableHeight;
    std::vector<NavTileBounds> tiles;
    m_Manager.CollectTileBounds(tiles);
    for (const NavTileBounds& tile : tiles)
    {
        // Footprints are not widened by the agent size, so the tile box is. With a walkable radius
        // of 0.5 each side grows by 0.7075, and an obstacle just outside the tile still counts.
        // Height is added at the top only.
        const MinMaxAABB bounds(Vector3f(tile.minX - 1.415f * r, tile.minY, tile.minZ - 1.415f * r),
                                Vector3f(tile.maxX + 1.415f * r, tile.maxY + h, tile.maxZ + 1.415f * r));
        CarveTileJob job{tile.surfaceHandle, tile.cellX, tile.cellY, {}};
        if (m_NewSurfaces.count(tile.surfaceHandle) == 0)
        {
            if (CollectTileShapes(job, bounds, fresh) != 0)
                m_Jobs.push_back(std::move(job));
        }
        else
        {
            // An obstacle that has not changed is in neither `m_Pending` nor `fresh`, so tiles of
            // a new surface are tested against all records directly. Without shapes there is
            // nothing to cut or undo.
            CopyOverlappingShapes(job, bounds);
            if (!job.shapes.empty())
                m_Jobs.push_back(std::move(job));
        }
    }
    // Sized before launch, so each job writes its own element and the array does not move under
    // it.
    m_Results.assign(m_Jobs.size(), CarveTileResult{nullptr, 0, 0});
    m_NewSurfaces.clear();
    m_Pending.clear();
}

void NavMeshCarving::CarveTileJobFunc(void* data, unsigned index)
{
    CarvePass& pass = *static_cast<CarvePass*>(data);
    CarveTileJob& job = static_cast<CarveTileJob*>(pass.jobs)[index];
    CarveTileResult& result = static_cast<CarveTileResult*>(pass.results)[index];
    const NavMeshParams& params = pass.manager->GetBakeParams();
    // Stays in place if the baked tile is not found; `ApplyCarveResults` then removes the live
    // tile and adds none.
    result = CarveTileResult{nullptr, 0, kCarvedTileInvalid};
    const NavMeshTileData* baked = pass.manager->FindBakedTileData(job.surface, job.x, job.y);
    if (baked == nullptr)
        return;
    std::sort(job.shapes.begin(), job.shapes.end(), &CarveShapeLess);
    result.status = BuildCarvedTile(&result.data, &result.size, baked->m_MeshData.data(),
                                    static_cast<int32_t>(baked->m_MeshData.size()), static_cast<int>(job.shapes.size()),
                                    job.shapes.data(), params.walkableHeight, params.walkableRadius, params.tileSize);
}

void NavMeshCarving::LaunchCarveJobs()
{
    if (m_Jobs.empty())
        return;
    gCarvePass = CarvePass{&m_Manager, m_Jobs.data(), m_Results.data()};
    if (GetJobScheduler() == nullptr)
    {
        // Runs inline and leaves the fence without a group, which is why `ScheduleCarving` also
        // checks `m_Jobs` for a waiting pass.
        for (size_t i = 0; i < m_Jobs.size(); ++i)
            CarveTileJobFunc(&gCarvePass, static_cast<unsigned>(i));
        return;
    }
    ScheduleJobForEach(m_Fence, &CarveTileJobFunc, &gCarvePass, static_cast<int>(m_Jobs.size()));
}

void NavMeshCarving::ApplyCarveResults()
{
    SyncFence(m_Fence);
    for (size_t i = 0; i < m_Jobs.size(); ++i)
    {
        const CarveTileJob& job = m_Jobs[i];
        CarveTileResult& result = m_Results[i];
        if (result.status == kCarvedTileUnchanged)
        {
            m_Manager.RestoreBakedTile(job.surface, job.x, job.y);
            continue;
        }
        // The live tile goes first, because the carved one takes the same cell.
        m_Manager.RemoveTileAt(job.surface, job.x, job.y);
        // A built tile's buffer is handed to the manager; in the other cases it is freed here.
        if (result.status == kCarvedTileBuilt && result.data != nullptr && result.size > 0)
            m_Manager.AddCarvedTile(result.data, result.size, job.surface);
        else
            NavFree(result.data);
        result.data = nullptr;
    }
    // Empty lists mark the pass as applied, so a second call has nothing to do.
    m_Jobs.clear();
    m_Results.clear();
}
} // namespace Nuvra
