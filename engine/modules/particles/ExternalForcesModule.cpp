/*
 * Adds wind to particle velocities in two stages that share the record list in the system state.
 * PrepareWindZones must run first, as it copies the live zones into that list; Update then reads
 * only those records, and ReleaseWindZones drops them. Update handles modes 0 and 1 and ignores
 * zones of other modes.
 */
#include "engine/modules/particles/ExternalForcesModule.h"

#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystemState.h"
#include "engine/modules/terrain/wind/WindZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

void ExternalForcesModule::PrepareWindZones(ParticleSystemState& state) const
{
    state.windZones.clear();
    double now = 0.0;
    // Without a time manager the time stays 0, which freezes the pulse.
    if (Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
        now = time->GetCurTime();
    const float time = float(now);
    WindZoneListNode& head = GetWindZones();
    // The list is circular and its head carries no zone, so the walk ends on returning to the
    // head.
    for (WindZoneListNode* node = head.next; node != &head; node = node->next)
    {
        const WindZone& zone = *node->zone;
        WindZoneRecord record;
        record.position = zone.GetPosition();
        const Nuvra::Transform* transform = zone.GetTransformPtr();
        record.direction = transform != nullptr ? transform->GetLocalToWorldMatrixCached().GetAxisZ() : Vector3f(0, 0, 1);
        record.mode = zone.m_Mode;
        record.radius = zone.m_Radius;
        const float theta = time * 3.1415927f * zone.m_WindPulseFrequency;
        // At time 0 the three cosines add up to 3, so a main strength of 2 with pulse magnitude
        // 0.5 gives about 3.
        record.strength = zone.m_WindMain *
                          (1.0f + zone.m_WindPulseMagnitude *
                                      ((std::cos(theta) + std::cos(0.375f * theta) + std::cos(0.05f * theta)) * 0.333f));
        state.windZones.push_back(record);
    }
}

void ExternalForcesModule::ReleaseWindZones(ParticleSystemState& state) const
{
    // Swapping with an empty vector gives the storage back, which clear() would not do.
    std::vector<WindZoneRecord>().swap(state.windZones);
}

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& buffer, size_t from, size_t to, float dt) const
{
    Matrix4x4f M;
    M.SetIdentity();
    // Particles that move with the transform are simulated in its local space, so wind directions
    // and centres have to be brought there.
    if (settings.moveWithTransform)
        M = state.worldToLocal;
    const Vector3f center = (state.boundsMin + state.boundsMax) * 0.5f;
    const Vector3f extent = (state.boundsMax - state.boundsMin) * 0.5f;
    for (const WindZoneRecord& zone : state.windZones)
    {
        const float s = zone.strength * multiplier;
        if (zone.mode == 0)
        {
            const Vector3f w = M.MultiplyVector3(zone.direction) * (s * dt);
            for (size_t i = from; i < to; ++i)
                buffer.velocity[i] += w;
        }
        else if (zone.mode == 1)
        {
            const Vector3f c = M.MultiplyPoint3(zone.position);
            // Skips a zone whose sphere doesn't reach the particle bounds. A radius of 0 can't
            // pass this strict test, so the division by the radius below never sees 0.
            if (!(SqrDistancePointToBox(c, center, extent) < zone.radius * zone.radius))
                continue;
            for (size_t i = from; i < to; ++i)
            {
                const Vector3f v = c - buffer.position[i];
                const float dist = Magnitude(v);
                // A particle at the centre has no direction, so it gets no push instead of a
                // division by almost 0.
                const Vector3f n = dist > 1e-5f ? v / dist : Vector3f(0, 0, 0);
                // The falloff is quadratic: halfway out 0.75 of the strength is left, at the
                // radius nothing.
                const float k = std::clamp(dist / zone.radius, 0.0f, 1.0f);
                buffer.velocity[i] += n * (s * (1.0f - k * k) * dt);
            }
        }
    }
}

void ExternalForcesModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ExternalForcesModule"))
        return;
    TransferField(transfer, "multiplier", multiplier);
    EndModule(transfer);
}
