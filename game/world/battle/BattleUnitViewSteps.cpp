// The presentation steps of BattleUnitView: the acting unit's, the follow-up's and the triggered
// action's, and the moves and hits they share.
#include "game/world/battle/BattleUnitView.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/TweenShortcuts.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/FightActionReader.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/EffectRecord.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/battle/BattleEffectRoutines.h"
#include "game/world/battle/BattlePopup.h"
#include "game/framework/TextUtil.h"
#include "game/data/records/ModelRow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/world/actors/BattleCamera.h"
#include "game/world/actors/FollowCamera.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "platform/runtime/Cast.h"
#include "game/world/model/CharacterAnimCtrl.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/effects/SceneFx.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>
#include <vector>

namespace
{
using NuvraEngine::Vector3;
using DG::Tweening::Ease;

// The length of one step at a time factor of 1. Each use multiplies it by TimeFactor, so a factor
// of 0.5 gives a step of 0.25 seconds.
constexpr float kStepSeconds = 0.5f;
// The target outcome of a unit that moves to the first target's slot; MoveTargets tests for it.
constexpr uint8_t kGuardedFirst = 4;
constexpr uint32_t kGuardedBannerText = 20983;
constexpr uint32_t kFollowUpBannerText = 20982;
// Slots run from 0 to 8 in rows of three, so slot 4 is row 1, column 1.
constexpr uint8_t kCentreSlot = 4;

// Durations are multiplied by this factor and effect speeds use its reciprocal, so it has to stay
// above zero. A factor of 0.5 halves a move's time and doubles an effect's speed.
float TimeFactor()
{
    return BattleTurnMgr::CurrentTimeFactor();
}

// Gives null when there is no turn manager, and the steps test for that and go on without its
// camera, combo and timing parts.
BattleTurnMgr* Turns()
{
    return BattleTurnMgr::HasInstance() ? BattleTurnMgr::get_Instance() : nullptr;
}

// These two types get the camera close-up and the skill name banner. An acting unit that casts one
// without approaching is also put on its side's centre slot.
bool Special(const SkillRow& skill)
{
    const uint8_t type = BattleUnitView::SkillType(skill);
    return type == 3 || type == 4;
}

// Calls f for the targets that At can resolve and skips the rest, so a callback gets a view that
// is not null but may still have no model. A null list counts as no targets.
template <class F>
void ForEachTarget(const FightAction& action, F f)
{
    if (action.targets == nullptr)
        return;
    for (int32_t i = 0; i < action.targets->GetCount(); ++i)
    {
        const FightTargetResult& target = (*action.targets)[i];
        if (BattleUnitView* view = BattleUnitView::At(target.side, target.slot))
            f(view, target);
    }
}

// The objects below a unit's model object go to the layer.
void PutModelOnLayer(BattleUnitView* view, int32_t layer)
{
    CharacterModel* model = view != nullptr ? view->GetModel() : nullptr;
    NuvraEngine::GameObject* object = model != nullptr ? model->GetModel() : nullptr;
    if (NuvraEngine::Object::op_Implicit(object))
        GameUtil::SetChildrenLayer(object, layer);
}

// The battle camera's lens, and its culling from before a spotlight took it (held until the
// action closes: nothing else gives it back).
NuvraEngine::Camera* SpotlightLens()
{
    BattleCamera* camera = BattleCamera::Current();
    FollowCamera* rig = camera != nullptr ? camera->GetRig() : nullptr;
    NuvraEngine::Camera* lens = NuvraEngine::Object::op_Implicit(rig) ? rig->GetCamera() : nullptr;
    return NuvraEngine::Object::op_Implicit(lens) ? lens : nullptr;
}

// One saved mask serves all units, since they share the battle camera. The flag is kept apart from
// the mask because zero is itself a possible mask.
bool s_CullingHeld = false;
int32_t s_HeldCulling = 0;

void HoldCulling()
{
    // The first hold of an action wins. A close-up or a follow-up's spotlight comes here again
    // when the mask is already changed, and saving that one would lose the original.
    if (s_CullingHeld)
        return;
    if (NuvraEngine::Camera* lens = SpotlightLens())
    {
        s_HeldCulling = lens->get_cullingMask();
        // Set only once a lens has been read, so a call without a camera leaves the next call free
        // to try again.
        s_CullingHeld = true;
    }
}

void GiveBackCulling()
{
    if (!s_CullingHeld)
        return;
    // Dropped even if the lens has gone, so the next action saves a fresh mask and not this old
    // one.
    s_CullingHeld = false;
    if (NuvraEngine::Camera* lens = SpotlightLens())
        lens->set_cullingMask(s_HeldCulling);
}

// A combo's spotlight: the battle camera shows only the spotlight layer, where the actor's model
// and its targets' models go.
void SpotlightAction(BattleUnitView* actor, const FightAction& action)
{
    // The mask has to be saved before SetCullingLayer replaces it.
    HoldCulling();
    if (BattleCamera* camera = BattleCamera::Current())
        camera->SetCullingLayer(BattleTurnMgr::kSpotlightLayer);
    PutModelOnLayer(actor, BattleTurnMgr::kSpotlightLayer);
    ForEachTarget(action, [](BattleUnitView* view, const FightTargetResult&) {
        PutModelOnLayer(view, BattleTurnMgr::kSpotlightLayer);
    });
}

// A special skill's cast: the sound of the unit's model plays once at full volume and the battle
// camera closes up on the model on the spotlight layer at the battle's speed.
void CloseUpOnCast(BattleUnitView* view)
{
    if (BattleMgr::HasInstance())
        if (BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(view->GetSerial()))
        {
            // The record's word1 is the key of the model row, and a sound id of zero means the
            // model has no cast sound.
            const uint16_t soundId = DataMgr::get_Instance()->GetModel(unit->GetRecord().word1).soundId;
            if (soundId != 0)
                GameAudioMgr::get_Instance()->Play(soundId, false, 1.0f);
        }
    CharacterModel* model = view->GetModel();
    BattleCamera* camera = BattleCamera::Current();
    if (model != nullptr && camera != nullptr)
    {
        // As in SpotlightAction, the culling is saved before the camera call that is given the
        // spotlight layer.
        HoldCulling();
        camera->CloseUp(model->get_CachedTransform(), BattleTurnMgr::kSpotlightLayer, TimeFactor());
    }
}

// The spotlight's end: the models of the actor and of its action's and follow-up's targets back
// on layer 0 and the camera's culling from before the spotlight (nothing else gives them back).
void EndSpotlight(BattleUnitView* actor, const sFightInfo& info)
{
    // Actions 0 and 1 are the acting unit's and the follow-up's. The follow-up unit's own model is
    // not covered here unless it is a target; FollowUpReturn puts that one back.
    PutModelOnLayer(actor, 0);
    for (int32_t i = 0; i < 2; ++i)
        ForEachTarget(info.actions[i], [](BattleUnitView* view, const FightTargetResult&) { PutModelOnLayer(view, 0); });
    GiveBackCulling();
}
} // namespace

uint32_t BattleUnitView::HitWord(const SkillRow& skill, int32_t index)
{
    return FightActionReader::EffectWord(skill, index);
}

uint8_t BattleUnitView::SkillType(const SkillRow& skill)
{
    return skill.value7;
}
// Kind 0 acts from where the unit stands, 1 goes to the battle ground's own anchor object if there
// is one, and other values go to a spot in front of or behind the first target.
uint8_t BattleUnitView::ApproachKind(const SkillRow& skill)
{
    return skill.value19;
}
// Style 0 moves at an even pace in animator state 4, 1 plays state 5 or fires the trigger, and 3
// stands on the other side of the target. Above 3 there is no move.
uint8_t BattleUnitView::ApproachStyle(const SkillRow& skill)
{
    return skill.value20;
}
uint8_t BattleUnitView::ShakeKind(const SkillRow& skill)
{
    return skill.value22;
}
// CloseAction moves the unit back over one step for values below 4; from 4 up it is set on its
// anchor at once.
uint8_t BattleUnitView::ReturnLimit(const SkillRow& skill)
{
    return skill.value23;
}
// The flag bit is inverted: a skill hurts unless 0x8 is set.
bool BattleUnitView::Hurts(const SkillRow& skill)
{
    return (skill.flags & 0x8) == 0;
}
// Selects where PlayAreaEffect puts the effect: 3 the middle of the target's row, 5 its column in
// the middle row, 8 the side's centre, and 4, 6 and 7 an anchor on the target's model.
uint8_t BattleUnitView::AreaKind(const SkillRow& skill)
{
    return skill.value12;
}

// Skills without flag 0x10 give style 0, and the generator is then left untouched.
int32_t BattleUnitView::DrawDeathStyle(const SkillRow& skill)
{
    if ((skill.flags & 0x10) == 0)
        return 0;
    // The seed is set on the engine's shared generator, so later draws elsewhere follow from it
    // too. The cast keeps the low 32 bits of the tick count, the part that changes from call to
    // call.
    NuvraEngine::Random::set_seed(static_cast<int32_t>(System::DateTime::GetNow().GetTicks()));
    return NuvraEngine::Random::Range(1, 4);
}

void BattleUnitView::PlaySkillHit(List<FightTargetResult>* targets, const SkillRow& skill, int32_t hitIndex,
                                  int32_t hitTotal, bool first)
{
    if (targets == nullptr)
        return;
    // Drawn once before the loop, so the targets of one hit share the same death style.
    const int32_t deathStyle = DrawDeathStyle(skill);
    const bool hurt = Hurts(skill);
    const uint32_t word = HitWord(skill, hitIndex);
    const uint8_t shake = ShakeKind(skill);
    for (int32_t i = 0; i < targets->GetCount(); ++i)
    {
        // A copy, so the values stay as read even if the hit leads to a change in the list.
        const FightTargetResult target = (*targets)[i];
        if (BattleUnitView* view = At(target.side, target.slot))
            view->TakeHit(hurt, deathStyle, word, target, hitTotal, shake);
    }
    // The area effect belongs to the action as a whole, so of several hits only the one marked
    // first plays it.
    if (first)
        PlayAreaEffect(targets, skill);
}

// Plays one effect for the whole target group, placed from the first target alone. Returns null
// when the skill has no area effect or no place for it is found.
FxHandle* BattleUnitView::PlayAreaEffect(List<FightTargetResult>* targets, const SkillRow& skill)
{
    const uint32_t word = FightActionReader::EffectWord(skill, FightActionReader::kAreaWord);
    const uint16_t effectId = FightActionReader::EffectId(word);
    if (effectId == 0 || targets == nullptr || targets->GetCount() == 0 || !BattleMgr::HasInstance())
        return nullptr;
    const FightTargetResult first = (*targets)[0];
    // The area cases compute with the slot, so a side or slot outside the two grids of nine is
    // turned away first.
    if (first.side > 1 || first.slot > 8)
        return nullptr;
    BattleUnitView* view = At(first.side, first.slot);
    CharacterModel* model = view != nullptr ? view->GetModel() : nullptr;
    // Stays at -1 when the effect goes to a model anchor; a value from 0 up sends it to a ground
    // anchor below.
    int32_t slot = -1;
    NuvraEngine::Transform* place = nullptr;
    switch (AreaKind(skill))
    {
    // The integer division finds the row: slot 5 gives 5 / 3 = 1, then 1 * 3 + 1 = 4, the middle
    // of slots 3 to 5.
    case 3: slot = first.slot / 3 * 3 + 1; break;
    // The remainder finds the column: slot 8 gives 8 % 3 = 2, so the effect goes to slot 5 in the
    // middle row.
    case 5: slot = 3 + first.slot % 3; break;
    case 8: slot = kCentreSlot; break;
    case 4:
    case 6:
    case 7:
        if (model != nullptr)
            place = model->GetAnchor(FightActionReader::AnchorIndex(word));
        break;
    default: return nullptr;
    }
    if (slot >= 0)
    {
        BattleSlotAnchors* anchors = BattleMgr::get_Instance()->GetGroundEffects()->GetAnchors();
        NuvraEngine::GameObject* anchor =
            NuvraEngine::Object::op_Implicit(anchors) ? anchors->GetAnchor(first.side, slot) : nullptr;
        place = NuvraEngine::Object::op_Implicit(anchor) ? anchor->get_transform() : nullptr;
    }
    // Catches a missing ground anchor as well as a model that is absent or lacks the named anchor.
    if (!NuvraEngine::Object::op_Implicit(place))
        return nullptr;
    BattleTurnMgr* turns = Turns();
    // While the spotlight is on, the camera shows only its layer, so an effect left on layer 0
    // would not be seen.
    const int32_t layer = turns != nullptr && turns->GetSpotlightEffects() ? BattleTurnMgr::kSpotlightLayer : 0;
    const Vector3 rotation = model != nullptr ? model->get_CachedTransform()->get_eulerAngles() : Vector3{0, 0, 0};
    return SceneFx::PlayEffectAtOnLayer(2, effectId, layer, false, place->get_position(), rotation, Vector3{0, 0, 0},
                                        1.0f / TimeFactor());
}

void BattleUnitView::PlayHitEffect(uint16_t effectId, int32_t anchor, uint8_t shakeKind)
{
    // The shake does not depend on the effect: it comes even when the effect id is zero or the
    // unit has no model.
    if (BattleTurnMgr* turns = Turns())
        turns->ShakeCamera(shakeKind);
    PlayEffectById(effectId, anchor, false, true);
}

// A persistent effect is handed to the model and gives no handle back, so null does not mean that
// nothing was played. A passing effect returns the handle from SceneFx.
FxHandle* BattleUnitView::PlayEffectById(uint16_t effectId, int32_t anchor, bool persistent, bool follow)
{
    CharacterModel* model = GetModel();
    if (effectId == 0 || model == nullptr)
        return nullptr;
    const EffectRecord& record = EffectRecordTable::Get(effectId);
    // A record without an asset ends here, so its sounds are not played either.
    if (record.assetId == 0)
        return nullptr;
    // The sound table may change under a callback: keep a copy.
    const std::vector<uint32_t> sounds = record.soundCodes;
    const float speed = 1.0f / TimeFactor();
    FxHandle* handle = nullptr;
    // The code packs the effect id into the low 16 bits and the anchor into the next 8. Effect 300
    // on anchor 2 gives 300 + 2 * 65536 = 131372.
    if (persistent)
        model->PlayEffectCode(static_cast<uint32_t>(effectId) | (static_cast<uint32_t>(anchor & 0xFF) << 16), false,
                              false);
    else if (NuvraEngine::Transform* place = model->GetAnchor(anchor); NuvraEngine::Object::op_Implicit(place))
    {
        BattleTurnMgr* turns = Turns();
        const int32_t layer = turns != nullptr && turns->GetSpotlightEffects() ? BattleTurnMgr::kSpotlightLayer : 0;
        const Vector3 zero{0, 0, 0};
        // Following passes the anchor's transform, so the effect can move with the unit; otherwise
        // it gets just the anchor's position at this moment.
        handle = follow ? SceneFx::PlayEffectTimed(2, record.assetId, layer, false, place, nullptr, speed, 0.0f)
                        : SceneFx::PlayEffectAtOnLayer(2, record.assetId, layer, false, place->get_position(), zero,
                                                       zero, speed);
    }
    // Reached with or without an anchor, so a unit whose model lacks the anchor still gives the
    // effect's sounds.
    for (uint32_t code : sounds)
        model->ScheduleSound(code, speed);
    return handle;
}

// Views are made on first use and stored in the unit, so later calls for the same unit return the
// same one.
BattleUnitView* BattleUnitView::Of(BattleManData* unit)
{
    if (unit == nullptr)
        return nullptr;
    // The cast is unchecked, so the unit's view field must hold nothing but a BattleUnitView.
    auto* view = static_cast<BattleUnitView*>(unit->GetView());
    // A cell's view belongs to the unit of its serial: a later unit in the cell gets its own.
    if (view == nullptr || view->GetSerial() != unit->GetSerial())
    {
        view = Runtime::New<BattleUnitView>();
        view->Init(unit->GetSerial(), unit->GetRecord());
        view->SetEnergy(unit->GetEnergy());
        unit->SetView(view);
    }
    return view;
}

// Turns a grid cell into its view, with null for a cell out of range or an empty one. Asking can
// create the view, because the lookup ends in Of.
BattleUnitView* BattleUnitView::At(int32_t side, int32_t slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot > 8 || !BattleMgr::HasInstance())
        return nullptr;
    BattleManData* unit = BattleMgr::get_Instance()->GetFormationSlot(side, slot);
    // A unit id of zero marks an empty cell, even though the cell still has a data object.
    if (unit == nullptr || unit->GetUnitId() == 0)
        return nullptr;
    return Of(unit);
}

Vector3 BattleUnitView::UnitToCanvas(BattleUnitView* view)
{
    CharacterModel* model = view != nullptr ? view->GetModel() : nullptr;
    // Without a model the result is the canvas origin, which a caller cannot tell from a real
    // position there.
    if (model == nullptr)
        return Vector3{0.0f, 0.0f, 0.0f};
    return BattleMgr::WorldToCanvas(model->get_CachedTransform());
}

// There is no test for the battle manager here, so callers must know that a battle is running.
Vector3 BattleUnitView::Anchor() const
{
    return BattleMgr::get_Instance()->GetSlotPosition(side, slot);
}

// The seconds are used as given, so callers scale them by the time factor first. When the move
// completes it calls ResetPose; the moving flag is not touched, unlike in MoveTo and WalkTo.
void BattleUnitView::MoveModel(const Vector3& position, float seconds, int32_t ease)
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    targetPosition = position;
    DG::Tweening::Tween* move = TweenShortcuts::DOMove(model->get_CachedTransform(), position, seconds);
    move->SetEase(static_cast<Ease>(ease));
    move->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleUnitView::ResetPose>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void BattleUnitView::MoveTo(int32_t kind, const Vector3& position)
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    moving = true;
    model->PlayAnimatorState(kind);
    targetPosition = position;
    DG::Tweening::Tween* move = TweenShortcuts::DOMove(model->get_CachedTransform(), position, TimeFactor() * kStepSeconds);
    move->SetEase(Ease::OutSine);
    // This move ends by showing the aura and not by ResetPose, which is why it does not go through
    // MoveModel.
    move->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleUnitView::ShowKillChanceAura>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

namespace
{
constexpr float kDropHeight = 10.0f;
constexpr float kDropSeconds = 1.0f;

// Picks what ends a walk: Reset for a unit that leaves, ResetPose for one that stays.
DG::Tweening::TweenCallback* Callback(BattleUnitView* view, bool reset)
{
    auto* type = Runtime::ClassOf<DG::Tweening::TweenCallback>();
    if (reset)
        return static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleUnitView::Reset>(type, view));
    return static_cast<DG::Tweening::TweenCallback*>(System::Delegate::Of<&BattleUnitView::ResetPose>(type, view));
}
} // namespace

void BattleUnitView::WalkTo(int32_t kind, DG::Tweening::TweenCallback* callback, const Vector3& position)
{
    CharacterModel* model = GetModel();
    if (model == nullptr)
    {
        // Without a model there is nothing to wait for, but the callback still runs at once, so
        // work tied to the walk's end, such as the Reset in Exit, is not lost.
        if (callback != nullptr)
            callback->Invoke();
        return;
    }
    moving = true;
    // Minus one keeps the animator in its present state while the model moves.
    if (kind != -1)
        model->PlayAnimatorState(kind);
    targetPosition = position;
    DG::Tweening::Tween* move = TweenShortcuts::DOMove(model->get_CachedTransform(), position, TimeFactor() * kStepSeconds);
    move->SetEase(Ease::InOutCubic);
    // Only one callback is kept, and EndWalk takes it when the tween completes.
    walkEnd = callback;
    move->OnComplete(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&BattleUnitView::EndWalk>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
}

void BattleUnitView::EndWalk()
{
    moving = false;
    DG::Tweening::TweenCallback* callback = walkEnd;
    // Cleared before the call because the callback may start another walk and store its own;
    // clearing afterwards would wipe that one out.
    walkEnd = nullptr;
    if (callback != nullptr)
        callback->Invoke();
}

void BattleUnitView::Enter(int32_t kind)
{
    if (!Live(holder) || !BattleMgr::HasInstance())
        return;
    NuvraEngine::Transform* body = holder->get_CachedTransform();
    // The unit starts at the shared offset, which gives the walking entries a way to go. Kinds 2
    // and 3 then set the position themselves.
    body->set_localPosition(BattleMgr::get_Instance()->GetUnitModelOffset());
    const Vector3 anchor = Anchor();
    switch (kind)
    {
    case 1: WalkTo(4, Callback(this, false), anchor); break;
    case 2: body->set_position(anchor); break;
    case 3:
        // The unit begins 10 above its anchor and falls back to the anchor's height in one second,
        // whatever the battle's time factor.
        body->set_position(Vector3{anchor.x, anchor.y + kDropHeight, anchor.z});
        TweenShortcuts::DOMoveY(body, anchor.y, kDropSeconds)->SetEase(Ease::InCubic);
        break;
    default: WalkTo(5, nullptr, anchor); break;
    }
}

void BattleUnitView::Exit(int32_t kind)
{
    if (!Live(holder) || !BattleMgr::HasInstance())
    {
        // Without a model or a battle there is no walk, so the view is reset at once.
        Reset();
        return;
    }
    PlaceSlotMarker();
    NuvraEngine::Transform* body = holder->get_CachedTransform();
    const Vector3 offset = BattleMgr::get_Instance()->GetUnitModelOffset();
    // The two sides leave in opposite directions. With an offset of 3 in z and the unit at z = 5,
    // side 0 goes to 8 and side 1 to 2.
    const float d = side == 0 ? 1.0f : -1.0f;
    const Vector3 from = body->get_position();
    const Vector3 target{from.x + offset.x * d, from.y + offset.y * d, from.z + offset.z * d};
    if (kind == 2)
    {
        body->set_position(target);
        Reset();
        return;
    }
    // Reset waits for the end of the walk, so the model is still there while it leaves.
    WalkTo(kind == 1 ? 4 : 5, Callback(this, true), target);
}

void BattleUnitView::PlaceOnAnchor()
{
    if (CharacterModel* model = GetModel())
        model->get_CachedTransform()->set_position(Anchor());
}

// The view shows its own copy of the rules' value, renewed at points in the presentation. If the
// unit is no longer found, the last copy stays and the bar is drawn from it.
void BattleUnitView::CopyBattleHp()
{
    if (!BattleMgr::HasInstance())
        return;
    if (BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(serial))
        hp = unit->GetHp();
    RefreshHpBar();
}

void BattleUnitView::CopyBattleEnergy()
{
    if (!BattleMgr::HasInstance())
        return;
    if (BattleManData* unit = BattleMgr::get_Instance()->FindUnitById(serial))
        energy = unit->GetEnergy();
    RefreshEnergyBar();
}

bool BattleUnitView::CheckDeath()
{
    // The copy comes first because the decision must rest on the rules' current value and not on
    // the one last shown.
    CopyBattleHp();
    if (hp != 0)
    {
        ResetPose();
        return dead;
    }
    // Set before the animation starts, so the steps that test dead leave the unit's pose alone
    // while it falls.
    dead = true;
    if (CharacterModel* model = GetModel())
    {
        PlaceSlotMarker();
        // Skipping removes the unit now; otherwise it stays on the field until the animation's
        // callback removes it.
        if (skipDeathAnimation)
            RemoveFromField();
        else
            model->PlayHitWithCallback(static_cast<ModelStateCallback*>(System::Delegate::Of<&BattleUnitView::RemoveFromField>(
                Runtime::ClassOf<ModelStateCallback>(), this)));
    }
    return dead;
}

void BattleUnitView::ReturnToSlot()
{
    hitCounter = 0;
    // A leaving unit is removed whatever its HP, so this comes before the death check.
    if (leaving)
    {
        RemoveFromField();
        return;
    }
    // For a living unit this call has already copied the HP and reset the pose, which leaves just
    // the position to settle.
    if (CheckDeath())
        return;
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return;
    const Vector3 anchor = Anchor();
    const Vector3 here = model->get_CachedTransform()->get_position();
    // The comparison is exact, so the smallest distance from the anchor starts a move, while a
    // unit already on it starts no tween.
    if (here.x == anchor.x && here.y == anchor.y && here.z == anchor.z)
        return;
    MoveModel(anchor, TimeFactor() * kStepSeconds, static_cast<int32_t>(Ease::Linear));
}

// Lands the whole action as a single hit, with the first effect word, a total of 1 and no death
// style. Cast uses it when there is no animation to time the hits.
void BattleUnitView::ApplyHits(const FightAction& action)
{
    const bool hurt = Hurts(action.skill);
    const uint32_t word = HitWord(action.skill, 0);
    const uint8_t shake = ShakeKind(action.skill);
    ForEachTarget(action, [&](BattleUnitView* view, const FightTargetResult& target) {
        view->TakeHit(hurt, 0, word, target, 1, shake);
    });
}

void BattleUnitView::MoveTargets(const sFightInfo& info)
{
    const FightAction& main = info.actions[0];
    if (main.targets == nullptr || main.targets->GetCount() == 0)
        return;
    // Its slot is where guarding targets go, so the list's order matters.
    const FightTargetResult& first = (*main.targets)[0];
    ForEachTarget(main, [&](BattleUnitView* view, const FightTargetResult& target) {
        if (target.outcome == kGuardedFirst)
            BattlePopup::ShowWindowBanner(TextUtil::GetText(kGuardedBannerText));
        CharacterModel* model = view->GetModel();
        if (model == nullptr)
            return;
        if (target.outcome == kGuardedFirst)
        {
            model->SetMoveSpeedParam(10.0f);
            view->MoveModel(BattleMgr::get_Instance()->GetSlotPosition(first.side, first.slot),
                            TimeFactor() * kStepSeconds, static_cast<int32_t>(Ease::Linear));
        }
        else if (target.outcome == kProtected)
        {
            // The step is one unit back in local z, so it follows the frame of the model's parent
            // and not the battle's side.
            Vector3 back = model->get_CachedTransform()->get_localPosition();
            back.z -= 1.0f;
            // This local move does not go through MoveModel, so the target position is recorded by
            // hand, here in local coordinates.
            view->targetPosition = back;
            model->SetMoveSpeedParam(10.0f);
            TweenShortcuts::DOLocalMove(model->get_CachedTransform(), back, TimeFactor() * kStepSeconds)
                ->SetEase(Ease::Linear);
        }
    });
}

float BattleUnitView::PlayTargetLines(const FightTargetResult& target)
{
    if (target.lines == nullptr || target.lines->GetCount() == 0)
        return 0.0f;
    // A missed target steps back and shows none of its lines.
    if (target.outcome == kMissed)
    {
        StepBack();
        return TimeFactor() * kStepSeconds;
    }
    if (target.outcome == kProtected)
        return 0.0f;
    CoroutineMgr::StartRoutine(CreateEffectEntryRoutine(target.lines));
    return static_cast<float>(target.lines->GetCount()) * TimeFactor() * kStepSeconds;
}

// Returns -1 when the unit acts from its place, which AttackApproach turns into no wait, and 0 in
// the other cases, including when no move can be made.
float BattleUnitView::Approach(const FightAction& action, const FightAction& main, int32_t comboSide)
{
    Say(action.skill.nameText);
    const uint8_t kind = ApproachKind(action.skill);
    BattleUnitView* first = nullptr;
    if (action.targets != nullptr && action.targets->GetCount() > 0)
        first = At((*action.targets)[0].side, (*action.targets)[0].slot);
    // A skill aimed first at the unit itself needs no approach, whatever its kind.
    if (kind == 0 || first == this)
    {
        // The addresses tell the acting unit's action from the follow-up's, so both references
        // must point into the same fight info; a copy of the action would compare as different.
        if (&action == &main && Special(action.skill) && GetModel() != nullptr)
            GetModel()->get_CachedTransform()->set_position(BattleMgr::get_Instance()->GetSlotPosition(side, kCentreSlot));
        return -1.0f;
    }
    CharacterModel* model = GetModel();
    const uint8_t style = ApproachStyle(action.skill);
    if (model == nullptr || first == nullptr || style > 3)
        return 0.0f;
    const float direction = style == 3 ? -1.0f : 1.0f;
    Vector3 position;
    BattleSlotAnchors* ground = BattleMgr::get_Instance()->GetGroundEffects()->GetAnchors();
    if (kind == 1 && NuvraEngine::Object::op_Implicit(ground))
        position = ground->get_CachedTransform()->get_position();
    else
    {
        position = first->Anchor();
        // The gap is the attacker's reach plus the target's radius. Reach 1.5 and radius 0.5 put
        // the unit 2 further along z for a target on side 0 and 2 back for one on side 1; style 3
        // swaps the two.
        float z = direction * (reach + first->bodyRadius);
        if (first->side == 1)
            z = -z;
        position.z += z;
    }
    BattleTurnMgr* turns = Turns();
    // In a combo the acting unit shifts by -1 in x and the follow-up by +1, so they stand 2 apart
    // and not inside each other. A comboSide of 2 means no shift.
    if (turns != nullptr && turns->GetComboActive() && (comboSide == 0 || comboSide == 1))
        position.x += comboSide == 0 ? -1.0f : 1.0f;
    if (style == 0)
        model->PlayAnimatorState(4);
    else if (&action == &main && style == 1)
        model->PlayAnimatorState(5);
    else if (style == 1)
        model->FireTrigger();
    // The result of 0 does not stand for the move's length: a caller that has to wait works out
    // the step time itself.
    MoveModel(position, TimeFactor() * kStepSeconds,
              static_cast<int32_t>(style == 0 ? Ease::Linear : Ease::OutSine));
    return 0.0f;
}

float BattleUnitView::AttackApproach(sFightInfo info)
{
    const FightAction& main = info.actions[0];
    if (!main.IsPresent())
        return 0.0f;
    BattleTurnMgr* turns = Turns();
    int32_t comboSide = 0;
    if (turns != nullptr && turns->GetComboActive())
    {
        SpotlightAction(this, main);
        // The pair share a spot only when both approach in the same way, so just then does the
        // acting unit make room. FollowUpBegin makes the matching test for the other side.
        comboSide = ApproachKind(info.actions[1].skill) == ApproachKind(main.skill) ? 0 : 2;
    }
    MoveTargets(info);
    // The targets' moves and the approach last one step each and run together, so a single step
    // covers both. When the unit stays in place, no wait is asked for.
    if (Approach(main, main, comboSide) < 0.0f)
        return 0.0f;
    return TimeFactor() * kStepSeconds;
}

// Starts the action's animation and returns its length before the time factor is applied. With no
// animation the hits land at once and the result is -1, so callers can tell that from a length.
float BattleUnitView::Cast(const FightAction& action)
{
    CharacterModel* model = GetModel();
    CharacterAnimCtrl* control = model != nullptr ? model->GetAnimCtrl() : nullptr;
    if (!NuvraEngine::Object::op_Implicit(control) || action.skill.value18 == 0)
    {
        ApplyHits(action);
        return -1.0f;
    }
    List<uint8_t>* states = GetAnimationStates(action.skill.value18);
    auto* ids = System::ArrayOf<int32_t>::New(states->GetCount());
    // The states are stored as bytes and SetAction takes 32-bit numbers, so they are widened one
    // by one.
    for (int32_t i = 0; i < states->GetCount(); ++i)
        ids->At(i) = (*states)[i];
    // The control is given the action here; EndOnField and TriggeredEnd call ClearAction once it
    // is over.
    control->SetAction(action, ids);
    return DataMgr::get_Instance()->GetActionTiming(control->GetControllerId()).GetSequenceSeconds(states->ToArray());
}

float BattleUnitView::SkillCast(sFightInfo info)
{
    const FightAction& main = info.actions[0];
    if (!main.IsPresent())
        return 0.0f;
    CopyBattleEnergy();
    if (Special(main.skill))
    {
        CloseUpOnCast(this);
        if (BattleWindow* window = BattleUnitView::LiveWindow())
        {
            window->HidePanelOffscreen();
            BattlePopup::ShowWindowSkillName(main.skill.nameText);
        }
    }
    // The -1 for no animation becomes zero, so it cannot shorten the wait.
    float duration = std::max(Cast(main), 0.0f);
    BattleTurnMgr* turns = Turns();
    // Both lengths are compared before scaling. A cast of 1.2 seconds with a follow-up of 2.0
    // gives 2.0, and a factor of 0.5 makes that 1.0. FollowUpCast stores the minimum, so it counts
    // here only if that step has already run.
    if (info.actions[1].IsPresent() && turns != nullptr)
        duration = std::max(duration, turns->GetMinimumCastDuration());
    return duration * TimeFactor();
}

// The lines are started as routines and the step asks for no wait, so they play on while the next
// step begins.
float BattleUnitView::PlayEffects(sFightInfo info)
{
    if (info.actions[0].actorLines != nullptr)
        CoroutineMgr::StartRoutine(CreateEffectGroupRoutine(info.actions[0].actorLines));
    ForEachTarget(info.actions[0], [](BattleUnitView* view, const FightTargetResult& target) {
        view->PlayTargetLines(target);
        view->CopyBattleEnergy();
    });
    return 0.0f;
}

// Sends the targets home first, then settles the unit's own HP. Null means that the unit has died
// or has no model, and the calling step must then not move or pose it.
CharacterModel* BattleUnitView::EndOnField(const FightAction& action)
{
    ForEachTarget(action, [](BattleUnitView* view, const FightTargetResult&) { view->ReturnToSlot(); });
    CopyBattleHp();
    RefreshEnergyBar();
    if (DieIfHpZero())
        return nullptr;
    CharacterModel* model = GetModel();
    if (model == nullptr)
        return nullptr;
    if (CharacterAnimCtrl* control = model->GetAnimCtrl())
        control->ClearAction();
    return model;
}

float BattleUnitView::CloseAction(sFightInfo info)
{
    const FightAction& main = info.actions[0];
    BattleTurnMgr* turns = Turns();
    // The spotlight is ended before anyone walks home, so the units are on the normal layer with
    // the old culling by then.
    if (turns != nullptr && (turns->GetSpotlightEffects() || turns->GetComboActive()))
        EndSpotlight(this, info);
    if (turns != nullptr)
        turns->ResetCamera();
    if (BattleWindow* window = BattleUnitView::LiveWindow())
    {
        window->RestorePanel();
        window->ClearFloating();
    }
    CharacterModel* model = EndOnField(main);
    if (model == nullptr)
        return 0.0f;
    if (ApproachKind(main.skill) != 0 && ReturnLimit(main.skill) < 4)
    {
        const Vector3 anchor = Anchor();
        const Vector3 here = model->get_CachedTransform()->get_position();
        // When the unit already stands on its anchor no wait is returned, and the lines below just
        // reset its pose.
        if (here.x != anchor.x || here.y != anchor.y || here.z != anchor.z)
        {
            model->FireTrigger();
            MoveModel(anchor, TimeFactor() * kStepSeconds, static_cast<int32_t>(Ease::InOutQuart));
            return TimeFactor() * kStepSeconds;
        }
    }
    // Also reached by units that made no approach, such as a special caster that Approach put on
    // the centre slot.
    PlaceOnAnchor();
    ResetPose();
    return 0.0f;
}

float BattleUnitView::FollowUpBegin(sFightInfo info)
{
    const FightAction& follow = info.actions[1];
    if (BattleWindow* window = BattleUnitView::LiveWindow())
        window->HidePanelOffscreen();
    SpotlightAction(this, follow);
    BattlePopup::ShowWindowBanner(TextUtil::GetText(kFollowUpBannerText));
    // The result is dropped: the step returns zero, so the follow-up's approach runs on beside
    // what comes next.
    Approach(follow, info.actions[0], ApproachKind(follow.skill) == ApproachKind(info.actions[0].skill) ? 1 : 2);
    return 0.0f;
}

float BattleUnitView::FollowUpCast(sFightInfo info)
{
    CopyBattleEnergy();
    if (Special(info.actions[1].skill))
    {
        CloseUpOnCast(this);
        // The banner names the acting unit's skill, which the follow-up joins.
        BattlePopup::ShowWindowSkillName(info.actions[0].skill.nameText);
    }
    BattleTurnMgr* turns = Turns();
    // Cleared first, so that a cast without an animation, which returns -1, does not leave an
    // earlier action's length in force.
    if (turns != nullptr)
        turns->SetMinimumCastDuration(0.0f);
    const float duration = Cast(info.actions[1]);
    // The acting unit's cast lasts at least as long as the follow-up's animation.
    if (turns != nullptr && duration >= 0.0f)
        turns->SetMinimumCastDuration(duration);
    return 0.0f;
}

void BattleUnitView::PlayActionEffects(const FightAction& action)
{
    if (action.actorLines != nullptr)
        CoroutineMgr::StartRoutine(CreateEffectGroupRoutine(action.actorLines));
    ForEachTarget(action, [](BattleUnitView* view, const FightTargetResult& target) { view->PlayTargetLines(target); });
}

// Unlike PlayEffects, this does not copy the targets' energy; it just starts the lines.
float BattleUnitView::FollowUpEffects(sFightInfo info)
{
    PlayActionEffects(info.actions[1]);
    return 0.0f;
}

float BattleUnitView::FollowUpReturn(sFightInfo info)
{
    // EndSpotlight has no access to the follow-up unit itself, so that unit takes its model back
    // to layer 0 here, before a death can end the step.
    PutModelOnLayer(this, 0);
    CharacterModel* model = EndOnField(info.actions[1]);
    if (model == nullptr)
        return 0.0f;
    if (ApproachKind(info.actions[0].skill) == 0)
    {
        ResetPose();
        return 0.0f;
    }
    model->FireTrigger();
    // The walk home goes on after the step, which returns zero, and its completion resets the
    // pose.
    MoveModel(Anchor(), TimeFactor() * kStepSeconds, static_cast<int32_t>(Ease::InOutQuart));
    return 0.0f;
}

float BattleUnitView::TriggeredCast(sFightInfo info)
{
    // Index 2 holds the triggered action, after the acting unit's at 0 and the follow-up's at 1.
    const FightAction& triggered = info.actions[2];
    Say(triggered.skill.nameText);
    RefreshEnergyBar();
    // Scaled here because Cast returns unscaled seconds, with the -1 for no animation raised to
    // zero.
    return std::max(Cast(triggered), 0.0f) * TimeFactor();
}

float BattleUnitView::TriggeredEffects(sFightInfo info)
{
    PlayActionEffects(info.actions[2]);
    return 0.0f;
}

float BattleUnitView::TriggeredEnd(sFightInfo)
{
    CopyBattleHp();
    RefreshEnergyBar();
    // A dying unit is left alone, since clearing its action or resetting its pose would cut into
    // its death.
    if (!DieIfHpZero())
    {
        if (CharacterModel* model = GetModel())
            if (CharacterAnimCtrl* control = model->GetAnimCtrl())
                control->ClearAction();
        ResetPose();
    }
    return 0.0f;
}

float BattleUnitView::ShowEndOfTurnLines(sFightInfo info)
{
    if (info.actions[0].endOfTurnLines != nullptr)
        CoroutineMgr::StartRoutine(CreateEffectEntryRoutine(info.actions[0].endOfTurnLines));
    // The HP is copied after the lines have been started and before the death test, which rests on
    // it.
    CopyBattleHp();
    DieIfHpZero();
    return 0.0f;
}

float BattleUnitView::EndCloseUpPose(sFightInfo)
{
    BattleTurnMgr* turns = Turns();
    // Runs only while a batch is being presented and for a living unit with a model, so a falling
    // unit keeps its death pose.
    if (turns != nullptr && turns->GetPresenting() && GetModel() != nullptr && !dead)
        ResetPose();
    return 0.0f;
}

float BattleUnitView::CloseTurn(sFightInfo)
{
    BattleTurnMgr* turns = Turns();
    // The same conditions as for the pose above, so a dead unit's turn does not tick the counters.
    if (turns != nullptr && turns->GetPresenting() && GetModel() != nullptr && !dead)
        turns->TickCounters();
    return 0.0f;
}

float BattleUnitView::EndBatch(sFightInfo)
{
    if (BattleTurnMgr* turns = Turns())
        turns->SetPresenting(false);
    return 0.0f;
}
