/*
 * Plays clips by turning enabled, weighted states into values written straight into bound
 * properties. States are built on first need from the clip list; play and fade calls change their
 * flags and weights or queue clones, and the update pass later advances them, starts queued ones
 * and samples. Sampling checks the bindings, rebuilds or resorts when the dirty flags ask, then
 * blends record by record, where index r means the same property in m_Bound and in a state's
 * curveTable. Code that destroys states, reorders them or replaces the bindings resets
 * m_ActiveCount, because the cached per-record masks depend on all three.
 */
#include "engine/modules/animation/Animation.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/modules/animation/AnimationStateNetworkProvider.h"
#include "engine/modules/animation/ClipRangeExtraction.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingObjectAccess.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// Bits of m_DirtyFlags. States raise the same bits through ownerDirtyMask, which Sample and
// UpdateAnimation collect. Rebind rebuilds the records and curve tables; resort only reorders the
// state list.
constexpr uint32_t kDirtyRebind = 1;
constexpr uint32_t kDirtyResort = 2;
// The comparison is strict: a weight of exactly 1e-4 does not count, while the 0.0001001 that
// UpdateAnimation lends a stopped state just does.
constexpr float kContributingWeight = 1e-4f;
constexpr uint32_t kStoredPPtrFlags = 2048;

// The two update lists (sentinels), created at class initialisation.
struct AnimationLists
{
    AnimationListNode frame;
    AnimationListNode fixed;
    // An empty list is a sentinel pointing at itself, so linking and unlinking need no null checks
    // for the ends.
    AnimationLists()
    {
        frame.previous = frame.next = &frame;
        fixed.previous = fixed.next = &fixed;
    }
};
AnimationLists* gLists = nullptr;

// Inserts before the sentinel, which is the tail of the ring. The node must be unlinked first, or
// its old neighbours would go on pointing at it.
void PushBack(AnimationListNode& list, AnimationListNode& node)
{
    node.previous = list.previous;
    node.next = &list;
    list.previous->next = &node;
    list.previous = &node;
}

// Output longer than 2047 characters is cut off. A format with a single %s is fine too, since
// snprintf ignores the surplus argument.
std::string Format(const char* format, const char* a, const char* b = "")
{
    char text[2048];
    snprintf(text, sizeof(text), format, a, b);
    return text;
}

// The component stores instance IDs, not pointers, so a clip is looked up again at each use and
// callers have to handle null.
AnimationClip* ResolveClip(int32_t instanceID)
{
    PPtr<AnimationClip> pointer(instanceID);
    return pointer.Get();
}

// The one test for whether a state affects the pose. UpdateAnimation, Sample and both blend paths
// share it, so they agree on which states count.
bool Contributes(const AnimationState& state)
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.weight > kContributingWeight;
}

// Curve table entries: the curve and what kind it is, packed as the curve pointer with the kind
// known from the bound record's type.
float EvaluateFloat(const void* curve, float t)
{
    // The cast is unchecked: the type of the bound record must match the curve list from which
    // RebuildBindings took the pointer.
    return static_cast<const AnimationCurve*>(curve)->Evaluate(t);
}
Vector3f EvaluateVector3(const void* curve, float t)
{
    return static_cast<const AnimationCurveVec3*>(curve)->EvaluateClamp(t);
}
Quaternionf EvaluateQuaternion(const void* curve, float t)
{
    return static_cast<const AnimationCurveQuat*>(curve)->EvaluateClamp(t);
}

// Folds types 2 and 3 into 1 and leaves other values alone, so 0 stays 0 and 4 stays 4.
int32_t ClampCullingType(int32_t type)
{
    return type == 2 || type == 3 ? 1 : type;
}
} // namespace

// Null links mean "in no list", which makes a second call harmless. That lets the destructor,
// CleanupBeforeDestroy and AddToUpdateList call it without asking first.
void AnimationListNode::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

Animation::Animation(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), m_Animations(label)
{
    // The back pointer is how AnimationUpdatePass gets from a list node to the component it must
    // update.
    m_ListNode.owner = this;
}

// After CleanupBeforeDestroy has run, these steps find nothing left to do: no watched renderers,
// no states and an unlinked node.
Animation::~Animation()
{
    UnwatchRenderers();
    m_States.clear();
    m_ListNode.Unlink();
}

void Animation::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Nuvra::Behaviour::kClassID, &Nuvra::Behaviour::RegisterClassRecord, "Animation",
                          int32_t(sizeof(Animation)), &ProduceObjectOfClass<Animation>, false);
}

void Animation::InitializeClass()
{
    AnimationClip::SetClipChangedHook(&AnimationClipStatesNotify);
    // Created once and kept on a repeated call, since replacing the lists would leave linked
    // components pointing into the old ones.
    if (gLists == nullptr)
        gLists = new AnimationLists();
    GetPlayerLoopHooks().animationUpdate = &AnimationUpdatePass;
    // Maps older stored field names to later ones, so that TransferFields only has to ask for the
    // later name.
    RegisterOldFieldName("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterOldFieldName("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
    InstallAnimationStateNetworkProvider();
}

void Animation::CleanupClass()
{
    UninstallAnimationStateNetworkProvider();
    AnimationClip::SetClipChangedHook(nullptr);
    // The hook is cleared only while it still points at this pass, so a function installed by
    // someone else stays in place.
    if (GetPlayerLoopHooks().animationUpdate == &AnimationUpdatePass)
        GetPlayerLoopHooks().animationUpdate = nullptr;
    // Components may still be linked here. Unlinking them nulls their links, so a later Unlink
    // returns early instead of writing into the deleted sentinels.
    if (gLists != nullptr)
    {
        for (AnimationListNode* list : {&gLists->frame, &gLists->fixed})
            while (list->next != list)
                list->next->Unlink();
        delete gLists;
        gLists = nullptr;
    }
}

// Without a time manager the clock reads 0, so states can still be created and updated.
double Animation::Now() const
{
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

void Animation::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(kStoredVersion);
    TransferPPtr(transfer, "m_Animation", "PPtr<AnimationClip>", m_Animation, kStoredPPtrFlags);
    TransferPPtrArray(transfer, "m_Animations", "PPtr<AnimationClip>", m_Animations, kStoredPPtrFlags);
    TransferField(transfer, "m_WrapMode", m_WrapMode);
    TransferField(transfer, "m_PlayAutomatically", m_PlayAutomatically, kStoredPPtrFlags);
    TransferField(transfer, "m_AnimatePhysics", m_AnimatePhysics);
    transfer.Align();
    // Only stored version 2 passes both tests. The bool read from it becomes culling type 1 for
    // true and 0 for false.
    if (transfer.IsStoredVersionAtMost(2) && !transfer.IsStoredVersionAtMost(1))
    {
        bool onlyIfVisible = false;
        TransferField(transfer, "m_AnimateOnlyIfVisible", onlyIfVisible);
        m_CullingType = onlyIfVisible ? 1 : 0;
    }
    TransferField(transfer, "m_CullingType", m_CullingType);
    // Clamping happens only on reading, so writing does not alter the live value.
    if (transfer.IsReading())
        m_CullingType = ClampCullingType(m_CullingType);
}

// ---- States ----

AnimationState& Animation::AppendState(const std::string& name, AnimationClip* clip)
{
    // States are held through unique_ptr, so the returned reference stays valid when the vector
    // grows or is sorted; only destroying the state ends it.
    auto state = std::make_unique<AnimationState>();
    // The clip's wrap mode wins unless it is 0, in which case the component's applies. A clip with
    // 0 on a component with 2 gives a state with 2.
    const int32_t wrap = clip != nullptr && clip->m_WrapMode != 0 ? clip->m_WrapMode : m_WrapMode;
    state->Init(name, clip, wrap, Now());
    m_States.push_back(std::move(state));
    return *m_States.back();
}

// Queue entries and m_ActiveStates hold raw pointers to states. Both are dealt with before the
// erase: the queue drops its entries, and a zero count makes ComputeActiveStates refill the cache.
// Later states move down one index, so a caller that is looping must not advance past the slot.
void Animation::DestroyStateAt(size_t index)
{
    AnimationState* state = m_States[index].get();
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(), [&](const QueuedEntry& e) { return e.state == state; }),
                  m_Queue.end());
    m_ActiveCount = 0;
    m_States.erase(m_States.begin() + ptrdiff_t(index));
}

// A null clip fails silently; a clip that is not legacy fails with a warning tied to the clip's
// instance ID.
bool Animation::CheckLegacyClip(AnimationClip* clip)
{
    if (clip == nullptr)
        return false;
    if (clip->IsLegacy())
        return true;
    const std::string message =
        Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.", clip->GetName(),
               GetName());
    ReportEngineMessage(message.c_str(), 0, "", 0, kLogWarningWithFileLine, clip->GetInstanceID());
    return false;
}

// Builds lazily and only while there are no states, so the lookups can call it freely. Clips that
// do not resolve or are not legacy get no state, which means the state count can be lower than the
// clip count.
void Animation::BuildStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    m_States.reserve(m_Animations.size());
    for (int32_t id : m_Animations)
    {
        AnimationClip* clip = ResolveClip(id);
        if (clip != nullptr && CheckLegacyClip(clip))
            AppendState(clip->GetName(), clip);
    }
    if (m_CullingType == kCullingRenderers)
        WatchRenderers();
    m_DirtyFlags |= kDirtyRebind;
    // AddToUpdateList turns away a component without states, so an attempt made before this point
    // linked nothing and has to be repeated.
    AddToUpdateList();
}

// A linear search in list order: with duplicate names the first state wins. Queued clones carry a
// suffixed name, so looking up "walk" does not return "walk - Queued Clone".
AnimationState* Animation::GetState(const std::string& name)
{
    BuildStates();
    for (const auto& state : m_States)
        if (state->GetName() == name)
            return state.get();
    return nullptr;
}

// The index is a position in the current list. Resorting or destroying states shifts it, so it
// should not be kept across updates. Negative and too large indices give null.
AnimationState* Animation::GetStateAtIndex(int32_t index)
{
    BuildStates();
    return index >= 0 && size_t(index) < m_States.size() ? m_States[size_t(index)].get() : nullptr;
}

int32_t Animation::GetStateCount()
{
    BuildStates();
    return int32_t(m_States.size());
}

AnimationState* Animation::GetStateByClip(const AnimationClip* clip)
{
    BuildStates();
    for (const auto& state : m_States)
        if (state->GetClip() == clip)
            return state.get();
    return nullptr;
}

bool Animation::Play(const std::string& name, int32_t mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        const std::string message = Format(
            "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip "
            "with the name '%s' or call this function only for existing animations.",
            name.c_str(), name.c_str());
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID());
        return true;
    }
    // Queued play waits for the state's own layer with no fade; other modes start at once and drop
    // the queued entries in scope.
    if (mode == kPlayModeQueued)
        QueueState(*state, 0, 0.0f);
    else
        CrossFadeState(*state, 0.0f, mode, true);
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int32_t mode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        const std::string message = Format(
            "The animation state %s could not be played because it couldn't be found!\nPlease attach an animation clip "
            "with the name '%s' or call this function only for existing animations.",
            name.c_str(), name.c_str());
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    CrossFadeState(*state, fadeLength, mode, true);
}

// Brings the target up and takes the other states in scope down, over the fade or at once when it
// is 0.001 or less. Scope is the target's layer unless the all-layers bit is set. With a fade of
// 0.3 the target heads for weight 1 and the rest for 0 over 0.3; with 0 the weights are set on the
// spot.
void Animation::CrossFadeState(AnimationState& target, float fade, int32_t mode, bool clearQueued)
{
    bool found = false;
    auto inScope = [&](const AnimationState& s) { return (mode & kPlayModeAllLayers) != 0 || s.layer == target.layer; };
    const double now = Now();
    for (const auto& pointer : m_States)
    {
        AnimationState& state = *pointer;
        if (!inScope(state))
            continue;
        if (&state == &target)
        {
            found = true;
            state.SetEnabled(true, now);
            if (fade > 0.001f)
                state.FadeTo(1.0f, fade, false);
            else
            {
                state.weight = 1.0f;
                // The weight is final here, so a fade begun earlier must not stay flagged as
                // running.
                state.SetFlag(AnimationState::kFading, false);
            }
            state.fadeOutLength = fade;
        }
        else if (fade > 0.001f)
            state.FadeTo(0.0f, fade, true);
        else
        {
            state.Stop();
            state.weight = 0.0f;
        }
    }
    // UpdateQueuedStates passes false, because starting one queued entry must not throw away the
    // entries waiting behind it.
    if (clearQueued)
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState& queued = *m_Queue[i].state;
            if (!inScope(queued))
            {
                ++i;
                continue;
            }
            queued.Stop();
            // The clone is only marked here, and UpdateAnimation destroys it later. This call may
            // come from a handler run inside UpdateAnimation's loop, where freeing a state at once
            // could pull it from under that loop.
            queued.SetFlag(AnimationState::kDestroyPending, true);
            queued.SetFlag(AnimationState::kQueuedClone, true);
            m_Queue.erase(m_Queue.begin() + ptrdiff_t(i));
        }
    if (!found)
    {
        const std::string message = Format(
            "The animation state %s could not be played because it is not attached to the animation component!\nYou "
            "have to provide an animation state that is attached to the same animation component.",
            target.GetName().c_str());
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID());
    }
}

// Queues a clone, not the state itself, so a clip that is playing can be queued behind itself
// without disturbing its current time and weight.
void Animation::QueueState(AnimationState& state, int32_t mode, float fade)
{
    AnimationState* clone = CloneStateForQueue(state);
    if (clone == nullptr)
    {
        const std::string message = Format(
            "The animation state %s could not be played because it is not attached to the animation component!\nYou "
            "have to provide an animation state that is attached to the same animation component.",
            state.GetName().c_str());
        ReportEngineMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    clone->SetFlag(AnimationState::kQueuedClone, true);
    m_Queue.push_back({mode, fade, clone});
}

AnimationState* Animation::CloneStateForQueue(AnimationState& source)
{
    // Ownership is checked by address. A state of another component would be missing from this
    // component's list and have a curve table laid out for other records.
    BuildStates();
    bool ours = false;
    for (const auto& state : m_States)
        ours = ours || state.get() == &source;
    if (!ours)
        return nullptr;
    auto clone = std::make_unique<AnimationState>();
    clone->Init(source.GetName() + " - Queued Clone", source.GetClip(), source.GetWrapMode(), Now());
    clone->sourceName = source.GetName();
    clone->layer = source.layer;
    // The clone plays the same clip, so the source's table fits it as it stands and no rebind is
    // needed; only the order has to be renewed.
    clone->curveTable = source.curveTable;
    clone->ownerDirtyMask = 0;
    m_States.push_back(std::move(clone));
    m_DirtyFlags |= kDirtyResort;
    return m_States.back().get();
}

// The default clip must also be in the animations list, because playing goes through its state. A
// missing clip returns false silently, a clip without a state returns false with a log entry.
bool Animation::PlayDefaultClip(int32_t mode)
{
    AnimationClip* clip = ResolveClip(m_Animation);
    if (clip == nullptr)
        return false;
    AnimationState* state = GetStateByClip(clip);
    if (state == nullptr)
    {
        ReportEngineMessage("Default clip could not be found in attached animations list.", 0, "", 0, kLogLog,
                            GetInstanceID());
        return false;
    }
    if (mode == kPlayModeQueued)
        QueueState(*state, 0, 0.0f);
    else
        CrossFadeState(*state, 0.0f, mode, true);
    return true;
}

// Does not build states: when none exist yet, there is no playing time to reset.
void Animation::Rewind(const std::string& name)
{
    if (m_States.empty())
        return;
    for (const auto& state : m_States)
        if (state->GetName() == name)
        {
            state->SetTime(0.0);
            return;
        }
}

// Applies the pose for the current times and weights without advancing them. Dirty bits are
// collected from all states, even those that do not contribute, so that none is lost for a later
// sample.
void Animation::Sample()
{
    bool needed = false;
    for (const auto& state : m_States)
    {
        m_DirtyFlags |= uint32_t(state->ownerDirtyMask);
        state->ownerDirtyMask = 0;
        needed = needed || Contributes(*state);
    }
    if (needed)
        SampleStates();
}

// Adds a clip under a name, replacing the one that has it. If the name differs or a frame range is
// asked for, a copy is changed instead, so the caller's clip keeps its name and curves.
void Animation::AddClip(AnimationClip* clip, const std::string& name, int32_t firstFrame, int32_t lastFrame,
                        bool addLoopFrame)
{
    if (!CheckLegacyClip(clip))
        return;
    // The two extreme integers stand for "no limit", so a call that leaves both and wants no loop
    // frame keeps the whole clip.
    const bool range = firstFrame != INT32_MIN || lastFrame != INT32_MAX || addLoopFrame;
    if (range || name != clip->GetName())
    {
        auto* copy = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, GetMemoryLabel(), kCreateObjectDefault));
        if (copy == nullptr)
            return;
        copy->m_Legacy = clip->m_Legacy;
        copy->m_SampleRate = clip->m_SampleRate;
        copy->m_WrapMode = clip->m_WrapMode;
        copy->m_Compressed = clip->m_Compressed;
        copy->m_RotationCurves = clip->m_RotationCurves;
        copy->m_PositionCurves = clip->m_PositionCurves;
        copy->m_ScaleCurves = clip->m_ScaleCurves;
        copy->m_FloatCurves = clip->m_FloatCurves;
        copy->m_PPtrCurves = clip->m_PPtrCurves;
        copy->m_Events = clip->m_Events;
        copy->m_Bounds = clip->m_Bounds;
        copy->SetName(name.c_str());
        if (range)
        {
            copy->ClearCurves();
            // Frames become seconds through the source's sample rate: frame 30 at a rate of 60 is
            // 0.5. The curves are read from the source, because those of the copy have just been
            // cleared.
            CopyCurvesInRange(*clip, *copy, addLoopFrame, float(firstFrame) / clip->m_SampleRate,
                              float(lastFrame) / clip->m_SampleRate);
        }
        // Called once all fields are filled in, so it sees the finished clip.
        copy->OnAfterLoad(kLoadModeCreatedAtRunTime);
        clip = copy;
    }
    bool replaced = false;
    for (int32_t& id : m_Animations)
    {
        AnimationClip* existing = ResolveClip(id);
        if (existing != nullptr && name == existing->GetName())
        {
            id = clip->GetInstanceID();
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.PushBack(clip->GetInstanceID());
    // With no states built yet the list entry is enough, since BuildStates will make the state
    // from it. Otherwise the old state of that name goes and a fresh one is appended, which needs
    // new curve tables.
    if (!m_States.empty())
    {
        m_DirtyFlags |= kDirtyRebind;
        for (size_t i = 0; i < m_States.size(); ++i)
            if (m_States[i]->GetName() == name)
            {
                DestroyStateAt(i);
                break;
            }
        AppendState(name, clip);
    }
}

// ---- Update ----

void Animation::UpdateAnimation(double now)
{
    bool needSample = false;
    std::vector<AnimationState*> stopped;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState& state = *m_States[i];
        if (state.IsEnabled() && state.Update(this, now) && !state.HasFlag(AnimationState::kDestroyPending))
            stopped.push_back(&state);
        // Update can run handlers that add or destroy states. If this slot no longer holds the
        // same state, the reference must not be used again, and the loop goes on with whatever is
        // now at index i.
        if (i >= m_States.size() || m_States[i].get() != &state)
            continue; // a handler changed the list
        if (Contributes(state))
            needSample = true;
        m_DirtyFlags |= uint32_t(state.ownerDirtyMask);
        state.ownerDirtyMask = 0;
        if (state.HasFlag(AnimationState::kDestroyPending))
        {
            // The pointer has to leave the stopped list before the state is destroyed, because the
            // loops below dereference that list.
            stopped.erase(std::remove(stopped.begin(), stopped.end(), &state), stopped.end());
            DestroyStateAt(i);
            m_DirtyFlags |= kDirtyResort;
            m_ActiveCount = 0;
            continue;
        }
        ++i;
    }
    // A shorter queue means a clone was just started. The loop above has already passed it by, so
    // sampling has to be requested here.
    const size_t queued = m_Queue.size();
    UpdateQueuedStates();
    needSample = needSample || m_Queue.size() != queued;
    for (AnimationState* state : stopped)
    {
        state->SetSampleTime(state->GetStoppedAtSampleTime());
        state->savedWeight = state->weight;
        // Just above the 1e-4 limit, so the state counts again but hardly shows beside others.
        // Next to a state of weight 1 its share is about 0.0001; if it is alone on a property,
        // normalising raises it to 1 and the final pose is written in full.
        state->weight = 0.0001001f;
        state->SetFlag(AnimationState::kEnabled, true);
        needSample = true;
    }
    if (needSample)
        SampleStates();
    for (AnimationState* state : stopped)
    {
        // Undoes the temporary settings: the time returns to where 0 falls in the clip's range,
        // the weight to its saved value, and the state is off again.
        state->SetSampleTime(WrapAnimationTime(0.0f, state->GetClipStart(), state->GetClipStop(), state->GetWrapMode()));
        state->weight = state->savedWeight;
        state->SetFlag(AnimationState::kEnabled, false);
    }
}

// Starts each queued entry once the time left in its scope is no longer than its fade. With a fade
// of 0.3 it waits while 0.5 is left and starts at 0.25, so the fade overlaps the end of the
// running clip.
void Animation::UpdateQueuedStates()
{
    // A negative number means "not worked out yet"; real results are 0 or more. The layer result
    // is good only for cachedLayer.
    float remainingAll = -1.0f;
    float remainingLayer = -1.0f;
    int32_t cachedLayer = 0;
    // The longest time left among enabled states in scope, or 0 if there are none, which lets a
    // queued entry start at once. A state at 1.5 with its stop at 2.0 counts 0.5.
    auto remaining = [&](bool all, int32_t layer)
    {
        float longest = 0.0f;
        for (const auto& pointer : m_States)
        {
            const AnimationState& s = *pointer;
            if (!s.IsEnabled() || (!all && s.layer != layer))
                continue;
            // Other wrap modes have no end of their own, so they count as infinite and hold the
            // queue until those states are disabled.
            const float left = s.GetWrapMode() != kWrapUnbounded && s.GetWrapMode() != kWrapClampStop
                                   ? std::numeric_limits<float>::infinity()
                                   : s.GetClipStop() - float(s.GetTime());
            longest = std::max(longest, left);
        }
        return longest;
    };
    for (size_t i = 0; i < m_Queue.size();)
    {
        // A copy, because the entry is erased before its values are used.
        QueuedEntry entry = m_Queue[i];
        float value;
        if (entry.playMode == kPlayModeAllLayers)
        {
            if (remainingAll < 0.0f)
                remainingAll = remaining(true, 0);
            value = remainingAll;
        }
        else
        {
            if (remainingLayer < 0.0f || entry.state->layer != cachedLayer)
            {
                cachedLayer = entry.state->layer;
                remainingLayer = remaining(false, cachedLayer);
            }
            value = remainingLayer;
        }
        if (entry.fadeLength < value)
        {
            ++i;
            continue;
        }
        m_Queue.erase(m_Queue.begin() + ptrdiff_t(i));
        CrossFadeState(*entry.state, entry.fadeLength, entry.playMode, false);
        // The crossfade changed which states are enabled, so both results are stale. With two
        // entries queued on one layer, the second now sees the first one's full length and goes on
        // waiting.
        remainingAll = remainingLayer = -1.0f;
    }
}

// ---- Sampling and blending ----

void Animation::ReleaseBindings()
{
    m_Bound.clear();
    m_FirstOfTarget.clear();
    m_AnimatedTransforms.clear();
    m_ChangeMask = 0;
    m_ActiveCount = 0;
}

// Records hold raw addresses into other objects. An ID that no longer resolves to the remembered
// pointer means the target is gone or replaced, so all bindings are dropped before anything is
// written through them.
bool Animation::ValidateBindings()
{
    // Each distinct target is looked up once: at its first record (marked when bound).
    for (size_t r = 0; r < m_Bound.size(); ++r)
    {
        const LegacyBoundTarget& record = m_Bound[r];
        if (record.targetInstanceID == 0 || !m_FirstOfTarget[r])
            continue;
        if (Nuvra::Object::IDToPointer(record.targetInstanceID) != record.targetObject)
        {
            ReleaseBindings();
            m_DirtyFlags |= kDirtyRebind;
            return false;
        }
    }
    return true;
}

// Works in two passes. The first gathers the keys of all clips into one set, where a property used
// by several clips appears once; the second points each state's table at its own curves by set
// index. Tables can only be sized after the first pass, when the set is complete.
void Animation::RebuildBindings()
{
    CurveBindingSet set;
    set.Init();
    Nuvra::Transform* root = GetGameObjectPtr() != nullptr ? GetGameObject().GetTransformPtr() : nullptr;
    // Keys borrow the path and attribute text from the clips instead of copying it, so they must
    // not outlive the clips' curve lists.
    auto keyOf = [](const std::string& path, int32_t classID, const char* attribute, const void* script)
    {
        CurveBindingKey key;
        key.path = path.c_str();
        key.classID = classID;
        key.attribute = attribute;
        key.script = script;
        key.hash = CurveBindingKey::ComputeHash(key.path, attribute);
        return key;
    };
    // The instance ID is only packed into a pointer-sized key for comparison; it is not an
    // address.
    auto scriptOf = [](int32_t id) { return reinterpret_cast<const void*>(intptr_t(id)); };
    if (root != nullptr)
    {
        for (const auto& state : m_States)
        {
            AnimationClip* clip = state->GetClip();
            if (clip == nullptr)
                continue;
            for (const QuaternionCurve& c : clip->m_RotationCurves)
                set.Insert(keyOf(c.path, 4, "m_LocalRotation", nullptr));
            for (const Vector3Curve& c : clip->m_PositionCurves)
                set.Insert(keyOf(c.path, 4, "m_LocalPosition", nullptr));
            for (const Vector3Curve& c : clip->m_ScaleCurves)
                set.Insert(keyOf(c.path, 4, "m_LocalScale", nullptr));
            for (const FloatCurve& c : clip->m_FloatCurves)
                set.Insert(keyOf(c.path, c.classID, c.attribute.c_str(), scriptOf(c.script)));
        }
        BindLegacyCurves(set, *root, m_Bound, m_AnimatedTransforms, m_ChangeMask);
    }
    else
        ReleaseBindings();
    for (const auto& state : m_States)
    {
        // Every state gets a full table of nulls, also one without a clip, so entries from the
        // previous layout cannot survive.
        state->curveTable.assign(set.size(), nullptr);
        AnimationClip* clip = state->GetClip();
        if (clip == nullptr || root == nullptr)
            continue;
        auto place = [&](const CurveBindingKey& key, const void* curve, int keyCount)
        {
            const int32_t index = set.Find(key);
            // A curve without keys leaves its entry null, and the state then takes no part in that
            // property.
            if (index >= 0 && keyCount != 0)
                state->curveTable[size_t(index)] = curve;
        };
        for (const QuaternionCurve& c : clip->m_RotationCurves)
            place(keyOf(c.path, 4, "m_LocalRotation", nullptr), &c.curve, c.curve.GetKeyCount());
        for (const Vector3Curve& c : clip->m_PositionCurves)
            place(keyOf(c.path, 4, "m_LocalPosition", nullptr), &c.curve, c.curve.GetKeyCount());
        for (const Vector3Curve& c : clip->m_ScaleCurves)
            place(keyOf(c.path, 4, "m_LocalScale", nullptr), &c.curve, c.curve.GetKeyCount());
        for (const FloatCurve& c : clip->m_FloatCurves)
            place(keyOf(c.path, c.classID, c.attribute.c_str(), scriptOf(c.script)), &c.curve, c.curve.GetKeyCount());
    }
    // Marks the first record of each target for ValidateBindings. Target IDs 7, 7, 9, 0 give 1, 0,
    // 1, 0, which means two lookups instead of four.
    m_FirstOfTarget.assign(m_Bound.size(), 0);
    std::vector<int32_t> seen;
    for (size_t r = 0; r < m_Bound.size(); ++r)
    {
        const int32_t id = m_Bound[r].targetInstanceID;
        if (id == 0 || std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        m_FirstOfTarget[r] = 1;
    }
    m_ActiveCount = 0;
    m_DirtyFlags &= ~kDirtyRebind;
}

// Collects the contributing states and gives each record a mask whose bit k says that active state
// k has a curve for it. If only the second of two active states has one, the mask is 2.
bool Animation::ComputeActiveStates()
{
    AnimationState* active[32];
    int32_t count = 0;
    for (const auto& state : m_States)
    {
        if (!Contributes(*state))
            continue;
        // The mask has 32 bits, so a 33rd state does not fit; returning false sends SampleStates
        // to the path without masks.
        if (count == 32)
            return false;
        active[count++] = state.get();
    }
    // The same states in the same order leave the masks valid, which spares the walk over all
    // records on an ordinary frame.
    if (count == m_ActiveCount && std::equal(active, active + count, m_ActiveStates))
        return true;
    m_ActiveCount = count;
    std::copy(active, active + count, m_ActiveStates);
    for (size_t r = 0; r < m_Bound.size(); ++r)
    {
        uint32_t mask = 0;
        for (int32_t k = 0; k < count; ++k)
            if (r < active[k]->curveTable.size() && active[k]->curveTable[r] != nullptr)
                mask |= 1u << k;
        m_Bound[r].activeStateMask = mask;
    }
    return true;
}

namespace
{
// Weights per layer group, highest layer first (the states are sorted), then normalised.
void ComputeBlendWeights(AnimationState* const* states, size_t count, const bool* takesPart, float* weights)
{
    float remaining = 1.0f;
    size_t i = 0;
    while (i < count)
    {
        const int32_t layer = states[i]->layer;
        size_t end = i;
        float sum = 0.0f;
        while (end < count && states[end]->layer == layer)
        {
            if (takesPart[end])
                sum += states[end]->weight;
            ++end;
        }
        // Sums below 1 are not scaled up, so the rest passes to lower layers. Two states of weight
        // 1 on one layer sum to 2, get 0.5 each and leave nothing below.
        const float scale = remaining / std::max(sum, 1.0f);
        remaining = std::max(remaining - sum * remaining, 0.0f);
        for (size_t k = i; k < end; ++k)
            weights[k] = takesPart[k] ? states[k]->weight * scale : 0.0f;
        i = end;
    }
    // Normalising makes the shares add up to 1 for the states that have the curve. A lone state of
    // weight 0.25 ends at 1, so the property is not pulled towards zero.
    float total = 0.0f;
    for (size_t k = 0; k < count; ++k)
        total += weights[k];
    const float inverse = total > 1e-4f ? 1.0f / total : 0.0f;
    for (size_t k = 0; k < count; ++k)
        weights[k] = total > 1e-4f ? weights[k] * inverse : 0.0f;
}

// Gathers runs of writes to one object into a single notification. For targets A, A, B, A is
// notified when B comes up and B by the closing call with null; without that call the last object
// would hear nothing.
void NotifyObject(Nuvra::Object*& pending, Nuvra::Object* next)
{
    if (pending == next)
        return;
    if (pending != nullptr)
        pending->OnAfterLoad(kLoadModeDefault);
    pending = next;
}
} // namespace

// Blends one property from all states that have a curve for it. If none takes part, the property
// keeps its present value instead of being set to zero.
void Animation::WriteRecord(size_t r, const float* weights, AnimationState* const* states, size_t count,
                            bool skipLowWeights, Nuvra::Object*& pending)
{
    LegacyBoundTarget& record = m_Bound[r];
    const uint32_t type = record.GetType();
    if (type == kBindUnbound)
        return;
    if (count == 1)
    {
        // One contributing state: its value unweighted (its share is 1 whenever it is above 0).
        const void* curve = r < states[0]->curveTable.size() ? states[0]->curveTable[r] : nullptr;
        if (curve == nullptr || !(weights[0] > (skipLowWeights ? 1e-4f : 0.0f)))
            return;
        const float t = states[0]->GetSampleTime();
        if (type == kBindLocalPosition || type == kBindLocalScale)
        {
            *static_cast<Vector3f*>(record.GetAddress()) = EvaluateVector3(curve, t);
            if (type == kBindLocalScale)
                static_cast<Nuvra::Transform*>(static_cast<Nuvra::Component*>(record.targetObject))->UpdateOwnScaleKind();
        }
        else if (type == kBindLocalRotation)
        {
            const Quaternionf q = EvaluateQuaternion(curve, t);
            const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            *static_cast<Quaternionf*>(record.GetAddress()) =
                length < 1e-5f ? Quaternionf(0, 0, 0, 1) : Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
        }
        else
        {
            if (type == kBindFloat || type == kBindBool)
                NotifyObject(pending, record.targetObject);
            SetLegacyBoundFloat(record, EvaluateFloat(curve, t) * weights[0]);
        }
        return;
    }
    bool any = false;
    if (type == kBindLocalPosition || type == kBindLocalScale)
    {
        Vector3f sum(0, 0, 0);
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = r < states[k]->curveTable.size() ? states[k]->curveTable[r] : nullptr;
            if (curve == nullptr || weights[k] == 0.0f || (skipLowWeights && weights[k] <= 1e-4f))
                continue;
            const Vector3f v = EvaluateVector3(curve, states[k]->GetSampleTime());
            sum = Vector3f(sum.x + v.x * weights[k], sum.y + v.y * weights[k], sum.z + v.z * weights[k]);
            any = true;
        }
        if (!any)
            return;
        *static_cast<Vector3f*>(record.GetAddress()) = sum;
        // The scale was written straight into the transform's memory, so the transform has to
        // bring its own scale kind up to date afterwards.
        if (type == kBindLocalScale)
            static_cast<Nuvra::Transform*>(static_cast<Nuvra::Component*>(record.targetObject))->UpdateOwnScaleKind();
        return;
    }
    if (type == kBindLocalRotation)
    {
        float q[4] = {0, 0, 0, 0};
        for (size_t k = 0; k < count; ++k)
        {
            const void* curve = r < states[k]->curveTable.size() ? states[k]->curveTable[r] : nullptr;
            if (curve == nullptr || weights[k] == 0.0f || (skipLowWeights && weights[k] <= 1e-4f))
                continue;
            const Quaternionf v = EvaluateQuaternion(curve, states[k]->GetSampleTime());
            float w = weights[k];
            // A quaternion and its negative are the same rotation. Adding 0.5 of each would cancel
            // out, so a value facing away from the sum is flipped first. The first one meets a
            // zero sum and keeps its sign.
            if (v.x * q[0] + v.y * q[1] + v.z * q[2] + v.w * q[3] < 0.0f)
                w = -w;
            q[0] += v.x * w;
            q[1] += v.y * w;
            q[2] += v.z * w;
            q[3] += v.w * w;
            any = true;
        }
        if (!any)
            return;
        // A weighted sum is shorter than unit length and must be normalised. Near zero there is no
        // usable direction, and identity is written instead of dividing.
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        *static_cast<Quaternionf*>(record.GetAddress()) =
            length < 1e-5f ? Quaternionf(0, 0, 0, 1)
                           : Quaternionf(q[0] / length, q[1] / length, q[2] / length, q[3] / length);
        return;
    }
    float sum = 0.0f;
    for (size_t k = 0; k < count; ++k)
    {
        const void* curve = r < states[k]->curveTable.size() ? states[k]->curveTable[r] : nullptr;
        if (curve == nullptr || weights[k] == 0.0f || (skipLowWeights && weights[k] <= 1e-4f))
            continue;
        sum += EvaluateFloat(curve, states[k]->GetSampleTime()) * weights[k];
        any = true;
    }
    if (!any)
        return;
    if (type == kBindFloat || type == kBindBool)
        NotifyObject(pending, record.targetObject);
    // The value is set after NotifyObject has made this target the pending one, so its
    // notification comes later than the write.
    SetLegacyBoundFloat(record, sum);
}

// Blends with the masks from ComputeActiveStates, which must have succeeded just before. A single
// active state takes a shortcut without weights, since normalising would give it 1 anyway.
void Animation::BlendWithMasks()
{
    if (m_ActiveCount == 1)
    {
        // One contributing state takes every share it has a curve for: its values as sampled.
        const AnimationState& state = *m_ActiveStates[0];
        const float t = state.GetSampleTime();
        const size_t count = std::min(m_Bound.size(), state.curveTable.size());
        Nuvra::Object* pending = nullptr;
        for (size_t r = 0; r < count; ++r)
        {
            const void* curve = state.curveTable[r];
            LegacyBoundTarget& record = m_Bound[r];
            if (curve == nullptr || (record.activeStateMask & 1u) == 0)
                continue;
            switch (record.GetType())
            {
            case kBindUnbound: break;
            case kBindLocalPosition: *static_cast<Vector3f*>(record.GetAddress()) = EvaluateVector3(curve, t); break;
            case kBindLocalScale:
                *static_cast<Vector3f*>(record.GetAddress()) = EvaluateVector3(curve, t);
                static_cast<Nuvra::Transform*>(static_cast<Nuvra::Component*>(record.targetObject))->UpdateOwnScaleKind();
                break;
            case kBindLocalRotation:
            {
                const Quaternionf q = EvaluateQuaternion(curve, t);
                const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
                *static_cast<Quaternionf*>(record.GetAddress()) =
                    length < 1e-5f ? Quaternionf(0, 0, 0, 1)
                                   : Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
                break;
            }
            case kBindFloat:
                NotifyObject(pending, record.targetObject);
                *static_cast<float*>(record.GetAddress()) = EvaluateFloat(curve, t);
                break;
            default:
                if (record.GetType() == kBindBool)
                    NotifyObject(pending, record.targetObject);
                SetLegacyBoundFloat(record, EvaluateFloat(curve, t));
                break;
            }
        }
        NotifyObject(pending, nullptr);
        return;
    }
    float weights[32];
    bool takesPart[32];
    uint32_t previousMask = 0;
    bool first = true;
    Nuvra::Object* pending = nullptr;
    for (size_t r = 0; r < m_Bound.size(); ++r)
    {
        const uint32_t mask = m_Bound[r].activeStateMask;
        // Weights depend only on the mask while the active list stays the same, so neighbouring
        // records with equal masks reuse them.
        if (first || mask != previousMask)
        {
            for (int32_t k = 0; k < m_ActiveCount; ++k)
                takesPart[k] = (mask & (1u << k)) != 0;
            ComputeBlendWeights(m_ActiveStates, size_t(m_ActiveCount), takesPart, weights);
            previousMask = mask;
            first = false;
        }
        // No active state drives this property, so it is left as it is.
        if (mask == 0)
            continue;
        WriteRecord(r, weights, m_ActiveStates, size_t(m_ActiveCount), false, pending);
    }
    NotifyObject(pending, nullptr);
}

// The path for more than 32 contributing states. It tests each state against each record and works
// out weights every time, which costs more but has no upper limit.
void Animation::BlendWithoutMasks()
{
    std::vector<AnimationState*> states;
    for (const auto& state : m_States)
        states.push_back(state.get());
    std::vector<float> weights(states.size());
    // A plain bool array, because std::vector<bool> packs its bits and cannot supply the const
    // bool* that ComputeBlendWeights takes.
    std::unique_ptr<bool[]> takesPart(new bool[states.size()]);
    Nuvra::Object* pending = nullptr;
    for (size_t r = 0; r < m_Bound.size(); ++r)
    {
        for (size_t k = 0; k < states.size(); ++k)
            takesPart[k] = Contributes(*states[k]) && r < states[k]->curveTable.size() &&
                           states[k]->curveTable[r] != nullptr;
        ComputeBlendWeights(states.data(), states.size(), takesPart.get(), weights.data());
        WriteRecord(r, weights.data(), states.data(), states.size(), true, pending);
    }
    NotifyObject(pending, nullptr);
}

void Animation::SampleStates()
{
    // Comes first because it may raise the rebind flag that the next line tests.
    ValidateBindings();
    if (m_DirtyFlags & kDirtyRebind)
        RebuildBindings();
    if (m_DirtyFlags & kDirtyResort)
    {
        // ComputeBlendWeights relies on equal layers being adjacent with the highest first. The
        // name only settles the order within a layer. Curve tables belong to the states and move
        // with them, so sorting needs no rebind.
        std::stable_sort(m_States.begin(), m_States.end(),
                         [](const std::unique_ptr<AnimationState>& a, const std::unique_ptr<AnimationState>& b)
                         {
                             if (a->layer != b->layer)
                                 return a->layer > b->layer;
                             return a->GetName() > b->GetName();
                         });
        m_DirtyFlags &= ~kDirtyResort;
        // Mask bits stand for positions in the active list, and sorting may have changed those.
        m_ActiveCount = 0;
    }
    if (m_Bound.empty())
        return;
    if (ComputeActiveStates())
    {
        if (m_ActiveCount != 0)
            BlendWithMasks();
    }
    else
        BlendWithoutMasks();
    // Transforms were written through raw addresses and do not know they changed. They are told
    // after all records are done, so listeners see the finished pose.
    const int32_t mask = m_ChangeMask | (m_AnimatePhysics ? 16 : 0);
    for (Nuvra::Transform* transform : m_AnimatedTransforms)
        transform->SendTransformChanged(mask);
}

// ---- Life cycle ----

void Animation::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Unregisters first, so loading again does not watch the same renderers twice. Without states
    // the watching is left to BuildStates.
    UnwatchRenderers();
    if (m_CullingType == kCullingRenderers && !m_States.empty())
        WatchRenderers();
    if ((mode & (0x1 | 0x4 | 0x8)) != 0 && m_PlayAutomatically && GetGameObjectPtr() != nullptr &&
        GetGameObject().IsActiveInHierarchy())
        PlayDefaultClip(kPlayModeAllLayers);
}

// Stops the states but keeps them, so they can be played again. The bindings are dropped because
// they point into other objects, and the rebind flag makes the next sample look them up afresh.
void Animation::Deactivate(int operation)
{
    for (const auto& state : m_States)
        state->Stop();
    m_Queue.clear();
    ReleaseBindings();
    m_DirtyFlags |= kDirtyRebind;
    Behaviour::Deactivate(operation);
}

void Animation::CleanupBeforeDestroy()
{
    RemoveFromUpdateList();
    UnwatchRenderers();
    // The states leave their clips' state lists and release their script handles here, on the
    // main thread: the destructor may run on the batch-delete thread while the main thread
    // destroys the clips.
    m_Queue.clear();
    m_ActiveCount = 0;
    m_States.clear();
    Behaviour::CleanupBeforeDestroy();
}

void Animation::AddToManager()
{
    AddToUpdateList();
}

void Animation::RemoveFromManager()
{
    RemoveFromUpdateList();
}

// Decides membership anew on each call: it unlinks first, then links only if all conditions hold.
// Call it after a change to visibility, culling, physics mode or the state list.
void Animation::AddToUpdateList()
{
    m_ListNode.Unlink();
    if (gLists == nullptr || !GetEnabled() || !(m_Visible || m_CullingType == kCullingOff) ||
        GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy() || m_States.empty())
        return;
    PushBack(m_AnimatePhysics ? gLists->fixed : gLists->frame, m_ListNode);
}

void Animation::RemoveFromUpdateList()
{
    m_ListNode.Unlink();
}

// Keeps the component's visibility and its renderer list in step with renderer events. The user
// data is the Animation that registered itself in WatchRenderers, so it must unregister before it
// dies.
void AnimationRendererEvent(void* userData, Nuvra::Object* sender, int eventType)
{
    Animation& animation = *static_cast<Animation*>(userData);
    Renderer* renderer = static_cast<Renderer*>(static_cast<Nuvra::Component*>(sender));
    if (eventType == kObjectEventBecameVisible)
        animation.SetVisible(true);
    else if (eventType == kObjectEventBecameInvisible)
    {
        // One renderer going out of view is not enough; the component stays visible while another
        // watched one can still be seen.
        bool any = false;
        for (Renderer* watched : animation.m_WatchedRenderers)
            any = any || watched->IsVisibleInScene();
        animation.SetVisible(any);
    }
    else if (eventType == kObjectEventWillDestroy)
    {
        // The dying renderer leaves the list so that no later loop touches it. The last entry
        // takes its slot, as the order does not matter.
        std::vector<Renderer*>& list = animation.m_WatchedRenderers;
        auto it = std::find(list.begin(), list.end(), renderer);
        if (it != list.end())
        {
            *it = list.back();
            list.pop_back();
        }
    }
}

// Walks the whole hierarchy below the object with an explicit stack and registers with the
// renderer found on each node. It appends to the list, so the list has to be empty beforehand.
void Animation::WatchRenderers()
{
    if (GetGameObjectPtr() == nullptr || GetGameObject().GetTransformPtr() == nullptr)
        return;
    std::vector<Nuvra::Transform*> stack{GetGameObject().GetTransformPtr()};
    while (!stack.empty())
    {
        Nuvra::Transform* transform = stack.back();
        stack.pop_back();
        if (auto* renderer = static_cast<Renderer*>(transform->GetGameObject().QueryComponentDerivedFrom(Renderer::kClassID)))
        {
            m_WatchedRenderers.push_back(renderer);
            renderer->AddEvent(&AnimationRendererEvent, this);
        }
        // Pushed in reverse, so that the first child is popped and visited first.
        for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
            stack.push_back(&transform->GetChild(i));
    }
    bool any = false;
    for (Renderer* renderer : m_WatchedRenderers)
        any = any || renderer->IsVisibleInScene();
    SetVisible(any);
}

void Animation::UnwatchRenderers()
{
    for (Renderer* renderer : m_WatchedRenderers)
        renderer->RemoveEvent(&AnimationRendererEvent, this);
    m_WatchedRenderers.clear();
}

// Visibility decides membership in the update list. On entering it the component updates at once,
// so it does not show an outdated pose until the next pass.
void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool was = m_ListNode.IsLinked();
    AddToUpdateList();
    if (!was && m_ListNode.IsLinked())
        UpdateAnimation(Now());
}

void AnimationUpdatePass()
{
    if (gLists == nullptr)
        return;
    Nuvra::TimeManager* time = Nuvra::GetTimeManagerPtr();
    const double now = time != nullptr ? time->GetCurTime() : 0.0;
    AnimationListNode& list = time != nullptr && time->IsInFixedStep() ? gLists->fixed : gLists->frame;
    // All nodes move to a local ring first and return one by one. A component linked during the
    // pass lands in the real list and is not visited until the next pass, and handlers can unlink
    // nodes without breaking the loop.
    AnimationListNode working;
    working.previous = working.next = &working;
    while (list.next != &list)
    {
        AnimationListNode* node = list.next;
        node->Unlink();
        PushBack(working, *node);
    }
    while (working.next != &working)
    {
        AnimationListNode* node = working.next;
        node->Unlink();
        // The node goes back before its update, so the component is already in its proper list if
        // the update disables or relinks it.
        PushBack(list, *node);
        node->owner->UpdateAnimation(now);
    }
}

// ---- Events ----

bool Animation::DeliverAnimationEvent(AnimationEvent& event, AnimationState& state)
{
    return FireAnimationEvent(event, *this, &state);
}
