/*
 * Gives new particles their start values and opens the per-step update. Start fills slots that the
 * caller has already added to the buffer, while StartProcedural appends slots itself for particles
 * of a batch that are still alive. Both go through Draw and then Write, which share one generator,
 * so for a fixed seed the results depend on the order and number of draws. Update applies gravity
 * and clears the velocities that are rebuilt in each pass.
 */
#include "engine/modules/particles/InitialModule.h"

#include "engine/core/Interfaces/IPhysics.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleSystemState.h"

#include <algorithm>
#include <atomic>

namespace
{
// Shared by all systems and atomic, so the message is reported once per process even if several
// threads get there together.
std::atomic<bool> gWarnedStrippedGravity{false};
} // namespace

InitialModule::InitialModule()
    : ParticleSystemModule(true), gravityModifier(0.0f), inheritVelocity(0.0f), maxNumParticles(1000)
{
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : GetNextRandomSeed());
}

void InitialModule::Validate()
{
    startLifetime.SetScalar(std::clamp(startLifetime.GetScalar(), 0.05f, 100000.0f));
    startSize.SetScalar(std::max(startSize.GetScalar(), 0.0f));
    maxNumParticles = std::max(maxNumParticles, 0);
}

InitialModule::StartValues InitialModule::Draw(float t, uint32_t t16)
{
    // Four numbers are drawn whatever the curve modes are, so changing one property's mode doesn't
    // shift the values of the others.
    const uint32_t d1 = m_Random.Get();
    const uint32_t d2 = m_Random.Get();
    const uint32_t d3 = m_Random.Get();
    const uint32_t d4 = m_Random.Get();
    // Maps the low 23 bits to a factor from 0 to 1.
    auto toFloat = [](uint32_t d) { return float(d & 0x7FFFFFu) * 1.1920930e-7f; };
    StartValues v;
    // The colour takes its byte from bits 15 to 22, the top eight of the 23 bits the other factors
    // use.
    v.color = startColor.Evaluate(t16, (d1 >> 15) & 0xFFu);
    v.size = std::max(startSize.Evaluate(t, toFloat(d2)), 0.0f);
    v.lifetime = startLifetime.Evaluate(t, toFloat(d3));
    v.rotation = startRotation.Evaluate(t, toFloat(d4));
    return v;
}

void InitialModule::Write(ParticleBuffer& buffer, size_t i, const Vector3f& origin, const Vector3f& forward,
                          const StartValues& v, float age, float invStartLifetime)
{
    buffer.position[i] = origin;
    // The velocity starts as the emitter's Z axis; startSpeed plays no part here.
    buffer.velocity[i] = forward;
    buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
    buffer.age[i] = age;
    buffer.invStartLifetime[i] = invStartLifetime;
    buffer.size[i] = v.size;
    buffer.rotation[i] = v.rotation;
    // Optional arrays are written only if the buffer has them.
    if (buffer.HasAngularVelocity())
        buffer.angularVelocity[i] = 0.0f;
    buffer.color[i] = v.color;
    // This draw comes after the four of Draw, so a started particle uses five numbers in total.
    // Moving it would change all later particles of a seeded system.
    buffer.randomSeed[i] = m_Random.Get();
    if (buffer.HasAxisOfRotation())
        buffer.axisOfRotation[i] = Vector3f(0, 0, 1);
    for (int k = 0; k < buffer.GetEmitAccumulatorCount(); ++k)
        buffer.emitAccumulator[k][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer,
                          const Matrix4x4f& emitterMatrix, size_t first, float emitTime)
{
    const float t = emitTime / settings.lengthInSec;
    const uint32_t t16 = NormalizedTimeTo16(t);
    const Vector3f origin = emitterMatrix.GetPosition();
    const Vector3f forward = emitterMatrix.GetAxisZ();
    const size_t count = buffer.GetCount();
    for (size_t i = first; i < count; ++i)
    {
        const StartValues v = Draw(t, t16);
        // Very short lifetimes get a fixed inverse instead of a division by 0. At the threshold of
        // 1e-5 both branches meet at 100000.
        Write(buffer, i, origin, forward, v, 0.0f, v.lifetime > 1e-5f ? 1.0f / v.lifetime : 100000.0f);
    }
}

void InitialModule::StartProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                    ParticleBuffer& buffer, const ProceduralEmission& batch)
{
    const float t = batch.emissionTime / settings.lengthInSec;
    const uint32_t t16 = NormalizedTimeTo16(t);
    const Matrix4x4f& emitter = settings.moveWithTransform ? ParticleSystemState::IdentityMatrix() : state.localToWorld;
    const Vector3f origin = emitter.GetPosition();
    const Vector3f forward = emitter.GetAxisZ();
    for (int32_t k = 0; k < batch.count; ++k)
    {
        const StartValues v = Draw(t, t16);
        const float L = std::max(v.lifetime, 0.0f);
        // Continuous particles are spread over the batch and bursts share its age. With age 1,
        // carry 0.5 and spacing 0.1 the first two continuous particles are 1.05 and 1.15 old, a
        // burst particle 1.
        const float e = k < batch.continuousCount ? batch.age + (float(k) + batch.carry) * batch.spacing : batch.age;
        const float remaining = L - e;
        // Particles that have already died take no slot. For an elapsed time of 0 or more this
        // also drops a lifetime of 0 before it is used as a divisor.
        if (remaining <= 0.0f)
            continue;
        const size_t i = buffer.GetCount();
        buffer.SetCount(i + 1);
        // With a lifetime of 4 and 1 elapsed, 3 remain and the stored age is 25 percent.
        Write(buffer, i, origin, forward, v, (1.0f - remaining / L) * 100.0f, 1.0f / L);
    }
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemState& state) const
{
    Vector3f g(0, -9.81f, 0);
    // Without physics the default of -9.81 on Y stays in use, and the message appears only if the
    // modifier would make gravity matter.
    if (IPhysics* physics = GetIPhysics())
        g = physics->GetGravity();
    else if (gravityModifier != 0.0f && !gWarnedStrippedGravity.exchange(true))
        ReportEngineMessage("The ParticleSystem uses a gravityModifier, but the Physics Module is stripped, so using a "
                            "default value for gravity. Disable stripping in Player Settings to fix this.",
                            0, "", 0, 512);
    g *= gravityModifier;
    // Velocities are local when the system moves with its transform, so world gravity is rotated
    // to match.
    if (settings.moveWithTransform)
        g = state.worldToLocal.MultiplyVector3(g);
    return g;
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& buffer, size_t from, size_t to, float dt) const
{
    const Vector3f g = GetGravity(settings, state) * dt;
    // Skips the loop when gravity would change the speed by less than about 0.0001 in this step.
    if (SqrMagnitude(g) > 9.999999e-9f)
        for (size_t i = from; i < to; ++i)
            buffer.velocity[i] += g;
    // This wipes the range, so it has to run before anything that adds animated velocity in the
    // same pass.
    std::fill(buffer.animatedVelocity.begin() + ptrdiff_t(from), buffer.animatedVelocity.begin() + ptrdiff_t(to),
              Vector3f(0, 0, 0));
    if (buffer.HasAngularVelocity())
        std::fill(buffer.angularVelocity.begin() + ptrdiff_t(from), buffer.angularVelocity.begin() + ptrdiff_t(to),
                  0.0f);
}

void InitialModule::TransferFields(Transfer& transfer)
{
    // Set before the transfer so that a write stores true, and again after BeginModule so that a
    // stored false doesn't survive a read.
    enabled = true;
    if (!BeginModule(transfer, "InitialModule"))
        return;
    enabled = true;
    startLifetime.TransferFields(transfer, "startLifetime");
    startSpeed.TransferFields(transfer, "startSpeed");
    startColor.TransferFields(transfer, "startColor");
    startSize.TransferFields(transfer, "startSize");
    startRotation.TransferFields(transfer, "startRotation");
    TransferField(transfer, "gravityModifier", gravityModifier);
    TransferField(transfer, "inheritVelocity", inheritVelocity);
    TransferField(transfer, "maxNumParticles", maxNumParticles);
    EndModule(transfer);
}
