// The render manager: depth order with later additions behind equal depths, list changes queued
// while cameras are culled, the current camera hand-over, the target-display and target-texture
// lists, released target surfaces and the renderables table.
#include "engine/gfx/camera/RenderManager.h"

#include "engine/core/Objects/Object.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/renderers/IntermediateRenderer.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/image/TextureFormat.h"
#include "engine/gfx/textures/GLTextureSettings.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using Nuvra::Camera;
using Nuvra::RenderManager;

namespace
{
// Runs the tests against the shared render manager, with cameras made by a scene object. Enabling,
// depth and target changes on the cameras show up in the manager's two lists, which the helpers
// turn into camera pointers for comparison.
class RenderManagerTest : public testing::Test
{
protected:
    std::vector<Camera*> Onscreen() const { return Resolve(manager.GetOnscreenCameras()); }
    std::vector<Camera*> Offscreen() const { return Resolve(manager.GetOffscreenCameras()); }
    // The manager lists cameras by instance ID. Looking the IDs up keeps the order of the list, so
    // a comparison checks both which cameras are listed and the order in which they render.
    static std::vector<Camera*> Resolve(const RenderManager::CameraList& list)
    {
        std::vector<Camera*> cameras;
        for (const int32_t id : list)
            cameras.push_back(static_cast<Camera*>(Nuvra::Object::IDToPointer(id)));
        return cameras;
    }

    CameraTestScene scene;
    // A reference to the shared manager, not a copy: whatever a test leaves registered here would
    // be met by the next one.
    RenderManager& manager = Nuvra::GetRenderManager();
};

TEST_F(RenderManagerTest, CamerasSortByDepthAndEqualDepthsRenderInAdditionOrder)
{
    // Created out of depth order on purpose. Depth -1 puts `a` first although it came second,
    // while `b` and `c` share depth 1 and keep the order in which they were added.
    Camera& b = scene.MakeCamera("b", Vector3f(0, 0, 0), 1.0f);
    Camera& a = scene.MakeCamera("a", Vector3f(0, 0, 0), -1.0f);
    Camera& c = scene.MakeCamera("c", Vector3f(0, 0, 0), 1.0f);
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&a, &b, &c}));

    // Re-enabling moves a camera behind the others of its depth.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&a, &c, &b}));
    // A depth change re-sorts.
    b.SetDepth(-2.0f);
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&b, &a, &c}));
}

// Changes the camera list from inside a pre-cull hook. The running call must go on with the list
// it started with, and the changes take effect once it is done.
TEST_F(RenderManagerTest, ChangesDuringCullingWaitForTheLastCameraOfTheEntryPoint)
{
    Camera& first = scene.MakeCamera("first", Vector3f(0, 0, 0), 0.0f);
    Camera& second = scene.MakeCamera("second", Vector3f(0, 0, 0), 1.0f);
    Camera& late = scene.MakeCamera("late", Vector3f(0, 0, 0), 0.5f);
    // Disabled before rendering starts, so that the hook can add it in the middle of the run. Its
    // depth of 0.5 belongs between the other two, which makes its sorted position visible later.
    late.SetEnabled(false);
    std::vector<std::string> culled;
    for (Camera* camera : {&first, &second, &late})
        CameraTestScene::Hook(*camera).onPreCull = [&culled, camera] { culled.push_back(camera->GetName()); };
    // Replaces the plain hook that the loop above gave to `first`, so it has to log the name
    // itself.
    CameraTestScene::Hook(first).onPreCull = [&] {
        culled.push_back("first");
        // The first camera is being culled at this moment, so the addition is queued and does not
        // join the cameras of this call.
        late.SetEnabled(true);
        // Removed and added again in the same frame: stays listed.
        second.SetEnabled(false);
        second.SetEnabled(true);
    };

    manager.RenderCameras();
    // `late` is missing although it was enabled before `second` had its turn, and `second` is
    // still culled despite having been removed and added in between.
    EXPECT_EQ(culled, (std::vector<std::string>{"first", "second"}));
    // By now the queue has been applied and sorted by depth: 0, 0.5, 1.
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&first, &late, &second}));
    EXPECT_FALSE(manager.IsInsideRenderOrCull());

    // Back to a plain hook, since the old one would switch `second` off and on again during the
    // next run.
    CameraTestScene::Hook(first).onPreCull = [&culled] { culled.push_back("first"); };
    culled.clear();
    manager.RenderCameras();
    EXPECT_EQ(culled, (std::vector<std::string>{"first", "late", "second"}));
}

TEST_F(RenderManagerTest, RemovingTheCurrentCameraHandsOverToTheFirstOnscreenCamera)
{
    Camera& a = scene.MakeCamera("a", Vector3f(0, 0, 0), 0.0f);
    Camera& b = scene.MakeCamera("b", Vector3f(0, 0, 0), 1.0f);
    // `b` is made current although `a` comes first in the list. Disabling it has to pass the role
    // on to `a`; disabling `a` as well leaves no on-screen camera, so the current camera becomes
    // null.
    manager.SetCurrentCamera(&b);
    b.SetEnabled(false);
    EXPECT_EQ(manager.GetCurrentCamera(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(manager.GetCurrentCamera(), nullptr);
}

TEST_F(RenderManagerTest, ACameraOfAnotherDisplayIsNeverCulled)
{
    Camera& camera = scene.MakeCamera("camera");
    // The display changes while the camera is already enabled. Rendering then has to pass it over,
    // which the silent pre-cull hook shows; the check made on enabling comes into play further
    // down.
    camera.SetTargetDisplay(1);
    bool culled = false;
    CameraTestScene::Hook(camera).onPreCull = [&] { culled = true; };
    manager.RenderCameras();
    EXPECT_FALSE(culled);

    // Added with a display that does not exist, a camera disables itself.
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    // The call to enable it was undone during the addition itself, so the camera is neither
    // enabled nor listed.
    EXPECT_FALSE(camera.GetEnabled());
    EXPECT_TRUE(Onscreen().empty());
}

TEST_F(RenderManagerTest, ATargetTextureMovesTheCameraOffscreenUntilItsSurfaceIsReleased)
{
    // Both cameras have depth 0, so their order on screen depends on which was added last.
    Camera& screen = scene.MakeCamera("screen", Vector3f(0, 0, 0), 0.0f);
    Camera& camera = scene.MakeCamera("camera", Vector3f(0, 0, 0), 0.0f);
    auto* texture = static_cast<Nuvra::RenderTexture*>(
        Nuvra::Object::Produce(Nuvra::RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    RenderSurfaceBase color;
    RenderSurfaceBase depth;
    RenderSurfaceBase* colors[] = {&color};
    Nuvra::RenderTexture* owners[] = {texture};
    // The camera now points at surfaces that live on this test's stack. The release below has to
    // detach them before the test ends.
    camera.SetTargetBuffers(texture, 1, colors, &depth, owners);
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&screen}));
    EXPECT_EQ(Offscreen(), (std::vector<Camera*>{&camera}));

    {
        ConsoleCapture console;
        RenderSurfaceBase other;
        // A surface that no camera uses, and null, must change nothing and log nothing.
        manager.OnRenderSurfaceReleased(&other);
        manager.OnRenderSurfaceReleased(nullptr);
        EXPECT_TRUE(console.lines.empty());
        // The depth surface alone is enough to find the camera: it logs the message, drops the
        // target texture and moves back to the on-screen list.
        manager.OnRenderSurfaceReleased(&depth);
        EXPECT_TRUE(console.Contains("Releasing render texture that is set as Camera.targetTexture!"));
    }
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    // The camera is added anew on its return, so it stands behind `screen` of the same depth.
    EXPECT_EQ(Onscreen(), (std::vector<Camera*>{&screen, &camera}));
    EXPECT_TRUE(Offscreen().empty());
    DestroySingleObject(texture);
}

TEST_F(RenderManagerTest, RenderablesKeepQueueOrderAndInsertionOrderWithinAQueue)
{
    // These live on the stack while the manager keeps pointers to them, so each has to be removed
    // before the test returns.
    Nuvra::CameraRenderable halo;
    Nuvra::CameraRenderable projectorA;
    Nuvra::CameraRenderable projectorB;
    manager.AddCameraRenderable(&halo, 3000);
    manager.AddCameraRenderable(&projectorA, 2501);
    manager.AddCameraRenderable(&projectorB, 2501);
    // The same renderable may stand in several queues; here it is entered at 2501 and again at
    // 3000, where it comes after `halo`, which was added to that queue earlier.
    manager.AddCameraRenderable(&projectorA, 3000);
    std::vector<std::pair<int32_t, Nuvra::CameraRenderable*>> entries(manager.GetRenderables().begin(),
                                                                       manager.GetRenderables().end());
    EXPECT_EQ(entries, (std::vector<std::pair<int32_t, Nuvra::CameraRenderable*>>{
                           {2501, &projectorA}, {2501, &projectorB}, {3000, &halo}, {3000, &projectorA}}));
    // One call takes out both entries of `projectorA`: four entries were added, and three removals
    // leave the table empty.
    manager.RemoveCameraRenderable(&projectorA);
    manager.RemoveCameraRenderable(&projectorB);
    manager.RemoveCameraRenderable(&halo);
    EXPECT_TRUE(manager.GetRenderables().empty());
}
TEST_F(RenderManagerTest, ThePlayerLoopCullsOffscreenCamerasFirst)
{
    std::vector<std::string> culled;
    // Depths are chosen against the expected order. By depth alone `screen` (-5) would come before
    // `offscreen` (5), so the result shows that the off-screen list as a whole goes first.
    Camera& screen = scene.MakeCamera("screen", Vector3f(0, 0, 0), -5.0f);
    Camera& offscreen = scene.MakeCamera("offscreen", Vector3f(0, 0, 0), 5.0f);
    auto* texture = static_cast<Nuvra::RenderTexture*>(
        Nuvra::Object::Produce(Nuvra::RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    RenderSurfaceBase color;
    RenderSurfaceBase* colors[] = {&color};
    offscreen.SetTargetBuffers(texture, 1, colors, nullptr, nullptr);
    for (Camera* camera : {&screen, &offscreen})
        CameraTestScene::Hook(*camera).onPreCull = [&culled, camera] { culled.push_back(camera->GetName()); };
    // The player loop reaches the render manager through a function pointer; the assertion stops
    // the test before a call through null.
    ASSERT_NE(GetPlayerLoopServices().renderCameras, nullptr);
    GetPlayerLoopServices().renderCameras();
    EXPECT_EQ(culled, (std::vector<std::string>{"offscreen", "screen"}));
    // Takes the target texture off the camera before the texture is destroyed.
    offscreen.SetTargetBuffers(nullptr, 1, colors, nullptr, nullptr);
    DestroySingleObject(texture);
}

// LogScriptEvent is a free function and can capture nothing, so it finds the log here. The static
// vector lives on from run to run and has to be cleared before each one.
std::vector<std::string>& ScriptEventLog()
{
    static std::vector<std::string> log;
    return log;
}

// Uses the event's value as an index into the names, so the enum must count pre-cull, pre-render
// and post-render as 0, 1 and 2.
void LogScriptEvent(Camera& camera, Camera::ScriptCameraEvent event)
{
    static const char* const kNames[] = {"pre-cull", "pre-render", "post-render"};
    ScriptEventLog().push_back(std::string(camera.GetName()) + " " + kNames[event]);
}

// The script events of each camera follow its messages: pre-cull during its culling, pre-render
// and post-render around its drawing, camera after camera.
TEST_F(RenderManagerTest, ScriptEventsFollowEachCamerasMessages)
{
    Camera& first = scene.MakeCamera("first", Vector3f(0, 0, 0), 0.0f);
    Camera& second = scene.MakeCamera("second", Vector3f(0, 0, 0), 1.0f);
    for (Camera* camera : {&first, &second})
        CameraTestScene::Hook(*camera).onPreCull = [camera] {
            // Messages go into the same log as the script events, which makes their order relative
            // to each other checkable.
            ScriptEventLog().push_back(std::string(camera->GetName()) + " message");
        };
    ScriptEventLog().clear();
    Camera::SetScriptEventHook(&LogScriptEvent);
    manager.RenderCameras();
    // The hook is set on the class and not on one camera, so it would keep logging for every later
    // camera if it stayed.
    Camera::SetScriptEventHook(nullptr);
    EXPECT_EQ(ScriptEventLog(),
              (std::vector<std::string>{"first message", "first pre-cull", "first pre-render", "first post-render",
                                        "second message", "second pre-cull", "second pre-render",
                                        "second post-render"}));
    // Without a hook nothing is raised.
    ScriptEventLog().clear();
    manager.RenderCameras();
    EXPECT_EQ(ScriptEventLog(), (std::vector<std::string>{"first message", "second message"}));
}

// Takes the place of the screen during a capture. Its size stays 32 by 24 whatever resolution is
// requested, so the test does not depend on a real window.
class FixedScreen : public ScreenManager
{
public:
    bool SetResolutionImmediate(int, int, bool, int) override { return true; }
    int GetWidth() const override { return 32; }
    int GetHeight() const override { return 24; }
    void SetPointerLockState(int) override {}
    void SetCursorVisible(bool) override {}
};

// A super-sized capture renders the cameras once per tile with their projections moved by a
// fraction of a pixel, mipmapped textures sharpened and anisotropy at 16; afterwards biases,
// anisotropy limits and projections are as they were, also when the capture itself fails.
TEST_F(RenderManagerTest, ASuperSizedCaptureLeavesProjectionsBiasesAndAnisotropyAsTheyWere)
{
    // Kept so that it can be put back at the end: the replacement is a local object and must not
    // stay installed once the test returns.
    ScreenManager* previousScreen = GetScreenManagerPtr();
    FixedScreen screen;
    SetScreenManager(&screen);
    Camera& camera = scene.MakeCamera("camera");
    const Matrix4x4f projection = camera.GetProjectionMatrix();
    auto* texture = static_cast<Nuvra::Texture2D*>(
        Nuvra::Object::Produce(Nuvra::Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    // Asks for mipmaps, because mipmapped textures are the ones that a capture sharpens.
    ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, true));
    // Not zero, so that resetting the bias to a default instead of restoring it would be noticed.
    texture->GetSettings().m_MipBias = 0.25f;
    int anisoMin = 0, anisoMax = 0;
    GetAnisoLimits(anisoMin, anisoMax);
    // An upper limit of 9 differs from the 16 used during a capture, so limits left unrestored
    // would show.
    SetAnisoLimits(1, 9);

    std::vector<float> offsets;
    std::vector<float> biases;
    // The capture's changes are temporary, so projection and bias are recorded while a tile is
    // being rendered. After the capture both have their old values again.
    CameraTestScene::Hook(camera).onPreCull = [&] {
        offsets.push_back(camera.GetProjectionMatrix().GetPtr()[8]);
        biases.push_back(texture->GetSettings().m_MipBias);
    };
    Nuvra::RequestScreenshot("tiles.png", 2);
    {
        ConsoleCapture console;
        Nuvra::CapturePendingScreenshot();
    }
    Nuvra::WaitForScreenshotWriter();
    // The test device reads no pixels back: the first tile renders (its projection moved, the
    // texture sharper) and the capture stops there.
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_NE(offsets[0], projection.GetPtr()[8]);
    // The bias is lowered from the texture's own value, not replaced: 0.25 - 2 = -1.75. A lower
    // bias selects larger mip levels, hence the sharper picture.
    EXPECT_FLOAT_EQ(biases[0], 0.25f - 2.0f);

    // Compares all 16 elements exactly and without a tolerance, so even a rounding error from
    // moving the projection there and back would fail.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(camera.GetProjectionMatrix().GetPtr()[i], projection.GetPtr()[i]) << i;
    EXPECT_FLOAT_EQ(texture->GetSettings().m_MipBias, 0.25f);
    int afterMin = 0, afterMax = 0;
    GetAnisoLimits(afterMin, afterMax);
    EXPECT_EQ(afterMin, 1);
    EXPECT_EQ(afterMax, 9);

    // The limits are global. The 1 and 9 set by this test give way to the values found at its
    // start.
    SetAnisoLimits(anisoMin, anisoMax);
    DestroySingleObject(texture);
    SetScreenManager(previousScreen);
}

// Counts its own destruction in the caller's variable, which makes the dropping of a renderer
// visible. The counter is held by reference, so it must outlive every instance.
class DroppedIntermediateRenderer : public IntermediateRenderer
{
public:
    explicit DroppedIntermediateRenderer(int& dropped) : m_Dropped(dropped) {}
    ~DroppedIntermediateRenderer() override { ++m_Dropped; }
    void Render(int, const ChannelMap&) override {}

private:
    int& m_Dropped;
};

// A frame that is not presented drops the intermediate renderers of every camera, on-screen and
// off-screen.
TEST_F(RenderManagerTest, AnUnpresentedFrameDropsEveryCamerasIntermediateRenderers)
{
    Camera& screen = scene.MakeCamera("screen", Vector3f(0, 0, 0), -5.0f);
    Camera& other = scene.MakeCamera("other", Vector3f(0, 0, 0), 5.0f);
    int dropped = 0;
    Matrix4x4f identity;
    identity.SetIdentity();
    // `screen` appears twice and so gets two renderers, `other` gets one. The expected total of 3
    // shows that a list with more than one entry is emptied completely.
    for (Camera* camera : {&screen, &other, &screen})
    {
        auto* intermediate = new DroppedIntermediateRenderer(dropped);
        intermediate->Initialize(identity, AABB::zero, 0, 0, 0, false);
        // The list takes over ownership here: the test never deletes the renderers, and clearing
        // the lists runs their destructors.
        camera->GetIntermediateRenderers().Add(*intermediate);
    }
    ASSERT_NE(GetPlayerLoopServices().clearCameraIntermediateRenderers, nullptr);
    GetPlayerLoopServices().clearCameraIntermediateRenderers();
    EXPECT_EQ(dropped, 3);
    EXPECT_EQ(screen.GetIntermediateRenderers().GetCount(), 0);
    EXPECT_EQ(other.GetIntermediateRenderers().GetCount(), 0);
}
} // namespace
