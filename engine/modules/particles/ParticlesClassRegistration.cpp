#include "engine/modules/particles/ParticlesClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/terrain/wind/WindZone.h"

void RegisterParticlesClassCallbacks()
{
    RegisterClassCallback(ParticleSystem::kClassID, &ParticleSystem::RegisterClassRecord,
                          &ParticleSystem::InitializeClass, nullptr, &ParticleSystem::CleanupClass);
    RegisterClassCallback(ParticleSystemRenderer::kClassID, &ParticleSystemRenderer::RegisterClassRecord,
                          &ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(WindZone::kClassID, &WindZone::RegisterClassRecord, nullptr, nullptr, nullptr);
}
