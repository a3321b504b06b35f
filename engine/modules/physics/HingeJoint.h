// `HingeJoint` (class 59 "HingeJoint", base Joint): the two bodies turn about the joint axis
// through the anchor, with an optional angle limit, a spring towards a target angle and a motor
// towards a target velocity. The kit joint is revolute, or D6 while the spring is on and the
// motor off (the motor wins when both are on); every `Create` makes a new one and carries the
// frames over. The hinge's angles run opposite to the kit's: every angle, limit and velocity is
// negated on the way; limits are held within ±177°.
//
// Main thread only.
#pragma once

#include "engine/modules/physics/Joint.h"
#include "engine/modules/physics/JointValues.h"

class HingeJoint : public Joint
{
public:
    static constexpr int32_t kClassID = 59;

    HingeJoint(MemLabel label, ObjectCreationMode mode);
    ~HingeJoint() override;

    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    // Version 1: the front block, the spring, the motor and the limits with their switches, then
    // the back block.
    void TransferFields(Transfer& transfer) override;
    void Create() override;

    bool IsD6() const { return m_D6; }
    // The hinge angle in degrees (the own body turned from the connected one), 0 without a joint.
    float GetAngle() const;

    JointLimits m_Limits;
    JointSpring m_Spring;
    JointMotor m_Motor;
    bool m_UseLimits = false;
    bool m_UseMotor = false;
    bool m_UseSpring = false;

    static void RegisterClassRecord();

private:
    void ApplyLimit();
    bool m_D6 = false;
};
