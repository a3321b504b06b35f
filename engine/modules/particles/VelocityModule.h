// `VelocityModule` (velocity over lifetime): adds a velocity that follows each particle's age,
// three curves in the system's space or in world space, to the animated velocity of every step;
// integrates its curves exactly on the analytic path and bounds the displacement they cause.
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;
struct MinMaxAABB;
struct ParticleSystemSettings;
struct ParticleSystemState;

class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false), inWorldSpace(false) {}

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t from, size_t to) const;
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& buffer) const;
    void CalculateProceduralBounds(MinMaxAABB& box, const ParticleSystemState& state, float maxLifetime) const;
    bool CanIntegrate() const { return x.CanIntegrate() && y.CanIntegrate() && z.CanIntegrate(); }
    void TransferFields(Transfer& transfer);

    MinMaxCurve x, y, z;
    bool inWorldSpace;
};
