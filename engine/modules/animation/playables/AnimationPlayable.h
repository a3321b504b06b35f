// `AnimationPlayable`: the base of the animation nodes of a playable graph (clip, mixer, layer
// mixer, pose and controller playables). On top of a `Playable` it evaluates a subtree into one
// `PlayableEvalOutput` against an animator's `PlayableEvalConstant`, allocates per-node memory
// against those bindings, collects clips, events and controller playables, forwards parameter
// writes, and destroys whole subtrees through the allocator that made them.
//
// The evaluation protocol an owner follows: `AllocateMemoryRecursive` once after building or
// changing the graph; per evaluation the root's `PrepareAnimation`, `ClearPlayableEvalOutput`, the
// root's `Evaluate` (full body mask, not additive, no base values) and `FinishPlayableEvalOutput`;
// afterwards `CollectAnimationEvents`. During evaluation a mask byte of 1 means "written"; after
// the finish it means "not animated" (and the value holds its default). `NeedsRebind` answers true
// once something connected a node from outside (`SetInput`) until the next `PrepareAnimation`;
// `ConnectAnimationPlayables` leaves the graph unmarked. Graphs are trees: a node shared by two
// parents would be destroyed twice.
//
// Nodes are made and given back only through `CreateAnimationPlayable` / `DestroyTree` with one
// allocator. What a node needs only while it evaluates (a mixer's weight sums and its inputs'
// output, a clip's sampled curves) comes from the context's scratch allocator when it has one (the
// Animator's, whose blocks serve every frame), else from the node's own allocator. Graph changes
// on the main thread; one thread evaluates a graph at a time.
#pragma once

#include "engine/modules/animation/director/Playable.h"
#include "engine/modules/animation/playables/PlayableScratchAllocator.h"
#include "engine/modules/animation/runtime/AnimationSet.h"
#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <cstdint>
#include <new>
#include <vector>

class AnimationClip;
class AnimatorControllerPlayable;
class UserList;
namespace Nuvra
{
class Object;
}

// What an animator binds once: its value layout and defaults, avatar, root-motion skeleton
// bindings, clip bindings and flags.
struct PlayableEvalConstant
{
    const quorvin::ValueArrayConstant* m_Values = nullptr;
    const quorvin::ValueArray* m_DefaultValues = nullptr;
    const quorvin::AvatarConstant* m_Avatar = nullptr;
    const quorvin::SkeletonBinding* m_RootMotionSkeletonBindings = nullptr;
    const quorvin::ClipBinding* m_ClipBindings = nullptr;
    uint32_t m_ClipBindingCount = 0;
    int32_t m_GravityWeightIndex = -1;
    uint32_t m_ObjectReferenceStride = 4;
    bool m_UseStoredCurveCounts = false;
    bool m_RootMotion = false;
    bool m_Humanoid = false;
    bool m_NoSecondHumanPose = true;
};

struct PlayableEvalContext
{
    const quorvin::PlayableEvalInput* m_Input = nullptr;
    bool m_Additive = false;
    const quorvin::HumanPoseMask* m_BodyMask = nullptr;
    const quorvin::ValueArray* m_BaseValues = nullptr;
    // Where the nodes put their evaluation temporaries (null: each node's own allocator). A node
    // hands it on unchanged to its inputs.
    PlayableScratchAllocator* m_Scratch = nullptr;
};

// The state a clip playable plays for (set by the state machine step); also what
// `GetCurrentAnimatorStateInfo` reports.
struct AnimatorStateInfo
{
    int32_t m_NameID = 0;
    int32_t m_PathID = 0;
    int32_t m_FullPathID = 0;
    float m_NormalizedTime = 0.0f;
    float m_Length = 0.0f;
    float m_Speed = 0.0f;
    float m_SpeedMultiplier = 0.0f;
    int32_t m_TagID = 0;
    int32_t m_Loop = 0;
};

// One clip's event span of the last step, queued for the animator to fire.
struct AnimationEventRange
{
    AnimationClip* m_Clip = nullptr;
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    AnimatorStateInfo m_StateInfo;
    int32_t m_ClipInstanceID = 0;
    float m_Weight = 0.0f;
    float m_EffectiveSpeed = 0.0f;
};

// Parameter result codes (bits).
enum ParameterResult : int32_t
{
    kParameterDone = 1,
    kParameterWrongType = 2,
    kParameterNotFound = 4,
    kParameterNoControllerMemory = 8,
    kParameterDrivenByCurve = 16,
    kParameterNoGraph = 64,
};

// The kinds of animation playable, kept in the node (`Playable::GetNodeKind`) by each kind's
// constructor; a class derived from a kind keeps its kind.
enum AnimationPlayableKind : uint8_t
{
    kAnimationPlayableOther = 1,
    kAnimationPlayableClip,
    kAnimationPlayableMixer,
    kAnimationPlayableLayerMixer,
    kAnimationPlayablePose,
    kAnimationPlayableController,
};

class AnimationPlayable : public Playable
{
public:
    AnimationPlayable() : AnimationPlayable(kAnimationPlayableOther) {}
    ~AnimationPlayable() override = default;

    void ReleaseResources() override;
    bool SetInput(Playable* input, int32_t index) override;

    virtual void AllocateMemory(const PlayableEvalConstant& constant);
    virtual void Evaluate(const PlayableEvalConstant& constant, const PlayableEvalContext& context,
                          quorvin::PlayableEvalOutput& output);
    virtual void CollectAnimationClips(std::vector<AnimationClip*>& clips);
    virtual void PrepareAnimation(const PlayableEvalConstant& constant, const quorvin::PlayableEvalOutput* previousPose);
    virtual void CollectAnimationEvents(std::vector<AnimationEventRange>& events, float weight);
    virtual void CollectControllerPlayables(std::vector<AnimatorControllerPlayable*>& playables);
    virtual void CreateStateMachineBehaviours(Nuvra::Object* animator);
    virtual void DestroyStateMachineBehaviours();
    virtual bool NeedsRebind() const;
    virtual void ClearBindings();
    virtual void CollectDependencies(UserList& users);
    virtual int32_t SetFloat(uint32_t id, const float* value);
    virtual int32_t GetFloat(uint32_t id, float* value);
    virtual int32_t SetInteger(uint32_t id, const int32_t* value);
    virtual int32_t GetInteger(uint32_t id, int32_t* value);
    virtual int32_t SetBool(uint32_t id, const bool* value);
    virtual int32_t GetBool(uint32_t id, bool* value);
    virtual int32_t ResetTrigger(uint32_t id);
    virtual int32_t SetTrigger(uint32_t id);
    virtual Nuvra::Object* GetAnimationAsset() const { return nullptr; }
    virtual void SetEventFlags(int32_t) {}
    // Inputs first, then this node.
    void DestroyTree(quorvin::memory::Allocator& allocator);
    virtual void DestroySelf(quorvin::memory::Allocator& allocator);

    bool IsMemoryAllocated() const { return m_MemoryAllocated; }
    bool IsCapturePending() const { return m_CapturePending; }
    void SetCapturePending(bool pending) { m_CapturePending = pending; }
    bool HasGraphChanged() const { return m_GraphChanged; }
    void ClearGraphChanged() { m_GraphChanged = false; }
    // The input at `index` as an animation playable (null when empty or out of range).
    AnimationPlayable* GetAnimationInput(size_t index) const;
    quorvin::memory::Allocator& GetAllocator() { return m_Allocator; }

protected:
    explicit AnimationPlayable(AnimationPlayableKind kind);
    // Where this node's evaluation temporaries go under `context`: its scratch, else the node's own
    // allocator (given back one by one).
    quorvin::memory::Allocator& TemporaryAllocator(const PlayableEvalContext& context)
    {
        return context.m_Scratch != nullptr ? static_cast<quorvin::memory::Allocator&>(*context.m_Scratch)
                                            : m_Allocator;
    }

    quorvin::memory::QuorvinAllocator m_Allocator;
    bool m_MemoryAllocated = false;
    bool m_CapturePending = false;

private:
    bool m_GraphChanged = false;
};

// `playable` as the animation playable kind T (a class with a `kKind`), else null; the answer of a
// dynamic cast from the stored kind.
template <class T>
T* AnimationPlayableCast(Playable* playable)
{
    return playable != nullptr && playable->GetNodeKind() == T::kKind ? static_cast<T*>(playable) : nullptr;
}

template <class T>
T* CreateAnimationPlayable(quorvin::memory::Allocator& allocator)
{
    void* address = allocator.Allocate(sizeof(T), alignof(T));
    return address != nullptr ? new (address) T() : nullptr;
}

bool ConnectAnimationPlayables(AnimationPlayable* source, AnimationPlayable* destination, int32_t sourceOutputIndex,
                               int32_t destinationInputIndex);
void DisconnectAnimationInput(AnimationPlayable& playable, int32_t inputIndex);
void AllocateMemoryRecursive(AnimationPlayable& playable, const PlayableEvalConstant& constant);
void ReleaseResourcesRecursive(AnimationPlayable& playable);

// The output handed to the root: mask cleared, motion and poses reset.
void ClearPlayableEvalOutput(const PlayableEvalConstant& constant, quorvin::PlayableEvalOutput& output);
// After the root's evaluation: the mask inverted (1 = not animated), defaults copied where it is
// 1, and the motion turned into velocities over the input's delta time.
void FinishPlayableEvalOutput(const PlayableEvalConstant& constant, const quorvin::PlayableEvalInput& input,
                              quorvin::PlayableEvalOutput& output);
// Motion reset and human poses reset, by the constant's flags.
void ResetPlayableMotionAndPose(const PlayableEvalConstant& constant, quorvin::PlayableEvalOutput& output);
quorvin::PlayableEvalOutput* CreatePlayableEvalOutputFor(const PlayableEvalConstant& constant,
                                                         quorvin::memory::Allocator& allocator);
