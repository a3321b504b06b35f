// The viewer camera's step over given input: drags that start only outside the panel's controls
// and are clamped per frame, the camera kept inside its box, decay, the pitch stop and reset.
#include "game/world/devscenes/ViewerCamera.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Vector3;

class ViewerCameraTest : public SceneTest
{
protected:
    ViewerCameraTest()
    {
        viewer = NewObject("Viewer")->AddComponent<ViewerCamera>();
        camera = NewObject("Camera")->get_transform();
        camera->set_position(Vector3{0, 1, -1});
        viewer->Pivot = NewObject("Model")->get_transform();
        // No decay unless a test wants it.
        viewer->Damping = 0.0f;
    }
    ViewerInput At(float x, float y)
    {
        ViewerInput input;
        input.mouse = Vector3{x, y, 0};
        return input;
    }

    ViewerCamera* viewer = nullptr;
    NuvraEngine::Transform* camera = nullptr;
};
} // namespace

TEST_F(ViewerCameraTest, DragsStartOutsideThePanelAndAreClampedPerFrame)
{
    // A press inside the panel's controls starts nothing.
    ViewerInput press = At(100, 100);
    press.leftPressed = true;
    viewer->Advance(press, 0.0f, camera);
    EXPECT_FALSE(viewer->Dragging);
    viewer->Advance(At(200, 100), 0.0f, camera);
    EXPECT_EQ(viewer->Spin.y, 0.0f);

    // Outside it a drag starts (its own frame's movement counts); 100 pixels in one frame add at
    // most 50.
    press = At(400, 100);
    press.leftPressed = true;
    viewer->Advance(press, 0.0f, camera);
    ASSERT_TRUE(viewer->Dragging);
    EXPECT_FLOAT_EQ(viewer->Spin.y, 50.0f);
    viewer->Spin = Vector3{};
    viewer->Advance(At(500, 100), 0.0f, camera);
    EXPECT_FLOAT_EQ(viewer->Spin.y, 50.0f);
    // Back over the panel the drag goes on: -50, then ten pixels add 30, until the button is
    // released.
    viewer->Spin = Vector3{};
    viewer->Advance(At(100, 100), 0.0f, camera);
    EXPECT_FLOAT_EQ(viewer->Spin.y, -50.0f);
    viewer->Spin = Vector3{};
    viewer->Advance(At(110, 100), 0.0f, camera);
    EXPECT_FLOAT_EQ(viewer->Spin.y, 30.0f);
    ViewerInput release = At(110, 100);
    release.leftReleased = true;
    viewer->Advance(release, 0.0f, camera);
    EXPECT_FALSE(viewer->Dragging);

    // The right button lifts: 100 pixels up clamp to -2.
    ViewerInput lift = At(110, 200);
    lift.rightHeld = true;
    viewer->Advance(lift, 0.0f, camera);
    EXPECT_FLOAT_EQ(viewer->Move.y, -2.0f);
}

TEST_F(ViewerCameraTest, TheCameraStaysInItsBox)
{
    struct Case
    {
        Vector3 move;
        float zoom;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 100, 0}, 0, {0, 1.65f, -1}},
        {{0, -100, 0}, 0, {0, 0.3f, -1}},
        {{0, 0, 0}, 30, {0, 1, -0.6f}},
        {{0, 0, 0}, -30, {0, 1, -1.8f}},
        {{0, 0.2f, 0}, 2, {0, 1.02f, -0.8f}},
    };
    for (const Case& c : cases)
    {
        camera->set_position(Vector3{0, 1, -1});
        viewer->Move = c.move;
        viewer->Zoom = c.zoom;
        viewer->Advance(At(0, 0), 0.1f, camera);
        const Vector3 position = camera->get_position();
        EXPECT_NEAR(position.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(position.z, c.expected.z, 1e-4f);
    }
}

TEST_F(ViewerCameraTest, VelocitiesDecayAndTheArrowsAndResetWork)
{
    viewer->Damping = 8.0f;
    viewer->Spin.y = 40.0f;
    viewer->Advance(At(0, 0), 0.02f, camera);
    EXPECT_NEAR(viewer->Spin.y, 40.0f * (1 - 8 * 0.02f), 1e-3f);
    // The pivot turned by -spin x dt about world y.
    EXPECT_NEAR(viewer->Pivot->get_eulerAngles().y, 360.0f - 0.8f, 1e-3f);

    viewer->Damping = 0.0f;
    viewer->Spin = Vector3{};
    ViewerInput arrows = At(0, 0);
    arrows.leftArrow = true;
    arrows.upArrow = true;
    viewer->Advance(arrows, 0.0f, camera);
    EXPECT_FLOAT_EQ(viewer->Spin.y, 15.0f);
    EXPECT_FLOAT_EQ(viewer->Zoom, 1.0f);

    // Pitched 70 degrees down, a positive spin stops.
    camera->set_eulerAngles(Vector3{70, 0, 0});
    viewer->Advance(At(0, 0), 0.0f, camera);
    EXPECT_EQ(viewer->Spin.y, 0.0f);

    viewer->SavePoseOf(camera);
    camera->set_position(Vector3{0, 0.5f, -1.5f});
    ViewerInput reset = At(0, 0);
    reset.resetPressed = true;
    viewer->Zoom = 0.0f;
    viewer->Advance(reset, 0.0f, camera);
    EXPECT_NEAR(camera->get_position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->get_position().z, -1.0f, 1e-4f);
}
