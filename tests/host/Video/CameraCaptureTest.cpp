// Camera capture over fake cameras: the preset and frame-rate choices, permission and device
// failures, frames into GL textures through the texture cache, reading a frame back, the rotation
// table, and the texture cache's own rules.
#include "host/display/CVTextureCache.h"
#include "host/NuvraAppController.h"
#include "host/ScreenManagerIPhone.h"
#include "host/UI/NuvraView.h"
#include "host/Video/CameraCapture.h"
#include "engine/gfx/textures/WebCamFrame.h"
#include "engine/gfx/ScreenManager.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/NSRunLoop.h"
#include "platform/ios/UIApplication.h"
#include "tests/host/Video/VideoTestDevice.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

namespace
{
// Builds a camera that offers the given presets and two frame-rate ranges. The caller shares
// ownership, so a test that keeps the pointer can change the camera after installing it and the
// next Init sees the change.
std::shared_ptr<AVCaptureDevice> FakeCamera(std::vector<std::string> presets, int position = AVCaptureDevice::kPositionBack)
{
    auto device = std::make_shared<AVCaptureDevice>();
    device->localizedName = position == AVCaptureDevice::kPositionFront ? "Front Camera" : "Back Camera";
    device->position = position;
    device->presets = std::move(presets);
    device->activeFormat = std::make_shared<AVCaptureDeviceFormat>();
    // Both ranges start at 2 frames a second, so the upper rate alone tells which one was picked.
    device->activeFormat->videoSupportedFrameRateRanges = {AVFrameRateRange::make(2, 30), AVFrameRateRange::make(2, 60)};
    return device;
}

const std::vector<std::string> kAllPresets = {AVCaptureSessionPreset352x288, AVCaptureSessionPreset640x480,
                                              AVCaptureSessionPreset1280x720, AVCaptureSessionPreset1920x1080};

// Adds nothing to CameraTest; it gives the tests below a suite name of their own.
class CameraCaptureTest : public CameraTest
{
};
} // namespace

TEST_F(CameraCaptureTest, PresetsFollowTheNearestSettableWidth)
{
    struct Case
    {
        int width;
        std::vector<std::string> presets;
        const char* expected;
    };
    // The requested width is compared with the preset widths by distance. 800 is 160 away from 640
    // and 480 away from 1280, so 640 wins; 960 is 320 away from both. A preset the camera doesn't
    // offer is no candidate: 4000 ends at 1280 when 1920 is missing. With no presets at all the
    // choice falls back to the generic high preset.
    const Case cases[] = {
        {800, kAllPresets, AVCaptureSessionPreset640x480},
        {960, kAllPresets, AVCaptureSessionPreset640x480}, // the tie goes to the smaller
        {4000, kAllPresets, AVCaptureSessionPreset1920x1080},
        {4000, {AVCaptureSessionPreset640x480, AVCaptureSessionPreset1280x720}, AVCaptureSessionPreset1280x720},
        {100, kAllPresets, AVCaptureSessionPreset352x288},
        {640, {}, AVCaptureSessionPresetHigh},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        AVCaptureDevice::installVideoDevices({FakeCamera(c.presets)});
        void* controller = NuvraCameraCaptureInit(0, c.width, 480, 30, nullptr);
        ASSERT_NE(controller, nullptr);
        // Init hands out an untyped pointer; the tests cast it back to the controller to look at
        // the session behind it.
        EXPECT_EQ(static_cast<CameraCaptureController*>(controller)->captureSession()->sessionPreset(), c.expected);
        NuvraCameraCaptureStop(controller);
    }
}

TEST_F(CameraCaptureTest, FrameRatesPickTheNearestRangeOrTheOutputDuration)
{
    std::shared_ptr<AVCaptureDevice> device = FakeCamera(kAllPresets);
    AVCaptureDevice::installVideoDevices({device});
    struct Case
    {
        int fps;
        int maxRate; // of the range chosen
    };
    // The rate is matched against the upper ends, 30 and 60. 24 is 6 away from 30 and 36 away from
    // 60, so it takes the first range; 100 lies above both and takes 60; 1 lies below both and
    // takes 30.
    for (const Case& c : {Case{60, 60}, Case{24, 30}, Case{100, 60}, Case{1, 30}})
    {
        SCOPED_TRACE(c.fps);
        void* controller = NuvraCameraCaptureInit(0, 640, 480, c.fps, nullptr);
        ASSERT_NE(controller, nullptr);
        // Durations are the inverse of rates: the shortest frame comes from the range's highest
        // rate (1/60 s for 60), the longest from its lowest (1/2 s). The asked rate itself isn't
        // written: 24 leaves a timescale of 30.
        EXPECT_EQ(device->activeVideoMinFrameDuration.timescale, c.maxRate);
        EXPECT_EQ(device->activeVideoMaxFrameDuration.timescale, 2);
        // Zero means that any configuration lock Init took on the device was given back before it
        // returned.
        EXPECT_EQ(device->lockCount, 0);
        NuvraCameraCaptureStop(controller);
    }

    // Without an active format the output's own minimum duration takes the rate.
    device->answersActiveFormat = false;
    void* controller = NuvraCameraCaptureInit(0, 640, 480, 15, nullptr);
    auto* capture = static_cast<CameraCaptureController*>(controller);
    EXPECT_EQ(capture->captureOutput()->minFrameDuration.value, 1);
    EXPECT_EQ(capture->captureOutput()->minFrameDuration.timescale, 15);
    // Late frames are dropped instead of queued, so a slow consumer gets a recent picture rather
    // than a growing backlog.
    EXPECT_TRUE(capture->captureOutput()->alwaysDiscardsLateVideoFrames);
    EXPECT_EQ(capture->captureOutput()->videoPixelFormat, kCVPixelFormatType_32BGRA);
    NuvraCameraCaptureStop(controller);

    // A camera that cannot be locked keeps its own rate.
    device->answersActiveFormat = true;
    device->locksForConfiguration = false;
    // Neither range could produce a timescale of 7, so finding it after Init proves that the
    // duration wasn't written.
    device->activeVideoMinFrameDuration = CMTime::make(1, 7);
    controller = NuvraCameraCaptureInit(0, 640, 480, 60, nullptr);
    EXPECT_EQ(device->activeVideoMinFrameDuration.timescale, 7);
    NuvraCameraCaptureStop(controller);
}

TEST_F(CameraCaptureTest, InitFailsWithoutPermissionOrInput)
{
    std::shared_ptr<AVCaptureDevice> device = FakeCamera(kAllPresets);
    AVCaptureDevice::installVideoDevices({device, FakeCamera(kAllPresets, AVCaptureDevice::kPositionFront)});
    std::vector<std::string> names;
    // The lambda captures nothing, so it can serve as a plain function pointer; the name list
    // travels through the context argument instead.
    NuvraCameraCaptureEnumerateDevices(
        [](void* context, const char* name, int front) {
            static_cast<std::vector<std::string>*>(context)->push_back(std::string(name) + (front ? " front" : ""));
        },
        &names);
    EXPECT_EQ(names, (std::vector<std::string>{"Back Camera", "Front Camera front"}));

    for (int status : {AVCaptureDevice::kDenied, AVCaptureDevice::kRestricted})
    {
        AVCaptureDevice::setAuthorizationStatus(status);
        EXPECT_EQ(NuvraCameraCaptureInit(0, 640, 480, 30, nullptr), nullptr);
    }
    // An undecided permission is not a refusal: Init still returns a controller, unlike the two
    // statuses above.
    AVCaptureDevice::setAuthorizationStatus(AVCaptureDevice::kNotDetermined);
    void* controller = NuvraCameraCaptureInit(0, 640, 480, 30, nullptr);
    EXPECT_NE(controller, nullptr);
    NuvraCameraCaptureStop(controller);

    // From here camera 0 is present and permitted but cannot supply an input. Index 5 fails for
    // another reason: two cameras are installed, so there is no such device.
    device->inputFails = true;
    EXPECT_EQ(NuvraCameraCaptureInit(0, 640, 480, 30, nullptr), nullptr);
    EXPECT_EQ(NuvraCameraCaptureInit(5, 640, 480, 30, nullptr), nullptr);
}

TEST_F(CameraCaptureTest, FramesBecomeTexturesAndReadBackBottomRowFirst)
{
    AVCaptureDevice::installVideoDevices({FakeCamera(kAllPresets)});
    WebCamFrameRecord record;
    void* controller = NuvraCameraCaptureInit(0, 640, 480, 30, &record);
    ASSERT_NE(controller, nullptr);
    auto* capture = static_cast<CameraCaptureController*>(controller);
    // Starting from -1 shows that the call really writes 0 for both sizes before a frame has
    // arrived, rather than leaving them alone.
    int width = -1;
    int height = -1;
    NuvraCameraCaptureExtents(controller, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    // A 2 x 2 frame whose rows are padded to 64 bytes.
    std::vector<uint8_t> rows(128, 0xEE);
    // Two BGRA pixels fill 8 bytes of a row, and the second row starts at byte 64. The bytes
    // between keep 0xEE, so a copy that ignored the row stride would show it in the result.
    for (int i = 0; i < 8; ++i)
    {
        rows[static_cast<size_t>(i)] = static_cast<uint8_t>(i);           // top row
        rows[static_cast<size_t>(64 + i)] = static_cast<uint8_t>(100 + i); // bottom row
    }
    auto frame = std::make_shared<CMSampleBuffer>();
    frame->imageBuffer = CVPixelBuffer::createWithBytes(2, 2, 64, rows.data());
    frame->presentationTimeStamp = CMTime::make(1, 30);

    EXPECT_FALSE(capture->captureOutput()->deliverFrame(frame)); // not running yet
    NuvraCameraCaptureStart(controller);
    EXPECT_TRUE(capture->captureOutput()->deliverFrame(frame));
    // The main run loop gets a turn between delivering a frame and looking at the record; the
    // second frame below follows the same order.
    NSRunLoop::mainRunLoop().runOneTurn();
    NuvraCameraCaptureExtents(controller, &width, &height);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(record.newFrame);
    ASSERT_NE(record.textureName, 0u);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(record.textureName)));
    EXPECT_EQ(NuvraCameraCaptureIsFlipped(controller), 1);

    std::vector<uint8_t> pixels(16, 0);
    // The destination is tightly packed, 2 x 2 x 4 = 16 bytes. The row stored last (100 to 107)
    // comes out first, and the byte order within a pixel is unchanged.
    NuvraCameraCaptureReadToMemory(controller, pixels.data(), 2, 2);
    const std::vector<uint8_t> expected = {100, 101, 102, 103, 104, 105, 106, 107, 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(pixels, expected);

    // Any other size copies nothing (the destination was sized for it).
    std::vector<uint8_t> larger(36, 0x55);
    NuvraCameraCaptureReadToMemory(controller, larger.data(), 3, 3);
    EXPECT_EQ(larger, std::vector<uint8_t>(36, 0x55));

    // A second frame replaces the first texture; a paused session delivers nothing.
    const uintptr_t first = record.textureName;
    capture->captureOutput()->deliverFrame(frame);
    NSRunLoop::mainRunLoop().runOneTurn();
    EXPECT_EQ(record.framesReceived, 2);
    EXPECT_EQ(capture->sampling().cvTextureCache->flushes, 1);
    // GL may hand a freed name out again, so the old name being alive counts as a leak only when
    // the new texture has a different one.
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(first)) && first != record.textureName);
    NuvraCameraCapturePause(controller);
    EXPECT_FALSE(capture->captureOutput()->deliverFrame(frame));
    NuvraCameraCaptureStop(controller);
}

TEST_F(CameraCaptureTest, CacheTexturesReadBackAsRGBAThroughAFramebuffer)
{
    // A 2 x 2 BGRA frame, rows padded to 16 bytes, first row lowest: blue, green / red, white.
    const uint8_t rows[32] = {255, 0, 0, 255, 0, 255, 0, 255, 9, 9, 9, 9, 9, 9, 9, 9,
                              0, 0, 255, 255, 255, 255, 255, 255, 9, 9, 9, 9, 9, 9, 9, 9};
    // A row needs 8 of its 16 bytes; the 9s are padding and must not turn up in the pixels read
    // back.
    CVPixelBufferRef frame = CVPixelBuffer::createWithBytes(2, 2, 16, rows);
    CVTextureCacheRef cache = CreateTextureCache();
    ASSERT_NE(cache, nullptr);
    CVTextureRef texture = CreateTextureFromTextureCache(cache, frame, 2, 2);
    ASSERT_NE(texture, nullptr);
    const GLuint name = GetGLTextureFromCVTextureCache(texture);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0); // made through unit 0 and left unbound

    // OpenGL ES has no call to read a texture directly, so it is attached to a framebuffer and
    // read from there.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    uint8_t pixels[16] = {};
    glReadPixels(0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // Red and blue trade places between BGRA storage and RGBA reading: blue, stored as 255, 0, 0,
    // 255, reads as 0, 0, 255, 255. Green and white look the same either way. The row order is
    // kept.
    const uint8_t expected[16] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 16), std::vector<uint8_t>(expected, expected + 16));

    // Released with its record, through the device.
    texture.reset();
    // The cache is still held here, so dropping the texture reference is enough to delete the GL
    // name.
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(CameraCaptureTest, RotationFollowsTheContentOrientationAndCamera)
{
    InstallScreenManagerIPhone();
    auto owner = std::make_unique<NuvraAppController>();
    // The raw pointer is taken before ownership moves to the application, because the unique
    // pointer is empty afterwards. It is used up to the reset at the end of the test.
    NuvraAppController* app = owner.get();
    UIApplication::setDelegateForTesting(std::move(owner));
    GetScreenManager().SetIsOrientationEnabled(1, true);
    GetScreenManager().RequestOrientation(1);
    app->createWindowAndView();
    app->createUI();

    AVCaptureDevice::installVideoDevices(
        {FakeCamera(kAllPresets), FakeCamera(kAllPresets, AVCaptureDevice::kPositionFront)});
    void* back = NuvraCameraCaptureInit(0, 640, 480, 30, nullptr);
    void* front = NuvraCameraCaptureInit(1, 640, 480, 30, nullptr);
    // Rows are orientations 1 to 4, columns the back and front camera. The cameras agree in the
    // first two rows and swap 0 and 180 in the last two: orientation 3 gives 0 for the back and
    // 180 for the front.
    const int expected[4][2] = {{90, 90}, {270, 270}, {0, 180}, {180, 0}};
    for (int orientation = 1; orientation <= 4; ++orientation)
    {
        SCOPED_TRACE(orientation);
        // Both controllers stay open while the view turns, so the angle has to follow the view's
        // present orientation, not the one at Init.
        app->nuvraView()->willRotateToOrientation(orientation, 0);
        EXPECT_EQ(NuvraCameraCaptureVideoRotationDeg(back), expected[orientation - 1][0]);
        EXPECT_EQ(NuvraCameraCaptureVideoRotationDeg(front), expected[orientation - 1][1]);
    }
    NuvraCameraCaptureStop(back);
    NuvraCameraCaptureStop(front);
    UIApplication::reset();
}

TEST_F(CameraCaptureTest, TextureCacheFollowsTheRenderingApi)
{
    // OpenGL ES: the compatibility key of that API only.
    CVPixelBufferRef buffer = CreateCacheablePixelBuffer(4, 2);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->attributes().openGLESCompatible);
    EXPECT_FALSE(buffer->attributes().metalCompatible);
    // Core Video can share a pixel buffer with a texture cache only if an IOSurface backs it.
    EXPECT_TRUE(buffer->attributes().ioSurfaceBacked);
    CVTextureCacheRef cache = CreateTextureCache();
    ASSERT_NE(cache, nullptr);
    CVPixelBufferRef backing;
    // The pixel buffer behind the texture comes back through the last argument and is used again
    // below for a direct attempt.
    CVTextureRef texture = CreateCacheBackedTexture(cache, 4, 2, &backing);
    ASSERT_NE(texture, nullptr);
    // The general getter gives the GL name under this API, while asking for a Metal texture raises
    // an exception instead of returning null.
    EXPECT_EQ(GetTextureFromTextureCache(texture), GetGLTextureFromCVTextureCache(texture));
    EXPECT_NE(GetGLTextureFromCVTextureCache(texture), 0u);
    EXPECT_THROW(GetMetalTextureFromCVTextureCache(texture), NSException);

    // A texture needs the cache's context current.
    EAGLContext::setCurrentContext(nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateTextureFromTextureCache(cache, backing, 4, 2), nullptr);
    // The whole text is compared, so the message ends at the code without a newline. The cache
    // failure below names a different call, which tells the two apart in a log.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6683");
    texture.reset(); // deleted in the cache's context all the same

    // No API chosen: no context, no cache.
    ResetRenderingApiForTesting();
    testing::internal::CaptureStdout();
    EXPECT_EQ(CreateTextureCache(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreate: -6661");
}
