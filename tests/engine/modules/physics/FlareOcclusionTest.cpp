// Lens flares behind colliders, through the physics module's ray casts: a box between the camera
// and a flare fades it out (at half the speed it faded in); on a layer the flare ignores the box
// hides nothing.
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/lighting/FlareManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(FlareOcclusionTest, ABoxBetweenCameraAndFlareFadesItOut)
{
    PhysicsTestScene scene;
    const bool wasPlaying = IsWorldPlaying();
    SetIsWorldPlaying(false);
    Nuvra::GameObject& eye = scene.MakeGameObject("eye", Vector3f(0, 0, 0));
    Nuvra::Camera& camera = scene.Add<Nuvra::Camera>(eye);
    RenderSurfaceBase surface;
    RenderSurfaceBase depth;
    surface.width = surface.height = 128;
    RenderSurfaceBase* color = &surface;
    camera.SetTargetBuffers(nullptr, 1, &color, &depth, nullptr);
    camera.SetFar(100.0f);
    FlareManager& flares = GetFlareManager();
    flares.AddCamera(camera);
    Nuvra::GetRenderManager().SetCurrentCamera(&camera);

    const int32_t handle = flares.AddFlare();
    flares.UpdateFlare(handle, nullptr, Vector3f(0, 0, 20), false, ColorRGBAf(1, 1, 1, 1), 1, 6, 1.0f, 0.5f);
    // Outside play each update is one second.
    flares.Update();
    flares.Update();
    ASSERT_FLOAT_EQ(flares.GetBrightness(camera, handle), 1.0f);

    Nuvra::GameObject& wall = scene.MakeGameObject("wall", Vector3f(0, 0, 10));
    wall.SetLayer(3);
    scene.Add<BoxCollider>(wall).SetSize(Vector3f(4, 4, 1));
    scene.Step(1);
    flares.Update();
    EXPECT_FLOAT_EQ(flares.GetBrightness(camera, handle), 0.75f) << "hidden: out at half speed";

    // Ignoring the wall's layer the flare comes back.
    flares.UpdateFlare(handle, nullptr, Vector3f(0, 0, 20), false, ColorRGBAf(1, 1, 1, 1), 1, 1 << 3, 1.0f, 0.5f);
    flares.Update();
    EXPECT_FLOAT_EQ(flares.GetBrightness(camera, handle), 1.0f);

    flares.DeleteFlare(handle);
    flares.RemoveCamera(camera);
    Nuvra::GetRenderManager().SetCurrentCamera(nullptr);
    SetIsWorldPlaying(wasPlaying);
}
} // namespace
