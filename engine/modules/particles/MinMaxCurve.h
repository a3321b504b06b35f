// `MinMaxCurve`: the value type of every numeric particle property: a constant (mode 0), a curve
// over normalised time (1), a random mix of two curves (2) or of two constants (3, the first keys
// of the two curves). Curves of at most three keys spanning 0..1 also take a two-segment
// polynomial form (`PolynomialCurve`) that the modules evaluate instead of searching keys.
// Curves of up to eight segments take the segmented form (`SegmentedPolynomialCurve`) that the
// analytic paths integrate once or twice in closed form.
//
// Stored form: "scalar" float, "maxCurve" and "minCurve" AnimationCurve, "minMaxState" SInt16,
// aligned to 4; every read rebuilds the polynomial forms. Values: any thread may evaluate a curve
// it does not share (curve evaluation writes the curve's caches).
#pragma once

#include "engine/core/Math/AnimationCurve.h"

#include <cstdint>
#include <utility>

class Transfer;

// a x^3 + b x^2 + c x + d over two segments: x = t on [0, split], x = t - split after it.
struct PolynomialCurve
{
    float segments[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    float split = 1.0f;
    float integralAtSplit = 0.0f;

    // False (and the form unusable) for more than three keys, or two or three keys that do not
    // start within 1e-4 of 0 and end within 1e-4 of 1.
    bool Build(const AnimationCurve& curve, float multiplier);
    float Evaluate(float t) const;
    // The integral over [0, t] and the double integral over [0, t].
    float Integral(float t) const;
    float DoubleIntegral(float t) const;
};

// Up to eight cubic segments over [0, 1], each x measured from its start time.
struct SegmentedPolynomialCurve
{
    enum
    {
        kMaxSegments = 8
    };
    float coefficients[kMaxSegments][4] = {};
    float integralOffsets[kMaxSegments] = {};
    float doubleIntegralOffsets[kMaxSegments] = {};
    float endTimes[kMaxSegments] = {};
    int32_t count = 1;

    // Fits the curve (the caller checks `FitsSegmented` first), times the multiplier, and fills
    // the integral offsets.
    void Build(const AnimationCurve& curve, float multiplier);
    float Evaluate(float t) const;
    float Integral(float t) const;
    float DoubleIntegral(float t) const;
    // (smallest, largest) of the single integral over [0, 1] and of the double one (sampled).
    std::pair<float, float> IntegralExtremes() const;
    std::pair<float, float> DoubleIntegralExtremes() const;
};

// Whether the curve fits eight segments: key count, plus 1 unless the last key is at 1, minus 1
// when the first is at 0, below 9.
bool FitsSegmented(const AnimationCurve& curve);

// The real roots of a x^3 + b x^2 + c x + d (0 to 3), written to `roots`.
int SolveCubic(float a, float b, float c, float d, float roots[3]);

// The cubic of a key pair in x = time - time of the first key (`a, b, c, d`); constant for a
// stepped pair.
void SegmentCubic(const Keyframe& k0, const Keyframe& k1, float out[4]);

// (minimum, maximum) of the values a curve takes; (+inf, -inf) without keys.
std::pair<float, float> GetCurveRange(const AnimationCurve& curve);

class MinMaxCurve
{
public:
    enum Mode : int16_t
    {
        kConstant = 0,
        kCurve = 1,
        kTwoCurves = 2,
        kTwoConstants = 3,
    };

    MinMaxCurve();

    // The value at normalised time t with random weight r.
    float Evaluate(float t, float r) const;
    // The maximum side alone (weight 1).
    float Evaluate(float t) const { return Evaluate(t, 1.0f); }
    // (minimum, maximum) over the values the curves can take, times the scalar.
    std::pair<float, float> GetRange() const;
    // Builds both polynomial forms; the result is stored as `IsOptimized`.
    bool BuildPolynomials();
    // Whether the curves (the minimum one too in the random modes) fit the segmented form.
    bool CanIntegrate() const;
    // The integrals of both sides over [0, t] mixed by r: single, or double with `twice`.
    float IntegralMixed(float t, float r, bool twice) const;
    // (smallest, largest) of the single integral over [0, 1] of either side.
    std::pair<float, float> IntegralExtremes() const;

    int16_t GetMode() const { return m_MinMaxState; }
    void SetMode(int16_t mode);
    float GetScalar() const { return m_Scalar; }
    void SetScalar(float scalar);
    bool IsOptimized() const { return m_IsOptimized; }
    bool IsConstant() const { return m_MinMaxState == kConstant; }
    bool IsRandom() const { return m_MinMaxState == kTwoCurves || m_MinMaxState == kTwoConstants; }
    const PolynomialCurve& GetMaxPoly() const { return m_MaxPoly; }
    const PolynomialCurve& GetMinPoly() const { return m_MinPoly; }
    // Edit then call `BuildPolynomials`.
    AnimationCurve& GetMaxCurve() { return m_MaxCurve; }
    AnimationCurve& GetMinCurve() { return m_MinCurve; }
    const AnimationCurve& GetMaxCurve() const { return m_MaxCurve; }
    const AnimationCurve& GetMinCurve() const { return m_MinCurve; }

    // The curve's stored form under `name` ("MinMaxCurve").
    void TransferFields(Transfer& transfer, const char* name);

private:
    PolynomialCurve m_MaxPoly;
    PolynomialCurve m_MinPoly;
    float m_Scalar;
    int16_t m_MinMaxState;
    bool m_IsOptimized;
    AnimationCurve m_MaxCurve;
    AnimationCurve m_MinCurve;
};

// A flat curve of two keys (0, value) and (1, value) with clamped ends.
void SetFlatCurve(AnimationCurve& curve, float value);
// A straight curve from (0, from) to (1, to).
void SetLinearCurve(AnimationCurve& curve, float from, float to);
