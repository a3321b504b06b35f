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
int TransformVertices(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                      int normalOffset, int tangentOffset, int sourceStride, const void* extraSource, int extraBytes,
                      int extraStride, uint32_t flags);
