// `WorldParticleCollider` (class 76 "WorldParticleCollider", base Component): bounces the legacy
// particles of its game object off the physics colliders of chosen layers. Once a frame, after
// the animator moved them, each particle's last step is cast as a ray through the raycast
// interface; a particle that hit is put 0.51 of its size in front of the surface with its
// velocity mirrored and scaled, may send "OnParticleCollision" (to its own game object first, then
// to the hit one), loses energy, and dies when too slow or spent. Without physics nothing changes.
//
// Stored form: the Component fields, "m_BounceFactor", "m_CollisionEnergyLoss", "m_CollidesWith"
// ("BitField" with "m_Bits"), "m_SendCollisionMessage", align, "m_MinKillVelocity". Main thread.
#pragma once

#include "engine/core/Objects/Component.h"
#include "engine/modules/particles/legacy/LegacyParticles.h"

class WorldParticleCollider : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 76;

    WorldParticleCollider(MemLabel label, ObjectCreationMode mode);
    int32_t GetClassID() const override { return kClassID; }
    void Reset() override;
    void TransferFields(Transfer& transfer) override;

    void UpdateParticleCollisions(ParticleArray& particles, ParticleUpdateData& data, float dt);

    static void RegisterClassRecord();

    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0.0f;
    uint32_t m_CollidesWith = 0xFFFFFFFFu;
    bool m_SendCollisionMessage = false;
    float m_MinKillVelocity = 0.0f;
};
