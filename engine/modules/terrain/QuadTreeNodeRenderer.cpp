/*
 * Builds the index data that joins terrain patches of different detail, and draws one patch per
 * renderer object. `BuildPatchTriangles` lists the triangles of a stitch mask and
 * `GetPatchIndexStrip` turns them into a strip once and keeps it. A renderer takes its block from
 * the pool in `Create`, is pointed at a node by `SetPatch`, brings that node's buffers up to date
 * in `Render` and returns to the pool in `Release`. Buffers and dirty flags live in the node, so
 * what one renderer refreshes is ready for the next one drawing the same node.
 */
#include "engine/modules/terrain/QuadTreeNodeRenderer.h"

#include "engine/core/Allocator/MemoryPool.h"
#include "engine/core/Geometry/StripBuilder.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/RenderNode.h"
#include "engine/modules/terrain/TerrainRenderer.h"

#include <new>

namespace Nuvra
{
namespace
{
struct QuadTreeNodeRendererPool
{
    MemoryPool pool{false, "QuadTreeNodeRenderer", int(sizeof(QuadTreeNodeRenderer)), 7200, kMemTerrain, 16};
};
constinit RuntimeStatic<QuadTreeNodeRendererPool> gRendererPool(kMemTerrain);
[[maybe_unused]] const bool gRendererPoolRegistered =
    (gRendererPool.Register("QuadTreeNodeRenderer", "", kRuntimeStaticCreateInPass, 0), true);

// Makes the pool if it does not exist yet. `Create` and `Release` both come through here, so a
// block returns to the pool it came from.
MemoryPool& RendererBlocks()
{
    if (gRendererPool.Get() == nullptr)
        gRendererPool.Create();
    return gRendererPool->pool;
}

struct PatchStrip
{
    bool built = false;
    std::vector<uint16_t> indices;
};

struct PatchIndexStripCache
{
    PatchStrip strips[16];
};
constinit RuntimeStatic<PatchIndexStripCache> gStripCache(kMemTerrain);
[[maybe_unused]] const bool gStripCacheRegistered =
    (gStripCache.Register("PatchIndexStripCache", "", kRuntimeStaticCreateInPass, 0), true);

uint32_t V(int i, int j)
{
    return uint32_t(17 * i + j);
}

void Add(std::vector<uint32_t>& out, uint32_t a, uint32_t b, uint32_t c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// One patch corner: the mask bits of its two sides, the vertex one step in from it on both axes,
// and the directions leading further in. `mirrored` marks the corners where just one direction is
// negative.
struct Corner
{
    uint32_t sideA, sideB;
    int ci, cj, di, dj;
    bool mirrored;
};
constexpr Corner kCorners[4] = {
    {1, 4, 1, 15, 1, -1, true},
    {2, 4, 15, 15, -1, -1, false},
    {1, 8, 1, 1, 1, 1, false},
    {2, 8, 15, 1, -1, 1, true},
};
} // namespace

// Stitched sides hand their outer row of cells to the border loops and the corner cases, and the
// grid at the end leaves those rows out, so no cell is covered twice.
void BuildPatchTriangles(uint32_t mask, std::vector<uint32_t>& out)
{
    mask &= 15;
    out.clear();
    // Each step fills two border cells with three triangles whose outer edge runs from a to a + 2.
    // For a = 2 that edge joins V(0, 2) and V(0, 4), and V(0, 3) is not used. Six steps span 2 to
    // 14; the cells at both ends belong to the corners.
    for (int k = 0; k < 6; ++k)
    {
        const int a = 2 * k + 2;
        if ((mask & 1) == 0)
        {
            Add(out, V(1, a), V(0, a), V(1, a + 1));
            Add(out, V(0, a), V(0, a + 2), V(1, a + 1));
            Add(out, V(0, a + 2), V(1, a + 2), V(1, a + 1));
        }
    }
    for (int k = 0; k < 6; ++k)
    {
        const int a = 2 * k + 2;
        if ((mask & 2) == 0)
        {
            Add(out, V(15, a), V(15, a + 1), V(16, a));
            Add(out, V(16, a), V(15, a + 1), V(16, a + 2));
            Add(out, V(16, a + 2), V(15, a + 1), V(15, a + 2));
        }
    }
    for (int k = 0; k < 6; ++k)
    {
        const int a = 2 * k + 2;
        if ((mask & 4) == 0)
        {
            Add(out, V(a, 16), V(a + 1, 15), V(a, 15));
            Add(out, V(a + 1, 15), V(a, 16), V(a + 2, 16));
            Add(out, V(a + 2, 16), V(a + 2, 15), V(a + 1, 15));
        }
    }
    for (int k = 0; k < 6; ++k)
    {
        const int a = 2 * k + 2;
        if ((mask & 8) == 0)
        {
            Add(out, V(a, 0), V(a, 1), V(a + 1, 1));
            Add(out, V(a + 1, 1), V(a + 2, 0), V(a, 0));
            Add(out, V(a + 2, 0), V(a + 1, 1), V(a + 2, 1));
        }
    }
    for (const Corner& corner : kCorners)
    {
        const bool aSet = (mask & corner.sideA) != 0, bSet = (mask & corner.sideB) != 0;
        // With both sides at full resolution the grid below covers this corner as well.
        if (aSet && bSet)
            continue;
        // P counts from the inner vertex, -1 being the border. In the first entry P(-1, -1) is
        // V(0, 16), the patch corner, and P(1, -1) is V(2, 16).
        auto P = [&](int p, int q) { return V(corner.ci + p * corner.di, corner.cj + q * corner.dj); };
        // Mirroring one axis reverses the winding; swapping two vertices turns it back, so the
        // triangles face the same way at all four corners.
        auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
            if (corner.mirrored)
                Add(out, b, a, c);
            else
                Add(out, a, b, c);
        };
        if (aSet && !bSet)
        {
            // Only side B is stitched: the two cells along it are filled without P(0, -1), while
            // P(-1, 0) on side A stays in use.
            tri(P(0, 0), P(-1, -1), P(-1, 0));
            tri(P(1, -1), P(0, 0), P(1, 0));
            tri(P(0, 0), P(1, -1), P(-1, -1));
        }
        else if (!aSet && bSet)
        {
            tri(P(0, 1), P(0, 0), P(-1, 1));
            tri(P(0, 0), P(-1, -1), P(-1, 1));
            tri(P(-1, -1), P(0, 0), P(0, -1));
        }
        else
        {
            // Both sides are stitched: four triangles fill the three cells around the corner and
            // touch neither P(0, -1) nor P(-1, 0).
            tri(P(0, 0), P(-1, 1), P(0, 1));
            tri(P(1, -1), P(0, 0), P(1, 0));
            tri(P(0, 0), P(-1, -1), P(-1, 1));
            tri(P(0, 0), P(1, -1), P(-1, -1));
        }
    }
    // Mask 14 stitches only negative x, so i starts at 1 while j still covers 0 to 15. The cells
    // are split along the same diagonal as the heightmap's interpolated heights.
    const int i0 = (mask & 1) == 0 ? 1 : 0, i1 = (mask & 2) == 0 ? 15 : 16;
    const int j0 = (mask & 8) == 0 ? 1 : 0, j1 = (mask & 4) == 0 ? 15 : 16;
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i)
        {
            Add(out, V(i, j), V(i, j + 1), V(i + 1, j + 1));
            Add(out, V(i, j), V(i + 1, j + 1), V(i + 1, j));
        }
}

const uint16_t* GetPatchIndexStrip(uint32_t mask, uint32_t& count)
{
    mask &= 15;
    if (gStripCache.Get() == nullptr)
        gStripCache.Create();
    PatchStrip& entry = gStripCache->strips[mask];
    if (!entry.built)
    {
        // Set before the work, so a mask whose triangles make no strip is not tried again and
        // keeps answering null.
        entry.built = true;
        std::vector<uint32_t> triangles;
        // Enough for the largest list: mask 15 gives 256 cells x 2 triangles x 3 = 1536 numbers.
        triangles.reserve(1734);
        BuildPatchTriangles(mask, triangles);
        std::vector<uint32_t> strip;
        if (StripifyTriangleList(triangles.data(), uint32_t(triangles.size()), strip))
            entry.indices.assign(strip.begin(), strip.end());
    }
    count = uint32_t(entry.indices.size());
    return entry.indices.empty() ? nullptr : entry.indices.data();
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create()
{
    void* block = RendererBlocks().Allocate(sizeof(QuadTreeNodeRenderer));
    return block != nullptr ? new (block) QuadTreeNodeRenderer() : nullptr;
}

QuadTreeNodeRenderer::QuadTreeNodeRenderer() = default;

void QuadTreeNodeRenderer::Release()
{
    // The object was built in place in a pool block, so its destructor is called by hand before
    // the block is given back.
    this->~QuadTreeNodeRenderer();
    RendererBlocks().Deallocate(this);
}

void QuadTreeNodeRenderer::SetPatch(TerrainRenderer* renderer, QuadTreeNode* node, int32_t reflectionProbeUsage,
                                    int32_t probeAnchor)
{
    m_TerrainRenderer = renderer;
    m_Node = node;
    // Lets `Render` notice that the terrain renderer has gone. A null renderer leaves an empty
    // pointer, which also counts as expired.
    m_Lifetime = renderer != nullptr ? renderer->GetLifetime() : std::weak_ptr<const bool>();
    m_ReflectionProbeUsage = reflectionProbeUsage;
    m_ProbeAnchor = probeAnchor;
}

void QuadTreeNodeRenderer::SetLightmap(uint16_t index, const Vector4f& scaleOffset, int which)
{
    m_LightmapIndex[which & 1] = index;
    m_LightmapST[which & 1] = scaleOffset;
}

void QuadTreeNodeRenderer::Render(int, const ChannelMap& channels)
{
    // Must come before any use of the two raw pointers, which do not keep their targets alive.
    if (m_TerrainRenderer == nullptr || m_Node == nullptr || m_Lifetime.expired())
        return;
    GfxDevice& device = GetGfxDevice();
    if (m_CustomProperties != nullptr)
        ApplyPropertyBlock(device, m_CustomProperties);
    QuadTreeNode& node = *m_Node;
    const bool verticesDirty = (node.flags & kPatchVerticesDirty) != 0;
    // The outdated buffer is handed back before a new one is requested, or the node would lose its
    // only pointer to it.
    if (verticesDirty && node.vertexBuffer != nullptr)
    {
        m_TerrainRenderer->ReleaseVertexBuffer(node.vertexBuffer);
        node.vertexBuffer = nullptr;
    }
    if (verticesDirty || node.vertexBuffer == nullptr)
    {
        int32_t stride = 0;
        node.vertexBuffer = m_TerrainRenderer->GetVertexBuffer(node.x, node.z, node.level, stride);
        node.vertexStride = stride;
        node.range.vertexCount = TerrainRenderer::kPatchVertexCount;
        node.range.firstVertex = 0;
        node.flags = uint8_t(node.flags & ~kPatchVerticesDirty);
    }
    // The neighbour mask is the only input here, so a change of neighbours leaves the vertices
    // alone.
    if ((node.flags & kPatchIndicesDirty) != 0 || node.indexBuffer == nullptr)
    {
        int32_t count = 0;
        node.indexBuffer = m_TerrainRenderer->GetIndexBuffer(uint32_t(node.neighbourMask), count);
        node.range.indexCount = count;
        node.range.topology = kPrimitiveTriangles;
        node.range.firstIndexByte = 0;
        node.range.baseVertex = 0;
        node.range.instanceCount = 1;
        node.flags = uint8_t(node.flags & ~kPatchIndicesDirty);
    }
    // A buffer that could not be had skips this draw; its pointer is still null, so the next draw
    // asks again even with the flags cleared.
    if (node.vertexBuffer == nullptr || node.indexBuffer == nullptr || node.range.indexCount == 0)
        return;
    MeshVertexFormat* format = m_TerrainRenderer->GetVertexFormat();
    MeshBuffers buffers;
    buffers.indexBuffer = node.indexBuffer;
    buffers.streams[0] = VertexStreamSource{node.vertexBuffer, uint16_t(node.vertexStride), 0, 0};
    buffers.streamCount = 1;
    constexpr uint32_t kPatchChannels = 27;
    AddDefaultVertexStreams(buffers, TerrainRenderer::kPatchVertexCount, channels.channelMask, kPatchChannels);
    buffers.declaration = format->GetVertexDeclaration(channels.channelMask, nullptr);
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &node.range, 1, buffers.declaration,
                       channels);
}

void QuadTreeNodeRenderer::RenderBatch(const RenderNode* nodes, int count, const ChannelMap& channels)
{
    for (int i = 0; i < count; ++i)
    {
        auto* renderer = const_cast<QuadTreeNodeRenderer*>(static_cast<const QuadTreeNodeRenderer*>(nodes[i].renderer));
        if (renderer == nullptr)
            continue;
        // The patches are drawn one by one, each needing its own transform in place before its
        // draw.
        ApplyNodeTransform(nodes[i], nodes[i].transformType);
        renderer->Render(0, channels);
    }
}
} // namespace Nuvra
