// `TerrainManager` (the `ITerrainManager` of the terrain module): keeps the listed terrains (the
// enabled `Terrain` components, in the order they were added, none twice) and does per camera
// what the engine asks of terrains: before the camera culls, every terrain on a layer of the
// camera drops its renderer sets when it moved, collects its stale sets, applies its pending
// changes, rebuilds its base map when dirty and chooses its patches; then the neighbour levels
// are enforced and the patches queued with the terrain's pass and base-map materials. It also
// samples terrain heights for navigation and renumbers the terrains' lightmap indices when the
// lightmap settings append or remove a scene's lightmaps. Created at engine start by the terrain
// module and destroyed at clean-up (`RegisterTerrainModule`). Main thread only.
#pragma once

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

class Mesh;
struct IndexList;
struct SceneCullingInput;

namespace Nuvra
{
class Camera;
class GameObject;
class Heightmap;
class Material;
class Terrain;
class TerrainData;

class TerrainManager : public ITerrainManager
{
public:
    TerrainManager() = default;
    ~TerrainManager() override = default;

    bool TerrainHeightAt(const Object* terrainData, const Vector3f& position, const Vector3f& point,
                         float& outHeight) override;
    void CullAllTerrains(Camera& camera, uint32_t cullingMask) override;
    // The trees' culling nodes of every listed terrain drawing trees for the camera; the prepared
    // flags start again, one per node.
    void CollectTreeRenderNodes(Camera& camera, DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds) override;
    void CollectTreeLODGroups(const Camera* camera, const LODCameraParameters& parameters, float deltaTime,
                              DynamicArray<LODDataArray>& tables) override;
    // The after-culling hook (registered while the manager exists): the visible tree renderers of
    // the cull are prepared, each once per collection.
    static void OnCullingDone(const SceneCullingInput& input, const IndexList* visible);
    const std::vector<uint8_t>& GetTreePreparedFlags() const { return m_TreePreparedFlags; }
    void OffsetLightmapIndices(const int32_t* objects, size_t count, int32_t bakedOffset,
                               int32_t realtimeOffset) override;
    void ShiftLightmapIndices(int64_t baked, int64_t realtime) override;
    Material* GetTerrainGIMaterial(Object& terrain) override;
    Mesh* GetTerrainGIMesh(Object& terrain) override;
    bool GetTerrainChunkDynamicUVST(const Object& terrain, Vector4f& out) override;

    // The heightmap's physics height field (made on first request) and its size.
    void* GetHeightfield(Heightmap& heightmap);
    Vector3f GetHeightmapSize(const Heightmap& heightmap) const;
    // The terrain collider's services (TerrainPhysicsServices.cpp).
    void* GetHeightfield(Object* terrainData, Vector3f& sampleScale) override;
    Vector3f GetHeightmapSize(const Object* terrainData) const override;
    void LinkTerrainCollider(Object* terrainData, HeightmapColliderNode& node) override;
    void GetTrees(const Object* terrainData, std::vector<int32_t>& prototypePrefabs,
                  std::vector<TerrainTreeView>& instances) const override;
    // A game object "Terrain" with a transform and a terrain of the data (0 for none), and a
    // terrain collider when the terrain physics is installed and data is given.
    static GameObject* CreateTerrainGameObject(int32_t terrainDataID);
    bool SampleHeight(const Object* terrainData, const Vector3f& position, const Vector3f& point, float& outHeight) const;
    void AddTerrain(Terrain& terrain);
    void RemoveTerrain(Terrain& terrain);
    Terrain* GetActiveTerrain() const { return m_Terrains.empty() ? nullptr : m_Terrains.front(); }
    const std::list<Terrain*>& GetActiveTerrains() const { return m_Terrains; }
    void UnloadLightmaps();
    void UnloadGpuResources();
    void ReloadGpuResources() {}
    Material* GetBasemapMaterial(const Terrain& terrain) const;
    int32_t GetBasemapTextureProperty() const;
    AABB GetBoundsForGI(const Terrain& terrain) const;
    AABB GetBoundsForProbeAnchor(const Terrain& terrain) const;
    // (first probe, count) of the probes baked for the terrain's trees: (-1, 0) unless the
    // terrain bakes them, its data resolves and the scene's light probes list its key.
    std::pair<int32_t, int32_t> GetTreeLightProbeRange(const Terrain& terrain) const;
    Mesh* GetQuadMesh(Terrain& terrain) const;
    // Re-registers every terrain whose data does not list its game object as a user.
    void RelinkDataUsers();
    // Patches queued by the last `CullAllTerrains`, over all its terrains; and by the last cull of
    // one camera (0 for a camera not culled yet).
    int GetLastDrawnPatchCount() const { return m_LastDrawnPatchCount; }
    int GetDrawnPatchCount(const Camera& camera) const;
    // What the last cull of one camera drew, over its terrains (zeros for a camera not culled).
    struct DrawnCounts
    {
        int32_t cameraID = 0;
        int patches = 0;
        size_t fullTrees = 0;
        size_t billboardTrees = 0;
    };
    DrawnCounts GetDrawnCounts(const Camera& camera) const;
    // The legacy trees the last `CullAllTerrains` drew full and as billboards, over its terrains.
    size_t GetLastFullTreeCount() const { return m_LastFullTreeCount; }
    size_t GetLastBillboardTreeCount() const { return m_LastBillboardTreeCount; }

private:
    void RecordDrawnCounts(int32_t cameraID);

    std::list<Terrain*> m_Terrains;
    int m_LastDrawnPatchCount = 0;
    size_t m_LastFullTreeCount = 0;
    size_t m_LastBillboardTreeCount = 0;
    // The counts of each live camera's last cull.
    std::vector<DrawnCounts> m_DrawnByCamera;
    std::vector<uint8_t> m_TreePreparedFlags;
};

// The installed manager, or null.
TerrainManager* GetTerrainManager();
// Class registration and the module's start and stop hooks (creating and destroying the manager).
void RegisterTerrainModule();
void RegisterTerrainClassCallbacks();
void CreateTerrainManager();
void DestroyTerrainManager();
} // namespace Nuvra
