/*
 * Evaluates a scaled curve, or a random mix of two, and integrates it once or twice over
 * normalized time. Key pairs become cubics in the time since their first key, and two containers
 * hold them: a small one for up to three keys spanning 0 to 1, built ahead of use, and a longer
 * one built on demand for integrals. MinMaxCurve picks between constants, the small form and the
 * source curve. The scalar is baked into the polynomials, so they have to be rebuilt after a
 * change of scalar, mode or curve.
 */
#include "engine/modules/particles/MinMaxCurve.h"

#include "engine/core/Math/AnimationCurveTransfer.h"
#include "engine/core/Objects/Transfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Coefficients run from the cubic term down to the constant, and x counts from the start of the
// segment, not from 0 on the curve.
float CubicAt(const float* c, float x)
{
    return ((c[0] * x + c[1]) * x + c[2]) * x + c[3];
}

// x times the single-integrated cubic.
float CubicIntegral(const float* c, float x)
{
    // Dividing each coefficient by its new power gives the integral from 0 to x: a constant 2 over
    // x 3 gives 6.
    return x * (((c[0] / 4.0f * x + c[1] / 3.0f) * x + c[2] / 2.0f) * x + c[3]);
}

// x squared times the double-integrated cubic.
float CubicDoubleIntegral(const float* c, float x)
{
    // The divisors 20, 12, 6 and 2 come from integrating each power twice: a constant 2 over x 3
    // gives 9.
    return x * x * (((c[0] / 20.0f * x + c[1] / 12.0f) * x + c[2] / 6.0f) * x + c[3] / 2.0f);
}

// The roots of b x^2 + c x + d by the thresholds of the solver.
int SolveQuadratic(float b, float c, float d, float* roots)
{
    // A tiny leading coefficient would blow up the division below, so the equation is treated as
    // linear, or as having no roots if that term is tiny too.
    if (std::fabs(b) < 1e-5f)
    {
        if (std::fabs(c) > 1e-5f)
        {
            roots[0] = -d / c;
            return 1;
        }
        return 0;
    }
    const float discriminant = c * c - 4.0f * b * d;
    if (discriminant < 0.0f)
        return 0;
    const float root = std::sqrt(discriminant);
    // A discriminant of 0 returns the same root twice, which callers have to tolerate.
    roots[0] = (root - c) / (2.0f * b);
    roots[1] = (-root - c) / (2.0f * b);
    return 2;
}
} // namespace

// Converts a Hermite segment to power form in unscaled time from k0. Keys of value 0 at time 0 and
// value 1 at time 0.5 with flat slopes give -16, 12, 0, 0, and at x 0.5 that is -2 + 3 = 1.
void SegmentCubic(const Keyframe& k0, const Keyframe& k1, float out[4])
{
    // The minimum length keeps keys at the same time from dividing by 0.
    const float s = std::max(k1.time - k0.time, 1e-4f);
    const float p = k0.value;
    const float D = k1.value - k0.value;
    const float m0 = k0.outSlope;
    const float m1 = k1.inSlope;
    // An infinite slope marks a step, so the segment holds the first key's value throughout.
    if (std::isinf(m0) || std::isinf(m1))
    {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = p;
        return;
    }
    out[0] = (s * m0 + s * m1 - 2.0f * D) / (s * s * s);
    out[1] = (3.0f * D - 2.0f * s * m0 - s * m1) / (s * s);
    out[2] = m0;
    out[3] = p;
}

// Finds one real root, divides it out and solves the quadratic that is left. Returns the number of
// roots, which are unsorted, may repeat and may lie outside the caller's segment.
int SolveCubic(float a, float b, float c, float d, float roots[3])
{
    if (std::fabs(a) < 1e-4f)
        return SolveQuadratic(b, c, d, roots);
    // Cardano in double precision on the depressed cubic t^3 + p t + q.
    const double A = double(b) / a, B = double(c) / a, C = double(d) / a;
    const double p = B - A * A / 3.0;
    const double q = 2.0 * A * A * A / 27.0 - A * B / 3.0 + C;
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    double r;
    // A negative discriminant means three real roots and a negative p, so the square root is valid
    // and the cosine form applies. The clamp keeps rounding from pushing acos out of its domain.
    if (discriminant < 0.0)
    {
        const double m = 2.0 * std::sqrt(-p / 3.0);
        const double theta = std::acos(std::clamp(3.0 * q / (p * m), -1.0, 1.0)) / 3.0;
        r = m * std::cos(theta) - A / 3.0;
    }
    else
    {
        const double s = std::sqrt(discriminant);
        r = std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s) - A / 3.0;
    }
    roots[0] = float(r);
    const float rf = float(r);
    // These are the coefficients of the cubic divided by (x - r). For x^3 - 6x^2 + 11x - 6 the
    // first root is 3, which leaves x^2 - 3x + 2 with roots 2 and 1.
    const int more = SolveQuadratic(a, rf * a + b, rf * b + c + rf * rf * a, roots + 1);
    return 1 + more;
}

// Fails, leaving the object as it was, if the curve has more than three keys or if two or three
// keys don't span 0 to 1 within 1e-4.
bool PolynomialCurve::Build(const AnimationCurve& curve, float multiplier)
{
    const int n = curve.GetKeyCount();
    if (n > 3)
        return false;
    if (n >= 2 && (std::fabs(curve.GetKey(0).time) > 1e-4f || std::fabs(curve.GetKey(n - 1).time - 1.0f) > 1e-4f))
        return false;
    *this = PolynomialCurve();
    if (n == 1)
    {
        // Both segments hold the same constant, so the result doesn't depend on the split.
        segments[0][3] = segments[1][3] = curve.GetKey(0).value;
    }
    else if (n >= 2)
    {
        SegmentCubic(curve.GetKey(0), curve.GetKey(1), segments[0]);
        if (n == 3)
        {
            SegmentCubic(curve.GetKey(1), curve.GetKey(2), segments[1]);
            split = curve.GetKey(1).time;
        }
        else
        {
            // With two keys the split is at 1, so times up to 1 use the first segment.
            std::copy(segments[0], segments[0] + 4, segments[1]);
            split = 1.0f;
        }
    }
    // Scaling has to come before the integral at the split is stored, or the two halves of
    // Integral would differ in scale.
    for (auto& segment : segments)
        for (float& c : segment)
            c *= multiplier;
    integralAtSplit = CubicIntegral(segments[0], split);
    return true;
}

float PolynomialCurve::Evaluate(float t) const
{
    return t <= split ? CubicAt(segments[0], t) : CubicAt(segments[1], t - split);
}

float PolynomialCurve::Integral(float t) const
{
    if (t <= split)
        return CubicIntegral(segments[0], t);
    return integralAtSplit + CubicIntegral(segments[1], t - split);
}

float PolynomialCurve::DoubleIntegral(float t) const
{
    if (t <= split)
        return CubicDoubleIntegral(segments[0], t);
    const float x = t - split;
    // Works like motion: the distance covered by the split, plus the speed reached there times the
    // time since, plus what the second segment adds. A constant 2 split at 0.5 gives 0.25 + 0.5 +
    // 0.25 = 1 at t 1.
    return CubicDoubleIntegral(segments[0], split) + integralAtSplit * x + CubicDoubleIntegral(segments[1], x);
}

bool FitsSegmented(const AnimationCurve& curve)
{
    const int n = curve.GetKeyCount();
    if (n == 0)
        return true;
    // Counts the segments needed: one between neighbouring keys, plus a flat one before a first
    // key that isn't at 0 and after a last key that isn't at 1. Keys at 0.2, 0.5 and 0.8 need
    // four.
    int segments = n;
    if (curve.GetKey(n - 1).time != 1.0f)
        ++segments;
    if (curve.GetKey(0).time == 0.0f)
        --segments;
    return segments < 9;
}

void SegmentedPolynomialCurve::Build(const AnimationCurve& curve, float multiplier)
{
    *this = SegmentedPolynomialCurve();
    endTimes[0] = 1.01f;
    const int n = curve.GetKeyCount();
    if (n == 1)
        coefficients[0][3] = curve.GetKey(0).value;
    if (n >= 2)
    {
        int k = 0;
        auto add = [&](const float* c, float end) {
            // Segments beyond the capacity are dropped, so callers check FitsSegmented first when
            // they need the whole curve.
            if (k >= kMaxSegments)
                return;
            std::copy(c, c + 4, coefficients[k]);
            endTimes[k] = end;
            ++k;
        };
        // Before the first key the curve holds that key's value.
        if (curve.GetKey(0).time != 0.0f)
        {
            const float c[4] = {0, 0, 0, curve.GetKey(0).value};
            add(c, curve.GetKey(0).time);
        }
        for (int i = 0; i + 1 < n; ++i)
        {
            float c[4];
            SegmentCubic(curve.GetKey(i), curve.GetKey(i + 1), c);
            add(c, curve.GetKey(i + 1).time);
        }
        if (curve.GetKey(n - 1).time != 1.0f)
        {
            const float c[4] = {0, 0, 0, curve.GetKey(n - 1).value};
            add(c, 1.0f);
        }
        count = std::max(k, 1);
        // The last end lies a little past 1 so that a t of 1, or slightly more through rounding,
        // still falls inside the segment.
        endTimes[count - 1] = 1.01f;
    }
    for (int s = 0; s < count; ++s)
        for (float& c : coefficients[s])
            c *= multiplier;
    // Running integrals from 0 to each segment's start.
    float start = 0.0f, integral = 0.0f, doubleIntegral = 0.0f;
    for (int s = 0; s < count; ++s)
    {
        integralOffsets[s] = integral;
        doubleIntegralOffsets[s] = doubleIntegral;
        // The padded last end is cut back to 1, so the offsets cover only the real range.
        const float length = std::min(endTimes[s], 1.0f) - start;
        if (length > 0.0f)
        {
            // The double integral has to be advanced first, because it needs the single integral
            // as it was at the segment's start.
            doubleIntegral += length * integral + CubicDoubleIntegral(coefficients[s], length);
            integral += CubicIntegral(coefficients[s], length);
        }
        start = std::min(endTimes[s], 1.0f);
    }
}

namespace
{
// Finds the segment holding t and sets start to its beginning. A t equal to an end time belongs to
// the earlier segment, and the last segment takes everything beyond.
int SegmentFor(const SegmentedPolynomialCurve& curve, float t, float& start)
{
    start = 0.0f;
    for (int s = 0; s < curve.count; ++s)
    {
        if (t <= curve.endTimes[s] || s == curve.count - 1)
            return s;
        start = curve.endTimes[s];
    }
    return 0;
}
} // namespace

float SegmentedPolynomialCurve::Evaluate(float t) const
{
    float start;
    const int s = SegmentFor(*this, t, start);
    return CubicAt(coefficients[s], t - start);
}

float SegmentedPolynomialCurve::Integral(float t) const
{
    float start;
    const int s = SegmentFor(*this, t, start);
    return integralOffsets[s] + CubicIntegral(coefficients[s], t - start);
}

float SegmentedPolynomialCurve::DoubleIntegral(float t) const
{
    float start;
    const int s = SegmentFor(*this, t, start);
    const float x = t - start;
    return doubleIntegralOffsets[s] + integralOffsets[s] * x + CubicDoubleIntegral(coefficients[s], x);
}

std::pair<float, float> SegmentedPolynomialCurve::IntegralExtremes() const
{
    // Starting from 0 includes the integral at time 0.
    float lo = 0.0f, hi = 0.0f;
    auto take = [&](float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    float start = 0.0f;
    for (int s = 0; s < count; ++s)
    {
        const float end = std::min(endTimes[s], 1.0f);
        take(Integral(end));
        float roots[3];
        const float* c = coefficients[s];
        // The integral can turn only where the curve itself crosses 0, so those roots and the
        // segment ends are the candidates. A line from 1 to -1 crosses at 0.5, where the integral
        // is 0.25, and ends at 0, giving the range 0 to 0.25.
        const int n = SolveCubic(c[0], c[1], c[2], c[3], roots);
        for (int i = 0; i < n; ++i)
            if (roots[i] > 0.0f && start + roots[i] < end)
                take(Integral(start + roots[i]));
        start = end;
    }
    return {lo, hi};
}

std::pair<float, float> SegmentedPolynomialCurve::DoubleIntegralExtremes() const
{
    float lo = 0.0f, hi = 0.0f;
    // An estimate from 20 even samples, from 0.05 to 1, rather than from solved turning points.
    for (int i = 1; i <= 20; ++i)
    {
        const float v = DoubleIntegral(float(i) * 0.05f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

std::pair<float, float> GetCurveRange(const AnimationCurve& curve)
{
    // A curve without keys returns this inverted range, infinity to minus infinity.
    float lo = std::numeric_limits<float>::infinity();
    float hi = -lo;
    const int n = curve.GetKeyCount();
    auto take = [&](float v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (n == 0)
        return {lo, hi};
    take(curve.GetKey(0).value);
    for (int i = 0; i + 1 < n; ++i)
    {
        const Keyframe& k0 = curve.GetKey(i);
        const Keyframe& k1 = curve.GetKey(i + 1);
        float c[4];
        SegmentCubic(k0, k1, c);
        const float span = k1.time - k0.time;
        take(CubicAt(c, span));
        // Roots of the derivative 3a h^2 + 2b h + c.
        float roots[2];
        int count = 0;
        // With almost no cubic term the derivative is a line with at most one root.
        if (std::fabs(3.0f * c[0]) < 1e-5f)
        {
            if (std::fabs(2.0f * c[1]) > 1e-5f)
                roots[count++] = -c[2] / (2.0f * c[1]);
        }
        else
        {
            const float disc = 4.0f * c[1] * c[1] - 12.0f * c[0] * c[2];
            if (disc >= 0.0f)
            {
                const float r = std::sqrt(disc);
                roots[count++] = (-2.0f * c[1] + r) / (6.0f * c[0]);
                roots[count++] = (-2.0f * c[1] - r) / (6.0f * c[0]);
            }
        }
        // Roots count from k0, so only those inside the segment are taken; its end was taken
        // above.
        for (int r = 0; r < count; ++r)
            if (roots[r] >= 0.0f && k0.time + roots[r] < k1.time)
                take(CubicAt(c, roots[r]));
    }
    return {lo, hi};
}

void SetFlatCurve(AnimationCurve& curve, float value)
{
    SetLinearCurve(curve, value, value);
}

void SetLinearCurve(AnimationCurve& curve, float from, float to)
{
    curve.GetKeys().Clear();
    // The keys are one unit apart, so the difference is also the slope: from 2 to 5 it is 3, and
    // equal slopes at both keys make a straight line.
    const float slope = to - from;
    curve.GetKeys().PushBack(Keyframe{0.0f, from, slope, slope});
    curve.GetKeys().PushBack(Keyframe{1.0f, to, slope, slope});
    curve.SetPreInfinityInternal(AnimationCurve::kInternalClamp);
    curve.SetPostInfinityInternal(AnimationCurve::kInternalClamp);
    // The keys were changed directly, so anything the curve has cached from the old ones has to
    // go.
    curve.InvalidateCache();
}

MinMaxCurve::MinMaxCurve() : m_Scalar(1.0f), m_MinMaxState(kConstant), m_IsOptimized(false)
{
    SetFlatCurve(m_MaxCurve, 1.0f);
    SetFlatCurve(m_MinCurve, 0.0f);
    m_MaxPoly.Build(m_MaxCurve, 1.0f);
    m_MinPoly.Build(m_MaxCurve, 1.0f);
}

void MinMaxCurve::SetMode(int16_t mode)
{
    // The mode decides which curve feeds the minimum polynomial, hence the rebuild.
    m_MinMaxState = mode;
    BuildPolynomials();
}

void MinMaxCurve::SetScalar(float scalar)
{
    m_Scalar = scalar;
    BuildPolynomials();
}

bool MinMaxCurve::BuildPolynomials()
{
    bool built = m_MaxPoly.Build(m_MaxCurve, m_Scalar);
    // The second build runs only if the first worked, and the fast path is switched on only if
    // both did. Outside the random states the minimum polynomial mirrors the maximum curve.
    if (built)
        built = m_MinPoly.Build(IsRandom() ? m_MinCurve : m_MaxCurve, m_Scalar);
    m_IsOptimized = built;
    return built;
}

// The factor r blends from the minimum at 0 to the maximum at 1, and t is normalized time.
float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (m_MinMaxState)
    {
    case kConstant:
        return m_Scalar;
    case kTwoConstants: {
        // Two constants are stored as the first keys of the two curves, and a missing key counts
        // as 0. With 1 and 3, scalar 2 and r 0.25 the result is 1.5 + 1.5 = 3.
        const float lo = m_MinCurve.GetKeyCount() > 0 ? m_MinCurve.GetKey(0).value : 0.0f;
        const float hi = m_MaxCurve.GetKeyCount() > 0 ? m_MaxCurve.GetKey(0).value : 0.0f;
        return (1.0f - r) * lo * m_Scalar + r * hi * m_Scalar;
    }
    default:
        break;
    }
    // The polynomials already contain the scalar, so it must not be applied again here, unlike in
    // the curve path below.
    if (m_IsOptimized)
    {
        if (m_MinMaxState == kCurve)
            return m_MaxPoly.Evaluate(t);
        return (1.0f - r) * m_MinPoly.Evaluate(t) + r * m_MaxPoly.Evaluate(t);
    }
    const float m = m_MaxCurve.Evaluate(t) * m_Scalar;
    if (m_MinMaxState == kTwoCurves)
        return r * m + (1.0f - r) * m_MinCurve.Evaluate(t) * m_Scalar;
    return m;
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    std::pair<float, float> range = GetCurveRange(m_MaxCurve);
    if (IsRandom())
    {
        const std::pair<float, float> low = GetCurveRange(m_MinCurve);
        range.first = std::min(range.first, low.first);
        range.second = std::max(range.second, low.second);
    }
    // A negative scalar swaps the ends, so they are sorted again: 1 to 3 times -2 gives -6 to -2.
    const float a = range.first * m_Scalar, b = range.second * m_Scalar;
    return {std::min(a, b), std::max(a, b)};
}

bool MinMaxCurve::CanIntegrate() const
{
    if (!FitsSegmented(m_MaxCurve))
        return false;
    // The minimum curve has to fit only when a random state uses it.
    return !IsRandom() || FitsSegmented(m_MinCurve);
}

float MinMaxCurve::IntegralMixed(float t, float r, bool twice) const
{
    // A constant v integrates to v * t and then v * t * t / 2, so 4 at t 0.5 gives 2 and 0.5.
    if (m_MinMaxState == kConstant)
        return twice ? m_Scalar * t * t * 0.5f : m_Scalar * t;
    if (m_MinMaxState == kTwoConstants)
    {
        // With r fixed, two constants reduce to a single one.
        const float v = Evaluate(t, r);
        return twice ? v * t * t * 0.5f : v * t;
    }
    if (m_IsOptimized)
    {
        const float hi = twice ? m_MaxPoly.DoubleIntegral(t) : m_MaxPoly.Integral(t);
        if (m_MinMaxState == kCurve)
            return hi;
        const float lo = twice ? m_MinPoly.DoubleIntegral(t) : m_MinPoly.Integral(t);
        return (1.0f - r) * lo + r * hi;
    }
    // Curves that don't fit the small form are rebuilt here on each call, which costs more than
    // the path above.
    SegmentedPolynomialCurve high, low;
    high.Build(m_MaxCurve, m_Scalar);
    const float hi = twice ? high.DoubleIntegral(t) : high.Integral(t);
    if (m_MinMaxState == kCurve)
        return hi;
    low.Build(m_MinCurve, m_Scalar);
    const float lo = twice ? low.DoubleIntegral(t) : low.Integral(t);
    return (1.0f - r) * lo + r * hi;
}

std::pair<float, float> MinMaxCurve::IntegralExtremes() const
{
    if (m_MinMaxState == kConstant || m_MinMaxState == kTwoConstants)
    {
        const std::pair<float, float> range = GetRange();
        // The integral of a constant over 0 to 1 runs from 0 to that constant, so the value range
        // extended to 0 covers it.
        return {std::min(0.0f, range.first), std::max(0.0f, range.second)};
    }
    SegmentedPolynomialCurve high;
    high.Build(m_MaxCurve, m_Scalar);
    std::pair<float, float> result = high.IntegralExtremes();
    if (m_MinMaxState == kTwoCurves)
    {
        SegmentedPolynomialCurve low;
        low.Build(m_MinCurve, m_Scalar);
        const std::pair<float, float> other = low.IntegralExtremes();
        // A mix of the two integrals lies between them, so the joint extremes hold for any factor
        // from 0 to 1.
        result.first = std::min(result.first, other.first);
        result.second = std::max(result.second, other.second);
    }
    return result;
}

void MinMaxCurve::TransferFields(Transfer& transfer, const char* name)
{
    if (!transfer.BeginField(name, "MinMaxCurve", 0))
        return;
    TransferField(transfer, "scalar", m_Scalar);
    TransferAnimationCurve(transfer, "maxCurve", m_MaxCurve);
    TransferAnimationCurve(transfer, "minCurve", m_MinCurve);
    TransferField(transfer, "minMaxState", m_MinMaxState);
    transfer.Align();
    transfer.EndField();
    // The polynomials aren't transferred, so they are rebuilt once the scalar, both curves and the
    // state have been read.
    if (transfer.IsReading())
        BuildPolynomials();
}
