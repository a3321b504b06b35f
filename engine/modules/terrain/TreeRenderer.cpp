#include "engine/modules/terrain/TreeRenderer.h"

#include "engine/core/Geometry/Plane.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/modules/terrain/TreeDatabase.h"
#include "engine/modules/terrain/TreeInstanceRenderers.h"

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

void TreeRenderer::CreateInstanceRenderers()
{
    if (m_Database == nullptr)
        return;
    static_assert(sizeof(LegacyTreeInstanceRenderer) <= kArenaBlockSize, "a renderer fits an arena block");
    const auto& instances = m_Database->GetInstances();
    const auto& records = m_Database->GetRecords();
    m_RenderNodeIndex.assign(instances.size(), -1);
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const TreeInstance& tree = instances[i];
        if (tree.index < 0 || size_t(tree.index) >= records.size())
            continue;
        const TreePrototypeRecord& record = records[size_t(tree.index)];
        Mesh* mesh = record.kind == kTreeKindLegacy && record.mesh != 0 ? PPtr<Mesh>(record.mesh).Get() : nullptr;
        if (mesh == nullptr)
            continue;
        const Vector3f world = Scale(tree.position, m_TerrainSize) + m_TerrainPosition;
        const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
        const AABB local(Scale(record.boundsCenter, scale), Scale(record.boundsExtents, scale));
        Matrix4x4f matrix;
        matrix.SetTranslate(world);
        m_RenderNodeIndex[i] = int32_t(m_LegacyRenderers.size());
        auto* renderer = new (Allocate(sizeof(LegacyTreeInstanceRenderer)))
            LegacyTreeInstanceRenderer(this, int32_t(i), mesh, &record.materials, matrix, local);
        AssignLightProbe(*renderer, m_LightProbeStart, m_LightProbeCount);
        m_LegacyRenderers.push_back(renderer);
        AABB bounds;
        renderer->GetWorldAABB(bounds);
        m_LegacyBounds.push_back(bounds);
    }
}

void TreeRenderer::DestroyInstanceRenderers()
{
    for (LegacyTreeInstanceRenderer* renderer : m_LegacyRenderers)
        renderer->Release();
    m_LegacyRenderers.clear();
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
