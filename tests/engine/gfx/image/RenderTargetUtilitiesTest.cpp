// The render-target helpers on a recording device: which clears go to the device, the
// full-screen quad's texture coordinates, and the one-shot surface actions taken into a setup.
#include "engine/gfx/image/RenderTargetUtilities.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "tests/engine/gfx/device/GfxTestDevices.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// Stands in for a real device: the overrides store what the helpers send, and the tests read the
// public fields afterwards.
class TargetRecordingDevice : public ConfigurableGfxDevice
{
public:
    // Only the flags are kept, so the colour, depth and stencil values passed to a clear are not
    // checked by these tests.
    void Clear(uint32_t flags, const ColorRGBAf&, float, int) override { clears.push_back(flags); }
    // The fixed 64 x 32 target is what the viewport cases below are measured against.
    int GetCurrentTargetWidth() const override { return 64; }
    int GetCurrentTargetHeight() const override { return 32; }
    // The setup is copied, so it can be examined after the helper that built it has returned.
    void SetRenderTargets(const RenderTargetSetup& s) override { setup = s; }
    void ImmediateBegin(int primitive, const ChannelMap*) override { primitives.push_back(primitive); }
    // A texture coordinate is state that applies to the vertices sent after it, so it is held here
    // until the next vertex picks it up.
    void ImmediateTexCoordAll(float x, float y, float) override { texCoord = {x, y}; }
    void ImmediateVertex(float x, float y, float z) override
    {
        vertices.push_back({x, y, z, texCoord[0], texCoord[1]});
    }

    std::vector<uint32_t> clears;
    RenderTargetSetup setup;
    std::vector<int> primitives;
    // Starts outside the range used by the quads, so a vertex sent before any coordinate would
    // stand out.
    std::array<float, 2> texCoord = {-1, -1};
    std::vector<std::array<float, 5>> vertices;
};

class RenderTargetUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The current device has to go before the new one is installed. The fixture only borrows
        // the pointer and never deletes it: teardown ends the device through DestroyGfxDevice.
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(TargetRecordingDevice), alignof(TargetRecordingDevice), kMemGfxDevice);
        device = new (memory) TargetRecordingDevice();
        ASSERT_TRUE(SetGfxDevice(device));
    }
    void TearDown() override
    {
        DestroyGfxDevice();
        // The capabilities are global and a test below changes them, so they are reset for
        // whatever runs next.
        GetGraphicsCaps() = GraphicsCaps();
    }
    TargetRecordingDevice* device = nullptr;
};
} // namespace

TEST_F(RenderTargetUtilitiesTest, OnlyAViewportOverTheWholeTargetClearsThroughTheDevice)
{
    struct Case
    {
        const char* name;
        RectInt viewport;
        bool allThroughDevice;
        bool deviceClear;
    };
    // The shifted case has the target's full size but starts at x = 1 and leaves column 0
    // uncovered, so comparing sizes alone would wrongly allow a device clear. The last case shows
    // the capability overriding the viewport check.
    const Case cases[] = {
        {"whole target", {0, 0, 64, 32}, false, true},
        {"left half", {0, 0, 32, 32}, false, false},
        {"shifted", {1, 0, 64, 32}, false, false},
        {"left half, every clear through the device", {0, 0, 32, 32}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One device serves the whole loop, so the records of the previous case must be emptied
        // first.
        device->clears.clear();
        device->primitives.clear();
        GetGraphicsCaps().allClearsThroughDevice = c.allThroughDevice;
        device->SetViewport(c.viewport);
        ClearRenderTarget(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 1, 0, 1), 1.0f, 0, nullptr);
        // The value 3 is the colour and depth flags together, expected unchanged and in a single
        // call.
        EXPECT_EQ(device->clears, c.deviceClear ? std::vector<uint32_t>{3} : std::vector<uint32_t>{});
        // No clear shader is loaded here: the shader clear draws nothing.
        EXPECT_TRUE(device->primitives.empty());
    }
}

TEST_F(RenderTargetUtilitiesTest, FullScreenQuadSpansTheUsedFractionUpsideDownWhenFlipped)
{
    ChannelMap channels;
    DrawFullScreenQuad(*device, channels, true, 0.5f, 1.0f);
    ASSERT_EQ(device->primitives, std::vector<int>{kPrimitiveQuads});
    ASSERT_EQ(device->vertices.size(), 4u);
    using V = std::array<float, 5>;
    // The corners go around the quad from (0, 0) by way of (0, 1). When flipped, v is 1 at y = 0
    // and 0 at y = 1, while u still runs from 0 to the used fraction 0.5.
    EXPECT_EQ(device->vertices[0], (V{0, 0, 0.1f, 0, 1}));
    EXPECT_EQ(device->vertices[1], (V{0, 1, 0.1f, 0, 0}));
    EXPECT_EQ(device->vertices[2], (V{1, 1, 0.1f, 0.5f, 0}));
    EXPECT_EQ(device->vertices[3], (V{1, 0, 0.1f, 0.5f, 1}));

    // Vertices accumulate across calls, so without this the indices below would still read the
    // first quad.
    device->vertices.clear();
    DrawFullScreenQuad(*device, channels, false, 1.0f, 0.25f);
    EXPECT_EQ(device->vertices[0], (V{0, 0, 0.1f, 0, 0}));
    EXPECT_EQ(device->vertices[1], (V{0, 1, 0.1f, 0, 0.25f}));
}

TEST_F(RenderTargetUtilitiesTest, SetRenderTargetsOnceTakesEachSurfacesActionsAndResetsThem)
{
    RenderSurfaceBase colors[2];
    RenderSurfaceBase depth;
    // Each surface gets a different mix of actions, so one taken from the wrong surface or slot
    // shows up in the setup.
    colors[0].loadAction = 2;
    colors[1].storeAction = 1;
    depth.loadAction = 2;
    depth.storeAction = 1;
    RenderSurfaceBase* list[2] = {&colors[0], &colors[1]};
    SetRenderTargetsOnce(*device, 2, list, &depth, 3, 4);
    const RenderTargetSetup& setup = device->setup;
    EXPECT_EQ(setup.colorCount, 2);
    EXPECT_EQ(setup.color[1], &colors[1]);
    EXPECT_EQ(setup.depth, &depth);
    EXPECT_EQ(setup.mipLevel, 3u);
    EXPECT_EQ(setup.cubeFace, 4);
    EXPECT_EQ(setup.colorLoad[0], 2);
    EXPECT_EQ(setup.colorStore[1], 1);
    EXPECT_EQ(setup.depthLoad, 2);
    EXPECT_EQ(setup.depthStore, 1);
    // The actions are good for one use: taking them into a setup sets them back to 0 on the
    // surface itself.
    for (const RenderSurfaceBase* surface : {&colors[0], &colors[1], &depth})
    {
        EXPECT_EQ(surface->loadAction, 0);
        EXPECT_EQ(surface->storeAction, 0);
    }
    // The next setup of the same surfaces carries no actions.
    SetRenderTargetsOnce(*device, 2, list, &depth, 0, -1);
    EXPECT_EQ(device->setup.colorLoad[0], 0);
    EXPECT_EQ(device->setup.depthStore, 0);
}
