// `SizeModule` (size over lifetime): scales the drawn sizes by a curve over each particle's age
// (negative values draw size 0). Render step only; the stored sizes never change.
#pragma once

#include "engine/modules/particles/MinMaxCurve.h"
#include "engine/modules/particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}

    void Update(const ParticleBuffer& buffer, float* sizes, size_t from, size_t to) const;
    // The same, with the sizes read from `source` (which may be `sizes`): one pass where a copy and
    // `Update` would take two.
    void Update(const ParticleBuffer& buffer, const float* source, float* sizes, size_t from, size_t to) const;
    void TransferFields(Transfer& transfer);

    MinMaxCurve curve;
};
