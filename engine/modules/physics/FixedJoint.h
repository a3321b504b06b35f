// `FixedJoint` (class 138 "FixedJoint", base Joint) holds the two bodies in the relative pose they
// have when its frames are computed; its stored form carries no anchors or axis, so the frame
// sits at the own body's origin. `SpringJoint` (class 145 "SpringJoint", base Joint) keeps the
// distance of the two anchors within [min, max] (give or take the tolerance) by a spring. Both
// make their kit joint only when none exists: a second `Create` rewrites its values.
//
// Main thread only.
#pragma once

#include "engine/modules/physics/Joint.h"

class FixedJoint : public Joint
{
public:
    static constexpr int32_t kClassID = 138;

    FixedJoint(MemLabel label, ObjectCreationMode mode);
    ~FixedJoint() override;

    int32_t GetClassID() const override { return kClassID; }
    // The base reset, then the anchor back at the origin.
    void Reset() override;
    // Version 1: the connected body, then the back block.
    void TransferFields(Transfer& transfer) override;
    void Create() override;

    static void RegisterClassRecord();
};

class SpringJoint : public Joint
{
public:
    static constexpr int32_t kClassID = 145;

    SpringJoint(MemLabel label, ObjectCreationMode mode);
    ~SpringJoint() override;

    int32_t GetClassID() const override { return kClassID; }
    // Spring 10, damper 0.2, distances 0, tolerance 0.025.
    void Reset() override;
    void CheckConsistency() override;
    // Version 2: the front block without axis, spring, damper, distances, tolerance, back block.
    void TransferFields(Transfer& transfer) override;
    void Create() override;

    float m_MinDistance = 0;
    float m_MaxDistance = 0;
    float m_Spring = 10;
    float m_Damper = 0.2f;
    float m_Tolerance = 0.025f;

    static void RegisterClassRecord();
};
