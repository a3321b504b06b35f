// Humanoid clip evaluation: one evaluation of a clip becomes a `HumanPose` and the root motion of
// a `MotionOutput`. The clip's curves hold the body in root space; the motion (the part that moves
// the character) is separated from the root so the pose's root and goals come out relative to the
// current motion, the previous feet relative to the previous motion, and the motion delta becomes
// the velocities. Also the loop pose blend (a looping clip's end meets its start), mirroring,
// foot speeds and the target transform. `PresampleHumanPreviousTime` runs before the curves are
// sampled at the current time, then `EvaluateHumanClip` on the sampled values. Plain functions,
// nothing allocated; one thread per clip memory and output.
#pragma once

#include "engine/modules/animation/runtime/ClipEvaluation.h"

#include <cstdint>

namespace quorvin
{

// One float per clip curve index; slots whose curve lies outside them read as absent.
struct CurveValues
{
    const float* m_Values = nullptr;
    uint32_t m_Count = 0;
};

// The previous motion, root and foot transforms, sampled at the previous clip time.
void PresampleHumanPreviousTime(const ClipMuscleConstant& constant, const ClipInput& input, MotionOutput& output,
                                ClipMemory& memory);
void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipInput& input, const CurveValues& values,
                       MotionOutput& output, HumanPose& pose, ClipMemory& memory);

// Root, goals and muscles from one value per curve (absent: 0, rotation w 1); look-at, goal
// weights and hints and the hands' other fields are not written.
void GetHumanPoseFromCurveValues(const ClipMuscleConstant& constant, const CurveValues& values, HumanPose& pose);
// The same from each curve's start value.
void GetHumanPoseFromStartValues(const ClipMuscleConstant& constant, HumanPose& pose);

// Inverse with scale: rotation conj(q), scale 1 / s, translation −rotate(conj(q), t) / s.
xform InverseX(const xform& x);
// wt(X, w): translation X.t·w, rotation ScaleRotation(X.q, w), scale 1.
xform WeightX(const xform& x, float w);

} // namespace quorvin
