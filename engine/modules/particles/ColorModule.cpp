/*
 * Tints packed colours with a gradient sampled at each particle's age. The gradient is baked once
 * per call, so the loop only evaluates the baked form, and the in-place overload forwards to the
 * two-array one with the same array as source and target.
 */
#include "engine/modules/particles/ColorModule.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleRandom.h"

void ColorModule::Apply(const ParticleBuffer& buffer, uint32_t* colors, size_t from, size_t to) const
{
    Apply(buffer, colors, colors, from, to);
}

void ColorModule::Apply(const ParticleBuffer& buffer, const uint32_t* source, uint32_t* colors, size_t from,
                        size_t to) const
{
    BakedGradient maxBaked, minBaked;
    gradient.BuildOptimized(maxBaked, minBaked);
    const bool random = gradient.minMaxState >= MinMaxGradient::kTwoColors;
    for (size_t i = from; i < to; ++i)
    {
        // The random byte matters only to the two-colour and two-gradient states.
        const uint32_t f = random ? ModuleRandom(buffer.randomSeed[i] + ParticleSalt::kColor).GetByte() : 0u;
        // Ages are stored as percentages of the lifetime, so an age of 25 samples the gradient at
        // 0.25.
        const uint32_t t16 = NormalizedTimeTo16(buffer.age[i] / 100.0f);
        colors[i] = MultiplyPackedColor32(source[i], gradient.EvaluateOptimized(maxBaked, minBaked, t16, f));
    }
}

void ColorModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ColorModule"))
        return;
    gradient.TransferFields(transfer, "gradient");
    EndModule(transfer);
}
