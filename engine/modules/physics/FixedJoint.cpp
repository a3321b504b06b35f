/*
 * Implements two joints that differ mainly in what they send to the kit: the fixed joint has no
 * settings beyond its frames, the spring joint sends distances, spring, damper and tolerance. In
 * both, `Create` makes the kit joint when there is none, and attaches the actors as its last step.
 * If the kit joint cannot be made, nothing is attached.
 */
#include "engine/modules/physics/FixedJoint.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics/JointValues.h"
#include "platform/kits/physics/JointKit.h"

#include <algorithm>

// ---- FixedJoint ----

FixedJoint::FixedJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

FixedJoint::~FixedJoint() = default;

void FixedJoint::RegisterClassRecord()
{
    // The joint base is registered first, because the `nullptr` below gives
    // `RegisterClassWithBase` no function for registering it.
    RegisterJointBaseClass();
    RegisterClassWithBase(kClassID, Joint::kClassID, nullptr, "FixedJoint", int32_t(sizeof(FixedJoint)),
                          &ProduceObjectOfClass<FixedJoint>, false);
}

void FixedJoint::Reset()
{
    Joint::Reset();
    // Must follow the base reset, which may set another anchor; this joint's stored form has no
    // anchor to replace it later.
    m_Anchor = Vector3f(0, 0, 0);
}

void FixedJoint::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(1);
    TransferFrontBlock(transfer, false, false);
    TransferBackBlock(transfer);
}

void FixedJoint::Create()
{
    if (m_KitJoint == nullptr && !MakeKitJoint(physkit::JointType::kFixed))
        return;
    AttachActors(0);
}

// ---- SpringJoint ----

SpringJoint::SpringJoint(MemLabel label, ObjectCreationMode mode) : Joint(label, mode) {}

SpringJoint::~SpringJoint() = default;

void SpringJoint::RegisterClassRecord()
{
    RegisterJointBaseClass();
    RegisterClassWithBase(kClassID, Joint::kClassID, nullptr, "SpringJoint", int32_t(sizeof(SpringJoint)),
                          &ProduceObjectOfClass<SpringJoint>, false);
}

void SpringJoint::Reset()
{
    Joint::Reset();
    m_MinDistance = 0;
    m_MaxDistance = 0;
    m_Spring = 10;
    m_Damper = 0.2f;
    m_Tolerance = 0.025f;
}

// The distances are bounded but not put in order: minimum 5 and maximum 2 stay as stored, and
// `Create` hands the kit 2 to 5. The tolerance has a tiny positive floor, so it does not end up as
// 0.
void SpringJoint::CheckConsistency()
{
    Joint::CheckConsistency();
    m_Spring = ClampJointValue(m_Spring, 0, kJointValueBound);
    m_Damper = ClampJointValue(m_Damper, 0, kJointValueBound);
    m_MinDistance = ClampJointValue(m_MinDistance, 0, kJointValueBound);
    m_MaxDistance = ClampJointValue(m_MaxDistance, 0, kJointValueBound);
    m_Tolerance = ClampJointValue(m_Tolerance, 1e-20f, kJointValueBound);
}

void SpringJoint::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferFrontBlock(transfer, true, false);
    if (transfer.IsRemapping())
        return;
    TransferField(transfer, "m_Spring", m_Spring, 2048);
    TransferField(transfer, "m_Damper", m_Damper, 2048);
    TransferField(transfer, "m_MinDistance", m_MinDistance, 2048);
    TransferField(transfer, "m_MaxDistance", m_MaxDistance, 2048);
    TransferField(transfer, "m_Tolerance", m_Tolerance, 2048);
    TransferBackBlock(transfer);
}

void SpringJoint::Create()
{
    if (m_KitJoint == nullptr && !MakeKitJoint(physkit::JointType::kDistance))
        return;
    m_KitJoint->SetStiffness(m_Spring);
    m_KitJoint->SetDamping(m_Damper);
    m_KitJoint->SetTolerance(m_Tolerance);
    // Distances the other way round (minimum above maximum) reach the kit as a range from the
    // smaller to the larger.
    const float low = std::min(m_MinDistance, m_MaxDistance);
    const float high = std::max(m_MinDistance, m_MaxDistance);
    m_KitJoint->SetMinDistance(low);
    m_KitJoint->SetMaxDistance(high);
    // The three flags are added to those already set, so other distance flags of an existing joint
    // survive a second `Create`.
    m_KitJoint->SetDistanceFlags(m_KitJoint->GetDistanceFlags() | physkit::kDistanceMaxEnabled |
                                 physkit::kDistanceMinEnabled | physkit::kDistanceSpringEnabled);
    AttachActors(0);
}
