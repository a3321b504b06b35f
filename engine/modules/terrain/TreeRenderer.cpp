#include "engine/modules/terrain/TreeRenderer.h"

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/BillboardAsset.h"
#include "engine/gfx/renderers/BillboardBatchManager.h"
#include "engine/gfx/renderers/BillboardRenderer.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>

namespace Nuvra
{
TreeDistanceBands ComputeTreeDistanceBands(float treeDistance, float billboardDistance, float crossFadeLength,
                                           bool billboardsEnabled)
{
    TreeDistanceBands bands;
    if (billboardsEnabled)
    {
        bands.billboardDistance = std::min(treeDistance, billboardDistance);
        bands.fadeLength = crossFadeLength < 0 ? 0.0f : std::min(crossFadeLength, treeDistance - bands.billboardDistance);
        bands.treeDistance = treeDistance;
    }
    else
    {
        bands.treeDistance = bands.billboardDistance = billboardDistance;
        bands.fadeLength = 0;
    }
    bands.fadeEnd = bands.billboardDistance + bands.fadeLength;
    return bands;
}

float ComputeTreeFadeFactor(float distanceSq, const TreeDistanceBands& bands)
{
    if (std::fabs(bands.fadeLength) <= 1e-6f)
        return 1.0f;
    const float s = std::clamp((bands.fadeEnd - std::sqrt(distanceSq)) / bands.fadeLength, 0.0f, 1.0f);
    return 3.0f * s * s - 2.0f * s * s * s;
}

TreeRenderer::TreeRenderer(TreeDatabase* database, const Vector3f& terrainPosition, const Vector3f& terrainSize)
{
    if (database == nullptr)
        return;
    const auto& records = database->GetRecords();
    const bool anyKnown = std::any_of(records.begin(), records.end(),
                                      [](const TreePrototypeRecord& r) { return r.kind != kTreeKindInvalid; });
    if (!anyKnown)
        return;
    m_Database = database;
    m_TerrainSize = terrainSize;
    m_TerrainPosition = terrainPosition;
    m_RootCell.reset(BuildTreeCullingCells(*database, terrainPosition, terrainSize, kCellLeafLimit));
    CreateInstanceRenderers();
}

TreeRenderer::~TreeRenderer()
{
    DestroyInstanceRenderers();
}

void* TreeRenderer::Allocate(size_t size)
{
    size = (size + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (m_ArenaUsed + size > kArenaBlockSize)
    {
        m_ArenaBlocks.emplace_back(new unsigned char[kArenaBlockSize]);
        m_ArenaUsed = 0;
    }
    void* at = m_ArenaBlocks.back().get() + m_ArenaUsed;
    m_ArenaUsed += size;
    return at;
}

void TreeRenderer::BuildLODTreePrototypeInfos()
{
    m_PrototypeInfos.clear();
    const auto& records = m_Database->GetRecords();
    m_PrototypeInfos.resize(records.size());
    for (size_t p = 0; p < records.size(); ++p)
    {
        const TreePrototypeRecord& record = records[p];
        LODTreePrototypeInfo& info = m_PrototypeInfos[p];
        LODGroup* group = record.kind == kTreeKindLOD && record.lodGroup != 0 ? PPtr<LODGroup>(record.lodGroup).Get()
                                                                             : nullptr;
        if (group == nullptr)
        {
            info.legacyMesh = record.kind == kTreeKindLegacy && record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
            continue;
        }
        const std::vector<LOD>& lods = group->GetLODs();
        for (size_t j = 0; j < lods.size() && j < 32; ++j)
            for (const int32_t id : lods[j].renderers)
            {
                MeshRenderer* renderer = id != 0 ? PPtr<MeshRenderer>(id).Get() : nullptr;
                if (renderer == nullptr)
                    continue;
                auto it = std::find_if(info.renderers.begin(), info.renderers.end(),
                                       [id](const LODTreeRendererEntry& e) { return e.renderer == id; });
                if (it == info.renderers.end())
                {
                    LODTreeRendererEntry entry;
                    entry.renderer = id;
                    entry.localMatrix.SetIdentity();
                    if (const Transform* transform = renderer->GetTransformPtr())
                        entry.localMatrix.SetTRS(transform->GetLocalPosition(), transform->GetLocalRotation(),
                                                 transform->GetLocalScale());
                    info.renderers.push_back(entry);
                    it = info.renderers.end() - 1;
                }
                it->lodMask |= 1u << j;
            }
        info.lodPrototype = true;
    }
}

void TreeRenderer::CreateInstanceRenderers()
{
    if (m_Database == nullptr)
        return;
    static_assert(sizeof(LegacyTreeInstanceRenderer) <= kArenaBlockSize && sizeof(LODTreeInstanceRenderer) <= kArenaBlockSize &&
                      sizeof(BillboardTreeInstanceRenderer) <= kArenaBlockSize,
                  "a renderer fits an arena block");
    BuildLODTreePrototypeInfos();
    const auto& records = m_Database->GetRecords();
    for (const TreePrototypeRecord& record : records)
    {
        auto* billboard = record.billboardRenderer != 0 ? PPtr<BillboardRenderer>(record.billboardRenderer).Get() : nullptr;
        const int32_t asset = billboard != nullptr ? billboard->GetBillboardID() : 0;
        if (asset == 0 || PPtr<BillboardAsset>(asset).Get() == nullptr)
            continue;
        TreeBillboardMaterialEntry entry;
        entry.asset = asset;
        entry.handle = GetBillboardBatchManager().AddBillboard(asset);
        const Material* material = GetBillboardBatchManager().GetTreeBatchMaterial(entry.handle);
        entry.material = material != nullptr ? material->GetInstanceID() : 0;
        m_BillboardMaterials.push_back(entry);
    }
    const auto& instances = m_Database->GetInstances();
    m_LODGroupCount = 1;
    m_RenderNodeIndex.assign(instances.size(), -1);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const int32_t p = instances[i].index;
        if (p < 0 || size_t(p) >= records.size())
            continue;
        if (records[size_t(p)].kind == kTreeKindLOD && m_PrototypeInfos[size_t(p)].lodPrototype)
            CreateLODTreeInstance(i);
        else if (records[size_t(p)].kind == kTreeKindLegacy && m_PrototypeInfos[size_t(p)].legacyMesh != nullptr)
            CreateLegacyTreeInstance(i);
    }
}

void TreeRenderer::CreateLegacyTreeInstance(size_t i)
{
    const TreeInstance& tree = m_Database->GetInstances()[i];
    const TreePrototypeRecord& record = m_Database->GetRecords()[size_t(tree.index)];
    const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    const AABB local(Scale(record.boundsCenter, scale), Scale(record.boundsExtents, scale));
    Matrix4x4f matrix;
    matrix.SetTranslate(world);
    m_RenderNodeIndex[i] = int32_t(m_LegacyRenderers.size());
    auto* renderer = new (Allocate(sizeof(LegacyTreeInstanceRenderer))) LegacyTreeInstanceRenderer(
        this, int32_t(i), m_PrototypeInfos[size_t(tree.index)].legacyMesh, &record.materials, matrix, local);
    AssignLightProbe(*renderer, m_LightProbeStart, m_LightProbeCount);
    m_LegacyRenderers.push_back(renderer);
    AABB bounds;
    renderer->GetWorldAABB(bounds);
    m_LegacyBounds.push_back(bounds);
}

void TreeRenderer::CreateLODTreeInstance(size_t i)
{
    const TreeInstance& tree = m_Database->GetInstances()[i];
    const TreePrototypeRecord& record = m_Database->GetRecords()[size_t(tree.index)];
    const LODTreePrototypeInfo& info = m_PrototypeInfos[size_t(tree.index)];
    const LODGroup* group = PPtr<LODGroup>(record.lodGroup).Get();
    const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    const AABB local(Scale(record.boundsCenter, scale), Scale(record.boundsExtents, scale));
    const bool zeroScale = tree.widthScale == 0 || tree.heightScale == 0;
    m_RenderNodeIndex[i] = int32_t(m_LODNodes.size());
    const int32_t lodGroup = m_LODGroupCount++;
    const Matrix4x4f instanceMatrix = record.GetInstanceMatrix(world, tree);
    const auto addNode = [&](TreeIntermediateRenderer* renderer, uint32_t mask, bool disabled) {
        AssignLightProbe(*renderer, m_LightProbeStart, m_LightProbeCount);
        m_LODNodes.push_back(LODTreeRenderNode{renderer, lodGroup, mask, disabled});
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        m_LODBounds.push_back(bounds);
    };
    for (const LODTreeRendererEntry& entry : info.renderers)
    {
        MeshRenderer* source = PPtr<MeshRenderer>(entry.renderer).Get();
        if (source == nullptr)
            continue;
        Matrix4x4f matrix;
        MultiplyMatrices4x4(instanceMatrix, entry.localMatrix, matrix);
        auto* renderer = new (Allocate(sizeof(LODTreeInstanceRenderer)))
            LODTreeInstanceRenderer(this, int32_t(i), *source, matrix, -1);
        addNode(renderer, entry.lodMask, zeroScale);
    }
    auto* billboard = record.billboardRenderer != 0 ? PPtr<BillboardRenderer>(record.billboardRenderer).Get() : nullptr;
    const int32_t asset = billboard != nullptr ? billboard->GetBillboardID() : 0;
    auto entry = std::find_if(m_BillboardMaterials.begin(), m_BillboardMaterials.end(),
                              [asset](const TreeBillboardMaterialEntry& e) { return e.asset == asset; });
    if (asset == 0 || entry == m_BillboardMaterials.end())
        return;
    auto* renderer = new (Allocate(sizeof(BillboardTreeInstanceRenderer))) BillboardTreeInstanceRenderer(
        this, int32_t(i), -1, entry->handle, billboard->GetLightProbeUsage() == 1 ? 1 : 0);
    Matrix4x4f matrix;
    matrix.SetTranslate(world);
    renderer->Initialize(matrix, local, 0, 0, kShadowCastingOff, false);
    renderer->SetMaterial(entry->material != 0 ? PPtr<Material>(entry->material).Get() : nullptr);
    entry->nodes.push_back(m_LODNodes.size());
    const uint32_t lodCount = uint32_t(group != nullptr ? group->GetLODs().size() : 1);
    addNode(renderer, lodCount > 0 && lodCount <= 32 ? 1u << (lodCount - 1) : 0u, entry->material == 0 || zeroScale);
}

void TreeRenderer::DestroyInstanceRenderers()
{
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
        renderer->Release();
    m_LegacyRenderers.clear();
    for (LODTreeRenderNode& node : m_LODNodes)
        node.renderer->Release();
    m_LODNodes.clear();
    m_LODBounds.clear();
    m_LODGroupCount = 0;
    if (BillboardBatchManager* manager = m_BillboardMaterials.empty() ? nullptr : &GetBillboardBatchManager())
        for (const TreeBillboardMaterialEntry& entry : m_BillboardMaterials)
            manager->RemoveBillboard(entry.handle);
    m_BillboardMaterials.clear();
    m_PrototypeInfos.clear();
    m_LegacyBounds.clear();
    m_RenderNodeIndex.clear();
    m_FullTrees.clear();
    for (TreeWindRecord& record : m_WindRecords)
        if (record.localWind != nullptr)
            if (SpeedTreeWindManager* manager = SpeedTreeWindManager::GetIfExists())
                manager->ReleaseLocalWind(record.localWind);
    m_WindRecords.clear();
    if (!m_ArenaBlocks.empty())
        m_ArenaBlocks.resize(1);
    m_ArenaUsed = 0;
}

int32_t TreeRenderer::GetRenderNodeIndex(size_t tree) const
{
    return tree < m_RenderNodeIndex.size() ? m_RenderNodeIndex[tree] : -1;
}

void TreeRenderer::CollectRenderNodes(std::vector<RenderNode>& nodes, std::vector<AABB>& bounds)
{
    nodes.reserve(nodes.size() + m_FullTrees.size());
    bounds.reserve(bounds.size() + m_FullTrees.size());
    for (const int32_t tree : m_FullTrees)
    {
        const int32_t index = GetRenderNodeIndex(size_t(tree));
        if (index < 0)
            continue;
        LegacyTreeInstanceRenderer* renderer = m_LegacyRenderers[size_t(index)];
        RenderNode node;
        node.worldMatrix = renderer->GetTransformInfo().worldMatrix;
        node.renderer = renderer;
        node.transformType = renderer->GetTransformInfo().transformType;
        nodes.push_back(node);
        bounds.push_back(m_LegacyBounds[size_t(index)]);
    }
    ClearWindFlags();
}

void TreeRenderer::AssignLightProbe(TreeIntermediateRenderer& renderer, int32_t start, int32_t count)
{
    if (renderer.GetLightProbeUsage() == 0)
        return;
    if (start < 0 || renderer.GetTreeIndex() >= count)
    {
        renderer.SetLightProbeUsage(1);
        renderer.GetLightProbeHint() = -1;
    }
    else
    {
        renderer.SetLightProbeUsage(2);
        renderer.GetLightProbeHint() = start + renderer.GetTreeIndex();
    }
}

void TreeRenderer::SetLightProbeRange(int32_t start, int32_t count)
{
    if (start == m_LightProbeStart && count == m_LightProbeCount)
        return;
    m_LightProbeStart = start;
    m_LightProbeCount = count;
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
        AssignLightProbe(*renderer, start, count);
    for (LODTreeRenderNode& node : m_LODNodes)
        AssignLightProbe(*node.renderer, start, count);
}

void TreeRenderer::CullTrees(const Plane planes[6], const Vector3f& camera, const TreeDistanceBands& bands,
                             TreeCullOutput& out)
{
    m_FullTrees.clear();
    out = TreeCullOutput();
    if (m_RootCell == nullptr)
        return;
    const float fadeEndSq = bands.fadeEnd * bands.fadeEnd;
    CullTreeCells(m_RootCell.get(), planes, camera, m_TerrainPosition, m_TerrainSize, fadeEndSq,
                  bands.treeDistance * bands.treeDistance, out);
    const auto& instances = m_Database->GetInstances();
    for (const int32_t tree : out.fullTrees)
        if (GetRenderNodeIndex(size_t(tree)) != -1 && instances[size_t(tree)].cameraDistanceSq < fadeEndSq)
            m_FullTrees.push_back(tree);
}

namespace
{
struct LegacyTreeIDs
{
    int32_t bend = -1, color = -1, scale = -1, squashNormal = -1, squashAmount = -1, wind = -1;
};
const LegacyTreeIDs& GetLegacyTreeIDs()
{
    static const LegacyTreeIDs ids = [] {
        LegacyTreeIDs v;
        ShaderPropertyName::Init(v.bend, "_TerrainEngineBendTree");
        ShaderPropertyName::Init(v.color, "_TreeInstanceColor");
        ShaderPropertyName::Init(v.scale, "_TreeInstanceScale");
        ShaderPropertyName::Init(v.squashNormal, "_SquashPlaneNormal");
        ShaderPropertyName::Init(v.squashAmount, "_SquashAmount");
        ShaderPropertyName::Init(v.wind, "_Wind");
        return v;
    }();
    return ids;
}

Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f));
}
} // namespace

void TreeRenderer::UpdateFullTrees(const Vector3f& cameraForward, const TreeDistanceBands& bands, float time,
                                   float squashHeight)
{
    if (m_Database == nullptr)
        return;
    const LegacyTreeIDs& ids = GetLegacyTreeIDs();
    const auto& instances = m_Database->GetInstances();
    const auto& records = m_Database->GetRecords();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    for (const int32_t index : m_FullTrees)
    {
        const TreeInstance& tree = instances[size_t(index)];
        const TreePrototypeRecord& record = records[size_t(tree.index)];
        LegacyTreeInstanceRenderer& renderer = *m_LegacyRenderers[size_t(m_RenderNodeIndex[size_t(index)])];
        const float fade = ComputeTreeFadeFactor(tree.cameraDistanceSq, bands);
        const float w = tree.widthScale;
        const float h = tree.heightScale;
        const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
        const Vector4f wind = ComputeWindAtBounds(
            AABB(world, Vector3f(w * record.boundsExtents.x, h * record.boundsExtents.y, w * record.boundsExtents.z)));

        const auto channel = [](uint8_t c, uint8_t lightmap) { return float((int(c) * (int(lightmap) + 1)) >> 8) / 255.0f; };
        ColorRGBAf color(channel(tree.color.r, tree.lightmapColor.r), channel(tree.color.g, tree.lightmapColor.g),
                         channel(tree.color.b, tree.lightmapColor.b), channel(tree.color.a, tree.lightmapColor.a));
        if (linear)
            color = GammaToLinearSpace(color);

        const float horizontal = std::sqrt(wind.z * wind.z + wind.x * wind.x);
        Vector3f axis(0, 1, 0);
        float magnitude = 0;
        if (horizontal > 1e-5f)
        {
            axis = Vector3f(wind.z / horizontal, 0, -wind.x / horizontal);
            magnitude = horizontal;
        }
        const float a = fade * record.bendFactor;
        const float nx = PerlinNoise2D(world.x * 0.22f - time * 4.7f, world.x * 9.005f);
        const float nz = PerlinNoise2D(world.z * 0.22f - time * 4.3f, world.z * 9.005f);
        const float k = a * kDegToRad * wind.w;
        const Quaternionf sway = EulerToQuaternion(
            Vector3f(k * (nx + 0.69f) / 1.483f * 0.7f, 0, k * (nz + 0.69f) / 1.483f * 0.5f));
        const Quaternionf bend = AxisAngle(axis, a * 7.0f * kDegToRad * magnitude);
        Matrix4x4f rotation;
        rotation.SetTRS(Vector3f(0, 0, 0), bend * sway, Vector3f(1, 1, 1));

        PropertyBlock& block = renderer.GetTreeProperties();
        block.Clear();
        block.AddMatrix(ids.bend, rotation.GetPtr());
        block.AddColor(ids.color, color);
        const float scale[4] = {w * record.scale.x, h * record.scale.y, w * record.scale.z, 1};
        block.AddVector(ids.scale, scale);
        const float plane[4] = {cameraForward.x, cameraForward.y, cameraForward.z,
                                record.billboardWidth * w * 0.5f * squashHeight};
        block.AddVector(ids.squashNormal, plane);
        block.AddFloat(ids.squashAmount, ComputeTreeSquashAmount(fade));
        const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
        block.AddVector(ids.wind, windValues);
        block.ComputeHash();
        renderer.SetCastAndReceiveShadows(fade >= 1.0f);
    }
}

void TreeRenderer::SetLightDirections(Light* const* lights, size_t count)
{
    static const auto ids = [] {
        struct
        {
            int32_t direction[4], color[4];
        } v;
        static const char* const kDirections[4] = {"_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1",
                                                   "_TerrainTreeLightDirections2", "_TerrainTreeLightDirections3"};
        static const char* const kColors[4] = {"_TerrainTreeLightColors0", "_TerrainTreeLightColors1",
                                               "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"};
        for (int i = 0; i < 4; ++i)
        {
            v.direction[i] = v.color[i] = ShaderPropertyName::kNotInitialized;
            ShaderPropertyName::Init(v.direction[i], kDirections[i]);
            ShaderPropertyName::Init(v.color[i], kColors[i]);
        }
        return v;
    }();
    Marliq::PropertySheet& globals = GetGlobalShaderState().GetGlobalProperties();
    const size_t used = std::min<size_t>(count, 4);
    for (size_t i = 0; i < used; ++i)
    {
        const Light* light = lights[i];
        const Vector3f forward = light->GetTransformPtr() != nullptr
                                     ? RotateVectorByQuat(light->GetTransform().GetRotation(), Vector3f(0, 0, 1))
                                     : Vector3f(0, 0, 1);
        globals.SetVector(ids.direction[i], Vector4f(-forward.x, -forward.y, -forward.z, 0));
        const ColorRGBAf& c = light->GetFinalColor();
        globals.SetVector(ids.color[i], Vector4f(c.r, c.g, c.b, c.a));
    }
    for (size_t i = used; i < 4; ++i)
        globals.SetVector(ids.color[i], Vector4f(0, 0, 0, 0));
}

TreeWindResult TreeRenderer::GetWindProperties(int32_t index, bool billboard)
{
    TreeWindResult result;
    if (index < 0 || size_t(index) >= m_WindRecords.size())
        return result;
    TreeWindRecord& record = m_WindRecords[size_t(index)];
    if (record.asset == nullptr)
        return result;
    if ((record.flags & TreeWindRecord::kUpdated) == 0)
    {
        const SpeedTreeWind* wind =
            SpeedTreeWindManager::Get().UpdateTreeWind(record.phases, record.localWind, record.bounds, record.asset);
        record.flags = uint16_t(TreeWindRecord::kUpdated | (wind != nullptr ? TreeWindRecord::kHasWind : 0));
        if (record.meshProperties != nullptr)
            SetWindProperties(*record.meshProperties, record.meshLayout, false, wind, record.phases);
        if (record.billboardProperties != nullptr)
            SetWindProperties(*record.billboardProperties, record.billboardLayout, true, wind, record.phases);
    }
    result.properties = billboard ? record.billboardProperties.get() : record.meshProperties.get();
    result.hasWind = (record.flags & TreeWindRecord::kHasWind) != 0;
    result.phase = record.phases.phases[0];
    return result;
}

void TreeRenderer::ClearWindFlags()
{
    for (TreeWindRecord& record : m_WindRecords)
        record.flags = 0;
}
} // namespace Nuvra
