// `RotationBySpeedModule` (rotation by speed): adds an angular velocity that follows each
// particle's speed mapped from `range` to 0..1; it runs last in the module pass.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}

    void Update(ParticleBuffer& buffer, size_t from, size_t to) const;
    // range.y at least range.x + 0.001.
    void Validate();
    void TransferFields(Transfer& transfer);

    MinMaxCurve curve;
    Vector2f range;
};
