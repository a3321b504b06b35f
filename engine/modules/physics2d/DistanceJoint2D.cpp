/*
 * Describes two joints that hold a pair of anchors at a distance. Each class keeps its settings as
 * plain fields, and its CreateJoint copies them into a JointDesc, lets the base class fill in the
 * anchors and then asks it to make the joint in the world. Both build on the same Box2D distance
 * joint and differ in softness; only DistanceJoint2D can become a rope instead.
 */
#include "engine/modules/physics2d/DistanceJoint2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>

namespace
{
// Keeps the length above zero, so the joint has a direction to work along: 0 becomes 0.005, and
// 5000000 becomes 1000000.
float ClampJointDistance(float distance)
{
    return std::clamp(distance, 0.005f, 1000000.0f);
}
} // namespace

DistanceJoint2D::DistanceJoint2D(MemLabel label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Distance(1), m_MaxDistanceOnly(false)
{
}

void DistanceJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord,
                          "DistanceJoint2D", int32_t(sizeof(DistanceJoint2D)), &ProduceObjectOfClass<DistanceJoint2D>,
                          false);
}

void DistanceJoint2D::CheckConsistency()
{
    AnchoredJoint2D::CheckConsistency();
    m_Distance = ClampJointDistance(m_Distance);
}

// Restores the same values the constructor sets. The two lists must be changed together.
void DistanceJoint2D::Reset()
{
    AnchoredJoint2D::Reset();
    m_Distance = 1;
    m_MaxDistanceOnly = false;
}

void DistanceJoint2D::TransferFields(Transfer& transfer)
{
    AnchoredJoint2D::TransferFields(transfer);
    TransferField(transfer, "m_Distance", m_Distance);
    TransferField(transfer, "m_MaxDistanceOnly", m_MaxDistanceOnly);
    // The flag before this is a single byte, so the stream is padded for whatever follows it.
    transfer.Align();
}

void DistanceJoint2D::CreateJoint()
{
    // The base class decides whether a joint can be made now; if not, nothing is created and the
    // fields stay as they are.
    if (!CanCreate())
        return;
    Physics2DBox2D::JointDesc desc;
    // For a rope the length is an upper limit and the anchors may come closer; for a rod it is
    // held in both directions.
    desc.kind = m_MaxDistanceOnly ? Physics2DBox2D::kRopeJoint : Physics2DBox2D::kDistanceJoint;
    desc.length = m_Distance;
    // In Box2D a frequency of zero turns the spring off, which makes the joint rigid, and the
    // damping ratio then has no effect.
    desc.frequencyHz = 0;
    desc.dampingRatio = 1;
    FillAnchors(desc);
    CreateJointInWorld(desc);
}

SpringJoint2D::SpringJoint2D(MemLabel label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Distance(1), m_DampingRatio(0), m_Frequency(1)
{
}

void SpringJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord, "SpringJoint2D",
                          int32_t(sizeof(SpringJoint2D)), &ProduceObjectOfClass<SpringJoint2D>, false);
}

void SpringJoint2D::CheckConsistency()
{
    AnchoredJoint2D::CheckConsistency();
    m_Distance = ClampJointDistance(m_Distance);
    // A ratio of 0 lets the spring swing on undamped, and 1 is critical damping.
    m_DampingRatio = std::clamp(m_DampingRatio, 0.0f, 1.0f);
    m_Frequency = std::clamp(m_Frequency, 0.0f, 1000000.0f);
}

void SpringJoint2D::Reset()
{
    AnchoredJoint2D::Reset();
    m_Distance = 1;
    m_DampingRatio = 0;
    m_Frequency = 1;
}

void SpringJoint2D::TransferFields(Transfer& transfer)
{
    AnchoredJoint2D::TransferFields(transfer);
    TransferField(transfer, "m_Distance", m_Distance);
    TransferField(transfer, "m_DampingRatio", m_DampingRatio);
    TransferField(transfer, "m_Frequency", m_Frequency);
}

void SpringJoint2D::CreateJoint()
{
    if (!CanCreate())
        return;
    Physics2DBox2D::JointDesc desc;
    // A spring has no rope form. It differs from the rigid rod only in the frequency and damping
    // passed below.
    desc.kind = Physics2DBox2D::kDistanceJoint;
    desc.length = m_Distance;
    desc.frequencyHz = m_Frequency;
    desc.dampingRatio = m_DampingRatio;
    FillAnchors(desc);
    CreateJointInWorld(desc);
}
