/*
 * Eases a wind's direction and strength towards their targets and turns the result into shader
 * vectors and phase steps. SetTarget only notes where and when a change starts and ends; Advance
 * then moves the wind to the given time, samples the ten-entry response curves of m_Params at the
 * current strength and fills m_ShaderValues and m_PhaseDeltas. Call AddPhaseDeltas after Advance,
 * since it hands out the steps that Advance stored. The Transfer functions carry the parameters,
 * anchor and options by field name, and none of the running state.
 */
#include "engine/modules/terrain/wind/SpeedTreeWind.h"

#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Nuvra
{
namespace
{
// Adjacent string literals join, so the stem "m_afWhip" yields "m_afWhip_0" to "m_afWhip_9". The
// position in the list is the index of the float it names.
#define NUVRA_TEN(stem) stem "_0", stem "_1", stem "_2", stem "_3", stem "_4", stem "_5", stem "_6", stem "_7", stem "_8", stem "_9"

using Names = const char* const[10];

// The first index is the oscillation channel and the second the curve entry: kOscillation[3][7] is
// "Oscillation3_7" and goes with m_afOscillation[3][7].
Names kOscillation[10] = {{NUVRA_TEN("Oscillation0")}, {NUVRA_TEN("Oscillation1")}, {NUVRA_TEN("Oscillation2")},
                          {NUVRA_TEN("Oscillation3")}, {NUVRA_TEN("Oscillation4")}, {NUVRA_TEN("Oscillation5")},
                          {NUVRA_TEN("Oscillation6")}, {NUVRA_TEN("Oscillation7")}, {NUVRA_TEN("Oscillation8")},
                          {NUVRA_TEN("Oscillation9")}};
Names kGlobalDistance = {NUVRA_TEN("m_afGlobalDistance")};
Names kGlobalDirectionAdherence = {NUVRA_TEN("m_afGlobalDirectionAdherence")};
Names kFrondRippleDistance = {NUVRA_TEN("m_afFrondRippleDistance")};
// Both branch levels use these names; the struct field around them, BranchLevel1 or BranchLevel2,
// tells them apart.
Names kDistance = {NUVRA_TEN("m_afDistance")};
Names kDirectionAdherence = {NUVRA_TEN("m_afDirectionAdherence")};
Names kWhip = {NUVRA_TEN("m_afWhip")};
// These names likewise serve both leaf groups, inside LeafGroup1 and LeafGroup2.
Names kRippleDistance = {NUVRA_TEN("m_afRippleDistance")};
Names kTumbleFlip = {NUVRA_TEN("m_afTumbleFlip")};
Names kTumbleTwist = {NUVRA_TEN("m_afTumbleTwist")};
Names kTumbleDirectionAdherence = {NUVRA_TEN("m_afTumbleDirectionAdherence")};
Names kTwitchThrow = {NUVRA_TEN("m_afTwitchThrow")};
#undef NUVRA_TEN

// Entry i names m_Options[i], so the order must follow the option indices. Moving a string here
// would tie its stored flag to a different option.
const char* const kOptionNames[SpeedTreeWind::kOptionCount] = {
    "GLOBAL_WIND", "GLOBAL_PRESERVE_SHAPE", "BRANCH_SIMPLE_1", "BRANCH_DIRECTIONAL_1", "BRANCH_DIRECTIONAL_FROND_1",
    "BRANCH_TURBULENCE_1", "BRANCH_WHIP_1", "BRANCH_OSC_COMPLEX_1", "BRANCH_SIMPLE_2", "BRANCH_DIRECTIONAL_2",
    "BRANCH_DIRECTIONAL_FROND_2", "BRANCH_TURBULENCE_2", "BRANCH_WHIP_2", "BRANCH_OSC_COMPLEX_2",
    "LEAF_RIPPLE_VERTEX_NORMAL_1", "LEAF_RIPPLE_COMPUTED_1", "LEAF_TUMBLE_1", "LEAF_TWITCH_1", "LEAF_OCCLUSION_1",
    "LEAF_RIPPLE_VERTEX_NORMAL_2", "LEAF_RIPPLE_COMPUTED_2", "LEAF_TUMBLE_2", "LEAF_TWITCH_2", "LEAF_OCCLUSION_2",
    "FROND_RIPPLE_ONE_SIDED", "FROND_RIPPLE_TWO_SIDED", "FROND_RIPPLE_ADJUST_LIGHTING", "ROLLING"};

// Each curve entry is transferred as a single named float, not as an array field; `values` must
// hold at least ten floats.
void Floats(Transfer& transfer, Names& names, float* values)
{
    for (int i = 0; i < 10; ++i)
        TransferField(transfer, names[i], values[i]);
}

// Runs `fields` between BeginField and EndField. When BeginField returns false the callback is
// skipped, so the members keep what they had, and EndField is not called.
template <class Fn>
void Struct(Transfer& transfer, const char* name, const char* typeName, Fn fields)
{
    if (!transfer.BeginField(name, typeName, 0))
        return;
    fields();
    transfer.EndField();
}

void TransferBranch(Transfer& transfer, const char* name, SBranchWindLevel& b)
{
    Struct(transfer, name, "SBranchWindLevel", [&] {
        Floats(transfer, kDistance, b.m_afDistance);
        Floats(transfer, kDirectionAdherence, b.m_afDirectionAdherence);
        Floats(transfer, kWhip, b.m_afWhip);
        TransferField(transfer, "m_fTurbulence", b.m_fTurbulence);
        TransferField(transfer, "m_fTwitch", b.m_fTwitch);
        TransferField(transfer, "m_fTwitchFreqScale", b.m_fTwitchFreqScale);
    });
}

void TransferGroup(Transfer& transfer, const char* name, SWindGroup& g)
{
    Struct(transfer, name, "SWindGroup", [&] {
        Floats(transfer, kRippleDistance, g.m_afRippleDistance);
        Floats(transfer, kTumbleFlip, g.m_afTumbleFlip);
        Floats(transfer, kTumbleTwist, g.m_afTumbleTwist);
        Floats(transfer, kTumbleDirectionAdherence, g.m_afTumbleDirectionAdherence);
        Floats(transfer, kTwitchThrow, g.m_afTwitchThrow);
        TransferField(transfer, "m_fTwitchSharpness", g.m_fTwitchSharpness);
        TransferField(transfer, "m_fRollMaxScale", g.m_fRollMaxScale);
        TransferField(transfer, "m_fRollMinScale", g.m_fRollMinScale);
        TransferField(transfer, "m_fRollSpeed", g.m_fRollSpeed);
        TransferField(transfer, "m_fRollSeparation", g.m_fRollSeparation);
        TransferField(transfer, "m_fLeewardScalar", g.m_fLeewardScalar);
    });
}

// A zero vector stays zero instead of dividing by zero, and a length that is not a number also
// gives zero. (3, 0, 4) becomes (0.6, 0, 0.8).
void Normalise(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i)
        v[i] = length > 0.0f ? v[i] / length : 0.0f;
}

// The part of the span from start to end that has passed at t, held within 0 to 1: t = 3 between 2
// and 6 gives 0.25. Start and end must differ; Advance tests that before both of its calls.
double Progress(double t, double start, double end)
{
    return std::clamp((t - start) / (end - start), 0.0, 1.0);
}
} // namespace

SParams::SParams()
{
    // Clears every response curve and each scalar not set below. This works only while SParams
    // holds plain data; a member with a constructor or a virtual method would be overwritten.
    std::memset(this, 0, sizeof(*this));
    m_fStrengthResponse = 5;
    m_fDirectionResponse = 2.5f;
    m_fAnchorDistanceScale = 1;
    m_fGlobalHeight = 50;
    m_fGlobalHeightExponent = 2;
    // Each branch level starts from the same values; its distance, adherence and whip curves stay
    // zero, so an unloaded level does not move.
    for (SBranchWindLevel& b : m_sBranch)
    {
        b.m_fTurbulence = 0.3f;
        b.m_fTwitch = 0.75f;
        b.m_fTwitchFreqScale = 0.3f;
    }
    for (SWindGroup& g : m_sLeaf)
    {
        g.m_fTwitchSharpness = 20;
        g.m_fRollMaxScale = 1;
        g.m_fRollMinScale = 1;
        g.m_fRollSpeed = 0.3f;
        g.m_fRollSeparation = 0.005f;
        g.m_fLeewardScalar = 1;
    }
    m_fFrondRippleTile = 10;
    m_fFrondRippleLightingScalar = 1;
    m_fRollingNoiseSize = 0.005f;
    m_fRollingNoiseTwist = 9;
    m_fRollingNoiseTurbulence = 32;
    m_fRollingNoisePeriod = 0.4f;
    m_fRollingNoiseSpeed = 0.05f;
    m_fRollingBranchFieldMin = 0.5f;
    m_fRollingBranchLightingAdjust = 0.5f;
    m_fRollingBranchVerticalOffset = -0.5f;
    m_fRollingLeafRippleMin = 0.5f;
    m_fRollingLeafTumbleMin = 0.5f;
    m_fGustFrequency = 0;
    m_fGustStrengthMin = 0.5f;
    m_fGustStrengthMax = 1;
    m_fGustDurationMin = 1;
    m_fGustDurationMax = 4;
    m_fGustRiseScalar = 1;
    m_fGustFallScalar = 1;
}

// The strings are the field names that the transfer sees, so a member can be renamed without
// touching stored data, while changing a string changes the format.
void SParams::Transfer(::Transfer& transfer)
{
    TransferField(transfer, "m_fStrengthResponse", m_fStrengthResponse);
    TransferField(transfer, "m_fDirectionResponse", m_fDirectionResponse);
    TransferField(transfer, "m_fAnchorOffset", m_fAnchorOffset);
    TransferField(transfer, "m_fAnchorDistanceScale", m_fAnchorDistanceScale);
    for (int channel = 0; channel < 10; ++channel)
        Floats(transfer, kOscillation[channel], m_afOscillation[channel]);
    TransferField(transfer, "m_fGlobalHeight", m_fGlobalHeight);
    TransferField(transfer, "m_fGlobalHeightExponent", m_fGlobalHeightExponent);
    Floats(transfer, kGlobalDistance, m_afGlobalDistance);
    Floats(transfer, kGlobalDirectionAdherence, m_afGlobalDirectionAdherence);
    // The names count from one and the arrays from zero: BranchLevel1 is m_sBranch[0], LeafGroup1
    // is m_sLeaf[0].
    TransferBranch(transfer, "BranchLevel1", m_sBranch[0]);
    TransferBranch(transfer, "BranchLevel2", m_sBranch[1]);
    TransferGroup(transfer, "LeafGroup1", m_sLeaf[0]);
    TransferGroup(transfer, "LeafGroup2", m_sLeaf[1]);
    Floats(transfer, kFrondRippleDistance, m_afFrondRippleDistance);
    TransferField(transfer, "m_fFrondRippleTile", m_fFrondRippleTile);
    TransferField(transfer, "m_fFrondRippleLightingScalar", m_fFrondRippleLightingScalar);
    TransferField(transfer, "m_fRollingNoiseSize", m_fRollingNoiseSize);
    TransferField(transfer, "m_fRollingNoiseTwist", m_fRollingNoiseTwist);
    TransferField(transfer, "m_fRollingNoiseTurbulence", m_fRollingNoiseTurbulence);
    TransferField(transfer, "m_fRollingNoisePeriod", m_fRollingNoisePeriod);
    TransferField(transfer, "m_fRollingNoiseSpeed", m_fRollingNoiseSpeed);
    TransferField(transfer, "m_fRollingBranchFieldMin", m_fRollingBranchFieldMin);
    TransferField(transfer, "m_fRollingBranchLightingAdjust", m_fRollingBranchLightingAdjust);
    TransferField(transfer, "m_fRollingBranchVerticalOffset", m_fRollingBranchVerticalOffset);
    TransferField(transfer, "m_fRollingLeafRippleMin", m_fRollingLeafRippleMin);
    TransferField(transfer, "m_fRollingLeafTumbleMin", m_fRollingLeafTumbleMin);
    TransferField(transfer, "m_fGustFrequency", m_fGustFrequency);
    TransferField(transfer, "m_fGustStrengthMin", m_fGustStrengthMin);
    TransferField(transfer, "m_fGustStrengthMax", m_fGustStrengthMax);
    TransferField(transfer, "m_fGustDurationMin", m_fGustDurationMin);
    TransferField(transfer, "m_fGustDurationMax", m_fGustDurationMax);
    TransferField(transfer, "m_fGustRiseScalar", m_fGustRiseScalar);
    TransferField(transfer, "m_fGustFallScalar", m_fGustFallScalar);
}

SpeedTreeWind::SpeedTreeWind() : m_BranchWindAnchor{0, 0, 0}, m_MaxBranchLevel1Length(0), m_Options{}
{
}

// Direction, strength, change times, phase deltas and shader values are left out, so after a
// transfer they still hold their earlier values until SetTarget and Advance renew them.
void SpeedTreeWind::Transfer(::Transfer& transfer)
{
    Struct(transfer, "m_sParams", "SParams", [&] { m_Params.Transfer(transfer); });
    TransferField(transfer, "BranchWindAnchor0", m_BranchWindAnchor[0]);
    TransferField(transfer, "BranchWindAnchor1", m_BranchWindAnchor[1]);
    TransferField(transfer, "BranchWindAnchor2", m_BranchWindAnchor[2]);
    TransferField(transfer, "m_fMaxBranchLevel1Length", m_MaxBranchLevel1Length);
    for (int i = 0; i < kOptionCount; ++i)
        TransferField(transfer, kOptionNames[i], m_Options[i]);
}

// Copies the same set that Transfer carries. A wind in motion keeps its direction, strength and
// running change; the new curves show at the next enabled Advance, but a change already under way
// keeps the end time computed from the old response.
void SpeedTreeWind::CopyParameters(const SpeedTreeWind& source)
{
    m_Params = source.m_Params;
    std::memcpy(m_BranchWindAnchor, source.m_BranchWindAnchor, sizeof(m_BranchWindAnchor));
    m_MaxBranchLevel1Length = source.m_MaxBranchLevel1Length;
    std::memcpy(m_Options, source.m_Options, sizeof(m_Options));
}

// Starts an eased change of direction, strength or both, each with its own time span. It takes no
// time argument: a change begins at the time of the last Advance, so the times here and there must
// come from the same clock.
void SpeedTreeWind::SetTarget(const float direction[3], float strength)
{
    const double t0 = m_LastTime;
    // Only a new target starts a change. Passing the same target every frame must not restart the
    // easing, or it would never arrive.
    if (direction[0] != m_TargetDirection[0] || direction[1] != m_TargetDirection[1] ||
        direction[2] != m_TargetDirection[2])
    {
        const float* c = m_Direction;
        const float* d = direction;
        for (int i = 0; i < 3; ++i)
        {
            m_TargetDirection[i] = d[i];
            m_DirectionAtStart[i] = c[i];
            // The turn goes by way of the normalised midpoint, which keeps wide turns more even.
            // Exactly opposite directions have a zero midpoint, so the old heading holds through
            // the first half and the new one takes over in the second.
            m_MidDirection[i] = (c[i] + d[i]) * 0.5f;
        }
        Normalise(m_MidDirection);
        m_DirectionStart = t0;
        // For unit vectors q is 0 when the directions agree, 0.5 at a right angle and 1 when they
        // are opposite. The span thus runs from half the response to all of it: with a response of
        // 2.5, a right angle takes 1.25 + 0.625 = 1.875.
        const float q = 1.0f - ((c[0] * d[0] + c[1] * d[1] + c[2] * d[2]) + 1.0f) * 0.5f;
        const float response = m_Params.m_fDirectionResponse;
        const float span = response * q + response * 0.5f * (1.0f - q);
        m_DirectionEnd = t0 + double(span);
    }
    if (strength != m_TargetStrength)
    {
        // The same rule with the size of the step in place of q: from 0.2 to 0.6 with a response
        // of 5 the span is 2 + 1.5 = 3.5.
        const float a = std::fabs(strength - m_Strength);
        const float response = m_Params.m_fStrengthResponse;
        const float span = response * a + response * 0.5f * (1.0f - a);
        m_StrengthStart = t0;
        m_StrengthEnd = t0 + double(span);
        // Starting from the strength in use now, not from the old target, lets a new target arrive
        // in mid-change without a jump.
        m_StrengthAtStart = m_Strength;
        m_TargetStrength = strength;
    }
}

// Exact comparison works because a finished change lands on the target itself: Advance copies the
// direction, and a full blend gives the target strength unaltered.
bool SpeedTreeWind::IsChanging() const
{
    return m_Direction[0] != m_TargetDirection[0] || m_Direction[1] != m_TargetDirection[1] ||
           m_Direction[2] != m_TargetDirection[2] || m_Strength != m_TargetStrength;
}

// The values of a disabled wind: strength 0 and no movement distances. The ones are neutral
// factors in slots that Advance otherwise fills: a valid direction along x, the inverse height and
// its exponent, the leeward scalars and the frond lighting scalar.
void SpeedTreeWind::SetResetValues()
{
    std::memset(m_ShaderValues, 0, sizeof(m_ShaderValues));
    m_ShaderValues[kWindVector][0] = 1;
    m_ShaderValues[kWindGlobal][2] = 1;
    m_ShaderValues[kWindGlobal][3] = 1;
    m_ShaderValues[kWindLeaf1Ripple][2] = 1;
    m_ShaderValues[kWindLeaf2Ripple][2] = 1;
    m_ShaderValues[kWindFrondRipple][3] = 1;
}

// Pushes the stored anchor along the wind, tilted by m_fAnchorOffset on y. With direction (1, 0,
// 0) and offset 0.75 the unit vector is (0.8, 0.6, 0); a branch length of 10 at scale 1 then adds
// (8, 6, 0).
void SpeedTreeWind::ComputeBranchAnchor(float out[3]) const
{
    float n[3] = {m_Direction[0], m_Direction[1] + m_Params.m_fAnchorOffset, m_Direction[2]};
    Normalise(n);
    const float reach = m_MaxBranchLevel1Length * m_Params.m_fAnchorDistanceScale;
    for (int i = 0; i < 3; ++i)
        out[i] = m_BranchWindAnchor[i] + n[i] * reach;
}

// The running phases belong to the caller; this object keeps only the last step. Call it once per
// Advance for each set of phases, as a second call adds the same step again.
void SpeedTreeWind::AddPhaseDeltas(float phases[kChannelCount]) const
{
    for (int i = 0; i < kChannelCount; ++i)
        phases[i] += m_PhaseDeltas[i];
}

// The order matters: direction and strength are brought to `time` first, since the curve samples,
// phase steps and shader vectors all derive from them.
void SpeedTreeWind::Advance(bool enabled, double time)
{
    // A last time of -1 means that there was no earlier call, so the first step has no length. The
    // time is stored even when the wind is disabled, which keeps the pause out of the first step
    // after it is enabled again.
    const double dt = m_LastTime == -1.0 ? 0.0 : time - m_LastTime;
    m_LastTime = time;
    if (!enabled)
    {
        SetResetValues();
        return;
    }

    // Direction: the mean of linear and smoothstep easing, through the midpoint.
    const double p = m_DirectionEnd == m_DirectionStart ? 1.0 : Progress(time, m_DirectionStart, m_DirectionEnd);
    // p = 0.25 gives 0.125 + 0.078125 = 0.203125. Equal start and end times count as a finished
    // turn, which also avoids dividing by zero in Progress.
    const float h = float(p * 0.5 + p * p * (3.0 - 2.0 * p) * 0.5);
    if (h >= 1.0f)
    {
        // The end of the change is the target itself, so that the wind stops changing (a
        // renormalised target can differ from it in the last bit).
        std::memcpy(m_Direction, m_TargetDirection, sizeof(m_Direction));
    }
    else
    {
        // Below one half the direction goes from the start to the midpoint, after it from the
        // midpoint to the target, and k stretches each half to 0 to 1: h = 0.2 gives 0.4 on the
        // first leg, h = 0.8 gives 0.6 on the second.
        const float* from = h < 0.5f ? m_DirectionAtStart : m_MidDirection;
        const float* to = h < 0.5f ? m_MidDirection : m_TargetDirection;
        const float k = h < 0.5f ? h * 2.0f : (h - 0.5f) * 2.0f;
        for (int i = 0; i < 3; ++i)
            m_Direction[i] = from[i] * (1.0f - k) + to[i] * k;
        // A mix of two unit vectors is shorter than one, so the length is restored after each
        // step.
        Normalise(m_Direction);
    }

    // Strength: smoothstep from the strength at the change's start.
    const float v = m_StrengthEnd == m_StrengthStart ? 0.0f : float(Progress(time, m_StrengthStart, m_StrengthEnd));
    // v = 0.25 gives 0.15625, so a rise from 0 to 1 has reached strength 0.15625 after a quarter
    // of its span.
    const float blend = v * v * (3.0f - 2.0f * v);
    m_Strength = m_TargetStrength * blend + m_StrengthAtStart * (1.0f - blend);

    // A strength that is not a number (wind zones come from downloaded data) counts as calm.
    const float w = m_Strength == m_Strength ? std::clamp(m_Strength, 0.0f, 1.0f) : 0.0f;
    // Places the strength on the ten curve entries, 0 to 9. For w = 0.35, x is 3.15, so entries 3
    // and 4 are mixed with f = 0.15.
    const float x = w * 9.0f;
    const int i = int(x);
    int lower = i, upper = i + 1;
    float f = x - float(i);
    // Full strength gives i = 9, whose upper neighbour would be past the end of the curve; the
    // last entry is used alone.
    if (i > 8)
    {
        lower = upper = 9;
        f = 0.0f;
    }
    auto level = [&](const float* a) { return a[lower] * (1.0f - f) + a[upper] * f; };

    const SParams& s = m_Params;
    // A phase step is the elapsed time times the channel's rate at this strength: a rate of 2 over
    // 0.1 adds 0.2. Adding up steps, instead of multiplying the total time by the rate, keeps the
    // phase continuous when the strength changes.
    for (int n = 0; n < kChannelCount; ++n)
        m_PhaseDeltas[n] = float(dt * double(level(s.m_afOscillation[n])));

    // Divides by the channel's oscillation rate, so a faster twitch gets a lower value: sharpness
    // 20 at rate 4 gives 50. Rates near zero or below return 0 instead of a huge or negative
    // result. Leaf group 1 reads channel 5, group 2 channel 8.
    auto sharpness = [&](int channel, const SWindGroup& group) {
        const float rate = level(s.m_afOscillation[channel]);
        return rate < 1.1920929e-7f ? 0.0f : (1.0f / rate) * group.m_fTwitchSharpness * 10.0f;
    };
    auto set = [&](int vector, float x0, float y0, float z0, float w0) {
        m_ShaderValues[vector][0] = x0;
        m_ShaderValues[vector][1] = y0;
        m_ShaderValues[vector][2] = z0;
        m_ShaderValues[vector][3] = w0;
    };
    // Short names for the vectors below. The layout of each vector must agree with SetResetValues,
    // which writes neutral values into the same slots. A global height of 0 is passed as factor 1
    // instead of being inverted; a height of 50 gives 0.02.
    const SBranchWindLevel& b1 = s.m_sBranch[0];
    const SBranchWindLevel& b2 = s.m_sBranch[1];
    const SWindGroup& g1 = s.m_sLeaf[0];
    const SWindGroup& g2 = s.m_sLeaf[1];

    set(kWindVector, m_Direction[0], m_Direction[1], m_Direction[2], w);
    set(kWindGlobal, 0, level(s.m_afGlobalDistance), s.m_fGlobalHeight == 0.0f ? 1.0f : 1.0f / s.m_fGlobalHeight,
        s.m_fGlobalHeightExponent);
    set(kWindBranch, 0, level(b1.m_afDistance), 0, level(b2.m_afDistance));
    set(kWindBranchTwitch, b1.m_fTwitch, b1.m_fTwitchFreqScale, b2.m_fTwitch, b2.m_fTwitchFreqScale);
    set(kWindBranchWhip, level(b1.m_afWhip), level(b2.m_afWhip), 0, 0);
    float anchor[3];
    ComputeBranchAnchor(anchor);
    // The shader vector holds the anchor as a unit direction with its distance in w: (0, 3, 4)
    // becomes (0, 0.6, 0.8, 5). An anchor at the origin has no direction and is written as zeros.
    const float length = std::sqrt(anchor[0] * anchor[0] + anchor[1] * anchor[1] + anchor[2] * anchor[2]);
    if (length == 0.0f)
        set(kWindBranchAnchor, 0, 0, 0, 0);
    else
        set(kWindBranchAnchor, anchor[0] / length, anchor[1] / length, anchor[2] / length, length);
    set(kWindBranchAdherences, level(s.m_afGlobalDirectionAdherence),
        level(b1.m_afDirectionAdherence) * (m_Options[kBranchDirectional1] ? m_MaxBranchLevel1Length : 1.0f),
        level(b2.m_afDirectionAdherence) * (m_Options[kBranchDirectional2] ? m_MaxBranchLevel1Length : 1.0f), 0);
    set(kWindTurbulences, b1.m_fTurbulence, b2.m_fTurbulence, 0, 0);
    set(kWindLeaf1Ripple, 0, level(g1.m_afRippleDistance), g1.m_fLeewardScalar, 0);
    set(kWindLeaf1Tumble, 0, level(g1.m_afTumbleFlip), level(g1.m_afTumbleTwist), level(g1.m_afTumbleDirectionAdherence));
    set(kWindLeaf1Twitch, level(g1.m_afTwitchThrow), sharpness(5, g1), 0, 0);
    set(kWindLeaf2Ripple, 0, level(g2.m_afRippleDistance), g2.m_fLeewardScalar, 0);
    set(kWindLeaf2Tumble, 0, level(g2.m_afTumbleFlip), level(g2.m_afTumbleTwist), level(g2.m_afTumbleDirectionAdherence));
    set(kWindLeaf2Twitch, level(g2.m_afTwitchThrow), sharpness(8, g2), 0, 0);
    set(kWindFrondRipple, 0, level(s.m_afFrondRippleDistance), s.m_fFrondRippleTile, s.m_fFrondRippleLightingScalar);
}
} // namespace Nuvra
