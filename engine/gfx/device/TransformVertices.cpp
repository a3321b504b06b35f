/*
 * Transforms interleaved vertices on the CPU and writes them tightly packed. `TransformVertices`
 * asks `TransformVerticesFastRoutine` for a kernel number and runs that kernel from a table, or
 * hands the call to `TransformVerticesGeneral` when the answer is negative. Both paths instantiate
 * the same kernel template, so their output layout is the same. Both return the size of one output
 * vertex even when nothing is written, so a caller can learn the stride first; the destination
 * must hold that size times the vertex count. Sprites have a separate path with a fixed source
 * type.
 */
#include "engine/gfx/device/TransformVertices.h"

#include "engine/core/Math/Matrix3x3f.h"
#include "engine/core/Math/Matrix4x4f.h"

#include <cstring>

namespace
{
// Normal and tangent offsets count from the start of each source vertex, while the extra data is a
// second stream with its own pointer and stride. `extraBytes` holds the size already rounded by
// `ExtraBytesUsed`, not the caller's raw value.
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

inline void ReadFloats(const uint8_t* p, float* out, int count)
{
    // Copying bytes lets the source have any alignment, since strides and offsets come from the
    // caller.
    std::memcpy(out, p, sizeof(float) * static_cast<size_t>(count));
}

inline void WriteTransformedPoint(const float* m, const float* p, float* out)
{
    // Column-major with the translation in elements 12 to 14. The point's w is taken as 1 and the
    // matrix's bottom row is not read, so there is no perspective divide.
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

// The kernels: positions only, with normals, with normals and tangents, each for a fixed number
// of extra words (kWords 0 to 5) or for the count of the input (kWords -1). Each writes position,
// [normal], extra words, [tangent] per vertex.
template <bool kNormal, bool kTangent, int kWords = -1>
uint8_t* TransformKernel(uint8_t* destination, const float* m, const float* normalMatrix, const float* axisMatrix,
                         int count, const VertexKernelInput& in)
{
    const uint8_t* source = in.source;
    const uint8_t* extra = in.extra;
    for (int i = 0; i < count; ++i)
    {
        float value[4];
        float out[4];
        // The position is always read from offset 0 of the source vertex; only normal and tangent
        // have offsets.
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
        // With a fixed word count the copy size is known at compile time. A count of 0 takes
        // neither branch, and -1 takes the run-time size from the input.
        if constexpr (kWords > 0)
        {
            std::memcpy(destination, extra, static_cast<size_t>(kWords) * 4);
            destination += kWords * 4;
            extra += in.extraStride;
        }
        else if (kWords < 0 && extra != nullptr && in.extraBytes > 0)
        {
            std::memcpy(destination, extra, static_cast<size_t>(in.extraBytes));
            destination += in.extraBytes;
            extra += in.extraStride;
        }
        if (kTangent)
        {
            ReadFloats(source + in.tangentOffset, value, 4);
            // Tangents lie in the surface and follow the matrix itself, while normals may need the
            // inverse transpose to stay perpendicular under uneven scale; hence two matrices.
            WriteTransformedVector(axisMatrix, value, out);
            // The vector helper writes three floats only, so the source w has to be carried over
            // here, unchanged.
            out[3] = value[3];
            std::memcpy(destination, out, 16);
            destination += 16;
        }
        source += in.sourceStride;
    }
    return destination;
}

// The sprite kernels: plain, with normal, with normal and tangent. Per vertex: position, [the
// negated third matrix column], colour, texture coordinates, [the first column with w = -1].
template <bool kNormal, bool kTangent>
void TransformSpriteKernel(uint8_t* out, const float* m, const SpriteVertex* source, const SpriteVertex* end,
                           uint32_t color)
{
    // Both vectors depend on the matrix alone, so they are computed once for all vertices. They
    // are the transformed directions (0, 0, -1) and (1, 0, 0), and are not normalised, so any
    // scale in the matrix stays in them.
    const float normal[3] = {-m[8], -m[9], -m[10]};
    const float tangent[4] = {m[0], m[1], m[2], -1.0f};
    for (const SpriteVertex* vertex = source; vertex != end; ++vertex)
    {
        float position[3];
        WriteTransformedPoint(m, vertex->position, position);
        std::memcpy(out, position, 12);
        out += 12;
        if (kNormal)
        {
            std::memcpy(out, normal, 12);
            out += 12;
        }
        std::memcpy(out, &color, 4);
        std::memcpy(out + 4, vertex->uv, 8);
        // Four bytes of colour and eight of texture coordinates. A vertex therefore takes 24 bytes
        // plain, 36 with a normal and 52 with a tangent as well.
        out += 12;
        if (kTangent)
        {
            std::memcpy(out, tangent, 16);
            out += 16;
        }
    }
}

using FastKernel = uint8_t* (*)(uint8_t*, const float*, const float*, const float*, int, const VertexKernelInput&);

// The column order must match the 0, 1, 2 that `TransformVerticesFastRoutine` adds for plain,
// normal, and normal with tangent. A tangent without a normal has no column.
template <int kWords>
constexpr FastKernel kFastRow[3] = {TransformKernel<false, false, kWords>, TransformKernel<true, false, kWords>,
                                    TransformKernel<true, true, kWords>};

// Per extra word count 0 to 5: positions only, with normals, with normals and tangents.
const FastKernel* const kFastKernels[6] = {kFastRow<0>, kFastRow<1>, kFastRow<2>,
                                           kFastRow<3>, kFastRow<4>, kFastRow<5>};

int ExtraBytesUsed(const void* extraSource, int extraBytes)
{
    // Rounds down to whole 4-byte words: 10 bytes become 8, and 3 become 0. A null source or a
    // negative size gives 0.
    return extraSource != nullptr ? (extraBytes > 0 ? extraBytes & ~3 : 0) : 0;
}

int VertexBytes(int normalOffset, int tangentOffset, int extra)
{
    // Must agree with what the kernels write. Normal, tangent and 8 extra bytes give 12 + 12 + 8 +
    // 16 = 48.
    return 12 + (normalOffset >= 0 ? 12 : 0) + extra + (tangentOffset >= 0 ? 16 : 0);
}
} // namespace

int TransformVerticesFastRoutine(int normalOffset, int tangentOffset, int sourceStride, const void* extraSource,
                                 int extraBytes, int extraStride, uint32_t flags)
{
    const int extra = ExtraBytesUsed(extraSource, extraBytes);
    // 20 bytes are five words, the last row of the kernel table. Any flag is refused because the
    // table path passes the plain matrix axes for normals.
    if (extra > 20 || (extra > 0 && extraStride != sourceStride) || flags != 0)
        return -1;
    const bool normal = normalOffset >= 0;
    const bool tangent = tangentOffset >= 0;
    if (tangent && !normal)
        return -1;
    // Three kernels per word count: 8 extra bytes with normals give 2 * 3 + 1 = 7, which the
    // caller splits back into row 2, column 1.
    return (extra / 4) * 3 + (tangent ? 2 : normal ? 1 : 0);
}

int TransformVerticesGeneral(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                             int normalOffset, int tangentOffset, int sourceStride, const void* extraSource,
                             int extraBytes, int extraStride, uint32_t flags)
{
    const bool normal = normalOffset >= 0;
    const bool tangent = tangentOffset >= 0;
    const int extra = ExtraBytesUsed(extraSource, extraBytes);
    const int vertexBytes = VertexBytes(normalOffset, tangentOffset, extra);
    if (vertexCount <= 0 || destination == nullptr || source == nullptr)
        return vertexBytes;

    const Matrix3x3f axes(matrix);
    Matrix3x3f normals = axes;
    // Only the copy used for normals is inverted and transposed; `axes` stays as it was for the
    // tangents.
    if ((flags & kTransformVerticesInverseTransposeNormals) != 0)
        normals.InvertTranspose();
    // Initialised by position, so the order here must follow the fields of `VertexKernelInput`.
    const VertexKernelInput in{static_cast<const uint8_t*>(source), sourceStride, normalOffset, tangentOffset,
                               static_cast<const uint8_t*>(extraSource), extra, extraStride};
    auto* out = static_cast<uint8_t*>(destination);
    const float* m = matrix.GetPtr();
    // Turns run-time choices into template arguments. The word count keeps its default of -1, so
    // these kernels accept any extra size and a separate extra stride.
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

int TransformVertices(void* destination, const Matrix4x4f& matrix, int vertexCount, const void* source,
                      int normalOffset, int tangentOffset, int sourceStride, const void* extraSource, int extraBytes,
                      int extraStride, uint32_t flags)
{
    const int routine = TransformVerticesFastRoutine(normalOffset, tangentOffset, sourceStride, extraSource,
                                                     extraBytes, extraStride, flags);
    if (routine < 0)
        return TransformVerticesGeneral(destination, matrix, vertexCount, source, normalOffset, tangentOffset,
                                        sourceStride, extraSource, extraBytes, extraStride, flags);
    // Uses the same rounding as the routine choice, so the table row and the returned vertex size
    // describe the same number of words.
    const int extra = ExtraBytesUsed(extraSource, extraBytes);
    const int vertexBytes = VertexBytes(normalOffset, tangentOffset, extra);
    if (vertexCount <= 0 || destination == nullptr || source == nullptr)
        return vertexBytes;
    // Without flags the normals take the matrix's own 3x3 part.
    const Matrix3x3f axes(matrix);
    const VertexKernelInput in{static_cast<const uint8_t*>(source), sourceStride, normalOffset, tangentOffset,
                               static_cast<const uint8_t*>(extraSource), extra, extraStride};
    // The row is the extra word count and the column the set of attributes. The axes are passed
    // twice, for normals and for tangents.
    kFastKernels[routine / 3][routine % 3](static_cast<uint8_t*>(destination), matrix.GetPtr(), axes.GetPtr(),
                                           axes.GetPtr(), vertexCount, in);
    return vertexBytes;
}

void TransformSpriteVertexRange(void* destination, const Matrix4x4f& matrix, const SpriteVertex* end,
                                const SpriteVertex* source, uint32_t color, bool withNormal, bool withTangent)
{
    // `end` comes before `source` in the parameter list; passing them the other way round ends
    // here without writing anything.
    if (destination == nullptr || source == nullptr || end <= source)
        return;
    // A tangent is written only together with a normal, so `withTangent` alone gives the plain
    // 24-byte layout.
    if (withNormal && withTangent)
        TransformSpriteKernel<true, true>(static_cast<uint8_t*>(destination), matrix.GetPtr(), source, end, color);
    else if (withNormal)
        TransformSpriteKernel<true, false>(static_cast<uint8_t*>(destination), matrix.GetPtr(), source, end, color);
    else
        TransformSpriteKernel<false, false>(static_cast<uint8_t*>(destination), matrix.GetPtr(), source, end, color);
}
