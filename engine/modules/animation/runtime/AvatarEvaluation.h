// The per-animator records an avatar is evaluated with (input, memory surviving between frames,
// a workspace of scratch poses, the output), the output buffers of one playable node, and the
// avatar steps the animator runs each frame: humanoid root motion with its feet pivot, the
// integration of root motion into the avatar's root, the retarget from human pose to human
// skeleton, the IK step and the finishing step that writes the human skeleton into the avatar
// pose. Records follow the runtime's create/destroy convention; the steps allocate nothing (the
// retarget's temporary pose lives on the stack) and touch only one animator's records.
#pragma once

#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/MotionOutput.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cstdint>

namespace quorvin
{

struct PlayableEvalInput
{
    float m_DeltaTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_FeetPivotFactor = 1.0f;
    bool m_SingleHumanPose = false;
    bool m_KeepMotionAsDeltas = false;
    bool m_IKOnFeet = false;
};

struct alignas(16) AvatarMemory
{
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct alignas(16) AvatarWorkspace
{
    SkeletonPose* m_LocalPose = nullptr;
    SkeletonPose* m_GlobalPose = nullptr;
    SkeletonPose* m_ScratchPose = nullptr;
    xform m_AvatarX;
    bool m_FirstIKPass = false;
    bool m_RetargetAndIKPending = false;
    bool m_WritePending = false;
};

struct alignas(8) AvatarOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValueMask = nullptr;
    SkeletonPose* m_SkeletonPose = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    HumanPose* m_SecondHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

struct alignas(8) PlayableEvalOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValueMask = nullptr;
    MotionOutput* m_MotionOutput = nullptr;
    HumanPose* m_HumanPose = nullptr;
    HumanPose* m_SecondHumanPose = nullptr;
};

PlayableEvalInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(PlayableEvalInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* memory, memory::Allocator& allocator);
// The three poses of the human skeleton for a humanoid avatar with an avatar skeleton.
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& constant, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
AvatarOutput* CreateAvatarOutput(const AvatarConstant& constant, bool hasTransformHierarchy, bool applyRootMotion,
                                 memory::Allocator& allocator);
// Also gives back the values and mask the animator put in.
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);
PlayableEvalOutput* CreatePlayableEvalOutput(const ValueArrayConstant* values, uint32_t rootMotion, bool humanoid,
                                             uint32_t noSecondPose, memory::Allocator& allocator);
void DestroyPlayableEvalOutput(PlayableEvalOutput* output, memory::Allocator& allocator);
void CopyPlayableEvalOutput(const PlayableEvalOutput& source, PlayableEvalOutput& destination, bool rootMotion,
                            bool humanoid, const HumanPoseMask& mask);

void EvaluateAvatarRootMotion(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarMemory& memory,
                              AvatarWorkspace& workspace, AvatarOutput& output);
void IntegrateAvatarRootMotion(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarOutput& output,
                               AvatarMemory& memory);
void RetargetAvatar(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarOutput& output,
                    AvatarMemory& memory, AvatarWorkspace& workspace, bool singleLayer);
// Whether the pose asks the IK solve for anything (a look-at or a goal weight above 0).
bool HasIKRequests(const HumanPose& pose);
void SolveAvatarIK(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarOutput& output,
                   AvatarMemory& memory, AvatarWorkspace& workspace, bool firstIKPass);
// True when it wrote the output skeleton pose (a usable humanoid); false when it changed nothing.
bool FinishAvatarSkeleton(const AvatarConstant& constant, const PlayableEvalInput& input, AvatarOutput& output,
                          AvatarMemory& memory, AvatarWorkspace& workspace);
// side 0 the left foot (goal 0), 1 the right foot (goal 1).
void SetFootGoal(uint32_t side, const AvatarConstant& constant, const PlayableEvalInput& input, AvatarMemory& memory,
                 AvatarWorkspace& workspace, AvatarOutput& output);

} // namespace quorvin
