/*
 * Writes sizes scaled by a curve over age; the in-place `Update` passes the same array as source
 * and target, which works because each element is read before it is written.
 */
#include "engine/modules/particles/SizeModule.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>

void SizeModule::Update(const ParticleBuffer& buffer, float* sizes, size_t from, size_t to) const
{
    Update(buffer, sizes, sizes, from, to);
}

void SizeModule::Update(const ParticleBuffer& buffer, const float* source, float* sizes, size_t from, size_t to) const
{
    // A constant curve needs neither age nor random number, so one factor serves the whole range.
    if (curve.IsConstant())
    {
        const float k = std::max(curve.GetScalar(), 0.0f);
        for (size_t i = from; i < to; ++i)
            sizes[i] = source[i] * k;
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float r = curve.IsRandom() ? ParticleRandom(buffer.randomSeed[i], ParticleSalt::kSize) : 1.0f;
        // Age is stored in percent of the lifetime, so 50 evaluates the curve at 0.5.
        sizes[i] = source[i] * std::max(curve.Evaluate(buffer.age[i] / 100.0f, r), 0.0f);
    }
}

void SizeModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "SizeModule"))
        return;
    curve.TransferFields(transfer, "curve");
    EndModule(transfer);
}
