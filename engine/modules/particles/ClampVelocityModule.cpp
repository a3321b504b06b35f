/*
 * Slows particles whose velocity exceeds a limit curve sampled at their age, either by overall
 * speed or separately on three axes. Update measures the stored velocity plus the animated one,
 * pulls the sum towards the limit, and subtracts the animated part again before storing.
 */
#include "engine/modules/particles/ClampVelocityModule.h"

#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <cmath>

namespace
{
// Blends the magnitude towards the limit and keeps the sign: -10 with limit 4 and e 0.5 gives -7.
float LimitTowards(float value, float limit, float e)
{
    const float magnitude = std::fabs(value);
    if (magnitude <= limit)
        return value;
    const float limited = limit * e + magnitude * (1.0f - e);
    return value < 0.0f ? -limited : limited;
}
} // namespace

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                 ParticleBuffer& buffer, size_t from, size_t to, float dt) const
{
    // Makes damping independent of the frame rate: at dampen 0.5 a step of 1/30 s removes half of
    // the excess, while a step of 1/60 s removes about 0.293, and two of those also leave half.
    const float e = 1.0f - std::pow(1.0f - dampen, 30.0f * dt);
    Matrix4x4f G;
    const bool transform = separateAxis && GetModuleSpaceTransform(state, !settings.moveWithTransform, inWorldSpace, G);
    Matrix4x4f A;
    if (transform)
        Matrix4x4f::InvertAffine(G, A);
    for (size_t i = from; i < to; ++i)
    {
        const float t = buffer.age[i] / 100.0f;
        ModuleRandom random(buffer.randomSeed[i] + ParticleSalt::kClampVelocity);
        const float r1 = random.GetFloat();
        const Vector3f animated = buffer.animatedVelocity[i];
        const Vector3f total = buffer.velocity[i] + animated;
        if (!separateAxis)
        {
            const float s = Magnitude(total);
            const float limited = LimitTowards(s, magnitude.Evaluate(t, r1), e);
            // Avoids dividing by a speed at or near zero.
            const Vector3f direction = s > 1e-5f ? total / s : Vector3f(0, 0, 0);
            buffer.velocity[i] = direction * limited - animated;
            continue;
        }
        const float r2 = random.GetFloat();
        const float r3 = random.GetFloat();
        // The limits apply along the axes of the module's space, so the velocity goes through the
        // inverse of G here and back through G afterwards.
        Vector3f T = transform ? A.MultiplyVector3(total) : total;
        T.x = LimitTowards(T.x, x.Evaluate(t, r1), e);
        T.y = LimitTowards(T.y, y.Evaluate(t, r2), e);
        T.z = LimitTowards(T.z, z.Evaluate(t, r3), e);
        buffer.velocity[i] = (transform ? G.MultiplyVector3(T) : T) - animated;
    }
}

void ClampVelocityModule::Validate()
{
    // fmax returns its other operand for a NaN, so a NaN dampen ends up as 0.
    dampen = std::fmin(std::fmax(dampen, 0.0f), 1.0f);
    for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        curve->SetScalar(curve->GetScalar() > 0.0f ? curve->GetScalar() : 0.0f);
}

void ClampVelocityModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ClampVelocityModule"))
        return;
    x.TransferFields(transfer, "x");
    y.TransferFields(transfer, "y");
    z.TransferFields(transfer, "z");
    magnitude.TransferFields(transfer, "magnitude");
    TransferField(transfer, "separateAxis", separateAxis);
    TransferField(transfer, "inWorldSpace", inWorldSpace);
    transfer.Align();
    TransferField(transfer, "dampen", dampen);
    EndModule(transfer);
}
