/*
 * Multiplies sizes by a curve evaluated at each particle's speed, so it builds on whatever the
 * array already holds.
 */
#include "engine/modules/particles/SizeBySpeedModule.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>

void SizeBySpeedModule::Update(const ParticleBuffer& buffer, float* sizes, size_t from, size_t to) const
{
    float scale, offset;
    GetSpeedRangeMapping(range, scale, offset);
    for (size_t i = from; i < to; ++i)
    {
        // Both velocity parts count, so motion added by animation changes the size too.
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        const float t = std::clamp(offset + scale * speed, 0.0f, 1.0f);
        const float r = ParticleRandom(buffer.randomSeed[i], ParticleSalt::kSizeBySpeed);
        // A curve value below 0 gives size 0, not a flipped particle.
        sizes[i] *= std::max(curve.Evaluate(t, r), 0.0f);
    }
}

void SizeBySpeedModule::Validate()
{
    // Keeps the range from being empty or reversed by moving only the lower end: (5, 5) becomes
    // (4.999, 5).
    range.x = std::min(range.x, range.y - 0.001f);
}

void SizeBySpeedModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "SizeBySpeedModule"))
        return;
    curve.TransferFields(transfer, "curve");
    TransferVector2f(transfer, "range", range);
    EndModule(transfer);
}
