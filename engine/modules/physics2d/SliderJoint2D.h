// `SliderJoint2D` (class 234 "SliderJoint2D"): a prismatic joint along "m_Angle" (degrees) with an
// optional motor (speed in units per second) and travel limits. Keeps its rest angle across
// rebuilds that do not discard it, as the hinge does. Main thread only.
#pragma once

#include "engine/modules/physics2d/Joint2D.h"
#include "engine/modules/physics2d/internal/JointValues2D.h"

class SliderJoint2D : public AnchoredJoint2D
{
public:
    static constexpr int32_t kClassID = 234;

    SliderJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    // Stored versions 1 and 2 convert the angle and the motor speed (see the source).
    void TransferFields(Transfer& transfer) override;
    void CreateJoint() override;
    void DestroyJoint(bool discard) override;

    float m_Angle;
    bool m_UseMotor;
    JointMotor2D m_Motor;
    bool m_UseLimits;
    JointLimits2D m_TranslationLimits;

    static void RegisterClassRecord();

private:
    float m_SavedReferenceAngle;
    bool m_HasSavedReferenceAngle;
};
