/*
 * Owns the navigation mesh, its queries, the crowd and the carving, and drives them from two
 * player-loop hooks. The first loaded surface creates the mesh, later ones add tiles under their
 * own handles, and unloading the last one tears the mesh down while the crowd and carving objects
 * stay for the next load. Agents, obstacles and links sit in vectors and hold their own index,
 * which removal by swapping keeps right. The hook before the scripts applies carve results, then
 * updates links and crowd; the hook after them tracks obstacles, then schedules carving.
 */
#include "engine/modules/navigation/NavigationManager.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassMessageSwitch.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ObjectRefusals.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/navigation/NavMeshAgent.h"
#include "engine/modules/navigation/NavMeshCarving.h"
#include "engine/modules/navigation/NavMeshObstacle.h"
#include "engine/modules/navigation/OffMeshLink.h"
#include "engine/modules/navigation/NavMeshData.h"
#include "engine/modules/navigation/crowd/NavCrowd.h"
#include "engine/modules/navigation/mesh/HeightMeshQuery.h"
#include "engine/modules/navigation/mesh/NavMesh.h"
#include "engine/modules/navigation/mesh/NavMeshQuery.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <new>

namespace Nuvra
{
namespace
{
NavigationManager* gNavigationManager = nullptr;

bool Within(float a, float b)
{
    // A NaN fails the comparison.
    return std::fabs(a - b) <= 1e-5f;
}

// Null for a tile whose data is shorter than a header, empty data included. The pointer aims into
// the asset's own bytes and lasts only as long as they do.
const dtTileHeader* HeaderOf(const NavMeshTileData& tile)
{
    return tile.m_MeshData.size() >= sizeof(dtTileHeader) ? reinterpret_cast<const dtTileHeader*>(tile.m_MeshData.data())
                                                          : nullptr;
}
} // namespace

// The tolerance is absolute: tile sizes 0.5 and 0.500005 match, 0.5 and 0.5001 do not. A NaN value
// matches nothing, not even another NaN.
bool SameBakeSettings(const NavMeshParams& a, const NavMeshParams& b)
{
    return Within(a.tileSize, b.tileSize) && Within(a.walkableHeight, b.walkableHeight) &&
           Within(a.walkableRadius, b.walkableRadius) && Within(a.walkableClimb, b.walkableClimb);
}

NavigationManager::NavigationManager()
{
    InstallEngineNavAllocHooks();
}

NavigationManager::~NavigationManager()
{
    // Runs while the crowd and carving still exist, because it detaches the one and applies the
    // results of the other.
    CleanupMesh();
    delete m_Crowd;
    m_Crowd = nullptr;
    delete m_Carving;
    m_Carving = nullptr;
    // The allocation hooks set by the constructor come off last, after the mesh, crowd and carving
    // are gone.
    SetNavAllocHooks(nullptr);
}

bool NavigationManager::InitializeCrowd(float maxAgentRadius)
{
    if (m_Crowd == nullptr)
        m_Crowd = new NavCrowd();
    // The crowd is initialised once and only attached again for each new mesh. When Init fails the
    // flag stays false, so the next call tries Init again on the same object.
    if (!m_CrowdReady)
    {
        if (!m_Crowd->Init(4))
            return false;
        m_CrowdReady = true;
        struct Quality
        {
            uint8_t divisions, rings, depth;
        };
        const Quality qualities[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int set = 1; set <= 4; ++set)
        {
            // Sets 1 to 4 start as copies of set 0 and change three values. Set 3, for example,
            // takes row 2 and gets 7 divisions, 2 rings and depth 3; set 0 itself is left as the
            // crowd made it.
            NavAvoidanceParams params = m_Crowd->GetAvoidanceParams(0);
            params.divisions = qualities[set - 1].divisions;
            params.rings = qualities[set - 1].rings;
            params.depth = qualities[set - 1].depth;
            m_Crowd->SetAvoidanceParams(set, params);
        }
    }
    // Handed over at each attach, because CleanupMesh puts both values back to their defaults.
    m_Crowd->SetPredictionTime(m_PredictionTime);
    m_Crowd->SetPathSearchIterations(m_PathSearchIterations);
    return m_Crowd->Attach(m_Mesh, m_HeightQuery, kQueryNodes, maxAgentRadius);
}

namespace
{
constexpr const char* kAgentAndObstacle =
    "NavMeshAgent and NavMeshObstacle components are active at the same time. This can lead to errorneous behavior.";

template <class T>
bool OtherIsRegistered(const Component& component)
{
    const GameObject* gameObject = component.GetGameObjectPtr();
    T* other = gameObject != nullptr ? gameObject->QueryComponent<T>() : nullptr;
    // An index of -1 means not registered, so a component that is present but not registered
    // brings no warning. Whichever of the two registers second is the one that warns.
    return other != nullptr && other->ManagerIndex() != -1;
}

// Removes in constant time by moving the last item into the gap, so order is not kept. With A, B,
// C and index 0, C moves to slot 0 and its own index becomes 0, the vector shrinks to two, and A's
// index becomes -1. When the removed item is the last one, the size test skips the index update.
template <class T, class Get>
void SwapRemove(std::vector<T>& items, int32_t& index, Get indexOf)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return;
    items[static_cast<size_t>(index)] = items.back();
    items.pop_back();
    if (static_cast<size_t>(index) < items.size())
        indexOf(items[static_cast<size_t>(index)]) = index;
    index = -1;
}
} // namespace

void NavigationManager::RegisterAgent(NavMeshAgent& agent, int32_t& index)
{
    // A component that already holds an index is registered; a second call changes nothing.
    if (index >= 0)
        return;
    index = static_cast<int32_t>(m_Agents.size());
    m_Agents.push_back(&agent);
    if (OtherIsRegistered<NavMeshObstacle>(agent))
        ReportEngineMessage(kAgentAndObstacle, 0, "", __LINE__, kLogWarningWithFileLine,
                            agent.GetGameObjectPtr()->GetInstanceID());
}

void NavigationManager::RegisterObstacle(NavMeshObstacle& obstacle, int32_t& index)
{
    if (index >= 0)
        return;
    index = static_cast<int32_t>(m_Obstacles.size());
    // The two -1 values mean that the obstacle is in neither the carving nor the crowd yet.
    // UpdateObstacles puts it into one of them.
    m_Obstacles.push_back({&obstacle, -1, -1});
    if (OtherIsRegistered<NavMeshAgent>(obstacle))
        ReportEngineMessage(kAgentAndObstacle, 0, "", __LINE__, kLogWarningWithFileLine,
                            obstacle.GetGameObjectPtr()->GetInstanceID());
}

void NavigationManager::UnregisterObstacle(int32_t& index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Obstacles.size())
        return;
    // The carving and crowd slots are known only to this entry, so they are released before the
    // swap overwrites it.
    ObstacleEntry& entry = m_Obstacles[static_cast<size_t>(index)];
    if (entry.carveIndex != -1 && m_Carving != nullptr)
        m_Carving->RemoveObstacle(entry.carveIndex);
    if (entry.crowdIndex != -1 && m_Crowd != nullptr)
        m_Crowd->RemoveObstacle(entry.crowdIndex);
    SwapRemove(m_Obstacles, index, [](ObstacleEntry& e) -> int32_t& { return e.obstacle->ManagerIndex(); });
}

void NavigationManager::RegisterOffMeshLink(OffMeshLink& link, int32_t& index)
{
    if (index >= 0)
        return;
    index = static_cast<int32_t>(m_OffMeshLinks.size());
    m_OffMeshLinks.push_back(&link);
}

void NavigationManager::UnregisterOffMeshLink(int32_t& index)
{
    SwapRemove(m_OffMeshLinks, index, [](OffMeshLink* l) -> int32_t& { return l->ManagerIndex(); });
}

void NavigationManager::UnregisterAgent(int32_t& index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Agents.size())
        return;
    NavMeshAgent* last = m_Agents.back();
    m_Agents[static_cast<size_t>(index)] = last;
    last->ManagerIndex() = index;
    m_Agents.pop_back();
    // Has to come last: when the removed agent is itself the final entry, the lines above have
    // just written its old index back into it.
    index = -1;
}

// Returns the new surface's handle, or 0 when nothing was loaded. The asset is kept by pointer and
// its tile data is used in place, so its surfaces must be unloaded, as UnloadSurfacesOf does,
// before the asset goes away.
int32_t NavigationManager::LoadSurface(NavMeshData& asset)
{
    // Carve jobs read the surface table: they finish before it changes.
    if (m_Carving != nullptr)
        m_Carving->ApplyCarveResults();
    // The first surface fixes the bake settings of the mesh, and later assets are compared with
    // those until the mesh is torn down.
    if (m_Mesh == nullptr)
    {
        CreateMesh(asset);
        if (m_Mesh == nullptr)
            return 0;
    }
    else if (!SameBakeSettings(m_BakeParams, asset.m_NavMeshParams))
    {
        NUVRA_ERROR_MSG("Loading additional NavMesh failed. NavMeshes must be baked using identical bake settings.");
        return 0;
    }
    const int32_t handle = AddSurface(asset);
    if (handle == 0)
    {
        // A mesh created just for this asset would otherwise stay behind empty and hold later
        // loads to its bake settings. With other surfaces loaded the mesh stays.
        if (m_Surfaces.empty())
            CleanupMesh();
        return 0;
    }
    // Gives a crowd slot to agents that have none, such as those whose slot CleanupMesh took away
    // when an earlier mesh ended.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        if (m_Agents[i]->GetCrowdSlot() < 0)
            m_Agents[i]->CreateCrowdAgent();
    return handle;
}

void NavigationManager::CreateMesh(const NavMeshData& asset)
{
    CleanupMesh();
    // An asset without tiles leaves the mesh null and reports nothing; LoadSurface then returns 0.
    if (asset.m_NavMeshTiles.empty())
        return;
    m_BakeParams = asset.m_NavMeshParams;
    m_Mesh = createNavMesh();
    if (m_Mesh == nullptr)
        return ReportCreateFailure("Out of memory");
    if (dtFailed(initMesh(m_Mesh, m_BakeParams)))
        return ReportCreateFailure("Initialization");
    m_Query = createNavMeshQuery(m_Mesh, kQueryNodes);
    if (m_Query == nullptr)
        return ReportCreateFailure("Query allocation");
    // Built in raw memory, so CleanupMesh has to call the destructor itself and free the block
    // under the same label.
    void* memory = AllocateMemory(sizeof(HeightMeshQuery), 16, kMemAI);
    if (memory == nullptr)
        return ReportCreateFailure("Height query allocation");
    m_HeightQuery = new (memory) HeightMeshQuery();
    // The height query gets 5 percent more than the climb: 0.4 becomes 0.42.
    m_HeightQuery->Setup(m_BakeParams.walkableClimb * 1.05f, m_BakeParams.cellSize);
    // The crowd is sized for agents up to ten times the baked radius, so a bake at 0.5 allows 5.0.
    if (!InitializeCrowd(m_BakeParams.walkableRadius * 10.0f))
        return ReportCreateFailure("Crowd initialization");
    // Made only once the rest has succeeded and kept across CleanupMesh, so a later mesh finds it
    // already there.
    if (m_Carving == nullptr)
        m_Carving = new NavMeshCarving(*this);
}

// The clean-up takes down whatever was built before the failing stage and leaves the mesh null,
// which is how LoadSurface learns of the failure.
void NavigationManager::ReportCreateFailure(const char* stage)
{
    char message[96];
    std::snprintf(message, sizeof(message), "Creating NavMesh failed: '%s'", stage);
    NUVRA_ERROR_MSG(message);
    CleanupMesh();
}

int32_t NavigationManager::AddSurface(NavMeshData& asset)
{
    // Zero is kept for failure, so a counter at 0 yields handle 1, then 2 and so on. A refused
    // asset still uses up its number. CleanupMesh sets the counter back to 0.
    const int32_t handle = static_cast<int32_t>(m_NextSurfaceHandle == 0 ? 1 : m_NextSurfaceHandle);
    m_NextSurfaceHandle = static_cast<uint32_t>(handle) + 1;

    LoadedSurface surface{&asset, {}, {}};
    for (size_t i = 0; i < asset.m_NavMeshTiles.size(); ++i)
    {
        std::vector<uint8_t>& data = asset.m_NavMeshTiles[i].m_MeshData;
        if (data.empty())
            continue;
        dtPolyHandle tileRef = 0;
        // Without the owning flag the tile data stays the asset's: the mesh points straight into
        // m_MeshData, which must not be resized or freed while the surface is loaded.
        // RestoreBakedTile recognises a baked tile by this same pointer.
        const dtResult status = insertTile(m_Mesh, data.data(), static_cast<int32_t>(data.size()), 0, handle, &tileRef);
        if (dtFailed(status))
        {
            const dtResult detail = dtDetail(status);
            if ((detail & (kNavWrongMagic | kNavWrongVersion)) != 0)
                ReportRefusedObject("Loading NavMesh failed - wrong format. Please rebake the NavMesh.", asset);
            else if ((detail & kNavOutOfMemory) != 0)
                NUVRA_ERROR_MSG("Loading NavMesh failed - out of memory.");
            else
            {
                char message[96];
                std::snprintf(message, sizeof(message), "Loading NavMesh tile #%i failed. Error code: %x",
                              static_cast<int>(i), static_cast<unsigned>(status));
                ReportRefusedObject(message, asset);
            }
            // Nothing of a refused asset stays in the mesh.
            for (const auto& [x, y] : surface.tileCells)
                eraseTile(m_Mesh, tileRefAt(m_Mesh, handle, x, y), nullptr, nullptr);
            // Height sources and links are added only after the loop, so erasing the tiles put in
            // so far undoes the whole load.
            return 0;
        }
        const dtTileHeader* header = reinterpret_cast<const dtTileHeader*>(data.data());
        // The cell is remembered rather than the tile's reference, since carving can replace the
        // tile in that cell and the reference with it.
        surface.tileCells.emplace_back(header->x, header->y);
    }
    m_HeightQuery->AddSources(handle, asset.m_HeightMeshes.data(), asset.m_HeightMeshes.size(),
                              asset.m_Heightmaps.data(), asset.m_Heightmaps.size());
    for (const AutoOffMeshLinkData& link : asset.m_OffMeshLinks)
    {
        dtOffMeshParams params{};
        params.startPos[0] = link.m_Start.x;
        params.startPos[1] = link.m_Start.y;
        params.startPos[2] = link.m_Start.z;
        params.endPos[0] = link.m_End.x;
        params.endPos[1] = link.m_End.y;
        params.endPos[2] = link.m_End.z;
        params.radius = link.m_Radius;
        params.costOverride = -1.0f;
        params.direction = link.m_LinkDirection;
        // One bit per area, wrapping at 32: area 3 gives 8, and so does area 35.
        params.flags = 1u << (link.m_Area % 32);
        params.area = link.m_Area;
        params.linkType = link.m_LinkType;
        // A baked link carries user ID 0, which makes UpdateBeforeScripts pass over agents
        // crossing it; it has no link component to ask for a new reference.
        params.userId = 0;
        // A link the mesh does not take gives 0 and is left out without a message, so the list
        // holds only references that UnloadSurface can remove.
        if (const dtPolyHandle ref = addOffMeshLink(m_Mesh, params))
            surface.connections.push_back(ref);
    }
    m_Surfaces.emplace(handle, std::move(surface));
    // Told after the surface has entered the table, because FindBakedTileData and
    // CollectTileBounds do not find it earlier.
    if (m_Carving != nullptr)
        m_Carving->AddSurface(handle);
    return handle;
}

// Takes out all that AddSurface put in: height sources, tiles and baked links. An unknown handle
// does nothing beyond applying carve results.
void NavigationManager::UnloadSurface(int32_t handle)
{
    if (m_Carving != nullptr)
        m_Carving->ApplyCarveResults();
    const auto found = m_Surfaces.find(handle);
    if (found == m_Surfaces.end())
        return;
    m_HeightQuery->RemoveSources(handle);
    for (const auto& [x, y] : found->second.tileCells)
    {
        // Looks up whatever tile is in the cell now, baked or carved. Zero means that the cell is
        // empty, as after RemoveTileAt.
        const dtPolyHandle ref = tileRefAt(m_Mesh, handle, x, y);
        if (ref != 0)
            eraseTile(m_Mesh, ref, nullptr, nullptr);
    }
    for (const dtPolyHandle ref : found->second.connections)
        removeOffMeshLink(m_Mesh, ref);
    m_Surfaces.erase(found);
    // With the mesh gone, the next asset may bring different bake settings.
    if (m_Surfaces.empty())
        CleanupMesh();
}

void NavigationManager::UnloadSurfacesOf(const NavMeshData* asset)
{
    // The handles are gathered first because UnloadSurface erases from the table, which would
    // break a loop running over it.
    std::vector<int32_t> handles;
    for (const auto& [handle, surface] : m_Surfaces)
        if (surface.asset == asset)
            handles.push_back(handle);
    for (const int32_t handle : handles)
        UnloadSurface(handle);
}

const std::vector<dtPolyHandle>& NavigationManager::GetSurfaceConnections(int32_t handle) const
{
    // Gives unknown handles an empty list that outlives the call, since the function returns a
    // reference.
    static const std::vector<dtPolyHandle> kNone;
    const auto found = m_Surfaces.find(handle);
    return found != m_Surfaces.end() ? found->second.connections : kNone;
}

void NavigationManager::CollectSurfaceAssets(std::set<int32_t>& instanceIDs) const
{
    for (const auto& [handle, surface] : m_Surfaces)
        instanceIDs.insert(surface.asset->GetInstanceID());
}

// Returns to the state before the first load. Each pointer is tested, so a half-built mesh or none
// at all is fine, and CreateMesh and the destructor both call this without checking first.
void NavigationManager::CleanupMesh()
{
    // Agents and links let go first, while the crowd and mesh they hold references into still
    // exist.
    for (NavMeshAgent* agent : m_Agents)
        agent->DestroyCrowdAgent();
    for (OffMeshLink* link : m_OffMeshLinks)
        link->RemoveConnection();
    // Outstanding carve work is applied while the mesh and the surface table are still there.
    if (m_Carving != nullptr)
        m_Carving->ApplyCarveResults();
    // The crowd object is kept, but it must drop the mesh and height query before they are
    // destroyed below.
    if (m_Crowd != nullptr)
        m_Crowd->Detach();
    if (m_Mesh != nullptr)
        destroyNavMesh(m_Mesh);
    if (m_Query != nullptr)
        destroyNavMeshQuery(m_Query);
    if (m_HeightQuery != nullptr)
    {
        m_HeightQuery->~HeightMeshQuery();
        FreeMemory(m_HeightQuery, kMemAI);
    }
    m_Mesh = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
    m_NextSurfaceHandle = 0;
    m_Surfaces.clear();
    m_PredictionTime = 2.0f;
    m_PathSearchIterations = 100;
}

dtPolyHandle NavigationManager::AddOffMeshConnection(const Vector3f& start, const Vector3f& end, int32_t userId,
                                                     int32_t bidirectional, int32_t area)
{
    if (m_Mesh == nullptr)
        return 0;
    dtOffMeshParams params{};
    params.startPos[0] = start.x;
    params.startPos[1] = start.y;
    params.startPos[2] = start.z;
    params.endPos[0] = end.x;
    params.endPos[1] = end.y;
    params.endPos[2] = end.z;
    // These links all take the baked agent radius, unlike baked links, which carry their own.
    params.radius = m_BakeParams.walkableRadius;
    params.costOverride = -1.0f;
    params.direction = static_cast<uint8_t>(bidirectional);
    params.flags = 1u << (static_cast<uint32_t>(area) % 32);
    params.area = static_cast<uint8_t>(area);
    params.linkType = 0;
    // UpdateBeforeScripts resolves this value as an object's instance ID to find the link again,
    // so it has to be the ID of the OffMeshLink that asks for the connection.
    params.userId = userId;
    return addOffMeshLink(m_Mesh, params);
}

void NavigationManager::RemoveOffMeshConnection(dtPolyHandle ref)
{
    if (m_Mesh != nullptr)
        removeOffMeshLink(m_Mesh, ref);
}

void NavigationManager::SetOffMeshConnectionCost(dtPolyHandle ref, float cost)
{
    if (m_Mesh != nullptr)
        setOffMeshCostOverride(m_Mesh, ref, cost);
}

void NavigationManager::SetOffMeshConnectionActivated(dtPolyHandle ref, bool activated)
{
    if (m_Mesh == nullptr)
        return;
    uint32_t flags = 0;
    uint8_t area = 0;
    polyFlagsAndAreaOf(m_Mesh, ref, &flags, &area);
    // A link counts as active while any flag is set, so asking for the state it already has ends
    // here.
    if ((flags != 0) == activated)
        return;
    // The area survives while the flags are 0, and the bit is rebuilt from it: a link of area 4
    // goes from 16 to 0 and back to 16.
    setOffMeshFlags(m_Mesh, ref, activated ? 1u << (area % 32) : 0u);
}

// The three outputs are written only when the result is true.
bool NavigationManager::GetOffMeshConnection(dtPolyHandle ref, Vector3f& start, Vector3f& end, float& radius) const
{
    if (m_Mesh == nullptr)
        return false;
    const dtOffMeshRecord* record = offMeshRecordOf(m_Mesh, ref);
    if (record == nullptr)
        return false;
    start = Vector3f(record->ends[0].pos[0], record->ends[0].pos[1], record->ends[0].pos[2]);
    end = Vector3f(record->ends[1].pos[0], record->ends[1].pos[1], record->ends[1].pos[2]);
    radius = record->radius;
    return true;
}

void NavigationManager::CollectTileBounds(std::vector<NavTileBounds>& out) const
{
    // Results are appended to what the caller already has. The total is an upper bound, since
    // tiles without a full header are skipped.
    size_t total = out.size();
    for (const auto& [handle, surface] : m_Surfaces)
        total += surface.asset->m_NavMeshTiles.size();
    out.reserve(total);
    for (const auto& [handle, surface] : m_Surfaces)
        for (const NavMeshTileData& tile : surface.asset->m_NavMeshTiles)
            if (const dtTileHeader* h = HeaderOf(tile))
                out.push_back({h->bmin[0], h->bmin[1], h->bmin[2], h->bmax[0], h->bmax[1], h->bmax[2], h->x, h->y,
                               handle});
}

const NavMeshTileData* NavigationManager::FindBakedTileData(int32_t surfaceHandle, int32_t x, int32_t y) const
{
    const auto found = m_Surfaces.find(surfaceHandle);
    if (found == m_Surfaces.end())
        return nullptr;
    for (const NavMeshTileData& tile : found->second.asset->m_NavMeshTiles)
        if (const dtTileHeader* h = HeaderOf(tile); h != nullptr && h->x == x && h->y == y)
            return &tile;
    return nullptr;
}

// Only the mesh loses the tile; the asset keeps its data, from which RestoreBakedTile can put it
// back.
void NavigationManager::RemoveTileAt(int32_t surfaceHandle, int32_t x, int32_t y)
{
    if (m_Mesh == nullptr)
        return;
    if (const dtPolyHandle ref = tileRefAt(m_Mesh, surfaceHandle, x, y))
        eraseTile(m_Mesh, ref, nullptr, nullptr);
}

void NavigationManager::RestoreBakedTile(int32_t surfaceHandle, int32_t x, int32_t y)
{
    const NavMeshTileData* baked = FindBakedTileData(surfaceHandle, x, y);
    if (m_Mesh == nullptr || baked == nullptr || baked->m_MeshData.empty())
        return;
    // The mesh takes a mutable pointer. This is the same memory that AddSurface inserted, and it
    // still belongs to the asset.
    uint8_t* bakedData = const_cast<uint8_t*>(baked->m_MeshData.data());
    if (const dtPolyHandle ref = tileRefAt(m_Mesh, surfaceHandle, x, y))
    {
        // Equal pointers mean that the baked tile is already in place; any other data is a carved
        // tile, which is erased before the baked one returns.
        if (tileForRef(m_Mesh, ref)->data == bakedData)
            return;
        eraseTile(m_Mesh, ref, nullptr, nullptr);
    }
    insertTile(m_Mesh, bakedData, static_cast<int32_t>(baked->m_MeshData.size()), 0, surfaceHandle, nullptr);
}

// Takes ownership of the data in either case: the mesh holds it once inserted, and it is freed
// here when there is no mesh or the insertion fails. The caller must not use it afterwards.
void NavigationManager::AddCarvedTile(uint8_t* data, int32_t size, int32_t surfaceHandle)
{
    if (m_Mesh == nullptr || dtFailed(insertTile(m_Mesh, data, size, kNavTileOwnsData, surfaceHandle, nullptr)))
        NavFree(data);
}

void NavigationManager::UpdateBeforeScripts()
{
    if (m_Query == nullptr)
        return;
    if (m_Carving != nullptr)
        m_Carving->ApplyCarveResults();
    // Updating a link can give its connection a new reference, which would strand an agent halfway
    // across. Each such agent is noted by position with the link's ID and gets the link's current
    // reference afterwards, so the agent list must not change in between.
    std::vector<std::pair<size_t, int32_t>> crossing;
    for (size_t i = 0; i < m_Agents.size(); ++i)
        if (const dtPolyHandle ref = m_Agents[i]->CurrentLinkRef())
        {
            int32_t userId = 0;
            offMeshUserIdOf(m_Mesh, ref, &userId);
            if (userId != 0)
                crossing.emplace_back(i, userId);
        }
    UpdateOffMeshLinks();
    for (const auto& [i, userId] : crossing)
    {
        Object* object = PPtrBase::Dereference(userId);
        // The ID may no longer lead to an object, or may lead to one that is not a link; the agent
        // then keeps its reference.
        if (object == nullptr || !IsDerivedFrom(object->GetClassID(), OffMeshLink::kClassID))
            continue;
        if (const dtPolyHandle ref = static_cast<OffMeshLink*>(object)->LinkReference())
            m_Agents[i]->SetCurrentLinkRef(ref);
    }
    UpdateCrowd();
}

void NavigationManager::UpdateOffMeshLinks()
{
    const bool playing = IsWorldPlaying();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
    {
        if (playing)
            m_OffMeshLinks[i]->UpdateIfNeeded();
        else
            m_OffMeshLinks[i]->UpdateConnection();
    }
}

namespace
{
bool AllFinite(std::initializer_list<Vector3f> vectors)
{
    for (const Vector3f& v : vectors)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
    return true;
}

// The agent transform pass: one group per ten agents, at most 16.
struct TransformPass
{
    // Group k covers counts[k] agents from starts[k] on and writes only the masks at those
    // positions, so groups running at once never share an element.
    NavMeshAgent* const* agents;
    int32_t* masks;
    const int32_t* starts;
    const int32_t* counts;
    float dt;
};

void TransformGroupJob(void* data, unsigned group)
{
    const TransformPass& pass = *static_cast<const TransformPass*>(data);
    const int32_t first = pass.starts[group];
    for (int32_t i = first; i < first + pass.counts[group]; ++i)
        pass.masks[i] = pass.agents[i]->UpdateTransform(pass.dt);
}
} // namespace

void NavigationManager::UpdateCrowd()
{
    const TimeManager* time = GetTimeManagerPtr();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A frame without elapsed time, such as a paused one, moves no agent and sends no message.
    if (dt == 0.0f || m_Agents.empty() || m_Crowd == nullptr)
        return;
    // The simulation step comes first; the transform pass after it runs with the same time step.
    m_Crowd->Update(dt);

    const std::vector<int32_t> counts = TransformGroupSizes(static_cast<int32_t>(m_Agents.size()));
    // Running sums of the group sizes: groups of 10, 10 and 5 start at 0, 10 and 20.
    std::vector<int32_t> starts(counts.size(), 0);
    for (size_t k = 1; k < counts.size(); ++k)
        starts[k] = starts[k - 1] + counts[k - 1];
    std::vector<int32_t> masks(m_Agents.size(), 0);
    TransformPass pass{m_Agents.data(), masks.data(), starts.data(), counts.data(), dt};
    if (GetJobScheduler() != nullptr && counts.size() > 1)
    {
        JobFence fence;
        ScheduleJobForEach(fence, &TransformGroupJob, &pass, static_cast<int>(counts.size()));
        // The jobs read the pass and the vectors from this stack frame, so they have to finish
        // before it moves on.
        SyncFence(fence);
    }
    else
        for (size_t k = 0; k < counts.size(); ++k)
            TransformGroupJob(&pass, static_cast<unsigned>(k));

    MessageRegistry& registry = GetGameObjectMessageRegistry();
    // Change messages go out here, after the jobs, rather than from inside them. Agents are deaf
    // to the message meanwhile, so they do not react to their own movement, and it must be
    // switched on again once the loop ends.
    registry.EnableMessageForClass(NavMeshAgent::kClassID, kOnTransformChanged.messageID, false);
    for (size_t i = 0; i < m_Agents.size(); ++i)
        if (masks[i] != 0)
            m_Agents[i]->GetTransform().SendTransformChanged(masks[i]);
    registry.EnableMessageForClass(NavMeshAgent::kClassID, kOnTransformChanged.messageID, true);
}

void NavigationManager::UpdateObstacles()
{
    for (ObstacleEntry& entry : m_Obstacles)
    {
        NavMeshObstacle& obstacle = *entry.obstacle;
        // Comes first, since whether the obstacle is moving decides where it belongs below.
        obstacle.UpdateMotion();
        // A carving obstacle at rest cuts the mesh; while it moves, or when it does not carve, the
        // crowd steers around it instead. The steps below move it from one to the other when this
        // changes.
        const bool carving = obstacle.m_Carve && !obstacle.IsMoving();
        if (m_Carving != nullptr)
        {
            if (carving && entry.carveIndex == -1)
                m_Carving->AddObstacle(obstacle, entry.carveIndex);
            else if (!carving && entry.carveIndex != -1)
                m_Carving->RemoveObstacle(entry.carveIndex);
        }
        if (m_Crowd == nullptr)
            continue;
        if (carving)
        {
            if (entry.crowdIndex != -1)
                m_Crowd->RemoveObstacle(entry.crowdIndex);
            continue;
        }
        Vector3f center, axisX, axisY, axisZ;
        obstacle.WorldShape(center, axisX, axisY, axisZ);
        const Vector3f extents = obstacle.ScaledExtents();
        const Vector3f velocity = obstacle.Velocity();
        // A shape or motion that is not finite would spread over the whole proximity grid.
        if (!AllFinite({center, axisX, axisY, axisZ, extents, velocity}))
        {
            if (entry.crowdIndex != -1)
                m_Crowd->RemoveObstacle(entry.crowdIndex);
            if (!entry.refused)
                ReportEngineMessage("NavMeshObstacle left out of the crowd: its position, size or velocity is not finite",
                                    0, "", __LINE__, kLogWarningWithFileLine, obstacle.GetInstanceID());
            // Stays set for as long as the obstacle is registered, so the warning comes once and
            // not on every update.
            entry.refused = true;
            continue;
        }
        // An obstacle the crowd has no place for is skipped and tried again at the next update.
        if (entry.crowdIndex == -1 && !m_Crowd->AddObstacle(entry.crowdIndex))
            continue;
        m_Crowd->SetObstacleMotion(entry.crowdIndex, center, velocity);
        if (obstacle.m_Shape == NavMeshObstacle::kCapsule)
            m_Crowd->SetObstacleCapsule(entry.crowdIndex, extents, axisX, axisY, axisZ);
        else
            m_Crowd->SetObstacleBox(entry.crowdIndex, extents, axisX, axisY, axisZ);
    }
}

void NavigationManager::UpdateCarving()
{
    if (m_Carving == nullptr)
        return;
    m_Carving->ScheduleCarving();
    m_Carving->LaunchCarveJobs();
    // While the world plays, the results wait for the next UpdateBeforeScripts; otherwise they are
    // applied at once.
    if (!IsWorldPlaying())
        m_Carving->ApplyCarveResults();
}

void NavMeshPreUpdateHook()
{
    if (NavigationManager* manager = GetNavigationManager())
        manager->UpdateBeforeScripts();
}

void NavMeshPostUpdateHook()
{
    if (NavigationManager* manager = GetNavigationManager())
    {
        // Obstacles first: this pass adds and removes the ones that the carving then works on.
        manager->UpdateObstacles();
        manager->UpdateCarving();
    }
}

void CreateNavigationManager()
{
    // A second call keeps the existing manager.
    if (gNavigationManager != nullptr)
        return;
    void* memory = AllocateMemory(sizeof(NavigationManager), 16, kMemAI);
    gNavigationManager = new (memory) NavigationManager();
    GetPlayerLoopHooks().navigationBeforeUpdate = &NavMeshPreUpdateHook;
    GetPlayerLoopHooks().navigationAfterUpdate = &NavMeshPostUpdateHook;
}

void DestroyNavigationManager()
{
    if (gNavigationManager == nullptr)
        return;
    gNavigationManager->~NavigationManager();
    FreeMemory(gNavigationManager, kMemAI);
    // Cleared only after the destructor, so GetNavigationManager still answers while agents and
    // links let go. The player-loop hooks stay installed and do nothing once this is null.
    gNavigationManager = nullptr;
}

NavigationManager* GetNavigationManager()
{
    return gNavigationManager;
}
} // namespace Nuvra
