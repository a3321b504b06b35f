// The legacy particle family: the particle record shared by the legacy emitter, animator,
// collider and renderer of one game object, the per-emitter frame record, and the process-wide
// generators of the family. Nothing here is shared with `ParticleBuffer`. Main thread only.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <cstdint>
#include <vector>

// One particle (all fields 32-bit). Position and velocity are in simulation space: world space,
// or the emitter's local space when the emitter does not simulate in world space.
struct LegacyParticle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;        // radians about the view axis
    float angularVelocity; // radians per second
    float energy;          // seconds of life left; dead at 0 or less
    float startEnergy;
    uint32_t color; // bytes r, g, b, a in memory order
};

// The emitter's particles. Capacity is reserved by the emitter from its settings and never
// exceeded; removal moves the last particle into the freed place.
using ParticleArray = std::vector<LegacyParticle>;

// Removes the particle at `index` by moving the last one into its place.
inline void KillLegacyParticle(ParticleArray& particles, size_t index)
{
    particles[index] = particles.back();
    particles.pop_back();
}

// Rewritten by the emitter each frame; read and updated by its animator, collider and renderer.
struct ParticleUpdateData
{
    Vector3f boundsMin = Vector3f(0, 0, 0);
    Vector3f boundsMax = Vector3f(0, 0, 0);
    float maxParticleSize = 0.0f;
    float maxGrownSize = 0.0f;
    float maxEnergy = 0.0f;
    bool worldSpace = true;
    bool emittedOnce = false;
    bool emitting = false;

    void ResetBounds();
    void Encapsulate(const Vector3f& point);
};

// The family's generators: emission rates (seed 5), ellipsoid set-up (3), mesh set-up (4) and the
// animator's random force (2).
enum LegacyRandomKind
{
    kLegacyRandomEmitter,
    kLegacyRandomEllipsoid,
    kLegacyRandomMesh,
    kLegacyRandomAnimator,
    kLegacyRandomCount
};
ModuleRandom& GetLegacyRandom(LegacyRandomKind kind);
// Puts every generator back into its seeded state (at start-up and after each scene load).
void ResetLegacyRandoms();

// A random value between a and b from one draw t: t × a + (1 − t) × b.
inline float LegacyRandomBetween(ModuleRandom& random, float a, float b)
{
    const float t = random.GetFloat();
    return t * a + (1.0f - t) * b;
}

constexpr float kLegacyTwoPi = 6.2831855f;

// The frame pass over every listed emitter (the player loop's legacy-particles step) with the
// time manager's delta time; a delta below 0.0001 s leaves everything as it was.
void UpdateAllLegacyParticleSystems();
void UpdateLegacyParticleSystems(float dt);

// The module (once): the player-loop step, and after each scene load one frame pass and the
// re-seeding of the generators. The classes register with the particle classes.
void InstallLegacyParticlesModule();
void UninstallLegacyParticlesModule();
