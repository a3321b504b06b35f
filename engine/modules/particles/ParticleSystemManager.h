// `ParticleSystemManager`: the list of particle systems the frame update simulates (a system is
// listed while it plays or holds particles; its `managerIndex` is its position), the fences of
// the frame's two job groups (systems with the collision module first, waited for at once; all
// others later) and the flag that makes the finish step run once per frame. One instance,
// created by the particle system's class hooks. Main thread only.
#pragma once

#include "engine/core/Jobs/JobFence.h"

#include <vector>

class ParticleSystem;

struct ParticleSystemManager
{
    std::vector<ParticleSystem*> systems;
    JobFence collisionFence;
    JobFence otherFence;
    bool updating = false;
};

// The one manager (created on first use).
ParticleSystemManager& GetParticleSystemManager();

// The frame's time step of the time manager (0 without one): what the particle passes advance by.
float ParticleFrameDeltaTime();
