// `TransformVertices`: copies a range of mesh vertices into batch memory with their positions
// (and, when wanted, normals and tangents) transformed by a matrix. Output vertices are packed
// in channel order with no gaps: position (3 floats), normal (3 floats, when wanted), the extra
// bytes copied as 4-byte words (colour and texture coordinates), tangent (4 floats, when
// wanted). Nothing is allocated; any thread may call it on memory it owns.
#pragma once

#include <cstdint>

class Matrix4x4f;

// Flag: normals are transformed by the inverse transpose of the matrix's 3x3 part.
constexpr uint32_t kTransformVerticesInverseTransposeNormals = 0x10;

// `source` points at the first position (3 floats at offset 0 of a vertex of `sourceStride`
// bytes); `normalOffset` and `tangentOffset` are byte offsets inside that vertex, or -1 when not
// wanted. `extraSource` (may be null) holds `extraBytes` bytes (a multiple of 4) per vertex at a
// stride of `extraStride`. Answers the bytes written per vertex.
// Common layouts (at most 5 extra words in the position stream, no flags, a tangent only with
// its normal) take fixed routines; every other layout the general routine.
int TransformVertices(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                      int normalOffset, int tangentOffset, int sourceStride, const void* extraSource, int extraBytes,
                      int extraStride, uint32_t flags);
// Any layout; builds the normal matrix (inverse transpose with the flag) and loops by which of
// normal and tangent are wanted.
int TransformVerticesGeneral(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                             int normalOffset, int tangentOffset, int sourceStride, const void* extraSource,
                             int extraBytes, int extraStride, uint32_t flags);
// The fixed routine `TransformVertices` takes for a layout: 3 x extra words + (0 positions only,
// 1 with normals, 2 with normals and tangents), or -1 for the general routine.
int TransformVerticesFastRoutine(int normalOffset, int tangentOffset, int sourceStride, const void* extraSource,
                                 int extraBytes, int extraStride, uint32_t flags);

// A sprite vertex: position and texture coordinates (20 bytes).
struct SpriteVertex
{
    float position[3];
    float uv[2];
};

// Writes the sprite vertices [source, end) packed: position (the matrix applied), normal (the
// negated third column of the matrix) when wanted, the 32-bit colour, the texture coordinates,
// and the tangent (the first column with w = -1) when the normal is wanted too. 24, 36 or 52
// bytes a vertex.
void TransformSpriteVertexRange(void* destination, const Matrix4x4f& matrix, const SpriteVertex* end,
                                const SpriteVertex* source, uint32_t color, bool withNormal, bool withTangent);
