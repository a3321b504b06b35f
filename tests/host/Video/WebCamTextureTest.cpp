// The webcam texture end to end on the host's camera capture and a GL context: a camera whose
// frames are PNG files shows them in order on successive updates, each frame bound to the
// texture's id as the native texture the capture made, and read into the CPU image bottom row
// first. A file that does not decode is skipped with one warning.
#include "host/NuvraAppController.h"
#include "host/Video/CameraCapture.h"
#include "host/Video/FileCamera.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/textures/WebCamDevices.h"
#include "engine/gfx/textures/WebCamFrame.h"
#include "engine/gfx/textures/WebCamTexture.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/NSRunLoop.h"
#include "tests/host/Video/VideoTestDevice.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/images/PngFixtureWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
// Frame k (1-based): a 2 x 2 image whose top row is (10k, 20, 30) and bottom row (40, 10k, 60).
Nuvra::Tools::PngFixture Frame(int k)
{
    Nuvra::Tools::PngFixture frame;
    frame.width = 2;
    frame.height = 2;
    frame.colorType = 6;
    const uint16_t top[4] = {uint16_t(10 * k), 20, 30, 255};
    const uint16_t bottom[4] = {40, uint16_t(10 * k), 60, 255};
    for (const uint16_t* row : {top, top, bottom, bottom})
        frame.samples.insert(frame.samples.end(), row, row + 4);
    return frame;
}

class WebCamTextureTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        device = &UseVideoTestDevice();
        SetCameraDeviceEnumerator(&NuvraCameraCaptureEnumerateDevices);
        SetCameraCaptureFunctions(&NuvraCameraCaptureFunctions());
        folder = std::filesystem::temp_directory_path() / ("webcam-frames-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(Nuvra::Tools::WritePngFrameFolder(folder.string(), {Frame(1), Frame(2), Frame(3)}));
        ClearReportedMessages();
    }
    void TearDown() override
    {
        UninstallFileCamera();
        SetCameraCaptureFunctions(nullptr);
        SetCameraDeviceEnumerator(nullptr);
        std::filesystem::remove_all(folder);
        CameraTest::TearDown();
    }

    static Nuvra::WebCamTexture* NewWebCam()
    {
        Nuvra::Object* object = ProduceObjectOfClass<Nuvra::WebCamTexture>(kMemTexture, kCreateObjectDefault);
        return static_cast<Nuvra::WebCamTexture*>(Nuvra::Object::AllocateAndAssignInstanceID(object));
    }

    GfxDeviceGLES* device = nullptr;
    std::filesystem::path folder;
    LogCapture log;
};
} // namespace

TEST_F(WebCamTextureTest, AFolderCameraShowsItsFramesInOrder)
{
    // A damaged file among the frames is skipped, with one warning naming it.
    std::ofstream(folder / "frame-000004.png", std::ios::binary) << "not an image";
    ASSERT_TRUE(InstallFileCamera(folder.string()));
    EXPECT_EQ(GetFileCameraFrameCount(), 3u);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Camera frame frame-000004.png is not a readable PNG image; skipped.");
    EXPECT_EQ(log.Messages()[0].mode, kLogWarningWithFileLine);

    Nuvra::WebCamTexture* texture = NewWebCam();
    texture->SetDeviceName("File Camera");
    texture->Play();
    ASSERT_TRUE(texture->IsCaptureCreated());
    const WebCamFrameRecord* record = texture->GetCaptureRecord();
    ASSERT_NE(record, nullptr);

    for (int k : {1, 2, 3, 1})
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(DeliverFileCameraFrame(), 1);
        NSRunLoop::mainRunLoop().runOneTurn();
        Nuvra::BaseVideoTexture::UpdateVideoTextures();
        EXPECT_TRUE(texture->IsUpdatedThisFrame());
        EXPECT_EQ(texture->GetDataWidth(), 2);
        EXPECT_EQ(texture->GetDataHeight(), 2);
        // The capture's own texture is the one bound to the texture's id.
        ASSERT_NE(record->textureName, 0u);
        EXPECT_EQ(device->GetNativeTexturePointer(TextureID(texture->GetTextureID())),
                  intptr_t(record->textureName));

        // Blue, green, red, alpha; the bottom row first.
        const uint8_t expected[16] = {60, uint8_t(10 * k), 40, 255, 60, uint8_t(10 * k), 40, 255,
                                      30, 20, uint8_t(10 * k), 255, 30, 20, uint8_t(10 * k), 255};
        const uint32_t* image = texture->GetImageBuffer();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(std::memcmp(image, expected, sizeof(expected)), 0);
        EXPECT_EQ(texture->GetImageBuffer(), image);
    }

    // Paused captures receive nothing; the texture keeps its last frame.
    texture->Pause();
    EXPECT_EQ(DeliverFileCameraFrame(), 0);
    texture->Stop();
    EXPECT_EQ(texture->GetCaptureRecord(), nullptr);
    DestroySingleObject(texture);
    EXPECT_TRUE(CameraCaptureController::liveControllers().empty());
}

TEST_F(WebCamTextureTest, AFolderWithoutFramesInstallsNoCamera)
{
    const std::filesystem::path empty = folder / "empty";
    std::filesystem::create_directories(empty);
    EXPECT_FALSE(InstallFileCamera(empty.string()));
    EXPECT_TRUE(BuildWebCamDeviceList().empty());
    EXPECT_EQ(DeliverFileCameraFrame(), 0);
}
