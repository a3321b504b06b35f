/*
 * Ties two bodies at an anchor and limits their twist and two swings by configuring a six-axis kit
 * joint. The fields hold degrees and stay valid without a kit joint. Each limit setter validates
 * and stores its value, then, if a joint exists, reads the kit's current limit, changes its own
 * part in radians and writes it back. `Create` sends everything through these same setters, so a
 * fresh joint and a later change follow one path.
 */
#include "engine/modules/physics/CharacterJoint.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "platform/kits/physics/JointKit.h"

#include <algorithm>
#include <cmath>

CharacterJoint::CharacterJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::RegisterClassRecord()
{
    RegisterJointBaseClass();
    RegisterClassWithBase(kClassID, Joint::kClassID, nullptr, "CharacterJoint", int32_t(sizeof(CharacterJoint)),
                          &ProduceObjectOfClass<CharacterJoint>, false);
}

void CharacterJoint::Reset()
{
    Joint::Reset();
    m_TwistLimitSpring = SoftJointLimitSpring{};
    m_LowTwistLimit = SoftJointLimit{-20, 0, 0};
    m_HighTwistLimit = SoftJointLimit{70, 0, 0};
    m_SwingLimitSpring = SoftJointLimitSpring{};
    m_Swing1Limit = SoftJointLimit{40, 0, 0};
    m_Swing2Limit = SoftJointLimit{40, 0, 0};
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 180;
}

void CharacterJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    // The low end is checked against the high one first, and the high end then against the
    // corrected low one, so the second call sees a valid partner.
    m_LowTwistLimit = ValidateTwistLimitPair(m_LowTwistLimit, m_HighTwistLimit, TwistLimitSide::kLow);
    m_HighTwistLimit = ValidateTwistLimitPair(m_LowTwistLimit, m_HighTwistLimit, TwistLimitSide::kHigh);
    m_Swing1Limit = ValidateSwingLimit(m_Swing1Limit);
    m_Swing2Limit = ValidateSwingLimit(m_Swing2Limit);
    ValidateLimitSpring(m_TwistLimitSpring);
    ValidateLimitSpring(m_SwingLimitSpring);
    m_ProjectionDistance = ClampJointValue(m_ProjectionDistance, 0, kJointValueBound);
    m_ProjectionAngle = ClampJointValue(m_ProjectionAngle, 0, 180);
    // A non-finite axis would spread through `OrthoNormalize` into the whole joint frame.
    if (!std::isfinite(m_SwingAxis.x) || !std::isfinite(m_SwingAxis.y) || !std::isfinite(m_SwingAxis.z))
        m_SwingAxis = Vector3f(0, 1, 0);
}

void CharacterJoint::TransferFields(Transfer& transfer)
{
    // The direct base is bypassed on purpose of order: the shared joint fields come in a front and
    // a back block, and this class's fields are stored between them.
    Component::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferFrontBlock(transfer, true, true);
    if (transfer.IsRemapping())
        return;
    TransferVector3f(transfer, "m_SwingAxis", m_SwingAxis);
    // Version 1 has no separate spring entries; the helper fills both limits of a pair and their
    // common spring.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(1))
    {
        TransferLegacyLimitPair(transfer, "m_LowTwistLimit", m_LowTwistLimit, "m_HighTwistLimit", m_HighTwistLimit,
                                m_TwistLimitSpring);
        TransferLegacyLimitPair(transfer, "m_Swing1Limit", m_Swing1Limit, "m_Swing2Limit", m_Swing2Limit,
                                m_SwingLimitSpring);
    }
    else
    {
        TransferSoftJointLimitSpring(transfer, "m_TwistLimitSpring", m_TwistLimitSpring);
        TransferSoftJointLimit(transfer, "m_LowTwistLimit", m_LowTwistLimit);
        TransferSoftJointLimit(transfer, "m_HighTwistLimit", m_HighTwistLimit);
        TransferSoftJointLimitSpring(transfer, "m_SwingLimitSpring", m_SwingLimitSpring);
        TransferSoftJointLimit(transfer, "m_Swing1Limit", m_Swing1Limit);
        TransferSoftJointLimit(transfer, "m_Swing2Limit", m_Swing2Limit);
    }
    TransferField(transfer, "m_EnableProjection", m_EnableProjection);
    transfer.Align();
    TransferField(transfer, "m_ProjectionDistance", m_ProjectionDistance);
    TransferField(transfer, "m_ProjectionAngle", m_ProjectionAngle);
    TransferBackBlock(transfer);
}

void CharacterJoint::ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // The threshold is on the squared length, so an axis shorter than about 0.003 counts as
    // missing and becomes the x axis.
    axis = SqrMagnitude(m_Axis) < 1e-5f ? Vector3f(1, 0, 0) : m_Axis;
    normal = m_SwingAxis;
    // Done in local space, before the directions are turned to world space. The twist axis keeps
    // its direction and the swing axis gives way: (1, 0, 0) with (1, 1, 0) yields (0, 1, 0).
    OrthoNormalize(axis, normal);
    const Nuvra::Transform& own = GetTransform();
    anchor = own.TransformPoint(m_Anchor);
    axis = own.TransformDirection(axis);
    normal = own.TransformDirection(normal);
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    // Kept as given; it is made perpendicular only where the frame is computed.
    m_SwingAxis = axis;
    UpdateJointFrames(1);
}

void CharacterJoint::Create()
{
    // An existing kit joint is configured again instead of being replaced; the function gives up
    // only when none can be made.
    if (m_KitJoint == nullptr && !MakeKitJoint(physkit::JointType::kD6))
        return;
    for (int axis : {physkit::kD6X, physkit::kD6Y, physkit::kD6Z})
        m_KitJoint->SetMotion(axis, physkit::kMotionLocked);
    // A starting state: the limit setters below lock an axis again when its range is empty.
    for (int axis : {physkit::kD6Twist, physkit::kD6Swing1, physkit::kD6Swing2})
        m_KitJoint->SetMotion(axis, physkit::kMotionLimited);
    m_KitJoint->SetProjectionTolerances(m_ProjectionDistance, m_ProjectionAngle * kJointDegreesToRadians);
    m_KitJoint->SetConstraintFlag(physkit::kConstraintProjection, m_EnableProjection);
    SetLowTwistLimit(m_LowTwistLimit);
    SetHighTwistLimit(m_HighTwistLimit);
    SetSwing1Limit(m_Swing1Limit);
    SetSwing2Limit(m_Swing2Limit);
    // Springs follow the limits, because the twist spring works out its contact distance from the
    // range already in the kit.
    SetTwistLimitSpring(m_TwistLimitSpring);
    SetSwingLimitSpring(m_SwingLimitSpring);
    // Last, so the bodies are attached to a completely configured joint.
    AttachActors(0);
}

namespace
{
// Sets the twist pair (radians) and locks the twist when both ends meet.
void SendTwist(physkit::Joint& kit, const physkit::JointAngularLimitPair& limit)
{
    // Set to limited first, so a twist locked by an earlier empty range opens again once the range
    // widens.
    kit.SetMotion(physkit::kD6Twist, physkit::kMotionLimited);
    kit.SetTwistLimit(limit);
    if (limit.upper == limit.lower)
        kit.SetMotion(physkit::kD6Twist, physkit::kMotionLocked);
}
} // namespace

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& value)
{
    m_LowTwistLimit = ValidateTwistLimitPair(value, m_HighTwistLimit, TwistLimitSide::kLow);
    if (m_KitJoint == nullptr)
        return;
    // Starting from the kit's current pair preserves the upper end and the spring values.
    physkit::JointAngularLimitPair limit = m_KitJoint->GetTwistLimit();
    limit.restitution = m_LowTwistLimit.bounciness;
    // Keeps the lower end from passing the upper one; when they meet, `SendTwist` locks the axis.
    limit.lower = std::min(m_LowTwistLimit.limit * kJointDegreesToRadians, limit.upper);
    // Without a distance of its own the limit uses 0.49 of the range, at most 0.1 radians. From
    // -20 to 70 degrees that is 0.1; a range of 5 degrees gives about 0.043. Staying under half
    // keeps the zones of the two ends apart.
    const float found = m_LowTwistLimit.contactDistance > 0 ? m_LowTwistLimit.contactDistance * kJointDegreesToRadians
                                                            : std::min(0.49f * (limit.upper - limit.lower), 0.1f);
    limit.contactDistance = JointContactDistance(found, limit.restitution);
    SendTwist(*m_KitJoint, limit);
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& value)
{
    m_HighTwistLimit = ValidateTwistLimitPair(m_LowTwistLimit, value, TwistLimitSide::kHigh);
    if (m_KitJoint == nullptr)
        return;
    physkit::JointAngularLimitPair limit = m_KitJoint->GetTwistLimit();
    // The pair has a single restitution, so the end set last decides it; in `Create` that is the
    // high one.
    limit.restitution = m_HighTwistLimit.bounciness;
    limit.upper = std::max(m_HighTwistLimit.limit * kJointDegreesToRadians, limit.lower);
    const float found = m_HighTwistLimit.contactDistance > 0
                            ? m_HighTwistLimit.contactDistance * kJointDegreesToRadians
                            : std::min(0.49f * (limit.upper - limit.lower), 0.1f);
    limit.contactDistance = JointContactDistance(found, limit.restitution);
    SendTwist(*m_KitJoint, limit);
}

void CharacterJoint::SetSwingLimit(const SoftJointLimit& value, bool first)
{
    SoftJointLimit& stored = first ? m_Swing1Limit : m_Swing2Limit;
    stored = ValidateSwingLimit(value);
    if (m_KitJoint == nullptr)
        return;
    physkit::JointLimitCone cone = m_KitJoint->GetSwingLimit();
    cone.restitution = stored.bounciness;
    // With a limit of 0 the axis is locked below, so a quarter turn only fills the cone. It also
    // keeps the smaller angle, from which the contact distance follows, from dropping to zero:
    // with the other swing at 40 degrees the distance is still 0.1.
    const float angle = stored.limit == 0 ? 1.5707964f : stored.limit * kJointDegreesToRadians;
    (first ? cone.yAngle : cone.zAngle) = angle;
    const float found = stored.contactDistance > 0 ? stored.contactDistance * kJointDegreesToRadians
                                                   : std::min(0.49f * std::min(cone.yAngle, cone.zAngle), 0.1f);
    cone.contactDistance = JointContactDistance(found, cone.restitution);
    const int axis = first ? physkit::kD6Swing1 : physkit::kD6Swing2;
    // Opens an axis that an earlier limit of 0 had locked, before the new cone arrives.
    m_KitJoint->SetMotion(axis, physkit::kMotionLimited);
    m_KitJoint->SetSwingLimit(cone);
    if (stored.limit == 0)
        m_KitJoint->SetMotion(axis, physkit::kMotionLocked);
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& value)
{
    SetSwingLimit(value, true);
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& value)
{
    SetSwingLimit(value, false);
}

void CharacterJoint::SetTwistLimitSpring(const SoftJointLimitSpring& value)
{
    m_TwistLimitSpring = value;
    ValidateLimitSpring(m_TwistLimitSpring);
    if (m_KitJoint == nullptr)
        return;
    physkit::JointAngularLimitPair limit = m_KitJoint->GetTwistLimit();
    limit.stiffness = m_TwistLimitSpring.spring;
    limit.damping = m_TwistLimitSpring.damper;
    // The pair has one contact distance; here it comes from the low limit, or from the range when
    // that has none.
    const float found = m_LowTwistLimit.contactDistance > 0 ? m_LowTwistLimit.contactDistance * kJointDegreesToRadians
                                                            : std::min(0.49f * (limit.upper - limit.lower), 0.1f);
    limit.contactDistance = JointContactDistance(found, limit.restitution);
    // Sent directly and not through `SendTwist`, so a spring change leaves the axis locked or
    // limited as it was.
    m_KitJoint->SetTwistLimit(limit);
}

void CharacterJoint::SetSwingLimitSpring(const SoftJointLimitSpring& value)
{
    m_SwingLimitSpring = value;
    ValidateLimitSpring(m_SwingLimitSpring);
    if (m_KitJoint == nullptr)
        return;
    // Only stiffness and damping change; both angles, the restitution and the contact distance go
    // back as they were read.
    physkit::JointLimitCone cone = m_KitJoint->GetSwingLimit();
    cone.stiffness = m_SwingLimitSpring.spring;
    cone.damping = m_SwingLimitSpring.damper;
    m_KitJoint->SetSwingLimit(cone);
}
