/*
 * Transforms an interleaved vertex stream by a matrix and writes it out tightly packed.
 * TransformVertices works out the output layout, prepares one 3x3 matrix for normals and one for
 * tangents, and picks a TransformKernel instance for the attributes present. The kernel then walks
 * source and extra data with separate strides. Vectors are not renormalised, so scaling in the
 * matrix changes their length.
 */
#include "engine/gfx/mesh/TransformVertices.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cstring>

namespace
{
struct VertexKernelInput
{
    const uint8_t* source;
    int sourceStride;
    int normalOffset;
    int tangentOffset;
    const uint8_t* extra;
    int extraBytes;
    int extraStride;
};

// Copies instead of casting, since strides and offsets need not keep floats aligned.
inline void ReadFloats(const uint8_t* p, float* out, int count)
{
    std::memcpy(out, p, sizeof(float) * static_cast<size_t>(count));
}

// `m` is column-major with the translation in elements 12 to 14. The point counts as having w = 1,
// and the fourth row is ignored, so there is no perspective divide.
inline void WriteTransformedPoint(const float* m, const float* p, float* out)
{
    out[0] = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    out[1] = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    out[2] = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
}

// `n` is a column-major 3x3 matrix.
inline void WriteTransformedVector(const float* n, const float* v, float* out)
{
    out[0] = n[0] * v[0] + n[3] * v[1] + n[6] * v[2];
    out[1] = n[1] * v[0] + n[4] * v[1] + n[7] * v[2];
    out[2] = n[2] * v[0] + n[5] * v[1] + n[8] * v[2];
}

// The three kernels: positions only, with normals, with normals and tangents. Each writes
// position, [normal], extra words, [tangent] per vertex.
template <bool kNormal, bool kTangent>
uint8_t* TransformKernel(uint8_t* destination, const float* m, const float* normalMatrix, const float* axisMatrix,
                         int count, const VertexKernelInput& in)
{
    const uint8_t* source = in.source;
    const uint8_t* extra = in.extra;
    for (int i = 0; i < count; ++i)
    {
        float value[4];
        float out[4];
        ReadFloats(source, value, 3);
        WriteTransformedPoint(m, value, out);
        std::memcpy(destination, out, 12);
        destination += 12;
        if (kNormal)
        {
            ReadFloats(source + in.normalOffset, value, 3);
            WriteTransformedVector(normalMatrix, value, out);
            std::memcpy(destination, out, 12);
            destination += 12;
        }
        if (extra != nullptr && in.extraBytes > 0)
        {
            std::memcpy(destination, extra, static_cast<size_t>(in.extraBytes));
            destination += in.extraBytes;
            extra += in.extraStride;
        }
        if (kTangent)
        {
            ReadFloats(source + in.tangentOffset, value, 4);
            WriteTransformedVector(axisMatrix, value, out);
            // The fourth tangent component is passed through unchanged; the matrix applies to the
            // first three.
            out[3] = value[3];
            std::memcpy(destination, out, 16);
            destination += 16;
        }
        source += in.sourceStride;
    }
    return destination;
}
} // namespace

// Returns the bytes per output vertex even when nothing is written, so a call with a null
// destination can be used to size the buffer, which needs that many bytes times `vertexCount`.
int TransformVertices(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                      int normalOffset, int tangentOffset, int sourceStride, const void* extraSource, int extraBytes,
                      int extraStride, uint32_t flags)
{
    const bool normal = normalOffset >= 0;
    // A tangent comes with its normal only.
    const bool tangent = tangentOffset >= 0;
    // Extra data is cut down to whole 4-byte words: 10 bytes become 8, so with normal and tangent
    // a vertex takes 12 + 12 + 8 + 16 = 48 bytes.
    const int extra = extraSource != nullptr ? (extraBytes > 0 ? extraBytes & ~3 : 0) : 0;
    const int vertexBytes = 12 + (normal ? 12 : 0) + extra + (tangent ? 16 : 0);
    if (vertexCount <= 0 || destination == nullptr || source == nullptr)
        return vertexBytes;

    const Matrix3x3f axes(matrix);
    // Tangents keep the plain axes, while normals may need the inverse transpose to stay
    // perpendicular under uneven scaling: doubling x turns normal (1, 1, 0) into (0.5, 1, 0), not
    // (2, 1, 0).
    Matrix3x3f normals = axes;
    if ((flags & kTransformVerticesInverseTransposeNormals) != 0)
        normals.InvertTranspose();
    const VertexKernelInput in{static_cast<const uint8_t*>(source), sourceStride, normalOffset, tangentOffset,
                               static_cast<const uint8_t*>(extraSource), extra, extraStride};
    auto* out = static_cast<uint8_t*>(destination);
    const float* m = matrix.GetPtr();
    // Normal and tangent are template arguments, so their tests are settled at compile time and
    // not per vertex.
    if (normal && tangent)
        TransformKernel<true, true>(out, m, normals.GetPtr(), axes.GetPtr(), vertexCount, in);
    else if (normal)
        TransformKernel<true, false>(out, m, normals.GetPtr(), axes.GetPtr(), vertexCount, in);
    else if (tangent)
        TransformKernel<false, true>(out, m, normals.GetPtr(), axes.GetPtr(), vertexCount, in);
    else
        TransformKernel<false, false>(out, m, normals.GetPtr(), axes.GetPtr(), vertexCount, in);
    return vertexBytes;
}
