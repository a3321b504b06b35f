// `SizeBySpeedModule` (size by speed): scales the drawn sizes by a curve over each particle's
// speed mapped from `range` to 0..1. Render step only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}

    void Update(const ParticleBuffer& buffer, float* sizes, size_t from, size_t to) const;
    // range.x at most range.y - 0.001.
    void Validate();
    void TransferFields(Transfer& transfer);

    MinMaxCurve curve;
    Vector2f range;
};
