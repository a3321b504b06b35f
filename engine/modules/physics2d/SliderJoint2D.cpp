/*
 * Builds a Box2D prismatic joint from the stored slider settings and keeps the bodies' rest angle
 * when the joint is rebuilt. Loading converts values of older stored versions, `CheckConsistency`
 * brings the fields into range, and `CreateJoint` copies them into a `JointDesc` for the base
 * class to build. `DestroyJoint` saves the live joint's reference angle, which the next
 * `CreateJoint` uses instead of measuring the bodies again.
 */
#include "engine/modules/physics2d/SliderJoint2D.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <cmath>
#include <utility>

SliderJoint2D::SliderJoint2D(MemLabel label, ObjectCreationMode mode)
    : AnchoredJoint2D(label, mode), m_Angle(0), m_UseMotor(false), m_UseLimits(false), m_TranslationLimits{0, 0},
      m_SavedReferenceAngle(0), m_HasSavedReferenceAngle(false)
{
}

void SliderJoint2D::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, AnchoredJoint2D::kClassID, &AnchoredJoint2D::RegisterClassRecord, "SliderJoint2D",
                          int32_t(sizeof(SliderJoint2D)), &ProduceObjectOfClass<SliderJoint2D>, false);
}

void SliderJoint2D::CheckConsistency()
{
    AnchoredJoint2D::CheckConsistency();
    m_Angle = ClampJointValue(m_Angle);
    m_Motor.Clamp();
    m_TranslationLimits.lower = ClampJointValue(m_TranslationLimits.lower);
    m_TranslationLimits.upper = ClampJointValue(m_TranslationLimits.upper);
    // Inverted limits collapse onto the lower one: 5 and 2 become 5 and 5, a slider without
    // travel.
    if (m_TranslationLimits.upper < m_TranslationLimits.lower)
        m_TranslationLimits.upper = m_TranslationLimits.lower;
}

void SliderJoint2D::Reset()
{
    AnchoredJoint2D::Reset();
    m_Angle = 0;
    m_UseMotor = false;
    m_Motor = JointMotor2D();
    m_UseLimits = false;
    m_TranslationLimits = JointLimits2D{0, 0};
}

void SliderJoint2D::TransferFields(Transfer& transfer)
{
    AnchoredJoint2D::TransferFields(transfer);
    // Read before the fields: the stored version is the object's own node's.
    const bool reading = transfer.IsReading();
    // A version 1 object passes both tests, so both conversions below apply to it: a stored angle
    // of 90 loads as 0 and a stored speed of 180 as about 3.14. Both flags are false when writing.
    const bool angleFromVersion1 = reading && transfer.IsStoredVersionAtMost(1);
    const bool speedInDegrees = reading && transfer.IsStoredVersionAtMost(2);
    TransferField(transfer, "m_Angle", m_Angle);
    TransferField(transfer, "m_UseMotor", m_UseMotor);
    transfer.Align();
    TransferJointMotor(transfer, "m_Motor", m_Motor);
    TransferField(transfer, "m_UseLimits", m_UseLimits);
    transfer.Align();
    TransferJointLimits(transfer, "m_TranslationLimits", "JointTranslationLimits2D", "m_LowerTranslation",
                        "m_UpperTranslation", m_TranslationLimits);
    if (angleFromVersion1)
        m_Angle -= 90.0f;
    if (speedInDegrees)
        m_Motor.motorSpeed *= kJointDegreesToRadians;
}

void SliderJoint2D::CreateJoint()
{
    if (!CanCreate())
        return;
    Physics2DBox2D::JointDesc desc;
    desc.kind = Physics2DBox2D::kPrismaticJoint;
    const float a = m_Angle * kJointDegreesToRadians;
    desc.localAxisA = Vector2f(std::cos(a), std::sin(a));
    // The saved angle wins: if the bodies have turned 10 degrees apart since the first build,
    // measuring them now would make that tilt the new rest pose.
    if (m_HasSavedReferenceAngle)
        desc.referenceAngle = m_SavedReferenceAngle;
    else if (GetBodies(desc.bodyA, desc.bodyB))
        desc.referenceAngle = Physics2DBox2D::GetAngle(desc.bodyB) - Physics2DBox2D::GetAngle(desc.bodyA);
    desc.enableLimit = m_UseLimits;
    desc.lower = m_TranslationLimits.lower;
    desc.upper = m_TranslationLimits.upper;
    // The fields are public and may have changed since `CheckConsistency`; here 5 and 2 become 2
    // and 5, keeping both ends.
    if (desc.lower > desc.upper)
        std::swap(desc.lower, desc.upper);
    desc.enableMotor = m_UseMotor;
    desc.maxMotor = m_Motor.maximumMotorForce;
    desc.motorSpeed = m_Motor.motorSpeed;
    FillAnchors(desc);
    CreateJointInWorld(desc);
}

void SliderJoint2D::DestroyJoint(bool discard)
{
    if (discard)
        m_HasSavedReferenceAngle = false;
    else if (GetJoint() != nullptr)
    {
        // Must be read while the joint still exists, so before the base call. Without a joint, an
        // angle saved earlier stays.
        m_SavedReferenceAngle = Physics2DBox2D::GetJointReferenceAngle(GetJoint());
        m_HasSavedReferenceAngle = true;
    }
    AnchoredJoint2D::DestroyJoint(discard);
}
