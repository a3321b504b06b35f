// The world step through the manager: a falling box comes to rest, poses are written parents
// first from the depth buckets, sleeping bodies keep their transforms, and interpolation runs
// between the previous and the current pose.
#include "engine/modules/physics2d/Physics2DManager.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/physics2d/EdgeCollider2D.h"
#include "engine/modules/physics2d/Physics2DQueries.h"
#include "engine/modules/physics2d/PolygonCollider2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Physics2DSimulationTest, BoxFallsOnGroundAndSleepsWithinThreeSeconds)
{
    Physics2DScene scene;
    scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0.3f, 4, 2), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    int steps = 0;
    while (!body.IsSleeping() && steps < 150)
    {
        scene.Step();
        ++steps;
    }
    ASSERT_TRUE(body.IsSleeping()) << "still awake after 3 s";
    const Vector3f rest = body.GetTransform().GetPosition();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);
    EXPECT_NEAR(rest.x, 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(rest.z, 2.0f) << "the write-back keeps the world z";
    EXPECT_EQ(box.GetAttachedRigidbody(), &body);
}

TEST(Physics2DSimulationTest, DepthBucketsKeepInsertionOrderAndCapAtSixtyThree)
{
    Physics2DScene scene;
    Physics2DManager& manager = *GetPhysics2DManager();
    // A chain of 70 transforms: the body at depth 69 goes to bucket 63 before the one at 64.
    Nuvra::Transform* parent = nullptr;
    std::vector<Nuvra::GameObject*> chain;
    for (int i = 0; i < 70; ++i)
    {
        Nuvra::GameObject& go = scene.MakeObject("link", Vector3f(0, 0, 0), parent);
        chain.push_back(&go);
        parent = &go.GetTransform();
    }
    Rigidbody2D& deep = scene.Add<Rigidbody2D>(*chain[69]);
    Rigidbody2D& shallower = scene.Add<Rigidbody2D>(*chain[64]);
    Rigidbody2D& root = scene.Add<Rigidbody2D>(*chain[0]);
    Rigidbody2D* out[4] = {};
    ASSERT_EQ(manager.GetBucketBodies(63, out, 4), 2);
    EXPECT_EQ(out[0], &deep);
    EXPECT_EQ(out[1], &shallower);
    ASSERT_EQ(manager.GetBucketBodies(0, out, 4), 1);
    EXPECT_EQ(out[0], &root);
}

TEST(Physics2DSimulationTest, SleepingBodyKeepsItsTransform)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 3, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    body.SetInterpolate(kInterpolate);
    scene.Step();
    Physics2DBox2D::SetAwake(body.GetBody(), false);
    // Moved under the body while it sleeps, outside the step: the write-back must not undo it.
    Physics2DBox2D::SetTransform(body.GetBody(), Vector2f(7, 7), 0);
    const Vector3f before = body.GetTransform().GetPosition();
    scene.Step(3);
    GetPhysics2DManager()->InterpolatePoses();
    EXPECT_EQ(body.GetTransform().GetPosition().y, before.y);
    EXPECT_EQ(body.GetTransform().GetPosition().x, before.x);
}

TEST(Physics2DSimulationTest, InterpolationListFollowsTheBodiesAndAnEmptyListChangesNothing)
{
    Physics2DScene scene;
    Physics2DManager& manager = *GetPhysics2DManager();
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 3, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    scene.Step();
    Rigidbody2D* out[2] = {};
    EXPECT_EQ(manager.GetInterpolatedBodies(out, 2), 0);
    // Without interpolated bodies the pass leaves even a transform moved by hand alone.
    body.GetTransform().SetPosition(Vector3f(4, 4, 0));
    manager.InterpolatePoses();
    EXPECT_EQ(body.GetTransform().GetPosition().x, 4.0f);
    body.SetInterpolate(kInterpolate);
    scene.Step();
    ASSERT_EQ(manager.GetInterpolatedBodies(out, 2), 1);
    EXPECT_EQ(out[0], &body);
    // Without a time manager the current time and the fixed time agree: ratio 0 shows the
    // previous pose of the body.
    scene.Step();
    const Vector3f previous = body.GetPoseRecord().previous.position;
    manager.InterpolatePoses();
    EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, previous.y);
    EXPECT_LT(body.GetPoseRecord().current.position.y, previous.y);
}

TEST(Physics2DSimulationTest, InterpolationBlendsThePreviousAndCurrentPosesByTheRatio)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 3), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    body.SetGravityScale(0);
    body.SetInterpolate(kInterpolate);
    scene.Step();
    Rigidbody2DPoseRecord& pose = body.GetPoseRecord();
    pose.previous = Pose2D{Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1)};
    // A quarter turn about z between the two poses.
    pose.current = Pose2D{Vector3f(4, -2, 0), Quaternionf(0, 0, std::sin(0.7853982f), std::cos(0.7853982f))};
    struct Case
    {
        float ratio;
        float x, y, degrees;
    };
    const Case cases[] = {{0.25f, 1, -0.5f, 22.5f}, {0.5f, 2, -1, 45}, {0.75f, 3, -1.5f, 67.5f}};
    Physics2DManager& manager = *GetPhysics2DManager();
    for (const Case& c : cases)
    {
        // As inside the manager's pass: the write is the body's own, not a move by hand.
        manager.SetColliderTransformMessages(false);
        body.InterpolatePose(c.ratio, 0);
        manager.SetColliderTransformMessages(true);
        const Vector3f position = body.GetTransform().GetPosition();
        EXPECT_NEAR(position.x, c.x, 1e-4f) << c.ratio;
        EXPECT_NEAR(position.y, c.y, 1e-4f) << c.ratio;
        EXPECT_FLOAT_EQ(position.z, 3) << "depth stays the transform's";
        const Quaternionf q = body.GetTransform().GetRotation();
        EXPECT_NEAR(2 * std::atan2(q.z, q.w) * 57.29578f, c.degrees, 1e-2f) << c.ratio;
        EXPECT_FLOAT_EQ(pose.written.position.x, position.x);
    }
}

TEST(Physics2DSimulationTest, TransformMovesTeleportUnlessWithinTheThreshold)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    body.SetGravityScale(0);
    body.SetInterpolate(kInterpolate);
    scene.Step(2);
    ASSERT_TRUE(body.GetPoseRecord().valid);
    // A move under 0.0001 keeps the body where the simulation had it.
    body.GetTransform().SetPosition(Vector3f(0.00005f, 0, 0));
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetPosition(body.GetBody()).x, 0.0f);
    EXPECT_TRUE(body.GetPoseRecord().valid);
    body.GetTransform().SetPosition(Vector3f(2, 1, 0));
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetPosition(body.GetBody()).x, 2.0f);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetPosition(body.GetBody()).y, 1.0f);
    EXPECT_FALSE(body.GetPoseRecord().valid) << "a teleport restarts interpolation";
    // A rotation reaches the body's angle.
    body.GetTransform().SetRotation(Quaternionf(0, 0, std::sin(0.25f), std::cos(0.25f)));
    EXPECT_NEAR(Physics2DBox2D::GetAngle(body.GetBody()), 0.5f, 1e-5f);
}

TEST(Physics2DSimulationTest, BodyDrivenToInfinityIsPutBackAtTheOrigin)
{
    Physics2DScene scene;
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(3, 3, 0), Vector2f(1, 1), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    // Two finite forces whose sum overflows: the step leaves the body where no number is.
    body.AddForce(Vector2f(3e38f, 0), 0);
    body.AddForce(Vector2f(3e38f, 0), 0);
    scene.Step();
    EXPECT_EQ(body.GetTransform().GetPosition().x, 0.0f);
    EXPECT_EQ(body.GetTransform().GetPosition().y, 0.0f);
    EXPECT_EQ(body.GetVelocity().x, 0.0f);
    scene.Step(3);
    EXPECT_TRUE(std::isfinite(body.GetTransform().GetPosition().y));
}

TEST(Physics2DSimulationTest, PairsWithoutADynamicBodyNeverTouch)
{
    // Box2D itself pairs no two non-dynamic bodies, triggers included; a dynamic one touches a
    // kinematic trigger.
    struct Case
    {
        bool secondDynamic, trigger, wantContact;
    };
    for (const Case& c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, true}})
    {
        Physics2DScene scene;
        BoxCollider2D& a = scene.MakeBox("a", Vector3f(0, 0, 0), Vector2f(1, 1), true);
        BoxCollider2D& b = scene.MakeBox("b", Vector3f(0.5f, 0, 0), Vector2f(1, 1), true);
        a.GetAttachedRigidbody()->SetIsKinematic(true);
        a.SetIsTrigger(c.trigger);
        b.GetAttachedRigidbody()->SetIsKinematic(!c.secondDynamic);
        scene.Step();
        EXPECT_EQ(GetPhysics2DListener()->FindRecord(a, b) != nullptr, c.wantContact) << c.secondDynamic << c.trigger;
    }
}

TEST(Physics2DSimulationTest, AnEmptyWorldIsReplacedAfterASceneUnload)
{
    Physics2DScene scene;
    scene.settings.m_Gravity = Vector2f(0, -1);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(1, 1), true);
    ResetEmptyPhysics2DWorld();
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetGravity(GetPhysics2DWorld()).y, -9.81f) << "a body keeps the world";
    DestroyObjectHighLevel(&box.GetGameObject(), true);
    ResetEmptyPhysics2DWorld();
    EXPECT_EQ(Physics2DBox2D::GetBodyCount(GetPhysics2DWorld()), 1);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetGravity(GetPhysics2DWorld()).y, -1.0f) << "the new world takes the settings'";
    scene.settings.m_Gravity = Vector2f(0, -9.81f);
    ApplyGravity(scene.settings);
}

// The manager's own pose writes mute "OnTransformChanged" for the collider classes in the message
// registry, so the message does not reach them at all; interpolation mutes Rigidbody2D as well.
TEST(Physics2DSimulationTest, PoseWritesMuteTheTransformMessageForTheColliderClasses)
{
    Physics2DScene scene;
    Physics2DManager& manager = *GetPhysics2DManager();
    const int32_t message = kOnTransformChanged.messageID;
    const int32_t colliders[] = {BoxCollider2D::kClassID, CircleCollider2D::kClassID, EdgeCollider2D::kClassID,
                                 PolygonCollider2D::kClassID};
    BoxCollider2D& wall = scene.MakeBox("wall", Vector3f(0, 0, 0), Vector2f(1, 1), false);

    manager.SetColliderTransformMessages(false);
    for (int32_t classID : colliders)
        EXPECT_FALSE(HandlesMessage(classID, message)) << classID;
    EXPECT_TRUE(HandlesMessage(Rigidbody2D::kClassID, message));
    // A move now does not reach the collider: its fixture stays where it was.
    wall.GetTransform().SetPosition(Vector3f(10, 0, 0));
    EXPECT_EQ(OverlapPoint2D(Vector2f(10, 0), kAllLayers, -kInf, kInf), nullptr);
    EXPECT_EQ(OverlapPoint2D(Vector2f(0, 0), kAllLayers, -kInf, kInf), &wall);
    manager.SetColliderTransformMessages(true);
    for (int32_t classID : colliders)
        EXPECT_TRUE(HandlesMessage(classID, message)) << classID;
    wall.GetTransform().SetPosition(Vector3f(20, 0, 0));
    EXPECT_EQ(OverlapPoint2D(Vector2f(20, 0), kAllLayers, -kInf, kInf), &wall) << "heard again";

    // A step and an interpolation pass leave every class receiving it again.
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 3, 0), Vector2f(1, 1), true);
    box.GetAttachedRigidbody()->SetInterpolate(kInterpolate);
    scene.Step(2);
    manager.InterpolatePoses();
    for (int32_t classID : colliders)
        EXPECT_TRUE(HandlesMessage(classID, message)) << classID;
    EXPECT_TRUE(HandlesMessage(Rigidbody2D::kClassID, message));
}
