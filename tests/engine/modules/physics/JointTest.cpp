// Joints: the base's frames, anchors and kit settings, the hinge's conversions and limits on a
// swinging pendulum, fixed and spring joints, breaking with "OnJointBreak", and a joint without a
// body.
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics/CharacterJoint.h"
#include "engine/modules/physics/ConfigurableJoint.h"
#include "engine/modules/physics/FixedJoint.h"
#include "engine/modules/physics/HingeJoint.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "platform/kits/physics/JointKit.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tools/physics/PhysicsFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kRadians = 3.1415927f / 180;

// A dynamic sphere at `position`.
Rigidbody& MakeBody(PhysicsTestScene& scene, const char* name, const Vector3f& position, bool gravity = true)
{
    Nuvra::GameObject& go = scene.MakeGameObject(name, position);
    scene.Add<SphereCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    body.SetUseGravity(gravity);
    return body;
}

template <class T>
T& AddJoint(PhysicsTestScene& scene, Rigidbody& body)
{
    return scene.Add<T>(body.GetGameObject());
}

// Settings changed after the joint was added reach the kit at the next creation.
void Recreate(Joint& joint)
{
    joint.CheckConsistency();
    joint.Create();
}

// A hinge on the body about `axis` at `anchor`, limited to [min, max] degrees with the bounce given,
// made in the kit.
HingeJoint& AddLimitedHinge(PhysicsTestScene& scene, Rigidbody& body, float min, float max, const Vector3f& axis,
                            const Vector3f& anchor, float bounciness = 0, float bounceMinVelocity = 0)
{
    HingeJoint& hinge = AddJoint<HingeJoint>(scene, body);
    hinge.m_UseLimits = true;
    hinge.m_Limits.min = min;
    hinge.m_Limits.max = max;
    hinge.m_Limits.bounciness = bounciness;
    hinge.m_Limits.bounceMinVelocity = bounceMinVelocity;
    hinge.SetAxis(axis);
    hinge.SetAnchor(anchor);
    Recreate(hinge);
    return hinge;
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    return Magnitude(a - b);
}

template <class T>
T* ReadStored(const std::vector<uint8_t>& bytes)
{
    SerializedFile* file = new SerializedFile();
    T* object = nullptr;
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "record", ResourceImageGroup(), 0, 0,
                             -1) == 0)
    {
        object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
        file->ReadObject(1, 1, false, *object);
    }
    file->Release();
    return object;
}

// A version-1 legacy limit as the stored data of older versions holds it.
void WriteLegacyLimit(Transfer& t, const char* name, float limit, float bounciness, float spring, float damper)
{
    if (!t.BeginField(name, "SoftJointLimit_Nuvra4", 0))
        return;
    TransferField(t, "limit", limit);
    TransferField(t, "bounciness", bounciness);
    TransferField(t, "spring", spring);
    TransferField(t, "damper", damper);
    t.EndField();
}
} // namespace

TEST(JointTest, TheBaseTurnsAnchorAndAxisIntoUnscaledFramesAndPassesItsSwitches)
{
    PhysicsTestScene scene;
    Rigidbody& body = MakeBody(scene, "Body", Vector3f(0, 0, 0));
    body.GetTransform().SetLocalScale(Vector3f(2, 2, 2));
    FixedJoint& joint = AddJoint<FixedJoint>(scene, body);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    EXPECT_FLOAT_EQ(joint.GetAnchor().x, 0) << "the fixed joint's anchor stays at the origin";
    joint.SetAxis(Vector3f(0, 0, 0));
    joint.SetAnchor(Vector3f(1, 0, 0));
    const physkit::Pose frame0 = joint.GetKitJoint()->GetLocalPose(0);
    EXPECT_NEAR(frame0.p.x, 2, 1e-5f) << "positions carry no scale";
    // A zero axis is x; an anchor along it gives the normal y: the identity frame.
    EXPECT_NEAR(frame0.q.w, 1, 1e-5f);
    // Auto-configured: the connected anchor is the own anchor's world place (no connected body).
    EXPECT_NEAR(joint.GetConnectedAnchor().x, 2, 1e-5f);
    EXPECT_NEAR(joint.GetKitJoint()->GetLocalPose(1).p.x, 2, 1e-5f);

    Rigidbody& other = MakeBody(scene, "Other", Vector3f(5, 0, 0));
    joint.SetConnectedBody(other.GetInstanceID());
    physkit::Actor *a0 = nullptr, *a1 = nullptr;
    joint.GetKitJoint()->GetActors(a0, a1);
    EXPECT_EQ(a0, body.GetActor());
    EXPECT_EQ(a1, other.GetActor());
    EXPECT_NEAR(joint.GetConnectedAnchor().x, -3, 1e-5f) << "in the connected body's space";

    float force = 0, torque = 0;
    joint.GetKitJoint()->GetBreakForce(force, torque);
    EXPECT_EQ(force, 3.4028235e38f) << "+infinity reaches the kit as the largest float";
    joint.SetBreakTorque(50);
    joint.GetKitJoint()->GetBreakForce(force, torque);
    EXPECT_EQ(torque, 50);
    joint.SetEnablePreprocessing(false);
    EXPECT_NE(joint.GetKitJoint()->GetConstraintFlags() & physkit::kConstraintDisablePreprocessing, 0u);
    EXPECT_FLOAT_EQ(joint.GetKitJoint()->GetMinResponseThreshold(), 1e-8f);
    joint.SetEnablePreprocessing(true);
    EXPECT_EQ(joint.GetKitJoint()->GetConstraintFlags() & physkit::kConstraintDisablePreprocessing, 0u);
    EXPECT_EQ(joint.GetKitJoint()->GetMinResponseThreshold(), 0);
    joint.SetEnableCollision(true);
    EXPECT_NE(joint.GetKitJoint()->GetConstraintFlags() & physkit::kConstraintCollisionEnabled, 0u);

    // Naming the own body as the connected body loses the reference.
    joint.SetConnectedBody(body.GetInstanceID());
    EXPECT_EQ(joint.GetConnectedBodyID(), 0);
    joint.GetKitJoint()->GetActors(a0, a1);
    EXPECT_EQ(a1, nullptr) << "the world again";

    // Deactivation releases the kit joint; activation makes it again.
    body.GetGameObject().SetActive(false);
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    body.GetGameObject().SetActive(true);
    joint.OnAfterLoad(0);
    EXPECT_NE(joint.GetKitJoint(), nullptr);
}

TEST(JointTest, AJointWithoutABodyMakesNoKitJointAndNamesItsObject)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Lonely", Vector3f(0, 0, 0));
    LogCapture capture;
    HingeJoint& joint = scene.Add<HingeJoint>(go);
    EXPECT_EQ(joint.GetKitJoint(), nullptr);
    joint.Create();
    int errors = 0;
    for (const CapturedMessage& m : capture.Messages())
        if (m.text.find("'Lonely'") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1) << "once for the joint, however often it is made";
    scene.Add<Rigidbody>(go);
    joint.Create();
    EXPECT_NE(joint.GetKitJoint(), nullptr);
    scene.Step(2);
}

TEST(JointTest, HingeSettingsReachTheKitConvertedAndClamped)
{
    PhysicsTestScene scene;
    Rigidbody& body = MakeBody(scene, "Door", Vector3f(0, 0, 0));
    HingeJoint& hinge = AddJoint<HingeJoint>(scene, body);
    struct Case
    {
        float min, max, bounciness, contactDistance;
        float wantLower, wantUpper, wantContact;
    };
    // Degrees in, negated radians out; ±177 at most; the contact distance rule.
    const Case cases[] = {
        {-30, 60, 0, 0, -60 * kRadians, 30 * kRadians, 0.2f},
        {-200, 200, 0, 0, -177 * kRadians, 177 * kRadians, 0.2f},
        {60, -30, 0, 0, -60 * kRadians, 30 * kRadians, 0.2f},
        {-28.647890f, 28.647890f, 0, 0, -0.5f, 0.5f, 0.2f},
        {-10, 10, 0.5f, 0, -10 * kRadians, 10 * kRadians, 1e-5f},
        {-90, 90, 0, 20, -90 * kRadians, 90 * kRadians, 20 * kRadians},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.min);
        hinge.m_UseLimits = true;
        hinge.m_Limits.min = c.min;
        hinge.m_Limits.max = c.max;
        hinge.m_Limits.bounciness = c.bounciness;
        hinge.m_Limits.contactDistance = c.contactDistance;
        Recreate(hinge);
        ASSERT_NE(hinge.GetKitJoint(), nullptr);
        EXPECT_EQ(hinge.GetKitJoint()->GetType(), physkit::JointType::kRevolute);
        EXPECT_NE(hinge.GetKitJoint()->GetRevoluteFlags() & physkit::kRevoluteLimitEnabled, 0u);
        EXPECT_NEAR(hinge.GetKitJoint()->GetLimit().lower, c.wantLower, 1e-5f);
        EXPECT_NEAR(hinge.GetKitJoint()->GetLimit().upper, c.wantUpper, 1e-5f);
        EXPECT_NEAR(hinge.GetKitJoint()->GetLimit().contactDistance, c.wantContact, 1e-6f);
    }

    // The motor: velocity negated in radians, the drive on; it wins over the spring.
    hinge.m_UseSpring = true;
    hinge.m_UseMotor = true;
    hinge.m_Motor.targetVelocity = 90;
    hinge.m_Motor.force = -5;
    Recreate(hinge);
    EXPECT_EQ(hinge.GetKitJoint()->GetType(), physkit::JointType::kRevolute);
    EXPECT_FLOAT_EQ(hinge.GetKitJoint()->GetDriveVelocity(), -3.1415927f / 2);
    EXPECT_EQ(hinge.GetKitJoint()->GetDriveForceLimit(), 0) << "a negative force is held at 0";
    EXPECT_NE(hinge.GetKitJoint()->GetRevoluteFlags() & physkit::kRevoluteDriveEnabled, 0u);

    // The spring alone: a D6 joint with a twist drive towards the negated target; equal limits lock.
    hinge.m_UseMotor = false;
    hinge.m_Spring = JointSpring{40, 2, 250};
    hinge.m_Limits.min = hinge.m_Limits.max = 15;
    Recreate(hinge);
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    EXPECT_TRUE(hinge.IsD6()) << "the creation made a new kit joint of the other kind";
    EXPECT_EQ(hinge.GetKitJoint()->GetType(), physkit::JointType::kD6);
    EXPECT_EQ(hinge.GetKitJoint()->GetMotion(physkit::kD6Twist), physkit::kMotionLocked);
    EXPECT_EQ(hinge.GetKitJoint()->GetMotion(physkit::kD6Swing1), physkit::kMotionLocked);
    EXPECT_FLOAT_EQ(hinge.GetKitJoint()->GetDrive(physkit::kDriveTwist).stiffness, 40);
    EXPECT_FLOAT_EQ(hinge.m_Spring.targetPosition, 180) << "target angles within [-180, 180]";
    EXPECT_NEAR(hinge.GetKitJoint()->GetDrivePosition().q.x, std::sin(-3.1415927f / 2), 1e-6f);
    hinge.m_UseLimits = false;
    Recreate(hinge);
    EXPECT_EQ(hinge.GetKitJoint()->GetMotion(physkit::kD6Twist), physkit::kMotionFree);
}

TEST(JointTest, StoredHingeLimitsWithoutBouncinessTakeTheLargerOldBounce)
{
    EnsurePhysicsTestEnvironment();
    const std::vector<uint8_t> bytes = WriteStoredPhysicsRecord(HingeJoint::kClassID, 1, true, [](Transfer& t) {
        bool use = true;
        TransferField(t, "m_UseLimits", use);
        t.Align();
        if (t.BeginField("m_Limits", "JointLimits", 0))
        {
            float min = -10, max = 20, minBounce = 0.3f, maxBounce = 0.5f;
            TransferField(t, "min", min);
            TransferField(t, "max", max);
            TransferField(t, "minBounce", minBounce);
            TransferField(t, "maxBounce", maxBounce);
            t.EndField();
        }
    });
    HingeJoint* hinge = ReadStored<HingeJoint>(bytes);
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->m_UseLimits);
    EXPECT_FLOAT_EQ(hinge->m_Limits.max, 20);
    EXPECT_FLOAT_EQ(hinge->m_Limits.bounciness, 0.5f);
    EXPECT_FLOAT_EQ(hinge->m_Limits.bounceMinVelocity, 0.2f) << "absent fields keep their values";
    DestroySingleObject(hinge);
}

// A pendulum hanging from the world on a hinge about z, limited to [-20°, 50°], pushed each way
// hard enough to pass the limits: its angle stays within them and reaches both.
TEST(JointTest, AHingedPendulumSwingsUpToItsLimitsAndNoFurther)
{
    PhysicsTestScene scene;
    float lowest = 0, highest = 0;
    for (const float push : {8.0f, -8.0f})
    {
        Rigidbody& bob = MakeBody(scene, "Bob", Vector3f(push > 0 ? 0 : 20, -2, 0));
        HingeJoint& hinge = AddLimitedHinge(scene, bob, -20, 50, Vector3f(0, 0, 1), Vector3f(0, 2, 0));
        bob.SetVelocity(Vector3f(push, 0, 0));
        for (int i = 0; i < 150; ++i)
        {
            scene.Step(1);
            lowest = std::min(lowest, hinge.GetAngle());
            highest = std::max(highest, hinge.GetAngle());
        }
        const Vector3f pivot = bob.GetTransform().TransformPoint(Vector3f(0, 2, 0));
        EXPECT_NEAR(Distance(pivot, Vector3f(push > 0 ? 0 : 20, 0, 0)), 0, 0.05f) << "the anchor stays put";
    }
    EXPECT_NEAR(lowest, -20, 3);
    EXPECT_NEAR(highest, 50, 3);
}

// Many islands, each a hinged chain hanging from the world, solved in batches: every island gets
// its own joints, so every link stays on the end of the one above. The chains started level and
// swing down.
TEST(JointTest, ChainsInManyIslandsEachKeepTheirJoints)
{
    PhysicsTestScene scene;
    constexpr int kChains = 60, kLinks = 3;
    std::vector<Rigidbody*> links;
    for (int c = 0; c < kChains; ++c)
        for (int j = 0; j < kLinks; ++j)
        {
            Rigidbody& body = MakeBody(scene, "Link", Vector3f(1.2f * float(j + 1), 0, 3.0f * float(c)));
            HingeJoint& hinge = AddJoint<HingeJoint>(scene, body);
            hinge.SetConnectedBody(j > 0 ? links.back()->GetInstanceID() : 0);
            hinge.SetAxis(Vector3f(0, 0, 1));
            hinge.SetAnchor(Vector3f(-0.6f, 0, 0));
            hinge.Create();
            links.push_back(&body);
        }
    float lowest = 0;
    for (int i = 0; i < 100; ++i)
    {
        scene.Step(1);
        lowest = std::min(lowest, links.back()->GetPosition().y);
    }
    float worst = 0;
    for (int c = 0; c < kChains; ++c)
        for (int j = 0; j < kLinks; ++j)
        {
            const Rigidbody& link = *links[size_t(c * kLinks + j)];
            const Vector3f pivot = link.GetTransform().TransformPoint(Vector3f(-0.6f, 0, 0));
            const Vector3f held = j == 0 ? Vector3f(0.6f, 0, 3.0f * float(c))
                                         : links[size_t(c * kLinks + j - 1)]->GetTransform().TransformPoint(
                                               Vector3f(0.6f, 0, 0));
            worst = std::max(worst, Distance(pivot, held));
        }
    EXPECT_LT(worst, 0.05f);
    EXPECT_LT(lowest, -2) << "the chains swung down";
}

// A hinge limit bounces by its bounciness, only when met at its bounce velocity or faster: a
// weightless ball turning on a hinge through its centre stays at the limit it turns into without,
// and turns over to the other limit with a full bounce.
TEST(JointTest, HingeLimitsBounceByTheirBounciness)
{
    struct Case
    {
        float bounciness, bounceMinVelocity;
        bool bounces;
    };
    const Case cases[] = {{0, 0.2f, false}, {1, 0.2f, true}, {1, 100, false}};
    for (const Case& c : cases)
    {
        PhysicsTestScene scene;
        Rigidbody& ball = MakeBody(scene, "Ball", Vector3f(0, 0, 0), false);
        HingeJoint& hinge = AddLimitedHinge(scene, ball, -20, 20, Vector3f(1, 0, 0), Vector3f(0, 0, 0), c.bounciness,
                                            c.bounceMinVelocity);
        ball.SetAngularVelocity(Vector3f(4, 0, 0));
        float lowest = 0, highest = 0;
        for (int i = 0; i < 40; ++i)
        {
            scene.Step(1);
            lowest = std::min(lowest, hinge.GetAngle());
            highest = std::max(highest, hinge.GetAngle());
        }
        const float reached = std::min(-lowest, highest);
        if (c.bounces)
            EXPECT_GT(reached, 15) << c.bounciness << " " << c.bounceMinVelocity;
        else
            EXPECT_LT(reached, 2) << c.bounciness << " " << c.bounceMinVelocity;
        EXPECT_LT(std::max(-lowest, highest), 24) << "within the limits";
    }
}

// An unbreakable joint still reports the force it holds: a 2 kg ball hanging at rest from a hinge
// is held up by its weight.
TEST(JointTest, AnUnbreakableJointReportsTheForceItHolds)
{
    PhysicsTestScene scene;
    Rigidbody& ball = MakeBody(scene, "Ball", Vector3f(0, 0, 0));
    ball.SetMass(2);
    HingeJoint& hinge = AddJoint<HingeJoint>(scene, ball);
    hinge.SetAxis(Vector3f(0, 0, 1));
    hinge.SetAnchor(Vector3f(0, 1, 0));
    Recreate(hinge);
    scene.Step(50);
    Vector3f force, torque;
    hinge.GetConstraintForce(force, torque);
    EXPECT_NEAR(force.y, 2 * 9.81f, 0.2f);
    EXPECT_NEAR(std::fabs(force.x) + std::fabs(force.z), 0, 0.2f);
}

TEST(JointTest, AJointBreaksUnderAPullAboveItsBreakForceAndTellsItsObjectOnce)
{
    PhysicsTestScene scene;
    Rigidbody& weak = MakeBody(scene, "Weak", Vector3f(0, 0, 0), false);
    Rigidbody& strong = MakeBody(scene, "Strong", Vector3f(10, 0, 0), false);
    FixedJoint& weakJoint = AddJoint<FixedJoint>(scene, weak);
    weakJoint.SetBreakForce(100);
    FixedJoint& strongJoint = AddJoint<FixedJoint>(scene, strong);
    strongJoint.SetBreakForce(400);
    for (int i = 0; i < 10; ++i)
    {
        weak.AddForce(Vector3f(0, 200, 0), 0);
        strong.AddForce(Vector3f(0, 200, 0), 0);
        scene.Step(1);
    }
    const std::vector<std::string> breaks = PhysicsTestScene::Messages("Weak");
    ASSERT_EQ(std::count(breaks.begin(), breaks.end(), "OnJointBreak:"), 1);
    for (const PhysicsMessage& m : PhysicsMessageLog())
    {
        if (m.message == "OnJointBreak")
        {
            EXPECT_GT(m.value, 100) << "the force that broke it";
        }
    }
    EXPECT_EQ(weak.GetGameObject().QueryComponentByClassID(FixedJoint::kClassID), nullptr) << "destroyed";
    EXPECT_GT(weak.GetPosition().y, 0.5f) << "the body flies off";
    EXPECT_NE(strong.GetGameObject().QueryComponentByClassID(FixedJoint::kClassID), nullptr);
    EXPECT_NEAR(strong.GetPosition().y, 0, 0.01f);
    EXPECT_TRUE(PhysicsTestScene::Messages("Strong").empty());
}

TEST(JointTest, ASpringJointPullsItsBodyBackWithinItsDistance)
{
    PhysicsTestScene scene;
    Rigidbody& body = MakeBody(scene, "Weight", Vector3f(3, 0, 0), false);
    SpringJoint& spring = AddJoint<SpringJoint>(scene, body);
    EXPECT_FLOAT_EQ(spring.m_Spring, 10);
    EXPECT_FLOAT_EQ(spring.m_Tolerance, 0.025f);
    physkit::Joint* kit = spring.GetKitJoint();
    ASSERT_NE(kit, nullptr);
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor(Vector3f(0, 0, 0));
    spring.m_MaxDistance = 1;
    spring.m_MinDistance = -2;
    spring.m_Spring = 60;
    spring.m_Damper = 6;
    spring.m_Tolerance = -1;
    Recreate(spring);
    EXPECT_EQ(spring.GetKitJoint(), kit) << "a second creation keeps the kit joint";
    EXPECT_FLOAT_EQ(kit->GetMinDistance(), 0) << "negative distances become 0";
    EXPECT_FLOAT_EQ(kit->GetTolerance(), 1e-20f);
    EXPECT_FLOAT_EQ(kit->GetStiffness(), 60);
    EXPECT_EQ(kit->GetDistanceFlags() & 14u, 14u);
    float farthest = 0;
    for (int i = 0; i < 300; ++i)
    {
        scene.Step(1);
        if (i >= 200)
            farthest = std::max(farthest, Magnitude(body.GetPosition()));
    }
    EXPECT_LT(farthest, 1.2f) << "pulled back from 3 to within the maximum";
}

TEST(JointTest, CharacterJointLimitsReachTheKitAsItsRulesSay)
{
    PhysicsTestScene scene;
    Rigidbody& body = MakeBody(scene, "Arm", Vector3f(0, 0, 0));
    CharacterJoint& joint = AddJoint<CharacterJoint>(scene, body);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    const physkit::Joint& kit = *joint.GetKitJoint();
    // The reset values.
    EXPECT_EQ(kit.GetType(), physkit::JointType::kD6);
    EXPECT_EQ(kit.GetMotion(physkit::kD6X), physkit::kMotionLocked);
    EXPECT_EQ(kit.GetMotion(physkit::kD6Twist), physkit::kMotionLimited);
    EXPECT_NEAR(kit.GetTwistLimit().lower, -20 * kRadians, 1e-6f);
    EXPECT_NEAR(kit.GetTwistLimit().upper, 70 * kRadians, 1e-6f);
    EXPECT_NEAR(kit.GetSwingLimit().yAngle, 40 * kRadians, 1e-6f);
    EXPECT_NEAR(kit.GetSwingLimit().zAngle, 40 * kRadians, 1e-6f);
    EXPECT_FLOAT_EQ(kit.GetTwistLimit().contactDistance, 0.2f);
    EXPECT_FLOAT_EQ(kit.GetSwingLimit().contactDistance, 0.2f);
    EXPECT_EQ(kit.GetConstraintFlags() & physkit::kConstraintProjection, 0u);
    EXPECT_FLOAT_EQ(kit.m_ProjectionLinear, 0.1f);
    EXPECT_FLOAT_EQ(kit.m_ProjectionAngular, 3.1415927f);

    struct Case
    {
        float low, high, highBounce, swing1, swing2;
        float wantLow, wantHigh, wantSwing1;
        int wantTwist, wantSwing1Motion;
        float wantTwistContact;
    };
    const Case cases[] = {
        {50, 30, 0, 0, 20, 30, 30, 0, physkit::kMotionLocked, physkit::kMotionLocked, 0.2f},
        {-10, 10, 0.5f, 1, 20, -10, 10, 3, physkit::kMotionLimited, physkit::kMotionLimited, 1e-5f},
        {-200, 200, 0, 190, 20, -177, 177, 177, physkit::kMotionLimited, physkit::kMotionLimited, 0.2f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.low);
        joint.m_LowTwistLimit.limit = c.low;
        joint.m_HighTwistLimit.limit = c.high;
        joint.m_HighTwistLimit.bounciness = c.highBounce;
        joint.m_Swing1Limit.limit = c.swing1;
        joint.m_Swing2Limit.limit = c.swing2;
        Recreate(joint);
        EXPECT_FLOAT_EQ(joint.m_LowTwistLimit.limit, c.wantLow);
        EXPECT_FLOAT_EQ(joint.m_HighTwistLimit.limit, c.wantHigh);
        EXPECT_FLOAT_EQ(joint.m_Swing1Limit.limit, c.wantSwing1);
        EXPECT_EQ(kit.GetMotion(physkit::kD6Twist), c.wantTwist);
        EXPECT_EQ(kit.GetMotion(physkit::kD6Swing1), c.wantSwing1Motion);
        EXPECT_NEAR(kit.GetSwingLimit().yAngle, c.swing1 == 0 ? 1.5707964f : c.wantSwing1 * kRadians, 1e-6f);
        EXPECT_FLOAT_EQ(kit.GetTwistLimit().contactDistance, c.wantTwistContact);
    }
}

TEST(JointTest, StoredVersionOneCharacterLimitsShareTheLargerSpring)
{
    EnsurePhysicsTestEnvironment();
    CharacterJoint* joint = ReadStored<CharacterJoint>(
        WriteStoredPhysicsRecord(CharacterJoint::kClassID, 1, true, [](Transfer& t) {
            WriteLegacyLimit(t, "m_LowTwistLimit", -30, 0.1f, 10, 4);
            WriteLegacyLimit(t, "m_HighTwistLimit", 60, 0.2f, 20, 1);
        }));
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->m_TwistLimitSpring.spring, 20);
    EXPECT_FLOAT_EQ(joint->m_TwistLimitSpring.damper, 4);
    EXPECT_FLOAT_EQ(joint->m_LowTwistLimit.limit, -30);
    EXPECT_FLOAT_EQ(joint->m_HighTwistLimit.bounciness, 0.2f);
    EXPECT_EQ(joint->m_HighTwistLimit.contactDistance, 0);
    DestroySingleObject(joint);
}

TEST(JointTest, ConfigurableJointAxesLimitsAndDrivesReachTheKit)
{
    PhysicsTestScene scene;
    Rigidbody& body = MakeBody(scene, "Crate", Vector3f(0, 0, 0));
    body.GetTransform().SetRotation(Quaternionf(0, std::sin(0.5f), 0, std::cos(0.5f)));
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(scene, body);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    const physkit::Joint& kit = *joint.GetKitJoint();
    for (int axis = 0; axis < 6; ++axis)
        EXPECT_EQ(kit.GetMotion(axis), physkit::kMotionFree) << axis;
    EXPECT_FLOAT_EQ(kit.GetSwingLimit().yAngle, 1.5707964f);
    EXPECT_EQ(kit.GetTwistLimit().upper, 0);
    EXPECT_EQ(kit.GetDrive(physkit::kDriveX).stiffness, 0);

    joint.m_XMotion = physkit::kMotionLimited;
    joint.m_YMotion = physkit::kMotionLimited;
    joint.m_LinearLimit.limit = 0;
    joint.m_AngularYMotion = physkit::kMotionLimited;
    joint.m_AngularXMotion = physkit::kMotionLimited;
    joint.m_LowAngularXLimit.limit = joint.m_HighAngularXLimit.limit = 10;
    joint.m_XDrive = ConfigurableJointDrive{2, 5, 7, 100};
    joint.m_YDrive = ConfigurableJointDrive{0, 5, 7, 100};
    joint.m_ZDrive = ConfigurableJointDrive{3, 5, 7, 3.4028235e38f};
    joint.m_TargetRotation = Quaternionf(INFINITY, 0, 0, 1);
    joint.m_ConfiguredInWorldSpace = true;
    joint.SetAxis(Vector3f(0, 0, 1));
    Recreate(joint);
    EXPECT_EQ(kit.GetMotion(physkit::kD6X), physkit::kMotionLocked) << "a limited axis with limit 0 locks";
    EXPECT_EQ(kit.GetMotion(physkit::kD6Z), physkit::kMotionFree);
    EXPECT_EQ(kit.GetMotion(physkit::kD6Swing1), physkit::kMotionLocked);
    EXPECT_EQ(kit.GetMotion(physkit::kD6Twist), physkit::kMotionLocked);
    EXPECT_EQ(kit.GetDrive(physkit::kDriveX).stiffness, 0) << "a velocity drive";
    EXPECT_EQ(kit.GetDrive(physkit::kDriveX).damping, 7);
    EXPECT_EQ(kit.GetDrive(physkit::kDriveY).damping, 0);
    EXPECT_EQ(kit.GetDrive(physkit::kDriveY).forceLimit, 100) << "the force limit is set even without a drive";
    EXPECT_EQ(kit.GetDrive(physkit::kDriveZ).stiffness, 5);
    EXPECT_EQ(joint.m_ZDrive.maximumForce, 3.4028233e38f);
    EXPECT_EQ(joint.m_TargetRotation.w, 1);
    EXPECT_EQ(kit.GetDrivePosition().q.x, 0);
    // World-space axes: the frame's x axis is world z whatever the body's rotation.
    const Quaternionf frame1(kit.GetLocalPose(1).q.x, kit.GetLocalPose(1).q.y, kit.GetLocalPose(1).q.z,
                             kit.GetLocalPose(1).q.w);
    const Vector3f worldX = RotateVectorByQuat(frame1, Vector3f(1, 0, 0));
    EXPECT_NEAR(worldX.z, 1, 1e-5f);
    const physkit::Pose frame0 = kit.GetLocalPose(0);
    const Vector3f bodyX =
        RotateVectorByQuat(body.GetRotation() * Quaternionf(frame0.q.x, frame0.q.y, frame0.q.z, frame0.q.w),
                           Vector3f(1, 0, 0));
    EXPECT_NEAR(bodyX.z, 1, 1e-5f);

    joint.m_LinearLimit.limit = 0.0005f;
    joint.CheckConsistency();
    EXPECT_FLOAT_EQ(joint.m_LinearLimit.limit, 0.001f);

    // Swapped bodies: the own body is actor 1.
    Rigidbody& other = MakeBody(scene, "Post", Vector3f(3, 0, 0));
    joint.SetConnectedBody(other.GetInstanceID());
    joint.m_SwapBodies = true;
    Recreate(joint);
    physkit::Actor *a0 = nullptr, *a1 = nullptr;
    joint.GetKitJoint()->GetActors(a0, a1);
    EXPECT_EQ(a0, other.GetActor());
    EXPECT_EQ(a1, body.GetActor());
}

TEST(JointTest, StoredVersionOneDrivesOfPositionModeGetTheFullForce)
{
    EnsurePhysicsTestEnvironment();
    ConfigurableJoint* joint = ReadStored<ConfigurableJoint>(
        WriteStoredPhysicsRecord(ConfigurableJoint::kClassID, 1, true, [](Transfer& t) {
            if (t.BeginField("m_XDrive", "JointDrive", 0))
            {
                t.SetVersion(1);
                int32_t mode = 1;
                float spring = 4, damper = 1;
                TransferField(t, "mode", mode);
                TransferField(t, "positionSpring", spring);
                TransferField(t, "positionDamper", damper);
                t.EndField();
            }
            WriteLegacyLimit(t, "m_LinearLimit", 2, 0.3f, 6, 2);
        }));
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->m_XDrive.maximumForce, 3.4028235e38f);
    EXPECT_FLOAT_EQ(joint->m_XDrive.positionSpring, 4);
    EXPECT_FLOAT_EQ(joint->m_LinearLimit.limit, 2);
    EXPECT_FLOAT_EQ(joint->m_LinearLimitSpring.spring, 6);
    joint->CheckConsistency();
    EXPECT_EQ(joint->m_XDrive.maximumForce, 3.4028233e38f);
    DestroySingleObject(joint);
}

// A character joint holds a falling limb at its anchor: the linear axes are locked.
TEST(JointTest, ACharacterJointKeepsTheLimbAtItsAnchor)
{
    PhysicsTestScene scene;
    Rigidbody& limb = MakeBody(scene, "Limb", Vector3f(0, 0, 0));
    CharacterJoint& joint = AddJoint<CharacterJoint>(scene, limb);
    joint.SetAnchor(Vector3f(0, 1, 0));
    limb.SetVelocity(Vector3f(2, 0, 1));
    scene.Step(100);
    EXPECT_NEAR(Distance(limb.GetTransform().TransformPoint(Vector3f(0, 1, 0)), Vector3f(0, 1, 0)), 0, 0.05f);
}

// Projection puts a body knocked far off its joint back onto it after the step, where the solver
// alone closes only part of the gap: the anchor of a character joint (its linear axes locked), the
// anchor and the turn of a configurable joint locked on all six axes.
TEST(JointTest, ProjectionPutsABodyBackOntoItsJoint)
{
    struct Case
    {
        bool configurable;
        bool projection;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases)
    {
        PhysicsTestScene scene;
        Rigidbody& limb = MakeBody(scene, "Limb", Vector3f(0, 0, 0), false);
        Joint* joint = nullptr;
        if (c.configurable)
        {
            auto& configurable = AddJoint<ConfigurableJoint>(scene, limb);
            configurable.m_XMotion = configurable.m_YMotion = configurable.m_ZMotion = 0;
            configurable.m_AngularXMotion = configurable.m_AngularYMotion = configurable.m_AngularZMotion = 0;
            configurable.m_ProjectionMode = c.projection ? 1 : 0;
            configurable.m_ProjectionDistance = 0.1f;
            configurable.m_ProjectionAngle = 5;
            joint = &configurable;
        }
        else
        {
            auto& character = AddJoint<CharacterJoint>(scene, limb);
            character.m_EnableProjection = c.projection;
            character.m_ProjectionDistance = 0.1f;
            joint = &character;
        }
        joint->SetAnchor(Vector3f(0, 1, 0));
        Recreate(*joint);
        limb.SetPosition(Vector3f(4, 0, 0));
        if (c.configurable)
            limb.SetRotation(Quaternionf(0, 0, 0.38268343f, 0.92387953f)); // 45 degrees about z
        scene.Step(1);
        const float gap = Distance(limb.GetTransform().TransformPoint(Vector3f(0, 1, 0)), Vector3f(0, 1, 0));
        const float turn = 2 * std::acos(std::min(1.0f, std::fabs(limb.GetRotation().w))) / kRadians;
        if (c.projection)
        {
            EXPECT_LT(gap, 0.01f) << c.configurable;
            if (c.configurable)
            {
                EXPECT_LT(turn, 0.5f);
            }
        }
        else
        {
            EXPECT_GT(gap, 1) << c.configurable;
            if (c.configurable)
            {
                EXPECT_GT(turn, 10);
            }
        }
    }
}

// A connected body that goes away leaves the joint holding nothing: the other body falls freely
// rather than being pulled to where the body's frame would lie in the world.
TEST(JointTest, AJointWhoseConnectedBodyGoesAwayHoldsNothing)
{
    PhysicsTestScene scene;
    Rigidbody& hanging = MakeBody(scene, "Hanging", Vector3f(10, 10, 0));
    Rigidbody& holder = MakeBody(scene, "Holder", Vector3f(11.5f, 10, 0));
    holder.SetIsKinematic(true);
    HingeJoint& hinge = AddJoint<HingeJoint>(scene, hanging);
    hinge.SetConnectedBody(holder.GetInstanceID());
    hinge.SetAnchor(Vector3f(0.75f, 0, 0));
    scene.Step(5);
    DestroyObjectHighLevel(&holder, true);
    scene.Step(20);
    EXPECT_NEAR(hanging.GetPosition().x, 10, 0.3f) << "not dragged towards the origin";
    EXPECT_LT(hanging.GetPosition().y, 9.5f) << "falling";
}

namespace
{
// A pendulum bob hanging 1 below its anchor at (x, 1, 0) on a character or configurable joint that
// turns only about z, its twist limited to ±20° with `bounciness` and the limit spring `spring`.
void TwistLimitedPendulum(PhysicsTestScene& scene, Rigidbody& bob, bool character, float bounciness,
                          const SoftJointLimitSpring& spring)
{
    if (character)
    {
        CharacterJoint& joint = AddJoint<CharacterJoint>(scene, bob);
        joint.SetAxis(Vector3f(0, 0, 1));
        joint.SetAnchor(Vector3f(0, 1, 0));
        joint.SetLowTwistLimit(SoftJointLimit{-20, bounciness, 0});
        joint.SetHighTwistLimit(SoftJointLimit{20, bounciness, 0});
        joint.SetTwistLimitSpring(spring);
        return;
    }
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(scene, bob);
    joint.m_XMotion = joint.m_YMotion = joint.m_ZMotion = physkit::kMotionLocked;
    joint.m_AngularYMotion = joint.m_AngularZMotion = physkit::kMotionLocked;
    joint.m_AngularXMotion = physkit::kMotionLimited;
    joint.m_LowAngularXLimit = SoftJointLimit{-20, bounciness, 0};
    joint.m_HighAngularXLimit = SoftJointLimit{20, bounciness, 0};
    joint.m_AngularXLimitSpring = spring;
    joint.SetAxis(Vector3f(0, 0, 1));
    joint.SetAnchor(Vector3f(0, 1, 0));
    Recreate(joint);
}
} // namespace

// Limit springs make a six-axis limit soft: a pendulum swung hard into a twist limit of ±20°
// passes it the further the weaker the spring (a hard limit stops it), and a body hanging on a
// soft linear limit of 0.5 sags past it by its weight over the spring's stiffness.
TEST(JointTest, LimitSpringsMakeSixAxisLimitsSoft)
{
    struct Case
    {
        bool character;
        float spring, damper;
        float lowest, highest; // the widest swing, degrees
    };
    const Case cases[] = {
        {true, 0, 0, 17, 23},   {true, 200, 0, 28, 40},  {true, 20, 0, 45, 65},  {true, 200, 10, 21, 31},
        {false, 0, 0, 17, 23},  {false, 200, 0, 28, 40}, {false, 20, 0, 45, 65}, {false, 200, 10, 21, 31},
    };
    PhysicsTestScene scene;
    float x = 0;
    for (const Case& c : cases)
    {
        Rigidbody& bob = MakeBody(scene, "Bob", Vector3f(x, 0, 0));
        TwistLimitedPendulum(scene, bob, c.character, 0, SoftJointLimitSpring{c.spring, c.damper});
        bob.SetVelocity(Vector3f(4, 0, 0));
        float widest = 0;
        for (int i = 0; i < 120; ++i)
        {
            scene.Step(1);
            const Vector3f p = bob.GetPosition();
            widest = std::max(widest, std::atan2(p.x - x, 1 - p.y) / kRadians);
        }
        const char* kind = c.character ? "character" : "configurable";
        EXPECT_GE(widest, c.lowest) << kind << " spring " << c.spring << " damper " << c.damper;
        EXPECT_LE(widest, c.highest) << kind << " spring " << c.spring << " damper " << c.damper;
        x += 10;
    }

    for (const float spring : {100.0f, 400.0f})
    {
        Rigidbody& bob = MakeBody(scene, "Hanging", Vector3f(x, 0, 0));
        ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(scene, bob);
        joint.m_XMotion = joint.m_YMotion = joint.m_ZMotion = physkit::kMotionLimited;
        joint.m_LinearLimit.limit = 0.5f;
        joint.m_LinearLimitSpring = SoftJointLimitSpring{spring, 5};
        joint.SetAnchor(Vector3f(0, 1, 0));
        Recreate(joint);
        scene.Step(400);
        EXPECT_NEAR(bob.GetPosition().y, -0.5f - bob.GetMass() * 9.81f / spring, 0.02f) << "spring " << spring;
        EXPECT_NEAR(bob.GetPosition().x, x, 0.01f);
        x += 10;
    }
}

// Limit bounciness: a pendulum swung into a twist limit of ±20° leaves it at the bounciness times
// the speed it came in at, so it comes back through the bottom the faster the bouncier the limit
// (with none it only falls back from the limit: about 1.1 m/s).
TEST(JointTest, SixAxisLimitsBounceByTheirBounciness)
{
    struct Case
    {
        bool character;
        float bounciness;
        float lowest, highest; // speed back through the bottom, m/s
    };
    const Case cases[] = {
        {true, 0, 0.9f, 1.3f},  {true, 0.4f, 1.5f, 2.0f},  {true, 0.8f, 2.7f, 3.4f},
        {false, 0, 0.9f, 1.3f}, {false, 0.4f, 1.5f, 2.0f}, {false, 0.8f, 2.7f, 3.4f},
    };
    PhysicsTestScene scene;
    float x = 0;
    for (const Case& c : cases)
    {
        Rigidbody& bob = MakeBody(scene, "Bob", Vector3f(x, 0, 0));
        TwistLimitedPendulum(scene, bob, c.character, c.bounciness, SoftJointLimitSpring{});
        bob.SetVelocity(Vector3f(4, 0, 0));
        float back = -1;
        for (int i = 0; i < 150 && back < 0; ++i)
        {
            const float before = bob.GetPosition().x - x;
            scene.Step(1);
            if (before > 0 && bob.GetPosition().x - x <= 0)
                back = Magnitude(bob.GetVelocity());
        }
        const char* kind = c.character ? "character" : "configurable";
        EXPECT_GE(back, c.lowest) << kind << " bounciness " << c.bounciness;
        EXPECT_LE(back, c.highest) << kind << " bounciness " << c.bounciness;
        x += 10;
    }
}

// Contact distances: a hinge limit acts within its contact distance, before the limit (Bullet's own
// hinge limit acts only once past it). A ball spun at a ±20° limit is slowed first inside the
// contact distance, in the step that would carry it past, and ends on the limit; with the kit's
// contact distance 0 it passes the limit before it is pushed back. Bullet's six-axis limits slow
// an axis from well before the limit on their own: a body sliding into a configurable joint's
// linear limit of 0.5 and pendulums swung into the twist limits (±20°) of a character and a
// configurable joint never pass, whatever the contact distance.
TEST(JointTest, ALimitStartsSlowingTheJointInsideItsContactDistance)
{
    enum Kind
    {
        kHinge,
        kLinear,
        kCharacter,
        kConfigurable,
    };
    struct Run
    {
        float widest = 0;          // degrees, or metres along the linear axis
        float slowedAt = -1;       // where a step began that took a fifth of the speed
        float contactDistance = 0; // the kit's, in the same unit
    };
    auto run = [](Kind kind, bool speculative) {
        PhysicsTestScene scene;
        const bool pendulum = kind == kCharacter || kind == kConfigurable;
        Rigidbody& body = MakeBody(scene, "Bob", Vector3f(0, 0, 0), pendulum);
        Joint* joint = nullptr;
        if (kind == kHinge)
            joint = &AddLimitedHinge(scene, body, -20, 20, Vector3f(1, 0, 0), Vector3f(0, 0, 0));
        else if (kind == kLinear)
        {
            ConfigurableJoint& slide = AddJoint<ConfigurableJoint>(scene, body);
            slide.m_XMotion = physkit::kMotionLimited;
            slide.m_YMotion = slide.m_ZMotion = physkit::kMotionLocked;
            slide.m_AngularXMotion = slide.m_AngularYMotion = slide.m_AngularZMotion = physkit::kMotionLocked;
            slide.m_LinearLimit.limit = 0.5f;
            slide.SetAxis(Vector3f(1, 0, 0));
            slide.SetAnchor(Vector3f(0, 0, 0));
            Recreate(slide);
            joint = &slide;
        }
        else
        {
            TwistLimitedPendulum(scene, body, kind == kCharacter, 0, SoftJointLimitSpring{});
            joint = body.GetGameObject().QueryComponent<Joint>();
        }
        physkit::Joint* kit = joint != nullptr ? joint->GetKitJoint() : nullptr;
        Run out;
        if (kit == nullptr)
            return out;
        const float unit = kind == kLinear ? 1 : kRadians;
        if (kind == kLinear)
        {
            physkit::JointLinearLimit limit = kit->GetLinearLimit();
            out.contactDistance = limit.contactDistance;
            limit.contactDistance = speculative ? limit.contactDistance : 0;
            kit->SetLinearLimit(limit);
        }
        else
        {
            physkit::JointAngularLimitPair limit = kind == kHinge ? kit->GetLimit() : kit->GetTwistLimit();
            out.contactDistance = limit.contactDistance / unit;
            limit.contactDistance = speculative ? limit.contactDistance : 0;
            if (kind == kHinge)
                kit->SetLimit(limit);
            else
                kit->SetTwistLimit(limit);
        }
        auto where = [&] {
            const Vector3f p = body.GetPosition();
            if (kind == kHinge)
                return std::fabs(kit->GetAngle()) / kRadians;
            return kind == kLinear ? std::fabs(p.x) : std::fabs(std::atan2(p.x, 1 - p.y)) / kRadians;
        };
        auto speed = [&] {
            return kind == kHinge ? std::fabs(body.GetAngularVelocity().x) : Magnitude(body.GetVelocity());
        };
        if (kind == kHinge)
            body.SetAngularVelocity(Vector3f(6, 0, 0));
        else
            body.SetVelocity(Vector3f(kind == kLinear ? 5.0f : 4.0f, 0, 0));
        for (int i = 0; i < 12; ++i)
        {
            const float before = where(), fast = speed();
            scene.Step(1);
            out.widest = std::max(out.widest, where());
            if (out.slowedAt < 0 && speed() < 0.8f * fast)
                out.slowedAt = before;
        }
        return out;
    };
    struct Case
    {
        Kind kind;
        float limit, tolerance;
    };
    const Case cases[] = {
        {kHinge, 20, 0.05f}, {kLinear, 0.5f, 0.005f}, {kCharacter, 20, 0.3f}, {kConfigurable, 20, 0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const Run held = run(c.kind, true);
        EXPECT_GE(held.contactDistance, c.kind == kLinear ? 0.2f : 11.0f) << "at least 0.2 (radians or metres)";
        EXPECT_LE(held.widest, c.limit + c.tolerance);
        EXPECT_LT(held.slowedAt, c.limit) << "slowed before the limit";
        const Run without = run(c.kind, false);
        if (c.kind == kHinge)
        {
            EXPECT_GE(held.slowedAt, c.limit - held.contactDistance) << "first slowed inside the contact distance";
            EXPECT_GT(without.widest, c.limit + 0.5f) << "Bullet's hinge limit alone acts only past the limit";
        }
        else
            EXPECT_LE(without.widest, c.limit + c.tolerance);
    }
}

// Joint frames belong to the body's own frame, not to its centre of mass: a body whose centre of
// mass moved stays where a fixed joint holds it, and a hinged one swings about its anchor.
TEST(JointTest, FramesStayOnTheBodyWhenItsCentreOfMassMoves)
{
    PhysicsTestScene scene;
    Rigidbody& held = MakeBody(scene, "Held", Vector3f(0, 0, 0));
    held.SetMassCenter(Vector3f(1, 0, 0));
    AddJoint<FixedJoint>(scene, held);
    scene.Step(50);
    EXPECT_LT(Magnitude(held.GetPosition()), 0.02f);
    EXPECT_GT(held.GetRotation().w, 0.999f);

    Rigidbody& swinging = MakeBody(scene, "Swinging", Vector3f(10, 0, 0));
    swinging.SetMassCenter(Vector3f(1, 0, 0));
    HingeJoint& hinge = AddJoint<HingeJoint>(scene, swinging);
    hinge.SetAxis(Vector3f(0, 0, 1));
    hinge.SetAnchor(Vector3f(0, 0, 0));
    Recreate(hinge);
    float lowest = 1;
    for (int i = 0; i < 60; ++i)
    {
        scene.Step(1);
        EXPECT_LT(Magnitude(swinging.GetPosition() - Vector3f(10, 0, 0)), 0.02f) << "the anchor holds, step " << i;
        lowest = std::min(lowest, RotateVectorByQuat(swinging.GetRotation(), Vector3f(1, 0, 0)).y);
    }
    EXPECT_LT(lowest, -0.95f) << "the centre of mass swung down under the anchor";
}
