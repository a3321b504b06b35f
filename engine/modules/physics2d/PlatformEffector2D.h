// `PlatformEffector2D` (class 251 "PlatformEffector2D"): a one-way platform. When a contact of one
// of its colliders begins with a normal outside "m_SurfaceArc" around the platform's up, the
// contact is switched off until the two separate (the other collider passes through); contacts
// on the sides can lose friction and bounce. `SurfaceEffector2D` (class 252 "SurfaceEffector2D"):
// a conveyor that pushes each touching dynamic body along the surface towards "m_Speed" every
// fixed step. Main thread only.
#pragma once

#include "engine/modules/physics2d/Effector2D.h"

class PlatformEffector2D : public Effector2D
{
public:
    static constexpr int32_t kClassID = 251;

    PlatformEffector2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void OnContactBegin(const EffectorContact2D& record) override;
    void OnContactPreSolve(const EffectorContact2D&) override {}
    void UpdateContacts(float) override {}
    bool TracksContacts() const override { return false; }

    bool m_UseOneWay;
    bool m_UseOneWayGrouping;
    float m_SurfaceArc;
    bool m_UseSideFriction;
    bool m_UseSideBounce;
    float m_SideArc;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void SetDefaults();
    void ApplyOneWayGrouping(const EffectorContact2D& record);
};

class SurfaceEffector2D : public Effector2D
{
public:
    static constexpr int32_t kClassID = 252;

    SurfaceEffector2D(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void CheckConsistency() override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void OnContactBegin(const EffectorContact2D& record) override;
    void OnContactPreSolve(const EffectorContact2D&) override {}
    void UpdateContacts(float dt) override;
    bool TracksContacts() const override { return true; }

    float m_Speed;
    float m_SpeedVariation;
    float m_ForceScale;
    bool m_UseContactForce;
    bool m_UseFriction;
    bool m_UseBounce;

    static void RegisterClassRecord();

private:
    void SetDefaults();
    EffectorRandom m_Random;
};

// The contact normal pointing from the record's collider towards the other collider.
Vector2f EffectorContactNormal(const EffectorContact2D& record);
