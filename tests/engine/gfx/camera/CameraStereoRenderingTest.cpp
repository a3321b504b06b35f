// Cameras through the installed VR device on the counting device: the device's calls in order,
// one cull with the device's combined frustum, each target eye rendered with its own view, the
// camera's matrices and target put back, and single-view rendering whenever the device does not
// render in stereo or the camera names no eye.
#include "engine/gfx/camera/Camera.h"

#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/vr/IVRDevice.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"
#include "tests/engine/gfx/camera/CountingDeviceSupport.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Renders cameras through a fake VR device that logs its calls and samples the graphics state as
// each eye finishes. The fixture installs the device globally, and RenderCameras then drives it:
// set up, fetch the culling frustum, render the chosen eyes, finish. The device keeps the pointer
// to the camera view from SetupCamera, so its later methods depend on that call having come first.
// The tests compare the call log, the draw counts of a renderer ahead and one aside, and the
// camera's state afterwards.
constexpr float kEyeOffset = 0.5f;

// Logs every camera-rendering call; the eyes sit `kEyeOffset` either side of the camera and the
// culling frustum is a 170-degree one.
class RecordingVRDevice : public IVRDevice
{
public:
    int ProvideTextureStorage(uint32_t, RenderSurfaceBase*, void*, void*) override { return 0; }
    void NotifyA(int value) override { calls.push_back("NotifyA " + std::to_string(value)); }
    void NotifyB(int value) override { calls.push_back("NotifyB " + std::to_string(value)); }
    void NotifyC(int value) override { calls.push_back("NotifyC " + std::to_string(value)); }
    bool HandlesTextureSampling(uint32_t, void*) override { return false; }
    bool IsStereoRenderingActive() override { return active; }
    void SetupCamera(VRCameraView* camera) override
    {
        // The pointer itself is kept. Later calls read the camera's figures through it and may
        // change its target, and the tests look at it once rendering is over.
        view = camera;
        calls.push_back("SetupCamera");
    }
    void GetCullingParameters(Matrix4x4f& cullView, Matrix4x4f& projection, float& offset) override
    {
        calls.push_back("GetCullingParameters");
        // The view stays that of the camera and only the projection is widened, to a frustum that
        // holds what either eye can see.
        cullView = view->worldToCamera;
        projection.SetPerspective(170.0f, view->aspect, view->nearClip, view->farClip);
        offset = 0.0f;
    }
    void SetRenderEye(int eye) override
    {
        calls.push_back("SetRenderEye " + std::to_string(eye));
        if (eyeTarget != nullptr)
            view->targetTexture = eyeTarget;
    }
    VREyeParameters GetEyeParameters(int eye) override
    {
        calls.push_back("GetEyeParameters " + std::to_string(eye));
        VREyeParameters parameters;
        parameters.worldToEye = view->worldToCamera;
        // Changes the x translation of the world-to-eye matrix. Eye 0 gets +0.5, which moves the
        // world to the right and so puts the eye on the left; eye 1 gets -0.5.
        parameters.worldToEye.Get(0, 3) += eye == 0 ? kEyeOffset : -kEyeOffset;
        parameters.projection = view->projection;
        parameters.fieldOfView = view->fieldOfView;
        parameters.aspect = view->aspect;
        return parameters;
    }
    void EyeRendered(int eye) override
    {
        calls.push_back("EyeRendered " + std::to_string(eye));
        // Sampled inside the callback, while the graphics device still has the view and colour
        // surface of this eye bound.
        renderedViewX.push_back(GetGfxDevice().GetViewMatrix().Get(0, 3));
        renderedSurface.push_back(GetGfxDevice().GetActiveRenderColorSurface(0));
    }
    void FinishCamera() override { calls.push_back("FinishCamera"); }

    bool active = true;
    VRCameraView* view = nullptr;
    // While this is null, SetRenderEye leaves the camera's target alone.
    void* eyeTarget = nullptr;
    std::vector<std::string> calls;
    std::vector<float> renderedViewX;
    std::vector<RenderSurfaceBase*> renderedSurface;
};

class CameraStereoRenderingTest : public CountingDeviceFixture
{
protected:
    void SetUp() override
    {
        CountingDeviceFixture::SetUp();
        Shader* plain =
            MakeShader(ShaderAssetTest::ShaderText("Tests/Plain", "SubShader { " + ShaderAssetTest::PassText() + " }"));
        material = Keep(Nuvra::Material::CreateMaterial(plain, 0));
        SetIVRDevice(&vr);
    }
    void TearDown() override
    {
        // The device is uninstalled before the base fixture is torn down, so nothing in that
        // teardown can still reach it through the global pointer.
        SetIVRDevice(nullptr);
        CountingDeviceFixture::TearDown();
    }
    CountingRenderer& Renderer(const char* name, const Vector3f& position)
    {
        CountingRenderer& renderer = scene.MakeRendererAt(name, position);
        // The slot has to exist before a material can be put at index 0.
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(material->GetInstanceID(), 0);
        return renderer;
    }

    RecordingVRDevice vr;
    Nuvra::Material* material = nullptr;
};

TEST_F(CameraStereoRenderingTest, BothEyesRenderWithTheirViewsAfterOneCullWithTheCombinedFrustum)
{
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    // Ahead, and 45 degrees aside: outside the camera's own 60-degree frustum, inside the device's.
    CountingRenderer& ahead = Renderer("ahead", Vector3f(0, 0, 10));
    CountingRenderer& aside = Renderer("aside", Vector3f(6, 0, 6));
    FlushPendingRendererUpdates(true);
    int culls = 0;
    // The callback runs once per cull, so a count of 1 for two eyes shows that they shared one set
    // of results.
    CameraTestScene::Hook(camera).onPreCull = [&culls] { ++culls; };
    // Both matrices are read before rendering, to have the camera's own values for the comparisons
    // afterwards.
    const Matrix4x4f worldToCamera = camera.GetWorldToCameraMatrix();
    const Matrix4x4f projection = camera.GetProjectionMatrix();

    Nuvra::GetRenderManager().RenderCameras();
    // After the last eye the device is set back to eye 0 before FinishCamera. The order of the
    // whole list is part of what is checked.
    EXPECT_EQ(vr.calls, (std::vector<std::string>{"SetupCamera", "GetCullingParameters", "SetRenderEye 0",
                                                  "GetEyeParameters 0", "EyeRendered 0", "SetRenderEye 1",
                                                  "GetEyeParameters 1", "EyeRendered 1", "SetRenderEye 0",
                                                  "FinishCamera"}));
    EXPECT_EQ(culls, 1);
    // One draw for each eye.
    EXPECT_EQ(ahead.renders, 2);
    EXPECT_EQ(aside.renders, 2) << "culled with the device's frustum";
    ASSERT_EQ(vr.renderedViewX.size(), 2u);
    // With the camera at x 0 the two sampled values are 0.5 and -0.5.
    EXPECT_FLOAT_EQ(vr.renderedViewX[0], worldToCamera.Get(0, 3) + kEyeOffset);
    EXPECT_FLOAT_EQ(vr.renderedViewX[1], worldToCamera.Get(0, 3) - kEyeOffset);
    // The device saw the camera's own figures.
    ASSERT_NE(vr.view, nullptr);
    // The target eye is a bit mask: 1 selects eye 0, 2 selects eye 1, and 3 selects both.
    EXPECT_EQ(vr.view->targetEye, 3);
    EXPECT_FLOAT_EQ(vr.view->fieldOfView, camera.GetFov());
    EXPECT_FLOAT_EQ(vr.view->projection.Get(0, 0), projection.Get(0, 0));
    // The camera's matrices are its own again.
    EXPECT_TRUE(camera.IsWorldToCameraImplicit());
    EXPECT_TRUE(camera.IsProjectionImplicit());
    EXPECT_FLOAT_EQ(camera.GetProjectionMatrix().Get(0, 0), projection.Get(0, 0));
    EXPECT_FALSE(camera.IsRenderingStereo());
}

TEST_F(CameraStereoRenderingTest, TheTargetEyeAndTheDeviceDecideWhatRenders)
{
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    CountingRenderer& ahead = Renderer("ahead", Vector3f(0, 0, 10));
    CountingRenderer& aside = Renderer("aside", Vector3f(6, 0, 6));
    FlushPendingRendererUpdates(true);
    // `asideRenders` tells which frustum was used for the cull: 0 for the camera's own, 1 for the
    // wider one of the device. A target eye of 0 names no eye, so it renders a single view even
    // with stereo active.
    struct Case
    {
        int32_t targetEye;
        bool stereo;
        std::vector<std::string> calls;
        int renders;
        int asideRenders;
    } cases[] = {
        // Single view: the device is not asked anything.
        {3, false, {}, 1, 0},
        {0, true, {}, 1, 0},
        {1,
         true,
         {"SetupCamera", "GetCullingParameters", "SetRenderEye 0", "GetEyeParameters 0", "EyeRendered 0",
          "SetRenderEye 0", "FinishCamera"},
         1,
         1},
        {2,
         true,
         {"SetupCamera", "GetCullingParameters", "SetRenderEye 1", "GetEyeParameters 1", "EyeRendered 1",
          "SetRenderEye 0", "FinishCamera"},
         1,
         1},
    };
    for (const Case& c : cases)
    {
        // Puts both inputs into one number for the failure message: target eye 2 with stereo on
        // reads 21, and target eye 3 with stereo off reads 30.
        SCOPED_TRACE(c.targetEye * 10 + (c.stereo ? 1 : 0));
        camera.SetTargetEye(c.targetEye);
        vr.active = c.stereo;
        // The log and the draw counts build up over the cases, since the device and the scene are
        // shared, so they are cleared before each render.
        vr.calls.clear();
        ahead.renders = 0;
        aside.renders = 0;
        Nuvra::GetRenderManager().RenderCameras();
        EXPECT_EQ(vr.calls, c.calls);
        EXPECT_EQ(ahead.renders, c.renders);
        EXPECT_EQ(aside.renders, c.asideRenders);
    }
}

// A device that points the camera at an eye texture of its own: the eyes render into it, and the
// camera draws into its own surfaces again afterwards.
TEST_F(CameraStereoRenderingTest, AnEyeTextureOfTheDeviceIsTheTargetOnlyWhileTheEyesRender)
{
    Nuvra::Camera& camera = scene.MakeCamera("camera");
    Renderer("ahead", Vector3f(0, 0, 10));
    FlushPendingRendererUpdates(true);
    // The surfaces are noted before the device interferes, so that the checks at the end compare
    // with the very same objects.
    RenderSurfaceBase* const ownColor = camera.GetTargetColorSurface(0);
    RenderSurfaceBase* const ownDepth = camera.GetTargetDepthSurface();
    Nuvra::RenderTexture* eyeTexture = Keep(Nuvra::CreateRenderTextureObject());
    eyeTexture->SetWidth(128);
    eyeTexture->SetHeight(128);
    // The texture must be created before rendering, as its colour surface is what the eyes are
    // expected to draw into.
    ASSERT_TRUE(eyeTexture->Create());
    // From here on, each SetRenderEye call writes this texture into the camera view.
    vr.eyeTarget = eyeTexture;

    Nuvra::GetRenderManager().RenderCameras();
    ASSERT_EQ(vr.renderedSurface.size(), 2u);
    EXPECT_EQ(vr.renderedSurface[0], eyeTexture->GetColorSurface());
    EXPECT_EQ(vr.renderedSurface[1], eyeTexture->GetColorSurface());
    // The closing SetRenderEye 0 writes the eye texture into the view once more, so the target has
    // to be put back after that call and not merely after the last eye.
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    EXPECT_EQ(camera.GetTargetColorSurface(0), ownColor);
    EXPECT_EQ(camera.GetTargetDepthSurface(), ownDepth);
    EXPECT_EQ(vr.view->targetTexture, nullptr);
    // Still an on-screen camera, listed once.
    EXPECT_EQ(Nuvra::GetRenderManager().GetOnscreenCameras().size(), 1u);
    // The change of target during rendering must not have moved the camera to the off-screen list.
    EXPECT_TRUE(Nuvra::GetRenderManager().GetOffscreenCameras().empty());
}

// The graphics device hands its three notifications on to the installed device.
TEST_F(CameraStereoRenderingTest, TheGraphicsDeviceForwardsItsNotifications)
{
    device->ForwardToVRDeviceA(1);
    device->ForwardToVRDeviceB(2);
    device->ForwardToVRDeviceC(3);
    EXPECT_EQ(vr.calls, (std::vector<std::string>{"NotifyA 1", "NotifyB 2", "NotifyC 3"}));
    // With no device installed, forwarding does nothing, and the log keeps its three entries.
    SetIVRDevice(nullptr);
    device->ForwardToVRDeviceA(4); // nobody to tell
    EXPECT_EQ(vr.calls.size(), 3u);
}
} // namespace
