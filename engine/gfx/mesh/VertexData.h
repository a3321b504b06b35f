// `VertexData`: the description and storage of per-vertex data. Eight fixed shader channels
// (0 position, 1 normal, 2 colour, 3 to 6 texture coordinates 0 to 3, 7 tangent; bit c of a
// channel mask stands for channel c) are spread over up to four interleaved streams held in one
// data block. Inside a stream the present channels are packed in channel order; used streams
// follow each other in stream order, each starting on a multiple of 16 bytes; the block is the
// data size plus 16 slack bytes, 32-byte aligned, zero-filled when allocated.
//
// Serialized record "VertexData" (current channels, vertex count, channel descriptors, the data
// bytes). Reading rebuilds the layout from the stored descriptors; the stored stream offsets are
// hints only. A stored descriptor count other than 0, 6 or 8 reports "Unknown shader channel
// count"; a stored stream above 3 or a byte count below what the rebuilt layout needs loads no
// channels and no bytes, with an error. No lock: a mesh's vertex data is changed only by the
// main thread after its payload was made private.
#pragma once

#include "engine/gfx/device/VertexChannels.h"

#include <cstddef>
#include <cstdint>

class Transfer;

// One interleaved stream of 60-byte vertices: position (3 floats), normal (3 floats), colour
// (4 bytes), two texture coordinates (2 floats each) and tangent (4 floats). The layout of UI
// vertices and of the shader prewarm's triangle.
VertexChannelsLayout FullInterleavedVertexLayout();

extern const uint32_t kSingleStreamMasks[kMaxVertexStreams];
extern const uint32_t kSkinnedStreamMasks[kMaxVertexStreams];

struct VertexStreamInfo
{
    uint32_t channelMask;
    uint32_t offset;
    uint8_t stride;
};

// Strided access to one channel: the address of the first value and the step between values.
struct StrideIterator
{
    uint8_t* data;
    int stride;
};

namespace VertexCopy
{
template <size_t Bytes>
inline void Strided(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, uint32_t count)
{
    for (uint32_t v = 0; v < count; ++v)
        __builtin_memcpy(dst + size_t(v) * dstStride, src + size_t(v) * srcStride, Bytes);
}
} // namespace VertexCopy

// Copies count values of `bytes` bytes from a strided source into a strided destination: one block
// copy when both are tightly packed, else one fixed-size copy per value for the usual sizes.
inline void CopyStrided(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t bytes,
                        uint32_t count)
{
    if (dstStride == bytes && srcStride == bytes)
    {
        __builtin_memcpy(dst, src, bytes * count);
        return;
    }
    switch (bytes)
    {
    case 4: VertexCopy::Strided<4>(dst, dstStride, src, srcStride, count); return;
    case 8: VertexCopy::Strided<8>(dst, dstStride, src, srcStride, count); return;
    case 12: VertexCopy::Strided<12>(dst, dstStride, src, srcStride, count); return;
    case 16: VertexCopy::Strided<16>(dst, dstStride, src, srcStride, count); return;
    default:
        for (uint32_t v = 0; v < count; ++v)
            __builtin_memcpy(dst + size_t(v) * dstStride, src + size_t(v) * srcStride, bytes);
    }
}

class VertexData
{
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Recomputes the layout for `vertexCount` vertices: the channels (current - clear) | set,
    // spread by `streamMasks`; channels of `set` take their format from `formats`, others keep
    // theirs. Allocates nothing.
    void BuildLayout(uint32_t vertexCount, uint32_t setChannels, uint32_t clearChannels, const uint32_t* streamMasks,
                     const ChannelFormat* formats);
    // `BuildLayout`, then brings the block to the new layout keeping the values of the channels
    // and vertices present before and after.
    void Resize(uint32_t vertexCount, uint32_t setChannels, uint32_t clearChannels, const uint32_t* streamMasks,
                const ChannelFormat* formats);
    // This record (which must be empty) becomes a copy of `source`'s vertices for the channels of
    // `mask`, with the source's stream masks and formats.
    void CopyWithChannels(const VertexData& source, uint32_t mask);
    // Describes a caller's array as the only channel; the array is never freed by this record.
    void WrapChannelArray(void* array, uint32_t vertexCount, int channel, int format, int dimension);
    void FreeData();
    void Swap(VertexData& other);
    // Colour bytes 0xFF, every other channel of `mask` zero, for the given vertices.
    void FillNewVertices(uint32_t firstVertex, uint32_t count, uint32_t mask);
    void CopyChannelsTo(uint32_t vertexCount, uint32_t mask, VertexData& destination) const;
    // Reverses the bytes of every float and half component of every vertex.
    void SwapEndianness();

    void GetChannelFormats(ChannelFormat* out) const;
    void GetStreamMasks(uint32_t* out) const;
    // {null, 1} when there is no block or the channel is absent.
    StrideIterator GetChannelIterator(int channel, uint32_t firstVertex) const;

    bool HasChannel(int channel) const { return (m_CurrentChannels & (1u << channel)) != 0; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint64_t GetBytesPerVertex() const { return m_BytesPerVertex; }
    uint8_t* GetDataPtr() const { return m_Data; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const VertexStreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const VertexChannelsLayout& GetLayout() const { return *reinterpret_cast<const VertexChannelsLayout*>(m_Channels); }
    // Frees the vertex bytes and keeps the layout and vertex count.
    void ReleaseBytesKeepLayout();

    // The serialized record's fields (one visit for every transfer kind).
    void TransferFields(Transfer& transfer);

private:
    friend void ConvertVertexChannels(uint32_t, uint32_t, const VertexStreamInfo*, const ChannelInfo*, const uint8_t*,
                                      const VertexStreamInfo*, const ChannelInfo*, uint8_t*);
    void AllocateBlock();
    // A block for the current layout whose bytes are all zero except the first `copiedRows` rows
    // of the channels of `copiedChannels`, which the caller writes whole next.
    void AllocateBlockForCopy(uint32_t copiedRows, uint32_t copiedChannels);
    void ResetToEmpty();

    ChannelInfo m_Channels[kShaderChannelCount] = {};
    VertexStreamInfo m_Streams[kMaxVertexStreams] = {};
    uint64_t m_BytesPerVertex = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    bool m_Owned = true;
};

// Converts the channels of `mask` for `vertexCount` vertices between two layouts.
void ConvertVertexChannels(uint32_t vertexCount, uint32_t mask, const VertexStreamInfo* sourceStreams,
                           const ChannelInfo* sourceChannels, const uint8_t* source,
                           const VertexStreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                           uint8_t* destination);

// Offsets of the channels of `mask` packed in one stream; answers the stride.
int ComputeChannelOffsets(uint32_t mask, const ChannelFormat* formats, uint8_t* offsets);
