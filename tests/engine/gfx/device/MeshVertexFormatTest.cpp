/*
 * Checks that equal vertex layouts share one format object and that a declaration layout fills in
 * channels the mesh lacks. Masks are turned into packed layouts, registered with a local manager
 * and expanded for the channels a shader asks for. The filling depends on the global graphics
 * caps, which the test changes and restores.
 */
#include "engine/gfx/device/MeshVertexFormat.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Bit n of the mask selects channel n, so 0x0B means channels 0, 1 and 3.
VertexChannelsLayout Packed(uint32_t mask)
{
    VertexChannelsLayout layout = {};
    BuildPackedChannelLayout(mask, kDefaultChannelFormats, layout.channels);
    return layout;
}

bool Same(const ChannelInfo& a, const ChannelInfo& b)
{
    return std::memcmp(&a, &b, sizeof(ChannelInfo)) == 0;
}

TEST(MeshVertexFormat, EqualLayoutsShareOneNumberedFormat)
{
    MeshVertexFormatManager manager;
    MeshVertexFormat* first = manager.GetVertexFormat(Packed(0x0B));
    MeshVertexFormat* again = manager.GetVertexFormat(Packed(0x0B));
    MeshVertexFormat* other = manager.GetDefaultVertexFormat(0x01);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->GetNumber(), 1);
    EXPECT_EQ(other->GetNumber(), 2);
    EXPECT_EQ(first->GetAvailableChannels(), 0x0Bu);
    EXPECT_EQ(manager.GetFormatCount(), 2);
}

TEST(MeshVertexFormat, MissingChannelsReuseTexCoordsOrTheDefaultStreams)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The caps are global. The checks in between are EXPECTs, which do not leave the test early,
    // so the restoring line at the end is reached.
    const uint32_t saved = caps.alwaysBoundChannels;
    // A channel mask: 4 is bit 2, the colour channel.
    caps.alwaysBoundChannels = 4;
    MeshVertexFormatManager manager;

    // Texture coordinates 0 only, asked for 0 and 1: channel 4 reads channel 3's data.
    MeshVertexFormat* uv0 = manager.GetVertexFormat(Packed(0x09));
    VertexChannelsLayout out = uv0->BuildDeclarationLayout(0x19, nullptr);
    EXPECT_TRUE(Same(out.channels[4], out.channels[3]));
    EXPECT_EQ(out.channels[3].dimension, 2);

    // Texture coordinates 1 only: channel 3 stays unbound, channel 4 has its own data.
    MeshVertexFormat* uv1 = manager.GetVertexFormat(Packed(0x11));
    out = uv1->BuildDeclarationLayout(0x18, nullptr);
    EXPECT_EQ(out.channels[3].dimension, 0);
    EXPECT_EQ(out.channels[4].dimension, 2);

    // No colour: white from a new stream after the mesh's one; a missing tangent stays unbound.
    out = uv0->BuildDeclarationLayout(0x85, nullptr);
    // The mesh uses stream 0 alone, so the default colour is read from stream 1.
    const ChannelInfo white = {1, 0, kChannelFormatColor, 4};
    EXPECT_TRUE(Same(out.channels[2], white));
    EXPECT_EQ(out.channels[7].dimension, 0);
    caps.alwaysBoundChannels = 0;
    out = uv0->BuildDeclarationLayout(0x05, nullptr);
    EXPECT_EQ(out.channels[2].dimension, 0);

    // A secondary format's colour overrides and follows the mesh's streams.
    caps.alwaysBoundChannels = 4;
    VertexChannelsLayout colourOnly = {};
    colourOnly.channels[2] = {0, 0, kChannelFormatColor, 4};
    MeshVertexFormat* colour = manager.GetVertexFormat(colourOnly);
    VertexChannelsLayout withColour = Packed(0x05);
    MeshVertexFormat* own = manager.GetVertexFormat(withColour);
    // The mesh has its own colour in stream 0, but the secondary format's wins. Its stream 0 is
    // renumbered to 1, after the mesh's single stream.
    out = own->BuildDeclarationLayout(0x05, colour);
    EXPECT_EQ(out.channels[2].stream, 1);
    EXPECT_EQ(out.channels[0].stream, 0);
    caps.alwaysBoundChannels = saved;
}
} // namespace
