/*
 * Gives animation nodes a default behaviour: requests are passed on to their animation inputs, so
 * a node kind overrides just what it does differently. A pass starts at the root and recurses
 * through GetAnimationInput, which filters out slots without an animation node. Around an
 * evaluation, ClearPlayableEvalOutput prepares the output and FinishPlayableEvalOutput fills in
 * defaults and velocities. Two flags carry state between calls: m_MemoryAllocated, and
 * m_GraphChanged, which SetInput raises and NeedsRebind reads. The free functions at the end
 * rewire, allocate and release whole subtrees around these passes.
 */
#include "engine/modules/animation/playables/AnimationPlayable.h"

#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <cmath>

AnimationPlayable::AnimationPlayable(AnimationPlayableKind kind) : Playable(nullptr), m_Allocator(kMemAnimation)
{
    SetNodeKind(kind);
}

void AnimationPlayable::ReleaseResources()
{
    // Lets a later AllocateMemory build the node's memory again. An override that tests the flag,
    // such as the pose playable's, has to do so before it calls this method.
    m_MemoryAllocated = false;
    Playable::ReleaseResources();
}

bool AnimationPlayable::SetInput(Playable* input, int32_t index)
{
    const bool connected = Playable::SetInput(input, index);
    // Raised even when the base call returns false, so NeedsRebind can answer true after a failed
    // connection. Code that rewires without wanting a rebind lowers it afterwards, as
    // ConnectAnimationPlayables does.
    m_GraphChanged = true;
    return connected;
}

AnimationPlayable* AnimationPlayable::GetAnimationInput(size_t index) const
{
    const std::vector<PlayableConnection>& inputs = GetInputs();
    // A slot can also hold kPlayerOutputMarker, which must not reach the cast below. The
    // static_cast checks nothing, so whatever else is connected has to be an AnimationPlayable.
    if (index >= inputs.size() || inputs[index].playable == nullptr || inputs[index].playable == kPlayerOutputMarker)
        return nullptr;
    return static_cast<AnimationPlayable*>(inputs[index].playable);
}

void AnimationPlayable::AllocateMemory(const PlayableEvalConstant&)
{
    m_MemoryAllocated = true;
}

void AnimationPlayable::Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                                 quorvin::PlayableEvalOutput& output)
{
    // Inputs run in slot order on one shared output and their weights are not used; a node that
    // blends has to override this.
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->Evaluate(constant, context, output);
}

void AnimationPlayable::CollectAnimationClips(std::vector<AnimationClip*>& clips)
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectAnimationClips(clips);
}

void AnimationPlayable::PrepareAnimation(const PlayableEvalConstant& constant,
                                         const quorvin::PlayableEvalOutput* previousPose)
{
    // Ends the rebind request of this node; inputs lower theirs in the same recursion. The
    // previous pose travels down unchanged, so a pose node far below can still capture it.
    m_GraphChanged = false;
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->PrepareAnimation(constant, previousPose);
}

void AnimationPlayable::CollectAnimationEvents(std::vector<AnimationEventRange>& events, float weight)
{
    // Weights multiply along the path from the root: called with 1, a mixer at weight 0.5 holding
    // a clip at weight 0.4 hands that clip 1 * 0.5 * 0.4 = 0.2. Inputs of weight 0 are visited
    // too.
    const std::vector<PlayableConnection>& inputs = GetInputs();
    for (size_t i = 0; i < inputs.size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectAnimationEvents(events, inputs[i].weight * weight);
}

void AnimationPlayable::CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables)
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectControllerPlayables(playables);
}

void AnimationPlayable::CreateStateMachineBehaviours(Nuvra::Object* animator)
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CreateStateMachineBehaviours(animator);
}

void AnimationPlayable::DestroyStateMachineBehaviours()
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->DestroyStateMachineBehaviours();
}

bool AnimationPlayable::NeedsRebind() const
{
    bool rebind = m_GraphChanged;
    // The input's call stands left of the ||, so every animation input is asked even once rebind
    // is true.
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (const AnimationPlayable* input = GetAnimationInput(i))
            rebind = input->NeedsRebind() || rebind;
    return rebind;
}

void AnimationPlayable::ClearBindings()
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->ClearBindings();
}

void AnimationPlayable::CollectDependencies(UserList& users)
{
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->CollectDependencies(users);
}

namespace
{
template <class Call>
int32_t ForwardParameter(const AnimationPlayable& playable, Call call)
{
    // Result bits are ORed together from kParameterDone. Two inputs answering kParameterDone and
    // kParameterNotFound give 1 | 4 = 5, and a node without inputs answers 1, so test single bits
    // instead of comparing the whole value.
    int32_t result = kParameterDone;
    for (size_t i = 0; i < playable.GetInputs().size(); ++i)
        if (AnimationPlayable* input = playable.GetAnimationInput(i))
            result |= call(*input);
    return result;
}
} // namespace

int32_t AnimationPlayable::SetFloat(uint32_t id, const float* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.SetFloat(id, value); });
}

int32_t AnimationPlayable::GetFloat(uint32_t id, float* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.GetFloat(id, value); });
}

int32_t AnimationPlayable::SetInteger(uint32_t id, const int32_t* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.SetInteger(id, value); });
}

int32_t AnimationPlayable::GetInteger(uint32_t id, int32_t* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.GetInteger(id, value); });
}

int32_t AnimationPlayable::SetBool(uint32_t id, const bool* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.SetBool(id, value); });
}

int32_t AnimationPlayable::GetBool(uint32_t id, bool* value)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.GetBool(id, value); });
}

int32_t AnimationPlayable::ResetTrigger(uint32_t id)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.ResetTrigger(id); });
}

int32_t AnimationPlayable::SetTrigger(uint32_t id)
{
    return ForwardParameter(*this, [&](AnimationPlayable& p) { return p.SetTrigger(id); });
}

void AnimationPlayable::DestroyTree(quorvin::memory::Allocator& allocator)
{
    // The inputs are reached through this node's connection list, so they have to go before
    // DestroySelf ends that list. The node must not be touched after this call.
    for (size_t i = 0; i < GetInputs().size(); ++i)
        if (AnimationPlayable* input = GetAnimationInput(i))
            input->DestroyTree(allocator);
    DestroySelf(allocator);
}

void AnimationPlayable::DestroySelf(quorvin::memory::Allocator& allocator)
{
    // The node's own allocator goes with it: free through one of the same label instead.
    quorvin::memory::QuorvinAllocator same(kMemAnimation);
    // Chosen while m_Allocator still exists. The virtual destructor then cleans up the most
    // derived class, and the block is given back last; `same` lives on the stack and so outlasts
    // the node.
    quorvin::memory::Allocator& free = &allocator == &m_Allocator ? same : allocator;
    this->~AnimationPlayable();
    free.Deallocate(this);
}

bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* destination, int32_t sourceOutputIndex,
                               int32_t destinationInputIndex)
{
    const bool connected = Playable::Connect(source, destination, sourceOutputIndex, destinationInputIndex);
    // Lowers the flag on both ends so that this rewiring asks for no rebind. A change marked
    // earlier on either node is lowered with it.
    if (source != nullptr)
        source->ClearGraphChanged();
    if (destination != nullptr)
        destination->ClearGraphChanged();
    return connected;
}

void DisconnectAnimationInput(AnimationPlayable& playable, int32_t inputIndex)
{
    playable.DisconnectInput(inputIndex);
    playable.ClearGraphChanged();
}

void AllocateMemoryRecursive(AnimationPlayable& playable, const PlayableEvalConstant& constant)
{
    playable.AllocateMemory(constant);
    for (size_t i = 0; i < playable.GetInputs().size(); ++i)
        if (AnimationPlayable* input = playable.GetAnimationInput(i))
            AllocateMemoryRecursive(*input, constant);
}

void ReleaseResourcesRecursive(AnimationPlayable& playable)
{
    // Inputs go first because a node's own ReleaseResources may destroy them, as the controller
    // playable's does.
    for (size_t i = 0; i < playable.GetInputs().size(); ++i)
        if (AnimationPlayable* input = playable.GetAnimationInput(i))
            ReleaseResourcesRecursive(*input);
    playable.ReleaseResources();
}

void ResetPlayableMotionAndPose(const PlayableEvalConstant& constant, quorvin::PlayableEvalOutput& output)
{
    if ((constant.m_Humanoid || constant.m_RootMotion) && output.m_MotionOutput != nullptr)
        quorvin::InitMotionOutput(*output.m_MotionOutput);
    if (!constant.m_Humanoid)
        return;
    if (output.m_HumanPose != nullptr)
        quorvin::ResetHumanPose(*output.m_HumanPose);
    if (output.m_SecondHumanPose != nullptr)
        quorvin::ResetHumanPose(*output.m_SecondHumanPose);
}

void ClearPlayableEvalOutput(const PlayableEvalConstant& constant, quorvin::PlayableEvalOutput& output)
{
    if (output.m_ValueMask != nullptr)
        quorvin::ClearValueArrayMask(*output.m_ValueMask);
    ResetPlayableMotionAndPose(constant, output);
}

void FinishPlayableEvalOutput(const PlayableEvalConstant& constant, const quorvin::PlayableEvalInput& input,
                              quorvin::PlayableEvalOutput& output)
{
    if (output.m_ValueMask != nullptr)
    {
        // The inversion has to precede the copy: an unwritten value turns from 0 to 1 and takes
        // its default, a written one turns from 1 to 0 and keeps what it has. Call this once per
        // evaluation, since a second call would invert the mask back.
        quorvin::InvertValueArrayMask(*output.m_ValueMask);
        if (constant.m_DefaultValues != nullptr && output.m_Values != nullptr)
            quorvin::CopyValueArrayMasked(*constant.m_DefaultValues, *output.m_Values, *output.m_ValueMask);
    }
    if (!(constant.m_RootMotion || constant.m_Humanoid) || output.m_MotionOutput == nullptr)
        return;
    quorvin::MotionOutput& motion = *output.m_MotionOutput;
    motion.m_DeltaTime = input.m_DeltaTime;
    if (input.m_KeepMotionAsDeltas)
        return;
    // No time passed, so there is no rate to compute; zero velocities avoid a division by zero.
    if (input.m_DeltaTime == 0.0f)
    {
        motion.m_Velocity = quorvin::float4(0, 0, 0, 0);
        motion.m_AngularVelocity = quorvin::float4(0, 0, 0, 0);
        return;
    }
    // Until here the fields hold movement over the step. With a step of 0.02 and a movement of
    // 0.1, inverse is 50 and the velocity becomes 5 per second.
    const float inverse = 1.0f / input.m_DeltaTime;
    motion.m_Velocity = motion.m_Velocity * inverse;
    motion.m_AngularVelocity = motion.m_AngularVelocity * inverse;
}

quorvin::PlayableEvalOutput* CreatePlayableEvalOutputFor(const PlayableEvalConstant& constant,
                                                         quorvin::memory::Allocator& allocator)
{
    return quorvin::CreatePlayableEvalOutput(constant.m_Values, constant.m_RootMotion ? 1u : 0u, constant.m_Humanoid,
                                             constant.m_NoSecondHumanPose ? 1u : 0u, allocator);
}
