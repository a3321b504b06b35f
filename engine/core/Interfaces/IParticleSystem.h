// `IParticleSystem`: the interface through which code below the particles module (the render
// loops, before they update renderers and cull) waits for the frame's particle update jobs. The
// particles module installs its one implementation at start-up (`SetIParticleSystem`) and clears
// it at shutdown; null means no particles module. Main thread.
#pragma once

class IParticleSystem
{
public:
    virtual ~IParticleSystem() = default;
    // Waits for the frame's particle jobs and finishes the systems, once per frame.
    virtual void SyncJobs() = 0;
};

IParticleSystem* GetIParticleSystem();
void SetIParticleSystem(IParticleSystem* particles);
