// The 2D joints: ground connection and world anchors, scaled anchors, the self-connection
// warning, the rope form of the distance joint, clamps, swapped hinge limits, the kept rest angle,
// the wheel's need of a connected body, stored versions of slider and wheel, and joints that go
// with their bodies.
#include "engine/modules/physics2d/Joint2D.h"

#include "engine/modules/physics2d/DistanceJoint2D.h"
#include "engine/modules/physics2d/HingeJoint2D.h"
#include "engine/modules/physics2d/SliderJoint2D.h"
#include "engine/modules/physics2d/WheelJoint2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"
#include "tools/physics2d/Physics2DRecordWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A game object with a dynamic body at a position.
Nuvra::GameObject& BodyObject(Physics2DScene& scene, const char* name, Vector3f position)
{
    Nuvra::GameObject& go = scene.MakeObject(name, position);
    scene.Add<Rigidbody2D>(go);
    return go;
}

Rigidbody2D& BodyOf(Nuvra::GameObject& go)
{
    // The result of the query is dereferenced unchecked, so the object must already have a
    // Rigidbody2D, as those from BodyObject do.
    return *static_cast<Rigidbody2D*>(go.QueryComponentByClassID(Rigidbody2D::kClassID));
}
} // namespace

TEST(Joint2DTest, HingeToTheGroundScalesItsAnchorAndSwapsItsLimits)
{
    Physics2DScene scene;
    Nuvra::GameObject& go = BodyObject(scene, "hinge", Vector3f(0, 0, 0));
    // The x and y scales differ so that a mix-up of the axes would show: the anchor (1, 1) has to
    // reach the library as (2, 3).
    go.GetTransform().SetLocalScale(Vector3f(2, 3, 1));
    HingeJoint2D& hinge = scene.Add<HingeJoint2D>(go);
    EXPECT_FLOAT_EQ(hinge.m_AngleLimits.upper, 359);
    hinge.m_UseLimits = true;
    // The limits are given the wrong way round, 30 before -30. The library must get them in order
    // and in radians, -0.5236 and 0.5236.
    hinge.m_AngleLimits = JointLimits2D{30, -30};
    hinge.m_Motor.motorSpeed = 180;
    // The limits and the motor are plain fields and are written before these two setters. No
    // explicit RecreateJoint follows, so the joint that the setters leave behind must already
    // carry them.
    hinge.SetConnectedAnchor(Vector2f(4, 5));
    hinge.SetAnchor(Vector2f(1, 1));
    ASSERT_NE(hinge.GetJoint(), nullptr);
    const Physics2DBox2D::JointState state = Physics2DBox2D::GetJointState(hinge.GetJoint());
    // No connected body was set, so the shared ground body takes the second place in the joint.
    EXPECT_EQ(state.bodyB, GetPhysics2DGroundBody());
    EXPECT_FLOAT_EQ(state.localAnchorA.x, 2);
    EXPECT_FLOAT_EQ(state.localAnchorA.y, 3);
    EXPECT_FLOAT_EQ(state.localAnchorB.x, 4) << "against the ground the connected anchor is a world point";
    EXPECT_FLOAT_EQ(state.lower, -0.52359879f);
    EXPECT_FLOAT_EQ(state.upper, 0.52359879f);
    // The motor speed is kept in degrees per second: 180 becomes pi radians per second.
    EXPECT_FLOAT_EQ(state.motorSpeed, 3.1415927f);

    // Disabling the component destroys its library joint and enabling builds a new one, so a joint
    // pointer must not be held across the change.
    hinge.SetEnabled(false);
    EXPECT_EQ(hinge.GetJoint(), nullptr);
    hinge.SetEnabled(true);
    EXPECT_NE(hinge.GetJoint(), nullptr);
}

TEST(Joint2DTest, SelfConnectionWarnsAndBuildsNothing)
{
    Physics2DScene scene;
    Nuvra::GameObject& go = BodyObject(scene, "lonely", Vector3f(0, 0, 0));
    HingeJoint2D& hinge = scene.Add<HingeJoint2D>(go);
    // The capture starts before the body is connected, so the warning is caught whichever of the
    // next two calls logs it.
    ConsoleCapture capture;
    hinge.SetConnectedBody(BodyOf(go).GetInstanceID());
    hinge.RecreateJoint(false);
    // The component itself stays, with a null joint; code that uses GetJoint has to expect that.
    EXPECT_EQ(hinge.GetJoint(), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot create 2D joint on 'lonely' as it connects to itself."));
}

TEST(Joint2DTest, DistanceJointAsRodOrRopeAndItsClamp)
{
    Physics2DScene scene;
    Nuvra::GameObject& a = BodyObject(scene, "a", Vector3f(0, 0, 0));
    Nuvra::GameObject& b = BodyObject(scene, "b", Vector3f(3, 0, 0));
    DistanceJoint2D& joint = scene.Add<DistanceJoint2D>(a);
    joint.SetConnectedBody(BodyOf(b).GetInstanceID());
    joint.m_Distance = 0;
    joint.CheckConsistency();
    // A length of 0 is raised to 0.005, the size of Box2D's linear slop.
    EXPECT_FLOAT_EQ(joint.m_Distance, 0.005f);
    joint.m_Distance = 2.5f;
    // m_Distance is a plain field, so the joint has to be built again before the library sees the
    // new length.
    joint.RecreateJoint(false);
    Physics2DBox2D::JointState rod = Physics2DBox2D::GetJointState(joint.GetJoint());
    EXPECT_EQ(rod.bodyB, BodyOf(b).GetBody());
    // Equal minimum and maximum lengths make the rod, and zero stiffness makes it rigid instead of
    // a spring.
    EXPECT_FLOAT_EQ(rod.minLength, 2.5f);
    EXPECT_FLOAT_EQ(rod.maxLength, 2.5f);
    EXPECT_EQ(rod.stiffness, 0.0f);
    joint.m_MaxDistanceOnly = true;
    joint.RecreateJoint(false);
    Physics2DBox2D::JointState rope = Physics2DBox2D::GetJointState(joint.GetJoint());
    EXPECT_FLOAT_EQ(rope.maxLength, 2.5f);
    EXPECT_LT(rope.minLength, 0.01f) << "a rope has no lower bound beyond the library's slop";
    // The rope lets the bodies come closer, the rod does not.
    BodyOf(b).GetTransform().SetPosition(Vector3f(1, 0, 0));
    // Without gravity only the joint can move the two bodies, which have no colliders.
    BodyOf(b).SetGravityScale(0);
    BodyOf(a).SetGravityScale(0);
    scene.Step(10);
    // The bodies are now 1 apart, under the rope's maximum of 2.5, so nothing should move them. A
    // rod would push them back towards 2.5; the limit of 2 lies between the two outcomes.
    EXPECT_LT(BodyOf(b).GetTransform().GetPosition().x - BodyOf(a).GetTransform().GetPosition().x, 2.0f);
}

TEST(Joint2DTest, HingeKeepsItsRestAngleAcrossAnchorChanges)
{
    Physics2DScene scene;
    Nuvra::GameObject& a = BodyObject(scene, "a", Vector3f(0, 0, 0));
    Nuvra::GameObject& b = BodyObject(scene, "b", Vector3f(1, 0, 0));
    // The turn is made on the library body directly, before the joint exists, so the bodies are
    // 0.5 rad apart when the rest angle is first measured.
    Physics2DBox2D::SetTransform(BodyOf(b).GetBody(), Vector2f(1, 0), 0.5f);
    HingeJoint2D& hinge = scene.Add<HingeJoint2D>(a);
    hinge.SetConnectedBody(BodyOf(b).GetInstanceID());
    // Passing true measures the rest angle from the bodies' present rotations: 0.5 - 0 = 0.5.
    hinge.RecreateJoint(true);
    EXPECT_NEAR(Physics2DBox2D::GetJointReferenceAngle(hinge.GetJoint()), 0.5f, 1e-6f);
    Physics2DBox2D::SetTransform(BodyOf(b).GetBody(), Vector2f(1, 0), 1.5f);
    // The bodies now stand 1.5 rad apart, but changing the anchor must keep the stored 0.5. If the
    // angle were measured again here, moving an anchor would shift the hinge's limits.
    hinge.SetAnchor(Vector2f(0.5f, 0));
    EXPECT_NEAR(Physics2DBox2D::GetJointReferenceAngle(hinge.GetJoint()), 0.5f, 1e-6f);
    // Only this explicit request takes the new angle of 1.5 as the rest position.
    hinge.RecreateJoint(true);
    EXPECT_NEAR(Physics2DBox2D::GetJointReferenceAngle(hinge.GetJoint()), 1.5f, 1e-6f);
}

TEST(Joint2DTest, WheelNeedsAConnectedBodyAndJointsGoWithTheirBodies)
{
    Physics2DScene scene;
    Nuvra::GameObject& car = BodyObject(scene, "car", Vector3f(0, 0, 0));
    Nuvra::GameObject& wheelObject = BodyObject(scene, "wheel", Vector3f(1, -1, 0));
    WheelJoint2D& wheel = scene.Add<WheelJoint2D>(car);
    EXPECT_EQ(wheel.GetJoint(), nullptr) << "never against the ground body";
    wheel.SetConnectedBody(BodyOf(wheelObject).GetInstanceID());
    wheel.RecreateJoint(false);
    ASSERT_NE(wheel.GetJoint(), nullptr);
    // The suspension is a spring, so its stiffness has to be above zero, unlike the rigid rod's.
    EXPECT_GT(Physics2DBox2D::GetJointState(wheel.GetJoint()).stiffness, 0.0f);
    // The connected body going takes the library joint along; the component forgets it.
    wheelObject.SetActive(false);
    EXPECT_EQ(wheel.GetJoint(), nullptr);
    // The world's own count shows that the library joint is really gone and not merely dropped by
    // the component.
    EXPECT_EQ(Physics2DBox2D::GetJointCount(GetPhysics2DWorld()), 0);
    wheelObject.SetActive(true);
    EXPECT_EQ(wheel.GetJoint(), nullptr) << "a body built again does not rebuild other objects' joints";
}

TEST(Joint2DTest, StoredSliderAndWheelVersionsConvert)
{
    Physics2DScene scene;
    std::vector<int32_t> keep;
    auto loose = [&](int32_t classID) {
        Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemPhysics2D, kCreateObjectDefault);
        keep.push_back(object->GetInstanceID());
        return object;
    };
    auto& slider = *static_cast<SliderJoint2D*>(loose(SliderJoint2D::kClassID));
    slider.m_Angle = 90;
    slider.m_Motor.motorSpeed = 180;
    // Both records hold the angle 90. Version 1 reads it as 0, version 2 keeps it. The motor speed
    // of 180 is turned into 3.1415927 in both.
    for (auto [version, wantAngle] : {std::pair{int16_t(1), 0.0f}, std::pair{int16_t(2), 90.0f}})
    {
        auto& read = *static_cast<SliderJoint2D*>(loose(SliderJoint2D::kClassID));
        ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(slider, {version, {}, {}}), read));
        EXPECT_FLOAT_EQ(read.m_Angle, wantAngle) << version;
        EXPECT_FLOAT_EQ(read.m_Motor.motorSpeed, 3.1415927f) << version;
    }
    // The lower limit 5 lies above the upper limit 2; after the check the upper one must be 5.
    slider.m_TranslationLimits = JointLimits2D{5, 2};
    slider.CheckConsistency();
    EXPECT_FLOAT_EQ(slider.m_TranslationLimits.upper, 5);

    auto& wheel = *static_cast<WheelJoint2D*>(loose(WheelJoint2D::kClassID));
    EXPECT_FLOAT_EQ(wheel.m_Suspension.angle, 90) << "set by the constructor";
    auto& current = *static_cast<WheelJoint2D*>(loose(WheelJoint2D::kClassID));
    // 30 differs from the constructor's 90, so a field that was not read would show.
    wheel.m_Suspension.angle = 30;
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(wheel), current));
    EXPECT_FLOAT_EQ(current.m_Suspension.angle, 30);
    // A version 1 suspension holds the axis: its direction becomes the angle, 90 when not finite.
    wheel.m_Suspension.frequency = 7;
    // Distinct values on either side of the suspension's axis reveal a read that takes the wrong
    // number of bytes for it.
    wheel.m_Motor.maximumMotorForce = 321;
    struct Axis
    {
        float x, y, angle;
    };
    // The angle is atan2(y, x) in degrees: (0, 1) gives 90 and (-1, -1) gives -135. For (infinity,
    // 0) atan2 alone would give 0, so the expected 90 shows that the finite check comes first.
    for (const Axis axis : {Axis{0, 1, 90}, Axis{1, 0, 0}, Axis{-1, -1, -135},
                            Axis{std::numeric_limits<float>::infinity(), 0, 90}, Axis{std::nanf(""), 1, 90}})
    {
        Physics2DRecordOptions older;
        older.suspensionWithLocalAxis = true;
        older.localAxis[0] = axis.x;
        older.localAxis[1] = axis.y;
        auto& read = *static_cast<WheelJoint2D*>(loose(WheelJoint2D::kClassID));
        // 12 is none of the expected angles, so a conversion that leaves the field alone fails in
        // every case.
        read.m_Suspension.angle = 12;
        const std::vector<uint8_t> file = WritePhysics2DRecord(wheel, older);
        ASSERT_FALSE(file.empty());
        ASSERT_TRUE(ReadPhysics2DRecord(file, read));
        EXPECT_FLOAT_EQ(read.m_Suspension.angle, axis.angle) << axis.x << ", " << axis.y;
        EXPECT_FLOAT_EQ(read.m_Suspension.frequency, 7) << "the fields before the axis read as stored";
        EXPECT_FLOAT_EQ(read.m_Motor.maximumMotorForce, wheel.m_Motor.maximumMotorForce) << "and the ones after it";
    }
    for (int32_t id : keep)
        DestroySingleObject(Nuvra::Object::IDToPointer(id));
}

TEST(Joint2DTest, StoredCollideConnectedReadsAsEnableCollision)
{
    Physics2DScene scene;
    auto* stored = static_cast<HingeJoint2D*>(
        Nuvra::Object::Produce(HingeJoint2D::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    auto* read = static_cast<HingeJoint2D*>(
        Nuvra::Object::Produce(HingeJoint2D::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    stored->SetEnableCollision(true);
    // The infinite anchor goes through the record on purpose; the consistency check after the read
    // has to turn it into 0 and leave the finite connected anchor as it is.
    stored->SetAnchor(Vector2f(std::numeric_limits<float>::infinity(), 0));
    stored->SetConnectedAnchor(Vector2f(1, 2));
    // The version 0 record stores the flag under m_CollideConnected, and the reader must bring it
    // back under its present name.
    ASSERT_TRUE(ReadPhysics2DRecord(WritePhysics2DRecord(*stored, {0, {{"m_EnableCollision", "m_CollideConnected"}}, {}}), *read));
    EXPECT_TRUE(read->GetEnableCollision());
    read->CheckConsistency();
    EXPECT_EQ(read->GetAnchor().x, 0.0f);
    EXPECT_EQ(read->GetConnectedAnchor().y, 2.0f);
    DestroySingleObject(stored);
    DestroySingleObject(read);
}
