// `ColorModule` (colour over lifetime): multiplies the drawn colours by a gradient over each
// particle's age. It runs in the render step on the render-colour array; the stored colours never
// change.
#pragma once

#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    void Apply(const ParticleBuffer& buffer, uint32_t* colors, size_t from, size_t to) const;
    // The same, with the colours read from `source` (which may be `colors`): one pass where a copy
    // and `Apply` would take two.
    void Apply(const ParticleBuffer& buffer, const uint32_t* source, uint32_t* colors, size_t from, size_t to) const;
    void TransferFields(Transfer& transfer);

    MinMaxGradient gradient;
};
