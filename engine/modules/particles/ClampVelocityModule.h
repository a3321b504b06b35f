// `ClampVelocityModule` (limit velocity over lifetime): brakes particles towards a limit that
// follows their age, on the speed or on each axis (in the system's space or world space),
// removing the share `dampen` of the excess per 1/30 s.
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false), inWorldSpace(false), separateAxis(false), dampen(1.0f) {}

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t from, size_t to, float dt) const;
    // dampen to [0, 1]; the four scalars to 0 unless above it.
    void Validate();
    void TransferFields(Transfer& transfer);

    MinMaxCurve x, y, z, magnitude;
    bool inWorldSpace;
    bool separateAxis;
    float dampen;
};
