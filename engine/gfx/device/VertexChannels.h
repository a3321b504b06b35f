// The shader channels of a vertex and the formats of their components: eight fixed channels (0
// position, 1 normal, 2 colour, 3 to 6 texture coordinates 0 to 3, 7 tangent; bit c of a channel
// mask stands for channel c) over up to four streams, each described by a `ChannelInfo`. Plain
// values; any thread.
#pragma once

#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstdint>

// One channel descriptor (4 bytes): stream, offset inside a vertex of that stream, format,
// dimension (0 = absent).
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
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTexCoord2 = 5,
    kShaderChannelTexCoord3 = 6,
    kShaderChannelTangent = 7,
    kShaderChannelCount = 8,
};

constexpr uint32_t kChannelMaskTexCoords = 0x78;
constexpr int kMaxVertexStreams = 4;

// Bytes of one component of a channel format (0 for an unknown code).
inline int GetVertexFormatSize(int format)
{
    constexpr int kVertexFormatSizes[4] = {4, 2, 1, 1};
    return format >= 0 && format < 4 ? kVertexFormatSizes[format] : 0;
}

// (format, dimension) of one channel.
struct ChannelFormat
{
    uint8_t format;
    uint8_t dimension;
};

// The default format of each channel: float positions, normals (3), tangents (4) and texture
// coordinates (2), a 4-byte colour.
extern const ChannelFormat kDefaultChannelFormats[kShaderChannelCount];

// Descriptors of the channels of `mask` packed in stream 0; answers the stride.
int BuildPackedChannelLayout(uint32_t mask, const ChannelFormat* formats, ChannelInfo* descriptors);
int BuildPackedChannelLayoutMixed(uint32_t maskA, const ChannelFormat* formatsA, uint32_t maskB,
                                  const ChannelFormat* formatsB, ChannelInfo* descriptors);
