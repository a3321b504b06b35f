/*
 * Transforms and skins vertex streams with SSE, and selects the specialised kernel for a vertex
 * layout. Templates fix the channels, copy size and bone count at compile time, so the loops carry
 * no layout branches; callers reach them through the two tables and GetSkinVerticesFunction. The
 * kernels walk raw byte pointers and write tightly packed vertices. Their loops test for the end
 * after the body and by equality, so a source range must hold at least one vertex and span a whole
 * number of strides.
 */
#include "engine/core/Math/VertexKernels.h"

#include "engine/core/Math/Matrix4x4f.h"

#include <cstring>
#include <emmintrin.h>

namespace
{
// The per-vertex helpers are inlined into each kernel's loop: as calls they returned the blended
// matrix through memory once a vertex.
#define NUVRA_KERNEL_INLINE inline __attribute__((always_inline))

// Four columns of a matrix held in registers, c3 being the translation; in memory they are 16
// consecutive floats, column after column.
struct KernelMatrix
{
    __m128 c0, c1, c2, c3;
};

NUVRA_KERNEL_INLINE KernelMatrix LoadKernelMatrix(const float* m)
{
    // Unaligned loads, so the 16 floats need no 16-byte alignment.
    return {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
}

// Computes c0·x + c1·y + c2·z + c3, which treats the point as having w = 1. There is no
// perspective divide, and the callers drop the fourth lane.
NUVRA_KERNEL_INLINE __m128 KernelPoint(const KernelMatrix& m, const float* p)
{
    __m128 r = _mm_mul_ps(m.c0, _mm_set1_ps(p[0]));
    r = _mm_add_ps(r, _mm_mul_ps(m.c1, _mm_set1_ps(p[1])));
    r = _mm_add_ps(r, _mm_mul_ps(m.c2, _mm_set1_ps(p[2])));
    return _mm_add_ps(r, m.c3);
}

// Leaves out c3, so translation does not move a normal or tangent. The result is not renormalised
// and keeps whatever scale the matrix has.
NUVRA_KERNEL_INLINE __m128 KernelDirection(const KernelMatrix& m, const float* d)
{
    __m128 r = _mm_mul_ps(m.c0, _mm_set1_ps(d[0]));
    r = _mm_add_ps(r, _mm_mul_ps(m.c1, _mm_set1_ps(d[1])));
    return _mm_add_ps(r, _mm_mul_ps(m.c2, _mm_set1_ps(d[2])));
}

// Exactly 12 bytes: x, y, z.
NUVRA_KERNEL_INLINE void StoreKernel3(uint8_t* destination, __m128 v)
{
    // The low two lanes go out together, then movehl brings z down to lane 0 for a single-float
    // store. A full 16-byte store would overrun into the next attribute, or past the buffer on the
    // last vertex.
    _mm_storel_pi(reinterpret_cast<__m64*>(destination), v);
    _mm_store_ss(reinterpret_cast<float*>(destination + 8), _mm_movehl_ps(v, v));
}

// A tangent: the transformed x, y, z and the source's w.
NUVRA_KERNEL_INLINE void StoreKernelTangent(uint8_t* destination, __m128 v, const float* source)
{
    StoreKernel3(destination, v);
    memcpy(destination + 12, source + 3, 4);
}

// Writes position, then normal, then kCopy bytes from copySource, then tangent. The stride applies
// to each input stream, while the output advances only by what was written: with all channels and
// kCopy = 8 that is 12 + 12 + 8 + 16 = 48 bytes a vertex. copySource is not read when kCopy is 0,
// nor tangentSource without the tangent channel.
template <int kChannels, int kCopy>
void TransformStream(const void* sourceBegin, const void* sourceEnd, const void* copySource, const Matrix4x4f& matrix,
                     void* destination, size_t stride, const void* tangentSource)
{
    const KernelMatrix m = LoadKernelMatrix(matrix.GetPtr());
    const uint8_t* source = static_cast<const uint8_t*>(sourceBegin);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* copy = static_cast<const uint8_t*>(copySource);
    const uint8_t* tangent = static_cast<const uint8_t*>(tangentSource);
    uint8_t* out = static_cast<uint8_t*>(destination);
    do
    {
        const float* vertex = reinterpret_cast<const float*>(source);
        StoreKernel3(out, KernelPoint(m, vertex));
        out += 12;
        if constexpr (kChannels >= kVertexChannelsPositionNormal)
        {
            StoreKernel3(out, KernelDirection(m, vertex + 3));
            out += 12;
        }
        if constexpr (kCopy > 0)
        {
            memcpy(out, copy, kCopy);
            out += kCopy;
            copy += stride;
        }
        if constexpr (kChannels == kVertexChannelsPositionNormalTangent)
        {
            float t[4];
            memcpy(t, tangent, 16);
            StoreKernelTangent(out, KernelDirection(m, t), t);
            out += 16;
            tangent += stride;
        }
        source += stride;
    } while (source != end);
}

// Reads 20-byte vertices, a position followed by 8 bytes that are copied unchanged, and inserts
// the same colour into each output vertex. Output vertices take 24 bytes, 36 with a normal, or 52
// with normal and tangent.
template <int kNormal, int kTangent>
void TransformSprites(const void* sourceBegin, const void* sourceEnd, const Matrix4x4f& matrix, void* destination,
                      uint32_t color)
{
    const KernelMatrix m = LoadKernelMatrix(matrix.GetPtr());
    // The normal is the direction (0, 0, -1) through the matrix, and the tangent below is its
    // first column with w = -1. Neither depends on the vertex, so both are computed once before
    // the loop.
    const __m128 normal = _mm_sub_ps(_mm_setzero_ps(), m.c2);
    const uint8_t* source = static_cast<const uint8_t*>(sourceBegin);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    uint8_t* out = static_cast<uint8_t*>(destination);
    const float* p = matrix.GetPtr();
    const float tangent[4] = {p[0], p[1], p[2], -1.0f};
    do
    {
        const float* vertex = reinterpret_cast<const float*>(source);
        StoreKernel3(out, KernelPoint(m, vertex));
        out += 12;
        if constexpr (kNormal)
        {
            StoreKernel3(out, normal);
            out += 12;
        }
        memcpy(out, &color, 4);
        memcpy(out + 4, vertex + 3, 8);
        out += 12;
        if constexpr (kTangent)
        {
            memcpy(out, tangent, 16);
            out += 16;
        }
        source += 20;
    } while (source != end);
}

// Bone i of an influence record of kBones weights followed by kBones indices: its weight
// broadcast and its matrix.
template <int kBones>
NUVRA_KERNEL_INLINE const float* InfluenceBone(const Matrix4x4f* bones, const uint8_t* influence, int i, __m128& weight)
{
    // Weights come first, then indices: with kBones = 4, bone 1 has its weight at byte 4 and its
    // index at byte 4 * (4 + 1) = 20. The index is used without a range check, so it must lie
    // within the bones array.
    float w;
    int32_t index;
    memcpy(&w, influence + 4 * i, 4);
    memcpy(&index, influence + 4 * (kBones + i), 4);
    weight = _mm_set1_ps(w);
    return bones[index].GetPtr();
}

// The blended matrix of one vertex's influences, the bones summed in record order.
template <int kBones>
NUVRA_KERNEL_INLINE KernelMatrix BlendBones(const Matrix4x4f* bones, const uint8_t* influence)
{
    // A one-bone record is just the 4-byte index with no weight, so that bone's matrix is used as
    // it is.
    if constexpr (kBones == 1)
    {
        int32_t index;
        memcpy(&index, influence, 4);
        return LoadKernelMatrix(bones[index].GetPtr());
    }
    else
    {
        // Bone 0 initialises the sum and the loop adds the rest. The weights are not rescaled
        // here, so a total other than 1 scales the blended matrix, translation included.
        __m128 w;
        const float* b = InfluenceBone<kBones>(bones, influence, 0, w);
        KernelMatrix m = {_mm_mul_ps(w, _mm_loadu_ps(b)), _mm_mul_ps(w, _mm_loadu_ps(b + 4)),
                          _mm_mul_ps(w, _mm_loadu_ps(b + 8)), _mm_mul_ps(w, _mm_loadu_ps(b + 12))};
#pragma GCC unroll 4
        for (int i = 1; i < kBones; ++i)
        {
            b = InfluenceBone<kBones>(bones, influence, i, w);
            m.c0 = _mm_add_ps(m.c0, _mm_mul_ps(w, _mm_loadu_ps(b)));
            m.c1 = _mm_add_ps(m.c1, _mm_mul_ps(w, _mm_loadu_ps(b + 4)));
            m.c2 = _mm_add_ps(m.c2, _mm_mul_ps(w, _mm_loadu_ps(b + 8)));
            m.c3 = _mm_add_ps(m.c3, _mm_mul_ps(w, _mm_loadu_ps(b + 12)));
        }
        return m;
    }
}

// Blends one matrix per vertex and applies it to position, normal and tangent alike. Source and
// destination share the same packed layout, with the normal at byte 12 and the tangent at byte 24.
template <int kBones, int kChannels>
void Skin(const Matrix4x4f* bones, const void* sourceBegin, const void* sourceEnd, const void* influences,
          void* destination)
{
    constexpr size_t kStride = kChannels == kVertexChannelsPosition ? 12 : kChannels == kVertexChannelsPositionNormal ? 24 : 40;
    // One bone takes a 4-byte index; two or four bones take 8 bytes each for weight and index,
    // giving 16 or 32.
    constexpr size_t kInfluenceSize = kBones == 1 ? 4 : kBones == 2 ? 16 : 32;
    const uint8_t* source = static_cast<const uint8_t*>(sourceBegin);
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    const uint8_t* influence = static_cast<const uint8_t*>(influences);
    uint8_t* out = static_cast<uint8_t*>(destination);
    do
    {
        const KernelMatrix m = BlendBones<kBones>(bones, influence);
        const float* vertex = reinterpret_cast<const float*>(source);
        StoreKernel3(out, KernelPoint(m, vertex));
        if constexpr (kChannels >= kVertexChannelsPositionNormal)
            StoreKernel3(out + 12, KernelDirection(m, vertex + 3));
        if constexpr (kChannels == kVertexChannelsPositionNormalTangent)
            StoreKernelTangent(out + 24, KernelDirection(m, vertex + 6), vertex + 6);
        source += kStride;
        out += kStride;
        influence += kInfluenceSize;
    } while (source != end);
}
#undef NUVRA_KERNEL_INLINE
} // namespace

// All four columns are loaded before the first store, so source and destination may overlap.
void CopyMatrix4x4(const float* source, float* destination)
{
    const KernelMatrix m = LoadKernelMatrix(source);
    _mm_storeu_ps(destination, m.c0);
    _mm_storeu_ps(destination + 4, m.c1);
    _mm_storeu_ps(destination + 8, m.c2);
    _mm_storeu_ps(destination + 12, m.c3);
}

void TransposeMatrix4x4(const float* source, float* destination)
{
    // The transpose macro rewrites its four arguments in place, hence the non-const local; loading
    // everything first also allows transposing a matrix onto itself.
    KernelMatrix m = LoadKernelMatrix(source);
    _MM_TRANSPOSE4_PS(m.c0, m.c1, m.c2, m.c3);
    _mm_storeu_ps(destination, m.c0);
    _mm_storeu_ps(destination + 4, m.c1);
    _mm_storeu_ps(destination + 8, m.c2);
    _mm_storeu_ps(destination + 12, m.c3);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count)
{
    // Combines base with a[i] first and then that product with b[i]; a count of 0 writes nothing.
    for (size_t i = 0; i < count; ++i)
    {
        Matrix4x4f left;
        MultiplyMatrices4x4(base, a[i], left);
        MultiplyMatrices4x4(left, b[i], out[i]);
    }
}

#define NUVRA_STREAM_ROW(channels)                                                                                     \
    &TransformStream<channels, 0>, &TransformStream<channels, 4>, &TransformStream<channels, 8>,                       \
        &TransformStream<channels, 12>, &TransformStream<channels, 16>, &TransformStream<channels, 20>
// Each row covers copy sizes 0 to 20 in steps of 4, so an entry sits at row * 6 + copy bytes / 4:
// position and normal with 8 copied bytes is 1 * 6 + 2 = 8. Reordering rows or sizes changes which
// kernel an index selects.
const TransformVertexStreamFunction kTransformVertexStreamTable[kTransformVertexStreamVariantCount] = {
    NUVRA_STREAM_ROW(kVertexChannelsPosition),
    NUVRA_STREAM_ROW(kVertexChannelsPositionNormal),
    NUVRA_STREAM_ROW(kVertexChannelsPositionNormalTangent),
};
#undef NUVRA_STREAM_ROW

// Indexed by increasing output: no normal, normal, then normal and tangent. There is no entry for
// a tangent without a normal.
const TransformSpriteVerticesFunction kTransformSpriteVerticesTable[3] = {
    &TransformSprites<0, 0>,
    &TransformSprites<1, 0>,
    &TransformSprites<1, 1>,
};

SkinVerticesFunction GetSkinVerticesFunction(int bonesPerVertex, VertexChannelSet channels)
{
    static const SkinVerticesFunction kTable[3][3] = {
        {&Skin<1, 0>, &Skin<1, 1>, &Skin<1, 2>},
        {&Skin<2, 0>, &Skin<2, 1>, &Skin<2, 2>},
        {&Skin<4, 0>, &Skin<4, 1>, &Skin<4, 2>},
    };
    // Bone counts 1, 2 and 4 map to rows 0, 1 and 2. Any other count, such as 3, gives -1 and so a
    // null result, which the caller must check before calling through it.
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0 || channels < 0 || channels > 2)
        return nullptr;
    return kTable[row][channels];
}
