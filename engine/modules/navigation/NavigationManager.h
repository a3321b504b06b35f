// `Nuvra::NavigationManager`: the one run-time owner of navigation. It turns the `NavMeshData`
// assets that scenes load (NavMeshSettings.h) into surfaces of one tiled `dtNavMesh` with its
// query object and height query, hands out surface handles (positive, unique while loaded, the
// handle every tile of the surface carries), adds each asset's automatic off-mesh links, and
// offers the mesh operations that links and carving need: off-mesh connections and the baked or
// carved tile of a cell.
//
// Mesh states: Empty (no mesh, query or height query; the start state) and Loaded (from the
// first surface with at least one tile). Further surfaces must be baked with the same settings
// (all but the cell size). The mesh returns to Empty when its last surface leaves, on a failed
// first load and on `CleanupMesh`; handles restart at 1 then.
//
// Ownership: one instance (`CreateNavigationManager`), owning the mesh, the query and the height
// query; each surface's asset owns its tile blobs, which the mesh uses in place. Main thread
// only, but `FindBakedTileData` and `GetBakeParams`, which only read.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct dtNavMesh;
struct dtNavMeshQuery;
class HeightMeshQuery;
class NavCrowd;

namespace Nuvra
{
class NavMeshAgent;
class NavMeshCarving;
class NavMeshData;
class NavMeshObstacle;
class OffMeshLink;
struct NavMeshTileData;

// The bounds, the cell and the surface of one baked tile.
struct NavTileBounds
{
    float minX, minY, minZ;
    float maxX, maxY, maxZ;
    int32_t cellX, cellY;
    int32_t surfaceHandle;
};

// Whether two bakes may share one mesh: tile size, walkable height, radius and climb each within
// 1e-5 (a NaN never matches); the cell size is not compared.
bool SameBakeSettings(const NavMeshParams& a, const NavMeshParams& b);

class NavigationManager
{
public:
    static constexpr int kQueryNodes = 4096;

    // Installs the navigation allocation hooks; the destructor cleans the mesh up and clears them.
    NavigationManager();
    ~NavigationManager();
    NavigationManager(const NavigationManager&) = delete;
    NavigationManager& operator=(const NavigationManager&) = delete;

    // Surfaces. `LoadSurface` returns the new handle, or 0 when nothing was loaded (an asset
    // without tiles into an empty manager, other bake settings, a tile the mesh refuses: the
    // reason is reported, and nothing of the asset stays in the mesh).
    int32_t LoadSurface(NavMeshData& asset);
    // Handles that are not loaded are ignored.
    void UnloadSurface(int32_t handle);
    void UnloadSurfacesOf(const NavMeshData* asset);
    void CollectSurfaceAssets(std::set<int32_t>& instanceIDs) const;
    void CleanupMesh();
    size_t GetSurfaceCount() const { return m_Surfaces.size(); }
    bool IsSurfaceLoaded(int32_t handle) const { return m_Surfaces.count(handle) != 0; }
    // The connections of the surface's automatic off-mesh links (empty when not loaded).
    const std::vector<dtPolyHandle>& GetSurfaceConnections(int32_t handle) const;

    // Agent registry: each agent keeps its index (-1 when not registered); removal swaps the last
    // entry into the gap.
    void RegisterAgent(NavMeshAgent& agent, int32_t& index);
    void UnregisterAgent(int32_t& index);
    size_t GetAgentCount() const { return m_Agents.size(); }
    NavMeshAgent* GetAgent(size_t i) const { return m_Agents[i]; }

    // Obstacle and off-mesh link registries, the same way. Unregistering an obstacle removes it
    // from carving and from the crowd.
    struct ObstacleEntry
    {
        NavMeshObstacle* obstacle;
        int32_t carveIndex;
        int32_t crowdIndex;
        // Its shape was refused by the crowd once (named then).
        bool refused = false;
    };
    void RegisterObstacle(NavMeshObstacle& obstacle, int32_t& index);
    void UnregisterObstacle(int32_t& index);
    size_t GetObstacleCount() const { return m_Obstacles.size(); }
    const ObstacleEntry& GetObstacleEntry(size_t i) const { return m_Obstacles[i]; }
    void RegisterOffMeshLink(OffMeshLink& link, int32_t& index);
    void UnregisterOffMeshLink(int32_t& index);
    size_t GetOffMeshLinkCount() const { return m_OffMeshLinks.size(); }

    // The frame's work. Before the scripts' update: finished carving enters the mesh, links are
    // brought up to date (agents crossing one follow its new reference), the crowd steps and the
    // agents' transforms follow. After the update: obstacles reach the crowd and carving, and the
    // carve jobs for the next frame start.
    void UpdateBeforeScripts();
    void UpdateOffMeshLinks();
    void UpdateCrowd();
    void UpdateObstacles();
    void UpdateCarving();

    // Off-mesh connections; each does nothing (0 / false) without a mesh.
    dtPolyHandle AddOffMeshConnection(const Vector3f& start, const Vector3f& end, int32_t userId, int32_t bidirectional,
                                      int32_t area);
    void RemoveOffMeshConnection(dtPolyHandle ref);
    void SetOffMeshConnectionCost(dtPolyHandle ref, float cost);
    void SetOffMeshConnectionActivated(dtPolyHandle ref, bool activated);
    bool GetOffMeshConnection(dtPolyHandle ref, Vector3f& start, Vector3f& end, float& radius) const;

    // Tile services of carving.
    void CollectTileBounds(std::vector<NavTileBounds>& out) const;
    // The first non-empty baked tile of the surface's asset at that cell, or null.
    const NavMeshTileData* FindBakedTileData(int32_t surfaceHandle, int32_t x, int32_t y) const;
    void RemoveTileAt(int32_t surfaceHandle, int32_t x, int32_t y);
    // Puts the baked tile of the cell back in place of whatever lies there (nothing when it is
    // already in place).
    void RestoreBakedTile(int32_t surfaceHandle, int32_t x, int32_t y);
    // The mesh takes ownership of `data` (allocated with `NavAlloc`); freed at once on failure.
    void AddCarvedTile(uint8_t* data, int32_t size, int32_t surfaceHandle);

    dtNavMesh* GetMesh() const { return m_Mesh; }
    dtNavMeshQuery* GetQuery() const { return m_Query; }
    HeightMeshQuery* GetHeightQuery() const { return m_HeightQuery; }
    // Created with the first mesh and kept until the manager goes.
    NavCrowd* GetCrowd() const { return m_Crowd; }
    NavMeshCarving* GetCarving() const { return m_Carving; }
    const NavMeshParams& GetBakeParams() const { return m_BakeParams; }
    float GetPredictionTime() const { return m_PredictionTime; }
    int32_t GetPathSearchIterations() const { return m_PathSearchIterations; }

private:
    struct LoadedSurface
    {
        NavMeshData* asset;
        std::vector<std::pair<int32_t, int32_t>> tileCells;
        std::vector<dtPolyHandle> connections;
    };

    void CreateMesh(const NavMeshData& asset);
    void ReportCreateFailure(const char* stage);
    bool InitializeCrowd(float maxAgentRadius);
    int32_t AddSurface(NavMeshData& asset);

    NavMeshParams m_BakeParams{};
    float m_PredictionTime = 2.0f;
    int32_t m_PathSearchIterations = 100;
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<ObstacleEntry> m_Obstacles;
    std::vector<OffMeshLink*> m_OffMeshLinks;
    NavCrowd* m_Crowd = nullptr;
    NavMeshCarving* m_Carving = nullptr;
    bool m_CrowdReady = false;
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    HeightMeshQuery* m_HeightQuery = nullptr;
    uint32_t m_NextSurfaceHandle = 0;
    std::map<int32_t, LoadedSurface> m_Surfaces;
};

// The module's instance: created by the navigation module's initialisation, which also sets the
// two player-loop navigation hooks; destroyed by its clean-up.
void CreateNavigationManager();
void DestroyNavigationManager();
NavigationManager* GetNavigationManager();
// The two player-loop hooks; nothing without a manager.
void NavMeshPreUpdateHook();
void NavMeshPostUpdateHook();
} // namespace Nuvra
