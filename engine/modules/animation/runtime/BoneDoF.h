// A skeleton node's local rotation as degrees of freedom: one twist about the bone's own axis (x)
// and two swings (y, z), as normalized muscle values scaled by the axes' limits, through the
// node's `Axes` frame, signs and decomposition kind. With the fast trigonometry the humanoid code
// shares. Plain functions over caller-owned poses: any thread.
#pragma once

#include "engine/modules/animation/runtime/Skeleton.h"

namespace quorvin
{

// The node's axes record, or null when it has none (or its index lies outside the axes).
const Axes* GetNodeAxes(const Skeleton& skeleton, int32_t node);

float CosTurn(float u);   // ≈ cos(2πu)
float SinTurn(float u);   // ≈ sin(2πu)
float FastAtan2(float y, float x);
float FastArcSin(float v);
// tan(θ/2) per component, θ wrapped into one turn and the half angle kept just under π/2.
float4 TanHalfAngle(const float4& angle);

float4 AngleToMuscle(const float4& angle, const Limit& limit);
float4 MuscleToAngle(const float4& muscle, const Limit& limit);

// Muscle values of the node's local rotation (w 0); a node without axes gives its rotation's
// half-angle tangent vector.
float4 GetBoneDoF(const Skeleton& skeleton, const SkeletonPose& pose, int32_t node);
// Writes the node's local rotation from muscle values; translation and scale are untouched.
void SetBoneDoF(const Skeleton& skeleton, SkeletonPose& pose, const float4& dof, int32_t node);
// The new rotation turned so the bone points where the old one pointed (only the change about its
// own axis kept); also written back into `newRotation`.
float4 RealignBoneAxis(const Skeleton& skeleton, const float4& oldRotation, float4& newRotation, int32_t node);

} // namespace quorvin
