// `Animator` (class 95 "Animator", base DirectorPlayer): animates its game object's hierarchy from
// an `Avatar` and a `RuntimeAnimatorController`. It binds the avatar (its skeleton to the
// transforms below the avatar root it finds, or a default constant without an avatar) and the
// controller (the controller's clips to the bound properties), creates an
// `AnimatorControllerPlayable` as the root of its playable graph, and plays that graph through the
// director: the state machines step in the graph's PrepareFrame; its evaluate pass evaluates the
// graph in jobs, then fires animation events, sends state machine behaviour messages and applies
// root motion on the main thread ("OnAnimatorMove" replaces it; else "OnAnimatorMoveBuiltin" lets
// a rigid body or a character controller take it; else the transform moves); its write pass
// writes the bound transforms and properties. Update modes: 0 scaled frame time (passes 3 and 4),
// 1 fixed steps (passes 0 and 1, each step), 2 unscaled frame time. Culling modes: 0 none, 1 no
// writes while its renderers are invisible, 2 nothing at all while invisible (after the first
// evaluation). Any change of the avatar, controller or clips unbinds it; it rebinds at its next
// pass. Main thread, except the evaluation jobs (one per animator, each on its own records; the
// result does not depend on the worker count).
//
// Stored form (version 3, after Behaviour's fields, aligned): "m_Avatar", "m_Controller",
// "m_CullingMode", "m_UpdateMode", "m_ApplyRootMotion", "m_LinearVelocityBlending" (aligned),
// "m_HasTransformHierarchy", "m_AllowConstantClipSamplingOptimization" (aligned). Data of version 2
// or older has "m_AnimatePhysics": true reads as update mode 1, else 0.
#pragma once

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/UserList.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/modules/animation/playables/AnimationPlayable.h"
#include "engine/modules/animation/runtime/Memory.h"

#include <cstdint>
#include <vector>

class Avatar;
class AnimatorControllerPlayable;
class RuntimeAnimatorController;
class Renderer;
struct AnimationSetBindings;
struct AnimatorBoundBindings;
struct SkeletonTransformBindings;
namespace quorvin
{
struct AvatarConstant;
struct AvatarMemory;
struct AvatarOutput;
struct AvatarWorkspace;
struct PlayableEvalInput;
struct SkeletonPose;
struct SkeletonBinding;
} // namespace quorvin

class Animator : public DirectorPlayer
{
public:
    static constexpr int32_t kClassID = 95;
    static constexpr int32_t kStoredVersion = 3;

    enum UpdateMode : int32_t
    {
        kUpdateScaled = 0,
        kUpdateFixed = 1,
        kUpdateUnscaled = 2,
    };
    enum CullingMode : int32_t
    {
        kCullNone = 0,
        kCullWrites = 1,
        kCullAll = 2,
    };

    Animator(MemLabel label, ObjectCreationMode mode);
    ~Animator() override;

    int32_t GetClassID() const override { return kClassID; }
    void CleanupBeforeDestroy() override;
    void OnAfterLoad(int mode) override;
    void Reset() override;
    void TransferFields(Transfer& transfer) override;
    void Deactivate(int operation) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void GetStageCallbacks(std::vector<DirectorStageCallbackRequest>& out) override;
    void OnGraphTopologyChanged(FrameData& frame, Playable* root, int32_t outputPort) override;
    bool PreparesInJob() const override;
    int32_t GetTimeUpdateMode() const override;
    void UpdateStage() override;

    // ---- Binding ----
    void Rebind();
    void Unbind();
    bool IsBound() const;
    // Rebinds when unbound and hands the speed to the controller; whether it is bound now.
    bool EnsureBound();
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    Avatar* GetAvatar() const;
    // The constant in use (binding first when unbound); null without a game object.
    const quorvin::AvatarConstant* GetAvatarConstant();
    void CollectCullingRenderers();
    // Renderers whose material properties the controller animates (their property blocks are
    // cleared when the animator deactivates).
    const std::vector<Renderer*>& GetAnimatedRenderers() const { return m_AnimatedRenderers; }
    // The director's root for this animator: another playable than the internal controller one
    // (a script bound it) replaces and destroys the internal one and clears "m_Controller".
    void SyncRootPlayable(Playable* root);
    // The controller bindings' defaults written back (before a rebind over a changed graph).
    void WriteDefaultValues();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }

    // ---- Parameters and states (result codes of AnimationPlayable.h) ----
    int32_t SetFloat(uint32_t id, float value);
    int32_t GetFloat(uint32_t id, float& value);
    int32_t SetInteger(uint32_t id, int32_t value);
    int32_t GetInteger(uint32_t id, int32_t& value);
    int32_t SetBool(uint32_t id, bool value);
    int32_t GetBool(uint32_t id, bool& value);
    int32_t SetTrigger(uint32_t id);
    int32_t ResetTrigger(uint32_t id);
    // Logs the message a failed parameter access gives (by the code), naming the parameter.
    void ReportParameterResult(int32_t result, uint32_t id) const;
    // The first controller playable's current state of the layer (all zero when none).
    bool GetCurrentAnimatorStateInfo(int32_t layer, AnimatorStateInfo& info);
    bool GetNextAnimatorStateInfo(int32_t layer, AnimatorStateInfo& info);
    bool IsInTransition(int32_t layer);
    int32_t GetLayerCount();
    // Every controller playable goes to the state (needs a controller and its playable).
    void GotoState(int32_t layer, int32_t stateHash, float normalizedTime, float transitionDuration,
                   float transitionTime);
    void Play(int32_t stateHash, int32_t layer, float normalizedTime);
    void CrossFade(int32_t stateHash, float duration, int32_t layer, float normalizedTime);
    float GetSpeed() const { return m_Speed; }
    // Negative and NaN speeds store 0.
    void SetSpeed(float speed);
    void StopPlayback();
    // Bound avatar data and controller bindings.
    bool IsInitialized() const { return IsBound(); }
    // 2 while the root-motion step runs, 4 while an IK callback runs.
    int32_t GetCallbackPassBits() const { return m_CallbackPassBits; }
    AnimatorControllerPlayable* GetControllerPlayable() const { return m_ControllerPlayable; }
    const PlayableEvalConstant& GetEvalConstant() const { return m_EvalConstant; }
    const quorvin::AvatarOutput* GetAvatarOutput() const { return m_AvatarOutput; }
    const quorvin::AvatarMemory* GetAvatarMemory() const { return m_AvatarMemory; }
    const AnimatorBoundBindings* GetControllerBindings() const { return m_Bindings; }
    const SkeletonTransformBindings* GetTransformBindings() const { return m_TransformBindings; }

    // ---- Skeleton pose of an animator without its transform hierarchy ----
    // The global pose of the last write: the one the animator holds, or one computed now from its
    // local pose (then handed out in `owned`, for `ReleaseSkeletonPose`); null without a pose.
    const quorvin::SkeletonPose* GetGlobalSkeletonPose(quorvin::SkeletonPose*& owned);
    static void ReleaseSkeletonPose(quorvin::SkeletonPose* pose);
    // Jobs that read the animator's results (skinning) depend on it, and may store theirs in it.
    JobFence& GetEvaluationFence() { return m_Fence; }

    // ---- Root motion results of the last evaluation (world space) ----
    Vector3f GetDeltaPosition() const { return m_DeltaPosition; }
    Vector3f GetVelocity() const { return m_Velocity; }
    Vector3f GetAngularVelocity() const { return m_AngularVelocity; }

    // The passes over the director's entries (each player an Animator).
    static void UpdateAnimators(std::vector<DirectorJobEntry>& entries, bool evaluate, bool write, bool force);
    static void EvaluatePass(std::vector<DirectorJobEntry>& entries);
    static void WritePass(std::vector<DirectorJobEntry>& entries);

    int32_t m_Avatar = 0;
    int32_t m_Controller = 0;
    int32_t m_CullingMode = kCullNone;
    int32_t m_UpdateMode = kUpdateScaled;
    bool m_ApplyRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_HasTransformHierarchy = true;
    bool m_AllowConstantClipSamplingOptimization = true;

    static void RegisterClassRecord();
    static void InitializeClass();

private:
    void BindAvatar(const quorvin::AvatarConstant* constant);
    void BindController();
    void CreateControllerPlayable();
    void FillEvalConstant();
    void DestroyControllerPlayable();
    void StopWatchingRenderers();
    static void OnRendererEvent(void* user, Nuvra::Object* sender, int eventType);
    void OnTransformChanged(int32_t mask);

    float PassTimeStep(float passDelta) const;
    static void EvaluateJob(void* animator);
    static void WriteJob(void* animator);
    static void RetargetJob(void* animator);
    static void IKJob(void* animator);
    // One pass's shared figures and what its jobs found (Animator.cpp).
    struct PassContext;
    // The evaluation input set up (outside a forced update), the root's playable memory made
    // ready, the evaluation; counts the Animator when a main-thread step has work for it.
    static void EvaluateInPass(Animator& animator, PassContext& pass);
    // The evaluate step's look at its entries (Animator.cpp): whether each takes part, and which
    // need this thread first.
    struct EntryScan;
    static void ScanEvaluateEntry(EntryScan& scan, size_t index);
    // The same for the write step: which are humanoids, which others, and their layer counts.
    static void ScanWriteEntry(EntryScan& scan, size_t index);
    // The root-motion step and the first-evaluation advance of an Animator that sends nothing
    // and writes no transform (when no Animator of the pass does).
    static void FinishEvaluationInPass(Animator& animator, PassContext& pass);
    // The retarget, IK and write jobs of one humanoid; counts it when a later IK pass can
    // change its pose.
    static void RetargetSolveAndWriteInPass(Animator& animator, PassContext& pass);
    // The write job of an Animator that is not a humanoid; counts it as above.
    static void WriteInPass(Animator& animator, PassContext& pass);
    // The main-thread write of an Animator with nothing to write there (when no Animator of the
    // pass has): the first evaluation is over once a step of time passed.
    static void FinishWriteInPass(Animator& animator, PassContext& pass);
    // Whether the main-thread write has bindings, exposed transforms or a hierarchy's changes.
    bool HasMainThreadWrites() const;
    // Whether the evaluate step's main-thread part (events, behaviour messages, root motion)
    // has anything to send or write for this Animator.
    bool HasEvaluationMainThreadWork();
    // Whether a later IK pass of the frame can give another pose: a script or a behaviour takes
    // "OnAnimatorIK", or the last IK pass solved requests.
    bool HasIKPassWork();
    void SendOnAnimatorIK(int32_t layer);
    // The controller playables of the graph, collected from the root when the list is empty.
    std::vector<AnimatorControllerPlayable*>& ControllerPlayables();
    // The first controller playable's state of the layer: 0 current, 1 next (all zero when none).
    bool StateInfoOfFirstController(int32_t layer, int32_t which, AnimatorStateInfo& info);
    void ReleaseControllerData();
    void CollectAnimatedRenderers();
    void FireAnimationEvents();
    void FireEventRanges(const std::vector<AnimationEventRange>& events);
    bool SendStateMachineBehaviourMessages(int32_t mask);
    void RootMotionStep();
    void ApplyBuiltinRootMotion();
    void WriteMainThread(float timeStep);
    bool HasRootMotion() const;

    quorvin::memory::QuorvinAllocator m_Allocator;
    PlayableEvalConstant m_EvalConstant;
    // The temporaries of the graph's evaluation (its blocks kept from one frame to the next).
    PlayableScratchAllocator m_PlayableScratch;
    bool m_Visible = false;
    float m_Speed = 1.0f;

    // Avatar data.
    const quorvin::AvatarConstant* m_AvatarConstant = nullptr;
    quorvin::AvatarConstant* m_DefaultConstant = nullptr;
    quorvin::PlayableEvalInput* m_Input = nullptr;
    quorvin::AvatarOutput* m_AvatarOutput = nullptr;
    quorvin::AvatarMemory* m_AvatarMemory = nullptr;
    quorvin::AvatarWorkspace* m_AvatarWorkspace = nullptr;
    SkeletonTransformBindings* m_TransformBindings = nullptr;
    Nuvra::Transform* m_BindingRoot = nullptr;
    bool m_AvatarDataBound = false;
    // The IK job's last finished skeleton: what it read (the workspace local pose and the avatar
    // transform) and what it wrote (the workspace global and scratch poses and the output pose), so
    // that a later IK pass of the frame that reads the same bytes puts back the same result.
    std::vector<unsigned char> m_FinishedSkeleton;
    const void* m_FinishedFor = nullptr;

    // Controller data.
    AnimatorBoundBindings* m_Bindings = nullptr;
    AnimationSetBindings* m_OwnSetBindings = nullptr;
    const AnimationSetBindings* m_SetBindings = nullptr;
    AnimatorControllerPlayable* m_ControllerPlayable = nullptr;
    AnimationPlayable* m_Root = nullptr;

    Vector3f m_DeltaPosition = Vector3f(0, 0, 0);
    Vector3f m_Velocity = Vector3f(0, 0, 0);
    Vector3f m_AngularVelocity = Vector3f(0, 0, 0);
    bool m_WritePending = false;
    // The last IK job's pose held requests (the solve changed the workspace's local pose).
    bool m_IKSolvedRequests = false;

    std::vector<quorvin::SkeletonBinding> m_NodeBindings;
    JobFence m_Fence;
    std::vector<Renderer*> m_CullingRenderers;
    std::vector<Renderer*> m_AnimatedRenderers;
    int32_t m_CallbackPassBits = 0;
    std::vector<AnimationEventRange> m_Events;
    std::vector<AnimatorControllerPlayable*> m_ControllerPlayables;
    UserListNode m_AvatarLink;
    UserList m_Dependencies;
};

// The standard CRC-32 of a name's bytes, as an int32; 0 for null and "" (parameter, state and
// layer names).
int32_t AnimatorStringToHash(const char* name);
