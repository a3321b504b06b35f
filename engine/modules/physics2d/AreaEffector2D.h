// `AreaEffector2D` (class 249 "AreaEffector2D") and `PointEffector2D` (class 250
// "PointEffector2D"): force effectors. Every fixed step the area effector pushes each body
// touching its colliders with a force of "m_ForceMagnitude" at "m_ForceAngle" degrees (relative
// to the game object unless "m_UseGlobalAngle"); the point effector pushes along the line from
// its source to each body, constant or falling with the distance (a negative magnitude
// attracts). Both add optional linear and angular drag. Main thread only.
#pragma once

#include "engine/modules/physics2d/Effector2D.h"

class AreaEffector2D : public Effector2D
{
public:
    static constexpr int32_t kClassID = 249;
    static constexpr int32_t kClassVersion = 2;

    AreaEffector2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    // Data of version 1 or lower reads with "m_UseGlobalAngle" true.
    void TransferFields(Transfer& transfer) override;
    void OnContactBegin(const EffectorContact2D&) override {}
    void OnContactPreSolve(const EffectorContact2D&) override {}
    void UpdateContacts(float dt) override;
    bool TracksContacts() const override { return true; }

    bool m_UseGlobalAngle;
    float m_ForceAngle;
    float m_ForceMagnitude;
    float m_ForceVariation;
    float m_Drag;
    float m_AngularDrag;
    uint8_t m_ForceTarget;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void SetDefaults();
    EffectorRandom m_Random;
};

class PointEffector2D : public Effector2D
{
public:
    static constexpr int32_t kClassID = 250;

    PointEffector2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void OnContactBegin(const EffectorContact2D&) override {}
    void OnContactPreSolve(const EffectorContact2D&) override {}
    void UpdateContacts(float dt) override;
    bool TracksContacts() const override { return true; }

    float m_ForceMagnitude;
    float m_ForceVariation;
    float m_DistanceScale;
    float m_Drag;
    float m_AngularDrag;
    uint8_t m_ForceSource;
    uint8_t m_ForceTarget;
    uint8_t m_ForceMode;

    static void RegisterClassRecord();

private:
    void SetDefaults();
    EffectorRandom m_Random;
};
