// The rigid body: its consistency clamps, the engine's mass rule (mass from the component, the
// fixtures only placing the centre and the inertia, triggers adding nothing), constraints as
// fixed rotation and freeze joints, kinematic switching and forces, an Animator's root motion.
#include "engine/modules/physics2d/Rigidbody2D.h"

#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Rigidbody2DTest, ConsistencyClampsTheStoredSettings)
{
    Physics2DScene scene;
    Rigidbody2D& body = scene.Add<Rigidbody2D>(scene.MakeObject("body"));
    struct Case
    {
        float mass, drag, gravity;
        uint8_t interpolate, sleeping, detection;
        float wantMass, wantDrag, wantGravity;
        uint8_t wantInterpolate, wantSleeping, wantDetection;
    };
    const Case cases[] = {
        {0, -1, -2e6f, 3, 7, 2, 0.0001f, 0, -1e6f, 0, 1, 0},
        {2e6f, 2e6f, 2e6f, 2, 2, 1, 1e6f, 1e6f, 1e6f, 2, 2, 1},
        {3, 0.5f, 0.5f, 1, 0, 0, 3, 0.5f, 0.5f, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        Physics2DTestAccess::Set(body, c.mass, c.drag, c.gravity, c.interpolate, c.sleeping, c.detection);
        body.CheckConsistency();
        EXPECT_FLOAT_EQ(body.GetMass(), c.wantMass);
        EXPECT_FLOAT_EQ(body.GetLinearDrag(), c.wantDrag);
        EXPECT_FLOAT_EQ(body.GetGravityScale(), c.wantGravity);
        EXPECT_EQ(body.GetInterpolate(), c.wantInterpolate);
        EXPECT_EQ(body.GetSleepingMode(), c.wantSleeping);
        EXPECT_EQ(body.GetCollisionDetection(), c.wantDetection);
    }
    // Applying the settings again clamps the mass but leaves the enumerations.
    Physics2DTestAccess::Set(body, 0, 0, 1, 3, 7, 0);
    body.OnAfterLoad(0);
    EXPECT_FLOAT_EQ(body.GetMass(), 0.0001f);
    EXPECT_EQ(body.GetSleepingMode(), 7);
}

TEST(Rigidbody2DTest, MassComesFromTheComponentAndTriggersAddNothing)
{
    Physics2DScene scene;
    Nuvra::GameObject& go = scene.MakeObject("body", Vector3f(0, 0, 0));
    Rigidbody2D& body = scene.Add<Rigidbody2D>(go);
    body.SetMass(3);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetMass(body.GetBody()), 3);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetInertia(body.GetBody()), 1) << "no fixtures: inertia 1";

    CircleCollider2D& circle = scene.Add<CircleCollider2D>(go);
    circle.SetOffset(Vector2f(2, 0));
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetMass(body.GetBody()), 3);
    EXPECT_NEAR(Physics2DBox2D::GetLocalCenter(body.GetBody()).x, 2, 1e-5f);
    const float inertia = Physics2DBox2D::GetInertia(body.GetBody());
    // A disc of radius 0.5 and mass 3 about its centre: m r² / 2.
    EXPECT_NEAR(inertia, 3 * 0.25f / 2, 1e-4f);

    BoxCollider2D& trigger = scene.Add<BoxCollider2D>(go);
    trigger.SetSize(Vector2f(10, 10));
    trigger.SetIsTrigger(true);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetMass(body.GetBody()), 3);
    EXPECT_NEAR(Physics2DBox2D::GetLocalCenter(body.GetBody()).x, 2, 1e-5f);
    EXPECT_NEAR(Physics2DBox2D::GetInertia(body.GetBody()), inertia, 1e-5f);
}

TEST(Rigidbody2DTest, ConstraintsFreezeRotationAndPositionWithJointsToTheGround)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 5, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    body.SetConstraints(kFreezePositionX | kFreezePositionY | kFreezeRotation);
    EXPECT_TRUE(Physics2DBox2D::IsFixedRotation(body.GetBody()));
    EXPECT_EQ(Physics2DBox2D::GetBodyJointCount(body.GetBody()), 2);
    // Adding a fixture resets the mass and rebuilds both joints: still two.
    scene.Add<CircleCollider2D>(box.GetGameObject());
    EXPECT_EQ(Physics2DBox2D::GetBodyJointCount(body.GetBody()), 2);
    Physics2DBox2D::ApplyForceToCenter(body.GetBody(), Vector2f(500, 0));
    Physics2DBox2D::ApplyTorque(body.GetBody(), 100);
    scene.Step(20);
    EXPECT_NEAR(body.GetTransform().GetPosition().x, 0, 0.01f);
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 5, 0.01f);
    EXPECT_NEAR(Physics2DBox2D::GetAngle(body.GetBody()), 0, 1e-5f);
    body.SetConstraints(0);
    EXPECT_EQ(Physics2DBox2D::GetBodyJointCount(body.GetBody()), 0);
    EXPECT_FALSE(Physics2DBox2D::IsFixedRotation(body.GetBody()));
}

TEST(Rigidbody2DTest, KinematicStopsTheBodyAndIgnoresForces)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 5, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    scene.Step(5);
    ASSERT_LT(body.GetVelocity().y, 0);
    body.SetIsKinematic(true);
    EXPECT_EQ(body.GetVelocity().y, 0);
    body.AddForce(Vector2f(0, 100), 1);
    EXPECT_EQ(body.GetVelocity().y, 0) << "forces move only dynamic bodies";
    body.SetIsKinematic(false);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetMass(body.GetBody()), 1);
    // A sleeping dynamic body is woken by a force, even a zero one.
    Physics2DBox2D::SetAwake(body.GetBody(), false);
    body.AddForce(Vector2f(0, 0), 0);
    EXPECT_FALSE(body.IsSleeping());
    body.AddForce(Vector2f(0, 2), 1);
    EXPECT_NEAR(body.GetVelocity().y, 2, 1e-5f) << "an impulse of 2 on mass 1";
    body.AddTorque(1, 1);
    EXPECT_NEAR(body.GetAngularVelocityDegrees(), 57.29578f / Physics2DBox2D::GetInertia(body.GetBody()), 1e-2f);
}

TEST(Rigidbody2DTest, FixturesFarFromTheBodyKeepAPositiveInertia)
{
    Physics2DScene scene;
    // Far from the body origin the inertia about the origin loses its centred part in float:
    // the library asserts on what is left unless the engine's mass rule keeps it positive.
    Nuvra::GameObject& go = scene.MakeObject("far", Vector3f(0, 0, 0));
    Rigidbody2D& body = scene.Add<Rigidbody2D>(go);
    for (float offset : {3e4f, 2e5f, 9e5f})
    {
        BoxCollider2D& box = scene.Add<BoxCollider2D>(go);
        box.SetOffset(Vector2f(offset, -offset));
        EXPECT_FLOAT_EQ(Physics2DBox2D::GetMass(body.GetBody()), 1) << offset;
        EXPECT_GT(Physics2DBox2D::GetInertia(body.GetBody()), 0.0f) << offset;
    }
    scene.Step(2);
}

namespace
{
// A playing time manager (frame and fixed step 0.02 s) in its context slot for one test.
class ScopedTime
{
public:
    ScopedTime() : m_Previous(Nuvra::GetTimeManagerPtr()), m_Time(kMemBaseObject, kCreateObjectDefault)
    {
        m_Time.Reset();
        m_Time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &m_Time);
    }
    ~ScopedTime() { SetManagerInContext(ManagerContext::kTimeManager, m_Previous); }

private:
    Nuvra::TimeManager* m_Previous;
    Nuvra::TimeManager m_Time;
};

bool SendRootMotion(Nuvra::GameObject& go, Vector3f delta, float angle, float gravityWeight, bool handled = false)
{
    AnimatorMoveData move{delta, Quaternionf(0, 0, std::sin(angle / 2), std::cos(angle / 2)), gravityWeight, handled};
    MessageData data;
    data.pointerValue = &move;
    data.type = kOnAnimatorMoveBuiltin.parameterType;
    go.SendMessage(kOnAnimatorMoveBuiltin, data);
    return move.handled;
}
} // namespace

TEST(Rigidbody2DTest, RootMotionTeleportsKinematicBodiesAndDrivesDynamicOnes)
{
    ScopedTime time;
    Physics2DScene scene;
    BoxCollider2D& kinematicBox = scene.MakeBox("kinematic", Vector3f(1, 2, 0), Vector2f(1, 1), true);
    Rigidbody2D& kinematic = *kinematicBox.GetAttachedRigidbody();
    kinematic.SetIsKinematic(true);
    // A target quaternion with a negative w turns the same way as its negation.
    EXPECT_TRUE(SendRootMotion(kinematic.GetGameObject(), Vector3f(0.5f, 0.25f, 3), 0.5f - 2 * 3.14159265f, 1));
    EXPECT_NEAR(Physics2DBox2D::GetPosition(kinematic.GetBody()).x, 1.5f, 1e-5f);
    EXPECT_NEAR(Physics2DBox2D::GetPosition(kinematic.GetBody()).y, 2.25f, 1e-5f);
    EXPECT_NEAR(Physics2DBox2D::GetAngle(kinematic.GetBody()), 0.5f, 1e-5f);
    EXPECT_TRUE(SendRootMotion(kinematic.GetGameObject(), Vector3f(5, 5, 0), 0, 1, true));
    EXPECT_NEAR(Physics2DBox2D::GetPosition(kinematic.GetBody()).x, 1.5f, 1e-5f) << "a handled move is left alone";

    // Dynamic bodies, mass 2 and gravity scale 2 under the default gravity (0, -9.81): the step
    // (0.1, 0.5) over a 0.02 s frame is the velocity (5, 25). Weight 1 keeps the falling speed and
    // gravity; weight 0 takes the animation's vertical speed, and a force cancels gravity.
    struct Case
    {
        float gravityWeight, wantVelocityY;
    };
    const Case cases[] = {{1, -3 - 2 * 9.81f * 0.02f}, {0, 25}};
    float x = 10;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gravityWeight);
        BoxCollider2D& box = scene.MakeBox("dynamic", Vector3f(x += 10, 10, 0), Vector2f(1, 1), true);
        Rigidbody2D& body = *box.GetAttachedRigidbody();
        body.SetMass(2);
        body.SetGravityScale(2);
        Physics2DBox2D::SetLinearVelocity(body.GetBody(), Vector2f(0, -3));
        EXPECT_TRUE(SendRootMotion(body.GetGameObject(), Vector3f(0.1f, 0.5f, 0), 0.4f, c.gravityWeight));
        EXPECT_NEAR(body.GetVelocity().x, 5, 1e-4f);
        EXPECT_NEAR(body.GetVelocity().y, c.gravityWeight == 1 ? -3 : 25, 1e-4f);
        scene.Step();
        EXPECT_NEAR(body.GetVelocity().x, 5, 1e-3f);
        EXPECT_NEAR(body.GetVelocity().y, c.wantVelocityY, 1e-3f);
        // The target angle is reached in exactly one fixed step, then the spin stops again.
        EXPECT_NEAR(Physics2DBox2D::GetAngle(body.GetBody()), 0.4f, 1e-4f);
        EXPECT_NEAR(body.GetAngularVelocityDegrees(), 0, 1e-4f);
        EXPECT_NEAR(body.GetTransform().GetRotation().z, std::sin(0.2f), 1e-4f);
    }
}
