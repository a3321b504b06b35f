/*
 * Turns the joint's stored fields into the settings of one D6 kit joint. `TransferFields` loads
 * them, also from the version 1 layout, and `CheckConsistency` brings them into the ranges the
 * conversion relies on. `Create` makes the kit joint if needed, pushes everything through
 * `ApplySettings` and then attaches the actors; `ComputeWorldFrame` supplies the joint frame.
 * Angles are kept in degrees and become radians on the way to the kit. A changed field does not
 * reach the kit joint until `ApplySettings` or `Create` runs.
 */
#include "engine/modules/physics/ConfigurableJoint.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/physics/JointKit.h"

#include <algorithm>
#include <cmath>

namespace
{
// Reads or writes one drive as a nested field with a version of its own. If `BeginField` returns
// false, the drive keeps its values and `EndField` is not called.
void TransferDrive(Transfer& transfer, const char* name, ConfigurableJointDrive& drive)
{
    if (!transfer.BeginField(name, "JointDrive", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "mode", drive.mode, 2048);
    TransferField(transfer, "positionSpring", drive.positionSpring, 2048);
    TransferField(transfer, "positionDamper", drive.positionDamper, 2048);
    // The mode must be transferred before this test. A version 1 drive with mode 1 (position
    // alone) ignores any stored force limit and gets the largest float instead; modes 0, 2 and 3
    // read the stored limit.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1) && drive.mode == 1)
        drive.maximumForce = 3.4028235e38f;
    else
        TransferField(transfer, "maximumForce", drive.maximumForce, 2048);
    transfer.EndField();
}

void ValidateDrive(ConfigurableJointDrive& drive)
{
    drive.positionSpring = ClampJointValue(drive.positionSpring, 0, kJointValueBound);
    drive.positionDamper = ClampJointValue(drive.positionDamper, 0, kJointValueBound);
    drive.maximumForce = ClampJointValue(drive.maximumForce, 0, kJointValueBound);
}

// Clamps each component separately, so a vector with one oversized component changes direction as
// well as length.
void ClampVector(Vector3f& v)
{
    v.x = ClampJointValue(v.x, -kJointValueBound, kJointValueBound);
    v.y = ClampJointValue(v.y, -kJointValueBound, kJointValueBound);
    v.z = ClampJointValue(v.z, -kJointValueBound, kJointValueBound);
}

// A part switched off by its mode bit is sent as zero, not left out, so it overwrites what the kit
// held before. Mode 2 with spring 100 and damper 5 gives stiffness 0 and damping 5.
physkit::JointDrive KitDrive(const ConfigurableJointDrive& drive)
{
    physkit::JointDrive out;
    out.stiffness = (drive.mode & 1) != 0 ? drive.positionSpring : 0;
    out.damping = (drive.mode & 2) != 0 ? drive.positionDamper : 0;
    out.forceLimit = drive.maximumForce;
    out.flags = 0;
    return out;
}

// `CheckConsistency` leaves the motion fields alone, so a stored integer is brought into the kit's
// range here: -1 becomes locked and 7 becomes free.
int Motion(int32_t value)
{
    return std::clamp(int(value), int(physkit::kMotionLocked), int(physkit::kMotionFree));
}
} // namespace

ConfigurableJoint::ConfigurableJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::RegisterClassRecord()
{
    RegisterJointBaseClass();
    RegisterClassWithBase(kClassID, Joint::kClassID, nullptr, "ConfigurableJoint", int32_t(sizeof(ConfigurableJoint)),
                          &ProduceObjectOfClass<ConfigurableJoint>, false);
}

// Repeats the defaults of the member initialisers. A default drive has mode 0, which `KitDrive`
// turns into no stiffness and no damping.
void ConfigurableJoint::Reset()
{
    Joint::Reset();
    m_XMotion = m_YMotion = m_ZMotion = 2;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimitSpring = m_AngularXLimitSpring = m_AngularYZLimitSpring = SoftJointLimitSpring{};
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit{};
    m_XDrive = m_YDrive = m_ZDrive = m_AngularYZDrive = m_AngularXDrive = m_SlerpDrive = ConfigurableJointDrive{};
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 180;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf(0, 0, 0, 1);
    m_SecondaryAxis = Vector3f(0, 1, 0);
}

void ConfigurableJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    // NaN counts as 0, and 0 is kept because `ApplySettings` takes it as the sign to lock the
    // limited axes. Other values are at least 0.001, so 0.0002 and -3 both become 0.001.
    const float linear = std::isnan(m_LinearLimit.limit) ? 0 : m_LinearLimit.limit;
    m_LinearLimit.limit = linear == 0 ? 0 : std::clamp(linear, 0.001f, kJointValueBound);
    m_LinearLimit.bounciness = ClampJointValue(m_LinearLimit.bounciness, 0, 1);
    m_LinearLimit.contactDistance = ClampJointValue(m_LinearLimit.contactDistance, 0, kJointValueBound);
    // The low side is stored before the high side is checked, so the second call already sees the
    // corrected low limit.
    m_LowAngularXLimit = ValidateTwistLimitPair(m_LowAngularXLimit, m_HighAngularXLimit, TwistLimitSide::kLow);
    m_HighAngularXLimit = ValidateTwistLimitPair(m_LowAngularXLimit, m_HighAngularXLimit, TwistLimitSide::kHigh);
    m_AngularYLimit = ValidateSwingLimit(m_AngularYLimit);
    m_AngularZLimit = ValidateSwingLimit(m_AngularZLimit);
    ValidateLimitSpring(m_LinearLimitSpring);
    ValidateLimitSpring(m_AngularXLimitSpring);
    ValidateLimitSpring(m_AngularYZLimitSpring);
    for (ConfigurableJointDrive* drive : {&m_XDrive, &m_YDrive, &m_ZDrive, &m_AngularXDrive, &m_AngularYZDrive,
                                          &m_SlerpDrive})
        ValidateDrive(*drive);
    m_ProjectionDistance = ClampJointValue(m_ProjectionDistance, 0, kJointValueBound);
    m_ProjectionAngle = ClampJointValue(m_ProjectionAngle, 0, 180);
    ClampVector(m_TargetPosition);
    ClampVector(m_TargetVelocity);
    ClampVector(m_TargetAngularVelocity);
    // One non-finite component discards the whole rotation for the identity, as the other three do
    // not describe a rotation by themselves.
    const Quaternionf& q = m_TargetRotation;
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        m_TargetRotation = Quaternionf(0, 0, 0, 1);
    if (!std::isfinite(m_SecondaryAxis.x) || !std::isfinite(m_SecondaryAxis.y) || !std::isfinite(m_SecondaryAxis.z))
        m_SecondaryAxis = Vector3f(0, 1, 0);
}

void ConfigurableJoint::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferFrontBlock(transfer, true, true);
    // The front block carries the connected body; the fields listed below are plain values with no
    // references to remap.
    if (transfer.IsRemapping())
        return;
    TransferVector3f(transfer, "m_SecondaryAxis", m_SecondaryAxis);
    TransferField(transfer, "m_XMotion", m_XMotion);
    TransferField(transfer, "m_YMotion", m_YMotion);
    TransferField(transfer, "m_ZMotion", m_ZMotion);
    TransferField(transfer, "m_AngularXMotion", m_AngularXMotion);
    TransferField(transfer, "m_AngularYMotion", m_AngularYMotion);
    TransferField(transfer, "m_AngularZMotion", m_AngularZMotion);
    // Version 1 kept the springs inside the limits, so each legacy call fills limits and their
    // spring together; the two X limits share one spring, and so do Y and Z. Writing takes the
    // other branch.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        TransferLegacyLimit(transfer, "m_LinearLimit", m_LinearLimit, m_LinearLimitSpring);
        TransferLegacyLimitPair(transfer, "m_LowAngularXLimit", m_LowAngularXLimit, "m_HighAngularXLimit",
                                m_HighAngularXLimit, m_AngularXLimitSpring);
        TransferLegacyLimitPair(transfer, "m_AngularYLimit", m_AngularYLimit, "m_AngularZLimit", m_AngularZLimit,
                                m_AngularYZLimitSpring);
    }
    else
    {
        TransferSoftJointLimitSpring(transfer, "m_LinearLimitSpring", m_LinearLimitSpring);
        TransferSoftJointLimit(transfer, "m_LinearLimit", m_LinearLimit);
        TransferSoftJointLimitSpring(transfer, "m_AngularXLimitSpring", m_AngularXLimitSpring);
        TransferSoftJointLimit(transfer, "m_LowAngularXLimit", m_LowAngularXLimit);
        TransferSoftJointLimit(transfer, "m_HighAngularXLimit", m_HighAngularXLimit);
        TransferSoftJointLimitSpring(transfer, "m_AngularYZLimitSpring", m_AngularYZLimitSpring);
        TransferSoftJointLimit(transfer, "m_AngularYLimit", m_AngularYLimit);
        TransferSoftJointLimit(transfer, "m_AngularZLimit", m_AngularZLimit);
    }
    TransferVector3f(transfer, "m_TargetPosition", m_TargetPosition);
    TransferVector3f(transfer, "m_TargetVelocity", m_TargetVelocity);
    TransferDrive(transfer, "m_XDrive", m_XDrive);
    TransferDrive(transfer, "m_YDrive", m_YDrive);
    TransferDrive(transfer, "m_ZDrive", m_ZDrive);
    TransferQuaternionf(transfer, "m_TargetRotation", m_TargetRotation);
    TransferVector3f(transfer, "m_TargetAngularVelocity", m_TargetAngularVelocity);
    TransferField(transfer, "m_RotationDriveMode", m_RotationDriveMode);
    TransferDrive(transfer, "m_AngularXDrive", m_AngularXDrive);
    TransferDrive(transfer, "m_AngularYZDrive", m_AngularYZDrive);
    TransferDrive(transfer, "m_SlerpDrive", m_SlerpDrive);
    TransferField(transfer, "m_ProjectionMode", m_ProjectionMode);
    TransferField(transfer, "m_ProjectionDistance", m_ProjectionDistance);
    TransferField(transfer, "m_ProjectionAngle", m_ProjectionAngle);
    TransferField(transfer, "m_ConfiguredInWorldSpace", m_ConfiguredInWorldSpace);
    TransferField(transfer, "m_SwapBodies", m_SwapBodies);
    transfer.Align();
    TransferBackBlock(transfer);
}

// An axis shorter than about 0.003 (squared length under 1e-5) has no usable direction and is
// replaced by x. The pair is orthonormalised on copies, so the stored axes keep the values they
// were given.
void ConfigurableJoint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SecondaryAxis;
    OrthoNormalize(axis, normal);
    const Nuvra::Transform& own = GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    // World-space axes are used as they stand, but the anchor above is taken as local to the own
    // body in both cases.
    if (!m_ConfiguredInWorldSpace)
    {
        axis = own.TransformDirection(axis);
        normal = own.TransformDirection(normal);
    }
}

// The secondary axis acts through `ComputeWorldFrame` and is not among the values `ApplySettings`
// sends, so the frames have to be updated here.
void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    m_SecondaryAxis = axis;
    UpdateJointFrames(1);
}

void ConfigurableJoint::Create()
{
    // `m_SwapActors` holds the actor order the existing kit joint was made with. When
    // `m_SwapBodies` differs, the joint is released and made anew in the other order; otherwise it
    // is kept and its settings are rewritten.
    if (m_KitJoint != nullptr && m_SwapActors != m_SwapBodies)
        ReleaseKitJoint();
    m_SwapActors = m_SwapBodies;
    if (m_KitJoint == nullptr && !MakeKitJoint(physkit::JointType::kD6))
        return;
    ApplySettings();
    AttachActors(m_SwapBodies ? 1 : 0);
}

void ConfigurableJoint::ApplySettings()
{
    if (m_KitJoint == nullptr)
        return;
    physkit::Joint& kit = *m_KitJoint;
    kit.SetMotion(physkit::kD6X, Motion(m_XMotion));
    kit.SetMotion(physkit::kD6Y, Motion(m_YMotion));
    kit.SetMotion(physkit::kD6Z, Motion(m_ZMotion));
    kit.SetMotion(physkit::kD6Swing1, Motion(m_AngularYMotion));
    kit.SetMotion(physkit::kD6Swing2, Motion(m_AngularZMotion));
    kit.SetMotion(physkit::kD6Twist, Motion(m_AngularXMotion));

    // With a limit of 0 the limited axes are locked, while locked and free ones stay as they are.
    // The motion is read back from the kit so that the clamped value is tested, not the raw field.
    if (m_LinearLimit.limit == 0)
    {
        for (int axis : {physkit::kD6X, physkit::kD6Y, physkit::kD6Z})
            if (kit.GetMotion(axis) == physkit::kMotionLimited)
                kit.SetMotion(axis, physkit::kMotionLocked);
    }
    else
    {
        physkit::JointLinearLimit limit;
        limit.restitution = m_LinearLimit.bounciness;
        limit.bounceThreshold = 0;
        limit.stiffness = m_LinearLimitSpring.spring;
        limit.damping = m_LinearLimitSpring.damper;
        limit.contactDistance = JointContactDistance(
            m_LinearLimit.contactDistance > 0 ? m_LinearLimit.contactDistance : 0.01f, m_LinearLimit.bounciness);
        limit.value = m_LinearLimit.limit;
        kit.SetLinearLimit(limit);
    }

    // A zero limit is sent as a quarter turn, and the axis, if limited, is locked after the cone
    // is set. Bounciness and contact distance come from the angular Y limit for the whole cone. Y
    // 30 and Z 0 give 0.524 and 1.571 radians, and the default contact distance is the smaller of
    // 0.49 * 0.524 and 0.1, so 0.1.
    physkit::JointLimitCone cone;
    cone.yAngle = m_AngularYLimit.limit == 0 ? 1.5707964f : m_AngularYLimit.limit * kJointDegreesToRadians;
    cone.zAngle = m_AngularZLimit.limit == 0 ? 1.5707964f : m_AngularZLimit.limit * kJointDegreesToRadians;
    cone.restitution = m_AngularYLimit.bounciness;
    cone.bounceThreshold = 0.5f;
    cone.stiffness = m_AngularYZLimitSpring.spring;
    cone.damping = m_AngularYZLimitSpring.damper;
    cone.contactDistance = JointContactDistance(m_AngularYLimit.contactDistance > 0
                                                    ? m_AngularYLimit.contactDistance * kJointDegreesToRadians
                                                    : std::min(0.49f * std::min(cone.yAngle, cone.zAngle), 0.1f),
                                                cone.restitution);
    kit.SetSwingLimit(cone);
    if (m_AngularYLimit.limit == 0 && m_AngularYMotion == physkit::kMotionLimited)
        kit.SetMotion(physkit::kD6Swing1, physkit::kMotionLocked);
    if (m_AngularZLimit.limit == 0 && m_AngularZMotion == physkit::kMotionLimited)
        kit.SetMotion(physkit::kD6Swing2, physkit::kMotionLocked);

    // Raising the upper limit to at least the lower one keeps `range` from going negative, which
    // `std::clamp` below needs. Low -20 and high 70 give -0.349 and 1.222, a range of 1.571 and a
    // default contact distance of 0.1; limits 2 degrees apart give 0.49 * 0.035, about 0.017.
    physkit::JointAngularLimitPair twist;
    twist.lower = m_LowAngularXLimit.limit * kJointDegreesToRadians;
    twist.upper = std::max(m_HighAngularXLimit.limit * kJointDegreesToRadians, twist.lower);
    const float range = twist.upper - twist.lower;
    twist.restitution = m_LowAngularXLimit.bounciness;
    twist.bounceThreshold = 0.5f;
    twist.stiffness = m_AngularXLimitSpring.spring;
    twist.damping = m_AngularXLimitSpring.damper;
    twist.contactDistance = JointContactDistance(
        m_LowAngularXLimit.contactDistance > 0
            ? std::clamp(m_LowAngularXLimit.contactDistance * kJointDegreesToRadians, 0.0f, range)
            : std::min(0.49f * range, 0.1f),
        twist.restitution);
    kit.SetTwistLimit(twist);
    if (m_LowAngularXLimit.limit == m_HighAngularXLimit.limit && m_AngularXMotion == physkit::kMotionLimited)
        kit.SetMotion(physkit::kD6Twist, physkit::kMotionLocked);

    kit.SetDrive(physkit::kDriveX, KitDrive(m_XDrive));
    kit.SetDrive(physkit::kDriveY, KitDrive(m_YDrive));
    kit.SetDrive(physkit::kDriveZ, KitDrive(m_ZDrive));
    // Rotation is driven either by the one slerp drive or by separate twist and swing drives, as
    // the mode chooses.
    if (m_RotationDriveMode != 0)
        kit.SetDrive(physkit::kDriveSlerp, KitDrive(m_SlerpDrive));
    else
    {
        kit.SetDrive(physkit::kDriveTwist, KitDrive(m_AngularXDrive));
        kit.SetDrive(physkit::kDriveSwing, KitDrive(m_AngularYZDrive));
    }
    physkit::Pose target;
    target.q = physkit::Quat{m_TargetRotation.x, m_TargetRotation.y, m_TargetRotation.z, m_TargetRotation.w};
    target.p = physkit::Vec3{m_TargetPosition.x, m_TargetPosition.y, m_TargetPosition.z};
    kit.SetDrivePosition(target);
    kit.SetDriveVelocity(physkit::Vec3{m_TargetVelocity.x, m_TargetVelocity.y, m_TargetVelocity.z},
                         physkit::Vec3{m_TargetAngularVelocity.x, m_TargetAngularVelocity.y, m_TargetAngularVelocity.z});
    // The tolerances are written in every mode, but the projection flag is set for mode 1 alone.
    kit.SetProjectionTolerances(m_ProjectionDistance, m_ProjectionAngle * kJointDegreesToRadians);
    kit.SetConstraintFlag(physkit::kConstraintProjection, m_ProjectionMode == 1);
}
