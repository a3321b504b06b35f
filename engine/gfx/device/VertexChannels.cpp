/*
 * Lays out vertex channels one after another in a single stream, in channel order, the one-mask
 * form being the two-mask form with an empty second mask.
 */
#include "engine/gfx/device/VertexChannels.h"

const ChannelFormat kDefaultChannelFormats[kShaderChannelCount] = {
    {kChannelFormatFloat, 3}, {kChannelFormatFloat, 3}, {kChannelFormatColor, 4}, {kChannelFormatFloat, 2},
    {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2}, {kChannelFormatFloat, 4}};

int BuildPackedChannelLayoutMixed(uint32_t maskA, const ChannelFormat* formatsA, uint32_t maskB,
                                  const ChannelFormat* formatsB, ChannelInfo* descriptors)
{
    int stride = 0;
    const uint32_t mask = maskA | maskB;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((mask & (1u << c)) == 0)
            continue;
        const ChannelFormat& f = (maskA & (1u << c)) != 0 ? formatsA[c] : formatsB[c];
        // Only channels in a mask are written; other descriptors keep the caller's values. With
        // the default formats, mask 0x0D gives offsets 0, 12 and 16 and stride 24.
        descriptors[c] = {0, static_cast<uint8_t>(stride), f.format, f.dimension};
        stride += GetVertexFormatSize(f.format) * f.dimension;
    }
    return stride;
}

int BuildPackedChannelLayout(uint32_t mask, const ChannelFormat* formats, ChannelInfo* descriptors)
{
    return BuildPackedChannelLayoutMixed(mask, formats, 0, formats, descriptors);
}
