/*
 * Applies a curve-driven acceleration to particles along two paths. Update steps the velocities by
 * dt, while IntegrateProcedural adds the closed-form integrals of the same curves to position and
 * velocity in one go, which relies on CanIntegrate holding for the curves. Both use the same space
 * transform and, unless the factors are redrawn per frame, the same random factors per particle.
 */
#include "engine/modules/particles/ForceModule.h"

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& buffer, size_t from, size_t to, float dt)
{
    Matrix4x4f R;
    const bool transform = GetModuleSpaceTransform(state, !settings.moveWithTransform, inWorldSpace, R);
    // Three constants give one force for all particles, so it is transformed once and no random
    // numbers are drawn.
    if (x.IsConstant() && y.IsConstant() && z.IsConstant())
    {
        Vector3f F(x.GetScalar(), y.GetScalar(), z.GetScalar());
        if (transform)
            F = R.MultiplyVector3(F);
        for (size_t i = from; i < to; ++i)
            buffer.velocity[i] += F * dt;
        return;
    }
    for (size_t i = from; i < to; ++i)
    {
        const float t = buffer.age[i] / 100.0f;
        float rx, ry, rz;
        if (randomizePerFrame)
        {
            // These draws advance the module's own generator, so Update can't be const and the
            // results depend on how many particles were stepped before.
            rx = m_Random.GetFloat();
            ry = m_Random.GetFloat();
            rz = m_Random.GetFloat();
        }
        else
        {
            // Reseeding from the particle's seed gives it the same three factors in each step. The
            // x, y, z draw order has to match IntegrateProcedural, or the two paths would differ.
            ModuleRandom random(buffer.randomSeed[i] + ParticleSalt::kForce);
            rx = random.GetFloat();
            ry = random.GetFloat();
            rz = random.GetFloat();
        }
        Vector3f F(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
        if (transform)
            F = R.MultiplyVector3(F);
        buffer.velocity[i] += F * dt;
    }
}

void ForceModule::IntegrateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                      ParticleBuffer& buffer) const
{
    Matrix4x4f R;
    const bool transform = GetModuleSpaceTransform(state, !settings.moveWithTransform, inWorldSpace, R);
    const size_t count = buffer.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        // The curves run over normalized age, so one integration scales by the lifetime L and two
        // by its square. A constant force of 2 with L 4 at age 50 gives dv 2 * 0.5 * 4 = 4 and dp
        // 2 * 0.125 * 16 = 4, the same as two seconds at acceleration 2.
        const float L = 1.0f / buffer.invStartLifetime[i];
        const float t = buffer.age[i] / 100.0f;
        ModuleRandom random(buffer.randomSeed[i] + ParticleSalt::kForce);
        const float rx = random.GetFloat(), ry = random.GetFloat(), rz = random.GetFloat();
        Vector3f dv(x.IntegralMixed(t, rx, false), y.IntegralMixed(t, ry, false), z.IntegralMixed(t, rz, false));
        Vector3f dp(x.IntegralMixed(t, rx, true), y.IntegralMixed(t, ry, true), z.IntegralMixed(t, rz, true));
        dv *= L;
        dp *= L * L;
        if (transform)
        {
            dv = R.MultiplyVector3(dv);
            dp = R.MultiplyVector3(dp);
        }
        buffer.position[i] += dp;
        buffer.velocity[i] += dv;
    }
}

void ForceModule::CalculateProceduralBounds(MinMaxAABB& box, const ParticleSystemState& state, float T) const
{
    const std::pair<float, float> rx = x.GetRange(), ry = y.GetRange(), rz = z.GetRange();
    const float T2 = T * T;
    // A range of -1 to 3 with T 2 moves the box's lower side by -4 and its upper side by 12.
    MinMaxAABB local(Vector3f(rx.first, ry.first, rz.first) * T2, Vector3f(rx.second, ry.second, rz.second) * T2);
    if (inWorldSpace)
        local = RotateParticleBox(local, state.worldToLocal);
    box.m_Min += local.m_Min;
    box.m_Max += local.m_Max;
}

void ForceModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "ForceModule"))
        return;
    x.TransferFields(transfer, "x");
    y.TransferFields(transfer, "y");
    z.TransferFields(transfer, "z");
    TransferField(transfer, "inWorldSpace", inWorldSpace);
    TransferField(transfer, "randomizePerFrame", randomizePerFrame);
    transfer.Align();
    EndModule(transfer);
}
