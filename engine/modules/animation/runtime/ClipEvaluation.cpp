/*
 * Turns the current and previous normalized times of a clip into one step of root motion.
 * EvaluateGenericRootMotion drives the other functions: it maps both times to clip times, samples
 * the motion transform at each, takes the delta across loop boundaries, zeroes the components that
 * the loop-blend options hold still, and derives velocities. Without motion curves, the transforms
 * come from the root curves and are shaped together, so they share one offset and turn. Nothing is
 * kept here between calls; sampling works through the caller's ClipMemory.
 */
#include "engine/modules/animation/runtime/ClipEvaluation.h"

#include "engine/modules/animation/runtime/BoneDoF.h"

#include <algorithm>
#include <cmath>

namespace quorvin
{

ClipTime ComputeClipTime(const ClipMuscleConstant& constant, const ClipInput& input, float normalizedTime,
                         bool negativeTime)
{
    return ComputeClipTime(constant.m_LoopTime, normalizedTime, constant.m_CycleOffset + input.m_CycleOffset,
                           constant.m_StartTime, constant.m_StopTime, input.m_Speed, negativeTime);
}

xform RelativeX(const xform& a, const xform& b)
{
    xform r;
    // The conjugate stands in for the inverse, which holds only while a.q is of unit length.
    const float4 inverse = Conjugate(a.q);
    r.t = Rotate(inverse, b.t - a.t);
    r.q = Normalize(QuatMul(inverse, b.q));
    return r;
}

float4 HeadingRotation(const float4& q)
{
    const float4 up = Rotate(q, {0.0f, 1.0f, 0.0f, 0.0f});
    const float4 y{0.0f, 1.0f, 0.0f, 0.0f};
    const float4 c = Cross3(up, y);
    const float length = std::sqrt(Dot(up, up));
    // Unnormalized shortest arc that carries the tilted up axis back to vertical. Applied after q
    // it cancels the tilt, so only the turn about y remains; the final Normalize removes the arc's
    // length.
    const float4 arc{c.x, c.y, c.z, up.y + length};
    const float4 h = QuatMul(arc, q);
    return Normalize({0.0f, h.y, 0.0f, h.w});
}

float4 OrientationOffsetRotation(float degrees)
{
    const float theta = degrees * 0.017453292f;
    float r = std::fabs(theta) + 3.1415927f;
    // Adding pi before the remainder and subtracting it after centres the range on zero. For 270
    // degrees, 4.712 + 3.142 = 7.854, the remainder is 1.571, and the result is -1.571, or -90
    // degrees.
    r = (r - std::trunc(r / 6.2831855f) * 6.2831855f) - 3.1415927f;
    if (std::signbit(theta))
        r = -r;
    const float h = std::clamp(r * 0.5f, -1.5707954f, 1.5707954f);
    // SinTurn and CosTurn take the half angle as a fraction of a full turn, hence the factor 1/(2
    // pi).
    const float u = h * 0.15915494f;
    return {0.0f, SinTurn(u), 0.0f, CosTurn(u)};
}

xform MotionFromRoot(const xform& root)
{
    xform m;
    m.t = root.t;
    m.q = HeadingRotation(root.q);
    return m;
}

void ShapeRootMotion(const ClipMuscleConstant& constant, const xform& start, xform* const* motions, uint32_t count)
{
    float4 offset{0.0f, constant.m_Level, 0.0f, 0.0f};
    // Puts the start at height m_Level: a start at y 1.2 with level 0 gives an offset of -1.2 for
    // every transform.
    if (constant.m_KeepOriginalPositionY)
        offset.y = constant.m_Level - start.t.y;
    if (constant.m_KeepOriginalPositionXZ)
    {
        offset.x = -start.t.x;
        offset.z = -start.t.z;
    }
    float4 turn = OrientationOffsetRotation(constant.m_OrientationOffsetY);
    // Cancels the start's own heading, so the shaped start faces exactly along the orientation
    // offset.
    if (constant.m_KeepOriginalOrientation)
        turn = QuatMul(turn, Conjugate(start.q));
    xform shapedStart = start;
    shapedStart.t = start.t + offset;
    shapedStart.q = Normalize(QuatMul(turn, start.q));
    for (uint32_t i = 0; i < count; ++i)
    {
        xform& m = *motions[i];
        m.t = m.t + offset;
        m.q = Normalize(QuatMul(turn, m.q));
        if (constant.m_LoopBlendOrientation)
            m.q = shapedStart.q;
        if (constant.m_LoopBlendPositionY)
            m.t.y = shapedStart.t.y;
        if (constant.m_LoopBlendPositionXZ)
        {
            m.t.x = shapedStart.t.x;
            m.t.z = shapedStart.t.z;
        }
    }
}

xform GetLoopedMotionDelta(const xform& current, const xform& previous, const xform& start, const xform& stop,
                           int32_t boundaries)
{
    if (boundaries == 0)
        return RelativeX(previous, current);
    // Previous to the end of the cycle, then on from the start of the next one. Crossing two or
    // more boundaries in one step adds one whole cycle: longer steps than that are not played.
    xform delta = RelativeX(previous, stop);
    if (boundaries >= 2)
        delta = Compose(delta, RelativeX(start, stop));
    return Compose(delta, RelativeX(start, current));
}

int32_t LoopBoundaries(float currentCycles, float previousCycles, float speed, bool& exchange)
{
    const float d = currentCycles - previousCycles;
    const bool negativeSpeed = speed < 0.0f;
    exchange = (d < 0.0f && !negativeSpeed) || (d >= 0.0f && negativeSpeed);
    const float magnitude = std::fabs(d);
    // Whole cycles far beyond any real step (or not a number) count as one more than two.
    if (!(magnitude < 1e6f))
        return 2;
    // Truncation is harmless for differences of whole cycles, and the bound above keeps the cast
    // within int32_t.
    return int32_t(magnitude);
}

float4 DeltaRotationVector(const float4& q)
{
    // Dividing by w gives q and -q the same vector, the axis times the tangent of the half angle.
    // A 90 degree turn about y (y and w both 0.7071) gives y = 1, and normalizing (0, 1, 0, 1)
    // restores it.
    const float w = q.w != 0.0f ? q.w : 2.255548e-05f;
    return {q.x / w, q.y / w, q.z / w, 0.0f};
}

void WriteDeltaVelocities(const ClipMuscleConstant& constant, const ClipInput& input, const xform& delta,
                          MotionOutput& output)
{
    const float speed = std::fabs(input.m_Speed);
    // Normalized time times clip length over speed gives elapsed time: from 0.25 to 0.5 in a 2
    // second clip at speed 2 is 0.25 * 2 / 2 = 0.25 seconds. A zero speed gives 0, and the
    // velocity is then zero too.
    const float dt = speed != 0.0f ? (input.m_Time - input.m_PreviousTime) *
                                         (constant.m_StopTime - constant.m_StartTime) / speed
                                   : 0.0f;
    output.m_DeltaTime = dt;
    output.m_Velocity = dt != 0.0f ? float4(delta.t.x / dt, delta.t.y / dt, delta.t.z / dt, 0.0f) : float4();
    SetAngularVelocityFromDelta(output, delta.q);
}

void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& output,
                               ClipMemory& memory)
{
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    output.m_MotionX = xform();
    const bool motionCurves = HasMotionCurves(constant);
    const bool rootCurves = HasRootCurves(constant);
    // Returning here leaves m_DeltaTime and the start and stop transforms in the output as they
    // were; only the fields reset above change.
    if ((!motionCurves && !rootCurves) || constant.m_Clip.IsNull())
        return;

    const bool negative = input.m_Time < 0.0f;
    const ClipTime current = ComputeClipTime(constant, input, input.m_Time, negative);
    const ClipTime previous = ComputeClipTime(constant, input, input.m_PreviousTime, negative);

    xform start, stop, before, now;
    if (motionCurves)
    {
        start = GetMotionXStart(constant);
        stop = GetMotionXStop(constant);
        // The previous time is sampled first, so in forward play within a cycle the second sample
        // continues from the cached stream position instead of restarting.
        before = SampleMotionX(constant, memory, previous.time);
        now = SampleMotionX(constant, memory, current.time);
    }
    else
    {
        start = MotionFromRoot(GetRootXStart(constant));
        stop = MotionFromRoot(GetRootXStop(constant));
        before = MotionFromRoot(SampleRootX(constant, memory, previous.time));
        now = MotionFromRoot(SampleRootX(constant, memory, current.time));
        const xform unshapedStart = start;
        xform* const motions[] = {&start, &stop, &before, &now};
        ShapeRootMotion(constant, unshapedStart, motions, 4);
    }
    output.m_MotionX = now;
    output.m_MotionStartX = start;
    output.m_MotionStopX = stop;

    xform delta;
    if (constant.m_LoopTime)
    {
        bool exchange = false;
        const int32_t boundaries = LoopBoundaries(current.cycles, previous.cycles, input.m_Speed, exchange);
        // Going from cycle 0 to cycle 1 at positive speed gives one boundary without exchange: the
        // delta runs from before to stop, then from start to now.
        delta = exchange ? GetLoopedMotionDelta(now, before, stop, start, boundaries)
                         : GetLoopedMotionDelta(now, before, start, stop, boundaries);
    }
    else
    {
        delta = RelativeX(before, now);
    }

    float4 v = DeltaRotationVector(delta.q);
    // Keeps only the turn about y whenever root curves exist, even if the transforms came from
    // motion curves.
    if (rootCurves)
        v.x = v.z = 0.0f;
    // These options edit the delta only; m_MotionX was stored earlier and keeps its sampled
    // components.
    if (constant.m_LoopBlendPositionY)
        delta.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
        delta.t.x = delta.t.z = 0.0f;
    if (constant.m_LoopBlendOrientation)
        v.y = 0.0f;
    delta.q = Normalize({v.x, v.y, v.z, 1.0f});
    WriteDeltaVelocities(constant, input, delta, output);
}

} // namespace quorvin
