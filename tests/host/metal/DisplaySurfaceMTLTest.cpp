#include "host/display/CVTextureCache.h"
#include "host/display/DisplayManager.h"
#include "host/display/MetalHelper.h"
#include "host/NuvraAppController.h"
#include "host/RenderSurfaceBridge.h"
#include "host/UI/NuvraView.h"
#include "host/Video/CameraCapture.h"
#include "engine/core/Math/Color.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/ios/Foundation.h"
#include "platform/ios/UIDevice.h"
#include "platform/metal/MetalStandIn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The host as the player brings it up on Metal: two screens (the main 320x480 at scale 1, a
// further 640x360 at scale 2), the recording Metal layer enabled and chosen, the main display's
// view and record, then the Metal device.
GfxDeviceMetal& HostDevice()
{
    static GfxDeviceMetal* device = nullptr;
    if (device != nullptr)
        return *device;
    const std::string path = testing::TempDir() + "/two-screens-metal.plist";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>screens</key><array>"
                           "<dict><key>width</key><integer>320</integer><key>height</key><integer>480</integer>"
                           "<key>scale</key><real>1</real></dict>"
                           "<dict><key>width</key><integer>640</integer><key>height</key><integer>360</integer>"
                           "<key>scale</key><real>2</real></dict>"
                           "</array></dict></plist>\n";
    UIDevice::loadDeviceFile(path);
    InitPlatformFlags();
    MTLEnableRecordingDevice(true);
    EXPECT_TRUE(SelectRenderingApiForTesting(4));
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    auto view = std::make_shared<NuvraRenderingView>(CGRect{0, 0, 320, 480});
    main->createWithWindow(std::make_shared<UIWindow>(CGRect{0, 0, 320, 480}), view);
    main->initRendering();
    device = CreateMetalGfxDevice();
    SetGfxDevice(device);
    return *device;
}

RenderingSurfaceParams Params(int samples, int width, int height, bool srgb = false, int cache = 0)
{
    RenderingSurfaceParams params;
    params.sampleCount = samples;
    params.renderWidth = width;
    params.renderHeight = height;
    params.srgb = srgb;
    params.useTextureCache = cache;
    return params;
}

RenderSurfaceMetal* Surface(void* surface)
{
    return static_cast<RenderSurfaceMetal*>(surface);
}

// The calls of the command buffer with that selector.
std::vector<const MTLRecordedCall*> Calls(const MTLCommandBuffer& buffer, const std::string& selector)
{
    std::vector<const MTLRecordedCall*> calls;
    for (const MTLRecordedCall& call : buffer.Record())
        if (call.selector == selector)
            calls.push_back(&call);
    return calls;
}
} // namespace

TEST(DisplaySurfaceMTL, TargetTexturesFollowSizeSamplesAndTheCopyHappensOnlyOffScreen)
{
    GfxDeviceMetal& device = HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    ASSERT_TRUE(main->rendersWithMetal());
    struct Case
    {
        int samples;
        int width;
        int height;
        bool target;
        bool multisampled;
    };
    const Case cases[] = {
        {0, -1, -1, false, false}, // the engine renders into the drawable
        {4, -1, -1, false, true},  // into a multisampled texture resolving into the drawable
        {0, 160, 240, true, false},
        {2, 160, 240, true, true},
    };
    for (const Case& c : cases)
    {
        main->recreateSurface(Params(c.samples, c.width, c.height));
        NuvraDisplaySurfaceMTL& surface = main->surfaceMTL();
        EXPECT_EQ(bool(surface.targetColorTexture), c.target) << c.width << " " << c.samples;
        EXPECT_EQ(bool(surface.targetAAColorTexture), c.multisampled) << c.width << " " << c.samples;
        EXPECT_EQ(surface.systemColorBuffer != nullptr, c.target);
        if (c.target)
        {
            EXPECT_EQ(surface.targetColorTexture->Label(), "targetColorRT");
        }
        if (c.multisampled)
        {
            EXPECT_EQ(surface.targetAAColorTexture->Label(), "targetAAColorRT");
            EXPECT_EQ(surface.targetAAColorTexture->Descriptor().textureType, 4u);
            EXPECT_EQ(surface.depthTexture->Descriptor().sampleCount, uint32_t(c.samples));
        }

        device.AcquireCommandBuffer();
        DisplayManager::Instance().startFrameRendering();
        ASSERT_TRUE(surface.drawable);
        const std::shared_ptr<MTLTexture> drawableTexture = surface.drawable->texture;
        RenderSurfaceMetal* render = Surface(surface.renderColorBuffer);
        if (!c.target)
        {
            // The colour surface is refilled with this frame's drawable.
            EXPECT_EQ(render->texture, c.multisampled ? surface.targetAAColorTexture : drawableTexture);
            EXPECT_EQ(render->secondTexture, c.multisampled ? drawableTexture : nullptr);
        }
        else
        {
            EXPECT_EQ(render->texture, c.multisampled ? surface.targetAAColorTexture : surface.targetColorTexture);
            EXPECT_EQ(Surface(surface.systemColorBuffer)->texture, drawableTexture);
            EXPECT_EQ(render->width, 160);
        }
        main->present();
        std::shared_ptr<MTLCommandBuffer> buffer = device.TakeCommandBufferForCommit();
        ASSERT_NE(buffer, nullptr);
        const auto pipelines = Calls(*buffer, "setRenderPipelineState:");
        const bool blitted = !pipelines.empty() && pipelines.back()->objects[0]->Label() == "Final Blit";
        EXPECT_EQ(blitted, c.target) << c.width << " " << c.samples;
        if (c.target)
        {
            // The copy samples what the engine rendered into (its resolve texture when
            // multisampled) and draws into the drawable.
            EXPECT_EQ(Calls(*buffer, "setFragmentTexture:atIndex:").back()->objects[0], surface.targetColorTexture);
            const auto* pass = static_cast<const MTLRenderPassDescriptor*>(
                Calls(*buffer, "renderCommandEncoderWithDescriptor:").back()->objects[0].get());
            EXPECT_EQ(pass->colorAttachments[0]->texture, drawableTexture);
        }
        ASSERT_EQ(Calls(*buffer, "presentDrawable:").size(), 1u);
        buffer->Commit();
        MTLRunMainQueueTurn();
        DisplayManager::Instance().endFrameRendering();
        EXPECT_FALSE(surface.drawable);
        EXPECT_FALSE(surface.systemColorTexture);
    }
}

TEST(DisplaySurfaceMTL, SRGBPicksFormat81AndDepthAndStencilAreAlwaysMade)
{
    HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    for (const bool srgb : {true, false})
    {
        RenderingSurfaceParams params = Params(0, 100, 100, srgb);
        params.disableDepthAndStencil = true;
        main->recreateSurface(params);
        NuvraDisplaySurfaceMTL& surface = main->surfaceMTL();
        const uint32_t expected = srgb ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
        EXPECT_EQ(surface.colorFormat, expected);
        EXPECT_EQ(surface.metalLayer->pixelFormat, expected);
        EXPECT_FALSE(surface.metalLayer->framebufferOnly);
        EXPECT_EQ(surface.targetColorTexture->PixelFormat(), expected);
        ASSERT_TRUE(surface.depthTexture && surface.stencilTexture);
        EXPECT_EQ(surface.depthTexture->PixelFormat(), MTLPixelFormatDepth32Float);
        EXPECT_EQ(surface.stencilTexture->PixelFormat(), MTLPixelFormatStencil8);
    }
}

TEST(DisplaySurfaceMTL, TheTextureCacheBacksTheTargetWithAMetalOnlyPixelBuffer)
{
    HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    main->recreateSurface(Params(0, -1, -1, false, 1));
    NuvraDisplaySurfaceMTL& surface = main->surfaceMTL();
    ASSERT_NE(surface.textureCache, nullptr);
    ASSERT_NE(surface.pixelBuffer, nullptr);
    EXPECT_TRUE(surface.pixelBuffer->attributes().metalCompatible);
    EXPECT_FALSE(surface.pixelBuffer->attributes().openGLESCompatible);
    EXPECT_TRUE(surface.pixelBuffer->attributes().ioSurfaceBacked);
    ASSERT_TRUE(surface.targetColorTexture);
    EXPECT_EQ(GetMetalTextureFromCVTextureCache(surface.textureCacheTexture), surface.targetColorTexture.get());
    EXPECT_EQ(GetTextureFromTextureCache(surface.textureCacheTexture),
              reinterpret_cast<uintptr_t>(surface.targetColorTexture.get()));
    EXPECT_EQ(surface.targetColorTexture->PixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(surface.targetColorTexture->Label(), "targetColorRT");

    // A pixel buffer's rows reach the cache's texture.
    const uint8_t rows[2 * 4 * 2] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    CVPixelBufferRef image = CVPixelBuffer::createWithBytes(2, 2, 8, rows);
    CVTextureRef texture = CreateTextureFromTextureCache(surface.textureCache, image, 2, 2);
    ASSERT_NE(texture, nullptr);
    auto* metal = static_cast<MTLTexture*>(GetMetalTextureFromCVTextureCache(texture));
    EXPECT_EQ(metal->Level(0, 0), std::vector<uint8_t>(rows, rows + 16));
    main->recreateSurface(Params(0, -1, -1));
    EXPECT_EQ(main->surfaceMTL().textureCache, nullptr);
}

TEST(DisplaySurfaceMTL, AFrameWithoutADrawableIsSkipped)
{
    HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    main->recreateSurface(Params(0, -1, -1));
    NuvraDisplaySurfaceMTL& surface = main->surfaceMTL();
    surface.metalLayer->withholdDrawables = true;
    EXPECT_FALSE(BeginDisplayFrameMTL(surface));
    EXPECT_FALSE(surface.drawable);
    surface.metalLayer->withholdDrawables = false;
    EXPECT_TRUE(BeginDisplayFrameMTL(surface));
    EndDisplayFrameMTL(surface);
}

// The engine asks about a further screen: its window, view and Metal record are built at the
// screen's full size, and the main display's frame starts again with a fresh drawable.
TEST(DisplaysMTL, AFurtherScreenIsBuiltAndTheMainFrameStartsAgain)
{
    HostDevice();
    DisplayManager& displays = DisplayManager::Instance();
    DisplayConnection* main = displays.mainDisplay();
    main->recreateSurface(Params(0, -1, -1));
    NuvraDisplaySurfaceMTL& mainSurface = main->surfaceMTL();
    ASSERT_TRUE(BeginDisplayFrameMTL(mainSurface));
    const std::shared_ptr<MTLDrawable> before = mainSurface.drawable;

    ASSERT_EQ(UIScreen::screens().size(), 2u);
    UIScreen* second = UIScreen::screens()[1];
    // A fresh connection: an earlier run in this process may have built the screen's record.
    displays.registerScreen(second);
    int width = 0;
    int height = 0;
    GetDisplaySystemExtent(second, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    DisplayConnection* external = displays.display(second);
    ASSERT_NE(external, nullptr);
    EXPECT_TRUE(external->hasView());
    ASSERT_TRUE(external->rendersWithMetal());
    EXPECT_NE(external->surfaceMTL().renderColorBuffer, nullptr);
    // The OpenGL ES view of a Metal record is a programming error.
    try
    {
        external->surfaceGLES();
        ADD_FAILURE() << "surfaceGLES answered on Metal";
    }
    catch (const NSException& exception)
    {
        EXPECT_EQ(exception.reason, "_surface->api != apiMetal");
    }
    // So is the main display's OpenGL ES context (it is read through the OpenGL ES view).
    EXPECT_THROW(GetMainDisplayContextGLES(), NSException);
    EXPECT_TRUE(mainSurface.drawable);
    EXPECT_NE(mainSurface.drawable, before);

    // A built record is left as it is: no further frame start.
    const std::shared_ptr<MTLDrawable> current = mainSurface.drawable;
    GetDisplaySystemExtent(second, &width, &height);
    EXPECT_EQ(mainSurface.drawable, current);
    EndDisplayFrameMTL(mainSurface);
}

// A player frame on Metal: the back buffer moves the frame counter on and opens the frame's
// command buffer from the main display's queue, the device's frame start takes the displays'
// drawables, the present records the drawable, and the commit after the frame hands the buffer
// on; its completion handler marks the frame completed.
TEST(DisplaysMTL, APlayerFrameCommitsOneCommandBufferOfTheMainQueue)
{
    GfxDeviceMetal& device = HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    main->recreateSurface(Params(0, -1, -1));
    NuvraDisplaySurfaceMTL& surface = main->surfaceMTL();
    CommitMetalCommandBuffer(); // what earlier cases left open
    ASSERT_EQ(device.GetCurrentCommandBuffer(), nullptr);
    const uint64_t made = surface.commandQueue->CommandBufferCount();
    const uint32_t frame = GfxDeviceMetal::GetFrameCounter();

    SetBackBufferSurfaces(surface.renderColorBuffer, surface.renderDepthBuffer);
    EXPECT_EQ(GfxDeviceMetal::GetFrameCounter(), frame + 1);
    ASSERT_NE(device.GetCurrentCommandBuffer(), nullptr);
    EXPECT_EQ(surface.commandQueue->CommandBufferCount(), made + 1);
    surface.drawable.reset();
    device.BeginFrame();
    EXPECT_TRUE(surface.drawable);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f), 1.0f, 0);
    device.EndFrame();
    main->present();
    const std::shared_ptr<MTLCommandBuffer> buffer = device.GetCurrentCommandBuffer()->shared_from_this();
    DisplayManager::Instance().endFrameRendering();
    // The clear's pass is still open: the commit ends it in this buffer first.
    ASSERT_EQ(device.GetRenderPassState(), RenderPassState::Encoding);
    CommitMetalCommandBuffer();
    EXPECT_TRUE(buffer->IsCommitted());
    EXPECT_EQ(device.GetCurrentCommandBuffer(), nullptr);
    EXPECT_EQ(device.GetRenderPassState(), RenderPassState::Ended);
    ASSERT_GE(buffer->Record().size(), 2u);
    EXPECT_EQ(buffer->Record().back().selector, "commit");
    EXPECT_EQ(buffer->Record()[buffer->Record().size() - 2].selector, "endEncoding");
    EXPECT_EQ(Calls(*buffer, "presentDrawable:").size(), 1u);
    buffer->WaitUntilCompleted();
    EXPECT_EQ(GfxDeviceMetal::GetCompletedFrame(), frame + 1);
    // Nothing open: nothing to commit.
    CommitMetalCommandBuffer();
    EXPECT_EQ(surface.commandQueue->CommandBufferCount(), made + 1);
}

// A started webcam capture on Metal shows the device's shared 4 x 4 placeholder under its
// texture id until the first frame.
TEST(DisplaySurfaceMTL, TheWebcamPlaceholderIsTheDevicesSharedFourByFour)
{
    GfxDeviceMetal& device = HostDevice();
    const TextureID first = device.CreateTextureID();
    const TextureID second = device.CreateTextureID();
    NuvraCameraCaptureBindPlaceholder(first);
    NuvraCameraCaptureBindPlaceholder(second);
    MTLTexture* texture = device.GetNativeTextureMetal(first);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 4u);
    EXPECT_EQ(texture->Height(), 4u);
    EXPECT_EQ(texture->PixelFormat(), MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(device.GetNativeTextureMetal(second), texture);
    device.UnregisterTextureMetal(first);
    device.UnregisterTextureMetal(second);
}
