// CharacterModel: one character's visual model as the scene bodies and the battle units hold it:
// the model object loaded for an actor info, parented and scaled, its anchors found by name, its
// animator's parameters, its effects (the current action effect with a resume list, the style
// aura, the level effect) and sounds scheduled by time.
// - Load (parent, info, loadArg, battleMode, activeAfter) answers the load routine, unstarted:
//   the info is copied (a private copy); a different model id hands the old model back and loads
//   the new one (ModelAssetCache, the cached model instantiated, named by its key, parented with
//   local pose zero and scale info.Scale, anchors found); the same id keeps the model. A model
//   that cannot be loaded leaves the component without one (Ready false, every call a no-op: no
//   effect, aura, level effect or sound without a model); the
//   routine still ends normally, so its caller's callback runs once. A load overtaken while it waits
//   for its assets (Release, or a load of another model) ends without building. Then: the animator (state
//   kind 1 in battle mode; its speed 0.5; its CharacterAnimCtrl added when missing and
//   initialised with it), the renderer enabled, the aura, the info's effect entry (at the
//   origin; anchored in battle mode), Ready, and the component's object active as asked.
// - Anchors: slot 2 the model's own transform; slots 0, 1, 3 and 4 the first transforms named
//   kAnchorNames in the model; GetAnchor answers slot 0 for an index outside 1-6.
// - Animator parameters (the GameConst slots): PlayAnimatorState (GameUtil's state kinds),
//   SetIntState (GameUtil's switch: 0 or 1 into slot 63), SetMoveSpeedParam (once per new
//   value, slot 57), SetFloatParam (58), FireTrigger (60), RaiseStateBool / SetStateBool (54;
//   false resets trigger 59 first). Nothing without a live animator with a controller
//   (IsAnimatorMissing).
// - One-shot states: PlayHitWithCallback (bool 54, trigger 61, waits for kHitStateName) and
//   PlayStateWithCallback (state kind 6, waits for kArriveStateName) keep the callback pending;
//   Update sees the state start on layer 0, takes its length and calls the callback once it has
//   played through (a callback set meanwhile by the callback stays). A state that has not
//   started after kStateWaitLimit seconds (a missing state) is given up: one line is logged and
//   the callback runs, so whatever waits on it goes on. Without an animator the callback runs at
//   once. ReturnToIdle(force) cross-fades to kIdleStateName in 0.1 s unless
//   layer 0 is there; PauseAnimator(speed) saves the speed, ResumeAnimator gives it back.
// - Effects: PlayEffectCode (code bits 0-15 the id, 16-23 the anchor; id 0 nothing) keeps a
//   current effect of kind 2, looping, under this component (anchored: at the anchor's world
//   position, local; at the origin: offset zero; else at the anchor's world position, world
//   placement); a newer one puts the current one on the resume list; StopEffectAndResume stops it
//   and plays the oldest resumed one again. UpdateAura: styles 30-59 effect 4038, 60-89 4039, 90
//   and above 4040, none below 30 or on layer 5; SetEffectLevel: level 1 plays effect 1043.
// - ScheduleSound (code bits 0-15 the sound, 16-31 the delay in milliseconds at speed 1, speed
//   factor): due at now + delay / speed; Update plays what is due through the installed sound
//   sink (the audio manager installs it) and keeps the rest in order.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
class GameObject;
class Renderer;
class Transform;
} // namespace NuvraEngine

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class List;
template <class T>
class Queue;
} // namespace Generic
} // namespace Collections
} // namespace System

class ActorInfo;
class CharacterAnimCtrl;
class FxHandle;

// () : called when a one-shot state has played through.
class ModelStateCallback final : public System::MulticastDelegate
{
};

// A sound waiting for its time.
struct ScheduledSound
{
    uint16_t soundId;
    float dueTime;
    float speedFactor;

    bool Equals(const ScheduledSound& other) const
    {
        return soundId == other.soundId && dueTime == other.dueTime && speedFactor == other.speedFactor;
    }
    static void RegisterClass(Runtime::ClassBuilder<ScheduledSound>& builder);
};

// An effect put aside by a newer one.
struct ResumedEffect
{
    uint16_t effectId;
    uint8_t anchor;

    bool Equals(const ResumedEffect& other) const { return effectId == other.effectId && anchor == other.anchor; }
    static void RegisterClass(Runtime::ClassBuilder<ResumedEffect>& builder);
};

class CharacterModel final : public CachedBehaviour
{
public:
    static constexpr int32_t kAnchorCount = 7;
    static constexpr const char* kAnchorNames[4] = {"AnchorHead", "AnchorChest", "AnchorHand", "AnchorFoot"};
    static constexpr int32_t kEffectKind = 2;
    static constexpr int32_t kUiLayer = 5;
    static constexpr uint16_t kAuraLow = 4038;
    static constexpr uint16_t kAuraMid = 4039;
    static constexpr uint16_t kAuraHigh = 4040;
    static constexpr uint16_t kLevelEffect = 1043;
    static constexpr float kAnimatorSpeed = 0.5f;
    static constexpr float kIdleFade = 0.1f;
    static constexpr float kStateWaitLimit = 5.0f;
    static constexpr const char* kIdleStateName = "Idle";
    static constexpr const char* kHitStateName = "SkillHit";
    static constexpr const char* kArriveStateName = "Arrive";
    // The sound sink: (sound id, loop flag, speed factor); RegisterCharacterModelClasses installs
    // the game's sound entry (GameAudioMgr::PlaySound), tests their own.
    using SoundSink = void (*)(uint16_t soundId, int32_t loop, float speedFactor);

    CharacterModel() {}

    System::Collections::IEnumerator* Load(NuvraEngine::Transform* parent, ActorInfo* info, int32_t loadArg, bool battleMode,
                                           bool activeAfter);
    void Release();
    void FindAnchors();
    NuvraEngine::Transform* GetAnchor(int32_t index);

    void PlayAnimatorState(int32_t kind);
    void SetIntState(int32_t value);
    void SetMoveSpeedParam(float speed);
    float GetMoveSpeedParam() const { return lastMoveParam; }
    void SetFloatParam(float value);
    void FireTrigger();
    void RaiseStateBool();
    void SetStateBool(bool value);
    void PlayHitWithCallback(ModelStateCallback* callback);
    void PlayStateWithCallback(ModelStateCallback* callback);
    void ReturnToIdle(bool force);
    void PauseAnimator(float speed);
    void ResumeAnimator();
    bool IsAnimatorMissing();
    bool HasPendingCallback() const { return pendingCallback != nullptr; }

    void PlayEffectCode(uint32_t code, bool atOrigin, bool anchored);
    void StopEffectById(uint16_t id);
    void StopEffectAndResume();
    void ClearEffects();
    void SetCurrentEffect(FxHandle* handle);
    void StopCurrentEffect();
    void UpdateAura();
    void StopAura();
    void SetEffectLevel(uint8_t level);
    void StopLevelEffect();
    void ScheduleSound(uint32_t code, float speedFactor);
    static void SetSoundSink(SoundSink sink);
    // Through the installed sink (nothing without one).
    static void PlaySound(uint16_t soundId, int32_t loop, float speedFactor);

    NuvraEngine::GameObject* GetModel() const { return model; }
    ActorInfo* GetInfo() const { return info; }
    bool IsBattleMode() const { return battleMode; }
    bool IsReady() const { return ready; }
    int32_t GetLoadedModelId() const { return loadedModelId; }
    int32_t GetLoadGeneration() const { return loadGeneration; }
    uint8_t GetEffectLevel() const { return effectLevel; }
    FxHandle* GetCurrentEffect() const { return currentEffect; }
    FxHandle* GetAura() const { return aura; }
    FxHandle* GetLevelEffect() const { return levelEffect; }
    int32_t GetResumeCount() const;
    int32_t GetScheduledCount() const;
    System::String* GetModelName() const { return modelName; }
    NuvraEngine::Animator* GetAnimator() const { return animator; }
    // The model's main renderer (its first in the model's tree); null before a model is built.
    NuvraEngine::Renderer* GetRenderer() const { return renderer; }
    CharacterAnimCtrl* GetAnimCtrl() const { return animCtrl; }

    void Update();

    // The load routine's steps (the routine object calls them).
    bool BeginLoad(ActorInfo* source, bool battle);
    void BuildModel(NuvraEngine::Transform* parent);
    void FinishLoad(bool activeAfter);

    static void RegisterClass(Runtime::ClassBuilder<CharacterModel>& builder);

private:
    bool HasLiveAnimator();
    void WaitForState(const char* stateName, ModelStateCallback* callback);
    void UpdatePending();
    void PlaySchedule();

    System::String* pendingStateName = nullptr;
    float pendingTimer = 0.0f;
    ModelStateCallback* pendingCallback = nullptr;
    float savedSpeed = 0.0f;
    NuvraEngine::GameObject* model = nullptr;
    NuvraEngine::Animator* animator = nullptr;
    NuvraEngine::Renderer* renderer = nullptr;
    CharacterAnimCtrl* animCtrl = nullptr;
    System::String* modelName = nullptr;
    int32_t loadedModelId = -1;
    // Bumped by every load of a new model and by Release: a load routine whose number is no
    // longer this one was overtaken and ends without building.
    int32_t loadGeneration = 0;
    ActorInfo* info = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* anchors = nullptr;
    bool ready = false;
    uint8_t effectLevel = 0;
    bool stateFlag = false;
    bool pendingStarted = false;
    // Seconds the pending state has been waited for before it started.
    float pendingWaited = 0.0f;
    float lastMoveParam = 0.0f;
    System::Collections::Generic::List<ScheduledSound>* scheduledSounds = nullptr;
    System::Collections::Generic::List<ResumedEffect>* effectResume = nullptr;
    uint16_t currentEffectId = 0;
    uint8_t currentEffectAnchor = 0;
    FxHandle* currentEffect = nullptr;
    FxHandle* aura = nullptr;
    FxHandle* levelEffect = nullptr;
    bool battleMode = false;
};

// Registers the model classes' character model part; called by RegisterWorldModelClasses.
void RegisterCharacterModelClasses();
