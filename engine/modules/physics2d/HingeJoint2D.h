// `HingeJoint2D` (class 233 "HingeJoint2D"): a revolute joint about the anchors, with an optional
// motor (speed in degrees per second, maximum torque) and angle limits in degrees (swapped when
// given the wrong way round). The rest angle the joint is first built with is kept across
// rebuilds that do not discard it. Main thread only.
#pragma once

#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/internal/JointValues2D.h"

class HingeJoint2D : public AnchoredJoint2D
{
public:
    static constexpr int32_t kClassID = 233;

    HingeJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateJoint() override;
    void DestroyJoint(bool discard) override;

    bool m_UseMotor;
    JointMotor2D m_Motor;
    bool m_UseLimits;
    JointLimits2D m_AngleLimits;

    static void RegisterClassRecord();

private:
    float m_SavedReferenceAngle;
    bool m_HasSavedReferenceAngle;
};
