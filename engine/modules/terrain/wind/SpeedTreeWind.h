// `SpeedTreeWind`: the wind behaviour of one tree model. The stored part is a parameter set
// (`SParams`: response times, per-strength-level arrays of ten values, the two branch levels and
// two leaf groups), a branch anchor, the longest first-level branch and 28 option flags; the
// running part eases a current direction and strength towards a target, interpolates the level
// arrays at the eased strength, advances ten oscillation channels and fills the 15 four-float
// vectors the tree shaders read. The stored form is packed: 1,332 bytes of parameters, 16 of
// anchor and length, 28 flag bytes, no alignment anywhere.
//
// The tree wind manager sets targets from the wind zones and advances each wind once a frame.
// No locks: main thread only.
#pragma once

#include <cstdint>

class Transfer;

namespace Nuvra
{
struct SBranchWindLevel
{
    float m_afDistance[10];
    float m_afDirectionAdherence[10];
    float m_afWhip[10];
    float m_fTurbulence;
    float m_fTwitch;
    float m_fTwitchFreqScale;
};
static_assert(sizeof(SBranchWindLevel) == 33 * 4, "33 floats");

struct SWindGroup
{
    float m_afRippleDistance[10];
    float m_afTumbleFlip[10];
    float m_afTumbleTwist[10];
    float m_afTumbleDirectionAdherence[10];
    float m_afTwitchThrow[10];
    float m_fTwitchSharpness;
    float m_fRollMaxScale;
    float m_fRollMinScale;
    float m_fRollSpeed;
    float m_fRollSeparation;
    float m_fLeewardScalar;
};
static_assert(sizeof(SWindGroup) == 56 * 4, "56 floats");

struct SParams
{
    float m_fStrengthResponse;
    float m_fDirectionResponse;
    float m_fAnchorOffset;
    float m_fAnchorDistanceScale;
    // Channel (outer), then strength level.
    float m_afOscillation[10][10];
    float m_fGlobalHeight;
    float m_fGlobalHeightExponent;
    float m_afGlobalDistance[10];
    float m_afGlobalDirectionAdherence[10];
    SBranchWindLevel m_sBranch[2];
    SWindGroup m_sLeaf[2];
    float m_afFrondRippleDistance[10];
    float m_fFrondRippleTile;
    float m_fFrondRippleLightingScalar;
    float m_fRollingNoiseSize;
    float m_fRollingNoiseTwist;
    float m_fRollingNoiseTurbulence;
    float m_fRollingNoisePeriod;
    float m_fRollingNoiseSpeed;
    float m_fRollingBranchFieldMin;
    float m_fRollingBranchLightingAdjust;
    float m_fRollingBranchVerticalOffset;
    float m_fRollingLeafRippleMin;
    float m_fRollingLeafTumbleMin;
    float m_fGustFrequency;
    float m_fGustStrengthMin;
    float m_fGustStrengthMax;
    float m_fGustDurationMin;
    float m_fGustDurationMax;
    float m_fGustRiseScalar;
    float m_fGustFallScalar;

    SParams();
    void Transfer(::Transfer& transfer);
};
static_assert(sizeof(SParams) == 1332, "333 floats");

class SpeedTreeWind
{
public:
    enum Option
    {
        kGlobalWind,
        kGlobalPreserveShape,
        kBranchSimple1,
        kBranchDirectional1,
        kBranchDirectionalFrond1,
        kBranchTurbulence1,
        kBranchWhip1,
        kBranchOscComplex1,
        kBranchSimple2,
        kBranchDirectional2,
        kBranchDirectionalFrond2,
        kBranchTurbulence2,
        kBranchWhip2,
        kBranchOscComplex2,
        kLeafRippleVertexNormal1,
        kLeafRippleComputed1,
        kLeafTumble1,
        kLeafTwitch1,
        kLeafOcclusion1,
        kLeafRippleVertexNormal2,
        kLeafRippleComputed2,
        kLeafTumble2,
        kLeafTwitch2,
        kLeafOcclusion2,
        kFrondRippleOneSided,
        kFrondRippleTwoSided,
        kFrondRippleAdjustLighting,
        kRolling,
        kOptionCount
    };
    // The shader vectors, in the order the shaders name them.
    enum Vector
    {
        kWindVector,
        kWindGlobal,
        kWindBranch,
        kWindBranchTwitch,
        kWindBranchWhip,
        kWindBranchAnchor,
        kWindBranchAdherences,
        kWindTurbulences,
        kWindLeaf1Ripple,
        kWindLeaf1Tumble,
        kWindLeaf1Twitch,
        kWindLeaf2Ripple,
        kWindLeaf2Tumble,
        kWindLeaf2Twitch,
        kWindFrondRipple,
        kVectorCount
    };
    static constexpr int kChannelCount = 10;

    SpeedTreeWind();

    // The stored part, the same for every transfer kind.
    void Transfer(::Transfer& transfer);

    void SetTarget(const float direction[3], float strength);
    void Advance(bool enabled, double time);
    bool IsChanging() const;
    void SetLastTime(double time) { m_LastTime = time; }
    void ComputeBranchAnchor(float out[3]) const;
    const float (*GetShaderValues() const)[4] { return m_ShaderValues; }
    void AddPhaseDeltas(float phases[kChannelCount]) const;
    // The stored part of `source`; the running state stays.
    void CopyParameters(const SpeedTreeWind& source);

    const float* GetTargetDirection() const { return m_TargetDirection; }
    float GetTargetStrength() const { return m_TargetStrength; }
    const float* GetCurrentDirection() const { return m_Direction; }
    float GetCurrentStrength() const { return m_Strength; }
    const float* GetPhaseDeltas() const { return m_PhaseDeltas; }
    double GetLastTime() const { return m_LastTime; }
    double GetStrengthChangeEnd() const { return m_StrengthEnd; }
    double GetDirectionChangeEnd() const { return m_DirectionEnd; }

    // Stored part.
    SParams m_Params;
    float m_BranchWindAnchor[3];
    float m_MaxBranchLevel1Length;
    bool m_Options[kOptionCount];

private:
    void SetResetValues();

    float m_Strength = 0;
    float m_Direction[3] = {1, 0, 0};
    double m_LastTime = -1;
    float m_TargetStrength = 0;
    double m_StrengthStart = 0, m_StrengthEnd = 0;
    float m_StrengthAtStart = 0;
    float m_TargetDirection[3] = {1, 0, 0};
    float m_MidDirection[3] = {1, 0, 0};
    double m_DirectionStart = 0, m_DirectionEnd = 0;
    float m_DirectionAtStart[3] = {1, 0, 0};
    float m_PhaseDeltas[kChannelCount] = {};
    float m_ShaderValues[kVectorCount][4] = {};
};
} // namespace Nuvra
