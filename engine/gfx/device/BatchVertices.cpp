/*
 * Builds the vertex and index data of dynamic batches in memory the caller owns.
 * BuildBatchVertexLayout fixes the offsets of a batch vertex and CopyBatchMeshVertices writes
 * bytes in that same order, so a change to one needs the same change in the other. Shape instances
 * take two passes over the same words: CountShapeInstances validates and totals them, then
 * WriteShapeInstances writes without checking again, so it may run only on input the first pass
 * accepted. No state is kept between calls.
 */
#include "engine/gfx/device/BatchVertices.h"

#include "engine/core/Math/Matrix4x4f.h"

#include "engine/gfx/device/MeshChannelData.h"
#include "engine/gfx/device/MeshVertexFormat.h"
#include "engine/gfx/device/TransformVertices.h"

#include <cstring>

namespace
{
constexpr uint32_t kBatchExtraChannels = 0x7C; // colour and texture coordinates 0 to 3

int ChannelBytes(const ChannelInfo& channel)
{
    return GetVertexFormatSize(channel.format) * channel.dimension;
}

// Dimension 0 marks a channel the mesh does not have, so asking for it adds no bytes. Mask 0x0B on
// a mesh with only channels 0 and 3 gives 0x09.
uint32_t PresentChannels(uint32_t mask, const VertexChannelsLayout& layout)
{
    uint32_t present = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((mask & (1u << channel)) != 0 && layout.channels[channel].dimension != 0)
            present |= 1u << channel;
    }
    return present;
}

// Extra channels lie packed one after another in one stream, in channel order: then they are
// one block of bytes per vertex. Answers the block's stream and first offset.
bool ExtraChannelsContiguous(uint32_t extra, const VertexChannelsLayout& layout, int& stream, int& offset)
{
    // -1 means no extra channel has been met yet. If none is met, the answer is true and the
    // stream stays -1, so a caller must test the mask before indexing with the stream.
    int expected = -1;
    stream = -1;
    offset = 0;
    for (int channel = 2; channel <= 6; ++channel)
    {
        if ((extra & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = layout.channels[channel];
        if (expected < 0)
        {
            stream = info.stream;
            offset = info.offset;
        }
        else if (info.stream != stream || info.offset != expected)
            return false;
        // A 4-byte channel at offset 24 requires the next present one at 28 in the same stream; a
        // gap or another order ends the search with false.
        expected = info.offset + ChannelBytes(info);
    }
    return true;
}
} // namespace

int BuildBatchVertexLayout(uint32_t channelMask, const VertexChannelsLayout& meshChannels, VertexChannelsLayout& out)
{
    out = VertexChannelsLayout{};
    const uint32_t present = PresentChannels(channelMask | 1u, meshChannels);
    int offset = 0;
    auto place = [&](int channel, uint8_t format, uint8_t dimension) {
        out.channels[channel] = {0, static_cast<uint8_t>(offset), format, dimension};
        offset += GetVertexFormatSize(format) * dimension;
    };
    // Position is three floats even when the mesh stores four, because the copy reads just the
    // first 12 bytes.
    place(kShaderChannelVertex, kChannelFormatFloat, 3);
    if ((present & (1u << kShaderChannelNormal)) != 0)
        place(kShaderChannelNormal, kChannelFormatFloat, 3);
    for (int channel = 2; channel <= 6; ++channel)
    {
        if ((present & (1u << channel)) != 0)
            place(channel, meshChannels.channels[channel].format, meshChannels.channels[channel].dimension);
    }
    // The tangent comes after the extra channels, whatever its channel number. Position, normal, a
    // 4-byte colour and a two-float coordinate lie at 0, 12, 24 and 28; the tangent then starts at
    // 36 and the stride is 52.
    if ((present & (1u << kShaderChannelTangent)) != 0)
        place(kShaderChannelTangent, kChannelFormatFloat, 4);
    return offset;
}

int CopyBatchMeshVertices(void* destination, const Matrix4x4f& matrix, const MeshChannelData& mesh, int firstVertex,
                          int count, uint32_t channelMask, uint32_t transformFlags)
{
    const VertexChannelsLayout& layout = mesh.channels;
    const uint32_t present = PresentChannels(channelMask, layout);
    const ChannelInfo& position = layout.channels[kShaderChannelVertex];
    // Positions are read as raw floats, so any other format, or fewer than three components,
    // writes nothing and answers 0.
    if (position.dimension < 3 || position.format != kChannelFormatFloat || count <= 0)
        return 0;
    const bool normal = (present & (1u << kShaderChannelNormal)) != 0;
    const bool tangent = (present & (1u << kShaderChannelTangent)) != 0;
    const uint32_t extra = present & kBatchExtraChannels;
    int extraBytes = 0;
    for (int channel = 2; channel <= 6; ++channel)
    {
        if ((extra & (1u << channel)) != 0)
            extraBytes += ChannelBytes(layout.channels[channel]);
    }

    const int positionStream = position.stream;
    const uint8_t* positions = mesh.streams[positionStream];
    const int stride = static_cast<int>(mesh.strides[positionStream]);
    const ChannelInfo& normalInfo = layout.channels[kShaderChannelNormal];
    const ChannelInfo& tangentInfo = layout.channels[kShaderChannelTangent];
    int extraStream = 0;
    int extraOffset = 0;
    // The direct path describes normal and tangent by their distance from the position under a
    // single stride, so they must share its stream. The extra channels may sit in another stream,
    // but as one block of whole 4-byte words.
    const bool oneBlock = ExtraChannelsContiguous(extra, layout, extraStream, extraOffset) &&
                          (!normal || normalInfo.stream == positionStream) &&
                          (!tangent || tangentInfo.stream == positionStream) && (extraBytes & 3) == 0;
    if (oneBlock)
    {
        // The test on the mask is needed: without extra channels the stream index is -1.
        const uint8_t* extraSource =
            extra != 0 ? mesh.streams[extraStream] + static_cast<size_t>(firstVertex) * mesh.strides[extraStream] + extraOffset
                       : nullptr;
        // Offsets are relative to the position, and -1 means absent: a position at 0 and a normal
        // at 12 pass 12. A channel stored before the position would give a negative distance too.
        const int written = TransformVertices(
            destination, matrix, count, positions + static_cast<size_t>(firstVertex) * stride + position.offset,
            normal ? normalInfo.offset - position.offset : -1, tangent ? tangentInfo.offset - position.offset : -1,
            stride, extraSource, extraBytes, extra != 0 ? static_cast<int>(mesh.strides[extraStream]) : 0,
            transformFlags);
        // The transform answers the bytes of one vertex, hence the product.
        return written * count;
    }

    // Any other layout: gather each vertex into the packed source form first.
    uint8_t source[12 + 12 + 16];
    // Room for five channels of four 4-byte components, 80 bytes.
    uint8_t extras[4 * 4 * 5];
    auto* out = static_cast<uint8_t*>(destination);
    // The slots in the gathered vertex are fixed: the tangent stays at 24 even when there is no
    // normal and bytes 12 to 23 go unused.
    const int sourceNormal = normal ? 12 : -1;
    const int sourceTangent = tangent ? 24 : -1;
    for (int i = 0; i < count; ++i)
    {
        const size_t vertex = static_cast<size_t>(firstVertex + i);
        std::memcpy(source, positions + vertex * stride + position.offset, 12);
        if (normal)
            std::memcpy(source + 12, mesh.streams[normalInfo.stream] + vertex * mesh.strides[normalInfo.stream] +
                                         normalInfo.offset, 12);
        if (tangent)
            std::memcpy(source + 24, mesh.streams[tangentInfo.stream] + vertex * mesh.strides[tangentInfo.stream] +
                                         tangentInfo.offset, 16);
        int packed = 0;
        for (int channel = 2; channel <= 6; ++channel)
        {
            if ((extra & (1u << channel)) == 0)
                continue;
            const ChannelInfo& info = layout.channels[channel];
            const int bytes = ChannelBytes(info);
            std::memcpy(extras + packed, mesh.streams[info.stream] + vertex * mesh.strides[info.stream] + info.offset,
                        static_cast<size_t>(bytes));
            packed += bytes;
        }
        // Extra bytes that are not whole words are copied after the transform.
        const int words = packed & ~3;
        // Each call handles a single vertex, so the source stride is just the size of the gathered
        // form and the extra stride can be 0.
        const int written = TransformVertices(out, matrix, 1, source, sourceNormal, sourceTangent, 40, extras, words,
                                              0, transformFlags);
        if (packed != words)
        {
            // Move the tangent (written after the words) to make room for the tail bytes.
            const int tail = packed - words;
            // Example with normal and tangent and 6 extra bytes: 4 go through the transform and 2
            // are the tail. The head is 12 + 12 + 4 = 28, the tangent moves from 28 to 30, and the
            // tail fills 28 and 29. The two tangent ranges overlap, which is why memmove is used.
            const int head = 12 + (normal ? 12 : 0) + words;
            if (tangent)
                std::memmove(out + head + tail, out + head, 16);
            std::memcpy(out + head, extras + words, static_cast<size_t>(tail));
            out += written + tail;
        }
        else
        {
            out += written;
        }
    }
    return static_cast<int>(out - static_cast<uint8_t*>(destination));
}

// On false the totals cover just the instances before the refused one, so they are meaningful only
// with a true answer. No whole instance gives true with both totals 0, even for null pointers.
bool CountShapeInstances(const ShapeInstanceTemplate* templates, int templateCount, const uint32_t* instances,
                         int instanceWords, int64_t& vertexCount, int64_t& indexCount)
{
    vertexCount = 0;
    indexCount = 0;
    // Integer division drops a partial instance: 20 words hold two instances and the last 4 words
    // are ignored.
    const int count = instanceWords > 0 ? instanceWords / kShapeInstanceWords : 0;
    if (count > 0 && (instances == nullptr || templates == nullptr))
        return false;
    for (int i = 0; i < count; ++i)
    {
        ShapeInstance instance;
        std::memcpy(&instance, instances + static_cast<size_t>(i) * kShapeInstanceWords, sizeof(instance));
        // The count is tested for being positive first, since a negative one would turn into a
        // huge unsigned limit in the cast.
        if (templateCount <= 0 || instance.templateIndex >= static_cast<uint32_t>(templateCount))
            return false;
        const ShapeInstanceTemplate& shape = templates[instance.templateIndex];
        if (shape.vertexCount < 0 || shape.indexCount < 0 || (shape.vertexCount > 0 && shape.vertices == nullptr) ||
            (shape.indexCount > 0 && shape.indices == nullptr))
            return false;
        // Indices kept inside the template stay inside the instance's own vertices once its base
        // is added.
        for (int k = 0; k < shape.indexCount; ++k)
            if (shape.indices[k] >= shape.vertexCount)
                return false;
        vertexCount += shape.vertexCount;
        indexCount += shape.indexCount;
    }
    return true;
}

// `vertices` already points at the first vertex to write; `baseVertex` shifts the indices alone.
int WriteShapeInstances(void* vertices, int stride, uint16_t* indices, int baseVertex,
                        const ShapeInstanceTemplate* templates, const uint32_t* instances, int instanceWords,
                        bool withNormal, bool withTangent)
{
    const int count = instanceWords > 0 ? instanceWords / kShapeInstanceWords : 0;
    // 24 bytes without normal and tangent, 12 more for a normal, 16 more for a tangent. The
    // tangent size includes the normal's bytes.
    const int packed = withTangent ? 52 : (withNormal ? 36 : 24);
    auto* out = static_cast<uint8_t*>(vertices);
    int base = baseVertex;
    for (int i = 0; i < count; ++i)
    {
        ShapeInstance instance;
        std::memcpy(&instance, instances + static_cast<size_t>(i) * kShapeInstanceWords, sizeof(instance));
        const ShapeInstanceTemplate& shape = templates[instance.templateIndex];
        Matrix4x4f placement;
        placement.SetIdentity();
        float* m = placement.GetPtr();
        // The translation sits in elements 12 and 13, so the matrix is filled column by column.
        // The identity set before keeps z unchanged. Placement (2, 0, 0, 2, 10, 5) takes the point
        // (1, 1) to (12, 7).
        m[0] = instance.placement[0];
        m[1] = instance.placement[1];
        m[4] = instance.placement[2];
        m[5] = instance.placement[3];
        m[12] = instance.placement[4];
        m[13] = instance.placement[5];
        // The range call packs its vertices tightly, so one call serves only a matching stride;
        // otherwise each vertex gets its own call at its own address. The end of the range is
        // passed before its start.
        if (stride == packed)
            TransformSpriteVertexRange(out, placement, shape.vertices + shape.vertexCount, shape.vertices,
                                       instance.color, withNormal, withTangent);
        else
            for (int v = 0; v < shape.vertexCount; ++v)
                TransformSpriteVertexRange(out + static_cast<size_t>(v) * static_cast<size_t>(stride), placement,
                                           shape.vertices + v + 1, shape.vertices + v, instance.color, withNormal,
                                           withTangent);
        // With baseVertex 100 and four-vertex templates, index 2 of the second instance becomes
        // 106. The sum is cut to 16 bits, so the caller must keep base plus index within 65535.
        for (int k = 0; k < shape.indexCount; ++k)
            *indices++ = static_cast<uint16_t>(shape.indices[k] + base);
        out += static_cast<size_t>(shape.vertexCount) * static_cast<size_t>(stride);
        base += shape.vertexCount;
    }
    return count;
}
