// `ColorBySpeedModule` (colour by speed): multiplies the drawn colours by a gradient over each
// particle's speed mapped from `range` to 0..1. Render step only.
#pragma once

#include "engine/core/Math/Vector2f.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}

    void Apply(const ParticleBuffer& buffer, uint32_t* colors, size_t from, size_t to) const;
    // range.x at most range.y - 0.001.
    void Validate();
    void TransferFields(Transfer& transfer);

    MinMaxGradient gradient;
    Vector2f range;
};
