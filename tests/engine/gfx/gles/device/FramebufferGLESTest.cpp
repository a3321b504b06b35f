/*
 * Tests how the device finds, caches, labels, clears and resolves framebuffers for render target
 * setups. SetRenderTargets normally only records a request, and the framebuffer manager binds it
 * when pending work is applied, so several tests count GL calls or compare requested with active
 * state across that gap. The base fixture tracks the surfaces a test makes and returns to the back
 * buffer before it frees them, and a derived one adds a multisampled surface cleared to red for
 * resolves and grabs. Caps and dispatch slots are shared with later tests, so a test that changes
 * them has to reset them before it ends.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace gles_device_test;

namespace
{
class FramebufferGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &Device();
        device->InvalidateState();
    }
    void TearDown() override
    {
        // Binding the back buffer first keeps the loop below from destroying an active target,
        // which would log a warning and force a fallback.
        device->SetRenderTargets(BackBuffer());
        for (RenderSurfaceBase*& surface : surfaces)
            device->DestroyRenderSurface(surface);
        device->InvalidateState();
    }
    RenderTargetSetup BackBuffer()
    {
        RenderTargetSetup setup;
        setup.color[0] = device->GetBackBufferColorSurface();
        setup.depth = device->GetBackBufferDepthSurface();
        setup.colorCount = 1;
        return setup;
    }
    // Makes a square colour surface that TearDown destroys. Without `texture` the texture ID is 0,
    // as for the multisampled surface below; dimension 2 is a flat texture and 4 a cube.
    RenderSurfaceBase* Color(int size, int samples = 1, bool texture = true, int dimension = 2, uint32_t flags = 0)
    {
        SurfaceDescription desc;
        desc.width = size;
        desc.height = size;
        desc.samples = samples;
        RenderSurfaceBase* surface =
            device->CreateColorSurface(texture ? device->CreateTextureID() : 0, desc, 0, dimension, flags);
        surfaces.push_back(surface);
        return surface;
    }
    // Leaves the load and store bytes and the cube face at their defaults, so tests can vary one
    // of them at a time.
    RenderTargetSetup Setup(RenderSurfaceBase* color, RenderSurfaceBase* depth = nullptr)
    {
        RenderTargetSetup setup;
        setup.color[0] = color;
        setup.depth = depth;
        setup.colorCount = 1;
        return setup;
    }
    FramebufferGLES& Manager() { return device->GetFramebufferManager(); }

    GfxDeviceGLES* device = nullptr;
    std::vector<RenderSurfaceBase*> surfaces;
};
} // namespace

TEST_F(FramebufferGLESTest, RequestedSetupBindsOnceAndSharesAcrossLoadBytes)
{
    RenderSurfaceBase* color = Color(32);
    RenderTargetSetup setup = Setup(color);
    CallRecorder calls(device->GetDispatch());
    // The same setup is requested and applied twice, and the second round must add no bind to the
    // count below.
    Manager().RequestSetup(setup);
    Manager().ApplyPending();
    Manager().RequestSetup(setup);
    Manager().ApplyPending();
    EXPECT_EQ(calls.Count(kGL_BindFramebuffer), 3); // create (bind and rebind) and the one activation
    const size_t cached = Manager().CachedFramebufferCount();
    // Differs from `setup` in its load and store bytes only. These are not part of what identifies
    // a framebuffer, so the same name must come back and the cache must not grow.
    RenderTargetSetup other = setup;
    other.colorLoad[0] = 2;
    other.colorStore[0] = 1;
    other.depthLoad = 2;
    EXPECT_EQ(Manager().GetFramebufferName(other), Manager().GetFramebufferName(setup));
    EXPECT_EQ(Manager().CachedFramebufferCount(), cached);
    EXPECT_EQ(calls.Count(kGL_GenFramebuffers), 1);
}

TEST_F(FramebufferGLESTest, CubeFacesAreClamped)
{
    RenderSurfaceBase* cube = Color(16, 1, true, 4);
    // Cube faces run from 0 to 5. Face 7 is clamped to 5, the negative Z face, and -3 to 0, the
    // positive X face.
    for (const auto& c : {std::pair<int, GLenum>{7, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z},
                          std::pair<int, GLenum>{-3, GL_TEXTURE_CUBE_MAP_POSITIVE_X}})
    {
        RenderTargetSetup setup = Setup(cube);
        setup.cubeFace = c.first;
        CallRecorder calls(device->GetDispatch());
        // Asking for the name is enough to build the framebuffer, without a request or apply. The
        // two cases end on different faces, so neither finds the other's framebuffer in the cache.
        Manager().GetFramebufferName(setup);
        ASSERT_EQ(calls.Count(kGL_FramebufferTexture2D), 1);
        // Argument 2 of glFramebufferTexture2D is the texture target, which names the face.
        EXPECT_EQ(calls.CallsOf(kGL_FramebufferTexture2D)[0].args[2], c.second) << c.first;
    }
}

TEST_F(FramebufferGLESTest, StoragelessColourIsNeitherDrawnNorCleared)
{
    SurfaceDescription desc;
    desc.width = 32;
    desc.height = 32;
    RenderSurfaceGLES* none = CreateStoragelessSurfaceGLES(true, desc);
    surfaces.push_back(none);
    // The depth surface leaves something to clear once colour is dropped, so a glClear call still
    // goes out and can be examined.
    RenderSurfaceBase* depth = device->CreateDepthSurface(0, desc, 2, 2, 0);
    surfaces.push_back(depth);
    CallRecorder calls(device->GetDispatch());
    device->SetRenderTargets(Setup(none, depth));
    // The mask 3 includes bit 1, which alone requests a colour clear in other tests, so colour is
    // asked for and has to be filtered out.
    device->Clear(3, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    const std::vector<RecordedCall> drawBuffers = calls.CallsOf(kGL_DrawBuffers);
    ASSERT_EQ(drawBuffers.size(), 1u);
    GLint first = 0;
    glGetIntegerv(GL_DRAW_BUFFER0, &first);
    EXPECT_EQ(static_cast<GLenum>(first), static_cast<GLenum>(GL_NONE));
    const std::vector<RecordedCall> clears = calls.CallsOf(kGL_Clear);
    ASSERT_FALSE(clears.empty());
    // The recorder stores arguments as doubles, so the mask is turned back into an integer before
    // its bits are tested.
    for (const RecordedCall& clear : clears)
        EXPECT_EQ(static_cast<GLbitfield>(clear.args[0]) & GL_COLOR_BUFFER_BIT, 0u);
}

TEST_F(FramebufferGLESTest, DestroyingTheRequestedSurfaceWarnsAndFallsBack)
{
    RenderSurfaceBase* color = Color(32);
    device->SetRenderTargets(Setup(color));
    ConsoleCapture console;
    RenderSurfaceBase* doomed = color;
    // The test destroys this surface itself. Emptying the list entry keeps TearDown from
    // destroying it again, and `doomed` shows that the caller's pointer is set to null.
    surfaces.back() = nullptr;
    device->DestroyRenderSurface(doomed);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_TRUE(console.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."))
        << console.Text();
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
}

TEST_F(FramebufferGLESTest, IdenticalTargetsCountOneChange)
{
    RenderSurfaceBase* color = Color(32);
    // The fixture does not reset the frame counters, so the test compares with the count it
    // started from.
    const int before = device->GetFrameStats().renderTargetChanges;
    device->SetRenderTargets(Setup(color));
    device->SetRenderTargets(Setup(color));
    EXPECT_EQ(device->GetFrameStats().renderTargetChanges, before + 1);
}

TEST_F(FramebufferGLESTest, TargetsBindAtOnceWhenTheCapsAskForIt)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    RenderSurfaceBase* first = Color(16);
    RenderSurfaceBase* second = Color(16);
    device->SetRenderTargets(Setup(first));
    // Without the cap the new target is merely requested at this point, and no apply has run.
    EXPECT_FALSE(Manager().IsApplied());
    caps.bindRenderTargetsAtOnce = true;
    device->SetRenderTargets(Setup(second));
    // The cap matters for the one call above and is switched off straight after, since the caps
    // are shared.
    caps.bindRenderTargetsAtOnce = false;
    EXPECT_TRUE(Manager().IsApplied());
    EXPECT_EQ(Manager().GetActiveFramebuffer(), Manager().GetRequestedFramebuffer());
    EXPECT_EQ(Manager().GetActiveSetup().color[0], second);
}

// The wish for sRGB writes stays on through all the cases, so srgbApplied shows only what the
// target allows: off for a linear target, on otherwise.
TEST_F(FramebufferGLESTest, SRGBWritesFollowTheTargetWhenTheCapsRestrictThem)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool srgb = caps.hasSRGBReadWrite;
    caps.hasSRGBReadWrite = true;
    caps.srgbWritesNeedSRGBTarget = true;
    RenderSurfaceBase* linear = Color(16);
    RenderSurfaceBase* srgbSurface = Color(16, 1, true, 2, kSurfaceSRGB);
    SurfaceDescription desc;
    desc.width = 16;
    desc.height = 16;
    RenderSurfaceBase* depth = device->CreateDepthSurface(device->CreateTextureID(), desc, 2, 2, 0);
    surfaces.push_back(depth);
    device->SetSRGBWrite(true);
    EXPECT_EQ(device->GetState().srgbApplied, 0); // no target judged yet

    struct Case
    {
        const char* name;
        RenderSurfaceBase* colors[2];
        int count;
        RenderSurfaceBase* depth;
        int linear;
    };
    // One sRGB surface among the counted colours is enough to make the setup not linear. Entry 0
    // is judged even with a count of 0, while a setup with no colour surface at all does not count
    // as linear.
    const Case cases[] = {
        {"linear", {linear, nullptr}, 1, nullptr, 1},
        {"linear and sRGB", {linear, srgbSurface}, 2, nullptr, 0},
        {"back buffer", {device->GetBackBufferColorSurface(), nullptr}, 1, nullptr, 0},
        {"first entry of none", {linear, nullptr}, 0, nullptr, 1},
        {"sRGB", {srgbSurface, nullptr}, 1, depth, 0},
        {"depth only", {nullptr, nullptr}, 0, depth, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTargetSetup setup;
        setup.color[0] = c.colors[0];
        setup.color[1] = c.colors[1];
        setup.colorCount = c.count;
        setup.depth = c.depth;
        device->SetRenderTargets(setup);
        EXPECT_EQ(device->GetState().targetIsLinear, c.linear);
        EXPECT_EQ(device->GetState().srgbApplied, c.linear == 1 ? 0 : 1);
    }
    // Without the restriction the wish alone decides.
    caps.srgbWritesNeedSRGBTarget = false;
    // This is the target that held sRGB writes back in the first case, so only the lifted
    // restriction can explain the change.
    device->SetRenderTargets(Setup(linear));
    device->SetSRGBWrite(true);
    EXPECT_EQ(device->GetState().srgbApplied, 1);
    // The wish is withdrawn so that later tests do not start with sRGB writes on.
    device->SetSRGBWrite(false);
    caps.hasSRGBReadWrite = srgb;
}

// A framebuffer gets a label only when its named attachments agree, and an empty one otherwise.
// The label is read back from GL, not from the engine.
TEST_F(FramebufferGLESTest, FramebuffersTakeTheLabelTheirAttachmentsShare)
{
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    GLDispatchGLES& dispatch = device->GetDispatch();
    // This driver offers the label entry points under their core names only.
    void* const saved[2] = {dispatch.slots[kGL_ObjectLabel], dispatch.slots[kGL_GetObjectLabel]};
    dispatch.slots[kGL_ObjectLabel] = reinterpret_cast<void*>(&glObjectLabel);
    dispatch.slots[kGL_GetObjectLabel] = reinterpret_cast<void*>(&glGetObjectLabel);
    const bool labels = gles.hasDebugLabels;
    const bool khr = gles.hasKHRDebug;
    // Both flags are forced on so that framebuffer creation sets labels whatever the driver
    // reported. The saved values return at the end.
    gles.hasDebugLabels = true;
    gles.hasKHRDebug = true;

    RenderSurfaceBase* shadowA = Color(16);
    RenderSurfaceBase* shadowB = Color(16);
    RenderSurfaceBase* bloom = Color(16);
    SurfaceDescription desc;
    desc.width = 16;
    desc.height = 16;
    RenderSurfaceBase* depth = device->CreateDepthSurface(device->CreateTextureID(), desc, 2, 2, 0);
    surfaces.push_back(depth);
    // This surface has no storage and no name, so it has no say in the label. It is not in
    // `surfaces` and must be freed by hand below.
    RenderSurfaceGLES* none = CreateStoragelessSurfaceGLES(true, desc);
    device->SetRenderSurfaceDebugName(shadowA, "shadow");
    device->SetRenderSurfaceDebugName(shadowB, "shadow");
    device->SetRenderSurfaceDebugName(bloom, "bloom");
    device->SetRenderSurfaceDebugName(depth, "shadow");

    struct Case
    {
        const char* name;
        RenderSurfaceBase* colors[2];
        int count;
        RenderSurfaceBase* depth;
        const char* label;
    };
    // In the third case the only colour is the storageless surface, which leaves the depth
    // surface's "shadow" as the label. In the last, "bloom" and "shadow" disagree and the label
    // stays empty.
    const Case cases[] = {
        {"shared", {shadowA, shadowB}, 2, depth, "shadow"},
        {"mismatch", {shadowA, bloom}, 2, nullptr, ""},
        {"depth decides", {none, nullptr}, 1, depth, "shadow"},
        {"depth differs", {bloom, nullptr}, 1, depth, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RenderTargetSetup setup;
        setup.color[0] = c.colors[0];
        setup.color[1] = c.colors[1];
        setup.colorCount = c.count;
        setup.depth = c.depth;
        // Each case has its own set of attachments, so each creates a framebuffer and labels it
        // instead of finding one in the cache.
        const GLuint framebuffer = Manager().GetFramebufferName(setup);
        char text[128] = {};
        GLsizei length = 0;
        glGetObjectLabel(GL_FRAMEBUFFER, framebuffer, sizeof(text), &length, text);
        EXPECT_EQ(std::string(text, static_cast<size_t>(length)), c.label);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    FreeRenderSurfaceGLES(none);
    gles.hasDebugLabels = labels;
    gles.hasKHRDebug = khr;
    dispatch.slots[kGL_ObjectLabel] = saved[0];
    dispatch.slots[kGL_GetObjectLabel] = saved[1];
}

// The source is a depth surface and the destination a colour one, so the message must come from
// the check on the source.
TEST_F(FramebufferGLESTest, ResolvingADepthSurfaceIsReported)
{
    SurfaceDescription desc;
    desc.width = 16;
    desc.height = 16;
    RenderSurfaceBase* depth = device->CreateDepthSurface(0, desc, 2, 2, 0);
    surfaces.push_back(depth);
    RenderSurfaceBase* color = Color(16);
    ConsoleCapture console;
    device->ResolveColorSurface(depth, color);
    EXPECT_TRUE(console.Contains("RenderTexture: Resolving non-color surfaces.")) << console.Text();
}

// Provides a 4-sample surface without a texture, bound and cleared to opaque red. Multisampled
// render-to-texture is turned off meanwhile, so that resolving is left to explicit copies.
class MultisampleGLES : public FramebufferGLESTest
{
protected:
    void SetUp() override
    {
        FramebufferGLESTest::SetUp();
        // Saved before the first ASSERT. GoogleTest runs TearDown even when SetUp fails, and
        // TearDown writes this value back.
        renderToTexture = GetGraphicsCaps().hasMultisampleRenderToTexture;
        GetGraphicsCaps().hasMultisampleRenderToTexture = false;
        ASSERT_TRUE(GetGraphicsCapsGLES().hasMultisampleResolve);
        msaa = Color(64, 4, false);
        // The driver chooses the real sample count; with a single sample these tests would not
        // exercise a resolve.
        ASSERT_GT(msaa->samples, 1);
        device->SetRenderTargets(Setup(msaa));
        device->SetViewport({0, 0, 64, 64});
        device->Clear(1, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    }
    void TearDown() override
    {
        GetGraphicsCaps().hasMultisampleRenderToTexture = renderToTexture;
        FramebufferGLESTest::TearDown();
    }
    // Reads a pixel of a colour surface through a framebuffer of its own.
    void ReadSurface(RenderSurfaceBase* surface, int x, int y, uint8_t rgba[4])
    {
        const GLuint framebuffer = Manager().GetFramebufferForColor(surface);
        GLint previous = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
        // The raw GL calls above bypass the device, so its remembered state is dropped in case it
        // no longer matches.
        device->InvalidateState();
    }

    bool renderToTexture = false;
    RenderSurfaceBase* msaa = nullptr;
};

TEST_F(MultisampleGLES, ResolvedSurfaceReadsRed)
{
    RenderSurfaceBase* resolved = Color(64);
    device->ResolveColorSurface(msaa, resolved);
    uint8_t pixel[4] = {};
    ReadSurface(resolved, 10, 10, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
}

// A grab of the whole 64x64 source resolves straight into the target. A partial one first needs a
// resolved copy to take its rectangle from, and GetResolvedCopyCount shows which way was taken.
TEST_F(MultisampleGLES, GrabsResolveDirectlyOnlyAtFullSize)
{
    RenderSurfaceBase* full = Color(64);
    const int before = Manager().GetResolvedCopyCount();
    device->GrabIntoRenderTexture(full, 0, 0, 64, 64);
    EXPECT_EQ(Manager().GetResolvedCopyCount(), before);
    RenderSurfaceBase* part = Color(16);
    const size_t cached = Manager().CachedFramebufferCount();
    device->GrabIntoRenderTexture(part, 8, 8, 16, 16);
    EXPECT_EQ(Manager().GetResolvedCopyCount(), before + 1);
    EXPECT_LE(Manager().CachedFramebufferCount(), cached + 1); // the temporary's framebuffer went with it
    uint8_t pixel[4] = {};
    ReadSurface(part, 4, 4, pixel);
    EXPECT_EQ(pixel[0], 255);
    ReadSurface(full, 40, 40, pixel);
    EXPECT_EQ(pixel[0], 255);
}

TEST_F(MultisampleGLES, HalfFloatReadBackAtAnOffsetStaysInItsRow)
{
    // The image has 16 x 2 pixels of 8 bytes, 128 bytes a row, and starts filled with 0xAB so that
    // any byte written by mistake shows up.
    std::vector<uint8_t> image(16 * 2 * 8, 0xAB);
    ImageReference reference(16, 2, 16 * 8, 17, image.data());
    // Eight pixels go to column 4 of row 0, which is bytes 32 to 95. Bytes 31 and 96 are the
    // neighbours that must keep the filler.
    ASSERT_TRUE(device->ReadbackImage(reference, 0, 0, 8, 1, 4, 0));
    EXPECT_EQ(image[31], 0xAB);
    EXPECT_NE(image[32 + 1], 0xAB); // half-float 1.0 is 0x3C00
    EXPECT_EQ(image[32 + 64], 0xAB);
    // A rectangle that would leave the image is refused.
    EXPECT_FALSE(device->ReadbackImage(reference, 0, 0, 8, 1, 12, 0));
    EXPECT_FALSE(device->ReadbackImage(reference, 0, 0, 8, 2, 0, 1));
}

TEST_F(FramebufferGLESTest, ClearWritesThroughAMaskedBlendState)
{
    RenderSurfaceBase* color = Color(16);
    device->SetRenderTargets(Setup(color));
    device->SetViewport({0, 0, 16, 16});
    GfxBlendState masked;
    // In GL the colour mask also applies to glClear, so this state would swallow the clear unless
    // the device lifts the mask for it.
    masked.colorMask = 0;
    device->SetBlendState(device->CreateBlendState(masked));
    device->Clear(1, ColorRGBAf{0, 0, 1, 1}, 1.0f, 0);
    uint8_t pixel[4] = {};
    // Clear has bound the target by now, so the active framebuffer is the one to read. TearDown
    // drops the device's remembered state after this raw bind.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Manager().GetActiveFramebuffer());
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[0], 0);
}
