// `RotationModule` (rotation over lifetime): adds an angular velocity that follows each
// particle's age; on the analytic path it adds the exact integral to the rotation.
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

    void Update(ParticleBuffer& buffer, size_t from, size_t to) const;
    void UpdateProcedural(ParticleBuffer& buffer) const;
    void TransferFields(Transfer& transfer);

    MinMaxCurve curve;
};
