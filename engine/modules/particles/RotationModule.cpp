/*
 * Turns particles by a curve over their lifetime, either by adding to angular velocity step by
 * step or by adding the integrated angle directly. Both paths use the same seed and salt for the
 * random blend.
 */
#include "engine/modules/particles/RotationModule.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleRandom.h"

void RotationModule::Update(ParticleBuffer& buffer, size_t from, size_t to) const
{
    if (!buffer.HasAngularVelocity())
        return;
    for (size_t i = from; i < to; ++i)
    {
        const float r = ParticleRandom(buffer.randomSeed[i], ParticleSalt::kRotation);
        // Age is stored as a percentage, so 25 samples the curve at 0.25.
        buffer.angularVelocity[i] += curve.Evaluate(buffer.age[i] / 100.0f, r);
    }
}

void RotationModule::UpdateProcedural(ParticleBuffer& buffer) const
{
    const size_t count = buffer.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float r = ParticleRandom(buffer.randomSeed[i], ParticleSalt::kRotation);
        // The integral is over normalised age, so dividing by the inverse lifetime scales it to
        // real time: a constant 3 at age 50 with inverse lifetime 0.5 gives 1.5 / 0.5 = 3.
        buffer.rotation[i] += curve.IntegralMixed(buffer.age[i] / 100.0f, r, false) / buffer.invStartLifetime[i];
    }
}

void RotationModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "RotationModule"))
        return;
    curve.TransferFields(transfer, "curve");
    EndModule(transfer);
}
