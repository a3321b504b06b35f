// `ExternalForcesModule`: lets the scene's wind zones push particles. The zones are snapshotted
// on the main thread before the update (`PrepareWindZones`) and only the snapshot is read by the
// system's job.
#pragma once

#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false), multiplier(1.0f) {}

    // One record per zone of the wind-zone list, with its pulsed main strength at the current time.
    void PrepareWindZones(ParticleSystemState& state) const;
    void ReleaseWindZones(ParticleSystemState& state) const;
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t from, size_t to, float dt) const;
    void TransferFields(Transfer& transfer);

    float multiplier;
};
