/*
 * Keeps a vertex layout with a bit mask of the channels it has, and turns a requested channel mask
 * into a declaration from the device. A request is first narrowed to the channels present, then
 * the gaps are filled with default-stream descriptors, and that result goes to the device.
 */
#include "engine/gfx/mesh/MeshVertexFormat.h"

#include "engine/gfx/device/GfxDevice.h"

int GetVertexFormatSize(int format)
{
    static const int kSizes[4] = {4, 2, 1, 1};
    return format >= 0 && format < 4 ? kSizes[format] : 0;
}

void AddDefaultStreamChannels(VertexChannelsLayout& layout, uint32_t wanted, int streamCount)
{
    const uint8_t stream = static_cast<uint8_t>(streamCount);
    for (int channel = 1; channel < kShaderChannelCount; ++channel)
    {
        // Channels with a dimension already set keep their own descriptor, so the caller has to
        // copy its real channels in first.
        if ((wanted & (1u << channel)) == 0 || layout.channels[channel].dimension != 0)
            continue;
        if (channel == kShaderChannelNormal)
            layout.channels[channel] = {stream, 0, kChannelFormatColor, 3};
        else if (channel == kShaderChannelTangent)
            layout.channels[channel] = {stream, 4, kChannelFormatColor, 4};
        else if (channel == kShaderChannelColor)
            layout.channels[channel] = {stream, 0, kChannelFormatColor, 4};
        else
            layout.channels[channel] = {stream, 4, kChannelFormatColor, 2};
    }
}

MeshVertexFormat::MeshVertexFormat(const VertexChannelsLayout& layout, int streamCount)
    : m_Layout(layout), m_Available(0), m_StreamCount(streamCount)
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (layout.channels[channel].dimension != 0)
            m_Available |= 1u << channel;
    }
}

VertexDeclaration* MeshVertexFormat::GetVertexDeclaration(GfxDevice& device, uint32_t channelMask) const
{
    // Zeroed descriptors have dimension 0, which AddDefaultStreamChannels takes as absent: with
    // position and normal stored and mask 0b111, only colour is filled in.
    VertexChannelsLayout narrowed = {};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & m_Available & (1u << channel)) != 0)
            narrowed.channels[channel] = m_Layout.channels[channel];
    }
    AddDefaultStreamChannels(narrowed, channelMask, m_StreamCount);
    return device.GetVertexDeclaration(narrowed);
}
