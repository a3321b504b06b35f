/*
 * Tints particle colours with a gradient looked up by speed. Apply bakes the gradient once per
 * call, maps each speed through the range to a gradient time, and multiplies the sample into the
 * colour already present, so earlier tints are kept.
 */
#include "engine/modules/particles/ColorBySpeedModule.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>

void ColorBySpeedModule::Apply(const ParticleBuffer& buffer, uint32_t* colors, size_t from, size_t to) const
{
    BakedGradient maxBaked, minBaked;
    gradient.BuildOptimized(maxBaked, minBaked);
    float scale, offset;
    GetSpeedRangeMapping(range, scale, offset);
    const bool random = gradient.minMaxState >= MinMaxGradient::kTwoColors;
    for (size_t i = from; i < to; ++i)
    {
        // The random byte comes from the particle's own seed, and gradients below the two-colour
        // states do without it.
        const uint32_t f = random ? ModuleRandom(buffer.randomSeed[i] + ParticleSalt::kColorBySpeed).GetByte() : 0u;
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        // Speeds outside the range take the colour at the nearer end.
        const float t = std::clamp(offset + scale * speed, 0.0f, 1.0f);
        colors[i] = MultiplyPackedColor32(colors[i],
                                          gradient.EvaluateOptimized(maxBaked, minBaked, NormalizedTimeTo16(t), f));
    }
}

void ColorBySpeedModule::Validate()
{
    // Keeps the lower end below the upper one: (5, 5) becomes (4.999, 5).
    range.x = std::min(range.x, range.y - 0.001f);
}

void ColorBySpeedModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ColorBySpeedModule"))
        return;
    gradient.TransferFields(transfer, "gradient");
    TransferVector2f(transfer, "range", range);
    EndModule(transfer);
}
