// Constant forces and effectors: the torque conversion and consistency of the constant force,
// the area effector's direction in local and global angles, the point effector's attraction,
// the one-way platform letting a body up through it and holding it on top, its grouping of a
// body's colliders, and the stored versions of the area effector.
#include "engine/modules/physics2d/Effector2D.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/modules/physics2d/AreaEffector2D.h"
#include "engine/modules/physics2d/ConstantForce2D.h"
#include "engine/modules/physics2d/PlatformEffector2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"
#include "tools/physics2d/Physics2DRecordWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A dynamic circle body without gravity at a position.
Rigidbody2D& FloatingBall(Physics2DScene& scene, const char* name, Vector3f position)
{
    Nuvra::GameObject& go = scene.MakeObject(name, position);
    Rigidbody2D& body = scene.Add<Rigidbody2D>(go);
    scene.Add<CircleCollider2D>(go);
    body.SetGravityScale(0);
    return body;
}

// A trigger area of the effector type around a position, rotated about z.
template <class T>
T& EffectorArea(Physics2DScene& scene, Vector3f position, float degrees, Vector2f size)
{
    Nuvra::GameObject& go = scene.MakeObject("effector", position);
    // A z rotation quaternion takes the sine and cosine of half the angle, and 0.017453292 turns
    // degrees into radians: 90 degrees gives half = 0.7854 and the quaternion (0, 0, 0.7071,
    // 0.7071).
    const float half = degrees * 0.5f * 0.017453292f;
    go.GetTransform().SetRotation(Quaternionf(0, 0, std::sin(half), std::cos(half)));
    BoxCollider2D& box = scene.Add<BoxCollider2D>(go);
    box.SetSize(size);
    // As a trigger the box reports overlaps without a solid response, so a ball placed inside it
    // moves by the effector's force alone and is not pushed out by the box.
    box.SetIsTrigger(true);
    box.SetUsedByEffector(true);
    return scene.Add<T>(go);
}
} // namespace

TEST(Effector2DTest, ConstantForceConvertsTorqueAndClearsNonFiniteValues)
{
    Physics2DScene scene;
    Nuvra::GameObject& go = scene.MakeObject("pushed", Vector3f(0, 0, 0));
    Rigidbody2D& body = scene.Add<Rigidbody2D>(go);
    body.SetGravityScale(0);
    body.OnAfterLoad(0);
    // Damping is cleared on the library body itself, since any damping would lower the angular
    // velocity compared below.
    Physics2DBox2D::SetAngularDamping(body.GetBody(), 0);
    ConstantForce2D& force = scene.Add<ConstantForce2D>(go);
    EXPECT_TRUE(force.IsInFixedUpdatePass());
    force.m_Torque = 90;
    // The fixed pass is run by hand, and this is where the force component hands its torque to the
    // body. The step further down then integrates that single application.
    Nuvra::GetFixedBehaviourManager().Update();
    // Pass the step without the angular drag the settings gave back: inertia 1, so the angular
    // velocity after one step of 0.02 s is 0.02 × 1.5707963.
    Physics2DBox2D::SetAngularDamping(body.GetBody(), 0);
    scene.Step();
    // The component holds its torque in degrees: 90 becomes 1.5707963, and one step of 0.02 s at
    // inertia 1 gives about 0.0314159 rad/s.
    EXPECT_NEAR(Physics2DBox2D::GetAngularVelocity(body.GetBody()), 0.02f * 1.5707963f, 1e-6f);

    // Only x is not a number, yet y = 1 is expected to become 0 too: a vector with one bad part is
    // cleared as a whole. The relative force is finite and has to keep its values.
    force.m_Force = Vector2f(std::nanf(""), 1);
    force.m_RelativeForce = Vector2f(1, 2);
    force.m_Torque = std::numeric_limits<float>::infinity();
    force.CheckConsistency();
    EXPECT_EQ(force.m_Force.x, 0.0f);
    EXPECT_EQ(force.m_Force.y, 0.0f);
    EXPECT_EQ(force.m_RelativeForce.y, 2.0f);
    EXPECT_EQ(force.m_Torque, 0.0f);
    force.SetEnabled(false);
    EXPECT_FALSE(force.IsInFixedUpdatePass());
}

// The object is turned by 90 degrees and the force angle stays at its default, which points along
// +x. Read locally, that direction turns with the object to world +y; read globally, it stays
// world +x. The other axis must stay near zero in both runs.
TEST(Effector2DTest, AreaEffectorPushesAlongItsLocalOrGlobalAngle)
{
    for (bool global : {false, true})
    {
        Physics2DScene scene;
        AreaEffector2D& area = EffectorArea<AreaEffector2D>(scene, Vector3f(0, 0, 0), 90, Vector2f(10, 10));
        EXPECT_FLOAT_EQ(area.m_ForceMagnitude, 10);
        area.m_UseGlobalAngle = global;
        Rigidbody2D& ball = FloatingBall(scene, "ball", Vector3f(0, 0, 0));
        scene.Step(5);
        const Vector2f v = ball.GetVelocity();
        if (global)
        {
            EXPECT_GT(v.x, 0.1f);
            EXPECT_NEAR(v.y, 0, 1e-4f);
        }
        else
        {
            EXPECT_GT(v.y, 0.1f) << "rotated 90 degrees: along world +y";
            EXPECT_NEAR(v.x, 0, 1e-4f);
        }
        // The ball is the one overlap that counts; the effector's own box must not appear among
        // the contacts.
        EXPECT_EQ(area.GetTrackedContacts().size(), 1u);
    }
}

TEST(Effector2DTest, PointEffectorAttractsAndTheColliderMaskKeepsLayersOut)
{
    Physics2DScene scene;
    // This effector sits on an object without a collider: adding it must work, and it has no area
    // through which to push.
    scene.Add<PointEffector2D>(scene.MakeObject("unused"));
    PointEffector2D& point = EffectorArea<PointEffector2D>(scene, Vector3f(0, 0, 0), 0, Vector2f(10, 10));
    Rigidbody2D& ball = FloatingBall(scene, "ball", Vector3f(2, 0, 0));
    // Without the mask this ball would be pulled down along -y, so its y velocity is the one that
    // shows whether the mask works.
    Rigidbody2D& masked = FloatingBall(scene, "masked", Vector3f(0, 2, 0));
    masked.GetGameObject().SetLayer(5);
    // Clearing bit 5 keeps all other layers: ~(1 << 5) is 0xFFFFFFDF. The first ball stays on its
    // own layer and is still pulled.
    point.SetColliderMask(~(1u << 5));
    point.RefreshColliders();
    scene.Step(5);
    // The effector sits at the origin and the ball at x = 2, so attraction means a negative x
    // velocity. The magnitude is the component's default.
    EXPECT_LT(ball.GetVelocity().x, -0.1f) << "a negative magnitude attracts";
    EXPECT_NEAR(ball.GetVelocity().y, 0, 1e-4f);
    EXPECT_EQ(masked.GetVelocity().y, 0.0f) << "layer 5 is not in the mask";
    point.SetEnabled(false);
    const float before = ball.GetVelocity().x;
    scene.Step(3);
    // An exact comparison works because the ball has no gravity and touches nothing solid, so
    // nothing else may change its velocity in these three steps.
    EXPECT_EQ(ball.GetVelocity().x, before) << "a disabled effector pushes nothing";
}

TEST(Effector2DTest, OneWayPlatformLetsABodyUpAndHoldsItOnTop)
{
    Physics2DScene scene;
    Nuvra::GameObject& platformObject = scene.MakeObject("platform", Vector3f(0, 0, 0));
    BoxCollider2D& deck = scene.Add<BoxCollider2D>(platformObject);
    deck.SetSize(Vector2f(4, 0.2f));
    deck.SetUsedByEffector(true);
    scene.Add<PlatformEffector2D>(platformObject);
    // The box starts wholly below the deck: its top is at -1 + 0.25 = -0.75, and the deck's
    // underside is at -0.1.
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, -1, 0), Vector2f(0.5f, 0.5f), true);
    Rigidbody2D& body = *box.GetAttachedRigidbody();
    Physics2DBox2D::SetLinearVelocity(body.GetBody(), Vector2f(0, 8));
    // The start value lies below the box's first position of -1, so the first step replaces it.
    float highest = -10;
    // 200 steps of 0.02 s are 4 s, which has to cover the rise, the fall back and the settling on
    // the deck.
    for (int i = 0; i < 200; ++i)
    {
        scene.Step();
        highest = std::max(highest, body.GetTransform().GetPosition().y);
    }
    EXPECT_GT(highest, 1.0f) << "it rose through the deck";
    // The deck's top is at half its thickness, 0.1, and the box's centre is half its height, 0.25,
    // above that: 0.35.
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.1f + 0.25f, 0.05f) << "and came to rest on top";
    EXPECT_TRUE(body.IsSleeping() || std::fabs(body.GetVelocity().y) < 0.01f);
}

TEST(Effector2DTest, OneWayGroupingLetsAllOfABodyThroughOnceOnePartPasses)
{
    // A tall collider straddles the deck from below (its contact held off); a second collider of
    // the same body then lands on the deck from above. Alone it would hold the body up; grouped,
    // the body's colliders pass together.
    for (bool grouping : {false, true})
    {
        Physics2DScene scene;
        Nuvra::GameObject& platformObject = scene.MakeObject("platform", Vector3f(0, 0, 0));
        BoxCollider2D& deck = scene.Add<BoxCollider2D>(platformObject);
        deck.SetSize(Vector2f(4, 0.2f));
        deck.SetUsedByEffector(true);
        scene.Add<PlatformEffector2D>(platformObject).m_UseOneWayGrouping = grouping;
        // The tall box reaches from -2.8 to 0.2, so it already crosses the deck, which lies
        // between -0.1 and 0.1.
        BoxCollider2D& tall = scene.MakeBox("body", Vector3f(0, -1.3f, 0), Vector2f(0.5f, 3), true);
        // The second part has its lower edge at 0.5 - 0.25 = 0.25, which is 0.15 above the deck's
        // top. It spans x from 1.25 to 1.75, within the deck's half width of 2, so it lands after
        // a fall of 0.15.
        Nuvra::GameObject& side = scene.MakeObject("side", Vector3f(1.5f, 0.5f, 0), &tall.GetTransform());
        scene.Add<BoxCollider2D>(side).SetSize(Vector2f(0.5f, 0.5f));
        Rigidbody2D& body = *tall.GetAttachedRigidbody();
        // The landing part sits 1.5 to the side of the tall one; with rotation free, the body
        // would tip around it and its height would no longer tell the two cases apart.
        body.SetConstraints(kFreezeRotation);
        scene.Step(60);
        const float y = body.GetTransform().GetPosition().y;
        // Held by the landing part, the body rests at -1.45. The limit of -3 is far below that, so
        // only a body that fell through gets there.
        if (grouping)
            EXPECT_LT(y, -3.0f) << "the landing part passes with the rest";
        else
            EXPECT_NEAR(y, -1.3f - 0.15f, 0.05f) << "the landing part holds the body on the deck";
    }
}

TEST(Effector2DTest, PlatformArcsAndAreaStoredVersions)
{
    Physics2DScene scene;
    PlatformEffector2D& platform = scene.Add<PlatformEffector2D>(scene.MakeObject("platform"));
    // The arc is kept within 0 to 360 degrees. NaN compares false with both bounds, so it needs
    // its own case and becomes 0.
    for (auto [given, want] : {std::pair{-5.0f, 0.0f}, std::pair{400.0f, 360.0f}, std::pair{std::nanf(""), 0.0f}})
    {
        platform.m_SurfaceArc = given;
        platform.CheckConsistency();
        EXPECT_EQ(platform.m_SurfaceArc, want);
    }
    // The objects belong to no game object, so the scene does not own them. Their instance ids are
    // collected here and resolved again at the end to destroy them.
    std::vector<int32_t> keep;
    auto loose = [&] {
        auto* area = static_cast<AreaEffector2D*>(
            Nuvra::Object::Produce(AreaEffector2D::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
        keep.push_back(area->GetInstanceID());
        return area;
    };
    AreaEffector2D& stored = *loose();
    stored.m_ForceAngle = 45;
    AreaEffector2D& version1 = *loose();
    // The version 1 record stores the angle under its older name m_ForceDirection. The source
    // object has the global flag off, so the true read back comes from the version conversion.
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(stored, {1, {{"m_ForceAngle", "m_ForceDirection"}}, {}}), version1));
    EXPECT_TRUE(version1.m_UseGlobalAngle);
    EXPECT_FLOAT_EQ(version1.m_ForceAngle, 45);
    // The counterpart: the same object written at the current version keeps its flag off.
    AreaEffector2D& current = *loose();
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(stored), current));
    EXPECT_FALSE(current.m_UseGlobalAngle);
    for (int32_t id : keep)
        DestroySingleObject(Nuvra::Object::IDToPointer(id));
}

TEST(Effector2DTest, SurfaceEffectorCarriesARestingBoxTowardsItsSpeed)
{
    // Without the contact's friction the box reaches the belt's speed; with it the friction
    // holds it back below that speed.
    for (bool friction : {false, true})
    {
        Physics2DScene scene;
        Nuvra::GameObject& belt = scene.MakeObject("belt", Vector3f(0, 0, 0));
        BoxCollider2D& deck = scene.Add<BoxCollider2D>(belt);
        deck.SetSize(Vector2f(40, 1));
        deck.SetUsedByEffector(true);
        SurfaceEffector2D& surface = scene.Add<SurfaceEffector2D>(belt);
        EXPECT_FLOAT_EQ(surface.m_Speed, 1);
        surface.m_UseFriction = friction;
        // The deck's top is at 0.5 and the box's underside at 0.48, so the two touch from the
        // first step.
        BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.98f, 0), Vector2f(1, 1), true);
        // 60 steps are 1.2 s. At a speed of about 1 the box travels little more than 1 unit, far
        // from the end of a deck 20 units long on each side.
        scene.Step(60);
        const float v = box.GetAttachedRigidbody()->GetVelocity().x;
        if (friction)
        {
            EXPECT_GT(v, 0.05f);
            EXPECT_LT(v, 0.9f);
        }
        else
            EXPECT_NEAR(v, 1.0f, 0.05f);
        EXPECT_GT(box.GetTransform().GetPosition().x, 0.05f) << friction;
    }
}
