// `ForceModule` (force over lifetime): accelerates particles by three curves over their age, in
// the system's space or world space; integrates them exactly on the analytic path and bounds the
// displacement. With "randomizePerFrame" the factors come from the module's own generator every
// step (advanced only by its system's job).
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleRandom.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;
struct MinMaxAABB;
struct ParticleSystemSettings;
struct ParticleSystemState;

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false), inWorldSpace(false), randomizePerFrame(false) {}

    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t from, size_t to, float dt);
    void IntegrateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                             ParticleBuffer& buffer) const;
    void CalculateProceduralBounds(MinMaxAABB& box, const ParticleSystemState& state, float T) const;
    bool CanIntegrate() const { return x.CanIntegrate() && y.CanIntegrate() && z.CanIntegrate(); }
    void TransferFields(Transfer& transfer);

    MinMaxCurve x, y, z;
    bool inWorldSpace;
    bool randomizePerFrame;

private:
    ModuleRandom m_Random;
};
