/*
 * Plays a character's queued actions on its animator and turns the events in the animation clips
 * into hits, effects, sounds, freezes and camera moves. SetAction keeps a copy of the fight action
 * and starts the first queued number, so the numbers have to be queued before it is called. Each
 * time the animator enters an action state, ActionStateBehaviour calls back into the control,
 * which feeds the next number or marks the run as done. The clip events fire in between and read
 * the kept action for its targets and skill. Work that must wait for an effect to load or for a
 * tween to reach its step lives in the small helper classes at the top.
 */
#include "game/world/model/CharacterAnimCtrl.h"

#include "engine/scripting/api/animation/Animation.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActorInfo.h"
#include "game/data/records/EffectRecord.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleRulesClasses.h"
#include "game/features/battle/rules/FightActionReader.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/model/CharacterModel.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <vector>

namespace
{
// False for null and also for an engine object that has been destroyed, which a plain pointer test
// would miss. Pointers kept across frames are therefore tested with this before use.
bool ControlAlive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* ActionParam()
{
    return System::String::NewUtf8(CharacterAnimCtrl::kActionParam);
}

System::String* ActionDoneParam()
{
    return System::String::NewUtf8(CharacterAnimCtrl::kActionDoneParam);
}

// Waits for the effect's instance, then moves it (its descendants on the parent's layer) under
// the parent.
class AttachEffectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    AttachEffectRoutine() {}
    AttachEffectRoutine(FxHandle* effect, NuvraEngine::Transform* target) : handle(effect), parent(target) {}

    // Returning true asks to be called again later, false ends the routine. If the parent is gone
    // the wait ends and the instance stays where it is.
    bool MoveNext() override
    {
        if (handle == nullptr || !ControlAlive(parent))
            return false;
        NuvraEngine::GameObject* instance = handle->Instance;
        // A stopped effect ends the wait, since its instance may never appear and the routine
        // would otherwise go on polling.
        if (!ControlAlive(instance))
            return !handle->IsStopped();
        // The layer goes to the whole effect, children included, because a camera chooses what it
        // draws by each object's own layer and not by its parent's.
        GameUtil::SetChildrenLayer(instance, parent->get_gameObject()->get_layer());
        instance->get_transform()->SetParent(parent);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<AttachEffectRoutine>& builder)
    {
        builder.Field("handle", &AttachEffectRoutine::handle);
        builder.Field("parent", &AttachEffectRoutine::parent);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&AttachEffectRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&AttachEffectRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    FxHandle* handle = nullptr;
    NuvraEngine::Transform* parent = nullptr;
};

// Waits for the effect's instance, then flies it to the target position in a straight line over
// a quarter second of the battle's pace and stops the effect on arrival.
class FlyEffectRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr float kFlightSeconds = 0.25f;

    FlyEffectRoutine() {}
    FlyEffectRoutine(FxHandle* effect, NuvraEngine::Vector3 position) : handle(effect), target(position) {}

    // Polls until the effect's instance is there, then starts one tween and ends. From then on the
    // tween carries the flight, and its completion callback brings control back to Arrived.
    bool MoveNext() override
    {
        if (handle == nullptr)
            return false;
        NuvraEngine::GameObject* instance = handle->Instance;
        if (!ControlAlive(instance))
        {
            // Still loading: wait; gone once it was there, or stopped before: done.
            return !seen && !handle->IsStopped();
        }
        seen = true;
        // The end point was fixed when the routine was made, so a target that moves during the
        // flight is not followed. With a time factor of 0.5 the flight takes 0.25 * 0.5 = 0.125 s.
        DG::Tweening::Tweener* flight =
            TweenShortcuts::DOMove(instance->get_transform(), target, kFlightSeconds * BattleTurnMgr::CurrentTimeFactor());
        // Set explicitly because the tween kit's default ease is not linear, and the effect would
        // change speed on its way.
        flight->SetEase(DG::Tweening::Ease::Linear);
        flight->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
            System::Delegate::Of<&FlyEffectRoutine::Arrived>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    void Arrived() { SceneFx::StopEffect(handle); }

    static void RegisterClass(Runtime::ClassBuilder<FlyEffectRoutine>& builder)
    {
        builder.Field("handle", &FlyEffectRoutine::handle);
        builder.Field("target", &FlyEffectRoutine::target);
        builder.Field("seen", &FlyEffectRoutine::seen);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&FlyEffectRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&FlyEffectRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&FlyEffectRoutine::Arrived>("Arrived");
    }

private:
    FxHandle* handle = nullptr;
    NuvraEngine::Vector3 target{0, 0, 0};
    bool seen = false;
};
// The close-up's first step: the rig goes under the acting character at the pose of the camera
// kind.
class CloseUpPlacement final : public System::Object
{
public:
    CloseUpPlacement() {}
    CloseUpPlacement(NuvraEngine::Transform* camera, NuvraEngine::Transform* actor, const CharacterAnimCtrl::CloseUpPose& p)
        : rig(camera), parent(actor), pose(p)
    {
    }

    // Runs as a callback of the tween sequence, later than the object was made, so the rig or the
    // actor may have been destroyed in the meantime and both are tested here.
    void Apply()
    {
        if (!ControlAlive(rig) || !ControlAlive(parent))
            return;
        // The false means the rig's world pose is not preserved. Position and angles are then set
        // in the actor's space, so the parent has to be in place first.
        rig->SetParent(parent, false);
        rig->set_localPosition(pose.position);
        rig->set_localEulerAngles(pose.euler);
    }

    static void RegisterClass(Runtime::ClassBuilder<CloseUpPlacement>& builder)
    {
        builder.Field("rig", &CloseUpPlacement::rig);
        builder.Field("parent", &CloseUpPlacement::parent);
        builder.Method<&CloseUpPlacement::Apply>("Apply");
    }

private:
    NuvraEngine::Transform* rig = nullptr;
    NuvraEngine::Transform* parent = nullptr;
    CharacterAnimCtrl::CloseUpPose pose{};
};
} // namespace

// The poses are local to the acting character, with angles in degrees. Values just below 360 are
// small negative turns: 353.4 is the same as -6.6.
CharacterAnimCtrl::CloseUpPose CharacterAnimCtrl::GetCloseUpPose(uint8_t cameraKind)
{
    switch (cameraKind)
    {
    case 1: return CloseUpPose{{-4.41f, -2.5f, -14.26f}, {353.4f, 256.44f, 346.6f}};
    case 2: return CloseUpPose{{-2.3f, -3.7f, -9.5f}, {0.0f, 250.93f, 0.0f}};
    case 3: return CloseUpPose{{-2.39f, -3.7f, -5.29f}, {0.0f, 250.93f, 0.0f}};
    case 4: return CloseUpPose{{-4.5f, 0.7f, 6.6f}, {336.6101f, 29.0f, 346.1101f}};
    // Also serves kind 0 and any kind above 4, so the caller gets a usable pose for every byte.
    default: return CloseUpPose{{-6.9f, 0.02f, -15.5f}, {356.1301f, 271.5f, 335.5001f}};
    }
}

// Finds the model by searching upwards from the animator. A dead animator gives a null model, and
// the second overload then does the rest.
void CharacterAnimCtrl::Init(NuvraEngine::Animator* target)
{
    CharacterModel* model = ControlAlive(target) ? target->GetComponentInParent<CharacterModel>() : nullptr;
    Init(target, model);
}

void CharacterAnimCtrl::Init(NuvraEngine::Animator* target, CharacterModel* model)
{
    animator = target;
    controller = ControlAlive(target) ? target->get_runtimeAnimatorController() : nullptr;
    owner = model;
    // Without a controller the id below keeps its former value. ComputeHitTotal tests the
    // controller before it uses the id, so the old value is not looked up there.
    if (!ControlAlive(controller))
        return;
    int32_t parsed = 0;
    // The controller's name doubles as the key of the action timing rows: a controller named
    // "1203" gives 1203, and a name that is not a number gives 0.
    controllerId = System::Number::TryParseInt32(controller->get_name(), parsed) ? parsed : 0;
}

// Puts the control back to the state before Init. The queue and the action box are emptied but
// kept, so the next use need not make them again.
void CharacterAnimCtrl::Reset()
{
    controllerId = 0;
    // -1 means that no action state has been entered yet; the first entry raises it to 0.
    hitIndex = -1;
    hitTotal = 0;
    hitCount = 0;
    pauseTimer = 0.0f;
    pausedSpeed = 0.0f;
    animator = nullptr;
    controller = nullptr;
    owner = nullptr;
    ClearAction();
    if (actionQueue != nullptr)
        actionQueue->Clear();
}

void CharacterAnimCtrl::ClearAction()
{
    // The box is made on first use. Only its first action slot serves this class.
    if (action == nullptr)
        action = Runtime::New<FightInfoBox>();
    action->info.actions[0].ResetWithoutLists();
}

// Makes an empty action if none was set, so callers can read the result without a null test. The
// reference points into the kept box, and a later SetAction changes what it shows.
const FightAction& CharacterAnimCtrl::GetAction()
{
    if (action == nullptr)
        ClearAction();
    return action->info.actions[0];
}

bool CharacterAnimCtrl::HasAnimator()
{
    return ControlAlive(animator);
}

void CharacterAnimCtrl::SetAction(const FightAction& block, System::ArrayOf<int32_t>* actionIds)
{
    // OnHit tells the first hit of an action by a count of 0, so the count has to start again with
    // each action.
    hitCount = 0;
    // The block may be the kept action itself: copy it before the reset.
    const FightAction copy = block;
    ClearAction();
    action->info.actions[0] = copy;
    // The total comes before the play, because hit events of the clip started next pass it on.
    ComputeHitTotal(actionIds);
    PlayNextAction();
}

// Only stores the number. It is played by PlayNextAction or, when an action is already running, at
// the next entry into an action state.
void CharacterAnimCtrl::QueueAction(int32_t number)
{
    if (actionQueue == nullptr)
        actionQueue = Runtime::New<System::Collections::Generic::Queue<int32_t>>();
    actionQueue->Enqueue(number);
}

int32_t CharacterAnimCtrl::GetQueuedCount() const
{
    return actionQueue != nullptr ? actionQueue->GetCount() : 0;
}

void CharacterAnimCtrl::PlayNextAction()
{
    // Without a live animator the number stays in the queue instead of being taken out and lost.
    if (GetQueuedCount() == 0 || !HasAnimator())
        return;
    hitIndex = -1;
    // The number is written before the done flag is cleared; from here on OnActionStateEntered
    // takes the run forward.
    animator->SetInteger(ActionParam(), actionQueue->Dequeue());
    animator->SetBool(ActionDoneParam(), false);
}

// Adds up how many hits the given actions contain. If the row holds 3 for id 1 and 2 for id 2, the
// ids {1, 2, 300} give 5, because 300 is passed over.
void CharacterAnimCtrl::ComputeHitTotal(System::ArrayOf<int32_t>* actionIds)
{
    hitTotal = 0;
    if (!ControlAlive(controller) || actionIds == nullptr)
        return;
    const ActionTimingRow row = DataMgr::get_Instance()->GetActionTiming(controllerId);
    if (row.counts == nullptr)
        return;
    for (int32_t i = 0; i < actionIds->GetLength(); ++i)
    {
        // The hit counts are keyed by a byte: a larger id is not in them.
        const int32_t id = actionIds->Data()[i];
        ActionCountEntry entry{};
        // The range is tested before the cast: 300 cast to a byte would become 44 and fetch the
        // count of another action.
        if (id >= 0 && id <= 0xFF && row.counts->TryGetValue(static_cast<uint8_t>(id), entry))
            hitTotal += entry.count;
    }
}

void CharacterAnimCtrl::SetHitIndex(int32_t index)
{
    // A value outside 0 to 2 is ignored, not clamped, so the current index stays.
    if (index >= 0 && index <= 2)
        hitIndex = index;
}

// Moves the queue on by one at each entry into an action state. With 5 and 7 queued,
// PlayNextAction sets 5; entering its state makes the index 0 and sets 7; entering that state
// makes the index 1, finds the queue empty, sets 0 and raises the done flag. States that do not
// match the action parameter's name are ignored, so idle or movement states use up no number.
void CharacterAnimCtrl::OnActionStateEntered(NuvraEngine::AnimatorStateInfo stateInfo)
{
    if (!HasAnimator() || !stateInfo.HashMatchesAny(ActionParam()))
        return;
    // Stops at 2: a fourth action state in one run still reports index 2.
    if (hitIndex + 1 <= 2)
        hitIndex = hitIndex + 1;
    if (GetQueuedCount() == 0)
    {
        animator->SetInteger(ActionParam(), 0);
        animator->SetBool(ActionDoneParam(), true);
        return;
    }
    const int32_t next = actionQueue->Dequeue();
    // Writing the same number again would give the animator no change to react to, so for a repeat
    // such as 5 after 5 the done flag is raised instead.
    if (next == animator->GetInteger(ActionParam()))
        animator->SetBool(ActionDoneParam(), true);
    else
        animator->SetInteger(ActionParam(), next);
}

// False for a missing or destroyed owner too. A false answer therefore does not prove that there
// is an owner outside battle.
bool CharacterAnimCtrl::OwnerInBattle() const
{
    return ControlAlive(owner) && owner->IsBattleMode();
}

namespace
{
// Effects go to the spotlight layer while spotlight effects are switched on, the same layer
// OnCloseUp gives to the targets, and to layer 0 at other times or without a turn manager.
int32_t BattleEffectLayer()
{
    return BattleTurnMgr::HasInstance() && BattleTurnMgr::get_Instance()->GetSpotlightEffects()
               ? BattleTurnMgr::kSpotlightLayer
               : 0;
}

// Ids are cast to 16 bits before the lookup. Without the upper limit 65537 would turn into 1 and
// play the wrong effect.
bool IsEffectId(int32_t effectId)
{
    return effectId >= 1 && effectId <= 0xFFFF;
}
} // namespace

// Expects a live owner and an id that passed IsEffectId; both callers test this first. A record
// without an asset plays neither effect nor sounds and answers false.
bool CharacterAnimCtrl::PlayRecordedEffect(int32_t effectId, bool battle)
{
    const EffectRecord& record = EffectRecordTable::Get(static_cast<uint16_t>(effectId));
    if (record.assetId == 0)
        return false;
    NuvraEngine::Transform* body = owner->get_CachedTransform();
    NuvraEngine::Transform* anchor = owner->GetAnchor(0);
    // The scale offset adds to the prefab's own scale: none.
    const NuvraEngine::Vector3 noScale{0, 0, 0};
    float speed = 1.0f;
    if (battle)
    {
        // The sound speed is the inverse of the time factor: a factor of 0.5 halves the durations,
        // so the sounds are scheduled at speed 2.
        speed = 1.0f / BattleTurnMgr::CurrentTimeFactor();
        // In battle a missing anchor drops the visual effect only, and the sounds below are still
        // scheduled. Outside battle the body's position takes the anchor's place.
        if (ControlAlive(anchor))
            SceneFx::PlayEffectAtOnLayer(2, record.assetId, BattleEffectLayer(), false, anchor->get_position(),
                                         body->get_eulerAngles(), noScale, 1.0f);
    }
    else
    {
        const NuvraEngine::Vector3 at = ControlAlive(anchor) ? anchor->get_position() : body->get_position();
        SceneFx::PlayEffectAt(2, record.assetId, false, at, body->get_eulerAngles(), noScale);
    }
    // The sound table may change under a callback: walk a copy.
    const std::vector<uint32_t> codes = record.soundCodes;
    for (uint32_t code : codes)
        owner->ScheduleSound(code, speed);
    return true;
}

// Reports one hit to the turn manager with the skill, the index of the current action state, the
// expected total and whether it is the first. An event without targets is dropped and not counted.
void CharacterAnimCtrl::OnHit()
{
    const FightAction& current = GetAction();
    if (!OwnerInBattle() || current.targets == nullptr || current.targets->GetCount() == 0)
        return;
    if (hitIndex > 2)
        hitIndex = 0;
    BattleTurnMgr::PlaySkillHitEvent(current.targets, current.skill, hitIndex, hitTotal, hitCount == 0);
    // Raised after the event is sent, so the first-hit flag is true for a single hit per
    // SetAction.
    ++hitCount;
}

// Battle counterpart of OnSceneEffect. The two test opposite modes, so one clip can carry both
// events and only the one that fits the owner's mode plays.
void CharacterAnimCtrl::OnEffect(int32_t effectId)
{
    if (IsEffectId(effectId) && OwnerInBattle())
        PlayRecordedEffect(effectId, true);
}

void CharacterAnimCtrl::OnSceneEffect(int32_t effectId)
{
    // The owner is tested on its own here because OwnerInBattle is also false when there is no
    // owner, and PlayRecordedEffect would then use a null pointer.
    if (IsEffectId(effectId) && ControlAlive(owner) && !owner->IsBattleMode())
        PlayRecordedEffect(effectId, false);
}

// Launches one effect per target of the kept action, each from the attacker's anchor to the same
// anchor on the target's model.
void CharacterAnimCtrl::OnProjectile()
{
    const FightAction& current = GetAction();
    if (!OwnerInBattle() || current.targets == nullptr || s_UnitModelSource == nullptr)
        return;
    // The skill packs the effect id and the anchor index into one word, which the next two lines
    // take apart. An effect id of 0 means the skill has no projectile.
    const uint32_t word = FightActionReader::EffectWord(current.skill, FightActionReader::kProjectileWord);
    const uint16_t effect = FightActionReader::EffectId(word);
    const int32_t anchorIndex = FightActionReader::AnchorIndex(word);
    if (effect == 0)
        return;
    NuvraEngine::Transform* from = owner->GetAnchor(anchorIndex);
    if (!ControlAlive(from))
        return;
    // The list may grow while effects start: walk the targets there are now.
    const int32_t count = current.targets->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const FightTargetResult& target = (*current.targets)[i];
        CharacterModel* model = s_UnitModelSource(target.side, target.slot);
        NuvraEngine::Transform* to = ControlAlive(model) ? model->GetAnchor(anchorIndex) : nullptr;
        // A target whose model or anchor is missing is passed over, and the others still get their
        // projectile.
        if (!ControlAlive(to))
            continue;
        FxHandle* handle = SceneFx::PlayEffectAtOnLayer(2, effect, BattleEffectLayer(), true, from->get_position(),
                                                        owner->get_CachedTransform()->get_eulerAngles(),
                                                        NuvraEngine::Vector3{0, 0, 0}, 1.0f);
        // The target's position is read now, but the effect may still be loading. The routine
        // waits for it and does the flight.
        if (handle != nullptr)
            CoroutineMgr::StartRoutine(FlyEffect(handle, to->get_position()));
    }
}

// Works in two halves: the camera rig is placed, then the targets are moved to the spotlight
// layer. If there is no main rig, the second half still runs.
void CharacterAnimCtrl::OnCloseUp()
{
    if (!OwnerInBattle() || !BattleTurnMgr::HasInstance() || !BattleTurnMgr::get_Instance()->GetSpotlightEffects())
        return;
    const FightAction& current = GetAction();
    const uint8_t kind = FightActionReader::CameraKind(current.skill);
    if (FollowCamera* rig = FollowCamera::GetMainRig())
    {
        rig->ReattachCamera();
        if (kind == kGroundCameraKind)
            rig->SetFov35();
        else
            rig->SetFov45();
        NuvraEngine::Transform* rigTransform = rig->get_CachedTransform();
        // The ground kind only puts the rig at the root of the ground effects and starts no tween.
        // Without that root the rig stays where it is.
        if (kind == kGroundCameraKind)
        {
            BattleGroundEffects* ground = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetGroundEffects() : nullptr;
            NuvraEngine::GameObject* root = ground != nullptr ? ground->GetRoot() : nullptr;
            if (ControlAlive(root))
                rigTransform->set_position(root->get_transform()->get_position());
        }
        else
        {
            // A frozen animator (speed 0) would make the moves endless: they run at speed 1 then.
            const float speed = HasAnimator() && animator->get_speed() > 0.0f ? animator->get_speed() : 1.0f;
            const CloseUpPose pose = GetCloseUpPose(kind);
            auto* placement = Runtime::New<CloseUpPlacement>(rigTransform, get_CachedTransform(), pose);
            DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
            // The placement has to be the first step. The moves after it are in local space, and
            // their end points are only right once the rig is under the actor.
            sequence->AppendCallback(static_cast<DG::Tweening::TweenCallback*>(
                System::Delegate::Of<&CloseUpPlacement::Apply>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), placement)));
            // Each row is a z offset and a duration in seconds. Both offsets count from the pose
            // itself, not from the step before, and the first move is so short that it acts as a
            // jump. At animator speed 2 the times become 0.0025 s and 0.25 s.
            const float steps[2][2] = {{kCloseUpFirstStep, 0.005f}, {kCloseUpSecondStep, 0.5f}};
            for (const auto& step : steps)
            {
                NuvraEngine::Vector3 end = pose.position;
                end.z += step[0];
                sequence->Append(TweenShortcuts::DOLocalMove(rigTransform, end, step[1] / speed));
            }
            rig->SetTween(sequence);
        }
    }
    if (current.targets == nullptr || s_UnitModelSource == nullptr)
        return;
    const int32_t count = current.targets->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const FightTargetResult& target = (*current.targets)[i];
        CharacterModel* model = s_UnitModelSource(target.side, target.slot);
        NuvraEngine::GameObject* object = ControlAlive(model) ? model->GetModel() : nullptr;
        if (ControlAlive(object))
            GameUtil::SetChildrenLayer(object, BattleTurnMgr::kSpotlightLayer);
    }
}

// Silent in scene kind 0. The last argument follows the animator at twice its speed, so a speed of
// 1 gives 2.0 and a slowed animation slows it in step.
void CharacterAnimCtrl::OnSound(int32_t soundId)
{
    if (!ControlAlive(owner) || !HasAnimator() || SceneMgr::get_Instance()->get_SceneKind() == 0)
        return;
    CharacterModel::PlaySound(static_cast<uint16_t>(soundId), 0, animator->get_speed() * 2.0f);
}

// Mind the order: kind 2 plays the first voice and kind 1 the second. Any other kind is silent.
void CharacterAnimCtrl::OnVoice(int32_t kind)
{
    if (!ControlAlive(owner) || owner->GetInfo() == nullptr)
        return;
    if (kind == 2)
        CharacterModel::PlaySound(owner->GetInfo()->FirstVoiceId, 0, 1.0f);
    else if (kind == 1)
        CharacterModel::PlaySound(owner->GetInfo()->SecondVoiceId, 0, 1.0f);
}

void CharacterAnimCtrl::OnFreeze(float seconds)
{
    // A freeze of zero seconds is dropped here because 0 in pauseTimer is what tells Update that
    // no freeze is running.
    if (seconds == 0.0f || !HasAnimator())
        return;
    pausedSpeed = animator->get_speed();
    animator->set_speed(0.0f);
    // In battle the freeze lasts as long as the presentation's pace makes it.
    if (ControlAlive(owner) && owner->IsBattleMode())
        seconds *= BattleTurnMgr::CurrentTimeFactor();
    pauseTimer = seconds;
}

void CharacterAnimCtrl::Update()
{
    if (pauseTimer == 0.0f)
        return;
    if (pauseTimer <= 0.0f)
    {
        pauseTimer = 0.0f;
        // The animator may have been destroyed during the freeze. The timer is cleared either way,
        // so the speed is not tried again on each frame.
        if (HasAnimator())
            animator->set_speed(pausedSpeed);
    }
    else
        pauseTimer -= NuvraEngine::Time::get_deltaTime();
}

// Only builds the routine; nothing moves until the caller hands it to the coroutine manager. The
// same goes for AttachEffect.
System::Collections::IEnumerator* CharacterAnimCtrl::FlyEffect(FxHandle* handle, NuvraEngine::Vector3 targetPosition)
{
    return Runtime::New<FlyEffectRoutine>(handle, targetPosition);
}

System::Collections::IEnumerator* CharacterAnimCtrl::AttachEffect(FxHandle* handle, NuvraEngine::Transform* parent)
{
    return Runtime::New<AttachEffectRoutine>(handle, parent);
}

// The strings are what the runtime looks up, so they must stay equal to the names used in the
// clips even if a C++ method is renamed.
void CharacterAnimCtrl::RegisterClass(Runtime::ClassBuilder<CharacterAnimCtrl>& builder)
{
    builder.Field("controllerId", &CharacterAnimCtrl::controllerId);
    builder.Field("actionQueue", &CharacterAnimCtrl::actionQueue);
    builder.Field("hitIndex", &CharacterAnimCtrl::hitIndex);
    builder.Field("hitTotal", &CharacterAnimCtrl::hitTotal);
    builder.Field("hitCount", &CharacterAnimCtrl::hitCount);
    builder.Field("pauseTimer", &CharacterAnimCtrl::pauseTimer);
    builder.Field("pausedSpeed", &CharacterAnimCtrl::pausedSpeed);
    builder.Field("action", &CharacterAnimCtrl::action);
    builder.Field("owner", &CharacterAnimCtrl::owner);
    builder.Field("animator", &CharacterAnimCtrl::animator);
    builder.Field("controller", &CharacterAnimCtrl::controller);
    builder.Method<&CharacterAnimCtrl::Update>("Update");
    // The clips' events call these by name.
    builder.Method<&CharacterAnimCtrl::OnHit>("OnHit");
    builder.Method<&CharacterAnimCtrl::OnEffect>("OnEffect");
    builder.Method<&CharacterAnimCtrl::OnSceneEffect>("OnSceneEffect");
    builder.Method<&CharacterAnimCtrl::OnProjectile>("OnProjectile");
    builder.Method<&CharacterAnimCtrl::OnCloseUp>("OnCloseUp");
    builder.Method<&CharacterAnimCtrl::OnSound>("OnSound");
    builder.Method<&CharacterAnimCtrl::OnVoice>("OnVoice");
    builder.Method<&CharacterAnimCtrl::OnFreeze>("OnFreeze");
}

void ActionStateBehaviour::OnStateEnter(NuvraEngine::Animator* animator, NuvraEngine::AnimatorStateInfo stateInfo,
                                        int32_t)
{
    // Looks on the animator's own object, so the control has to sit beside the animator and not on
    // a parent. The lookup is done at each entry.
    control = ControlAlive(animator) ? animator->GetComponent<CharacterAnimCtrl>() : nullptr;
    if (ControlAlive(control))
        control->OnActionStateEntered(stateInfo);
}

void ActionStateBehaviour::RegisterClass(Runtime::ClassBuilder<ActionStateBehaviour>& builder)
{
    builder.Field("control", &ActionStateBehaviour::control);
    builder.Method<&ActionStateBehaviour::OnStateEnter>("OnStateEnter");
}

void RegisterCharacterAnimCtrlClasses()
{
    RegisterBattleTurnMgrClass();
    // The kept action (a fight record box with its targets).
    RegisterBattleRulesClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The three helpers are local to this source yet are made with Runtime::New, so they are
    // registered here, where their types can be seen.
    Runtime::RegisterClass<AttachEffectRoutine, System::Object>(game, "", "AttachEffectRoutine");
    Runtime::RegisterClass<FlyEffectRoutine, System::Object>(game, "", "FlyEffectRoutine");
    Runtime::RegisterClass<CloseUpPlacement, System::Object>(game, "", "CloseUpPlacement");
    Runtime::RegisterClass<CharacterAnimCtrl, CachedBehaviour>(game, "", "CharacterAnimCtrl");
    Runtime::RegisterClass<ActionStateBehaviour, NuvraEngine::StateMachineBehaviour>(game, "", "ActionStateBehaviour");
}
