// `ParticlesModule`: the particles module object, the engine's `IParticleSystem`. Installing it
// (`InstallParticlesModule`) makes it the interface, sets the player loop's particle start and
// finish hooks (`ParticleSystem::BeginUpdateAll`, `ParticleSystem::EndUpdateAll`) and adds the
// scene-load step (the start then the finish of an update, after the scene's objects woke); `UninstallParticlesModule` undoes
// it. Main thread.
#pragma once

#include "engine/core/Interfaces/IParticleSystem.h"

class ParticlesModule : public IParticleSystem
{
public:
    void SyncJobs() override;
};

void InstallParticlesModule();
void UninstallParticlesModule();
