/*
 * Sweeps each particle's last step through the physics scene and rewrites its position, velocity
 * and energy in place. The start of the ray is rebuilt from the position the particle already has,
 * so the pass must run after the particles were moved, with the same `dt`. For local simulation
 * the ray goes to world space and the response comes back, leaving the array in simulation space
 * throughout. Particles that hit something and survive extend the bounds in `data`. Collision
 * messages run other code in the middle of the loop, so the array is looked up again after them.
 */
#include "engine/modules/particles/legacy/WorldParticleCollider.h"

#include "engine/core/Interfaces/IRaycast.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"

WorldParticleCollider::WorldParticleCollider(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}

void WorldParticleCollider::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Component::kClassID, &Nuvra::Component::RegisterClassRecord,
                          "WorldParticleCollider", int32_t(sizeof(WorldParticleCollider)),
                          &ProduceObjectOfClass<WorldParticleCollider>, false);
}

void WorldParticleCollider::Reset()
{
    Component::Reset();
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
    m_MinKillVelocity = 0.0f;
}

void WorldParticleCollider::TransferFields(Transfer& transfer)
{
    Component::TransferFields(transfer);
    TransferField(transfer, "m_BounceFactor", m_BounceFactor);
    TransferField(transfer, "m_CollisionEnergyLoss", m_CollisionEnergyLoss);
    if (transfer.BeginField("m_CollidesWith", "BitField", 0))
    {
        transfer.SetVersion(2);
        TransferField(transfer, "m_Bits", m_CollidesWith, 0x400001);
        transfer.EndField();
    }
    TransferField(transfer, "m_SendCollisionMessage", m_SendCollisionMessage);
    // The bool before this takes a single byte; the padding has to stay between it and the float
    // or stored data is read from the wrong offset.
    transfer.Align();
    TransferField(transfer, "m_MinKillVelocity", m_MinKillVelocity);
}

void WorldParticleCollider::UpdateParticleCollisions(ParticleArray& particles, ParticleUpdateData& data, float dt)
{
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return;
    const Nuvra::Transform* transform = GetTransformPtr();
    Vector3f origin(0, 0, 0);
    Quaternionf rotation(0, 0, 0, 1);
    // Only position and rotation are applied below, so the transform's scale has no influence on
    // the collisions.
    const bool local = !data.worldSpace && transform != nullptr;
    if (local)
        transform->GetPositionAndRotation(origin, rotation);
    const float killSpeed2 = m_MinKillVelocity * m_MinKillVelocity;

    for (size_t i = 0; i < particles.size();)
    {
        LegacyParticle& p = particles[i];
        Vector3f step = p.velocity * dt;
        Vector3f start = p.position - step;
        const float length = Magnitude(step);
        // Written as a negated test so that a NaN length is skipped too. It also keeps the
        // division by `length` away from zero.
        if (!(length >= 0.00001f))
        {
            ++i;
            continue;
        }
        if (local)
        {
            start = origin + RotateVectorByQuat(rotation, start);
            step = RotateVectorByQuat(rotation, step);
        }
        RaycastHit hit;
        // The ray reaches half a size beyond the step, so the particle's edge collides and not its
        // centre: size 0.2 and a step of 0.5 give a ray of 0.6.
        if (!raycast->Raycast(Ray(start, step / length), int32_t(m_CollidesWith), 0, hit, 0.5f * p.size + length))
        {
            ++i;
            continue;
        }
        const Vector3f n = hit.normal;
        const Vector3f v = (local ? RotateVectorByQuat(rotation, p.velocity) : p.velocity) * m_BounceFactor;
        // Mirrors the scaled velocity at the surface. With (3, -4, 0), bounce 0.5 and normal (0,
        // 1, 0), `v` is (1.5, -2, 0) and the result (1.5, 2, 0).
        Vector3f velocity = v - n * (2.0f * Dot(v, n));
        Vector3f position = hit.point + n * (0.51f * p.size);
        if (local)
        {
            // The conjugate inverts a unit quaternion. The origin is subtracted before rotating,
            // the reverse of the way in.
            const Quaternionf inverse = Conjugate(rotation);
            velocity = RotateVectorByQuat(inverse, velocity);
            position = RotateVectorByQuat(inverse, position - origin);
        }
        p.velocity = velocity;
        p.position = position;
        if (m_SendCollisionMessage)
        {
            Nuvra::GameObject* own = GetGameObjectPtr();
            Nuvra::GameObject* other = raycast->GetHitGameObject(hit);
            if (own != nullptr && other != nullptr)
            {
                // Taken before the first message, because `other` may be a dangling pointer
                // afterwards while its ID can still be looked up.
                const int32_t otherID = other->GetInstanceID();
                MessageData toOwn = MessageData::FromPointer(1, other);
                own->SendMessage(kOnParticleCollision, toOwn);
                // A handler may have destroyed either side, or changed the particles.
                if (Nuvra::Object::IDToPointer(otherID) != nullptr && GetGameObjectPtr() != nullptr)
                {
                    MessageData toOther = MessageData::FromPointer(1, GetGameObjectPtr());
                    other->SendMessage(kOnParticleCollision, toOther);
                }
                if (i >= particles.size())
                    break;
            }
        }
        // Indexed anew, since a handler may have changed the array and left `p` invalid.
        LegacyParticle& q = particles[i];
        q.energy -= m_CollisionEnergyLoss;
        // A NaN energy counts as spent. With a kill velocity of 0 the speed test never succeeds.
        if (!(q.energy > 0.0f) || SqrMagnitude(q.velocity) < killSpeed2)
        {
            // `i` stays where it is, so the next pass examines whatever the removal leaves at this
            // index.
            KillLegacyParticle(particles, i);
            continue;
        }
        data.Encapsulate(q.position);
        ++i;
    }
}
