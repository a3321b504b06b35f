// `CharacterJoint` (class 144 "CharacterJoint", base Joint): the ball-and-socket joint of ragdoll
// limbs on a kit D6 joint: no relative translation, the twist about the axis limited between a
// low and a high angle, the swing limited about the two other frame axes (a swing limit of 0
// locks that axis), each softened by an optional spring. The frame's second axis is
// `m_SwingAxis`. Reset: twist [−20°, 70°], swings 40° by 40°, projection distance 0.1, angle 180.
//
// Main thread only.
#pragma once

#include "engine/modules/physics/Joint.h"
#include "engine/modules/physics/JointValues.h"

class CharacterJoint : public Joint
{
public:
    static constexpr int32_t kClassID = 144;

    CharacterJoint(MemLabel label, ObjectCreationMode mode);
    ~CharacterJoint() override;

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void CheckConsistency() override;
    // Version 2; version 1's legacy limits carry their springs.
    void TransferFields(Transfer& transfer) override;
    void ComputeWorldFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;

    virtual void SetSwingAxis(const Vector3f& axis);
    void SetLowTwistLimit(const SoftJointLimit& value);
    void SetHighTwistLimit(const SoftJointLimit& value);
    void SetSwing1Limit(const SoftJointLimit& value);
    void SetSwing2Limit(const SoftJointLimit& value);
    void SetTwistLimitSpring(const SoftJointLimitSpring& value);
    void SetSwingLimitSpring(const SoftJointLimitSpring& value);

    Vector3f m_SwingAxis = Vector3f(0, 1, 0);
    SoftJointLimitSpring m_TwistLimitSpring;
    SoftJointLimit m_LowTwistLimit;
    SoftJointLimit m_HighTwistLimit;
    SoftJointLimitSpring m_SwingLimitSpring;
    SoftJointLimit m_Swing1Limit;
    SoftJointLimit m_Swing2Limit;
    bool m_EnableProjection = false;
    float m_ProjectionDistance = 0;
    float m_ProjectionAngle = 0;

    static void RegisterClassRecord();

private:
    void SetSwingLimit(const SoftJointLimit& value, bool first);
};
