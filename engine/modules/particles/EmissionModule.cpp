/*
 * Turns a window of system time into a whole number of particles to emit. The rate gives a
 * fractional amount, the whole part is emitted and the rest stays in the caller's accumulator for
 * the next call, so the same accumulator has to be passed from step to step. Bursts are added
 * afterwards, and only for type 0. The module itself holds just settings, which CopyTo hands to a
 * record.
 */
#include "engine/modules/particles/EmissionModule.h"

#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cmath>

EmissionCounts CountEmission(EmissionAccumulator& accumulator, int32_t type, const MinMaxCurve& rate,
                             const float* burstTimes, const uint16_t* burstCounts, int burstCount,
                             const Vector3f& emitterVelocity, float t0, float t1, float dt, float D, float limit)
{
    // The rate is sampled at x as a share of D with random factor 1, and a negative rate counts as
    // 0.
    auto R = [&](float x) { return std::max(rate.Evaluate(D > 0.0f ? x / D : 0.0f, 1.0f), 0.0f); };
    float m = 0.0f;
    bool wrapped = false;
    float a = std::max(t0, 0.0f), b = std::max(t1, 0.0f);
    if (type != 0)
    {
        m = R(t1) * dt * Magnitude(emitterVelocity);
    }
    else
    {
        float o = b;
        if (b < a)
        {
            wrapped = true;
            // With D 5, a 4.9, b 0.1 and a rate of 10, the part after the wrap gives 1 and the
            // part up to D gives 1, so m is 2.
            m = b * R(b);
            o = D;
        }
        m += (o - a) * R(o);
    }
    // The negated test also turns a NaN into 0.
    if (!(m >= 0.0f))
        m = 0.0f;
    accumulator.spacing = m >= 1e-4f ? 1.0f / m : 1.0f;
    const float sum = std::min(m + accumulator.carry, limit);
    const float whole = std::floor(sum);
    // An m of 0.4 on a carry of 0.7 emits one particle and carries 0.1. What the limit cuts off is
    // dropped, not carried.
    accumulator.carry = sum - whole;
    EmissionCounts counts;
    counts.total = counts.continuous = uint32_t(whole);
    if (type != 0)
        return counts;
    uint64_t total = counts.total;
    const int bursts = std::min(burstCount, 4);
    if (wrapped)
    {
        for (int i = 0; i < bursts; ++i)
            if (burstTimes[i] >= 0.0f && burstTimes[i] < b)
                total += burstCounts[i];
        // The burst test excludes its upper end, so the end is moved just past D to let a burst at
        // exactly D fire.
        b = D + 1e-4f;
    }
    for (int i = 0; i < bursts; ++i)
        if (burstTimes[i] >= a && burstTimes[i] < b)
            total += burstCounts[i];
    // The sum is kept in 64 bits so that adding bursts can't overflow before the cut.
    counts.total = uint32_t(std::min<uint64_t>(total, uint64_t(std::max(limit, 0.0f))));
    return counts;
}

EmissionModule::EmissionModule()
    : ParticleSystemModule(true), m_Type(0), burstTimes{0, 0, 0, 0}, burstCounts{30, 30, 30, 30}, m_BurstCount(0)
{
}

EmissionCounts EmissionModule::Update(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity, float t0,
                                      float t1, float dt, float D, float limit) const
{
    return CountEmission(accumulator, m_Type, rate, burstTimes, burstCounts, m_BurstCount, emitterVelocity, t0, t1,
                         dt, D, limit);
}

void EmissionModule::Validate()
{
    rate.SetScalar(std::max(rate.GetScalar(), 0.0f));
    const int bursts = std::min<int>(m_BurstCount, 4);
    for (int i = 0; i < bursts; ++i)
        burstTimes[i] = std::max(burstTimes[i], 0.0f);
}

void EmissionModule::TransferFields(Transfer& transfer)
{
    if (!BeginModule(transfer, "EmissionModule"))
        return;
    TransferField(transfer, "m_Type", m_Type);
    rate.TransferFields(transfer, "rate");
    static const char* const kCounts[4] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimes[4] = {"time0", "time1", "time2", "time3"};
    for (int i = 0; i < 4; ++i)
        TransferField(transfer, kCounts[i], burstCounts[i]);
    for (int i = 0; i < 4; ++i)
        TransferField(transfer, kTimes[i], burstTimes[i]);
    TransferField(transfer, "m_BurstCount", m_BurstCount);
    transfer.Align();
    EndModule(transfer);
}

void EmissionModule::CopyTo(SubEmitterRecord& record) const
{
    record.type = m_Type;
    record.rate = rate;
    std::copy(burstTimes, burstTimes + 4, record.burstTimes);
    std::copy(burstCounts, burstCounts + 4, record.burstCounts);
    record.burstCount = m_BurstCount;
    record.emissionEnabled = enabled;
}
