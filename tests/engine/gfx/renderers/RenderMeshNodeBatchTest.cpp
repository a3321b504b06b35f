// Batching of render nodes over CPU buffers: static runs, dynamic batches and their index
// streams, and the single draws of nodes that cannot be batched.
#include "engine/gfx/renderers/RenderMeshNodeBatch.h"

#include "engine/gfx/renderers/RenderNode.h"
#include "engine/gfx/device/BatchIndices.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/TransformVertices.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Position, normal and one texture coordinate set: 32 bytes a vertex.
VertexChannelsLayout PositionNormalUV()
{
    // Each entry gives the byte offset second and the number of floats last: three floats from 0,
    // three from 12, two from 24, ending at byte 32. The stride of 32 used throughout must change
    // along with this layout.
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[1] = {0, 12, 0, 3};
    layout.channels[3] = {0, 24, 0, 2};
    return layout;
}

// `vertexCount` vertices at x = index, normal (0, 0, 1), uv (index, 0); one submesh.
std::unique_ptr<Mesh> MakeMesh(int vertexCount, std::vector<uint16_t> indices, int topology)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(vertexCount) * 32);
    for (int v = 0; v < vertexCount; ++v)
    {
        // The index is stored in both x and u, so a vertex can be recognised after batching, and a
        // transform that wrongly touched the texture coordinates would show.
        const float values[8] = {static_cast<float>(v), 0, 0, 0, 0, 1, static_cast<float>(v), 0};
        std::memcpy(bytes.data() + v * 32, values, 32);
    }
    const uint32_t stride = 32;
    // The submesh keeps its default start, so it covers the mesh from the first index and vertex.
    SubMesh sub;
    sub.topology = topology;
    sub.indexCount = static_cast<int>(indices.size());
    sub.vertexCount = vertexCount;
    return std::make_unique<Mesh>(PositionNormalUV(), &bytes, &stride, 1, static_cast<uint32_t>(vertexCount),
                                  std::move(indices), std::vector<SubMesh>{sub});
}

// Six faces of four vertices and two triangles each: 36 indices over 24 vertices. Only the counts
// and the index pattern are cube-like; MakeMesh puts the vertices on a line, which is enough for
// batching.
std::vector<uint16_t> CubeIndices()
{
    std::vector<uint16_t> indices;
    for (uint16_t face = 0; face < 6; ++face)
    {
        // Face 1 starts at vertex 4 and gives 4, 5, 6, 4, 6, 7.
        const uint16_t v = static_cast<uint16_t>(face * 4);
        for (uint16_t i : {v, static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                           static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3)})
            indices.push_back(i);
    }
    return indices;
}

// Binds the three channels that PositionNormalUV fills, 0, 1 and 3; the two functions have to stay
// in step.
ChannelMap PassChannels()
{
    ChannelMap channels;
    channels.Bind(0, 0);
    channels.Bind(1, 2);
    channels.Bind(3, 4);
    return channels;
}

// Owns the meshes and renderers behind the render nodes and the device that records the draws.
// Nodes hold plain pointers to renderers, and renderers to meshes; both stay valid while the
// vectors grow because the objects sit behind unique_ptr. Teardown runs renderers, meshes, device,
// so that nothing outlives what it refers to.
class RenderMeshNodeBatchTest : public testing::Test
{
protected:
    RenderMeshNodeBatchTest() : device(CpuBufferDevice::CreateGlobal()) {}
    ~RenderMeshNodeBatchTest() override
    {
        // The renderers leave their meshes' user lists first.
        renderers.clear();
        // Meshes go while the device still exists, since they may hold buffers made by it.
        meshes.clear();
        DestroyGfxDevice();
    }

    // A node for each mesh, translated by (10 * i, 0, 0).
    std::vector<RenderNode> Nodes(const std::vector<Mesh*>& nodeMeshes)
    {
        std::vector<RenderNode> nodes;
        for (size_t i = 0; i < nodeMeshes.size(); ++i)
        {
            // Renderers pile up over the calls within a test, so `renderers[i]` belongs to node i
            // only for the first call.
            renderers.push_back(std::make_unique<MeshRenderer>(kMemRenderer, kCreateObjectDefault));
            renderers.back()->CacheMesh(nodeMeshes[i]);
            RenderNode node;
            node.worldMatrix.SetTranslate(Vector3f(10.0f * static_cast<float>(i), 0, 0));
            node.renderer = renderers.back().get();
            nodes.push_back(node);
        }
        return nodes;
    }
    void Draw(const std::vector<RenderNode>& nodes, bool dynamicBatching = true)
    {
        // Draws and frame counters are cleared first, so the checks after each call see that call
        // alone, even when a test draws several times.
        device->draws.clear();
        device->GetFrameStats().ResetFrame();
        // The batch only points into `nodes`. A temporary passed by the caller lives until the
        // call ends, which is long enough.
        RenderNodeBatch batch{nodes.data(), static_cast<int32_t>(nodes.size()), dynamicBatching};
        RenderMeshNodeBatch(batch, PassChannels());
    }
    Mesh* Keep(std::unique_ptr<Mesh> mesh)
    {
        meshes.push_back(std::move(mesh));
        return meshes.back().get();
    }

    CpuBufferDevice* device;
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::unique_ptr<MeshRenderer>> renderers;
};

TEST_F(RenderMeshNodeBatchTest, TwoSmallCubesDrawAsOneDynamicBatch)
{
    Mesh* cube = Keep(MakeMesh(24, CubeIndices(), kPrimitiveTriangles));
    Draw(Nodes({cube, cube}));
    ASSERT_EQ(device->draws.size(), 1u);
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    // Two cubes of 12 triangles give 24 primitives, and 2 * 24 vertices give 48.
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 24);
    EXPECT_EQ(stats.dynamicBatchedVertices, 48);

    const CpuBufferDevice::Draw& draw = device->draws[0];
    EXPECT_EQ(draw.stream.stride, 32);
    EXPECT_EQ(draw.ranges[0].indexCount, 72);
    EXPECT_EQ(draw.ranges[0].vertexCount, 48);
    ASSERT_EQ(draw.indexValues.size(), 72u);
    EXPECT_EQ(draw.indexValues[36], 24); // the second cube's indices follow its vertices
    // The second cube's vertex 5 moved by 10 along x; its normal and uv are copied.
    float vertex[8];
    // Vertex 5 of the second cube is vertex 29 of the batch, at byte 928. Its x was 5 and becomes
    // 15, while u stays 5.
    std::memcpy(vertex, draw.vertexBytes.data() + (24 + 5) * 32, 32);
    EXPECT_EQ(vertex[0], 15.0f);
    EXPECT_EQ(vertex[5], 1.0f);
    EXPECT_EQ(vertex[6], 5.0f);
}

TEST_F(RenderMeshNodeBatchTest, NodesThatCannotBatchDrawSingly)
{
    // 303 indices make 101 whole triangles. The modulo wraps the last two to 0 and 1, so all 301
    // vertices are used and no index runs past them. At this size the nodes draw singly, unlike
    // the 24-vertex cubes.
    std::vector<uint16_t> big(303);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint16_t>(i % 301);
    Mesh* large = Keep(MakeMesh(301, big, kPrimitiveTriangles));
    Draw(Nodes({large, large}));
    EXPECT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->GetFrameStats().dynamicBatches, 0);

    Mesh* cube = Keep(MakeMesh(24, CubeIndices(), kPrimitiveTriangles));
    std::vector<RenderNode> nodes = Nodes({cube, cube, cube});
    // The refusing node sits in the middle: the outer two could batch with each other but are not
    // joined across it, which gives three draws and not two.
    nodes[1].transformType = kRenderNodeNoDynamicBatching;
    Draw(nodes);
    EXPECT_EQ(device->draws.size(), 3u);
    // These are the same two cubes that batch in the test above; only the flag differs.
    Draw(Nodes({cube, cube}), false);
    EXPECT_EQ(device->draws.size(), 2u);

    // A mesh without its CPU copy is not batched either.
    Mesh* gpuOnly = Keep(MakeMesh(24, CubeIndices(), kPrimitiveTriangles));
    gpuOnly->SetKeepsVertexData(false);
    Draw(Nodes({gpuOnly, gpuOnly}));
    EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(RenderMeshNodeBatchTest, StripsJoinWithDegenerateIndicesAndQuadsBecomeTriangles)
{
    struct Case
    {
        int topology;
        std::vector<uint16_t> first;
        std::vector<uint16_t> second;
        std::vector<uint16_t> expected;
    };
    // Strips are joined by repeating the last index of the first and the first index of the
    // second: 3, then 4, between 0 1 2 3 and 4 5 6 7. Triangles in a strip alternate their
    // winding, so the next strip must start at an even position. The five-index strip therefore
    // repeats its 4 once more, and the second strip starts at position 8. A quad 0 1 2 3 becomes
    // the triangles 0 1 2 and 0 2 3.
    const Case cases[] = {
        {kPrimitiveTriangleStrip, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 3, 4, 4, 5, 6, 7}},
        {kPrimitiveTriangleStrip, {0, 1, 2, 3, 4}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8}},
        {kPrimitiveQuads, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
    };
    for (const Case& c : cases)
    {
        // Both strip cases carry the same topology value, so the trace separates strips from quads
        // only.
        SCOPED_TRACE(c.topology);
        Mesh* a = Keep(MakeMesh(static_cast<int>(c.first.size()), c.first, c.topology));
        Mesh* b = Keep(MakeMesh(static_cast<int>(c.second.size()), c.second, c.topology));
        Draw(Nodes({a, b}));
        ASSERT_EQ(device->draws.size(), 1u);
        EXPECT_EQ(device->draws[0].indexValues, c.expected);
        EXPECT_EQ(device->draws[0].ranges[0].topology, c.topology == kPrimitiveQuads ? kPrimitiveTriangles : c.topology);
    }
}

TEST_F(RenderMeshNodeBatchTest, AppendBatchIndicesRebasesAndJoins)
{
    uint16_t out[16] = {};
    const uint16_t strip[3] = {5, 6, 7};
    // The strip's first vertex, 5, is subtracted and the base, 0, added: 5, 6, 7 become 0, 1, 2.
    // Three is odd, so the last index is repeated to keep the length even, and the return value
    // counts it.
    EXPECT_EQ(AppendBatchIndices(out, strip, 3, 5, 0, true), 4);
    EXPECT_EQ((std::vector<uint16_t>(out, out + 4)), (std::vector<uint16_t>{0, 1, 2, 2}));
    // With base 3 the strip becomes 3, 4, 5. In front go the previous strip's last index, 2, and
    // an extra 3; behind goes a second 5 for the odd length. That makes six.
    EXPECT_EQ(AppendBatchIndices(out + 4, strip, 3, 5, 3, true), 6);
    EXPECT_EQ((std::vector<uint16_t>(out + 4, out + 10)), (std::vector<uint16_t>{2, 3, 3, 4, 5, 5}));
    // Without the strip flag the indices are only rebased, 5 - 5 + 10 = 10, with no joining or
    // padding.
    EXPECT_EQ(AppendBatchIndices(out, strip, 3, 5, 10, false), 3);
    EXPECT_EQ(out[0], 10);
    // An empty strip adds nothing, not even the joining indices that its non-zero base would
    // otherwise call for.
    EXPECT_EQ(AppendBatchIndices(out, strip, 0, 0, 10, true), 0);
}

TEST_F(RenderMeshNodeBatchTest, AStaticRunIsOneDrawWithARangePerNode)
{
    std::vector<uint16_t> indices = CubeIndices();
    // Zeroed vertices are enough here, because only ranges and counters are checked.
    std::vector<uint8_t> bytes(24 * 32, 0);
    const uint32_t stride = 32;
    std::vector<SubMesh> submeshes(3);
    for (int i = 0; i < 3; ++i)
    {
        // The 36 indices are cut into three runs of 12. At two bytes an index each run is 24
        // bytes, and it covers two faces, so 8 vertices.
        submeshes[static_cast<size_t>(i)].firstByte = static_cast<uint32_t>(i * 24);
        submeshes[static_cast<size_t>(i)].indexCount = 12;
        submeshes[static_cast<size_t>(i)].firstVertex = i * 8;
        submeshes[static_cast<size_t>(i)].vertexCount = 8;
    }
    Mesh* combined = Keep(std::make_unique<Mesh>(PositionNormalUV(), &bytes, &stride, 1, 24u, indices, submeshes));
    std::vector<RenderNode> nodes = Nodes({combined, combined, combined});
    for (int i = 0; i < 3; ++i)
    {
        nodes[static_cast<size_t>(i)].submesh = i;
        // All three renderers get the same static batch values, and together with the shared mesh
        // this lets the nodes form one run. The indexing holds because Nodes was called just once
        // in this test.
        renderers[static_cast<size_t>(i)]->SetStaticBatch(4, 0);
    }
    Draw(nodes);
    ASSERT_EQ(device->draws.size(), 1u);
    ASSERT_EQ(device->draws[0].ranges.size(), 3u);
    EXPECT_EQ(device->draws[0].ranges[2].firstIndexByte, 48);
    EXPECT_EQ(device->draws[0].ranges[2].indexCount, 12);
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.staticBatches, 1);
    EXPECT_EQ(stats.staticBatchedSubmeshes, 3);
    // Each range has 12 indices, so 4 triangles; three ranges give 12 primitives and 24 vertices.
    // The dynamic counter stays at 0 although dynamic batching was left on in Draw.
    EXPECT_EQ(stats.staticBatchedPrimitives, 12);
    EXPECT_EQ(stats.staticBatchedVertices, 24);
    EXPECT_EQ(stats.dynamicBatches, 0);
}

TEST_F(RenderMeshNodeBatchTest, ASecondBeginWhileOpenGivesTheChunkBackFirst)
{
    Mesh* cube = Keep(MakeMesh(24, CubeIndices(), kPrimitiveTriangles));
    MeshChannelData channels;
    cube->GetChannelInfo(channels);
    Matrix4x4f identity;
    identity.SetIdentity();
    VertexDeclaration* declaration = device->GetVertexDeclaration(PositionNormalUV());
    // Mask 0x0B has bits 0, 1 and 3 set, the channels of PositionNormalUV. The chunk has room for
    // 24 vertices and 36 indices, exactly one cube.
    device->BeginDynamicBatching(PassChannels(), 0x0B, 32, declaration, 24, 36, kPrimitiveTriangles);
    device->DynamicBatchMesh(identity, &channels, 0, 24, cube->GetIndices(), 36, 0);
    // The record of ended buffers is cleared while the first batch is still open, so the two
    // entries checked below can only come from the second begin.
    device->ends.clear();
    device->BeginDynamicBatching(PassChannels(), 0x0B, 32, declaration, 24, 36, kPrimitiveTriangles);
    // The abandoned chunk went back with nothing written (vertex and index ends of 0 bytes).
    ASSERT_EQ(device->ends.size(), 2u);
    EXPECT_EQ(device->ends[0].bytes, 0u);
    EXPECT_EQ(device->ends[1].bytes, 0u);
    // Appends beyond the chunk are dropped, and the batch still draws what fits.
    device->DynamicBatchMesh(identity, &channels, 0, 24, cube->GetIndices(), 36, 0);
    // The first cube filled the chunk, so this one is dropped whole: the draw keeps 36 indices and
    // the counter shows one part.
    device->DynamicBatchMesh(identity, &channels, 0, 24, cube->GetIndices(), 36, 0);
    device->draws.clear();
    device->GetFrameStats().ResetFrame();
    device->EndDynamicBatching(0);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].ranges[0].indexCount, 36);
    EXPECT_EQ(device->GetFrameStats().dynamicBatchedDraws, 1);
    // Closed: appends and ends do nothing.
    device->DynamicBatchMesh(identity, &channels, 0, 24, cube->GetIndices(), 36, 0);
    device->EndDynamicBatching(0);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(RenderMeshNodeBatchTest, SpritesTransformPositionsAndTakeTheMatrixNormal)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 2, 3));
    // Each sprite vertex is a position followed by a texture coordinate, five floats in all;
    // normal and colour are supplied by the batch.
    const float sprite[2][5] = {{0, 0, 0, 0.25f, 0.5f}, {1, 0, 0, 1, 1}};
    const uint16_t indices[2] = {0, 1};
    // The written vertex has nine 4-byte values: position, normal, packed colour and texture
    // coordinate, 36 bytes in total.
    device->BeginDynamicBatching(PassChannels(), 0x07, 36, nullptr, 2, 2, kPrimitiveLines);
    device->DynamicBatchSprite(matrix, sprite, 2, indices, 2, 0xFF00FF00u);
    device->EndDynamicBatching(0);
    ASSERT_EQ(device->draws.size(), 1u);
    float v[9];
    // Starts at byte 36, the second vertex. Its position (1, 0, 0) moves by (1, 2, 3), hence x = 2
    // and y = 2.
    std::memcpy(v, device->draws[0].vertexBytes.data() + 36, 36);
    EXPECT_EQ(v[0], 2.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[5], -1.0f); // (-m8, -m9, -m10)
    uint32_t color = 0;
    // The colour is a packed integer lying among floats, so its bits are copied out; converting
    // the float's value would give a different number.
    std::memcpy(&color, &v[6], 4);
    EXPECT_EQ(color, 0xFF00FF00u);
    EXPECT_EQ(v[7], 1.0f);
}

// Shape instances take the batch's own vertex layout (normal and tangent by its mask, at its
// stride) or are dropped whole: a stride too small for the layout, counts other than the
// templates give, or a template index past its own vertices.
TEST_F(RenderMeshNodeBatchTest, ShapeInstancesWriteTheBatchLayoutOrNothing)
{
    const SpriteVertex triangle[3] = {{{0, 0, 0}, {0, 0}}, {{1, 0, 0}, {1, 0}}, {{0, 1, 0}, {0, 1}}};
    const uint16_t indices[3] = {0, 1, 2};
    // Index 3 is one past the template's three vertices, 0 to 2.
    const uint16_t strayIndices[3] = {0, 1, 3};
    const ShapeInstanceTemplate shapes[2] = {{triangle, indices, 3, 3, {}}, {triangle, strayIndices, 3, 3, {}}};
    // An instance names its template, then gives a colour and six placement floats, the last two
    // being the offset. The first is moved by 2 along x; the second uses the template with the
    // stray index.
    const ShapeInstance placed[2] = {{0, 0xFF00FF00u, {1, 0, 0, 1, 2, 0}}, {1, 0, {1, 0, 0, 1, 0, 0}}};
    uint32_t words[2 * kShapeInstanceWords];
    // The device takes instances as plain 32-bit words, eight for each: template, colour and six
    // floats. So 8 words are one instance, 16 are two, and 7 are none.
    std::memcpy(words, placed, sizeof(words));
    const struct
    {
        uint32_t mask;
        int stride;
        int words;
        int vertices;
        int indices;
        // Without the normal a vertex needs 24 bytes, with it 36. A stride of 32 fits the first
        // and leaves 8 bytes unused, while 24 is too small for the second. In the 16-word case the
        // first instance is valid but is dropped along with the second.
        int parts; // 0: dropped
    } cases[] = {
        {0x07, 36, 8, 3, 3, 1},  // with the normal
        {0x01, 32, 8, 3, 3, 1},  // a wider stride than the layout
        {0x07, 24, 8, 3, 3, 0},  // no room for the normal
        {0x01, 24, 8, 3, 2, 0},  // counts the templates do not give
        {0x01, 24, 16, 6, 6, 0}, // the second template's index lies past its vertices
        {0x01, 24, 7, 0, 0, 0},  // no whole instance
    };
    for (const auto& c : cases)
    {
        device->draws.clear();
        device->GetFrameStats().ResetFrame();
        // The chunk has room for both instances, six vertices and six indices, so no case is
        // dropped for lack of space.
        device->BeginDynamicBatching(PassChannels(), c.mask, c.stride, nullptr, 6, 6, kPrimitiveTriangles);
        device->DynamicBatchShapeInstances(shapes, 2, words, c.words, c.vertices, c.indices);
        device->EndDynamicBatching(0);
        EXPECT_EQ(device->GetFrameStats().dynamicBatchedDraws, c.parts) << c.mask << " " << c.stride;
        EXPECT_EQ(device->GetFrameStats().dynamicBatchedVertices, c.parts * 3) << c.mask << " " << c.stride;
        // Dropped cases leave no vertices to read, so they end with the counter checks.
        if (c.parts == 0 || device->draws.empty())
            continue;
        float v[9];
        // Reads the second vertex, which starts one stride in. Its x of 1 plus the offset of 2
        // gives 3 at either stride.
        std::memcpy(v, device->draws[0].vertexBytes.data() + c.stride, 9 * 4);
        EXPECT_EQ(v[0], 3.0f) << c.stride;
        // Bit 1 of the mask means that the layout has a normal; without it, these floats hold
        // other data.
        if (c.mask & 2u)
        {
            EXPECT_EQ(v[5], -1.0f) << "the normal (0, 0, -1) of a flat placement";
        }
    }
}
} // namespace
