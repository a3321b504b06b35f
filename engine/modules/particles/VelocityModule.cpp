/*
 * Turns three age-driven curves into a velocity for each particle, in two forms that share the
 * random weights and the choice of space. Update handles a range of particles and adds only to the
 * animated velocity; UpdateProcedural handles the whole buffer and also adds the curves' integral
 * since birth to the position. CalculateProceduralBounds widens a box by the reach of that
 * integral. These methods add to what is already there, so running one twice counts its effect
 * twice.
 */
#include "engine/modules/particles/VelocityModule.h"

#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/modules/particles/ParticleBuffer.h"
#include "engine/modules/particles/ParticleModuleUtility.h"
#include "engine/modules/particles/ParticleRandom.h"

#include <algorithm>

namespace
{
// The three axis weights of a particle: three draws of a generator seeded with seed - 520366028.
void VelocityWeights(uint32_t seed, float& rx, float& ry, float& rz)
{
    // The weights depend on the seed alone, so a particle gets the same three in every frame and
    // in both update paths without storing them. The draw order ties each number to its axis.
    ModuleRandom random(seed + ParticleSalt::kVelocity);
    rx = random.GetFloat();
    ry = random.GetFloat();
    rz = random.GetFloat();
}

// The axis through its maximum curve (times the scalar), mixed with the minimum one only in
// two-curves mode.
float VelocityAxisCurve(const MinMaxCurve& c, float t, float r)
{
    const float m = c.GetMaxCurve().Evaluate(t) * c.GetScalar();
    // With a scaled maximum of 4, a scaled minimum of 1 and r = 0.25 this gives 0.25 × 4 + 0.75 ×
    // 1 = 1.75.
    if (c.GetMode() == MinMaxCurve::kTwoCurves)
        return r * m + (1.0f - r) * c.GetMinCurve().Evaluate(t) * c.GetScalar();
    return m;
}
} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& buffer, size_t from, size_t to) const
{
    Matrix4x4f T;
    const bool transform = GetModuleSpaceTransform(state, !settings.moveWithTransform, inWorldSpace, T);
    if (x.IsConstant() && y.IsConstant() && z.IsConstant())
    {
        // Constant axes depend on neither age nor seed, so one vector is built and transformed
        // once for the whole range.
        Vector3f v(x.GetScalar(), y.GetScalar(), z.GetScalar());
        if (transform)
            v = T.MultiplyVector3(v);
        for (size_t i = from; i < to; ++i)
            buffer.animatedVelocity[i] += v;
        return;
    }
    // The polynomial paths need all three axes to qualify; a single axis that does not sends the
    // whole vector through the general curves.
    const bool optimized = x.IsOptimized() && y.IsOptimized() && z.IsOptimized();
    const bool allRandom = x.IsRandom() && y.IsRandom() && z.IsRandom();
    for (size_t i = from; i < to; ++i)
    {
        // Age is held as a percentage of the lifetime: 50 gives t = 0.5.
        const float t = buffer.age[i] / 100.0f;
        Vector3f v;
        if (optimized && allRandom)
        {
            float rx, ry, rz;
            VelocityWeights(buffer.randomSeed[i], rx, ry, rz);
            auto mix = [t](const MinMaxCurve& c, float r) {
                return (1.0f - r) * c.GetMinPoly().Evaluate(t) + r * c.GetMaxPoly().Evaluate(t);
            };
            v = Vector3f(mix(x, rx), mix(y, ry), mix(z, rz));
        }
        else if (optimized)
            v = Vector3f(x.GetMaxPoly().Evaluate(t), y.GetMaxPoly().Evaluate(t), z.GetMaxPoly().Evaluate(t));
        else
        {
            float rx, ry, rz;
            VelocityWeights(buffer.randomSeed[i], rx, ry, rz);
            v = Vector3f(VelocityAxisCurve(x, t, rx), VelocityAxisCurve(y, t, ry), VelocityAxisCurve(z, t, rz));
        }
        if (transform)
            v = T.MultiplyVector3(v);
        buffer.animatedVelocity[i] += v;
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                      ParticleBuffer& buffer) const
{
    Matrix4x4f T;
    const bool transform = GetModuleSpaceTransform(state, !settings.moveWithTransform, inWorldSpace, T);
    const size_t count = buffer.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = buffer.age[i] / 100.0f;
        float rx, ry, rz;
        VelocityWeights(buffer.randomSeed[i], rx, ry, rz);
        const float lifetime = 1.0f / buffer.invStartLifetime[i];
        Vector3f displacement(x.IntegralMixed(t, rx, false), y.IntegralMixed(t, ry, false),
                              z.IntegralMixed(t, rz, false));
        // The integral runs over normalised age, so it is scaled by the lifetime in seconds. A
        // steady speed of 2 at half of a 5 second life integrates to 1, and 1 × 5 moves the
        // particle 5 units.
        displacement *= lifetime;
        Vector3f current(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
        if (transform)
        {
            displacement = T.MultiplyVector3(displacement);
            current = T.MultiplyVector3(current);
        }
        // This is the displacement since birth, not that of one frame, so the position must not
        // contain it yet.
        buffer.position[i] += displacement;
        buffer.animatedVelocity[i] += current;
    }
}

void VelocityModule::CalculateProceduralBounds(MinMaxAABB& box, const ParticleSystemState& state,
                                               float maxLifetime) const
{
    const std::pair<float, float> ex = x.IntegralExtremes(), ey = y.IntegralExtremes(), ez = z.IntegralExtremes();
    MinMaxAABB local(Vector3f(ex.first, ey.first, ez.first) * maxLifetime,
                     Vector3f(ex.second, ey.second, ez.second) * maxLifetime);
    if (inWorldSpace)
    {
        // A world-space reach has to be brought into the system's axes before it can widen the
        // box.
        local = RotateParticleBox(local, state.worldToLocal);
    }
    // Adding corner to corner sums the two ranges: -1 .. 1 widened by 0 .. 6 becomes -1 .. 7.
    box.m_Min += local.m_Min;
    box.m_Max += local.m_Max;
}

void VelocityModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "VelocityModule"))
        return;
    x.TransferFields(transfer, "x");
    y.TransferFields(transfer, "y");
    z.TransferFields(transfer, "z");
    TransferField(transfer, "inWorldSpace", inWorldSpace);
    transfer.Align();
    EndModule(transfer);
}
