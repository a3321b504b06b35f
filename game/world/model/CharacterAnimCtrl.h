// CharacterAnimCtrl: the component on a character model's animator object (the model's load adds
// and initialises it) that turns queued action numbers into the animator's action integer
// (kActionParam) and action-done bool (kActionDoneParam), counts the repetitions of the action
// state and answers the animation events the model's clips fire by name.
// - Init (animator[, owner]): the owner is the CharacterModel among the animator's parents when
//   not given; ControllerId is the controller's name read as a decimal integer (0 otherwise).
//   Reset drops the animator, controller and owner and zeroes every count, the action block and
//   the queue.
// - SetAction copies the acting unit's action (its FightAction: targets, skill copy with the
//   effect words and camera kind), restarts the hit count, takes the hit total of the action's
//   animation ids (ComputeHitTotal: per id held by the hit counts of the controller's timing row,
//   DataMgr::GetActionTiming of ControllerId, its count; ids beyond a byte are not held) and
//   plays the next queued action; PlayNextAction sets the action
//   integer to the front of the queue (nothing with an empty queue), the done bool false and
//   HitIndex -1. ActionStateBehaviour, on entering a state named kActionParam, raises HitIndex (at
//   most 2) and feeds the next number: an empty queue sets the integer 0 and done true, the number
//   already playing sets done true, any other becomes the integer.
// - OnSound plays the sound at twice the animator's speed (not in scene kind 0), OnVoice plays the
//   owner info's first (kind 2) or second (kind 1) voice id, OnFreeze(seconds) holds the animator
//   at speed 0 for that long (0 does nothing; an owner in battle mode times it by the turn
//   controller's time factor) and Update gives the saved speed back when the time is over.
// - AttachEffect: a routine that waits for the effect's instance, gives its descendants the
//   parent's layer and parents it there. FlyEffect: a routine that waits for the instance (and
//   ends when it went away or the effect stopped first), then moves it in a straight line to the
//   target position over 0.25 s times the battle's time factor and stops the effect on arrival.
// - Battle events (an owner in battle mode): OnHit hands the action's targets and skill with the
//   hit index (above 2: 0), the total and the first flag to BattleTurnMgr::PlaySkillHitEvent and
//   counts the hit; OnEffect plays the effect record's asset once at anchor 0 (layer 11 under
//   the spotlight, else 0) and schedules its sounds at the battle's animator speed; OnProjectile
//   plays the projectile word's effect looping at the owner's anchor of its index for each
//   target with a model (the unit model source) and flies it to the target's same anchor.
//   OnSceneEffect (an owner outside battle) plays the record's asset at anchor 0 or the owner's
//   position and schedules its sounds at speed 1. Ids outside 1-65535, records of asset 0 and
//   missing anchors do nothing.
// - OnCloseUp (battle, under the turn controller's spotlight): the main camera's rig takes its
//   camera back and a field of view of 45 (35 for camera kind 5); kinds other than 5 get the
//   rig sequence (the rig under this character at the kind's pose, then local z moves to the
//   pose's z + 2 over 0.005 s and + 6 over 0.5 s, divided by the animator's speed; a stopped
//   animator counts as speed 1), kind 5 puts the rig at the battle ground's position; then
//   every descendant of each target's model object goes to layer 11. Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"
#include "engine/scripting/api/core/NativePointerReference.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine
{
class Animator;
class RuntimeAnimatorController;
class Transform;
struct AnimatorStateInfo;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
namespace Collections
{
class IEnumerator;
namespace Generic
{
template <class T>
class Queue;
} // namespace Generic
} // namespace Collections
} // namespace System

class CharacterModel;
class FightInfoBox;
class FxHandle;
struct FightAction;

class CharacterAnimCtrl final : public CachedBehaviour
{
public:
    // The close-up pose of a camera kind, relative to the acting character.
    struct CloseUpPose
    {
        NuvraEngine::Vector3 position;
        NuvraEngine::Vector3 euler;
    };
    static constexpr uint8_t kGroundCameraKind = 5;
    static constexpr float kCloseUpFirstStep = 2.0f;
    static constexpr float kCloseUpSecondStep = 6.0f;
    static constexpr const char* kActionParam = "ActionNo";
    static constexpr const char* kActionDoneParam = "ActionDone";

    CharacterAnimCtrl() {}

    void Init(NuvraEngine::Animator* target);
    void Init(NuvraEngine::Animator* target, CharacterModel* model);
    void Reset();
    void ClearAction();

    void SetAction(const FightAction& block, System::ArrayOf<int32_t>* actionIds);
    void QueueAction(int32_t number);
    void PlayNextAction();
    void ComputeHitTotal(System::ArrayOf<int32_t>* actionIds);
    int32_t GetHitIndex() const { return hitIndex; }
    void SetHitIndex(int32_t index);
    int32_t GetHitTotal() const { return hitTotal; }
    int32_t GetHitCount() const { return hitCount; }
    int32_t GetControllerId() const { return controllerId; }
    int32_t GetQueuedCount() const;
    float GetPauseTimer() const { return pauseTimer; }
    CharacterModel* GetOwner() const { return owner; }
    // The current action (side and slot 255, no skill, no targets when none).
    const FightAction& GetAction();

    // An action state was entered (ActionStateBehaviour).
    void OnActionStateEntered(NuvraEngine::AnimatorStateInfo stateInfo);

    void OnHit();
    void OnEffect(int32_t effectId);
    void OnSceneEffect(int32_t effectId);
    void OnProjectile();
    void OnCloseUp();
    void OnSound(int32_t soundId);
    void OnVoice(int32_t kind);
    void OnFreeze(float seconds);
    void Update();

    // Kinds 1-4 their poses; every other kind the last one.
    static CloseUpPose GetCloseUpPose(uint8_t cameraKind);
    static System::Collections::IEnumerator* FlyEffect(FxHandle* handle, NuvraEngine::Vector3 targetPosition);
    static System::Collections::IEnumerator* AttachEffect(FxHandle* handle, NuvraEngine::Transform* parent);

    // The character model of the battle unit in a formation slot, null when the slot has no
    // unit view or the view no model; the battle presentation installs it. Null: no unit.
    using UnitModelSource = CharacterModel* (*)(uint8_t side, uint8_t slot);
    static void SetUnitModelSource(UnitModelSource source) { s_UnitModelSource = source; }

    static void RegisterClass(Runtime::ClassBuilder<CharacterAnimCtrl>& builder);

private:
    bool HasAnimator();
    bool OwnerInBattle() const;
    bool PlayRecordedEffect(int32_t effectId, bool battle);

    int32_t controllerId = 0;
    System::Collections::Generic::Queue<int32_t>* actionQueue = nullptr;
    int32_t hitIndex = -1;
    int32_t hitTotal = 0;
    int32_t hitCount = 0;
    float pauseTimer = 0.0f;
    float pausedSpeed = 0.0f;
    FightInfoBox* action = nullptr;
    CharacterModel* owner = nullptr;
    NuvraEngine::Animator* animator = nullptr;
    NuvraEngine::RuntimeAnimatorController* controller = nullptr;

    static inline UnitModelSource s_UnitModelSource = nullptr;
};

// The state-machine behaviour of the controllers' action states.
class ActionStateBehaviour final : public NuvraEngine::StateMachineBehaviour
{
public:
    ActionStateBehaviour() {}
    void OnStateEnter(NuvraEngine::Animator* animator, NuvraEngine::AnimatorStateInfo stateInfo, int32_t layerIndex);
    CharacterAnimCtrl* GetControl() const { return control; }
    static void RegisterClass(Runtime::ClassBuilder<ActionStateBehaviour>& builder);

private:
    CharacterAnimCtrl* control = nullptr;
};

// Registers the animation control's classes; called by RegisterWorldModelClasses.
void RegisterCharacterAnimCtrlClasses();
