// Humanoid inverse kinematics on a human skeleton's local and global poses in avatar space: the
// spine, chest, neck, head and eyes turn to look at a point, and the legs and arms reach their
// goals' positions and rotations with two-bone IK, limb stretch and hints, as far as the pose's
// weights ask (each clamped to [0, 1]). The local pose is the result. Stateless, no allocation;
// one thread per set of poses. A human without one of its required bones (hips, spine, head and
// the limbs) skips the steps that need it.
#pragma once

#include "engine/modules/animation/runtime/Human.h"

namespace quorvin
{

void SolveHumanIK(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                  SkeletonPose& scratch);

// The turn (not normalised) from the look direction m onto the target direction g, limited to
// (1 − clampWeight) × 180 degrees.
float4 ClampLookAtRotation(const float4& m, const float4& g, float clampWeight);
// The rotation, weighted by w, to pre-multiply onto the bone's global rotation so that the point
// it looks at (from P along Q·D) turns onto T.
float4 LookAtRotation(const xform& bone, const float4& eye, const float4& eyeAxes, const float4& direction,
                      const float4& target, float w);
void StretchLimb(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& target,
                 float stretch, SkeletonPose& local, SkeletonPose& global);
void SolveTwoBoneIK(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const xform& goal,
                    SkeletonPose& local, SkeletonPose& global, float w);
void ApplyLimbHint(const Skeleton& skeleton, int32_t top, int32_t middle, int32_t end, const float4& hint,
                   SkeletonPose& local, SkeletonPose& global, float w, float threshold);
void SetEndRotation(const Human& human, const float4& rotation, uint32_t goal, SkeletonPose& local,
                    SkeletonPose& global, SkeletonPose& scratch);
void TransferEndTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t middleBone,
                      int32_t endBone, int32_t passes, float thresholdDegrees);

// (1 − w)⁴ by the fast logarithm and exponential.
float FastFourthPowerOfComplement(float w);

} // namespace quorvin
