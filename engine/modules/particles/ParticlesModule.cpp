#include "engine/modules/particles/ParticlesModule.h"

#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/modules/particles/ParticleSystem.h"

namespace
{
ParticlesModule* gModule = nullptr;
} // namespace

void ParticlesModule::SyncJobs()
{
    ParticleSystem::SyncJobs();
}

void InstallParticlesModule()
{
    if (gModule != nullptr)
        return;
    gModule = new ParticlesModule;
    SetIParticleSystem(gModule);
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particlesBeginUpdate = &ParticleSystem::BeginUpdateAll;
    hooks.particlesEndUpdate = &ParticleSystem::EndUpdateAll;
}

void UninstallParticlesModule()
{
    if (gModule == nullptr)
        return;
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.particlesBeginUpdate = nullptr;
    hooks.particlesEndUpdate = nullptr;
    SetIParticleSystem(nullptr);
    delete gModule;
    gModule = nullptr;
}
