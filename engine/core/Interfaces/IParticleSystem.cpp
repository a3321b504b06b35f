/*
 * Keeps a plain global pointer, null until set; replacing it deletes nothing.
 */
#include "engine/core/Interfaces/IParticleSystem.h"

namespace
{
IParticleSystem* gParticleSystem = nullptr;
}

IParticleSystem* GetIParticleSystem()
{
    return gParticleSystem;
}

void SetIParticleSystem(IParticleSystem* particles)
{
    gParticleSystem = particles;
}
