/*
 * Draws a sequence of mesh nodes with as few device calls as it can while keeping their order.
 * `RenderMeshNodeBatch` walks the nodes and, from the current one, grows a run of compatible
 * neighbours: static batch members go out as many ranges in one call, small meshes are copied into
 * one dynamic batch, and the rest are drawn singly. A run ends at the first node that does not
 * fit, and that node starts the next round. The helpers prepare a node's buffers and decide
 * whether two meshes may share a draw.
 */
#include "engine/gfx/renderers/RenderMeshNodeBatch.h"

#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/renderers/MeshRenderer.h"

#include <bit>
#include <vector>

namespace
{
// Bits 2 to 6, the same channels that `SameBatchFormat` loops over.
constexpr uint32_t kBatchChannelsColorAndTexCoords = 0x7C;

// Turns an index count into a primitive count for the statistics: 12 indices make 4 triangles as a
// list but 10 as a strip. An unlisted topology counts as 0.
int RangePrimitiveCount(int topology, int n)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return n / 3;
    case kPrimitiveTriangleStrip: return n - 2;
    case kPrimitiveQuads: return n / 4;
    case kPrimitiveLines: return n / 2;
    case kPrimitiveLineStrip: return n - 1;
    case kPrimitivePoints: return n;
    default: return 0;
    }
}

// A node's mesh, prepared for the pass, and its submesh.
struct PreparedNode
{
    Mesh* mesh = nullptr;
    Mesh* extraStreams = nullptr;
    int staticBatch = 0;
    int staticFirst = 0;
    MeshBuffers buffers;
    SubMesh submesh;
};

bool PrepareNode(const RenderNode& node, uint32_t channelMask, PreparedNode& out)
{
    // Wipes whatever the caller had put in `out`, so fields filled by an earlier
    // `GetRenderNodeMesh` are fetched again here.
    out = PreparedNode();
    if (!GetRenderNodeMesh(node.renderer, out.mesh, out.staticBatch, out.staticFirst, out.extraStreams) ||
        out.mesh == nullptr)
        return false;
    // The range check has to come before `GetSubmesh` below, which is given the index as it
    // stands.
    if (node.submesh < 0 || node.submesh >= out.mesh->GetSubmeshCount())
        return false;
    if (!out.mesh->PrepareForDraw(out.buffers, channelMask, out.extraStreams, 0))
        return false;
    out.submesh = out.mesh->GetSubmesh(node.submesh);
    return true;
}

// `firstHadProperties`: the run's first renderer had a property block; each node then applies
// its own renderer's block.
void DrawNodeSingly(GfxDevice& device, const RenderNode& node, const PreparedNode& prepared, bool firstHadProperties,
                    const ChannelMap& pass)
{
    const PropertyBlock* properties = node.renderer != nullptr ? node.renderer->GetCustomProperties() : nullptr;
    // A node without a block applies nothing. When the first renderer had none, the blocks of
    // later nodes are left out too.
    if (firstHadProperties && properties != nullptr)
        ApplyPropertyBlock(device, properties);
    ApplyNodeTransform(node, node.transformType);
    const DrawBuffersRange range = prepared.mesh->GetSubmeshDrawRange(node.submesh, false);
    device.DrawBuffers(prepared.buffers.indexBuffer, prepared.buffers.streams, prepared.buffers.streamCount, &range, 1,
                       prepared.buffers.declaration, pass);
}

// Same channels within the pass: every descriptor of the mask equal.
bool SameChannels(const Mesh& a, const Mesh& b, uint32_t mask)
{
    const VertexChannelsLayout& la = a.GetChannelLayout();
    const VertexChannelsLayout& lb = b.GetChannelLayout();
    for (int channel = 0; channel < 8; ++channel)
    {
        // Channels the pass does not use may differ freely.
        if ((mask & (1u << channel)) == 0)
            continue;
        const auto& ca = la.channels[channel];
        const auto& cb = lb.channels[channel];
        // Stream and offset count as well, because a static batch draws all its ranges with the
        // first mesh's streams and declaration.
        if (ca.stream != cb.stream || ca.offset != cb.offset || ca.format != cb.format || ca.dimension != cb.dimension)
            return false;
    }
    return true;
}

// Colour and texture channels of the mask in the same format and dimension, and the same
// channels available within the mask.
bool SameBatchFormat(const Mesh& a, const Mesh& b, uint32_t mask)
{
    // Unlike `SameChannels`, stream and offset may differ here, since vertices are rewritten into
    // a common layout. Channels outside 2 to 6 only have to be present in both meshes or in
    // neither.
    if ((a.GetAvailableChannels() & mask) != (b.GetAvailableChannels() & mask))
        return false;
    const VertexChannelsLayout& la = a.GetChannelLayout();
    const VertexChannelsLayout& lb = b.GetChannelLayout();
    for (int channel = 2; channel <= 6; ++channel)
    {
        if ((mask & kBatchChannelsColorAndTexCoords & (1u << channel)) == 0)
            continue;
        if (la.channels[channel].format != lb.channels[channel].format ||
            la.channels[channel].dimension != lb.channels[channel].dimension)
            return false;
    }
    return true;
}
} // namespace

// Fills the gaps between the lowest and highest set bits among channels 2 to 6, leaving other bits
// alone. For 0x49 (bits 0, 3 and 6) the middle part is 0x48, so bits 3 to 6 are set and the result
// is 0x79.
uint32_t WidenBatchChannelMask(uint32_t channelMask)
{
    const uint32_t middle = channelMask & kBatchChannelsColorAndTexCoords;
    if (middle == 0)
        return channelMask;
    const int low = std::countr_zero(middle);
    const int high = 31 - std::countl_zero(middle);
    uint32_t widened = channelMask;
    for (int bit = low; bit <= high; ++bit)
        widened |= 1u << bit;
    return widened;
}

bool GetRenderNodeMesh(const BaseRenderer* base, Mesh*& outMesh, int& outStaticBatch, int& outStaticFirst,
                       Mesh*& outExtraStreams)
{
    // Outputs are cleared first, so a null or non-mesh renderer leaves null pointers and static
    // batch 0 behind.
    outMesh = nullptr;
    outStaticBatch = 0;
    outStaticFirst = 0;
    outExtraStreams = nullptr;
    if (base == nullptr || base->GetRendererType() != kRendererMesh)
        return false;
    // Valid only because the renderer type was tested above; the static casts check nothing
    // themselves.
    const auto* renderer = static_cast<const MeshRenderer*>(static_cast<const Renderer*>(base));
    outMesh = renderer->GetMesh();
    outStaticBatch = renderer->GetStaticBatchIndex();
    outStaticFirst = renderer->GetStaticBatchFirst();
    outExtraStreams = renderer->GetAdditionalVertexStreams();
    return outMesh != nullptr;
}

bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, int vertexCount)
{
    // The count is that of the submesh to be drawn, not of the whole mesh. Kept vertex data is
    // required because batching reads the vertices from the mesh's own memory.
    if (vertexCount > kDynamicBatchMaxMeshVertices || !mesh.KeepsVertexData())
        return false;
    // Elements are vertices times channels: 100 vertices with mask 0x79, which has 5 bits set,
    // count as 500.
    return vertexCount * std::popcount(channelMask) <= kDynamicBatchMaxMeshElements;
}

void DrawStaticBatch(Mesh& mesh, const MeshBuffers& buffers, const RenderNode* nodes, int count, const ChannelMap& pass)
{
    if (count <= 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // Only the first node's matrix is set, so the vertices of all nodes in the run must already
    // share one space.
    device.SetWorldMatrixAndType(nodes[0].worldMatrix, 0);
    const bool tessellation = device.IsShaderActive(kShaderStageHull) || device.IsShaderActive(kShaderStageDomain);
    constexpr int kStackRanges = 70;
    DrawBuffersRange stackRanges[kStackRanges];
    // Declared outside the branch so that the storage lives until the draw call. Up to 70 ranges
    // stay on the stack; 71 or more use the vector.
    std::vector<DrawBuffersRange> heapRanges;
    DrawBuffersRange* ranges = stackRanges;
    if (count > kStackRanges)
    {
        heapRanges.resize(static_cast<size_t>(count));
        ranges = heapRanges.data();
    }
    int primitives = 0;
    int vertices = 0;
    for (int i = 0; i < count; ++i)
    {
        // Whether tessellation stages are active is asked once, and the answer applies to all
        // ranges of the call.
        ranges[i] = mesh.GetSubmeshDrawRange(nodes[i].submesh, tessellation);
        primitives += RangePrimitiveCount(ranges[i].topology, ranges[i].indexCount);
        vertices += ranges[i].vertexCount;
    }
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, ranges, count, buffers.declaration,
                       pass);
    device.AddStaticBatchStats(primitives, vertices, count);
}

void RenderMeshNodeBatch(const RenderNodeBatch& batch, const ChannelMap& pass)
{
    // An empty batch must leave here, because `nodes[0]` is read just below.
    if (batch.nodes == nullptr || batch.count <= 0 || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    const RenderNode* nodes = batch.nodes;
    const int count = batch.count;
    // The merged draws below apply no block of their own, so nodes meant to be merged must agree
    // with the first node's block.
    const PropertyBlock* properties = nodes[0].renderer != nullptr ? nodes[0].renderer->GetCustomProperties() : nullptr;
    if (properties != nullptr)
        ApplyPropertyBlock(device, properties);
    const uint32_t passMask = pass.channelMask;
    // The widened mask serves the dynamic path only; preparing buffers and comparing static batch
    // channels use the pass's own mask.
    const uint32_t widened = WidenBatchChannelMask(passMask);

    int i = 0;
    while (i < count)
    {
        PreparedNode first;
        // A node that cannot be prepared is dropped. The index must still advance, or the loop
        // would never end.
        if (!PrepareNode(nodes[i], passMask, first))
        {
            ++i;
            continue;
        }
        const int topology = first.submesh.topology;
        const bool strip = topology == kPrimitiveTriangleStrip;

        if (first.staticBatch != 0)
        {
            int end = i + 1;
            // Strips are charged extra indices, 1 for the first and 3 for each later one: strips
            // of 10 and 8 indices count 11, then 22. The 64-bit sum cannot overflow before the
            // limit is tested.
            int64_t indexTotal = first.submesh.indexCount + (strip ? 1 : 0);
            while (end < count)
            {
                PreparedNode next;
                // The static batch index is compared before `PrepareNode`, so a node of another
                // batch costs no buffer preparation.
                if (!GetRenderNodeMesh(nodes[end].renderer, next.mesh, next.staticBatch, next.staticFirst,
                                       next.extraStreams) ||
                    next.staticBatch != first.staticBatch || !PrepareNode(nodes[end], passMask, next))
                    break;
                // The whole run is issued with the first node's buffers, declaration and pass, so
                // a difference in any of these ends it.
                if (next.submesh.topology != topology || !next.buffers.SameBuffers(first.buffers) ||
                    !SameChannels(*first.mesh, *next.mesh, passMask))
                    break;
                const int64_t total = indexTotal + next.submesh.indexCount + (strip ? 3 : 0);
                if (total > kStaticBatchMaxIndices)
                    break;
                indexTotal = total;
                ++end;
            }
            // Without GPU buffers the run is drawn node by node. Each node is prepared again
            // because the gathering loop kept only the end of the run.
            if (first.buffers.HasGPUBuffers())
            {
                DrawStaticBatch(*first.mesh, first.buffers, nodes + i, end - i, pass);
            }
            else
            {
                for (int k = i; k < end; ++k)
                {
                    PreparedNode single;
                    if (PrepareNode(nodes[k], passMask, single))
                        DrawNodeSingly(device, nodes[k], single, properties != nullptr, pass);
                }
            }
            i = end;
            continue;
        }

        // Decides whether this node may open a dynamic run. Line strips are excluded because two
        // strips laid end to end would be connected by an extra segment. Additional streams also
        // rule a node out, since the copy below reads only the mesh's own channels.
        const bool batchable = batch.dynamicBatching && first.buffers.HasGPUBuffers() &&
                               CanDynamicBatchMesh(*first.mesh, widened, first.submesh.vertexCount) &&
                               first.extraStreams == nullptr && topology != kPrimitiveLineStrip &&
                               first.submesh.indexCount + (strip ? 1 : 0) <= kDynamicBatchMaxIndices - 1 &&
                               (nodes[i].transformType & kRenderNodeNoDynamicBatching) == 0;
        if (batchable)
        {
            // Entry k always belongs to `nodes[i + k]`: a node that does not fit ends the run
            // instead of being skipped, and `i` stays put until the batch is finished.
            std::vector<PreparedNode> run;
            run.push_back(first);
            int64_t vertexTotal = first.submesh.vertexCount;
            int64_t indexTotal = first.submesh.indexCount + (strip ? 1 : 0);
            int end = i + 1;
            while (end < count)
            {
                const RenderNode& node = nodes[end];
                if ((node.transformType & kRenderNodeNoDynamicBatching) != 0)
                    break;
                PreparedNode next;
                if (!GetRenderNodeMesh(node.renderer, next.mesh, next.staticBatch, next.staticFirst,
                                       next.extraStreams) ||
                    next.staticBatch != 0 || next.extraStreams != nullptr)
                    break;
                // The cheap tests on submesh, topology and size come before `PrepareNode`, so
                // rejected nodes mostly cost no buffer work.
                if (node.submesh < 0 || node.submesh >= next.mesh->GetSubmeshCount())
                    break;
                const SubMesh& sub = next.mesh->GetSubmesh(node.submesh);
                if (sub.topology != topology || !CanDynamicBatchMesh(*next.mesh, widened, sub.vertexCount))
                    break;
                // New totals are worked out apart and stored only once the node is accepted, so
                // they always describe exactly the nodes in `run`.
                const int64_t vertices = vertexTotal + sub.vertexCount;
                const int64_t indices = indexTotal + sub.indexCount + (strip ? 3 : 0);
                if (vertices > kDynamicBatchMaxVertices || indices > kDynamicBatchMaxIndices)
                    break;
                if (!PrepareNode(node, passMask, next) || !SameBatchFormat(*first.mesh, *next.mesh, widened))
                    break;
                vertexTotal = vertices;
                indexTotal = indices;
                run.push_back(next);
                ++end;
            }
            // A run of one, or one without vertices or indices, falls through to the single draw.
            // That consumes only node `i`; the others are looked at again in later rounds.
            if (run.size() >= 2 && vertexTotal > 0 && indexTotal > 0)
            {
                VertexChannelsLayout layout;
                // The first mesh's layout stands for all, which holds because each later node
                // passed `SameBatchFormat` with the same widened mask.
                const int stride = BuildBatchVertexLayout(widened, first.mesh->GetChannelLayout(), layout);
                // Channels the pass wants that the meshes lack come from the default streams.
                AddDefaultStreamChannels(layout, passMask, 1);
                VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
                // The totals announce how much the parts may write, so they must cover every
                // `DynamicBatchMesh` call before `EndDynamicBatching`.
                device.BeginDynamicBatching(pass, widened, stride, declaration, static_cast<int>(vertexTotal),
                                            static_cast<int>(indexTotal), topology);
                for (size_t k = 0; k < run.size(); ++k)
                {
                    const PreparedNode& part = run[k];
                    // Empty parts are skipped, while the run still counts as drawn up to `end`.
                    if (part.submesh.vertexCount <= 0 || part.submesh.indexCount <= 0)
                        continue;
                    // Held while the device reads the vertices and indices. Each acquire needs the
                    // release at the end of the loop body, so an early exit added in between must
                    // release too.
                    SharedMeshData* shared = part.mesh->AcquireSharedData();
                    MeshChannelData channels;
                    part.mesh->GetChannelInfo(channels);
                    // Each part brings its own world matrix, which lets differently placed objects
                    // share one draw. The byte offset is halved because indices are two bytes
                    // wide: byte 12 is index 6.
                    device.DynamicBatchMesh(nodes[i + static_cast<int>(k)].worldMatrix, &channels,
                                            part.submesh.firstVertex, part.submesh.vertexCount,
                                            part.mesh->GetIndices() + part.submesh.firstByte / 2,
                                            part.submesh.indexCount, 0);
                    device.ReleaseSharedMeshData(shared);
                }
                device.EndDynamicBatching(0);
                i = end;
                continue;
            }
        }
        // Reached by nodes that may not open a run and by runs too short to merge.
        DrawNodeSingly(device, nodes[i], first, properties != nullptr, pass);
        ++i;
    }
}
