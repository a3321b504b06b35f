/*
 * Splits a terrain's heightmap into a quadtree of patches, picks the patches to draw for a camera
 * and queues renderers for them. For a camera the order is `ComputeLOD`, `EnforceNeighbourLevels`,
 * `Render`: the first two settle `state`, and the last compares it with `previousState` to see
 * which patches need new vertices and which give their buffer back. Vertex buffers move between
 * the patches and a free list, while index buffers are shared, one per neighbour mask.
 * `UnloadGpuResources` drops them all and marks the patches dirty.
 */
#include "engine/modules/terrain/TerrainRenderer.h"

#include "engine/core/Geometry/AABBUtility.h"
#include "engine/core/Geometry/TriangleStrips.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/VertexChannels.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/modules/terrain/QuadTreeNodeRenderer.h"
#include "engine/modules/terrain/TerrainData.h"

#include <cmath>

namespace Nuvra
{
TerrainRenderer::TerrainRenderer(TerrainData& data, const Vector3f& position)
    : m_TerrainData(data.GetInstanceID()), m_Data(&data), m_Levels(data.GetHeightmap().GetLevels()),
      m_Position(position), m_Lifetime(std::make_shared<const bool>(true))
{
    m_LightmapScaleOffsets[0] = m_LightmapScaleOffsets[1] = Vector4f(1, 1, 0, 0);
    m_Layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    m_Layout.channels[kShaderChannelNormal] = {0, 12, kChannelFormatFloat, 3};
    m_Layout.channels[kShaderChannelTexCoord0] = {0, 24, kChannelFormatFloat, 2};
    // Both texture coordinate channels read the same two floats at byte 24, so a vertex stores
    // only one pair.
    m_Layout.channels[kShaderChannelTexCoord1] = {0, 24, kChannelFormatFloat, 2};
    const Heightmap& heightmap = data.GetHeightmap();
    if (!heightmap.IsValid())
    {
        // An invalid heightmap leaves `m_Patches` empty. `FindPatch` then returns null, and the
        // code that starts from `Root()` tests for the empty vector first.
        m_Levels = 0;
        return;
    }
    m_Patches.resize(size_t(heightmap.GetPatchCount()));
    for (int level = 0; level <= m_Levels; ++level)
    {
        // Level 0 is the finest and `m_Levels` is the single root. With 3 levels the sides are 8,
        // 4, 2 and 1, so `m_Patches` must hold 64 + 16 + 4 + 1 = 85 patches.
        const int side = 1 << (m_Levels - level);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x)
            {
                QuadTreeNode& node = m_Patches[size_t(Heightmap::PatchIndex(x, z, level, m_Levels))];
                node.x = x;
                node.z = z;
                node.level = level;
                node.error = heightmap.PatchError(x, z, level);
                node.worldBounds = heightmap.PatchBounds(x, z, level);
                node.worldBounds.m_Center = node.worldBounds.m_Center + position;
            }
    }
}

TerrainRenderer::~TerrainRenderer()
{
    UnloadGpuResources();
}

QuadTreeNode* TerrainRenderer::FindPatch(int x, int z, int level)
{
    if (m_Patches.empty() || level < 0 || level > m_Levels)
        return nullptr;
    const int side = 1 << (m_Levels - level);
    // Beyond the grid the neighbouring terrain would answer; no terrain links neighbours.
    if (x < 0 || z < 0 || x >= side || z >= side)
        return nullptr;
    return &m_Patches[size_t(Heightmap::PatchIndex(x, z, level, m_Levels))];
}

// Bit 0 of `c` picks the x half and bit 1 the z half: child 3 of patch (1, 2) at level 2 is (3, 5)
// at level 1. Under level 0 the result is null, which ends the recursive walks.
QuadTreeNode* TerrainRenderer::Child(const QuadTreeNode& node, int c)
{
    return FindPatch(2 * node.x + (c & 1), 2 * node.z + (c >> 1), node.level - 1);
}

void TerrainRenderer::ComputeLOD(Camera& camera, int maximumLOD, float pixelError, float splatDistance)
{
    TerrainLODCamera view;
    view.position = camera.GetTransform().GetPosition();
    view.fieldOfView = camera.GetFov();
    view.nearClip = camera.GetNear();
    view.viewportHeight = camera.GetScreenViewportRect().height;
    ComputeLOD(view, maximumLOD, pixelError, splatDistance);
}

void TerrainRenderer::ComputeLOD(const TerrainLODCamera& camera, int maximumLOD, float pixelError, float splatDistance)
{
    // Clamped to the root's level, so a larger value still draws the root.
    m_MinimumLevel = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
    const float n = camera.nearClip;
    const float tangent = std::tan(camera.fieldOfView * 0.5f / 360.0f * 2.0f * 3.14159265358979f);
    // Works out to viewport height / (2 * pixelError * tan(half the field of view)), the distance
    // at which a height error of 1 covers `pixelError` pixels. With 90 degrees, a height of 1000
    // and a pixel error of 5 it is 100, so a patch with error 2 is split up to a distance of 200.
    m_LODScale = n / std::fabs(n * tangent) / ((pixelError + pixelError) / camera.viewportHeight);
    m_CameraPosition = camera.position;
    m_SqrSplatDistance = splatDistance * splatDistance;
    if (!m_Patches.empty())
        Select(Root());
}

// Stops at a child that is not drawn, relying on the rule that nothing under such a patch is drawn
// or split. Code that changes `state` must keep that rule, or stale patches stay selected.
void TerrainRenderer::ClearDescendants(QuadTreeNode& node)
{
    for (int c = 0; c < 4; ++c)
    {
        QuadTreeNode* child = Child(node, c);
        if (child == nullptr || child->state == kPatchNotDrawn)
            continue;
        child->state = kPatchNotDrawn;
        ClearDescendants(*child);
    }
}

void TerrainRenderer::MarkDrawn(QuadTreeNode& node)
{
    const float d = CalculateSqrDistance(m_CameraPosition, node.worldBounds);
    node.state = kPatchDrawn;
    // Only the near bit is recomputed; the dirty bits must survive until the buffers are refilled.
    node.flags = uint8_t((node.flags & ~kPatchNear) | (d < m_SqrSplatDistance ? kPatchNear : 0));
    ClearDescendants(node);
}

// Goes down from the root until the error is small enough for the distance or the minimum level is
// reached. Both sides of the test are squared, which saves a square root. A patch of infinite
// error is split down to the minimum level at any finite distance.
void TerrainRenderer::Select(QuadTreeNode& node)
{
    const float d = CalculateSqrDistance(m_CameraPosition, node.worldBounds);
    const float t = m_LODScale * node.error;
    if (d > t * t || node.level <= m_MinimumLevel)
    {
        MarkDrawn(node);
        return;
    }
    node.state = kPatchSplit;
    for (int c = 0; c < 4; ++c)
        if (QuadTreeNode* child = Child(node, c))
            Select(*child);
}

void TerrainRenderer::EnforceNeighbourLevels()
{
    if (!m_Patches.empty())
        WalkNeighbours(Root());
}

// Keeps drawn patches that touch within one level of each other, the largest step the neighbour
// mask can express. A same-level neighbour that is not drawn lies under a coarser patch: if its
// parent is drawn the step is one level and is allowed, otherwise the coarser patch has to be
// split.
void TerrainRenderer::WalkNeighbours(QuadTreeNode& node)
{
    if (node.state == kPatchNotDrawn)
        return;
    if (node.state == kPatchSplit)
    {
        for (int c = 0; c < 4; ++c)
            if (QuadTreeNode* child = Child(node, c))
                WalkNeighbours(*child);
        return;
    }
    static const int kDx[4] = {-1, 1, 0, 0};
    static const int kDz[4] = {0, 0, 1, -1};
    for (int d = 0; d < 4; ++d)
    {
        QuadTreeNode* neighbour = FindPatch(node.x + kDx[d], node.z + kDz[d], node.level);
        if (neighbour == nullptr || neighbour->state != kPatchNotDrawn || neighbour->level >= m_Levels)
            continue;
        QuadTreeNode* parent = FindPatch(neighbour->x / 2, neighbour->z / 2, neighbour->level + 1);
        if (parent != nullptr && parent->state == kPatchNotDrawn)
            ForceSplitParent(*parent);
    }
}

// Splits the patch above `node` so that `node` itself becomes drawn, first working upwards when
// that patch is not drawn either. With 3 levels, say (3, 0) at level 0 is drawn beside (1, 0) at
// level 2. The call gets (2, 0) at level 1, splits (1, 0) and draws its four children, leaving a
// step of one level.
void TerrainRenderer::ForceSplitParent(QuadTreeNode& node)
{
    QuadTreeNode* parent = FindPatch(node.x / 2, node.z / 2, node.level + 1);
    if (parent == nullptr)
        return;
    if (parent->state == kPatchNotDrawn)
        ForceSplitParent(*parent);
    // Tested again after the recursion, whose own neighbour walks may already have split this
    // patch.
    if (parent->state != kPatchDrawn)
        return;
    for (int c = 0; c < 4; ++c)
        if (QuadTreeNode* child = Child(*parent, c))
            MarkDrawn(*child);
    // The parent is split before its children look at their neighbours: a child's walk may come
    // back up to it.
    parent->state = kPatchSplit;
    // The new children are finer than the patch they replace, so they can now be two levels below
    // a neighbour on another side.
    for (int c = 0; c < 4; ++c)
        if (QuadTreeNode* child = Child(*parent, c))
            WalkNeighbours(*child);
}

// Bits 0 to 3 stand for -x, +x, +z and -z. A bit is set where the neighbour is at the same level,
// finer or beyond the grid, and clear where a coarser patch covers it. With only the -x side
// coarser the mask is 14. The index strips are looked up by this mask, so the order of the
// directions matters.
uint32_t TerrainRenderer::GetNeighbourMask(const QuadTreeNode& node)
{
    static const int kDx[4] = {-1, 1, 0, 0};
    static const int kDz[4] = {0, 0, 1, -1};
    uint32_t mask = 0;
    for (int i = 0; i < 4; ++i)
    {
        const QuadTreeNode* neighbour = FindPatch(node.x + kDx[i], node.z + kDz[i], node.level);
        if (neighbour == nullptr || neighbour->state != kPatchNotDrawn)
            mask |= 1u << i;
    }
    return mask;
}

void TerrainRenderer::Render(Camera& camera, int32_t layer, bool castShadows, int32_t reflectionProbeUsage,
                             int32_t probeAnchor, const std::vector<Material*>& passMaterials,
                             Material* basemapMaterial)
{
    Render(&camera.GetIntermediateRenderers(), layer, castShadows, reflectionProbeUsage, probeAnchor, passMaterials,
           basemapMaterial);
}

void TerrainRenderer::Render(IntermediateRenderers* list, int32_t layer, bool castShadows,
                             int32_t reflectionProbeUsage, int32_t probeAnchor,
                             const std::vector<Material*>& passMaterials, Material* basemapMaterial)
{
    m_DrawnPatchCount = 0;
    // If there is no scene either, the walk still runs with a null list, so the patch count and
    // the buffer bookkeeping stay current.
    if (list == nullptr)
    {
        RendererScene* scene = GetRendererScenePtr();
        list = scene != nullptr ? &scene->GetIntermediateRenderers() : nullptr;
    }
    if (!m_Patches.empty())
        RenderNode(Root(), list, layer, castShadows, reflectionProbeUsage, probeAnchor, passMaterials,
                   basemapMaterial);
}

void TerrainRenderer::RenderNode(QuadTreeNode& node, IntermediateRenderers* list, int32_t layer, bool castShadows,
                                 int32_t probeUsage, int32_t probeAnchor, const std::vector<Material*>& passMaterials,
                                 Material* basemapMaterial)
{
    if (node.state == kPatchDrawn)
    {
        // A patch drawn last time keeps its vertices. One that has just become drawn, or whose
        // error is infinite, takes its bounds from the heightmap again and has its vertices
        // refilled.
        if (node.previousState != kPatchDrawn || std::isinf(node.error))
        {
            if (const TerrainData* data =
                    PPtr<TerrainData>(m_TerrainData).Get())
                node.localBounds = data->GetHeightmap().PatchBounds(node.x, node.z, node.level);
            node.flags |= kPatchVerticesDirty;
        }
        const int32_t mask = int32_t(GetNeighbourMask(node));
        if (mask != node.neighbourMask)
        {
            node.neighbourMask = mask;
            node.flags |= kPatchIndicesDirty;
        }
        ++m_DrawnPatchCount;
        if (list != nullptr)
        {
            // A near patch gets one renderer per pass material, all sharing the node's buffers; a
            // far one gets a single renderer with the base map.
            if ((node.flags & kPatchNear) != 0)
                for (Material* material : passMaterials)
                    AddPatchRenderer(node, list, material, layer, castShadows, probeUsage, probeAnchor);
            else
                AddPatchRenderer(node, list, basemapMaterial, layer, castShadows, probeUsage, probeAnchor);
        }
        // The walk does not go below a drawn patch, so the buffers held by its formerly drawn
        // descendants have to be released here.
        if (node.previousState == kPatchSplit)
            for (int c = 0; c < 4; ++c)
                if (QuadTreeNode* child = Child(node, c))
                    ReleasePreviousSubtree(*child);
    }
    else if (node.state == kPatchSplit)
    {
        if (node.previousState == kPatchDrawn)
            ReleaseNodeVertexBuffer(node);
        for (int c = 0; c < 4; ++c)
            if (QuadTreeNode* child = Child(node, c))
                RenderNode(*child, list, layer, castShadows, probeUsage, probeAnchor, passMaterials, basemapMaterial);
    }
    else
    {
        if (node.previousState == kPatchDrawn)
            ReleaseNodeVertexBuffer(node);
        else if (node.previousState == kPatchSplit)
            for (int c = 0; c < 4; ++c)
                if (QuadTreeNode* child = Child(node, c))
                    ReleasePreviousSubtree(*child);
    }
    node.previousState = node.state;
}

// The vertex buffer goes to the free list for another patch to use. The index buffer is only
// forgotten, because `m_IndexBuffers` owns it and other patches may share it.
void TerrainRenderer::ReleaseNodeVertexBuffer(QuadTreeNode& node)
{
    if (node.vertexBuffer != nullptr)
        m_FreeVertexBuffers.push_back(node.vertexBuffer);
    node.vertexBuffer = nullptr;
    node.vertexStride = 0;
    node.indexBuffer = nullptr;
    node.flags = uint8_t(node.flags & ~(kPatchVerticesDirty | kPatchIndicesDirty));
}

// Follows `previousState`, since the selection has already reset `state` down here and only the
// old value tells which patches still hold buffers.
void TerrainRenderer::ReleasePreviousSubtree(QuadTreeNode& node)
{
    if (node.previousState == kPatchNotDrawn)
        return;
    if (node.previousState == kPatchSplit)
    {
        for (int c = 0; c < 4; ++c)
            if (QuadTreeNode* child = Child(node, c))
                ReleasePreviousSubtree(*child);
    }
    else
        ReleaseNodeVertexBuffer(node);
    node.previousState = kPatchNotDrawn;
}

void TerrainRenderer::AddPatchRenderer(QuadTreeNode& node, IntermediateRenderers* list, Material* material,
                                       int32_t layer, bool castShadows, int32_t probeUsage, int32_t probeAnchor)
{
    QuadTreeNodeRenderer* renderer = QuadTreeNodeRenderer::Create();
    if (renderer == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);
    renderer->Initialize(matrix, node.localBounds, material != nullptr ? material->GetInstanceID() : 0, layer,
                         castShadows ? 2 : 0, true);
    // The renderer is handed the node's address; `m_Patches` must not be resized while such
    // renderers are in use.
    renderer->SetPatch(this, &node, probeUsage, probeAnchor);
    // The two lightmap indices are packed into one value, the low 16 bits for slot 0 and the high
    // 16 for slot 1: 0x00020005 gives 5 and 2.
    renderer->SetLightmap(uint16_t(m_LightmapIndices), m_LightmapScaleOffsets[0], 0);
    renderer->SetLightmap(uint16_t(m_LightmapIndices >> 16), m_LightmapScaleOffsets[1], 1);
    list->Add(*renderer);
}

// The offsets 0, 12 and 24 must match the channels set in the constructor. When the terrain data
// no longer resolves, the zeros put all vertices on one point, so the patch has no area.
void TerrainRenderer::FillPatchVertices(int x, int z, int level, uint8_t* out) const
{
    const auto* data = PPtr<TerrainData>(m_TerrainData).Get();
    if (data == nullptr)
    {
        std::fill(out, out + kVertexStride * kPatchVertexCount, uint8_t(0));
        return;
    }
    data->GetHeightmap().FillPatchMesh(out, kVertexStride, out + 12, kVertexStride, out + 24, kVertexStride, x, z,
                                       level);
}

// Reuses the buffer that has waited longest before creating one. The whole block is rewritten, so
// nothing of the former patch remains. The caller holds the buffer until it returns it to the free
// list.
VertexBuffer* TerrainRenderer::GetVertexBuffer(int x, int z, int level, int32_t& stride)
{
    GfxDevice& device = GetGfxDevice();
    VertexBuffer* buffer = nullptr;
    if (!m_FreeVertexBuffers.empty())
    {
        buffer = m_FreeVertexBuffers.front();
        m_FreeVertexBuffers.erase(m_FreeVertexBuffers.begin());
    }
    else
        buffer = device.CreateVertexBuffer();
    stride = kVertexStride;
    if (buffer == nullptr)
        return nullptr;
    alignas(32) uint8_t block[kVertexStride * kPatchVertexCount];
    FillPatchVertices(x, z, level, block);
    device.UpdateVertexBuffer(buffer, 1, 0, sizeof(block), block, 0);
    return buffer;
}

void TerrainRenderer::ReleaseVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        m_FreeVertexBuffers.push_back(buffer);
}

IndexBuffer* TerrainRenderer::GetIndexBuffer(uint32_t mask, int32_t& indexCount)
{
    mask &= 15;
    // Built on first use of a mask. A failed creation leaves the entry null, so the next call
    // tries again.
    if (m_IndexBuffers[mask] == nullptr)
    {
        uint32_t count = 0;
        const uint16_t* strip = GetPatchIndexStrip(mask, count);
        std::vector<uint16_t> triangles;
        if (strip != nullptr)
            AppendStripAsList16(strip, count, triangles);
        GfxDevice& device = GetGfxDevice();
        IndexBuffer* buffer = device.CreateIndexBuffer();
        if (buffer != nullptr)
            device.UpdateIndexBuffer(buffer, 0, 0, triangles.size() * sizeof(uint16_t), triangles.data(), 0);
        m_IndexBuffers[mask] = buffer;
        m_IndexCounts[mask] = int32_t(triangles.size());
    }
    indexCount = m_IndexCounts[mask];
    return m_IndexBuffers[mask];
}

MeshVertexFormat* TerrainRenderer::GetVertexFormat()
{
    if (m_VertexFormat == nullptr)
        m_VertexFormat = GetMeshVertexFormatManager().GetVertexFormat(m_Layout);
    return m_VertexFormat;
}

// The patches' buffers join the free list first, so one loop deletes them along with the spare
// ones. If the device is already gone, the pointers are dropped without a delete call. The dirty
// flags make patches that stay drawn refill their buffers afterwards.
void TerrainRenderer::UnloadGpuResources()
{
    for (QuadTreeNode& node : m_Patches)
    {
        if (node.vertexBuffer != nullptr)
            m_FreeVertexBuffers.push_back(node.vertexBuffer);
        node.vertexBuffer = nullptr;
        node.indexBuffer = nullptr;
        node.vertexStride = 0;
        node.flags |= kPatchVerticesDirty | kPatchIndicesDirty;
    }
    const bool device = IsGfxDeviceCreated();
    for (VertexBuffer* buffer : m_FreeVertexBuffers)
        if (device)
            GetGfxDevice().DeleteVertexBuffer(buffer);
    m_FreeVertexBuffers.clear();
    m_FreeVertexBuffers.shrink_to_fit();
    for (int i = 0; i < 16; ++i)
    {
        if (m_IndexBuffers[i] != nullptr && device)
            GetGfxDevice().DeleteIndexBuffer(m_IndexBuffers[i]);
        m_IndexBuffers[i] = nullptr;
        m_IndexCounts[i] = 0;
    }
    m_VertexFormat = nullptr;
}
} // namespace Nuvra
