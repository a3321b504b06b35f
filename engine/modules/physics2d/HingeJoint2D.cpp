/*
 * Turns the hinge's motor and limit settings, held in degrees, into a revolute joint description
 * in radians and passes it to the Joint2D base, which owns the joint. The reference angle, the
 * rest difference between the two bodies, is read back in `DestroyJoint` and used again by the
 * next `CreateJoint`. A rebuild in a turned pose therefore keeps the same zero angle and the same
 * limits.
 */
#include "engine/modules/physics2d/HingeJoint2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <utility>

HingeJoint2D::HingeJoint2D(MemLabel label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_UseMotor(false), m_UseLimits(false), m_AngleLimits{0, 359},
      m_SavedReferenceAngle(0), m_HasSavedReferenceAngle(false)
{
}

void HingeJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord, "HingeJoint2D",
                          int32_t(sizeof(HingeJoint2D)), &ProduceObjectOfClass<HingeJoint2D>, false);
}

void HingeJoint2D::CheckConsistency()
{
    AnchoredJoint2D::CheckConsistency();
    m_Motor.Clamp();
    m_AngleLimits.lower = ClampJointValue(m_AngleLimits.lower);
    m_AngleLimits.upper = ClampJointValue(m_AngleLimits.upper);
}

void HingeJoint2D::Reset()
{
    AnchoredJoint2D::Reset();
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_AngleLimits = JointLimits2D{0, 359};
}

void HingeJoint2D::TransferFields(Transfer& transfer)
{
    AnchoredJoint2D::TransferFields(transfer);
    TransferField(transfer, "m_UseMotor", m_UseMotor);
    transfer.Align();
    TransferJointMotor(transfer, "m_Motor", m_Motor);
    TransferField(transfer, "m_UseLimits", m_UseLimits);
    transfer.Align();
    TransferJointLimits(transfer, "m_AngleLimits", "JointAngleLimits2D", "m_LowerAngle", "m_UpperAngle", m_AngleLimits);
}

void HingeJoint2D::CreateJoint()
{
    if (!CanCreate())
        return;
    Physics2DBox2D::JointDesc desc;
    desc.kind = Physics2DBox2D::kRevoluteJoint;
    desc.enableMotor = m_UseMotor;
    desc.motorSpeed = m_Motor.motorSpeed * kJointDegreesToRadians;
    desc.maxMotor = m_Motor.maximumMotorForce;
    desc.enableLimit = m_UseLimits;
    desc.lower = m_AngleLimits.lower * kJointDegreesToRadians;
    desc.upper = m_AngleLimits.upper * kJointDegreesToRadians;
    // Limits given as 90 and -45 are swapped here to about -0.785 and 1.571 radians; m_AngleLimits
    // itself keeps the order it was given.
    if (desc.lower > desc.upper)
        std::swap(desc.lower, desc.upper);
    // With no saved angle the present pose becomes zero: A at 10 degrees and B at 40 give a
    // reference of 30, in radians.
    if (m_HasSavedReferenceAngle)
        desc.referenceAngle = m_SavedReferenceAngle;
    else if (GetBodies(desc.bodyA, desc.bodyB))
        desc.referenceAngle = Physics2DBox2D::GetAngle(desc.bodyB) - Physics2DBox2D::GetAngle(desc.bodyA);
    FillAnchors(desc);
    CreateJointInWorld(desc);
}

void HingeJoint2D::DestroyJoint(bool discard)
{
    // The angle has to be read before the base call, which destroys the joint and clears the
    // pointer. With no joint an earlier saved angle stays, so destroying twice without `discard`
    // loses nothing.
    if (discard)
        m_HasSavedReferenceAngle = false;
    else if (GetJoint() != nullptr)
    {
        m_SavedReferenceAngle = Physics2DBox2D::GetJointReferenceAngle(GetJoint());
        m_HasSavedReferenceAngle = true;
    }
    AnchoredJoint2D::DestroyJoint(discard);
}
