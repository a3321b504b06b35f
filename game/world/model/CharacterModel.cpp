/*
 * Loads a character's model and then runs its animator, effects and sounds. Load hands out a
 * routine that calls BeginLoad, waits for the assets, then calls BuildModel and FinishLoad;
 * loadGeneration ties a waiting routine to the load that began it. Later calls drive the animator
 * through parameter ids, and WaitForState leaves one callback that Update fires when the state has
 * run its length. One current effect plays at a time with displaced ones queued for resuming,
 * while the aura and the level effect have their own handles. Release undoes all of this and makes
 * a waiting routine end without building.
 */
#include "game/world/model/CharacterModel.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/Coroutine.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/GameConst.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/scene/ModelDesc.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::Vector3;

// One sink shared by all models. It is null until SetSoundSink is called, and PlaySound drops
// sounds while it is null.
CharacterModel::SoundSink g_SoundSink = nullptr;

// Uses the engine's own bool conversion and not a null comparison, so a pointer that is not null
// can still fail here.
bool IsLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// The load routine of one Load call: the model's assets, then the build and the finish.
class CharacterModelLoadRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    CharacterModelLoadRoutine() {}
    CharacterModelLoadRoutine(CharacterModel* model, NuvraEngine::Transform* parentTransform, ActorInfo* info, int32_t arg,
                              bool battle, bool active)
        : owner(model), parent(parentTransform), source(info), loadArg(arg), battleMode(battle), activeAfter(active)
    {
    }

    bool MoveNext() override
    {
        const int32_t at = state;
        // Marks the routine finished before anything else runs, so every early return below leaves
        // it ended; only the wait for the assets sets a state to continue from.
        state = -1;
        current = nullptr;
        if (!IsLive(owner))
            return false;
        if (at == 0)
        {
            // BeginLoad reads the source without a null check, so a missing one becomes a blank
            // record here.
            if (source == nullptr)
                source = Runtime::New<ActorInfo>();
            if (owner->BeginLoad(source, battleMode))
            {
                // Read after BeginLoad has raised the counter, so this is the number of this very
                // load.
                generation = owner->GetLoadGeneration();
                current = CoroutineMgr::StartAndWait(
                    ModelAssetCache::get_Instance()->LoadAssetsRoutine(Runtime::New<ModelDesc>(source->ModelId)));
                state = 1;
                return true;
            }
            // The same model id is already in place: no assets and no build, but the animator
            // setup, aura and effect are applied again from the new info.
            owner->FinishLoad(activeAfter);
            return false;
        }
        // Another load or a Release may have run during the wait. If this load took generation 4
        // and a load of a different model raised it to 5, 4 no longer matches and the routine ends
        // without touching the newer load's model.
        if (at == 1 && generation == owner->GetLoadGeneration())
        {
            owner->BuildModel(parent);
            owner->FinishLoad(activeAfter);
        }
        return false;
    }
    System::Object* get_Current() override { return current; }

    // Binds each field to its name by hand, so a member that is added or renamed has to be changed
    // here as well.
    static void RegisterClass(Runtime::ClassBuilder<CharacterModelLoadRoutine>& builder)
    {
        builder.Field("owner", &CharacterModelLoadRoutine::owner);
        builder.Field("parent", &CharacterModelLoadRoutine::parent);
        builder.Field("source", &CharacterModelLoadRoutine::source);
        builder.Field("loadArg", &CharacterModelLoadRoutine::loadArg);
        builder.Field("battleMode", &CharacterModelLoadRoutine::battleMode);
        builder.Field("activeAfter", &CharacterModelLoadRoutine::activeAfter);
        builder.Field("generation", &CharacterModelLoadRoutine::generation);
        builder.Field("state", &CharacterModelLoadRoutine::state);
        builder.Field("current", &CharacterModelLoadRoutine::current);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&CharacterModelLoadRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&CharacterModelLoadRoutine::get_Current>("get_Current",
                                                               Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    CharacterModel* owner = nullptr;
    NuvraEngine::Transform* parent = nullptr;
    ActorInfo* source = nullptr;
    int32_t loadArg = 0;
    bool battleMode = false;
    bool activeAfter = false;
    int32_t generation = 0;
    int32_t state = 0;
    System::Object* current = nullptr;
};
} // namespace

// Only creates the routine; nothing is loaded or reset until it is first advanced. The source is
// kept as a pointer until then, so changes made to it in between are seen by BeginLoad.
System::Collections::IEnumerator* CharacterModel::Load(NuvraEngine::Transform* parent, ActorInfo* source, int32_t loadArg,
                                                       bool battle, bool activeAfter)
{
    return Runtime::New<CharacterModelLoadRoutine>(this, parent, source, loadArg, battle, activeAfter);
}

// Returns true when a different model has to be loaded and built, false when the id is unchanged
// and FinishLoad can follow at once. The source must not be null.
bool CharacterModel::BeginLoad(ActorInfo* source, bool battle)
{
    ready = false;
    battleMode = battle;
    if (info == nullptr)
        info = Runtime::New<ActorInfo>();
    // Has to be compared before CopyFrom, which overwrites the old id.
    const bool sameModel = info->ModelId == source->ModelId;
    info->CopyFrom(source);
    modelName = ModelAssetCache::GetModelKey(info->ModelId);
    if (sameModel)
        return false;
    if (IsLive(model))
        NuvraEngine::Object::Destroy(model);
    model = nullptr;
    // Names the model from the start of its load, not from its end; ready tells whether the load
    // has finished.
    loadedModelId = source->ModelId;
    ++loadGeneration;
    return true;
}

// Needs the assets in the cache and info set by BeginLoad. On a missing prefab it logs and leaves
// model null, and FinishLoad then returns without setting ready.
void CharacterModel::BuildModel(NuvraEngine::Transform* parent)
{
    NuvraEngine::Object* cached = nullptr;
    ModelAssetCache::GetModels()->TryGetValue(modelName, cached);
    // A missing entry, a null one and an asset of another type all end up as null and take the
    // same error path.
    auto* prefab = dynamic_cast<NuvraEngine::GameObject*>(cached);
    if (!IsLive(prefab))
    {
        NuvraEngine::Debug::LogError(System::String::Concat(System::String::NewUtf8("Character model not loaded: "), modelName));
        return;
    }
    model = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(prefab);
    get_CachedGameObject()->SetActive(true);
    model->set_name(modelName);
    NuvraEngine::Transform* transform = model->get_transform();
    // False keeps the local values instead of the world pose; the three calls after it then set
    // the pose relative to the parent, with one scale for all axes.
    transform->SetParent(parent, false);
    transform->set_localPosition(Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    transform->set_localScale(Vector3{info->Scale, info->Scale, info->Scale});
    FindAnchors();
}

// Runs after a build and also alone for an unchanged model, so it has to cope with an animator
// object that already carries its control. Without a model it returns with ready still false.
void CharacterModel::FinishLoad(bool activeAfter)
{
    if (!IsLive(model))
        return;
    animator = model->GetComponentInChildren<NuvraEngine::Animator>();
    if (IsLive(animator))
    {
        animator->set_speed(kAnimatorSpeed);
        NuvraEngine::GameObject* animated = animator->get_gameObject();
        // Reuses the control from an earlier pass, so the object does not gather a second one that
        // would answer the same animation events.
        animCtrl = animated->GetComponent<CharacterAnimCtrl>();
        if (!IsLive(animCtrl))
            animCtrl = animated->AddComponent<CharacterAnimCtrl>();
        animCtrl->Init(animator, this);
        if (battleMode)
            PlayAnimatorState(1);
    }
    renderer = model->GetComponentInChildren<NuvraEngine::Renderer>();
    if (IsLive(renderer))
        renderer->set_enabled(true);
    UpdateAura();
    // Packs id and anchor the way PlayEffectCode splits them: id 300 at anchor 2 gives 300 +
    // 131072 = 131372. An id of 0 plays nothing.
    PlayEffectCode(static_cast<uint32_t>(info->EffectId) + static_cast<uint32_t>(info->EffectAnchor) * 65536u, true, battleMode);
    ready = true;
    // BuildModel switched this object on; the caller's choice takes effect only now, when the
    // setup is complete.
    get_CachedGameObject()->SetActive(activeAfter);
}

// Can be called with nothing loaded, as the pointers used here are checked first. The next Load
// starts from a new info record.
void CharacterModel::Release()
{
    if (info != nullptr)
        info->Clear();
    info = nullptr;
    if (IsLive(animCtrl))
        animCtrl->Reset();
    animCtrl = nullptr;
    animator = nullptr;
    renderer = nullptr;
    if (IsLive(model))
        NuvraEngine::Object::Destroy(model);
    model = nullptr;
    anchors = nullptr;
    effectLevel = 0;
    loadedModelId = -1;
    // Makes a routine still waiting for assets end. Without this it would go on to BuildModel,
    // which reads the scale from the info dropped above.
    ++loadGeneration;
    ready = false;
    if (scheduledSounds != nullptr)
        scheduledSounds->Clear();
    StopAura();
    StopLevelEffect();
    ClearEffects();
}

// Slot 2 is the model's root and slots 0, 1, 3 and 4 are found by name. The array is kept between
// models, so a name absent from the new model leaves the old entry in place, and GetAnchor filters
// out those no longer live.
void CharacterModel::FindAnchors()
{
    if (anchors == nullptr)
        anchors = System::ArrayOf<NuvraEngine::Transform*>::New(kAnchorCount);
    if (!IsLive(model))
        return;
    anchors->At(2) = model->get_transform();
    // True includes inactive children, so an anchor under a hidden part is found too. When a name
    // occurs twice, the first in the list wins.
    System::ArrayOf<NuvraEngine::Transform*>* all = model->GetComponentsInChildren<NuvraEngine::Transform>(true);
    constexpr int32_t kSlots[4] = {0, 1, 3, 4};
    for (int32_t n = 0; n < 4; ++n)
        for (int32_t i = 0; i < all->GetLength(); ++i)
            if (System::String::ToUtf8(all->At(i)->get_name()) == kAnchorNames[n])
            {
                anchors->At(kSlots[n]) = all->At(i);
                break;
            }
}

// Indices outside 1-6 fall back to slot 0 instead of failing, so 9 gives the same anchor as 0.
// Callers must expect null.
NuvraEngine::Transform* CharacterModel::GetAnchor(int32_t index)
{
    if (anchors == nullptr)
        return nullptr;
    NuvraEngine::Transform* anchor = anchors->At(index >= 1 && index <= 6 ? index : 0);
    return IsLive(anchor) ? anchor : nullptr;
}

// An animator without a controller counts as missing, because the parameter and state calls
// guarded by this need both.
bool CharacterModel::HasLiveAnimator()
{
    return IsLive(animator) && IsLive(animator->get_runtimeAnimatorController());
}

bool CharacterModel::IsAnimatorMissing()
{
    return !HasLiveAnimator();
}

void CharacterModel::PlayAnimatorState(int32_t kind)
{
    if (IsLive(animator))
        GameUtil::ApplyAnimatorStateKind(animator, kind);
}

void CharacterModel::SetIntState(int32_t value)
{
    if (HasLiveAnimator())
        GameUtil::SetAnimatorSwitch(animator, value);
}

void CharacterModel::SetMoveSpeedParam(float speed)
{
    // An unchanged speed returns early, so a caller may pass it every frame. The pose reset below
    // therefore happens only when the value changes.
    if (!HasLiveAnimator() || speed == lastMoveParam)
        return;
    NuvraEngine::Transform* transform = animator->get_transform();
    transform->set_localPosition(Vector3{0, 0, 0});
    transform->set_localRotation(NuvraEngine::Quaternion{0, 0, 0, 1});
    animator->SetFloatID(GameConst::AnimFloatParamA(), speed);
    lastMoveParam = speed;
}

void CharacterModel::SetFloatParam(float value)
{
    if (HasLiveAnimator())
        animator->SetFloatID(GameConst::AnimFloatParamB(), value);
}

void CharacterModel::FireTrigger()
{
    if (HasLiveAnimator())
        animator->SetTriggerID(GameConst::AnimTriggerB());
}

void CharacterModel::RaiseStateBool()
{
    if (!HasLiveAnimator())
        return;
    animator->SetBoolID(GameConst::AnimBoolParam(), true);
    stateFlag = true;
}

void CharacterModel::SetStateBool(bool value)
{
    if (!HasLiveAnimator())
        return;
    // Lowering the bool also clears this trigger, so one that was set but not yet used cannot
    // start a transition afterwards.
    if (!value)
        animator->ResetTriggerID(GameConst::AnimTriggerA());
    animator->SetBoolID(GameConst::AnimBoolParam(), value);
}

// There is room for one wait: a new one replaces the earlier callback without calling it. A null
// callback returns before that and leaves a running wait untouched.
void CharacterModel::WaitForState(const char* stateName, ModelStateCallback* callback)
{
    if (callback == nullptr)
        return;
    pendingStarted = false;
    pendingWaited = 0.0f;
    pendingStateName = System::String::NewUtf8(stateName);
    pendingCallback = callback;
}

void CharacterModel::PlayHitWithCallback(ModelStateCallback* callback)
{
    // With no animator the state could never start, so the callback runs at once and the caller's
    // sequence goes on.
    if (!HasLiveAnimator())
    {
        if (callback != nullptr)
            callback->Invoke();
        return;
    }
    animator->SetBoolID(GameConst::AnimBoolParam(), true);
    animator->SetTriggerID(GameConst::AnimTriggerC());
    WaitForState(kHitStateName, callback);
}

void CharacterModel::PlayStateWithCallback(ModelStateCallback* callback)
{
    if (!HasLiveAnimator())
    {
        if (callback != nullptr)
            callback->Invoke();
        return;
    }
    PlayAnimatorState(6);
    WaitForState(kArriveStateName, callback);
}

// Does nothing unless force is true. The check of layer 0 keeps an idle that is already playing
// from being faded into again.
void CharacterModel::ReturnToIdle(bool force)
{
    if (!force || !HasLiveAnimator())
        return;
    System::String* idle = System::String::NewUtf8(kIdleStateName);
    if (!animator->GetCurrentAnimatorStateInfo(0).HashMatchesAny(idle))
        animator->CrossFade(idle, kIdleFade);
}

// Only one speed is saved, so pauses do not nest: resume before pausing again.
void CharacterModel::PauseAnimator(float speed)
{
    if (!IsLive(animator))
        return;
    savedSpeed = animator->get_speed();
    animator->set_speed(speed);
}

void CharacterModel::ResumeAnimator()
{
    // A saved speed of 0 stands for no pause to undo, which makes a repeated resume harmless to
    // the speed set since.
    if (!IsLive(animator) || savedSpeed == 0.0f)
        return;
    animator->set_speed(savedSpeed);
    savedSpeed = 0.0f;
}

// Works in two phases told apart by pendingTimer: at 0 it looks for the state, otherwise it counts
// the state's length down. With a length of 0.5 and frames of 0.2 the timer goes 0.3, 0.1, -0.1,
// and the callback runs on the following update. Without a live animator the wait stands still.
void CharacterModel::UpdatePending()
{
    if (pendingCallback == nullptr || !IsLive(animator))
        return;
    if (pendingTimer == 0.0f)
    {
        NuvraEngine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.HashMatchesAny(pendingStateName) && !pendingStarted)
        {
            pendingStarted = true;
            pendingTimer = state.get_length();
        }
        else if (!pendingStarted && (pendingWaited += NuvraEngine::Time::get_deltaTime()) >= kStateWaitLimit)
        {
            NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                ("Character model: state " + System::String::ToUtf8(pendingStateName) + " never started; going on")
                    .c_str()));
            // Cleared before the call, so a new wait set by the callback is kept.
            ModelStateCallback* called = pendingCallback;
            pendingCallback = nullptr;
            called->Invoke();
        }
    }
    else if (pendingTimer < 0.0f)
    {
        pendingTimer = 0.0f;
        ModelStateCallback* called = pendingCallback;
        called->Invoke();
        // The callback may itself have called WaitForState. Clearing only when the pointer is
        // unchanged keeps a different callback it has just set.
        if (pendingCallback == called)
            pendingCallback = nullptr;
        pendingStarted = false;
    }
    else
        pendingTimer -= NuvraEngine::Time::get_deltaTime();
}

// The low 16 bits are the effect id and the next 8 the anchor, so 131372 is effect 300 at anchor
// 2. A running effect is stopped and put at the end of the resume list before the new one starts.
void CharacterModel::PlayEffectCode(uint32_t code, bool atOrigin, bool anchored)
{
    const uint16_t id = static_cast<uint16_t>(code & 0xFFFFu);
    if (id == 0 || !IsLive(model))
        return;
    if (currentEffect != nullptr)
    {
        if (effectResume == nullptr)
            effectResume = Runtime::New<System::Collections::Generic::List<ResumedEffect>>();
        effectResume->Add(ResumedEffect{currentEffectId, currentEffectAnchor});
        StopCurrentEffect();
    }
    currentEffectId = id;
    currentEffectAnchor = static_cast<uint8_t>(code >> 16 & 0xFFu);
    NuvraEngine::Transform* anchor = GetAnchor(currentEffectAnchor);
    const Vector3 anchorPosition = IsLive(anchor) ? anchor->get_position() : Vector3{0, 0, 0};
    const Vector3 zero{0, 0, 0};
    NuvraEngine::Transform* own = get_CachedTransform();
    // The anchored flag wins over atOrigin, so a battle load, which passes both as true, uses the
    // anchor's position. A missing anchor gives the zero vector.
    if (anchored)
        currentEffect = SceneFx::PlayEffectPlacedWorld(kEffectKind, id, true, own, false, false, anchorPosition, zero, zero);
    else if (atOrigin)
        currentEffect = SceneFx::PlayEffectPlacedWorld(kEffectKind, id, true, own, false, false, zero, zero, zero);
    else
        currentEffect = SceneFx::PlayEffectPlacedWorld(kEffectKind, id, true, own, false, true, anchorPosition, zero, zero);
}

// Ends the current effect and starts the one that has waited longest. The current handle is
// already null when PlayEffectCode runs, so the stopped effect is not queued again.
void CharacterModel::StopEffectAndResume()
{
    currentEffectId = 0;
    currentEffectAnchor = 0;
    StopCurrentEffect();
    if (effectResume == nullptr || effectResume->GetCount() == 0)
        return;
    const ResumedEffect first = effectResume->Get(0);
    effectResume->RemoveAt(0);
    PlayEffectCode(static_cast<uint32_t>(first.effectId) + static_cast<uint32_t>(first.anchor) * 65536u, false, false);
}

void CharacterModel::ClearEffects()
{
    // The list has to be emptied first, otherwise the call below would start the next waiting
    // effect.
    if (effectResume != nullptr)
        effectResume->Clear();
    StopEffectAndResume();
}

// Stopping the current effect brings back the next waiting one. An id that only waits is taken off
// the list, first match only, and what is playing goes on.
void CharacterModel::StopEffectById(uint16_t id)
{
    if (id == currentEffectId && currentEffect != nullptr)
    {
        StopEffectAndResume();
        return;
    }
    for (int32_t i = 0; effectResume != nullptr && i < effectResume->GetCount(); ++i)
        if (effectResume->Get(i).effectId == id)
        {
            effectResume->RemoveAt(i);
            return;
        }
}

// Takes over a handle started elsewhere. The effect it replaces is stopped without being queued
// for resuming.
void CharacterModel::SetCurrentEffect(FxHandle* handle)
{
    StopCurrentEffect();
    currentEffect = handle;
}

void CharacterModel::StopCurrentEffect()
{
    SceneFx::StopEffect(currentEffect);
    currentEffect = nullptr;
}

void CharacterModel::UpdateAura()
{
    if (info == nullptr || !IsLive(model))
        return;
    if (info->Layer == kUiLayer || info->Style < 30)
    {
        StopAura();
        return;
    }
    // Style 30-59 takes the low aura, 60-89 the middle one and 90 or more the high one; below 30
    // has returned above. So 59 is low and 60 is middle.
    const uint16_t id = info->Style < 60 ? kAuraLow : info->Style < 90 ? kAuraMid : kAuraHigh;
    // Keeps a matching aura running, so applying the same info again does not restart it.
    if (aura != nullptr && aura->Id == id)
        return;
    StopAura();
    aura = SceneFx::PlayEffectOnLayer(kEffectKind, id, info->Layer, true, IsLive(model) ? model->get_transform() : nullptr);
}

void CharacterModel::StopAura()
{
    SceneFx::StopEffect(aura);
    aura = nullptr;
}

// Only level 1 has an effect; any other new level just stops the running one. The level is
// remembered, so repeating it changes nothing.
void CharacterModel::SetEffectLevel(uint8_t level)
{
    if (level == effectLevel || !IsLive(model))
        return;
    StopLevelEffect();
    effectLevel = level;
    if (level == 1)
        levelEffect = SceneFx::PlayEffect(kEffectKind, kLevelEffect, true, get_CachedTransform());
}

void CharacterModel::StopLevelEffect()
{
    SceneFx::StopEffect(levelEffect);
    levelEffect = nullptr;
}

// The low 16 bits are the sound id and the high 16 the delay in milliseconds at speed 1. Sound 12
// with delay 500 at speed 2 is due 500 / 2 * 0.001 = 0.25 s from now.
void CharacterModel::ScheduleSound(uint32_t code, float speedFactor)
{
    const uint16_t sound = static_cast<uint16_t>(code & 0xFFFFu);
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds,
    // before the division below.
    if (sound == 0 || !(speedFactor > 0.0f) || !IsLive(model))
        return;
    if (scheduledSounds == nullptr)
        scheduledSounds = Runtime::New<System::Collections::Generic::List<ScheduledSound>>();
    const float delay = static_cast<float>(code >> 16) / speedFactor * 0.001f;
    scheduledSounds->Add(ScheduledSound{sound, NuvraEngine::Time::get_time() + delay, speedFactor});
}

void CharacterModel::SetSoundSink(SoundSink sink)
{
    g_SoundSink = sink;
}

void CharacterModel::PlaySound(uint16_t soundId, int32_t loop, float speedFactor)
{
    if (g_SoundSink != nullptr)
        g_SoundSink(soundId, loop, speedFactor);
}

int32_t CharacterModel::GetResumeCount() const
{
    return effectResume != nullptr ? effectResume->GetCount() : 0;
}

int32_t CharacterModel::GetScheduledCount() const
{
    return scheduledSounds != nullptr ? scheduledSounds->GetCount() : 0;
}

// Takes as many entries off the front as there were at the start and puts those not yet due at the
// back. After the full turn they stand in their old order, and a sound added during the pass waits
// for the next one.
void CharacterModel::PlaySchedule()
{
    if (scheduledSounds == nullptr)
        return;
    const float now = NuvraEngine::Time::get_time();
    const int32_t count = scheduledSounds->GetCount();
    for (int32_t taken = 0; taken < count; ++taken)
    {
        const ScheduledSound entry = scheduledSounds->Get(0);
        scheduledSounds->RemoveAt(0);
        if (entry.dueTime <= now)
            PlaySound(entry.soundId, 0, entry.speedFactor);
        else
            scheduledSounds->Add(entry);
    }
}

void CharacterModel::Update()
{
    // Runs before the schedule, so a sound with no delay that a state callback schedules still
    // plays in the same frame.
    UpdatePending();
    PlaySchedule();
}

void ScheduledSound::RegisterClass(Runtime::ClassBuilder<ScheduledSound>& builder)
{
    builder.Field("soundId", &ScheduledSound::soundId);
    builder.Field("dueTime", &ScheduledSound::dueTime);
    builder.Field("speedFactor", &ScheduledSound::speedFactor);
}

void ResumedEffect::RegisterClass(Runtime::ClassBuilder<ResumedEffect>& builder)
{
    builder.Field("effectId", &ResumedEffect::effectId);
    builder.Field("anchor", &ResumedEffect::anchor);
}

// Update is registered by name here, and both the pending wait and the sound schedule advance only
// through it.
void CharacterModel::RegisterClass(Runtime::ClassBuilder<CharacterModel>& builder)
{
    builder.Field("pendingStateName", &CharacterModel::pendingStateName);
    builder.Field("pendingTimer", &CharacterModel::pendingTimer);
    builder.Field("pendingCallback", &CharacterModel::pendingCallback);
    builder.Field("savedSpeed", &CharacterModel::savedSpeed);
    builder.Field("model", &CharacterModel::model);
    builder.Field("animator", &CharacterModel::animator);
    builder.Field("renderer", &CharacterModel::renderer);
    builder.Field("animCtrl", &CharacterModel::animCtrl);
    builder.Field("modelName", &CharacterModel::modelName);
    builder.Field("loadedModelId", &CharacterModel::loadedModelId);
    builder.Field("info", &CharacterModel::info);
    builder.Field("anchors", &CharacterModel::anchors);
    builder.Field("ready", &CharacterModel::ready);
    builder.Field("effectLevel", &CharacterModel::effectLevel);
    builder.Field("stateFlag", &CharacterModel::stateFlag);
    builder.Field("pendingStarted", &CharacterModel::pendingStarted);
    builder.Field("lastMoveParam", &CharacterModel::lastMoveParam);
    builder.Field("scheduledSounds", &CharacterModel::scheduledSounds);
    builder.Field("effectResume", &CharacterModel::effectResume);
    builder.Field("currentEffectId", &CharacterModel::currentEffectId);
    builder.Field("currentEffectAnchor", &CharacterModel::currentEffectAnchor);
    builder.Field("currentEffect", &CharacterModel::currentEffect);
    builder.Field("aura", &CharacterModel::aura);
    builder.Field("levelEffect", &CharacterModel::levelEffect);
    builder.Field("battleMode", &CharacterModel::battleMode);
    builder.Method<&CharacterModel::Update>("Update");
}

void RegisterCharacterModelClasses()
{
    // The models' sounds (scheduled ones and their clips' sound events) play through the game's
    // sound entry: loop flag 0 as play mode 0, the speed factor as the pitch.
    CharacterModel::SetSoundSink([](uint16_t soundId, int32_t loop, float speedFactor) {
        GameAudioMgr::get_Instance()->PlaySound(soundId, loop, speedFactor);
    });
    // Both the battle presentation and the world's model classes ask for these.
    static bool s_Registered = false;
    // The sink above is set again on each call, while the classes are registered only the first
    // time.
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ScheduledSound>(game, "", "ScheduledSound");
    Runtime::RegisterValueType<ResumedEffect>(game, "", "ResumedEffect");
    Runtime::RegisterClass<CharacterModelLoadRoutine, System::Object>(game, "", "CharacterModelLoadRoutine");
    Runtime::RegisterClass<ModelStateCallback, System::MulticastDelegate>(game, "", "ModelStateCallback");
    Runtime::RegisterClass<CharacterModel, CachedBehaviour>(game, "", "CharacterModel");
    RegisterCharacterAnimCtrlClasses();
}
