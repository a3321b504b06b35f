/*
 * Computes how vertex channels are packed into streams, and owns, resizes, converts and serializes
 * the block of bytes laid out that way. BuildLayout sets the descriptors, stream table and data
 * size without touching the bytes, so its callers must then bring m_Data in line: Resize converts
 * the old block, CopyWithChannels fills a new one, TransferFields loads one. Values pass from one
 * layout to another through ConvertVertexChannels, which finds them from the descriptors and
 * strides of both sides. A channel with dimension 0 is absent, and m_Owned tells whether FreeData
 * may release the block.
 */
#include "engine/gfx/mesh/VertexData.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/serialize/SafeReadTransfer.h"
#include "engine/serialize/StreamReadTransfer.h"
#include "engine/serialize/StreamWriteTransfer.h"
#include "engine/serialize/TypeTreeBuildTransfer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

// Each entry lists the channels its stream may hold; BuildLayout intersects it with the wanted
// channels. Here the eight channels share stream 0.
const uint32_t kSingleStreamMasks[kMaxVertexStreams] = {0xFF, 0, 0, 0};
// 0x83 is bits 0, 1 and 7 (position, normal, tangent) for stream 0; 0x7C is bits 2 to 6 (colour
// and texture coordinates) for stream 1. The masks do not overlap, so a channel lands in one
// stream.
const uint32_t kSkinnedStreamMasks[kMaxVertexStreams] = {0x83, 0x7C, 0, 0};

namespace
{
// Gives 0 for an absent channel, whose dimension is 0. Three floats give 12.
int VDChannelBytes(const ChannelInfo& info)
{
    return GetVertexFormatSize(info.format) * info.dimension;
}

// Widens one stored component to float. The bytes are copied out with memcpy because a component
// may sit at any address inside an interleaved vertex.
float VDReadComponent(const uint8_t* p, int format)
{
    switch (format)
    {
    case kChannelFormatFloat:
    {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case kChannelFormatFloat16:
    {
        uint16_t h;
        std::memcpy(&h, p, 2);
        return HalfToFloat(h);
    }
    case kChannelFormatColor: return static_cast<float>(*p) / 255.0f;
    // The factor is 1/127, so 127 reads as 1 and -127 as -1; the extra value -128 lands slightly
    // below -1.
    default: return static_cast<float>(static_cast<int8_t>(*p)) * 0.007874016f;
    }
}

// Whether source format `from` converts into `to` (equal formats copy).
bool VDCanConvert(int from, int to)
{
    // Equal formats answer false here, so a caller must handle them before asking. Half is
    // accepted only as a source: no conversion writes it.
    if (to == kChannelFormatFloat)
        return from == kChannelFormatFloat16 || from == kChannelFormatColor || from == kChannelFormatByte;
    return from == kChannelFormatFloat && (to == kChannelFormatColor || to == kChannelFormatByte);
}

// Accepts only the targets VDCanConvert allows; a half target would fall into the signed byte
// branch. Values out of range are clamped before the cast to int: for colour 0.5 becomes 128
// (127.5 + 0.5) and 3.0 becomes 255.
void VDWriteConverted(uint8_t* p, int format, float v)
{
    if (format == kChannelFormatFloat)
        std::memcpy(p, &v, 4);
    else if (format == kChannelFormatColor)
        *p = v < 0.0f ? 0 : v > 1.0f ? 255 : static_cast<uint8_t>(static_cast<int>(v * 255.0f + 0.5f));
    else
    {
        // Floor after adding one half rounds negative values the same way as positive ones: 0.5
        // gives 64 and -0.5 gives -63. The result stays within -127 to 127, so -128 is never
        // written.
        const int b = v < -1.0f ? -127 : v > 1.0f ? 127 : static_cast<int>(std::floor(v * 127.0f + 0.5f));
        *p = static_cast<uint8_t>(static_cast<int8_t>(b));
    }
}

// Stores 1.0 in the channel's own format, for the w that a position gains when it grows to four
// components.
void VDWriteOne(uint8_t* p, int format)
{
    if (format == kChannelFormatFloat)
    {
        const float one = 1.0f;
        std::memcpy(p, &one, 4);
    }
    else if (format == kChannelFormatFloat16)
    {
        // 0x3C00 is the bit pattern of 1.0 in half precision.
        const uint16_t one = 0x3C00;
        std::memcpy(p, &one, 2);
    }
    else
        *p = format == kChannelFormatColor ? 255 : 127;
}
} // namespace

// Works channel by channel, walking a source and a destination pointer by their own strides. Both
// blocks must hold vertexCount rows for the channels concerned and must not overlap, since the
// copies use memcpy. Destination bytes of channels that are skipped keep what they held.
void ConvertVertexChannels(uint32_t vertexCount, uint32_t mask, const VertexStreamInfo* sourceStreams,
                           const ChannelInfo* sourceChannels, const uint8_t* source,
                           const VertexStreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                           uint8_t* destination)
{
    // Stops once no mask bit is left at or above c.
    for (int c = 0; c < kShaderChannelCount && (mask >> c) != 0; ++c)
    {
        if ((mask & (1u << c)) == 0)
            continue;
        const ChannelInfo& si = sourceChannels[c];
        const ChannelInfo& di = destinationChannels[c];
        // A channel missing on either side is skipped, so the mask may name channels that one
        // layout lacks.
        if (si.dimension == 0 || di.dimension == 0)
            continue;
        const VertexStreamInfo& ss = sourceStreams[si.stream];
        const VertexStreamInfo& ds = destinationStreams[di.stream];
        const uint8_t* src = source + ss.offset + si.offset;
        uint8_t* dst = destination + ds.offset + di.offset;
        // Only the components both sides have are carried over; a narrower destination drops the
        // last ones.
        const int k = std::min(si.dimension, di.dimension);
        if (si.format == di.format)
        {
            const int z = GetVertexFormatSize(si.format);
            const size_t copy = static_cast<size_t>(k) * z;
            // Bytes the destination has beyond the source. A 3-float position going to 4 floats
            // has copy = 12 and rest = 4; those 4 bytes are zeroed and then, for a position,
            // overwritten with 1.0.
            const size_t rest = static_cast<size_t>(di.dimension - k) * z;
            if (rest == 0)
            {
                // The same values in both layouts: one strided run (a block when both are packed).
                CopyStrided(dst, static_cast<size_t>(ds.stride), src, static_cast<size_t>(ss.stride), copy, vertexCount);
                continue;
            }
            for (uint32_t v = 0; v < vertexCount; ++v)
            {
                std::memcpy(dst, src, copy);
                if (rest != 0)
                    std::memset(dst + copy, 0, rest);
                // A position gains w = 1.
                if (c == kShaderChannelVertex && k <= 3 && di.dimension == 4)
                    VDWriteOne(dst + 3 * z, di.format);
                src += ss.stride;
                dst += ds.stride;
            }
            continue;
        }
        // A refused channel costs only itself: its destination bytes stay untouched and the loop
        // goes on. In Resize those bytes were already cleared, so the channel reads as zero.
        if (!VDCanConvert(si.format, di.format))
        {
            NUVRA_ERROR_MSG("Unsupported conversion of vertex formats");
            continue;
        }
        const int sz = GetVertexFormatSize(si.format);
        const int dz = GetVertexFormatSize(di.format);
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            for (int i = 0; i < k; ++i)
                VDWriteConverted(dst + i * dz, di.format, VDReadComponent(src + i * sz, si.format));
            // Components the source lacks become 0, except the fourth of a position, which becomes
            // 1, as in the equal-format path above.
            for (int i = k; i < di.dimension; ++i)
            {
                if (i == 3 && c == kShaderChannelVertex)
                    VDWriteOne(dst + i * dz, di.format);
                else
                    std::memset(dst + i * dz, 0, static_cast<size_t>(dz));
            }
            src += ss.stride;
            dst += ds.stride;
        }
    }
}

// Uses the same packing rule as BuildLayout, for one stream. With a 3-float position and a 4-byte
// colour the offsets are 0 and 12 and the stride is 16. Entries of channels outside the mask are
// not written, and null offsets asks for the stride alone.
int ComputeChannelOffsets(uint32_t mask, const ChannelFormat* formats, uint8_t* offsets)
{
    int stride = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask & (1u << c)) == 0)
            continue;
        if (offsets != nullptr)
            offsets[c] = static_cast<uint8_t>(stride);
        stride += GetVertexFormatSize(formats[c].format) * formats[c].dimension;
    }
    return stride;
}

VertexData::~VertexData()
{
    FreeData();
}

// Leaves the layout, the vertex count and m_DataSize as they are, so m_DataSize can be non-zero
// with no block; code that touches bytes must test m_Data. An array taken by WrapChannelArray is
// only forgotten, and ownership returns to its default.
void VertexData::FreeData()
{
    if (m_Data != nullptr && m_Owned)
        FreeMemory(m_Data, kMemVertexData);
    m_Data = nullptr;
    m_Owned = true;
}

void VertexData::ReleaseBytesKeepLayout()
{
    FreeData();
}

void VertexData::ResetToEmpty()
{
    FreeData();
    std::memset(m_Channels, 0, sizeof(m_Channels));
    std::memset(m_Streams, 0, sizeof(m_Streams));
    m_BytesPerVertex = 0;
    m_CurrentChannels = 0;
    m_VertexCount = 0;
    m_DataSize = 0;
}

// m_DataSize must be final before the call. The previous pointer is overwritten without being
// freed, so callers release it or save it first.
void VertexData::AllocateBlock()
{
    m_Data = static_cast<uint8_t*>(AllocateMemory(static_cast<size_t>(m_DataSize) + 16, 32, kMemVertexData));
    std::memset(m_Data, 0, static_cast<size_t>(m_DataSize) + 16);
    m_Owned = true;
}

namespace
{
// Clears `bytes` bytes at each of `rows` rows `stride` apart; the common channel sizes are
// written as fixed-size stores rather than a call a row.
template <size_t Bytes>
void ClearRows(uint8_t* out, size_t stride, uint32_t rows)
{
    static constexpr uint8_t kZero[Bytes] = {};
    for (uint32_t v = 0; v < rows; ++v, out += stride)
        std::memcpy(out, kZero, Bytes);
}

// Needs `bytes` to be no more than `stride`, or a row would clear into the next one.
void ClearStrided(uint8_t* out, size_t stride, size_t bytes, uint32_t rows)
{
    switch (bytes)
    {
    case 4:
        ClearRows<4>(out, stride, rows);
        return;
    case 8:
        ClearRows<8>(out, stride, rows);
        return;
    case 12:
        ClearRows<12>(out, stride, rows);
        return;
    case 16:
        ClearRows<16>(out, stride, rows);
        return;
    default:
        for (uint32_t v = 0; v < rows; ++v, out += stride)
            std::memset(out, 0, bytes);
    }
}
} // namespace

// Saves clearing bytes that are about to be overwritten. Until the caller fills the rows of
// copiedChannels they hold whatever the allocator returned, so that mask may name only channels
// the following conversion writes in full.
void VertexData::AllocateBlockForCopy(uint32_t copiedRows, uint32_t copiedChannels)
{
    const size_t blockSize = static_cast<size_t>(m_DataSize) + 16;
    m_Data = static_cast<uint8_t*>(AllocateMemory(blockSize, 32, kMemVertexData));
    m_Owned = true;
    const uint32_t rows = std::min(copiedRows, m_VertexCount);
    // The streams lie in order, each at its 16-byte aligned offset: the gaps before them, their rows
    // past the copied ones and their channels that are not copied are cleared, then the tail.
    size_t cleared = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamInfo& stream = m_Streams[s];
        if (stream.channelMask == 0)
            continue;
        const size_t stride = stream.stride;
        uint8_t* base = m_Data + stream.offset;
        // Clears the alignment gap since the previous stream's end. If stream 0 ends at byte 72,
        // stream 1 starts at 80 and 8 bytes are cleared.
        std::memset(m_Data + cleared, 0, stream.offset - cleared);
        const uint32_t notCopied = stream.channelMask & ~copiedChannels;
        // With nothing to be copied into this stream one clear covers its rows. Otherwise clearing
        // channel by channel is enough, because the channels of a stream fill its stride with no
        // gaps.
        if (notCopied == stream.channelMask)
            std::memset(base, 0, rows * stride);
        else
        {
            for (int c = 0; c < kShaderChannelCount && (notCopied >> c) != 0; ++c)
            {
                if ((notCopied & (1u << c)) == 0)
                    continue;
                const size_t bytes = static_cast<size_t>(VDChannelBytes(m_Channels[c]));
                ClearStrided(base + m_Channels[c].offset, stride, bytes, rows);
            }
        }
        // Rows past the copied ones are cleared whole, since the conversion does not reach them.
        std::memset(base + rows * stride, 0, (m_VertexCount - rows) * stride);
        cleared = stream.offset + static_cast<size_t>(m_VertexCount) * stride;
    }
    std::memset(m_Data + cleared, 0, blockSize - cleared);
}

// Ownership travels with the pointer; leaving m_Owned behind could free a caller's array or leak a
// block.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_BytesPerVertex, other.m_BytesPerVertex);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_Owned, other.m_Owned);
}

// On return m_Data still holds the old arrangement, so the caller must convert, replace or drop
// it. The stream masks must not overlap: a channel named twice would count in both strides while
// its descriptor points to the later stream.
void VertexData::BuildLayout(uint32_t vertexCount, uint32_t setChannels, uint32_t clearChannels,
                             const uint32_t* streamMasks, const ChannelFormat* formats)
{
    // Clearing is applied first, so a channel in both masks stays. A wanted channel that no stream
    // mask names is dropped, because m_CurrentChannels is rebuilt from the streams below.
    const uint32_t wanted = (m_CurrentChannels & ~clearChannels) | setChannels;
    m_CurrentChannels = 0;
    m_BytesPerVertex = 0;
    m_VertexCount = vertexCount;
    uint64_t running = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        m_Streams[s] = {};
        const uint32_t mask = streamMasks[s] & wanted;
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        // The stream's channels in channel order, lowest bit first.
        for (uint32_t rest = mask & ((1u << kShaderChannelCount) - 1); rest != 0; rest &= rest - 1)
        {
            const int c = std::countr_zero(rest);
            ChannelInfo& info = m_Channels[c];
            info.stream = static_cast<uint8_t>(s);
            info.offset = static_cast<uint8_t>(stride);
            // A kept channel still has its format and dimension in m_Channels from the old layout;
            // only its stream and offset are new. This is why the descriptors are not wiped at the
            // start.
            if ((setChannels & (1u << c)) != 0)
            {
                info.format = formats[c].format;
                info.dimension = formats[c].dimension;
            }
            stride += static_cast<uint32_t>(VDChannelBytes(info));
        }
        // Rounds up to a multiple of 16: three vertices of 24 bytes end at 72, so the next stream
        // starts at 80. The sum is kept in 64 bits, and no padding follows the last stream.
        running = (running + 15) & ~uint64_t(15);
        m_Streams[s] = {mask, static_cast<uint32_t>(running), static_cast<uint8_t>(stride)};
        m_BytesPerVertex += stride;
        running += static_cast<uint64_t>(vertexCount) * stride;
    }
    // Absent channels end with dimension 0, the mark by which ConvertVertexChannels skips them.
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = {};
    }
    m_DataSize = static_cast<uint32_t>(running);
}

void VertexData::Resize(uint32_t vertexCount, uint32_t setChannels, uint32_t clearChannels,
                        const uint32_t* streamMasks, const ChannelFormat* formats)
{
    // BuildLayout overwrites the descriptors, and the old ones are needed to find the values in
    // the old block, so they are saved first.
    ChannelInfo oldChannels[kShaderChannelCount];
    VertexStreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;
    uint8_t* oldData = m_Data;
    const bool oldOwned = m_Owned;

    BuildLayout(vertexCount, setChannels, clearChannels, streamMasks, formats);
    if (vertexCount == 0)
    {
        // m_Data and m_Owned still describe the old block here, so FreeData releases it or, if it
        // was wrapped, just lets go. The new layout stays.
        FreeData();
        return;
    }
    // With equal descriptors and stream offsets, existing rows keep their place and only the end
    // moves. A single stream meets this for any count. With a second stream the offset usually
    // shifts: at 24 bytes, 100 vertices put it at 2400 and 101 at 2432. A wrapped array is
    // excluded because it is not ours to reallocate.
    if (oldData != nullptr && oldOwned && std::memcmp(oldChannels, m_Channels, sizeof(oldChannels)) == 0 &&
        std::memcmp(oldStreams, m_Streams, sizeof(oldStreams)) == 0)
    {
        m_Data = static_cast<uint8_t*>(
            ReallocateMemory(oldData, static_cast<size_t>(m_DataSize) + 16, 32, kMemVertexData));
        // Growth is cleared from the old data end, which includes the old slack bytes. Going from
        // 1200 to 2400 bytes clears 1200 up to 2416.
        if (oldSize < m_DataSize + 16)
            std::memset(m_Data + oldSize, 0, static_cast<size_t>(m_DataSize) + 16 - oldSize);
        return;
    }
    if (oldData == nullptr)
    {
        AllocateBlock();
        return;
    }
    // Only the channels both layouts hold in the same format, at no more components than before,
    // are copied whole by the conversion (one strided run each); every other byte of the new
    // block starts zeroed.
    const uint32_t rows = std::min(oldCount, vertexCount);
    // Holds the channels present before and after. The conversion gets this whole mask, while
    // `copied` below is the stricter subset whose bytes may be left uncleared: a channel that
    // changes format or gains components is cleared first and then converted.
    const uint32_t kept = oldMask & m_CurrentChannels;
    uint32_t copied = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& before = oldChannels[c];
        const ChannelInfo& after = m_Channels[c];
        if ((kept & (1u << c)) != 0 && before.dimension != 0 && after.dimension != 0 && before.format == after.format &&
            after.dimension <= before.dimension)
            copied |= 1u << c;
    }
    AllocateBlockForCopy(rows, copied);
    ConvertVertexChannels(rows, kept, oldStreams, oldChannels, oldData, m_Streams, m_Channels, m_Data);
    // The old block can go only after the conversion has read it. A wrapped array is left to its
    // caller, and this record now owns its new block.
    if (oldOwned)
        FreeMemory(oldData, kMemVertexData);
}

// The source must be another record, because this one is reset before the source is read. Channels
// of the mask that the source lacks are in none of its stream masks, so BuildLayout drops them.
void VertexData::CopyWithChannels(const VertexData& source, uint32_t mask)
{
    ResetToEmpty();
    uint32_t masks[kMaxVertexStreams];
    ChannelFormat formats[kShaderChannelCount];
    source.GetStreamMasks(masks);
    source.GetChannelFormats(formats);
    BuildLayout(source.m_VertexCount, mask, 0, masks, formats);
    if (m_VertexCount == 0 && source.m_Data == nullptr)
        return;
    AllocateBlock();
    // A source that has a layout but no bytes, as after ReleaseBytesKeepLayout, gives a
    // zero-filled block.
    if (source.m_Data == nullptr)
        return;
    if (m_DataSize == source.m_DataSize)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        ConvertVertexChannels(m_VertexCount, mask, source.m_Streams, source.m_Channels, source.m_Data, m_Streams,
                              m_Channels, m_Data);
}

// Builds a one-stream layout by hand: stream 0, offset 0, values tightly packed, so 3 floats give
// a stride of 12. The array must outlive its use here and has no slack bytes counted. A later
// Resize to a non-zero count moves the values into an owned block.
void VertexData::WrapChannelArray(void* array, uint32_t vertexCount, int channel, int format, int dimension)
{
    ResetToEmpty();
    const uint8_t stride = static_cast<uint8_t>(GetVertexFormatSize(format) * dimension);
    m_Channels[channel] = {0, 0, static_cast<uint8_t>(format), static_cast<uint8_t>(dimension)};
    m_CurrentChannels = 1u << channel;
    m_Streams[0] = {m_CurrentChannels, 0, stride};
    m_BytesPerVertex = stride;
    m_VertexCount = vertexCount;
    m_DataSize = vertexCount * stride;
    m_Data = static_cast<uint8_t*>(array);
    m_Owned = false;
}

void VertexData::FillNewVertices(uint32_t firstVertex, uint32_t count, uint32_t mask)
{
    if (m_Data == nullptr)
        return;
    // The range is cut at the vertex count, so asking for 10 vertices from 95 in a record of 100
    // fills 95 to 99.
    const uint32_t last = std::min(firstVertex + count, m_VertexCount);
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask & m_CurrentChannels & (1u << c)) == 0)
            continue;
        const ChannelInfo& info = m_Channels[c];
        const VertexStreamInfo& stream = m_Streams[info.stream];
        // The value is repeated over each byte of the channel; 0xFF in a byte colour component
        // reads back as 1.0.
        const int value = c == kShaderChannelColor ? 0xFF : 0;
        for (uint32_t v = firstVertex; v < last; ++v)
            std::memset(m_Data + stream.offset + info.offset + static_cast<size_t>(v) * stream.stride, value,
                        static_cast<size_t>(VDChannelBytes(info)));
    }
}

// The destination must already have its block, or nothing is copied. The count is not clamped, so
// both records must hold at least vertexCount vertices.
void VertexData::CopyChannelsTo(uint32_t vertexCount, uint32_t mask, VertexData& destination) const
{
    if (m_Data == nullptr || destination.m_Data == nullptr)
        return;
    ConvertVertexChannels(vertexCount, mask, m_Streams, m_Channels, m_Data, destination.m_Streams,
                          destination.m_Channels, destination.m_Data);
}

// Reverses each multi-byte component in place, so a second call restores the data. The descriptors
// and counts are not changed.
void VertexData::SwapEndianness()
{
    if (m_Data == nullptr)
        return;
    for (const VertexStreamInfo& stream : m_Streams)
    {
        if (stream.stride == 0)
            continue;
        for (uint32_t v = 0; v < m_VertexCount; ++v)
        {
            uint8_t* vertex = m_Data + stream.offset + static_cast<size_t>(v) * stream.stride;
            int offset = 0;
            for (int c = 0; c < kShaderChannelCount; ++c)
            {
                if ((stream.channelMask & (1u << c)) == 0)
                    continue;
                const ChannelInfo& info = m_Channels[c];
                const int z = GetVertexFormatSize(info.format);
                if (z >= 2)
                {
                    for (int i = 0; i < info.dimension; ++i)
                        std::reverse(vertex + offset + i * z, vertex + offset + (i + 1) * z);
                }
                // The position is rebuilt by summing channel sizes, which relies on BuildLayout's
                // packing in channel order. One-byte channels are not swapped but must still
                // advance it.
                offset += VDChannelBytes(info);
            }
        }
    }
}

void VertexData::GetChannelFormats(ChannelFormat* out) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
        out[c] = {m_Channels[c].format, m_Channels[c].dimension};
}

void VertexData::GetStreamMasks(uint32_t* out) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        out[s] = m_Streams[s].channelMask;
}

// The address is stream offset + channel offset + vertex times stride: in the 60-byte interleaved
// layout the normal of vertex 2 is at 0 + 12 + 120 = 132. firstVertex is not checked against the
// vertex count.
StrideIterator VertexData::GetChannelIterator(int channel, uint32_t firstVertex) const
{
    if (m_Data == nullptr || channel < 0 || channel >= kShaderChannelCount || !HasChannel(channel))
        return {nullptr, 1};
    const ChannelInfo& info = m_Channels[channel];
    const VertexStreamInfo& stream = m_Streams[info.stream];
    return {m_Data + stream.offset + info.offset + static_cast<size_t>(firstVertex) * stream.stride, stream.stride};
}

namespace
{
// The byte count of the "m_DataSize" field of whichever transfer runs (0 for others).
int32_t VDTransferDataCount(Transfer& transfer, int32_t count)
{
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
    {
        write->TransferTypelessData(count);
        return count;
    }
    if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
    {
        read->TransferTypelessData(count);
        return count;
    }
    if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
    {
        count = 0;
        safe->TransferTypelessData(count, "m_DataSize");
        return count;
    }
    if (auto* tree = dynamic_cast<TypeTreeBuildTransfer*>(&transfer))
        tree->TransferTypelessData(count, "m_DataSize", 1);
    return 0;
}

void VDTransferDataBytes(Transfer& transfer, int32_t count, uint8_t* bytes)
{
    if (auto* write = dynamic_cast<StreamWriteTransfer*>(&transfer))
        write->TransferTypelessDataBytes(count, bytes);
    else if (auto* read = dynamic_cast<StreamReadTransfer*>(&transfer))
        read->TransferTypelessDataBytes(count, bytes);
    else if (auto* safe = dynamic_cast<SafeReadTransfer*>(&transfer))
        safe->TransferTypelessDataBytes(count, bytes);
}

// The order of these four one-byte fields is part of the stored record.
void VDTransferChannel(Transfer& transfer, ChannelInfo& info)
{
    TransferField(transfer, "stream", info.stream, 1);
    TransferField(transfer, "offset", info.offset, 1);
    TransferField(transfer, "format", info.format, 1);
    TransferField(transfer, "dimension", info.dimension, 1);
}
} // namespace

void VertexData::TransferFields(Transfer& transfer)
{
    if (transfer.IsRemapping())
        return;
    const bool reading = transfer.IsReading();
    // The stored values go into locals, so the members stay intact until the new layout is built.
    uint32_t currentChannels = m_CurrentChannels;
    uint32_t vertexCount = m_VertexCount;
    TransferField(transfer, "m_CurrentChannels", currentChannels, 1);
    TransferField(transfer, "m_VertexCount", vertexCount, 1);

    ChannelInfo stored[kShaderChannelCount] = {};
    int32_t storedCount = kShaderChannelCount;
    bool channelsFound = false;
    if (!reading)
        std::memcpy(stored, m_Channels, sizeof(stored));
    if (transfer.BeginField("m_Channels", "vector", 1))
    {
        if (transfer.BeginArray(storedCount, 1))
        {
            channelsFound = true;
            // A type tree describes the element once, whatever the array's length.
            const int32_t visits = transfer.IsBuildingTypeTree() ? 1 : storedCount;
            for (int32_t i = 0; i < visits; ++i)
            {
                ChannelInfo scratch = {};
                // Entries past the eighth are read into a scratch descriptor, so a longer stored
                // array is still consumed in full without writing past `stored`.
                ChannelInfo& info = i < kShaderChannelCount ? stored[i] : scratch;
                if (transfer.BeginField("data", "ChannelInfo", 0))
                {
                    VDTransferChannel(transfer, info);
                    transfer.EndField();
                }
            }
            transfer.EndArray();
        }
        transfer.EndField();
    }
    // On reading, a missing array counts as zero descriptors, which selects the form that has only
    // a channel mask.
    if (!channelsFound)
        storedCount = reading ? 0 : storedCount;

    if (!reading)
    {
        // A record whose bytes were released still has its m_DataSize, so the count written
        // depends on the block being there.
        const int32_t count = m_Data != nullptr ? static_cast<int32_t>(m_DataSize) : 0;
        VDTransferDataCount(transfer, count);
        if (count > 0)
            VDTransferDataBytes(transfer, count, m_Data);
        transfer.Align();
        return;
    }

    // Descriptors by stored form.
    ChannelInfo channels[kShaderChannelCount] = {};
    bool layoutValid = true;
    // With no descriptors, bits 0 to 4 keep their meaning and bit 5 is the tangent, which moves to
    // bit 7: 0x23 becomes 0x83. The layout is then built as one stream with the default formats.
    if (storedCount == 0)
        currentChannels = (currentChannels & 0x1F) | ((currentChannels & 0x20) != 0 ? 0x80 : 0);
    else if (storedCount == 6)
    {
        // In the six-entry form slot 5 is the tangent and belongs in channel 7; channels 5 and 6
        // stay absent. A byte colour is taken as four components whatever dimension was stored.
        for (int c = 0; c < 5; ++c)
            channels[c] = stored[c];
        channels[kShaderChannelTangent] = stored[5];
        if (channels[kShaderChannelColor].format == kChannelFormatColor)
            channels[kShaderChannelColor].dimension = 4;
    }
    else if (storedCount == kShaderChannelCount)
        std::memcpy(channels, stored, sizeof(channels));
    else
    {
        NUVRA_ERROR_MSG("Unknown shader channel count");
        currentChannels = 0;
    }

    uint32_t masks[kMaxVertexStreams] = {};
    uint32_t present = 0;
    ChannelFormat formats[kShaderChannelCount] = {};
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if (channels[c].dimension == 0)
            continue;
        // The stream is tested before it indexes `masks`. A bad descriptor only sets a flag, so
        // that the count and bytes fields are still visited below.
        if (channels[c].stream >= kMaxVertexStreams || GetVertexFormatSize(channels[c].format) == 0 ||
            channels[c].dimension > 4)
            layoutValid = false;
        else
        {
            masks[channels[c].stream] |= 1u << c;
            present |= 1u << c;
            formats[c] = {channels[c].format, channels[c].dimension};
        }
    }

    ResetToEmpty();
    if (present != 0)
        BuildLayout(vertexCount, present, ~present, masks, formats);
    else
        BuildLayout(vertexCount, currentChannels, ~currentChannels, kSingleStreamMasks, kDefaultChannelFormats);

    const int32_t count = VDTransferDataCount(transfer, 0);
    // The rebuilt layout must fit the stored bytes (its size is checked unwrapped).
    const bool bytesFit = static_cast<uint64_t>(m_VertexCount) * m_BytesPerVertex <= static_cast<uint64_t>(count) &&
                          static_cast<uint32_t>(count) >= m_DataSize;
    // Both tests count. 2^28 vertices of 16 bytes need 2^32 bytes, which wraps to 0 in the 32-bit
    // m_DataSize, and only the 64-bit product shows it. The m_DataSize test adds the alignment
    // gaps between streams, which the product leaves out.
    if (!layoutValid || !bytesFit)
    {
        // The bytes cannot back the layout: nothing is kept.
        NUVRA_ERROR_MSG("Vertex data has an invalid channel layout or too few bytes");
        VDTransferDataBytes(transfer, count, nullptr);
        transfer.Align();
        ResetToEmpty();
        return;
    }
    // The stored count may exceed what the layout needs; taking it over before AllocateBlock makes
    // the block large enough for the bytes read next, and a later write emits the same number.
    m_DataSize = static_cast<uint32_t>(count);
    if (count > 0)
    {
        AllocateBlock();
        VDTransferDataBytes(transfer, count, m_Data);
    }
    transfer.Align();
}

// The offsets are running sums in channel order, matching BuildLayout's packing: 12, 24, 28, 36,
// 44, and 44 + 16 gives the stride of 60. Changing a format or dimension means changing the
// offsets after it. Channels not set here stay at dimension 0.
VertexChannelsLayout FullInterleavedVertexLayout()
{
    VertexChannelsLayout layout = {};
    layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelNormal] = {0, 12, kChannelFormatFloat, 3};
    layout.channels[kShaderChannelColor] = {0, 24, kChannelFormatColor, 4};
    layout.channels[kShaderChannelTexCoord0] = {0, 28, kChannelFormatFloat, 2};
    layout.channels[kShaderChannelTexCoord1] = {0, 36, kChannelFormatFloat, 2};
    layout.channels[kShaderChannelTangent] = {0, 44, kChannelFormatFloat, 4};
    return layout;
}
