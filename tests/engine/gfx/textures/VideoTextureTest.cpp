// Video and webcam textures over a recording device and fake capture operations: the CPU image
// with its spare row and its overflow refusals, the list-wide update, finding the camera, the
// capture's life from play to stop, and reading the frame into the CPU image once per frame.
#include "engine/gfx/textures/WebCamTexture.h"

#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/gfx/textures/WebCamFrame.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include <climits>
#include <vector>

using Nuvra::BaseVideoTexture;
using Nuvra::WebCamTexture;

namespace
{
// The camera the fake capture operations answer for: its size, its pixels and what was asked.
struct FakeCamera
{
    int width = 0;
    int height = 0;
    uint32_t pixel = 0;
    bool failInit = false;
    std::vector<int> placeholders;
    int inits = 0, starts = 0, pauses = 0, stops = 0, reads = 0;
    int lastDevice = -1, lastWidth = 0, lastHeight = 0, lastFps = 0;
    void* record = nullptr;
};
FakeCamera g_Camera;
int g_ControllerTag = 0;

const CameraCaptureFunctions kFakeCapture = {
    [](int device, int width, int height, int fps, void* record) -> void* {
        ++g_Camera.inits;
        g_Camera.lastDevice = device;
        g_Camera.lastWidth = width;
        g_Camera.lastHeight = height;
        g_Camera.lastFps = fps;
        g_Camera.record = record;
        return g_Camera.failInit ? nullptr : &g_ControllerTag;
    },
    [](void*) { ++g_Camera.starts; },
    [](void*) { ++g_Camera.pauses; },
    [](void*) { ++g_Camera.stops; },
    [](void*, int* width, int* height) {
        *width = g_Camera.width;
        *height = g_Camera.height;
    },
    [](void*, void* destination, int width, int height) {
        ++g_Camera.reads;
        auto* out = static_cast<uint32_t*>(destination);
        std::fill(out, out + width * height, g_Camera.pixel);
    },
    [](void*) { return 90; },
    [](void*) { return 1; },
    [](int textureID) { g_Camera.placeholders.push_back(textureID); },
};

void EnumerateCameras(CameraDeviceVisitor visit, void* context)
{
    visit(context, "Back Camera", 0);
    visit(context, "Front Camera", 1);
}

class VideoTextureTest : public TextureTestBase
{
protected:
    void SetUp() override
    {
        TextureTestBase::SetUp();
        g_Camera = FakeCamera();
        SetCameraDeviceEnumerator(&EnumerateCameras);
        SetCameraCaptureFunctions(&kFakeCapture);
    }
    void TearDown() override
    {
        SetCameraDeviceEnumerator(nullptr);
        SetCameraCaptureFunctions(nullptr);
        TextureTestBase::TearDown();
    }

    static WebCamTexture* NewWebCam()
    {
        Nuvra::Object* object = ProduceObjectOfClass<WebCamTexture>(kMemTexture, kCreateObjectDefault);
        return static_cast<WebCamTexture*>(Nuvra::Object::AllocateAndAssignInstanceID(object));
    }
};
} // namespace

TEST_F(VideoTextureTest, VideoMemoryHasASpareRowAndRefusesOverflowingSizes)
{
    WebCamTexture* texture = NewWebCam();
    texture->InitVideoMemory(100, 50);
    ASSERT_NE(texture->GetImageBuffer(), nullptr);
    EXPECT_EQ(texture->GetImageBuffer(), texture->GetImageAllocation() + 100);
    EXPECT_EQ(texture->GetImageBuffer()[0], 255u);
    EXPECT_EQ(texture->GetImageBuffer()[100 * 50 - 1], 255u);
    EXPECT_TRUE(texture->IsUpdatedThisFrame());
    EXPECT_EQ(texture->GetRuntimeMemorySize(), 100 * 50 * 4);
    ASSERT_EQ(device->uploads.size(), 1u);
    const RecordingTextureDevice::Upload& upload = device->uploads[0];
    EXPECT_EQ(upload.texture, TextureID(texture->GetTextureID()));
    EXPECT_EQ(upload.dataSize, 100 * 50 * 4);
    EXPECT_EQ(upload.format, 14); // the camera's layout
    EXPECT_EQ(upload.width, 100);
    EXPECT_EQ(upload.height, 50);
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.flags, 3u);
    ASSERT_FALSE(device->settings.empty());
    const GfxTextureParams& params = device->settings.back().second;
    EXPECT_EQ(params.filter, 1);
    EXPECT_EQ(params.wrap, 1);
    EXPECT_EQ(params.anisotropy, 1);
    EXPECT_TRUE(log.Messages().empty());

    // The copy into an image reads the CPU image (the camera has no capture yet).
    std::vector<uint32_t> copy(100 * 50, 0);
    ImageReference target(100, 50, 400, kTexFormatBGRA32, copy.data());
    EXPECT_TRUE(texture->CopyToImage(target, 0));
    EXPECT_EQ(copy[123], 255u);

    struct Case
    {
        int width, height;
        const char* message;
    };
    const Case refused[] = {
        {0, 50, "integer overflow in multiplication"},
        {10, INT_MAX, "integer overflow in addition"},
        {65536, 65536, "integer overflow in multiplication"},
        {-4, 8, "integer overflow in multiplication"},
        {30000, 30000, "integer overflow in multiplication"}, // the pixels fit an int, the bytes do not
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.width);
        WebCamTexture* other = NewWebCam();
        const size_t uploads = device->uploads.size();
        const size_t settings = device->settings.size();
        ClearReportedMessages();
        other->InitVideoMemory(c.width, c.height);
        EXPECT_EQ(other->GetImageBuffer(), nullptr);
        EXPECT_EQ(device->uploads.size(), uploads);
        EXPECT_EQ(device->settings.size(), settings);
        EXPECT_TRUE(Reported(c.message));
        DestroySingleObject(other);
    }

    // Non-power-of-two sizes warn on a device without support for them, and go on.
    GetGraphicsCaps().npotSupport = 0;
    ClearReportedMessages();
    texture->InitVideoMemory(12, 4);
    EXPECT_TRUE(Reported("Warning! Video texture requires non-power-of-two-textures support in hardware."));
    EXPECT_NE(texture->GetImageBuffer(), nullptr);
    DestroySingleObject(texture);
}

TEST_F(VideoTextureTest, FindingTheCameraByName)
{
    WebCamTexture* texture = NewWebCam();
    EXPECT_EQ(texture->FindDevice(), 0);
    texture->SetDeviceName("Front Camera");
    EXPECT_EQ(texture->FindDevice(), 1);

    texture->SetDeviceName("Side Camera");
    ClearReportedMessages();
    texture->Play();
    EXPECT_TRUE(Reported("Cannot find webcam device Side Camera."));
    EXPECT_EQ(g_Camera.inits, 0);
    EXPECT_FALSE(texture->IsCaptureCreated());
    EXPECT_TRUE(texture->IsPlaying()); // set all the same
    BaseVideoTexture::UpdateVideoTextures(); // nothing to adopt
    EXPECT_FALSE(texture->IsUpdatedThisFrame());

    ClearReportedMessages();
    const size_t before = log.Messages().size();
    EXPECT_EQ(texture->GetVideoRotationAngle(), 0);
    EXPECT_FALSE(texture->IsVideoVerticallyMirrored());
    ASSERT_EQ(log.Messages().size(), before + 2);
    EXPECT_EQ(log.Messages()[before].text,
              "Accesing WebCamTexture.videoRotationAngle before it is fully inited. Returning 0");
    EXPECT_EQ(log.Messages()[before].instanceID, texture->GetInstanceID());
    EXPECT_EQ(log.Messages()[before + 1].text,
              "Accesing WebCamTexture.videoVerticallyMirrored before it is fully inited. Returning false");

    SetCameraDeviceEnumerator(nullptr);
    texture->SetDeviceName("");
    ClearReportedMessages();
    EXPECT_EQ(texture->FindDevice(), -1);
    EXPECT_TRUE(Reported("No available webcams are found. Either there is no webcam connected, or they are all in "
                         "use by other applications (like Skype)."));
    DestroySingleObject(texture);
}

TEST_F(VideoTextureTest, CaptureLivesFromPlayToStop)
{
    WebCamTexture* texture = NewWebCam();
    texture->SetDeviceName("Front Camera");
    texture->SetRequestedWidth(640);
    texture->SetRequestedHeight(480);
    texture->SetRequestedFPS(29.9f);
    texture->Play();
    EXPECT_EQ(g_Camera.inits, 1);
    EXPECT_EQ(g_Camera.lastDevice, 1);
    EXPECT_EQ(g_Camera.lastWidth, 640);
    EXPECT_EQ(g_Camera.lastHeight, 480);
    EXPECT_EQ(g_Camera.lastFps, 29);
    EXPECT_EQ(g_Camera.starts, 1);
    EXPECT_TRUE(texture->IsCaptureCreated());
    EXPECT_FALSE(texture->UsesCPUBuffer());
    const WebCamFrameRecord* record = texture->GetCaptureRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(g_Camera.record, record);
    EXPECT_EQ(record->textureID, int32_t(texture->GetTextureID()));
    EXPECT_EQ(texture->GetVideoRotationAngle(), 90);
    EXPECT_TRUE(texture->IsVideoVerticallyMirrored());

    // No frame yet: nothing adopted.
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_FALSE(texture->IsUpdatedThisFrame());

    // A frame: adopted at the next update with the capture's size, for that update only.
    g_Camera.width = 4;
    g_Camera.height = 2;
    g_Camera.pixel = 0x11223344u;
    WebCamTextureReceiveFrame(77, g_Camera.record);
    const size_t settings = device->settings.size();
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_TRUE(texture->IsUpdatedThisFrame());
    EXPECT_FALSE(record->newFrame);
    EXPECT_EQ(texture->GetDataWidth(), 4);
    EXPECT_EQ(texture->GetDataHeight(), 2);
    EXPECT_EQ(device->settings.size(), settings + 1);
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_FALSE(texture->IsUpdatedThisFrame());

    // The CPU image is read once per frame however often it is asked for.
    uint32_t* image = texture->GetImageBuffer();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image[7], 0x11223344u);
    EXPECT_EQ(texture->GetImageBuffer(), image);
    std::vector<uint32_t> copy(8, 0);
    ImageReference target(4, 2, 16, kTexFormatBGRA32, copy.data());
    EXPECT_TRUE(texture->CopyToImage(target, 0));
    EXPECT_EQ(copy[0], 0x11223344u);
    EXPECT_EQ(g_Camera.reads, 1);

    // A new frame of another size: read again into an image of the new size.
    g_Camera.width = 8;
    g_Camera.height = 8;
    g_Camera.pixel = 0x55667788u;
    WebCamTextureReceiveFrame(78, g_Camera.record);
    image = texture->GetImageBuffer();
    EXPECT_EQ(g_Camera.reads, 2);
    EXPECT_EQ(texture->GetDataWidth(), 8);
    EXPECT_EQ(image[63], 0x55667788u);

    // Paused: the frame waits, and the update flag is still cleared every frame.
    texture->Pause();
    EXPECT_EQ(g_Camera.pauses, 1);
    WebCamTextureReceiveFrame(79, g_Camera.record);
    BaseVideoTexture::UpdateVideoTextures();
    EXPECT_FALSE(texture->IsUpdatedThisFrame());
    EXPECT_TRUE(record->newFrame);

    // Playing again restarts the same capture; stopping tears it down with the CPU image.
    texture->Play();
    EXPECT_EQ(g_Camera.inits, 1);
    EXPECT_EQ(g_Camera.starts, 2);
    texture->Stop();
    EXPECT_EQ(g_Camera.stops, 1);
    EXPECT_EQ(texture->GetCaptureRecord(), nullptr);
    EXPECT_FALSE(texture->IsCaptureCreated());
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
    EXPECT_FALSE(texture->IsPlaying());

    // A later play makes a new capture; destroying the texture releases it.
    texture->Play();
    EXPECT_EQ(g_Camera.inits, 2);
    EXPECT_EQ(BaseVideoTexture::GetVideoTextures().size(), 1u);
    DestroySingleObject(texture);
    EXPECT_EQ(g_Camera.stops, 2);
    EXPECT_TRUE(BaseVideoTexture::GetVideoTextures().empty());
}

TEST_F(VideoTextureTest, UnderMetalAStartedCaptureShowsThePlaceholderUntilItsFirstFrame)
{
    struct Case
    {
        int32_t renderer;
        bool failInit;
        bool placeholder;
    };
    const Case cases[] = {{kGfxRendererMetal, false, true}, {kGfxRendererMetal, true, false},
                          {kGfxRendererOpenGLES3x, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.renderer);
        device->SetRenderer(c.renderer);
        g_Camera = FakeCamera();
        g_Camera.failInit = c.failInit;
        WebCamTexture* texture = NewWebCam();
        texture->Play();
        EXPECT_EQ(g_Camera.placeholders,
                  c.placeholder ? std::vector<int>{int(texture->GetTextureID())} : std::vector<int>{});
        // Frames replace it; they do not ask for it again.
        if (c.placeholder)
        {
            g_Camera.width = 2;
            g_Camera.height = 2;
            WebCamTextureReceiveFrame(77, g_Camera.record);
            BaseVideoTexture::UpdateVideoTextures();
            EXPECT_EQ(g_Camera.placeholders.size(), 1u);
        }
        DestroySingleObject(texture);
    }
    device->SetRenderer(kGfxRendererNull);
}

TEST_F(VideoTextureTest, AControllerThatCannotBeMadeLeavesNoCapture)
{
    g_Camera.failInit = true;
    WebCamTexture* texture = NewWebCam();
    texture->Play();
    EXPECT_EQ(g_Camera.inits, 1);
    EXPECT_EQ(g_Camera.starts, 0);
    EXPECT_EQ(g_Camera.stops, 0);
    EXPECT_EQ(texture->GetCaptureRecord(), nullptr);
    EXPECT_FALSE(texture->IsCaptureCreated());
    EXPECT_TRUE(texture->IsPlaying());
    EXPECT_TRUE(log.Messages().empty()); // silent

    // Without the host's capture operations there is no controller either.
    SetCameraCaptureFunctions(nullptr);
    g_Camera.failInit = false;
    texture->Stop();
    texture->Play();
    EXPECT_EQ(g_Camera.inits, 1);
    EXPECT_EQ(texture->GetCaptureRecord(), nullptr);
    DestroySingleObject(texture);
}

TEST_F(VideoTextureTest, ClassRecords)
{
    BaseVideoTexture::RegisterClassRecord();
    WebCamTexture::RegisterClassRecord();
    const ClassRecord* base = FindClassByID(237);
    const ClassRecord* webcam = FindClassByID(158);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(webcam, nullptr);
    EXPECT_STREQ(base->name, "BaseVideoTexture");
    EXPECT_TRUE(base->isAbstract);
    EXPECT_EQ(base->factory, nullptr);
    ASSERT_NE(base->base, nullptr);
    EXPECT_EQ(base->base->classID, 27);
    EXPECT_STREQ(webcam->name, "WebCamTexture");
    EXPECT_FALSE(webcam->isAbstract);
    ASSERT_NE(webcam->base, nullptr);
    EXPECT_EQ(webcam->base->classID, 27);
}
