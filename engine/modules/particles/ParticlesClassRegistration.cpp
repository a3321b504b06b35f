/*
 * Passes the class registry one set of function pointers for each particle class, keyed by class
 * ID. Only addresses are handed over, so no hook runs inside this function; the registry has them
 * for its later initialisation. Every class supplies a record function, and the hooks a class does
 * not use are passed as null.
 */
#include "engine/modules/particles/ParticlesClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/modules/terrain/wind/WindZone.h"

void RegisterParticlesClassCallbacks()
{
    // The one entry with a cleanup hook, which pairs with its initialise hook because this class
    // has a manager to destroy as well as create.
    RegisterClassCallback(ParticleSystem::kClassID, &ParticleSystem::RegisterClassRecord,
                          &ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass);
    RegisterClassCallback(ParticleSystemRenderer::kClassID, &ParticleSystemRenderer::RegisterClassRecord,
                          &ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
    // The legacy family, in its registration order (bases first).
    RegisterClassCallback(ParticleAnimator::kClassID, &ParticleAnimator::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Like the other legacy classes, this one supplies just its record function and has no
    // class-wide set-up or teardown.
    RegisterClassCallback(EllipsoidParticleEmitter::kClassID, &EllipsoidParticleEmitter::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    RegisterClassCallback(ParticleRenderer::kClassID, &ParticleRenderer::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(WorldParticleCollider::kClassID, &WorldParticleCollider::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(MeshParticleEmitter::kClassID, &MeshParticleEmitter::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(ParticleEmitter::kClassID, &ParticleEmitter::RegisterClassRecord, nullptr, nullptr, nullptr);
    // Declared by the terrain module's header, yet registered here along with the particle
    // classes.
    RegisterClassCallback(WindZone::kClassID, &WindZone::RegisterClassRecord, nullptr, nullptr, nullptr);
}
