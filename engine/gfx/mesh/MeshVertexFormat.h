// `MeshVertexFormat`: a vertex layout (eight channel descriptors of stream, offset, format and
// dimension; channel c is bit c of a channel mask: 0 position, 1 normal, 2 colour, 3 to 6
// texture coordinates 0 to 3, 7 tangent) and the device vertex declarations drawn from it.
// Declarations are the device's (its cache owns them); a format only narrows its layout to the
// channels asked for. Plain value, no device state kept; main thread only (it asks the device).
#pragma once

#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstdint>

class GfxDevice;

// One channel descriptor (4 bytes): stream, offset inside a vertex of that stream, format
// (0 32-bit float, 1 16-bit float, 2 colour bytes, 3 signed bytes), dimension (0 = absent).
using ChannelInfo = VertexChannelsLayout::Channel;

enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
};

enum ShaderChannel : int
{
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTangent = 7,
    kShaderChannelCount = 8,
};

// Bytes of one component of a channel format (0 for an unknown code).
int GetVertexFormatSize(int format);

// Points every channel of `wanted` that `layout` lacks (position excepted) at the device's
// default streams, which a draw with `streamCount` streams finds in stream `streamCount`: white
// colour and zero texture coordinates (stream 0 of the defaults), normal (0, 0, 1) and tangent
// (1, 0, 0) (stream 1), all as normalised bytes.
void AddDefaultStreamChannels(VertexChannelsLayout& layout, uint32_t wanted, int streamCount);

class MeshVertexFormat
{
public:
    // `streamCount` streams (1 to 4) described by `layout`.
    MeshVertexFormat(const VertexChannelsLayout& layout, int streamCount);
    ~MeshVertexFormat() = default;

    // The device's declaration of the channels of `channelMask`: those the format has, the
    // others from the default streams (`AddDefaultStreamChannels`); null when the device makes
    // none.
    VertexDeclaration* GetVertexDeclaration(GfxDevice& device, uint32_t channelMask) const;

    const VertexChannelsLayout& GetLayout() const { return m_Layout; }
    // The channels with a non-zero dimension.
    uint32_t GetAvailableChannels() const { return m_Available; }
    int GetStreamCount() const { return m_StreamCount; }

private:
    VertexChannelsLayout m_Layout;
    uint32_t m_Available;
    int m_StreamCount;
};
