/*
 * Runs TransformVertices on small interleaved arrays and checks the output floats: one test covers
 * translation and raw copying of trailing words, the other covers normals under a scale and a
 * tangent under a rotation.
 */
#include "engine/gfx/mesh/TransformVertices.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
TEST(TransformVertices, PositionsMoveAndExtraWordsAreCopiedBitForBit)
{
    // Position, then a texture coordinate of 2 floats in the same 20-byte vertex.
    const float source[2][5] = {{1, 2, 3, 0.1f, -0.0f}, {4, 5, 6, NAN, 7}};
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(10, 20, 30));
    float out[10] = {};
    // The -1 offsets stand for no normal and no tangent. The result is the size of one output
    // vertex, 12 + 8 = 20 bytes, so vertex 1 starts at out[5].
    const int bytes = TransformVertices(out, matrix, 2, source, -1, -1, 20, &source[0][3], 8, 20, 0);
    EXPECT_EQ(bytes, 20);
    EXPECT_EQ(out[0], 11.0f);
    EXPECT_EQ(out[2], 33.0f);
    // Bytes are compared because NAN never equals itself and -0.0f equals 0.0f.
    EXPECT_EQ(std::memcmp(&out[3], &source[0][3], 8), 0);
    EXPECT_EQ(out[5], 14.0f);
    EXPECT_EQ(std::memcmp(&out[8], &source[1][3], 8), 0);
}

TEST(TransformVertices, NormalsByThe3x3PartOrItsInverseTransposeAndTangentsKeepW)
{
    struct Case
    {
        uint32_t flags;
        float normalX;
    };
    // Scaling x by 2 doubles the normal, while the inverse transpose halves it; neither result is
    // renormalised.
    const Case cases[] = {{0, 2.0f}, {kTransformVerticesInverseTransposeNormals, 0.5f}};
    // Position, normal, tangent: 40 bytes.
    const float vertex[10] = {1, 0, 0, 1, 0, 0, 1, 0, 0, -1};
    for (const Case& c : cases)
    {
        Matrix4x4f scale;
        scale.SetScale(Vector3f(2, 1, 1));
        float out[10] = {};
        EXPECT_EQ(TransformVertices(out, scale, 1, vertex, 12, 24, 40, nullptr, 0, 0, c.flags), 40);
        EXPECT_NEAR(out[3], c.normalX, 1e-6f);
        EXPECT_EQ(out[4], 0.0f);
    }
    // A quarter turn about y: the tangent (1, 0, 0) becomes (0, 0, -1) and keeps w = -1.
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(0, 0, 0), Quaternionf(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
    float out[10] = {};
    TransformVertices(out, rotation, 1, vertex, 12, 24, 40, nullptr, 0, 0, 0);
    EXPECT_NEAR(out[6], 0.0f, 1e-6f);
    EXPECT_NEAR(out[8], -1.0f, 1e-6f);
    EXPECT_EQ(out[9], -1.0f);
}
} // namespace
