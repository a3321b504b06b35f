// Humanoid retargeting: a `HumanPose` (muscle space, independent of proportions) becomes a local
// pose of the character's human skeleton: the root becomes the body's mass centre and orientation
// in the avatar's space, each bone gets the rotation its muscles describe, translation DoFs move
// their bones, and twist is spread along the limbs. Works on caller-provided poses without
// allocation; one thread per set of poses. The human must map its hips, legs, feet, arms and
// hands, with axes on their nodes; bones outside the skeleton are skipped.
#pragma once

#include "engine/modules/animation/runtime/Human.h"

namespace quorvin
{

// Fills `output` (in avatar space, goals from `second` when given) and the local pose; `global` is
// scratch and holds the intermediate global pose afterwards.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& pose, const HumanPose* second, const xform& avatarX,
                             HumanPose& output, SkeletonPose& local, SkeletonPose& global);
void ApplyTranslationDoF(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& scratch);
void DistributeLimbTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch);
// The twisted bone keeps the share `factor` of its twist; the child keeps its orientation.
void SplitTwist(const Human& human, SkeletonPose& local, SkeletonPose& scratch, int32_t twistedBone, int32_t childBone,
                float factor);

} // namespace quorvin
