// Operations on whole human poses: construction and resets, copies (full, muscles only, under a
// `HumanPoseMask`), compose, difference and weight, left-right mirroring, the mixer's weighted
// accumulation and the layer mixer's override and additive layering. Look-at, goal weights and
// hints and the hands' grab fields are never touched (construction aside). The output may be
// the same pose as an input. Plain functions over the poses passed in: any thread.
//
// Mask bits (bit i in word i / 32): 0 the root, 1-52 the body muscles, 53-56 the goals, 57 and 58
// the left and right fingers, 59-65 the translation DoFs. The full mask sets these 66 bits.
#pragma once

#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/Human.h"

namespace quorvin
{

enum : uint32_t
{
    kMaskRootBit = 0,
    kMaskFirstMuscleBit = 1,
    kMaskFirstGoalBit = 53,
    kMaskLeftFingersBit = 57,
    kMaskRightFingersBit = 58,
    kMaskFirstTDoFBit = 59,
};

// Whether bit `bit` (0 to 95) of the mask is set.
bool HumanPoseMaskBit(const HumanPoseMask& mask, uint32_t bit);
HumanPoseMask FullHumanPoseMask();
bool MaskHasLeftFootGoal(const HumanPoseMask& mask);
bool MaskHasRightFootGoal(const HumanPoseMask& mask);

HumanPose* CreateHumanPose(memory::Allocator& allocator);
void DestroyHumanPose(HumanPose* pose, memory::Allocator& allocator);

void ResetHumanPose(HumanPose& pose);
// Zero muscles and zero rotations: the start of an accumulation.
void ZeroHumanPose(HumanPose& pose);
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// Parts whose bit is clear become identity or zero.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void ResetHumanPoseMasked(HumanPose& pose, const HumanPoseMask& mask);
void CopyHandPoseMuscles(HandPose& destination, const HandPose& source);

void AddHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
void SubtractHumanPose(HumanPose& out, const HumanPose& a, const HumanPose& b);
void ScaleHumanPose(HumanPose& out, const HumanPose& in, float w);
void MirrorHumanPose(HumanPose& pose);

void AccumulateHumanPose(HumanPose& sum, const HumanPose& in, float w);
void FinishHumanPoseAccumulation(HumanPose& sum, float weightSum);
void BlendHumanPoseOverride(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask, float w);
void BlendHumanPoseAdditive(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask, float w);

} // namespace quorvin
