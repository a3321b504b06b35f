// The player's movement controller's joystick: the 30-pixel threshold before it engages, the base
// pulled along behind a finger that goes farther than the radius, kept inside the margin, and the
// images hidden again on release.
#include "game/world/actors/PlayerMoveController.h"

#include "engine/scripting/api/core/Transform.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

// Drives the controller by hand: a press or drag reports a finger position in screen pixels, and
// RefreshJoystick stands where a frame's update would, before the images are read. The dragging
// flag is read right after OnDrag without a refresh.
class PlayerMoveControllerTest : public SceneTest
{
protected:
    PlayerMoveControllerTest()
    {
        RefreshClassTables();
        base = NewObject("Base");
        knob = NewObject("Knob");
        controller = NewObject("Player")->AddComponent<PlayerMoveController>();
        controller->SetJoystick(base, knob);
        controller->RefreshJoystick();
    }

    Vector3 Local(NuvraEngine::GameObject* image) { return image->get_transform()->get_localPosition(); }

    NuvraEngine::GameObject* base = nullptr;
    NuvraEngine::GameObject* knob = nullptr;
    PlayerMoveController* controller = nullptr;
};
} // namespace

TEST_F(PlayerMoveControllerTest, TwentyNinePixelsDoNothingThirtyEngage)
{
    EXPECT_FLOAT_EQ(controller->GetJoystickRadius(), 70.0f);
    EXPECT_FLOAT_EQ(controller->GetMargin(), 80.0f);
    controller->OnPress(400, 300);
    EXPECT_TRUE(controller->IsPressed());
    // 29 pixels to the right of the press, one short of the threshold.
    controller->OnDrag(429, 300);
    controller->RefreshJoystick();
    EXPECT_FALSE(PlayerMoveController::IsDragging());
    EXPECT_FALSE(base->get_activeSelf());
    EXPECT_FALSE(knob->get_activeSelf());
    EXPECT_EQ(controller->GetOrigin(), (Vector2{400, 300}));
    EXPECT_EQ(controller->GetMoveDirection(), Vector3::zero());

    // The threshold is on the straight distance: 21 across and 21 up are about 29.7, though the
    // two together make 42.
    controller->OnDrag(421, 321);
    EXPECT_FALSE(PlayerMoveController::IsDragging()) << "29.7 pixels on the diagonal";
    // Exactly 30 engages, so the threshold itself counts.
    controller->OnDrag(430, 300);
    controller->RefreshJoystick();
    EXPECT_TRUE(PlayerMoveController::IsDragging());
    EXPECT_TRUE(base->get_activeSelf());
    EXPECT_TRUE(knob->get_activeSelf());
    EXPECT_EQ(controller->GetOrigin(), (Vector2{400, 300})) << "within the radius the base stays";
    // Local positions from the screen centre (512, 384).
    EXPECT_EQ(Local(base), (Vector3{-112, -84, 0}));
    // The knob is under the finger: 430 - 512 = -82, which is 30 to the right of the base at -112.
    EXPECT_EQ(Local(knob), (Vector3{-82, -84, 0}));

    controller->OnRelease();
    controller->RefreshJoystick();
    EXPECT_FALSE(controller->IsPressed());
    EXPECT_FALSE(PlayerMoveController::IsDragging());
    EXPECT_FALSE(base->get_activeSelf());
}

TEST_F(PlayerMoveControllerTest, TheKnobStaysAtTheRadiusAndPullsTheBaseAlong)
{
    controller->OnPress(300, 300);
    controller->OnDrag(800, 300);
    controller->RefreshJoystick();
    // 800 - 70 = 730, so the base leaves the press point at 300 once the finger is beyond the
    // radius.
    EXPECT_EQ(controller->GetOrigin(), (Vector2{730, 300})) << "the radius behind the finger";
    const Vector3 offset = Local(knob) - Local(base);
    EXPECT_NEAR(offset.magnitude(), 70.0f, 1e-3f);
    EXPECT_EQ(Local(knob), (Vector3{800 - 512, 300 - 384, 0}));

    // Toward the screen's corner the base keeps the margin from the edges.
    controller->OnDrag(1020, 760);
    controller->RefreshJoystick();
    // Following the finger at 70 pixels would put the base near (983, 701). Both coordinates are
    // past the limits, so it stops at (944, 688).
    EXPECT_EQ(controller->GetOrigin(), (Vector2{1024 - 80, 768 - 80}));
    const Vector3 pulled = Local(knob) - Local(base);
    // The finger is now (76, 72) from the held base, about 105 pixels, so the knob no longer sits
    // under it but 70 along that direction.
    EXPECT_NEAR(pulled.magnitude(), 70.0f, 1e-3f) << "the knob still at the radius";
    // Once engaged even a short move counts.
    controller->OnDrag(1021, 760);
    EXPECT_TRUE(PlayerMoveController::IsDragging());
    // The dragging flag belongs to the class, not to this controller, so the release clears it
    // before another test reads it.
    controller->OnRelease();
}
