// `EmissionModule`: how many particles a system emits in a window of system time: continuously
// at a rate per second (type 0) or per unit of emitter travel (type 1), plus up to four bursts at
// fixed system times. The same counting serves the sub-emitter records of parent systems.
#pragma once

#include "engine/core/Math/Vector3f.h"
#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"
#include "engine/modules/particles/ParticleSystemState.h"

#include <cstdint>

// Total (continuous plus bursts) and continuous particles of a window.
struct EmissionCounts
{
    uint32_t total = 0;
    uint32_t continuous = 0;
};

// The emission counting over [t0, t1] (t1 below t0: the window wrapped at the loop end D) for a
// step dt. Type not 0 counts distance (rate x dt x |velocity|) and no bursts. Counts beyond
// `limit` are cut to it before they are converted.
EmissionCounts CountEmission(EmissionAccumulator& accumulator, int32_t type, const MinMaxCurve& rate,
                             const float* burstTimes, const uint16_t* burstCounts, int burstCount,
                             const Vector3f& emitterVelocity, float t0, float t1, float dt, float D,
                             float limit = 1e9f);

class EmissionModule : public ParticleSystemModule
{
public:
    EmissionModule();

    EmissionCounts Update(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity, float t0, float t1,
                          float dt, float D, float limit = 1e9f) const;
    // The rate's scalar at least 0; burst times at least 0.
    void Validate();
    void TransferFields(Transfer& transfer);
    void CopyTo(SubEmitterRecord& record) const;

    int32_t m_Type;
    MinMaxCurve rate;
    float burstTimes[4];
    uint16_t burstCounts[4];
    uint8_t m_BurstCount;
};
