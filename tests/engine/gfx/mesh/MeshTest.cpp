/*
 * Checks the mesh object itself: its setters and their limits, submesh index storage, bounds,
 * normals, sharing of data with other holders, the serialized record, device buffers, collision
 * cooking and instancing. Geometry and blend shapes are reference-counted blocks; a holder takes a
 * reference, and a later change to the mesh must leave that block as it was. Record tests write a
 * mesh to bytes or to a built file and read it back into another mesh, so they need the class
 * registry that MeshRecordTest sets up. Refused input is checked twice, by the logged message and
 * by the state the mesh is left in.
 */
#include "engine/gfx/mesh/Mesh.h"

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/CompressedMesh.h"
#include "engine/serialize/ConversionTable.h"
#include "engine/serialize/CopySerializedData.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "tools/serialize/SerializedFileBuilder.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector4f.h"
#include "engine/gfx/device/MeshBuffers.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/support/NullPhysics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
bool MeshLogged(const LogCapture& capture, const std::string& text)
{
    for (const CapturedMessage& m : capture.Messages())
    {
        if (m.text == text)
            return true;
    }
    return false;
}

// Points at x = 0, 1, 2 and so on, so a line of n points has an x extent of (n - 1) / 2.
std::vector<Vector3f> Line(int count)
{
    std::vector<Vector3f> positions;
    for (int i = 0; i < count; ++i)
        positions.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    return positions;
}

TEST(Mesh, ANewMeshHasOneEmptySubmeshAndDrawsNothing)
{
    Mesh mesh;
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetBounds(), AABB());
    MeshBuffers buffers;
    EXPECT_FALSE(mesh.GetDrawBuffers(buffers, 0x01, nullptr, 0));
    EXPECT_EQ(mesh.GetClassID(), 43);
}

TEST(Mesh, EditingAHeldMeshLeavesTheHoldersCopy)
{
    Mesh mesh;
    const std::vector<Vector3f> positions = Line(3);
    mesh.SetVertices(positions.data(), 3);
    // The reference makes the data shared. The next write then has to go to a new block, which is
    // why the holder still sees 3 vertices while the mesh has 4. Whoever takes a reference must
    // release it.
    SharedMeshData* held = mesh.TakeSharedDataReference();
    const std::vector<Vector3f> moved = Line(4);
    mesh.SetVertices(moved.data(), 4);
    EXPECT_EQ(held->vertexData.GetVertexCount(), 3u);
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_NE(&mesh.GetSharedData(), held);
    held->Release(kMemVertexData);
}

TEST(Mesh, StripsAndQuadsGetTriangleListCopies)
{
    // The first six indices are the strip, the last four the quad. Repeating 3 in the strip makes
    // two triangles without area, (2, 3, 3) and (3, 3, 4).
    std::vector<uint16_t> indices = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8};
    std::vector<SubMesh> subs(2);
    subs[0].topology = kPrimitiveTriangleStrip;
    subs[0].indexCount = 6;
    subs[1].topology = kPrimitiveQuads;
    // The quad follows six 16-bit indices, so it starts at byte 12.
    subs[1].firstByte = 12;
    subs[1].indexCount = 4;
    ConvertStripsAndQuads(indices, subs);
    const std::vector<uint16_t> strip(indices.begin() + 10, indices.begin() + 16);
    // Triangles that use an index twice are left out, so four strip triangles become two. The
    // second has its first two indices swapped to keep the winding.
    EXPECT_EQ(strip, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    // Copies are appended after the ten original indices, at 10 * 2 = 20 bytes; the originals stay
    // where they were.
    EXPECT_EQ(subs[0].triangleFirstByte, 20u);
    EXPECT_EQ(subs[0].triangleIndexCount, 6u);
    EXPECT_EQ(subs[1].triangleIndexCount, 6u);
    const std::vector<uint16_t> quad(indices.begin() + 16, indices.end());
    EXPECT_EQ(quad, (std::vector<uint16_t>{5, 6, 7, 5, 7, 8}));
}

TEST(Mesh, VertexCountLimitsAndShrinking)
{
    LogCapture capture;
    Mesh mesh;
    std::vector<Vector3f> many(65536, Vector3f(0, 0, 0));
    // This is one vertex more than 16-bit indices can number. The accepted maximum is 65535, as
    // the next call shows, whatever figure the message gives.
    mesh.SetVertices(many.data(), 65536);
    EXPECT_TRUE(MeshLogged(capture, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."));
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    mesh.SetVertices(many.data(), 65535);
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);

    Mesh small;
    std::vector<Vector3f> ten = Line(10);
    small.SetVertices(ten.data(), 10);
    const uint16_t triangle[3] = {0, 7, 2};
    ASSERT_TRUE(small.SetSubMeshIndices16(triangle, 3, 0, kPrimitiveTriangles));
    // Index 7 is still in use, so cutting the mesh to 5 vertices is refused and the old 10 remain.
    // Once the indices stop at 4, the same call goes through.
    small.SetVertices(ten.data(), 5);
    EXPECT_TRUE(MeshLogged(capture, "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                "referenced by the triangles array."));
    EXPECT_EQ(small.GetVertexCount(), 10u);
    const uint16_t low[3] = {0, 1, 4};
    ASSERT_TRUE(small.SetSubMeshIndices16(low, 3, 0, kPrimitiveTriangles));
    small.SetVertices(ten.data(), 5);
    EXPECT_EQ(small.GetVertexCount(), 5u);
    // The bounds follow the new vertices without a separate call: x runs from 0 to 4, so the
    // extent is 2.
    EXPECT_EQ(small.GetBounds().m_Extent.x, 2.0f);
}

// The mesh's box holds every vertex, each submesh's box only the vertices its indices name; a
// NaN coordinate is passed over on its axis and leaves the box the other vertices make.
TEST(Mesh, BoundsOfTheMeshAndOfEachSubmesh)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Vertex 3 has the NaN in z. Its x and y still count, and it belongs to the second submesh, so
    // both the mesh box and that submesh's box have to cope with it.
    const std::vector<Vector3f> positions = {{-4, 1, 2}, {6, -3, 0}, {1, 9, -5}, {2, 2, nan}, {0.5f, -1, 3}};
    Mesh mesh;
    mesh.SetVertices(positions.data(), uint32_t(positions.size()));
    mesh.SetSubMeshCount(2, false);
    const uint16_t first[3] = {0, 1, 4};
    const uint16_t second[3] = {2, 3, 4};
    ASSERT_TRUE(mesh.SetSubMeshIndices16(first, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(mesh.SetSubMeshIndices16(second, 3, 1, kPrimitiveTriangles));
    mesh.RecalculateBounds();
    struct Case
    {
        const char* name;
        AABB box;
        Vector3f lo, hi;
    };
    // The corners are worked out by hand. Submesh 0 uses vertices 0, 1 and 4, so its z runs over
    // 2, 0 and 3, from 0 to 3. Submesh 1 has z values -5, NaN and 3 and ends up with -5 to 3.
    const Case cases[] = {
        {"mesh", mesh.GetBounds(), {-4, -3, -5}, {6, 9, 3}},
        {"submesh 0", mesh.GetSubMesh(0).localAABB, {-4, -3, 0}, {6, 1, 3}},
        {"submesh 1", mesh.GetSubMesh(1).localAABB, {0.5f, -1, -5}, {2, 9, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box.m_Center, (c.hi + c.lo) * 0.5f);
        EXPECT_EQ(c.box.m_Extent, (c.hi - c.lo) * 0.5f);
    }
}

TEST(Mesh, GrowingAColouredMeshGivesWhiteAndZeroNormals)
{
    Mesh mesh;
    std::vector<Vector3f> positions = Line(3);
    mesh.SetVertices(positions.data(), 3);
    const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
    const std::vector<ColorRGBA32> colors(3, ColorRGBA32(10, 20, 30, 40));
    mesh.SetNormals(normals.data(), 3);
    mesh.SetColors32(colors.data(), 3);
    positions = Line(4);
    // A larger vertex array keeps the other channels and has to give the added vertex a value in
    // each: white for the colour, zero for the normal.
    mesh.SetVertices(positions.data(), 4);
    std::vector<ColorRGBA32> got(4);
    mesh.CopyColors32Out(got.data());
    EXPECT_EQ(got[0], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(got[3], ColorRGBA32(255, 255, 255, 255));
    StrideIterator n = mesh.GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_NE(n.data, nullptr);
    float normal[3];
    std::memcpy(normal, n.data + 3 * n.stride, 12);
    EXPECT_EQ(normal[1], 0.0f);
    // A colour asked for as float while stored as colour bytes is not there.
    EXPECT_EQ(mesh.GetChannelBegin(kShaderChannelColor, kChannelFormatFloat, 4).data, nullptr);
}

TEST(Mesh, ChannelSettersCheckCounts)
{
    LogCapture capture;
    Mesh mesh;
    std::vector<Vector3f> positions = Line(3);
    mesh.SetVertices(positions.data(), 3);
    const std::vector<Vector3f> two(2, Vector3f(0, 0, 1));
    mesh.SetNormals(two.data(), 2);
    EXPECT_TRUE(MeshLogged(capture, "Mesh.normals is out of bounds. The supplied array needs to be the same size as the "
                                "Mesh.vertices array."));
    const std::vector<float> uv(2 * 2, 0.0f);
    // Four floats are two vertices of two components, one vertex short. Channel 1 is called uv2 in
    // the message, since the names count from 1.
    mesh.SetUvChannel(1, uv.data(), 2, 2);
    EXPECT_TRUE(MeshLogged(capture, "Mesh.uv2 is out of bounds. The supplied array needs to be the same size as the "
                                "Mesh.vertices array."));
    // Three components replace a two-component channel.
    const std::vector<float> uv2(3 * 2, 0.25f), uv3(3 * 3, 0.5f);
    // The third argument is the number of components and the last the number of vertices, so this
    // is a two-component channel for three vertices.
    mesh.SetUvChannel(0, uv2.data(), 2, 3);
    mesh.SetUvChannel(0, uv3.data(), 3, 3);
    EXPECT_EQ(mesh.GetVertexData().GetChannel(kShaderChannelTexCoord0).dimension, 3);
    mesh.SetUvChannel(5, uv3.data(), 3, 3);
    // Null data with a count of 0 takes the channel away; it is not an error.
    mesh.SetUvChannel(0, nullptr, 2, 0);
    EXPECT_FALSE(mesh.GetVertexData().HasChannel(kShaderChannelTexCoord0));
}

TEST(Mesh, SubmeshIndexChecks)
{
    LogCapture capture;
    Mesh mesh;
    std::vector<Vector3f> positions = Line(8);
    mesh.SetVertices(positions.data(), 8);
    const int32_t seven[7] = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(mesh.SetSubMeshIndices(seven, 7, 0, kPrimitiveTriangles));
    EXPECT_TRUE(MeshLogged(capture,
                       "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."));
    // A line strip takes seven indices, as there is no multiple to keep to. It also gives submesh
    // 0 the line topology that the last check of this test depends on.
    EXPECT_TRUE(mesh.SetSubMeshIndices(seven, 7, 0, kPrimitiveLineStrip));
    // Six indices are a proper triangle count, so the submesh number, 1 in a mesh with one
    // submesh, is what gets refused.
    EXPECT_FALSE(mesh.SetSubMeshIndices(seven, 6, 1, kPrimitiveTriangles));
    EXPECT_TRUE(MeshLogged(capture, "Failed setting triangles. Submesh index is out of bounds."));
    // With 8 vertices the last valid index is 7.
    const int32_t far[3] = {0, 1, 8};
    EXPECT_FALSE(mesh.SetSubMeshIndices(far, 3, 0, kPrimitiveTriangles));
    EXPECT_TRUE(MeshLogged(capture, "Failed setting triangles. Some indices are referencing out of bounds vertices. "
                                "IndexCount: 3, VertexCount: 8"));
    EXPECT_FALSE(mesh.SetSubMeshIndices(nullptr, 3, 0, kPrimitiveTriangles));
    EXPECT_TRUE(MeshLogged(capture, "failed setting triangles. triangles is NULL"));
    std::vector<int32_t> triangles;
    // The refused calls above left submesh 0 as the line strip, so asking it for triangles fails.
    mesh.GetTriangles(triangles, 0);
    EXPECT_TRUE(MeshLogged(capture, "Failed getting triangles. Submesh topology is lines or points."));
}

TEST(Mesh, SubmeshesFollowEachOtherAndQuadsExpand)
{
    Mesh mesh;
    std::vector<Vector3f> positions = Line(8);
    mesh.SetVertices(positions.data(), 8);
    mesh.SetSubMeshCount(2, false);
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 0u);
    const uint16_t triangle[3] = {0, 1, 2};
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(mesh.SetSubMeshIndices16(triangle, 3, 0, kPrimitiveTriangles));
    ASSERT_TRUE(mesh.SetSubMeshIndices16(quads, 8, 1, kPrimitiveQuads));
    // Submeshes are packed one after the other: three 16-bit indices put the second one at byte 6.
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 6u);
    const uint16_t six[6] = {0, 1, 2, 2, 1, 3};
    // Putting six indices where there were three moves the following submesh from byte 6 to byte
    // 12, and its own indices must move with it.
    ASSERT_TRUE(mesh.SetSubMeshIndices16(six, 6, 0, kPrimitiveTriangles));
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 12u);
    std::vector<int32_t> all;
    mesh.GetAllTriangles(all);
    // Six indices come from the triangles and twelve from the two quads, each quad giving two
    // triangles.
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(std::vector<int32_t>(all.begin() + 6, all.end()),
              (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh.GetSubMesh(1).firstVertex, 0u);
    EXPECT_EQ(mesh.GetSubMesh(1).vertexCount, 8u);
    // Quads are counted as the triangles they are drawn with: two triangles in submesh 0 and four
    // from the two quads.
    EXPECT_EQ(mesh.CountPrimitives(), 2 + 4);
    // Zero is a valid submesh count, and it empties the index buffer as well.
    mesh.SetSubMeshCount(0, false);
    EXPECT_EQ(mesh.GetSubMeshCount(), 0);
    EXPECT_EQ(mesh.GetIndexCount(), 0u);
}

TEST(Mesh, RecalculatedNormalsOfAFlatQuadAreTheFaceNormal)
{
    Mesh mesh;
    const Vector3f quad[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.SetVertices(quad, 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh.SetSubMeshIndices16(indices, 6, 0, kPrimitiveTriangles));
    // No normals were set before, so this call has to create the channel too. The quad winds
    // counter-clockwise seen from +z, which makes the face normal (0, 0, 1).
    mesh.RecalculateNormals();
    StrideIterator n = mesh.GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    ASSERT_NE(n.data, nullptr);
    for (int v = 0; v < 4; ++v)
    {
        float normal[3];
        std::memcpy(normal, n.data + v * n.stride, 12);
        EXPECT_NEAR(normal[2], 1.0f, 1e-6f);
        EXPECT_NEAR(normal[0], 0.0f, 1e-6f);
    }
}

TEST(Mesh, ClearAndBoneWeights)
{
    LogCapture capture;
    Mesh mesh;
    std::vector<Vector3f> positions = Line(3);
    mesh.SetVertices(positions.data(), 3);
    const std::vector<Vector3f> normals(3, Vector3f(0, 0, 1));
    mesh.SetNormals(normals.data(), 3);
    BoneInfluence weights[2] = {};
    EXPECT_FALSE(mesh.SetBoneWeights(weights, 2));
    EXPECT_TRUE(MeshLogged(capture, "Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as "
                                "the Mesh.vertices array."));
    mesh.Clear(true);
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    // Clear(true) drops the vertices but keeps the channel layout, so the mask still has position
    // (bit 0) and normal (bit 1). Clear(false), further down, drops the layout too.
    EXPECT_EQ(mesh.GetAvailableChannels(), 0x03u);
    mesh.SetVertices(positions.data(), 3);
    mesh.Clear(false);
    EXPECT_EQ(mesh.GetAvailableChannels(), 0u);
}

// A clear while another holder keeps the mesh's data: the holder's data stays whole, and the mesh
// ends as an unheld mesh does (layout, counts, bind poses), with and without keeping the layout.
TEST(Mesh, ClearingAHeldMeshEndsAsAnUnheldOneAndLeavesTheHoldersData)
{
    // Fills several vertex channels, skin weights, a bind pose and indices, so that something
    // forgotten by the clear shows up in the comparison.
    auto build = [](Mesh& mesh) {
        const std::vector<Vector3f> positions = Line(4);
        const std::vector<ColorRGBAf> colours(4, ColorRGBAf(1, 0, 0, 1));
        const std::vector<Vector2f> uv(4, Vector2f(0.5f, 0.5f));
        const std::vector<BoneInfluence> weights(4, BoneInfluence{});
        Matrix4x4f pose;
        pose.SetIdentity();
        mesh.SetVertices(positions.data(), 4);
        mesh.SetColors(colours.data(), 4);
        mesh.SetUv(1, uv.data(), 4);
        mesh.SetBoneWeights(weights.data(), 4);
        mesh.SetBindposes(&pose, 1);
        const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        mesh.SetSubMeshIndices16(quad, 6, 0, kPrimitiveTriangles);
    };
    for (bool keepLayout : {true, false})
    {
        SCOPED_TRACE(keepLayout);
        // Two meshes get the same content and the same clear, but one has a second holder.
        // Clearing the held one has to start a new data block, and the result must not depend on
        // that.
        Mesh held, alone;
        build(held);
        build(alone);
        SharedMeshData* holder = held.TakeSharedDataReference();
        held.Clear(keepLayout);
        alone.Clear(keepLayout);
        EXPECT_EQ(holder->vertexData.GetVertexCount(), 4u);
        EXPECT_EQ(holder->GetIndexCount(), 6u);
        EXPECT_EQ(holder->skin.size(), 4u);
        EXPECT_NE(&held.GetSharedData(), holder);
        const VertexData& a = held.GetSharedData().vertexData;
        const VertexData& b = alone.GetSharedData().vertexData;
        EXPECT_EQ(a.GetVertexCount(), 0u);
        EXPECT_EQ(a.GetChannelMask(), b.GetChannelMask());
        EXPECT_EQ(a.GetDataSize(), b.GetDataSize());
        // The raw bytes of layout and streams are compared because equal channel masks could still
        // hide different offsets, formats or strides.
        EXPECT_EQ(std::memcmp(&a.GetLayout(), &b.GetLayout(), sizeof(VertexChannelsLayout)), 0);
        for (int s = 0; s < kMaxVertexStreams; ++s)
            EXPECT_EQ(std::memcmp(&a.GetStream(s), &b.GetStream(s), sizeof(VertexStreamInfo)), 0);
        EXPECT_EQ(held.GetSubMeshCount(), alone.GetSubMeshCount());
        EXPECT_EQ(held.GetSharedData().GetIndexCount(), 0u);
        EXPECT_TRUE(held.GetSharedData().skin.empty());
        EXPECT_EQ(held.GetBindposes().size(), alone.GetBindposes().size());
        EXPECT_EQ(held.GetAvailableChannels(), alone.GetAvailableChannels());
        EXPECT_EQ(held.GetAvailableChannels() != 0, keepLayout);
        holder->Release(kMemVertexData);
    }
}

TEST(Mesh, TransformedCopyMovesPositionsAndNormals)
{
    Mesh source;
    const Vector3f p[1] = {{1, 0, 0}};
    const Vector3f n[1] = {{1, 0, 0}};
    source.SetVertices(p, 1);
    source.SetNormals(n, 1);
    Matrix4x4f scale;
    // Scaling x by 2 doubles the position, but the normal must come out with length 1 again.
    scale.SetScale(Vector3f(2, 1, 1));
    Mesh copy;
    copy.AssignTransformedCopy(source, scale);
    Vector3f got;
    copy.CopyPositionsOut(&got);
    EXPECT_EQ(got.x, 2.0f);
    StrideIterator it = copy.GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    float normal[3];
    std::memcpy(normal, it.data, 12);
    EXPECT_NEAR(normal[0], 1.0f, 1e-6f);
}

TEST(Mesh, LegacyStreamsAreRepackedAndBadIndicesRefused)
{
    VertexChannelsLayout layout = {};
    // A channel is given as stream, offset, format and number of components. The position takes
    // bytes 0 to 11 and the uv starts at 16, which leaves a gap of 4 bytes.
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[3] = {0, 16, 0, 2};
    std::vector<uint8_t> bytes(2 * 24, 0);
    // The fourth value lies in the gap and belongs to no channel; the uv starts with 0.5.
    const float first[6] = {1, 2, 3, 0, 0.5f, 0.25f};
    std::memcpy(bytes.data(), first, sizeof(first));
    const uint32_t stride = 24;
    Mesh mesh(layout, &bytes, &stride, 1, 2, {0, 1, 1}, {});
    // Repacking closes the gap: 12 bytes of position and 8 of uv make a stride of 20, not 24.
    EXPECT_EQ(mesh.GetVertexData().GetStream(0).stride, 20);
    float uv[4];
    mesh.CopyUvOut(0, 2, uv);
    EXPECT_EQ(uv[0], 0.5f);
    LogCapture capture;
    // Two vertices allow the indices 0 and 1. With index 2 in the list the mesh is left empty as a
    // whole, rather than keeping its vertices without indices.
    Mesh bad(layout, &bytes, &stride, 1, 2, {0, 1, 2}, {});
    EXPECT_EQ(bad.GetVertexCount(), 0u);
    EXPECT_EQ(bad.GetIndexCount(), 0u);
    EXPECT_FALSE(capture.Messages().empty());
}
} // namespace

// ---- The serialized record ----


namespace
{
// The record as the format's versions 5 and older stored it: separate vertex arrays and
// submeshes of version 1 saying only whether they are strips.
class OldMesh : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 343;
    OldMesh(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    // Registered with its own ID, so that Produce can create it, although its records are later
    // stored under the ID of Mesh.
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "OldMesh",
                              int32_t(sizeof(OldMesh)), &ProduceObjectOfClass<OldMesh>, false);
    }
    // The order of the fields and the version numbers are the stored format. Each Begin that
    // returns true is matched by one End, and a false return skips the contents.
    void TransferFields(Transfer& transfer) override
    {
        NamedObject::TransferFields(transfer);
        // Version 5 for the record, and version 1 for the submesh inside it, tell the reader to
        // take its paths for the old layout.
        transfer.SetVersion(5);
        if (transfer.BeginField("m_SubMeshes", "vector", 1))
        {
            int32_t size = 1;
            if (transfer.BeginArray(size, 0))
            {
                if (transfer.BeginField("data", "SubMesh", 0))
                {
                    transfer.SetVersion(1);
                    uint32_t zero = 0;
                    TransferField(transfer, "firstByte", zero);
                    TransferField(transfer, "indexCount", indexCount);
                    TransferField(transfer, "topology", topology);
                    TransferField(transfer, "firstVertex", zero);
                    // The index count doubles as the vertex count, which is right for the test
                    // data: four indices over four vertices.
                    TransferField(transfer, "vertexCount", indexCount);
                    TransferField(transfer, "isTriStrip", isTriStrip);
                    transfer.EndField();
                }
                transfer.EndArray();
            }
            transfer.EndField();
        }
        TransferField(transfer, "m_MeshCompression", compression, 1);
        // The compression level is a single byte, so the stream is aligned again before the index
        // array.
        transfer.Align();
        TransferByteVectorField(transfer, "m_IndexBuffer", indices, 1);
        auto v3 = [](Transfer& t, Vector3f& v) { TransferVector3f(t, "data", v); };
        TransferVectorField(transfer, "m_Vertices", positions, 1, 0, 12, false, v3);
        TransferVectorField(transfer, "m_Normals", normals, 1, 0, 12, false, v3);
        TransferVectorField(transfer, "m_Colors", colors, 1, 0, 4, false, [](Transfer& t, uint32_t& rgba) {
            if (!t.BeginField("data", "ColorRGBA", 0))
                return;
            TransferField(t, "rgba", rgba);
            t.EndField();
        });
    }

    uint32_t indexCount = 0;
    int32_t topology = 0;
    // A flag in which any non-zero value means a strip; topology is stored next to it but is not
    // what decides.
    uint32_t isTriStrip = 0;
    uint8_t compression = 0;
    std::vector<uint8_t> indices;
    std::vector<Vector3f> positions, normals;
    std::vector<uint32_t> colors;
};

class MeshRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry lasts for the whole process, so it is filled by the first test that finds a
        // class absent and left alone after that.
        if (FindClassByID(Mesh::kClassID) == nullptr || FindClassByID(28) == nullptr)
        {
            RegisterCoreClassCallbacks();
            RegisterGfxClassCallbacks();
            InitializeClassRegistry();
        }
        // This has a check of its own, because another test may already have filled the registry
        // without the old class.
        if (FindClassByID(OldMesh::kClassID) == nullptr)
            OldMesh::RegisterClassRecord();
        RegisterDefaultConversions();
    }

    // Reads object 1 of a built file into `mesh` (the safe read when the stored type differs).
    static void ReadFromFile(const std::vector<uint8_t>& file, Mesh& mesh)
    {
        SerializedFile* serialized = new SerializedFile();
        // The reader is given a writable pointer, so it gets a copy of the const bytes. The copy
        // is a local that outlives the Release below.
        std::vector<uint8_t> copy = file;
        ASSERT_EQ(serialized->OpenForReading(new MemoryCacheReader(copy.data(), copy.size()), "mainData",
                                             ResourceImageGroup(), 0, 0, -1),
                  0);
        serialized->ReadObject(1, 1, false, mesh);
        serialized->Release();
    }
};

// Makes 24 vertices and 36 indices. Each face has four vertices of its own, so the normals stay
// flat and do not blend across the edges.
void BuildCube(Mesh& mesh)
{
    std::vector<Vector3f> p;
    std::vector<uint16_t> idx;
    for (int face = 0; face < 6; ++face)
    {
        // Even faces lie at +1 and odd ones at -1, with two faces for each axis. Vertex 5 is face
        // 1, corner 1: axis 0 at -1, then y = 1 and z = -1.
        const float s = face % 2 == 0 ? 1.0f : -1.0f;
        const int axis = face / 2;
        for (int k = 0; k < 4; ++k)
        {
            float v[3];
            v[axis] = s;
            v[(axis + 1) % 3] = (k == 1 || k == 2) ? 1.0f : -1.0f;
            v[(axis + 2) % 3] = (k >= 2) ? 1.0f : -1.0f;
            p.emplace_back(v[0], v[1], v[2]);
        }
        // The six corner numbers are shifted by four for each face, so face 1 uses the vertices 4
        // to 7.
        const uint16_t b = static_cast<uint16_t>(face * 4);
        for (uint16_t i : {uint16_t(0), uint16_t(1), uint16_t(2), uint16_t(0), uint16_t(2), uint16_t(3)})
            idx.push_back(static_cast<uint16_t>(b + i));
    }
    mesh.SetVertices(p.data(), static_cast<uint32_t>(p.size()));
    ASSERT_TRUE(mesh.SetSubMeshIndices16(idx.data(), static_cast<uint32_t>(idx.size()), 0, kPrimitiveTriangles));
    mesh.RecalculateNormals();
}

TEST_F(MeshRecordTest, PlainRecordRoundTripsThroughABigEndianFile)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        Mesh source;
        BuildCube(source);
        SerializedFileBuilder builder;
        builder.SetBigEndian(bigEndian);
        // The builder swaps by the type tree and leaves byte arrays as they are: a big-endian
        // writer's index and vertex bytes are put in that order first.
        Mesh stored;
        BuildCube(stored);
        if (bigEndian)
        {
            // Indices and vertex bytes are swapped in the stored mesh alone; the source stays in
            // native order for the comparison after the read.
            stored.ByteSwapIndices();
            stored.GetWritableSharedData().vertexData.SwapEndianness();
        }
        builder.AddObject(1, stored);
        Mesh loaded;
        ReadFromFile(builder.Build(), loaded);
        ASSERT_EQ(loaded.GetVertexCount(), 24u);
        ASSERT_EQ(loaded.GetIndexCount(), 36u);
        // 36 indices of 2 bytes are 72 bytes. They must be back in native order whichever order
        // the file had.
        EXPECT_EQ(std::memcmp(loaded.GetIndices(), source.GetIndices(), 72), 0);
        std::vector<Vector3f> a(24), b(24);
        source.CopyPositionsOut(a.data());
        loaded.CopyPositionsOut(b.data());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), 24 * 12), 0);
        EXPECT_EQ(loaded.GetBounds(), source.GetBounds());
        if (bigEndian)
        {
            // The stored index bytes are big-endian: 00 00 00 01 00 02 for the first three.
            const std::vector<uint8_t> file = builder.Build();
            // Searching the file itself shows that it really was big-endian; two swaps left out on
            // both sides would otherwise pass the round trip too.
            const uint8_t pattern[6] = {0, 0, 0, 1, 0, 2};
            EXPECT_NE(std::search(file.begin(), file.end(), pattern, pattern + 6), file.end());
        }
    }
}

TEST_F(MeshRecordTest, CompressedRecordStoresNoPlainDataAndDecodesOnRead)
{
    Mesh source;
    BuildCube(source);
    source.SetMeshCompression(2);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBuffer(source, bytes, 0));
    // Read back with the streamed read: geometry comes from the packed record.
    Mesh loaded;
    {
        MemoryCacheReader reader(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        // The cursor has to be started on the reader before the fields are transferred, and ended
        // before the reader goes out of scope.
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        loaded.TransferFields(transfer);
        transfer.GetCursor().End();
    }
    EXPECT_EQ(loaded.GetMeshCompression(), 2);
    ASSERT_EQ(loaded.GetVertexCount(), 24u);
    // Indices are packed without loss, so they are compared byte by byte, while positions need a
    // tolerance.
    EXPECT_EQ(std::memcmp(loaded.GetIndices(), source.GetIndices(), 72), 0);
    std::vector<Vector3f> p(24);
    loaded.CopyPositionsOut(p.data());
    // Vertex 5 lies on the face at x = -1.
    EXPECT_NEAR(p[5].x, -1.0f, 1e-4f);
    // The plain index buffer in the stream is empty: the record is far smaller than a plain one.
    Mesh plain;
    BuildCube(plain);
    DynamicArray<uint8_t> plainBytes;
    ASSERT_TRUE(WriteObjectToBuffer(plain, plainBytes, 0));
    EXPECT_LT(bytes.size(), plainBytes.size());
}

TEST_F(MeshRecordTest, OldRecordsReadTheirVertexArraysAndStripFlags)
{
    struct Case
    {
        uint32_t isTriStrip;
        int32_t topology;
        int32_t expected;
    };
    // The two cases set flag and topology against each other. Flag 7 with topology 0 must give 1,
    // and flag 0 with topology 1 must give 0, so the flag decides.
    for (const Case& c : {Case{7, 0, 1}, Case{0, 1, 0}})
    {
        OldMesh* old = static_cast<OldMesh*>(
            Nuvra::Object::Produce(OldMesh::kClassID, 0, kMemDefault, kCreateObjectDefault));
        ASSERT_NE(old, nullptr);
        old->isTriStrip = c.isTriStrip;
        old->topology = c.topology;
        old->indexCount = 4;
        // These are the 16-bit indices 0, 1, 2 and 3, low byte first.
        old->indices = {0, 0, 1, 0, 2, 0, 3, 0};
        old->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        old->normals.assign(4, Vector3f(0, 0, 1));
        // Two colours for four vertices: the vertices beyond the array get zeros, not the white
        // that a growing mesh gives. Red is the lowest byte, so the second value reads as (5, 6,
        // 7, 8).
        old->colors = {0x04030201u, 0x08070605u};
        SerializedFileBuilder builder;
        // The old object is stored under the class ID of Mesh, so the reader meets a mesh record
        // with a different stored type and has to convert it.
        builder.AddObject(1, *old, Mesh::kClassID);
        DestroySingleObject(old);
        Mesh loaded;
        ReadFromFile(builder.Build(), loaded);
        EXPECT_EQ(loaded.GetSubMesh(0).topology, c.expected);
        EXPECT_EQ(loaded.GetVertexCount(), 4u);
        // Bits 0 to 2 are position, normal and colour, each from its own array in the old record.
        EXPECT_EQ(loaded.GetAvailableChannels(), 0x7u);
        std::vector<ColorRGBA32> colors(4);
        loaded.CopyColors32Out(colors.data());
        EXPECT_EQ(colors[1], ColorRGBA32(5, 6, 7, 8));
        EXPECT_EQ(colors[2], ColorRGBA32(0, 0, 0, 0));
    }
}

TEST_F(MeshRecordTest, RecordsWhoseRangesDoNotFitAreRefused)
{
    struct Case
    {
        const char* what;
        void (*damage)(Mesh&);
    };
    // The damage goes straight into the shared data or the level, past the checks in the setters.
    // The cube has 36 indices and 24 vertices, so 99 and 200 are both out of range.
    const Case cases[] = {
        {"submesh past the index buffer", [](Mesh& m) { m.GetWritableSharedData().subMeshes[0].indexCount = 99; }},
        {"index past the vertices", [](Mesh& m) { m.GetWritableSharedData().indexBuffer[0] = 200; }},
        {"one bone weight for many vertices", [](Mesh& m) { m.GetWritableSharedData().skin.resize(1); }},
        {"compression level 4", [](Mesh& m) { m.SetMeshCompression(4); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mesh source;
        BuildCube(source);
        c.damage(source);
        DynamicArray<uint8_t> bytes;
        // Writing does not check the ranges, so the damaged record gets through and the read has
        // to refuse it.
        ASSERT_TRUE(WriteObjectToBuffer(source, bytes, 0));
        // Opened after the write, so the messages counted below come from the read.
        LogCapture capture;
        Mesh loaded;
        MemoryCacheReader reader(bytes.data(), bytes.size());
        StreamReadTransfer transfer(0, kMemDefault);
        transfer.GetCursor().Begin(reader, 0, bytes.size());
        loaded.TransferFields(transfer);
        transfer.GetCursor().End();
        EXPECT_FALSE(capture.Messages().empty());
        // A refused record leaves an empty mesh that cannot be drawn, not one with the parts that
        // did fit.
        EXPECT_EQ(loaded.GetVertexCount(), 0u);
        EXPECT_EQ(loaded.GetIndexCount(), 0u);
        MeshBuffers buffers;
        EXPECT_FALSE(loaded.GetDrawBuffers(buffers, 0x01, nullptr, 0));
    }
}
} // namespace

namespace
{
TEST(MeshDrawBuffers, QuadsUploadTriangleListsAndMissingColourTakesTheWhiteStream)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    GraphicsCaps& caps = GetGraphicsCaps();
    const uint32_t saved = caps.alwaysBoundChannels;
    // The value is a channel mask: bit 2, the colour, must be bound even when a mesh has none. The
    // capabilities are global, so the old mask is put back at the end.
    caps.alwaysBoundChannels = 4;
    {
        Mesh mesh;
        std::vector<Vector3f> positions = Line(8);
        mesh.SetVertices(positions.data(), 8);
        const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
        ASSERT_TRUE(mesh.SetSubMeshIndices16(quads, 8, 0, kPrimitiveQuads));
        MeshBuffers buffers;
        // The mask 0x05 asks for position and colour, and this mesh has no colours.
        ASSERT_TRUE(mesh.GetDrawBuffers(buffers, 0x05, nullptr, 0));
        // Own stream, then the kind-0 default stream for the colour.
        ASSERT_EQ(buffers.streamCount, 2);
        EXPECT_EQ(buffers.streams[1].stride, 8);
        const auto* indices = static_cast<const CpuBufferDevice::CpuIndexBuffer*>(buffers.indexBuffer);
        // The buffer holds the eight quad indices followed by their twelve triangle indices, each
        // 2 bytes.
        ASSERT_EQ(indices->bytes.size(), (8u + 12u) * 2);
        const uint16_t* values = reinterpret_cast<const uint16_t*>(indices->bytes.data());
        EXPECT_EQ(std::vector<uint16_t>(values + 8, values + 20),
                  (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
        const DrawBuffersRange range = mesh.GetSubmeshDrawRange(0, false);
        EXPECT_EQ(range.topology, kPrimitiveTriangles);
        // The triangle copy starts after the eight original indices, at 8 * 2 = 16 bytes.
        EXPECT_EQ(range.firstIndexByte, 16);
        EXPECT_EQ(range.indexCount, 12);
        const VertexChannelsLayout layout = mesh.GetVertexFormat()->BuildDeclarationLayout(0x05, nullptr);
        // Channel 2 is the colour, and it reads from the default stream that was added after the
        // mesh's own.
        EXPECT_EQ(layout.channels[2].stream, 1);
        // Own and additional streams beyond four are refused.
        Mesh wide;
        wide.SetVertices(positions.data(), 8);
        const std::vector<Vector3f> normals(8, Vector3f(0, 0, 1));
        wide.SetNormals(normals.data(), 8);
        BoneInfluence weights[8] = {};
        wide.SetBoneWeights(weights, 8);
        const std::vector<float> uv(16, 0.5f);
        wide.SetUvChannel(0, uv.data(), 2, 8);
        Mesh extra;
        extra.SetVertices(positions.data(), 8);
        extra.SetNormals(normals.data(), 8);
        extra.SetBoneWeights(weights, 8);
        extra.SetUvChannel(0, uv.data(), 2, 8);
        MeshBuffers twoAndTwo;
        // Each of the two meshes brings two streams, which fills the limit of four exactly.
        EXPECT_TRUE(wide.GetDrawBuffers(twoAndTwo, 0x0B, &extra, 0));
        EXPECT_EQ(twoAndTwo.streamCount, 4);
        // Four streams of its own and one more from the additional mesh: nothing to draw with.
        VertexChannelsLayout fourStreams = {};
        fourStreams.channels[0] = {0, 0, 0, 3};
        fourStreams.channels[1] = {1, 0, 0, 3};
        fourStreams.channels[3] = {2, 0, 0, 2};
        fourStreams.channels[7] = {3, 0, 0, 4};
        // Eight vertices in each stream, sized by the strides below: 12, 12, 8 and 16 bytes a
        // vertex.
        const std::vector<uint8_t> streams[4] = {std::vector<uint8_t>(8 * 12), std::vector<uint8_t>(8 * 12),
                                                 std::vector<uint8_t>(8 * 8), std::vector<uint8_t>(8 * 16)};
        const uint32_t strides[4] = {12, 12, 8, 16};
        Mesh four(fourStreams, streams, strides, 4, 8, {0, 1, 2}, {});
        MeshBuffers tooMany;
        EXPECT_FALSE(four.GetDrawBuffers(tooMany, 0x0B, &extra, 0));
        // The stream count goes back to 0 on refusal, so a caller is not left with a half-filled
        // set.
        EXPECT_EQ(tooMany.streamCount, 0);
    }
    caps.alwaysBoundChannels = saved;
    (void)device;
    DestroyGfxDevice();
}
} // namespace

namespace
{
// Records what meshes ask of the physics module; handles are small tagged integers.
class RecordingPhysics : public NullPhysics
{
public:
    void* CookMesh(Mesh&, int convex) override
    {
        cooked.push_back(convex);
        // The handle must not be null, or the mesh would look as if it had no collision data.
        // 0x100 marks a cooked mesh and 0x200 one made from baked bytes.
        return reinterpret_cast<void*>(static_cast<uintptr_t>(0x100 + convex));
    }
    void* CreateMeshFromCookedData(bool convex, const uint8_t*, size_t length) override
    {
        created.push_back({convex, length});
        return reinterpret_cast<void*>(static_cast<uintptr_t>(0x200 + (convex ? 1 : 0)));
    }
    // Both kinds of release add to one counter, so the test can compare it with the number of
    // handles given out.
    void ReleaseTriangleMesh(void*) override { ++released; }
    void ReleaseConvexMesh(void*) override { ++released; }
    // Meshes ask nothing else of the module.

    std::vector<int> cooked;
    std::vector<std::pair<bool, size_t>> created;
    int released = 0;
};

std::vector<uint8_t> MeshRecordBytes(Mesh& mesh)
{
    DynamicArray<uint8_t> bytes;
    EXPECT_TRUE(WriteObjectToBuffer(mesh, bytes, 0));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Takes the streamed read, which expects the bytes in the current layout and does not convert old
// records.
void ReadMeshRecord(Mesh& mesh, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader reader(const_cast<uint8_t*>(bytes.data()), bytes.size());
    StreamReadTransfer transfer(0, kMemDefault);
    transfer.GetCursor().Begin(reader, 0, bytes.size());
    mesh.TransferFields(transfer);
    transfer.GetCursor().End();
}

TEST(MeshCollision, UsageFlagsCookAfterLoadAndBakedBytesGoToThePhysicsModule)
{
    Mesh source;
    BuildCube(source);
    // With these flags both collision forms are wanted, so a load without baked data cooks twice:
    // 0 for triangles and then 1 for convex.
    source.SetMeshUsageFlags(0x6);
    std::vector<uint8_t> bytes = MeshRecordBytes(source);
    // The record ends with the two baked arrays, both written empty: give the triangle one 4 bytes.
    ASSERT_GE(bytes.size(), 8u);
    const uint32_t zero[2] = {0, 0};
    ASSERT_EQ(std::memcmp(bytes.data() + bytes.size() - 8, zero, 8), 0);
    // Dropping the last 4 bytes removes the count of the second array, and a count of 4 with four
    // bytes takes its place. The convex array comes first and stays empty.
    std::vector<uint8_t> baked(bytes.begin(), bytes.end() - 4);
    baked.insert(baked.end(), {4, 0, 0, 0, 1, 2, 3, 4});

    // Without a physics module the bytes are read and dropped and nothing is cooked.
    {
        Mesh loaded;
        ReadMeshRecord(loaded, baked);
        loaded.OnAfterLoadThreaded();
        EXPECT_EQ(loaded.GetTriangleCollisionMesh(), nullptr);
        EXPECT_EQ(loaded.GetVertexCount(), 24u);
    }
    RecordingPhysics physics;
    SetIPhysics(&physics);
    {
        Mesh plain;
        ReadMeshRecord(plain, bytes);
        plain.OnAfterLoadThreaded();
        EXPECT_EQ(physics.cooked, (std::vector<int>{0, 1}));
        Mesh withBaked;
        ReadMeshRecord(withBaked, baked);
        // The baked bytes are handed over during the read itself, before OnAfterLoadThreaded runs.
        ASSERT_EQ(physics.created.size(), 1u);
        EXPECT_FALSE(physics.created[0].first);
        EXPECT_EQ(physics.created[0].second, 4u);
        withBaked.OnAfterLoadThreaded();
        // Only the convex one is still to cook.
        EXPECT_EQ(physics.cooked, (std::vector<int>{0, 1, 1}));
    }
    // Two handles were cooked for the first mesh; the second had one made from baked bytes and one
    // cooked.
    EXPECT_EQ(physics.released, 4);
    // The physics object is a local of this test, so the global pointer is cleared before it goes
    // away.
    SetIPhysics(nullptr);
}
} // namespace

namespace
{
// The blend shapes are shared as the geometry is: a holder keeps the ones it took through a
// write, a clear and a read into the mesh; a mesh without blend shapes has none to hold, also
// after reading a record without any.
TEST_F(MeshRecordTest, HeldBlendShapesStayAsTheyWereTaken)
{
    auto shapesOf = [](Mesh& mesh, float z, size_t vertices) {
        BlendShapeData& shapes = mesh.GetWritableBlendShapes();
        shapes.Clear();
        MeshBlendShapeChannel channel;
        // The name is long enough to need memory of its own, so a holder that shared the string's
        // storage with the mesh by mistake would show up here.
        channel.name = "a channel whose name is longer than a short string";
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
        shapes.shapes.push_back(MeshBlendShape{0, uint32_t(vertices), false, false});
        for (size_t v = 0; v < vertices; ++v)
            shapes.vertices.push_back(BlendShapeVertex{Vector3f(0, 0, z), {}, {}, uint32_t(v)});
    };
    Mesh plain;
    BuildCube(plain);
    EXPECT_EQ(plain.TakeBlendShapesReference(), nullptr);
    EXPECT_TRUE(plain.GetBlendShapes().channels.empty());

    Mesh mesh, other;
    BuildCube(mesh);
    BuildCube(other);
    shapesOf(mesh, 1.0f, 4);
    shapesOf(other, 2.0f, 24);
    // True while the block still has the four vertices at z = 1 and the long name it was taken
    // with.
    const auto heldAsTaken = [](const SharedBlendShapeData& held) {
        return held.shapes.vertices.size() == 4 && held.shapes.vertices[3].vertex.z == 1.0f &&
               held.shapes.channels.size() == 1 && held.shapes.channels[0].name.size() > 40;
    };
    SharedBlendShapeData* written = mesh.TakeBlendShapesReference();
    ASSERT_NE(written, nullptr);
    // Asking for write access while the block is held gives the mesh its own copy; the resize
    // reaches that copy and not the held block.
    mesh.GetWritableBlendShapes().vertices.resize(1);
    EXPECT_TRUE(heldAsTaken(*written));
    EXPECT_EQ(mesh.GetBlendShapes().vertices.size(), 1u);
    written->Release(kMemGeometry);

    // The mesh gets its four shape vertices again, because the step before cut them down to one.
    shapesOf(mesh, 1.0f, 4);
    SharedBlendShapeData* read = mesh.TakeBlendShapesReference();
    // Reading another mesh's record replaces the shapes with 24 vertices, and that must not happen
    // inside the held block.
    ASSERT_TRUE(CopySerializedData(other, mesh));
    EXPECT_TRUE(heldAsTaken(*read));
    EXPECT_EQ(mesh.GetBlendShapes().vertices.size(), 24u);
    read->Release(kMemGeometry);

    SharedBlendShapeData* cleared = mesh.TakeBlendShapesReference();
    mesh.Clear(true);
    // The 24 vertices are the ones read from the other mesh just before this reference was taken.
    EXPECT_EQ(cleared->shapes.vertices.size(), 24u);
    EXPECT_TRUE(mesh.GetBlendShapes().vertices.empty() && mesh.GetBlendShapes().channels.empty());
    EXPECT_EQ(mesh.TakeBlendShapesReference(), nullptr);
    cleared->Release(kMemGeometry);

    // Reading a record without shapes takes away the ones the mesh had, and the reference is null
    // rather than an empty block.
    ASSERT_TRUE(CopySerializedData(plain, other));
    EXPECT_EQ(other.TakeBlendShapesReference(), nullptr);
}

TEST_F(MeshRecordTest, InstantiatedMeshesBelongToTheirOwner)
{
    auto* shared = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    ASSERT_NE(shared, nullptr);
    BuildCube(*shared);
    shared->SetName("Cube");
    auto* owner = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    // The mesh passed in does not belong to this owner yet, so a copy is made and named after the
    // original.
    Mesh* instance = Mesh::GetInstantiatedMesh(shared, *owner);
    ASSERT_NE(instance, shared);
    EXPECT_STREQ(instance->GetName(), "Cube Instance");
    EXPECT_EQ(instance->GetVertexCount(), 24u);
    // The instance already belongs to the owner, so it is handed back and not copied again.
    EXPECT_EQ(Mesh::GetInstantiatedMesh(instance, *owner), instance);
    // Outside play mode a new instance is made all the same, with a warning naming the leak.
    SetIsWorldPlaying(false);
    Mesh* editInstance = nullptr;
    {
        ConsoleCapture console;
        editInstance = Mesh::GetInstantiatedMesh(shared, *owner);
        EXPECT_TRUE(console.Contains("Instantiating mesh due to calling MeshFilter.mesh during edit mode."));
    }
    // The play state is global, so it goes back before the ASSERT that could end the test early.
    SetIsWorldPlaying(true);
    ASSERT_NE(editInstance, nullptr);
    EXPECT_STREQ(editInstance->GetName(), "Cube Instance");
    // Instances are objects in their own right, so each one is destroyed by itself, along with the
    // owner and the shared mesh.
    DestroySingleObject(editInstance);
    DestroySingleObject(instance);
    DestroySingleObject(owner);
    DestroySingleObject(shared);
}
} // namespace
