// The matrix, vertex-stream, sprite and skinning kernels against a plain scalar reference.
#include "engine/core/Math/VertexKernels.h"

#include "engine/core/Math/Matrix4x4f.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// ---- Scalar reference ----
void ReferencePoint(const float* m, const float* p, float* out)
{
    // m is column-major: element (r, c) is m[4 * c + r], so the translation sits in m[12] to
    // m[14]. The fourth row is not read and nothing is divided by w, even when the matrix has a
    // random fourth row.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}
void ReferenceDirection(const float* m, const float* d, float* out)
{
    // Leaving out m[12 + r] keeps translation away from normals and tangents. They go through the
    // same 3x3 part as positions, with no inverse transpose and no renormalising, so a scaling
    // matrix changes their length.
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * d[0] + m[4 + r] * d[1] + m[8 + r] * d[2];
}
void ReferenceProduct(const float* a, const float* b, float* out)
{
    // Column c of the result is a applied to column c of b, giving a × b, where b acts first. out
    // is written while a and b are still being read, so it must be separate storage from both.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[4 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2] + a[12 + r] * b[4 * c + 3];
}

void ExpectClose(const float* actual, const float* expected, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // Absolute 1e-5 for values up to 1 and relative above that: an expected 20 allows 2e-4.
        const float tolerance = 1e-5f * std::max(1.0f, std::fabs(expected[i]));
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "float " << i;
    }
}

Matrix4x4f RandomMatrix(std::mt19937& random)
{
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    Matrix4x4f m;
    // All 16 entries are random, the fourth row included, so a product kernel that assumed an
    // affine matrix would not match.
    for (int i = 0; i < 16; ++i)
        m[i] = value(random);
    return m;
}

Matrix4x4f KernelIdentity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

TEST(VertexKernelsTest, MatrixKernelsMatchTheReferenceAndAllowAliasing)
{
    std::mt19937 random(7);
    const Matrix4x4f a = RandomMatrix(random), b = RandomMatrix(random), base = RandomMatrix(random);
    float expected[16];
    ReferenceProduct(a.GetPtr(), b.GetPtr(), expected);
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    ExpectClose(out.GetPtr(), expected, 16);
    Matrix4x4f inPlace = a;
    // The output is also the left operand here. A kernel that stored one column before it had read
    // all of a would spoil the later ones, and the memcmp over 16 floats asks for the same bits as
    // the separate-output call.
    MultiplyMatrices4x4(inPlace, b, inPlace);
    EXPECT_EQ(std::memcmp(inPlace.GetPtr(), out.GetPtr(), 64), 0);

    float transposed[16];
    TransposeMatrix4x4(a.GetPtr(), transposed);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(transposed[4 * c + r], a[4 * r + c]);
    float copy[16];
    CopyMatrix4x4(a.GetPtr(), copy);
    EXPECT_EQ(std::memcmp(copy, a.GetPtr(), 64), 0);

    // out[i] = base × a[i] × b[i], written over the a array.
    std::vector<Matrix4x4f> as = {a, b}, bs = {b, a};
    // The expected products are formed before the call, because the kernel writes its results over
    // the first input array. Entry 0 is base × a × b and entry 1 is base × b × a, so a mix-up of
    // the two inputs shows.
    std::vector<Matrix4x4f> expectedChain(2);
    for (size_t i = 0; i < 2; ++i)
    {
        float left[16];
        ReferenceProduct(base.GetPtr(), as[i].GetPtr(), left);
        ReferenceProduct(left, bs[i].GetPtr(), expectedChain[i].GetPtr());
    }
    MultiplyMatrixArrayWithBase4x4(base, as.data(), bs.data(), as.data(), 2);
    for (size_t i = 0; i < 2; ++i)
        ExpectClose(as[i].GetPtr(), expectedChain[i].GetPtr(), 16);
}

// A vertex: position, normal, 20 extra bytes; tangents beside it with the same stride.
struct StreamVertex
{
    float position[3];
    float normal[3];
    // Twenty bytes is the largest block that the loop over copy asks a kernel to carry along; it
    // brings the vertex to 44 bytes.
    uint8_t extra[20];
};

TEST(VertexKernelsTest, EveryTransformVariantMatchesTheReferenceAndWritesNothingPastTheEnd)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    constexpr int kCount = 5;
    std::vector<StreamVertex> vertices(kCount);
    // Tangents share the 44-byte stride, so vertex i starts at float 11 * i. Four floats are set
    // there and the other seven stay 0.
    std::vector<float> tangents(size_t(kCount) * sizeof(StreamVertex) / 4);
    for (int i = 0; i < kCount; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            vertices[size_t(i)].position[k] = value(random);
            vertices[size_t(i)].normal[k] = value(random);
        }
        // Values 0 to 99, one per byte across the five vertices, so bytes taken from the wrong
        // vertex or offset cannot match.
        for (int k = 0; k < 20; ++k)
            vertices[size_t(i)].extra[k] = uint8_t(i * 20 + k);
        float* t = &tangents[size_t(i) * sizeof(StreamVertex) / 4];
        for (int k = 0; k < 3; ++k)
            t[k] = value(random);
        t[3] = i % 2 ? -1.0f : 1.0f;
    }
    const size_t stride = sizeof(StreamVertex);
    for (const bool identity : {true, false})
    {
        const Matrix4x4f matrix = identity ? KernelIdentity() : RandomMatrix(random);
        for (int channels = 0; channels < 3; ++channels)
        {
            for (int copy = 0; copy <= 20; copy += 4)
            {
                SCOPED_TRACE(testing::Message() << "channels " << channels << " copy " << copy << " identity " << identity);
                // Each channel set takes six consecutive entries, one for each copy size from 0 to
                // 20 bytes in steps of 4. Channels 2 with copy 12 is entry 2 * 6 + 3 = 15.
                const TransformVertexStreamFunction kernel = kTransformVertexStreamTable[channels * 6 + copy / 4];
                // Channels 0 is position, 1 adds the normal and 2 adds the tangent as well.
                // Channels 2 with copy 12 gives 12 + 12 + 12 + 16 = 52 bytes.
                const size_t vertexBytes = 12 + (channels >= 1 ? 12 : 0) + size_t(copy) + (channels == 2 ? 16 : 0);
                for (const int count : {1, kCount})
                {
                    std::vector<uint8_t> out(vertexBytes * size_t(count) + 4, 0xCD);
                    // The kernel gets no count: the end pointer, count strides past the start,
                    // tells it when to stop. The extra bytes and tangents have pointers of their
                    // own, given for vertex 0 and advanced by the same stride.
                    kernel(vertices.data(), reinterpret_cast<const uint8_t*>(vertices.data()) + stride * size_t(count),
                           vertices[0].extra, matrix, out.data(), stride, tangents.data());
                    for (int k = 0; k < 4; ++k)
                        EXPECT_EQ(out[vertexBytes * size_t(count) + size_t(k)], 0xCD) << "guard";
                    for (int i = 0; i < count; ++i)
                    {
                        const StreamVertex& v = vertices[size_t(i)];
                        const uint8_t* o = out.data() + vertexBytes * size_t(i);
                        float expected[4];
                        float actual[4];
                        ReferencePoint(matrix.GetPtr(), v.position, expected);
                        std::memcpy(actual, o, 12);
                        // Under the identity the kernel must give back the input bit for bit,
                        // which is stricter than the tolerance check that follows.
                        if (identity)
                        {
                            EXPECT_EQ(std::memcmp(actual, v.position, 12), 0);
                        }
                        ExpectClose(actual, expected, 3);
                        // at walks the packed output vertex in its order: position, normal, copied
                        // bytes, tangent. The tangent comes after the copied bytes, so its offset
                        // depends on copy.
                        size_t at = 12;
                        if (channels >= 1)
                        {
                            ReferenceDirection(matrix.GetPtr(), v.normal, expected);
                            std::memcpy(actual, o + at, 12);
                            if (identity)
                            {
                                EXPECT_EQ(std::memcmp(actual, v.normal, 12), 0);
                            }
                            ExpectClose(actual, expected, 3);
                            at += 12;
                        }
                        EXPECT_EQ(std::memcmp(o + at, v.extra, size_t(copy)), 0);
                        at += size_t(copy);
                        if (channels == 2)
                        {
                            const float* t = &tangents[size_t(i) * stride / 4];
                            ReferenceDirection(matrix.GetPtr(), t, expected);
                            // The fourth tangent float is passed through, not transformed.
                            expected[3] = t[3];
                            std::memcpy(actual, o + at, 16);
                            if (identity)
                            {
                                EXPECT_EQ(std::memcmp(actual, t, 16), 0);
                            }
                            ExpectClose(actual, expected, 4);
                        }
                    }
                }
            }
        }
    }
}

TEST(VertexKernelsTest, SpriteVerticesCarryTheMatrixNormalTangentColourAndTexcoord)
{
    std::mt19937 random(3);
    const Matrix4x4f matrix = RandomMatrix(random);
    // Each source vertex is five floats, a position followed by two texture coordinates, and
    // source + 2 is the end pointer.
    const float source[2][5] = {{1, 2, 3, 0.25f, 0.75f}, {-4, 5, -6, 1, 0}};
    const uint32_t color = 0x11223344u;
    for (int variant = 0; variant < 3; ++variant)
    {
        SCOPED_TRACE(variant);
        // Position, colour and texcoord take 12 + 4 + 8 = 24 bytes. Variant 1 puts a 12-byte
        // normal after the position, and variant 2 also adds a 16-byte tangent at the end.
        const size_t bytes = variant == 0 ? 24 : variant == 1 ? 36 : 52;
        std::vector<uint8_t> out(2 * bytes + 4, 0xCD);
        kTransformSpriteVerticesTable[variant](source, source + 2, matrix, out.data(), color);
        EXPECT_EQ(out[2 * bytes], 0xCD);
        for (int i = 0; i < 2; ++i)
        {
            const uint8_t* o = out.data() + bytes * size_t(i);
            float expected[4], actual[4];
            ReferencePoint(matrix.GetPtr(), source[i], expected);
            std::memcpy(actual, o, 12);
            ExpectClose(actual, expected, 3);
            size_t at = 12;
            if (variant >= 1)
            {
                std::memcpy(actual, o + at, 12);
                // The normal is the third matrix column negated, the same for each vertex. No
                // rescaling is applied, so it has unit length only if that column does.
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(actual[k], -matrix[8 + k]);
                at += 12;
            }
            uint32_t word = 0;
            std::memcpy(&word, o + at, 4);
            EXPECT_EQ(word, color);
            EXPECT_EQ(std::memcmp(o + at + 4, source[i] + 3, 8), 0);
            at += 12;
            if (variant == 2)
            {
                // By now at is 36, past the position, normal, colour and texcoord. Floats 0 and 2
                // of the tangent are taken unscaled from the first matrix column.
                std::memcpy(actual, o + at, 16);
                EXPECT_EQ(actual[0], matrix[0]);
                EXPECT_EQ(actual[2], matrix[2]);
                EXPECT_EQ(actual[3], -1.0f);
            }
        }
    }
}

// Skinned vertex of the widest layout: position, normal, tangent.
struct SkinVertex
{
    // The narrower layouts are the leading bytes of this struct: 12 for position, 24 with the
    // normal, 40 with the tangent. The tests copy that many bytes in and out, so the order of the
    // fields matters.
    float position[3];
    float normal[3];
    float tangent[4];
};

TEST(VertexKernelsTest, SkinningBlendsBonesPerVertexLikeTheReference)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<Matrix4x4f> bones;
    for (int i = 0; i < 6; ++i)
        bones.push_back(RandomMatrix(random));
    constexpr int kCount = 4;
    std::vector<SkinVertex> vertices(kCount);
    std::vector<BoneInfluence4> four(kCount);
    std::vector<BoneInfluence2> two(kCount);
    std::vector<BoneInfluence1> one(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        SkinVertex& v = vertices[size_t(i)];
        for (int k = 0; k < 3; ++k)
        {
            v.position[k] = value(random);
            v.normal[k] = value(random);
            v.tangent[k] = value(random);
        }
        v.tangent[3] = -1.0f;
        // These weights add up to 1. The index lists can repeat a bone: vertex 3 gets 3, 4, 5, 5,
        // so bone 5 counts with 0.2 + 0.1.
        four[size_t(i)] = {{0.4f, 0.3f, 0.2f, 0.1f}, {i, (i + 1) % 6, (i + 2) % 6, 5}};
        two[size_t(i)] = {{0.75f, 0.25f}, {i, 5}};
        one[size_t(i)] = {(i + 3) % 6};
    }
    for (int bonesPerVertex : {1, 2, 4})
    {
        for (int channels = 0; channels < 3; ++channels)
        {
            SCOPED_TRACE(testing::Message() << bonesPerVertex << " bones, channels " << channels);
            const size_t stride = channels == 0 ? 12 : channels == 1 ? 24 : 40;
            std::vector<uint8_t> source(stride * kCount);
            for (int i = 0; i < kCount; ++i)
                std::memcpy(&source[stride * size_t(i)], &vertices[size_t(i)], stride);
            std::vector<uint8_t> out(stride * kCount + 4, 0xCD);
            // Each bone count has its own record type, so the array is passed as an untyped
            // pointer and must match the count given to GetSkinVerticesFunction.
            const void* influences = bonesPerVertex == 1   ? static_cast<const void*>(one.data())
                                     : bonesPerVertex == 2 ? static_cast<const void*>(two.data())
                                                           : static_cast<const void*>(four.data());
            GetSkinVerticesFunction(bonesPerVertex, VertexChannelSet(channels))(
                bones.data(), source.data(), source.data() + source.size(), influences, out.data());
            EXPECT_EQ(out[stride * kCount], 0xCD);
            for (int i = 0; i < kCount; ++i)
            {
                // The reference blends the matrices first and transforms once, which equals the
                // weighted sum of the per-bone results apart from rounding. The sum has to start
                // from zero.
                float blended[16] = {};
                for (int b = 0; b < bonesPerVertex; ++b)
                {
                    const int index = bonesPerVertex == 1   ? one[size_t(i)].boneIndex
                                      : bonesPerVertex == 2 ? two[size_t(i)].boneIndex[b]
                                                            : four[size_t(i)].boneIndex[b];
                    const float weight = bonesPerVertex == 1   ? 1.0f
                                         : bonesPerVertex == 2 ? two[size_t(i)].weight[b]
                                                               : four[size_t(i)].weight[b];
                    for (int k = 0; k < 16; ++k)
                        blended[k] += weight * bones[size_t(index)][k];
                }
                const SkinVertex& v = vertices[size_t(i)];
                SkinVertex actual{};
                std::memcpy(&actual, &out[stride * size_t(i)], stride);
                float expected[4];
                ReferencePoint(blended, v.position, expected);
                ExpectClose(actual.position, expected, 3);
                if (channels >= 1)
                {
                    ReferenceDirection(blended, v.normal, expected);
                    ExpectClose(actual.normal, expected, 3);
                }
                if (channels == 2)
                {
                    ReferenceDirection(blended, v.tangent, expected);
                    ExpectClose(actual.tangent, expected, 3);
                    // The fourth tangent float must arrive unchanged instead of being blended or
                    // transformed.
                    EXPECT_EQ(actual.tangent[3], -1.0f);
                }
            }
        }
    }
    // Weights (1, 0) on two bones give exactly the first bone's result.
    std::vector<BoneInfluence2> firstOnly(kCount);
    std::vector<BoneInfluence1> single(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        // Bone 5 holds real values, so only its zero weight keeps it out of the result.
        firstOnly[size_t(i)] = {{1.0f, 0.0f}, {i, 5}};
        single[size_t(i)] = {i};
    }
    std::vector<uint8_t> viaTwo(40 * kCount), viaOne(40 * kCount);
    GetSkinVerticesFunction(2, kVertexChannelsPositionNormalTangent)(bones.data(), vertices.data(), vertices.data() + kCount,
                                                                     firstOnly.data(), viaTwo.data());
    GetSkinVerticesFunction(1, kVertexChannelsPositionNormalTangent)(bones.data(), vertices.data(), vertices.data() + kCount,
                                                                     single.data(), viaOne.data());
    EXPECT_EQ(viaTwo, viaOne);
    // Three bones per vertex has no kernel and gives null, so the lookup must be checked before
    // the call when the count is not known to be 1, 2 or 4.
    EXPECT_EQ(GetSkinVerticesFunction(3, kVertexChannelsPosition), nullptr);
}

TEST(VertexKernelsTest, SkinningEqualsTheScalarSumsOnOddCountsAndUnalignedData)
{
    // Vertices, influences, bones and output off 16-byte alignment (float-aligned, as mesh data
    // is) and odd vertex counts: the kernel forms the same sums in the same order as the plain
    // loop, so the floats are equal, and it writes nothing outside its vertices.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    constexpr int kBones = 7;
    for (const int count : {1, 3, 5, 7, 9})
    {
        // Offsets of 4, 8 and 12 keep floats aligned to 4 bytes but move the data off a 16-byte
        // boundary when the vector's storage begins on one. A kernel using aligned 16-byte loads
        // could then fault.
        for (const size_t offset : {size_t(4), size_t(8), size_t(12)})
        {
            std::vector<uint8_t> boneBytes(sizeof(Matrix4x4f) * kBones + offset);
            std::vector<Matrix4x4f> bones;
            for (int i = 0; i < kBones; ++i)
                bones.push_back(RandomMatrix(random));
            std::memcpy(boneBytes.data() + offset, bones.data(), sizeof(Matrix4x4f) * kBones);
            std::vector<SkinVertex> vertices(static_cast<size_t>(count));
            std::vector<BoneInfluence4> four(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
            {
                SkinVertex& v = vertices[size_t(i)];
                for (int k = 0; k < 3; ++k)
                {
                    v.position[k] = value(random);
                    v.normal[k] = value(random);
                    v.tangent[k] = value(random);
                }
                v.tangent[3] = i % 2 ? 1.0f : -1.0f;
                // The weights do not add up to 1 and one is negative: vertex 0 gets 0.1 + 0.3 -
                // 0.2 + 0.45 = 0.65. The kernel must use them as given, without normalising them
                // or working out the last from the others.
                four[size_t(i)] = {{0.1f * float(i + 1), 0.3f, -0.2f, 0.45f},
                                   {i % kBones, (i + 3) % kBones, (i + 5) % kBones, kBones - 1}};
            }
            for (int bonesPerVertex : {1, 2, 4})
            {
                // One bone is a lone 4-byte index. Two and four bones store all weights and then
                // all indices, 8 bytes for each bone, so with two bones the indices begin at byte
                // 8.
                const size_t influenceSize = bonesPerVertex == 1 ? 4 : bonesPerVertex == 2 ? 16 : 32;
                std::vector<uint8_t> influences(influenceSize * size_t(count) + offset);
                for (int i = 0; i < count; ++i)
                {
                    uint8_t* record = influences.data() + offset + influenceSize * size_t(i);
                    const BoneInfluence4& w = four[size_t(i)];
                    if (bonesPerVertex == 1)
                        std::memcpy(record, &w.boneIndex[0], 4);
                    else
                    {
                        std::memcpy(record, w.weight, 4 * size_t(bonesPerVertex));
                        std::memcpy(record + 4 * bonesPerVertex, w.boneIndex, 4 * size_t(bonesPerVertex));
                    }
                }
                for (int channels = 0; channels < 3; ++channels)
                {
                    SCOPED_TRACE(testing::Message() << count << " vertices, offset " << offset << ", "
                                                    << bonesPerVertex << " bones, channels " << channels);
                    const size_t stride = channels == 0 ? 12 : channels == 1 ? 24 : 40;
                    std::vector<uint8_t> source(stride * size_t(count) + offset);
                    for (int i = 0; i < count; ++i)
                        std::memcpy(&source[offset + stride * size_t(i)], &vertices[size_t(i)], stride);
                    // The output starts 12, 8 or 4 bytes in, so for offsets 4 and 12 source and
                    // destination are aligned differently. The skipped bytes also serve as a guard
                    // in front of the output.
                    const size_t outOffset = 16 - offset;
                    std::vector<uint8_t> out(stride * size_t(count) + outOffset + 4, 0xCD);
                    uint8_t* destination = out.data() + outOffset;
                    GetSkinVerticesFunction(bonesPerVertex, VertexChannelSet(channels))(
                        reinterpret_cast<const Matrix4x4f*>(boneBytes.data() + offset), source.data() + offset,
                        source.data() + offset + stride * size_t(count), influences.data() + offset, destination);
                    for (size_t i = stride * size_t(count) + outOffset; i < out.size(); ++i)
                        ASSERT_EQ(out[i], 0xCD) << "byte " << i << " written past the end";
                    for (size_t i = 0; i < outOffset; ++i)
                        ASSERT_EQ(out[i], 0xCD) << "byte " << i << " written before the start";
                    for (int i = 0; i < count; ++i)
                    {
                        const BoneInfluence4& w = four[size_t(i)];
                        float blended[16];
                        // The sum begins with the first bone's product and adds the others in
                        // index order. Float addition is not associative, so another order could
                        // round differently and fail the exact comparisons below.
                        for (int k = 0; k < 16; ++k)
                            blended[k] = (bonesPerVertex == 1 ? 1.0f : w.weight[0]) * bones[size_t(w.boneIndex[0])][k];
                        for (int b = 1; b < bonesPerVertex; ++b)
                            for (int k = 0; k < 16; ++k)
                                blended[k] += w.weight[b] * bones[size_t(w.boneIndex[b])][k];
                        const SkinVertex& v = vertices[size_t(i)];
                        SkinVertex actual{};
                        std::memcpy(&actual, destination + stride * size_t(i), stride);
                        float expected[3];
                        ReferencePoint(blended, v.position, expected);
                        // Exact equality holds only while kernel and reference round at the same
                        // points. Changing the order of additions in one, or fusing a multiply and
                        // an add there, can break it.
                        for (int k = 0; k < 3; ++k)
                            ASSERT_EQ(actual.position[k], expected[k]) << "vertex " << i;
                        if (channels >= 1)
                        {
                            ReferenceDirection(blended, v.normal, expected);
                            for (int k = 0; k < 3; ++k)
                                ASSERT_EQ(actual.normal[k], expected[k]) << "vertex " << i;
                        }
                        if (channels == 2)
                        {
                            ReferenceDirection(blended, v.tangent, expected);
                            for (int k = 0; k < 3; ++k)
                                ASSERT_EQ(actual.tangent[k], expected[k]) << "vertex " << i;
                            ASSERT_EQ(actual.tangent[3], v.tangent[3]);
                        }
                    }
                }
            }
        }
    }
}
} // namespace
