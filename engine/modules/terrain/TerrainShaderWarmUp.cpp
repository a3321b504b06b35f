#include "engine/modules/terrain/TerrainShaderWarmUp.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderloops/SceneShaderWarmUp.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/modules/terrain/DetailRenderer.h"
#include "engine/modules/terrain/SplatMaterials.h"
#include "engine/modules/terrain/Terrain.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/TerrainRenderer.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeImposter.h"

#include <algorithm>
#include <vector>

namespace Nuvra
{
namespace
{
// The enabled, active cameras whose culling mask holds the layer.
std::vector<Camera*> CamerasOnLayer(uint32_t layer)
{
    std::vector<Camera*> cameras;
    for (const auto& entry : Object::GetInstanceIDTable())
    {
        if (entry.second == nullptr || entry.second->GetClassID() != Camera::kClassID)
            continue;
        auto& camera = static_cast<Camera&>(*entry.second);
        if (camera.GetEnabled() && camera.IsActive() && (camera.GetCullingMask() & (1u << (layer & 31))) != 0)
            cameras.push_back(&camera);
    }
    return cameras;
}

// Each material among the renderers queued on the list from `first` on draws its passes once
// through the first renderer of it; then those renderers are destroyed.
int WarmUpQueued(IntermediateRenderers& queued, int first, std::vector<int32_t>& warmed)
{
    int draws = 0;
    const SceneNode* nodes = queued.GetSceneNodes();
    for (int i = first; i < queued.GetCount(); ++i)
    {
        BaseRenderer* renderer = nodes[i].renderer;
        const int32_t materialID = renderer != nullptr ? renderer->GetMaterial(0) : 0;
        if (materialID == 0 || std::find(warmed.begin(), warmed.end(), materialID) != warmed.end())
            continue;
        warmed.push_back(materialID);
        if (Material* material = PPtr<Material>(materialID).Get())
            draws += WarmUpRendererPasses(*renderer, *material, 0);
    }
    queued.Clear(first);
    return draws;
}

// The grass and detail objects a camera would queue, from a detail renderer of the warm-up's own
// (its materials and patch meshes go with it): its three materials are its own objects, so the
// materials are told apart by their shaders.
int WarmUpDetails(Terrain& terrain, TerrainData& data, Camera& camera, uint32_t layer, std::vector<const Shader*>& warmed)
{
    if (!terrain.m_DrawTreesAndFoliage || !(terrain.m_DetailObjectDistance > 0.001f))
        return 0;
    DetailRenderer details(data, terrain.GetPosition());
    for (int which = 0; which < 2; ++which)
    {
        details.SetLightmapIndex(which == 0 ? terrain.m_LightmapIndex : terrain.m_LightmapIndexDynamic, which);
        details.SetLightmapScaleOffset(terrain.GetLightmapScaleOffset(which), which);
    }
    IntermediateRenderers& list = camera.GetIntermediateRenderers();
    const int first = list.GetCount();
    details.Render(camera, int32_t(layer), true, terrain.m_DetailObjectDistance, terrain.m_DetailObjectDensity);
    int draws = 0;
    const SceneNode* nodes = list.GetSceneNodes();
    for (int i = first; i < list.GetCount(); ++i)
    {
        BaseRenderer* renderer = nodes[i].renderer;
        Material* material = renderer != nullptr ? PPtr<Material>(renderer->GetMaterial(0)).Get() : nullptr;
        const Shader* shader = material != nullptr ? material->GetShader() : nullptr;
        if (shader == nullptr || std::find(warmed.begin(), warmed.end(), shader) != warmed.end())
            continue;
        warmed.push_back(shader);
        draws += WarmUpRendererPasses(*renderer, *material, 0);
    }
    // The queued patch renderers go before the detail renderer whose meshes they draw.
    list.Clear(first);
    return draws;
}

// The prototype's imposter materials as the imposter draws them (every pass of subshader 0 through
// the mesh), into a target of the imposter texture's kind (colour format 0, 16-bit depth, linear).
int WarmUpImposterMaterials(const TreePrototypeRecord& record, Mesh& mesh)
{
    if (record.imposterMaterials.empty() || !RenderTexture::IsEnabled())
        return 0;
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture* target = GetRenderBufferManager().GetTempBuffer(TreeImposter::kStripTexels,
                                                                   TreeImposter::kStripTexels, 1, 0, 0, 1, 1);
    if (target == nullptr || !RenderTexture::SetActive(target, 0, -1, 0))
    {
        GetRenderBufferManager().ReleaseTempBuffer(target);
        return 0;
    }
    GlobalShaderState& state = GetGlobalShaderState();
    int draws = 0;
    for (size_t k = 0; k < record.imposterMaterials.size() && int(k) < mesh.GetSubMeshCount(); ++k)
    {
        Material* material = record.imposterMaterials[k];
        if (material == nullptr)
            continue;
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const ChannelMap* channels = material->SetPass(pass, state, 0))
            {
                DrawUtil::DrawMesh(*channels, mesh, int(k), nullptr);
                ++draws;
            }
    }
    RenderTexture::SetActive(previous, 0, -1, 0);
    GetRenderBufferManager().ReleaseTempBuffer(target);
    return draws;
}

// The full legacy trees: each prototype's material copies through its mesh's subsets, as a tree
// instance renderer draws them (no lightmaps).
int WarmUpTrees(Terrain& terrain, TerrainData& data, std::vector<int32_t>& warmed)
{
    if (!terrain.m_DrawTreesAndFoliage || !(terrain.m_TreeDistance > 0.001f))
        return 0;
    int draws = 0;
    for (const TreePrototypeRecord& record : data.GetTreeDatabase().GetRecords())
    {
        Mesh* mesh = record.kind == kTreeKindLegacy && record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
        if (mesh == nullptr)
            continue;
        for (size_t k = 0; k < record.materials.size() && int(k) < mesh->GetSubMeshCount(); ++k)
        {
            Material* material = record.materials[k];
            if (material == nullptr ||
                std::find(warmed.begin(), warmed.end(), material->GetInstanceID()) != warmed.end())
                continue;
            warmed.push_back(material->GetInstanceID());
            struct Subset
            {
                Mesh* mesh;
                int index;
            } subset{mesh, int(k)};
            const SceneShaderWarmUpDraw draw{
                [](void* user, const ChannelMap& channels) {
                    const auto* one = static_cast<const Subset*>(user);
                    DrawUtil::DrawMesh(channels, *one->mesh, one->index, nullptr);
                },
                &subset};
            draws += WarmUpMaterialPasses(nullptr, *material, draw);
        }
        draws += WarmUpImposterMaterials(record, *mesh);
    }
    return draws;
}

int WarmUpTerrain(Terrain& terrain, std::vector<int32_t>& warmed, std::vector<const Shader*>& detailShaders)
{
    TerrainData* data = terrain.GetTerrainData();
    if (data == nullptr || !data->GetHeightmap().IsValid())
        return 0;
    // As a camera's cull does before its first draw: the splat and base-map materials brought up
    // to date (the base map on them), so that their passes, and the GI's meta pass through the base
    // map, are warmed with the textures the frame binds.
    terrain.ApplyPendingChanges();
    data->GetSplatDatabase().UpdateBasemapIfDirty();
    const GameObject* gameObject = terrain.GetGameObjectPtr();
    const uint32_t layer = gameObject != nullptr ? gameObject->GetLayer() : 0;
    std::vector<Material*> passes;
    Material* basemap = nullptr;
    if (SplatMaterials* materials = terrain.GetSplatMaterials())
    {
        materials->GetSplatMaterials(passes);
        basemap = materials->GetBasemapMaterial();
    }
    int draws = WarmUpTrees(terrain, *data, warmed);
    for (Camera* camera : CamerasOnLayer(layer))
    {
        // A renderer of the warm-up's own, set up as a camera's renderer set sets up its own.
        if (!terrain.m_DrawHeightmap)
        {
            draws += WarmUpDetails(terrain, *data, *camera, layer, detailShaders);
            continue;
        }
        TerrainRenderer renderer(*data, terrain.GetPosition());
        renderer.SetLightmapIndices(terrain.GetPackedLightmapIndices());
        renderer.SetLightmapScaleOffset(terrain.GetLightmapScaleOffset(0), 0);
        renderer.SetLightmapScaleOffset(terrain.GetLightmapScaleOffset(1), 1);
        renderer.ComputeLOD(*camera, terrain.m_HeightmapMaximumLOD, terrain.m_HeightmapPixelError,
                            terrain.m_SplatMapDistance);
        renderer.EnforceNeighbourLevels();
        // The queued patch renderers go with the list, before the renderer whose buffers they draw.
        IntermediateRenderers queued;
        renderer.Render(&queued, int32_t(layer), terrain.m_CastShadows, terrain.m_ReflectionProbeUsage, 0, passes,
                        basemap);
        draws += WarmUpQueued(queued, 0, warmed);
        draws += WarmUpDetails(terrain, *data, *camera, layer, detailShaders);
    }
    return draws;
}
} // namespace

int WarmUpTerrainShaders()
{
    TerrainManager* manager = GetTerrainManager();
    if (manager == nullptr)
        return 0;
    std::vector<int32_t> warmed;
    std::vector<const Shader*> detailShaders;
    int draws = 0;
    for (Terrain* terrain : manager->GetActiveTerrains())
        if (terrain != nullptr)
            draws += WarmUpTerrain(*terrain, warmed, detailShaders);
    return draws;
}
} // namespace Nuvra
