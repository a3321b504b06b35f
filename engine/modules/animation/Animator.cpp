/*
 * Binds an avatar and a controller, or a playable root given by a script, to the transforms and
 * properties of a game object, and turns the evaluated playables into poses, property values and
 * root motion. `Rebind` builds the avatar data, the bindings and the playable memory in that
 * order; `Unbind` tears them down, and because scripts can cause that in the middle of a frame,
 * `IsBound` is asked again after calls that reach them. Two static passes, evaluate and write,
 * both go through `UpdateAnimators`, which runs jobs over many Animators and does the
 * script-facing steps between them on the calling thread. Evaluation leaves its results in
 * `m_AvatarOutput` and `m_AvatarMemory`, from which the root-motion, retarget, IK and write steps
 * read. Parameter and state calls go to the controller playables found in the graph.
 */
#include "engine/modules/animation/Animator.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/RendererMaterialAnimationBinding.h"
#include "engine/modules/animation/Animation.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/AnimatorOverrideController.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/avatar/AvatarRootSearch.h"
#include "engine/modules/animation/binding/AnimationSetBindings.h"
#include "engine/modules/animation/binding/AnimatorBindings.h"
#include "engine/modules/animation/playables/AnimatorControllerPlayable.h"
#include "engine/modules/animation/runtime/AvatarEvaluation.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/HumanPoseOperations.h"
#include "engine/modules/animation/runtime/SkeletonPoseOperations.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace
{
// The stored bools' meta flag (the inspector's toggle layout).
constexpr uint32_t kStoredBoolFlags = 0x800000;
constexpr uint32_t kAnimatorPPtrFlags = 2048;

// Packs a transform's world placement into one value. The rotation is normalised so that later
// products start from unit length, and the spare fourth lane is 0 for the position and 1 for the
// scale.
quorvin::xform WorldX(const Nuvra::Transform& transform)
{
    const Vector3f p = transform.GetPosition();
    const Quaternionf q = transform.GetRotation();
    const Vector3f s = transform.GetWorldScaleLossy();
    quorvin::xform x;
    x.t = quorvin::float4(p.x, p.y, p.z, 0.0f);
    x.q = quorvin::Normalize(quorvin::float4(q.x, q.y, q.z, q.w));
    x.s = quorvin::float4(s.x, s.y, s.z, 1.0f);
    return x;
}

Vector3f ToVector(const quorvin::float4& v)
{
    return Vector3f(v.x, v.y, v.z);
}

// Null answers false, so callers can pass `m_AvatarConstant` while the Animator is unbound.
bool IsHumanoidConstant(const quorvin::AvatarConstant* constant)
{
    return constant != nullptr && quorvin::IsHumanoid(*constant);
}
} // namespace

// Null and "" both give 0 without hashing. Otherwise the CRC32 bits are returned as a signed
// number, so a hash of 0xFFFFFFFF comes back as -1; the parameter calls take the same bits as
// `uint32_t`.
int32_t AnimatorStringToHash(const char* name)
{
    if (name == nullptr)
        return 0;
    const size_t length = std::strlen(name);
    return length == 0 ? 0 : int32_t(ComputeCRC32(name, length));
}

Animator::Animator(MemLabel label, ObjectCreationMode mode)
    : DirectorPlayer(label, mode), m_Allocator(kMemAnimation), m_AvatarLink(this), m_Dependencies(this)
{
}

Animator::~Animator()
{
    m_Dependencies.Clear();
    m_AvatarLink.Clear();
}

void Animator::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, DirectorPlayer::kClassID, &DirectorPlayer::RegisterClassRecord, "Animator",
                          int32_t(sizeof(Animator)), &ProduceObjectOfClass<Animator>, false);
}

// A changed or deleted controller, clip or avatar only unbinds. Nothing is rebuilt in the handler:
// the next `EnsureBound` or `GetAvatarConstant` does it, so several such messages in one frame
// cost a single rebind.
void Animator::InitializeClass()
{
    const auto unbind = [](Nuvra::Object* object, int32_t, MessageData&) { static_cast<Animator*>(object)->Unbind(); };
    RegisterMessage(
        kClassID, kOnTransformChanged,
        [](Nuvra::Object* object, int32_t, MessageData& data) { static_cast<Animator*>(object)->OnTransformChanged(data.intValue); },
        kOnTransformChanged.parameterType);
    RegisterMessage(kClassID, kOnDidModifyAnimatorController, unbind, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidModifyMotion, unbind, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidDeleteMotion, unbind, kMessageArgumentNone);
    RegisterMessage(kClassID, kOnDidModifyAvatar, unbind, kMessageArgumentNone);
    RegisterMessage(
        kClassID, kOnDidAddComponent,
        [](Nuvra::Object* object, int32_t, MessageData& data)
        {
            // Only a new renderer can change the visibility list, so other component types are
            // ignored. The list is collected anew, not appended to, which also moves the event
            // subscriptions over.
            auto* added = static_cast<Nuvra::Object*>(data.pointerValue);
            if (added != nullptr && dynamic_cast<Renderer*>(added) != nullptr)
                static_cast<Animator*>(object)->CollectCullingRenderers();
        },
        kOnDidAddComponent.parameterType);
    quorvin::RegisterControllerConstantRenames();
    quorvin::RegisterAvatarConstantRenames();
}

void Animator::Reset()
{
    DirectorPlayer::Reset();
    m_CullingMode = kCullNone;
    m_ApplyRootMotion = false;
    m_UpdateMode = kUpdateScaled;
    m_HasTransformHierarchy = true;
}

// The order of the fields and of the `Align` calls is the stored layout. Moving one changes how
// existing data is read.
void Animator::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Align();
    TransferPPtr(transfer, "m_Avatar", "PPtr<Avatar>", m_Avatar, kAnimatorPPtrFlags);
    TransferPPtr(transfer, "m_Controller", "PPtr<RuntimeAnimatorController>", m_Controller, kAnimatorPPtrFlags);
    TransferField(transfer, "m_CullingMode", m_CullingMode);
    TransferField(transfer, "m_UpdateMode", m_UpdateMode);
    TransferField(transfer, "m_ApplyRootMotion", m_ApplyRootMotion, kStoredBoolFlags);
    TransferField(transfer, "m_LinearVelocityBlending", m_LinearVelocityBlending, kStoredBoolFlags);
    // Data of version 2 or lower holds a bool in place of the mode. It is read here and replaces
    // whatever the `m_UpdateMode` transfer above left: true becomes `kUpdateFixed`, false
    // `kUpdateScaled`.
    if (transfer.IsReading() && transfer.IsStoredVersionAtMost(2))
    {
        bool animatePhysics = false;
        TransferField(transfer, "m_AnimatePhysics", animatePhysics, kStoredBoolFlags);
        m_UpdateMode = animatePhysics ? kUpdateFixed : kUpdateScaled;
    }
    transfer.Align();
    TransferField(transfer, "m_HasTransformHierarchy", m_HasTransformHierarchy, kStoredBoolFlags);
    TransferField(transfer, "m_AllowConstantClipSamplingOptimization", m_AllowConstantClipSamplingOptimization,
                  kStoredBoolFlags);
    transfer.Align();
}

// ---- Life cycle ----

void Animator::OnAfterLoad(int mode)
{
    DirectorPlayer::OnAfterLoad(mode);
    // With the root dropped, the stored controller decides again: `CreateControllerPlayable` makes
    // its playable the root. Without a controller the root stays null until `SyncRootPlayable`
    // takes one from the graph.
    m_Root = nullptr;
    Rebind();
    CollectCullingRenderers();
}

// `Unbind` comes before the playable is destroyed because it waits for the fence and releases
// resources through that playable. The base cleanup is last, since `DestroyControllerPlayable`
// still calls `Stop` on the base.
void Animator::CleanupBeforeDestroy()
{
    m_AvatarLink.Clear();
    m_Dependencies.Clear();
    Unbind();
    StopWatchingRenderers();
    DestroyControllerPlayable();
    DirectorPlayer::CleanupBeforeDestroy();
}

void Animator::Deactivate(int operation)
{
    DirectorPlayer::Deactivate(operation);
    // This loop must run before `Unbind`, which empties `m_AnimatedRenderers` through
    // `ReleaseControllerData`; afterwards no renderer would be left to clear, and the animated
    // property blocks would stay on them.
    for (Renderer* renderer : m_AnimatedRenderers)
        renderer->ClearPropertyBlock();
    m_AnimatedRenderers.clear();
    Unbind();
    StopWatchingRenderers();
}

void Animator::AddToManager()
{
    // `CreateControllerPlayable` does not start playback while the object is not yet added to the
    // managers. A playable built in that time exists without a graph and is started here.
    if (m_ControllerPlayable != nullptr && GetGraph() == nullptr)
        DirectorPlayer::Play(m_ControllerPlayable, nullptr);
    if (m_Root != nullptr && IsBound())
        AllocateMemoryRecursive(*m_Root, m_EvalConstant);
}

void Animator::RemoveFromManager()
{
    Stop();
}

// The two stages form a pair: the write pass applies what the evaluate pass left. Fixed mode
// evaluates in the fixed update and writes after physics; scaled and unscaled modes share the
// other pair and differ only in the time step they use.
void Animator::GetStageCallbacks(std::vector<DirectorStageCallbackRequest>& out)
{
    const bool fixed = m_UpdateMode == kUpdateFixed;
    out.push_back({&Animator::EvaluatePass, fixed ? kDirectorStageFixedUpdate : kDirectorStageBeforeAnimation});
    out.push_back({&Animator::WritePass, fixed ? kDirectorStageAfterPhysics : kDirectorStageAfterAnimation});
}

// Fixed mode reports scaled time here; only `kUpdateUnscaled` differs.
int32_t Animator::GetTimeUpdateMode() const
{
    return m_UpdateMode == kUpdateUnscaled ? kTimeUpdateUnscaled : kTimeUpdateScaled;
}

void Animator::UpdateStage()
{
    if (GetGraph() != nullptr)
        GetGraph()->SetStage(m_UpdateMode == kUpdateFixed ? kDirectorStageFixedUpdate : kDirectorStageBeforeAnimation);
}

bool Animator::PreparesInJob() const
{
    // The pass of the Animator's own controller graph, over a controller whose data is current and
    // that has no state machine behaviours: others may message scripts or rebuild the playables.
    if (m_ControllerPlayable == nullptr || m_Root != m_ControllerPlayable)
        return false;
    // An `AnimatorController` (no class derives from it), told by its class ID.
    RuntimeAnimatorController* controller = m_ControllerPlayable->GetController();
    // The pointers to the controller's constant are compared because the asset can have been
    // rebuilt since the playable took its data. A mismatch keeps the preparation off the workers.
    if (controller == nullptr || controller->GetClassID() != AnimatorController::kClassID ||
        controller->GetControllerConstant() != m_ControllerPlayable->GetControllerConstant())
        return false;
    const StateMachineBehaviourVectorDescription* behaviours = controller->GetStateMachineBehaviourVectorDescription();
    return behaviours == nullptr || behaviours->m_StateMachineBehaviourRanges.empty();
}

// Called when the graph's shape changed. A root that asks for a rebind redoes only the controller
// half over the kept avatar data; an unbound Animator goes through the full `Rebind`. In both
// cases, and when neither applies, the playables get their memory at the end, so nodes new to the
// tree have theirs before evaluation.
void Animator::OnGraphTopologyChanged(FrameData&, Playable*, int32_t)
{
    if (m_ControllerPlayable != nullptr && m_ControllerPlayable->GetAnimationAsset() == nullptr)
        return;
    if (m_Root == nullptr)
        return;
    if (m_Root->NeedsRebind())
    {
        // The defaults are written while the old bindings still exist, so transforms that the new
        // bindings no longer drive do not keep their last animated place. After
        // `ReleaseControllerData` this call would return at its null check.
        WriteDefaultValues();
        ReleaseControllerData();
        if (m_ControllerPlayable != nullptr)
        {
            ReleaseResourcesRecursive(*m_ControllerPlayable);
            m_ControllerPlayable->SetController(nullptr);
        }
        else
            m_Root->ClearBindings();
        BindController();
        CreateControllerPlayable();
    }
    else if (!IsBound())
    {
        WriteDefaultValues();
        Rebind();
    }
    if (m_Root != nullptr && IsBound())
        AllocateMemoryRecursive(*m_Root, m_EvalConstant);
}

void Animator::WriteDefaultValues()
{
    if (m_Bindings == nullptr || m_AvatarOutput == nullptr)
        return;
    if (m_AvatarOutput->m_Values != nullptr)
    {
        WriteFloatValues(*m_Bindings, *m_AvatarOutput->m_Values);
        WriteReferenceValues(*m_Bindings, *m_AvatarOutput->m_Values);
    }
    // Checked a second time in case the property writes above led to an `Unbind`, which would have
    // freed the bindings.
    if (m_Bindings == nullptr)
        return;
    // The skeleton pose goes first and the default transform values second, so where both reach
    // the same transform the default value is the one that stays.
    if (IsHumanoidConstant(m_AvatarConstant) && m_TransformBindings != nullptr && m_TransformBindings->pose != nullptr)
        WriteSkeletonPose(*m_TransformBindings, *m_TransformBindings->pose, 0);
    if (m_Bindings->evaluation.defaultValues != nullptr)
        WriteTransformValues(*m_Bindings, *m_Bindings->evaluation.defaultValues, nullptr);
}

// Takes over a root that was put into the graph from outside. A null root, the current root and
// the Animator's own controller playable change nothing, and a playable that is no
// `AnimationPlayable` is ignored.
void Animator::SyncRootPlayable(Playable* root)
{
    // The internal controller playable becomes the root only through binding its controller.
    if (root == nullptr || root == m_Root || root == m_ControllerPlayable)
        return;
    auto* given = dynamic_cast<AnimationPlayable*>(root);
    if (given == nullptr || given == m_Root || given == m_ControllerPlayable)
        return;
    if (m_ControllerPlayable != nullptr && m_Root == m_ControllerPlayable)
    {
        // The controller reference is zeroed so that the next `Rebind` does not build a controller
        // playable over the new root. `Unbind` has to come before the tree is destroyed, as it
        // syncs the fence and still uses the playable; `m_Root` is replaced last, so `Unbind`
        // works on the old root.
        m_Controller = 0;
        Unbind();
        ReleaseResourcesRecursive(*m_ControllerPlayable);
        m_ControllerPlayable->DestroyTree(m_Allocator);
        m_ControllerPlayable = nullptr;
    }
    m_Root = given;
}

// ---- Binding ----

bool Animator::IsBound() const
{
    // Both halves are needed: `BindAvatar` sets the flag, `BindController` makes the bindings. An
    // Animator with an avatar but neither a controller nor a root has the first without the second
    // and takes no part in the passes.
    return m_AvatarDataBound && m_Bindings != nullptr;
}

Avatar* Animator::GetAvatar() const
{
    return PPtr<Avatar>(m_Avatar).Get();
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return PPtr<RuntimeAnimatorController>(m_Controller).Get();
}

// Binds on demand. The result is null when nothing is bound and the game object is inactive,
// because `Rebind` then returns without building anything.
const quorvin::AvatarConstant* Animator::GetAvatarConstant()
{
    if (!m_AvatarDataBound)
        Rebind();
    return m_AvatarConstant;
}

// The order of the steps is fixed by what they read: `BindController` needs `m_AvatarDataBound`,
// `m_BindingRoot` and `m_TransformBindings`, the playable's memory is sized from the
// `m_EvalConstant` filled there, and the renderers are found in the finished bindings. For an
// inactive object it returns before `Unbind`, so existing data is left as it was.
void Animator::Rebind()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    Unbind();
    const quorvin::AvatarConstant* constant = nullptr;
    if (Avatar* avatar = GetAvatar())
    {
        constant = avatar->GetAvatarConstant();
        // Joins the avatar's user list. It must follow `Unbind`, which clears `m_AvatarLink`; set
        // earlier, the new link would be lost at once.
        m_AvatarLink.SetTarget(&avatar->GetUserList());
    }
    BindAvatar(constant);
    BindController();
    CreateControllerPlayable();
    CollectAnimatedRenderers();
}

void Animator::BindAvatar(const quorvin::AvatarConstant* constant)
{
    // Without an avatar an empty constant takes its place, so a bound Animator has an
    // `m_AvatarConstant` to dereference. `m_DefaultConstant` owns it and `Unbind` frees it, while
    // a constant that came from an `Avatar` asset is only borrowed and must not be freed here.
    if (constant == nullptr)
    {
        m_DefaultConstant =
            quorvin::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, quorvin::xform(), m_Allocator);
        constant = m_DefaultConstant;
    }
    m_AvatarConstant = constant;
    m_AvatarMemory = quorvin::CreateAvatarMemory(m_Allocator);
    m_Input = quorvin::CreateAvatarInput(m_Allocator);
    m_AvatarWorkspace = quorvin::CreateAvatarWorkspace(*constant, m_Allocator);
    m_AvatarOutput = quorvin::CreateAvatarOutput(*constant, m_HasTransformHierarchy, m_ApplyRootMotion, m_Allocator);
    Nuvra::Transform& own = GetGameObjectPtr()->GetTransform();
    m_BindingRoot = &own;
    const quorvin::Skeleton* skeleton = constant->m_AvatarSkeleton.Get();
    // The avatar's skeleton may start at another transform than the Animator's own. When the
    // search finds nothing, or there is no avatar, the own transform set above remains the binding
    // root.
    if (GetAvatar() != nullptr && skeleton != nullptr)
        if (Nuvra::Transform* found =
                FindAvatarRoot(*skeleton, constant->m_SkeletonNameIDArray.m_Data.Get(),
                               constant->m_SkeletonNameIDArray.size(), own, m_HasTransformHierarchy))
            m_BindingRoot = found;
    // With a hierarchy the skeleton's transforms are bound; without one only the exposed
    // transforms are, and the pose itself stays in the avatar output. An empty skeleton leaves
    // `m_TransformBindings` null, which later steps test for.
    if (skeleton != nullptr && skeleton->m_NodeCount != 0)
        m_TransformBindings = m_HasTransformHierarchy ? BindSkeletonTransforms(*m_BindingRoot, *constant, m_Allocator)
                                                      : BindExposedTransforms(*m_BindingRoot, *constant, m_Allocator);
    // Root motion accumulates from this placement, so it starts where the object stands now.
    // `OnTransformChanged` and the root-motion step keep it in line with the transform later.
    if (m_AvatarMemory != nullptr)
        m_AvatarMemory->m_AvatarX = WorldX(own);
    m_AvatarDataBound = m_AvatarMemory != nullptr && m_Input != nullptr && m_AvatarOutput != nullptr;
}

// Frees the controller half only, so `BindController` can run again over the same avatar data.
// `m_SetBindings` is merely dropped: it points either into the controller asset or at
// `m_OwnSetBindings`, which is destroyed just before. The value pointers inside `m_AvatarOutput`
// are nulled because that struct lives on and later steps decide by those null checks whether they
// have anything to do.
void Animator::ReleaseControllerData()
{
    m_NodeBindings.clear();
    m_ControllerPlayables.clear();
    m_AnimatedRenderers.clear();
    DestroyAnimatorBoundBindings(m_Bindings, m_Allocator);
    m_Bindings = nullptr;
    DestroyAnimationSetBindings(m_OwnSetBindings, m_Allocator);
    m_OwnSetBindings = nullptr;
    m_SetBindings = nullptr;
    if (m_AvatarOutput != nullptr)
    {
        quorvin::DestroyValueArray(m_AvatarOutput->m_Values, m_Allocator);
        quorvin::DestroyValueArrayMask(m_AvatarOutput->m_ValueMask, m_Allocator);
        if (m_AvatarOutput->m_MotionOutput != nullptr)
            m_Allocator.Deallocate(m_AvatarOutput->m_MotionOutput);
        m_AvatarOutput->m_Values = nullptr;
        m_AvatarOutput->m_ValueMask = nullptr;
        m_AvatarOutput->m_MotionOutput = nullptr;
    }
    m_EvalConstant = PlayableEvalConstant();
}

void Animator::CollectAnimatedRenderers()
{
    m_AnimatedRenderers.clear();
    if (m_Bindings == nullptr)
        return;
    for (const BoundProperty& bound : m_Bindings->floats)
    {
        if (bound.type != RendererMaterialAnimationBinding::kCustomBindingType)
            continue;
        auto* renderer = dynamic_cast<Renderer*>(bound.targetObject);
        // Only the last entry is compared, which drops repeats when one renderer's properties lie
        // next to each other: A, A, B gives A, B. For A, B, A the first renderer is listed twice,
        // and `Deactivate` then clears its block a second time.
        if (renderer != nullptr && (m_AnimatedRenderers.empty() || m_AnimatedRenderers.back() != renderer))
            m_AnimatedRenderers.push_back(renderer);
    }
}

// Finds the set of clip bindings, binds it to the hierarchy and sizes the output values from the
// resulting layout. It starts by releasing the previous result, so it may be called repeatedly, as
// the controller swap and the topology change do.
void Animator::BindController()
{
    ReleaseControllerData();
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    const quorvin::ControllerConstant* constant = nullptr;
    if (controller != nullptr)
    {
        // The controller's bindings are borrowed from the asset. Joining its user list is what
        // brings the modification messages that lead to `Unbind`.
        constant = controller->GetControllerConstant();
        controller->GetUserList().AddUser(m_Dependencies);
        m_SetBindings = controller->GetAnimationSetBindings();
    }
    else if (m_Root != nullptr)
    {
        // With no controller the clips are gathered from the root's tree, and the set built from
        // them belongs to this object, hence `m_OwnSetBindings`. Each clip found gets this
        // Animator as a user, so a change to one of them is noticed too.
        std::vector<AnimationClip*> clips;
        m_Root->CollectAnimationClips(clips);
        m_OwnSetBindings = CreateClipAnimationSetBindings(clips, m_Allocator);
        m_SetBindings = m_OwnSetBindings;
        m_Root->CollectDependencies(m_Dependencies);
        for (AnimationClip* clip : clips)
            if (clip != nullptr)
                clip->AddUser(m_Dependencies);
    }
    // Returning here leaves `m_Bindings` null, so `IsBound` answers false and the passes skip this
    // Animator.
    if (m_SetBindings == nullptr || m_SetBindings->animationSet == nullptr || !m_AvatarDataBound)
        return;
    const quorvin::AvatarConstant* avatar = m_DefaultConstant != nullptr ? nullptr : m_AvatarConstant;
    // The optimized binding maps properties onto `m_TransformBindings`, so it can be chosen only
    // when those exist. An object without a hierarchy and without a bound skeleton falls back to
    // the hierarchy binding.
    if (m_HasTransformHierarchy || m_TransformBindings == nullptr)
        m_Bindings = BindAnimatorHierarchy(*m_SetBindings, *m_BindingRoot, avatar, constant,
                                           m_AllowConstantClipSamplingOptimization, m_Allocator);
    else
        m_Bindings = BindAnimatorOptimized(*m_SetBindings, *m_BindingRoot, *m_AvatarConstant, constant,
                                           *m_TransformBindings, m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (m_Bindings == nullptr)
        return;
    quorvin::AvatarOutput& output = *m_AvatarOutput;
    // The motion output exists only where root motion can come from something. `EvaluateJob` tests
    // the pointer and leaves its deltas at zero when it is null.
    if (output.m_MotionOutput == nullptr && HasRootMotion())
    {
        output.m_MotionOutput = quorvin::memory::New<quorvin::MotionOutput>(m_Allocator);
        if (output.m_MotionOutput != nullptr)
            quorvin::InitMotionOutput(*output.m_MotionOutput);
    }
    m_NodeBindings.clear();
    // One entry per skeleton node, in node order. `WriteJob` indexes this list by node and refuses
    // to run when it is shorter than the skeleton.
    for (const SkeletonNodeValues& node : m_Bindings->evaluation.nodeValues)
        m_NodeBindings.push_back(quorvin::SkeletonBinding{node.position, node.rotation, node.scale});
    output.m_Values = quorvin::CreateValueArray(m_Bindings->evaluation.layout, m_Allocator);
    output.m_ValueMask = quorvin::CreateValueArrayMask(m_Bindings->evaluation.layout, m_Allocator);
    // The output starts with the defaults, so a write before the first evaluation applies those
    // and not unset memory.
    if (output.m_Values != nullptr && m_Bindings->evaluation.defaultValues != nullptr)
        quorvin::CopyValueArray(*m_Bindings->evaluation.defaultValues, *output.m_Values);
    FillEvalConstant();
}

// Any one of three sources is enough: a humanoid avatar, a root motion bone (index -1 means none)
// or root curves in the clips.
bool Animator::HasRootMotion() const
{
    const quorvin::AvatarConstant* avatar = m_AvatarConstant;
    const bool rootCurves = m_SetBindings != nullptr && m_SetBindings->hasRootCurves;
    return IsHumanoidConstant(avatar) || (avatar != nullptr && avatar->m_RootMotionBoneIndex != -1) || rootCurves;
}

// Gathers borrowed pointers into the bindings, the clip set and the avatar. They go stale when
// `ReleaseControllerData` or `Unbind` frees their targets, which is why both reset the whole
// struct; after any new binding it must be filled again before playables allocate or evaluate.
void Animator::FillEvalConstant()
{
    m_EvalConstant = PlayableEvalConstant();
    if (m_Bindings == nullptr || m_SetBindings == nullptr || m_SetBindings->animationSet == nullptr)
        return;
    const quorvin::AnimationSet& set = *m_SetBindings->animationSet;
    m_EvalConstant.m_Values = m_Bindings->evaluation.layout;
    m_EvalConstant.m_DefaultValues = m_Bindings->evaluation.defaultValues;
    m_EvalConstant.m_Avatar = m_AvatarConstant;
    m_EvalConstant.m_ClipBindings = set.m_ClipBindings;
    m_EvalConstant.m_ClipBindingCount = set.m_ClipCount;
    m_EvalConstant.m_GravityWeightIndex = set.m_GravityWeightIndex;
    m_EvalConstant.m_UseStoredCurveCounts = m_Bindings->constantOptimization;
    const bool humanoid = IsHumanoidConstant(m_AvatarConstant);
    m_EvalConstant.m_Humanoid = humanoid;
    // Set for non-humanoids only; a humanoid is marked by `m_Humanoid` instead. `HasRootMotion` is
    // the wider question and is true for both.
    m_EvalConstant.m_RootMotion =
        !humanoid && ((m_AvatarConstant != nullptr && m_AvatarConstant->m_RootMotionBoneIndex != -1) ||
                      m_SetBindings->hasRootCurves);
    // Layer outputs carry the second human pose too: with more than one layer the retargeting
    // takes the body from it (the layers whose mask holds the root), so it must be blended.
    m_EvalConstant.m_NoSecondHumanPose = false;
}

// Reuses the controller playable when there is one, so a rebind gives it a new controller but
// keeps the node itself. With no controller a root given from outside is left in place and only
// gets its behaviours and memory.
void Animator::CreateControllerPlayable()
{
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller != nullptr)
    {
        if (m_ControllerPlayable == nullptr)
            m_ControllerPlayable = CreateAnimationPlayable<AnimatorControllerPlayable>(m_Allocator);
        if (m_ControllerPlayable != nullptr)
        {
            m_ControllerPlayable->SetController(controller);
            // Played as the graph's root (again after a script bound another root).
            const bool playing = GetGraph() != nullptr && !GetGraph()->roots.empty() &&
                                 GetGraph()->roots.front() == m_ControllerPlayable;
            // An object not yet added to the managers does not play here; `AddToManager` starts it
            // later.
            if (IsAddedToManagers() && !playing)
                DirectorPlayer::Play(m_ControllerPlayable, nullptr);
            m_Root = m_ControllerPlayable;
        }
    }
    if (m_Root != nullptr)
    {
        m_Root->CreateStateMachineBehaviours(this);
        if (IsBound())
            AllocateMemoryRecursive(*m_Root, m_EvalConstant);
    }
}

// `Stop` comes first, so the graph is no longer playing the tree when its resources and then its
// nodes are freed. `m_Root` is cleared only if it is this playable; a root from outside is not
// owned here.
void Animator::DestroyControllerPlayable()
{
    if (m_ControllerPlayable == nullptr)
        return;
    Stop();
    if (m_Root == m_ControllerPlayable)
        m_Root = nullptr;
    ReleaseResourcesRecursive(*m_ControllerPlayable);
    m_ControllerPlayable->DestroyTree(m_Allocator);
    m_ControllerPlayable = nullptr;
}

// Brings the object back to the unbound state and may be called at any time, also when nothing is
// bound. The controller playable itself survives, emptied of its controller, so that
// `CreateControllerPlayable` can fill it again.
void Animator::Unbind()
{
    InvokeEvent(3);
    // Scheduled work under this fence may still use the buffers freed below, so it has to finish
    // first.
    if (GetJobScheduler() != nullptr)
        SyncFence(m_Fence);
    m_Fence.Clear();
    m_Events.clear();
    ReleaseControllerData();
    if (m_AvatarOutput != nullptr)
        quorvin::DestroyAvatarOutput(m_AvatarOutput, m_Allocator);
    m_AvatarOutput = nullptr;
    quorvin::DestroyAvatarInput(m_Input, m_Allocator);
    m_Input = nullptr;
    quorvin::DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    m_AvatarMemory = nullptr;
    quorvin::DestroyAvatarWorkspace(m_AvatarWorkspace, m_Allocator);
    m_AvatarWorkspace = nullptr;
    DestroySkeletonTransformBindings(m_TransformBindings, m_Allocator);
    m_TransformBindings = nullptr;
    quorvin::DestroyAvatarConstant(m_DefaultConstant, m_Allocator);
    m_DefaultConstant = nullptr;
    m_AvatarConstant = nullptr;
    m_AvatarDataBound = false;
    // The saved IK result is keyed by the address of the avatar constant. A new constant could be
    // allocated at the same address, so the key has to go together with the old one.
    m_FinishedFor = nullptr;
    m_EvalConstant = PlayableEvalConstant();
    if (m_Root != nullptr)
        m_Root->DestroyStateMachineBehaviours();
    if (m_ControllerPlayable != nullptr)
    {
        ReleaseResourcesRecursive(*m_ControllerPlayable);
        m_ControllerPlayable->SetController(nullptr);
    }
    else if (m_Root != nullptr)
        m_Root->ClearBindings();
    // An Animator still added to the managers goes on playing: the next pass finds it unbound and
    // binds it again. Stopping it here would take it out of the passes that do so.
    if (!IsAddedToManagers())
        Stop();
    m_Dependencies.Clear();
    m_AvatarLink.Clear();
}

// The speed is copied into the controller input on each call, because the input belongs to the
// playable and can have been replaced by a rebind. False means that there is nothing to evaluate,
// for example while the object is inactive and was not bound before.
bool Animator::EnsureBound()
{
    if (!IsBound())
        Rebind();
    if (m_ControllerPlayable != nullptr && m_ControllerPlayable->GetControllerInput() != nullptr)
        m_ControllerPlayable->GetControllerInput()->m_Speed = m_Speed;
    return IsBound();
}

// Compares by instance ID, so setting the same controller again costs nothing and keeps the
// running states. An override controller that leads to no `AnimatorController` is refused with an
// error, and the present controller stays in use.
void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    const int32_t id = controller != nullptr ? controller->GetInstanceID() : 0;
    if (id == m_Controller)
        return;
    if (controller != nullptr && controller->GetClassID() == AnimatorOverrideController::kClassID &&
        GetEffectiveAnimatorController(controller) == nullptr)
    {
        char text[512];
        std::snprintf(text, sizeof(text),
                      "Could not set Runtime Animator Controller. The controller %s is an AnimatorOverrideController "
                      "with no AnimatorController to override.",
                      controller->GetName());
        ReportEngineMessage(text, 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    RuntimeAnimatorController* current = GetRuntimeAnimatorController();
    // The quick path needs a new override controller, a present one, live avatar data, and both
    // resolving to the same `AnimatorController`. Going from an override back to a plain
    // `AnimatorController` fails the class test and binds from nothing, which restarts the states.
    if (controller != nullptr && controller->GetClassID() == AnimatorOverrideController::kClassID &&
        current != nullptr && m_ControllerPlayable != nullptr && m_AvatarDataBound &&
        GetEffectiveAnimatorController(controller) == GetEffectiveAnimatorController(current))
    {
        // The same state machines over other clips: the states keep their times.
        m_Controller = id;
        m_ControllerPlayable->ReplaceControllerKeepMemory(controller);
        BindController();
        m_Root = m_ControllerPlayable;
        if (IsBound())
            AllocateMemoryRecursive(*m_Root, m_EvalConstant);
        CollectAnimatedRenderers();
        return;
    }
    m_Controller = id;
    // Dropping the root matters when `controller` is null: `Rebind` then finds neither controller
    // nor root and the Animator ends up unbound, instead of going on with the old playable.
    m_Root = nullptr;
    Rebind();
    CollectCullingRenderers();
}

// `mask` says which parts changed: 1 position, 2 rotation, 8 scale. A mask of 3 refreshes position
// and rotation and leaves the stored scale alone, so root motion goes on from where other code has
// put the object.
void Animator::OnTransformChanged(int32_t mask)
{
    if (!m_AvatarDataBound || GetGameObjectPtr() == nullptr)
        return;
    const quorvin::xform world = WorldX(GetGameObjectPtr()->GetTransform());
    if ((mask & 1) != 0)
        m_AvatarMemory->m_AvatarX.t = world.t;
    if ((mask & 2) != 0)
        m_AvatarMemory->m_AvatarX.q = world.q;
    if ((mask & 8) != 0)
        m_AvatarMemory->m_AvatarX.s = world.s;
}

// ---- Visibility ----

void Animator::StopWatchingRenderers()
{
    // Each renderer holds this object as its callback argument, so the subscriptions must go
    // before the list that remembers them is cleared.
    for (Renderer* renderer : m_CullingRenderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_CullingRenderers.clear();
}

namespace
{
// Walks depth first, parent before children, and takes one renderer per game object.
void CollectRenderers(Nuvra::Transform& transform, std::vector<Renderer*>& out)
{
    if (auto* renderer = transform.GetGameObject().QueryComponent<Renderer>())
        out.push_back(renderer);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectRenderers(transform.GetChild(i), out);
}

bool AnyVisible(const std::vector<Renderer*>& renderers)
{
    for (const Renderer* renderer : renderers)
        if (renderer->IsVisibleInScene())
            return true;
    return false;
}
} // namespace

// Watches the renderers at and below this object, so that visibility can save work. An invisible
// Animator writes nothing in a regular pass; only under `kCullAll` does it also skip evaluation.
// `kCullNone` watches nothing and counts as visible for good.
void Animator::CollectCullingRenderers()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy())
        return;
    StopWatchingRenderers();
    if (m_CullingMode == kCullNone)
    {
        m_Visible = true;
        return;
    }
    CollectRenderers(go->GetTransform(), m_CullingRenderers);
    for (Renderer* renderer : m_CullingRenderers)
        renderer->AddEvent(&Animator::OnRendererEvent, this);
    // No renderer means that no event could ever report visibility, so the answer is set at once.
    // With renderers present `m_Visible` keeps its last value until one of them sends an event.
    if (m_CullingRenderers.empty())
        m_Visible = false;
}

// One renderer becoming visible settles the matter, while a renderer dropping out proves nothing
// by itself, so the others are asked first. On event 2 the sender also leaves the list, and the
// question is then answered from those that remain.
void Animator::OnRendererEvent(void* user, Nuvra::Object* sender, int eventType)
{
    auto* self = static_cast<Animator*>(user);
    if (eventType == kObjectEventBecameVisible)
        self->SetVisible(true);
    else if (eventType == 1)
        self->SetVisible(AnyVisible(self->m_CullingRenderers));
    else if (eventType == 2)
    {
        auto& list = self->m_CullingRenderers;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == sender)
            {
                // The last entry fills the gap, which avoids shifting the rest; the order of this
                // list carries no meaning.
                list[i] = list.back();
                list.pop_back();
                break;
            }
        self->SetVisible(AnyVisible(list));
    }
}

// On the change from invisible to visible the Animator is brought up to date immediately, so that
// it is not shown in the stale pose from before it was culled. The new state is stored before the
// early returns, so it holds even when no update can run.
void Animator::SetVisible(bool visible)
{
    const bool became = visible && !m_Visible;
    m_Visible = visible;
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    if (!became || delta == 0.0f || GetGraph() == nullptr || !EnsureBound())
        return;
    // This has to be read before the next line sets `m_FirstEval`. Under `kCullAll` evaluation
    // stopped while invisible, so it runs now; in the other mode the values were kept current and
    // only their writing was left out, unless nothing has been evaluated yet.
    const bool evaluate = m_CullingMode == kCullAll || m_AvatarMemory->m_FirstEval;
    m_AvatarMemory->m_FirstEval = true;
    m_AvatarMemory->m_SkeletonPoseOutputReady = false;
    if (m_ControllerPlayable == nullptr)
        return;
    // The graph's clock moves on by the frame's delta, and `UpdateAnimators` takes its step from
    // the difference between the graph's present and previous times.
    GetGraph()->Advance(delta);
    std::vector<DirectorJobEntry> entries(1);
    entries[0].graph = GetGraph();
    entries[0].player = this;
    entries[0].root = m_ControllerPlayable;
    UpdateAnimators(entries, evaluate, true, true);
}

// ---- Passes ----

void Animator::EvaluatePass(std::vector<DirectorJobEntry>& entries)
{
    UpdateAnimators(entries, true, false, false);
}

void Animator::WritePass(std::vector<DirectorJobEntry>& entries)
{
    UpdateAnimators(entries, false, true, false);
}

// Only the unscaled mode goes to the time manager; the other modes use the step of the graph that
// drives the pass.
float Animator::PassTimeStep(float passDelta) const
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    if (m_UpdateMode == kUpdateUnscaled && time != nullptr)
        return float(time->GetUnscaledDeltaTime());
    return passDelta;
}

// Shared by the jobs of one pass. The two deltas and `force` are set before the first job and only
// read afterwards. The counts are raised from several workers at once, hence atomic; relaxed order
// is enough because the fence is waited for before they are read.
struct Animator::PassContext
{
    float passDelta = 0.0f;
    float unscaledDelta = 0.0f;
    bool force = false;
    // Animators whose main-thread step after the evaluation has work, and humanoids whose later
    // IK passes can change their pose.
    std::atomic<int32_t> evaluationMainThreadWork{0};
    std::atomic<int32_t> ikPassWork{0};
    // Animators whose main-thread write has bindings or transforms to write.
    std::atomic<int32_t> writeMainThreadWork{0};
};

namespace
{
// The per-pass lists of a pass (its Animators, what each entry takes part in), under the
// temporary label: the main thread's stack serves them, and they go at the end of the pass.
template <class T>
using PassList = std::vector<T, EngineStlAllocator<T, kMemTempAlloc>>;

// One job function over the indices of a list, shared out in ranges over the workers and the
// waiting thread (each index touches only its own entry's Animator).
template <typename Data>
void RunOverIndices(size_t count, Data& data, void (*job)(Data&, size_t))
{
    struct Pass
    {
        Data* data;
        void (*job)(Data&, size_t);
        static void Run(void* user, unsigned index)
        {
            const auto& pass = *static_cast<const Pass*>(user);
            pass.job(*pass.data, index);
        }
    };
    if (count == 0)
        return;
    // Without a scheduler the indices run here in ascending order, so the result may not depend on
    // whether workers exist.
    if (GetJobScheduler() == nullptr)
    {
        for (size_t i = 0; i < count; ++i)
            job(data, i);
        return;
    }
    // `pass` and the caller's `data` live on this thread's stack and the workers hold pointers to
    // them. Returning before `SyncFence` would leave those pointers dangling.
    Pass pass{&data, job};
    JobFence fence;
    ScheduleJobForEach(fence, &Pass::Run, &pass, int(count));
    SyncFence(fence);
}

// A pass of one job function over Animators.
void RunPass(const PassList<Animator*>& animators, void (*job)(void*))
{
    struct Over
    {
        Animator* const* animators;
        void (*job)(void*);
    };
    Over over{animators.data(), job};
    RunOverIndices<Over>(animators.size(), over, [](Over& o, size_t i) { o.job(o.animators[i]); });
}

// The same with the pass's shared figures and counts.
template <typename Context>
void RunPass(const PassList<Animator*>& animators, Context& context, void (*job)(Animator&, Context&))
{
    struct Over
    {
        Animator* const* animators;
        Context* context;
        void (*job)(Animator&, Context&);
    };
    Over over{animators.data(), &context, job};
    RunOverIndices<Over>(animators.size(), over, [](Over& o, size_t i) { o.job(*o.animators[i], *o.context); });
}
} // namespace

// Asked at the end of an Animator's own evaluation job, because it reads the events and controller
// playables that `EvaluateJob` has just collected. A single true sends the whole list through the
// slower branch with script calls, so it must cover everything `RootMotionStep` and the event step
// could do.
bool Animator::HasEvaluationMainThreadWork()
{
    if (!m_Events.empty() ||
        std::any_of(m_ControllerPlayables.begin(), m_ControllerPlayables.end(),
                    [](AnimatorControllerPlayable* playable) { return playable->HasBehaviours(); }))
        return true;
    Nuvra::GameObject* go = GetGameObjectPtr();
    return go != nullptr && (m_ApplyRootMotion || m_Bindings == nullptr || HasRootTransformValues(*m_Bindings, false) ||
                             go->WillHandleMessage(kOnAnimatorMove));
}

// `m_IKSolvedRequests` comes from the latest `IKJob`, so the answer is current only after that job
// has run in this pass.
bool Animator::HasIKPassWork()
{
    if (m_IKSolvedRequests ||
        std::any_of(m_ControllerPlayables.begin(), m_ControllerPlayables.end(),
                    [](AnimatorControllerPlayable* playable) { return playable->HasBehaviours(); }))
        return true;
    Nuvra::GameObject* go = GetGameObjectPtr();
    return go != nullptr && go->WillHandleMessage(kOnAnimatorIK);
}

// Workers write neighbouring elements at the same time, each its own index. This is why `taking`
// holds bytes: a `std::vector<bool>` packs several entries into one word, and those writes would
// race.
struct Animator::EntryScan
{
    std::vector<DirectorJobEntry>* entries = nullptr;
    bool force = false;
    // Per entry: 1 when it takes part in the step (the write step: 1 a humanoid, 2 another).
    PassList<uint8_t> taking;
    // Per entry of the write step: the largest layer count of its valid controller playables.
    PassList<int32_t> layers;
    // Entries whose Animator must be rebound or given another root first (on this thread).
    std::atomic<int32_t> mainThreadWork{0};
};

void Animator::ScanEvaluateEntry(EntryScan& scan, size_t index)
{
    const DirectorJobEntry& entry = (*scan.entries)[index];
    auto& animator = *static_cast<Animator*>(entry.player);
    // These are the cases in which `SyncRootPlayable` would change nothing. Any other root needs
    // that call, which can unbind and destroy playables and so is kept off the workers.
    const bool rootCurrent =
        entry.root == nullptr || entry.root == animator.m_Root || entry.root == animator.m_ControllerPlayable;
    const bool enabled = animator.GetEnabled() || scan.force;
    // A disabled Animator with a current root is not counted, since it takes no part. One counted
    // entry is enough for `UpdateAnimators` to discard `taking` and go through the list itself.
    if (!rootCurrent || (enabled && !animator.IsBound()))
    {
        scan.mainThreadWork.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // What `EnsureBound` does for a bound Animator.
    if (enabled && animator.m_ControllerPlayable != nullptr && animator.m_ControllerPlayable->GetControllerInput() != nullptr)
        animator.m_ControllerPlayable->GetControllerInput()->m_Speed = animator.m_Speed;
    // `kCullAll` leaves out an invisible Animator, except for its first evaluation, which gives it
    // a valid pose to start from.
    scan.taking[index] = enabled && (animator.m_CullingMode != kCullAll || animator.m_AvatarMemory->m_FirstEval ||
                                     animator.m_Visible)
                             ? 1
                             : 0;
}

// Besides answering, this marks the IK and write steps as pending. If the scan is then discarded
// because another entry needs binding, the loop in `UpdateAnimators` sets the same marks again, so
// the repetition does no harm.
void Animator::ScanWriteEntry(EntryScan& scan, size_t index)
{
    auto& animator = *static_cast<Animator*>((*scan.entries)[index].player);
    if (!(animator.GetEnabled() || scan.force))
        return;
    if (!animator.IsBound())
    {
        scan.mainThreadWork.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (animator.m_ControllerPlayable != nullptr && animator.m_ControllerPlayable->GetControllerInput() != nullptr)
        animator.m_ControllerPlayable->GetControllerInput()->m_Speed = animator.m_Speed;
    if (!animator.m_Visible)
        return;
    for (AnimatorControllerPlayable* playable : animator.ControllerPlayables())
        if (playable->IsValid())
            scan.layers[index] = std::max(scan.layers[index], playable->GetLayerCount());
    // Starts as 2, an Animator that only writes, and becomes 1 for a humanoid with a workspace,
    // which retargets and solves IK first. The value picks the list in `UpdateAnimators`.
    scan.taking[index] = 2;
    if (IsHumanoidConstant(animator.m_AvatarConstant) && animator.m_AvatarWorkspace != nullptr)
    {
        scan.taking[index] = 1;
        animator.m_AvatarWorkspace->m_FirstIKPass = true;
        animator.m_AvatarWorkspace->m_RetargetAndIKPending = true;
    }
    animator.m_WritePending = true;
}

void Animator::EvaluateInPass(Animator& animator, PassContext& pass)
{
    // In a forced update this setup has already been done on the calling thread, together with the
    // state machine step, and must not be repeated here.
    if (!pass.force)
    {
        animator.m_Input->m_DeltaTime = animator.m_UpdateMode == kUpdateUnscaled ? pass.unscaledDelta : pass.passDelta;
        animator.m_Input->m_KeepMotionAsDeltas = animator.m_LinearVelocityBlending;
        animator.m_AvatarMemory->m_SkeletonPoseOutputReady = false;
        if (animator.m_Root != nullptr)
            AllocateMemoryRecursive(*animator.m_Root, animator.m_EvalConstant);
    }
    EvaluateJob(&animator);
    if (animator.HasEvaluationMainThreadWork())
        pass.evaluationMainThreadWork.fetch_add(1, std::memory_order_relaxed);
}

// The short form of `RootMotionStep` for a list in which nobody has scripts, events or root values
// to serve. Integrating root motion may have moved `m_AvatarX` although the object itself stays
// put; taking position and rotation back from the transform keeps the unused motion from adding up
// over the frames.
void Animator::FinishEvaluationInPass(Animator& animator, PassContext&)
{
    if (!animator.IsBound())
        return;
    Nuvra::GameObject* go = animator.GetGameObjectPtr();
    if (go != nullptr && animator.m_AvatarDataBound)
    {
        const quorvin::xform world = WorldX(go->GetTransform());
        animator.m_AvatarMemory->m_AvatarX.t = world.t;
        animator.m_AvatarMemory->m_AvatarX.q = world.q;
    }
    for (AnimatorControllerPlayable* playable : animator.m_ControllerPlayables)
        playable->AdvanceFirstEvaluation();
}

// With a hierarchy there are transform changes to dispatch after the jobs; without one only bound
// floats, references and exposed transforms need the main thread.
bool Animator::HasMainThreadWrites() const
{
    return m_HasTransformHierarchy || m_Bindings == nullptr || !m_Bindings->floats.empty() ||
           !m_Bindings->references.empty() || (m_TransformBindings != nullptr && !m_TransformBindings->exposed.empty());
}

// IK works on the retargeted pose and the write on the solved one, so the order is fixed. The
// questions come last because `HasIKPassWork` reads what `IKJob` has just recorded.
void Animator::RetargetSolveAndWriteInPass(Animator& animator, PassContext& pass)
{
    RetargetJob(&animator);
    IKJob(&animator);
    WriteJob(&animator);
    if (animator.HasIKPassWork())
        pass.ikPassWork.fetch_add(1, std::memory_order_relaxed);
    if (animator.HasMainThreadWrites())
        pass.writeMainThreadWork.fetch_add(1, std::memory_order_relaxed);
}

void Animator::WriteInPass(Animator& animator, PassContext& pass)
{
    WriteJob(&animator);
    if (animator.HasMainThreadWrites())
        pass.writeMainThreadWork.fetch_add(1, std::memory_order_relaxed);
}

// Makes the same checks and the same closing step as `WriteMainThread`, for Animators with nothing
// to write there. A step of 0 keeps `m_FirstEval`, so a paused frame does not use up the first
// evaluation that `kCullAll` grants an invisible Animator.
void Animator::FinishWriteInPass(Animator& animator, PassContext& pass)
{
    Nuvra::GameObject* go = animator.GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy() || !animator.IsBound() || animator.m_AvatarOutput->m_Values == nullptr)
        return;
    const float step = animator.m_UpdateMode == kUpdateUnscaled ? pass.unscaledDelta : pass.passDelta;
    if (step != 0.0f)
        animator.m_AvatarMemory->m_FirstEval = false;
}

// Alternates groups of jobs with loops on the calling thread. Scripts run only in those loops, and
// each of them can unbind any Animator of the list, so the loops and the later job lists ask
// `IsBound` anew instead of trusting the first selection. `force` lets disabled Animators take
// part.
void Animator::UpdateAnimators(std::vector<DirectorJobEntry>& entries, bool evaluate, bool write, bool force)
{
    PassContext context;
    context.force = force;
    // The step is taken from the first entry's graph and used for the whole list: a time of 2.50
    // after 2.48 gives 0.02. An empty list or a null graph leaves it at 0.
    if (!entries.empty() && entries[0].graph != nullptr)
        context.passDelta = float(entries[0].graph->frameData.time - entries[0].graph->frameData.previousTime);
    const float passDelta = context.passDelta;
    if (Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr())
        context.unscaledDelta = float(time->GetUnscaledDeltaTime());
    else
        context.unscaledDelta = passDelta;

    if (evaluate)
    {
        PassList<Animator*> active;
        active.reserve(entries.size());
        // Where every Animator is bound with its root current, which take part is read in ranges;
        // otherwise the entries are bound and handed their roots here, in list order.
        EntryScan scan;
        scan.entries = &entries;
        scan.force = force;
        scan.taking.assign(entries.size(), 0);
        RunOverIndices(entries.size(), scan, &Animator::ScanEvaluateEntry);
        if (scan.mainThreadWork.load(std::memory_order_relaxed) == 0)
        {
            // The flags were set in parallel, but the list is filled here in entry order, so the
            // steps that call scripts run in that order as well.
            for (size_t i = 0; i < entries.size(); ++i)
                if (scan.taking[i] != 0)
                    active.push_back(static_cast<Animator*>(entries[i].player));
        }
        else
            for (DirectorJobEntry& entry : entries)
            {
                auto* animator = static_cast<Animator*>(entry.player);
                // The root is handed over first because taking a new one can unbind the Animator,
                // and `EnsureBound` then builds the bindings for the new root.
                animator->SyncRootPlayable(entry.root);
                if ((animator->GetEnabled() || force) && animator->EnsureBound() &&
                    (animator->m_CullingMode != kCullAll || animator->m_AvatarMemory->m_FirstEval ||
                     animator->m_Visible))
                    active.push_back(animator);
            }
        // Outside a forced update the input's setup is the Animator's own data, set in its job.
        for (size_t i = 0; force && i < active.size(); ++i)
        {
            Animator* animator = active[i];
            const float step = animator->PassTimeStep(passDelta);
            animator->m_Input->m_DeltaTime = step;
            animator->m_Input->m_KeepMotionAsDeltas = animator->m_LinearVelocityBlending;
            animator->m_AvatarMemory->m_SkeletonPoseOutputReady = false;
            if (animator->m_ControllerPlayable != nullptr)
            {
                // A state memory that has never been evaluated is marked as started, unless the
                // step is 0 on an enabled Animator; in that case the first evaluation is left to
                // an update in which time passes.
                if (quorvin::ControllerMemory* memory = animator->m_ControllerPlayable->GetControllerMemory())
                    if (memory->m_FirstEval == 0 && (step != 0.0f || !animator->GetEnabled()))
                        memory->m_FirstEval = 1;
                // A forced update steps the state machines here, with the same step that the input
                // received above, before memory is allocated for the playables.
                animator->m_ControllerPlayable->UpdateStateMachines(step);
                AllocateMemoryRecursive(*animator->m_ControllerPlayable, animator->m_EvalConstant);
            }
            if (animator->m_Root != nullptr)
                AllocateMemoryRecursive(*animator->m_Root, animator->m_EvalConstant);
        }
        RunPass(active, context, &Animator::EvaluateInPass);
        if (context.evaluationMainThreadWork.load(std::memory_order_relaxed) == 0)
        {
            // Nothing to send and no transform to write for any of them: no script runs before
            // the root-motion step of each, which reads only its own transform.
            RunPass(active, context, &Animator::FinishEvaluationInPass);
        }
        else
        {
            // Scripts run inside this loop while `active` holds plain pointers; an Animator
            // destroyed at once would leave its pointer in the list. The previous setting is
            // restored instead of being cleared, because this function can run inside another
            // caller's guard.
            const bool wasDisallowed = IsImmediateDestroyDisallowed();
            SetImmediateDestroyDisallowed(true);
            for (Animator* animator : active)
            {
                if (!animator->IsBound())
                    continue;
                // Clip events go out before the state messages, and either can unbind the
                // Animator, hence the second test.
                animator->FireAnimationEvents();
                if (animator->IsBound())
                    animator->SendStateMachineBehaviourMessages(quorvin::kStateEnter | quorvin::kStateExit |
                                                                quorvin::kStateUpdate);
            }
            SetImmediateDestroyDisallowed(wasDisallowed);
            // A separate loop, so that events and state messages of every Animator have gone out
            // before the first object is moved. The first-evaluation state advances last, after
            // the move messages that read it.
            for (Animator* animator : active)
            {
                if (!animator->IsBound())
                    continue;
                animator->RootMotionStep();
                for (AnimatorControllerPlayable* playable : animator->m_ControllerPlayables)
                    playable->AdvanceFirstEvaluation();
            }
        }
    }

    if (write)
    {
        PassList<Animator*> writing;
        PassList<Animator*> humans;
        PassList<Animator*> others;
        writing.reserve(entries.size());
        humans.reserve(entries.size());
        others.reserve(entries.size());
        int32_t passLayers = 0;
        // As in the evaluate step: read in ranges where every Animator taking part is bound.
        EntryScan scan;
        scan.entries = &entries;
        scan.force = force;
        scan.taking.assign(entries.size(), 0);
        scan.layers.assign(entries.size(), 0);
        RunOverIndices(entries.size(), scan, &Animator::ScanWriteEntry);
        const bool scanned = scan.mainThreadWork.load(std::memory_order_relaxed) == 0;
        // As in the evaluate step, the lists are filled in entry order. `writing` holds everyone,
        // while `humans` and `others` split the same Animators by whether they need retargeting
        // and IK.
        for (size_t i = 0; scanned && i < entries.size(); ++i)
        {
            auto* animator = static_cast<Animator*>(entries[i].player);
            if (scan.taking[i] == 0)
                continue;
            writing.push_back(animator);
            (scan.taking[i] == 1 ? humans : others).push_back(animator);
            passLayers = std::max(passLayers, scan.layers[i]);
        }
        for (size_t i = 0; !scanned && i < entries.size(); ++i)
        {
            auto* animator = static_cast<Animator*>(entries[i].player);
            // `m_Visible` is asked after `EnsureBound`, so an invisible Animator is still bound
            // again here and merely writes nothing.
            if (!(animator->GetEnabled() || force) || !animator->EnsureBound() || !animator->m_Visible)
                continue;
            writing.push_back(animator);
            for (AnimatorControllerPlayable* playable : animator->ControllerPlayables())
                if (playable->IsValid())
                    passLayers = std::max(passLayers, playable->GetLayerCount());
            if (IsHumanoidConstant(animator->m_AvatarConstant) && animator->m_AvatarWorkspace != nullptr)
            {
                humans.push_back(animator);
                animator->m_AvatarWorkspace->m_FirstIKPass = true;
                animator->m_AvatarWorkspace->m_RetargetAndIKPending = true;
            }
            else
                others.push_back(animator);
            animator->m_WritePending = true;
        }
        // The Animators of the list still bound (and, for the IK and write jobs, with that step
        // pending: the job does nothing for the others) run the job.
        PassList<Animator*> pass;
        // The pending flags are tested here as well as in the jobs, so an IK layer in which nobody
        // has work yields an empty list and schedules nothing.
        const auto runOver = [&pass](const PassList<Animator*>& list, void (*job)(void*))
        {
            pass.clear();
            pass.reserve(list.size());
            for (Animator* animator : list)
                if (animator->IsBound() &&
                    (job != &Animator::IKJob || animator->m_AvatarWorkspace->m_RetargetAndIKPending) &&
                    (job != &Animator::WriteJob || animator->m_WritePending))
                    pass.push_back(animator);
            RunPass(pass, job);
        };
        // Every humanoid is bound with its three steps pending, and no script runs between the
        // retarget, IK and write groups: each humanoid takes its three steps in one job.
        RunPass(humans, context, &Animator::RetargetSolveAndWriteInPass);
        // A layer with its IK pass set calls "OnAnimatorIK" and solves and writes again. For an
        // Animator that no script or behaviour reaches there and whose last solve had no request,
        // that solve reads the pose the last one read and its write writes the same values: its
        // step is left out (and the whole loop when no humanoid has such work).
        const bool ikPasses = passLayers > 0 && context.ikPassWork.load(std::memory_order_relaxed) > 0;
        // A controller with two layers and the IK pass set only on the second shows the flow: at
        // layer 0 nothing is found, the pending flags go down and both jobs get empty lists; at
        // layer 1 the scripts are called, then IK is solved and written again for that Animator.
        for (int32_t layer = 0; ikPasses && layer < passLayers; ++layer)
        {
            for (Animator* animator : humans)
            {
                bool found = false;
                for (AnimatorControllerPlayable* playable : animator->ControllerPlayables())
                {
                    // Tested for each playable because a script called for an earlier Animator may
                    // have unbound this one, and its playables would then have no controller left
                    // to read.
                    if (!animator->IsBound())
                        break;
                    const quorvin::ControllerConstant* constant = playable->GetControllerConstant();
                    if (!playable->IsValid() || constant == nullptr || layer >= playable->GetLayerCount())
                        continue;
                    const quorvin::LayerConstant* entry = constant->m_LayerArray[uint32_t(layer)].Get();
                    if (entry != nullptr && entry->m_IKPass)
                    {
                        found = true;
                        break;
                    }
                }
                found = found && animator->IsBound() && animator->HasIKPassWork();
                if (found)
                    animator->SendOnAnimatorIK(layer);
                if (!animator->IsBound())
                    continue;
                // The retarget and first solve are already done, so further solves run as later
                // passes. `found` also decides whether this layer's solve and write happen at all.
                animator->m_AvatarWorkspace->m_FirstIKPass = false;
                animator->m_AvatarWorkspace->m_RetargetAndIKPending = found;
                animator->m_WritePending = found;
            }
            runOver(humans, &Animator::IKJob);
            runOver(humans, &Animator::WriteJob);
        }
        // After the loop the humanoids' writes are done and their flags are down, so only the
        // non-humanoids are still pending. Scripts have run since the list was made, so it goes
        // through `runOver`, which drops the unbound ones.
        if (ikPasses)
            runOver(writing, &Animator::WriteJob);
        else
        {
            // Without the loop no script ran since the humanoids' writes: only the others remain,
            // all bound. When none of the Animators has a binding or transform to write on this
            // thread, what remains of the main-thread write is each one's own first-evaluation flag.
            RunPass(others, context, &Animator::WriteInPass);
            if (context.writeMainThreadWork.load(std::memory_order_relaxed) == 0)
            {
                RunPass(writing, context, &Animator::FinishWriteInPass);
                return;
            }
        }
        const bool wasDisallowed = IsImmediateDestroyDisallowed();
        SetImmediateDestroyDisallowed(true);
        for (Animator* animator : writing)
            animator->WriteMainThread(animator->PassTimeStep(passDelta));
        SetImmediateDestroyDisallowed(wasDisallowed);
    }
}

// Evaluates the playables into the output buffers and integrates root motion into
// `m_AvatarMemory`. It writes no transform and calls no script: events and controller playables
// are only collected, for the steps on the main thread.
void Animator::EvaluateJob(void* user)
{
    auto* self = static_cast<Animator*>(user);
    // Zeroed on each run, so an Animator without root motion reports no movement and not that of
    // an earlier frame.
    self->m_DeltaPosition = Vector3f(0, 0, 0);
    self->m_Velocity = Vector3f(0, 0, 0);
    self->m_AngularVelocity = Vector3f(0, 0, 0);
    quorvin::AvatarOutput& avatarOutput = *self->m_AvatarOutput;
    quorvin::PlayableEvalInput& input = *self->m_Input;
    quorvin::ControllerWorkspace* workspace =
        self->m_ControllerPlayable != nullptr ? self->m_ControllerPlayable->GetControllerWorkspace() : nullptr;
    input.m_IKOnFeet = workspace != nullptr && workspace->m_IKOnFeet;
    AnimationPlayable* root = self->m_ControllerPlayable != nullptr ? self->m_ControllerPlayable : self->m_Root;
    if (root != nullptr && avatarOutput.m_Values != nullptr && avatarOutput.m_ValueMask != nullptr)
    {
        quorvin::PlayableEvalOutput output;
        output.m_Values = avatarOutput.m_Values;
        output.m_ValueMask = avatarOutput.m_ValueMask;
        output.m_MotionOutput = avatarOutput.m_MotionOutput;
        output.m_HumanPose = avatarOutput.m_HumanPose;
        // With a single human pose the second one is passed as null, so the playables have no
        // buffer for it; `RetargetJob` then treats the avatar as single-layered.
        output.m_SecondHumanPose = input.m_SingleHumanPose ? nullptr : avatarOutput.m_SecondHumanPose;
        const quorvin::HumanPoseMask full = quorvin::FullHumanPoseMask();
        const PlayableEvalContext context{&input, false, &full, nullptr, &self->m_PlayableScratch};
        const PlayableScratchScope scratch(&self->m_PlayableScratch);
        // The buffers are reused from frame to frame. They are cleared before `Evaluate`, so
        // nothing of the last frame mixes into the blend, and finished only after the whole tree
        // has been evaluated.
        root->PrepareAnimation(self->m_EvalConstant, nullptr);
        ClearPlayableEvalOutput(self->m_EvalConstant, output);
        root->Evaluate(self->m_EvalConstant, context, output);
        FinishPlayableEvalOutput(self->m_EvalConstant, input, output);
    }
    const quorvin::AvatarConstant& avatar = *self->m_AvatarConstant;
    quorvin::EvaluateAvatarRootMotion(avatar, input, *self->m_AvatarMemory, *self->m_AvatarWorkspace, avatarOutput);
    const bool humanoid = IsHumanoidConstant(&avatar);
    if (self->HasRootMotion() && avatarOutput.m_MotionOutput != nullptr)
    {
        const quorvin::xform& m = self->m_AvatarMemory->m_AvatarX;
        const quorvin::float4 q = quorvin::Normalize(m.q);
        const float hs = humanoid ? avatar.m_Human->m_Scale : 1.0f;
        const quorvin::MotionOutput& motion = *avatarOutput.m_MotionOutput;
        // The motion is in the object's own space and is scaled, then turned into world space.
        // With a scale of 2 and a human scale of 1, a delta of (0, 0, 0.5) becomes one unit along
        // the object's forward axis. The angular velocity is only rotated, as size does not affect
        // it.
        self->m_DeltaPosition = ToVector(quorvin::Rotate(q, quorvin::GetDeltaPosition(motion) * m.s * hs));
        self->m_Velocity = ToVector(quorvin::Rotate(q, motion.m_Velocity * m.s * hs));
        self->m_AngularVelocity = ToVector(quorvin::Rotate(q, motion.m_AngularVelocity));
        // Comes after the deltas because it can change `m_AvatarX`, to which `m` refers; the
        // deltas are meant for the placement at the start of the step.
        quorvin::IntegrateAvatarRootMotion(avatar, input, avatarOutput, *self->m_AvatarMemory);
    }
    if (root != nullptr)
    {
        // Events are added to a queue and fired later by `FireAnimationEvents`, since a job may
        // not call scripts.
        root->CollectAnimationEvents(self->m_Events, 1.0f);
        self->m_ControllerPlayables.clear();
        root->CollectControllerPlayables(self->m_ControllerPlayables);
    }
}

void Animator::RetargetJob(void* user)
{
    auto* self = static_cast<Animator*>(user);
    // Any one of these means that there is no second layer to take the body from: no controller,
    // no controller playable, at most one layer, or evaluation with a single human pose.
    const bool singleLayer = self->GetRuntimeAnimatorController() == nullptr || self->m_ControllerPlayable == nullptr ||
                             self->m_ControllerPlayable->GetLayerCount() <= 1 || self->m_Input->m_SingleHumanPose;
    quorvin::RetargetAvatar(*self->m_AvatarConstant, *self->m_Input, *self->m_AvatarOutput, *self->m_AvatarMemory,
                            *self->m_AvatarWorkspace, singleLayer);
}

// Solves the pose's IK requests and finishes the skeleton. It runs once per frame after
// retargeting and again for each layer whose IK pass found work. The later runs can often reuse
// the first one's finished poses, kept in `m_FinishedSkeleton`.
void Animator::IKJob(void* user)
{
    auto* self = static_cast<Animator*>(user);
    if (!self->m_AvatarWorkspace->m_RetargetAndIKPending)
        return;
    // Kept for `HasIKPassWork`, which is asked further down in this job and again by the pass to
    // decide whether later IK layers matter for this Animator.
    self->m_IKSolvedRequests =
        self->m_AvatarOutput->m_HumanPose != nullptr && quorvin::HasIKRequests(*self->m_AvatarOutput->m_HumanPose);
    const quorvin::AvatarConstant& avatar = *self->m_AvatarConstant;
    quorvin::AvatarWorkspace& workspace = *self->m_AvatarWorkspace;
    quorvin::SolveAvatarIK(avatar, *self->m_Input, *self->m_AvatarOutput, *self->m_AvatarMemory, workspace,
                           workspace.m_FirstIKPass);
    // A later IK pass with no request and no script change reads the bytes the last one read: the
    // finishing step's result is the same, so it is put back instead of computed again.
    quorvin::SkeletonPose* poses[] = {workspace.m_LocalPose, workspace.m_GlobalPose, workspace.m_ScratchPose,
                                            self->m_AvatarOutput->m_SkeletonPose};
    const bool kept = poses[0] != nullptr && poses[1] != nullptr && poses[2] != nullptr && poses[3] != nullptr;
    // `m_FinishedSkeleton` holds five blocks in this order: local pose and `m_AvatarX`, which are
    // the key, then the global, scratch and output poses, which are the result. The block of
    // `poses[p]` for p from 1 to 3 is therefore `sizes[p + 1]`. If any pose is missing, `kept` is
    // false and nothing is looked up or stored.
    const size_t sizes[] = {kept ? poses[0]->m_X.size() * sizeof(quorvin::xform) : 0, sizeof(quorvin::xform),
                            kept ? poses[1]->m_X.size() * sizeof(quorvin::xform) : 0,
                            kept ? poses[2]->m_X.size() * sizeof(quorvin::xform) : 0,
                            kept ? poses[3]->m_X.size() * sizeof(quorvin::xform) : 0};
    const void* read[] = {kept ? poses[0]->m_X.data() : nullptr, &self->m_AvatarMemory->m_AvatarX};
    std::vector<unsigned char>& finished = self->m_FinishedSkeleton;
    const size_t readBytes = sizes[0] + sizes[1];
    const size_t total = readBytes + sizes[2] + sizes[3] + sizes[4];
    // A hit needs a later IK pass, the same avatar constant, the same total size and a key equal
    // byte for byte. The size is compared first, so the `memcmp` calls cannot read past the end of
    // the stored bytes.
    if (kept && !workspace.m_FirstIKPass && self->m_FinishedFor == &avatar && finished.size() == total &&
        std::memcmp(finished.data(), read[0], sizes[0]) == 0 &&
        std::memcmp(finished.data() + sizes[0], read[1], sizes[1]) == 0)
    {
        const unsigned char* from = finished.data() + readBytes;
        for (int p = 1; p < 4; ++p)
        {
            std::memcpy(poses[p]->m_X.data(), from, sizes[p + 1]);
            from += sizes[p + 1];
        }
        return;
    }
    // The entry is declared invalid before the finishing step, so when that step fails or the
    // result is not stored, no later pass takes the old bytes for current ones.
    self->m_FinishedFor = nullptr;
    // Kept only where a later IK pass of the frame runs this job again: a script or a behaviour
    // takes "OnAnimatorIK", or this pass solved requests (the others' later passes are left out).
    if (!quorvin::FinishAvatarSkeleton(avatar, *self->m_Input, *self->m_AvatarOutput, *self->m_AvatarMemory,
                                       workspace) ||
        !kept || !self->HasIKPassWork())
        return;
    finished.resize(total);
    std::memcpy(finished.data(), read[0], sizes[0]);
    std::memcpy(finished.data() + sizes[0], read[1], sizes[1]);
    unsigned char* to = finished.data() + readBytes;
    for (int p = 1; p < 4; ++p)
    {
        std::memcpy(to, poses[p]->m_X.data(), sizes[p + 1]);
        to += sizes[p + 1];
    }
    // Set last, once all blocks are in place; this pointer is what makes the stored bytes count.
    self->m_FinishedFor = &avatar;
}

// Bit 4 of `m_CallbackPassBits` is up exactly while the IK callbacks run. The game object's
// scripts are called first and the state behaviours second, with `IsBound` asked between them
// because a script may have caused an `Unbind`.
void Animator::SendOnAnimatorIK(int32_t layer)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    m_CallbackPassBits |= 4;
    if (go->WillHandleMessage(kOnAnimatorIK))
    {
        MessageData data;
        data.intValue = layer;
        data.type = kOnAnimatorIK.parameterType;
        SendMessageToGameObject(kOnAnimatorIK, data);
    }
    if (IsBound())
    {
        const bool wasDisallowed = IsImmediateDestroyDisallowed();
        SetImmediateDestroyDisallowed(true);
        SendStateMachineBehaviourMessages(quorvin::kStateIK);
        SetImmediateDestroyDisallowed(wasDisallowed);
    }
    m_CallbackPassBits &= ~4;
}

void Animator::WriteJob(void* user)
{
    auto* self = static_cast<Animator*>(user);
    if (!self->m_WritePending)
        return;
    // Lowered before the checks below, so this frame's write happens at most once unless an IK
    // layer raises the flag again.
    self->m_WritePending = false;
    quorvin::AvatarOutput& output = *self->m_AvatarOutput;
    if (output.m_Values == nullptr || self->m_Bindings == nullptr)
        return;
    if (self->m_HasTransformHierarchy)
    {
        // The humanoid pose goes first and the values second, so a transform that also has its own
        // curve ends with the curve's value.
        if (IsHumanoidConstant(self->m_AvatarConstant) && self->m_TransformBindings != nullptr &&
            output.m_SkeletonPose != nullptr)
            WriteSkeletonPose(*self->m_TransformBindings, *output.m_SkeletonPose, 1);
        WriteTransformValues(*self->m_Bindings, *output.m_Values, &self->GetGameObjectPtr()->GetTransform());
        return;
    }
    // No hierarchy: the animated pose of the avatar skeleton, in world space, for skinning.
    const quorvin::AvatarConstant& avatar = *self->m_AvatarConstant;
    const quorvin::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    quorvin::SkeletonPose* pose = output.m_SkeletonPose;
    // The pose and `m_NodeBindings` are indexed by skeleton node below, so both must be at least
    // as long as the skeleton.
    if (skeleton == nullptr || skeleton->m_NodeCount == 0 || pose == nullptr || avatar.m_AvatarSkeletonPose.IsNull() ||
        self->m_NodeBindings.size() < skeleton->m_NodeCount || pose->m_X.size() < skeleton->m_NodeCount)
        return;
    const bool humanoid = IsHumanoidConstant(&avatar);
    // The reverse index is used only when it has one entry per skeleton node. Otherwise null is
    // passed, as it is for a non-humanoid.
    const int32_t* reverse = humanoid && avatar.m_HumanSkeletonReverseIndexArray.size() == skeleton->m_NodeCount
                                 ? avatar.m_HumanSkeletonReverseIndexArray.m_Data.Get()
                                 : nullptr;
    quorvin::SetSkeletonPoseFromValues(*skeleton, *avatar.m_AvatarSkeletonPose.Get(), *output.m_Values,
                                       self->m_NodeBindings.data(), *pose, reverse, 1);
    // The root node takes the object's world placement, and the conversion below carries it down
    // to every child, which turns the local pose into a world-space one. Set after the conversion
    // it would reach the root alone.
    if (!humanoid)
        pose->m_X.data()[0] = self->m_AvatarMemory->m_AvatarX;
    quorvin::PoseLocalToGlobal(*skeleton, *pose, *pose);
    // From here until the next evaluation lowers the flag, `GetGlobalSkeletonPose` hands out this
    // pose directly.
    self->m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

// Returns the output pose itself when `WriteJob` has already made it global, else a converted
// copy. `owned` is non-null only for the copy, and the caller passes it to `ReleaseSkeletonPose`
// after use; doing so unconditionally is fine, as null is accepted there.
const quorvin::SkeletonPose* Animator::GetGlobalSkeletonPose(quorvin::SkeletonPose*& owned)
{
    owned = nullptr;
    if (!m_AvatarDataBound || m_AvatarOutput->m_SkeletonPose == nullptr)
        return nullptr;
    if (m_AvatarMemory->m_SkeletonPoseOutputReady)
        return m_AvatarOutput->m_SkeletonPose;
    const quorvin::Skeleton* skeleton = m_AvatarConstant->m_AvatarSkeleton.Get();
    if (skeleton == nullptr)
        return nullptr;
    quorvin::memory::QuorvinAllocator temporary(kMemDefault);
    owned = quorvin::CreateSkeletonPose(skeleton, temporary);
    if (owned == nullptr)
        return nullptr;
    // Converted in a copy because the output pose is still local here, and later steps would read
    // it as local.
    quorvin::PoseCopy(*m_AvatarOutput->m_SkeletonPose, *owned);
    owned->m_X.data()[0] = m_AvatarMemory->m_AvatarX;
    quorvin::PoseLocalToGlobal(*skeleton, *owned, *owned);
    return owned;
}

void Animator::ReleaseSkeletonPose(quorvin::SkeletonPose* pose)
{
    if (pose == nullptr)
        return;
    // Must use the same memory label as the allocator in `GetGlobalSkeletonPose`, which made the
    // pose.
    quorvin::memory::QuorvinAllocator temporary(kMemDefault);
    quorvin::DestroySkeletonPose(pose, temporary);
}

void Animator::WriteMainThread(float timeStep)
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !go->IsActiveInHierarchy() || !IsBound() || m_AvatarOutput->m_Values == nullptr)
        return;
    // Setting a property can reach code that unbinds this Animator and frees `m_Bindings`, so the
    // binding is asked for again after each of the two writes.
    WriteFloatValues(*m_Bindings, *m_AvatarOutput->m_Values);
    if (IsBound())
        WriteReferenceValues(*m_Bindings, *m_AvatarOutput->m_Values);
    if (!IsBound())
        return;
    // With a hierarchy `WriteJob` has already written the transforms, and what remains is to
    // announce the changes. Without one the exposed transforms are written here from the global
    // pose.
    if (m_HasTransformHierarchy)
        DispatchTransformChanges(go->GetTransform());
    else
    {
        quorvin::SkeletonPose* owned = nullptr;
        const quorvin::SkeletonPose* pose = GetGlobalSkeletonPose(owned);
        if (pose != nullptr && m_TransformBindings != nullptr)
            WriteExposedTransforms(*m_TransformBindings, *m_Bindings, *pose);
        ReleaseSkeletonPose(owned);
    }
    if (timeStep != 0.0f)
        m_AvatarMemory->m_FirstEval = false;
}

void Animator::FireAnimationEvents()
{
    if (m_Root == nullptr)
    {
        m_Events.clear();
        return;
    }
    // The queue is taken out first (an event's script may evaluate again and queue anew); its
    // storage comes back afterwards when nothing was queued meanwhile.
    std::vector<AnimationEventRange> events;
    events.swap(m_Events);
    FireEventRanges(events);
    if (m_Events.empty())
    {
        events.clear();
        m_Events.swap(events);
    }
}

void Animator::FireEventRanges(const std::vector<AnimationEventRange>& events)
{
    for (const AnimationEventRange& range : events)
    {
        // Leaves the loop instead of skipping one entry: once a handler has unbound the Animator,
        // the remaining ranges describe an evaluation that no longer exists.
        if (!IsBound() || range.m_Clip == nullptr)
            break;
        // The clip is looked up again by its ID because a handler of an earlier event may have
        // destroyed it; `m_Clip` is tested for null but never followed.
        AnimationClip* clip = PPtr<AnimationClip>(range.m_ClipInstanceID).Get();
        if (clip == nullptr)
            continue;
        struct Delivery
        {
            Animator* animator;
            const AnimationEventRange* range;
        } delivery{this, &range};
        clip->FireEvents(
            range.m_PreviousTime, range.m_Time, range.m_EffectiveSpeed < 0.0f,
            [](void* user, AnimationEvent& event)
            {
                auto* d = static_cast<Delivery*>(user);
                const AnimatorStateInfo state = d->range->m_StateInfo;
                // The clip info travels as two 32-bit words, the clip's ID and the bits of the
                // weight. The weight is copied bit by bit and not converted, so 1.0 arrives as
                // 0x3F800000.
                const int32_t clipInfo[2] = {d->range->m_ClipInstanceID, 0};
                float weight = d->range->m_Weight;
                int32_t packed[2];
                std::memcpy(&packed[0], &clipInfo[0], 4);
                std::memcpy(&packed[1], &weight, 4);
                FireAnimationEvent(event, *d->animator, nullptr, &state, packed);
            },
            &delivery);
    }
}

// Sends the state messages that are both recorded in the state machine output and allowed by
// `mask`; true when at least one was taken. `RootMotionStep` uses that answer to see whether
// behaviours have taken over the movement.
bool Animator::SendStateMachineBehaviourMessages(int32_t mask)
{
    bool reached = false;
    // Without behaviours there is nothing to send (and no script to change the list meanwhile,
    // so the copy below is not needed).
    if (std::none_of(m_ControllerPlayables.begin(), m_ControllerPlayables.end(),
                     [](AnimatorControllerPlayable* playable) { return playable->HasBehaviours(); }))
        return false;
    // Scripts called below can rebind the Animator and empty the member list, so the loop walks a
    // copy.
    const std::vector<AnimatorControllerPlayable*> playables = m_ControllerPlayables;
    for (AnimatorControllerPlayable* playable : playables)
    {
        quorvin::ControllerMemory* memory = playable->GetControllerMemory();
        quorvin::ControllerWorkspace* workspace = playable->GetControllerWorkspace();
        const quorvin::ControllerConstant* constant = playable->GetControllerConstant();
        if (!playable->HasBehaviours() || !playable->IsValid() || memory == nullptr || memory->m_FirstEval == 0 ||
            workspace == nullptr || constant == nullptr)
            continue;
        for (int32_t layer = 0; layer < playable->GetLayerCount() && IsBound(); ++layer)
        {
            const quorvin::LayerConstant* entry = constant->m_LayerArray[uint32_t(layer)].Get();
            // The state machine is found through the layer's own index, not the layer number, so
            // that index is checked against the workspace and the memory separately.
            if (entry == nullptr || entry->m_StateMachineIndex >= workspace->m_StateMachineCount ||
                entry->m_StateMachineIndex >= memory->m_StateMachineCount)
                continue;
            const quorvin::StateMachineOutput* output = workspace->m_StateMachineOutput[entry->m_StateMachineIndex].Get();
            const quorvin::StateMachineMemory* machine = memory->m_StateMachineMemory[entry->m_StateMachineIndex].Get();
            if (output == nullptr || machine == nullptr)
                continue;
            const struct
            {
                int32_t message;
                // Each layer has two sides, the current state and the one being entered by a
                // transition. A side without a message is skipped.
                uint32_t state;
            } sides[2] = {{output->m_CurrentMessage, machine->m_CurrentStateIndex},
                          {output->m_NextMessage, machine->m_NextStateIndex}};
            for (const auto& side : sides)
            {
                if (quorvin::IsMessageUnset(side.message))
                    continue;
                const int32_t bits = side.message & mask;
                AnimatorStateInfo info;
                if (bits == 0 || !playable->GetStateInfoByIndex(layer, side.state, info))
                    continue;
                // Messages go out one at a time from the lowest bit up: a value of 3 sends 1 and
                // then 2.
                for (int32_t bit = 1; bit <= quorvin::kStateIK; bit <<= 1)
                    if ((bits & bit) != 0)
                        reached = SendStateMessage(playable->GetBehaviourContext(), info, layer, bit) || reached;
            }
        }
    }
    return reached;
}

void Animator::RootMotionStep()
{
    Nuvra::GameObject* go = GetGameObjectPtr();
    if (go == nullptr)
        return;
    m_CallbackPassBits |= 2;
    // The destructor lowers bit 2 on every way out, including the early return after a script has
    // unbound the Animator.
    struct ClearBit
    {
        int32_t& bits;
        ~ClearBit() { bits &= ~2; }
    } clearBit{m_CallbackPassBits};
    bool handled = false;
    if (go->WillHandleMessage(kOnAnimatorMove))
    {
        MessageData none;
        SendMessageToGameObject(kOnAnimatorMove, none);
        handled = true;
    }
    {
        const bool wasDisallowed = IsImmediateDestroyDisallowed();
        SetImmediateDestroyDisallowed(true);
        // The send stands on the left of `||`, so behaviours get their move message even when a
        // script on the game object has already handled the move.
        handled = SendStateMachineBehaviourMessages(quorvin::kStateMove) || handled;
        SetImmediateDestroyDisallowed(wasDisallowed);
    }
    if (!IsBound())
        return;
    bool applied = false;
    // Exactly one side moves the object. If a script or behaviour took the message, neither the
    // built-in motion nor the root curve values are written; `applied` tells the value write
    // whether the built-in motion has already been done.
    if (!handled && m_ApplyRootMotion)
    {
        ApplyBuiltinRootMotion();
        applied = true;
    }
    if (!handled && IsBound() && HasRootTransformValues(*m_Bindings, applied))
        WriteRootTransformValues(*m_Bindings, *m_AvatarOutput->m_Values, go->GetTransform(), applied);
    // The stored placement is read back from the transform whoever moved it, so the next
    // evaluation continues from the object's real position and rotation, even when the root motion
    // was discarded.
    if (m_AvatarDataBound)
    {
        const quorvin::xform world = WorldX(go->GetTransform());
        m_AvatarMemory->m_AvatarX.t = world.t;
        m_AvatarMemory->m_AvatarX.q = world.q;
    }
}

// Offers the step to the other components first and moves the transform itself only if none of
// them sets `handled`. The message carries a pointer to a local struct, so a receiver may use it
// only during the call.
void Animator::ApplyBuiltinRootMotion()
{
    const quorvin::xform& x = m_AvatarMemory->m_AvatarX;
    const quorvin::float4 q = quorvin::Normalize(x.q);
    AnimatorMoveData move;
    move.deltaPosition = m_DeltaPosition;
    move.rotation = Quaternionf(q.x, q.y, q.z, q.w);
    move.gravityWeight = m_AvatarOutput->m_MotionOutput != nullptr ? m_AvatarOutput->m_MotionOutput->m_GravityWeight : 0.0f;
    move.handled = false;
    MessageData data;
    data.pointerValue = &move;
    data.type = kOnAnimatorMoveBuiltin.parameterType;
    SendMessageToGameObject(kOnAnimatorMoveBuiltin, data);
    if (move.handled)
        return;
    const bool still = m_Velocity.x == 0 && m_Velocity.y == 0 && m_Velocity.z == 0 && m_AngularVelocity.x == 0 &&
                       m_AngularVelocity.y == 0 && m_AngularVelocity.z == 0;
    // A rect transform with no motion at all is left alone, so its position is not overwritten
    // each frame by the stored one.
    if (m_Bindings->hasRectTransform && still)
        return;
    // `m_AvatarX` already holds the integrated motion from `EvaluateJob`, so it is assigned as it
    // stands; adding `m_DeltaPosition` here would count the step twice.
    GetGameObjectPtr()->GetTransform().SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), move.rotation);
}

// ---- Parameters and states ----

std::vector<AnimatorControllerPlayable*>& Animator::ControllerPlayables()
{
    // The list is emptied by each release of the controller data and normally refilled by
    // `EvaluateJob`. Filling it here on demand lets parameters be set between a binding and the
    // first evaluation.
    if (m_ControllerPlayables.empty() && m_Root != nullptr)
        m_Root->CollectControllerPlayables(m_ControllerPlayables);
    return m_ControllerPlayables;
}

namespace
{
// Writes reach every controller playable (their codes ORed; 0 when the graph has none).
template <class Call>
int32_t WriteAll(AnimationPlayable* root, std::vector<AnimatorControllerPlayable*>& playables, Call call)
{
    if (root == nullptr)
        return kParameterNoGraph;
    // Because the codes are ORed, a parameter known to one playable and missing in another yields
    // both bits, and `ReportParameterResult` then reports it as missing.
    int32_t result = 0;
    for (AnimatorControllerPlayable* playable : playables)
        result |= call(*playable);
    return result;
}

// Reads and triggers reach the first controller playable only.
template <class Call>
int32_t FirstOnly(AnimationPlayable* root, std::vector<AnimatorControllerPlayable*>& playables, Call call)
{
    // Unlike a write to all, an empty list counts as having no graph here, since there is no
    // playable to ask.
    if (root == nullptr || playables.empty())
        return kParameterNoGraph;
    return call(*playables.front());
}
} // namespace

int32_t Animator::SetFloat(uint32_t id, float value)
{
    return WriteAll(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.SetFloat(id, &value); });
}

int32_t Animator::GetFloat(uint32_t id, float& value)
{
    // Set before the call, so a read that finds no graph gives 0.
    value = 0.0f;
    return FirstOnly(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.GetFloat(id, &value); });
}

int32_t Animator::SetInteger(uint32_t id, int32_t value)
{
    return WriteAll(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.SetInteger(id, &value); });
}

int32_t Animator::GetInteger(uint32_t id, int32_t& value)
{
    value = 0;
    const int32_t result =
        FirstOnly(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.GetInteger(id, &value); });
    // Any code other than plain success puts the value back to 0, whatever the call may have left
    // in it.
    if (result != kParameterDone)
        value = 0;
    return result;
}

int32_t Animator::SetBool(uint32_t id, bool value)
{
    return WriteAll(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.SetBool(id, &value); });
}

int32_t Animator::GetBool(uint32_t id, bool& value)
{
    value = false;
    return FirstOnly(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.GetBool(id, &value); });
}

int32_t Animator::SetTrigger(uint32_t id)
{
    return FirstOnly(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.SetTrigger(id); });
}

int32_t Animator::ResetTrigger(uint32_t id)
{
    return FirstOnly(m_Root, ControllerPlayables(), [&](AnimationPlayable& p) { return p.ResetTrigger(id); });
}

void Animator::SetSpeed(float speed)
{
    // Negative speeds and NaN become 0, as neither is greater than 0: -1 is stored as 0.
    m_Speed = speed > 0.0f ? speed : 0.0f;
    if (GetRuntimeAnimatorController() != nullptr && m_ControllerPlayable != nullptr &&
        m_ControllerPlayable->GetControllerInput() != nullptr)
        m_ControllerPlayable->GetControllerInput()->m_Speed = m_Speed;
}

void Animator::StopPlayback()
{
    m_Speed = m_Speed > 0.0f ? m_Speed : 0.0f;
}

// Silent for plain success and for a code without a known failure bit, such as the 0 of a write
// that met no playable. When several failure bits are set only the first in this order is
// reported, a missing parameter before a wrong type and that before a curve.
void Animator::ReportParameterResult(int32_t result, uint32_t id) const
{
    if ((result & kParameterDone) != 0 && (result & ~kParameterDone) == 0)
        return;
    char text[160];
    if ((result & kParameterNotFound) != 0)
        std::snprintf(text, sizeof(text), "Parameter '%u' does not exist.", id);
    else if ((result & kParameterWrongType) != 0)
        std::snprintf(text, sizeof(text), "Parameter type '%u' does not match.", id);
    else if ((result & kParameterDrivenByCurve) != 0)
        std::snprintf(text, sizeof(text), "Parameter '%u' is controlled by a curve.", id);
    else
        return;
    ReportEngineMessage(text, 0, "", 0, kLogWarningWithFileLine, GetInstanceID());
}

// `which` is 0 for the current state and 1 for the next. On failure `info` is reset once more, so
// callers get default values and no half-filled record.
bool Animator::StateInfoOfFirstController(int32_t layer, int32_t which, AnimatorStateInfo& info)
{
    info = AnimatorStateInfo();
    if (m_Root == nullptr || ControllerPlayables().empty())
        return false;
    if (!m_ControllerPlayables.front()->GetStateInfo(layer, which, info))
    {
        info = AnimatorStateInfo();
        return false;
    }
    return true;
}

bool Animator::GetCurrentAnimatorStateInfo(int32_t layer, AnimatorStateInfo& info)
{
    return StateInfoOfFirstController(layer, 0, info);
}

bool Animator::GetNextAnimatorStateInfo(int32_t layer, AnimatorStateInfo& info)
{
    return StateInfoOfFirstController(layer, 1, info);
}

bool Animator::IsInTransition(int32_t layer)
{
    AnimatorStateInfo info;
    // A next state can be read only while a transition runs, so the success of that read is the
    // answer and its contents are not needed.
    return GetNextAnimatorStateInfo(layer, info);
}

int32_t Animator::GetLayerCount()
{
    int32_t count = 0;
    if (m_Root != nullptr)
        for (AnimatorControllerPlayable* playable : ControllerPlayables())
            if (playable->IsValid())
                count = std::max(count, playable->GetLayerCount());
    return count;
}

void Animator::GotoState(int32_t layer, int32_t stateHash, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    // Works only with a controller of the Animator's own; for a root given from outside it does
    // nothing.
    if (GetRuntimeAnimatorController() == nullptr || m_ControllerPlayable == nullptr)
        return;
    // A copy, so the loop does not depend on the member list staying unchanged during the calls.
    const std::vector<AnimatorControllerPlayable*> playables = ControllerPlayables();
    for (AnimatorControllerPlayable* playable : playables)
        playable->GotoState(layer, stateHash, normalizedTime, transitionDuration, transitionTime);
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime)
{
    // A transition of length 0 switches at once. The layer comes before the state hash here, the
    // reverse of this function's own order.
    GotoState(layer, stateHash, normalizedTime, 0.0f, 0.0f);
}

void Animator::CrossFade(int32_t stateHash, float duration, int32_t layer, float normalizedTime)
{
    // `duration` is passed as the transition's length, and the transition starts from its
    // beginning, at 0.
    GotoState(layer, stateHash, normalizedTime, duration, 0.0f);
}
