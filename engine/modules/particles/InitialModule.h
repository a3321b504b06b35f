// `InitialModule`: the start values of new particles (lifetime, speed, colour, size, rotation),
// the gravity multiplier, the share of the emitter velocity new particles inherit and the
// particle limit. Always enabled: every transfer forces "enabled" to true. It owns the generator
// whose draws give each new particle its start values and seed, and it starts every module pass
// (gravity, cleared animated and angular velocities).
#pragma once

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleRandom.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;
struct ProceduralEmission;

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    // Seeds the generator from `randomSeed`, or from the next process-wide seed when it is 0.
    void ResetSeed(const ParticleSystemSettings& settings);
    // startLifetime's scalar to [0.05, 100000], startSize's at least 0, maxNumParticles at least
    // 0; both curves' polynomial forms rebuilt.
    void Validate();
    // Starts particles [first, count) at system time emitTime.
    void Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& emitterMatrix,
               size_t first, float emitTime);
    // Appends the still-living particles of one analytic batch.
    void StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& buffer, const ProceduralEmission& batch);
    // Gravity in simulation space, already times gravityModifier.
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticleSystemState& state) const;
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t from, size_t to, float dt) const;
    void TransferFields(Transfer& transfer);
    ModuleRandom& GetRandom() { return m_Random; }

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier;
    float inheritVelocity;
    int32_t maxNumParticles;

private:
    // The draws of one particle's start values.
    struct StartValues
    {
        uint32_t color;
        float size;
        float lifetime;
        float rotation;
    };
    StartValues Draw(float t, uint32_t t16);
    // The start writes of particle i; its seed is the generator's next draw.
    void Write(ParticleBuffer& buffer, size_t i, const Vector3f& origin, const Vector3f& forward, const StartValues& v,
               float age, float invStartLifetime);

    ModuleRandom m_Random;
};
