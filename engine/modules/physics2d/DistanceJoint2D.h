// `DistanceJoint2D` (class 232 "DistanceJoint2D"): keeps the anchors "m_Distance" apart, as a rigid
// rod, or with "m_MaxDistanceOnly" at most that far apart (a rope). `SpringJoint2D` (class 231
// "SpringJoint2D"): a soft distance joint of "m_Frequency" hertz and "m_DampingRatio".
// Main thread only.
#pragma once

#include "engine/modules/physics2d/Joint2D.h"

class DistanceJoint2D : public AnchoredJoint2D
{
public:
    static constexpr int32_t kClassID = 232;

    DistanceJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    // The distance clamped to [0.005, 1000000].
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateJoint() override;

    float m_Distance;
    bool m_MaxDistanceOnly;

    static void RegisterClassRecord();
};

class SpringJoint2D : public AnchoredJoint2D
{
public:
    static constexpr int32_t kClassID = 231;

    SpringJoint2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void CreateJoint() override;

    float m_Distance;
    float m_DampingRatio;
    float m_Frequency;

    static void RegisterClassRecord();
};
