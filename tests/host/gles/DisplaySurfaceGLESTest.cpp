/*
 * Brings up two displays and an OpenGL ES device once per process, then checks how display
 * surfaces are built, resized, presented and saved as pictures. Tests start with HostDevice, shape
 * the main display with recreateSurface, and draw through ClearAndPresent. The present hook copies
 * the finished frame into gPresented, which the pixel and PNG checks read. Since the device, the
 * displays and gPresented are shared, a test that changes the main display's size or a global
 * folder puts it back before it ends.
 */
#include "host/display/DisplayManager.h"
#include "host/display/GlesHelper.h"
#include "host/NuvraAppController.h"
#include "host/PlatformServices.h"
#include "host/RenderSurfaceBridge.h"
#include "host/UI/NuvraView.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/textures/LowerResBlitTexture.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/graphics/Display.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/Foundation.h"
#include "host/native/PhotoAlbumBridge.h"
#include "platform/ios/PhotoAlbum.h"
#include "platform/ios/UIDevice.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
struct PresentedFrame
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    int count = 0;
};
PresentedFrame gPresented;

// The pixels are copied, four bytes each, so a test can still read them after present has
// returned. A 320x480 frame takes 614400 bytes.
void KeepPresentedFrame(EAGLContext*, int width, int height, const uint8_t* pixels, void*)
{
    gPresented.width = width;
    gPresented.height = height;
    gPresented.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    ++gPresented.count;
}

// The engine asks the host for its rendering API through this function; the answer has to agree
// with the API selected in HostDevice.
int HostApiThree()
{
    return 3;
}

// The host as the player brings it up: two screens from the device file (the main 320x480 at
// scale 1, a further 640x360 at scale 2), OpenGL ES 3 chosen, the main display's view and
// record, then the OpenGL ES device through the host functions.
GfxDeviceGLES& HostDevice()
{
    // Made once and kept for the process, so later calls skip the whole start-up and tests can run
    // in any order.
    static GfxDeviceGLES* device = nullptr;
    if (device != nullptr)
        return *device;
    const std::string path = testing::TempDir() + "/two-screens.plist";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>screens</key><array>"
                           "<dict><key>width</key><integer>320</integer><key>height</key><integer>480</integer>"
                           "<key>scale</key><real>1</real></dict>"
                           "<dict><key>width</key><integer>640</integer><key>height</key><integer>360</integer>"
                           "<key>scale</key><real>2</real></dict>"
                           "</array></dict></plist>\n";
    // Loaded before the displays are touched, because the screens they stand for come from this
    // file.
    UIDevice::loadDeviceFile(path);
    InitPlatformFlags();
    EXPECT_TRUE(SelectRenderingApiForTesting(3));
    InitRenderingGLES();
    // Installed before any surface is presented, so no frame is missed.
    SetDisplayPresentHook(&KeepPresentedFrame, nullptr);
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    auto view = std::make_shared<NuvraRenderingView>(CGRect{0, 0, 320, 480});
    main->createWithWindow(std::make_shared<UIWindow>(CGRect{0, 0, 320, 480}), view);
    main->initRendering();
    GfxHostServices host = {};
    host.getRenderingApi = &HostApiThree;
    // Has to run before the record is handed to SetGfxHostServices and before the device is made.
    // The blit program test later finds releasePresentBlitProgram in the installed services.
    InstallGLESHostFunctions(host);
    SetGfxHostServices(host);
    GfxDevice* created = CreateGLESGfxDevice(4);
    SetGfxDevice(created);
    device = static_cast<GfxDeviceGLES*>(created);
    return *device;
}

// A width and height of -1 mean the system size, and 0 samples means no multisampling. Fields not
// set here keep their defaults.
RenderingSurfaceParams Params(int samples, int width, int height)
{
    RenderingSurfaceParams params;
    params.sampleCount = samples;
    params.renderWidth = width;
    params.renderHeight = height;
    return params;
}

// Clears the main display's engine surfaces and presents them; the presented frame is kept.
void ClearAndPresent(GfxDeviceGLES& device, const ColorRGBAf& color)
{
    NuvraDisplaySurface& surface = DisplayManager::Instance().mainDisplay()->surface();
    // The display's buffers become the back buffer first, so that the default setup bound next
    // draws into them. They are fetched on each call because recreateSurface may have replaced
    // them.
    SetBackBufferSurfaces(surface.renderColorBuffer, surface.renderDepthBuffer);
    device.SetRenderTargets(device.GetFramebufferManager().GetDefaultSetup());
    // The viewport is the rendering size, which can be smaller than the system size; present does
    // the scaling.
    device.SetViewport(RectInt{0, 0, surface.targetWidth, surface.targetHeight});
    device.Clear(kGfxClearAll, color, 1.0f, 0);
    DisplayManager::Instance().mainDisplay()->present();
}

// Checks the first, middle and last pixel, enough to notice a copy that covers just part of the
// frame. For 320x480 the middle one starts at byte (240 * 320 + 160) * 4 = 307840. Each channel
// may be off by 2, and alpha is not compared. The size assertions come first so that the indices
// are valid.
void ExpectPresented(int width, int height, int r, int g, int b)
{
    ASSERT_EQ(gPresented.width, width);
    ASSERT_EQ(gPresented.height, height);
    for (const size_t index : {size_t{0}, (static_cast<size_t>(height / 2) * width + width / 2) * 4,
                               gPresented.pixels.size() - 4})
    {
        EXPECT_NEAR(gPresented.pixels[index], r, 2);
        EXPECT_NEAR(gPresented.pixels[index + 1], g, 2);
        EXPECT_NEAR(gPresented.pixels[index + 2], b, 2);
    }
}
} // namespace

TEST(DisplaySurfaceGLES, OpenGLES3NeedsNoExtensionQueries)
{
    HostDevice();
    const GlesSurfaceFlags& flags = GetGlesSurfaceFlags();
    EXPECT_TRUE(flags.multisampleSupported);
    EXPECT_TRUE(flags.discardSupported);
    EXPECT_TRUE(flags.packedDepthStencil);
}

TEST(DisplaySurfaceGLES, BuffersFollowSizeAndSamples)
{
    // One surface request and the parts expected from it: msaa and target say whether those
    // framebuffers exist, systemSurfaces and resolved whether the engine surfaces for those stages
    // do.
    struct Case
    {
        int samples;
        int width;
        int height;
        bool msaa;
        bool target;
        bool systemSurfaces;
        bool resolved;
        ColorRGBAf clear;
    };
    // The rows add one stage at a time: direct drawing, then multisampling at system size, then
    // multisampling at 240x360. The last needs a resolved surface as well, since the samples are
    // first resolved at the small size and then scaled up to the screen. The clear colours differ
    // so that a stale frame cannot pass for the new one.
    const Case cases[] = {
        {0, -1, -1, false, false, false, false, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f)},
        {4, -1, -1, true, false, true, false, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f)},
        {4, 240, 360, true, true, true, true, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f)},
    };
    GfxDeviceGLES& device = HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    NuvraDisplaySurface& surface = main->surface();
    for (const Case& c : cases)
    {
        // Labels a failure with samples and width in one number: the rows give -1, 3999 and 4240.
        SCOPED_TRACE(c.samples * 1000 + c.width);
        main->recreateSurface(Params(c.samples, c.width, c.height));
        EXPECT_EQ(surface.systemWidth, 320);
        EXPECT_EQ(surface.targetWidth, c.width > 0 ? c.width : 320);
        EXPECT_NE(surface.systemFramebuffer, 0u);
        EXPECT_NE(surface.depthRenderbuffer, 0u);
        EXPECT_EQ(surface.msaaFramebuffer != 0, c.msaa);
        EXPECT_EQ(surface.targetFramebuffer != 0, c.target);
        EXPECT_EQ(surface.systemColorBuffer != nullptr, c.systemSurfaces);
        EXPECT_EQ(surface.systemDepthBuffer != nullptr, c.systemSurfaces);
        EXPECT_EQ(surface.resolvedColorBuffer != nullptr, c.resolved);
        auto* color = static_cast<RenderSurfaceGLES*>(surface.renderColorBuffer);
        ASSERT_NE(color, nullptr);
        // The engine draws into the multisampled renderbuffer when there is one, otherwise
        // straight into the system's.
        EXPECT_EQ(color->renderbuffer, c.msaa ? surface.msaaColorRenderbuffer : surface.systemColorRenderbuffer);
        // A request for 0 samples is recorded on the surface as 1.
        EXPECT_EQ(color->samples, c.msaa ? 4 : 1);
        // The presented frame always has the system size, whatever was rendered at.
        ClearAndPresent(device, c.clear);
        ExpectPresented(320, 480, static_cast<int>(c.clear.r * 255), static_cast<int>(c.clear.g * 255),
                        static_cast<int>(c.clear.b * 255));
    }
    // The copy went through the blit texture, sized like the rendering surface.
    const Nuvra::LowerResBlitTexture* blit = GetScreenManager().GetLowerResBlitTexture();
    // Left over from the last row, the one with a rendering size of its own, hence 240 wide and a
    // texel height of 1 / 360.
    ASSERT_NE(blit, nullptr);
    EXPECT_EQ(blit->GetDataWidth(), 240);
    EXPECT_FLOAT_EQ(blit->GetTexelSizeY(), 1.0f / 360.0f);
    EXPECT_EQ(blit->GetHideFlags(), 61u);
    main->recreateSurface(Params(0, -1, -1));
}

TEST(DisplaySurfaceGLES, OnlyChangedPartsAreRebuilt)
{
    HostDevice();
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    NuvraDisplaySurface& surface = main->surface();
    main->recreateSurface(Params(0, -1, -1));
    // Kept from before the changes, so that equal values afterwards show that the part was left in
    // place.
    const uint32_t system = surface.systemFramebuffer;
    const uint32_t depth = surface.depthRenderbuffer;
    void* const color = surface.renderColorBuffer;

    RenderingSurfaceParams srgb = Params(0, -1, -1);
    // The colour space alone changes: the flag is taken over and nothing is rebuilt.
    srgb.srgb = true;
    main->recreateSurface(srgb);
    EXPECT_EQ(surface.systemFramebuffer, system);
    EXPECT_EQ(surface.depthRenderbuffer, depth);
    EXPECT_EQ(surface.renderColorBuffer, color);
    EXPECT_TRUE(surface.srgb);

    // Without depth and stencil (with a new rendering size, so that the engine surfaces are
    // rebuilt too) the engine's depth surface has no storage.
    RenderingSurfaceParams noDepth = Params(0, 160, 240);
    noDepth.disableDepthAndStencil = true;
    main->recreateSurface(noDepth);
    // The smaller rendering size gets its own target framebuffer, so the system framebuffer can
    // stay.
    EXPECT_EQ(surface.systemFramebuffer, system);
    EXPECT_EQ(surface.depthRenderbuffer, 0u);
    // The engine still receives a depth surface object, marked as having no storage, although
    // there is no renderbuffer behind it.
    EXPECT_TRUE(IsStoragelessSurface(static_cast<RenderSurfaceBase*>(surface.renderDepthBuffer)));
    main->recreateSurface(Params(0, -1, -1));
    EXPECT_NE(surface.depthRenderbuffer, 0u);

    // -1 follows the system size through a rotation.
    main->view()->setFrame(CGRect{0, 0, 480, 320});
    main->recreateSurface(Params(0, -1, -1));
    EXPECT_EQ(surface.systemWidth, 480);
    EXPECT_EQ(surface.targetWidth, 480);
    EXPECT_EQ(surface.targetHeight, 320);
    // Following the system size needs no separate target, even after the view has turned.
    EXPECT_EQ(surface.targetFramebuffer, 0u);
    // The upright frame is put back because the other tests expect 320x480.
    main->view()->setFrame(CGRect{0, 0, 320, 480});
    main->recreateSurface(Params(0, -1, -1));
    EXPECT_EQ(surface.targetHeight, 480);
}

// The width and height a PNG file declares, and its bytes.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    // A file that cannot be opened yields an empty vector, and the tests use that to tell that a
    // picture was not written.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Reads a big-endian 32-bit value, or 0 when the data is too short. In a PNG the width is at
// offset 16, after the 8-byte signature and the 4-byte length and 4-byte type of the first chunk,
// and the height at 20. The bytes 0, 0, 2, 128 give 640.
uint32_t PngField(const std::vector<uint8_t>& png, size_t offset)
{
    return png.size() < offset + 4 ? 0
                                   : (uint32_t(png[offset]) << 24) | (uint32_t(png[offset + 1]) << 16) |
                                         (uint32_t(png[offset + 2]) << 8) | png[offset + 3];
}

// The main display at the system size with screenshots allowed, the file system the player's
// start-up makes (files are written through it) and the documents folder; undone at the end.
struct ScreenshotScope
{
    // Notes whether a file system already existed before making one, so the destructor takes down
    // just what this scope created.
    explicit ScreenshotScope(const std::string& documents) : madeFileSystem(GetFileSystem() == nullptr)
    {
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        main->recreateSurface(Params(0, -1, -1));
        main->surface().allowScreenshot = true;
        if (madeFileSystem)
            CreateFileSystem();
        SetDocumentsFolder(documents);
    }
    // Runs also when a failed assertion leaves the test early, so the next test does not inherit
    // the folder or the permission.
    ~ScreenshotScope()
    {
        DisplayManager::Instance().mainDisplay()->surface().allowScreenshot = false;
        SetDocumentsFolder("");
        if (madeFileSystem)
            DestroyFileSystem();
    }
    bool madeFileSystem;
};

// The presented frame as the screenshot writer encodes it: RGB, bottom row first.
std::vector<uint8_t> PresentedAsPng()
{
    std::vector<uint8_t> rgb;
    // Drops the alpha byte of each pixel, turning four bytes into three; the row length passed
    // below is therefore width * 3, or 960 for 320 pixels.
    for (size_t i = 0; i + 3 < gPresented.pixels.size(); i += 4)
        rgb.insert(rgb.end(), &gPresented.pixels[i], &gPresented.pixels[i] + 3);
    std::vector<uint8_t> png;
    EXPECT_TRUE(WritePNG(rgb.data(), gPresented.width, gPresented.height, gPresented.width * 3, 3, png));
    return png;
}

TEST(DisplaySurfaceGLES, AScreenshotOfThePresentedFrameIsWrittenByTheWriter)
{
    GfxDeviceGLES& device = HostDevice();
    // A missing documents folder is made for the file.
    const std::string folder = testing::TempDir() + "/shots/Documents";
    std::filesystem::remove_all(folder);
    ScreenshotScope scope(folder);

    // Two requests in one frame: only the second is written.
    Nuvra::RequestScreenshot("first.png", 0);
    // A negative factor asks for no enlargement: the file is later compared with the frame at its
    // plain size.
    Nuvra::RequestScreenshot("second.png", -4);
    ClearAndPresent(device, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    // Presenting takes the request, but the file is written by the writer, so the test waits for
    // it before reading.
    EXPECT_FALSE(Nuvra::HasPendingScreenshot());
    Nuvra::WaitForScreenshotWriter();
    EXPECT_TRUE(ReadFile(folder + "/first.png").empty());
    // The same picture as the presented frame.
    EXPECT_EQ(ReadFile(folder + "/second.png"), PresentedAsPng());

    // Factor 2: twice the size.
    Nuvra::RequestScreenshot("second.png", 2);
    ClearAndPresent(device, ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
    Nuvra::WaitForScreenshotWriter();
    const std::vector<uint8_t> big = ReadFile(folder + "/second.png");
    // The frame is 320x480, so the file must declare 640x960. It replaces the earlier file of the
    // same name.
    EXPECT_EQ(PngField(big, 16), uint32_t(gPresented.width * 2));
    EXPECT_EQ(PngField(big, 20), uint32_t(gPresented.height * 2));

    // A reported request (the scenario's screenshot line) logs the stored file's size.
    testing::internal::CaptureStdout();
    Nuvra::RequestScreenshot("third.png", 0, true);
    ClearAndPresent(device, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    // The wait has to come before the capture ends, since the line is logged once the file has
    // been stored.
    Nuvra::WaitForScreenshotWriter();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Screen shot written: Documents/third.png " + std::to_string(gPresented.width) + "x" +
                       std::to_string(gPresented.height) + "\n"),
              std::string::npos)
        << log;
    EXPECT_FALSE(ReadFile(folder + "/third.png").empty());
}

// The account card's path to the album: the screenshot asked for under the card's file name is
// written from the next presented frame into the documents folder, and the album entry, handed
// that file half a second later, keeps a private copy whose pixels are the presented frame's
// (the frame the player's -writeLastFrame takes from the same present hook).
TEST(DisplaySurfaceGLES, TheAccountCardScreenshotReachesTheAlbumWithTheFramesPixels)
{
    GfxDeviceGLES& device = HostDevice();
    const std::string root = testing::TempDir() + "/card";
    // Files from an earlier run would shift the expected photo number or hide a missing write.
    std::filesystem::remove_all(root);
    ScreenshotScope scope(root + "/Documents");
    PhotoAlbum::SetFolder(root + "/PhotoAlbum");

    Nuvra::RequestScreenshot("account-card-player7", 0);
    ClearAndPresent(device, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    Nuvra::WaitForScreenshotWriter();
    // The name is used exactly as requested, with no extension added.
    const std::string shot = root + "/Documents/account-card-player7";
    // The album copies from the file, so this call must follow the wait for the writer.
    SaveImageToPhotoAlbum(shot.c_str());

    const std::string saved = root + "/PhotoAlbum/photo-0001.png";
    EXPECT_EQ(ReadFile(saved), PresentedAsPng());
    struct stat info{};
    ASSERT_EQ(stat(saved.c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions: read and write for the
    // owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // One save makes one album entry.
    EXPECT_FALSE(std::filesystem::exists(root + "/PhotoAlbum/photo-0002.png"));
    PhotoAlbum::SetFolder("");
    std::filesystem::remove_all(root);
}

TEST(DisplaySurfaceGLES, FramebufferBindsGoThroughTheDeviceCache)
{
    GfxDeviceGLES& device = HostDevice();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Static because a lambda that captures nothing is needed to get a plain function pointer for
    // the dispatch slot. The values are set again below, since a static initialiser does not run a
    // second time when the test is repeated.
    static int s_Binds = 0;
    static void* s_Real = nullptr;
    void** slots = device.GetDispatch().slots;
    s_Real = slots[kGL_BindFramebuffer];
    s_Binds = 0;
    // Counts the bind and passes it on to the real entry, so the GL state stays correct while the
    // slot is replaced.
    slots[kGL_BindFramebuffer] = reinterpret_cast<void*>(+[](GLenum target, GLuint name) {
        ++s_Binds;
        reinterpret_cast<decltype(&glBindFramebuffer)>(s_Real)(target, name);
    });
    BindGLESFramebuffer(0, framebuffer);
    // Same target and name as the bind before it, so the cache should answer and the driver see
    // just one call.
    BindGLESFramebuffer(0, framebuffer);
    // Put back before the check and before anything else binds through the device.
    slots[kGL_BindFramebuffer] = s_Real;
    EXPECT_EQ(s_Binds, 1);
    // Unbinds through the cache before the delete, so that the cache does not go on holding a
    // deleted name.
    BindGLESFramebuffer(0, 0);
    glDeleteFramebuffers(1, &framebuffer);
}

TEST(DisplaySurfaceGLES, ReleasingTheEngineContextReleasesTheBlitProgram)
{
    GfxDeviceGLES& device = HostDevice();
    // The engine reaches the release through the host services; the test calls the same function
    // directly below.
    EXPECT_EQ(GetGfxHostServices().releasePresentBlitProgram, &ReleaseGLESContextForEngine);
    BlitProgramGLES* blitter = device.GetFramebufferManager().GetBlitter();
    ASSERT_NE(blitter, nullptr);
    // Remembered so that the GL object itself can be checked after the blitter has forgotten its
    // name.
    const GLuint program = blitter->GetProgram();
    ASSERT_NE(program, 0u);
    ReleaseGLESContextForEngine();
    // FindBlitter just looks the record up. GetBlitter would rebuild the program and spoil the
    // next check.
    EXPECT_EQ(device.GetFramebufferManager().FindBlitter(), blitter) << "the record stays";
    EXPECT_EQ(blitter->GetProgram(), 0u);
    EXPECT_EQ(glIsProgram(program), GL_FALSE);
    // The next present builds it again.
    EXPECT_NE(device.GetFramebufferManager().GetBlitter(), nullptr);
    EXPECT_NE(blitter->GetProgram(), 0u);
}

TEST(DisplaysGLES, FurtherScreenIsBuiltWhenTheEngineAsks)
{
    HostDevice();
    DisplayManager& displays = DisplayManager::Instance();
    ASSERT_EQ(displays.displayCount(), 2u);
    EXPECT_EQ(GetDisplayCount(), 2u);
    UIScreen* second = UIScreen::screens()[1];
    // A fresh connection: an earlier run in this process may have built the screen's view.
    displays.registerScreen(second);
    DisplayConnection* external = displays.display(second);
    ASSERT_NE(external, nullptr);
    EXPECT_TRUE(displays.mainDisplay()->hasView());
    // The main display has its surface already, while the second still has API 0 and no view:
    // being registered does not build it.
    EXPECT_EQ(displays.mainDisplay()->surface().api, 3);
    EXPECT_FALSE(external->hasView());
    EXPECT_EQ(external->surface().api, 0);
    EXPECT_EQ(&displays.mainDisplay()->surfaceGLES(), &displays.mainDisplay()->surface());
    // The surface belongs to the API in use, so asking for the Metal one under OpenGL ES throws.
    EXPECT_THROW(displays.mainDisplay()->surfaceMTL(), NSException);

    int width = 0;
    int height = 0;
    // Asking for the size is what builds the view and surface. The answer is in pixels: 640x360 at
    // scale 2 gives 1280x720.
    GetDisplaySystemExtent(second, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_TRUE(external->hasView());
    EXPECT_EQ(external->surface().targetWidth, 1280);
    EXPECT_NE(external->surface().systemFramebuffer, 0u);
    // Building the second screen's surface must leave the main display's context current, or later
    // engine calls would go to the wrong one.
    EXPECT_EQ(EAGLContext::currentContext(), GetMainDisplayContextGLES());

    // A new rendering resolution waits for the display's next present.
    SetDisplayRenderingResolution(second, 640, 360);
    EXPECT_EQ(external->surface().targetWidth, 1280);
    external->present();
    EXPECT_EQ(external->surface().targetWidth, 640);
    EXPECT_EQ(external->surface().targetHeight, 360);
    EXPECT_NE(external->surface().targetFramebuffer, 0u);
    // Both extents answer the system size.
    GetDisplaySystemExtent(second, &width, &height);
    EXPECT_EQ(width, 1280);
    void* color = nullptr;
    // Either output may be null when the caller wants just the other buffer.
    GetDisplayRenderingBuffers(second, &color, nullptr);
    EXPECT_EQ(color, external->surface().renderColorBuffer);
    // The engine's buffer has the rendering width, 640, though the extent still answers 1280.
    EXPECT_EQ(static_cast<RenderSurfaceBase*>(color)->width, 640);

    // The scripts' display calls: the screen is the handle; one no screen has answers nothing.
    RegisterPlatformServiceInternalCalls();
    using Extent = void (*)(void*, int32_t*, int32_t*);
    using Buffers = void (*)(void*, NuvraEngine::RenderBuffer*, NuvraEngine::RenderBuffer*);
    // Found by name, so the calls must be registered first. The casts give the untyped entries
    // their signatures, and both pointers are checked before use.
    const auto renderingExtent = reinterpret_cast<Extent>(ResolveInternalCall("NuvraEngine.Display::GetRenderingExtImpl"));
    const auto buffers = reinterpret_cast<Buffers>(ResolveInternalCall("NuvraEngine.Display::GetRenderingBuffersImpl"));
    ASSERT_NE(renderingExtent, nullptr);
    ASSERT_NE(buffers, nullptr);
    int32_t scriptWidth = 0, scriptHeight = 0;
    renderingExtent(second, &scriptWidth, &scriptHeight);
    // Scripts too get the system size here and not the 640x360 being rendered.
    EXPECT_EQ(scriptWidth, 1280);
    EXPECT_EQ(scriptHeight, 720);
    NuvraEngine::RenderBuffer scriptColor, scriptDepth;
    buffers(second, &scriptColor, &scriptDepth);
    EXPECT_EQ(scriptColor.m_BufferPtr, external->surface().renderColorBuffer);
    EXPECT_EQ(scriptDepth.m_BufferPtr, external->surface().renderDepthBuffer);
    int unknown = 0;
    // The address of a local variable matches no screen, so the outputs are left untouched and the
    // width still reads 1280 from the call before.
    renderingExtent(&unknown, &scriptWidth, &scriptHeight);
    EXPECT_EQ(scriptWidth, 1280);
}
