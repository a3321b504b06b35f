// The dynamic-batch writer of every device: small meshes and sprites transformed on the CPU into
// one chunk of the device's dynamic vertex buffer and drawn with one call. The batch state
// belongs to the thread that builds the batch (the main thread, or the render thread of a
// threaded device, whose client may build another batch on the main thread meanwhile).
#include "engine/gfx/device/GfxDevice.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/gfx/device/BatchIndices.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/BatchVertices.h"
#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/TransformVertices.h"

#include <chrono>
#include <cstring>
#include <vector>

namespace
{
// Everything one open batch needs between Begin and End. The two write pointers and the two
// counters move together in AdvanceBatch, so each pointer stands at the first free slot of the
// chunk, and the vertex counter doubles as the base for the next part's indices.
struct DynamicBatchState
{
    bool open = false;
    uint64_t startTime = 0;
    ChannelMap channels;
    uint32_t channelMask = 0;
    int vertexCapacity = 0;
    int indexCapacity = 0;
    int topology = kPrimitiveTriangles;
    int stride = 0;
    VertexDeclaration* declaration = nullptr;
    // Reserved in BeginDynamicBatching and held until EndDynamicBatching commits and draws it, or
    // until another Begin on the same thread hands it back.
    DynamicVBOWriteHandle chunk;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    int vertices = 0;
    int indices = 0;
    int parts = 0;
};

// Begin, the appends and End must run on one thread. A call from another thread finds that
// thread's own state and works on that instead. One thread holds one batch at a time, whichever
// device it calls.
DynamicBatchState& BatchState()
{
    thread_local DynamicBatchState state;
    return state;
}

// Nanoseconds from the steady clock, which does not step back when the system time is changed, so
// the difference of two readings cannot wrap below zero.
uint64_t BatchTicks()
{
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

int BatchPrimitiveCount(int topology, int n)
{
    switch (topology)
    {
    case kPrimitiveTriangles: return n / 3;
    // Each index after the first two closes a triangle, so 4 indices give 2. The degenerate
    // triangles that join strips are counted as well.
    case kPrimitiveTriangleStrip: return n - 2;
    case kPrimitiveQuads: return n / 4 * 2;
    case kPrimitiveLines: return n / 2;
    case kPrimitiveLineStrip: return n - 1;
    case kPrimitivePoints: return n;
    default: return 0;
    }
}

// Indices an append of `count` source indices writes.
int64_t IndicesNeeded(const DynamicBatchState& batch, int count)
{
    // Four quad corners become two triangles of three indices: 8 source indices need 12.
    if (batch.topology == kPrimitiveQuads)
        return int64_t{count} / 4 * 6;
    // A strip appended to earlier vertices needs two joining indices, and an odd count needs one
    // more to come out even. Five indices appended to a batch that has vertices need 5 + 2 + 1 =
    // 8.
    if (batch.topology == kPrimitiveTriangleStrip)
        return int64_t{count} + (batch.vertices != 0 ? 2 : 0) + (count % 2 != 0 ? 1 : 0);
    return count;
}

// An append that does not fit the chunk is dropped whole: the chunk's memory ends there.
bool AppendFits(const DynamicBatchState& batch, int vertexCount, int indexCount)
{
    if (vertexCount < 0 || indexCount < 0)
        return false;
    // The sums are made in 64 bits, so large counts cannot overflow int and pass the test by
    // wrapping negative.
    return int64_t{batch.vertices} + vertexCount <= batch.vertexCapacity &&
           int64_t{batch.indices} + IndicesNeeded(batch, indexCount) <= batch.indexCapacity;
}

// indexCount is the number of indices really written, which differs from the source count for
// quads and joined strips. Call it after the data is written, since the writers use the old
// position and the old vertex count.
void AdvanceBatch(DynamicBatchState& batch, int vertexCount, int indexCount)
{
    batch.vertexWrite += static_cast<size_t>(vertexCount) * static_cast<size_t>(batch.stride);
    batch.indexWrite += indexCount;
    batch.vertices += vertexCount;
    batch.indices += indexCount;
}
} // namespace

// Moves each index from the mesh's numbering to the batch's and returns how many were written.
// Joining reads dst[-1], so an index must already stand before dst. With 7 written last, base 8,
// firstVertex 100 and source 100, 101, 102, the output is 7, 8, 8, 9, 10, 10. Results are cut to
// 16 bits, so a rebased index must stay below 65536.
int AppendBatchIndices(uint16_t* dst, const uint16_t* src, int count, int firstVertex, int base, bool joinStrips)
{
    uint16_t* out = dst;
    if (count <= 0)
        return 0;
    if (joinStrips && base != 0)
    {
        *out++ = dst[-1];
        *out++ = static_cast<uint16_t>(src[0] - firstVertex + base);
    }
    for (int i = 0; i < count; ++i)
        *out++ = static_cast<uint16_t>(src[i] - firstVertex + base);
    // Repeating the last index keeps the number written even, so the next strip starts on an even
    // position and its triangles keep their winding.
    if (joinStrips && count % 2 != 0)
    {
        *out = out[-1];
        ++out;
    }
    return static_cast<int>(out - dst);
}

void GfxDevice::BeginDynamicBatching(const ChannelMap& channels, uint32_t channelMask, int stride,
                                     VertexDeclaration* declaration, int vertexCapacity, int indexCapacity, int topology)
{
    DynamicBatchState& batch = BatchState();
    DynamicVBO& buffer = GetDynamicVBO();
    // A batch still open gives its chunk back, with nothing written, before it starts over.
    if (batch.open)
        buffer.Commit(batch.chunk, 0, 0);
    // The reset also clears the chunk handle, so it has to follow the commit of a batch left open.
    batch = DynamicBatchState();
    batch.startTime = BatchTicks();
    batch.channels = channels;
    batch.channelMask = channelMask;
    batch.vertexCapacity = vertexCapacity > 0 ? vertexCapacity : 0;
    // The capacity is counted in written indices, to match IndicesNeeded: room for 10 quad indices
    // is two whole quads, hence 12.
    batch.indexCapacity = indexCapacity > 0 ? (topology == kPrimitiveQuads ? indexCapacity / 4 * 6 : indexCapacity) : 0;
    batch.topology = topology;
    batch.stride = stride > 0 ? stride : 0;
    batch.declaration = declaration;
    // Quads are turned into triangles as they are appended, so the buffer is asked for a triangle
    // list. batch.topology keeps the caller's value because the appends choose their conversion by
    // it.
    const int requested = topology == kPrimitiveQuads ? kPrimitiveTriangles : topology;
    if (batch.stride == 0 || !buffer.Reserve(static_cast<uint32_t>(batch.stride), static_cast<uint32_t>(batch.vertexCapacity),
                                              static_cast<uint32_t>(batch.indexCapacity), requested, batch.chunk))
    {
        // Whatever the failed reservation left in the handle is dropped. The batch stays closed,
        // so the appends and the End that follow return at once without drawing.
        batch.chunk = DynamicVBOWriteHandle();
        return;
    }
    batch.vertexWrite = batch.chunk.vertices;
    batch.indexWrite = batch.chunk.indices;
    batch.open = true;
}

// Every check comes before the first write, so a refused mesh leaves the batch as it was. The
// indices count from the start of the mesh's vertex data, and firstVertex is subtracted as they
// are rebased.
void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const void* channelData, int firstVertex, int vertexCount,
                                 const uint16_t* indices, int indexCount, int transformFlags)
{
    DynamicBatchState& batch = BatchState();
    if (!batch.open || channelData == nullptr || !AppendFits(batch, vertexCount, indexCount))
        return;
    // A part without indices is accepted. One with indices needs both a source and index memory in
    // the chunk.
    if (indexCount > 0 && (indices == nullptr || batch.indexWrite == nullptr))
        return;
    const auto& mesh = *static_cast<const MeshChannelData*>(channelData);
    if (firstVertex < 0 || int64_t{firstVertex} + vertexCount > mesh.vertexCount)
        return;

    int written = 0;
    if (batch.topology == kPrimitiveQuads)
    {
        // A temporary list holds the two triangles of each quad, so the ordinary rebasing can run
        // over it. Indices past the last whole quad are left out: 10 source indices give 2 quads
        // and 12 indices.
        std::vector<uint16_t> triangles(static_cast<size_t>(indexCount / 4 * 6));
        for (int quad = 0; quad < indexCount / 4; ++quad)
        {
            const uint16_t* q = indices + quad * 4;
            uint16_t* t = triangles.data() + quad * 6;
            // Corners 0, 1, 2 and 0, 2, 3 share the diagonal and keep the quad's winding.
            t[0] = q[0];
            t[1] = q[1];
            t[2] = q[2];
            t[3] = q[0];
            t[4] = q[2];
            t[5] = q[3];
        }
        written = AppendBatchIndices(batch.indexWrite, triangles.data(), static_cast<int>(triangles.size()), firstVertex,
                                     batch.vertices, false);
    }
    else if (indexCount > 0)
    {
        // A strip joins to the index written last; vertices without indices give none to join.
        if (batch.topology == kPrimitiveTriangleStrip && batch.vertices != 0 && batch.indices == 0)
            return;
        written = AppendBatchIndices(batch.indexWrite, indices, indexCount, firstVertex, batch.vertices,
                                     batch.topology == kPrimitiveTriangleStrip);
    }
    CopyBatchMeshVertices(batch.vertexWrite, matrix, mesh, firstVertex, vertexCount, batch.channelMask,
                          static_cast<uint32_t>(transformFlags));
    // Advances by the indices written, not by indexCount: 8 quad indices moved the end by 12.
    AdvanceBatch(batch, vertexCount, written);
    batch.parts += 1;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = BatchState();
    if (!batch.open)
        return;
    DynamicVBO& buffer = GetDynamicVBO();
    // The commit comes before the draw and reports how much of the reserved room was used.
    buffer.Commit(batch.chunk, static_cast<uint32_t>(batch.vertices), static_cast<uint32_t>(batch.indices));
    // The vertices were already transformed as they were appended, so the world matrix must be
    // identity or they would be moved twice. transformType still has to be passed on, because it
    // carries the front-face flip.
    Matrix4x4f identity;
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    buffer.Draw(batch.chunk, batch.channels, batch.declaration);
    batch.chunk = DynamicVBOWriteHandle();
    GfxDeviceStats& stats = GetFrameStats();
    // Covers the whole span from Begin to after the draw, including the caller's work between
    // appends.
    stats.dynamicBatchingTime += BatchTicks() - batch.startTime;
    const int primitives = BatchPrimitiveCount(batch.topology, batch.indices);
    stats.dynamicBatches += 1;
    stats.dynamicBatchedDraws += batch.parts;
    stats.dynamicBatchedPrimitives += primitives;
    stats.dynamicBatchedVertices += batch.vertices;
    batch.open = false;
}

// Instances whose templates do not give exactly the counts the caller declared, or that do not
// fit, are dropped whole: the counts decide how far the batch advances.
void GfxDevice::DynamicBatchShapeInstances(const void* templates, int templateCount, const uint32_t* instanceData,
                                           int instanceDataWords, int vertexCount, int indexCount)
{
    DynamicBatchState& batch = BatchState();
    if (!batch.open || !AppendFits(batch, vertexCount, indexCount))
        return;
    if (indexCount > 0 && batch.indexWrite == nullptr)
        return;
    // Tangents count only together with normals. A mask with the tangent bit alone is written as
    // the plain layout.
    const bool normal = (batch.channelMask & 2u) != 0;
    const bool tangent = normal && (batch.channelMask & 0x80u) != 0;
    // A vertex takes 24 bytes, a normal adds 12 and a tangent 16 more. A smaller stride would make
    // neighbouring vertices overlap and the last one run past its room.
    if (batch.stride < (tangent ? 52 : (normal ? 36 : 24)))
        return;
    const auto* shapes = static_cast<const ShapeInstanceTemplate*>(templates);
    int64_t vertices = 0;
    int64_t indices = 0;
    // The counting pass runs before anything is written, so a mismatch cannot leave half an
    // instance in the chunk.
    if (!CountShapeInstances(shapes, templateCount, instanceData, instanceDataWords, vertices, indices) ||
        vertices != vertexCount || indices != indexCount)
        return;
    const int parts = WriteShapeInstances(batch.vertexWrite, batch.stride, batch.indexWrite, batch.vertices, shapes,
                                          instanceData, instanceDataWords, normal, tangent);
    AdvanceBatch(batch, vertexCount, indexCount);
    batch.parts += parts;
}

// Sprite indices already start at zero for the sprite, so the batch's vertex count is simply
// added. They are copied one for one, with no quad conversion and no strip joining, whatever the
// batch's topology.
void GfxDevice::DynamicBatchSprite(const Matrix4x4f& matrix, const void* vertices, int vertexCount,
                                   const uint16_t* indices, int indexCount, uint32_t color)
{
    DynamicBatchState& batch = BatchState();
    if (!batch.open || vertices == nullptr || !AppendFits(batch, vertexCount, indexCount))
        return;
    if (indexCount > 0 && (indices == nullptr || batch.indexWrite == nullptr))
        return;
    const bool normal = (batch.channelMask & 2u) != 0;
    const bool tangent = normal && (batch.channelMask & 0x80u) != 0;
    const int written = tangent ? 52 : (normal ? 36 : 24);
    // The layout the batch was opened with decides where vertices go; a smaller one would overrun.
    if (batch.stride < written)
        return;
    const auto* source = static_cast<const SpriteVertex*>(vertices);
    // The range writer takes the end pointer before the start pointer and packs its output
    // tightly. With a wider stride it is therefore called once per vertex: with stride 40 and 36
    // bytes written, vertex 2 starts at byte 80.
    if (batch.stride == written)
        TransformSpriteVertexRange(batch.vertexWrite, matrix, source + vertexCount, source, color, normal, tangent);
    else
        for (int i = 0; i < vertexCount; ++i)
            TransformSpriteVertexRange(batch.vertexWrite + static_cast<size_t>(i) * static_cast<size_t>(batch.stride),
                                       matrix, source + i + 1, source + i, color, normal, tangent);
    for (int i = 0; i < indexCount; ++i)
        batch.indexWrite[i] = static_cast<uint16_t>(indices[i] + batch.vertices);
    AdvanceBatch(batch, vertexCount, indexCount);
    batch.parts += 1;
}
