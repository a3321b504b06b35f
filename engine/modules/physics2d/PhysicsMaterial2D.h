// `PhysicsMaterial2D` (class 62 "PhysicsMaterial2D", base NamedObject): the friction and
// bounciness a 2D collider copies into its fixtures when it builds them. The material keeps no
// list of its users; a changed material reaches a collider at that collider's next rebuild.
// An ordinary asset, owned by the object registry. Main thread only.
#pragma once

#include "engine/core/Objects/NamedObject.h"

class PhysicsMaterial2D : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 62;

    PhysicsMaterial2D(MemLabel label, ObjectCreationMode mode);
    ~PhysicsMaterial2D() override;

    int32_t GetClassID() const override { return kClassID; }
    // Both values clamped to [0, 100000].
    void CheckConsistency() override;
    // Friction 0.4, bounciness 0.
    void Reset() override;
    // NamedObject's fields, then "friction" and "bounciness" (meta flag 2048).
    void TransferFields(Transfer& transfer) override;

    float GetFriction() const { return m_Friction; }
    void SetFriction(float friction) { m_Friction = friction; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness) { m_Bounciness = bounciness; }

    static void RegisterClassRecord();

private:
    float m_Friction;
    float m_Bounciness;
};
