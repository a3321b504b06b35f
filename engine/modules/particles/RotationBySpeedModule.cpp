/*
 * Adds spin to a range of particles according to how fast each one moves, and does nothing when
 * the buffer has no angular velocity array. The result is added to what is already there, so
 * earlier contributions survive.
 */
#include "engine/modules/particles/RotationBySpeedModule.h"

#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>

void RotationBySpeedModule::Update(ParticleBuffer& buffer, size_t from, size_t to) const
{
    if (!buffer.HasAngularVelocity())
        return;
    float scale, offset;
    GetSpeedRangeMapping(range, scale, offset);
    for (size_t i = from; i < to; ++i)
    {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        // With range (2, 6), a speed of 5 gives t = 0.75; speeds outside the range use the curve's
        // ends.
        const float t = std::clamp(offset + scale * speed, 0.0f, 1.0f);
        const float r = ParticleRandom(buffer.randomSeed[i], ParticleSalt::kRotationBySpeed);
        buffer.angularVelocity[i] += curve.Evaluate(t, r);
    }
}

void RotationBySpeedModule::Validate()
{
    // Keeps the range from being empty or reversed: (3, 1) becomes (3, 3.001).
    range.y = std::max(range.y, range.x + 0.001f);
}

void RotationBySpeedModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "RotationBySpeedModule"))
        return;
    curve.TransferFields(transfer, "curve");
    TransferVector2f(transfer, "range", range);
    EndModule(transfer);
}
