/*
 * Builds a hinge from one of two kit joints: a D6 joint when the spring is used without the motor,
 * since the spring needs a drive towards a target angle, and a revolute joint otherwise. `Create`
 * replaces the kit joint on each call and carries its local frames over, and `ApplyLimit` sends
 * the limits to whichever kind was made. The kit's angle runs against the hinge's, so limits,
 * spring target and motor velocity are negated going in and `GetAngle` negates coming out.
 */
#include "engine/modules/physics/HingeJoint.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "platform/kits/physics/JointKit.h"

#include <algorithm>
#include <cmath>

HingeJoint::HingeJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

HingeJoint::~HingeJoint() = default;

void HingeJoint::RegisterClassRecord()
{
    RegisterJointBaseClass();
    RegisterClassWithBase(kClassID, Joint::kClassID, nullptr, "HingeJoint", int32_t(sizeof(HingeJoint)),
                          &ProduceObjectOfClass<HingeJoint>, false);
}

void HingeJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    m_Motor.targetVelocity = ClampJointValue(m_Motor.targetVelocity, -kJointValueBound, kJointValueBound);
    m_Motor.force = ClampJointValue(m_Motor.force, 0, kJointValueBound);
    m_Limits.min = ClampJointValue(m_Limits.min, -kJointValueBound, kJointValueBound);
    m_Limits.max = ClampJointValue(m_Limits.max, -kJointValueBound, kJointValueBound);
    // `ApplyLimit` needs the minimum to be no greater than the maximum, since its range serves as
    // the upper bound of a `std::clamp` that starts at 0.
    if (m_Limits.max < m_Limits.min)
        std::swap(m_Limits.min, m_Limits.max);
    m_Limits.bounciness = ClampJointValue(m_Limits.bounciness, 0, kJointValueBound);
    m_Limits.bounceMinVelocity = ClampJointValue(m_Limits.bounceMinVelocity, 0, kJointValueBound);
    m_Limits.contactDistance = ClampJointValue(m_Limits.contactDistance, 0, kJointValueBound);
    m_Spring.spring = ClampJointValue(m_Spring.spring, 0, kJointValueBound);
    m_Spring.damper = ClampJointValue(m_Spring.damper, 0, kJointValueBound);
    m_Spring.targetPosition = ClampJointValue(m_Spring.targetPosition, -180, 180);
}

void HingeJoint::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(1);
    TransferFrontBlock(transfer, true, true);
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_UseSpring", m_UseSpring);
    transfer.Align();
    TransferJointSpring(transfer, "m_Spring", m_Spring);
    TransferField(transfer, "m_UseMotor", m_UseMotor);
    transfer.Align();
    TransferJointMotor(transfer, "m_Motor", m_Motor);
    TransferField(transfer, "m_UseLimits", m_UseLimits);
    transfer.Align();
    TransferJointLimits(transfer, "m_Limits", m_Limits);
    TransferBackBlock(transfer);
}

void HingeJoint::Create()
{
    m_D6 = m_UseSpring && !m_UseMotor;
    // The kind of joint may have changed, so the old one is not reused. Its frames have to be read
    // before the release and are written to the new joint near the end.
    physkit::Pose frames[2];
    if (m_KitJoint != nullptr)
    {
        frames[0] = m_KitJoint->GetLocalPose(0);
        frames[1] = m_KitJoint->GetLocalPose(1);
        m_KitJoint->Release();
        m_KitJoint = nullptr;
    }
    if (!MakeKitJoint(m_D6 ? physkit::JointType::kD6 : physkit::JointType::kRevolute))
        return;
    if (m_D6)
    {
        m_KitJoint->SetMotion(physkit::kD6X, physkit::kMotionLocked);
        m_KitJoint->SetMotion(physkit::kD6Y, physkit::kMotionLocked);
        m_KitJoint->SetMotion(physkit::kD6Z, physkit::kMotionLocked);
        m_KitJoint->SetMotion(physkit::kD6Twist, m_UseLimits ? physkit::kMotionLimited : physkit::kMotionFree);
        m_KitJoint->SetMotion(physkit::kD6Swing1, physkit::kMotionLocked);
        m_KitJoint->SetMotion(physkit::kD6Swing2, physkit::kMotionLocked);
    }
    WakeJointActors();
    // Negation swaps the ends: minimum -30 and maximum 90 become lower -1.571 and upper 0.524.
    // Both are first held within 177 degrees, so limits of 178 and 200 become equal and lock the
    // twist of a D6 joint.
    const float lower = -std::clamp(m_Limits.max, -177.0f, 177.0f) * kJointDegreesToRadians;
    const float upper = -std::clamp(m_Limits.min, -177.0f, 177.0f) * kJointDegreesToRadians;
    if (m_D6)
        m_KitJoint->SetMotion(physkit::kD6Twist, !m_UseLimits ? physkit::kMotionFree
                                                 : lower != upper ? physkit::kMotionLimited
                                                                  : physkit::kMotionLocked);
    else
        m_KitJoint->SetRevoluteFlag(physkit::kRevoluteLimitEnabled, m_UseLimits);
    WakeJointActors();
    if (m_UseLimits)
        ApplyLimit();
    if (m_D6)
    {
        physkit::JointDrive drive;
        drive.stiffness = m_Spring.spring;
        drive.damping = m_Spring.damper;
        drive.forceLimit = physkit::kMaxJointValue;
        m_KitJoint->SetDrive(physkit::kDriveTwist, drive);
        // A quaternion turning about x by the negated target, hence the half angle: 90 degrees
        // gives x -0.707 and w 0.707.
        const float theta = m_Spring.targetPosition * kJointDegreesToRadians;
        physkit::Pose target;
        target.q = physkit::Quat{std::sin(-theta / 2), 0, 0, std::cos(-theta / 2)};
        m_KitJoint->SetDrivePosition(target);
        WakeJointActors();
    }
    // `m_D6` is false whenever the motor is used, so this revolute flag goes to a revolute joint.
    if (m_UseMotor)
    {
        m_KitJoint->SetRevoluteFlag(physkit::kRevoluteDriveEnabled, true);
        WakeJointActors();
    }
    if (!m_D6)
    {
        m_KitJoint->SetDriveVelocity(-m_Motor.targetVelocity * kJointDegreesToRadians);
        m_KitJoint->SetDriveForceLimit(m_Motor.force);
        m_KitJoint->SetRevoluteFlag(physkit::kRevoluteDriveFreeSpin, m_Motor.freeSpin != 0);
        WakeJointActors();
    }
    m_KitJoint->SetLocalPose(0, frames[0]);
    m_KitJoint->SetLocalPose(1, frames[1]);
    WakeJointActors();
    AttachActors(0);
}

void HingeJoint::ApplyLimit()
{
    const float lower = -std::clamp(m_Limits.max, -177.0f, 177.0f) * kJointDegreesToRadians;
    const float upper = -std::clamp(m_Limits.min, -177.0f, 177.0f) * kJointDegreesToRadians;
    const float range = upper - lower;
    float contact = m_Limits.contactDistance > 0
                        ? std::clamp(m_Limits.contactDistance * kJointDegreesToRadians, 0.0f, range)
                        : std::min(0.49f * range, 0.1f);
    // A bouncing limit gets almost no contact distance, any other at least 0.2 radians. Without
    // bounce, 5 degrees (0.087) is raised to 0.2, while 30 degrees within a range of 90 stays at
    // 0.524.
    contact = m_Limits.bounciness > 0 ? 1e-5f : std::max(0.2f, contact);
    physkit::JointAngularLimitPair limit;
    limit.restitution = m_Limits.bounciness;
    limit.bounceThreshold = m_Limits.bounceMinVelocity;
    limit.stiffness = 0;
    limit.damping = 0;
    limit.contactDistance = contact;
    limit.upper = upper;
    limit.lower = lower;
    if (m_D6)
    {
        m_KitJoint->SetMotion(physkit::kD6Twist, lower != upper ? physkit::kMotionLimited : physkit::kMotionLocked);
        m_KitJoint->SetTwistLimit(limit);
    }
    else
        m_KitJoint->SetLimit(limit);
    WakeJointActors();
}

// In degrees, with the sign of the limits. Without a kit joint the result is 0, which a caller
// cannot tell from a hinge that stands at 0.
float HingeJoint::GetAngle() const
{
    return m_KitJoint != nullptr ? -m_KitJoint->GetAngle() / kJointDegreesToRadians : 0.0f;
}
