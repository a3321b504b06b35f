// `MotionOutput`: the root-motion part of an evaluation result (how far and how the character's
// root moved over the evaluated step, the transforms root motion needs and two weights), with its
// neutral states, the masked copy, the weighted accumulation and its finishing step, the linear
// blend, the conversions between velocities and delta transforms, and the clip time of a
// normalized time. Plain functions over caller-owned records, no allocation: any thread.
//
// The masked operations take a root-motion flag (the generic part), a humanoid flag (the human
// part) and a `HumanPoseMask`: the velocity group (velocities and gravity weight) is handled with
// root motion, or humanoid with mask bit 0; the motion, loop start and stop transforms with root
// motion; the previous root and target transforms with humanoid and bit 0; the previous feet with
// humanoid and bits 53, 54; the pivot weight factor and foot speeds with humanoid. The previous
// motion transform is scratch of one clip evaluation and none of them touches it.
#pragma once

#include "engine/modules/animation/runtime/Float4.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"

#include <cstdint>

namespace quorvin
{

struct MotionOutput
{
    float m_DeltaTime = 0.0f;
    float4 m_Velocity;
    float4 m_AngularVelocity;
    xform m_PrevMotionX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    xform m_TargetX;
    float m_GravityWeight = 0.0f;
    float m_PivotWeightFactor = 0.0f;
    float m_LeftFootSpeed = 0.0f;
    float m_LeftFootAngularSpeed = 0.0f;
    float m_RightFootSpeed = 0.0f;
    float m_RightFootAngularSpeed = 0.0f;
};

// Identity transforms, zero velocities and weights; delta time 0; foot speeds kept.
void InitMotionOutput(MotionOutput& output);
// The start of a weighted sum: zero rotations (and translations, velocities, weights, foot
// speeds), unit scales; delta time kept.
void ClearMotionAccumulator(MotionOutput& output);

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                      const HumanPoseMask& mask);
void AddMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool rootMotion, bool humanoid,
                     const HumanPoseMask& mask, float weight);
// Divides the weighted gravity and pivot weights by the total weight and gives the missing weight
// (1 − total) to the identity rotation.
void FinishMotionOutput(MotionOutput& accumulator, bool rootMotion, bool humanoid, const HumanPoseMask& mask,
                        float totalWeight);
// Moves the handled fields a share `weight` towards the source (a copy from weight 1 on).
void BlendMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool humanoid,
                       const HumanPoseMask& mask, float weight);

float4 GetDeltaPosition(const MotionOutput& output);
float4 GetDeltaRotation(const MotionOutput& output);
xform GetDeltaX(const MotionOutput& output);
void SetVelocityFromDelta(MotionOutput& output, const float4& deltaTranslation);
void SetAngularVelocityFromDelta(MotionOutput& output, const float4& deltaRotation);
void SetVelocitiesFromDeltaX(MotionOutput& output, const xform& delta);

// The rotation vector (axis × angle) of a rotation over `dt`, 0 when the rotation or dt is 0.
float4 AngularVelocityFromDelta(const float4& deltaRotation, float dt);

struct ClipTime
{
    float time = 0.0f;           // seconds
    float rangeLength = 0.0f;    // stop − start
    float normalized = 0.0f;     // u, after looping, clamping and reversal
    float cycles = 0.0f;         // whole cycles of τ + offset (looping)
};

// Looping: the fraction of τ + offset (its sign kept), plus 1 when `negativeTime`; else τ clamped
// to [0, 1]. A speed with its sign bit set (−0 included) plays backwards: u = 1 − u.
ClipTime ComputeClipTime(bool loop, float normalizedTime, float cycleOffset, float startTime, float stopTime,
                         float speed, bool negativeTime);

} // namespace quorvin
