// Saving and restoring the device state around a helper's own drawing, including a saved current
// camera that is destroyed meanwhile.
#include "engine/gfx/camera/SavedDeviceState.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "tests/engine/gfx/camera/CameraTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Saves a known state, overwrites each part of it and restores it, first with the saved camera
// alive and then with it destroyed.
TEST(SavedDeviceStateTest, RestoringPutsEverythingBackEvenWithoutTheSavedCamera)
{
    // The test creates a device and destroys it at the end, so none may exist beforehand.
    ASSERT_FALSE(IsGfxDeviceCreated());
    ASSERT_NE(CreateNullGfxDevice(), nullptr);
    GfxDevice& device = GetGfxDevice();
    Nuvra::RenderManager& manager = Nuvra::GetRenderManager();
    {
        CameraTestScene scene;
        Nuvra::Camera& saved = scene.MakeCamera("saved");
        Nuvra::Camera& other = scene.MakeCamera("other");
        // The round that destroys comes last, since it also removes the cameras a further round
        // would need.
        for (const bool destroySaved : {false, true})
        {
            manager.SetCurrentCamera(&saved);
            device.SetViewport(RectInt{1, 2, 30, 40});
            device.SetSRGBWrite(true);
            Matrix4x4f projection;
            projection.SetPerspective(50.0f, 1.5f, 0.5f, 20.0f);
            Matrix4x4f view;
            view.SetTranslate(Vector3f(1, 2, 3));
            device.SetProjectionMatrix(projection);
            device.SetViewMatrix(view);
            SavedDeviceState state;
            SaveDeviceState(state);

            // Each value differs from the saved one, so a part that is not restored cannot pass by
            // chance.
            manager.SetCurrentCamera(&other);
            device.SetViewport(RectInt{0, 0, 8, 8});
            device.SetSRGBWrite(false);
            Matrix4x4f identity;
            identity.SetIdentity();
            device.SetProjectionMatrix(identity);
            device.SetViewMatrix(identity);
            if (destroySaved)
                scene.DestroyObjects();

            RestoreDeviceState(state);
            // A destroyed camera comes back as null, not as a stale pointer, and the viewport, the
            // sRGB flag and both matrices are restored all the same.
            EXPECT_EQ(manager.GetCurrentCamera(), destroySaved ? nullptr : &saved);
            EXPECT_EQ(device.GetViewport(), (RectInt{1, 2, 30, 40}));
            EXPECT_TRUE(device.GetSRGBWrite());
            EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), projection, 0.0f));
            EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), view, 0.0f));
        }
    }
    // The manager outlives the scene, so it is left without a current camera.
    manager.SetCurrentCamera(nullptr);
    DestroyGfxDevice();
}
} // namespace
