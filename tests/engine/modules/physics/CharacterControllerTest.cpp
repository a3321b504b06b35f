/*
 * Drives a character controller through falls, walls, steps, slopes, other controllers and
 * triggers, and checks where it ends up and which messages are sent. Apart from the test of
 * refused settings, the tests build a ControllerScene, whose Walk pairs one clock frame with one
 * Move; most of them first walk down a few frames to settle on the floor. Contacts reach the test
 * listener through a static converter that also counts its calls. That counter and the physics
 * message log outlive a single scene, so tests clear them before the phase they want to measure.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"
#include "tests/engine/scripting/LogCapture.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AnimatorMoveData.h"
#include "platform/kits/physics/CharacterControllerKit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

namespace
{
// Calls of RecordAsData since the last reset. It shows whether a hit was converted at all, even
// when no object receives it.
int gConversions = 0;

// Hands the engine's record to the test listener as the message data.
void* RecordAsData(CharacterController&, const ControllerHitRecord& hit)
{
    ++gConversions;
    // The pointer is to the caller's own record, not a copy, so it is good only while that record
    // lives.
    return const_cast<ControllerHitRecord*>(&hit);
}

// Looks for a message whose whole text equals `text`; a longer message that merely contains it
// does not count.
bool ControllerLogged(const LogCapture& capture, const std::string& text)
{
    for (const CapturedMessage& m : capture.Messages())
        if (m.text == text)
            return true;
    return false;
}

// A floor with its top at y = 0 and a controller standing on it.
class ControllerScene
{
public:
    // `listener` decides whether the player gets a component that handles messages. The converter
    // is installed and the counter zeroed before the player exists, so each scene counts from 0.
    explicit ControllerScene(bool listener = true)
    {
        CharacterController::SetHitConverter(&RecordAsData);
        gConversions = 0;
        Nuvra::GameObject& floor = scene.MakeGameObject("Floor", Vector3f(0, -0.5f, 0));
        scene.Add<BoxCollider>(floor).SetSize(Vector3f(40, 1, 40));
        // With the capsule reaching 1 below its centre, the player starts 0.1 above the floor.
        // Tests that need it standing walk down first.
        player = &scene.MakeGameObject("Player", Vector3f(0, 1.1f, 0), nullptr, listener);
        controller = &scene.Add<CharacterController>(*player);
        // The stored default radius (added at run time it fitted itself to radius 0.5).
        controller->SetRadius(0.3f);
    }
    // The converter belongs to the class, not to one controller, so it would stay installed for
    // later tests if it were not cleared here.
    ~ControllerScene() { CharacterController::SetHitConverter(nullptr); }
    BoxCollider& AddBox(const char* name, const Vector3f& centre, const Vector3f& size,
                        const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        Nuvra::GameObject& go = scene.MakeGameObject(name, centre);
        go.GetTransform().SetRotation(rotation);
        BoxCollider& box = scene.Add<BoxCollider>(go);
        box.SetSize(size);
        return box;
    }
    // Moves in `count` frames of `step` each; answers the last flags.
    int32_t Walk(const Vector3f& step, int count)
    {
        // Flags of earlier frames are overwritten, so a contact that ended before the last frame
        // is not seen in the answer. A count of 0 gives 0.
        int32_t flags = 0;
        for (int i = 0; i < count; ++i)
        {
            PhysicsTestClock::Frame();
            flags = controller->Move(step);
        }
        return flags;
    }
    Vector3f Position() const { return player->GetTransform().GetPosition(); }

    // Declared first, so it is ready when the constructor body makes objects in it; the two
    // pointers below only refer to objects made through it.
    PhysicsTestScene scene;
    Nuvra::GameObject* player;
    CharacterController* controller;
};

TEST(CharacterControllerTest, SettingsThatCannotMakeACapsuleAreRefusedWithTheirReasons)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Player", Vector3f(0, 5, 0));
    CharacterController& controller = scene.Add<CharacterController>(go);
    ASSERT_NE(controller.GetKitController(), nullptr);

    LogCapture capture;
    controller.SetSkinWidth(0);
    // The rebuild with a skin of 0 also drops the kit controller that existed before, which is why
    // the Move below answers 0 and leaves the transform at y = 5.
    controller.CreateShape(nullptr);
    EXPECT_EQ(controller.GetKitController(), nullptr);
    EXPECT_EQ(controller.GetShape(), nullptr);
    EXPECT_TRUE(ControllerLogged(capture, "Skin Width must be positive."));
    EXPECT_EQ(controller.Move(Vector3f(1, 0, 0)), 0) << "no controller: no move";
    EXPECT_EQ(go.GetTransform().GetPosition(), Vector3f(0, 5, 0));

    controller.SetSkinWidth(0.08f);
    controller.SetStepOffset(0);
    controller.SetSlopeLimit(120);
    // Taken after the refusal above has been logged, so equal counts mean that this rebuild added
    // no message.
    const size_t before = capture.Messages().size();
    controller.CreateShape(nullptr);
    EXPECT_NE(controller.GetKitController(), nullptr) << "step offset 0 and slope 120 are accepted";
    EXPECT_EQ(capture.Messages().size(), before) << "silently";
    // The kit gets the limit as a cosine: 45 degrees gives 0.7071. The cosine of 120 degrees would
    // be -0.5, and 0 is expected in its place.
    EXPECT_EQ(CharacterController::KitSlopeLimit(120), 0.0f);
    EXPECT_NEAR(CharacterController::KitSlopeLimit(45), 0.70710677f, 1e-6f);

    controller.SetIsTrigger(true);
    EXPECT_FALSE(controller.GetIsTrigger());
    EXPECT_TRUE(ControllerLogged(capture, "A Character Controller cannot be a trigger."));

    go.GetTransform().SetLocalScale(Vector3f(2, 1, 3));
    controller.SetRadius(0.5f);
    controller.SetHeight(2);
    float radius, cylinder;
    controller.GetScaledDimensions(radius, cylinder);
    // The radius takes the larger horizontal scale: 0.5 x max(2, 3) = 1.5. The height stays 2 x 1
    // = 2, so the cylinder would be 2 - 2 x 1.5 = -1 long and is held at a tiny positive length.
    EXPECT_FLOAT_EQ(radius, 1.5f);
    EXPECT_FLOAT_EQ(cylinder, 0.00001f);
}

TEST(CharacterControllerTest, SimpleMoveFallsUnderGravityAndLandsGrounded)
{
    ControllerScene s;
    s.player->GetTransform().SetPosition(Vector3f(0, 4, 0));
    float previous = s.Position().y;
    bool grounded = false;
    // The bound of 200 frames ends the loop if the controller never lands; the check after it then
    // fails.
    for (int i = 0; i < 200 && !grounded; ++i)
    {
        PhysicsTestClock::Frame();
        grounded = s.controller->SimpleMove(Vector3f(0, 0, 0));
        // The fall may pause but not go back up; the tolerance only absorbs rounding and small
        // contact corrections.
        EXPECT_LE(s.Position().y, previous + 1e-4f);
        previous = s.Position().y;
    }
    EXPECT_TRUE(grounded);
    EXPECT_TRUE(s.controller->IsGrounded());
    // Standing: the capsule's bottom (1 below the centre) rests on the floor within the skin.
    EXPECT_NEAR(s.Position().y, 1.0f, 0.12f);
    EXPECT_LT(s.controller->GetVelocity().y, 0.0f) << "the last frame still moved down";
}

TEST(CharacterControllerTest, AnAnimatorsRootMotionMovesTheEnabledControllerWithItsGravityWeight)
{
    ControllerScene s;
    s.player->GetTransform().SetPosition(Vector3f(0, 4, 0));
    // A turn of 0.8 radians about y, since a quaternion holds the sine and cosine of half the
    // angle.
    const Quaternionf turn(0, std::sin(0.4f), 0, std::cos(0.4f));
    // Sends one root motion record as the animator's message. The record lives on this stack frame
    // and is read back right after the send, so `handled` tells whether a receiver took over the
    // move.
    auto send = [&](const Vector3f& delta, float gravityWeight) {
        AnimatorMoveData move{delta, turn, gravityWeight, false};
        MessageData data;
        data.pointerValue = &move;
        data.type = kOnAnimatorMoveBuiltin.parameterType;
        s.player->SendMessage(kOnAnimatorMoveBuiltin, data);
        return move.handled;
    };
    PhysicsTestClock::Frame();
    // Weight 0: the animation's step as it is, up included.
    EXPECT_TRUE(send(Vector3f(0.3f, 0.2f, 0.1f), 0));
    EXPECT_NEAR(s.Position().x, 0.3f, 1e-3f);
    EXPECT_NEAR(s.Position().y, 4.2f, 1e-3f);
    EXPECT_NEAR(s.Position().z, 0.1f, 1e-3f);
    EXPECT_NEAR(s.player->GetTransform().GetRotation().y, turn.y, 1e-5f);
    // Weight 1: the vertical step is the fall gravity has built up (two frames of it by now).
    PhysicsTestClock::Frame();
    EXPECT_TRUE(send(Vector3f(0, 0.2f, 0), 1));
    const float dt = PhysicsTestClock::Time().GetDeltaTime();
    // The 0.2 upward step is dropped at full weight. The fall speed is 2 x dt x gravity because
    // the weight 0 frame built it up too, though it did not use it; one more dt turns speed into
    // distance.
    EXPECT_NEAR(s.Position().y, 4.2f + dt * (2 * dt * s.scene.manager.GetGravity().y), 1e-3f);
    s.controller->SetEnabled(false);
    EXPECT_FALSE(send(Vector3f(1, 0, 0), 0)) << "a disabled controller leaves the move to the animator";
    EXPECT_NEAR(s.Position().x, 0.3f, 1e-3f);
}

TEST(CharacterControllerTest, SlidesAlongAWallClimbsALowStepAndStopsAtASteepSlope)
{
    ControllerScene s;
    s.Walk(Vector3f(0, -0.1f, 0), 5);
    // Kept as the height for the later teleports, so each part starts already resting on the
    // floor.
    const float standing = s.Position().y;

    // A wall along z at x = 2: moving diagonally slides along it.
    s.AddBox("Wall", Vector3f(2.5f, 1, 0), Vector3f(1, 2, 40));
    // Unhindered, 40 steps of 0.1 would reach x = 4. The wall's face at x = 2 holds the centre a
    // radius of 0.3 back, near 1.7, while z still gains almost the full 4.
    const int32_t flags = s.Walk(Vector3f(0.1f, -0.01f, 0.1f), 40);
    EXPECT_NE(flags & 1, 0) << "touching the wall sideways";
    EXPECT_LT(s.Position().x, 2.0f - 0.3f + 0.01f);
    EXPECT_GT(s.Position().x, 1.5f);
    EXPECT_GT(s.Position().z, 3.5f) << "the motion along the wall went on";

    // A step 0.2 high (below the 0.3 step offset) straight ahead in -z is climbed.
    s.player->GetTransform().SetPosition(Vector3f(-5, standing, 0));
    // The box spans z = -2 to -4 with its top at 0.2. The walk of 4 units ends near its far edge,
    // so the final height is still that of the step.
    s.AddBox("Step", Vector3f(-5, 0.1f, -3), Vector3f(4, 0.2f, 2));
    s.Walk(Vector3f(0, -0.05f, -0.1f), 40);
    EXPECT_NEAR(s.Position().y, standing + 0.2f, 0.05f) << "standing on the step";
    EXPECT_LT(s.Position().z, -2.5f);

    // Slopes rising in +z from about z = 4 at floor level: 60 degrees (steeper than the 45 degree
    // limit) stops the capsule at its foot, 30 degrees is walked up.
    struct Slope
    {
        float x;
        float degrees;
        bool climbed;
    };
    for (const Slope slope : {Slope{-12, 60, false}, Slope{-18, 30, true}})
    {
        SCOPED_TRACE(slope.degrees);
        s.player->GetTransform().SetPosition(Vector3f(slope.x, standing, 0));
        const float angle = slope.degrees * 3.14159265f / 180.0f;
        // The shift in z makes the top face meet floor level at z = 4 for either angle. The face
        // lies 0.1 from the box's centre, which is 0.1 / sin(angle) along z: about 0.115 at 60
        // degrees and 0.2 at 30.
        s.AddBox("Slope", Vector3f(slope.x, 0, 4 + 0.1f / std::sin(angle)), Vector3f(4, 0.2f, 8),
                 EulerToQuaternion(Vector3f(-angle, 0, 0)));
        s.Walk(Vector3f(0, -0.05f, 0.1f), 80);
        if (slope.climbed)
            EXPECT_GT(s.Position().y, standing + 1.0f);
        else
        {
            // The step offset of 0.3 plus a margin of 0.05.
            EXPECT_LT(s.Position().y, standing + 0.35f) << "no climbing beyond a step";
            EXPECT_LT(s.Position().z, 4.5f);
            EXPECT_GT(s.Position().z, 3.0f) << "it walked up to the foot";
        }
    }
}

TEST(CharacterControllerTest, HitsAreSentOnlyWhereAComponentHandlesThem)
{
    for (const bool listener : {true, false})
    {
        SCOPED_TRACE(listener ? "with a handler" : "without");
        ControllerScene s(listener);
        s.Walk(Vector3f(0, -0.1f, 0), 3);
        // Without a handler the record is not even converted, so the count stays 0 although the
        // same floor is touched.
        EXPECT_EQ(gConversions > 0, listener);
        if (listener)
        {
            EXPECT_EQ(PhysicsTestScene::Messages("Player").front(), "OnControllerColliderHit:Floor");
        }
        PhysicsMessageLog().clear();
        gConversions = 0;
        // Lifts the player 2 units clear of the floor, so that neither this move nor the sideways
        // one after it has anything to touch.
        s.Walk(Vector3f(0, 2, 0), 1);
        s.Walk(Vector3f(0.01f, 0, 0), 1);
        EXPECT_EQ(gConversions, 0) << "a move that touches nothing sends nothing";
    }
}

TEST(CharacterControllerTest, TeleportingTheTransformMovesTheControllerAndResetsTheFall)
{
    ControllerScene s;
    s.player->GetTransform().SetPosition(Vector3f(3, 6, 3));
    // Read before any frame or move: setting the transform must reach the kit controller at once.
    // The two steps of -0.5 then start from the new height, 6 - 1 = 5.
    const physkit::Vec3 kit = s.controller->GetKitController()->GetPosition();
    EXPECT_FLOAT_EQ(kit.x, 3);
    EXPECT_FLOAT_EQ(kit.y, 6);
    s.Walk(Vector3f(0, -0.5f, 0), 2);
    EXPECT_NEAR(s.Position().y, 5.0f, 1e-3f);
}
// A controller walking into another is stopped by it and told about it, unless the layer matrix
// keeps their layers apart: then it walks through.
TEST(CharacterControllerTest, ControllersBlockEachOtherUnlessTheirLayersDoNotCollide)
{
    for (const bool ignored : {false, true})
    {
        SCOPED_TRACE(ignored ? "layers ignored" : "layers collide");
        ControllerScene s;
        s.Walk(Vector3f(0, -0.1f, 0), 5);
        Nuvra::GameObject& other = s.scene.MakeGameObject("Other", Vector3f(2, s.Position().y, 0));
        CharacterController& standing = s.scene.Add<CharacterController>(other);
        standing.SetRadius(0.3f);
        if (ignored)
        {
            other.SetLayer(9);
            // The layer was changed after the controller had been created, so the controller is
            // told before the walk.
            standing.LayersChanged();
            s.scene.manager.IgnoreLayerCollision(0, 9, true);
        }
        PhysicsMessageLog().clear();
        s.Walk(Vector3f(0.1f, -0.01f, 0), 40);
        const std::vector<std::string> messages = PhysicsTestScene::Messages("Player");
        const bool touched =
            std::find(messages.begin(), messages.end(), "OnControllerColliderHit:Other") != messages.end();
        if (ignored)
        {
            EXPECT_GT(s.Position().x, 3.0f) << "walked through";
            EXPECT_FALSE(touched);
        }
        else
        {
            // Two radii of 0.3 keep the centres 0.6 apart, so the walker stops near x = 1.4. With
            // the layers ignored, the same 4 units take it past x = 3.
            EXPECT_LT(s.Position().x, 2.0f - 0.6f + 0.01f) << "stopped at the other capsule";
            EXPECT_GT(s.Position().x, 1.0f);
            EXPECT_TRUE(touched);
        }
    }
}

} // namespace

// The controller is a kinematic actor: walking into a static trigger and out again is reported
// both ways, while a static trigger and a static collider never pair.
TEST(CharacterControllerTest, WalkingThroughAStaticTriggerReportsEnterAndExit)
{
    ControllerScene s;
    // Keeps the messages that begin with "OnTrigger", which leaves out the controller's own hits
    // on the floor. A repeated or unexpected trigger message would still show up in the exact
    // lists compared below.
    const auto triggerMessages = [](const char* receiver) {
        std::vector<std::string> found;
        for (const std::string& message : PhysicsTestScene::Messages(receiver))
            if (message.rfind("OnTrigger", 0) == 0)
                found.push_back(message);
        return found;
    };
    s.Walk(Vector3f(0, -0.1f, 0), 5);
    // Sunk into the floor: the two overlap.
    Nuvra::GameObject& zone = s.scene.MakeGameObject("Zone", Vector3f(3, 0.5f, 0));
    BoxCollider& box = s.scene.Add<BoxCollider>(zone);
    box.SetSize(Vector3f(1, 2, 1));
    box.SetIsTrigger(true);
    s.scene.Step(1);
    PhysicsMessageLog().clear();
    // Thirty steps of 0.1 end at the zone's centre, x = 3. A physics step after each move lets the
    // scene see every position on the way, and many steps inside the zone must still give a single
    // enter.
    for (int i = 0; i < 30; ++i)
    {
        s.Walk(Vector3f(0.1f, -0.01f, 0), 1);
        s.scene.Step(1);
    }
    EXPECT_NEAR(s.Position().x, 3.0f, 0.05f);
    EXPECT_EQ(triggerMessages("Player"), (std::vector<std::string>{"OnTriggerEnter:Zone"}));
    EXPECT_EQ(triggerMessages("Zone"), (std::vector<std::string>{"OnTriggerEnter:Player"}));
    EXPECT_TRUE(triggerMessages("Floor").empty()) << "a static trigger and a static collider do not pair";
    PhysicsMessageLog().clear();
    // Three more units lead to about x = 6, well past the zone's far side at 3.5. The log was
    // emptied first, so the exit must stand alone.
    for (int i = 0; i < 30; ++i)
    {
        s.Walk(Vector3f(0.1f, -0.01f, 0), 1);
        s.scene.Step(1);
    }
    EXPECT_EQ(triggerMessages("Player"), (std::vector<std::string>{"OnTriggerExit:Zone"}));
}
