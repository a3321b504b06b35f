// Bulk matrix and vertex kernels over 128-bit SSE2 registers (four floats): copying,
// transposing and chaining 4x4 matrices, transforming interleaved vertex streams by one matrix,
// building sprite and billboard vertices, and CPU skinning with one, two or four bone
// influences per vertex. The 4x4 product itself is MultiplyMatrices4x4 (engine/core/Math/
// Matrix4x4f.h).
//
// Matrices are column-major (column j at floats 4j .. 4j+3). A point transforms to
// c0·x + c1·y + c2·z + c3, a direction (normal, tangent) to c0·x + c1·y + c2·z, without
// renormalisation; a tangent's fourth component passes through. Sums are formed left to right
// with a multiply and an add per term (no fused rounding). Outputs are packed, fields back to
// back; every kernel writes exactly its vertices' bytes and nothing after the last one.
//
// Vertex kernels process from sourceBegin, advancing by the stride, until they reach sourceEnd
// exactly; callers pass sourceEnd = sourceBegin + count × stride with count at least 1. Pure
// functions of their arguments; any thread on memory it owns.
#pragma once

#include <cstddef>
#include <cstdint>

class Matrix4x4f;

// The 16 floats copied.
void CopyMatrix4x4(const float* source, float* destination);
// destination (row r, column c) = source (row c, column r); destination may be source.
void TransposeMatrix4x4(const float* source, float* destination);
// out[i] = base × a[i] × b[i] for i below count (at least 1); out may be a (each a[i] is read
// before out[i] is written).
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count);

// Channel sets of the transform and skinning kernels.
enum VertexChannelSet
{
    kVertexChannelsPosition = 0,
    kVertexChannelsPositionNormal = 1,
    kVertexChannelsPositionNormalTangent = 2,
};

// Transforms a stream: per vertex the position (at the vertex's start) as a point, the normal
// (right after it) as a direction, the tangent (4 floats at tangentSource, same stride) as a
// direction with its w copied; the copy size's bytes at copySource (same stride) unchanged.
// Output per vertex: position, normal, the copied bytes, tangent.
using TransformVertexStreamFunction = void (*)(const void* sourceBegin, const void* sourceEnd, const void* copySource,
                                               const Matrix4x4f& matrix, void* destination, size_t stride,
                                               const void* tangentSource);
constexpr int kTransformVertexStreamVariantCount = 18;
// Indexed by channel set × 6 + copy size / 4 (copy sizes 0, 4 .. 20 bytes).
extern const TransformVertexStreamFunction kTransformVertexStreamTable[kTransformVertexStreamVariantCount];

// Sprite and billboard vertices from (position, texture coordinate) sources of 20 bytes. Output
// per vertex: the position as a point; with normals minus column 2 of the matrix; the colour
// word as given; the texture coordinate; with tangents (column 0, -1). 24, 36 or 52 bytes.
enum SpriteVertexVariant
{
    kSpriteVertexPosition = 0,
    kSpriteVertexNormal = 1,
    kSpriteVertexNormalTangent = 2,
};
using TransformSpriteVerticesFunction = void (*)(const void* sourceBegin, const void* sourceEnd,
                                                 const Matrix4x4f& matrix, void* destination, uint32_t color);
extern const TransformSpriteVerticesFunction kTransformSpriteVerticesTable[3];

// Influence records of skinning: one 32-bit bone index; two weights then two indices (16
// bytes); four weights then four indices (32 bytes). Indices address the bone matrices.
struct BoneInfluence1
{
    int32_t boneIndex;
};
struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};
struct BoneInfluence4
{
    float weight[4];
    int32_t boneIndex[4];
};

// Skins vertices of position (12 bytes), position and normal (24) or position, normal and
// tangent (40) into the same layout: the blended matrix Σ weight × bone (one bone unweighted,
// weights as given) applied to each channel.
using SkinVerticesFunction = void (*)(const Matrix4x4f* bones, const void* sourceBegin, const void* sourceEnd,
                                      const void* influences, void* destination);
// bonesPerVertex 1, 2 or 4; null for other counts.
SkinVerticesFunction GetSkinVerticesFunction(int bonesPerVertex, VertexChannelSet channels);
