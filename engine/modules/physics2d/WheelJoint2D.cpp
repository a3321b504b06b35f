/*
 * Builds a Box2D wheel joint from the stored suspension and motor settings. `CheckConsistency`
 * limits the values, and `CreateJoint` converts the angles to radians and hands a `JointDesc` to
 * the base class.
 */
#include "engine/modules/physics2d/WheelJoint2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>

WheelJoint2D::WheelJoint2D(MemLabel label, ObjectCreationMode mode) : AnchoredJoint2D(label, mode), m_UseMotor(false)
{
}

void WheelJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord, "WheelJoint2D",
                          int32_t(sizeof(WheelJoint2D)), &ProduceObjectOfClass<WheelJoint2D>, false);
}

void WheelJoint2D::CheckConsistency()
{
    AnchoredJoint2D::CheckConsistency();
    // A ratio of 1 is critical damping, so the spring can be at most critically damped.
    m_Suspension.dampingRatio = std::clamp(m_Suspension.dampingRatio, 0.0f, 1.0f);
    m_Suspension.frequency = std::clamp(m_Suspension.frequency, 0.0f, 1000000.0f);
    m_Suspension.angle = ClampJointValue(m_Suspension.angle);
    m_Motor.Clamp();
}

void WheelJoint2D::Reset()
{
    AnchoredJoint2D::Reset();
    m_Suspension = JointSuspension2D();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
}

void WheelJoint2D::TransferFields(Transfer& transfer)
{
    AnchoredJoint2D::TransferFields(transfer);
    TransferJointSuspension(transfer, "m_Suspension", m_Suspension);
    TransferField(transfer, "m_UseMotor", m_UseMotor);
    transfer.Align();
    TransferJointMotor(transfer, "m_Motor", m_Motor);
}

void WheelJoint2D::CreateJoint()
{
    // Without a connected body nothing is built and no joint is left behind, so callers must not
    // count on one existing.
    if (!CanCreate() || GetConnectedRigidbody() == nullptr)
        return;
    Physics2DBox2D::JointDesc desc;
    desc.kind = Physics2DBox2D::kWheelJoint;
    // Degrees to radians: 90 gives about 1.5708, so the axis is (0, 1) in the first body's space
    // and the wheel travels along its y.
    const float a = m_Suspension.angle / 360.0f * 2.0f * 3.1415927f;
    desc.localAxisA = Vector2f(std::cos(a), std::sin(a));
    desc.enableMotor = m_UseMotor;
    desc.maxMotor = m_Motor.maximumMotorForce;
    // The motor speed stays in degrees in the field and is converted only here: 360 becomes about
    // 6.28 radians per second.
    desc.motorSpeed = m_Motor.motorSpeed * kJointDegreesToRadians;
    desc.frequencyHz = m_Suspension.frequency;
    desc.dampingRatio = m_Suspension.dampingRatio;
    FillAnchors(desc);
    CreateJointInWorld(desc);
}
