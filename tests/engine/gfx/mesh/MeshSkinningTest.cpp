/*
 * Checks the skinning data a mesh derives from its four-bone weights and bind poses: the two-bone
 * and one-bone forms, the largest bone index, the bounds per bone and the device buffers. Fill
 * builds a mesh with weights and with bind poses spaced 10 apart in x, so that expected bounds can
 * be worked out by hand. The derived data is cached in the mesh, so a test that changes its inputs
 * calls ClearSkinCaches before asking again.
 */
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/mesh/Mesh.h"
#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const char kBoneRange[] = "Bone influences index is not within the number of bones.";

int CountLogged(const LogCapture& capture, const std::string& text)
{
    int count = 0;
    for (const CapturedMessage& m : capture.Messages())
        count += m.text == text ? 1 : 0;
    return count;
}

BoneInfluence Influence(float w0, float w1, float w2, float w3, int b0, int b1 = 0, int b2 = 0, int b3 = 0)
{
    return BoneInfluence{{w0, w1, w2, w3}, {b0, b1, b2, b3}};
}

// A mesh of `positions` with one influence per vertex and `poses` bind poses (translations
// by (10 x bone, 0, 0)).
void Fill(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<BoneInfluence>& weights, int poses)
{
    // Vertices must be set before weights, because a weight array of another length than the
    // vertex array is refused.
    mesh.SetVertices(positions.data(), static_cast<uint32_t>(positions.size()));
    ASSERT_TRUE(mesh.SetBoneWeights(weights.data(), static_cast<uint32_t>(weights.size())));
    std::vector<Matrix4x4f> matrices(static_cast<size_t>(poses));
    for (int i = 0; i < poses; ++i)
        matrices[static_cast<size_t>(i)].SetTranslate(Vector3f(10.0f * static_cast<float>(i), 0, 0));
    mesh.SetBindposes(matrices.data(), static_cast<uint32_t>(poses));
}

TEST(MeshSkinning, TwoAndOneBoneFormsComeFromTheFourBoneWeights)
{
    Mesh mesh;
    Fill(mesh, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {Influence(0.6f, 0.2f, 0.2f, 0, 3, 1, 2), Influence(1, 0, 0, 0, 2), Influence(0, 0, 0.5f, 0.5f, 1, 2, 0, 3)},
         4);
    // The four-bone form is the stored weight array itself, not a copy.
    ASSERT_EQ(mesh.GetSkinData(4), mesh.GetBoneWeights().data());
    const auto* two = static_cast<const BoneInfluence2*>(mesh.GetSkinData(2));
    ASSERT_NE(two, nullptr);
    // The two-bone form drops the third and fourth weights and scales the others to add up to 1:
    // 0.6 / (0.6 + 0.2) = 0.75 and 0.2 / 0.8 = 0.25.
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(two[0].boneIndex[0], 3);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    // First two weights both 0: the first bone takes the vertex, nothing divides by zero.
    EXPECT_EQ(two[2].weight[0], 1.0f);
    EXPECT_EQ(two[2].weight[1], 0.0f);
    const auto* one = static_cast<const int32_t*>(mesh.GetSkinData(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 3);
    EXPECT_EQ(one[1], 2);
    // There are forms for one, two and four bones; a request for three gives null.
    EXPECT_EQ(mesh.GetSkinData(3), nullptr);

    Mesh bare;
    bare.SetVertices(std::vector<Vector3f>(3).data(), 3);
    EXPECT_EQ(bare.GetSkinData(4), nullptr);
    EXPECT_EQ(bare.GetSkinData(2), nullptr);
    // No weights: the largest index counts as 0.
    EXPECT_FALSE(bare.CheckBoneIndices(0));
    EXPECT_TRUE(bare.CheckBoneIndices(1));
}

TEST(MeshSkinning, BoneIndicesAreCheckedAgainstTheBoneCount)
{
    Mesh mesh;
    Fill(mesh, {{0, 0, 0}, {1, 0, 0}}, {Influence(1, 0, 0, 0, 3), Influence(0.5f, 0.5f, 0, 0, 0, 1)}, 4);
    EXPECT_TRUE(mesh.CheckBoneIndices(4));
    // The largest index used is 3, so at least 4 bones are needed.
    EXPECT_FALSE(mesh.CheckBoneIndices(3));
    EXPECT_EQ(mesh.LargestBoneIndexCache(), 3);

    Mesh negative;
    Fill(negative, {{0, 0, 0}}, {Influence(1, 0, 0, 0, -1)}, 2);
    // A negative index fails for whatever number of bones. The cache then holds -2, because -1
    // already means that nothing has been worked out yet.
    EXPECT_FALSE(negative.CheckBoneIndices(2));
    EXPECT_FALSE(negative.CheckBoneIndices(100));
    EXPECT_EQ(negative.LargestBoneIndexCache(), -2);
    negative.ClearSkinCaches();
    EXPECT_EQ(negative.LargestBoneIndexCache(), -1);
}

TEST(MeshSkinning, BoneBoundsInBindSpaceAndTheOutOfRangeError)
{
    Mesh mesh;
    Fill(mesh, {{0, 0, 0}, {1, 2, 0}, {-1, 0, 3}},
         {Influence(1, 0, 0, 0, 0), Influence(0.5f, 0.5f, 0, 0, 0, 2), Influence(1, 0, 0, 0, 2)}, 4);
    const std::vector<MinMaxAABB>& bounds = mesh.GetBoneBounds();
    ASSERT_EQ(bounds.size(), 4u);
    // Vertex 2 has weight 0 in its spare slots, which name bone 0, and its position (-1, 0, 3) is
    // not in this box: slots without weight do not count.
    EXPECT_EQ(bounds[0], MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 2, 0)));
    // Pose 2 moves by 20 in x, so (1, 2, 0) becomes (21, 2, 0) and (-1, 0, 3) becomes (19, 0, 3).
    // A weight of 0.5 counts in full; it does not pull the point towards the bone.
    EXPECT_EQ(bounds[2], MinMaxAABB(Vector3f(19, 0, 0), Vector3f(21, 2, 3)));
    // A bone without influence keeps the empty box.
    EXPECT_EQ(bounds[1].m_Min.x, INFINITY);
    EXPECT_EQ(bounds[1].m_Max.x, -INFINITY);

    // Blend-shape offsets widen the boxes of the bones they move.
    mesh.GetWritableBlendShapes().vertices.push_back(BlendShapeVertex{Vector3f(0, 0, -5), Vector3f(), Vector3f(), 0});
    // This offset names vertex 99 of a mesh of three and has to be passed over.
    mesh.GetWritableBlendShapes().vertices.push_back(BlendShapeVertex{Vector3f(0, 0, 1), Vector3f(), Vector3f(), 99});
    // Bounds worked out above are still cached, so they are dropped to let the next call see the
    // offsets.
    mesh.ClearSkinCaches();
    EXPECT_EQ(mesh.GetBoneBounds()[0], MinMaxAABB(Vector3f(0, 0, -5), Vector3f(1, 2, 0)));

    LogCapture capture;
    Mesh tooFew;
    // Three poses allow the bone indices 0 to 2, so index 3 gives no bounds at all and one logged
    // error.
    Fill(tooFew, {{0, 0, 0}}, {Influence(1, 0, 0, 0, 3)}, 3);
    EXPECT_TRUE(tooFew.GetBoneBounds().empty());
    EXPECT_EQ(CountLogged(capture, kBoneRange), 1);
}

TEST(MeshSkinning, SkinBuffersAreMadeOnceWhenTheMeshHasDeviceBuffers)
{
    CpuBufferDevice* device = CpuBufferDevice::CreateGlobal();
    {
        Mesh mesh;
        Fill(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
             {Influence(0.6f, 0.2f, 0.2f, 0, 1), Influence(1, 0, 0, 0, 0), Influence(1, 0, 0, 0, 1)}, 2);
        EXPECT_EQ(mesh.GetSkinBuffer(2), nullptr); // no indices yet: no index buffer
        const uint16_t triangle[3] = {0, 1, 2};
        ASSERT_TRUE(mesh.SetSubMeshIndices16(triangle, 3, 0, kPrimitiveTriangles));
        VertexBuffer* two = mesh.GetSkinBuffer(2);
        ASSERT_NE(two, nullptr);
        // The same pointer comes back, so the buffer was kept and not made a second time.
        EXPECT_EQ(mesh.GetSkinBuffer(2), two);
        // A two-bone entry is two floats and two 32-bit indices, 16 bytes; the four-bone entry
        // below is twice that, and the one-bone entry is a single index of 4 bytes.
        EXPECT_EQ(two->GetBufferSize(), 3u * 16u);
        const auto& bytes = static_cast<CpuBufferDevice::CpuVertexBuffer*>(two)->bytes;
        float first = 0;
        std::memcpy(&first, bytes.data(), 4);
        EXPECT_FLOAT_EQ(first, 0.75f);
        VertexBuffer* four = mesh.GetSkinBuffer(4);
        ASSERT_NE(four, nullptr);
        EXPECT_NE(four, two);
        EXPECT_EQ(four->GetBufferSize(), 3u * 32u);
        EXPECT_EQ(mesh.GetSkinBuffer(1)->GetBufferSize(), 12u);
        EXPECT_EQ(mesh.GetSkinBuffer(5), nullptr);
    }
    (void)device;
    DestroyGfxDevice();
}
} // namespace
