// `CollisionModule`: makes particles bounce off up to six planes (type 0) or off the colliders of
// the physics world (type 1, batches of segment queries through `IRaycast`, spread over frames
// with a cache of hit planes), lose speed and lifetime, die below a minimum speed, start
// collision sub-emitters and record collision events for "OnParticleCollision". The planes are
// prepared on the main thread; the update runs in the system's job (the group the frame waits for
// first).
#pragma once

#include "engine/core/Containers/ParticleCollisionCache.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
class ParticleSystem;
struct ParticleSystemSettings;
struct ParticleSystemState;

class CollisionModule : public ParticleSystemModule
{
public:
    CollisionModule();

    void PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemState& state) const;
    void ReleasePlanes(ParticleSystemState& state) const;
    // Particles [first, count) after the step of length dt.
    void Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, float dt);
    // dampen to [0, 1], bounce to [0, 2], energyLossOnCollision to [0, 1], particleRadius at
    // least 0.01.
    void Validate();
    void TransferFields(Transfer& transfer);

    int32_t type;
    int32_t planes[6];
    float dampen;
    float bounce;
    float energyLossOnCollision;
    float minKillSpeed;
    float particleRadius;
    uint32_t collidesWith;
    int32_t quality;
    float voxelSize;
    bool collisionMessages;

private:
    ParticleCollisionCache m_Cache;
};
