/*
 * Reading a bone takes its rotation into the axes frame, splits it into three angles by the axes'
 * kind and scales these by the limits; writing rebuilds a rotation in that frame and takes it back
 * out. For kinds other than 3 both directions work on half-angle tangents, where twist and swing
 * separate with plain arithmetic. The fast sine and cosine take their angle in turns, so callers
 * multiply radians by 1 / 2π first.
 */
#include "engine/modules/animation/runtime/BoneDoF.h"

#include <algorithm>
#include <cmath>

namespace quorvin
{
namespace
{
// At 2^23 a float has no fraction bits left, so adding and subtracting that amount rounds to the
// nearest whole number: 0.75 gives 1 and 2.3 gives 2. The constant takes v's sign so that negative
// values round the same way.
float Nearest(float v)
{
    const float c = std::copysign(8388608.0f, v);
    volatile float sum = v + c; // keeps the rounding step from being folded away
    return sum - c;
}

// Approximates sin(2πr) for r from -0.25 to 0.25 and reaches 1 at 0.25; callers must fold their
// angle into that range.
float TurnPolynomial(float r)
{
    const float r2 = r * r;
    return r * (6.2831855f + r2 * (-41.283184f + r2 * 76.03546f));
}

// Half-angle tangent of one angle.
float TanHalf(float theta)
{
    float a = std::fabs(theta) + 3.1415927f;
    // Shifting by π, dropping whole turns and shifting back wraps the angle around zero: 4 becomes
    // about -2.283, which is 4 - 2π.
    a = a - std::trunc(a / 6.2831855f) * 6.2831855f - 3.1415927f;
    // The wrap works on |θ|; θ's sign bit is then exclusive-ored in.
    if (std::signbit(theta))
        a = -a;
    // At exactly π/2 the cosine below would be 0 and the tangent unbounded.
    const float h = std::clamp(a * 0.5f, -1.5707954f, 1.5707954f);
    const float u = h * 0.15915494f;
    return SinTurn(u) / CosTurn(u);
}

float ToMuscle(float a, float m, float M)
{
    if (a < 0.0f)
        return m < 0.0f ? a / -m : (m > 0.0f ? a : 0.0f);
    return M > 0.0f ? a / M : (M < 0.0f ? a : 0.0f);
}

// Inverse of ToMuscle for limits that are not 0. Nothing is clamped, so a muscle value of 2 goes
// to twice the limit.
float ToAngle(float v, float m, float M)
{
    if (v < 0.0f)
        return m < 0.0f ? -(v * m) : (m > 0.0f ? v : 0.0f);
    return M > 0.0f ? v * M : (M < 0.0f ? v : 0.0f);
}

// A half-turn rotation has w = 0, which would divide by zero in the tangent form.
float SafeW(float w)
{
    return w != 0.0f ? w : 1e-6f;
}

float4 FlipBySign(float4 t, const float4& sgn)
{
    if (std::signbit(sgn.x))
        t.x = -t.x;
    if (std::signbit(sgn.y))
        t.y = -t.y;
    if (std::signbit(sgn.z))
        t.z = -t.z;
    return t;
}

// The guard matters because the reciprocal root of 0 is not finite; negative input also gives 0,
// which FastArcSin relies on beyond ±1.
float4 Sqrt4(float m)
{
    return float4(m > 0.0f ? m * ReciprocalSqrt(m) : 0.0f, 0, 0, 0);
}
} // namespace

const Axes* GetNodeAxes(const Skeleton& skeleton, int32_t node)
{
    const int32_t a = skeleton.m_Node[node].m_AxesId;
    if (a < 0 || uint32_t(a) >= skeleton.m_AxesCount)
        return nullptr;
    return &skeleton.m_AxesArray[uint32_t(a)];
}

// The distance d to the nearest whole turn lies in 0 to 0.5, and cos(2πd) equals sin(2π(0.25 -
// d)), which fits the polynomial's range. For u = 0.5 that is -0.25, giving -1.
float CosTurn(float u)
{
    return TurnPolynomial(0.25f - std::fabs(u - Nearest(u)));
}

// Sine is the cosine a quarter turn later.
float SinTurn(float u)
{
    const float v = u - 0.25f;
    return TurnPolynomial(0.25f - std::fabs(v - Nearest(v)));
}

float FastAtan2(float y, float x)
{
    const float ay = std::fabs(y), ax = std::fabs(x);
    // The smaller over the larger keeps the ratio within 0 to 1, where the polynomial fits; the
    // steps below undo that folding. The tiny floor makes (0, 0) give 0 instead of 0 / 0.
    const float r = std::min(ay, ax) / std::max(std::max(ay, ax), 1.17549435e-38f);
    float a = r * (0.97056276f - 0.18951416f * r * r);
    if (ay > ax)
        a = 1.5707964f - a;
    if (x < 0.0f)
        a = 3.1415927f - a;
    return std::signbit(y) ? -a : a;
}

float FastArcSin(float v)
{
    const float a = std::fabs(v);
    const float root = Sqrt4(1.0f - a).x;
    const float r = 1.57046f + root * (-1.57046f + 0.202755f * a - 0.0472596f * a * a);
    return std::copysign(r, v);
}

float4 TanHalfAngle(const float4& angle)
{
    return {TanHalf(angle.x), TanHalf(angle.y), TanHalf(angle.z), TanHalf(angle.w)};
}

float4 AngleToMuscle(const float4& angle, const Limit& limit)
{
    return {ToMuscle(angle.x, limit.m_Min.x, limit.m_Max.x), ToMuscle(angle.y, limit.m_Min.y, limit.m_Max.y),
            ToMuscle(angle.z, limit.m_Min.z, limit.m_Max.z), ToMuscle(angle.w, limit.m_Min.w, limit.m_Max.w)};
}

float4 MuscleToAngle(const float4& muscle, const Limit& limit)
{
    return {ToAngle(muscle.x, limit.m_Min.x, limit.m_Max.x), ToAngle(muscle.y, limit.m_Min.y, limit.m_Max.y),
            ToAngle(muscle.z, limit.m_Min.z, limit.m_Max.z), ToAngle(muscle.w, limit.m_Min.w, limit.m_Max.w)};
}

float4 GetBoneDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node)
{
    const float4 q = pose.m_X[uint32_t(node)].q;
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        const float w = SafeW(q.w);
        return {q.x / w, q.y / w, q.z / w, 0.0f};
    }
    // Exact reverse of the frame change at the end of SetBoneDoF, so both must keep the same order
    // of factors.
    const float4 qa = Normalize(QuatMul(QuatMul(Conjugate(axes->m_PreQ), q), axes->m_PostQ));
    float4 angles;
    if (axes->m_Type == 3)
    {
        const float x = qa.x, y = qa.y, z = qa.z, w = qa.w;
        const float s = x * z - w * y;
        // Near ±0.5 the middle angle is a quarter turn and the outer two turn about the same line,
        // so the whole turn goes to the first and the third is 0.
        if (s >= 0.499999f)
            angles = {FastAtan2(x * w - y * z, -x * z - w * y), -1.5707964f, 0.0f, 0.0f};
        else if (s <= -0.499999f)
            angles = {FastAtan2(x * y - w * z, y * y + w * w - 0.5f), 1.5707964f, 0.0f, 0.0f};
        else
            angles = {FastAtan2(x * w + y * z, z * z + w * w - 0.5f), -FastArcSin(2.0f * s),
                      FastAtan2(x * y + w * z, x * x + w * w - 0.5f), 0.0f};
    }
    else
    {
        const float w = SafeW(qa.w);
        const float4 v{qa.x / w, qa.y / w, qa.z / w, 0.0f};
        float4 t = v;
        const float k = 1.0f + v.x * v.x;
        // Undoes the twist and swing products of SetBoneDoF. For kind 1, v = (1, 0.5, 0) has k = 2
        // and gives (1, 0.25, 0.25), and there 0.25 + 1 × 0.25 = 0.5 and 0.25 - 1 × 0.25 = 0
        // restore v.
        if (axes->m_Type == 1)
            t = {v.x, (v.y - v.z * v.x) / k, (v.z + v.y * v.x) / k, 0.0f};
        else if (axes->m_Type == 2)
            t = {v.x, (v.y + v.z * v.x) / k, (v.z - v.y * v.x) / k, 0.0f};
        t = FlipBySign(t, axes->m_Sgn);
        angles = {2.0f * std::atan(t.x), 2.0f * std::atan(t.y), 2.0f * std::atan(t.z), 0.0f};
    }
    float4 muscle = AngleToMuscle(angles, axes->m_Limit);
    muscle.w = 0.0f;
    return muscle;
}

void SetBoneDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, int32_t node)
{
    xform& x = pose.m_X[uint32_t(node)];
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (axes == nullptr)
    {
        // With w set to 1 the lanes are read as half-angle tangents, matching what GetBoneDoF
        // returns for such a node.
        x.q = Normalize({dof.x, dof.y, dof.z, 1.0f});
        return;
    }
    float4 qa;
    if (axes->m_Type == 3)
    {
        const float ux = dof.x * 0.5f * 0.15915494f, uy = dof.y * 0.5f * 0.15915494f, uz = dof.z * 0.5f * 0.15915494f;
        const float sX = SinTurn(ux), cX = CosTurn(ux);
        const float sY = SinTurn(uy), cY = CosTurn(uy);
        const float sZ = SinTurn(uz), cZ = CosTurn(uz);
        qa = {sX * cY * cZ - cX * sY * sZ, cX * sY * cZ + sX * cY * sZ, cX * cY * sZ - sX * sY * cZ,
              cX * cY * cZ + sX * sY * sZ};
    }
    else
    {
        // Only the three rotation lanes are used: the fourth lane's tangent is not worked out.
        const float4 angle = MuscleToAngle(dof, axes->m_Limit);
        const float4 t = FlipBySign({TanHalf(angle.x), TanHalf(angle.y), TanHalf(angle.z), 0.0f}, axes->m_Sgn);
        // Kind 1 is the swing times the twist and kind 2 the twist times the swing, written out
        // for w = 1; changing one needs the matching change in GetBoneDoF.
        if (axes->m_Type == 1)
            qa = Normalize({t.x, t.y + t.x * t.z, t.z - t.x * t.y, 1.0f});
        else if (axes->m_Type == 2)
            qa = Normalize({t.x, t.y - t.x * t.z, t.z + t.x * t.y, 1.0f});
        else
            qa = Normalize({t.x, t.y, t.z, 1.0f});
    }
    x.q = Normalize(QuatMul(QuatMul(axes->m_PreQ, qa), Conjugate(axes->m_PostQ)));
}

float4 RealignBoneAxis(const Skeleton& skeleton, const float4& oldRotation, float4& newRotation, int32_t node)
{
    const Axes* axes = GetNodeAxes(skeleton, node);
    if (axes == nullptr)
        return newRotation;
    const float4 a = Normalize(QuatMul(oldRotation, axes->m_PostQ));
    const float4 b = Normalize(QuatMul(newRotation, axes->m_PostQ));
    // The direction to which the rotation takes the x axis, which is the bone's own axis in this
    // frame.
    auto xAxis = [](const float4& q)
    {
        return float4(2.0f * (q.x * q.x + q.w * q.w - 0.5f), 2.0f * (q.x * q.y + q.w * q.z),
                      2.0f * (q.x * q.z - q.w * q.y), 0.0f);
    };
    const float4 xa = xAxis(a), xb = xAxis(b);
    const float4 c = Cross3(xb, xa);
    const float lengths = Dot(xb, xb) * Dot(xa, xa);
    // Cross product plus dot product and length as w gives the shortest turn from the new
    // direction to the old. At a right angle the cross has length 1 and w is 0 + 1, so normalizing
    // yields a half angle of 45 degrees.
    const float4 r = Normalize({c.x, c.y, c.z, Dot(xb, xa) + Sqrt4(lengths).x});
    newRotation = Normalize(QuatMul(r, newRotation));
    return newRotation;
}

} // namespace quorvin
