// The particles module's classes, one registration line each: `ParticleSystem` (whose class hooks
// register its mesh messages and create and destroy the manager), `ParticleSystemRenderer` and
// `WindZone`. Called once at start-up before `InitializeClassRegistry`. Main thread.
#pragma once

void RegisterParticlesClassCallbacks();
