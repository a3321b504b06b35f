/*
 * Keeps the list of active terrains and drives their drawing for each camera. `CullAllTerrains`
 * brings every visible terrain up to date, picks its patch levels, then submits patches, details
 * and trees, and records the drawn counts under the camera's ID. The tree functions that collect
 * nodes and LOD data work on the renderer sets that exist for a camera without creating any, and
 * the culling-done callback then uses the flags sized during node collection. The rest answers
 * height, lightmap and global-illumination queries about a terrain. One global instance is created
 * and destroyed by the module start and stop callbacks.
 */
#include "engine/modules/terrain/TerrainManager.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/CallbackArray.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/GlobalCallbacks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullingCallbacks.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/renderers/LODDataArray.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/modules/terrain/DetailRenderer.h"
#include "engine/modules/terrain/SplatMaterials.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainRenderer.h"
#include "engine/modules/terrain/TerrainShaderWarmUp.h"
#include "engine/modules/terrain/Tree.h"
#include "engine/modules/terrain/TreeRenderer.h"
#include "engine/modules/terrain/wind/SpeedTreeWindAsset.h"

#include <algorithm>
#include <vector>

namespace Nuvra
{
namespace
{
TerrainManager* gManager = nullptr;

// Moves a lightmap index by `offset`, leaving the two "no lightmap" values alone: index 5 with
// offset -2 becomes 3, while 65534 and 65535 come back unchanged.
uint16_t Offset(uint16_t index, int32_t offset)
{
    return index < 65534 ? uint16_t(index + offset) : index;
}

// `shift` packs two signed 32-bit numbers: the threshold in the low half and the delta in the high
// half. Indices below the threshold keep their value. With threshold 4 and delta -2, index 5
// becomes 3 and index 3 stays 3; the "no lightmap" values are never moved.
uint16_t Shift(uint16_t index, int64_t shift)
{
    const int32_t threshold = int32_t(uint32_t(uint64_t(shift)));
    const int32_t delta = int32_t(uint32_t(uint64_t(shift) >> 32));
    return index < 65534 && int32_t(index) >= threshold ? uint16_t(index + delta) : index;
}

// Must keep the same layout as `Terrain::GetPackedLightmapIndices`, with the baked index in the
// low 16 bits.
uint32_t Pack(uint16_t baked, uint16_t realtime)
{
    return uint32_t(baked) | uint32_t(realtime) << 16;
}
} // namespace

TerrainManager* GetTerrainManager()
{
    return gManager;
}

// A second call does nothing, so the callbacks are not registered twice. The instance exists
// before the culling callback is registered, since that callback works through `gManager`.
void CreateTerrainManager()
{
    if (gManager != nullptr)
        return;
    gManager = new TerrainManager();
    SetITerrainManager(gManager);
    RegisterCullingDoneCallback(&TerrainManager::OnCullingDone);
    AddSceneShaderWarmUp(&WarmUpTerrainShaders);
}

void DestroyTerrainManager()
{
    if (gManager == nullptr)
        return;
    // The callbacks go before the instance is deleted, so neither can run against a manager that
    // is being torn down.
    UnregisterCullingDoneCallback(&TerrainManager::OnCullingDone);
    RemoveSceneShaderWarmUp(&WarmUpTerrainShaders);
    // The interface pointer is cleared only if it still refers to this manager; another
    // implementation set in the meantime stays in place.
    if (GetITerrainManager() == gManager)
        SetITerrainManager(nullptr);
    delete gManager;
    gManager = nullptr;
}

void RegisterTerrainClassCallbacks()
{
    RegisterClassCallback(TerrainData::kClassID, &TerrainData::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Terrain::kClassID, &Terrain::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Tree::kClassID, &Tree::RegisterClassRecord, &Tree::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(SpeedTreeWindAsset::kClassID, &SpeedTreeWindAsset::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
}

// Class callbacks are registered at once, but the manager itself waits for the module start
// callback.
void RegisterTerrainModule()
{
    RegisterTerrainClassCallbacks();
    GlobalCallbacks& callbacks = GetGlobalCallbacks();
    CallbackArray::RegisterOnce(callbacks.moduleStart, &CreateTerrainManager);
    CallbackArray::RegisterOnce(callbacks.moduleStop, &DestroyTerrainManager);
}

void* TerrainManager::GetHeightfield(Heightmap& heightmap)
{
    return heightmap.GetPhysicsShape();
}

Vector3f TerrainManager::GetHeightmapSize(const Heightmap& heightmap) const
{
    return heightmap.GetTerrainSize();
}

bool TerrainManager::TerrainHeightAt(const Object* terrainData, const Vector3f& position, const Vector3f& point,
                                     float& outHeight)
{
    return SampleHeight(terrainData, position, point, outHeight);
}

// Turns a world point into heightmap coordinates from 0 to 1 and adds the terrain's own height to
// the sample. With the terrain at x = 100 and a width of 500, a point at x = 350 gives u = 0.5. On
// failure it returns false and leaves `outHeight` untouched, so callers must test the result
// first.
bool TerrainManager::SampleHeight(const Object* terrainData, const Vector3f& position, const Vector3f& point,
                                  float& outHeight) const
{
    if (terrainData == nullptr || !IsObjectDerivedFrom(terrainData, TerrainData::kClassID))
        return false;
    const Heightmap& heightmap = static_cast<const TerrainData*>(terrainData)->GetHeightmap();
    if (!heightmap.IsValid())
        return false;
    const Vector3f size = heightmap.GetTerrainSize();
    const float u = (point.x - position.x) * (1.0f / size.x);
    const float v = (point.z - position.z) * (1.0f / size.z);
    // The comparisons are written in negated form so that a NaN, which fails every comparison, is
    // rejected too. Points exactly on the border, at 0 or 1, are accepted.
    if (!(v >= 0) || !(u <= 1) || !(u >= 0) || !(v <= 1))
        return false;
    outHeight = position.y + heightmap.SampleHeightInterpolated(u, v);
    return true;
}

// Works in three passes over the terrains: prepare and choose levels, match neighbours, then
// render. Terrains that are masked out or get no renderer set in the first pass take no part in
// the later ones. The totals start from zero here, because they belong to this one camera until
// `RecordDrawnCounts` stores them.
void TerrainManager::CullAllTerrains(Camera& camera, uint32_t cullingMask)
{
    m_LastDrawnPatchCount = 0;
    m_LastFullTreeCount = m_LastBillboardTreeCount = 0;
    std::vector<Terrain*> culled;
    culled.reserve(m_Terrains.size());
    // A copy: applying pending changes may take a terrain off the list.
    const std::vector<Terrain*> listed(m_Terrains.begin(), m_Terrains.end());
    for (Terrain* terrain : listed)
    {
        const GameObject* gameObject = terrain->GetGameObjectPtr();
        const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
        // The mask with 31 keeps the shift within the 32 bits of the culling mask. A terrain
        // without a game object counts as layer 0.
        if ((cullingMask & (1u << (layer & 31))) == 0)
            continue;
        const Vector3f position = terrain->GetPosition();
        const Vector3f& cached = terrain->CachedPosition();
        if (position.x != cached.x || position.y != cached.y || position.z != cached.z)
        {
            terrain->CachedPosition() = position;
            // Existing renderer sets belong to the old position, so they are dropped here and
            // `GetRendererSet` below makes a new one. Flushing after that call would leave `set`
            // dangling.
            terrain->FlushRenderers();
        }
        terrain->CollectGarbageRenderers();
        terrain->ApplyPendingChanges();
        TerrainRendererSet* set = terrain->GetRendererSet(camera, true);
        if (set == nullptr)
            continue;
        culled.push_back(terrain);
        // Refreshed before the render pass, which hands the base-map material to the renderer.
        if (TerrainData* data = terrain->GetTerrainData())
            data->GetSplatDatabase().UpdateBasemapIfDirty();
        if (terrain->m_DrawHeightmap)
            set->terrainRenderer->ComputeLOD(camera, terrain->m_HeightmapMaximumLOD, terrain->m_HeightmapPixelError,
                                             terrain->m_SplatMapDistance);
    }
    // A loop of its own, because neighbouring levels can be matched only once `ComputeLOD` has run
    // for all the terrains being drawn. Merging it into the first loop would leave later terrains
    // with levels from an earlier cull.
    for (Terrain* terrain : culled)
        if (terrain->m_DrawHeightmap)
            if (TerrainRendererSet* set = terrain->GetRendererSet(camera, false))
                set->terrainRenderer->EnforceNeighbourLevels();
    std::vector<Material*> passes;
    DynamicArray<Light*> lights;
    for (Terrain* terrain : culled)
    {
        TerrainRendererSet* set = terrain->GetRendererSet(camera, false);
        if (set == nullptr)
            continue;
        const GameObject* gameObject = terrain->GetGameObjectPtr();
        const int32_t layer = gameObject != nullptr ? int32_t(gameObject->GetLayer()) : 0;
        if (terrain->m_DrawHeightmap)
        {
            passes.clear();
            Material* basemap = nullptr;
            if (SplatMaterials* materials = terrain->GetSplatMaterials())
            {
                materials->GetSplatMaterials(passes);
                basemap = materials->GetBasemapMaterial();
            }
            // The terrain's transform is passed as probe anchor when reflection probes are in use;
            // 0 means no anchor.
            const int32_t anchor =
                terrain->m_ReflectionProbeUsage >= 1 ? terrain->GetTransform().GetInstanceID() : 0;
            set->terrainRenderer->Render(camera, layer, terrain->m_CastShadows, terrain->m_ReflectionProbeUsage, anchor,
                                         passes, basemap);
            m_LastDrawnPatchCount += set->terrainRenderer->GetDrawnPatchCount();
        }
        // Details and trees share one switch, but each has its own distance, and a distance of
        // 0.001 or less turns that part off by itself.
        if (terrain->m_DrawTreesAndFoliage && terrain->m_DetailObjectDistance > 0.001f && set->detailRenderer)
            set->detailRenderer->Render(camera, layer, true, terrain->m_DetailObjectDistance,
                                        terrain->m_DetailObjectDensity);
        if (terrain->m_DrawTreesAndFoliage && terrain->m_TreeDistance > 0.001f && set->treeRenderer)
        {
            const std::pair<int32_t, int32_t> probes = GetTreeLightProbeRange(*terrain);
            set->treeRenderer->SetLightProbeRange(probes.first, probes.second);
            // The list is reused from terrain to terrain, so it is emptied first; without a light
            // manager the trees are drawn with no lights rather than with those of the previous
            // terrain.
            lights.Clear();
            if (LightManager* manager = LightManager::Get())
                manager->GetLights(1, layer, lights);
            set->treeRenderer->Render(camera, lights.data(), lights.size(), layer, terrain->m_TreeDistance,
                                      terrain->m_TreeBillboardDistance, terrain->m_TreeCrossFadeLength);
            m_LastFullTreeCount += set->treeRenderer->GetFullTrees().size();
            m_LastBillboardTreeCount += set->treeRenderer->GetBillboardTreeCount();
        }
    }
    RecordDrawnCounts(camera.GetInstanceID());
}

// Returns {-1, 0} when the trees have no baked probes to use: baking is switched off, the data
// does not resolve, or the scene has no light probes. Otherwise the range is looked up by the hash
// that the lightmap settings hold for this terrain's instance ID.
std::pair<int32_t, int32_t> TerrainManager::GetTreeLightProbeRange(const Terrain& terrain) const
{
    if (!terrain.m_BakeLightProbesForTrees || terrain.GetTerrainData() == nullptr)
        return {-1, 0};
    const LightmapSettings* settings = GetLightmapSettingsPtr();
    if (settings == nullptr || !settings->HasLightProbes())
        return {-1, 0};
    const Hash128 key = settings->m_EnlightenSceneMapping.GetInstanceHash(terrain.GetInstanceID());
    return settings->GetLightProbes()->GetTreeProbeRange(key);
}

void TerrainManager::CollectTreeRenderNodes(Camera& camera, DynamicArray<SceneNode>& nodes, DynamicArray<AABB>& bounds)
{
    for (Terrain* terrain : m_Terrains)
    {
        if (!terrain->m_DrawTreesAndFoliage || !(terrain->m_TreeDistance > 0.001f))
            continue;
        TerrainRendererSet* set = terrain->GetRendererSet(camera, false);
        if (set != nullptr && set->treeRenderer != nullptr)
            set->treeRenderer->CollectRenderNodes(nodes, bounds);
    }
    // One cleared flag for each entry of the whole node list, counted after all terrains have
    // added theirs. `OnCullingDone` passes these flags along with the culled node list, so the two
    // must describe the same collection.
    m_TreePreparedFlags.assign(nodes.size(), 0);
}

void TerrainManager::CollectTreeLODGroups(const Camera* camera, const LODCameraParameters& parameters,
                                          float deltaTime, DynamicArray<LODDataArray>& tables)
{
    for (Terrain* terrain : m_Terrains)
    {
        if (!terrain->m_DrawTreesAndFoliage || !(terrain->m_TreeDistance > 0.001f))
            continue;
        for (const TerrainRendererSet& set : terrain->GetRendererSets())
        {
            // Goes through the existing sets instead of calling `GetRendererSet`, which needs a
            // mutable camera; a terrain that has no set for this camera yet adds nothing.
            if (set.camera != camera || set.treeRenderer == nullptr)
                continue;
            LODGroupManager* groups = set.treeRenderer->GetLODGroups();
            // The group manager's array index selects its table, so a manager whose index lies
            // past the tables supplied is skipped.
            if (groups == nullptr || size_t(groups->GetArrayIndex()) >= tables.size())
                continue;
            groups->GetCameraLODData(camera, parameters, deltaTime, tables[size_t(groups->GetArrayIndex())]);
            groups->ExpireCameras();
        }
    }
}

// Static, since it is registered as a plain callback, and so it reaches the flags through
// `gManager`. It reads the terrain entry of both the culling input and the visible lists, whose
// indices point into that input's nodes.
void TerrainManager::OnCullingDone(const SceneCullingInput& input, const IndexList* visible)
{
    if (gManager == nullptr || visible == nullptr)
        return;
    const CullingNodeList& trees = input.lists[kCullingListTerrain];
    const IndexList& shown = visible[kCullingListTerrain];
    UpdateVisibleTreeInstanceRenderers(shown.indices, shown.size, trees.nodes, trees.count,
                                       gManager->m_TreePreparedFlags);
}

void TerrainManager::RecordDrawnCounts(int32_t cameraID)
{
    // Cameras that went away leave the list first; the list holds one entry per live camera.
    m_DrawnByCamera.erase(std::remove_if(m_DrawnByCamera.begin(), m_DrawnByCamera.end(),
                                         [](const DrawnCounts& entry) {
                                             return PPtr<Camera>(entry.cameraID).Get() == nullptr;
                                         }),
                          m_DrawnByCamera.end());
    const DrawnCounts counts{cameraID, m_LastDrawnPatchCount, m_LastFullTreeCount, m_LastBillboardTreeCount};
    // A camera already listed has its entry overwritten, not added to, so the counts are those of
    // its latest cull.
    for (DrawnCounts& entry : m_DrawnByCamera)
        if (entry.cameraID == cameraID)
        {
            entry = counts;
            return;
        }
    m_DrawnByCamera.push_back(counts);
}

// A camera that has not been culled yet gets a default-constructed entry instead of an error.
TerrainManager::DrawnCounts TerrainManager::GetDrawnCounts(const Camera& camera) const
{
    for (const DrawnCounts& entry : m_DrawnByCamera)
        if (entry.cameraID == camera.GetInstanceID())
            return entry;
    return DrawnCounts();
}

int TerrainManager::GetDrawnPatchCount(const Camera& camera) const
{
    return GetDrawnCounts(camera).patches;
}

// Adding a listed terrain again has no effect, which keeps it from being drawn twice and lets
// `RemoveTerrain` erase a single entry.
void TerrainManager::AddTerrain(Terrain& terrain)
{
    if (std::find(m_Terrains.begin(), m_Terrains.end(), &terrain) == m_Terrains.end())
        m_Terrains.push_back(&terrain);
}

void TerrainManager::RemoveTerrain(Terrain& terrain)
{
    auto at = std::find(m_Terrains.begin(), m_Terrains.end(), &terrain);
    if (at != m_Terrains.end())
        m_Terrains.erase(at);
}

// Takes instance IDs of any kind of object; those that do not resolve or are not terrains are
// skipped, so a caller may pass a mixed list. Unlike `ShiftLightmapIndices`, it also reaches
// terrains that are not listed by the manager.
void TerrainManager::OffsetLightmapIndices(const int32_t* objects, size_t count, int32_t bakedOffset,
                                           int32_t realtimeOffset)
{
    for (size_t i = 0; i < count; ++i)
    {
        Object* object = Object::IDToPointer(objects[i]);
        if (object == nullptr || !IsObjectDerivedFrom(object, Terrain::kClassID))
            continue;
        auto* terrain = static_cast<Terrain*>(object);
        terrain->SetPackedLightmapIndices(Pack(Offset(terrain->m_LightmapIndex, bakedOffset),
                                               Offset(terrain->m_LightmapIndexDynamic, realtimeOffset)));
    }
}

void TerrainManager::ShiftLightmapIndices(int64_t baked, int64_t realtime)
{
    for (Terrain* terrain : m_Terrains)
        terrain->SetPackedLightmapIndices(
            Pack(Shift(terrain->m_LightmapIndex, baked), Shift(terrain->m_LightmapIndexDynamic, realtime)));
}

void TerrainManager::UnloadLightmaps()
{
    // Every live terrain made at run time, listed or not.
    DynamicArray<Object*> terrains;
    FindObjectsOfClass(Terrain::kClassID, terrains, false);
    for (Object* object : terrains)
    {
        auto* terrain = static_cast<Terrain*>(object);
        // Terrains that belong to an asset on disk are left alone, so unloading does not alter
        // stored data.
        if (terrain->IsPersistent())
            continue;
        terrain->SetLightmapIndex(-1, 0);
        terrain->SetLightmapIndex(-1, 1);
        // Scale 1 and offset 0 leave lightmap coordinates unchanged, so no old atlas placement
        // survives for either slot.
        terrain->SetLightmapScaleOffset(Vector4f(1, 1, 0, 0), 0);
        terrain->SetLightmapScaleOffset(Vector4f(1, 1, 0, 0), 1);
    }
}

// Covers the sets of all cameras, not just the one drawn last; the sets themselves stay in place.
void TerrainManager::UnloadGpuResources()
{
    for (Terrain* terrain : m_Terrains)
        for (const TerrainRendererSet& set : terrain->GetRendererSets())
            set.terrainRenderer->UnloadGpuResources();
}

Material* TerrainManager::GetBasemapMaterial(const Terrain& terrain) const
{
    const SplatMaterials* materials = terrain.GetSplatMaterials();
    return materials != nullptr ? materials->GetBasemapMaterial() : nullptr;
}

// The class ID is checked before the cast because callers pass a general object; anything that is
// not a terrain gives null, as does a terrain without splat materials.
Material* TerrainManager::GetTerrainGIMaterial(Object& terrain)
{
    return terrain.GetClassID() == Terrain::kClassID ? GetBasemapMaterial(static_cast<Terrain&>(terrain)) : nullptr;
}

Mesh* TerrainManager::GetTerrainGIMesh(Object& terrain)
{
    return terrain.GetClassID() == Terrain::kClassID ? static_cast<Terrain&>(terrain).GetQuadMesh() : nullptr;
}

// Leaves `out` untouched when it returns false.
bool TerrainManager::GetTerrainChunkDynamicUVST(const Object& terrain, Vector4f& out)
{
    if (terrain.GetClassID() != Terrain::kClassID)
        return false;
    out = static_cast<const Terrain&>(terrain).m_ChunkDynamicUVST;
    return true;
}

int32_t TerrainManager::GetBasemapTextureProperty() const
{
    return ShaderPropertyName::NameToID("_MainTex");
}

AABB TerrainManager::GetBoundsForGI(const Terrain& terrain) const
{
    return terrain.GetWorldBounds();
}

AABB TerrainManager::GetBoundsForProbeAnchor(const Terrain& terrain) const
{
    return terrain.GetWorldBounds();
}

Mesh* TerrainManager::GetQuadMesh(Terrain& terrain) const
{
    return terrain.GetQuadMesh();
}

// Repairs the link between terrains and their data when the object the data ID now resolves to
// does not list the terrain's game object as a user. Taking the terrain off the manager and adding
// it again runs the normal registration steps.
void TerrainManager::RelinkDataUsers()
{
    // A copy, because the remove and add calls below change `m_Terrains`, which would invalidate
    // iterators into it.
    const std::vector<Terrain*> listed(m_Terrains.begin(), m_Terrains.end());
    for (Terrain* terrain : listed)
    {
        TerrainData* data = terrain->GetTerrainData();
        if (data == nullptr || data->HasUser(terrain->GetGameObject()))
            continue;
        terrain->RemoveFromManager();
        terrain->AddToManager();
    }
}
} // namespace Nuvra
