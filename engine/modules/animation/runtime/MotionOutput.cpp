/*
 * Copies, sums and blends motion records by groups of fields, and converts between velocities and
 * delta transforms. `HandledGroups` turns the flags and mask into groups, and
 * `ForHandledTransforms` applies one operation to the transforms of those groups. A weighted sum
 * runs `ClearMotionAccumulator`, then `AddMotionOutput` for each source, then `FinishMotionOutput`
 * with the sum of the weights. Those calls need the same flags and mask, or fields are summed
 * without being finished. The velocity conversions read the record's delta time, so it has to be
 * set first.
 */
#include "engine/modules/animation/runtime/MotionOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorvin
{
namespace
{
struct Groups
{
    bool velocity = false;
    bool motion = false;
    bool root = false;
    bool leftFoot = false;
    bool rightFoot = false;
    bool human = false;
};

Groups HandledGroups(bool rootMotion, bool humanoid, const HumanPoseMask& mask)
{
    Groups g;
    // Mask bits count only for a humanoid. Bit 0 opens two groups, the velocities and the root
    // transforms, so velocities can be handled while the motion transforms are not.
    const bool rootBit = humanoid && HumanPoseMaskBit(mask, 0);
    g.velocity = rootMotion || rootBit;
    g.motion = rootMotion;
    g.root = rootBit;
    g.leftFoot = humanoid && MaskHasLeftFootGoal(mask);
    g.rightFoot = humanoid && MaskHasRightFootGoal(mask);
    g.human = humanoid;
    return g;
}

// Calls f(destination transform, source transform) for every handled transform.
template <class Out, class In, class F>
void ForHandledTransforms(Out& a, In& b, const Groups& g, F&& f)
{
    // Both records may be the same one, as in `FinishMotionOutput`; f then gets the same transform
    // twice.
    if (g.motion)
    {
        f(a.m_MotionX, b.m_MotionX);
        f(a.m_MotionStartX, b.m_MotionStartX);
        f(a.m_MotionStopX, b.m_MotionStopX);
    }
    if (g.root)
    {
        f(a.m_PrevRootX, b.m_PrevRootX);
        f(a.m_TargetX, b.m_TargetX);
    }
    if (g.leftFoot)
        f(a.m_PrevLeftFootX, b.m_PrevLeftFootX);
    if (g.rightFoot)
        f(a.m_PrevRightFootX, b.m_PrevRightFootX);
}

// A quaternion and its negation are the same rotation, but summing opposite signs cancels them.
// This picks the sign on the reference's side. Against a zero reference the dot product is 0 and q
// is kept, so the first source added to a cleared sum sets the side.
float4 Hemisphere(const float4& reference, const float4& q)
{
    return Dot(reference, q) < 0.0f ? -q : q;
}

float Lerp(float a, float b, float w)
{
    return a + w * (b - a);
}

float4 Lerp(const float4& a, const float4& b, float w)
{
    return a + w * (b - a);
}

// Foot speeds take the larger value, not a weighted one, so a source counts in full even at a
// small weight.
void MaxFootSpeeds(MotionOutput& a, const MotionOutput& b)
{
    a.m_LeftFootSpeed = std::max(a.m_LeftFootSpeed, b.m_LeftFootSpeed);
    a.m_LeftFootAngularSpeed = std::max(a.m_LeftFootAngularSpeed, b.m_LeftFootAngularSpeed);
    a.m_RightFootSpeed = std::max(a.m_RightFootSpeed, b.m_RightFootSpeed);
    a.m_RightFootAngularSpeed = std::max(a.m_RightFootAngularSpeed, b.m_RightFootAngularSpeed);
}

// `m_PrevMotionX` is left out, so initialising and clearing both keep it.
void SetAllTransforms(MotionOutput& output, const xform& x)
{
    output.m_MotionX = x;
    output.m_MotionStartX = x;
    output.m_MotionStopX = x;
    output.m_PrevRootX = x;
    output.m_PrevLeftFootX = x;
    output.m_PrevRightFootX = x;
    output.m_TargetX = x;
}
} // namespace

void InitMotionOutput(MotionOutput& output)
{
    output.m_DeltaTime = 0.0f;
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    SetAllTransforms(output, xform());
    output.m_GravityWeight = 0.0f;
    output.m_PivotWeightFactor = 0.0f;
}

void ClearMotionAccumulator(MotionOutput& output)
{
    output.m_Velocity = float4();
    output.m_AngularVelocity = float4();
    // The sum has to start from a zero quaternion: the default identity would add a share of 1
    // that no weight accounts for.
    xform zero;
    zero.q = float4();
    SetAllTransforms(output, zero);
    output.m_GravityWeight = 0.0f;
    output.m_PivotWeightFactor = 0.0f;
    output.m_LeftFootSpeed = 0.0f;
    output.m_LeftFootAngularSpeed = 0.0f;
    output.m_RightFootSpeed = 0.0f;
    output.m_RightFootAngularSpeed = 0.0f;
}

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const HumanPoseMask& mask)
{
    const Groups g = HandledGroups(rootMotion, humanoid, mask);
    if (g.velocity)
    {
        destination.m_Velocity = source.m_Velocity;
        destination.m_AngularVelocity = source.m_AngularVelocity;
        destination.m_GravityWeight = source.m_GravityWeight;
    }
    ForHandledTransforms(destination, source, g, [](xform& a, const xform& b) { a = b; });
    if (g.human)
    {
        destination.m_PivotWeightFactor = source.m_PivotWeightFactor;
        destination.m_LeftFootSpeed = source.m_LeftFootSpeed;
        destination.m_LeftFootAngularSpeed = source.m_LeftFootAngularSpeed;
        destination.m_RightFootSpeed = source.m_RightFootSpeed;
        destination.m_RightFootAngularSpeed = source.m_RightFootAngularSpeed;
    }
}

void AddMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool rootMotion, bool humanoid,
                     const HumanPoseMask& mask, float weight)
{
    const Groups g = HandledGroups(rootMotion, humanoid, mask);
    if (g.velocity)
    {
        // Velocities are not divided by the total later, unlike the gravity weight. One source
        // with velocity 4 and gravity weight 1, added at weight 0.5, finishes with velocity 2 and
        // gravity weight 1.
        accumulator.m_Velocity = accumulator.m_Velocity + weight * source.m_Velocity;
        accumulator.m_AngularVelocity = accumulator.m_AngularVelocity + weight * source.m_AngularVelocity;
        accumulator.m_GravityWeight += weight * source.m_GravityWeight;
    }
    ForHandledTransforms(accumulator, source, g,
                         [weight](xform& a, const xform& b)
                         {
                             // Scales are not summed; they keep the unit value set by the clear.
                             a.t = a.t + weight * b.t;
                             // The side is chosen against the running sum, so the order in which
                             // sources are added can matter.
                             a.q = a.q + weight * Hemisphere(a.q, b.q);
                         });
    if (g.human)
    {
        accumulator.m_PivotWeightFactor += weight * source.m_PivotWeightFactor;
        MaxFootSpeeds(accumulator, source);
    }
}

void FinishMotionOutput(MotionOutput& accumulator, bool rootMotion, bool humanoid, const HumanPoseMask& mask,
                        float totalWeight)
{
    const Groups g = HandledGroups(rootMotion, humanoid, mask);
    // Only a positive total divides: with nothing added (or a total that is not a number) the
    // weights stay as summed and the whole fill goes to the identity rotation.
    const bool divide = totalWeight > 0.0f;
    if (g.velocity && divide)
        accumulator.m_GravityWeight /= totalWeight;
    // A total of 0.75 gives the identity a share of 0.25, and a total of 1.5 gives it none. With
    // nothing added the sum is zero, and the full share of 1 makes the result the identity instead
    // of normalising a zero quaternion.
    const float fill = totalWeight >= 1.0f ? 0.0f : (divide ? 1.0f - totalWeight : 1.0f);
    const float4 identityShare{0.0f, 0.0f, 0.0f, fill};
    ForHandledTransforms(accumulator, accumulator, g,
                         [&identityShare](xform& a, const xform&) { a.q = Normalize(a.q + identityShare); });
    if (g.human && divide)
        accumulator.m_PivotWeightFactor /= totalWeight;
}

void BlendMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                       const HumanPoseMask& mask, float weight)
{
    // Written as a negation so that a weight that is not a number also takes the copy. The copy
    // replaces the foot speeds, while the blend below keeps the larger ones.
    if (!(weight < 1.0f))
    {
        CopyMotionOutput(destination, source, rootMotion, humanoid, mask);
        return;
    }
    const Groups g = HandledGroups(rootMotion, humanoid, mask);
    if (g.velocity)
    {
        destination.m_Velocity = Lerp(destination.m_Velocity, source.m_Velocity, weight);
        destination.m_AngularVelocity = Lerp(destination.m_AngularVelocity, source.m_AngularVelocity, weight);
        destination.m_GravityWeight = Lerp(destination.m_GravityWeight, source.m_GravityWeight, weight);
    }
    ForHandledTransforms(destination, source, g,
                         [weight](xform& a, const xform& b)
                         {
                             a.t = Lerp(a.t, b.t, weight);
                             a.s = Lerp(a.s, b.s, weight);
                             // Interpolates the components linearly along the shorter way round,
                             // then restores unit length, which the linear step does not keep.
                             a.q = Normalize(Lerp(a.q, Hemisphere(a.q, b.q), weight));
                         });
    if (g.human)
    {
        destination.m_PivotWeightFactor = Lerp(destination.m_PivotWeightFactor, source.m_PivotWeightFactor, weight);
        MaxFootSpeeds(destination, source);
    }
}

float4 GetDeltaPosition(const MotionOutput& output)
{
    return output.m_Velocity * output.m_DeltaTime;
}

// Treats velocity times delta time as a rotation vector: its direction is the axis and its length
// the angle in radians. An angular velocity of 2 about y over 0.5 gives angle 1 and the quaternion
// (0, 0.479, 0, 0.878).
float4 GetDeltaRotation(const MotionOutput& output)
{
    const float4 v = output.m_AngularVelocity * output.m_DeltaTime;
    const float angle = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Without this exit a zero angle would divide 0 by 0 below.
    if (angle == 0.0f)
        return IdentityQuaternion();
    const float k = std::sin(angle * 0.5f) / angle;
    return {v.x * k, v.y * k, v.z * k, std::cos(angle * 0.5f)};
}

xform GetDeltaX(const MotionOutput& output)
{
    xform x;
    x.t = GetDeltaPosition(output);
    x.q = GetDeltaRotation(output);
    return x;
}

// The inverse of `GetDeltaPosition`; a delta time of 0 gives zero velocity instead of a division
// by zero.
void SetVelocityFromDelta(MotionOutput& output, const float4& deltaTranslation)
{
    const float dt = output.m_DeltaTime;
    output.m_Velocity = dt != 0.0f ? deltaTranslation * (1.0f / dt) : float4();
}

// The inverse of `GetDeltaRotation`. For (0, 0.479, 0, 0.878) over 0.5, s is 0.479, the angle 1
// and k about 4.18, which gives 2 about y again.
float4 AngularVelocityFromDelta(const float4& deltaRotation, float dt)
{
    const float4 q = Normalize(deltaRotation);
    const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s == 0.0f || dt == 0.0f)
        return float4();
    // A normalised rotation's vector part can round a hair above 1.
    const float angle = 2.0f * std::asin(std::min(s, 1.0f));
    const float k = angle / s / dt;
    return {q.x * k, q.y * k, q.z * k, 0.0f};
}

void SetAngularVelocityFromDelta(MotionOutput& output, const float4& deltaRotation)
{
    output.m_AngularVelocity = AngularVelocityFromDelta(deltaRotation, output.m_DeltaTime);
}

void SetVelocitiesFromDeltaX(MotionOutput& output, const xform& delta)
{
    SetVelocityFromDelta(output, delta.t);
    SetAngularVelocityFromDelta(output, delta.q);
}

ClipTime ComputeClipTime(bool loop, float normalizedTime, float cycleOffset, float startTime, float stopTime,
                         float speed, bool negativeTime)
{
    ClipTime result;
    float u;
    if (loop)
    {
        float whole = 0.0f;
        // Splits towards zero: 2.25 with offset 0.5 gives u 0.75 and 2 cycles, while −0.25 gives u
        // −0.25 and no whole cycle.
        u = std::modf(normalizedTime + cycleOffset, &whole);
        // Brings a negative fraction into the range, −0.25 becoming 0.75; the cycle count is not
        // changed. The flag belongs with a negative sum, since for a positive one it would push u
        // above 1.
        if (negativeTime)
            u += 1.0f;
        result.cycles = whole;
    }
    else
    {
        u = std::clamp(normalizedTime, 0.0f, 1.0f);
    }
    // Reversal comes after looping and clamping, so it mirrors the final position. In a range from
    // 1 to 5, u 0.75 is time 4 forwards and, turned into 0.25, time 2 backwards.
    if (std::signbit(speed))
        u = 1.0f - u;
    result.rangeLength = stopTime - startTime;
    result.normalized = u;
    result.time = startTime + result.rangeLength * u;
    return result;
}

} // namespace quorvin
