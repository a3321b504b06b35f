/*
 * Covers the CPU vertex transforms: positions, normals and tangents go through a matrix while
 * other vertex data is copied unchanged into a tightly packed output. Common layouts take fixed
 * routines and the rest a general one, so the tests check both which one is chosen and that the
 * two write identical bytes. Sprites have a function of their own, whose output grows with the
 * normal and tangent flags.
 */
#include "engine/gfx/device/TransformVertices.h"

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
    // An offset of -1 means the vertex has no normal or no tangent. The result is the size of one
    // output vertex, here 12 bytes of position plus 8 copied, so the second vertex starts at
    // out[5].
    const int bytes = TransformVertices(out, matrix, 2, source, -1, -1, 20, &source[0][3], 8, 20, 0);
    EXPECT_EQ(bytes, 20);
    EXPECT_EQ(out[0], 11.0f);
    EXPECT_EQ(out[2], 33.0f);
    // Compared as bytes because a float comparison would miss a lost sign on -0.0 and would reject
    // a NaN that was copied correctly.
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
    const Case cases[] = {{0, 2.0f}, {kTransformVerticesInverseTransposeNormals, 0.5f}};
    // Position, normal, tangent: 40 bytes.
    const float vertex[10] = {1, 0, 0, 1, 0, 0, 1, 0, 0, -1};
    for (const Case& c : cases)
    {
        Matrix4x4f scale;
        // Scaling x by 2 turns the normal (1, 0, 0) into 2 with the plain 3x3 part and into 1/2
        // with the inverse transpose. Neither result is normalised.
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

TEST(TransformVertices, CommonLayoutsTakeFixedRoutinesAndTheRestTheGeneralOne)
{
    const float extra[1] = {};
    struct Case
    {
        const char* name;
        int normal, tangent, stride;
        const void* extraSource;
        int extraBytes, extraStride;
        uint32_t flags;
        // Index of the fixed routine, or -1 for the general one.
        int routine;
    };
    // The fixed indices below fit extra words * 3, plus 1 for a normal and 1 more for a tangent: 2
    // * 3 + 1 = 7 and 5 * 3 + 2 = 17. More than 5 words, a separate extra stream, the
    // inverse-transpose flag or a tangent without a normal each give -1. A null extra source
    // counts as no extra data whatever its byte count.
    const Case cases[] = {
        {"positions only", -1, -1, 12, nullptr, 0, 0, 0, 0},
        {"normal, one uv set", 12, -1, 32, extra, 8, 32, 0, 7},
        {"normal, tangent, 5 words", 12, 24, 60, extra, 20, 60, 0, 17},
        {"6 words", -1, -1, 36, extra, 24, 36, 0, -1},
        {"colour and four uv sets (36 bytes)", 12, -1, 60, extra, 36, 60, 0, -1},
        {"extra in its own stream", -1, -1, 12, extra, 8, 8, 0, -1},
        {"inverse-transpose normals", 12, -1, 24, nullptr, 0, 0, kTransformVerticesInverseTransposeNormals, -1},
        {"tangent without normal", -1, 12, 28, nullptr, 0, 0, 0, -1},
        {"extra bytes without a source", -1, -1, 12, nullptr, 40, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TransformVerticesFastRoutine(c.normal, c.tangent, c.stride, c.extraSource, c.extraBytes,
                                               c.extraStride, c.flags),
                  c.routine);
    }
}

TEST(TransformVertices, FixedAndGeneralRoutinesWriteTheSameVertices)
{
    // Position, normal, 5 extra words, tangent: 60 bytes; three vertices.
    float source[3][15];
    // Each float differs from the others, running from -3 to 8 in steps of 0.25, so a word copied
    // from the wrong place shows up.
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 15; ++i)
            source[v][i] = static_cast<float>(v * 15 + i) * 0.25f - 3.0f;
    Matrix4x4f matrix;
    matrix.SetTR(Vector3f(1, -2, 3), Quaternionf(0.1f, 0.7f, -0.2f, 0.68f));
    for (int words = 0; words <= 5; ++words)
    {
        SCOPED_TRACE(words);
        float fast[3 * 16] = {};
        float general[3 * 16] = {};
        const int bytes = TransformVertices(fast, matrix, 3, source, 12, 40, 60, &source[0][6], words * 4, 60, 0);
        // Makes sure the first call really took a fixed routine; otherwise the general one would
        // be compared with itself.
        ASSERT_GE(TransformVerticesFastRoutine(12, 40, 60, &source[0][6], words * 4, 60, 0), 0);
        EXPECT_EQ(TransformVerticesGeneral(general, matrix, 3, source, 12, 40, 60, &source[0][6], words * 4, 60, 0),
                  bytes);
        EXPECT_EQ(bytes, 40 + words * 4);
        // Equality is bit for bit, so reordering the float arithmetic in only one of the routines
        // can fail here.
        EXPECT_EQ(std::memcmp(fast, general, static_cast<size_t>(bytes) * 3), 0);
    }
    // Extra data in a second stream with its own stride goes through the general routine.
    const float uvs[3][2] = {{0.5f, 0.25f}, {1, 2}, {3, 4}};
    float out[3 * 5] = {};
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_EQ(TransformVertices(out, identity, 3, source, -1, -1, 60, uvs, 8, 8, 0), 20);
    EXPECT_EQ(out[5 * 2 + 3], 3.0f);
    EXPECT_EQ(out[5 * 2 + 0], source[2][0]);
}

TEST(TransformVertices, SpriteVariantsByNormalAndTangent)
{
    const SpriteVertex sprite[2] = {{{1, 2, 0}, {0.25f, 0.75f}}, {{-1, 0, 0}, {1, 0}}};
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(0, 0, 5));
    const uint32_t color = 0x80FF4020u;
    struct Case
    {
        bool normal, tangent;
        int floats;
    };
    // A vertex holds 3 floats of position, 1 of colour and 2 of texture coordinate, which is 6. A
    // normal adds 3 and a tangent 4 more, giving 9 and 13. A tangent without a normal is ignored
    // and stays at 6.
    for (const Case c : {Case{false, false, 6}, Case{true, false, 9}, Case{true, true, 13}, Case{false, true, 6}})
    {
        SCOPED_TRACE(c.floats);
        float out[2 * 13] = {};
        // The end of the source range is passed before its start.
        TransformSpriteVertexRange(out, matrix, sprite + 2, sprite, color, c.normal, c.tangent);
        const float* second = out + c.floats;
        EXPECT_EQ(second[0], -1.0f);
        EXPECT_EQ(second[2], 5.0f);
        int at = 3;
        if (c.floats > 6)
        {
            EXPECT_EQ(second[at + 2], -1.0f); // the negated z column of the identity rotation
            at += 3;
        }
        uint32_t written = 0;
        // The colour sits in a float slot as raw bits, so it is copied out and compared as an
        // integer.
        std::memcpy(&written, second + at, 4);
        EXPECT_EQ(written, color);
        EXPECT_EQ(second[at + 1], 1.0f);
        if (c.floats == 13)
        {
            EXPECT_EQ(second[at + 3], 1.0f);
            EXPECT_EQ(second[at + 6], -1.0f);
        }
        // The variable at is an offset within a vertex, so it serves for the first vertex too,
        // whose second texture coordinate is 0.75.
        EXPECT_EQ(out[at + 2], 0.75f);
    }
}
} // namespace
