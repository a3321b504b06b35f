// The split device's frame on the OpenGL ES device with the engine's render services: each eye
// drawn into its pooled texture, both composited side by side on the back buffer through the
// graphics settings' stereo blit material, and the textures back in the pool afterwards; a camera
// of the player loop's camera step rendering its eyes through the installed device; the tracked
// nodes of a device's input placing their transforms.
#include "host/VR/VRDevice.h"
#include "host/VR/VREngineRenderServices.h"
#include "host/VR/VRInput.h"
#include "host/VR/VRModule.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/GraphicsSettings.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tools/builtin/BuiltinShaderTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kSize = 64;

class SquareScreen : public ScreenManager
{
public:
    int GetWidth() const override { return kSize; }
    int GetHeight() const override { return kSize; }
};

struct Rgba
{
    unsigned char r, g, b;
};
constexpr Rgba kLeft{230, 40, 20};
constexpr Rgba kLeftTop{40, 200, 90};
constexpr Rgba kRight{20, 60, 210};
constexpr Rgba kBackground{0, 0, 0};

// The engine's and the graphics layer's classes, once per process.
void EnsureClasses()
{
    static bool ready = false;
    if (ready)
        return;
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    ready = true;
}

ColorRGBAf AsColor(const Rgba& c)
{
    return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

class VRSplitFrameGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        device = &gles_device_test::Device();
        device->InvalidateState();
        // The back buffer is the host's 64x64 framebuffer, as a host hands its surfaces over.
        device->GetFramebufferManager().SetBackBuffer(nullptr, nullptr, gles_device_test::SystemFramebuffer());
        EnsureClasses();
        LoadFrameTestBuiltinResources();
        SetScreenManager(&screen);
        SetManagerInContext(ManagerContext::kGraphicsSettings, &settings);
        InstallVREngineRenderServices();
        copyShader = MakeFrameTestShader(FindBuiltinShaderText("Internal-BlitCopy.shader"));
        ASSERT_TRUE(copyShader->IsSupported());
        copy = Nuvra::Material::CreateMaterial(copyShader, 0);
        view.aspect = 1.0f;
    }
    void TearDown() override
    {
        SetVRRenderServices(VRRenderServices{});
        SetManagerInContext(ManagerContext::kGraphicsSettings, nullptr);
        SetScreenManager(nullptr);
        Nuvra::GetRenderBufferManager().Cleanup();
        DestroySingleObject(copy);
        DestroySingleObject(copyShader);
        device->InvalidateState();
    }

    // One frame as the player loop and the camera drive the device; each eye's target is cleared
    // to its colour. The back buffer is cleared to black first.
    void RunFrame(VRDeviceSplit& vr)
    {
        device->BeginFrame();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->Clear(kGfxClearAll, AsColor(kBackground), 1.0f, 0);
        vr.PrepareFrame();
        vr.LateUpdate();
        vr.SetupCamera(&view);
        const Rgba eyeColours[2] = {kLeft, kRight};
        for (int eye = 0; eye < 2; ++eye)
        {
            vr.SetRenderEye(eye);
            auto* target = static_cast<Nuvra::RenderTexture*>(view.targetTexture);
            ASSERT_NE(target, nullptr) << "eye " << eye;
            eyeTextures[eye] = target;
            EXPECT_TRUE(target->IsCreated()) << "eye " << eye;
            EXPECT_EQ(target->GetWidth(), kSize);
            ASSERT_TRUE(Nuvra::RenderTexture::SetActive(target, 0, -1, 0));
            device->Clear(kGfxClearAll, AsColor(eyeColours[eye]), 1.0f, 0);
            if (eye == 0)
            {
                // The upper half of the left eye in another colour: the composition keeps it up.
                device->SetScissorRect(RectInt{0, kSize / 2, kSize, kSize / 2});
                device->Clear(kGfxClearColor, AsColor(kLeftTop), 1.0f, 0);
                device->DisableScissor();
            }
            vr.EyeRendered(eye);
        }
        vr.SetRenderEye(0);
        view.targetTexture = nullptr;
        vr.FinishCamera();
        vr.EndFrame();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    }
    // Pixels of the back buffer's half (0 left, 1 right), rows y0 to y1, further than 2 from the
    // colour.
    int OffInHalf(int half, const Rgba& c, int y0 = 0, int y1 = kSize)
    {
        int off = 0;
        for (int y = y0 + 1; y < y1 - 1; y += 3)
            for (int x = half * kSize / 2 + 1; x < (half + 1) * kSize / 2 - 1; x += 3)
            {
                unsigned char p[4];
                gles_device_test::ReadPixelFrom(gles_device_test::SystemFramebuffer(), x, y, p);
                if (std::abs(p[0] - c.r) > 2 || std::abs(p[1] - c.g) > 2 || std::abs(p[2] - c.b) > 2)
                    ++off;
            }
        return off;
    }

    GfxDeviceGLES* device = nullptr;
    SquareScreen screen;
    Nuvra::GraphicsSettings settings{kMemBaseObject, kCreateObjectDefault};
    Shader* copyShader = nullptr;
    Nuvra::Material* copy = nullptr;
    VRCameraView view;
    Nuvra::RenderTexture* eyeTextures[2] = {nullptr, nullptr};
};

TEST_F(VRSplitFrameGLESTest, TheEyesAppearSideBySideAndTheirTexturesGoBack)
{
    settings.SetStereoBlitMaterial(copy->GetInstanceID());
    VRDeviceSplit vr;
    RunFrame(vr);
    EXPECT_EQ(OffInHalf(0, kLeft, 0, kSize / 2), 0) << "eye 0 on the left half";
    EXPECT_EQ(OffInHalf(0, kLeftTop, kSize / 2, kSize), 0) << "eye 0 the right way up";
    EXPECT_EQ(OffInHalf(1, kRight), 0) << "eye 1 on the right half";
    device->EndFrame();
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 2);
    EXPECT_EQ(vr.GetEyeTexture(0), nullptr);
    EXPECT_EQ(vr.GetEyeTexture(1), nullptr);
    EXPECT_EQ(copy->GetTexture(ShaderPropertyName::NameToID("_MainTex")), nullptr) << "no eye texture kept";

    // The next frame takes the same two textures out of the pool again.
    Nuvra::RenderTexture* const first[2] = {eyeTextures[0], eyeTextures[1]};
    RunFrame(vr);
    EXPECT_EQ(OffInHalf(0, kLeft, 0, kSize / 2), 0);
    EXPECT_EQ(OffInHalf(0, kLeftTop, kSize / 2, kSize), 0);
    EXPECT_EQ(OffInHalf(1, kRight), 0);
    device->EndFrame();
    EXPECT_TRUE((eyeTextures[0] == first[0] || eyeTextures[0] == first[1]) && eyeTextures[0] != eyeTextures[1]);
    EXPECT_EQ(pool.GetTakenCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 2);
}

TEST_F(VRSplitFrameGLESTest, WithoutTheStereoBlitMaterialNothingIsDrawnAndTheTexturesStillGoBack)
{
    VRDeviceSplit vr;
    RunFrame(vr);
    EXPECT_EQ(OffInHalf(0, kBackground), 0);
    EXPECT_EQ(OffInHalf(1, kBackground), 0);
    device->EndFrame();
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetFreeCount(), 2);
}

// The split device with each eye's camera background in its own colour, recording the view each
// eye was rendered with and the target it went into.
class RecordingSplit : public VRDeviceSplit
{
public:
    void SetRenderEye(int eye) override
    {
        VRDeviceSplit::SetRenderEye(eye);
        if (camera != nullptr)
            camera->SetBackgroundColor(AsColor(eye == 0 ? kLeft : kRight));
    }
    void EyeRendered(int eye) override
    {
        eyes.push_back(eye);
        viewX.push_back(GetGfxDevice().GetViewMatrix().Get(0, 3));
        targets.push_back(Nuvra::RenderTexture::GetActive());
    }
    Nuvra::Camera* camera = nullptr;
    std::vector<int> eyes;
    std::vector<float> viewX;
    std::vector<Nuvra::RenderTexture*> targets;
};

// A camera of the player loop's camera step renders each eye into the eye's texture with the
// eye's view (half the separation either side), the composition shows them side by side, and the
// camera draws to the screen again afterwards; a camera of the left eye only renders once.
TEST_F(VRSplitFrameGLESTest, ACameraRendersEachEyeThroughTheInstalledDevice)
{
    const bool ownScheduler = GetJobScheduler() == nullptr;
    if (ownScheduler)
        CreateJobScheduler(2);
    settings.SetStereoBlitMaterial(copy->GetInstanceID());
    const char* const components[] = {"Transform", "Camera", nullptr};
    Nuvra::GameObject* eye = CreateGameObject("eye", components);
    ASSERT_NE(eye, nullptr);
    eye->GetTransform().SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    auto* camera = eye->QueryComponentExact<Nuvra::Camera>();
    ASSERT_NE(camera, nullptr);
    camera->SetClearFlags(Nuvra::Camera::kClearSolidColor);
    RecordingSplit vr;
    vr.camera = camera;
    SetIVRDevice(&vr);
    const float cameraX = camera->GetWorldToCameraMatrix().Get(0, 3);
    const float halfSeparation = camera->GetStereoSeparation() * 0.5f;

    auto frame = [&] {
        device->BeginFrame();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
        device->Clear(kGfxClearAll, AsColor(kBackground), 1.0f, 0);
        vr.PrepareFrame();
        Nuvra::GetRenderManager().RenderCameras();
        vr.EndFrame();
        Nuvra::RenderTexture::SetActive(nullptr, 0, -1, 0);
    };
    frame();
    EXPECT_EQ(vr.eyes, (std::vector<int>{0, 1}));
    ASSERT_EQ(vr.viewX.size(), 2u);
    EXPECT_NEAR(vr.viewX[0], cameraX + halfSeparation, 1e-5f);
    EXPECT_NEAR(vr.viewX[1], cameraX - halfSeparation, 1e-5f);
    ASSERT_EQ(vr.targets.size(), 2u);
    EXPECT_NE(vr.targets[0], nullptr);
    EXPECT_NE(vr.targets[1], nullptr);
    EXPECT_NE(vr.targets[0], vr.targets[1]);
    EXPECT_EQ(OffInHalf(0, kLeft), 0) << "the left eye on the left half";
    EXPECT_EQ(OffInHalf(1, kRight), 0) << "the right eye on the right half";
    device->EndFrame();
    EXPECT_EQ(camera->GetTargetTexture(), nullptr);
    EXPECT_EQ(Nuvra::GetRenderManager().GetOnscreenCameras().size(), 1u);
    EXPECT_EQ(Nuvra::GetRenderBufferManager().GetTakenCount(), 0);

    camera->SetTargetEye(1);
    vr.eyes.clear();
    frame();
    EXPECT_EQ(vr.eyes, (std::vector<int>{0}));
    EXPECT_EQ(OffInHalf(0, kLeft), 0);
    device->EndFrame();

    SetIVRDevice(nullptr);
    DestroyObjectHighLevel(eye);
    if (ownScheduler)
        DestroyJobScheduler();
}

// Applying a device's tracked nodes places each transform that still exists, then starts over.
TEST_F(VRSplitFrameGLESTest, TrackingPlacesTheLiveTransformsAndStartsOver)
{
    Nuvra::GameObject* kept = NewGameObjectWithTransform("kept");
    Nuvra::GameObject* gone = NewGameObjectWithTransform("gone");
    const int32_t goneID = gone->GetTransform().GetInstanceID();
    auto* input = new VRInput();
    const Quaternionf turned(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    input->SetTrackedTransform(2, kept->GetTransform().GetInstanceID(), Vector3f(1, 2, 3), turned);
    input->SetTrackedTransform(1, goneID, Vector3f(4, 5, 6), turned);
    VRInput::NodeState state;
    state.position = Vector3f(7, 8, 9);
    state.rotation = turned;
    input->SetNodeState(3, state);
    DestroyObjectHighLevel(gone);

    // Through the module, as a scene load (mode 0) applies the tracking.
    CreateVRDevice(kVRDeviceNone);
    GetVRDevice()->SetInput(input);
    VRSceneLoaded(0);
    const Vector3f position = kept->GetTransform().GetLocalPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
    EXPECT_NEAR(kept->GetTransform().GetLocalRotation().y, turned.y, 1e-6f);
    EXPECT_TRUE(input->GetTrackedTransforms().empty());
    EXPECT_FLOAT_EQ(input->GetNodeState(3).position.x, 0.0f);
    EXPECT_FLOAT_EQ(input->GetNodeState(3).rotation.w, 1.0f);

    // Applying again moves nothing: the map is empty.
    kept->GetTransform().SetLocalPosition(Vector3f(0, 0, 0));
    GetVRDevice()->ApplyTracking();
    EXPECT_FLOAT_EQ(kept->GetTransform().GetLocalPosition().x, 0.0f);
    DestroyVRDevice(); // the input goes with the device
    DestroyObjectHighLevel(kept);
}
} // namespace
