// `WheelJoint2D` (class 235 "WheelJoint2D"): a wheel on a suspension axis at "m_Angle" degrees with
// a spring of "m_Frequency" hertz and "m_DampingRatio", and an optional motor (degrees per
// second, maximum torque). Built only with a connected body, never against the ground body.
// Main thread only.
#pragma once

#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/internal/JointValues2D.h"

class WheelJoint2D : public AnchoredJoint2D
{
public:
    static constexpr int32_t kClassID = 235;

    WheelJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateJoint() override;

    JointSuspension2D m_Suspension;
    bool m_UseMotor;
    JointMotor2D m_Motor;

    static void RegisterClassRecord();
};
