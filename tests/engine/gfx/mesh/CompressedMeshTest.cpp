/*
 * Checks the packed form of a mesh: Encode quantises vertex, skin and index data into integer
 * streams, and Decode rebuilds a mesh from them or refuses. BuildQuad supplies the source geometry
 * for three of the tests, with or without bone weights, while the other two make their own data.
 * Both the packed streams and the decoded mesh are looked at, since matching mistakes in the two
 * directions could cancel out in a plain round trip. A damaged record has to be refused with a
 * logged message and must leave the target mesh as it was.
 */
#include "engine/gfx/mesh/CompressedMesh.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool CompressedLogged(const LogCapture& capture, const char* text)
{
    for (const CapturedMessage& m : capture.Messages())
    {
        if (m.text == text)
            return true;
    }
    return false;
}

// Four vertices with normals, uvs, colours and the given weights; two triangles.
void BuildQuad(Mesh& mesh, const BoneInfluence* weights)
{
    const Vector3f p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, -2}};
    const Vector3f n[4] = {{0, 0, 1}, {0, 0, -1}, {0.6f, 0, 0.8f}, {0, 1, 0}};
    const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const ColorRGBA32 c[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 40}};
    // Vertices go in first, because the arrays that follow must match the vertex count. A failed
    // ASSERT below returns from BuildQuad alone; the calling test runs on.
    mesh.SetVertices(p, 4);
    mesh.SetNormals(n, 4);
    mesh.SetUv(0, uv, 4);
    mesh.SetColors32(c, 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh.SetSubMeshIndices16(indices, 6, 0, kPrimitiveTriangles));
    if (weights != nullptr)
    {
        ASSERT_TRUE(mesh.SetBoneWeights(weights, 4));
    }
}

TEST(CompressedMesh, WeightsAreStoredIn31sts)
{
    BoneInfluence weights[4] = {{{0.5f, 0.5f, 0, 0}, {1, 2, 0, 0}},
                                {{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}},
                                {{1.0f, 0, 0, 0}, {5, 0, 0, 0}},
                                {{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}};
    Mesh mesh;
    BuildQuad(mesh, weights);
    CompressedMesh packed;
    packed.Encode(mesh, GetMeshCompressionSettings(2));
    std::vector<uint32_t> w(packed.weights.numItems), b(packed.boneIndices.numItems);
    ASSERT_TRUE(packed.weights.LoadIntegers(w.data()));
    ASSERT_TRUE(packed.boneIndices.LoadIntegers(b.data()));
    // Half of 31 is 15.5, so vertex 0 stores 15 and 16 to keep the sum at 31. Vertex 2 reaches 31
    // with its first weight and stores just that one.
    EXPECT_EQ(std::vector<uint32_t>(w.begin(), w.begin() + 6), (std::vector<uint32_t>{15, 16, 12, 9, 6, 31}));
    // Vertex 1 has three stored weights but four bone indices, as the derived fourth weight still
    // needs its bone.
    EXPECT_EQ(std::vector<uint32_t>(b.begin(), b.begin() + 7), (std::vector<uint32_t>{1, 2, 1, 2, 3, 4, 5}));

    Mesh decoded;
    ASSERT_TRUE(packed.Decode(decoded));
    const std::vector<BoneInfluence>& got = decoded.GetBoneWeights();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_FLOAT_EQ(got[0].weight[0], 15.0f / 31.0f);
    EXPECT_FLOAT_EQ(got[0].weight[1], 16.0f / 31.0f);
    EXPECT_FLOAT_EQ(got[1].weight[3], 4.0f / 31.0f);
    EXPECT_EQ(got[1].boneIndex[3], 4);
    EXPECT_EQ(got[2].weight[1], 0.0f);
    EXPECT_EQ(got[2].boneIndex[0], 5);
}

TEST(CompressedMesh, Level2RoundTripKeepsTheGeometryWithinItsBits)
{
    Mesh mesh;
    BuildQuad(mesh, nullptr);
    CompressedMesh packed;
    packed.Encode(mesh, GetMeshCompressionSettings(2));
    EXPECT_EQ(packed.vertices.bitSize, 16);
    EXPECT_EQ(packed.normals.bitSize, 8);
    EXPECT_EQ(packed.uv.bitSize, 10);
    EXPECT_EQ(packed.floatColors.bitSize, 6);
    EXPECT_EQ(packed.uvInfo, 0x5u);
    Mesh decoded;
    ASSERT_TRUE(packed.Decode(decoded));
    ASSERT_EQ(decoded.GetVertexCount(), 4u);
    std::vector<Vector3f> p(4);
    decoded.CopyPositionsOut(p.data());
    // Positions span -2 to 1, so a 16-bit step is 3 / 65535, about 0.00005, which is inside the
    // tolerance.
    EXPECT_NEAR(p[3].z, -2.0f, 1e-4f);
    EXPECT_NEAR(p[2].y, 1.0f, 1e-4f);
    StrideIterator n = decoded.GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
    float normal[3];
    std::memcpy(normal, n.data + n.stride, 12);
    // Vertices 0 and 1 have the same x and y, so the stored sign alone tells their z values of 1
    // and -1 apart.
    EXPECT_NEAR(normal[2], -1.0f, 0.02f);
    std::memcpy(normal, n.data + 2 * n.stride, 12);
    EXPECT_NEAR(normal[0], 0.6f, 0.02f);
    std::vector<ColorRGBA32> colors(4);
    decoded.CopyColors32Out(colors.data());
    EXPECT_EQ(colors[0], ColorRGBA32(255, 0, 0, 255));
    // Six bits give at most 63 steps over 255, about 4 a step, hence a tolerance of 5.
    EXPECT_NEAR(colors[3].g, 20, 5);
    std::vector<int32_t> triangles;
    decoded.GetIndices(triangles, 0);
    EXPECT_TRUE(triangles.empty()); // submeshes are the record's, not the packed data's
    EXPECT_EQ(decoded.GetIndexCount(), 6u);
}

TEST(CompressedMesh, InconsistentOrShortStreamsAreCorrupt)
{
    Mesh source;
    BoneInfluence weights[4] = {};
    for (BoneInfluence& w : weights)
        w.weight[0] = 1.0f;
    BuildQuad(source, weights);
    CompressedMesh good;
    good.Encode(source, GetMeshCompressionSettings(1));
    struct Case
    {
        const char* what;
        void (*damage)(CompressedMesh&);
    };
    const Case cases[] = {
        {"vertex items not a multiple of 3", [](CompressedMesh& m) { m.vertices.numItems = 4; }},
        {"normal signs shorter than the vertices", [](CompressedMesh& m) { m.normalSigns.numItems = 3; }},
        {"packed bytes shorter than the count", [](CompressedMesh& m) { m.uv.data.resize(2); }},
        {"uv items short of the uv info", [](CompressedMesh& m) { m.uvInfo = 0x77; }},
        {"bone indices fewer than weights", [](CompressedMesh& m) { m.boneIndices.numItems = 1; }},
        {"a count of zero-bit indices beyond its bytes", [](CompressedMesh& m) {
             // Items of zero bits take up no bytes, so comparing the count with the byte size
             // cannot catch this one; the count needs a bound of its own.
             m.triangles.bitSize = 0;
             m.triangles.data.clear();
             m.triangles.numItems = 0x7FFFFFFF;
         }},
        {"more weights than three a vertex", [](CompressedMesh& m) { m.weights.numItems = 0x7FFFFFFF; }},
        {"an index past the vertices", [](CompressedMesh& m) {
             const uint32_t big[2] = {0, 9};
             m.triangles.StoreIntegers(big, 2);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case damages a fresh copy, so that one kind of damage cannot hide another.
        CompressedMesh damaged = good;
        c.damage(damaged);
        Mesh target;
        const Vector3f one[1] = {{5, 5, 5}};
        // The single vertex is a marker: if it is still there after the refusal, Decode did not
        // write into its target.
        target.SetVertices(one, 1);
        LogCapture capture;
        EXPECT_FALSE(damaged.Decode(target));
        EXPECT_TRUE(CompressedLogged(capture, "Corrupt compressed mesh"));
        EXPECT_EQ(target.GetVertexCount(), 1u);
    }
}

// With uvInfo left unset, 8 uv items for 2 vertices are read as two channels of two components.
// The channels lie one after the other, so channel 1 starts at item 4, the value 0.5. The mask
// 0x19 is position (bit 0) plus the two uv channels (bits 3 and 4).
TEST(CompressedMesh, OldRecordsWithoutUvInfoTakeTwoChannelsFromFourItemsAVertex)
{
    CompressedMesh packed;
    const float p[6] = {0, 0, 0, 1, 1, 1};
    packed.vertices.QuantizeFloats(p, 3, 12, 2, 16, false);
    const float uv[8] = {0, 0, 1, 1, 0.5f, 0.5f, 0.25f, 0.25f};
    packed.uv.QuantizeFloats(uv, 8, 32, 1, 16, false);
    Mesh mesh;
    ASSERT_TRUE(packed.Decode(mesh));
    EXPECT_EQ(mesh.GetAvailableChannels(), 0x19u);
    float second[4];
    mesh.CopyUvOut(1, 2, second);
    EXPECT_NEAR(second[0], 0.5f, 1e-4f);
}
// The signs come from one-bit streams and from streams of other widths (all zero packs to no
// bits); x and y off the unit sphere come back scaled to unit length with z 0.
TEST(CompressedMesh, NormalsTakeTheirSignsFromAnyStreamWidth)
{
    const struct
    {
        const char* name;
        int signBits;
        Vector3f normals[3];
        Vector3f expected[3];
    } cases[] = {
        {"every z negative", 0, {{0, 0, -1}, {0.6f, 0, -0.8f}, {0, 0.6f, -0.8f}}, {{0, 0, -1}, {0.6f, 0, -0.8f}, {0, 0.6f, -0.8f}}},
        {"mixed, one off the sphere", 1, {{0, 0, 1}, {0.8f, 0.8f, -0.1f}, {0.6f, 0, -0.8f}}, {{0, 0, 1}, {0.7071f, 0.7071f, 0}, {0.6f, 0, -0.8f}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        const Vector3f p[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.SetVertices(p, 3);
        mesh.SetNormals(c.normals, 3);
        CompressedMesh packed;
        packed.Encode(mesh, GetMeshCompressionSettings(1));
        // A negative z is stored as 0, so a mesh with nothing but negative z values needs 0 bits;
        // one positive z widens the stream to 1 bit.
        EXPECT_EQ(packed.normalSigns.bitSize, c.signBits);
        Mesh decoded;
        ASSERT_TRUE(packed.Decode(decoded));
        StrideIterator n = decoded.GetChannelBegin(kShaderChannelNormal, kChannelFormatFloat, 3);
        ASSERT_NE(n.data, nullptr);
        for (int i = 0; i < 3; ++i)
        {
            float got[3];
            std::memcpy(got, n.data + i * n.stride, 12);
            // For (0.8, 0.8, -0.1) x and y alone have length 1.1314, more than 1, so they return
            // as 0.8 / 1.1314 = 0.7071 and no length is left for z.
            EXPECT_NEAR(got[0], c.expected[i].x, 0.01f) << i;
            EXPECT_NEAR(got[1], c.expected[i].y, 0.01f) << i;
            EXPECT_NEAR(got[2], c.expected[i].z, 0.01f) << i;
        }
    }
}
} // namespace
