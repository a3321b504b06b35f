// Clip evaluation common to every avatar, and the whole root-motion evaluation of a clip on a
// generic (non-humanoid) avatar: the clip time of a normalized time (looping, clamping, reverse
// play, cycle offset), the motion transform (from motion curves, else derived from the root
// curves and shaped by the clip's root-motion options), the delta between two times across loop
// boundaries, and the velocities. Plain functions, nothing allocated, one thread per clip memory.
//
// Products: a · b composes with scale; inv(a) · b is b relative to a, without scale.
#pragma once

#include "engine/modules/animation/runtime/MotionOutput.h"
#include "engine/modules/animation/runtime/MuscleClip.h"

#include <cstdint>

namespace quorvin
{

struct ClipInput
{
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    int32_t m_TargetIndex = 0;
    float m_TargetTime = 0.0f;
    float m_Speed = 1.0f;
    bool m_Mirror = false;
    float m_CycleOffset = 0.0f;
};

// The clip time of normalized time τ: `negativeTime` is whether the time that corrects it (the
// current time for the current and previous times, its own for a target) is below 0.
ClipTime ComputeClipTime(const ClipMuscleConstant& constant, const ClipInput& input, float normalizedTime,
                         bool negativeTime);

// inv(a) · b without scale.
xform RelativeX(const xform& a, const xform& b);
// The turn of a rotation about the vertical axis.
float4 HeadingRotation(const float4& q);
// The rotation about the vertical axis by `degrees`, wrapped into [−180, 180).
float4 OrientationOffsetRotation(float degrees);

// The motion transform derived from a root transform (its translation and heading).
xform MotionFromRoot(const xform& root);
// Shapes root-derived motion transforms by the clip's options; `start` is the unshaped start
// motion, `motions` the transforms to shape (the start itself among them, or not).
void ShapeRootMotion(const ClipMuscleConstant& constant, const xform& start, xform* const* motions, uint32_t count);

// Delta from previous P to current C over `boundaries` loop crossings of the cycle [A, B].
xform GetLoopedMotionDelta(const xform& current, const xform& previous, const xform& start, const xform& stop,
                           int32_t boundaries);
// For looping clips: the boundary count from the whole cycles of the two times, and whether
// start and stop change places (playing backwards through the start).
int32_t LoopBoundaries(float currentCycles, float previousCycles, float speed, bool& exchange);

// The rotation vector of `delta.q` (x, y, z over w, w 0 replaced by a tiny value).
float4 DeltaRotationVector(const float4& q);
// Delta time from the two normalized times; velocity and angular velocity from the delta.
void WriteDeltaVelocities(const ClipMuscleConstant& constant, const ClipInput& input, const xform& delta,
                          MotionOutput& output);

void EvaluateGenericRootMotion(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& output,
                               ClipMemory& memory);

} // namespace quorvin
